// MultiParameterEditor: building the window, the target rows and bank cells, and the handlers.
#include "effectbase/editors/modulators/MultiParameterEditor.h"

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YScroller.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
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

YContent Text(const char* text)
{
    return YContent(YTranslate(YString(text)), kCentred);
}

// Gives an enum field's own storage as an int32_t so that a value object can write straight into
// it. The assertion rejects enums of another underlying type, where such a write would touch the
// wrong number of bytes. The field must outlive whatever keeps the pointer.
template <typename E>
int32_t* EnumVariable(E& field)
{
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    return reinterpret_cast<int32_t*>(&field);
}
} // namespace

// The index counts from zero and is shown from one, so index 0 gives "MultiParameter_Settings_1".
// All controls are built first and filled afterwards, because the update methods at the end use
// the pointers that the Build methods set.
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
               MultiParameter->PresetManager.CreatePresetBar(this, 1, false);
               MultiParameter->PresetManager.CreateClipboardBar(this);
           });
    MultiParameter->PresetManager.OnPresetLoaded.AddHandler(this, &MultiParameterEditor::OnPresetLoaded);

    auto* global = new YContainer(this, YString("global"));
    (new YLayoutTop(this))->AddControl(global);
    // BuildBehaviour and BuildInformation add their panels through global->Layouts.back(), so this
    // layout must exist before either is called.
    new YLayoutTop(global);
    BuildBehaviour(global);
    BuildInformation(global);
    BuildParameters();

    // Needs the tabs from BuildBehaviour and the page switch and pages from BuildParameters, so
    // both updates come last.
    UpdateParameterSettings();
    UpdateMode();
}

// The text window goes first, since its handler points at this editor. The bank menu follows, and
// then the child controls, which are bound to members such as m_mode, m_guiSize and m_sameRow.
MultiParameterEditor::~MultiParameterEditor()
{
    InformationWindow.reset();
    BankMenu.reset();
    // The controls that show the member values go before the values do.
    DeleteChildren(0);
}

// Speed, switch time and value mode are bound directly to fields of the multiparameter. The mode
// is not: the tabs work on the copy m_mode, and OnModeChange carries the choice over under the
// lock.
void MultiParameterEditor::BuildBehaviour(YControl* global)
{
    auto* behaviour = new YPanel(global, YString("Behaviour"), true);
    behaviour->SetCaption(YTranslate(YString("Behaviour")), int32_t(YCaptionType::Normal));
    global->Layouts.back()->AddControl(behaviour);

    ModeTabs = new YTabSet(behaviour, YString("Mode"));
    // The order of the names is part of the logic: OnModeChange casts the tab index straight to
    // YMultiParameterMode, so the tabs must follow the order of the enum values.
    for (const char* name : {"Normal", "Switch", "Trigger", "Banks"})
        ModeTabs->AddTab(YContent(YString(name), kCentred), nullptr);
    m_mode = int32_t(MultiParameter->Mode);
    ModeTabs->SetFont(int32_t(YStdFont::Large1));
    ModeTabs->SetSelectedValue(YValueRef<int32_t>(&m_mode), false);
    ModeTabs->OnChange.AddHandler(this, &MultiParameterEditor::OnModeChange);
    ModeTabs->SetHelp(YModuleHelp("F_MultiParameterMode"));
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
    // The switcher has already written the field through its binding when this handler runs; the
    // handler is used here for its refresh of the buttons.
    ValueModeSwitcher->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    behaviour->AddLabeledControl(Text("Value mode"), ValueModeSwitcher);
    // Beside its label the switcher fills the row of four cells.
    behaviour->Layouts.back()->SetSpan(ValueModeSwitcher, 3, true);

    // The table copies the control pointers as they are now, so it has to stand after all three
    // controls are created. Null entries are skipped by the loop.
    const struct
    {
        YControl* control;
        const char* help;
    } helps[] = {
        {SpeedControl, "<name>Speed</name>: how long the targets take to follow a change of the value."},
        {SwitchTimeControl,
         "<name>Switch time</name>: how long a switch or trigger takes from one end to the "
         "other."},
        {ValueModeSwitcher, "<name>Value mode</name>: the multiparameter shows percents or the value of its "
                            "first target parameter."}};
    for (const auto& h : helps)
        if (h.control != nullptr)
            h.control->SetHelp(YTranslate(YString(h.help)));
    auto* setDefault = new YButton(behaviour, YString("SetDefault"), Text("Set current value as default"));
    setDefault->SetHelp(
        YTranslate(YString("<name>Set current value as default</name>: a reset of the plug-in "
                           "brings the multiparameter back to its present value.")));
    setDefault->OnClick.AddHandler(this, &MultiParameterEditor::OnSetDefault);
    (new YLayoutTop(behaviour))->AddControl(setDefault);
}

// The two edits and the two check boxes hold copies of the multiparameter's fields. OnInfoChange
// writes all four back together, and OnPresetLoaded fills them again after the fields have changed
// from outside.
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

    // The boxes are bound to these char copies rather than to the flags themselves, so that the
    // flags change only inside OnInfoChange, under the lock.
    m_guiSize = MultiParameter->GUISize ? 1 : 0;
    m_sameRow = MultiParameter->GUISameRow ? 1 : 0;
    auto* size = new YCheckBox(info, YString("GUI.Size"), YContent(YString("Big control"), kCentred),
                               YValueRef<char>(&m_guiSize));
    auto* row = new YCheckBox(info, YString("GUI.SameRow"), YContent(YString("Same row"), kCentred),
                              YValueRef<char>(&m_sameRow));
    NameEdit->SetHelp(YTranslate(YString("<name>Name</name> shown on the multiparameter's button.")));
    GroupEdit->SetHelp(
        YTranslate(YString("<name>Group</name>: multiparameters of one group stand together.")));
    size->SetHelp(
        YTranslate(YString("<name>Big control</name>: the multiparameter's control is drawn large.")));
    row->SetHelp(
        YTranslate(YString("<name>Same row</name>: the control stands in the row of the one before.")));
    size->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    row->OnChange.AddHandler(this, &MultiParameterEditor::OnInfoChange);
    auto* boxes = new YLayoutTop(info);
    boxes->AddControl(size);
    boxes->AddControl(row);
    auto* edit = new YButton(info, YString("Info"), Text("Edit information about the multiparameter"));
    edit->SetHelp(YTranslate(YString("<name>Edit information</name> opens the text that the multiparameter "
                                     "button shows as its help.")));
    edit->OnClick.AddHandler(this, &MultiParameterEditor::OnEditInformation);
    (new YLayoutTop(info))->AddControl(edit);
}

// Puts the target list on the left and the settings beside it. Below the parameter button a switch
// layout holds the page with the range controls and the page of banks; UpdateMode chooses which of
// them shows.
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

    // Must exist before UpdateMode first runs, as that calls SwitchTo on it in every mode.
    PageSwitch = new YLayoutSwitch(panel);
    auto* normal = new YContainer(panel, YString("Normal"));
    NormalPage = normal;
    PageSwitch->AddControl(normal);
    // The editor mode is forced into 0 to 2 before use: 5 builds the controls of mode 2, and -1
    // those of mode 0.
    BuildRangeControls(normal, std::clamp(YEditorMode, 0, 2));

    BuildBankPage();
}

// Copies the target's flag into the byte behind the interpolate box and repaints it. With a null
// target the byte keeps its last state, and OnInterpolateChange then finds no target to write to.
void MultiParameterEditor::TargetShown(Adapter::YMultiParameterParameter* target)
{
    if (target != nullptr)
        m_interpolate = target->Interpolate ? 1 : 0;
    InterpolateBox->Invalidate();
}

// Gives a new target the same value, 0.5, in every bank, with interpolation on, so that no bank
// starts from an unset value.
void MultiParameterEditor::PrepareNewTarget(Adapter::YMultiParameterParameter& target)
{
    std::fill(std::begin(target.BankValues), std::end(target.BankValues), 0.5f);
    target.Interpolate = true;
}

// Brings the tabs, the enabled states and the visible page in line with MultiParameter->Mode. It
// only reads the mode, so whoever changes the mode must call it afterwards, as the preset, reset,
// documentation and tab handlers do.
void MultiParameterEditor::UpdateMode()
{
    m_mode = int32_t(MultiParameter->Mode);
    ModeTabs->SetSelectedValue(YValueRef<int32_t>(&m_mode), false);
    // Switch time and speed exclude each other. Trigger enables switch time and disables speed;
    // Normal and Banks do the reverse.
    const bool switching = MultiParameter->Mode == Adapter::YMultiParameterMode::Switch ||
                           MultiParameter->Mode == Adapter::YMultiParameterMode::Trigger;
    if (SwitchTimeControl != nullptr)
        SwitchTimeControl->SetEnabled(switching);
    if (SpeedControl != nullptr)
        SpeedControl->SetEnabled(!switching);
    if (MultiParameter->Mode == Adapter::YMultiParameterMode::Banks)
    {
        PageSwitch->SwitchTo(BankPage, false);
        // The columns are shown or hidden here, not created or deleted. With a BankCount of 4,
        // columns 0 to 3 are visible and the rest up to kBankColumns are hidden. The scroller is
        // updated after this, when the set of visible columns is settled.
        for (int32_t b = 0; b < kBankColumns; ++b)
            BankColumns[b]->SetVisible(b < MultiParameter->BankCount);
        Scroller->Actualise();
    }
    else
        PageSwitch->SwitchTo(NormalPage, false);
    UpdateBankIndicators();
    RecomputeLayout();
}

// The mode is written here directly and not through the tabs, so OnModeChange has no part in it
// and UpdateMode has to be called to move the tabs and the page back.
void MultiParameterEditor::ResetToDefault()
{
    YWindow::ResetToDefault();
    MultiParameter->Mode = Adapter::YMultiParameterMode::Normal;
    UpdateMode();
}

void MultiParameterEditor::GenerateDoc(YDocumentationContext* context)
{
    // The bank page is documented with four banks; the multiparameter stays so.
    MultiParameter->Mode = Adapter::YMultiParameterMode::Banks;
    // Set before UpdateMode, which reads the count to decide which bank columns are visible.
    MultiParameter->BankCount = 4;
    UpdateMode();
    YString anchor("#");
    BankPage->GenerateSubWindowDoc(context, anchor, -1);
}

// Refreshes the controls that show live values. The names and check boxes are not touched here;
// OnPresetLoaded sees to them.
void MultiParameterEditor::Actualise()
{
    // What the host automated of targets 2 to 4 reaches those targets first, also while no block runs.
    MultiParameter->SyncExtraTargets();
    for (YControl* control : {ValueControl, MaxValueControl, DepthControl, SwitchTimeControl, SpeedControl})
        if (control != nullptr)
            control->Actualise();
    UpdateBankIndicators();
}

// The edits and the two bytes are copies, so they must be read again from the loaded preset. Left
// as they were, the next OnInfoChange would write the old name, group and flags over the loaded
// ones.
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
        // The inner block ends the lock before the values are marked and the window is laid out
        // again, so the lock covers nothing but the write of the mode.
        YLocker lock(Plugin->MultiParameterTargetLock());
        // An index outside the four tabs is pulled to the nearest one: -1, for no selection,
        // becomes 0, and anything above 3 becomes 3.
        MultiParameter->Mode = Adapter::YMultiParameterMode(std::clamp(ModeTabs->GetSelectedIndex(), 0, 3));
    }
    // The blocks look at the multiparameters again.
    Plugin->MarkValuesChanged();
    UpdateMode();
    RefreshButtons();
}

// Serves the name, the group, both check boxes and the value mode switcher. It does not ask which
// one changed but copies all four fields, which is harmless for those that still match.
void MultiParameterEditor::OnInfoChange(YOnNotifyParams*)
{
    {
        YLocker lock(Plugin->MultiParameterTargetLock());
        MultiParameter->Name = NameEdit->GetText();
        MultiParameter->Group = GroupEdit->GetText();
        MultiParameter->GUISize = m_guiSize != 0;
        MultiParameter->GUISameRow = m_sameRow != 0;
    }
    // The buttons show the name.
    RefreshButtons();
}

// Only the stored default changes; the present value stays. With a value of 0.7 and a default of
// 0.5, both are 0.7 afterwards.
void MultiParameterEditor::OnSetDefault(YOnClickParams*)
{
    MultiParameter->Value.number.defaultValue = MultiParameter->Value.number.value;
    RefreshButtons();
}

void MultiParameterEditor::OnEditInformation(YOnClickParams*)
{
    // The new window replaces the previous one, which goes first.
    InformationWindow.reset();
    // The window reports back to this editor through the handler, so it may not outlive the
    // editor; InformationWindow owns it and the destructor resets it first.
    InformationWindow.reset(YOpenTextEditorWindow(
        Text("Specify multiparameter information"), MultiParameter->HelpText, true, this, YString(), nullptr,
        YMakeHandler(this, &MultiParameterEditor::OnInformationEntered)));
}

// Null parameters leave the help text as it was, while an empty text is stored like any other.
void MultiParameterEditor::OnInformationEntered(YOnStringParams* params)
{
    if (params != nullptr)
        MultiParameter->HelpText = params->text;
}

// --- Targets ------------------------------------------------------------------------------------------

void MultiParameterEditor::OnInterpolateChange(YOnNotifyParams*)
{
    // With no target selected nothing is stored, but the settings are still updated below.
    if (Adapter::YMultiParameterParameter* target = Selected())
        target->Interpolate = m_interpolate != 0;
    // The box is written through its binding; the rows, the bank cells and the enabled states follow.
    UpdateParameterSettings();
}
