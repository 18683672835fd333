// Tests of the modulator settings window: its identity, random settings with one undo, the target panel's
// enabled states, adding and deleting targets, the pages' conditional controls, the opener and its Enable
// button, a target list rebuilt beside blocks on another thread, and pictures of every page.
#include "effectbase/editors/modulators/LFOEditor.h"

#include "core/sync/YLocker.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YAllocationCounter.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"
#include "text/locale/YTranslationDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The first control with the id in the subtree, null when none.
YControl* Find(YControl* control, const char* id)
{
    // The start control counts too, so a matching parent hides an equal id below it.
    if (control->Id == YString(id))
        return control;
    // A child's whole subtree is searched before its next sibling. Where several pages hold the
    // same id, such as "SideChain", the caller must start at the wanted page to get that page's
    // control.
    for (YControl* child : control->Children)
        if (YControl* found = Find(child, id))
            return found;
    return nullptr;
}

// The two members are constructed before SetUp runs, and C++ destroys them before the members of
// the base fixture. A test that lets the plug-in own windows therefore resets the facade itself,
// while the headless window system still exists.
class LFOEditorTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here for the plug-in to be
        // ready in the tests.
        YConfiguredPluginTest::SetUp();
        gui.system->SetModalIdleLimit(50);
    }
    Adapter::YLFO& Modulator(int32_t i = 0) { return *Plugin().LFOs[i]; }
    // Binds the first target to the first parameter and appends targets for the others.
    void Targets(std::vector<int32_t> parameters)
    {
        // One lock covers the whole rebuild, so another thread that takes it sees the list before
        // or after, not half bound. The parameter list must not be empty, because entry 0 is read
        // without a check.
        YLocker lock(Plugin().ModulatorTargetLock());
        Adapter::SetTargetParameter(Modulator().GetFirstTarget(), parameters[0], Plugin());
        // Only the first target is switched on here. The appended ones keep the state AddTarget
        // gives them, so a test that needs them on sets ParameterEnabled itself.
        Modulator().GetFirstTarget().ParameterEnabled = true;
        // Starts at 1 because entry 0 reused the existing first target. A modulator that had one
        // target ends with exactly as many targets as parameters were passed.
        for (size_t i = 1; i < parameters.size(); ++i)
            Adapter::SetTargetParameter(Modulator().AddTarget(), parameters[i], Plugin());
    }
    // Copies the parameter indices in list order, so that a test can compare the whole list,
    // including its length, in one expectation. It reads without the lock, which suffices because
    // only the test's own thread changes the list.
    std::vector<int32_t> TargetParameters()
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < Modulator().GetTargetCount(); ++i)
            out.push_back(Modulator().Targets[i]->ParameterIndex);
        return out;
    }

    // The module with data folders of its own: help texts and presets.
    YPresetDataFolders folders;
    // Declared after the folders and so destroyed before them.
    YHeadlessWindows gui;
};
} // namespace

TEST_F(LFOEditorTest, TheWindowIsNamedAfterItsModulatorFromOneAndCarriesItsIndex)
{
    // Two indices show that the name follows the index: 3 gives "Modulator_Editor_4" and
    // "Modulator 4", while the tags keep the zero-based 3.
    for (int32_t index : {0, 3})
    {
        LFOEditor editor(index, Modulator(index), Plugin());
        EXPECT_EQ(YTestText(editor.Id), "Modulator_Editor_" + std::to_string(index + 1));
        EXPECT_EQ(YTestText(editor.Caption), "Modulator " + std::to_string(index + 1));
        EXPECT_EQ(editor.Tags.Find(0)->GetValue(), index);
        EXPECT_EQ(editor.EnableButton->tags.Find(0)->GetValue(), index);
        // Tab index = mode.
        const char* pages[] = {"Normal", "Follower", "Envelope", "Random", "Pitch"};
        // The pages are found by position, and their ids don't match the enumerator names: the
        // help test below selects page 1, "Follower", with YLFOMode::Envelope.
        for (int32_t tab = 0; tab < 5; ++tab)
            EXPECT_EQ(YTestText(editor.ModeContainer->pageArea->Children[size_t(tab)]->Id), pages[tab]);
    }
}

TEST_F(LFOEditorTest, BothPresetBarsNameTheirCurrentPresetsAtTheStandardWidth)
{
    // The names are set before the window is built, because the bars' buttons are expected to show
    // them straight after construction.
    Modulator().PresetManager.CurrentPresetRef->Name = YString("Wobble");
    Modulator().TargetListPresetManager.CurrentPresetRef->Name = YString("Filters");
    LFOEditor editor(0, Modulator(), Plugin());
    // The button pointers are copied into this table, so it has to come after the editor, whose
    // construction provides the buttons.
    const struct
    {
        const YPresetManagerCaptionButton* button;
        const char* name;
    } bars[] = {{Modulator().PresetManager.CaptionButton, "Wobble"},
                {Modulator().TargetListPresetManager.CaptionButton, "Filters"}};
    for (const auto& bar : bars)
    {
        ASSERT_NE(bar.button, nullptr) << bar.name;
        EXPECT_EQ(YTestText(bar.button->content.GetText()), bar.name);
        EXPECT_EQ(YPresetManagerCaptionButton::GetMinimumWidth(*bar.button), 160) << bar.name;
    }
}

TEST_F(LFOEditorTest, RandomKeepsOneUndoThatShiftRestoresOnce)
{
    // Only mix is a target at first. Depth joins later, so the undo has to drop a target and still
    // give its parameter the old value back.
    Targets({mix});
    Modulator().Mode = Adapter::YLFOMode::Random;
    Modulator().Frequency.number.value = 0.3;
    // 0.25 and 0.5 are the values from before the modulator runs, and the ones expected back after
    // the undo.
    Plugin().SetParameter(mix, false, 0.25);
    Plugin().SetParameter(depth, false, 0.5);
    LFOEditor editor(0, Modulator(), Plugin());
    YControl root(nullptr, YString("editor"));
    // The check box lives in a separate tree outside the editor, which shows whether an undo in
    // the editor also reaches the plug-in's other modulator controls.
    Plugin().CreateModulatorButtons(new YContainer(&root, YString("LFOs")), true, 2);
    auto* box = static_cast<YCheckBox*>(Find(&root, "enable0"));
    ASSERT_NE(box, nullptr);
    // The user changes the settings, adds a target and switches the modulator on with the editor's check
    // box, which then moves both targets.
    auto changeEverything = [&]
    {
        Modulator().Mode = Adapter::YLFOMode::Pitch;
        Modulator().Frequency.number.value = 0.9;
        {
            YLocker lock(Plugin().ModulatorTargetLock());
            Adapter::YLFOParameter& added = Modulator().AddTarget();
            Adapter::SetTargetParameter(added, depth, Plugin());
            added.ParameterEnabled = true;
        }
        // The order matters: switching on captures the targets' current values. Depth must already
        // be a target to be captured, and the new values 0.9 and 0.1 must come later, or they
        // would be the ones restored.
        box->Toggle();
        Plugin().SetParameter(mix, false, 0.9);
        Plugin().SetParameter(depth, false, 0.1);
    };

    // A click without Shift randomises and stores the state it replaces, which is the state the
    // undo has to bring back.
    editor.OnRandom(nullptr);
    EXPECT_TRUE(editor.UndoAvailable);
    changeEverything();
    // Shift stays down on the headless display until the end of the test, so both later calls of
    // OnRandom are undo clicks.
    gui.display->SetPointer(0, 0, 0, YModifierShift);
    editor.OnRandom(nullptr);
    EXPECT_EQ(Modulator().Mode, Adapter::YLFOMode::Random);
    EXPECT_DOUBLE_EQ(Modulator().Frequency.number.value, 0.3);
    // The modulator was off when the state was stored, so the undo also switches it off, and the
    // outside check box must follow.
    EXPECT_FALSE(Modulator().IsEnabled());
    EXPECT_EQ(box->GetStateValue(), 0);
    EXPECT_EQ(TargetParameters(), std::vector<int32_t>{mix});
    // Tab 3 is the mode Random, so the window's controls were refreshed along with the modulator's
    // data.
    EXPECT_EQ(editor.ModeContainer->tabSet->GetSelectedIndex(), 3);
    EXPECT_EQ(editor.TargetList->GetItemCount(), 1);
    // Both targets have their values from before the modulator ran, the dropped one too.
    EXPECT_NEAR(Plugin().GetParameter(mix), 0.25, 1e-6);
    // Depth is no longer a target after the undo, so its value has to be put back before its
    // target goes.
    EXPECT_NEAR(Plugin().GetParameter(depth), 0.5, 1e-6);

    // A second Shift click finds nothing to undo.
    changeEverything();
    // The first undo used up the stored state. The changes therefore stay: mode Pitch, two
    // targets, the modulator on and mix at 0.9.
    editor.OnRandom(nullptr);
    EXPECT_EQ(Modulator().Mode, Adapter::YLFOMode::Pitch);
    EXPECT_EQ(TargetParameters(), (std::vector<int32_t>{mix, depth}));
    EXPECT_TRUE(Modulator().IsEnabled());
    EXPECT_EQ(box->GetStateValue(), 1);
    EXPECT_NEAR(Plugin().GetParameter(mix), 0.9, 1e-6);
    gui.display->SetPointer(0, 0, 0, 0);
}

TEST_F(LFOEditorTest, RangeModeAndFirstRangeDecideWhichRangeControlsAreEnabled)
{
    // Two targets are needed because the first one is itself the first range: it ignores
    // UseFirstRange, and its box stays disabled.
    Targets({mix, depth});
    LFOEditor editor(0, Modulator(), Plugin());
    // Interval uses both ends, UpAndDown uses the value and the depth, and FullRange the value
    // alone. In the last row the second target borrows the first range, so only the box that can
    // undo this stays enabled.
    const struct
    {
        int32_t target;
        Adapter::YRangeMode mode;
        bool firstRange;
        bool value, maxValue, depthControl, rangeMode, firstRangeBox;
    } cases[] = {
        {0, Adapter::YRangeMode::Interval, false, true, true, false, true, false},
        {0, Adapter::YRangeMode::UpAndDown, true, true, false, true, true, false},
        {1, Adapter::YRangeMode::Interval, false, true, true, false, true, true},
        {1, Adapter::YRangeMode::FullRange, false, true, false, true, true, true},
        {1, Adapter::YRangeMode::Interval, true, false, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        Adapter::YLFOParameter& target = *Modulator().Targets[c.target];
        target.RangeMode = c.mode;
        target.UseFirstRange = c.firstRange;
        editor.SelectedTarget = c.target;
        // The fields and the selection were written behind the window's back, so the controls show
        // the row's state only after this call.
        editor.UpdateParameterSettings(false);
        EXPECT_EQ(editor.ValueControl->Flags.Get(Enabled), c.value) << c.target << int(c.mode);
        EXPECT_EQ(editor.MaxValueControl->Flags.Get(Enabled), c.maxValue) << c.target << int(c.mode);
        EXPECT_EQ(editor.DepthControl->Flags.Get(Enabled), c.depthControl) << c.target << int(c.mode);
        EXPECT_EQ(editor.RangeModeSwitcher->Flags.Get(Enabled), c.rangeMode) << c.target << int(c.mode);
        EXPECT_EQ(editor.FirstRangeBox->Flags.Get(Enabled), c.firstRangeBox) << c.target << int(c.mode);
        EXPECT_EQ(YTestText(editor.ParameterButton->GetContent().GetText()),
                  YTestText(Plugin().GetParameterID(target.ParameterIndex)));
    }
    // The Value control shows and parses the target parameter's own text, clamped to 0 ... 1.
    editor.SelectedTarget = 0;
    editor.UpdateParameterSettings(false);
    auto* value = static_cast<YControlValue*>(editor.ValueControl);
    // The text comes from the plug-in's own formatting of 0.25 and is parsed back by the control.
    // The tolerance allows for the digits lost in the text.
    value->GetValue()->SetText(Plugin().GetParameterValueNameFrom01(mix, 0.25));
    EXPECT_NEAR(Modulator().Targets[0]->Value.number.value, 0.25, 1e-6);
}

TEST_F(LFOEditorTest, AddInsertsAfterTheSelectedTargetAndDeleteKeepsTheLastOne)
{
    Targets({mix, depth, cutoff});
    LFOEditor editor(0, Modulator(), Plugin());
    editor.ShowWindow();
    YModalScript script(gui);
    editor.SelectedTarget = 1;
    // SelectedTarget is a plain field; this call brings the controls in line with it before the
    // add.
    editor.UpdateParameterSettings(false);
    // The selector opens at the first parameter; OK takes it (the window is gone once it returns).
    std::string shown;
    auto ok = [&](YControl& window)
    {
        shown = YTestText(window.Id);
        script.Click(*Find(&window, "okbutton"));
    };
    // The script must be armed before the call, because OnAddParameter returns only once the modal
    // selector has been closed.
    script.Arm(ok);
    editor.OnAddParameter(nullptr);
    ASSERT_TRUE(script.ran);
    EXPECT_EQ(shown, "ParameterSelector");
    // The new target goes in at index 2, right after the selected index 1, and cutoff moves from 2
    // to 3. The 0 is the index of the first parameter, which the selector offered.
    EXPECT_EQ(TargetParameters(), (std::vector<int32_t>{mix, depth, 0, cutoff}));
    // The selection moves to the new target, in the field as well as in the list control.
    EXPECT_EQ(editor.SelectedTarget, 2);
    EXPECT_EQ(editor.TargetList->GetCurrentItem(), 2);
    EXPECT_EQ(editor.TargetList->GetItemCount(), 4);

    // Deleting the first target keeps its object, which takes the second's parameter.
    Adapter::YLFOParameter* first = Modulator().Targets[0];
    // From mix, depth, 0, cutoff the three deletes at index 0 leave depth, 0, cutoff, then 0,
    // cutoff, then cutoff alone.
    for (int32_t round = 0; round < 3; ++round)
    {
        editor.SelectedTarget = 0;
        editor.OnDeleteParameter(nullptr);
    }
    EXPECT_EQ(TargetParameters(), std::vector<int32_t>{cutoff});
    // The same object is still first although its original parameter was deleted, so pointers to
    // the first target stay valid across deletes.
    EXPECT_EQ(Modulator().Targets[0], first);
    // The last one stays: a message says why.
    script.Arm([&](YControl& window) { script.Return(window); });
    // With one target left the delete changes nothing and opens a modal message instead, which the
    // armed script closes.
    editor.OnDeleteParameter(nullptr);
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(TargetParameters(), std::vector<int32_t>{cutoff});
    // The window was shown and lives on the stack, so it is taken down before it goes out of
    // scope.
    editor.HandleWindowHidden();
}

TEST_F(LFOEditorTest, TheAudioTriggerEnablesItsThresholdsAndEveryProjectionPanelStartsCollapsed)
{
    LFOEditor editor(0, Modulator(), Plugin());
    ASSERT_NE(Find(editor.ModeContainer->pageArea->Children[2], "Mode"), nullptr);
    for (auto source : {Adapter::YLFOEnvelopeMode::MIDI, Adapter::YLFOEnvelopeMode::Audio})
    {
        // The handler gets no parameters and so has to read the trigger from the modulator, which
        // is why the field is set first. Going from MIDI to Audio covers both the disabled and the
        // enabled state.
        Modulator().EnvelopeTrigger = source;
        editor.OnEnvelopeModeChange(nullptr);
        const bool audio = source == Adapter::YLFOEnvelopeMode::Audio;
        for (YControl* control :
             {editor.ThresholdOnControl, editor.ThresholdOffControl, editor.EnvelopeRMSControl})
            EXPECT_EQ(control->Flags.Get(Enabled), audio) << YTestText(control->Id) << audio;
    }
    for (YControl* panel : {editor.FollowerProjection, editor.EnvelopeProjection, editor.RandomProjection})
        EXPECT_TRUE(panel->IsCollapsed());
    // The pitch page, index 4, is searched by id because the panel is reached through the page
    // rather than a member of the editor.
    EXPECT_TRUE(Find(editor.ModeContainer->pageArea->Children[4], "Detector")->IsCollapsed());
    EXPECT_FALSE(editor.AutoTunePanel->IsCollapsed());
    // This plug-in has a side-chain input: the follower, envelope and pitch pages offer it.
    EXPECT_NE(editor.SideChainBox, nullptr);
}

TEST_F(LFOEditorTest, ThePanelCaptionsAreTranslatedButTheProjectionKeepsItsName)
{
    auto* dictionary = new YTranslationDictionary;
    dictionary->Add("Project onto the LFO shape", "", "Auf die LFO-Form abbilden");
    dictionary->Add("Modulator shape", "", "Modulatorform");
    dictionary->Add("Rate", "", "Tempo");
    // The dictionary is global, so it must be in place before the editor is built and freed at the
    // end, or later tests would see translated captions.
    YTranslationDictionary::InstallGlobal(dictionary);
    {
        // The inner scope destroys the editor before the dictionary is freed.
        LFOEditor editor(0, Modulator(), Plugin());
        // The dictionary does hold an entry for this caption, so the unchanged text can't come
        // from a missing translation.
        for (YControl* panel :
             {editor.FollowerProjection, editor.EnvelopeProjection, editor.RandomProjection})
            EXPECT_EQ(YTestText(panel->Caption), "Project onto the LFO shape");
        EXPECT_EQ(YTestText(editor.SignalEditor->Caption), "Modulatorform");
        EXPECT_EQ(YTestText(editor.RateContainer->Caption), "Tempo");
    }
    YTranslationDictionary::FreeGlobal();
}

TEST_F(LFOEditorTest, TheModulatorShapeTakesTheCompactSectionGridInEveryEditorMode)
{
    // YEditorMode is global, so its value is saved here and put back after the loop for the tests
    // that follow.
    const int32_t saved = YEditorMode;
    for (int32_t mode = 0; mode < 3; ++mode)
    {
        YEditorMode = mode;
        LFOEditor editor(0, Modulator(), Plugin());
        // The compact grid: Shape and Custom shape, then Smoothness and Step sequencer.
        const std::array<YControl*, 4>& sections = editor.SignalEditor->sectionControls;
        ASSERT_NE(sections[2], nullptr);
        ASSERT_NE(sections[3], nullptr);
        const std::vector<YControl*>& row = sections[2]->Parent->Children;
        // Gives a control's position among its siblings, or the row's size when it isn't there. If
        // section 3 sat under another parent, its position would be too large and the comparison
        // below would fail.
        const auto at = [&](YControl* control)
        { return std::find(row.begin(), row.end(), control) - row.begin(); };
        EXPECT_LT(at(sections[3]), at(sections[2])) << mode;
    }
    YEditorMode = saved;
}

TEST(LFOEditorSideChainTest, APlugInWithoutSideChainInputOffersNoSideChainBox)
{
    // This test builds its own plug-in, since the fixture's has a side-chain input. The order of
    // the locals counts: the editor goes first, then the facade, then the window system, folders
    // and configuration.
    YEffectBaseConfiguration configuration;
    YPresetDataFolders folders;
    YHeadlessWindows gui;
    YEffectTestDSPObject::Options options;
    options.generator = true;
    auto facade = YMakeTestPlugin(options);
    ASSERT_NE(facade, nullptr);
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    // Checks the premise: with at most one input bus there is nothing a side-chain could come
    // from.
    ASSERT_LE(plugin.GetInputBusCount(), 1);
    LFOEditor editor(0, *plugin.LFOs[0], plugin);
    EXPECT_EQ(editor.SideChainBox, nullptr);
    EXPECT_EQ(Find(&editor, "SideChain"), nullptr);
}

TEST_F(LFOEditorTest, TheOpenerTogglesKeepsTheWindowWatchesItsEditorsAndEndsLearningInstead)
{
    Adapter::YLFO& m = Modulator(1);
    // With true as second argument the opener toggles: it returns the window when it shows it and
    // null when it hides it.
    auto* window = static_cast<LFOEditor*>(Plugin().OpenLFOEditor(1, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m.WatchedSignalEditor, window->SignalEditor);
    EXPECT_NE(m.WatchedADSREditor, nullptr);
    EXPECT_EQ(Plugin().OpenLFOEditor(1, true), nullptr);
    // Hiding must clear the pointers to the watched graph editors, while the window itself is kept
    // and comes back at the same address below.
    EXPECT_EQ(m.WatchedSignalEditor, nullptr);
    // The same window again, then closed by itself: the next toggle opens it.
    EXPECT_EQ(Plugin().OpenLFOEditor(1, true), window);
    // As the window's own close control does.
    window->PostOnClose();
    window->HandleWindowHidden();
    // Pumping handles the close that was posted above. Only then does the opener count the window
    // as closed, so that the next toggle opens it.
    gui.Pump();
    EXPECT_EQ(m.WatchedADSREditor, nullptr);
    EXPECT_EQ(Plugin().OpenLFOEditor(1, true), window);

    // A learning modulator's click ends its learning ("REC" goes) and opens nothing.
    Modulator(2).Recording = true;
    Plugin().UpdateModulatorButtons();
    // The click is spent on ending the recording, so the result is null although no window was
    // open. Modulator 2 then has its usual caption back, "Mod 3".
    EXPECT_EQ(Plugin().OpenLFOEditor(2, true), nullptr);
    EXPECT_FALSE(Modulator(2).Recording);
    EXPECT_EQ(YTestText(Plugin().GetModulatorButtonCaption(2)), "Mod 3");
    // After the release the modulator must no longer point into an editor that may be gone.
    Plugin().ReleaseSubSystemEditors();
    EXPECT_EQ(m.WatchedSignalEditor, nullptr);
    // Drops the plug-in here, while the fixture's window system is still alive.
    facade.reset();
}

TEST_F(LFOEditorTest, TheEnableButtonCapturesAndRestoresTheTargetValues)
{
    Targets({mix});
    Plugin().SetParameter(mix, false, 0.3);
    LFOEditor editor(0, Modulator(), Plugin());
    YOnItemParams<YCaptionButton*> click{nullptr, &editor, editor.EnableButton};
    // The handler doesn't flip the state itself: the test sets the new one first, and the handler
    // acts on what it finds.
    Modulator().Enabled.boolean.value = true;
    Plugin().OnModulatorEnableClick(&click);
    EXPECT_NEAR(Modulator().Targets[0]->ValueBackup, 0.3, 1e-9);
    // Stands for the modulator moving its target. Switching off must bring back the captured 0.3,
    // not keep 0.8.
    Plugin().SetParameter(mix, false, 0.8);
    Modulator().Enabled.boolean.value = false;
    Plugin().OnModulatorEnableClick(&click);
    EXPECT_NEAR(Plugin().GetParameter(mix), 0.3, 1e-9);
}

TEST_F(LFOEditorTest, TheTargetListChangesBesideBlocksOnAnotherThreadWithoutAllocatingThere)
{
    Targets({mix, depth});
    // The modulator, its copy of the state and the global switch are all on, so that the blocks
    // work with the target list while it changes.
    Modulator().Enabled.boolean.value = true;
    Modulator().EnabledCopy = 1;
    Plugin().LFOsEnabled = true;
    LFOEditor editor(0, Modulator(), Plugin());
    std::atomic<bool> stop{false};
    std::atomic<long> allocations{0};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            // The buffers are built before the probe, so their own allocations are not counted.
            YHostBuffers in(facade->GetInputBusCount(), 2, 256, 0.1f), out(1, 2, 256);
            // Counts this thread alone. The test thread allocates freely while it adds and deletes
            // targets.
            YAllocationProbe probe(YAllocationScope::ThisThread);
            while (!stop.load())
            {
                facade->ProcessBlock(in.Table(), out.Table(), 256, true);
                blocks.fetch_add(1);
            }
            // Stored before the thread ends and read after the join, so the count is complete when
            // it is checked.
            allocations = probe.Count();
        });
    for (int round = 0; round < 30; ++round)
    {
        {
            // The inner block releases the lock before the editor is called. Each round adds one
            // target and deletes the last one, so the list ends as it began.
            YLocker lock(Plugin().ModulatorTargetLock());
            Adapter::SetTargetParameter(Modulator().AddTarget(), cutoff, Plugin());
        }
        editor.UpdateParameterSettings(true);
        editor.SelectedTarget = Modulator().GetTargetCount() - 1;
        editor.OnDeleteParameter(nullptr);
    }
    // The thirty rounds may be over before the audio thread has really started. Waiting for ten
    // blocks ensures that the allocation count covers some processing.
    while (blocks.load() < 10)
        std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(TargetParameters(), (std::vector<int32_t>{mix, depth}));
    EXPECT_EQ(editor.TargetList->GetItemCount(), 2);
}

#ifdef Y_STYLES_FOLDER
TEST_F(LFOEditorTest, EveryPageInTheDefaultStyle)
{
    YTemporaryFolder home;
    // The user data folder is redirected before the fonts and the style load, which keeps the
    // pictures independent of the user's own settings.
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        Targets({mix, depth, cutoff});
        const char* names[] = {"modulator-normal", "modulator-follower", "modulator-envelope",
                               "modulator-random", "modulator-pitch"};
        for (int32_t page = 0; page < 5; ++page)
        {
            // Set before the window is built, so that it opens on the page to be pictured. The
            // page number is the mode's value.
            Modulator().Mode = Adapter::YLFOMode(page);
            LFOEditor window(0, Modulator(), Plugin());
            window.SetStyle(&style);
            window.ShowWindow();
            gui.Tick();
            const YHeadlessDisplay::Window* native =
                gui.display->FindWindow(gui.system->GetNativeWindow(&window));
            ASSERT_NE(native, nullptr);
            // The bitmap takes the native window's size because the copy below moves the raw
            // pixels in one piece, which needs both buffers to have the same layout.
            YBitmap shot({native->request.width, native->request.height});
            std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
            YSaveScreenshot(shot, names[page]);
            EXPECT_GE(window.Size.x, 300);
            window.HandleWindowHidden();
        }
    }
    YStopFontLibrary();
}
#endif

TEST_F(LFOEditorTest, F1OverTheSideChainBoxAndTheProjectionShowsTheirHelp)
{
    YShippedDocumentation documentation;
    YShotStyle style(gui);
    Modulator().Mode = Adapter::YLFOMode::Envelope; // the page "Follower"
    LFOEditor editor(0, Modulator(), Plugin());
    ASSERT_NE(editor.SideChainBox, nullptr);
    ASSERT_NE(editor.FollowerProjection, nullptr);
    // The panel starts collapsed; its Phase and Interval controls can only be pointed at once it
    // is open.
    editor.FollowerProjection->SetCollapsed(false);
    // With the flag set, the window would be centred instead of staying at the position given
    // next.
    editor.Flags.Clear(MoveToScreenCenter);
    editor.SetWindowPosition({10, 10});
    editor.ShowWindow();
    gui.Tick();
    YControl* enable = nullptr;
    // The loop keeps the last caption button's control, so the enable button has to be the last
    // one in the panel's caption.
    for (const auto& button : editor.FollowerProjection->CaptionButtons)
        enable = button->shownButton;
    ASSERT_NE(enable, nullptr);
    const struct
    {
        YControl* control;
        YVector2DT<int> at;
        const char* help;
    } cases[] = {
        {Find(editor.ModeContainer->pageArea->Children[1], "SideChain"),
         {-1, -1},
         "<name>Use side-chain</name> makes the any detection in follower or envelope modes use side-chain "
         "instead of regular input."},
        // The panel on its caption.
        {editor.FollowerProjection,
         {6, 4},
         "<name>Project onto the LFO shape panel</name> contains parameters of projection onto the LFO "
         "oscillator shape, which takes the value generated by the modulator and puts it onto the oscillator "
         "shape. This features is useful for several creative effects."},
        {enable,
         {-1, -1},
         "<name><img icon=enable> button</name> enables or disables the projection onto the LFO oscillator "
         "shape."},
        {Find(editor.FollowerProjection, "Phase"),
         {-1, -1},
         "<name>Phase</name> defines offset of zero on the signal curve. By default it is 75%, because when "
         "you "
         "look at common oscillator shapes, such as a sine or triangle, at position 75% its value is "
         "minimal. "
         "Then when you look at the right side, the value is growing up to the 25%, where it becomes "
         "maximum."},
        {Find(editor.FollowerProjection, "Interval"),
         {-1, -1},
         "<name>Interval</name> defines size of the interval from the oscillator shape in addition to "
         "<control>Phase</control>. As a result, phase defines where you start on the shape and interval "
         "specifies size of the window on the shape. Default value is 50% as for example sine grows from "
         "minimum to maximum on 50% of the period."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.help);
        ASSERT_NE(c.control, nullptr);
        // Looks for the text inside what F1 shows, so a heading or other text around it doesn't
        // matter.
        EXPECT_NE(YHelpUnderF1(gui, *c.control, c.at).find(c.help), std::string::npos);
    }
    editor.HandleWindowHidden();
}

TEST_F(LFOEditorTest, TheCopyAndPasteButtonsCarryAWholeModulatorToAnother)
{
    YShotStyle style(gui);
    Targets({mix, cutoff});
    Modulator(0).Mode = Adapter::YLFOMode::Random;
    Modulator(0).Frequency.number.value = 0.3;
    Modulator(0).Enabled.boolean.value = true;
    // The user's clicks on the shown caption buttons of the two windows.
    auto click = [&](LFOEditor& window, const char* id)
    {
        // Ids are compared until one matches. The return after the click matters, because falling
        // out of the loop is reported as a missing button.
        for (const auto& button : window.CaptionButtons)
            if (YTestText(button->id) == id)
            {
                ASSERT_NE(button->shownButton, nullptr) << id;
                YModalScript(gui).Click(*button->shownButton);
                gui.Pump();
                return;
            }
        ADD_FAILURE() << "no caption button " << id;
    };
    {
        // The source window is destroyed before the target window is built, so what is pasted
        // can't depend on the window it was copied from.
        LFOEditor source(0, Modulator(0), Plugin());
        source.ShowWindow();
        gui.Tick();
        click(source, "ModulatorCopy");
        source.HandleWindowHidden();
    }
    LFOEditor target(1, Modulator(1), Plugin());
    target.ShowWindow();
    gui.Tick();
    // Without this the later check of the mode would prove nothing, since the target might have
    // been on Random from the start.
    ASSERT_NE(Modulator(1).Mode, Adapter::YLFOMode::Random);
    click(target, "ModulatorPaste");
    EXPECT_EQ(Modulator(1).Mode, Adapter::YLFOMode::Random);
    EXPECT_DOUBLE_EQ(Modulator(1).Frequency.number.value, 0.3);
    EXPECT_TRUE(Modulator(1).Enabled.boolean.value);
    // Stops the test if the count is wrong, because the next lines index both targets.
    ASSERT_EQ(Modulator(1).GetTargetCount(), 2);
    EXPECT_EQ(Modulator(1).Targets[0]->ParameterIndex, mix);
    EXPECT_EQ(Modulator(1).Targets[1]->ParameterIndex, cutoff);
    // The window shows what was pasted: the targets' rows and the mode's tab.
    EXPECT_EQ(target.TargetList->GetItemCount(), 2);
    EXPECT_EQ(target.ModeContainer->tabSet->GetSelectedIndex(), int32_t(Adapter::YLFOMode::Random));
    target.HandleWindowHidden();
}
