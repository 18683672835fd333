// Tests of YVornaxisAudioEffectPlugin: its sub-systems, state A, program changes and channel-mode commands.
#include "effectbase/YVornaxisAudioEffectPlugin.h"

#include "effectbase/editors/YPluginToolbar.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayout.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The identifiers keep the order of the caption buttons, on which the checks of the first and the
// last two entries rely.
std::vector<std::string> CaptionIds(const YControl& control)
{
    std::vector<std::string> ids;
    for (const auto& button : control.CaptionButtons)
        ids.push_back(YText(button->id));
    return ids;
}

// Looks at the direct children and does not descend, so a control inside the toolbar is found by a
// second call with the toolbar as the parent.
std::vector<YControl*> ChildrenWithId(const YControl& control, const char* id)
{
    std::vector<YControl*> found;
    for (YControl* child : control.Children)
        if (child->Id == YString(id))
            found.push_back(child);
    return found;
}
} // namespace

TEST(YVornaxisAudioEffectPluginTest, ClosingLetsGoOfAnAdapterItDoesNotOwn)
{
    // The adapter outlives the plug-in: it must send to nobody and not come back to the dead registry.
    YAudioPlugin::AutomationAdapter outside;
    // The adapter is a local variable, so the plug-in must not delete it. The inner block ends the
    // plug-in's life first, while the adapter can still be examined.
    outside.owned = false;
    {
        auto plugin = std::make_unique<YVornaxisAudioEffectPlugin>();
        plugin->AddAutomationAdapter(&outside);
        EXPECT_EQ(plugin.get(), outside.plugin);
    }
    // The plug-in's destructor has cleared the back pointer, which would otherwise point to freed
    // memory.
    EXPECT_EQ(nullptr, outside.plugin);
}

TEST(YVornaxisAudioEffectPluginTest, AFreshPluginHasItsSubSystemsAndMeterSettings)
{
    YVornaxisAudioEffectPlugin plugin;
    EXPECT_EQ(4, plugin.LFOs.GetCount());
    EXPECT_EQ(4, plugin.MultiParameters.GetCount());
    // The lists of controls have their full length before an editor exists, with null in each
    // place, so code can index them without asking for their size.
    for (const YList<void*>* controls :
         {&plugin.MultiParameterKnobs, &plugin.MultiParameterEasyKnobs, &plugin.MultiParameterButtons,
          &plugin.MultiParameterSwitches, &plugin.MultiParameterEasySwitches})
    {
        ASSERT_EQ(4, controls->GetCount());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(nullptr, (*controls)[i]);
    }
    EXPECT_EQ(32, plugin.Controllers.GetCount());
    EXPECT_EQ(32, plugin.NoteControllers.GetCount());
    EXPECT_TRUE(plugin.EasyScreenAvailable);
    EXPECT_TRUE(plugin.LFOsEnabled);
    EXPECT_TRUE(plugin.StereoWidthMeter);
    EXPECT_TRUE(plugin.receivesMIDI);
    EXPECT_EQ(1, plugin.MinChannels);
    EXPECT_EQ(8, plugin.MeterChannels);
    EXPECT_EQ(1, plugin.GetUpsamplingFactor());
    // The capacity equals the count, so the lists were reserved at their exact size and did not
    // grow step by step.
    EXPECT_EQ(4u, plugin.LFOs.GetCapacity());
    EXPECT_EQ(32u, plugin.Controllers.GetCapacity());
    for (int i = 0; i < 4; ++i)
    {
        // Each LFO knows its own position, and each multi-parameter points back to the plug-in
        // that holds it.
        EXPECT_EQ(i, plugin.LFOs[i]->Index);
        EXPECT_EQ(&plugin, plugin.MultiParameters[i]->Owner);
    }
}

TEST(YVornaxisAudioEffectPluginTest, InitializeSeedsStateAAndTheInitialState)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // The plug-in starts in state 0, and -1 means that there is no previous state yet.
    EXPECT_EQ(0, plugin.CurrentState);
    EXPECT_EQ(-1, plugin.PreviousState);
    // The same marker in both places shows that the plug-in's settings were captured for state A
    // as well as for the initial state.
    EXPECT_EQ("7", YText(plugin.States[0].GetAttribute("Marker", "")));
    EXPECT_EQ("7", YText(plugin.InitialState.GetAttribute("Marker", "")));
    EXPECT_EQ("8.10", YText(plugin.versionText));
}

TEST(YVornaxisAudioEffectPluginTest, AProgramChangeSelectsAStateOrAPresetProgram)
{
    // The expected state and preset describe the two routes: a program that selects a state leaves
    // the preset at -1, and one that selects a preset leaves the state at 0.
    struct Case
    {
        bool presets;
        int32_t program;
        int32_t state;
        int32_t preset;
    };
    // States repeat after eight programs, so 10 gives 2 and 8 gives 0. A negative program is
    // raised to 0 and not wrapped, as -3 would otherwise give 5. In the preset route the number 5
    // is passed on as it is.
    const Case cases[] = {
        {false, 10, 2, -1},                     // program 10 is state C
        {false, 8, 0, -1},  {false, -3, 0, -1}, // a negative program counts as 0
        {true, 5, 0, 5},    {true, -1, 0, 0},
    };
    YEffectBaseConfiguration configuration;
    for (const Case& c : cases)
    {
        // A new plug-in for each case starts the count of state changes at zero.
        auto facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        YTestEffectPlugin& plugin = YPluginOf(*facade);
        plugin.ProgramChangeSelectsPresets = c.presets;
        facade->SelectProgram(c.program);
        EXPECT_EQ(c.state, plugin.RequestedState) << c.program;
        EXPECT_EQ(c.presets ? 0 : 1, plugin.stateChanges);
        EXPECT_EQ(c.preset, plugin.programPreset);
        if (c.presets)
        {
            EXPECT_EQ("PROGRAMS", YText(plugin.programFolder));
        }
    }
}

TEST(YVornaxisAudioEffectPluginTest, ChoosingAChannelModeReinitialisesAndRenamesTheButton)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YConfigure(*facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    YEffectTestDSPObject& dsp = YDspOf(*facade);
    // The place in this table is the mode's number, and the command is 100 plus that number, so
    // mode 3 is command 103 with the caption "M". A new mode needs its caption at the same place
    // here.
    const char* const texts[] = {"L+R",  "L",      "R",      "M",      "S",      "M+S",
                                 "L+R-", "L (R0)", "R (L0)", "M (S0)", "S (M0)", "7.1"};
    for (int32_t mode = 0; mode < YAudioPlugin::ChannelModeCount; ++mode)
    {
        // The log's length is noted before the command, so that a longer log afterwards proves
        // that this command caused the new preparation.
        const size_t prepares = dsp.log.size();
        // The returned text is a message for the user, and an ordinary change of mode has none.
        EXPECT_TRUE(YText(plugin.PerformChannelModeCommand(100 + mode)).empty());
        EXPECT_EQ(mode, plugin.channelModeRequested);
        EXPECT_GT(dsp.log.size(), prepares) << mode; // processing was prepared again
        EXPECT_EQ(texts[mode], YText(plugin.ChannelModeButtonCaption));
    }
    // The mode in use again re-initialises and keeps the caption.
    EXPECT_FALSE(plugin.UpdateChannelModeButton());
    // The result tells whether the caption had to change. The comparison is exact, so the trailing
    // space in "7.1 " is enough to have it written again.
    plugin.ChannelModeButtonCaption = "7.1";
    EXPECT_FALSE(plugin.UpdateChannelModeButton());
    plugin.ChannelModeButtonCaption = "7.1 ";
    EXPECT_TRUE(plugin.UpdateChannelModeButton());
    // Unknown commands do nothing.
    for (int32_t id : {-1, 12, 99, 112, 500})
    {
        // The numbers lie just outside the known ones: 12 follows the surround command 11, while
        // 99 and 112 enclose the mode commands 100 to 111.
        EXPECT_TRUE(YText(plugin.PerformChannelModeCommand(id)).empty());
        // The surround mode is left over from the last pass of the loop above, so an unknown
        // command that changed the mode would be noticed.
        EXPECT_EQ(YAudioPlugin::ChannelModeSurround, plugin.channelModeRequested);
    }
}

TEST(YVornaxisAudioEffectPluginTest, ActivateSurroundFlipsTheGlobalSettingAndKeepsTheInstance)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // Command 11 switches the stored setting over and returns the message to show, so sending it
    // twice goes from off to on and back.
    const std::string on = YText(plugin.PerformChannelModeCommand(11));
    EXPECT_NE(std::string::npos, on.find("Surround support has just been activated."));
    EXPECT_EQ(1, YAudioPluginConfiguration::LoadSurroundSetting());
    const std::string off = YText(plugin.PerformChannelModeCommand(11));
    EXPECT_NE(std::string::npos, off.find("maximally 2 inputs and 2 outputs"));
    EXPECT_EQ(0, YAudioPluginConfiguration::LoadSurroundSetting());
    // The stored setting changes, but this instance keeps its two channels per bus and its channel
    // mode.
    EXPECT_EQ(2, facade->GetChannelsPerBus());
    EXPECT_EQ(YAudioPlugin::ChannelModeLeftRight, plugin.channelModeRequested);
}

TEST(YVornaxisAudioEffectPluginTest, ASurroundChannelSwitchReinitialisesInAnyMode)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YConfigure(*facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // Taken after the plug-in has been configured, so that first preparation is not mistaken for
    // the one that the switch causes.
    const size_t prepares = YDspOf(*facade).log.size();
    plugin.SetSurroundChannel(3, false);
    EXPECT_FALSE(plugin.surroundRequested[3]);
    EXPECT_GT(YDspOf(*facade).log.size(), prepares);
}

TEST(YVornaxisAudioEffectPluginTest, EveryEditorBuildCarriesOneToolbarAndItsCaptionButtons)
{
    YEffectBaseConfiguration configuration;
    YHeadlessWindows gui;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // Chosen before the editor is built, so the button can have the caption "M+S" only if building
    // takes it from the requested mode.
    plugin.channelModeRequested = YAudioPlugin::ChannelModeMidSide;
    // The first pass creates the editor and the second rebuilds it. A toolbar or caption button
    // left over from the first would break the exact counts and the order checked below.
    for (const bool rebuilt : {false, true})
    {
        if (rebuilt)
            ASSERT_TRUE(plugin.RecreateEditor(false));
        else
            ASSERT_TRUE(facade->CreateEditor());
        // Read again in each pass, as a rebuild may put another control in its place.
        YControl* root = plugin.editorControl;
        ASSERT_NE(nullptr, root);
        const std::vector<YControl*> toolbars = ChildrenWithId(*root, "container");
        ASSERT_EQ(1u, toolbars.size()) << rebuilt;
        // The toolbar's column is laid out before the editor's other layouts.
        ASSERT_FALSE(root->Layouts.empty());
        EXPECT_EQ(root->Layouts.front()->GetControls().front(), toolbars[0]) << rebuilt;
        EXPECT_EQ(1u, ChildrenWithId(*toolbars[0], "presets").size());
        const std::vector<YControl*> mode = ChildrenWithId(*toolbars[0], "ChannelMode");
        ASSERT_EQ(1u, mode.size());
        EXPECT_EQ("M+S", YText(static_cast<YButton*>(mode[0])->GetContent().GetText()));
        const std::vector<std::string> ids = CaptionIds(*root);
        // The checks below read the first and the last two entries, which needs at least three.
        ASSERT_GE(ids.size(), 3u);
        EXPECT_EQ("random", ids.front()) << rebuilt;
        EXPECT_EQ((std::vector<std::string>{"settings", "settingsinfo"}),
                  std::vector<std::string>(ids.end() - 2, ids.end()))
            << rebuilt;
        // The plug-in keeps an untyped pointer to the preset control, which must follow each
        // rebuild to the new toolbar's control.
        EXPECT_EQ(plugin.StateSelector, static_cast<void*>(ChildrenWithId(*toolbars[0], "presets")[0]));
    }
    // The consent was given: the ticks ask nothing (a question would end by time-out).
    YModalScript script(gui);
    plugin.OnEditorTimer();
    EXPECT_EQ(0, gui.system->GetModalTimeouts());
    facade->DestroyEditor();
    // Destroying the editor clears the pointer, so it does not dangle until the next editor is
    // created.
    EXPECT_EQ(nullptr, plugin.StateSelector);
}

TEST(YVornaxisAudioEffectPluginTest, TheFirstTickOfAFreshInstallationsEditorAsksForTheConsentOnce)
{
    enum class Answer
    {
        Yes,
        No,
        CloseButton,
        // An AAX host is not asked: the consent is kept as given.
        NotAskedUnderAAX,
    };
    struct Case
    {
        // The setting expected at the end is 1 for a consent and 0 for a refusal. Closing the
        // window counts as a refusal, and -1, checked below, means that no answer is stored.
        Answer answer;
        int32_t stored;
    };
    for (const Case c : {Case{Answer::Yes, 1}, Case{Answer::No, 0}, Case{Answer::CloseButton, 0},
                         Case{Answer::NotAskedUnderAAX, 1}})
    {
        SCOPED_TRACE(int(c.answer));
        YEffectBaseConfiguration configuration;
        // Must come after the configuration is set up, which stores the consent that the other
        // tests rely on.
        YEffectBaseConfiguration::ForgetConsent();
        YHeadlessWindows gui;
        YModalScript script(gui);
        auto facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        YTestEffectPlugin& plugin = YPluginOf(*facade);
        // The host is named before the editor is built, so its format is known when the first tick
        // decides whether to ask.
        if (c.answer == Answer::NotAskedUnderAAX)
            facade->SetHost(YString("Pro Tools"), YHostFormat::AAX);
        ASSERT_TRUE(facade->CreateEditor());
        EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting())
            << "nothing asked while building";
        // The host shows the editor in a window of its own.
        YDisplayWindowRequest request;
        request.width = 900;
        request.height = 600;
        uint64_t hostWindow = 0;
        ASSERT_EQ(YDisplaySeam::Ok, gui.display->CreateWindow(request, hostWindow));
        ASSERT_EQ(YDisplaySeam::Ok, gui.display->ShowWindow(hostWindow, true));
        ASSERT_TRUE(facade->AttachEditorWindow(hostWindow));
        // The tick shows the question and returns: it is answered later, as the editor's events are.
        plugin.OnEditorTimer();
        if (c.answer == Answer::NotAskedUnderAAX)
        {
            EXPECT_EQ(nullptr, YPluginToolbar::Of(plugin).GetConsentQuestion());
            EXPECT_EQ(c.stored, YAudioPluginConfiguration::LoadPlatformReportSetting());
            // No dialog exists in this case, so the steps that answer it are left out. The editor
            // is destroyed here because the continue skips the call at the loop's end.
            facade->DestroyEditor();
            continue;
        }
        // The cast gives null both for no question and for a window of another type, and the fatal
        // check then stops the test before the pointer is used.
        auto* question = dynamic_cast<YMessageDialogWindow*>(YPluginToolbar::Of(plugin).GetConsentQuestion());
        ASSERT_NE(nullptr, question);
        EXPECT_EQ("Question", YText(question->Caption));
        // The question is on the screen but the setting is still -1, so showing it does not store
        // an answer in advance.
        EXPECT_EQ(-1, YAudioPluginConfiguration::LoadPlatformReportSetting());
        // The close request goes through the display's event queue with the native window of the
        // question. The other answers click its buttons, 0 for Yes and 1 for No.
        if (c.answer == Answer::CloseButton)
        {
            YDisplayEvent close;
            close.type = YDisplayEventType::CloseRequest;
            close.window = gui.system->GetNativeWindow(question);
            gui.display->PostEvent(close);
        }
        else
            script.Click(*question->GetButton(c.answer == Answer::Yes ? 0 : 1));
        // Handles the waiting events. Until then the answer is not processed, so the checks of the
        // closed question and the stored setting must follow it.
        gui.Pump();
        EXPECT_EQ(nullptr, YPluginToolbar::Of(plugin).GetConsentQuestion());
        EXPECT_EQ(c.stored, YAudioPluginConfiguration::LoadPlatformReportSetting()) << "the answer is kept";
        // One tick in the same editor and one after a rebuild: the stored answer, also a refusal,
        // must keep the question away in both.
        plugin.OnEditorTimer();
        ASSERT_TRUE(plugin.RecreateEditor(false));
        plugin.OnEditorTimer();
        EXPECT_EQ(nullptr, YPluginToolbar::Of(plugin).GetConsentQuestion()) << "asked once";
        EXPECT_EQ(0, gui.system->GetModalTimeouts());
        facade->DestroyEditor();
    }
}
