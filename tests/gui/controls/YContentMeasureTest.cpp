// Tests of the content measures: borders and spacing from the style, text beside or above an image,
// styled text, and custom contents.
#include "gui/controls/YContentMeasure.h"

#include "graphics/YBitmap.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YContentSTML.h"
#include "gui/controls/YDrawerUsingStyle.h"

#include <gtest/gtest.h>

namespace
{
// A font whose characters are 7 wide on lines 12 high; the style's spacings 2 (beside) and 3 (stacked)
// and borders 1 and 2.
class YContentMeasureTest : public ::testing::Test
{
protected:
    YContentMeasureTest()
        : drawer(nullptr, &style)
    {
        style.font = &font;
        style.contentMetrics[0] = 2;
        style.contentMetrics[1] = 3;
        style.contentMetrics[2] = 1;
        style.contentMetrics[3] = 2;
        image.SetSize({10, 6});
    }

    YContent Make(const char* text, int32_t position, bool withImage)
    {
        YContent content;
        YContentData& d = content.Edit();
        if (text != nullptr)
            d.SetText(YString(text));
        if (withImage)
            d.SetBitmap(&image);
        d.imagePosition = uint32_t(position);
        return content;
    }

    YTestFont font;
    YTestStyle style;
    YBitmap image;
    YDrawerUsingStyle<YDrawer> drawer;
};

void PaintNothing(const YContent&, YDrawer&, const YRectT<int>&)
{
}
} // namespace

TEST_F(YContentMeasureTest, SizesFollowTheTextTheImageAndTheirPlaces)
{
    struct Case
    {
        const char* text;
        int32_t position;
        bool image;
        YVector2DT<int> size;
        int32_t heightAt200;
    };
    const Case cases[] = {
        {nullptr, 1, false, {0, 4}, 4},   // nothing: only the vertical borders
        {"", 1, false, {0, 16}, 4},       // an empty text is one line high, but not for a given width
        {"abc", 1, false, {23, 16}, 16},  // 21 x 12 and the borders
        {nullptr, 1, true, {12, 10}, 10}, // the image alone
        {"abc", 1, true, {35, 16}, 16},   // image left of the text: 10 + 2 + 21
        {"abc", 0, true, {35, 16}, 16},   // right of it: the same size
        {"abc", 2, true, {23, 25}, 25},   // below it: 6 + 3 + 12 high
        {"abc", 3, true, {23, 25}, 25},   // above it
    };
    for (const Case& c : cases)
    {
        const YContent content = Make(c.text, c.position, c.image);
        EXPECT_EQ(YContentGetSize(content, drawer), c.size) << (c.text ? c.text : "-") << c.position;
        EXPECT_EQ(YContentGetHeightForWidth(content, drawer, 200, nullptr), c.heightAt200)
            << (c.text ? c.text : "-") << c.position;
    }
}

TEST_F(YContentMeasureTest, NarrowWidthsWrapTheTextBesideTheImage)
{
    YContent content = Make("ab cd", 1, true);
    content.SetTextFlags(0);
    // 1 + 10 + 2 + 14 + 1: "ab" and "cd" on two lines of 12.
    int32_t used = 0;
    EXPECT_EQ(YContentGetHeightForWidth(content, drawer, 28, &used), 24 + 4);
    EXPECT_EQ(used, 10 + 2 + 14 + 2);
    EXPECT_EQ(YContentGetMinimalWidth(content, drawer), 14 + 10 + 2 + 2);
    EXPECT_EQ(YContentGetWidthForHeight(content, drawer, 16), 2 + 10 + 35 + 2);
    EXPECT_TRUE(YContentIsMultiLine(content));
    content.SetTextFlags(16);
    EXPECT_FALSE(YContentIsMultiLine(content));
}

TEST_F(YContentMeasureTest, BordersSetInTheContentReplaceTheStyles)
{
    YContent content = Make("abc", 1, false);
    content.Edit().SetBorder(5, 0);
    EXPECT_EQ(YContentGetSize(content, drawer), (YVector2DT<int>{31, 12}));
}

TEST_F(YContentMeasureTest, StyledTextKeepsItsSingleLineFlagAndIsCopiedWithTheContent)
{
    YInstallContentDocuments();
    YContent content(YString("plain"), 16);
    content.Edit().SetSTML(YString("<b>one</b> two"));
    EXPECT_EQ(content.GetData().flags, YContentData::StyledText);
    EXPECT_EQ(content.GetTextFlags(), 8);
    ASSERT_NE(YContentSTMLOf(content.GetData()), nullptr);
    EXPECT_EQ(YContentSTMLOf(content.GetData())->singleLine, 1);
    EXPECT_FALSE(YContentIsMultiLine(content));

    YContent copy = content;
    copy.SetAlignment(0);
    EXPECT_NE(YContentSTMLOf(copy.GetData()), YContentSTMLOf(content.GetData()));
    EXPECT_GT(YContentGetSize(copy, drawer).x, 0);

    // "stml" in XML wins over "text".
    YXmlItem item("content");
    item.SetAttribute("stml", YString("x"));
    item.SetAttribute("text", YString("ignored"));
    YContent loaded;
    loaded.LoadXml(item);
    EXPECT_EQ(loaded.GetData().flags, YContentData::StyledText);
    EXPECT_TRUE(loaded.GetData().text.IsEmpty());
}

TEST_F(YContentMeasureTest, APaintCallbackContentHasNoMeasureButTheVerticalBorders)
{
    YContent content;
    content.Edit().flags = YContentData::Custom;
    content.Edit().paintCallback = &PaintNothing;
    EXPECT_EQ(YContentGetSize(content, drawer), (YVector2DT<int>{0, 4}));
    EXPECT_EQ(YContentGetHeightForWidth(content, drawer, 50, nullptr), 0);
    EXPECT_EQ(YContentGetWidthForHeight(content, drawer, 50), 0);
    EXPECT_EQ(YContentGetMinimalWidth(content, drawer), 0);
    EXPECT_FALSE(content.IsEmpty());
}
