// MultiParameterEditor: building the window, the target rows and bank cells, and the handlers.
#include "effectbase/editors/modulators/MultiParameterEditor.h"

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/dialogs/YScroller.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YValueButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueEnum.h"
#include "values/YValueScale.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>
#include <vector>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr uint8_t kCentred = 24;

// The ids of the bank cells, "0" ... "31", made once.
const YString* CellIds()
{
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
    YContent content = text != nullptr ? Text(text) : YContent(YString(), kCentred);
    content.Edit().SetIcon(YParseStdIcon(YString(icon)));
    return content;
}

template <typename E>
int32_t* EnumVariable(E& field)
{
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    return reinterpret_cast<int32_t*>(&field);
}
} // namespace

// One bank cell: bank value `bank` of a target, shown and typed in the target parameter's units.
class MultiParameterEditor::BankCellValue : public YValuePercentsF
{
public:
    BankCellValue(Adapter& plugin, Adapter::YMultiParameterParameter& target, int32_t bank)
        : YValuePercentsF(YValueRef<float>(&target.BankValues[bank]), 0.0f, 1.0f)
        , m_plugin(plugin)
        , m_parameter(target.ParameterIndex)
    {
    }
    YString FormatText() override
    {
        // A target without a parameter of the plug-in shows percents (asking the plug-in would throw).
        if (m_parameter < 0 || m_parameter >= m_plugin.GetHostParameterCount())
            return YValuePercentsF::FormatText();
        return m_plugin.GetParameterValueNameFrom01(m_parameter, GetValue());
    }
    bool ParseText(const YString& text) override
    {
        const double value = m_plugin.ParseParameterValueName(m_parameter, text);
        *GetVariable() = float(value > 1.0 ? 1.0 : value >= 0.0 ? value : 0.0);
        return true;
    }

private:
    Adapter& m_plugin;
    int32_t m_parameter;
};

MultiParameterEditor::MultiParameterEditor(int32_t index, Adapter::YMultiParameter& multiParameter,
                                           Adapter& plugin)
    : YTargetListWindow(YString("MultiParameter_Settings_") + YString::FromInteger(index + 1),
                        YTranslate(YString("Multiparameter ")) + YString::FromInteger(index + 1),
                        multiParameter, plugin,
                        {"MultiParameter_TransformationShape",
                         "There must be at least one parameter for each multiparameter.",
                         "<name>Add</name> adds a target parameter; the learn function of the multiparameter "
                         "button is the alternative."},
                        false)
    , Index(index)
    , MultiParameter(&multiParameter)
{
    MinimalClientSize.x = 700;
    Flags.Clear(SaveSubcontrolState);
    SetHelp(YModuleHelp("F_MultiParameter"));
    // Presets that cannot be named (no module, so no data folders) leave the window without its bar.
    YGuard("MultiParameterEditor::CreatePresetBar",
           [&]
           {
               MultiParameter->PresetManager.CreatePresetBar(this, 0, false);
               MultiParameter->PresetManager.CreateClipboardBar(this);
           });
    MultiParameter->PresetManager.OnPresetLoaded.AddHandler(this, &MultiParameterEditor::OnPresetLoaded);

    auto* global = new YContainer(this, YString("global"));
    (new YLayoutTop(this))->AddControl(global);
    new YLayoutTop(global);
    BuildBehaviour(global);
    BuildInformation(global);
    BuildParameters();

    UpdateParameterSettings();
    UpdateMode();
}

MultiParameterEditor::~MultiParameterEditor()
{
    // The controls that show the member values go before the values do.
    DeleteChildren(0);
}

void MultiParameterEditor::BuildBehaviour(YControl* global)
{
    auto* behaviour = new YPanel(global, YString("Behaviour"), true);
    behaviour->SetCaption(YTranslate(YString("Behaviour")), int32_t(YCaptionType::Normal));
    global->Layouts.back()->AddControl(behaviour);

    ModeTabs = new YTabSet(behaviour, YString("Mode"));
    for (const char* name : {"Normal", "Switch", "Trigger", "Banks"})
        ModeTabs->AddTab(YContent(YString(name), kCentred), nullptr);
    m_mode = int32_t(MultiParameter->Mode);
    ModeTabs->SetSelectedValue(YValueRef<int32_t>(&m_mode), false);
    ModeTabs->OnChange.AddHandler(this, &MultiParameterEditor::OnModeChange);
    (new YLayoutTop(behaviour))->AddControl(ModeTabs);

    new YLayoutGrid(behaviour, 4, 0);
    auto* speed = new YValueTimeMS(YValueRef<double>(&MultiParameter->Speed.number.value), 0.0, 10.0);
    SpeedControl = behaviour->AddDefaultValueControl(Text("Speed"), YString("Speed"),
                                                     new YValueScaleSqr(speed, true), OwnsValue);
    auto* switchTime =
        new YValueTimeMS(YValueRef<double>(&MultiParameter->SwitchTime.number.value), 0.0, 60.0);
    SwitchTimeControl = behaviour->AddDefaultValueControl(Text("Switch time"), YString("SwitchTime"),
                                                          new YValueScaleSqr(switchTime, true), OwnsValue);
    auto* valueMode = new YValueEnum<Adapter::YMultiParameterValueMode>(
        YValueRef<int32_t>(EnumVariable(MultiParameter->ValueMode)));
    ValueModeSwitcher = new YSwitcher(behaviour, YString("ValueMode"), valueMode, OwnsValue);
    ValueModeSwitcher->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    behaviour->AddLabeledControl(Text("Value mode"), ValueModeSwitcher);

    auto* setDefault = new YButton(behaviour, YString("SetDefault"), Text("Set current value as default"));
    setDefault->OnClick.AddHandler(this, &MultiParameterEditor::OnSetDefault);
    (new YLayoutTop(behaviour))->AddControl(setDefault);
}

void MultiParameterEditor::BuildInformation(YControl* global)
{
    auto* info = new YPanel(global, YString("Info"), true);
    info->SetCaption(YTranslate(YString("Information")), int32_t(YCaptionType::Small));
    global->Layouts.back()->AddControl(info);
    new YLayoutGrid(info, 2, 0);
    NameEdit = new YEdit(info, YString("Name"), MultiParameter->Name);
    NameEdit->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    info->AddLabeledControl(Text("Name"), NameEdit);
    GroupEdit = new YEdit(info, YString("Group"), MultiParameter->Group);
    GroupEdit->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    info->AddLabeledControl(Text("Group"), GroupEdit);

    m_guiSize = MultiParameter->GUISize ? 1 : 0;
    m_sameRow = MultiParameter->GUISameRow ? 1 : 0;
    auto* size = new YCheckBox(info, YString("GUI.Size"), YContent(YString("Big control"), kCentred),
                               YValueRef<char>(&m_guiSize));
    auto* row = new YCheckBox(info, YString("GUI.SameRow"), YContent(YString("Same row"), kCentred),
                              YValueRef<char>(&m_sameRow));
    size->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    row->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    auto* boxes = new YLayoutTop(info);
    boxes->AddControl(size);
    boxes->AddControl(row);
}

void MultiParameterEditor::BuildParameters()
{
    auto* panel = new YPanel(this, YString("MultiParamParameters"), true);
    panel->SetCaption(YTranslate(YString("Parameters")), int32_t(YCaptionType::Normal));
    panel->MinimalClientSize.x = 150;
    SetClientControl(panel);
    ParametersPanel = panel;

    new YLayoutLeft(panel);
    panel->Layouts.back()->AddControl(BuildTargetList(panel));
    new YLayoutGrid(panel, 2, 0);
    BuildParameterButton(panel);

    PageSwitch = new YLayoutSwitch(panel);
    auto* normal = new YContainer(panel, YString("Normal"));
    NormalPage = normal;
    PageSwitch->AddControl(normal);
    BuildRangeControls(normal, std::clamp(YEditorMode, 0, 2));

    BuildBankPage();
}

void MultiParameterEditor::BuildBankPage()
{
    auto* bank = new YContainer(ParametersPanel, YString("Bank"));
    bank->LayoutRatio.y = 100;
    BankPage = bank;
    PageSwitch->AddControl(bank);
    InterpolateBox = new YCheckBox(bank, YString("Interpolate"), Text("Interpolate values"),
                                   YValueRef<char>(&m_interpolate));
    InterpolateBox->OnChange.AddHandler(this, &MultiParameterEditor::OnInterpolateChange);
    (new YLayoutTop(bank))->AddControl(InterpolateBox);
    new YLayoutOccupyBorder(bank, 0, 8, 0, 0);

    auto* banks = new YPanel(bank, YString("Banks"), true);
    banks->SetCaption(YTranslate(YString("Bank control")), int32_t(YCaptionType::Small));
    banks->LayoutRatio.y = 100;
    banks->MinimalClientSize.y = 150;
    bank->SetClientControl(banks);
    new YLayoutGrid(banks, 2, 0);
    auto* count = new YValueNumber<int, int, 1, 0>(YValueRef<int>(&MultiParameter->BankCount),
                                                   Adapter::YMultiParameter::MinimumBankCount,
                                                   Adapter::YMultiParameter::MaximumBankCount);
    YControl* countControl =
        banks->AddDefaultValueControl(Text("Number of banks"), YString("Banks"), count, OwnsValue);
    if (countControl != nullptr)
        countControl->OnChange.AddHandler(this, &MultiParameterEditor::OnBankCountChange);

    auto* buttons = new YLayoutTop(banks);
    auto* up = new YButton(banks, YString("SortUp"), IconText("rotate", "Sort banks (up)"));
    up->OnClick.AddHandler(this, &MultiParameterEditor::OnSortBanks);
    auto* down = new YButton(banks, YString("SortDown"), IconText("rotate", "Sort banks (down)"));
    down->OnClick.AddHandler(this, &MultiParameterEditor::OnSortBanks);
    auto* reverse = new YButton(banks, YString("Reverse"), IconText("rotate", "Reverse"));
    reverse->OnClick.AddHandler(this, &MultiParameterEditor::OnReverseBanks);
    buttons->AddControl(up);
    buttons->AddControl(down);
    buttons->AddControl(reverse);
    // Multiplying the output gain by 1 changes nothing and tells whether the effect has one.
    double unity = 1.0;
    if (Plugin->SetOutputGainParameter(unity) != 0)
    {
        AutoGainButton = new YButton(banks, YString("Auto-gain"), IconText("normalize", "Auto-gain"));
        AutoGainButton->OnClick.AddHandler(this, &MultiParameterEditor::OnAutoGain);
        buttons->AddControl(AutoGainButton);
    }
    new YLayoutOccupyBorder(banks, 0, 8, 0, 0);

    Scroller = new YScroller(banks, YString("Scroller"), 3, 0);
    banks->SetClientControl(Scroller);
    YContainer* strip = Scroller->GetContainer();
    auto* columns = new YLayoutHorizontal(strip);
    for (int32_t b = 0; b < kBankColumns; ++b)
    {
        auto* column = new YContainer(strip, YString::FromInteger(b + 1));
        BankColumns[b] = column;
        columns->AddControl(column);
        auto* stack = new YLayoutVertical(column);
        auto* number =
            new YStatic(column, YString::FromInteger(b + 1), YContent(YString::FromInteger(b + 1), kCentred));
        number->LayoutRatio.y = 0;
        stack->AddControl(number);
        auto* load = new YButton(column, YString("Load"), IconText("load", nullptr));
        load->OnClick.AddHandler(this, &MultiParameterEditor::OnLoadBank);
        auto* save = new YButton(column, YString("Save"), IconText("save", nullptr));
        save->OnClick.AddHandler(this, &MultiParameterEditor::OnSaveBank);
        for (YButton* button : {load, save})
        {
            button->LayoutRatio.y = 0;
            stack->AddControl(button);
        }
        auto* values = new YContainer(column, YString("values"));
        BankValueContainers[b] = values;
        stack->AddControl(values);
    }
}

void MultiParameterEditor::TargetsRebuilt()
{
    for (YControl* container : BankValueContainers)
    {
        container->DeleteChildren(0);
        container->RemoveLayouts();
        new YLayoutVertical(container);
    }
    for (Adapter::YMultiParameterParameter* target : ShownTargets)
        for (int32_t b = 0; b < kBankColumns; ++b)
        {
            YControl* container = BankValueContainers[b];
            auto* cell =
                new YValueButton(container, CellIds()[b], new BankCellValue(*Plugin, *target, b), OwnsValue);
            cell->Flags.Clear(AutoDetectMinimalSize);
            cell->LayoutRatio.y = 0;
            container->Layouts.back()->AddControl(cell);
        }
    // The strip is measured when the bank page shows (UpdateMode); a hidden page needs no measuring.
    if (Scroller != nullptr && MultiParameter->Mode == Adapter::YMultiParameterMode::Banks)
        Scroller->Actualise();
}

void MultiParameterEditor::TargetShown(Adapter::YMultiParameterParameter* target)
{
    if (target != nullptr)
        m_interpolate = target->Interpolate ? 1 : 0;
    InterpolateBox->Invalidate();
}

void MultiParameterEditor::PrepareNewTarget(Adapter::YMultiParameterParameter& target)
{
    std::fill(std::begin(target.BankValues), std::end(target.BankValues), 0.5f);
    target.Interpolate = true;
}

void MultiParameterEditor::UpdateMode()
{
    m_mode = int32_t(MultiParameter->Mode);
    ModeTabs->SetSelectedValue(YValueRef<int32_t>(&m_mode), false);
    const bool switching = MultiParameter->Mode == Adapter::YMultiParameterMode::Switch ||
                           MultiParameter->Mode == Adapter::YMultiParameterMode::Trigger;
    if (SwitchTimeControl != nullptr)
        SwitchTimeControl->SetEnabled(switching);
    if (SpeedControl != nullptr)
        SpeedControl->SetEnabled(!switching);
    if (MultiParameter->Mode == Adapter::YMultiParameterMode::Banks)
    {
        PageSwitch->SwitchTo(BankPage, false);
        for (int32_t b = 0; b < kBankColumns; ++b)
            BankColumns[b]->SetVisible(b < MultiParameter->BankCount);
        Scroller->Actualise();
    }
    else
        PageSwitch->SwitchTo(NormalPage, false);
    RecomputeLayout();
}

void MultiParameterEditor::Actualise()
{
    for (YControl* control : {ValueControl, MaxValueControl, DepthControl, SwitchTimeControl, SpeedControl})
        if (control != nullptr)
            control->Actualise();
}

void MultiParameterEditor::OnPresetLoaded(YOnNotifyParams*)
{
    NameEdit->SetText(MultiParameter->Name);
    GroupEdit->SetText(MultiParameter->Group);
    m_guiSize = MultiParameter->GUISize ? 1 : 0;
    m_sameRow = MultiParameter->GUISameRow ? 1 : 0;
    UpdateParameterSettings();
    UpdateMode();
    Actualise();
    RefreshButtons();
}

void MultiParameterEditor::RefreshButtons()
{
    Plugin->UpdateMultiParameterButtons();
}

// --- Behaviour and information ------------------------------------------------------------------------

void MultiParameterEditor::OnModeChange(YOnNotifyParams*)
{
    {
        YLocker lock(Plugin->MultiParameterTargetLock());
        MultiParameter->Mode = Adapter::YMultiParameterMode(std::clamp(ModeTabs->GetSelectedIndex(), 0, 3));
    }
    UpdateMode();
    RefreshButtons();
}

void MultiParameterEditor::OnInfoChange(YOnNotifyParams*)
{
    YLocker lock(Plugin->MultiParameterTargetLock());
    MultiParameter->Name = NameEdit->GetText();
    MultiParameter->Group = GroupEdit->GetText();
    MultiParameter->GUISize = m_guiSize != 0;
    MultiParameter->GUISameRow = m_sameRow != 0;
}

void MultiParameterEditor::OnSetDefault(YOnClickParams*)
{
    MultiParameter->Value.number.defaultValue = MultiParameter->Value.number.value;
}

// --- Targets ------------------------------------------------------------------------------------------

void MultiParameterEditor::OnInterpolateChange(YOnNotifyParams*)
{
    if (Adapter::YMultiParameterParameter* target = Selected())
        target->Interpolate = m_interpolate != 0;
}

// --- Banks --------------------------------------------------------------------------------------------

int32_t MultiParameterEditor::BankOf(YOnClickParams* params)
{
    const YControl* button = params != nullptr ? params->control : nullptr;
    if (button == nullptr || button->Parent == nullptr)
        return -1;
    return int32_t(button->Parent->Id.ToInteger()) - 1;
}

void MultiParameterEditor::MoveToBank(int32_t bank)
{
    const int32_t count = std::max(2, MultiParameter->BankCount);
    MultiParameter->Value.number.value = double(std::clamp(bank, 0, count - 1)) / double(count - 1);
    MultiParameter->ApplyValue(false);
}

void MultiParameterEditor::StoreBank(int32_t bank)
{
    if (bank < 0 || bank >= Adapter::YMultiParameterParameter::BankValueCount)
        return;
    for (Adapter::YMultiParameterParameter* target : ShownTargets)
        target->BankValues[bank] = float(Plugin->GetParameter(target->ParameterIndex));
}

void MultiParameterEditor::SortBanks(bool down)
{
    Adapter::YMultiParameterParameter* key = Selected();
    if (key == nullptr)
        return;
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    int32_t order[kBankColumns];
    std::iota(order, order + n, 0);
    YLocker lock(Plugin->MultiParameterTargetLock());
    std::stable_sort(order, order + n,
                     [&](int32_t a, int32_t b)
                     {
                         const float x = key->BankValues[a];
                         const float y = key->BankValues[b];
                         return down ? x > y : x < y;
                     });
    for (Adapter::YMultiParameterParameter* target : ShownTargets)
    {
        float sorted[kBankColumns];
        for (int32_t k = 0; k < n; ++k)
            sorted[k] = target->BankValues[order[k]];
        std::copy(sorted, sorted + n, target->BankValues);
    }
}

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
    RefreshButtons();
}

void MultiParameterEditor::OnSaveBank(YOnClickParams* params)
{
    StoreBank(BankOf(params));
    RecomputeLayout();
}

void MultiParameterEditor::OnSortBanks(YOnClickParams* params)
{
    SortBanks(params != nullptr && params->control != nullptr && params->control->Id == YString("SortDown"));
    MultiParameter->ApplyValue(false);
    RecomputeLayout();
}

void MultiParameterEditor::OnReverseBanks(YOnClickParams*)
{
    ReverseBanks();
    MultiParameter->ApplyValue(false);
    RecomputeLayout();
}

void MultiParameterEditor::OnAutoGain(YOnClickParams*)
{
    const int32_t n = std::clamp(MultiParameter->BankCount, 2, kBankColumns);
    const Adapter::MeasurementScope measurement(*Plugin);
    const bool previous = Plugin->agc;
    const YString text = YTranslate(YString("Computing optimal output gain using AGC"));
    YControl* const previousOwner = Plugin->ProgressOwner;
    Plugin->ProgressOwner = this;
    Plugin->agc = true;
    Plugin->InitProcessing();
    try
    {
        for (int32_t b = 0; b < n; ++b)
        {
            MoveToBank(b);
            if (Plugin->GetInputChannels() > 0)
                for (int32_t step = 1; step <= 40; ++step)
                {
                    Plugin->ShowProgress(text, double(b * 40 + step) / double(n * 40));
                    Plugin->Sleep(100);
                }
            Plugin->ComputeOptimalOutputGain();
            StoreBank(b);
        }
    }
    catch (...)
    {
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
