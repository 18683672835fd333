// Tests of the textured style's configuration window: size choices, linking, Cancel, and its picture
// in both packages (build/screenshots/style-configuration-<name>.png).
#include "gui/styles/YTexturedStyleConfiguration.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YFindControl.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YStyleTestPackage.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each parametrised test runs between SetUp and TearDown with a started font library, a module
// instance and a private user data folder. GetParam() names the style package under test and also
// ends up in the screenshot names.
class YTexturedStyleConfigurationTest : public ::testing::TestWithParam<const char*>
{
protected:
    // The global module instance points at the member `module`, so it is valid only while the
    // fixture lives.
    void SetUp() override
    {
        YStartFontLibrary();
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
    }
    // Undoes SetUp in reverse order. The global pointer is cleared here because `module` is
    // destroyed with the fixture right after this.
    void TearDown() override
    {
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }
    // Declared before `user`, whose initialiser calls home.Path(). Members are destroyed in
    // reverse, so the environment setting ends before the folder goes.
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
};
} // namespace

// 0.85 is above the 80% entry and moves up to choice 1. 3.0 exceeds the last threshold and falls
// back to 2, the choice of 1.0, rather than to the largest one.
TEST(YTexturedStyleConfigurationChoiceTest, AFactorChoosesTheFirstThresholdAtLeastItsPercentage)
{
    const struct
    {
        double factor;
        int32_t choice;
    } cases[] = {{0.8, 0}, {0.85, 1}, {0.95, 2}, {1.0, 2}, {1.25, 4}, {1.4, 4}, {2.5, 8}, {3.0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(YTexturedStyleConfiguration::ChoiceOfFactor(c.factor), c.choice) << c.factor;
}

// Drives the window through its handlers as a user would: first the sizes, then a colour, then
// Cancel. The steps build on each other, so the final checks depend on the state left by the
// earlier ones.
TEST_P(YTexturedStyleConfigurationTest, LinkedSizesMoveTogetherAndCancelRestoresTheStyle)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(GetParam());
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;

    // Declared outside the try block so that the window outlives it.
    std::unique_ptr<YTexturedStyleConfiguration> made;
    try
    {
        made = std::make_unique<YTexturedStyleConfiguration>(nullptr, style);
    }
    catch (const YException& e)
    {
        // FAIL() returns from the test, so the dereference below never meets a null pointer.
        FAIL() << YTestText(e.message);
    }
    YTexturedStyleConfiguration& window = *made;
    window.Flags.Clear(MoveToScreenCenter);
    window.ShowWindow();
    gui.Tick();
    window.UpdateNow();
    YShootWindow(gui, window, std::string("style-configuration-") + GetParam());
    ASSERT_EQ(window.styleNames.GetCount(), 2);
    EXPECT_EQ(window.GetCurrentStyleName(), GetParam());
    EXPECT_EQ(window.stylesSelector->ColumnCount, 1);
    // Opening the window and painting it must not count as a change.
    EXPECT_EQ(window.changed, 0);

    // "140%" for x with link on: y follows and both factors become 1.4.
    window.resizeXIndex = 4;
    YOnNotifyParams params;
    YControl* x = nullptr;
    // Looks exactly two levels down: the selectors are children of the panels, not of the window
    // itself.
    for (YControl* panel : window.Children)
        for (YControl* child : panel->Children)
            if (child->Id == "resizex")
                x = child;
    ASSERT_NE(x, nullptr);
    // The choices' cells hold the widest name ("250%"): the Link button beside them takes no more
    // than its own width.
    for (YControl* selector : x->Parent->Children)
    {
        // Other children of the same parent, such as the Link button, are passed over.
        if (selector->Id == "resizex" || selector->Id == "resizey")
        {
            EXPECT_GE(selector->Size.x, selector->MinimalSize.x) << YTestText(selector->Id);
        }
    }
    // The index was set by hand above, so the sender tells the handler that the x selector is the
    // one that moved.
    params.sender = x;
    window.OnResizeChange(&params);
    // Choice 4 is the one that ChoiceOfFactor gives for 1.4.
    EXPECT_EQ(window.resizeYIndex, 4);
    EXPECT_NEAR(style->GetResizeX(), 1.4, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.4, 1e-6);
    EXPECT_EQ(window.changed, 1);

    // With link off only x changes.
    window.link = false;
    window.resizeXIndex = 2;
    // Choice 2 stands for 1.0, and y keeps the 1.4 it got while linked. The two axes now differ,
    // which lets the Cancel check below cover each of them.
    window.OnResizeChange(&params);
    EXPECT_NEAR(style->GetResizeX(), 1.0, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.4, 1e-6);

    // The colour handler writes into the description only.
    const YColor before = style->GetUserMainColor(0);
    style->SetMainColor(0, YColor(10, 200, 30, 255));
    window.OnColorsChange(nullptr);
    // The handler must leave both the colour just set and the style's name as they are.
    EXPECT_EQ(style->GetMainColor(0).ToWord(), YColor(10, 200, 30, 255).ToWord());
    EXPECT_EQ(style->GetStyleName(), GetParam());

    window.OnCancel(nullptr);
    // y has been 1.4 since the linked step, so this shows that Cancel goes back to the sizes from
    // before the first change, not just one step.
    EXPECT_NEAR(style->GetResizeX(), 1.0, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.0, 1e-6);
    EXPECT_EQ(style->GetUserMainColor(0).ToWord(), before.ToWord());
    // Two size changes, a colour change and Cancel later the value is still 1, so it cannot be
    // read as a count of changes.
    EXPECT_EQ(window.changed, 1);
}

TEST_P(YTexturedStyleConfigurationTest, TheColourPanelsPresetsButtonOpensTheStylesPresetWindow)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(GetParam());
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;
    // A modal run that nobody answers ends by itself.
    gui.system->SetModalIdleLimit(50);
    YTexturedStyleConfiguration window(nullptr, style);
    YPresetManagerCaptionButton* button = window.stylePresets.CaptionButton;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(YPresetManagerCaptionButton::GetMinimumWidth(*button), 160);
    // A click opens the preset window at once: no menu comes first.
    button->Click(nullptr, false);
    // The window object is still there after its modal run has ended, so the test releases it
    // itself.
    EXPECT_NE(window.stylePresets.Window, nullptr);
    window.stylePresets.Window.reset();
}

// The whole caption including "{0}" is the key of the translation, so a language may put the
// number anywhere.
TEST_P(YTexturedStyleConfigurationTest, TheColourCaptionsAreTranslatedWholeAndThenNumbered)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(GetParam());
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;
    // The first pass runs without a dictionary and expects the source text, the second one with
    // the German entry.
    for (const bool german : {false, true})
    {
        if (german)
        {
            auto* dictionary = new YTranslationDictionary;
            // The number lands in the middle: editor 2 reads "Farbe 2 (Haupt)". A caption made
            // from a translated prefix with the number appended could not give that.
            dictionary->Add("Main color {0}", "", "Farbe {0} (Haupt)");
            YTranslationDictionary::InstallGlobal(dictionary);
        }
        // Built anew in each pass, after the dictionary is installed, so that its captions are
        // made with the dictionary in force.
        YTexturedStyleConfiguration window(nullptr, style);
        for (int i = 0; i < 4; ++i)
        {
            const std::string id = "maincoloreditor" + std::to_string(i);
            const YControl* button = YFindControlById(&window, id.c_str());
            ASSERT_NE(button, nullptr) << i;
            const std::string number = std::to_string(i);
            EXPECT_EQ(YTestText(button->Caption),
                      german ? "Farbe " + number + " (Haupt)" : "Main color " + number);
        }
    }
    // Ends the global dictionary's life, so that later tests see untranslated captions again.
    YTranslationDictionary::FreeGlobal();
}

namespace
{
// The luminance (0 to 255) of the cell and of its text over the middle rows of a rectangle of the
// picture: the cell's is the median, the text's that of the pixel farthest from it.
struct CellLuminance
{
    int cell = 0;
    int text = 0;
};
CellLuminance MeasureCell(const YBitmap& picture, YRectT<int> r)
{
    // The rectangle's columns and the four rows on either side of its middle must lie inside the
    // picture.
    std::vector<int> luminances;
    const int middle = (r.top + r.bottom) / 2;
    for (int y = middle - 4; y <= middle + 4; ++y)
        for (int x = r.left; x <= r.right; ++x)
        {
            const YColor p = picture.GetPixels()[y * picture.GetWidth() + x];
            // The weights add up to 65535 and the shift divides by 65536, so pure white comes to
            // 254, not 255.
            luminances.push_back((p.red * 19595 + p.green * 38469 + p.blue * 7471) >> 16);
        }
    std::vector<int> sorted = luminances;
    // Only the middle element is needed, so a full sort is spared. The median is the cell's colour
    // as long as the text covers less than half of the pixels.
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    CellLuminance result;
    // Text starts out equal to the cell, so a cell without any text reports no contrast and fails
    // the checks of the caller.
    result.cell = result.text = sorted[sorted.size() / 2];
    for (const int luminance : luminances)
        if (std::abs(luminance - result.cell) > std::abs(result.text - result.cell))
            result.text = luminance;
    return result;
}
} // namespace

TEST_P(YTexturedStyleConfigurationTest, TheSelectedChoicesShowTheirTextsInTheContrastOfTheirShadedCells)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(GetParam());
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;
    YTexturedStyleConfiguration window(nullptr, style);
    const char* const ids[] = {"Styles", "resizex", "resizey"};
    // Without their text shadows the pixels of the texts are the texts' colours.
    for (const char* id : ids)
        YFindControlById(&window, id)->Flags.Clear(TextShadow);
    window.Flags.Clear(MoveToScreenCenter);
    window.ShowWindow();
    gui.Tick();
    window.UpdateNow();
    const YBitmap picture =
        YShootWindow(gui, window, std::string("style-configuration-selected-") + GetParam());
    for (const char* id : ids)
    {
        auto* selector = dynamic_cast<YSelector*>(YFindControlById(&window, id));
        ASSERT_NE(selector, nullptr) << id;
        // The item's rectangle is relative to the selector, while the picture shows the whole
        // window. All four edges are therefore moved by the selector's origin.
        YRectT<int> cell = selector->GetItemRect(selector->GetSelectedIndex());
        const YVector2DT<int> origin = selector->WindowOrigin;
        cell = {cell.left + origin.x, cell.top + origin.y, cell.right + origin.x, cell.bottom + origin.y};
        // A light text on a dark cell or a dark text on a light one, well apart.
        const CellLuminance measured = MeasureCell(picture, cell);
        // The two must lie on opposite sides of 128. Values of 120 and 135 would pass this but
        // fail the distance check below, being only 15 apart.
        EXPECT_NE(measured.cell < 128, measured.text < 128)
            << id << " " << measured.cell << " " << measured.text;
        EXPECT_GE(std::abs(measured.text - measured.cell), 60) << id;
    }
}

// Runs every TEST_P above once for each package. The factor test is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Packages, YTexturedStyleConfigurationTest,
                         ::testing::Values("Default", "Minimalistic"));
