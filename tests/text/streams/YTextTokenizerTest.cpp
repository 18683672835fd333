// Tests of YTextTokenizer over a text reader with the markup classes.
#include "text/streams/YTextTokenizer.h"

#include "support/YCatchException.h"
#include "text/streams/YTextReader.h"
#include "text/xml/YMLParser.h"
#include "text/xml/YXmlTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A tokenizer with the markup classes over the given UTF-8 bytes.
class TokenizerFixture
{
public:
    explicit TokenizerFixture(const std::string& bytes)
    {
        YFillStream(m_stream, bytes);
        m_reader.Attach(&m_stream, "utf-8", 1024);
        YMLParser::SetMarkupClasses(m_tokenizer);
    }
    YTextTokenizer& operator*() { return m_tokenizer; }
    YTextTokenizer* operator->() { return &m_tokenizer; }

private:
    YMemoryStream m_stream;
    YTextReader m_reader;
    YTextTokenizer m_tokenizer{&m_reader};
};

TEST(YTextTokenizerTest, TokensAndDelimitersOfATag)
{
    TokenizerFixture t("<a b=x>");
    EXPECT_EQ(YToStd(t->NextToken()), "<");
    EXPECT_EQ(YToStd(t->NextToken()), "<") << "a delimiter token is not consumed";
    EXPECT_EQ(t->NextDelimiter(), u'<');
    EXPECT_EQ(YToStd(t->NextToken()), "a");
    EXPECT_EQ(t->NextDelimiter(), 0) << "a word comes first";
    EXPECT_EQ(YToStd(t->NextToken()), "b");
    EXPECT_EQ(t->NextDelimiter(), u'=');
    EXPECT_EQ(YToStd(t->NextToken()), "x");
    EXPECT_EQ(t->NextDelimiter(), u'>');
    EXPECT_EQ(YToStd(t->NextToken()), "");
    EXPECT_EQ(t->NextDelimiter(), 0);
    EXPECT_FALSE(t->HasData());
    EXPECT_TRUE(t->HasEnded());
}

TEST(YTextTokenizerTest, WordsEndAtLineEnds)
{
    TokenizerFixture t("ab\ncd");
    EXPECT_EQ(YToStd(t->NextToken()), "ab");
    EXPECT_EQ(YToStd(t->NextToken()), "cd");
    EXPECT_EQ(YToStd(t->NextToken()), "");
}

TEST(YTextTokenizerTest, ReadUntilCollapsesBlankRunsAndLineEnds)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"  x\ny  z>", " x y z"},
        {"  x\ny  z\n>", " x y z "},
        {"a\t\t\r\nb>rest", "a b"},
        {"no terminator", "no terminator "},
        {">", ""},
    };
    for (const auto& c : cases)
    {
        TokenizerFixture t(c.bytes);
        EXPECT_EQ(YToStd(t->ReadUntil(u'>')), c.text) << c.bytes;
    }
}

TEST(YTextTokenizerTest, ReadUntilDelimiterJoinsLinesWithoutCollapsing)
{
    TokenizerFixture raw("a\nb\"after");
    EXPECT_EQ(YToStd(raw->ReadUntilDelimiter(u'"', false)), "ab");
    EXPECT_EQ(YToStd(raw->NextToken()), "after");

    TokenizerFixture collapsed(" a \n b>");
    EXPECT_EQ(YToStd(collapsed->ReadUntilDelimiter(u'>', true)), " a b");
}

TEST(YTextTokenizerTest, ReadUntilStringStopsRightAfterTheTerminator)
{
    TokenizerFixture t("x\n  y-->z");
    EXPECT_EQ(YToStd(t->ReadUntilString("-->")), "x y");
    EXPECT_EQ(YToStd(t->NextToken()), "z");

    TokenizerFixture empty("-->tail");
    EXPECT_EQ(YToStd(empty->ReadUntilString("-->")), "");
    EXPECT_EQ(YToStd(empty->NextToken()), "tail");
}

TEST(YTextTokenizerTest, ReadsThatNeedATerminatorThrowAtTheEnd)
{
    for (int which = 0; which < 3; ++which)
    {
        TokenizerFixture t("a b\nc");
        const YException e = YCatchException(
            [&]
            {
                if (which == 0)
                    t->ReadUntilString("-->");
                else
                    t->ReadUntilDelimiter(u'"', which == 1);
            });
        EXPECT_EQ(e.code, 256) << which;
        EXPECT_EQ(YToStd(e.message), "Invalid file contents. No ending delimiter found.") << which;
        EXPECT_TRUE(t->HasEnded());
    }
}

TEST(YTextTokenizerTest, NextNonBlankSkipsBlanksAcrossLines)
{
    TokenizerFixture t(" \n\t -x");
    EXPECT_EQ(t->NextNonBlank(), u'-');
    EXPECT_EQ(t->NextNonBlank(), u'x');
    EXPECT_EQ(t->NextNonBlank(), 0);
}

TEST(YTextTokenizerTest, WithoutSourceThereIsNoData)
{
    YTextTokenizer t(nullptr);
    EXPECT_FALSE(t.HasData());
    EXPECT_EQ(YToStd(t.NextToken()), "");
    EXPECT_EQ(YToStd(t.ReadUntil(u'<')), "");
}

TEST(YTextTokenizerTest, CharactersAbove255AreWordCharacters)
{
    TokenizerFixture t("\xE2\x82\xAC\xC3\xA9=1");
    EXPECT_EQ(YToStd(t->NextToken()), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(t->NextDelimiter(), u'=');
}
} // namespace
