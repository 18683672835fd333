// Tests of YBaseStyle: user settings, scaling, colours and the reading of a style description.
#include "gui/styles/YBaseStyle.h"

#include "core/YException.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YStyleTestPackage.h"
#include "support/YCatchException.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

class YBaseStyleTest : public ::testing::Test
{
protected:
    // Points the user data variable at an empty folder, so no settings or colour schemes of the
    // machine reach the styles.
    YBaseStyleTest()
        : m_home("YQ_USER_DATA_HOME", m_folder.Path())
    {
        YStartFontLibrary();
    }
    ~YBaseStyleTest() override { YStopFontLibrary(); }

    // Has to stay declared before m_home, whose initialiser calls Path() on it: members are built
    // in the order of their declaration.
    YTemporaryFolder m_folder;
    YScopedEnvironment m_home;
};

TEST_F(YBaseStyleTest, ScalingTruncatesTowardZeroAndIgnoresFactorsNearOne)
{
    struct Case
    {
        double factor;
        int32_t length;
        int32_t scaled;
    };
    // 1.005 counts as one and leaves the length alone. The negative length tells truncation from
    // rounding down: -3 * 1.5 = -4.5 gives -4, not -5.
    for (const Case& c : {Case{1.005, 100, 100}, Case{1.25, 100, 125}, Case{0.8, 100, 80}, Case{1.5, -3, -4}})
    {
        YStylePackageWriter writer = YMakeTestPackageWriter();
        YTestBaseStyle style;
        YXmlItem settings("StyleConfiguration");
        // Just the horizontal factor is set, so ScaleY has to return the length unchanged.
        settings.SetAttribute("ResizeX", c.factor);
        style.Load(writer, settings);
        EXPECT_EQ(style.ScaleX(c.length), c.scaled) << c.factor;
        EXPECT_EQ(style.ScaleY(c.length), c.length) << c.factor;
    }
}

TEST_F(YBaseStyleTest, ResizeFactorsThatAreNotFiniteOrNotPositiveReadAsOneOthersAreClamped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Pairs of input and result. Infinity, zero and negative values become 1 and not the nearest
    // bound, while usable factors are held between 0.5 and 4: 0.3 gives 0.5 and 9 gives 4.
    const double cases[][2] = {{nan, 1.0}, {inf, 1.0}, {-2.0, 1.0}, {0.0, 1.0},
                               {0.3, 0.5}, {9.0, 4.0}, {1.2, 1.2}};
    for (const auto& c : cases)
        EXPECT_EQ(YBaseStyle::SanitizeResize(c[0]), c[1]) << c[0];
}

TEST_F(YBaseStyleTest, ColoursTakeTheStateAlphasAndAdaptToTheShapeColour)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    // C8, 64 and 32 are 200, 100 and 50. The largest part, 200, is the value that adapted colours
    // are brought to below.
    writer.Description().SetAttribute("MainColor2", "C86432FF");
    YXmlItem* colors = writer.Description().AddSubItem("colors");
    colors->SetAttribute("disabledalpha", "0.5");
    colors->SetAttribute("red", "FF0000FF");
    YTestBaseStyle style;
    style.Load(writer);
    YControl control(nullptr, YString("c"));

    // Without a control the state 0 doesn't dim the colour.
    EXPECT_EQ(style.GetColor(0, nullptr, 0).alpha, 255);
    // State 0 with a control is the disabled one: 255 * 0.5 = 127.5, cut to 127.
    EXPECT_EQ(style.GetColor(0, &control, 0).alpha, 127);
    EXPECT_EQ(style.GetColor(0, &control, 1).alpha, 255);
    // Colour 1 is the main colour 2 (200, 100, 50); the red keeps its hue at the text colour's value.
    EXPECT_EQ(style.GetTableColor(1), YColor(200, 100, 50, 255));
    // The configured red of value 255 is brought down to 200, the text colour's value.
    EXPECT_EQ(style.GetTableColor(2), YColor(200, 0, 0, 255));
    // Entry 7 is the same red for inverted controls, at the value 128 in place of 200.
    EXPECT_EQ(style.GetTableColor(7), YColor(128, 0, 0, 255));
    // Black has no hue to keep, so it turns into a grey of the wanted value.
    EXPECT_EQ(style.AdaptColor(YColor(0, 0, 0, 255), &control, 1), YColor(200, 200, 200, 255));
    // The largest part is 100 and has to reach 200, so each part doubles: 50 becomes 100. The
    // alpha of 10 is left as it was.
    EXPECT_EQ(style.AdaptColor(YColor(100, 50, 0, 10), &control, 1), YColor(200, 100, 0, 10));
    // The tag marks the control as inverted, which changes the value aimed at from 200 to 128.
    control.Tags.SetValue(YBaseStyle::kInvertedTag, 1);
    EXPECT_EQ(style.AdaptColor(YColor(0, 0, 0, 255), &control, 1), YColor(128, 128, 128, 255));
}

namespace
{
// A control with an own colour for style colour 2 in the hovered state only.
class OwnColourControl : public YControl
{
public:
    using YControl::YControl;
    YColor GetCustomColor(int32_t index, uint8_t state) override
    {
        // Bit 2 is the hovered state, so state 3 (1 + 2) matches and state 1 doesn't. The colour
        // with alpha 0 stands for no own colour, and the style then falls back to its table.
        return index == 2 && (state & 2) != 0 ? YColor(1, 2, 3, 200) : YColor(0, 0, 0, 0);
    }
};
} // namespace

TEST_F(YBaseStyleTest, AControlsOwnColourWinsAndItsOwnInversionCombinesWithThePreparedOne)
{
    // Both packages get the same colours because the basic and the textured style are held to the
    // same table of cases.
    YStylePackageWriter baseWriter = YMakeTestPackageWriter();
    YStylePackageWriter texturedWriter = YMakeTexturedPackageWriter();
    for (YStylePackageWriter* writer : {&baseWriter, &texturedWriter})
    {
        writer->Description().SetAttribute("MainColor2", "C86432FF");
        writer->Description().AddSubItem("colors")->SetAttribute("red", "FF0000FF");
    }
    YTestBaseStyle base;
    base.Load(baseWriter);
    YTexturedStyle textured;
    YLoadTestPackage(textured, texturedWriter);
    struct Case
    {
        // The colour number passed to GetColor, which isn't the table index when the control is
        // inverted.
        int32_t colour;
        uint8_t state;
        bool invertSelf;
        bool prepared;
        int table; // the table colour expected, -1 for the control's own
    };
    // State 1 enabled, 3 enabled and hovered (the own colour's state); alpha is full in both.
    const Case cases[] = {
        {2, 3, false, false, -1}, {2, 3, true, true, -1}, {2, 1, false, false, 2}, {2, 1, true, false, 7},
        {2, 1, false, true, 7},   {2, 1, true, true, 2},  {0, 3, true, false, 5},  {1, 1, false, true, 6},
    };
    for (YBaseStyle* style : {static_cast<YBaseStyle*>(&base), static_cast<YBaseStyle*>(&textured)})
        for (const Case& c : cases)
        {
            // A new control for each case, as the tag is set but never removed and would leak into
            // the next one.
            OwnColourControl control(nullptr, YString("c"));
            control.Flags.Set(InvertSelf, c.invertSelf);
            if (c.prepared)
                control.Tags.SetValue(YBaseStyle::kInvertedTag, 1);
            const YColor expected = c.table < 0 ? YColor(1, 2, 3, 200) : style->GetTableColor(c.table);
            EXPECT_EQ(style->GetColor(c.colour, &control, c.state), expected)
                << c.colour << " " << int(c.state) << " " << c.invertSelf << " " << c.prepared;
            // Inverted when exactly one of the two is set, hence the comparison for inequality.
            EXPECT_EQ(style->IsInverted(&control, 1), c.invertSelf != c.prepared);
        }
}

TEST_F(YBaseStyleTest, ADarkTextColourSwapsWithItsContrastSoTextIsAlwaysBright)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    // 20 in hex is 32 of 255, too dark for text on its own.
    writer.Description().SetAttribute("MainColor2", "202020FF");
    YTestBaseStyle style;
    style.Load(writer);
    // The dark colour asked for ends up in the entries 5 and 6, which inverted controls use.
    EXPECT_EQ(style.GetTableColor(5), YColor(0x20, 0x20, 0x20, 255));
    EXPECT_EQ(style.GetTableColor(6), YColor(0x20, 0x20, 0x20, 255));
    // Just a lower limit is checked for the bright side, since its exact value isn't the point
    // here.
    EXPECT_GE(style.GetTableColor(0).red, 128);
    EXPECT_EQ(style.GetTableColor(0), style.GetTableColor(1));
}

TEST_F(YBaseStyleTest, SettingsRoundTripAndColourSchemeZeroIsNotStored)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    YTestBaseStyle style;
    YXmlItem settings("StyleConfiguration");
    // The alpha 44 is given too, so the round trip covers all four parts.
    settings.SetAttribute("MainColor1", "11223344");
    settings.SetAttribute("InvertColors", "1");
    settings.SetAttribute("EnableUpperCase", "0");
    settings.SetAttribute("ResizeY", "1.5");
    style.Load(writer, settings);
    EXPECT_TRUE(style.GetInvertColors());
    EXPECT_FALSE(style.GetEnableUpperCase());
    EXPECT_EQ(style.GetUserMainColor(1), YColor(0x11, 0x22, 0x33, 0x44));
    // GetUserMainColor gives the colour as it was set, GetMainColor the one after the inversion
    // has been applied. Storing has to use the first, or each load and store would invert the
    // colour again.
    EXPECT_NE(style.GetMainColor(1), style.GetUserMainColor(1));

    YXmlItem stored("StyleConfiguration");
    style.StoreSettings(stored);
    EXPECT_EQ(stored.GetAttribute("MainColor1", ""), "11223344");
    EXPECT_EQ(stored.GetAttribute("InvertColors", ""), "1");
    EXPECT_EQ(stored.GetAttribute("EnableUpperCase", ""), "0");
    EXPECT_EQ(stored.GetAttribute("ResizeY", ""), "1.5");
    // No scheme was set, so the number is 0 and the attribute is left out instead of being written
    // as "0".
    EXPECT_FALSE(stored.HasAttribute("ColorScheme"));
}

TEST_F(YBaseStyleTest, DefaultColoursWithoutSchemeOrWithAMissingOneChangeOnlyTheScale)
{
    // The empty text stands for no ColorScheme attribute at all; -1 and 5 are numbers without a
    // scheme, as the user folder is empty.
    for (const char* scheme : {"", "-1", "5"})
    {
        YStylePackageWriter writer = YMakeTestPackageWriter();
        writer.Description().SetAttribute("MainColor0", "102030FF");
        YTestBaseStyle style;
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("SetDefaultColors", "1");
        // White must not get through: asking for default colours makes the package's own 102030FF
        // win over the colour in the settings.
        settings.SetAttribute("MainColor0", "FFFFFFFF");
        settings.SetAttribute("ResizeX", "2");
        if (scheme[0] != 0)
            settings.SetAttribute("ColorScheme", scheme);
        style.Load(writer, settings);
        EXPECT_EQ(style.GetMainColor(0), YColor(0x10, 0x20, 0x30, 255)) << scheme;
        // The scale doesn't belong to the colours and is taken from the settings all the same.
        EXPECT_EQ(style.GetResizeX(), 2.0) << scheme;
    }
}

TEST_F(YBaseStyleTest, ControlSizesFallBackToTheDefaultSizesAndTheMinimalFallback)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    // Knob has its own minimal width of 30. Button has none and falls back to the 20 given here.
    writer.Description().FindSubItem("defaultcontrolsizes")->SetAttributeInt("x", 20);
    writer.Description().FindSubItem("minimalcontrolsizes")->SetAttributeInt("knobx", 30);
    // Far too large on purpose; the length is cut to kMaximumLength when it is read.
    writer.Description().FindSubItem("minimalcontrolsizes")->SetAttributeInt("buttony", 99999);
    YTestBaseStyle style;
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("ResizeX", "2");
    style.Load(writer, settings);
    // The minimal size is the package's number before scaling. The standard size has the factor in
    // it: 30 * 2 = 60, and for the button 20 * 2 = 40.
    EXPECT_EQ(style.GetMinimalSize(int32_t(YControlType::Knob)).x, 30);
    EXPECT_EQ(style.GetTypeStandardSize(int32_t(YControlType::Knob)).x, 60);
    EXPECT_EQ(style.GetMinimalSize(int32_t(YControlType::Button)).x, 20);
    EXPECT_EQ(style.GetTypeStandardSize(int32_t(YControlType::Button)).x, 40);
    EXPECT_EQ(style.GetMinimalSize(int32_t(YControlType::Button)).y, YBaseStyle::kMaximumLength);
    EXPECT_EQ(style.GetTypeStandardSize(int32_t(YControlType::Window)), (YVector2DT<int>{0, 0}));

    YControl control(nullptr, YString("c"));
    // A type number without sizes of its own gives a zero size and no error.
    control.ControlType = 22;
    EXPECT_EQ(style.GetStandardSize(&control), (YVector2DT<int>{0, 0}));
    control.ControlType = int32_t(YControlType::Knob);
    control.CaptionType = 2;
    // The control is 4 wider than its content in both directions of the calculation: 30 - 26 = 4
    // here, and 10 + 4 = 14 in the next check. In height the content of 10 needs 19 more, 29 in
    // all.
    EXPECT_EQ(style.GetMinimalContentSize(&control), (YVector2DT<int>{26, 8}));
    EXPECT_EQ(style.GetControlSizeForContent(&control, {10, 10}), (YVector2DT<int>{14, 29}));
    EXPECT_EQ(style.GetCollapsedSize(&control), (YVector2DT<int>{0, 15}));
}

TEST_F(YBaseStyleTest, IconsComeFromTheLargestMarkedSizeAndCollapseHIsTheTurnedCollapse)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    // With the base of 16 and the scale of 1.5 the icons should be 24 high. Size 32 is marked as
    // present but exceeds that, so the masks of 16 are used, and they aren't stretched.
    writer.Description().SetAttributeInt("IconSizeBase", 16);
    writer.Description().SetAttributeInt("IconSize16", 1);
    writer.Description().SetAttributeInt("IconSize32", 1);
    writer.AddResource("icon16_left", YMakeNumberedMask(16, 16));
    writer.AddResource("icon32_left", YMakeNumberedMask(32, 32));
    writer.AddResource("icon16_collapse", YMakeNumberedMask(3, 2));
    YTestBaseStyle style;
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("ResizeY", "1.5");
    style.Load(writer, settings);

    EXPECT_EQ(style.GetIcon(0, nullptr, 0)->GetWidth(), 16);
    // An icon without a resource is an empty mask of width 0, not a null pointer.
    EXPECT_EQ(style.GetIcon(1, nullptr, 0)->GetWidth(), 0);
    YAlphaMask* turned = style.GetIcon(38, nullptr, 0);
    // Turning swaps the sides, from 3 by 2 to 2 by 3. The size is asserted first because six bytes
    // are read from the mask below.
    ASSERT_EQ(turned->GetSize(), (YVector2DT<int>{2, 3}));
    // (x, y) of collapse goes to (h - 1 - y, x): collapse's first row becomes the turned right column.
    const uint8_t expected[] = {4, 1, 5, 2, 6, 3};
    // The source rows are 1 2 3 and 4 5 6. Its 1 at (0, 0) goes to (2 - 1 - 0, 0), the right end
    // of the first row, which therefore reads 4 1.
    EXPECT_EQ(std::vector<uint8_t>(turned->GetBytes(), turned->GetBytes() + 6),
              std::vector<uint8_t>(expected, expected + 6));
}

TEST_F(YBaseStyleTest, FontsAndCursorsAreReadWithTheirSizesAndHotSpots)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    // 14 * 1.5 = 21 is the height requested from the font further down.
    writer.Description().FindSubItem("fonts")->FindSubItem("normal")->SetAttribute("height", "14");
    YTestBaseStyle style;
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("ResizeY", "1.5");
    style.Load(writer, settings);
    EXPECT_EQ(style.GetFontSource(0), "DejaVu Sans");
    EXPECT_TRUE(style.GetFont(0, nullptr, 0)->IsOpen());
    EXPECT_EQ(style.GetFont(0, nullptr, 0)->GetRequestedHeight(), 21.0);
    // large4 borrows large3 at three times its height.
    EXPECT_EQ(style.GetFont(7, nullptr, 0)->GetRequestedHeight(), 54.0);

    YCursor* arrow = style.GetCursor(0);
    EXPECT_EQ(arrow->HotX, 1);
    EXPECT_EQ(arrow->HotY, 1);
    EXPECT_EQ(arrow->MinimalAlpha, 50);
    ASSERT_NE(arrow->GetImage(), nullptr);
    EXPECT_EQ(arrow->GetImage()->GetPixels()[3], YColor(10, 20, 30, 255));
    // The tag carries the cursor's own number, as the check of cursor 13 shows. It is asserted to
    // exist before its value is read.
    ASSERT_NE(arrow->Tags.Find(YBaseStyle::kCursorTag), nullptr);
    EXPECT_EQ(style.GetCursor(13)->Tags.Find(YBaseStyle::kCursorTag)->GetValue(), 13);
}

TEST_F(YBaseStyleTest, WithUpperCaseOnAFontDrawsCapitalsForControlsThatKeepTheirUpperCaseFlag)
{
    // Tells who asks for the font: nobody, a control as constructed, or one whose upper case flag
    // has been cleared.
    enum Asker
    {
        NoControl,
        FlaggedControl,
        UnflaggedControl
    };
    struct Case
    {
        const char* name;
        const char* enable;
        Asker asker;
        bool capitals;
    };
    const Case cases[] = {
        {"on, no control", "1", NoControl, true},
        {"on, a control", "1", FlaggedControl, true},
        {"on, a control without the flag", "1", UnflaggedControl, false},
        {"off, no control", "0", NoControl, false},
        {"off, a control", "0", FlaggedControl, false},
    };
    // One package serves all the cases; loading it into a new style each time keeps the settings
    // of one case out of the next.
    YStylePackageWriter writer = YMakeTestPackageWriter();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YTestBaseStyle style;
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("EnableUpperCase", c.enable);
        style.Load(writer, settings);
        YControl control(nullptr, YString("c"));
        // A new control already has the flag, so just the case without it needs a change.
        if (c.asker == UnflaggedControl)
            control.Flags.Clear(UpperCaseText);
        YFont* font = style.GetFont(0, c.asker == NoControl ? nullptr : &control, 1);
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(font->IsOpen());
        // Capitals can't be asked for directly, so they are measured: when the font draws small
        // letters as capitals, "gain" is as wide as "GAIN". Otherwise the two widths differ in
        // this font.
        const int32_t lower = font->GetTextWidth(YString("gain"));
        const int32_t upper = font->GetTextWidth(YString("GAIN"));
        EXPECT_EQ(lower == upper, c.capitals) << lower << " " << upper;
    }
}

TEST_F(YBaseStyleTest, AMissingRequiredPartStopsTheReadingWithItsName)
{
    struct Case
    {
        const char* remove;
        const char* message;
    };
    for (const Case& c :
         {Case{"fonts", "Could not find required subitem (fonts)."},
          Case{"defaultcontrolsizes", "Could not find required subitem (defaultcontrolsizes)."}})
    {
        // Needs a new writer in each round, because removing an item changes the description for
        // good.
        YStylePackageWriter writer = YMakeTestPackageWriter();
        writer.Description().RemoveSubItems(c.remove);
        YTestBaseStyle style;
        EXPECT_EQ(YCatchException([&] { style.Load(writer); }).message, c.message);
    }
    // Has the fonts and two empty size lists but no resources. The reading gets past these parts,
    // so empty lists are accepted, and it stops at the first cursor image.
    YStylePackageWriter bare;
    *bare.Description().AddSubItem("fonts") = *YMakeTestPackageWriter().Description().FindSubItem("fonts");
    bare.Description().AddSubItem("defaultcontrolsizes");
    bare.Description().AddSubItem("minimalcontrolsizes");
    YTestBaseStyle style;
    EXPECT_EQ(YCatchException([&] { style.Load(bare); }).message,
              "Cannot find requested resource (cursorarrow).");
}

TEST_F(YBaseStyleTest, WithoutAPackageEveryPackageOperationThrows)
{
    YTestBaseStyle style;
    YXmlItem settings;
    // Load was never called on this style, so there is no package to read from, and an empty
    // settings item is enough to show it.
    EXPECT_EQ(YCatchException([&] { style.LoadSettings(settings); }).message,
              "Style resources have not been loaded.");
    // A description made without arguments has number 0, a cleared flag and an empty name, not
    // leftover memory.
    EXPECT_EQ(YStyleDescription().Number, 0);
    EXPECT_FALSE(YStyleDescription().Flag);
    EXPECT_TRUE(YStyleDescription().Name.IsEmpty());
}
