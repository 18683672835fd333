// Tests of the axis control: its set-up and the orientation its proportions choose.
#include "gui/graphs/YStaticAxis.h"

#include "graphics/fonts/YTestFont.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The axis laid out at `size` and painted alone (no background) into a light grey bitmap, also saved for a
// person to look at.
YBitmap PaintAlone(YStaticAxis& axis, YStyle& style, YVector2DT<int> size)
{
    axis.Size = size;
    axis.InnerRect = axis.ClientRect = {0, 0, size.x - 1, size.y - 1};
    YBitmap picture(size);
    picture.Fill(YColor(220, 220, 220, 255));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&axis, &style);
    drawer.target = &picture;
    axis.Paint(drawer);
    YSaveScreenshot(picture, "widgets-static-axis-" + std::to_string(size.x) + "x" + std::to_string(size.y));
    return picture;
}
} // namespace

TEST(YStaticAxisTest, AStaticPassiveControlOfTwelvePixelsAtLeastInTheSmallFont)
{
    YPaletteStyle style;
    YDefaultStyleScope scope(&style);
    YAxisRendererVolumedBValues renderer(50, YString(), 0, 100);
    YStaticAxis axis(nullptr, YString("axis"), &renderer);
    EXPECT_EQ(axis.Renderer, &renderer);
    EXPECT_EQ(axis.ControlType, int32_t(YControlType::Static));
    EXPECT_FALSE(axis.Flags.Get(TabStop));
    EXPECT_TRUE(axis.Flags.Get(Transparent));
    EXPECT_EQ(axis.MinimalClientSize, (YVector2DT<int>{12, 12}));
    EXPECT_EQ(axis.Font, int32_t(YStdFont::Small));
    EXPECT_EQ(axis.AxisSettings.gap, 10);
    EXPECT_TRUE(axis.AxisSettings.ticks);
    EXPECT_FALSE(axis.AxisSettings.flip);
    EXPECT_EQ(axis.AxisSettings.tickLength, 2);
}

TEST(YStaticAxisTest, AWideAxisPaintsItsTicksAlongTheBottomAndASquareOrTallOneAlongTheRight)
{
    YTestFont font;
    YPaletteStyle style;
    style.font = &font;
    YDefaultStyleScope scope(&style);
    YAxisRendererVolumedBValues renderer(50, YString(), 0, 100);
    struct Case
    {
        YVector2DT<int> size;
        bool horizontal;
    };
    for (const Case& c : {Case{{120, 20}, true}, Case{{60, 60}, false}, Case{{30, 100}, false}})
    {
        YStaticAxis axis(nullptr, YString("axis"), &renderer);
        const YBitmap picture = PaintAlone(axis, style, c.size);
        // Where the ticks show in the last two columns (rows) and the last two rows (columns): the shape
        // colour (100, 100, 100) at half alpha over the light grey, apart from the black labels.
        std::set<int> rightRows, bottomColumns;
        for (int y = 0; y < c.size.y; ++y)
            for (int x = 0; x < c.size.x; ++x)
                if (const YColor p = picture.GetPixels()[y * c.size.x + x]; p.red > 120 && p.red < 200)
                {
                    if (x >= c.size.x - 2)
                        rightRows.insert(y);
                    if (y >= c.size.y - 2)
                        bottomColumns.insert(x);
                }
        EXPECT_EQ(bottomColumns.size() >= 3, c.horizontal) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(rightRows.size() >= 3, !c.horizontal) << c.size.x << "x" << c.size.y;
    }
    // Without a renderer nothing but the background.
    YStaticAxis empty(nullptr, YString("axis"), nullptr);
    const YBitmap blank = PaintAlone(empty, style, {40, 41});
    for (int i = 0; i < 40 * 41; ++i)
        ASSERT_EQ(blank.GetPixels()[i], YColor(220, 220, 220, 255));
}
