// Race tests of the MIDI settings window: MIDI arrives on the audio thread while the window learns,
// changes rows, checks, Enable buttons, switcher and number values and loads its presets; host program
// changes switch the states A to H on a thread of their own while the window paints; the host saves states
// on its thread while the user renames records (run under ThreadSanitizer by tools/sanitize.sh).
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/midi/ControllerEditor.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YAllocationCounter.h"
#include "tests/gui/YFindControl.h"
#include "values/YValueEnum.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
class ControllerEditorRaceTest : public YConfiguredPluginTest
{
protected:
    YPresetDataFolders folders;
    YHeadlessWindows gui;
};

// The plug-in class itself (its program changes switch the states A to H) with the first controller
// record enabled, naming "Mix - Mix" in state A, in use, and "Cutoff - Filter - Cutoff" in state B.
class ControllerEditorProgramChangeTest : public ::testing::Test
{
protected:
    static constexpr const char* kMix = "Mix - Mix";
    static constexpr const char* kCutoff = "Cutoff - Filter - Cutoff";

    void SetUp() override
    {
        facade = YMakeTestPlugin<YVornaxisAudioEffectPlugin>();
        ASSERT_NE(nullptr, facade);
        YConfigure(*facade);
        Name(kMix);
        facade->SelectProgram(1);
        Name(kCutoff);
        facade->SelectProgram(0);
        ASSERT_EQ(Plugin().CurrentState, 0);
        ASSERT_EQ(YText(Record().ParameterName), kMix);
    }
    YVornaxisAudioEffectPlugin& Plugin()
    {
        return static_cast<YVornaxisAudioEffectPlugin&>(facade->GetPlugin());
    }
    YControllerAssignment& Record() { return *Plugin().Controllers[0]; }
    void Name(const char* id)
    {
        Record().Enabled.boolean.value = true;
        Record().ParameterIndex = YFindParameter(*facade, id);
        Record().ParameterName = YString(id);
    }

    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
    YPresetDataFolders folders;
    YHeadlessWindows gui;
};
} // namespace

TEST_F(ControllerEditorRaceTest, MIDIOnTheAudioThreadMeetsLearningRowChangesAndPresetLoads)
{
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    plugin.ControllersEnabled = true;
    plugin.NoteControllersEnabled = true;
    for (int32_t i = 0; i < 4; ++i)
    {
        YControllerAssignment& record = *plugin.Controllers[i];
        record.Enabled.boolean.value = true;
        record.ParameterIndex = i % 2 == 0 ? mix : cutoff;
        record.ParameterName = plugin.GetParameterID(record.ParameterIndex);
        YNoteControllerAssignment& note = *plugin.NoteControllers[i];
        note.Enabled.boolean.value = true;
        note.ParameterIndex = cutoff;
        note.ParameterName = plugin.GetParameterID(cutoff);
    }
    ControllerEditor window(plugin, 0, true);
    window.LearnNoteControllers = true;
    window.Presets.AddPreset(YString("Layout"));
    YControl* rangeMode = YFindControlById(window.ControllersPanel, "RangeMode");
    YControl* depth = YFindControlById(window.ControllersPanel, "Depth");
    YControl* maxValue = YFindControlById(window.NotesPanel, "MaxValue");
    ASSERT_NE(rangeMode, nullptr);
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(maxValue, nullptr);

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            YHostBuffers in(facade->GetInputBusCount(), 2, 64, 0.25f), out(1, 2, 64);
            for (uint8_t n = 0; !stop.load(); ++n)
            {
                const uint8_t controller[4] = {uint8_t(0xB0 | (n % 16)), uint8_t(n % 120), uint8_t(n % 128),
                                               3};
                const uint8_t note[4] = {uint8_t(n % 2 == 0 ? 0x90 : 0x80), uint8_t(n % 128), 100, 3};
                facade->ScheduleMIDIEvent(0, controller);
                facade->ScheduleMIDIEvent(0, note);
                facade->ProcessBlock(in.Table(), out.Table(), 64, true);
                ++blocks;
            }
        });
    while (blocks.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 120; ++round)
    {
        // Learning: the posted messages assign the current rows.
        facade->Idle();
        YEventProcessor::GetGlobal().ProcessEvents();
        window.ControllerList->SetCurrentItem(round % 4, true);
        window.NoteControllerList->SetCurrentItem((round + 1) % 4, true);
        YEventProcessor::GetGlobal().ProcessEvents();
        window.ControllerRangeMode->SetValueText(YString(round % 2 == 0 ? "Up only" : "Interval"));
        rangeMode->ExecuteOnChange();
        // The records' descriptor values and the plug-in's Enable flags that the MIDI input reads.
        window.ControllerList->ToggleItemCheck((round + 2) % 4, true);
        window.NoteControllerList->ToggleItemCheck((round + 3) % 4, true);
        window.ControllerDepth->SetValue01(double(round % 10) / 10.0);
        depth->ExecuteOnChange();
        window.NoteMaxValue->SetValue01(double(round % 7) / 7.0);
        maxValue->ExecuteOnChange();
        window.ControllerInvertCheckBox->Toggle();
        window.ControllersEnableButton->Click(nullptr, round % 3 != 0);
        window.NoteControllersEnableButton->Click(nullptr, round % 5 != 0);
        if (round % 20 == 0)
        {
            ASSERT_TRUE(
                YAudioEffectPluginToAudioPluginAdapter::LoadPresetByIndex(window.Presets, &window, 0));
        }
    }
    stop = true;
    audio.join();
    facade->Idle();
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_GT(blocks.load(), 0);
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_GE(plugin.Controllers[i]->Channel, 0);
        EXPECT_LE(plugin.Controllers[i]->Channel, 16);
        EXPECT_LE(plugin.NoteControllers[i]->Note, 127);
    }
}

TEST_F(ControllerEditorRaceTest, StatesSavedOnTheHostsThreadMeetTheRecordsTheUserRenames)
{
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    plugin.ControllersEnabled = true;
    for (int32_t i = 0; i < 4; ++i)
    {
        YControllerAssignment& record = *plugin.Controllers[i];
        record.Enabled.boolean.value = true;
        record.ParameterIndex = i % 2 == 0 ? mix : cutoff;
    }
    ControllerEditor window(plugin, 0, false);
    window.ShowWindow();
    gui.Tick();
    // Parameters no record names yet, for the menu's "attach MIDI controller" on free records.
    std::vector<YString> unnamed;
    for (int32_t i = 0; i < facade->GetParameterCount() && unnamed.size() < 8; ++i)
    {
        const YString id = facade->GetParameterID(i);
        bool named = false;
        for (int32_t r = 0; r < plugin.Controllers.GetCount(); ++r)
            named = named || plugin.Controllers[r]->ParameterName.EqualsNoCase(id);
        if (!named && !id.IsEmpty())
            unnamed.push_back(id);
    }
    ASSERT_FALSE(unnamed.empty());

    // The host saves on a thread of its own, reading every record's name into its documents, while the
    // user picks the rows' parameters in the selector and attaches controllers from the menu.
    std::atomic<bool> stop{false};
    std::atomic<int> saves{0};
    std::thread host(
        [&]
        {
            while (!stop.load())
            {
                EXPECT_FALSE(facade->SaveStateBytes().empty());
                ++saves;
            }
        });
    while (saves.load() == 0)
        std::this_thread::yield();
    YModalScript script(gui);
    for (int round = 0; round < 12; ++round)
    {
        window.ControllerList->SetCurrentItem(round % 4, true);
        YEventProcessor::GetGlobal().ProcessEvents();
        // The Parameter button opens the selector at the row's parameter; OK keeps it.
        window.ControllerParameterButton->Click(0, 0);
        script.Arm([&](YControl& selector) { script.Click(*YFindControlById(&selector, "okbutton")); });
        gui.Pump();
        ASSERT_TRUE(script.ran);
    }
    for (const YString& id : unnamed)
        EXPECT_GE(plugin.AttachMIDIController(id), 4);
    stop = true;
    host.join();
    EXPECT_GT(saves.load(), 0);

    // The last state carries every name.
    YXmlItem settings;
    ASSERT_TRUE(facade->SaveState(settings));
    const YXmlItem* controllers = settings.FindSubItem("Controllers");
    ASSERT_NE(nullptr, controllers);
    const YXmlItem* first = controllers->FindSubItem("Controller0");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("Mix - Mix", YText(first->GetAttribute("ParameterName", YString())));
    for (size_t k = 0; k < unnamed.size(); ++k)
        EXPECT_EQ(YText(unnamed[k]), YText(plugin.Controllers[int32_t(4 + k)]->ParameterName)) << k;
}

TEST_F(ControllerEditorRaceTest, HostProgramChangesMeetTheProgramChangeSwitchAndFolder)
{
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    ControllerEditor window(plugin, -1, false);
    ASSERT_NE(window.ProgramChangeEnableButton, nullptr);
    ASSERT_NE(window.FolderEdit, nullptr);

    // The host changes programs on a thread of its own, through the effect base's program change, which
    // reads the switch and the folder (the folders hold no presets, so nothing loads). The product's
    // switching of the states A to H when the switch is off is another path and not raced here.
    std::atomic<bool> stop{false};
    std::atomic<int> programs{0};
    std::thread host(
        [&]
        {
            for (int32_t n = 0; !stop.load(); ++n)
            {
                plugin.YAudioEffectPluginToAudioPluginAdapter::SelectProgram(n % 8);
                ++programs;
            }
        });
    while (programs.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 200; ++round)
    {
        window.ProgramChangeEnableButton->Click(nullptr, round % 3 != 0);
        window.FolderEdit->SetText(YString("Nowhere ") + YString::FromInteger(round));
        window.FolderEdit->ExecuteOnChange();
    }
    stop = true;
    host.join();
    EXPECT_GT(programs.load(), 0);
    EXPECT_TRUE(plugin.ProgramChangeSelectsPresets.load());
    EXPECT_EQ(plugin.GetProgramChangeFolder(), YString("Nowhere 199"));
}

TEST_F(ControllerEditorProgramChangeTest, AProgramChangeSelectsTheStateWhoseNamesTheOpenWindowShows)
{
    ControllerEditor window(Plugin(), 0, false);
    window.ShowWindow();
    gui.Tick();
    const YControllerListBoxItem& row = *window.ControllerList->GetItem(0);
    EXPECT_EQ(YText(row.GetText()), kMix);
    struct Case
    {
        int32_t program;
        int32_t state;
        const char* name;
    };
    const Case cases[] = {{9, 1, kCutoff}, {16, 0, kMix}, {1, 1, kCutoff}};
    for (const Case& c : cases)
    {
        facade->SelectProgram(c.program);
        EXPECT_EQ(Plugin().CurrentState, c.state) << c.program;
        EXPECT_EQ(YText(Record().ParameterName), c.name) << c.program;
        window.ControllerList->Invalidate();
        gui.Tick();
        // The row shows the loaded name in a string block of its own.
        const YString shown = row.GetText();
        EXPECT_EQ(YText(shown), c.name) << c.program;
        EXPECT_NE(shown.GetUnits(), Record().ParameterName.GetUnits()) << c.program;
    }
}

TEST_F(ControllerEditorProgramChangeTest, HostProgramChangesLoadingStatesMeetTheWindowPainting)
{
    ControllerEditor window(Plugin(), 0, false);
    window.ShowWindow();
    gui.Tick();

    // The host switches between the states A and B on a thread of its own: every switch stores the
    // records into the state left and loads them from the state entered. Blocks run meanwhile, passing
    // through while a load holds the plug-in, and allocate nothing.
    std::atomic<bool> stop{false};
    std::atomic<int> programs{0};
    std::atomic<long> blocks{0};
    std::atomic<long> audioAllocations{0};
    std::thread audio(
        [&]
        {
            YHostBuffers in(facade->GetInputBusCount(), 2, 64, 0.25f), out(1, 2, 64);
            YAllocationProbe probe(YAllocationScope::ThisThread);
            long warmUp = -1;
            while (!stop.load())
            {
                facade->ProcessBlock(in.Table(), out.Table(), 64, true);
                if (blocks.fetch_add(1) == 16)
                    warmUp = probe.Count();
            }
            audioAllocations = warmUp < 0 ? 0 : probe.Count() - warmUp;
        });
    while (blocks.load() < 32)
        std::this_thread::yield();
    std::thread host(
        [&]
        {
            for (int32_t n = 1; !stop.load(); ++n)
            {
                facade->SelectProgram(n % 2);
                ++programs;
            }
        });
    while (programs.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 200; ++round)
    {
        window.ControllerList->Invalidate();
        window.ControllerParameterButton->Invalidate();
        gui.Tick();
        if (round % 10 == 0)
            window.Actualise();
    }
    stop = true;
    host.join();
    audio.join();
    EXPECT_GT(programs.load(), 0);
    EXPECT_GT(blocks.load(), 32);
    if (YTestAllocationCount() >= 0)
    {
        EXPECT_EQ(audioAllocations.load(), 0);
    }

    // Once the host is done, the window shows the state in use.
    const char* const inUse = Plugin().CurrentState == 0 ? kMix : kCutoff;
    EXPECT_EQ(YText(Record().ParameterName), inUse);
    window.ControllerList->Invalidate();
    gui.Tick();
    EXPECT_EQ(YText(window.ControllerList->GetItem(0)->GetText()), inUse);
}
