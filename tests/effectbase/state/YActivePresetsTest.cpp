// Tests of YActivePresets: the list file's entries and the decoding of their settings.
#include "effectbase/state/YActivePresets.h"

#include "presets/YPresetTestSupport.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The document as hexadecimal text, deflated or plain.
std::string Hex(const std::string& document, bool deflated)
{
    // The text comes from the stream writers themselves, so the tests need no stored sample of the
    // deflated form.
    YXmlItem item = YParsePresetXml(document);
    YMemoryStream stream;
    if (deflated)
        item.SaveCompressedToStream(stream);
    else
        item.SaveToStream(stream, true);
    return YTestText(stream.GetHexText(true));
}

// The hexadecimal text of raw bytes.
std::string HexOfBytes(const std::string& bytes)
{
    // Takes the bytes unchecked, for contents that the XML writers would not produce.
    YMemoryStream stream;
    stream.Write(bytes.data(), int32_t(bytes.size()));
    return YTestText(stream.GetHexText(true));
}
} // namespace

TEST(YActivePresetsTest, TheFileIsNamedAfterTheProduct)
{
    EXPECT_EQ("YQuandelpresets.active", YTestText(YActivePresets::GetFileName("YQuandel")));
}

TEST(YActivePresetsTest, EntriesAreReadInFileOrderWithThePrefixInFront)
{
    struct Case
    {
        const char* file;
        std::vector<std::string> names; // "name=data"
    };
    // The prefix is joined without a separator, so "Q " brings its own blank and "P" would not. An
    // element of another name is skipped, while a preset without a name stays in the list with an
    // empty one.
    const Case cases[] = {
        {R"(<list NamePrefix="Q "><preset Name="Soft">0A</preset><preset Name="Hard">0B</preset></list>)",
         {"Q Soft=0A", "Q Hard=0B"}},
        {R"(<list><preset Name="Soft">0A</preset><other Name="x">0C</other><preset>0D</preset></list>)",
         {"Soft=0A", "=0D"}},
        {R"(<list NamePrefix="P"/>)", {}},
        {"", {}},
    };
    YTemporaryFolder folder;
    const std::string path = folder.Path() + "/YQuandelpresets.active";
    for (const Case& c : cases)
    {
        // The path is the same for each case and the file is replaced, while the list starts empty
        // every time.
        YTemporaryFolder::WriteFile(path, c.file);
        std::vector<YActivePreset> list;
        // An empty file still counts as a list, with no entries. False is the answer for a missing
        // file, as the next test shows.
        ASSERT_TRUE(YActivePresets::ReadList(YString::FromUTF8(path.c_str()), list)) << c.file;
        std::vector<std::string> names;
        for (const YActivePreset& entry : list)
            names.push_back(YTestText(entry.Name) + "=" + YTestText(entry.Data));
        EXPECT_EQ(c.names, names) << c.file;
    }
}

TEST(YActivePresetsTest, AMissingFileHasNoListAndADamagedOneThrows)
{
    YTemporaryFolder folder;
    const std::string path = folder.Path() + "/YQuandelpresets.active";
    std::vector<YActivePreset> list;
    // A missing file is an ordinary answer and not an error, so nothing is thrown here.
    EXPECT_FALSE(YActivePresets::ReadList(YString::FromUTF8(path.c_str()), list));
    // The preset element is never closed, which makes the whole file unreadable. No entry may
    // reach the list, not even the one that could be read before the fault.
    YTemporaryFolder::WriteFile(path, R"(<list><preset Name="Soft">0A</list>)");
    const YException error =
        YCatchException([&] { YActivePresets::ReadList(YString::FromUTF8(path.c_str()), list); });
    EXPECT_EQ("The active presets file \"" + path + "\" is damaged.", YTestText(error.message));
    EXPECT_TRUE(list.empty());
}

TEST(YActivePresetsTest, SettingsDecodeFromDeflatedOrPlainHexadecimalText)
{
    const std::string document = R"(<settings Mix="0.25"><LFOs Count="2"/></settings>)";
    // Decode is not told which form it gets and has to find out from the data, so both forms must
    // give the same document.
    for (bool deflated : {true, false})
    {
        YXmlItem settings;
        YActivePresets::Decode(YString::FromUTF8(Hex(document, deflated).c_str()), settings);
        EXPECT_EQ(document, YCompactXml(settings)) << deflated;
    }
}

TEST(YActivePresetsTest, DamagedSettingsThrowAndLeaveTheItemAlone)
{
    struct Case
    {
        std::string data;
        const char* message; // its start
    };
    // The faults lie at different depths: a character that is no hexadecimal digit, bytes that do
    // not hold a document, a stream cut after 20 digits (10 bytes), an element left open, and no
    // data at all. The second string gets its length of 6 because it contains zero bytes, at which
    // a plain C string would end.
    const Case cases[] = {
        {"3C7G", "Invalid character to be converted to a number."},
        {HexOfBytes(std::string("\x78\x9c\x00\x00\xff\xff", 6)), "Text outside of any element."},
        {Hex("<settings/>", true).substr(0, 20), "Text outside of any element."}, // cut short
        {HexOfBytes("<settings><a></settings>"), "Invalid file contents."},
        {"", "The XML does not contain any elements."},
    };
    for (const Case& c : cases)
    {
        // The item starts with content of its own, so a decoder that cleared or half filled it
        // before throwing would be noticed.
        YXmlItem settings = YParsePresetXml("<kept/>");
        const YException error =
            YCatchException([&] { YActivePresets::Decode(YString::FromUTF8(c.data.c_str()), settings); });
        // Position 0 means that the message begins with the expected text; what follows it may
        // differ.
        EXPECT_EQ(0u, YTestText(error.message).find(c.message)) << c.data << ": " << YTestText(error.message);
        EXPECT_EQ("<kept/>", YCompactXml(settings)) << c.data;
    }
}
