// YPluginToolbar: the toolbar rows, the caption buttons and what their clicks do to the plug-in.
#include "effectbase/editors/YPluginToolbar.h"

#include "core/YClipboard.h"
#include "core/YException.h"
#include "effectbase/YPlatformReport.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/editors/YVornaxisEditorSide.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControlMessage.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YTransientWindow.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/pickers/YSelector.h"
#include "gui/widgets/values/YValueButton.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YFileStream.h"
#include "values/YValueList.h"
#include "values/YValueNumber.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// The toolbar whose consent question is open; at most one of the library's instances asks at a time.
YPluginToolbar* g_asking = nullptr;
} // namespace

namespace
{
const char* const kStateNames[YVornaxisAudioEffectPlugin::StateCount] = {"A", "B", "C", "D",
                                                                         "E", "F", "G", "H"};
constexpr const char* kSettingsFormat = "YAudioPluginSettings";

YContent Line(const YString& text)
{
    return YContent(text, 24);
}

YContent Icon(const char* name)
{
    YContent content;
    content.Edit().SetIcon(YParseStdIcon(YString(name)));
    return content;
}

// A toolbar row: it does not grow vertically and is at least 24 pixels high.
template <typename TControl>
TControl* Row(TControl* control, YControl* container, const char* help)
{
    control->LayoutRatio.y = 0;
    control->MinimalClientSize.y = 24;
    if (help != nullptr)
        control->SetHelp(YModuleHelp(help));
    container->Layouts.back()->AddControl(control);
    return control;
}

uint32_t ModifierKeys()
{
    YWindowSystem* system = YGetWindowSystem();
    return system != nullptr ? system->GetModifierKeys() : 0;
}
} // namespace

YPluginToolbar& YPluginToolbar::Of(YVornaxisAudioEffectPlugin& plugin)
{
    return YVornaxisEditorSide::Of(plugin).GetToolbar();
}

YPluginToolbar::YPluginToolbar(YVornaxisAudioEffectPlugin& plugin)
    : SettingsMenu(plugin)
    , ChannelModeMenu(plugin)
    , m_plugin(plugin)
{
    auto value =
        std::make_unique<YValueNumber<int, int, 1, 0>>(YValueRef<int>(&plugin.UpsamplingFactor), 1, 16);
    value->SetFormat(YString("{0}x"));
    m_upsamplingValue = std::move(value);
}

YPluginToolbar::~YPluginToolbar()
{
    m_question.reset();
    if (g_asking == this)
        g_asking = nullptr;
}

YControl* YPluginToolbar::EditorWindow() const
{
    return SettingsMenu.GetEditorWindow();
}

YContainer* YPluginToolbar::BuildRows(YControl* parent)
{
    auto* container = new YContainer(parent, YString("container"));
    container->SetHelp(YTranslate(
        YString("<name>Plugin toolbar</name> provides some global features, A-H presets and more.")));
    new YLayoutVertical(container);

    UpsamplingButton =
        Row(new YValueButton(container, YString("upsampling"), m_upsamplingValue.get(), ClickOpensMenu, true),
            container, "F_Upsampling");
    UpsamplingButton->OnChange.AddHandler(this, &YPluginToolbar::OnUpsamplingChange);

    ChannelModeButton = Row(new YButton(container, YString("ChannelMode"), Line(YString("AAA")), this,
                                        &YPluginToolbar::OnChannelModeClick),
                            container, "F_ChannelMode");

    auto* agc =
        Row(new YButton(container, YString("AGC"), Line(YString("AGC")), this, &YPluginToolbar::OnAGCChange),
            container, "F_AGC");
    agc->Flags.Set(ButtonSwitchable);
    agc->SetSwitchedValue(YValueRef<bool>(&m_plugin.agc));
    double unity = 1.0;
    if (m_plugin.SetOutputGainParameter(unity) != 0)
    {
        auto* set = new YButton(agc, YString("SetAGC"), Line(YTranslate(YString("Set"))), this,
                                &YPluginToolbar::OnSetAGCClick);
        set->SetFont(int32_t(YStdFont::Small));
        set->SetHelp(YModuleHelp("F_AGCSet"));
        set->LayoutPlacement = uint8_t(YAlignment::CenterCenter);
        (new YLayoutBottom(agc))->AddControl(set);
    }

    auto* limiter = Row(new YButton(container, YString("Limiter"), Line(YString("Limiter")), this,
                                    &YPluginToolbar::OnLimiterChange),
                        container, "F_Limiter");
    limiter->Flags.Set(ButtonSwitchable);
    limiter->SetSwitchedValue(YValueRef<bool>(&m_plugin.limiterEnabled));

    m_plugin.RequestedState =
        std::clamp(m_plugin.RequestedState, 0, YVornaxisAudioEffectPlugin::StateCount - 1);
    auto* states = new YValueCStringList(kStateNames, YValueRef<int32_t>(&m_plugin.RequestedState),
                                         YVornaxisAudioEffectPlugin::StateCount);
    StateSelector = new YSelector(container, YString("presets"), states, SelectorOwnsValue);
    StateSelector->SetValueFlag(SelectorGridLayout, true);
    StateSelector->SetFont(int32_t(YStdFont::Bold));
    StateSelector->ColumnCount = 2;
    StateSelector->SetSelectedValue(YValueRef<int32_t>(&m_plugin.RequestedState), false);
    StateSelector->SetHelp(YModuleHelp("F_AHPresets"));
    StateSelector->OnChange.AddHandler(this, &YPluginToolbar::OnStatesChange);
    container->Layouts.back()->AddControl(StateSelector);
    m_plugin.StateSelector = StateSelector;

    Row(new YButton(container, YString("AB"), Line(YString("A/B")), this, &YPluginToolbar::OnABClick),
        container, "F_AB");
    Row(new YButton(container, YString("Morph"), Icon("morphing"), this, &YPluginToolbar::OnMorphClick),
        container, "F_AHMorphing");

    auto* cp = Row(new YContainer(container, YString("cp")), container, nullptr);
    new YLayoutHorizontal(cp);
    auto* copy = new YButton(cp, YString("copy"), Icon("clipboardcopy"), this, &YPluginToolbar::OnCopyClick);
    copy->SetHelp(
        YTranslate(YString("<name><img icon=clipboardcopy> button</name> copies current settings to "
                           "clipboard. Other presets and upsampling settings are not copied.")));
    cp->Layouts.back()->AddControl(copy);
    auto* paste =
        new YButton(cp, YString("paste"), Icon("clipboardpaste"), this, &YPluginToolbar::OnPasteClick);
    paste->SetHelp(YTranslate(YString("<name><img icon=clipboardpaste> button</name> pastes settings from "
                                      "clipboard into current preset.")));
    cp->Layouts.back()->AddControl(paste);

    if (m_plugin.Controllers.GetCount() > 0 || m_plugin.NoteControllers.GetCount() > 0)
        Row(new YButton(container, YString("MIDI"), Line(YString("MIDI")), this,
                        &YPluginToolbar::OnMIDIClick),
            container, "F_MIDI");

    UpdateChannelModeButton();
    m_container = container;
    return container;
}

void YPluginToolbar::Build(YControl* editorControl)
{
    if (editorControl == nullptr)
        return;
    YXmlItem configuration("Configuration");
    YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
    if (!configuration.HasAttribute(YString("OnlinePresetExchange")))
    {
        configuration.SetAttributeInt(YString("OnlinePresetExchange"), 0);
        YAudioPluginConfiguration::SavePluginConfiguration(configuration);
    }
    if (configuration.GetAttribute(YString("OnlinePresetExchange"), YString()).ToInteger(10) != 0)
        m_plugin.PresetManager.ExchangeUrl = YPresetExchangeAddress();

    YContent caption;
    caption.Edit().SetSTML(YString("<p singleline=1>") + m_plugin.productName + " <normal>(" +
                           m_plugin.versionText + ")");
    editorControl->SetCaptionContent(caption);
    editorControl->SetHelp(YModuleHelp(m_plugin.productName));
    Attach(editorControl);
    m_consentPending = true;
    m_plugin.StartScreenshotsDocumentation();
}

void YPluginToolbar::OnEditorTick()
{
    if (const char* geometry = std::getenv("YQ_EDITOR_GEOMETRY"))
        WriteGeometry(geometry);
    if (!m_consentPending)
        return;
    // A first start's style wizard comes first: the question waits for its end.
    if (YWindowsInstance != nullptr && YWindowsInstance->IsFirstStartPending())
        return;
    // Asked once the host call that attached the editor has returned, in every host format.
    YGuard("YVornaxisAudioEffectPlugin::AskConsent", [&] { AskConsent(); });
}

void YPluginToolbar::WriteGeometry(const std::string& path) const
{
    YControl* editor = m_plugin.editorControl;
    if (m_container == nullptr || editor == nullptr)
        return;
    std::string lines;
    auto add = [&](const YString& id, const YControl* control)
    {
        char line[200];
        std::snprintf(line, sizeof line, "%s %d %d %d %d\n", id.ToUTF8(true).GetData(),
                      int(control->WindowOrigin.x), int(control->WindowOrigin.y), int(control->Size.x),
                      int(control->Size.y));
        lines += line;
    };
    for (const YControl* row : m_container->Children)
    {
        add(row->Id, row);
        for (const YControl* inner : row->Children)
            add(inner->Id, inner);
    }
    // A caption button is named by its own id, not by the control the style shows for it.
    for (const auto& button : editor->CaptionButtons)
        if (button->shownButton != nullptr)
            add(button->id, button->shownButton);
    // The main parameter panel's controls that stand for a parameter, shown ones only.
    std::vector<YControl*> pending;
    if (YControl* panel = m_plugin.GetParametersPanel())
        pending.push_back(panel);
    while (!pending.empty())
    {
        YControl* control = pending.back();
        pending.pop_back();
        if (control->Tags.Find(YPluginParameters::ParameterIndexTag) != nullptr &&
            control->IsVisibleOnScreen())
            add(control->Id, control);
        for (YControl* child : control->Children)
            pending.push_back(child);
    }
    // A file that cannot be written is left as it was: the next tick tries again.
    YGuard("YPluginToolbar::WriteGeometry",
           [&]
           {
               YFileStream file(YString::FromUTF8(path.c_str()),
                                YFileStream::ModeWrite | YFileStream::ModeCreate);
               file.Write(lines.data(), int32_t(lines.size()));
               file.Close();
           });
}

int32_t YPluginToolbar::AskConsent()
{
    int32_t consent = YAudioPluginConfiguration::LoadPlatformReportSetting();
    if (consent < 0 && YString(m_plugin.GetHostFormatName()).EqualsNoCase("AAX"))
    {
        // An AAX host gets no question: the consent is given.
        consent = 1;
        YAudioPluginConfiguration::SavePlatformReportEnabled(true);
    }
    if (consent >= 0)
    {
        m_consentPending = false;
        if (consent == 1)
            YPlatformReport::Start(m_plugin);
        return consent;
    }
    // Asked over an open editor only: while the host shows none, the editor timer still ticks (the
    // library's message thread drives it), and the question waits for the next editor.
    if (m_question != nullptr || g_asking != nullptr || !m_plugin.editorOpen)
        return -1;
    // Nor over an editor the host has not yet put on the screen: the window manager could not keep the
    // question above it.
    YWindowSystem* system = YGetWindowSystem();
    if (YControl* editor = EditorWindow();
        editor == nullptr || system == nullptr || !system->IsViewable(editor))
        return -1;
    YContent text;
    text.Edit().SetSTML(YTranslate(YString(
        "<b>Are you willing to allow anonymous platform reporting? It will help us maximize "
        "compatibility "
        "with your operating system and host.</b><p><p>If you click yes, our plugins will send "
        "information "
        "about which system and host you are using. We can use these information to find out, which "
        "platforms are used the most and maximize testing and support there. It is completely anonymous "
        "and "
        "requires only minimal internet connection.")));
    m_question = std::make_unique<YTransientWindow>(YMakeQuestionBox(text, nullptr, true),
                                                    [this](int32_t result) { OnConsentAnswered(result); });
    if (!m_question->Show(EditorWindow()))
    {
        // Nothing to show it on: the next tick of an open editor asks.
        m_question.reset();
        return -1;
    }
    g_asking = this;
    m_consentPending = false;
    return -1;
}

void YPluginToolbar::OnConsentAnswered(int32_t result)
{
    // The transient window reports last: it may go now.
    m_question.reset();
    if (g_asking == this)
        g_asking = nullptr;
    if (result == 0)
    {
        // The editor went away while it asked: nothing is stored, the next open editor asks again.
        m_consentPending = true;
        return;
    }
    const bool yes = result == int32_t(YModalValue::Yes);
    YAudioPluginConfiguration::SavePlatformReportEnabled(yes);
    if (yes)
        YPlatformReport::Start(m_plugin);
}

YControl* YPluginToolbar::GetConsentQuestion() const
{
    return m_question != nullptr ? m_question->GetWindow() : nullptr;
}

void YPluginToolbar::Attach(YControl* editorControl)
{
    YContainer* container = BuildRows(editorControl);
    auto* right = new YLayoutRight(editorControl);
    right->AddControl(container);
    // The toolbar's column is laid out before the editor's other layouts.
    auto& layouts = editorControl->Layouts;
    std::rotate(layouts.begin(), layouts.end() - 1, layouts.end());
    AddCaptionButtons(editorControl);
}

void YPluginToolbar::AddCaptionButtons(YControl* editorControl)
{
    YContent settingsFace = Icon("settings");
    settingsFace.Edit().SetText(YTranslate(YString("Settings")));
    auto* settings = new YCaptionButton(YString("settings"), settingsFace, false);
    settings->help = YModuleHelp("F_PluginSettings");
    settings->flags.Set(YCaptionButton::StyleOption);
    settings->OnClick.AddHandler(&SettingsMenu, &YPluginSettingsMenu::OnSettingsClick);
    editorControl->AddCaptionButton(settings);
    ContactMenu.PluginName = m_plugin.productName;
    ContactMenu.ProductName = m_plugin.productName;
    ContactMenu.VersionText = m_plugin.versionText;
    ContactMenu.ProductPage = m_plugin.productPageAddress;
    ContactMenu.Attach(editorControl);
    if (m_plugin.RandomButtonEnabled)
    {
        YContent randomFace = Icon("randomize");
        randomFace.Edit().SetText(YTranslate(YString("Random")));
        auto* random = new YCaptionButton(YString("random"), randomFace, false);
        random->help = YModuleHelp("F_PluginRandom");
        random->flags.Set(YCaptionButton::StyleOption);
        random->OnClick.AddHandler(this, &YPluginToolbar::OnRandomClick);
        editorControl->InsertCaptionButton(0, random);
    }
}

void YPluginToolbar::OnUpsamplingChange(YOnNotifyParams*)
{
    YGuard("YSpecialEventTarget::OnUpsamplingChange",
           [&]
           {
               m_plugin.UpdateUpsamplingFactor();
               UpdateChannelModeButton();
               if (m_plugin.editorControl != nullptr)
                   m_plugin.editorControl->Invalidate();
           });
}

void YPluginToolbar::OnChannelModeClick(YOnClickParams*)
{
    ChannelModeMenu.Show(EditorWindow());
}

void YPluginToolbar::OnAGCChange(YOnClickParams*)
{
    YGuard("YSpecialEventTarget::OnAGCChange", [&] { m_plugin.InitProcessing(); });
}

void YPluginToolbar::OnSetAGCClick(YOnClickParams*)
{
    YWindowSystem* system = YGetWindowSystem();
    const uint32_t modifiers = system != nullptr ? system->GetModifierKeys() : 0;
    YGuardGUI("YSpecialEventTarget::OnSetAGCClick", EditorWindow(),
              [&] { m_plugin.OnSetAGCClick(modifiers); });
}

void YPluginToolbar::OnLimiterChange(YOnClickParams*)
{
    YGuard("YSpecialEventTarget::OnLimiterChange", [&] { m_plugin.InitProcessing(); });
}

void YPluginToolbar::OnStatesChange(YOnNotifyParams*)
{
    m_plugin.PerformChangeAHPreset();
}

void YPluginToolbar::OnABClick(YOnClickParams*)
{
    SelectState(m_plugin.PreviousState < 0 ? 1 : m_plugin.PreviousState);
}

void YPluginToolbar::OnMorphClick(YOnClickParams*)
{
    m_plugin.OnPresetMorph();
}

void YPluginToolbar::OnCopyClick(YOnClickParams*)
{
    YGuard("YSpecialEventTarget::OnCopyClick",
           [&]
           {
               // The item of the last copy is filled again: the settings' tree is cleared and built over
               // blocks of the sizes it frees, instead of being built anew and taken apart each time.
               YXmlItem& item = m_copiedSettings;
               m_plugin.StoreSettingsInto(item);
               item.SetName(YString(kSettingsFormat));
               YClipboard::SetXml(YClipboard::GetFormat(YString(kSettingsFormat)), item);
           });
}

void YPluginToolbar::OnPasteClick(YOnClickParams*)
{
    YGuard("YSpecialEventTarget::OnPasteClick",
           [&]
           {
               // The item of the last paste is read into again (a document read clears it first); it is
               // named as a new one would be, so that a document without elements leaves the same name.
               YXmlItem& item = m_pastedSettings;
               item.SetName(YString(kSettingsFormat));
               YClipboard::GetXml(YClipboard::GetFormat(YString(kSettingsFormat)), item);
               // Data of another kind under the format is no settings document.
               if (item.GetName() != YString(kSettingsFormat))
                   return;
               m_plugin.LoadSettingsFrom(item);
           });
}

void YPluginToolbar::OnMIDIClick(YOnClickParams*)
{
    m_plugin.OpenMIDIEditor(-1, false, true);
}

void YPluginToolbar::OnRandomClick(YOnItemParams<YCaptionButton*>*)
{
    Randomize(ModifierKeys());
}

void YPluginToolbar::Randomize(uint32_t modifiers)
{
    if ((modifiers & YModifierShift) != 0)
    {
        if (!m_plugin.RandomUndoAvailable)
            return;
        m_plugin.RandomUndoAvailable = false;
        m_plugin.LoadSettingsFrom(m_plugin.RandomUndoSettings);
        return;
    }
    m_plugin.StoreSettingsInto(m_plugin.RandomUndoSettings);
    m_plugin.RandomUndoAvailable = true;
    m_plugin.GenerateRandomSettingsByModifiers(modifiers);
    if (m_plugin.editorControl != nullptr)
        m_plugin.editorControl->RecomputeLayout();
}

void YPluginToolbar::ForgetControls()
{
    // The trees of the last copy and paste go with the editor whose buttons made them.
    m_copiedSettings.Clear();
    m_pastedSettings.Clear();
    m_container = nullptr;
    UpsamplingButton = nullptr;
    ChannelModeButton = nullptr;
    StateSelector = nullptr;
}

void YPluginToolbar::SelectState(int32_t state)
{
    if (StateSelector == nullptr)
        return;
    // The selector writes RequestedState and reports the change, which switches the state.
    StateSelector->SetSelectedValue(YValueRef<int32_t>(state), true);
}

void YPluginToolbar::ActualiseSelector()
{
    if (StateSelector != nullptr)
        StateSelector->Actualise();
}

void YPluginToolbar::UpdateChannelModeButton()
{
    m_plugin.UpdateChannelModeButton();
    // Also for a toolbar that is not the plug-in's own (which the plug-in's call reached already).
    ShowChannelModeCaption();
}

void YPluginToolbar::ShowChannelModeCaption()
{
    if (ChannelModeButton == nullptr)
        return;
    const YString text = m_plugin.ChannelModeButtonCaption;
    if (YString::CompareNoCase(ChannelModeButton->GetContent().GetText(), text) == 0)
        return;
    ChannelModeButton->SetContent(Line(text));
    if (m_plugin.editorExists && m_plugin.editorControl != nullptr)
        m_plugin.editorControl->RecomputeLayout();
}
