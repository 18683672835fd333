// YTargetListWindow: building the target list and range controls, showing the selected target, handlers.
#include "effectbase/editors/modulators/YTargetListWindow.h"

#include "core/sync/YLocker.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YParameterSelector.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/graphs/YEnvelopeEditor.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/values/YSwitcher.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"

#include <algorithm>
#include <optional>

namespace
{
// Edits the targets of a modulator or multiparameter through one template: a checked list picks
// the target, and a single set of range controls is bound to whichever target is selected.
// Structural edits (choose, add, delete) run inside a Change, which holds the locks and keeps the
// owner switched off, and then rebuild the list. UpdateParameterSettings is the common end of
// nearly every handler: it copies the owner's targets into ShownTargets, clamps SelectedTarget and
// rebinds the controls. List rows and ShownTargets share their indices, so the two must be
// refilled together.
constexpr uint8_t kCentred = 24;
// The key under which the Value, MaxValue and Depth controls carry their column (0, 1, 2).
constexpr uint32_t kColumnTag = 'A' | ('p' << 8) | ('c' << 16) | (uint32_t('h') << 24);

YContent Text(const char* text)
{
    return YContent(YTranslate(YString(text)), kCentred);
}

YContent Icon(const char* icon)
{
    YContent content(YString(), kCentred);
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    return content;
}
} // namespace

// A change of the target list: the processing lock when the window asks for it, then the target lock,
// with the owner switched off meanwhile (its enabled state comes back at the end).
template <typename TOwner, typename TTarget>
class YTargetListWindow<TOwner, TTarget>::Change
{
public:
    // Members are initialised in their declaration order, so both locks are taken, processing
    // before targets, by the time the enabled state is read. Reordering the fields would change
    // the lock order.
    explicit Change(YTargetListWindow& window)
        : m_processing(window.m_lockProcessing ? &window.Plugin->processingLock : nullptr)
        , m_targets(window.m_owner.GetTargetLock())
        , m_owner(window.m_owner)
        , m_plugin(*window.Plugin)
        , m_wasEnabled(m_owner.Enabled.boolean.value)
    {
        m_owner.Enabled.boolean.value = false;
        m_plugin.MarkValuesChanged();
    }
    // The blocks see the switch as it was again (the change mark tells them to look).
    ~Change()
    {
        // The destructor body runs before the members are destroyed, so the switch comes back
        // while both locks are still held; then the target lock goes first and the processing lock
        // after it.
        m_owner.Enabled.boolean.value = m_wasEnabled;
        m_plugin.MarkValuesChanged();
    }
    // A copy would restore the switch a second time, possibly after the owner had been changed
    // again.
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    // Inside a Change the owner's own switch reads false, so code that needs the real state, such
    // as the LeaveParameter calls, has to ask here.
    bool WasEnabled() const { return m_wasEnabled; }

private:
    YLocker m_processing;
    YLocker m_targets;
    TOwner& m_owner;
    Adapter& m_plugin;
    bool m_wasEnabled;
};

// The owner and the plugin are kept by reference and pointer and must outlive the window. The
// controls are created later by the Build methods, which have to run before
// UpdateParameterSettings, because that uses the list, the button and the boxes without null
// checks.
template <typename TOwner, typename TTarget>
YTargetListWindow<TOwner, TTarget>::YTargetListWindow(const YString& id, const YString& caption,
                                                      TOwner& owner, Adapter& plugin,
                                                      const YTargetListWords& words, bool lockProcessing)
    : YWindow(nullptr, id, caption, 1)
    , Plugin(&plugin)
    , m_owner(owner)
    , m_words(words)
    , m_lockProcessing(lockProcessing)
{
}

template <typename TOwner, typename TTarget>
YTargetListWindow<TOwner, TTarget>::~YTargetListWindow()
{
    // The controls that show the member values go before the values do.
    DeleteChildren(0);
}

// Creates the list with its add and delete buttons as children of the list itself. The rows are
// filled in by UpdateParameterSettings(true).
template <typename TOwner, typename TTarget>
YListBoxT<YStringListBoxItem>* YTargetListWindow<TOwner, TTarget>::BuildTargetList(YControl* parent)
{
    TargetList = new YListBoxT<YStringListBoxItem>(parent, YString("ParameterList"));
    TargetList->EnsureItemList();
    TargetList->MinimalClientSize.x = 250;
    TargetList->Flags.Set(ItemChecks);
    TargetList->OnSelect.AddHandler(this, &YTargetListWindow::OnTargetSelected);
    TargetList->OnItemCheck.AddHandler(this, &YTargetListWindow::OnTargetChecked);
    // A double click on a row does the same as the parameter button: it opens the selector for the
    // selected target.
    TargetList->OnDoubleClick.AddHandler(this, &YTargetListWindow::OnChooseParameter);
    auto* listButtons = new YLayoutTop(TargetList);
    auto* add = new YButton(TargetList, YString("add"), Icon("add"));
    add->SetHelp(YTranslate(YString(m_words.addHelp)));
    add->OnClick.AddHandler(this, &YTargetListWindow::OnAddParameter);
    auto* remove = new YButton(TargetList, YString("delete"), Icon("delete"));
    remove->SetHelp(YTranslate(YString("<name>Delete</name> removes the selected target parameter.")));
    remove->OnClick.AddHandler(this, &YTargetListWindow::OnDeleteParameter);
    listButtons->AddControl(add);
    listButtons->AddControl(remove);
    return TargetList;
}

// The button starts without a caption; UpdateParameterSettings puts the selected target's name on
// it.
template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::BuildParameterButton(YControl* parent)
{
    ParameterButton = new YButton(parent, YString("Parameter"), YContent(YString(), kCentred));
    ParameterButton->OnClick.AddHandler(this, &YTargetListWindow::OnChooseParameter);
    ParameterButton->SetHelp(YTranslate(
        YString("<name>Parameter</name> is the target parameter, chosen among all automatable parameters.")));
    parent->AddLabeledControl(Text("Parameter"), ParameterButton);
}

// The controls need values to show before a target is selected, so they start on the placeholders
// m_rangeModeUnbound and m_unbound. UpdateParameterSettings later moves the same value objects to
// the selected target, which spares rebuilding the controls.
template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::BuildRangeControls(YControl* parent, int32_t editorMode)
{
    m_rangeMode = std::make_unique<YValueEnum<Adapter::YRangeMode>>(YValueRef<int32_t>(&m_rangeModeUnbound));
    RangeModeSwitcher = new YSwitcher(parent, YString("RangeMode"), m_rangeMode.get(), 0);
    RangeModeSwitcher->OnChange.AddHandler(this, &YTargetListWindow::OnRangeModeChange);
    RangeModeSwitcher->SetHelp(YModuleHelp("F_RangeMode"));
    parent->AddLabeledControl(Text("Range mode"), RangeModeSwitcher);
    if (editorMode == int32_t(YEditorModeKind::Knobs))
        new YLayoutGrid(parent, 6, 0);

    m_value = std::make_unique<YTargetTextValue>(*Plugin, m_unbound);
    m_maxValue = std::make_unique<YTargetTextValue>(*Plugin, m_unbound);
    m_depth = std::make_unique<YValuePercents>(YValueRef<double>(&m_unbound), 0.0, 1.0);
    // The row order defines the column numbers: 0 for Value, 1 for MaxValue, 2 for Depth.
    // OnRangeValueChange indexes its parts and the descriptor tables with them, so all of these
    // must keep the same order.
    const struct
    {
        const char* label;
        const char* id;
        YValue* value;
        const char* help;
        YControl** control;
    } ranges[] = {{"Value", "Value", m_value.get(), "F_RangeMode_Value", &ValueControl},
                  {"Maximal value", "MaxValue", m_maxValue.get(), "F_RangeMode_MaxValue", &MaxValueControl},
                  {"Depth", "Depth", m_depth.get(), "F_RangeMode_Depth", &DepthControl}};
    for (int32_t column = 0; column < 3; ++column)
    {
        const auto& r = ranges[column];
        // The member is set even when no control was made for this editor mode, and that null is
        // what the checks in UpdateParameterSettings test for.
        YControl* control = parent->AddValueControl(editorMode, Text(r.label), YString(r.id), r.value, 0);
        *r.control = control;
        if (control == nullptr)
            continue;
        control->SetHelp(YModuleHelp(YString(r.help)));
        control->Tags.SetValue(kColumnTag, column);
        control->OnChange.AddHandler(this, &YTargetListWindow::OnRangeValueChange);
    }

    // Both boxes work on char copies held by the window, not on the target's flags.
    // UpdateParameterSettings loads the copies and the change handlers write them back.
    InvertBox = new YCheckBox(parent, YString("Invert"), Text("Invert"), YValueRef<char>(&m_invert));
    InvertBox->SetHelp(YTranslate(YString(
        "<name>Invert</name>: the target's range is inverted, so that its minimum becomes its maximum.")));
    InvertBox->OnChange.AddHandler(this, &YTargetListWindow::OnInvertChange);
    FirstRangeBox = new YCheckBox(parent, YString("UseFirstRange"), Text("Use first parameter's range"),
                                  YValueRef<char>(&m_firstRange));
    FirstRangeBox->SetHelp(YTranslate(YString(
        "<name>Use first parameter's range</name>: the target takes the range of the first target.")));
    FirstRangeBox->OnChange.AddHandler(this, &YTargetListWindow::OnUseFirstRangeChange);
    auto* boxes = new YLayoutTop(parent);
    boxes->AddControl(InvertBox);
    boxes->AddControl(FirstRangeBox);
    new YLayoutOccupyBorder(parent, 0, 8, 0, 0);
    auto* shape = new YButton(parent, YString("Shape"), Text("Show transformation shape"));
    shape->SetHelp(YTranslate(YString(
        "<name>Show transformation shape</name> shows the curve that maps the original values (x axis) to "
        "the results (y axis) for the selected target; the curve costs processing time, so it has to be "
        "switched on with the enable button in that editor's caption.")));
    shape->OnClick.AddHandler(this, &YTargetListWindow::OnShowTransformationShape);
    (new YLayoutTop(parent))->AddControl(shape);
}

// Looks the target up in the window's copy of the list, so it takes no lock. It gives null for an
// empty list, where SelectedTarget is 0 but no entry exists.
template <typename TOwner, typename TTarget>
TTarget* YTargetListWindow<TOwner, TTarget>::Selected()
{
    if (SelectedTarget < 0 || size_t(SelectedTarget) >= ShownTargets.size())
        return nullptr;
    return ShownTargets[size_t(SelectedTarget)];
}

// With rebuild set, the target list is copied and the rows are made anew, which is needed after a
// change of the list or of a name. Without it, just the selection and the controls are refreshed.
template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::UpdateParameterSettings(bool rebuild)
{
    if (rebuild)
    {
        // The audio thread waits for the target lock only while the list is copied; the rows are built
        // from the copy afterwards (the list changes on this thread only, so the entries stay).
        std::vector<TTarget*> targets;
        // Reserved before the lock is taken, so that the copying normally allocates nothing while
        // the audio thread may be waiting. The earlier capacity is carried over: a list of 20
        // outgrows the first 16 once, and later rebuilds reserve at least 20.
        targets.reserve(std::max(ShownTargets.capacity(), size_t(16)));
        {
            YLocker lock(m_owner.GetTargetLock());
            auto& list = m_owner.Targets;
            for (int32_t t = 0; t < list.GetCount(); ++t)
                targets.push_back(list[t]);
        }
        ShownTargets = std::move(targets);
        TargetList->ClearItems();
        for (TTarget* target : ShownTargets)
        {
            auto* row = new YStringListBoxItem(ShownName(*target), YItemEnabled | YItemHasCheckBox);
            row->Flags = uint8_t(row->Flags | (target->ParameterEnabled ? 1 : 0));
            TargetList->AddItem(row);
        }
        TargetsRebuilt();
    }
    const int32_t count = int32_t(ShownTargets.size());
    // Deleting the last of three targets leaves SelectedTarget at 2 with a count of 2, and the
    // clamp moves it to 1. The empty case is separate because std::clamp needs its upper bound not
    // to be below the lower one.
    SelectedTarget = count == 0 ? 0 : std::clamp(SelectedTarget, 0, count - 1);
    // SelectedTarget already equals the row at this point, so a selection event raised by this
    // call would do nothing in OnTargetSelected.
    if (count > 0 && TargetList->GetCurrentItem() != SelectedTarget)
        TargetList->SetCurrentItem(SelectedTarget, false);

    TTarget* target = Selected();
    if (target != nullptr)
    {
        m_value->Bind(target->Value.number.value, target->ParameterIndex);
        m_maxValue->Bind(target->MaxValue.number.value, target->ParameterIndex);
        m_depth->Rebind(YValueRef<double>(&target->Range.number.value));
        m_rangeMode->Rebind(YValueRef<int32_t>(reinterpret_cast<int32_t*>(&target->RangeMode)));
        ParameterButton->SetContent(YContent(ShownName(*target), kCentred));
        m_invert = target->Invert ? 1 : 0;
        m_firstRange = target->UseFirstRange ? 1 : 0;
    }
    // The first target has no other to borrow from, so its range is editable whatever its
    // UseFirstRange says. For example, target 1 with the flag set gets all its range controls
    // disabled, while target 0 with the flag set keeps them.
    const bool ownRange = target != nullptr && (SelectedTarget == 0 || !target->UseFirstRange);
    // The mode decides which second control applies: Interval uses the maximal value and the other
    // modes use the depth, so at most one of the two is enabled.
    const bool interval = target != nullptr && target->RangeMode == Adapter::YRangeMode::Interval;
    FirstRangeBox->SetEnabled(target != nullptr && SelectedTarget > 0);
    // The values were rebound behind the controls' backs, so each control has to fetch its value
    // again.
    for (YControl* control : {ValueControl, MaxValueControl, DepthControl, RangeModeSwitcher})
        if (control != nullptr)
            control->Actualise();
    if (ValueControl != nullptr)
        ValueControl->SetEnabled(ownRange);
    if (MaxValueControl != nullptr)
        MaxValueControl->SetEnabled(ownRange && interval);
    if (DepthControl != nullptr)
        DepthControl->SetEnabled(ownRange && !interval);
    RangeModeSwitcher->SetEnabled(ownRange);
    InvertBox->Invalidate();
    FirstRangeBox->Invalidate();
    TargetShown(target);
    ParametersPanel->RecomputeLayout();
}

// An empty name is looked up once and kept in the target. Both the lookup and the copy happen
// under the editor lock, and the caller receives its own copy to use after the lock is released.
template <typename TOwner, typename TTarget>
YString YTargetListWindow<TOwner, TTarget>::ShownName(TTarget& target)
{
    YLocker editor(Plugin->editorLock);
    if (target.ParameterName.IsEmpty())
        target.ParameterName = Plugin->GetParameterID(target.ParameterIndex);
    return Plugin->CopyUnderEditorLock(target.ParameterName);
}

// --- Handlers -------------------------------------------------------------------------------------------

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnTargetSelected(YOnNotifyParams*)
{
    // A negative row means that nothing is selected, and the old target then stays shown. The same
    // row again is ignored, which also stops a loop through SetCurrentItem.
    const int32_t row = TargetList->GetCurrentItem();
    if (row >= 0 && row != SelectedTarget)
    {
        SelectedTarget = row;
        UpdateParameterSettings(false);
    }
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnTargetChecked(YOnItemParams<YStringListBoxItem*>* params)
{
    if (params == nullptr)
        return;
    // The event carries the item and not its index, so the row is found by comparing pointers.
    // That row is also the target's index in ShownTargets.
    for (int32_t row = 0; row < TargetList->GetItemCount() && size_t(row) < ShownTargets.size(); ++row)
        if (TargetList->GetItem(row) == params->item)
            ShownTargets[size_t(row)]->ParameterEnabled = (params->item->Flags & YItemCheckMask) != 0;
}

// Gives the selected target another parameter. A negative result from the selector leaves
// everything as it was.
template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnChooseParameter(YOnClickParams*)
{
    TTarget* target = Selected();
    if (target == nullptr)
        return;
    // The selector runs with no lock held: the audio thread goes on meanwhile.
    const int32_t chosen = LetUserSelectParameter(*Plugin, this, target->ParameterIndex);
    if (chosen < 0)
        return;
    {
        Change change(*this);
        // The old parameter is left before the index is overwritten, as the target no longer knows
        // it afterwards. The false tells LeaveParameter that the target itself stays; deletion
        // passes true.
        LeaveParameter(*target, false, change.WasEnabled());
        Adapter::SetTargetParameter(*target, chosen, *Plugin);
        m_owner.RefreshTargetDescriptors();
    }
    // Called after the block has ended the Change, because the rebuild takes the target lock
    // itself and should show the owner with its switch restored.
    UpdateParameterSettings(true);
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnAddParameter(YOnClickParams*)
{
    const int32_t chosen = LetUserSelectParameter(*Plugin, this, 0);
    if (chosen < 0)
        return;
    {
        Change change(*this);
        auto& list = m_owner.Targets;
        // The new target is prepared and given its parameter while it is still last, before the
        // swaps change what stands at each index.
        TTarget& added = m_owner.AddTarget();
        PrepareNewTarget(added);
        Adapter::SetTargetParameter(added, chosen, *Plugin);
        // Appended last, then moved right after the selected target.
        const int32_t at = std::clamp(SelectedTarget + 1, 0, list.GetCount() - 1);
        // Neighbouring swaps keep the order of the other targets. With four targets and row 1
        // selected, the new one arrives at index 4 and at is 2, so it swaps with 3 and then with
        // 2. In a list that was empty, at is clamped to 0 and no swap happens.
        for (int32_t i = list.GetCount() - 1; i > at; --i)
            list.Swap(i, i - 1);
        // Runs after the move, so the descriptors are refreshed for the final order of the
        // targets.
        m_owner.RefreshTargetDescriptors();
        SelectedTarget = at;
    }
    UpdateParameterSettings(true);
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnDeleteParameter(YOnClickParams*)
{
    // The owner keeps at least one target, so deleting the last one ends in a message. This is
    // tested before the Change, so no lock is held while the message is shown.
    if (m_owner.GetTargetCount() < 2)
    {
        YShowMessage(Text(m_words.lastTargetMessage), this);
        return;
    }
    {
        Change change(*this);
        const int32_t index = std::clamp(SelectedTarget, 0, m_owner.GetTargetCount() - 1);
        // The parameter is left while the target still exists, since RemoveTarget may end it.
        // SelectedTarget is not changed here: the next target moves up into the index, or the
        // following update clamps it.
        LeaveParameter(*m_owner.Targets[index], true, change.WasEnabled());
        m_owner.RemoveTarget(index);
    }
    UpdateParameterSettings(true);
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnRangeModeChange(YOnNotifyParams*)
{
    // The switcher has already written the mode into the target through the bound value; what
    // remains is to switch between the maximal value and the depth.
    UpdateParameterSettings(false);
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnInvertChange(YOnNotifyParams*)
{
    if (TTarget* target = Selected())
        target->Invert = m_invert != 0;
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnUseFirstRangeChange(YOnNotifyParams*)
{
    if (TTarget* target = Selected())
        target->UseFirstRange = m_firstRange != 0;
    // Borrowing the first range or giving it up changes which range controls are enabled.
    UpdateParameterSettings(false);
}

// Sends an edited range value on as automation. The control's column tag and the selected row
// together name the published descriptor.
template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnRangeValueChange(YOnNotifyParams* params)
{
    auto* control = params != nullptr ? static_cast<YControl*>(params->sender) : nullptr;
    YTagBase* tag = control != nullptr ? control->Tags.Find(kColumnTag) : nullptr;
    const int32_t column = tag != nullptr ? int32_t(tag->GetValue()) : 0;
    TTarget* target = Selected();
    // Rows from TargetRows on have no entry in the descriptor tables. Their edit stays in the
    // target, where the bound value has put it, and nothing is sent.
    if (target == nullptr || column < 0 || column > 2 ||
        SelectedTarget >= Adapter::YParameterToEditContainerBase::TargetRows)
        return;
    if (SelectedTarget > 0)
    {
        // Targets 2 to 4 are published through the extra descriptors: they take the edited value first.
        const YPluginParameterDescriptor* parts[3] = {&target->Value, &target->MaxValue, &target->Range};
        const double value = parts[column]->number.value;
        // The extra tables start at the second target, hence the minus one: row 2, column 1 goes
        // to entry [1][1]. LastExtraValues receives the same number, so the two agree after an
        // edit.
        m_owner.ExtraTargetDescriptors[SelectedTarget - 1][column].number.value = value;
        m_owner.LastExtraValues[SelectedTarget - 1][column] = value;
    }
    YPluginParameterDescriptor* published = m_owner.TargetDescriptorTable[SelectedTarget][column];
    if (published == nullptr)
        return;
    if (YAudioPlugin::AutomationAdapter* adapter = Plugin->FindDescriptorAdapter(*published))
        adapter->SendAllAutomation();
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnShowTransformationShape(YOnClickParams*)
{
    TTarget* target = Selected();
    if (target == nullptr)
        return;
    YEnvelopeEditor window(YString(m_words.shapeWindowId), YTranslate(YString("Transformation shape")),
                           target->Shape);
    YContent enable = Text("Enable");
    enable.Edit().SetIcon(YParseStdIcon(YString("enable")));
    window.AddEnableButton(&target->ShapeEnabled, enable);
    // Fixes the edited target for as long as the window is open, so shape changes go to this one
    // even if the selection in the list moves.
    m_shapeTarget = target;
    window.OnChange.AddHandler(this, &YTargetListWindow::OnTransformationShapeChange);
    window.ShowModal(this);
    // Builds once more from the final shape after the window has closed. It must come before
    // m_shapeTarget is cleared, since the handler does nothing without it.
    OnTransformationShapeChange(nullptr);
    m_shapeTarget = nullptr;
    // Takes over the list's current row before the rebuild, which would otherwise set the list
    // back to the old SelectedTarget.
    const int32_t row = TargetList->GetCurrentItem();
    if (row >= 0)
        SelectedTarget = row;
    UpdateParameterSettings(true);
}

template <typename TOwner, typename TTarget>
void YTargetListWindow<TOwner, TTarget>::OnTransformationShapeChange(YOnNotifyParams*)
{
    if (m_shapeTarget == nullptr)
        return;
    // TransformationShape is derived from Shape, and it is rebuilt under the target lock so that
    // code holding that lock does not meet a half-built curve.
    YLocker lock(m_owner.GetTargetLock());
    m_shapeTarget->TransformationShape.Build(m_shapeTarget->Shape);
}

// The member definitions are in this source file, so other files can link just the instantiations
// named here. A further owner and target pair needs its own line.
template class YTargetListWindow<YAudioEffectPluginToAudioPluginAdapter::YLFO,
                                 YAudioEffectPluginToAudioPluginAdapter::YLFOParameter>;
template class YTargetListWindow<YAudioEffectPluginToAudioPluginAdapter::YMultiParameter,
                                 YAudioEffectPluginToAudioPluginAdapter::YMultiParameterParameter>;
