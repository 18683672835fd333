// Tests of the MIDI settings window: names, start row and learning from MIDI delivered through the
// plug-in's input, rebinding on a row change, the list's check boxes, the Enable buttons and the opener.
#include "effectbase/editors/midi/ControllerEditor.h"

#include "core/YClipboard.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "effectbase/editors/modulators/YTargetTextValue.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/YScreenshotStyle.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"
#include "tests/gui/YFindControl.h"
#include "values/YValueEnum.h"
#include "values/YValueList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
class ControllerEditorTest : public YConfiguredPluginTest
{
protected:
    // Takes a message the whole way from the plug-in's input to the window. Learning works through
    // posted messages, so the records change only once Idle and then ProcessEvents have run; a
    // check placed before them would still see the old values. The second data byte may be left
    // out for messages that have just one.
    void Send(uint8_t status, uint8_t a, uint8_t b = 0)
    {
        const uint8_t message[4] = {status, a, b, 3};
        facade->ScheduleMIDIEvent(0, message);
        facade->Idle();
        YEventProcessor::GetGlobal().ProcessEvents();
    }
    // Gives the live record, so a write through it is seen by the plug-in and by an open window.
    // The index is not checked here; tests that need several rows assert the count first.
    YControllerAssignment& Record(int32_t i) { return *Plugin().Controllers[i]; }
    YNoteControllerAssignment& NoteRecord(int32_t i) { return *Plugin().NoteControllers[i]; }

    // The MIDI settings' presets live in a temporary user data folder.
    YPresetDataFolders folders;
    YHeadlessWindows gui;
};

class ControllerEditorPresetsTest : public ControllerEditorTest
{
protected:
    // The caption buttons' ids in order, "|" after each that ends a group.
    static std::string CaptionIds(const YControl& window)
    {
        // Builds a text such as "PresetNext PresetRandom| Copy Paste|": a space goes before each
        // id but the first, and the bar follows directly after the button that ends a group. Both
        // the order and the grouping can thus be compared as one string.
        std::string ids;
        for (const auto& button : window.CaptionButtons)
        {
            ids += (ids.empty() ? "" : " ") + YText(button->id);
            if (button->flags.Get(YPresetManagerCaptionButton::kGroupEnd))
                ids += "|";
        }
        return ids;
    }

    // Adds a MIDI settings preset named `name` whose first controller listens to `controller` on `channel`.
    static void AddPreset(ControllerEditor& window, const char* name, int32_t channel, int32_t controller)
    {
        // A preset is made from the plug-in's current settings, so the values are first written
        // into the live record. They stay there afterwards: a test that wants to see a load take
        // effect must change the record in between.
        YControllerAssignment& record = *window.Plugin->Controllers[0];
        record.Enabled.boolean.value = true;
        record.Channel = channel;
        record.Controller = controller;
        window.Presets.AddPreset(YString(name));
    }
};
} // namespace

TEST(ControllerEditorNamesTest, ChannelsAndControllerSourcesHaveTheirNames)
{
    // Index 0 stands for every channel and 1 to 16 for the MIDI channels. A message holds its
    // channel as 0 to 15, so a learned channel is the message's low four bits plus one.
    EXPECT_STREQ(ControllerEditor::ChannelNames[0], "All");
    EXPECT_STREQ(ControllerEditor::ChannelNames[16], "16");
    // Sources 0 to 127 are MIDI controller numbers, and 128 to 131 are the special sources for
    // messages that are not controllers. A number without a name keeps its three digits, with the
    // group's name in front where it belongs to one: 3 gives "Global 003" but 90 just "090".
    const struct
    {
        int32_t source;
        const char* name;
    } cases[] = {{0, "Global 000 Bank select"}, {3, "Global 003"},
                 {31, "User 031 Ctrl 10"},      {32, "032"},
                 {74, "Synth 074 Cut-off"},     {90, "090"},
                 {95, "Effects 095 Phaser"},    {119, "119"},
                 {127, "Action 127 Poly on"},   {128, "Special Aftertouch"},
                 {129, "Special Pitch-bend"},   {130, "Special Velocity (on & off)"},
                 {131, "Special Velocity (on)"}};
    for (const auto& c : cases)
        EXPECT_EQ(ControllerEditor::ControllerName(c.source), YString(c.name)) << c.source;
}

TEST(ControllerEditorNamesTest, TheRangeModeValueClampsTheIntItIsBuiltOver)
{
    const struct
    {
        int32_t held, clamped;
        const char* text;
    } cases[] = {{7, 4, "Interval"}, {-1, 0, "Up and down"}, {2, 2, "Up only"}};
    for (const auto& c : cases)
    {
        int32_t variable = c.held;
        // Building the value over the integer already writes the clamped number back into it: 7
        // becomes 4, the last mode, and -1 becomes 0. An integer out of range is thus corrected
        // before its text is asked for.
        YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YRangeMode> value{YValueRef<int32_t>(&variable)};
        EXPECT_EQ(variable, c.clamped) << c.held;
        EXPECT_EQ(value.GetText(), YString(c.text)) << c.held;
    }
}

TEST_F(ControllerEditorTest, TheStartRowAndLearnDecideWhatAnArrivingControllerAssigns)
{
    // The loop below writes records 0 to 3 without checking the index.
    ASSERT_GE(Plugin().Controllers.GetCount(), 4);
    // A start row of -1 means that no row was asked for: the list opens at row 0 and the wish to
    // learn is dropped. With a real row, the learn argument decides alone.
    const struct
    {
        int32_t startRow;
        bool learn;
        int32_t expectedRow;
        bool learning;
    } cases[] = {{3, true, 3, true}, {-1, true, 0, false}, {2, false, 2, false}};
    for (const auto& c : cases)
    {
        for (int32_t i = 0; i < 4; ++i)
        {
            // Each case starts from channel 0 and controller 1, which differ from the 2 and 74 the
            // message carries, so a record left alone can be told from one that learned.
            Record(i).Channel = 0;
            Record(i).Controller = 1;
        }
        // The window lives for one pass of the loop, so a learning window of an earlier case
        // cannot take the next message.
        ControllerEditor window(Plugin(), c.startRow, c.learn);
        EXPECT_EQ(window.ControllerList->GetCurrentItem(), c.expectedRow) << c.startRow;
        EXPECT_EQ(window.LearnControllers, c.learning) << c.startRow;
        EXPECT_EQ(window.ControllerLearnButton->GetValue(), c.learning) << c.startRow;
        // 0xB1 is a controller message on the second channel: the low bits are 1, stored as
        // channel 2. The controller number 74 is learned; the value 10 is not.
        Send(0xB1, 74, 10);
        EXPECT_EQ(Record(c.expectedRow).Channel, c.learning ? 2 : 0) << c.startRow;
        EXPECT_EQ(Record(c.expectedRow).Controller, c.learning ? 74 : 1) << c.startRow;
    }
}

TEST_F(ControllerEditorTest, PressureBendAndNotesLearnAsTheirSpecialSources)
{
    ControllerEditor window(Plugin(), 1, true);
    // The low four bits plus one give the channel: 0xD3 is channel pressure on 4, 0xE0 pitch-bend
    // on 1, and 0x95 a note-on on 6. The note-on is learned as 131, velocity of note-ons, and not
    // as 130, which covers note-offs too.
    const struct
    {
        uint8_t status, a, b;
        int32_t channel, source;
    } cases[] = {{0xD3, 40, 0, 4, 128}, {0xE0, 0, 70, 1, 129}, {0x95, 60, 90, 6, 131}};
    // The same row takes all three messages in turn, so learning stays on after an assignment and
    // the latest message wins.
    for (const auto& c : cases)
    {
        Send(c.status, c.a, c.b);
        EXPECT_EQ(Record(1).Channel, c.channel) << int(c.status);
        EXPECT_EQ(Record(1).Controller, c.source) << int(c.status);
    }
}

TEST_F(ControllerEditorTest, OneMessageAssignsBothTheRecordAndThePresetSwitchTriggerWhenBothLearn)
{
    // Held by reference so that the checks below see what the plug-in stores; the fields are read
    // with load().
    auto& trigger = Plugin().PreviousNextPresetController;
    trigger.channel = 0;
    trigger.controller = 0;
    ControllerEditor window(Plugin(), 2, true);
    ASSERT_NE(window.PresetSwitchTriggerPanel, nullptr);
    // The two learn flags are independent of each other: setting this one leaves the record's
    // learning on, and a single message then serves both.
    window.LearnPresetSwitch = true;
    // The trigger listened to "All"; learning takes the message's own channel.
    Send(0xEA, 0, 64);
    // 0xEA is a pitch-bend whose low bits are 10, hence channel 11 and source 129 in both places.
    EXPECT_EQ(Record(2).Channel, 11);
    EXPECT_EQ(Record(2).Controller, 129);
    EXPECT_EQ(trigger.channel.load(), 11);
    EXPECT_EQ(trigger.controller.load(), 129);
    // With the record's learning off, controller 7 reaches only the trigger, and the record keeps
    // the pitch-bend source it had.
    window.LearnControllers = false;
    Send(0xB0, 7, 64);
    EXPECT_EQ(Record(2).Controller, 129);
    EXPECT_EQ(trigger.controller.load(), 7);
}

TEST_F(ControllerEditorTest, ThePresetSwitchTabPublishesItsEnableAndTakesTheFolderAsTyped)
{
    // Starts switched off so that the click has a change to publish.
    Plugin().PreviousNextPresetController.enabled = false;
    ControllerEditor window(Plugin(), -1, false);
    window.PresetSwitchEnableButton->Click(nullptr, true);
    EXPECT_TRUE(Plugin().PreviousNextPresetController.enabled.load());
    // The outer spaces must survive and the empty text must be taken as it is: the folder name is
    // neither trimmed nor replaced by a default.
    for (const char* text : {" Live set ", ""})
    {
        // What a user's edit reports: the change of the edit's text.
        window.FolderEdit->SetText(YString(text));
        window.FolderEdit->ExecuteOnChange();
        EXPECT_EQ(Plugin().ProgramChangeFolder, YString(text));
    }
}

TEST_F(ControllerEditorTest, TheProgramChangeEnableButtonPublishesTheSwitch)
{
    for (const bool on : {true, false})
    {
        // The plug-in starts with the opposite of what the click sets, and the window is built
        // after that, so both directions are seen as real changes.
        Plugin().ProgramChangeSelectsPresets = !on;
        ControllerEditor window(Plugin(), -1, false);
        window.ProgramChangeEnableButton->Click(nullptr, on);
        EXPECT_EQ(Plugin().ProgramChangeSelectsPresets.load(), on);
    }
}

TEST_F(ControllerEditorTest, WithoutPresetSwitchingThereIsNoPresetSwitchTab)
{
    // Must be set before the window is built, because the constructor decides which tabs exist.
    Plugin().PresetSwitchingEnabled = false;
    ControllerEditor window(Plugin(), -1, false);
    // Without the tab its controls are null, so code that uses these pointers has to check them
    // first. The two tabs that remain are those of the controllers and the notes.
    EXPECT_EQ(window.PresetSwitchTriggerPanel, nullptr);
    EXPECT_EQ(window.FolderEdit, nullptr);
    EXPECT_EQ(window.Tabs->tabSet->GetTabCount(), 2);
}

TEST_F(ControllerEditorTest, AKeyLearnedOnTheNotesTabGivesItsChannelAndNote)
{
    ASSERT_GE(Plugin().NoteControllers.GetCount(), 3);
    ControllerEditor window(Plugin(), -1, false);
    // The row is set with false as second argument, and the test calls Actualise itself to bring
    // the window to the new row. The row change test passes true instead and lets the event queue
    // do it.
    window.NoteControllerList->SetCurrentItem(2, false);
    window.Actualise();
    Send(0x94, 64, 100);
    // 48 is the note this record starts with; the first key must leave it alone.
    EXPECT_EQ(NoteRecord(2).Note, 48) << "learning is off";
    window.LearnNoteControllers = true;
    Send(0x94, 64, 100);
    // 0x94 has 4 in its low bits, stored as channel 5, and the first data byte, 64, is the note.
    // The velocity of 100 is not part of what is learned.
    EXPECT_EQ(NoteRecord(2).Channel, 5);
    EXPECT_EQ(NoteRecord(2).Note, 64);
}

TEST_F(ControllerEditorTest, ARowChangeRebindsTheControlsToTheNewRecord)
{
    ControllerEditor window(Plugin(), 0, false);
    window.ControllerList->SetCurrentItem(2, true);
    // The rebinding to row 2 waits in the event queue. Without this call the entries below would
    // still go to the record of row 0.
    YEventProcessor::GetGlobal().ProcessEvents();
    // What a user's entry in each switcher does: its value changes, then the switcher reports it.
    const struct
    {
        // Each entry pairs the value object with the id of the switcher that reports it. The
        // lower-case "up only" shows that the mode's text is matched without regard to case.
        YValue* value;
        const char* id;
        const char* text;
    } entries[] = {{window.ControllerChannel, "Channel", "7"},
                   {window.ControllerNumber, "Controller", "Synth 071 Resonance"},
                   {window.ControllerRangeMode, "RangeMode", "up only"}};
    for (const auto& entry : entries)
    {
        entry.value->SetValueText(YString(entry.text));
        // The search starts at the Controllers panel and not at the window, because the two panels
        // share ids, "MaxValue" for one.
        YControl* switcher = YFindControlById(window.ControllersPanel, entry.id);
        ASSERT_NE(switcher, nullptr) << entry.id;
        switcher->ExecuteOnChange();
    }
    // The Depth control edits its copy, then reports it; only then does the record change.
    window.ControllerDepth->SetValue01(0.5);
    EXPECT_DOUBLE_EQ(Record(2).Range.number.value, 1.0);
    YControl* depth = YFindControlById(window.ControllersPanel, "Depth");
    ASSERT_NE(depth, nullptr);
    depth->ExecuteOnChange();
    EXPECT_EQ(Record(2).Channel, 7);
    EXPECT_EQ(Record(2).Controller, 71);
    EXPECT_EQ(Record(2).RangeMode, YAudioEffectPluginToAudioPluginAdapter::YRangeMode::UpOnly);
    EXPECT_DOUBLE_EQ(Record(2).Range.number.value, 0.5);
    // Row 0, where the window started, still has its initial channel and controller: the edits
    // went to the new row alone.
    EXPECT_EQ(Record(0).Channel, 0);
    EXPECT_EQ(Record(0).Controller, 1);
    EXPECT_EQ(window.ControllerParameterButton->GetContent().GetText(), Record(2).ParameterName);
}

TEST_F(ControllerEditorTest, TheValueTextsAreTheEditorsTextsOfTheTargetAndTypedTextGoesThroughIt)
{
    ControllerEditor window(Plugin(), 1, false);
    window.NoteControllerList->SetCurrentItem(1, false);
    window.Actualise();
    // The targets are changed after the window has bound its controls, so the texts below must
    // follow the record's parameter at the moment they are asked for, not one remembered from the
    // binding.
    Record(1).ParameterIndex = cutoff;
    NoteRecord(1).ParameterIndex = cutoff;
    const struct
    {
        ControllerEditor::NumberValue* value;
        YPluginParameterDescriptor& field;
    } cases[] = {{window.ControllerValueValue, Record(1).Value},
                 {window.ControllerMaxValue, Record(1).MaxValue},
                 {window.NoteMinValue, NoteRecord(1).Value},
                 {window.NoteMaxValue, NoteRecord(1).MaxValue}};
    for (const auto& c : cases)
    {
        // A number without a text function of its own reads as the generic panel shows it, not as the
        // host's raw text.
        c.field.number.value = 0.5;
        // The field holds a position from 0 to 1, and the text is what the cutoff parameter reads
        // at that position, so the same 0.5 would read differently with another target.
        EXPECT_EQ(YTestText(c.value->GetText()), "10010.0000");
        // An empty typed text only asks for the text.
        c.value->SetText(YString());
        EXPECT_EQ(c.field.number.value, 0.5);
        // The typed text is made by the same formatter the values use, as if a user had typed back
        // what the window shows for 0.25.
        const YString typed = YTargetTextValue::ParameterText(Plugin(), cutoff, 0.25);
        c.value->SetText(typed);
        // The text has a limited number of digits, so parsing it may miss 0.25 slightly. The field
        // is therefore compared with the parsed number, exactly, and only the parsed number is
        // held against 0.25 with a tolerance.
        const double parsed = Plugin().ParseParameterValueName(cutoff, typed);
        EXPECT_NEAR(parsed, 0.25, 1e-3);
        EXPECT_EQ(c.field.number.value, parsed);
        // The previous value has to move along with the new one, so the two are equal after an
        // entry.
        EXPECT_EQ(c.field.number.previous, parsed);
    }
}

TEST_F(ControllerEditorTest, ACancelledParameterChoiceLeavesTheRecordAndTheButton)
{
    // Nobody answers the selector: its modal run ends as cancelled.
    gui.system->SetModalIdleLimit(20);
    // The style is declared before the window, so it outlives the window that points to it.
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    ControllerEditor window(Plugin(), 2, false);
    window.SetStyle(&style);
    Record(2).ParameterIndex = mix;
    Record(2).ParameterName = Plugin().GetParameterID(mix);
    // The record was given its target behind the window's back; this refresh puts the name on the
    // Parameter button before its text is remembered.
    window.Actualise();
    window.ShowWindow();
    gui.Tick();
    const struct
    {
        YButton* button;
        const char* tab;
    } cases[] = {{window.ControllerParameterButton, "Controllers"}, {window.NoteParameterButton, "Notes"}};
    for (const auto& c : cases)
    {
        // The comparison gives 0 for the Controllers button and 1 for the Notes button, which are
        // the indices of their tabs. The button must be on the shown tab before it is clicked.
        window.Tabs->tabSet->SetSelectedValue(YValueRef<int32_t>(c.button == window.NoteParameterButton),
                                              true);
        gui.Tick();
        const YString before = c.button->GetContent().GetText();
        c.button->Click(0, 0);
        // The selector runs inside Pump, not inside Click. It ends when the idle limit is reached,
        // and the events it leaves behind are handled before the text is compared.
        gui.Pump();
        YEventProcessor::GetGlobal().ProcessEvents();
        EXPECT_EQ(c.button->GetContent().GetText(), before) << c.tab;
    }
    EXPECT_EQ(Record(2).ParameterIndex, mix);
    EXPECT_EQ(Record(2).ParameterName, Plugin().GetParameterID(mix));
    EXPECT_EQ(NoteRecord(0).ParameterName, window.NoteParameterButton->GetContent().GetText());
    // The window was shown by the test, so the test also hides it before the window and the style
    // go out of scope.
    window.HandleWindowHidden();
}

TEST_F(ControllerEditorTest, ACheckToggledInTheListSwitchesTheRecordAndKeepsTheCurrentRow)
{
    ControllerEditor window(Plugin(), 1, false);
    // Row 5 is not the current row, which tells a toggle that acts on its own item from one that
    // acts on the selection.
    Record(5).Enabled.boolean.value = false;
    window.ControllerList->ToggleItemCheck(5, true);
    EXPECT_TRUE(Record(5).Enabled.boolean.value);
    EXPECT_EQ(window.ControllerList->GetCurrentItem(), 1);
    window.ControllerList->ToggleItemCheck(5, true);
    EXPECT_FALSE(Record(5).Enabled.boolean.value);
    // The row reads the record: a change elsewhere shows at once.
    Record(6).Enabled.boolean.value = true;
    // The flags may hold more than the check, so the mask picks out the check's part before it is
    // compared.
    EXPECT_EQ(uint8_t(window.ControllerList->GetItem(6)->Flags) & YItemCheckMask, 1);
}

TEST_F(ControllerEditorTest, TheEnableButtonsDecideWhetherThePanelsChildrenAreEnabled)
{
    for (bool on : {false, true})
    {
        // The two panels get opposite states, so a button wired to the other panel's flag would
        // fail in both passes.
        Plugin().ControllersEnabled = on;
        Plugin().NoteControllersEnabled = !on;
        ControllerEditor window(Plugin(), -1, false);
        EXPECT_EQ(window.ControllersPanel->Flags.Get(ContentEnabled), on);
        EXPECT_EQ(window.NotesPanel->Flags.Get(ContentEnabled), !on);
        // A click publishes the button's state into the flag the MIDI input reads.
        window.ControllersEnableButton->Click(nullptr, !on);
        window.NoteControllersEnableButton->Click(nullptr, on);
        EXPECT_EQ(Plugin().ControllersEnabled, !on);
        EXPECT_EQ(Plugin().NoteControllersEnabled, on);
        // The panel follows the click at once, without a refresh of the window.
        EXPECT_EQ(window.ControllersPanel->Flags.Get(ContentEnabled), !on);
    }
}

TEST_F(ControllerEditorTest, TheMIDIButtonTogglesAndASettingsCommandOnlyBringsItToTheFront)
{
    std::unique_ptr<YWindow> editor = gui.MakeWindow({10, 10}, {400, 300});
    // The plug-in gets a plain pointer and the test keeps the ownership, so this window has to
    // outlive the plug-in, which is reset at the end of the test.
    Plugin().editorControl = editor.get();
    // The last argument asks for a toggle: true opens a closed window and closes an open one,
    // returning null. With false an open window stays open and the same pointer comes back.
    YControl* first = Plugin().OpenMIDIEditor(-1, false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, YString("MIDI_Settings"));
    EXPECT_EQ(Plugin().OpenMIDIEditor(-1, false, false), first);
    EXPECT_EQ(Plugin().OpenMIDIEditor(-1, false, true), nullptr);
    EXPECT_EQ(Plugin().ShownMIDIEditor, nullptr);
    YControl* second = Plugin().OpenMIDIEditor(-1, false, true);
    ASSERT_NE(second, nullptr);
    // Two members follow the window: KeptMIDIEditor owns it, while ShownMIDIEditor points to it
    // only for as long as it is on screen.
    EXPECT_EQ(Plugin().KeptMIDIEditor.get(), second);
    // Closed by its own close control: the next toggle opens again.
    second->OnCloseButton();
    // Closing through the window's own control takes effect in the message loop, so
    // ShownMIDIEditor is checked after the pump.
    gui.Pump();
    EXPECT_EQ(Plugin().ShownMIDIEditor, nullptr);
    EXPECT_NE(Plugin().OpenMIDIEditor(-1, false, true), nullptr);
    // Loading settings releases the window; the next click builds a new one.
    Plugin().ReleaseSubSystemEditors();
    // Both members are null now. The pointers returned by the earlier calls must not be used after
    // this point.
    EXPECT_EQ(Plugin().ShownMIDIEditor, nullptr);
    EXPECT_EQ(Plugin().KeptMIDIEditor, nullptr);
    EXPECT_NE(Plugin().OpenMIDIEditor(3, true, true), nullptr);
    // The plug-in object deletes the shown window with itself.
    facade.reset();
}

TEST_F(ControllerEditorPresetsTest, TheCaptionCarriesThePresetBarThenCopyAndPaste)
{
    const std::filesystem::path wordList = YText(YPresetManagerBase::GetWordListPath());
    const struct
    {
        bool wordList;
        const char* ids;
    } cases[] = {
        {false, "PresetsButton PresetPrevious PresetNext PresetRandom| Copy Paste|"},
        {true, "PresetsButton PresetPrevious PresetNext PresetRandom PresetSave PresetCreate| Copy Paste|"}};
    for (const auto& c : cases)
    {
        // The case without the list has to come first: the file stays in the folder once it is
        // written. The save and create buttons depend on whether the list is there when a window
        // is built.
        if (c.wordList)
        {
            // Opening a file for writing does not create its folders, so they are made first.
            std::filesystem::create_directories(wordList.parent_path());
            // The stream is a temporary, destroyed at the end of this statement, so the words are
            // on disk before the window is built.
            std::ofstream(wordList) << "quiet\nriver\n";
        }
        ControllerEditor window(Plugin(), -1, false);
        EXPECT_EQ(CaptionIds(window), c.ids);
    }
}

TEST_F(ControllerEditorPresetsTest, WithoutRecordsOrPresetsTheWindowHasOnlyItsBarsAndOK)
{
    // The records are moved aside, not deleted, and go back at the end. The inner block destroys
    // the window before that, so no window built without records meets the restored ones.
    auto controllers = std::move(Plugin().Controllers);
    auto notes = std::move(Plugin().NoteControllers);
    Plugin().PresetSwitchingEnabled = false;
    {
        // Asks for row 3 and for learning although there are no rows; both wishes must be dropped
        // without touching a record.
        ControllerEditor window(Plugin(), 3, true);
        EXPECT_EQ(window.Tabs->tabSet->GetTabCount(), 0);
        EXPECT_EQ(window.ControllerList, nullptr);
        EXPECT_FALSE(window.LearnControllers);
        EXPECT_EQ(CaptionIds(window), "PresetsButton PresetPrevious PresetNext PresetRandom| Copy Paste|");
        ASSERT_NE(window.DialogButtons.ok, nullptr);
        // A controller message with no record to take it has to pass without effect; there is
        // nothing to compare afterwards.
        Send(0xB0, 74, 10);
    }
    Plugin().Controllers = std::move(controllers);
    Plugin().NoteControllers = std::move(notes);
}

TEST_F(ControllerEditorPresetsTest, ThePresetsButtonShowsTheLastPresetLoadedAcrossWindows)
{
    {
        ControllerEditor window(Plugin(), -1, false);
        // Before any load the button shows its general text and the standard icon; after a load
        // the preset's name replaces the text.
        const YContentData& fresh = window.Presets.CaptionButton->content.GetData();
        EXPECT_EQ(window.Presets.CaptionButton->content.GetText(), YString("Presets"));
        EXPECT_EQ(fresh.imageKind, int32_t(YContentData::ImageStdIcon));
        EXPECT_EQ(fresh.image.id, YParseStdIcon(YString("presets")));
        AddPreset(window, "Pads", 2, 20);
        AddPreset(window, "Knobs", 3, 30);
        ASSERT_TRUE(window.Presets.StepPreset(&window, 1));
    }
    // The first window is gone by now, so the name can come only from the identity the plug-in
    // keeps, which outlives its windows.
    ControllerEditor reopened(Plugin(), -1, false);
    EXPECT_EQ(reopened.Presets.CaptionButton->content.GetText(), YString("Pads"));
    EXPECT_EQ(Plugin().ControllersPresetIdentity.Name, YString("Pads"));
}

TEST_F(ControllerEditorPresetsTest, LoadingAPresetWhileOpenShowsTheLoadedValuesInTheBoundControls)
{
    ControllerEditor window(Plugin(), 0, false);
    AddPreset(window, "Wheel", 5, 74);
    // Storing the preset left 5 and 74 in the record; other values are written over them so that
    // the load has something to change.
    Record(0).Channel = 9;
    Record(0).Controller = 1;
    ASSERT_TRUE(YAudioEffectPluginToAudioPluginAdapter::LoadPresetByIndex(window.Presets, &window, 0));
    EXPECT_EQ(Record(0).Channel, 5);
    // The test makes no refresh of its own between the load and these texts: loading through the
    // window has to update the bound controls itself.
    EXPECT_EQ(window.ControllerChannel->GetText(), YString("5"));
    EXPECT_EQ(window.ControllerNumber->GetText(), YString("Synth 074 Cut-off"));
}

TEST_F(ControllerEditorPresetsTest, CopyAndPasteCarryTheConfigurationWithoutAskingForAName)
{
    ControllerEditor window(Plugin(), 0, false);
    Record(0).Channel = 4;
    Record(0).Controller = 71;
    Record(0).Enabled.boolean.value = true;
    ASSERT_TRUE(window.Presets.ClipboardCopy());
    // The record is changed between copy and paste, so the old values can return only through the
    // clipboard.
    Record(0).Channel = 1;
    Record(0).Controller = 2;
    ASSERT_TRUE(window.Presets.ClipboardPaste());
    EXPECT_EQ(Record(0).Channel, 4);
    EXPECT_EQ(Record(0).Controller, 71);
    // As with a loaded preset, pasting also has to refresh the controls already bound to the
    // record.
    EXPECT_EQ(window.ControllerNumber->GetText(), YString("Synth 071 Resonance"));
}

TEST_F(ControllerEditorPresetsTest, AWindowBuiltHiddenForTheFirstPresetOpensAtTheMIDIButtonsFirstClick)
{
    std::unique_ptr<YWindow> editor = gui.MakeWindow({10, 10}, {400, 300});
    Plugin().editorControl = editor.get();
    {
        ControllerEditor window(Plugin(), -1, false);
        // This window serves only to store a preset and is destroyed at the end of the block. The
        // record's channel is then set to 0 so that the 6 must come from the load.
        AddPreset(window, "First", 6, 16);
    }
    Record(0).Channel = 0;
    ASSERT_TRUE(Plugin().LoadFirstControllerPreset());
    EXPECT_EQ(Record(0).Channel, 6);
    // Loading builds a window but leaves it hidden, so it is kept without being shown.
    EXPECT_EQ(Plugin().ShownMIDIEditor, nullptr);
    ASSERT_NE(Plugin().KeptMIDIEditor, nullptr);
    // The toggle goes by the shown window, not by the kept one. If a kept but hidden window
    // counted as open, the first click would seem to do nothing.
    YControl* shown = Plugin().OpenMIDIEditor(-1, false, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Plugin().ShownMIDIEditor, shown);
    // While shown, the first preset loads through the shown window and keeps it open.
    EXPECT_TRUE(Plugin().LoadFirstControllerPreset());
    // The same pointer shows that the second load neither closed the window nor replaced it with a
    // new one.
    EXPECT_EQ(Plugin().ShownMIDIEditor, shown);
    facade.reset();
}

#ifdef Y_STYLES_FOLDER
TEST_F(ControllerEditorTest, TheWindowOnEachTabInTheDefaultStyle)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    // The font library is started before the style and the windows and stopped after the inner
    // block has destroyed them.
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        Plugin().ControllersEnabled = true;
        Record(0).Enabled.boolean.value = true;
        const char* names[] = {"controllers-learning", "notes", "preset-switch"};
        // Copies what the display holds for a window into a picture file. The assertion inside
        // returns from this lambda only, so when the native window is not found the picture is
        // left out and the test continues as failed.
        const auto shoot = [&](YControl& shown, const std::string& name)
        {
            const YHeadlessDisplay::Window* native =
                gui.display->FindWindow(gui.system->GetNativeWindow(&shown));
            ASSERT_NE(native, nullptr);
            YBitmap shot({native->request.width, native->request.height});
            // Copies as many bytes as the display holds, so the bitmap must have the native
            // window's size and the same pixel format.
            std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
            YSaveScreenshot(shot, "midisettings-" + name);
        };
        for (int32_t tab = 0; tab < 3; ++tab)
        {
            // Only the first tab's window learns, in keeping with the name of its picture.
            ControllerEditor window(Plugin(), 0, tab == 0);
            window.SetStyle(&style);
            window.Tabs->tabSet->SetSelectedValue(YValueRef<int32_t>(tab), true);
            window.ShowWindow();
            // The tick lets the window paint; the picture is taken from the painted pixels.
            gui.Tick();
            shoot(window, names[tab]);
            EXPECT_GE(window.Size.x, 600);
            window.HandleWindowHidden();
        }
        // Its preset window, over a window whose presets button names the preset loaded.
        ControllerEditor window(Plugin(), 0, false);
        window.SetStyle(&style);
        for (const char* name : {"Pads", "Knobs", "Faders"})
            window.Presets.AddPreset(YString(name));
        ASSERT_TRUE(window.Presets.StepPreset(&window, 1));
        window.ShowWindow();
        gui.Tick();
        EXPECT_EQ(window.Presets.CaptionButton->content.GetText(), YString("Pads"));
        shoot(window, "preset-loaded");
        // The preset window is a window of its own: it gets the style separately, needs its own
        // tick to paint, and is hidden before the window it was opened from.
        YControl* presets = window.Presets.OpenPresetWindow(&window, true);
        ASSERT_NE(presets, nullptr);
        presets->SetStyle(&style);
        gui.Tick();
        shoot(*presets, "presets");
        presets->HandleWindowHidden();
        window.HandleWindowHidden();
    }
    YStopFontLibrary();
}
#endif

namespace
{
// The layouts of a panel in order, each with its controls' ids: "grid2[a b] top[c]".
std::string DescribeLayouts(const YControl& panel)
{
    std::string text;
    for (const auto& layout : panel.Layouts)
    {
        if (!text.empty())
            text += " ";
        // The order of the layouts and of the controls within them is part of the text. A layout
        // of another type becomes "other", which matches none of the expected texts and so fails
        // the test instead of being passed over.
        if (const auto* grid = dynamic_cast<const YLayoutGrid*>(layout.get()))
            text += "grid" + std::to_string(grid->GetColumns());
        else if (dynamic_cast<const YLayoutTop*>(layout.get()) != nullptr)
            text += "top";
        else
            text += "other";
        text += "[";
        for (size_t i = 0; i < layout->GetControls().size(); ++i)
            text += (i > 0 ? " " : "") + YTestText(layout->GetControls()[i]->Id);
        text += "]";
    }
    return text;
}
} // namespace

TEST_F(ControllerEditorTest, TheValuesPanelsGiveKnobsTheirOwnGridsAndInvertARowOfItsOwn)
{
    struct Case
    {
        YEditorModeKind mode;
        const char* controllers;
        const char* notes;
    };
    // Eight controls in two columns make four rows, each with a label and its control. Sliders and
    // buttons share this arrangement. Knobs appear without separate label controls, in a grid of
    // their own.
    const char* const labelledControllers = "grid2[ValueLabel Value MaxValueLabel MaxValue DepthLabel Depth "
                                            "RangeModeLabel RangeMode] top[Invert]";
    const char* const labelledNotes = "grid2[ModeLabel Mode MinValueLabel MinValue MaxValueLabel MaxValue]";
    const Case cases[] = {
        {YEditorModeKind::Sliders, labelledControllers, labelledNotes},
        {YEditorModeKind::Buttons, labelledControllers, labelledNotes},
        {YEditorModeKind::Knobs, "grid6[Value MaxValue Depth] grid2[RangeModeLabel RangeMode] top[Invert]",
         "grid2[ModeLabel Mode] grid4[MinValue MaxValue]"},
    };
    // The editor mode is global and would carry over into later tests, so it is saved here and put
    // back at the end.
    const int32_t saved = YEditorMode;
    for (const Case& c : cases)
    {
        // Set before the window is built, since the constructor creates the layouts according to
        // the mode.
        YEditorMode = int32_t(c.mode);
        ControllerEditor window(Plugin(), 0, false);
        const YControl* controllers = YFindControlById(window.ControllersPanel, "Values");
        const YControl* notes = YFindControlById(window.NotesPanel, "Values");
        ASSERT_NE(controllers, nullptr);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(DescribeLayouts(*controllers), c.controllers) << int(c.mode);
        EXPECT_EQ(DescribeLayouts(*notes), c.notes) << int(c.mode);
    }
    YEditorMode = saved;
}

#ifdef Y_STYLES_FOLDER
TEST_F(ControllerEditorTest, InKnobModeTheRangeModeAndInvertSitBelowTheKnobsAndTheNoteKnobsSideBySide)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    const int32_t saved = YEditorMode;
    // The mode has to be in place before the windows in the loop are built; the old one returns
    // after the last of them is gone.
    YEditorMode = int32_t(YEditorModeKind::Knobs);
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        const char* names[] = {"knobs-controllers", "knobs-notes"};
        for (int32_t tab = 0; tab < 2; ++tab)
        {
            ControllerEditor window(Plugin(), 0, false);
            window.SetStyle(&style);
            window.Tabs->tabSet->SetSelectedValue(YValueRef<int32_t>(tab), true);
            window.ShowWindow();
            gui.Tick();
            const YHeadlessDisplay::Window* native =
                gui.display->FindWindow(gui.system->GetNativeWindow(&window));
            ASSERT_NE(native, nullptr);
            YBitmap shot({native->request.width, native->request.height});
            std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
            YSaveScreenshot(shot, std::string("midisettings-") + names[tab]);
            // Gives a control's rectangle in window coordinates, so controls of different parents
            // can be compared. It uses EXPECT because the lambda returns a value, which ASSERT
            // does not allow. An unknown id fails the test and yields an empty rectangle instead
            // of a null access.
            const auto rect = [&](YControl* panel, const char* id)
            {
                YControl* control = YFindControlById(panel, id);
                EXPECT_NE(control, nullptr) << id;
                return control != nullptr ? control->GetWindowRect() : YRectT<int>{};
            };
            if (tab == 0)
            {
                const YRectT<int> value = rect(window.ControllersPanel, "Value");
                const YRectT<int> depth = rect(window.ControllersPanel, "Depth");
                const YRectT<int> range = rect(window.ControllersPanel, "RangeMode");
                const YRectT<int> invert = rect(window.ControllersPanel, "Invert");
                // Equal tops mean one row of knobs. The range mode must start below the knobs'
                // bottom edge, and Invert below the range mode.
                EXPECT_EQ(value.top, depth.top);
                EXPECT_GT(range.top, value.bottom);
                EXPECT_GT(invert.top, range.bottom);
            }
            else
            {
                const YRectT<int> mode = rect(window.NotesPanel, "Mode");
                const YRectT<int> low = rect(window.NotesPanel, "MinValue");
                const YRectT<int> high = rect(window.NotesPanel, "MaxValue");
                // On the Notes tab the order is the other way round: the mode comes first and the
                // two knobs follow below it, side by side without overlapping.
                EXPECT_GT(low.top, mode.bottom);
                EXPECT_EQ(low.top, high.top);
                EXPECT_GT(high.left, low.right);
            }
            window.HandleWindowHidden();
        }
    }
    YEditorMode = saved;
    YStopFontLibrary();
}
#endif

#ifdef Y_STYLES_FOLDER
TEST_F(ControllerEditorTest, EveryEnableButtonStandsApartFromTheCaptionButtonsRightOfIt)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        for (int32_t tab = 0; tab < 3; ++tab)
        {
            ControllerEditor window(Plugin(), 0, false);
            window.SetStyle(&style);
            window.Tabs->tabSet->SetSelectedValue(YValueRef<int32_t>(tab), true);
            window.ShowWindow();
            gui.Tick();
            if (tab == 2)
            {
                const YHeadlessDisplay::Window* native =
                    gui.display->FindWindow(gui.system->GetNativeWindow(&window));
                ASSERT_NE(native, nullptr);
                YBitmap shot({native->request.width, native->request.height});
                std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
                YSaveScreenshot(shot, "midisettings-preset-switch-gaps");
            }
            // The first two tabs have one Enable button each, while the third has two: one for the
            // preset switch and one for the program change.
            std::vector<YCaptionButtonEnable*> buttons;
            if (tab == 0)
                buttons = {window.ControllersEnableButton};
            else if (tab == 1)
                buttons = {window.NoteControllersEnableButton};
            else
                buttons = {window.PresetSwitchEnableButton, window.ProgramChangeEnableButton};
            for (YCaptionButtonEnable* button : buttons)
            {
                ASSERT_NE(button, nullptr) << tab;
                // The caption button describes the button; shownButton is the control that stands
                // for it on screen, and it is needed here for its rectangle and its siblings.
                const YControl* shown = button->shownButton;
                ASSERT_NE(shown, nullptr) << tab;
                // The nearest control of the caption band right of the Enable button.
                const YRectT<int> own = shown->GetWindowRect();
                // -1 means that nothing has been found yet. The loop keeps the smallest left edge
                // among the visible siblings that begin right of the button, so the order of the
                // children does not matter.
                int next = -1;
                for (const YControl* sibling : shown->Parent->Children)
                {
                    const YRectT<int> r = sibling->GetWindowRect();
                    if (sibling != shown && sibling->IsVisibleOnScreen() && r.left > own.right &&
                        (next < 0 || r.left < next))
                        next = r.left;
                }
                ASSERT_GE(next, 0) << tab;
                // The right edge is inclusive, hence the extra 1: with a right edge of 99 and the
                // next control at 108, the columns 100 to 107 are free, which makes exactly 8.
                EXPECT_GE(next - own.right - 1, 8) << tab;
            }
            window.HandleWindowHidden();
        }
    }
    YStopFontLibrary();
}
#endif

TEST_F(ControllerEditorTest, F1OverTheControlsOfEveryTabShowsTheirHelp)
{
    // Created first because the expected texts in the table below are partly read from the
    // documentation.
    YShippedDocumentation documentation;
    YShotStyle style(gui);
    ControllerEditor window(Plugin(), 0, false);
    // With this flag left on, showing the window would centre it and override the position set
    // next.
    window.Flags.Clear(MoveToScreenCenter);
    window.SetWindowPosition({10, 10});
    window.ShowWindow();
    gui.Tick();

    struct Case
    {
        int32_t tab;
        const char* id; // a control of the tab's page; a caption button's id when `caption`
        bool caption;
        std::string help;
    };
    // The cases are grouped by tab, so the loop changes the tab only when the number changes. Each
    // help text need only be part of what is shown, since the check searches for it.
    const Case cases[] = {
        {0, "DoNotLoadFromPresets", true,
         "<name>Do not load from presets button</name> disables loading the controllers from presets. This "
         "may "
         "get handy if you configure specific MIDI controllers with target parameters and you want to browse "
         "the presets without need to configure them every time. Note that some presets may rely on specific "
         "controllers though. For example, if a preset requires a velocity controller to provide "
         "velocity-dependent response, this option will avoid loading it, so the preset won't be complete."},
        {0, "Channel", false, "<name>Channel</name> defines controller MIDI channel."},
        {0, "Controller", false, "<name>Controller</name> defines source controller."},
        {0, "Value", false, YShippedDocumentation::Text("F_RangeMode_Value")},
        {0, "MaxValue", false, YShippedDocumentation::Text("F_RangeMode_MaxValue")},
        {0, "Depth", false, YShippedDocumentation::Text("F_RangeMode_Depth")},
        {0, "RangeMode", false, YShippedDocumentation::Text("F_RangeMode")},
        {0, "Invert", false,
         "<name>Invert</name> checkbox inverts the controller shape, so minimum becomes maximum etc."},
        {1, "Notes", false,
         "<name>Notes panel</name> contains settings of MIDI note controllers, thus if you want to control "
         "parameters using MIDI keys."},
        {1, "Note", false,
         "<name>Note</name> defines controller's target MIDI note. It is used only in On/off mode."},
        {1, "Mode", false,
         "<name>Mode</name> controls how the controller works. <value>Logarithmic</value> scale is useful "
         "for "
         "oscillator frequencies, however may not be useful for general parameters. <value>On/off</value> "
         "modes react only to single notes and can be used for triggers. <value>Switch</value> modes are "
         "similar, but only recognize when a note is pressed. In all octaves mode it doesn't matter which "
         "octave is used. So this is useful, when you for example want use any note C to switch something "
         "on and off."},
        {1, "MinValue", false, "<name>Min value</name> defines minimum value for the target parameter."},
        {1, "MaxValue", false, "<name>Max value</name> defines maximum value for the target parameter."},
        {2, "ProgramChange", false,
         "<name>Program change in presets panel</name> enables the MIDI program change processing. If "
         "disabled, the plugin follows program change messages by changing A-H presets. The obvious "
         "disadvantage is that this way there are just 8 programs. By enabling this feature the plugin "
         "stops selecting A-H presets and rather loads different presets from specified preset folder, "
         "including all subfolders. The default folder called Programs means that to use it, you simply "
         "need to create a preset folder called Programs and put the presets into it. Note that the order "
         "matters of course."},
    };
    // The third page holds two panels, the trigger and the program change, so their common parent
    // is taken as the page.
    YControl* pages[3] = {window.ControllersPanel, window.NotesPanel,
                          window.PresetSwitchTriggerPanel->Parent};
    // No case has the tab -1, so the first one selects its tab as well.
    int32_t tab = -1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        if (c.tab != tab)
        {
            tab = c.tab;
            window.Tabs->tabSet->SetSelectedValue(YValueRef<int32_t>(tab), true);
            gui.Tick();
        }
        YControl* control = nullptr;
        if (c.caption)
        {
            // Caption buttons are looked up in the page's own list, by the id of the button's
            // description; the control to point at is the one shown for it.
            for (const auto& button : pages[c.tab]->CaptionButtons)
                if (YTestText(button->id) == c.id)
                    control = button->shownButton;
        }
        else
            control = pages[c.tab]->Id == YString(c.id) ? pages[c.tab] : YFindControlById(pages[c.tab], c.id);
        ASSERT_NE(control, nullptr);
        // A panel is asked on its caption, everything else in its middle.
        const bool panel = control == pages[c.tab] || YTestText(control->Id) == "ProgramChange";
        EXPECT_NE(
            YHelpUnderF1(gui, *control, panel ? YVector2DT<int>{6, 4} : YVector2DT<int>{-1, -1}).find(c.help),
            std::string::npos);
    }
}
