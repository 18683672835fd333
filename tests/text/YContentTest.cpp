// Tests of YContent: the record's defaults, copy on write, ownership, Clear and reading from XML.
#include "text/YContent.h"

#include "core/YException.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
// Counts live instances, so a test sees when the content deletes what it owns.
class Counted : public YContentObject
{
public:
    explicit Counted(int& alive)
        : m_alive(alive)
    {
        ++m_alive;
    }
    ~Counted() override { --m_alive; }
    // A clone goes through the counting constructor with the same counter, so it counts as one
    // more live instance.
    std::unique_ptr<YContentObject> Clone() const override { return std::make_unique<Counted>(m_alive); }
    void Paint(const YContent&, YDrawer&, const YRectT<int>&) override {}
    void GetSize(const YContent&, YDrawer&, int32_t&, int32_t&) override {}
    bool IsMultiLine(const YContent&) override { return false; }
    int32_t GetWidthForHeight(const YContent&, YDrawer&, int32_t) override { return 0; }
    int32_t GetHeightForWidth(const YContent&, YDrawer&, int32_t, int32_t*) override { return 0; }
    int32_t GetMinimalWidth(const YContent&, YDrawer&) override { return 0; }
    int32_t GetHeight(const YContent&, YDrawer&) override { return 0; }

private:
    // Refers to the test's own variable, which must outlive every instance and clone.
    int& m_alive;
};

// Has no Clone, unlike Counted: it stands for an attachment that copies share instead of
// duplicating.
class CountedObject : public YObject
{
public:
    explicit CountedObject(int& alive)
        : m_alive(alive)
    {
        ++m_alive;
    }
    ~CountedObject() override { --m_alive; }

private:
    int& m_alive;
};
} // namespace

TEST(YContentTest, ANewContentIsEmptyWithTheRecordsDefaults)
{
    YContent content;
    const YContentData& d = content.GetData();
    EXPECT_EQ(d.flags, 0);
    EXPECT_EQ(d.textFlags, 8);
    EXPECT_EQ(d.alignment, 5); // "left,top"
    EXPECT_EQ(d.fontId, 0xFFFFFFFFu);
    EXPECT_EQ(d.imagePosition, 1u);
    EXPECT_EQ(d.imageColorId, 1);
    EXPECT_EQ(d.GetAttachedMode(), int32_t(YContentData::AttachedBorrowed));
    EXPECT_TRUE(content.IsEmpty());
    EXPECT_FALSE(content.HasText());
    EXPECT_TRUE(YContent(YString("x"), 24).HasText());
    // Text flags alone do not make a content non-empty; 24 is given here with an empty string.
    EXPECT_TRUE(YContent(YString(), 24).IsEmpty());
}

TEST(YContentTest, ChangesGiveTheHandleAPrivateCopyFirst)
{
    YContent a(YString("level"), 8);
    // Copying the handle only shares the record; the split comes with the first change.
    YContent b = a;
    EXPECT_TRUE(a.SharesWith(b));
    b.SetAlignment(10);
    EXPECT_FALSE(a.SharesWith(b));
    EXPECT_EQ(a.GetAlignment(), 5);
    EXPECT_EQ(b.GetText(), YString("level"));
    // b's move to its own record has also given up its share of a's, so the count is back from two
    // to one.
    EXPECT_EQ(a.GetReferenceCount(), 1);
}

TEST(YContentTest, ClearKeepsAlignmentColourAndBordersButDropsTheirFlags)
{
    int alive = 0;
    YContent content(YString("x"), 17);
    YContentData& d = content.Edit();
    d.alignment = 9;
    d.SetBorder(3, 4);
    d.color = 0x11223344;
    // The test never deletes this object. ObjectOwned, set on the next line, makes the record
    // responsible for it, which is what lets the count reach 0 at the end.
    d.object = new Counted(alive);
    d.flags |= YContentData::Custom | YContentData::ObjectOwned;
    // Taken after the edits, so Clear meets a record that another handle still uses and must leave
    // that handle's view intact.
    YContent shared = content;
    content.Clear();
    // Read through the handle again, not through d, because Clear may have moved content to
    // another record.
    EXPECT_EQ(content.GetAlignment(), 9);
    EXPECT_EQ(content.GetTextFlags(), 8);
    // The flags are all gone although the values behind them stay: alignment 9, horizontal border
    // 3 and the colour. The text flags fall back from 17 to the default 8.
    EXPECT_EQ(content.GetData().flags, 0);
    EXPECT_EQ(content.GetData().color, 0x11223344u);
    EXPECT_EQ(content.GetData().borderX, 3);
    EXPECT_EQ(content.GetData().object, nullptr);
    EXPECT_TRUE(content.GetText().IsEmpty());
    // The copy taken before kept its own clone of the owned object.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(shared.GetTextFlags(), 17);
    EXPECT_NE(shared.GetData().object, nullptr);
    // Clearing the last handle that holds a Counted deletes it, so the count goes from 1 to 0.
    shared.Clear();
    EXPECT_EQ(alive, 0);
}

TEST(YContentTest, AnOwnedAttachedObjectLivesUntilTheLastCopyGoes)
{
    // Held by pointer so that the test can end the source's life before it reads the counter.
    int alive = 0;
    auto source = std::make_unique<YContent>(YString("x"), 8);
    source->Edit().SetAttachedOwned(std::make_unique<CountedObject>(alive));
    YObject* attached = source->GetData().GetAttached();
    {
        YContent copy = *source;
        copy.SetAlignment(0); // a record of its own that shares the attached object
        // The same address shows that the private copy took over the pointer and did not duplicate
        // the object.
        EXPECT_EQ(copy.GetData().GetAttached(), attached);
    }
    // The copy died first: the source still holds a live object.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(source->GetData().GetAttached(), attached);
    source.reset();
    EXPECT_EQ(alive, 0);
}

TEST(YContentTest, LoadXmlReadsTheAttributesItFinds)
{
    YXmlItem item("content");
    item.SetAttribute("text", YString("Gain"));
    item.SetAttribute("icon", YString("Book"));
    item.SetAttribute("bitmap", YString("question"));
    item.SetAttribute("font", YString("large4"));
    item.SetAttribute("alignment", YString("xxx"));
    item.SetAttribute("borderx", YString("6"));
    item.SetAttribute("spacebetweentextandbitmap", YString("9"));
    YContent content;
    // Shares the still empty record, so a LoadXml that wrote in place would show up in this
    // handle.
    YContent other = content;
    content.LoadXml(item);
    const YContentData& d = content.GetData();
    // The comparison is exact: font, alignment and spacing are read below but raise no flag, and
    // with no vertical border attribute in the item no flag appears for it either.
    EXPECT_EQ(d.flags, YContentData::HasText | YContentData::HasImage | YContentData::BorderXSet);
    EXPECT_EQ(content.GetText(), YString("Gain"));
    EXPECT_EQ(d.imageKind, int32_t(YContentData::ImageStdIcon)); // the icon wins over the bitmap
    EXPECT_EQ(d.image.id, 144);
    EXPECT_EQ(d.fontId, 7u);
    EXPECT_EQ(d.alignment, 7);
    EXPECT_EQ(d.borderX, 6);
    EXPECT_EQ(d.imageSpacing, 9);
    // The handle read into a private copy; the other one kept the old record.
    EXPECT_TRUE(other.IsEmpty());

    YXmlItem bad("content");
    bad.SetAttribute("font", YString("bold"));
    // The space after the comma makes this value unreadable, while "left,top" is the spelling
    // behind the default 5.
    bad.SetAttribute("alignment", YString("left, top"));
    YContent partial;
    EXPECT_THROW(partial.LoadXml(bad), YException);
    // The font was stored before the alignment threw and is not rolled back: it went from
    // 0xFFFFFFFF to 1, while the alignment still has its default. A caller that catches the
    // exception holds a partly read content.
    EXPECT_EQ(partial.GetFont(), 1u);
    EXPECT_EQ(partial.GetAlignment(), 5);
}
