// Tests of YEntityTable: escaping with and without the index, decoding, YString::EscapeMarkup.
#include "text/xml/YEntityTable.h"

#include "YXmlTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct EscapeCase
{
    const char* text;
    const char* escaped;
};

const EscapeCase kEscapeCases[] = {
    {"", ""},
    {"plain", "plain"},
    {"a<b&c", "a&lt;b&amp;c"},
    {"\"q\"", "&quot;q&quot;"},
    {"it's", "it&apos;s"},
    {"a\nb", "a&#10;b"},
    {"<>", "&lt;&gt;"},
    {"&amp;", "&amp;amp;"},
    {"\xC3\xA9<", "\xC3\xA9&lt;"},
};

TEST(YEntityTableTest, EscapeMarkupReplacesTheSixCharacters)
{
    for (const EscapeCase& c : kEscapeCases)
        EXPECT_EQ(YToStd(YString::EscapeMarkup(YFromStd(c.text))), c.escaped) << c.text;
}

// Escape has to give the same text whether or not BuildIndex was called, so an indexed table of
// the same six entities is compared with the shared one, which must have no index for the
// comparison to mean anything.
TEST(YEntityTableTest, EscapeWithAndWithoutIndexAgree)
{
    YEntityTable indexed(YEntityTable::kMarkupEntities, 6);
    indexed.BuildIndex();
    const YEntityTable& plain = YEntityTable::GetMarkupTable();
    ASSERT_FALSE(plain.HasIndex());
    for (const EscapeCase& c : kEscapeCases)
    {
        const YString text = YFromStd(c.text);
        EXPECT_EQ(YToStd(indexed.Escape(text)), YToStd(plain.Escape(text))) << c.text;
    }
    // A borrowed literal is escaped the same way.
    EXPECT_EQ(YToStd(indexed.Escape("x>y")), "x&gt;y");
    indexed.FreeIndex();
    EXPECT_FALSE(indexed.HasIndex());
}

TEST(YEntityTableTest, DecodeTurnsReferencesBackIntoCharacters)
{
    const struct
    {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"&LT;b&#10;c", "<b\nc"},
        {"&unknown;", "&unknown;"},
        {"&amp;lt;", "&lt;"},
        {"a&quot;b&apos;c&gt;", "a\"b'c>"},
        {"&", "&"},
        {"&amp", "&"},
        {"x&&lt;", "x&<"},
        {"&ampx", "&"},
        {"no references", "no references"},
    };
    const YEntityTable& table = YEntityTable::GetMarkupTable();
    for (const auto& c : cases)
        EXPECT_EQ(YToStd(table.Decode(YFromStd(c.text))), c.decoded) << c.text;
}

TEST(YEntityTableTest, DecodeUndoesEscape)
{
    const YEntityTable& table = YEntityTable::GetMarkupTable();
    // The sample that already contains &amp; matters here: it is escaped to &amp;amp; and one
    // decoding must take off just one layer.
    for (const EscapeCase& c : kEscapeCases)
        EXPECT_EQ(YToStd(table.Decode(table.Escape(YFromStd(c.text)))), c.text);
}
} // namespace
