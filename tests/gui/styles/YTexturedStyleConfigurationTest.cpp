// Tests of the textured style's configuration window: size choices, linking, Cancel, and its picture
// in both packages (build/screenshots/style-configuration-<name>.png).
#include "gui/styles/YTexturedStyleConfiguration.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YFindControl.h"
#include "gui/lists/YListTestSupport.h"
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

#include <memory>
#include <string>

namespace
{
class YTexturedStyleConfigurationTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        YStartFontLibrary();
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
    }
    void TearDown() override
    {
        YSetModuleInstance(nullptr);
        YStopFontLibrary();
    }
    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YModule module;
};
} // namespace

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

TEST_P(YTexturedStyleConfigurationTest, LinkedSizesMoveTogetherAndCancelRestoresTheStyle)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(GetParam());
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;

    std::unique_ptr<YTexturedStyleConfiguration> made;
    try
    {
        made = std::make_unique<YTexturedStyleConfiguration>(nullptr, style);
    }
    catch (const YException& e)
    {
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
    EXPECT_EQ(window.changed, 0);

    // "140%" for x with link on: y follows and both factors become 1.4.
    window.resizeXIndex = 4;
    YOnNotifyParams params;
    YControl* x = nullptr;
    for (YControl* panel : window.Children)
        for (YControl* child : panel->Children)
            if (child->Id == "resizex")
                x = child;
    ASSERT_NE(x, nullptr);
    // The choices' cells hold the widest name ("250%"): the Link button beside them takes no more
    // than its own width.
    for (YControl* selector : x->Parent->Children)
    {
        if (selector->Id == "resizex" || selector->Id == "resizey")
        {
            EXPECT_GE(selector->Size.x, selector->MinimalSize.x) << YTestText(selector->Id);
        }
    }
    params.sender = x;
    window.OnResizeChange(&params);
    EXPECT_EQ(window.resizeYIndex, 4);
    EXPECT_NEAR(style->GetResizeX(), 1.4, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.4, 1e-6);
    EXPECT_EQ(window.changed, 1);

    // With link off only x changes.
    window.link = false;
    window.resizeXIndex = 2;
    window.OnResizeChange(&params);
    EXPECT_NEAR(style->GetResizeX(), 1.0, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.4, 1e-6);

    // The colour handler writes into the description only.
    const YColor before = style->GetUserMainColor(0);
    style->SetMainColor(0, YColor(10, 200, 30, 255));
    window.OnColorsChange(nullptr);
    EXPECT_EQ(style->GetMainColor(0).ToWord(), YColor(10, 200, 30, 255).ToWord());
    EXPECT_EQ(style->GetStyleName(), GetParam());

    window.OnCancel(nullptr);
    EXPECT_NEAR(style->GetResizeX(), 1.0, 1e-6);
    EXPECT_NEAR(style->GetResizeY(), 1.0, 1e-6);
    EXPECT_EQ(style->GetUserMainColor(0).ToWord(), before.ToWord());
    EXPECT_EQ(window.changed, 1);
}

TEST_P(YTexturedStyleConfigurationTest, TheColourCaptionsAreTranslatedWholeAndThenNumbered)
{
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(GetParam());
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;
    for (const bool german : {false, true})
    {
        if (german)
        {
            auto* dictionary = new YTranslationDictionary;
            dictionary->Add("Main color {0}", "", "Farbe {0} (Haupt)");
            YTranslationDictionary::InstallGlobal(dictionary);
        }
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
    YTranslationDictionary::FreeGlobal();
}

INSTANTIATE_TEST_SUITE_P(Packages, YTexturedStyleConfigurationTest,
                         ::testing::Values("Default", "Minimalistic"));
