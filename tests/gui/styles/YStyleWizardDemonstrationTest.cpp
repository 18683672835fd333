// Renders of the style wizard's demonstration window at 100 % and 140 % in both packages, compared with
// the images in tests/gui/styles/expected/. After a deliberate change of the look, write them again with
//   YQ_UPDATE_EXPECTED_IMAGES=1 build/tests/gui_tests --gtest_filter='*YStyleWizardDemonstration*'
// and look at every image before committing it.
#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/YBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YFindControl.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListTestSupport.h"
#include "gui/styles/YStyleTestPackage.h"
#include "gui/styles/YStyleWizard.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/streams/YFileStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// A pixel differs when a channel is more than this apart; at most this share of pixels may differ (font
// rasterisers of other FreeType versions move a few edge pixels).
constexpr int kChannelTolerance = 24;
constexpr double kPixelShare = 0.01;

struct Render
{
    const char* style;
    double resize;
    const char* name;
};

class YStyleWizardDemonstrationTest : public ::testing::TestWithParam<Render>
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

// The share of pixels of `a` and `b` (of one size) that differ by more than the channel tolerance.
double DifferingShare(const YBitmap& a, const YBitmap& b)
{
    const int count = a.GetSize().x * a.GetSize().y;
    int differing = 0;
    for (int i = 0; i < count; ++i)
    {
        const YColor p = a.GetPixels()[i];
        const YColor q = b.GetPixels()[i];
        if (std::abs(int(p.red) - int(q.red)) > kChannelTolerance ||
            std::abs(int(p.green) - int(q.green)) > kChannelTolerance ||
            std::abs(int(p.blue) - int(q.blue)) > kChannelTolerance)
            ++differing;
    }
    return count > 0 ? double(differing) / count : 0.0;
}
} // namespace

TEST_P(YStyleWizardDemonstrationTest, TheDemonstrationWindowLooksAsExpected)
{
    const Render render = GetParam();
    YHeadlessWindows gui;
    YTexturedStyle* style = YLoadBuiltStyle(render.style);
    YXmlItem settings("StyleConfiguration");
    style->StoreSettings(settings);
    settings.SetAttribute(YString("ResizeX"), render.resize);
    settings.SetAttribute(YString("ResizeY"), render.resize);
    style->LoadSettings(settings);
    style->Initialize(nullptr);
    gui.windows->CreateStyle(style, nullptr);
    gui.style = nullptr;

    YWindow window(nullptr, YString("Demonstration"), YString(), 1);
    window.Flags.Clear(MoveToScreenCenter);
    window.Flags.Clear(EnableSaveState);
    auto* show = new YContainer(&window, YString("Show"));
    show->ControlType = int32_t(YControlType::Window);
    try
    {
        YStyleWizard::LoadDemonstration(show);
    }
    catch (const YException& e)
    {
        FAIL() << YTestText(e.message);
    }
    // The knobs and the rotator show their names; the edits have their keyboard button.
    const struct
    {
        const char* panel;
        const char* knob;
    } knobs[] = {{"Knobs", "Volume"}, {"Knobs", "Panorama"}, {"Knobs", "Percents"}};
    for (const auto& k : knobs)
    {
        auto* knob = dynamic_cast<YKnob*>(YFindControlById(YFindControlById(show, k.panel), k.knob));
        ASSERT_NE(knob, nullptr) << k.knob;
        EXPECT_EQ(YTestText(knob->GetLabel().GetText()), k.knob);
    }
    for (const char* edit : {"Text", "Edit"})
        EXPECT_NE(YFindControlById(YFindControlById(show, edit), "Key"), nullptr) << edit;
    (new YLayoutVertical(&window))->AddControl(show);
    window.ShowWindow();
    gui.Tick();
    window.UpdateNow();
    const YBitmap shot = YShootWindow(gui, window, std::string("style-demonstration-") + render.name);

    const std::string path = std::string(Y_STYLE_EXPECTED_FOLDER) + "/demonstration-" + render.name + ".png";
    if (std::getenv("YQ_UPDATE_EXPECTED_IMAGES") != nullptr)
    {
        shot.SaveToPNGFile(YString(path.c_str()));
        GTEST_SKIP() << "wrote " << path;
    }
    YBitmap expected;
    try
    {
        YFileStream file;
        file.Open(YString(path.c_str()), YFileStream::ModeRead);
        expected.LoadPNG(file);
    }
    catch (const YException& e)
    {
        FAIL() << path << ": " << YTestText(e.message);
    }
    ASSERT_EQ(shot.GetSize(), expected.GetSize()) << path;
    EXPECT_LE(DifferingShare(shot, expected), kPixelShare) << path;
}

INSTANTIATE_TEST_SUITE_P(Renders, YStyleWizardDemonstrationTest,
                         ::testing::Values(Render{"Default", 1.0, "Default-100"},
                                           Render{"Default", 1.4, "Default-140"},
                                           Render{"Minimalistic", 1.0, "Minimalistic-100"},
                                           Render{"Minimalistic", 1.4, "Minimalistic-140"}),
                         [](const ::testing::TestParamInfo<Render>& info)
                         {
                             std::string name = info.param.name;
                             name.erase(name.find('-'), 1);
                             return name;
                         });
