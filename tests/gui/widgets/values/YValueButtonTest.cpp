// Tests of the value button: its two looks, its value bar and its help.
#include "gui/widgets/values/YValueButton.h"

#include "gui/widgets/values/YValueControlTestSupport.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

// The look decides the control type and so how the button is drawn, but nothing else tested here
// depends on it: both looks share the bar opacity, the layout settings, the name in the help and
// its six lines. A new look should keep to these common checks.
TEST(YValueButtonTest, TheLookChoosesEditOrButtonAndBothPresentThemselvesAsValueButton)
{
    for (bool buttonLook : {false, true})
    {
        SCOPED_TRACE(buttonLook);
        YControl window(nullptr, YString("w"));
        int number = 3;
        YValueInt value(&number, 0, 9);
        auto* button = new YValueButton(&window, YString("b"), &value, 0, buttonLook);
        EXPECT_EQ(button->ControlType, int32_t(buttonLook ? YControlType::Button : YControlType::Edit));
        EXPECT_EQ(button->GetValueBarOpacity(), 50);
        EXPECT_EQ(button->LayoutRatio.y, 0);
        EXPECT_EQ(button->GetStretchFlags(), 1);
        YXmlItem help;
        button->GenerateHelp(help);
        EXPECT_EQ(YTestText(help.GetAttribute(YString("controlname"), YString())), "Value button");
        // These are as many lines as a vertical dragging control lists while typed entry is
        // allowed.
        EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 6);
    }
}
