// YActivePresetsPanel: building the easy screen, switching it with the full editor and its controls.
#include "effectbase/editors/YActivePresetsPanel.h"

#include "core/YException.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/YEffectEditorSide.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YSpacer.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/values/YKnob.h"
#include "text/locale/YTranslationDictionary.h"
#include "values/YValueNumber.h"

#include <algorithm>
#include <vector>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YMultiParameter = Adapter::YMultiParameter;

namespace
{
constexpr int32_t kEditIcon = 53;
// The height of the easy screen's meters below their row of buttons at least: their names and values (16
// each) and 64 pixels of bars beside their scale.
constexpr int32_t kMetersMinimalHeight = 96;

// The caption button and the Edit button of the easy screen both take their face from here, so the
// two look alike.
YContent EditFace()
{
    YContent content(YTranslate(YString("Edit")), 24);
    content.Edit().SetIcon(kEditIcon);
    return content;
}

// The emptiness test comes first because the index read needs at least one character. "Gain"
// counts as named, while "*Gain" and an empty name do not and get no control on the easy screen.
bool IsNamed(const YMultiParameter& multiParameter)
{
    return !multiParameter.Name.IsEmpty() && multiParameter.Name[0] != u'*';
}
} // namespace

YActivePresetsPanel& YActivePresetsPanel::Of(Adapter& plugin)
{
    return YEffectEditorSide::Of(plugin).GetActivePresetsPanel();
}

YActivePresetsPanel::YActivePresetsPanel(Adapter& plugin)
    : m_plugin(plugin)
{
}

YActivePresetsPanel::~YActivePresetsPanel() = default;

YControl* YActivePresetsPanel::Create(YControl* editorWindow)
{
    if (!m_plugin.EasyScreenAvailable)
        return editorWindow;
    if (m_plugin.ActivePresetList.empty())
    {
        // Clearing the flag also makes Update return at once and makes the size code use
        // EditorSize instead of EditorSizeEasy. CreateTopBar answers the null by keeping its root
        // as the content area.
        m_plugin.EasyScreenAvailable = false;
        return nullptr;
    }
    if (!m_plugin.PresetSwitchingEnabled)
        return editorWindow;

    // Both areas share one vertical layout. Update shows exactly one of them, so that one gets the
    // room.
    auto* areas = new YLayoutVertical(editorWindow);
    EasyPanel = new YPanel(editorWindow, YString("ActivePresets"));
    EditorPanel = new YPanel(editorWindow, YString("ActivePresetsEditor"));
    areas->AddControl(EasyPanel);
    areas->AddControl(EditorPanel);

    // This button sits on the editor window, so it stays reachable while EasyPanel is hidden. It
    // and the Edit button below refer to the same EditMode flag.
    auto* caption =
        new YCaptionButton(YString("EditButton"), EditFace(), true, YValueRef<bool>(&m_plugin.EditMode));
    caption->help = YModuleHelp("F_ActivePresets");
    caption->OnClick.AddHandler(this, &YActivePresetsPanel::OnEditCaptionClick);
    editorWindow->AddCaptionButton(caption);

    auto* top = new YLayoutTop(EasyPanel);
    auto* edit = new YButton(EasyPanel, YString("Edit"), EditFace(), this, &YActivePresetsPanel::OnEditClick);
    edit->Flags.Set(ButtonSwitchable);
    edit->SetSwitchedValue(YValueRef<bool>(&m_plugin.EditMode));
    top->AddControl(edit);
    Selector = new YSelector(EasyPanel, YString("Selector"));
    Selector->SetFont(int32_t(YStdFont::Bold));
    Selector->MinimalClientSize.x = 100;
    // Items are added in list order, one per preset, so the number of the selected item can serve
    // directly as ActivePresetIndex. Skipping or sorting entries here would break that match.
    for (const YActivePreset& preset : m_plugin.ActivePresetList)
    {
        YContent item;
        item.Edit().SetSTML(YString("<center>") + preset.Name);
        Selector->AddItem(item);
    }
    Selector->SetSelectedValue(YValueRef<int32_t>(&m_plugin.ActivePresetIndex), false);
    Selector->SetHelp(YTranslate(YString(
        "<name>Active preset selector</name> lets you choose from the few predefined active presets. These "
        "are "
        "different from normal presets as they can actually have a few controls available via bit knobs or "
        "buttons. Click on an preset to load it. Check our video tutorials for information about creating "
        "your own active presets. Despite you cannot put your own active presets into this selector, you can "
        "still save them as normal presets while these will work the exactly same way.")));
    Selector->LayoutBorder = {10, 10};
    Selector->OnChange.AddHandler(this, &YActivePresetsPanel::OnSelectorChange);
    top->AddControl(Selector);

    ImageBackground = new YPanel(EasyPanel, YString("ImageBg"));
    // A layout registers itself with the control it is made for, which is why the next line can
    // reach it through Layouts.back().
    new YLayoutTop(ImageBackground);
    ImageBackground->Layouts.back()->AddControl(
        new YStatic(ImageBackground, YString("Image"), YContent(YString(), 24)));
    (new YLayoutTop(EasyPanel))->AddControl(ImageBackground);
    auto* rest = new YLayoutVertical(EasyPanel);
    Editors = new YPanel(EasyPanel, YString("Editors"));
    rest->AddControl(Editors);
    // The named controls take the height; the meters what they need, and room for their bars and the
    // bottom of their scale, which their bare minimum leaves out.
    MetersPanel = new YPanel(EasyPanel, YString("Meters"));
    MetersPanel->LayoutRatio.y = 0;
    MetersPanel->MinimalClientSize.y = kMetersMinimalHeight;
    rest->AddControl(MetersPanel);

    // Update uses the panels made above and does nothing while EasyPanel is null, so it has to
    // follow them. The caller then builds the full editor inside EditorPanel.
    Update();
    return EditorPanel;
}

void YActivePresetsPanel::Update()
{
    // EasyPanel is null before Create and again after ForgetControls, so a call that comes while
    // no editor tree exists does nothing.
    if (!m_plugin.EasyScreenAvailable || EasyPanel == nullptr)
        return;
    YControl* root = m_plugin.editorControl;
    YControl* window = root != nullptr && root->Window != nullptr ? root->Window : root;
    // The window is laid out once, after the switch: the steps between leave its layout alone. The flag
    // comes back also when a step fails.
    struct LayoutHold
    {
        YControl* window;
        bool laidOut;
        ~LayoutHold()
        {
            if (window != nullptr)
                window->Flags.Set(LayoutDone, laidOut);
        }
    } hold{window, window != nullptr && window->Flags.Get(LayoutDone)};
    // The flag is cleared only after hold has read its old value; the other way round, the old
    // state would be lost.
    if (window != nullptr)
        window->Flags.Clear(LayoutDone);
    const bool edit = m_plugin.EditMode;
    // The comparison must come before EditModeShown is overwritten, and EditModeShown must be set
    // before ApplyViewEditorSize, which chooses the kept size by it. With EditMode true and
    // EditModeShown 0, the view changes, EditModeShown becomes 1 and EditorSize is the size
    // applied.
    const bool viewChanges = m_plugin.EditModeShown != uint8_t(edit ? 1 : 0);
    m_plugin.EditModeShown = uint8_t(edit ? 1 : 0);
    EditorPanel->SetVisible(edit);
    EasyPanel->SetVisible(!edit);
    // The lists are emptied before BuildEasyScreen deletes the old controls, so no entry points to
    // a deleted one. In edit mode the old controls stay in the hidden panel but are no longer
    // listed.
    for (int32_t i = 0; i < m_plugin.MultiParameterEasyKnobs.GetCount(); ++i)
        m_plugin.MultiParameterEasyKnobs[i] = nullptr;
    for (int32_t i = 0; i < m_plugin.MultiParameterEasySwitches.GetCount(); ++i)
        m_plugin.MultiParameterEasySwitches[i] = nullptr;
    if (!edit)
        BuildEasyScreen();
    // The meters go where they are seen: the edit mode's meters area or the easy screen's.
    YControl* metersPlace = edit ? m_plugin.MetersContainer : MetersPanel;
    // The Update called from Create runs before CreateMeters, so there are no meter controls to
    // move yet. In edit mode the place is null when the editor was built without meters.
    if (metersPlace != nullptr && m_plugin.Meters.AreControlsCreated())
        m_plugin.Meters.SetParent(metersPlace);
    // Restored by hand because hold is destroyed only on return, after the layout step below. Its
    // destructor then sets the same value again.
    if (window != nullptr)
        window->Flags.Set(LayoutDone, hold.laidOut);
    // The size follows the view now shown: its own kept size, at least its minimum.
    if (viewChanges)
        m_plugin.ApplyViewEditorSize();
    else if (window != nullptr)
        window->RecomputeLayout();
}

void YActivePresetsPanel::BuildEasyScreen()
{
    if (Editors == nullptr)
        return;
    if (ImageBackground != nullptr)
        ImageBackground->SetVisible(false);
    std::vector<YMultiParameter*> named;
    for (int32_t i = 0; i < m_plugin.MultiParameters.GetCount(); ++i)
        if (IsNamed(*m_plugin.MultiParameters[i]))
            named.push_back(m_plugin.MultiParameters[i]);
    // The loop below opens a new panel whenever the group name changes, so equal groups must be
    // neighbours: "B", "a", "B" would give three panels, sorted they give two. The stable sort
    // keeps the order of MultiParameters within a group, and only pointers move.
    std::stable_sort(named.begin(), named.end(),
                     [](const YMultiParameter* a, const YMultiParameter* b)
                     { return YString::CompareNoCase(a->Group, b->Group) < 0; });

    // Update calls this again for each showing of the easy screen, so the previous controls and
    // layouts must go first or they would pile up.
    Editors->DeleteChildren(0);
    Editors->RemoveLayouts();
    if (named.empty())
    {
        YContent text;
        text.Edit().SetSTML(YString("<l1>No editor available</l1><p><p>There are no named multiparameters, "
                                    "therefore there are no controls here.<p><p>Select an active preset, or "
                                    "switch to the edit mode and define some multiparameters."));
        (new YLayoutVertical(Editors))->AddControl(new YStatic(Editors, YString("NoEditor"), text));
        return;
    }
    auto* column = new YLayoutVertical(Editors);
    YControl* group = nullptr;
    YControl* row = nullptr;
    YString currentGroup;
    // The position of the last control in its row, counted from 0. The start value 4 is above the
    // limit of 2 tested below, so the first control opens a row.
    int32_t columns = 4;
    for (YMultiParameter* multiParameter : named)
    {
        // The first multiparameter may have an empty Group, which equals the still empty
        // currentGroup. The null test is what opens a panel for it.
        if (group == nullptr || YString::CompareNoCase(multiParameter->Group, currentGroup) != 0)
        {
            if (group != nullptr)
                column->AddControl(new YSpacer(Editors, YString("spacer"), 8, 8));
            group = new YPanel(Editors, YString("Group"), true);
            group->SetCaption(multiParameter->Group, int32_t(YCaptionType::Normal));
            new YLayoutVertical(group);
            column->AddControl(group);
            currentGroup = multiParameter->Group;
            // The current row still belongs to the previous group's panel, so a new row is forced
            // even if GUISameRow is set.
            columns = 4;
        }
        // With GUISameRow set throughout, the first control opens a row and sets 0, the next three
        // raise it to 1, 2 and 3, and the fifth finds 3 and opens another row. A row therefore
        // holds at most four controls.
        if (multiParameter->GUISameRow && columns <= 2)
            ++columns;
        else
        {
            row = new YPanel(group, YString("Row"));
            new YLayoutHorizontal(row);
            group->Layouts.back()->AddControl(row);
            columns = 0;
        }
        // The multiparameter's own Index is used, not its place in the sorted vector, because the
        // handlers pass the list position on to the plug-in object.
        const int32_t index = multiParameter->Index;
        using Mode = Adapter::YMultiParameterMode;
        if (multiParameter->Mode != Mode::Switch && multiParameter->Mode != Mode::Trigger)
        {
            // The knob's value refers to the multiparameter's own number, limited to 0 to 1, so
            // there is no second copy to keep in step.
            auto* value = new YValueNumber<double, double, 0, 0>(
                YValueRef<double>(&multiParameter->Value.number.value), 0.0, 1.0);
            // A reset of the knob returns to the multiparameter's stored default ("DefaultValue").
            value->SetDefault(multiParameter->Value.number.defaultValue);
            auto* panel = new YPanel(row, multiParameter->Name, true);
            panel->SetCaption(multiParameter->Name, int32_t(YCaptionType::Small));
            new YLayoutVertical(panel);
            auto* knob = new YKnob(panel, YString("Knob"), value, OwnsValue);
            knob->SetLabel(YContent(multiParameter->Name, 24));
            knob->MinimalClientSize = {64, 64};
            knob->OnChange.AddHandler(this, &YActivePresetsPanel::OnKnobChange);
            panel->Layouts.back()->AddControl(knob);
            row->Layouts.back()->AddControl(panel);
            // A knob whose index lies outside the list is still shown but not recorded, so
            // OnKnobChange does not find it and its changes are not passed on.
            if (index >= 0 && index < m_plugin.MultiParameterEasyKnobs.GetCount())
                m_plugin.MultiParameterEasyKnobs[index] = knob;
        }
        else
        {
            auto* button = new YButton(row, YString("Switch"), YContent(multiParameter->Name, 24), this,
                                       &YActivePresetsPanel::OnSwitchClick);
            button->MinimalClientSize =
                multiParameter->GUISize ? YVector2DT<int>{120, 80} : YVector2DT<int>{80, 40};
            if (multiParameter->GUISize)
                button->SetFont(4);
            // Only a Switch has a state to show from the start; a Trigger button is left as it was
            // made.
            if (multiParameter->Mode == Mode::Switch)
                button->SetSwitched(multiParameter->IsSwitchShownOn());
            button->SetHelp(multiParameter->HelpText);
            row->Layouts.back()->AddControl(button);
            if (index >= 0 && index < m_plugin.MultiParameterEasySwitches.GetCount())
                m_plugin.MultiParameterEasySwitches[index] = button;
        }
    }
}

void YActivePresetsPanel::ActualiseSelector()
{
    if (Selector != nullptr)
        Selector->Actualise();
}

void YActivePresetsPanel::ForgetControls()
{
    // The pointers are dropped, not deleted, since the editor's tree owns the controls.
    // OnEditorDestroying calls this before the tree is emptied.
    EasyPanel = nullptr;
    EditorPanel = nullptr;
    Editors = nullptr;
    ImageBackground = nullptr;
    MetersPanel = nullptr;
    Selector = nullptr;
}

void YActivePresetsPanel::OnSelectorChange(YOnNotifyParams*)
{
    m_plugin.OnActivePresetSelected();
}

void YActivePresetsPanel::OnEditClick(YOnClickParams*)
{
    m_plugin.OnActivePresetsEditClick();
}

// Does the same as OnEditClick; it exists because the caption button's event passes another
// parameter type.
void YActivePresetsPanel::OnEditCaptionClick(YOnItemParams<YCaptionButton*>*)
{
    m_plugin.OnActivePresetsEditClick();
}

// The cast from an untyped pointer is unchecked, so a caller must pass a list that can be read as
// YList<void*>. Entries are compared by address.
int32_t YActivePresetsPanel::IndexOf(void* control, const void* list)
{
    const auto& controls = *static_cast<const YList<void*>*>(list);
    for (int32_t i = 0; i < controls.GetCount(); ++i)
        if (controls[i] == control)
            return i;
    return -1;
}

void YActivePresetsPanel::OnKnobChange(YOnNotifyParams* params)
{
    const int32_t index =
        IndexOf(params != nullptr ? params->sender : nullptr, &m_plugin.MultiParameterEasyKnobs);
    if (index >= 0)
        m_plugin.OnMultiParameterKnobChange(index);
}

void YActivePresetsPanel::OnSwitchClick(YOnClickParams* params)
{
    const int32_t index =
        IndexOf(params != nullptr ? params->sender : nullptr, &m_plugin.MultiParameterEasySwitches);
    if (index >= 0)
        m_plugin.OnMultiParameterSwitchClick(index);
}
