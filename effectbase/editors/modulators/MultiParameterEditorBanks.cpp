// MultiParameterEditor: the bank page: its columns and cells, the bank indicator and the bank operations.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/detail/YMeasurementScope.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/modulators/MultiParameterEditor.h"
#include "effectbase/editors/modulators/YTargetTextValue.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/controls/YSpacer.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/dialogs/YScroller.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YColorBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr uint8_t kCentred = 24;

// The ids of the bank cells, "0" ... "31", made once.
const YString* CellIds()
{
    // Built once, on the first call, and never changed afterwards, so the pointer returned below
    // stays valid for the whole run. TargetsRebuilt indexes it with the bank, 0 to 31, and so
    // avoids making a new string for each cell.
    static const std::vector<YString> ids = []
    {
        std::vector<YString> made;
        for (int32_t b = 0; b < MultiParameterEditor::kBankColumns; ++b)
            made.push_back(YString::FromInteger(b));
        return made;
    }();
    return ids.data();
}

YContent Text(const char* text)
{
    return YContent(YTranslate(YString(text)), kCentred);
}

YContent IconText(const char* icon, const char* text)
{
    // A null text gives a button with an icon alone, as the four buttons of each bank column have.
    // Otherwise the text is the key that Text translates.
    YContent content = text != nullptr ? Text(text) : YContent(YString(), kCentred);
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    return content;
}
} // namespace

// One bank cell: bank value `bank` of a target, shown and typed in the target parameter's units.
class MultiParameterEditor::BankCellValue : public YValuePercentsF
{
public:
    // The value refers straight to the target's slot in BankValues, so whatever is typed in the
    // cell is in the target at once. It also means that the cell must be bound anew, or deleted,
    // when its target goes away.
    BankCellValue(Adapter& plugin, Adapter::YMultiParameterParameter& target, int32_t bank)
        : YValuePercentsF(YValueRef<float>(&target.BankValues[bank]), 0.0f, 1.0f)
        , m_plugin(plugin)
        , m_parameter(target.ParameterIndex)
    {
    }
    // Shows bank `bank` of `target` from now on.
    void Bind(Adapter::YMultiParameterParameter& target, int32_t bank)
    {
        // The reference and the parameter index must change together. With the index left behind,
        // the cell would show the new target's value in the units of the old target's parameter.
        Rebind(YValueRef<float>(&target.BankValues[bank]));
        m_parameter = target.ParameterIndex;
    }
    YString FormatText() override
    {
        // A target without a parameter of the plug-in shows percents (asking the plug-in would throw).
        if (m_parameter < 0 || m_parameter >= m_plugin.GetHostParameterCount())
            return YValuePercentsF::FormatText();
        return YTargetTextValue::ParameterText(m_plugin, m_parameter, GetValue());
    }
    bool ParseText(const YString& text) override
    {
        // The plug-in turns the text into a normalised value, which is then kept within 0 to 1:
        // 1.3 becomes 1 and -0.2 becomes 0. The comparisons are ordered so that a NaN fails both
        // and also ends as 0, where std::clamp would let it through.
        const double value = m_plugin.ParseParameterValueName(m_parameter, text);
        *GetVariable() = float(value > 1.0 ? 1.0 : value >= 0.0 ? value : 0.0);
        return true;
    }

private:
    Adapter& m_plugin;
    int32_t m_parameter;
};

// Builds the page from top to bottom: the interpolation box, the number of banks, the row of bank
// buttons, and a scroller with the bank columns. ParametersPanel and PageSwitch must exist before
// the call. The columns' cells are not made here, because they depend on the targets;
// TargetsRebuilt adds them to the containers left empty at the end.
void MultiParameterEditor::BuildBankPage()
{
    auto* bank = new YContainer(ParametersPanel, YString("Bank"));
    bank->LayoutRatio.y = 100;
    BankPage = bank;
    PageSwitch->AddControl(bank);
    // The box is tied to the window's own m_interpolate and not to a target's flag, so this one
    // control can serve whichever target is selected. TargetShown brings the flag of a newly
    // selected target into it.
    InterpolateBox = new YCheckBox(bank, YString("Interpolate"), Text("Interpolate values"),
                                   YValueRef<char>(&m_interpolate));
    InterpolateBox->OnChange.AddHandler(this, &MultiParameterEditor::OnInterpolateChange);
    InterpolateBox->SetHelp(YTranslate(YString(
        "<name>Interpolate values</name>: between two banks the selected target moves smoothly from one "
        "bank's value to the other's; without it, it takes the nearer bank's value.")));
    (new YLayoutTop(bank))->AddControl(InterpolateBox);
    new YLayoutOccupyBorder(bank, 0, 8, 0, 0);

    auto* banks = new YPanel(bank, YString("Banks"), true);
    banks->SetCaption(YTranslate(YString("Bank control")), int32_t(YCaptionType::Small));
    banks->SetHelp(YModuleHelp("F_MultiParameter_BanksControl"));
    banks->LayoutRatio.y = 100;
    // Room for the column heads and a few cells (150 left the cells a sliver under the four buttons).
    banks->MinimalClientSize.y = 260;
    bank->SetClientControl(banks);
    new YLayoutGrid(banks, 2, 0);
    // The number control writes BankCount in place, between the two limits given, so the count is
    // already new when OnBankCountChange runs and the handler has only to update the page.
    auto* count = new YValueNumber<int, int, 1, 0>(YValueRef<int>(&MultiParameter->BankCount),
                                                   Adapter::YMultiParameter::MinimumBankCount,
                                                   Adapter::YMultiParameter::MaximumBankCount);
    YControl* countControl =
        banks->AddDefaultValueControl(Text("Number of banks"), YString("Banks"), count, OwnsValue);
    if (countControl != nullptr)
    {
        countControl->OnChange.AddHandler(this, &MultiParameterEditor::OnBankCountChange);
        countControl->SetHelp(YTranslate(YString("<name>Number of banks</name> the multiparameter's value "
                                                 "runs across, from the first at 0% to the last at 100%.")));
    }

    auto* buttons = new YLayoutTop(banks);
    // The sort buttons carry their direction under key 0: 0 up, 1 down.
    auto* up = new YButton(banks, YString("SortUp"), IconText("rotate", "Sort banks (up)"));
    up->Tags.SetValue(0, 0);
    up->OnClick.AddHandler(this, &MultiParameterEditor::OnSortBanks);
    auto* down = new YButton(banks, YString("SortDown"), IconText("rotate", "Sort banks (down)"));
    down->Tags.SetValue(0, 1);
    down->OnClick.AddHandler(this, &MultiParameterEditor::OnSortBanks);
    auto* reverse = new YButton(banks, YString("Reverse"), IconText("rotate", "Reverse"));
    reverse->OnClick.AddHandler(this, &MultiParameterEditor::OnReverseBanks);
    up->SetHelp(YTranslate(YString("<name>Sort banks (up)</name> orders the banks by the selected target's "
                                   "values, rising; the other targets' values move with their banks.")));
    down->SetHelp(
        YTranslate(YString("<name>Sort banks (down)</name> orders the banks by the selected target's "
                           "values, falling.")));
    reverse->SetHelp(YTranslate(YString("<name>Reverse</name> turns the order of the banks round.")));
    buttons->AddControl(up);
    buttons->AddControl(down);
    buttons->AddControl(reverse);
    // Multiplying the output gain by 1 changes nothing and tells whether the effect has one.
    double unity = 1.0;
    if (Plugin->SetOutputGainParameter(unity) != 0)
    {
        // AutoGainButton keeps its initial null for an effect without an output gain, so code that
        // uses it has to test it first.
        AutoGainButton = new YButton(banks, YString("Auto-gain"), IconText("normalize", "Auto-gain"));
        AutoGainButton->OnClick.AddHandler(this, &MultiParameterEditor::OnAutoGain);
        AutoGainButton->SetHelp(YModuleHelp("F_MultiParameter_BanksAutoGain"));
        buttons->AddControl(AutoGainButton);
    }
    new YLayoutOccupyBorder(banks, 0, 8, 0, 0);

    Scroller = new YScroller(banks, YString("Scroller"), 3, 0);
    banks->SetClientControl(Scroller);
    YContainer* strip = Scroller->GetContainer();
    auto* columns = new YLayoutHorizontal(strip);
    // The column buttons; every column's have the same help, read once.
    const struct
    {
        const char* id;
        const char* icon;
        // A member function pointer for each kind of button lets one loop make and connect all
        // four. The order of the entries is the order of the buttons down the column.
        void (MultiParameterEditor::*handler)(YOnClickParams*);
        YString help;
    } columnButtons[] = {
        {"Load", "load", &MultiParameterEditor::OnLoadBank,
         YTranslate(YString(
             "<name>Load</name> moves the multiparameter to the bank: every target takes its value there."))},
        {"Save", "save", &MultiParameterEditor::OnSaveBank,
         YTranslate(YString("<name>Save</name> stores every target parameter's present value in the bank."))},
        {"Random", "randomize", &MultiParameterEditor::OnRandomBank,
         YModuleHelp("F_MultiParameter_BanksRandom")},
        {"Process", "menu", &MultiParameterEditor::OnBankMenu,
         YTranslate(YString("<name>Process</name> opens a menu that moves the bank to another position."))}};
    // All 32 columns are made here whatever the present bank count is, so a change of the count
    // has only to show or hide columns. UpdateBankIndicators and TargetsRebuilt rely on this: they
    // use the arrays filled here without testing for null.
    for (int32_t b = 0; b < kBankColumns; ++b)
    {
        auto* column = new YContainer(strip, YString::FromInteger(b + 1));
        BankColumns[b] = column;
        columns->AddControl(column);
        auto* stack = new YLayoutVertical(column);
        // The box shows the bank's number and is its indicator too: UpdateBankIndicators sets its
        // opacity from the multiparameter's value.
        auto* number = new YColorBox(column, YString::FromInteger(b + 1),
                                     YContent(YString::FromInteger(b + 1), kCentred | 1), true);
        number->SetColor(YColor(0, 0, 0, 255));
        number->SetFont(int32_t(YStdFont::Bold));
        number->LayoutRatio.y = 0;
        BankNumbers[b] = number;
        stack->AddControl(number);
        for (const auto& made : columnButtons)
        {
            auto* button = new YButton(column, YString(made.id), IconText(made.icon, nullptr));
            // The tag holds the bank counted from 0 while the labels count from 1, so the buttons
            // of column "3" carry 2. BankOf reads it back. The sort buttons use the same key for
            // their direction, so their tag must not be read as a bank.
            button->Tags.SetValue(0, b);
            button->OnClick.AddHandler(this, made.handler);
            button->LayoutRatio.y = 0;
            // The string_view makes this a comparison of characters. Two plain char pointers would
            // be compared by address, which need not be equal for equal literals.
            if (made.id == std::string_view("Process"))
                button->MinimalClientSize.x = 24;
            button->SetHelp(made.help);
            // Only the first column's buttons are documented: the others repeat them.
            if (b > 0)
                button->Flags.Clear(Documented);
            stack->AddControl(button);
        }
        stack->AddControl(new YSpacer(column, YString("values"), 4, 4));
        // Nothing but target cells may be added to this container, since TargetsRebuilt takes
        // child t to be the cell of target t.
        auto* values = new YContainer(column, YString("values"));
        BankValueContainers[b] = values;
        stack->AddControl(values);
    }
}

// Keeps one rule for every bank column: child t of its container is the cell of ShownTargets[t].
// Going from 5 targets to 3 binds the first three cells again and deletes two from the end; going
// from 3 to 5 binds three and makes cells for t = 3 and t = 4. BuildBankPage must have run before,
// because the containers are used without a null test.
void MultiParameterEditor::TargetsRebuilt()
{
    // The cells there are stay and show the targets now in their rows; only the cells of targets more or
    // fewer are made or deleted (making and deleting 32 cells per target is most of a rebuild).
    const size_t count = ShownTargets.size();
    bool countChanged = false;
    for (int32_t b = 0; b < kBankColumns; ++b)
    {
        YControl* container = BankValueContainers[b];
        // Made once per container and kept through later rebuilds. New cells are added to
        // Layouts.back() below, which needs at least one layout to be there.
        if (container->Layouts.empty())
            new YLayoutVertical(container);
        const size_t kept = std::min(container->Children.size(), count);
        for (size_t t = 0; t < kept; ++t)
        {
            // Both casts are unchecked. They hold because the cells made further down are
            // YValueButtons that each carry a BankCellValue.
            auto* cell = static_cast<YValueButton*>(container->Children[t]);
            // Needed even when the number of targets is the same: loading settings can replace the
            // target objects, and an old cell would go on referring to values of a target that is
            // gone.
            static_cast<BankCellValue*>(cell->GetValue())->Bind(*ShownTargets[t], b);
            cell->Invalidate();
        }
        // Compared before cells are deleted or made below; afterwards the two sizes are always
        // equal and a change could no longer be seen.
        countChanged = countChanged || container->Children.size() != count;
        // Deleting a child takes it out of its parent's Children, which is what ends this loop.
        // Working from the back leaves the positions of the kept cells as they are.
        while (container->Children.size() > count)
            delete container->Children.back();
        for (size_t t = kept; t < count; ++t)
        {
            // The id is the bank's number, so all cells of one column share an id and differ in
            // their position only.
            auto* cell = new YValueButton(container, CellIds()[b],
                                          new BankCellValue(*Plugin, *ShownTargets[t], b), OwnsValue);
            cell->Flags.Clear(AutoDetectMinimalSize);
            cell->LayoutRatio.y = 0;
            container->Layouts.back()->AddControl(cell);
        }
    }
    // The strip is measured when the bank page shows (UpdateMode); a hidden page needs no measuring.
    if (countChanged && Scroller != nullptr && MultiParameter->Mode == Adapter::YMultiParameterMode::Banks)
        Scroller->Actualise();
}

// --- Banks --------------------------------------------------------------------------------------------

int32_t MultiParameterEditor::BankOf(YOnClickParams* params)
{
    // A missing event, control or tag gives -1. The callers either return on a negative bank or,
    // like OnSaveBank, pass it to StoreBank, which ignores it.
    YControl* button = params != nullptr ? params->control : nullptr;
    YTagBase* tag = button != nullptr ? button->Tags.Find(0) : nullptr;
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}

// Sets the value and lets the targets follow; the buttons and indicators are left to the caller.
// With 5 banks, bank 2 gives 2 / 4 = 0.5, which UpdateBankIndicators turns back into p = 4 x 0.5 =
// 2. A bank past the end is clamped, so bank 9 of 5 gives 4 / 4 = 1.
void MultiParameterEditor::MoveToBank(int32_t bank)
{
    // At least 2, so that the division by count - 1 below can't be a division by zero.
    const int32_t count = std::max(2, MultiParameter->BankCount);
    MultiParameter->Value.number.value = double(std::clamp(bank, 0, count - 1)) / double(count - 1);
    MultiParameter->ApplyValue(false);
}

void MultiParameterEditor::StoreBank(int32_t bank)
{
    // Covers the -1 that BankOf gives for a button without a tag, as well as an index past the end
    // of BankValues.
    if (bank < 0 || bank >= Adapter::YMultiParameterParameter::BankValueCount)
        return;
    // The live list: a load may have replaced the targets since the rows were built.
    auto& list = MultiParameter->Targets;
    for (int32_t t = 0; t < list.GetCount(); ++t)
        list[t]->BankValues[bank] = float(Plugin->GetParameter(list[t]->ParameterIndex));
}

// Works out one order of the banks from the selected target and then applies it to every target,
// so that each bank keeps its set of values. Without a selected target there is no key to sort by
// and nothing changes. The multiparameter isn't applied here; OnSortBanks does that after the lock
// is released.
void MultiParameterEditor::SortBanks(bool down)
{
    Adapter::YMultiParameterParameter* key = Selected();
    if (key == nullptr)
        return;
    // Only the used banks take part. Values stored in banks above the count stay where they are
    // and are there again when the count is raised.
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    int32_t order[kBankColumns];
    // After the sort, order[k] is the old bank whose values go to position k. For key values 0.7,
    // 0.2, 0.5 rising, order is 1, 2, 0. A second target with 0.1, 0.9, 0.4 then becomes 0.9, 0.4,
    // 0.1.
    std::iota(order, order + n, 0);
    YLocker lock(Plugin->MultiParameterTargetLock());
    // Stable, so banks with equal key values keep their relative order and sorting a second time
    // in the same direction changes nothing. The order has to be complete before the first target
    // is rewritten, because the comparison reads the key target's own values and that target may
    // be among those rewritten.
    std::stable_sort(order, order + n,
                     [&](int32_t a, int32_t b)
                     {
                         const float x = key->BankValues[a];
                         const float y = key->BankValues[b];
                         return down ? x > y : x < y;
                     });
    for (Adapter::YMultiParameterParameter* target : ShownTargets)
    {
        // Gathered in a separate array because a value written in place could overwrite one that a
        // later position still has to read.
        float sorted[kBankColumns];
        for (int32_t k = 0; k < n; ++k)
            sorted[k] = target->BankValues[order[k]];
        std::copy(sorted, sorted + n, target->BankValues);
    }
}

// With 4 used banks, bank 0 changes places with bank 3 and bank 1 with bank 2; banks above the
// count don't move. Calling it twice restores the order.
void MultiParameterEditor::ReverseBanks()
{
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    YLocker lock(Plugin->MultiParameterTargetLock());
    for (Adapter::YMultiParameterParameter* target : ShownTargets)
        std::reverse(target->BankValues, target->BankValues + n);
}

void MultiParameterEditor::OnBankCountChange(YOnNotifyParams*)
{
    UpdateMode();
}

void MultiParameterEditor::OnLoadBank(YOnClickParams* params)
{
    const int32_t bank = BankOf(params);
    if (bank < 0)
        return;
    MoveToBank(bank);
    // MoveToBank touches no control, so the buttons and the bank indicators are brought up to date
    // here.
    RefreshButtons();
    UpdateBankIndicators();
}

void MultiParameterEditor::OnSaveBank(YOnClickParams* params)
{
    StoreBank(BankOf(params));
    RecomputeLayout();
}

void MultiParameterEditor::OnSortBanks(YOnClickParams* params)
{
    YTagBase* direction =
        params != nullptr && params->control != nullptr ? params->control->Tags.Find(0) : nullptr;
    // A call without a control or a tag sorts upwards.
    SortBanks(direction != nullptr && direction->GetValue() == 1);
    // The multiparameter's value is the same as before, but the banks it points to now hold other
    // values. Applying it again gives the targets the values found at that position.
    MultiParameter->ApplyValue(false);
    RecomputeLayout();
}

void MultiParameterEditor::OnReverseBanks(YOnClickParams*)
{
    ReverseBanks();
    MultiParameter->ApplyValue(false);
    RecomputeLayout();
}

// With 5 banks and a value of 0.6, p is 2.4, so at is 2 and r is 255 x 0.4 = 102: bank 2 is shown
// at 153, bank 3 at 102 and the others at 0. At the value 1, p is 4 and r is 0, and the bank after
// the last is never reached because the loop ends at n.
void MultiParameterEditor::UpdateBankIndicators()
{
    if (MultiParameter->Mode != Adapter::YMultiParameterMode::Banks)
        return;
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    const double p = double(n - 1) * std::clamp(MultiParameter->Value.number.value, 0.0, 1.0);
    const int32_t at = std::min(int32_t(p), n - 1);
    const int32_t r = int32_t(std::floor(255.0 * (p - at) + 0.5));
    for (int32_t b = 0; b < n; ++b)
        BankNumbers[b]->SetOpacity(b == at ? 255 - r : b == at + 1 ? r : 0);
}

// Takes the value out, shifts those between by one place and puts it into the gap. With a b c d,
// moving 3 to 1 gives a d b c, and moving 1 to 3 gives a c d b. When both positions are equal the
// shifted range is empty and the value is written back to its own place.
void MultiParameterEditor::MoveBankValue(float* values, int32_t from, int32_t to)
{
    const int32_t last = Adapter::YMultiParameterParameter::BankValueCount - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    // Saved first, because the shift below writes over values[from].
    const float moved = values[from];
    if (from >= to)
        std::copy_backward(values + to, values + from, values + from + 1);
    else
        std::copy(values + from + 1, values + to + 1, values + from);
    values[to] = moved;
}

void MultiParameterEditor::MoveBank(int32_t from, int32_t to)
{
    {
        // The inner block ends the lock before the multiparameter is applied and the controls are
        // updated, so neither runs while it is held. It changes the live target list and not
        // ShownTargets.
        YLocker lock(Plugin->MultiParameterTargetLock());
        auto& list = MultiParameter->Targets;
        for (int32_t t = 0; t < list.GetCount(); ++t)
            MoveBankValue(list[t]->BankValues, from, to);
    }
    MoveToBank(to);
    RefreshButtons();
    UpdateBankIndicators();
    RecomputeLayout();
}

void MultiParameterEditor::OnBankMenu(YOnClickParams* params)
{
    const int32_t bank = BankOf(params);
    if (bank < 0)
        return;
    // The choice arrives after this method has returned, so the bank is kept in a member for
    // OnBankMenuClose.
    MenuSourceBank = bank;
    // The new menu replaces the previous one, which goes first.
    BankMenu.reset();
    BankMenu = std::make_unique<YMenu>(nullptr, YString("PresetProcessMenu"));
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    for (int32_t i = 0; i < n; ++i)
    {
        // The item's id is the destination counted from 0, while its text counts from 1: "Move to
        // bank 3" has the id 2.
        auto* item = new YMenuItem(YTranslate(YString("Move to bank ")) + YString::FromInteger(i + 1),
                                   YParseStdIcon(YString("rotate")), uint64_t(i));
        if (i == bank)
            item->Flags = uint8_t(item->Flags & ~YItemEnabled);
        BankMenu->AddItem(item);
    }
    // Connected before the menu is shown, so its closing can't be missed.
    BankMenu->OnClose.AddHandler(this, &MultiParameterEditor::OnBankMenuClose);
    // Returns while the menu is still open. The menu therefore has to live in a member; a local
    // one would be destroyed at the end of this method.
    BankMenu->ShowModeless(params->control != nullptr ? params->control : this);
}

void MultiParameterEditor::OnBankMenuClose(YOnNotifyParams* params)
{
    // A close event from another sender, such as a menu that has been replaced, must not be taken
    // as a choice for the bank now in MenuSourceBank.
    if (BankMenu == nullptr || params == nullptr || params->sender != static_cast<YControl*>(BankMenu.get()))
        return;
    const uint64_t chosen = BankMenu->ChosenId;
    // No entry chosen (or none of this menu's): nothing changes.
    if (chosen == YMenuItem::kNoId || chosen > 99 || MenuSourceBank < 0)
        return;
    // For the menu of column 5, where MenuSourceBank is 4, choosing "Move to bank 2" gives the id
    // 1 and so MoveBank(4, 1). The test above has already turned away ids too large for the
    // conversion to int32_t.
    MoveBank(MenuSourceBank, int32_t(chosen));
}

void MultiParameterEditor::OnRandomBank(YOnClickParams* params)
{
    const int32_t bank = BankOf(params);
    if (bank >= 0)
        RandomBank(bank);
}

// Uses the plug-in itself to get random values: it saves all settings, randomises, copies the
// resulting parameter values into one bank, and loads the saved settings back. The order of the
// saves and loads below decides what survives, so none of them can be moved on its own.
void MultiParameterEditor::RandomBank(int32_t bank)
{
    if (bank < 0 || bank >= kBankColumns)
        return;
    Adapter& plugin = *Plugin;
    const bool keepEditors = plugin.KeepEditorsOnLoad;
    // Raised before the first load, with the previous value handed to Restore, which puts it back
    // when the method is left.
    plugin.KeepEditorsOnLoad = true;
    YXmlItem state("settings");
    YXmlItem own("MultiParameter");
    auto store = [](auto& object, YXmlItem& item, int32_t direction)
    {
        YStoreContext context{direction, &item};
        object.StoreSettings(context);
    };
    // Reads and writes the item `own` by reference, so assigning a new item to `own` later changes
    // what the next call works with.
    auto storeOwn = [&](int32_t direction)
    {
        YStoreContext context{direction, &own};
        MultiParameter->Store(context);
    };
    // Whatever happens, the plug-in and this multiparameter end as they were, but for the new bank.
    struct Restore
    {
        MultiParameterEditor& editor;
        bool keepEditors;
        ~Restore()
        {
            editor.Plugin->KeepEditorsOnLoad = keepEditors;
            // The loads replaced targets that this and the other kept windows showed.
            YGuard("MultiParameterEditor::RandomBank",
                   [this]
                   {
                       editor.Plugin->RefreshKeptEditors();
                       editor.UpdateParameterSettings(true);
                   });
        }
    } restore{*this, keepEditors};
    // Direction 1 saves into the item and 0 loads from it. Both states are taken before the random
    // settings replace them.
    store(plugin, state, 1);
    storeOwn(1);
    YWindowSystem* system = YGetWindowSystem();
    plugin.GenerateRandomSettingsByModifiers(system != nullptr ? system->GetModifierKeys() : 0);
    // The random settings may have changed this multiparameter too. Its own settings are loaded
    // back first, so that its old targets and banks are there, while the plug-in's parameters
    // still have their random values for StoreBank to read.
    storeOwn(0);
    StoreBank(bank);
    // The multiparameter is saved again, into a fresh item, now that it holds the new bank.
    // Loading the plug-in's old state next brings back the old bank as well, and the last load
    // puts the new one in its place.
    own = YXmlItem("MultiParameter");
    storeOwn(1);
    store(plugin, state, 0);
    storeOwn(0);
    MoveToBank(bank);
    RefreshButtons();
    UpdateBankIndicators();
    RecomputeLayout();
}

// Visits each used bank, lets the gain control settle, computes the output gain and stores the
// bank again. The multiparameter is left at the last bank, n - 1.
void MultiParameterEditor::OnAutoGain(YOnClickParams*)
{
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    const Adapter::MeasurementScope measurement(*Plugin);
    const bool previous = Plugin->agc;
    const YString text = YTranslate(YString("Computing optimal output gain using AGC"));
    YControl* const previousOwner = Plugin->ProgressOwner;
    Plugin->ProgressOwner = this;
    Plugin->agc = true;
    // Each change of agc here is followed by InitProcessing, on the way in and on both ways out.
    Plugin->InitProcessing();
    try
    {
        for (int32_t b = 0; b < n; ++b)
        {
            MoveToBank(b);
            // Without input channels the wait is left out and the gain is computed straight after
            // the move.
            if (Plugin->GetInputChannels() > 0)
                for (int32_t step = 1; step <= 40; ++step)
                {
                    // Progress runs across all banks: with 4 banks, step 20 of bank 1 shows (40 +
                    // 20) / 160 = 0.375.
                    Plugin->ShowProgress(text, double(b * 40 + step) / double(n * 40));
                    Plugin->Sleep(100);
                }
            Plugin->ComputeOptimalOutputGain();
            // Stored after the computation, so that a target whose parameter the computation has
            // set takes the new value into this bank.
            StoreBank(b);
        }
    }
    catch (...)
    {
        // The same restoring steps stand here and after the try block. A setting added to one has
        // to be added to the other, or an interrupted run would end differently from a complete
        // one. The exception is passed on once the plug-in has its former settings.
        Plugin->ShowProgress(text, -1.0);
        Plugin->ProgressOwner = previousOwner;
        Plugin->agc = previous;
        Plugin->InitProcessing();
        throw;
    }
    Plugin->ShowProgress(text, -1.0);
    Plugin->ProgressOwner = previousOwner;
    Plugin->agc = previous;
    Plugin->InitProcessing();
    RefreshButtons();
    RecomputeLayout();
}
