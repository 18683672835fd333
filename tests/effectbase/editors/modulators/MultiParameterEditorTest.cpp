// Tests of the multiparameter settings window: its identity, the enabled states of the range and
// behaviour controls, the target rows and bank cells, the bank operations, the opener, a target list
// rebuilt beside blocks processed on another thread, the information and shape windows, the bank menu,
// numbers (also after the host moved the value) and random banks, reset and documentation, and pictures
// of both pages.
#include "effectbase/editors/modulators/MultiParameterEditor.h"

#include "core/events/YEventProcessor.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/editors/graphs/YEnvelopeEditor.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/editors/modulators/YTargetTextValue.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YLayout.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/menus/YMenu.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YColorBox.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YControlValue.h"
#include "gui/windows/YHeadlessWindows.h"
#include "presets/YPresetTestSupport.h"
#include "support/YAllocationCounter.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"
#include "tests/gui/YScreenshotStyle.h"
#include "tests/gui/lists/YListTestSupport.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Works on multiparameter slots of the configured plug-in. The helpers look up controls by id and
// call the editor's handlers directly with made-up click parameters, so most tests need no shown
// window.
class MultiParameterEditorTest : public YConfiguredPluginTest
{
protected:
    Adapter::YMultiParameter& Multi(int32_t i = 0) { return *Plugin().MultiParameters[i]; }
    // Binds the first target to `first` and appends targets for `more`.
    void Targets(std::vector<int32_t> parameters)
    {
        // The lock is held until the last target is bound, so a block on another thread can't meet
        // a half-built list. Entry 0 is read unchecked, so at least one parameter must be passed.
        YLocker lock(Plugin().MultiParameterTargetLock());
        Adapter::SetTargetParameter(Multi().GetFirstTarget(), parameters[0], Plugin());
        for (size_t i = 1; i < parameters.size(); ++i)
            Adapter::SetTargetParameter(Multi().AddTarget(), parameters[i], Plugin());
    }
    // Looks at direct children only, which is enough for a bank column. The cast is unchecked, so
    // the id must belong to a button. An unknown id gives null.
    static YButton* Button(YControl* column, const char* id)
    {
        for (YControl* child : column->Children)
            if (child->Id == YString(id))
                return static_cast<YButton*>(child);
        return nullptr;
    }
    // The first control with the id in the subtree, null when none.
    static YControl* FindControl(YControl* control, const char* id)
    {
        if (control->Id == YString(id))
            return control;
        for (YControl* child : control->Children)
            if (YControl* found = FindControl(child, id))
                return found;
        return nullptr;
    }
    // Tag 0 of a control, -1 without one.
    static int64_t Tag0(YControl* control)
    {
        // A null control is accepted, so a control that wasn't found yields -1 and fails the
        // comparison instead of crashing the test.
        YTagBase* tag = control != nullptr ? control->Tags.Find(0) : nullptr;
        return tag != nullptr ? int64_t(tag->GetValue()) : -1;
    }
    // Calls a handler as a click on the given control would. The bank handlers tell the columns
    // apart by the control passed, so they need the right button; handlers that work on the
    // selected target are called with null.
    static void Click(MultiParameterEditor& editor, YControl* button,
                      void (MultiParameterEditor::*handler)(YOnClickParams*))
    {
        YOnClickParams params;
        params.control = button;
        (editor.*handler)(&params);
    }

    // The window's preset bar names its family in the module's data folders.
    YPresetDataFolders folders;
    YHeadlessWindows gui;
};
} // namespace

TEST_F(MultiParameterEditorTest, TheWindowIsNamedAfterItsSlotFromOne)
{
    // Slot 3 makes the one-based naming visible: its window is "MultiParameter_Settings_4".
    for (int32_t index : {0, 3})
    {
        MultiParameterEditor editor(index, Multi(index), Plugin());
        EXPECT_EQ(YTestText(editor.Id), "MultiParameter_Settings_" + std::to_string(index + 1));
        EXPECT_EQ(YTestText(editor.Caption), "Multiparameter " + std::to_string(index + 1));
    }
}

TEST_F(MultiParameterEditorTest, ThePresetsButtonNamesTheCurrentPresetAtTheBarsStandardWidth)
{
    // Set before the window is built, since the button is expected to show the name without any
    // further refresh.
    Multi().PresetManager.CurrentPresetRef->Name = YString("Sweep");
    MultiParameterEditor editor(0, Multi(), Plugin());
    const YPresetManagerCaptionButton* button = Multi().PresetManager.CaptionButton;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(YTestText(button->content.GetText()), "Sweep");
    EXPECT_EQ(YPresetManagerCaptionButton::GetMinimumWidth(*button), 160);
}

TEST_F(MultiParameterEditorTest, TheModeTabsValueModeBankColumnsAndSortButtonsAreBuiltAsLaidDown)
{
    MultiParameterEditor editor(0, Multi(), Plugin());
    EXPECT_EQ(editor.ModeTabs->GetFont(), int32_t(YStdFont::Large1));
    // Beside its label the value mode fills the second row of the grid of four.
    EXPECT_EQ(editor.ValueModeSwitcher->GetHSpan(), 3);
    // Both sort buttons share the handler OnSortBanks; tag 0 carries the direction, 0 for up and 1
    // for down.
    EXPECT_EQ(Tag0(FindControl(&editor, "SortUp")), 0);
    EXPECT_EQ(Tag0(FindControl(&editor, "SortDown")), 1);
    const char* const buttons[] = {"Load", "Save", "Random", "Process"};
    for (int32_t b = 0; b < MultiParameterEditor::kBankColumns; ++b)
    {
        // The positions in the column are part of what is checked, as the code below and other
        // tests reach the parts by index or id.
        const std::vector<YControl*>& column = editor.BankColumns[b]->Children;
        // Number box, four buttons, a 4 x 4 gap, then the cells.
        ASSERT_EQ(column.size(), 7u) << b;
        EXPECT_EQ(column[0], editor.BankNumbers[b]);
        for (int32_t k = 0; k < 4; ++k)
        {
            // Shifted by one because the number box is child 0, so the four buttons are children 1
            // to 4.
            YControl* button = column[size_t(k) + 1];
            EXPECT_EQ(YTestText(button->Id), buttons[k]);
            // The tag holds the zero-based bank, which lets one handler serve that button in every
            // column.
            EXPECT_EQ(Tag0(button), b);
            // Every column's buttons have the first column's help; only the first column is documented.
            EXPECT_EQ(YTestText(button->Help),
                      YTestText(editor.BankColumns[0]->Children[size_t(k) + 1]->Help))
                << b << buttons[k];
            EXPECT_EQ(button->Flags.Get(Documented), b == 0) << b << buttons[k];
        }
        // Guards the comparison above, which would also pass if all the help texts were empty.
        EXPECT_FALSE(YTestText(column[1]->Help).empty()) << b;
        EXPECT_EQ(YTestText(column[5]->Id), "values");
        EXPECT_EQ(column[5]->MinimalClientSize.x, 4);
        EXPECT_EQ(column[5]->MinimalClientSize.y, 4);
        EXPECT_EQ(column[6], editor.BankValueContainers[b]);
    }
}

TEST_F(MultiParameterEditorTest, ActualisingTakesTheHostsValuesOfTheSecondToFourthTargetsInFirst)
{
    Targets({mix, depth, cutoff});
    MultiParameterEditor editor(0, Multi(), Plugin());
    // The host moved the published Value of target 2 and the Range of target 3; no block ran since.
    Multi().ExtraTargetDescriptors[0][0].number.value = 0.8;
    Multi().ExtraTargetDescriptors[1][2].number.value = 0.25;
    // Has to copy the published values into the targets itself, because no block has done so since
    // they were changed.
    editor.Actualise();
    EXPECT_DOUBLE_EQ(Multi().Targets[1]->Value.number.value, 0.8);
    EXPECT_DOUBLE_EQ(Multi().Targets[2]->Range.number.value, 0.25);
}

TEST_F(MultiParameterEditorTest, RangeModeAndFirstRangeDecideWhichRangeControlsAreEnabled)
{
    Targets({mix, depth});
    MultiParameterEditor editor(0, Multi(), Plugin());
    // Interval enables the value and the maximum; UpAndDown and DownOnly enable the value and the
    // depth. The first target ignores UseFirstRange, as the third row shows, while in the last row
    // it leaves the second target nothing but its box.
    const struct
    {
        int32_t target;
        Adapter::YRangeMode mode;
        bool firstRange;
        bool value, maxValue, depthControl, rangeMode, firstRangeBox;
    } cases[] = {
        {0, Adapter::YRangeMode::Interval, false, true, true, false, true, false},
        {0, Adapter::YRangeMode::UpAndDown, false, true, false, true, true, false},
        {0, Adapter::YRangeMode::DownOnly, true, true, false, true, true, false},
        {1, Adapter::YRangeMode::Interval, false, true, true, false, true, true},
        {1, Adapter::YRangeMode::FullRange, true, false, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        Adapter::YMultiParameterParameter& target = *Multi().Targets[c.target];
        target.RangeMode = c.mode;
        target.UseFirstRange = c.firstRange;
        editor.SelectedTarget = c.target;
        // The row's fields were written directly into the target, so the controls only follow
        // after this refresh.
        editor.UpdateParameterSettings();
        EXPECT_EQ(editor.ValueControl->Flags.Get(Enabled), c.value) << c.target << int(c.mode);
        EXPECT_EQ(editor.MaxValueControl->Flags.Get(Enabled), c.maxValue) << c.target << int(c.mode);
        EXPECT_EQ(editor.DepthControl->Flags.Get(Enabled), c.depthControl) << c.target << int(c.mode);
        EXPECT_EQ(editor.RangeModeSwitcher->Flags.Get(Enabled), c.rangeMode) << c.target << int(c.mode);
        EXPECT_EQ(editor.FirstRangeBox->Flags.Get(Enabled), c.firstRangeBox) << c.target << int(c.mode);
        EXPECT_EQ(YTestText(editor.ParameterButton->GetContent().GetText()),
                  YTestText(Plugin().GetParameterID(target.ParameterIndex)));
    }
}

TEST_F(MultiParameterEditorTest, TickingInterpolateRefreshesTheTargetSettings)
{
    Targets({mix, depth});
    MultiParameterEditor editor(0, Multi(), Plugin());
    editor.SelectedTarget = 1;
    editor.UpdateParameterSettings();
    // The control must be enabled first, otherwise finding it disabled after the toggle would say
    // nothing about a refresh.
    ASSERT_TRUE(editor.ValueControl->Flags.Get(Enabled));
    // Settings changed behind the window (a preset, the host) show once the box is ticked.
    Multi().Targets[1]->UseFirstRange = true;
    Multi().Targets[1]->ParameterName = YString("Renamed");
    // The first toggle switches interpolation off and the second switches it on again, so the
    // target starts with it on. The refresh has to hold after both.
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        editor.InterpolateBox->Toggle();
        EXPECT_EQ(Multi().Targets[1]->Interpolate, on);
        EXPECT_FALSE(editor.ValueControl->Flags.Get(Enabled));
        EXPECT_FALSE(editor.RangeModeSwitcher->Flags.Get(Enabled));
        // The row's text was changed behind the list as well, so the refresh covers the target
        // list and not only the range controls.
        EXPECT_EQ(YTestText(editor.TargetList->GetItem(1)->GetText()), "Renamed");
    }
}

TEST_F(MultiParameterEditorTest, TheModeChoosesSpeedOrSwitchTimeAndTheBankPageShowsTheUsedColumns)
{
    // One editor goes through every mode, so a control left over from the previous mode would show
    // up as a wrong flag.
    MultiParameterEditor editor(0, Multi(), Plugin());
    const struct
    {
        Adapter::YMultiParameterMode mode;
        int32_t banks;
        bool switchTime;
        bool bankPage;
    } cases[] = {{Adapter::YMultiParameterMode::Normal, 4, false, false},
                 {Adapter::YMultiParameterMode::Switch, 4, true, false},
                 {Adapter::YMultiParameterMode::Trigger, 4, true, false},
                 {Adapter::YMultiParameterMode::Banks, 2, false, true},
                 {Adapter::YMultiParameterMode::Banks, 32, false, true}};
    for (const auto& c : cases)
    {
        Multi().Mode = c.mode;
        Multi().BankCount = c.banks;
        // Mode and bank count were set in the data only, and this call carries them into the
        // controls and pages.
        editor.UpdateMode();
        EXPECT_EQ(editor.SwitchTimeControl->Flags.Get(Enabled), c.switchTime) << int(c.mode);
        EXPECT_EQ(editor.SpeedControl->Flags.Get(Enabled), !c.switchTime) << int(c.mode);
        EXPECT_EQ(editor.BankPage->Flags.Get(Visible), c.bankPage) << int(c.mode);
        EXPECT_EQ(editor.NormalPage->Flags.Get(Visible), !c.bankPage) << int(c.mode);
        // The columns are checked on the bank page only. With 2 banks, columns 0 and 1 are visible
        // and the others hidden.
        if (!c.bankPage)
            continue;
        for (int32_t b = 0; b < MultiParameterEditor::kBankColumns; ++b)
            EXPECT_EQ(editor.BankColumns[b]->Flags.Get(Visible), b < c.banks) << b;
    }
}

TEST_F(MultiParameterEditorTest, EveryBankColumnHoldsOneCellPerTargetInListOrder)
{
    Targets({mix, depth, cutoff});
    // An empty name and a disabled target are prepared before the editor is built, so that the
    // first fill of the list has to handle both.
    Multi().Targets[2]->ParameterName = YString();
    Multi().Targets[1]->ParameterEnabled = false;
    MultiParameterEditor editor(0, Multi(), Plugin());
    ASSERT_EQ(editor.TargetList->GetItemCount(), 3);
    // A target without an ID text gets its parameter's.
    EXPECT_EQ(YTestText(editor.TargetList->GetItem(2)->GetText()),
              YTestText(Plugin().GetParameterID(cutoff)));
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(editor.TargetList->GetItem(row)->Flags & YItemCheckMask,
                  Multi().Targets[row]->ParameterEnabled ? 1 : 0)
            << row;
    EXPECT_EQ(editor.TargetList->GetItem(1)->Flags & YItemCheckMask, 0);
    // A check in the list switches the target.
    YStringListBoxItem* row = editor.TargetList->GetItem(1);
    // Bit 0 is the check state. The test sets it as the list would and then calls the handler,
    // which has to copy it into the target.
    row->Flags = uint8_t(row->Flags | 1);
    YOnItemParams<YStringListBoxItem*> checked{nullptr, editor.TargetList, row};
    editor.OnTargetChecked(&checked);
    EXPECT_TRUE(Multi().Targets[1]->ParameterEnabled);
    // The cells exist in every column, used or not, so raising the bank count later only has to
    // show columns.
    for (YControl* cells : editor.BankValueContainers)
        EXPECT_EQ(cells->Children.size(), 3u);
    // The cells show the bank value in the target parameter's own units; a number without a text function
    // of its own as the generic panel shows it, not the host's raw text.
    Multi().Targets[0]->BankValues[5] = 0.25f;
    Multi().Targets[2]->BankValues[5] = 0.5f;
    // One text per row; row 1 has none and is skipped below. For the third target the stored 0.5
    // appears as 10010.0000, so the cell converts from the 0 to 1 range into the parameter's own
    // units.
    const char* texts[] = {"0.2500", nullptr, "10010.0000"};
    for (size_t row : {0u, 2u})
    {
        auto* cell = static_cast<YControlValue*>(editor.BankValueContainers[5]->Children[row]);
        EXPECT_EQ(YTestText(cell->GetValue()->GetText()), texts[row]) << row;
    }
}

TEST_F(MultiParameterEditorTest,
       ARebuildKeepsTheCellsOnTheTargetsNowInTheirRowsAndMakesOrDeletesOnlyTheDifference)
{
    Targets({mix, depth});
    MultiParameterEditor editor(0, Multi(), Plugin());
    // Remembered to prove later that a rebuild reuses the cell instead of making a new one.
    YControl* kept = editor.BankValueContainers[5]->Children[0];
    {
        YLocker lock(Plugin().MultiParameterTargetLock());
        // Swapping under the lock changes which target each row stands for, while the number of
        // rows stays the same.
        Multi().Targets.Swap(0, 1);
    }
    Multi().Targets[0]->BankValues[5] = 0.25f;
    Multi().Targets[1]->BankValues[5] = 0.75f;
    editor.UpdateParameterSettings();
    ASSERT_EQ(editor.BankValueContainers[5]->Children[0], kept);
    for (int32_t row = 0; row < 2; ++row)
    {
        auto* cell = static_cast<YControlValue*>(editor.BankValueContainers[5]->Children[size_t(row)]);
        const Adapter::YMultiParameterParameter& target = *Multi().Targets[row];
        // The expected text comes from the target now in the row. A reused cell that still pointed
        // at its former target would show the other value, 0.75 instead of 0.25 in row 0.
        EXPECT_EQ(
            YTestText(cell->GetValue()->GetText()),
            YTestText(YTargetTextValue::ParameterText(Plugin(), target.ParameterIndex, target.BankValues[5])))
            << row;
    }
    // A target more: one cell more in every column, after the kept ones.
    {
        YLocker lock(Plugin().MultiParameterTargetLock());
        Adapter::SetTargetParameter(Multi().AddTarget(), cutoff, Plugin());
    }
    editor.UpdateParameterSettings();
    for (YControl* cells : editor.BankValueContainers)
        EXPECT_EQ(cells->Children.size(), 3u);
    EXPECT_EQ(editor.BankValueContainers[5]->Children[0], kept);
    // The layout keeps a control list of its own, which must grow together with the children.
    EXPECT_EQ(editor.BankValueContainers[5]->Layouts.back()->GetControls().size(), 3u);
    // Two fewer: the surplus cells leave their column and its layout.
    {
        YLocker lock(Plugin().MultiParameterTargetLock());
        // The higher index goes first. Removing index 1 first would move the last target down, and
        // index 2 would no longer exist.
        Multi().RemoveTarget(2);
        Multi().RemoveTarget(1);
    }
    editor.UpdateParameterSettings();
    for (YControl* cells : editor.BankValueContainers)
        EXPECT_EQ(cells->Children.size(), 1u);
    // A deleted cell left in the layout would be a dangling pointer at the next arrangement.
    EXPECT_EQ(editor.BankValueContainers[5]->Layouts.back()->GetControls().size(), 1u);
}

TEST_F(MultiParameterEditorTest, BanksLoadSortReverseAndSave)
{
    Targets({mix, depth});
    Multi().Mode = Adapter::YMultiParameterMode::Banks;
    Multi().BankCount = 4;
    MultiParameterEditor editor(0, Multi(), Plugin());

    // Loading bank b of n sets the value to b / (n - 1), so bank 2 of 4 gives 2 / 3 and bank 0
    // gives 0.
    Click(editor, Button(editor.BankColumns[2], "Load"), &MultiParameterEditor::OnLoadBank);
    EXPECT_DOUBLE_EQ(Multi().Value.number.value, 2.0 / 3.0);
    Click(editor, Button(editor.BankColumns[0], "Load"), &MultiParameterEditor::OnLoadBank);
    EXPECT_DOUBLE_EQ(Multi().Value.number.value, 0.0);

    auto& first = *Multi().Targets[0];
    auto& second = *Multi().Targets[1];
    // The selected target's values are the sort keys. Those of the other target, 1 to 4, only show
    // where each bank went: sorted up, 0.1 comes from bank 3, so the other target starts with 4.
    const float keys[4] = {0.8f, 0.2f, 0.5f, 0.1f};
    const float others[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    const struct
    {
        const char* button;
        float first[4];
        float second[4];
    } cases[] = {{"SortUp", {0.1f, 0.2f, 0.5f, 0.8f}, {4, 2, 3, 1}},
                 {"SortDown", {0.8f, 0.5f, 0.2f, 0.1f}, {1, 3, 2, 4}},
                 {"Reverse", {0.1f, 0.5f, 0.2f, 0.8f}, {4, 3, 2, 1}}};
    for (const auto& c : cases)
    {
        // Both targets start afresh for each case, because the previous case has already reordered
        // them.
        std::memcpy(first.BankValues, keys, sizeof keys);
        std::memcpy(second.BankValues, others, sizeof others);
        // This is the fifth bank, just beyond the count of 4, which neither sorting nor reversing
        // may touch.
        first.BankValues[4] = second.BankValues[4] = 0.75f;
        // Sorting goes by the selected target, so the selection has to be the one that holds the
        // keys.
        editor.SelectedTarget = 0;
        Click(editor, FindControl(&editor, c.button),
              std::string(c.button) == "Reverse" ? &MultiParameterEditor::OnReverseBanks
                                                 : &MultiParameterEditor::OnSortBanks);
        for (int b = 0; b < 4; ++b)
        {
            EXPECT_EQ(first.BankValues[b], c.first[b]) << c.button << b;
            EXPECT_EQ(second.BankValues[b], c.second[b]) << c.button << b;
        }
        // Banks beyond the count stay.
        EXPECT_EQ(first.BankValues[4], 0.75f) << c.button;
    }

    Plugin().SetParameter(mix, false, 0.3);
    Click(editor, Button(editor.BankColumns[1], "Save"), &MultiParameterEditor::OnSaveBank);
    // Compared with the parameter's present value as a float, because banks store floats while the
    // parameter is a double.
    EXPECT_FLOAT_EQ(first.BankValues[1], float(Plugin().GetParameter(mix)));
}

TEST_F(MultiParameterEditorTest, MovingABankShiftsTheBanksBetweenAndKeepsTheirOrder)
{
    // Moving 0 to 3 takes out the 1, shifts 2, 3 and 4 one place left and puts the 1 at index 3.
    // Moving 3 to 0 shifts the other way. A target index of -4 is taken as 0, and equal indices
    // change nothing.
    const struct
    {
        int32_t from, to;
        float expected[6];
    } cases[] = {{0, 3, {2, 3, 4, 1, 5, 6}},
                 {3, 0, {4, 1, 2, 3, 5, 6}},
                 {2, 2, {1, 2, 3, 4, 5, 6}},
                 {1, -4, {2, 1, 3, 4, 5, 6}}};
    for (const auto& c : cases)
    {
        // The values not listed are zero. Index 32 gets a mark of its own, to show that a move
        // among the first banks leaves the end of the array alone.
        float values[Adapter::YMultiParameterParameter::BankValueCount] = {1, 2, 3, 4, 5, 6};
        values[32] = 33;
        MultiParameterEditor::MoveBankValue(values, c.from, c.to);
        for (int32_t b = 0; b < 6; ++b)
            EXPECT_EQ(values[b], c.expected[b]) << c.from << " to " << c.to << " bank " << b;
        EXPECT_EQ(values[32], 33.0f);
    }
    // An index beyond the last bank value is taken as the last one.
    float values[Adapter::YMultiParameterParameter::BankValueCount] = {1, 2};
    values[32] = 33;
    // 40 is taken as index 32, so the 33 moves to the front and the former first value 1 follows
    // at index 1.
    MultiParameterEditor::MoveBankValue(values, 40, 0);
    EXPECT_EQ(values[0], 33.0f);
    EXPECT_EQ(values[1], 1.0f);
}

TEST_F(MultiParameterEditorTest, TheBankMenuOffersTheUsedBanksAndMovesTheColumnToTheChosenOne)
{
    Targets({mix, depth});
    Multi().Mode = Adapter::YMultiParameterMode::Banks;
    Multi().BankCount = 4;
    // Both targets get 0.1, 0.2, 0.3 and 0.4, so the order of the banks can be read from the
    // values after the move.
    for (int32_t b = 0; b < 4; ++b)
        Multi().Targets[0]->BankValues[b] = Multi().Targets[1]->BankValues[b] = float(b + 1) / 10.0f;
    // The menu's picture style outlives the window that owns the menu.
    YScreenshotStyle style;
    YDefaultStyleScope scope(&style);
    MultiParameterEditor editor(0, Multi(), Plugin());
    editor.ShowWindow();
    // The button clicked belongs to bank 1. The close handler receives only the menu, so the
    // editor has to remember this bank as the one to move.
    Click(editor, Button(editor.BankColumns[1], "Process"), &MultiParameterEditor::OnBankMenu);
    ASSERT_NE(editor.BankMenu, nullptr);
    YMenu& menu = *editor.BankMenu;
    EXPECT_EQ(YTestText(menu.Id), "PresetProcessMenu");
    ASSERT_EQ(menu.GetItemCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
    {
        // The item's id is the bank it moves to, which the close handler reads back from ChosenId.
        EXPECT_EQ(menu.GetItem(i)->Id, uint64_t(i));
        // The bank's own entry is disabled, since moving it onto itself would do nothing.
        EXPECT_EQ((menu.GetItem(i)->Flags & YItemEnabled) != 0, i != 1) << i;
    }
    menu.SetStyle(&style);
    gui.Tick();
    YShootWindow(gui, menu, "multiparameter-bank-menu");
    // Closed without a choice: nothing moves.
    YOnNotifyParams closed{nullptr, &menu};
    // This is the id of a menu closed without a choice. It must be told apart from id 0, which is
    // a real bank.
    menu.ChosenId = YMenuItem::kNoId;
    editor.OnBankMenuClose(&closed);
    EXPECT_FLOAT_EQ(Multi().Targets[1]->BankValues[1], 0.2f);
    // The fourth entry: the order 1, 3, 4, 2 and the multiparameter at the last bank.
    menu.ChosenId = 3;
    editor.OnBankMenuClose(&closed);
    // The move applies to every target, not only the selected one, or a bank would mix values that
    // were not stored together.
    for (Adapter::YMultiParameterParameter* target : {Multi().Targets[0], Multi().Targets[1]})
        EXPECT_EQ(std::vector<float>(target->BankValues, target->BankValues + 4),
                  (std::vector<float>{0.1f, 0.3f, 0.4f, 0.2f}));
    // The value follows the moved bank: bank 3 of 4 is 3 / 3 = 1.
    EXPECT_DOUBLE_EQ(Multi().Value.number.value, 1.0);
    editor.HandleWindowHidden();
}

TEST_F(MultiParameterEditorTest, TheBankNumbersShowWhereTheValueStandsBetweenTwoBanks)
{
    Multi().BankCount = 4;
    MultiParameterEditor editor(0, Multi(), Plugin());
    // The value is scaled to a bank position, so 0.5 with four banks is 0.5 * 3 = 1.5, halfway
    // between banks 1 and 2. They share the full 255 as 127 and 128. 1 / 3 falls exactly on bank
    // 1, which gets it whole.
    const struct
    {
        Adapter::YMultiParameterMode mode;
        double value;
        int32_t opacity[4];
    } cases[] = {{Adapter::YMultiParameterMode::Banks, 0.0, {255, 0, 0, 0}},
                 {Adapter::YMultiParameterMode::Banks, 0.5, {0, 127, 128, 0}},
                 {Adapter::YMultiParameterMode::Banks, 1.0 / 3.0, {0, 255, 0, 0}},
                 {Adapter::YMultiParameterMode::Banks, 1.0, {0, 0, 0, 255}},
                 // Below the mode "Banks" the boxes keep what they showed.
                 {Adapter::YMultiParameterMode::Normal, 0.0, {0, 0, 0, 255}}};
    // The cases build on each other: the last one expects what the case before it left in the
    // boxes.
    for (const auto& c : cases)
    {
        Multi().Mode = c.mode;
        Multi().Value.number.value = c.value;
        editor.UpdateBankIndicators();
        for (int32_t b = 0; b < 4; ++b)
            EXPECT_EQ(editor.BankNumbers[b]->opacity, c.opacity[b]) << c.value << " bank " << b;
    }
}

TEST_F(MultiParameterEditorTest, TheShownWindowsBankNumbersFollowAValueTheHostMoves)
{
    Multi().Mode = Adapter::YMultiParameterMode::Banks;
    Multi().BankCount = 4;
    Multi().Value.number.value = 0.0;
    // Opened through the plug-in, which then knows the window and can refresh it from its timer.
    // An editor made on the stack would not show this path.
    auto* editor = static_cast<MultiParameterEditor*>(Plugin().OpenMultiParameterEditor(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->BankNumbers[0]->opacity, 255);
    // The host sets the value; the editor's timer then shows it.
    Plugin().SetParameter(Multi().HostParameter->firstIndex, false, 1.0);
    Plugin().OnEditorTimer();
    // The timer's update goes through the event queue, so the events have to be processed before
    // the boxes are read.
    YEventProcessor::GetGlobal().ProcessEvents();
    EXPECT_EQ(editor->BankNumbers[0]->opacity, 0);
    EXPECT_EQ(editor->BankNumbers[3]->opacity, 255);
    // The plug-in owns the open window, so it is dropped while the fixture's window system still
    // exists.
    facade.reset();
}

TEST_F(MultiParameterEditorTest, RandomOnABankChangesOnlyThatBankAndMovesThere)
{
    Targets({mix, depth});
    Multi().Mode = Adapter::YMultiParameterMode::Banks;
    Multi().BankCount = 4;
    Multi().Name = YString("Sweep");
    // Every bank of both targets starts at 0.5, so any other value shows which bank the random
    // draw has touched.
    for (int32_t b = 0; b < 4; ++b)
        Multi().Targets[0]->BankValues[b] = Multi().Targets[1]->BankValues[b] = 0.5f;
    // Cutoff is not a target here, so randomising a bank must leave it as it is.
    const double cutoffBefore = Plugin().GetParameter(cutoff);
    const double speedBefore = Multi().Speed.number.value;
    MultiParameterEditor editor(0, Multi(), Plugin());
    // A kept modulator window with two targets.
    {
        YLocker lock(Plugin().ModulatorTargetLock());
        Adapter::SetTargetParameter(Plugin().LFOs[0]->GetFirstTarget(), mix, Plugin());
        Adapter::SetTargetParameter(Plugin().LFOs[0]->AddTarget(), depth, Plugin());
    }
    // This window belongs to a modulator, not to the multiparameter. It is open to show that
    // windows kept through the load also get the new target objects.
    auto* modulatorWindow = static_cast<LFOEditor*>(Plugin().OpenLFOEditor(0, false));
    ASSERT_NE(modulatorWindow, nullptr);
    // Every draw differs from the last: a bank stays at 0.5 in both targets only by a rare chance.
    bool changed = false;
    // A single draw could by chance leave both values at 0.5, so up to three are made before the
    // test gives up.
    for (int32_t round = 0; round < 3 && !changed; ++round)
    {
        editor.RandomBank(1);
        changed = Multi().Targets[0]->BankValues[1] != 0.5f || Multi().Targets[1]->BankValues[1] != 0.5f;
    }
    EXPECT_TRUE(changed);
    ASSERT_EQ(Multi().GetTargetCount(), 2);
    for (int32_t b : {0, 2, 3})
    {
        EXPECT_EQ(Multi().Targets[0]->BankValues[b], 0.5f) << b;
        EXPECT_EQ(Multi().Targets[1]->BankValues[b], 0.5f) << b;
    }
    EXPECT_EQ(YTestText(Multi().Name), "Sweep");
    EXPECT_EQ(Multi().Mode, Adapter::YMultiParameterMode::Banks);
    EXPECT_DOUBLE_EQ(Multi().Speed.number.value, speedBefore);
    EXPECT_DOUBLE_EQ(Plugin().GetParameter(cutoff), cutoffBefore);
    // The value moves to the randomised bank: 1 / 3 for bank 1 of 4.
    EXPECT_DOUBLE_EQ(Multi().Value.number.value, 1.0 / 3.0);
    // The flag may hold only during the load. If it stayed set, later ordinary loads would be
    // affected too.
    EXPECT_FALSE(Plugin().KeepEditorsOnLoad);
    // The window kept its rows and cells, on the targets the load made.
    EXPECT_EQ(editor.TargetList->GetItemCount(), 2);
    // Compares addresses: the window must refer to the target that exists now, not to one the load
    // has replaced.
    EXPECT_EQ(editor.ShownTargets[1], Multi().Targets[1]);
    EXPECT_EQ(editor.BankValueContainers[1]->Children.size(), 2u);
    // The sizes must agree first, because the loop uses the same index for both lists.
    ASSERT_EQ(modulatorWindow->ShownTargets.size(), size_t(Plugin().LFOs[0]->GetTargetCount()));
    for (size_t t = 0; t < modulatorWindow->ShownTargets.size(); ++t)
        EXPECT_EQ(modulatorWindow->ShownTargets[t], Plugin().LFOs[0]->Targets[int32_t(t)]) << t;
}

TEST_F(MultiParameterEditorTest, TheInformationWindowEditsTheHelpTextAndReplacesTheLastOne)
{
    Multi().HelpText = YString("old");
    YScreenshotStyle style;
    MultiParameterEditor editor(0, Multi(), Plugin());
    editor.ShowWindow();
    editor.OnEditInformation(nullptr);
    ASSERT_NE(editor.InformationWindow, nullptr);
    EXPECT_EQ(YTestText(editor.InformationWindow->Editor->GetText()), "old");
    // A second request while the first window is open has to leave one usable window, which the
    // rest of the test works with.
    editor.OnEditInformation(nullptr);
    ASSERT_NE(editor.InformationWindow, nullptr);
    gui.Tick();
    editor.InformationWindow->Editor->SetText(YString("A sweep of the filter."));
    editor.InformationWindow->SetStyle(&style);
    gui.Tick();
    YShootWindow(gui, *editor.InformationWindow, "multiparameter-information");
    // Closes with the result 1, which takes the text over. The tick after it lets the close be
    // handled before the help text is read.
    editor.InformationWindow->CloseWindow(1);
    gui.Tick();
    EXPECT_EQ(YTestText(Multi().HelpText), "A sweep of the filter.");
    editor.HandleWindowHidden();
}

TEST_F(MultiParameterEditorTest, TheShapeButtonEditsTheSelectedTargetsTransformationShape)
{
    Targets({mix, depth});
    MultiParameterEditor editor(0, Multi(), Plugin());
    editor.ShowWindow();
    // The second target is selected so that an editor that always took the first one would be
    // noticed by the check at the end.
    editor.SelectedTarget = 1;
    editor.UpdateParameterSettings(false);
    YModalScript script(gui);
    std::string id;
    intptr_t enableIcon = -1;
    // Armed before the click because the shape window is modal. The script has to close it, or the
    // click would not return.
    script.Arm(
        [&](YControl& window)
        {
            id = YTestText(window.Id);
            // The cast relies on the modal window being an envelope editor. The icon is read only
            // if there is an enable button and its image is a standard icon; otherwise the -1
            // stays and the check fails.
            if (YCaptionButtonEnable* enable = static_cast<YEnvelopeEditor&>(window).enableButton)
                if (enable->content.GetData().imageKind == YContentData::ImageStdIcon)
                    enableIcon = enable->content.GetData().image.id;
            static_cast<YWindow&>(window).CloseWindow(0);
        });
    // No button is passed, as the handler works on the selected target.
    Click(editor, nullptr, &MultiParameterEditor::OnShowTransformationShape);
    ASSERT_TRUE(script.ran);
    EXPECT_EQ(id, "MultiParameter_TransformationShape");
    EXPECT_EQ(enableIcon, intptr_t(YParseStdIcon(YString("enable"))));
    EXPECT_EQ(editor.SelectedTarget, 1);
    editor.HandleWindowHidden();
}

TEST_F(MultiParameterEditorTest, ResetGoesBackToNormalAndTheDocumentationShowsFourBanks)
{
    Multi().Mode = Adapter::YMultiParameterMode::Switch;
    YScreenshotStyle style;
    MultiParameterEditor editor(0, Multi(), Plugin());
    // The reset has to refresh the window as well as the data, hence the check that the normal
    // page is visible.
    editor.ResetToDefault();
    EXPECT_EQ(Multi().Mode, Adapter::YMultiParameterMode::Normal);
    EXPECT_TRUE(editor.NormalPage->Flags.Get(Visible));

    // A count other than 4 shows that documenting sets the count itself, and so does the mode,
    // which is Normal at this point.
    Multi().BankCount = 7;
    // Without a style every control measures nothing, and the walk skips what is not on screen.
    editor.SetStyle(&style);
    editor.ShowWindow();
    gui.Tick();
    YMemoryStream page;
    YDocumentationContext context(&page);
    context.depth = 1; // inside the editor's walk
    YTemporaryFolder images;
    context.imagesFolder = YString::FromUTF8(images.Path().c_str());
    editor.GenerateDoc(&context);
    EXPECT_EQ(Multi().Mode, Adapter::YMultiParameterMode::Banks);
    EXPECT_EQ(Multi().BankCount, 4);
    EXPECT_TRUE(editor.BankPage->Flags.Get(Visible));
    // Column 4 is the fifth, the first beyond the four banks that the documentation shows.
    EXPECT_FALSE(editor.BankColumns[4]->Flags.Get(Visible));
    // The page documents the bank page's controls, the column buttons once (from the first column).
    const std::string text(static_cast<const char*>(page.GetData()), size_t(page.GetSize()));
    for (const char* heading : {"Interpolate values</h6>", "<h2>Bank control</h2>", "Number of banks</h6>",
                                "Sort banks (up)</h6>", "Reverse</h6>", "Save</h6>"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    const size_t load = text.find("Load</h6>");
    ASSERT_NE(load, std::string::npos);
    // Searching on behind the first hit shows that the heading is there only once, although every
    // visible column has a Load button.
    EXPECT_EQ(text.find("Load</h6>", load + 1), std::string::npos);
    editor.HandleWindowHidden();
}

TEST_F(MultiParameterEditorTest, TheOpenerTogglesKeepsAndForgetsTheWindowAndEndsLearningInstead)
{
    YControl* window = Plugin().OpenMultiParameterEditor(1, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(YTestText(window->Id), "MultiParameter_Settings_2");
    EXPECT_EQ(Tag0(window), 1);
    // The second toggle hides the window and returns null. The window is kept, so the third
    // returns the same pointer.
    EXPECT_EQ(Plugin().OpenMultiParameterEditor(1, true), nullptr);
    // The same window again, with its controls as they were.
    EXPECT_EQ(Plugin().OpenMultiParameterEditor(1, true), window);
    Plugin().ReleaseSubSystemEditors();
    // The result is checked for null only. The old pointer is no longer valid, and a new window
    // might even get the same address.
    YControl* again = Plugin().OpenMultiParameterEditor(1, false);
    ASSERT_NE(again, nullptr);

    // A recording multiparameter ends its learning; nothing opens.
    Multi(2).Recording = true;
    // The call ends the recording instead of opening the window, and the button's caption goes
    // back to "M 3".
    EXPECT_EQ(Plugin().OpenMultiParameterEditor(2, true), nullptr);
    EXPECT_FALSE(Multi(2).Recording);
    EXPECT_EQ(YTestText(Plugin().GetMultiParameterButtonCaption(2)), "M 3");
    // Locked settings open nothing.
    Plugin().MultiParameterSettingsLocked = true;
    EXPECT_EQ(Plugin().OpenMultiParameterEditor(3, true), nullptr);
    // Unlocked again, so that the lock doesn't reach into the teardown.
    Plugin().MultiParameterSettingsLocked = false;
    facade.reset();
}

TEST_F(MultiParameterEditorTest, TheTargetListChangesBesideBlocksOnAnotherThreadWithoutAllocatingThere)
{
    Targets({mix, depth});
    // In this mode the blocks read the targets' bank values, so the audio thread works on the list
    // that the test changes.
    Multi().Mode = Adapter::YMultiParameterMode::Banks;
    MultiParameterEditor editor(0, Multi(), Plugin());
    std::atomic<bool> stop{false};
    std::atomic<long> allocations{0};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            YHostBuffers in(facade->GetInputBusCount(), 2, 256, 0.1f), out(1, 2, 256);
            // Created after the buffers and limited to this thread, so it counts only what the
            // blocks allocate.
            YAllocationProbe probe(YAllocationScope::ThisThread);
            while (!stop.load())
            {
                facade->ProcessBlock(in.Table(), out.Table(), 256, true);
                blocks.fetch_add(1);
            }
            allocations = probe.Count();
        });
    for (int round = 0; round < 30; ++round)
    {
        {
            // Held for the addition only and released before the editor is called, so each step
            // stands on its own against the running blocks.
            YLocker lock(Plugin().MultiParameterTargetLock());
            Adapter::SetTargetParameter(Multi().AddTarget(), cutoff, Plugin());
        }
        editor.UpdateParameterSettings();
        editor.SelectedTarget = Multi().GetTargetCount() - 1;
        Click(editor, nullptr, &MultiParameterEditor::OnDeleteParameter);
        // The value runs through 0, 1/3, 2/3 and 1 in turn, so that applying it walks the targets
        // at changing positions while blocks run.
        Multi().Value.number.value = (round % 4) / 3.0;
        Multi().ApplyValue(false);
    }
    // Makes sure that at least ten blocks were processed, since otherwise a count of zero
    // allocations could mean that nothing ran.
    while (blocks.load() < 10)
        std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(Multi().GetTargetCount(), 2);
    EXPECT_EQ(editor.TargetList->GetItemCount(), 2);
}

#ifdef Y_STYLES_FOLDER
TEST_F(MultiParameterEditorTest, BothPagesInTheDefaultStyle)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    // The inner block destroys the style and the windows before the font library they draw with is
    // stopped.
    YStartFontLibrary();
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        Targets({mix, depth, cutoff});
        Multi().Name = YString("Sweep");
        const char* names[] = {"multiparameter-normal", "multiparameter-banks"};
        for (int32_t page = 0; page < 2; ++page)
        {
            // The mode decides the page, so it is set before the window is built.
            Multi().Mode =
                page == 0 ? Adapter::YMultiParameterMode::Normal : Adapter::YMultiParameterMode::Banks;
            MultiParameterEditor window(0, Multi(), Plugin());
            window.SetStyle(&style);
            window.ShowWindow();
            gui.Tick();
            const YHeadlessDisplay::Window* native =
                gui.display->FindWindow(gui.system->GetNativeWindow(&window));
            ASSERT_NE(native, nullptr);
            YBitmap shot({native->request.width, native->request.height});
            // Copies the raw pixels in one piece, which requires the bitmap to match the native
            // window in size and pixel layout.
            std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
            YSaveScreenshot(shot, names[page]);
            EXPECT_GE(window.Size.x, 700);
            window.HandleWindowHidden();
        }
    }
    YStopFontLibrary();
}
#endif

TEST_F(MultiParameterEditorTest, APastedMultiparameterShowsInTheOpenWindow)
{
    // The editor is built before the paste and shows slot 0, so everything it displays from slot 1
    // must have come through the clipboard.
    MultiParameterEditor editor(0, Multi(0), Plugin());
    Multi(1).Name = YString("Sweep");
    Multi(1).Mode = Adapter::YMultiParameterMode::Banks;
    ASSERT_TRUE(Multi(1).PresetManager.ClipboardCopy());
    ASSERT_TRUE(Multi(0).PresetManager.ClipboardPaste());
    // No refresh is called here: pasting itself has to update the name field and switch to the
    // bank page.
    EXPECT_EQ(YTestText(editor.NameEdit->GetText()), "Sweep");
    EXPECT_EQ(Multi(0).Mode, Adapter::YMultiParameterMode::Banks);
    EXPECT_TRUE(editor.BankPage->Flags.Get(Visible));
}
