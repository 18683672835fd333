// Tests of the public text output YDrawer::AlignedTextOut: its offset, its shadow and the bitmap drawer's
// text slot.
#include "../YRasterTestSupport.h"
#include "../fonts/YTestFont.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A drawer that records the calls of its text slot.
class YTextRecorder : public YDrawer
{
public:
    struct Call
    {
        YRectT<int> rect;
        YColor colour;
        uint8_t flags;
    };

    // Records instead of painting, so a test sees what the public overload passes on. This
    // override hides the other overloads of the name, and the using declaration brings them back.
    void AlignedTextOut(YFont&, const YRectT<int>& rect, const YString&, uint8_t flags, YColor colour,
                        YColorOp) override
    {
        calls.push_back(Call{rect, colour, flags});
    }
    using YDrawer::AlignedTextOut;

    // In the order of the calls, so the shadow can be told from the text by its index.
    std::vector<Call> calls;
};
} // namespace

TEST(YDrawerTextTest, TheShadowComesFirstInTheInvertedColourOnePixelRightAndDown)
{
    // Line height 10 plus a gap of 1: just tall enough for a shadow.
    YTestFont font(7, 8, 2, 10);
    // The gap counts towards the height: 10 + 1 = 11 gets a shadow, while the next test shows that
    // 10 without a gap does not.
    font.SetAdjustments(0.0f, 0, 1);
    YTextRecorder drawer;
    drawer.offset = YVector2DT<int>{10, 20};
    drawer.textShadowStrength = 100;
    drawer.AlignedTextOut(&font, YRectT<int>{0, 0, 49, 9}, "x", 5, YColor(0, 64, 255, 200),
                          YColorOp::Alphablend);
    ASSERT_EQ(drawer.calls.size(), 2u);
    // Moved by the offset and by one more pixel: 0 + 10 + 1 = 11 and 0 + 20 + 1 = 21. The size
    // stays the same.
    EXPECT_EQ(drawer.calls[0].rect, (YRectT<int>{11, 21, 60, 30}));
    // Each channel is subtracted from 255, so 64 becomes 191. The alpha is scaled by the strength:
    // 200 * 100 / 256 is 78 when rounded down.
    EXPECT_EQ(drawer.calls[0].colour, YColor(255, 191, 0, 78));
    EXPECT_EQ(drawer.calls[1].rect, (YRectT<int>{10, 20, 59, 29}));
    EXPECT_EQ(drawer.calls[1].colour, YColor(0, 64, 255, 200));
    EXPECT_EQ(drawer.calls[1].flags, 5);
}

TEST(YDrawerTextTest, NoShadowForSmallFontsOrNoStrengthAndNothingForTransparentText)
{
    struct Case
    {
        int32_t lineHeight;
        uint8_t strength;
        uint8_t alpha;
        size_t calls;
    };
    // Strength 1 with alpha 127 scales down to a shadow alpha of 0, so the shadow is skipped;
    // strength 128 leaves 63 and both calls come. With alpha 0 not even the text is passed on.
    const Case cases[] = {{12, 255, 255, 2}, {10, 255, 255, 1}, {12, 0, 255, 1},
                          {12, 1, 127, 1},   {12, 128, 127, 2}, {12, 255, 0, 0}};
    for (const Case& c : cases)
    {
        YTestFont font(7, 9, 3, c.lineHeight);
        YTextRecorder drawer;
        drawer.textShadowStrength = c.strength;
        drawer.AlignedTextOut(&font, YRectT<int>{0, 0, 9, 9}, "x", 0, YColor(255, 255, 255, c.alpha),
                              YColorOp::Alphablend);
        EXPECT_EQ(drawer.calls.size(), c.calls)
            << c.lineHeight << " " << int(c.strength) << " " << int(c.alpha);
    }
    // A null font is accepted and draws nothing.
    YTextRecorder drawer;
    drawer.AlignedTextOut(nullptr, YRectT<int>{0, 0, 9, 9}, "x", 0, YColor(255, 255, 255, 255),
                          YColorOp::Copy);
    EXPECT_TRUE(drawer.calls.empty());
}

TEST(YDrawerTextTest, TextThroughASubDrawerLandsAtItsOffsetWithItsShadowOnTheBitmap)
{
    YTestFont font;
    YBitmap bitmap = YFilledBitmap(60, 40, YColor(128, 128, 128, 255));
    YDrawerToYBitmap target(&bitmap);
    YDrawer sub;
    // The sub-drawer has no bitmap of its own; its output reaches the target through the parent,
    // shifted by the offset.
    sub.parent = &target;
    sub.offset = YVector2DT<int>{10, 20};
    sub.textShadowStrength = 255;
    sub.AlignedTextOut(&font, YRectT<int>{0, 0, 29, 11}, "a", 0, YColor(255, 255, 255, 255),
                       YColorOp::Alphablend);
    // The glyph box (6 x 9) at (10, 20) in white; the shadow's last column and row in black.
    // Alphablend of white at full strength onto grey (blends divide by 256).
    EXPECT_EQ(YPixelAt(bitmap, 10, 20), YColor(254, 254, 254, 255));
    // The shadow covers (11, 21) to (16, 29), so this pixel lies under both. It is white because
    // the text is painted second.
    EXPECT_EQ(YPixelAt(bitmap, 15, 28), YColor(254, 254, 254, 255));
    EXPECT_EQ(YPixelAt(bitmap, 16, 29).red, 0);
    EXPECT_EQ(YPixelAt(bitmap, 16, 21).red, 0);
    // One column left of the glyph, where neither box reaches.
    EXPECT_EQ(YPixelAt(bitmap, 9, 20), YColor(128, 128, 128, 255));
    EXPECT_TRUE(bitmap.IsChanged());

    // Operations 0 and 17 draw nothing.
    YBitmap untouched = YFilledBitmap(20, 20, YColor(128, 128, 128, 255));
    // Cleared so that the last check depends on the two calls below alone.
    untouched.SetChanged(false);
    YDrawerToYBitmap drawer(&untouched);
    drawer.AlignedTextOut(&font, YRectT<int>{0, 0, 19, 19}, "a", 0, YColor(255, 255, 255, 255),
                          YColorOp::None);
    // 17 is one past the sixteen operations, so both ends of the range are tried.
    drawer.AlignedTextOut(&font, YRectT<int>{0, 0, 19, 19}, "a", 0, YColor(255, 255, 255, 255), YColorOp(17));
    EXPECT_EQ(YPixelAt(untouched, 0, 0), YColor(128, 128, 128, 255));
    EXPECT_FALSE(untouched.IsChanged());
}
