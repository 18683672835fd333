// Tests of YDrawerUsingStyle: style questions go to the style for the painting control.
#include "gui/controls/YDrawerUsingStyle.h"

#include "graphics/fonts/YFontLibrary.h"
#include "gui/YTestStyle.h"
#include "gui/styles/YStyleTestPackage.h"

#include <gtest/gtest.h>

// Checks that YDrawerUsingStyle answers font, metric, paint state and text shadow questions from
// the style and the control given to its constructor. The first two tests read a YTestStyle that
// records or supplies plain values, while the last loads two real styles from packages. Both the
// YDrawer and YDrawerToYBitmap variants are used, and a null control is covered for fonts and
// shadows.
TEST(YDrawerUsingStyleTest, FontMinusOneAsksForTheControlsOwnFont)
{
    YTestStyle style;
    YControl control(nullptr, YString("c"));
    control.SetFont(3);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&control, &style);
    drawer.GetFont(-1);
    drawer.GetFont(5);
    YDrawerUsingStyle<YDrawer> orphan(nullptr, &style);
    orphan.GetFont(-1);
    // Both drawers log into the same style, so the order counts: -1 becomes the control's 3, 5
    // passes unchanged, and -1 without a control becomes 0.
    EXPECT_EQ(style.fontsAsked, (std::vector<int32_t>{3, 5, 0}));
}

TEST(YDrawerUsingStyleTest, MetricsAndPaintStateComeFromTheStyleAndTheControl)
{
    YTestStyle style;
    style.layoutSpace = 7;
    YControl control(nullptr, YString("c"));
    control.Flags.Set(LeftPressed);
    YDrawerUsingStyle<YDrawer> drawer(&control, &style);
    EXPECT_EQ(drawer.GetMetric(int32_t(YStdMetric::DefLayoutSpace)), 7);
    EXPECT_EQ(drawer.GetPaintState(), 1 | 8); // enabled, left button down
    // A state set explicitly wins over the control's: LeftPressed is still set, yet the 8 is gone
    // from the result.
    drawer.SetPaintState(1);
    EXPECT_EQ(drawer.GetPaintState(), 1);
}

TEST(YDrawerUsingStyleTest, TheTextShadowIsTheStylesForTheControlTypeOnlyWhenTheControlAsksForOne)
{
    YStartFontLibrary();
    // The package gives statics and buttons text shadows of their own; the other types keep 100.
    YStylePackageWriter baseWriter = YMakeTestPackageWriter();
    YStylePackageWriter texturedWriter = YMakeTexturedPackageWriter();
    // Both packages get the same values before loading, so one table of cases serves both styles.
    for (YStylePackageWriter* writer : {&baseWriter, &texturedWriter})
    {
        YXmlItem* rendering = writer->Description().AddSubItem("contentrendering");
        rendering->AddSubItem("static")->SetAttributeInt("textshadowalpha", 180);
        rendering->AddSubItem("button")->SetAttributeInt("textshadowalpha", 60);
    }
    YTestBaseStyle base;
    base.Load(baseWriter);
    YTexturedStyle textured;
    YLoadTestPackage(textured, texturedWriter);
    struct Case
    {
        YControlType type;
        bool asks;
        uint8_t strength;
    };
    // Panel has no entry above, so it expects 100; a control that doesn't ask expects 0 even where
    // its type has 180 or 60.
    const Case cases[] = {{YControlType::Static, true, 180},
                          {YControlType::Button, true, 60},
                          {YControlType::Panel, true, 100},
                          {YControlType::Static, false, 0},
                          {YControlType::Button, false, 0}};
    // The casts give the braced list a single element type, without which it could not be deduced.
    for (YStyle* style : {static_cast<YStyle*>(&base), static_cast<YStyle*>(&textured)})
    {
        for (const Case& c : cases)
        {
            YControl control(nullptr, YString("c"));
            control.ControlType = int32_t(c.type);
            control.Flags.Set(TextShadow, c.asks);
            // The strength is read straight after construction, with no drawing call in between.
            EXPECT_EQ(YDrawerUsingStyle<YDrawerToYBitmap>(&control, style).textShadowStrength, c.strength)
                << int(c.type) << " " << c.asks;
            EXPECT_EQ(YDrawerUsingStyle<YDrawer>(&control, style).textShadowStrength, c.strength);
        }
        // Without a control nobody asks for a shadow.
        EXPECT_EQ(YDrawerUsingStyle<YDrawer>(nullptr, style).textShadowStrength, 0);
    }
    YStopFontLibrary();
}
