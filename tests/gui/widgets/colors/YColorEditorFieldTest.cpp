// Tests of the colour field: what a set colour keeps, the drags in area, gap and bar, and its pictures.
#include "gui/widgets/colors/YColorEditorField.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Alpha blending of an opaque colour may round each channel by one.
bool Near(YColor a, YColor b)
{
    return std::abs(a.red - b.red) <= 1 && std::abs(a.green - b.green) <= 1 && std::abs(a.blue - b.blue) <= 1;
}

YColor HSV(int h, int s, int v)
{
    YColor c(0, 0, 0, 255);
    c.FromHSV(uint8_t(h), uint8_t(s), uint8_t(v));
    return c;
}

struct Fixture
{
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YColorEditorField* field = new YColorEditorField(&window, YString("field"));
    YChangeCounter counter;

    Fixture()
    {
        field->Size = {312, 256};
        field->InnerRect = field->ClientRect = {0, 0, 311, 255};
        field->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    // A press or a move with the left button held since a press on the field.
    void Drag(YControlMessageType type, int32_t x, int32_t y, bool held = true)
    {
        if (held)
            field->Flags.Set(LeftPressed);
        else
            field->Flags.Clear(LeftPressed);
        YControlMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        message.modifiers = held ? YModifierLeft : 0;
        field->ProcessMessage(&message);
        YEventProcessor::GetGlobal().ProcessEvents();
    }
    std::vector<int> HSVNow() const { return {field->Hue, field->Saturation, field->Value}; }
};
} // namespace

TEST(YColorEditorFieldTest, ASetColourKeepsWhatBlackAndGreyCannotExpress)
{
    struct Case
    {
        const char* name;
        YColor colour;
        std::vector<int> expected;
    };
    // The field starts from hue 100, saturation 200, value 150.
    const Case cases[] = {
        {"black keeps hue and saturation", YColor(0, 0, 0, 255), {100, 200, 0}},
        {"grey keeps the hue", YColor(127, 127, 127, 255), {100, 0, 127}},
        {"white keeps the hue, saturation 0", YColor(255, 255, 255, 255), {100, 0, 255}},
        {"red takes all three", YColor(255, 0, 0, 255), {0, 255, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.field->Hue = 100;
        f.field->Saturation = 200;
        f.field->Value = 150;
        f.field->SetColor(c.colour);
        EXPECT_EQ(f.HSVNow(), c.expected);
        EXPECT_EQ(f.counter.changes, 0);
    }
}

TEST(YColorEditorFieldTest, DragsSetTheAreasOrTheBarsComponentsClampedToTheField)
{
    struct Case
    {
        const char* name;
        int32_t mode;
        int32_t x;
        int32_t y;
        std::vector<int> expected;
    };
    // Starting from hue 10, saturation 20, value 30.
    const Case cases[] = {
        {"mode 2 area: hue across, saturation up", 2, 40, 55, {40, 200, 30}},
        {"above the field gives 255", 2, 40, -30, {40, 255, 30}},
        {"below the field gives 0", 2, 40, 400, {40, 0, 30}},
        {"left of the area gives 0", 2, -9, 0, {0, 255, 30}},
        {"the gap counts as the last column", 2, 263, 255, {255, 0, 30}},
        {"from x 264 the bar sets the value", 2, 264, 5, {10, 20, 250}},
        {"mode 1 area: hue across, value up", 1, 7, 250, {7, 20, 5}},
        {"mode 1 bar sets saturation", 1, 280, 0, {10, 255, 30}},
        {"mode 0 area: saturation across, value up", 0, 12, 0, {10, 12, 255}},
        {"mode 0 bar sets hue", 0, 300, 255, {0, 20, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.field->Hue = 10;
        f.field->Saturation = 20;
        f.field->Value = 30;
        f.field->Mode = c.mode;
        f.Drag(YControlMessageType::LeftDown, c.x, c.y);
        EXPECT_EQ(f.HSVNow(), c.expected);
        EXPECT_EQ(f.counter.changes, 1);
    }
}

TEST(YColorEditorFieldTest, MovingWithoutThePressChangesAndReportsNothing)
{
    Fixture f;
    f.Drag(YControlMessageType::MouseMove, 100, 100, false);
    EXPECT_EQ(f.HSVNow(), (std::vector<int>{0, 128, 128}));
    EXPECT_EQ(f.counter.changes, 0);
    f.Drag(YControlMessageType::MouseMove, 100, 100, true);
    EXPECT_EQ(f.HSVNow(), (std::vector<int>{100, 155, 128}));
    EXPECT_EQ(f.counter.changes, 1);
}

TEST(YColorEditorFieldTest, TheAreaBarAndMarkersArePaintedWhereTheModeSays)
{
    Fixture f;
    f.field->Mode = 0;
    f.field->SetColor(HSV(40, 200, 180));
    const YBitmap picture = YPaintControl(*f.field, f.style, {312, 256}, "color-field-mode0");
    auto at = [&](int x, int y) { return picture.GetPixels()[y * 312 + x]; };
    // Mode 0: saturation across, value upward, at the field's hue; the bar is the hue circle.
    const int hue = f.field->Hue;
    const int sat = f.field->Saturation;
    const int val = f.field->Value;
    EXPECT_EQ(at(0, 255), HSV(hue, 0, 0));
    EXPECT_EQ(at(255, 0), HSV(hue, 255, 255));
    EXPECT_EQ(at(100, 55), HSV(hue, 100, 200));
    EXPECT_EQ(at(272, 255), HSV(0, 255, 255));
    EXPECT_EQ(at(295, 170), HSV(85, 255, 255));
    // The gap stays unpainted.
    EXPECT_EQ(at(265, 10), YColor(0, 0, 0, 255));
    // The marker ring around (saturation, 255 - value) in the contrast of the pixel there.
    const YColor contrast = YGetTextColorForBackground(HSV(hue, sat, val));
    EXPECT_TRUE(Near(at(sat + 4, 255 - val), contrast));
    EXPECT_TRUE(Near(at(sat, 255 - val - 4), contrast));
    EXPECT_FALSE(Near(at(sat, 255 - val), contrast));
    // The bar markers at row 255 - hue, in the field's colour 1, left and right of the bar.
    const YColor shape = f.style.palette[1];
    for (int x : {264, 271, 296, 304})
        EXPECT_TRUE(Near(at(x, 255 - hue), shape)) << x;
    EXPECT_FALSE(Near(at(305, 255 - hue), shape));

    f.field->Mode = 2;
    f.field->RenderBar();
    f.field->RenderArea();
    const YBitmap two = YPaintControl(*f.field, f.style, {312, 256}, "color-field-mode2");
    // Mode 2: hue across, saturation upward at the field's value; the bar is the value.
    EXPECT_EQ(two.GetPixels()[(255 - 30) * 312 + 77], HSV(77, 30, val));
    EXPECT_EQ(two.GetPixels()[0 * 312 + 280], HSV(hue, sat, 255));
    EXPECT_EQ(two.GetPixels()[255 * 312 + 280], HSV(hue, sat, 0));
}
