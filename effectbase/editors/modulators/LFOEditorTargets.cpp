// LFOEditor: the target panel "LFOParameters": the target list, the selected target's range and handlers.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YParameterSelector.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/graphs/YEnvelopeEditor.h"
#include "effectbase/editors/modulators/LFOEditor.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YStringListBoxItem.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YSwitcher.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"

#include <algorithm>
#include <cmath>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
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

// A change of the target list: the processing lock, then the target lock, with the modulator switched
// off meanwhile (its enabled state comes back at the end).
class LFOEditor::TargetChange
{
public:
    explicit TargetChange(LFOEditor& editor)
        : m_processing(editor.Plugin->processingLock)
        , m_targets(editor.Plugin->ModulatorTargetLock())
        , m_modulator(*editor.Modulator)
        , m_wasEnabled(m_modulator.IsEnabled())
    {
        m_modulator.Enabled.boolean.value = false;
    }
    ~TargetChange() { m_modulator.Enabled.boolean.value = m_wasEnabled; }
    TargetChange(const TargetChange&) = delete;
    TargetChange& operator=(const TargetChange&) = delete;

    bool WasEnabled() const { return m_wasEnabled; }

private:
    YLocker m_processing;
    YLocker m_targets;
    Adapter::YLFO& m_modulator;
    bool m_wasEnabled;
};

void LFOEditor::BuildTargetPanel()
{
    Adapter::YLFO& m = *Modulator;
    auto* panel = new YPanel(this, YString("LFOParameters"), true);
    ParametersPanel = panel;
    panel->LayoutRatio.x = 0;
    panel->SetCaption(YTranslate(YString("Parameters")), int32_t(YCaptionType::Normal));
    panel->SetHelp(YTranslate(
        YString("<name>Parameters</name> sets how the modulator gives values to its target parameters.")));
    YGuard("LFOEditor::CreatePresetBar", [&] { m.TargetListPresetManager.CreatePresetBar(panel, 0, false); });
    m.TargetListPresetManager.OnPresetLoaded.AddHandler(this, &LFOEditor::OnPresetLoaded);

    m_restoreWhenDisabled = m.RestoreWhenDisabled ? 1 : 0;
    static_assert(sizeof(bool) == 1, "the flag is shown as a check box byte");
    auto* restore = new YCheckBox(panel, YString("RestoreWhenDisabled"),
                                  YContent(YString("Restore original values when disabled"), kCentred),
                                  YValueRef<char>(reinterpret_cast<char*>(&m.RestoreWhenDisabled)));
    restore->SetHelp(YTranslate(YString(
        "Normally a manual switch-off restores the targets' original values; this option also restores "
        "them when automation or modulation switches the modulator off.")));
    (new YLayoutTop(panel))->AddControl(restore);

    TargetList = new YListBoxT<YStringListBoxItem>(panel, YString("ParameterList"));
    TargetList->EnsureItemList();
    TargetList->MinimalClientSize.x = 250;
    // The list takes the panel's spare height: kept at its minimal height it would show a single row.
    TargetList->Flags.Set(ItemChecks);
    TargetList->MinVisibleRows = 8;
    TargetList->OnSelect.AddHandler(this, &LFOEditor::OnTargetSelected);
    TargetList->OnItemCheck.AddHandler(this, &LFOEditor::OnTargetChecked);
    TargetList->OnDoubleClick.AddHandler(this, &LFOEditor::OnChooseParameter);
    auto* listButtons = new YLayoutTop(TargetList);
    auto* add = new YButton(TargetList, YString("add"), Icon("add"));
    add->SetHelp(YTranslate(YString("<name>Add</name> adds a target parameter; the learn function of the "
                                    "modulator button is the alternative.")));
    add->OnClick.AddHandler(this, &LFOEditor::OnAddParameter);
    auto* remove = new YButton(TargetList, YString("delete"), Icon("delete"));
    remove->OnClick.AddHandler(this, &LFOEditor::OnDeleteParameter);
    listButtons->AddControl(add);
    listButtons->AddControl(remove);

    auto* client = new YLayoutVertical(panel);
    client->AddControl(TargetList);
    auto* settings = new YContainer(panel, YString("ParameterSettings"));
    settings->LayoutRatio.y = 0;
    client->AddControl(settings);
    new YLayoutGrid(settings, 2, 0);

    ParameterButton = new YButton(settings, YString("Parameter"), YContent(YString(), kCentred));
    ParameterButton->OnClick.AddHandler(this, &LFOEditor::OnChooseParameter);
    ParameterButton->SetHelp(YTranslate(
        YString("<name>Parameter</name> is the target parameter, chosen among all automatable parameters.")));
    settings->AddLabeledControl(Text("Parameter"), ParameterButton);

    m_rangeMode = std::make_unique<YValueEnum<Adapter::YRangeMode>>(YValueRef<int32_t>(&m_rangeModeUnbound));
    RangeModeSwitcher = new YSwitcher(settings, YString("RangeMode"), m_rangeMode.get(), 0);
    RangeModeSwitcher->OnChange.AddHandler(this, &LFOEditor::OnRangeModeChange);
    RangeModeSwitcher->SetHelp(YModuleHelp("F_RangeMode"));
    settings->AddLabeledControl(Text("Range mode"), RangeModeSwitcher);
    if (m_editorMode == int32_t(YEditorModeKind::Knobs))
        new YLayoutGrid(settings, 6, 0);

    m_value = std::make_unique<YTargetTextValue>(*Plugin, m_unbound);
    m_maxValue = std::make_unique<YTargetTextValue>(*Plugin, m_unbound);
    m_depth = std::make_unique<YValuePercents>(YValueRef<double>(&m_unbound), 0.0, 1.0);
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
        YControl* control = settings->AddValueControl(m_editorMode, Text(r.label), YString(r.id), r.value, 0);
        *r.control = control;
        if (control == nullptr)
            continue;
        ValueControls.push_back(control);
        control->SetHelp(YModuleHelp(YString(r.help)));
        control->Tags.SetValue(kColumnTag, column);
        control->OnChange.AddHandler(this, &LFOEditor::OnRangeValueChange);
    }

    InvertBox = new YCheckBox(settings, YString("Invert"), Text("Invert"), YValueRef<char>(&m_invert));
    InvertBox->SetHelp(YTranslate(YString(
        "<name>Invert</name>: the target's range is inverted, so that its minimum becomes its maximum.")));
    InvertBox->OnChange.AddHandler(this, &LFOEditor::OnInvertChange);
    FirstRangeBox = new YCheckBox(settings, YString("UseFirstRange"), Text("Use first parameter's range"),
                                  YValueRef<char>(&m_firstRange));
    FirstRangeBox->SetHelp(YTranslate(YString(
        "<name>Use first parameter's range</name>: the target takes the range of the first target.")));
    FirstRangeBox->OnChange.AddHandler(this, &LFOEditor::OnUseFirstRangeChange);
    auto* boxes = new YLayoutTop(settings);
    boxes->AddControl(InvertBox);
    boxes->AddControl(FirstRangeBox);
    new YLayoutOccupyBorder(settings, 0, 8, 0, 0);
    auto* shape = new YButton(settings, YString("Shape"), Text("Show transformation shape"));
    shape->SetHelp(YTranslate(YString(
        "<name>Show transformation shape</name> shows the curve that maps the original values (x axis) to "
        "the results (y axis) for the selected target; the curve costs processing time, so it has to be "
        "switched on with the enable button in that editor's caption.")));
    shape->OnClick.AddHandler(this, &LFOEditor::OnShowTransformationShape);
    (new YLayoutTop(settings))->AddControl(shape);
}

Adapter::YLFOParameter* LFOEditor::Selected()
{
    if (SelectedTarget < 0 || size_t(SelectedTarget) >= ShownTargets.size())
        return nullptr;
    return ShownTargets[size_t(SelectedTarget)];
}

void LFOEditor::UpdateParameterSettings(bool rebuild)
{
    if (rebuild)
    {
        // The audio thread waits for the target lock only while the list is copied; the rows are built
        // from the copy afterwards (the list changes on this thread only, so the entries stay).
        std::vector<Adapter::YLFOParameter*> targets;
        targets.reserve(std::max(ShownTargets.capacity(), size_t(8)));
        {
            YLocker lock(Plugin->ModulatorTargetLock());
            auto& list = Modulator->Targets;
            for (int32_t t = 0; t < list.GetCount(); ++t)
                targets.push_back(list[t]);
        }
        ShownTargets = std::move(targets);
        TargetList->ClearItems();
        for (Adapter::YLFOParameter* target : ShownTargets)
        {
            if (target->ParameterName.IsEmpty())
                target->ParameterName = Plugin->GetParameterID(target->ParameterIndex);
            auto* row = new YStringListBoxItem(target->ParameterName, YItemEnabled | YItemHasCheckBox);
            row->Flags = uint8_t(row->Flags | (target->ParameterEnabled ? 1 : 0));
            TargetList->AddItem(row);
        }
    }
    const int32_t count = int32_t(ShownTargets.size());
    SelectedTarget = count == 0 ? 0 : std::clamp(SelectedTarget, 0, count - 1);
    if (count > 0 && TargetList->GetCurrentItem() != SelectedTarget)
        TargetList->SetCurrentItem(SelectedTarget, false);

    Adapter::YLFOParameter* target = Selected();
    if (target != nullptr)
    {
        m_value->Bind(target->Value.number.value, target->ParameterIndex);
        m_maxValue->Bind(target->MaxValue.number.value, target->ParameterIndex);
        m_depth->Rebind(YValueRef<double>(&target->Range.number.value));
        m_rangeMode->Rebind(YValueRef<int32_t>(reinterpret_cast<int32_t*>(&target->RangeMode)));
        ParameterButton->SetContent(YContent(target->ParameterName, kCentred));
        m_invert = target->Invert ? 1 : 0;
        m_firstRange = target->UseFirstRange ? 1 : 0;
    }
    const bool ownRange = target != nullptr && (SelectedTarget == 0 || !target->UseFirstRange);
    const bool interval = target != nullptr && target->RangeMode == Adapter::YRangeMode::Interval;
    FirstRangeBox->SetEnabled(target != nullptr && SelectedTarget > 0);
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
    ParametersPanel->RecomputeLayout();
}

// --- Handlers -------------------------------------------------------------------------------------------

void LFOEditor::OnTargetSelected(YOnNotifyParams*)
{
    const int32_t row = TargetList->GetCurrentItem();
    if (row >= 0 && row != SelectedTarget)
    {
        SelectedTarget = row;
        UpdateParameterSettings(false);
    }
}

void LFOEditor::OnTargetChecked(YOnItemParams<YStringListBoxItem*>* params)
{
    if (params == nullptr)
        return;
    for (int32_t row = 0; row < TargetList->GetItemCount() && size_t(row) < ShownTargets.size(); ++row)
        if (TargetList->GetItem(row) == params->item)
            ShownTargets[size_t(row)]->ParameterEnabled = (params->item->Flags & YItemCheckMask) != 0;
}

void LFOEditor::OnChooseParameter(YOnClickParams*)
{
    Adapter::YLFOParameter* target = Selected();
    if (target == nullptr)
        return;
    // The selector runs with no lock held: the audio thread goes on meanwhile.
    const int32_t chosen = LetUserSelectParameter(*Plugin, this, target->ParameterIndex);
    if (chosen < 0)
        return;
    {
        TargetChange change(*this);
        if (change.WasEnabled() && target->ValueBackup >= 0.0)
            Plugin->SetParameter(target->ParameterIndex, false, target->ValueBackup);
        Adapter::SetTargetParameter(*target, chosen, *Plugin);
        Modulator->RefreshTargetDescriptors();
    }
    UpdateParameterSettings(true);
}

void LFOEditor::OnAddParameter(YOnClickParams*)
{
    const int32_t chosen = LetUserSelectParameter(*Plugin, this, 0);
    if (chosen < 0)
        return;
    {
        TargetChange change(*this);
        auto& list = Modulator->Targets;
        Adapter::YLFOParameter& added = Modulator->AddTarget();
        Adapter::SetTargetParameter(added, chosen, *Plugin);
        // Appended last, then moved right after the selected target.
        const int32_t at = std::clamp(SelectedTarget + 1, 0, list.GetCount() - 1);
        for (int32_t i = list.GetCount() - 1; i > at; --i)
            list.Swap(i, i - 1);
        Modulator->RefreshTargetDescriptors();
        SelectedTarget = at;
    }
    UpdateParameterSettings(true);
}

void LFOEditor::OnDeleteParameter(YOnClickParams*)
{
    if (Modulator->GetTargetCount() < 2)
    {
        YShowMessage(Text("There must be at least one parameter for each modulator."), this);
        return;
    }
    {
        TargetChange change(*this);
        const int32_t index = std::clamp(SelectedTarget, 0, Modulator->GetTargetCount() - 1);
        Adapter::YLFOParameter& target = *Modulator->Targets[index];
        if (target.ValueBackup >= 0.0)
            Plugin->SetParameter(target.ParameterIndex, false, target.ValueBackup);
        Modulator->RemoveTarget(index);
    }
    UpdateParameterSettings(true);
}

void LFOEditor::OnRangeModeChange(YOnNotifyParams*)
{
    UpdateParameterSettings(true);
}

void LFOEditor::OnInvertChange(YOnNotifyParams*)
{
    if (Adapter::YLFOParameter* target = Selected())
        target->Invert = m_invert != 0;
}

void LFOEditor::OnUseFirstRangeChange(YOnNotifyParams*)
{
    if (Adapter::YLFOParameter* target = Selected())
        target->UseFirstRange = m_firstRange != 0;
    UpdateParameterSettings(true);
}

void LFOEditor::OnRangeValueChange(YOnNotifyParams* params)
{
    auto* control = params != nullptr ? static_cast<YControl*>(params->sender) : nullptr;
    YTagBase* tag = control != nullptr ? control->Tags.Find(kColumnTag) : nullptr;
    const int32_t column = tag != nullptr ? int32_t(tag->GetValue()) : 0;
    Adapter::YLFOParameter* target = Selected();
    if (target == nullptr || column < 0 || column > 2 ||
        SelectedTarget >= Adapter::YParameterToEditContainerBase::TargetRows)
        return;
    if (SelectedTarget > 0)
    {
        // Targets 2 to 4 are published through the extra descriptors: they take the edited value first.
        const YPluginParameterDescriptor* parts[3] = {&target->Value, &target->MaxValue, &target->Range};
        const double value = parts[column]->number.value;
        Modulator->ExtraTargetDescriptors[SelectedTarget - 1][column].number.value = value;
        Modulator->LastExtraValues[SelectedTarget - 1][column] = value;
    }
    YPluginParameterDescriptor* published = Modulator->TargetDescriptorTable[SelectedTarget][column];
    if (published == nullptr)
        return;
    if (YAudioPlugin::AutomationAdapter* adapter = Plugin->FindDescriptorAdapter(*published))
        adapter->SendAllAutomation();
}

void LFOEditor::OnShowTransformationShape(YOnClickParams*)
{
    Adapter::YLFOParameter* target = Selected();
    if (target == nullptr)
        return;
    YEnvelopeEditor window(YString("Modulator_TransformationShape"),
                           YTranslate(YString("Transformation shape")), target->Shape);
    window.AddEnableButton(&target->ShapeEnabled, Text("Enable"));
    m_shapeTarget = target;
    window.OnChange.AddHandler(this, &LFOEditor::OnTransformationShapeChange);
    window.ShowModal(this);
    OnTransformationShapeChange(nullptr);
    m_shapeTarget = nullptr;
    const int32_t row = TargetList->GetCurrentItem();
    if (row >= 0)
        SelectedTarget = row;
    UpdateParameterSettings(true);
}

void LFOEditor::OnTransformationShapeChange(YOnNotifyParams*)
{
    if (m_shapeTarget == nullptr)
        return;
    YLocker lock(Plugin->ModulatorTargetLock());
    m_shapeTarget->TransformationShape.Build(m_shapeTarget->Shape);
}
