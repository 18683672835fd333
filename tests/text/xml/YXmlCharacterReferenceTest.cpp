// Tests of texts of any characters through an XML save and reload: control characters, blanks that the
// reader would trim or collapse, numeric references and entities, in attributes and element text.
#include "YXmlTestSupport.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YEntityTable.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Passes a memory stream's bytes on, so that the reader takes its general path instead of reading in place.
class ReferenceTestStream : public YStream
{
public:
    explicit ReferenceTestStream(YMemoryStream& inner)
        : m_inner(inner)
    {
    }
    int32_t Read(void* buffer, int32_t count) override { return m_inner.Read(buffer, count); }

private:
    YMemoryStream& m_inner;
};

// Every control character from 1 to 31 with a letter on each side.
std::string EveryControlCharacter()
{
    std::string text;
    for (int c = 1; c < 32; ++c)
    {
        text += char('a' + c % 26);
        text += char(c);
    }
    return text + "z";
}

// Saves the item (compact or indented, or compact and deflated) and reads it back in place or (plain
// forms) through the general reader.
YXmlItem SavedAndReloaded(const YXmlItem& item, int form, bool inPlace)
{
    YMemoryStream stream;
    if (form == 2)
        item.SaveCompressedToStream(stream, "utf-8");
    else
        item.SaveToStream(stream, form == 0, "utf-8");
    stream.Seek(0, YStream::SeekBegin);
    ReferenceTestStream forwarding(stream);
    YXmlItem back;
    if (form == 2)
        back.LoadFromStream(inPlace ? static_cast<YStream&>(stream) : forwarding);
    else
        EXPECT_TRUE(back.Parse(inPlace ? static_cast<YStream&>(stream) : forwarding));
    return back;
}
} // namespace

TEST(YXmlCharacterReferenceTest, TextsOfAnyCharactersSurviveASaveAndReload)
{
    const std::vector<std::string> texts = {
        "a\nb\tc\r",
        "\t leading tab and blank",
        "trailing blank and tab \t",
        " ",
        "  two  blanks  between  words  ",
        EveryControlCharacter(),
        "\r\n\r\n",
        "references as text: &#9; &#x41; &amp; &lt;",
        "markup <b>&\"quoted\"</b> it's",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
        std::string(70, 'x') + "  " + std::string(70, 'y') + " ",
    };
    const char* forms[] = {"compact", "indented", "deflated"};
    for (const std::string& text : texts)
    {
        YXmlItem root("r");
        root.SetAttribute("v", YFromStd(text));
        root.AddSubItem("t")->SetText(YFromStd(text));
        for (int form = 0; form < 3; ++form)
        {
            for (bool inPlace : {true, false})
            {
                // A deflated document is read from a stream that can tell and seek its position.
                if (form == 2 && !inPlace)
                    continue;
                SCOPED_TRACE(std::string(forms[form]) + (inPlace ? ", in place" : ", general reader"));
                const YXmlItem back = SavedAndReloaded(root, form, inPlace);
                EXPECT_EQ(YToStd(back.GetAttribute("v", "")), text);
                ASSERT_NE(back.FindSubItem("t"), nullptr);
                EXPECT_EQ(YToStd(back.FindSubItem("t")->GetText()), text);
            }
        }
    }
}

TEST(YXmlCharacterReferenceTest, TheReaderDecodesEveryNumericReferenceAndKeepsWhatIsNotOne)
{
    const struct
    {
        const char* document;
        const char* value;
    } cases[] = {
        {"<r v=\"a&#10;b&#9;c&#13;\"/>", "a\nb\tc\r"},
        {"<r v=\"&#x41;&#X42;&#x00063;&#100;\"/>", "ABcd"},
        {"<r v=\"&#128512;&#x1F600;\"/>", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"<r v=\"&#233;&#x20AC;\"/>", "\xC3\xA9\xE2\x82\xAC"},
        // Not references: no digits, no ';', nothing, a surrogate, beyond Unicode.
        {"<r v=\"&#;&#x;&#12a;&#0;&#xD800;&#x110000;\"/>", "&#;&#x;&#12a;&#0;&#xD800;&#x110000;"},
        // Documents of before: the line feed's entity without its ';' takes the next character, as ever.
        {"<r v=\"a&#10xb\"/>", "a\nb"},
        {"<r v=\"&amp;#65;\"/>", "&#65;"},
    };
    for (const auto& c : cases)
    {
        YMemoryStream stream;
        YFillStream(stream, c.document);
        YXmlItem item;
        ASSERT_TRUE(item.Parse(stream)) << c.document;
        EXPECT_EQ(YToStd(item.GetAttribute("v", "")), c.value) << c.document;
    }
}

TEST(YXmlCharacterReferenceTest, TheWriterEscapesEveryControlCharacterByItsNumberAndNothingElseNew)
{
    const YEntityTable table(YEntityTable::kXmlEntities, YEntityTable::kXmlEntityCount);
    for (int c = 1; c < 32; ++c)
        EXPECT_EQ(YToStd(table.Escape(YString(char16_t(c)))), "&#" + std::to_string(c) + ";") << c;
    EXPECT_EQ(YToStd(table.Escape(YFromStd("&<>'\" \x7F\xC3\xA9"))),
              "&amp;&lt;&gt;&apos;&quot; \x7F\xC3\xA9");
    // Documents of the usual kind are written as before.
    YXmlItem root("r");
    root.SetAttribute("Name", YFromStd("Lead & pad"));
    root.SetAttribute("Value", YFromStd("0.5"));
    root.AddSubItem("t")->SetText(YFromStd("one two"));
    YMemoryStream stream;
    root.SaveToStream(stream, true, "utf-8");
    EXPECT_EQ(YStreamBytes(stream),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r Name=\"Lead &amp; pad\" Value=\"0.5\"><t>one "
              "two</t>\n</r>\n");
}
