// Tests of the colour box: its opacity arithmetic, its borders and rounded corners, and its size.
#include "gui/widgets/YColorBox.h"

#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

// The expected alpha is the opacity's low byte scaled by the alpha of palette entry 1. For 0x1FF
// with a shape alpha of 128 that is 255 * 128 / 255 = 128; an opacity of 0 gives a fully
// transparent fill.
TEST(YColorBoxTest, TheFillAlphaFollowsTheOpacityTheColourAndTheShapeColoursAlpha)
{
    struct Case
    {
        int32_t opacity;
        // An alpha of 0 marks the colour as unset, whatever its red, green and blue: the white in
        // the last two rows is ignored and colorId picks the colour.
        YColor explicitColour;
        uint8_t shapeAlpha;
        int32_t colorId;
        YColor expected;
    };
    const Case cases[] = {
        {128, YColor(10, 20, 30, 255), 255, 1, YColor(10, 20, 30, 128)},
        {255, YColor(10, 20, 30, 255), 255, 1, YColor(10, 20, 30, 255)},
        {0, YColor(10, 20, 30, 255), 255, 1, YColor(10, 20, 30, 0)},
        {0x1FF, YColor(10, 20, 30, 255), 128, 1, YColor(10, 20, 30, 128)}, // only the low byte counts
        {255, YColor(255, 255, 255, 0), 255, 3, YColor(0, 255, 0, 255)},   // unset: the style's colour
        {128, YColor(255, 255, 255, 0), 255, 1, YColor(100, 100, 100, 128)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.opacity);
        YPaletteStyle style;
        // Changed on a style local to the loop, so the next case starts from the untouched
        // palette.
        style.palette[1].alpha = c.shapeAlpha;
        YControl window(nullptr, YString("w"));
        auto* box = new YColorBox(&window, YString("box"));
        box->opacity = c.opacity;
        box->color = c.explicitColour;
        box->colorId = c.colorId;
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(box, &style);
        EXPECT_EQ(box->GetFillColor(drawer), c.expected);
    }
}

TEST(YColorBoxTest, APaintedBoxKeepsItsBorderFreeAndRoundsItsCorners)
{
    YPaletteStyle style;
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    auto* box = new YColorBox(&window, YString("box"));
    // Measured before a border is set: the box asks for a single pixel and otherwise takes the
    // size it is given.
    EXPECT_EQ(box->GetContentSize(), (YVector2DT<int>{1, 1}));
    EXPECT_EQ(box->ControlType, int32_t(YControlType::NoBackground));
    box->SetColorId(2);
    box->SetBorderWidth(1);
    const std::map<char, YColor> key{{'.', YColor(0, 0, 0)}, {'R', YColor(255, 0, 0)}};
    // A border of 1 leaves the outermost pixel unpainted on all four sides, so 6 x 4 pixels hold a
    // red area of 4 x 2.
    EXPECT_EQ(YPictureGrid(YPaintControl(*box, style, {6, 4}, "colorbox"), key),
              (std::vector<std::string>{"......", ".RRRR.", ".RRRR.", "......"}));

    // The border has to go first; otherwise the corners would be free because of it and the
    // rounding would not be tested.
    box->SetBorderWidth(0);
    box->SetCornerRadius(3);
    const std::vector<std::string> round =
        YPictureGrid(YPaintControl(*box, style, {8, 8}, "colorbox-round"), key);
    EXPECT_EQ(round[0][0], '.');
    EXPECT_EQ(round[7][7], '.');
    // Only asks that the middle is painted, so the exact shades of the rounded edge are left open.
    EXPECT_NE(round[4][4], '.');
}
