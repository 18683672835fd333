// Tests of the knob and the rotator: the text area, the label's painting and size, and their help.
#include "gui/widgets/values/YKnob.h"

#include "graphics/fonts/YTestFont.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "gui/widgets/values/YValueControlTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlMessageType;
} // namespace

// The knob is 120 pixels wide, and x 40 is the last tested place that still drags, while x 41
// belongs to the text area. The cases on both sides of that border must agree in three ways:
// whether a drag starts, whether the click opens typed entry, and which cursor is shown.
TEST(YKnobTest, APressLeftOfTheTextAreaDragsAndAClickRightOfItOpensTypedEntry)
{
    struct Case
    {
        int32_t x;
        bool drags;
    };
    for (const Case& c : {Case{30, true}, Case{40, true}, Case{41, false}})
    {
        SCOPED_TRACE(c.x);
        YHeadlessWindows gui;
        auto window = gui.MakeWindow({0, 0}, {200, 100});
        double number = 0.25;
        YValueDouble value(&number, 0.0, 1.0);
        auto* knob = new YKnob(window.get(), YString("k"), &value, TextEntryAllowed);
        // With window and knob both at (0, 0), c.x means the same place in the messages sent to
        // the window and in the GetCursor call on the knob.
        knob->Position = {0, 0};
        knob->Size = {120, 40};
        window->ShowWindow();
        gui.Pump();
        YSendValueMessage(*window, Type::LeftDown, c.x, 20);
        EXPECT_EQ(knob->HasValueFlag(Dragging), c.drags);
        YSendValueMessage(*window, Type::LeftUp, c.x, 20);
        // Typed entry is checked after the release, once the click is complete. A press that
        // started a drag must not open it.
        EXPECT_EQ(knob->GetTextEntryDialog() != nullptr, !c.drags);
        YCursor* custom = nullptr;
        EXPECT_EQ(knob->GetCursor({c.x, 20}, custom),
                  int32_t(c.drags ? YStdCursor::ArrowUD : YStdCursor::Link));
    }
}

TEST(YKnobTest, TheLabelIsPaintedBoldInTheUpperHalfAndTheValueInTheLowerHalf)
{
    YTestFont font;
    YPaletteStyle style;
    style.font = &font;
    // White text makes painted characters easy to find: lit below looks for a red channel above
    // 200.
    style.palette[0] = YColor(255, 255, 255, 255); // white text
    YControl window(nullptr, YString("w"));
    int number = 7;
    YValueInt value(&number, 0, 9);
    auto* knob = new YKnob(&window, YString("k"), &value);
    knob->SetLabel(YContent::FromText(YString("Gain")));
    EXPECT_EQ(knob->GetLabel().GetTextFlags(), 25);
    EXPECT_EQ(YTestText(knob->GetLabel().GetText()), "Gain");

    // Forgets the fonts requested by earlier calls, so that front and back below describe this
    // painting alone. Bold comes first because the label is painted before the value.
    style.fontsAsked.clear();
    const YBitmap picture = YPaintControl(*knob, style, {60, 30}, "knob-label");
    ASSERT_GE(style.fontsAsked.size(), 2u);
    EXPECT_EQ(style.fontsAsked.front(), int32_t(YStdFont::Bold));
    EXPECT_EQ(style.fontsAsked.back(), int32_t(YStdFont::Normal));
    EXPECT_EQ(knob->GetFont(), int32_t(YStdFont::Normal)); // put back after the label
    // The label's boxes stand above the middle line (14), the value's below it.
    const auto lit = [&](int x0, int x1, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (picture.GetPixels()[y * 60 + x].red > 200)
                    return true;
        return false;
    };
    EXPECT_TRUE(lit(0, 59, 0, 13));
    EXPECT_TRUE(lit(0, 59, 15, 29));

    // Bold stands in for the label only while the knob has the Normal font. With Small set, the
    // label is painted in Small.
    knob->SetFont(int32_t(YStdFont::Small));
    style.fontsAsked.clear();
    YPaintControl(*knob, style, {60, 30}, "knob-label-small");
    EXPECT_EQ(style.fontsAsked.front(), int32_t(YStdFont::Small));
}

TEST(YKnobTest, AWideLabelWidensTheContentSize)
{
    YTestFont font; // 7 pixels a character, 12 a line
    YTestStyle style;
    style.font = &font;
    // GetContentSize is called here without painting, so the measuring font has to come from the
    // default style. The scope is declared after the style and therefore ends before it.
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    int number = 7;
    YValueInt value(&number, 0, 9);
    auto* knob = new YKnob(&window, YString("k"), &value);
    // The value's text "7" is one character, so it is 7 pixels wide.
    EXPECT_EQ(knob->GetContentSize().x, 7);
    knob->SetLabel(YContent::FromText(YString("Frequency")));
    // The nine characters of "Frequency" take 9 * 7 = 63 pixels and outweigh the value's 7. The
    // height is that of one line, 12.
    EXPECT_EQ(knob->GetContentSize(), (YVector2DT<int>{63, 12}));
}

TEST(YKnobTest, ARotatorIsAKnobOfItsOwnTypeInLarge2AndLoadsItsLabel)
{
    YControl parent(nullptr, YString("p"));
    // The order of the elements matters, as the children are looked up by index below: the knob
    // first, then the rotator.
    YXmlItem item = YParseXml("<root><knob label=\"Drive\"/><rotator/></root>");
    parent.LoadChildrenXml(item, false);
    ASSERT_EQ(parent.Children.size(), 2u);
    auto* knob = dynamic_cast<YKnob*>(parent.Children[0]);
    auto* rotator = dynamic_cast<YRotator*>(parent.Children[1]);
    ASSERT_NE(knob, nullptr);
    ASSERT_NE(rotator, nullptr);
    EXPECT_EQ(YTestText(knob->GetLabel().GetText()), "Drive");
    // Nothing in the XML binds a value, so a loaded knob starts without one.
    EXPECT_EQ(knob->GetValue(), nullptr);
    EXPECT_EQ(rotator->ControlType, int32_t(YControlType::Rotator));
    EXPECT_EQ(rotator->GetFont(), int32_t(YStdFont::Large2));
    EXPECT_EQ(rotator->GetStretchFlags(), 1);
    YXmlItem help;
    rotator->GenerateHelp(help);
    // The rotator has its own control type but appears in the help under the knob's name, with the
    // same six lines a dragging control lists.
    EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Knob");
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 6);
}
