// Tests of the AGC section's "Set": the output gain alone unless Command, Option and Shift are all held,
// then every preset tidied and written back behind the progress window, with the predefined MIDI report.
#include "core/YClipboard.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "gui/controls/YControlMessage.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr const char* kPresets =
    R"(<YQuandel><preset name="soft pad"/><preset name="bright lead"/></YQuandel>)";

// Runs a step after every preset load.
struct Listener : YEventTarget
{
    void OnLoaded(YOnNotifyParams*) { run(); }
    std::function<void()> run;
};

class YPresetBatchRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.WriteUserFile("YQuandelpresets.xml", kPresets);
        facade = YMakeTestPlugin<YTestEffectPlugin>();
        ASSERT_NE(facade, nullptr);
        YConfigure(*facade);
        gui.system->SetModalIdleLimit(50);
    }
    YTestEffectPlugin& Plugin() { return static_cast<YTestEffectPlugin&>(facade->GetPlugin()); }

    YPresetDataFolders folders;
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    std::unique_ptr<YEffectPluginFacade> facade;
    Listener listener;
};
} // namespace

TEST_F(YPresetBatchRunTest, WithoutAllThreeModifiersOnlyTheOutputGainIsComputed)
{
    for (uint32_t modifiers :
         {0u, uint32_t(YModifierCtrl | YModifierShift), uint32_t(YModifierAlt | YModifierShift)})
    {
        Plugin().progress.clear();
        Plugin().OnSetAGCClick(modifiers);
        EXPECT_EQ(folders.ReadUserFile("YQuandelpresets.xml"), kPresets) << modifiers;
        EXPECT_FALSE(Plugin().agc) << modifiers;
        // The live measurement ran through its progress steps.
        EXPECT_FALSE(Plugin().progress.empty()) << modifiers;
    }
}

TEST_F(YPresetBatchRunTest, AllThreeModifiersRewriteEveryPresetAndReportTheirOwnMIDI)
{
    Plugin().ControllersEnabled = true;
    Plugin().NoteControllersEnabled = false;
    ASSERT_FALSE(Plugin().Controllers.IsEmpty());
    // Controller 7 on the first record is a preset's own MIDI; the presets keep none of this, so the report
    // names both, in order.
    auto ownMIDI = [&]
    {
        Plugin().ControllersEnabled = true;
        Plugin().NoteControllersEnabled = false;
        YControllerAssignment& first = *Plugin().Controllers[0];
        first.Enabled.boolean.value = true;
        first.Controller = 7;
    };
    ownMIDI();
    Plugin().PresetManager.OnPresetLoaded.AddHandler(&listener, &Listener::OnLoaded);
    listener.run = ownMIDI;
    YModalScript script(gui);
    script.Arm([&](YControl& window) { script.Return(window); });
    const YString report = Plugin().ProcessPresetLibrary();
    EXPECT_EQ(YTestText(report), "soft pad, bright lead");
    EXPECT_EQ(YTestText(YClipboard::GetText()), "soft pad, bright lead");
    EXPECT_TRUE(script.ran);
    const std::string file = folders.ReadUserFile("YQuandelpresets.xml");
    EXPECT_NE(file.find("Soft pad"), std::string::npos) << file;
    EXPECT_NE(file.find("Bright lead"), std::string::npos) << file;
    // With inputs the AGC stays on.
    EXPECT_TRUE(Plugin().agc);
}
