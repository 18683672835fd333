// Tests of YClipboard on the in-process clipboard and on a clipboard that refuses its operations.
#include "core/YClipboard.h"

#include "core/YException.h"
#include "core/YInProcessClipboard.h"
#include "core/containers/YStringList.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
template <typename TBody>
std::string MessageOf(TBody&& body)
{
    try
    {
        body();
    }
    catch (const YException& e)
    {
        YCHARBuffer text = e.message.ToUTF8(false);
        return std::string(text.GetData(), size_t(text.GetSize()));
    }
    return std::string();
}

std::string Xml(const YXmlItem& item)
{
    YMemoryStream stream;
    item.SaveToStream(stream, true);
    return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}

YBuffer Units(const char16_t* units, int count)
{
    return YBuffer(units, count * 2);
}

// A clipboard whose one failing operation is chosen by the test.
class RefusingClipboard : public YClipboardBackend
{
public:
    enum class Step
    {
        None,
        Clear,
        Put,
        Count,
        Types,
        Copy,
    };

    bool Clear() override { return failing != Step::Clear; }
    bool Put(const YString&, const YBuffer&) override { return failing != Step::Put; }
    int GetItemCount() override { return failing == Step::Count ? -1 : 1; }
    bool GetFirstItemTypes(YStringList& types) override
    {
        types.Add("public.utf16-plain-text");
        return failing != Step::Types;
    }
    bool CopyFirstItemData(const YString&, YBuffer& bytes) override
    {
        bytes = YBuffer("a\0", 2);
        return failing != Step::Copy;
    }

    Step failing = Step::None;
};

// A clipboard of one item that only hands out copies (as the X11 clipboard does).
class CopyingClipboard : public YClipboardBackend
{
public:
    bool Clear() override { return true; }
    bool Put(const YString&, const YBuffer&) override { return true; }
    int GetItemCount() override { return 1; }
    bool GetFirstItemTypes(YStringList& types) override
    {
        types.Add("Settings");
        return true;
    }
    bool CopyFirstItemData(const YString&, YBuffer& bytes) override
    {
        bytes = YBuffer(document.data(), int32_t(document.size()));
        return copies;
    }

    std::string document;
    bool copies = true;
};

class YClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { YInProcessClipboard::GetGlobal().Clear(); }
    void TearDown() override { YInProcessClipboard::GetGlobal().Clear(); }
};
} // namespace

TEST_F(YClipboardTest, TextTravelsAsUnitsWithATerminator)
{
    const YString texts[] = {YString(), YString("Cutoff"), YString(u"R\u00e9sonance \u266b")};
    for (const YString& text : texts)
    {
        YClipboard::SetText(text);
        YBuffer bytes;
        YClipboard::GetData("public.utf16-plain-text", bytes);
        EXPECT_EQ(bytes.GetSize(), 2 * (text.GetLength() + 1)) << text;
        EXPECT_EQ(YClipboard::GetText(), text);
    }
}

TEST_F(YClipboardTest, TextFromElsewhereEndsAtItsDataOrAtAZeroUnit)
{
    struct Case
    {
        const char16_t* units;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {u"abc", 3, "abc"},   // no terminator: read whole
        {u"ab\0cd", 5, "ab"}, // a zero unit ends the text
        {u"xyz", 2, "xy"},    // only what the data holds
    };
    for (const Case& c : cases)
    {
        YClipboard::SetData("public.utf16-plain-text", Units(c.units, c.count));
        EXPECT_EQ(YClipboard::GetText(), YString(c.text)) << c.text;
    }
    // An odd last byte is no unit.
    YClipboard::SetData("public.utf16-plain-text", YBuffer("a\0b", 3));
    EXPECT_EQ(YClipboard::GetText(), YString("a"));
}

TEST_F(YClipboardTest, XmlCopiedAndPastedGivesAnEqualItem)
{
    YXmlItem item("Preset");
    item.SetAttribute("Name", "Wobble <1>");
    item.AddSubItem("Filter")->SetAttributeInt("Cutoff", 440);
    YClipboard::SetXml("YPresetManager", item);

    YBuffer bytes;
    YClipboard::GetData("YPresetManager", bytes);
    const std::string document(static_cast<const char*>(bytes.GetBytes()), size_t(bytes.GetSize()));
    EXPECT_EQ(document.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << document;

    YXmlItem pasted("Stale");
    pasted.AddSubItem("Old");
    YClipboard::GetXml("ypresetmanager", pasted);
    EXPECT_EQ(Xml(pasted), Xml(item));
}

TEST_F(YClipboardTest, XmlIsReadFromACopyWhereTheClipboardLendsNoBytes)
{
    CopyingClipboard copying;
    YClipboard::SetBackend(&copying);
    const struct
    {
        const char* document;
        bool copies;
        const char* message;
    } cases[] = {
        {"<a b=\"1\"><c/></a>", true, ""},
        {"<a b=\"1\"><c/></a>", false, "Error getting data from clipboard."},
        {"", true, "Clipboard is empty."},
        {"<a></b>", true, "Invalid file contents. Invalid closing element name."},
    };
    for (const auto& c : cases)
    {
        copying.document = c.document;
        copying.copies = c.copies;
        YXmlItem item("kept");
        EXPECT_EQ(MessageOf([&] { YClipboard::GetXml("settings", item); }), c.message) << c.document;
        if (*c.message == 0)
        {
            EXPECT_EQ(item.GetName(), YString("a"));
            EXPECT_EQ(item.GetSubItemCount(), 1);
        }
    }
    YClipboard::SetBackend(nullptr);
}

TEST_F(YClipboardTest, AFailedPasteLeavesTheClipboardUsable)
{
    // The in-process clipboard lends its bytes under its lock: a reader's error must give the lock back.
    YClipboard::SetData("YPresetManager", YBuffer("<a></b>", 7));
    YXmlItem item;
    EXPECT_EQ(MessageOf([&] { YClipboard::GetXml("YPresetManager", item); }),
              "Invalid file contents. Invalid closing element name.");
    YClipboard::SetText("after");
    EXPECT_EQ(YClipboard::GetText(), YString("after"));
}

TEST_F(YClipboardTest, OnlyTheFirstItemIsRead)
{
    EXPECT_EQ(MessageOf([] { YClipboard::GetText(); }), "Clipboard is empty.");
    YClipboard::SetText("text");
    YInProcessClipboard::GetGlobal().AppendItem("YPresetManager", YBuffer("<a/>", 4));
    YXmlItem item;
    EXPECT_EQ(MessageOf([&] { YClipboard::GetXml("YPresetManager", item); }), "Clipboard is empty.");
    // An empty flavour counts as no data.
    YClipboard::SetData("YPresetManager", YBuffer());
    EXPECT_EQ(MessageOf([&] { YClipboard::GetXml("YPresetManager", item); }), "Clipboard is empty.");
    // A copy replaces everything.
    YClipboard::SetData("YPresetManager", YBuffer("<a/>", 4));
    EXPECT_EQ(MessageOf([] { YClipboard::GetText(); }), "Clipboard is empty.");
}

TEST_F(YClipboardTest, StreamDataIsTheWholeContent)
{
    YMemoryStream source;
    source.Write("0123456789", 10);
    source.Seek(4, YStream::SeekBegin);
    YClipboard::SetStreamData("Bytes", source);
    YMemoryStream target;
    target.Write("old", 3);
    YClipboard::GetStreamData("Bytes", target);
    EXPECT_EQ(target.GetSize(), 10);
    EXPECT_EQ(target.GetPosition(), 0);
    EXPECT_EQ(std::memcmp(target.GetData(), "0123456789", 10), 0);
}

TEST_F(YClipboardTest, RefusedOperationsThrowTheirMessages)
{
    struct Case
    {
        RefusingClipboard::Step step;
        bool writing;
        const char* message;
    };
    const Case cases[] = {
        {RefusingClipboard::Step::Clear, true, "Error opening system clipboard."},
        {RefusingClipboard::Step::Put, true, "Error copying data to clipboard."},
        {RefusingClipboard::Step::Count, false, "Error accessing clipboard."},
        {RefusingClipboard::Step::Types, false, "Error accessing clipboard."},
        {RefusingClipboard::Step::Copy, false, "Error getting data from clipboard."},
        {RefusingClipboard::Step::None, false, ""},
        {RefusingClipboard::Step::None, true, ""},
    };
    RefusingClipboard refusing;
    EXPECT_EQ(YClipboard::SetBackend(&refusing), nullptr);
    EXPECT_EQ(&YClipboard::GetBackend(), &refusing);
    for (const Case& c : cases)
    {
        refusing.failing = c.step;
        if (c.writing)
            EXPECT_EQ(MessageOf([] { YClipboard::SetText("x"); }), c.message) << int(c.step);
        else
            EXPECT_EQ(MessageOf([] { YClipboard::GetText(); }), c.message) << int(c.step);
    }
    YClipboard::SetBackend(nullptr);
    EXPECT_EQ(&YClipboard::GetBackend(), &YInProcessClipboard::GetGlobal());
}
