// YPluginSettingsMenu: the entries of the settings menu and the commands behind them.
#include "effectbase/editors/YPluginSettingsMenu.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "core/containers/YStringList.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "gui/controls/YStyle.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/menus/YMenu.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/windows/YWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/locale/YTranslationDictionary.h"

#include <cmath>

namespace
{
// Entries with two states show them through these icons. The state is read while the menu is
// built, which stays correct because each click on the settings button builds a new menu.
constexpr int32_t kIconChecked = int32_t(YStdIcon::CheckBoxOn);
constexpr int32_t kIconUnchecked = int32_t(YStdIcon::CheckBoxOff);

// The style owner of the process, null without a window system.
YWindowsStyles* Styles()
{
    // Both steps are tested because the window system may exist before it has a style. Callers
    // must expect null and skip their style work.
    if (YWindowsInstance == nullptr || YWindowsInstance->GetStyle() == nullptr)
        return nullptr;
    return YWindowsInstance->GetStyle()->GetOwner();
}

// Translates both texts itself, so callers pass the plain English ones. The id comes back as the
// chosen command when the menu closes, and PerformOrThrow switches on it.
void AddEntry(YMenu& menu, const char* title, const char* description, int32_t icon, int32_t id)
{
    menu.AddItem(
        new YMenuItem(YTranslate(YString(title)), YTranslate(YString(description)), icon, uint64_t(id)));
}

// Shows the text as it is given, so a caller that wants it translated has to do that first.
void Tell(const YString& text, YControl* parent)
{
    YShowMessage(YContent(text, 24), parent);
}

// The benchmark's figures as the styled text they are written in, under their own title; a run that
// measured nothing reports its failure.
void ShowBenchmarkResult(const YString& text, bool measured, YControl* parent)
{
    if (!measured)
    {
        YShowErrorMessage(YContent(text, 24), parent);
        return;
    }
    // Wrapping styled text (not a single line), so the long note under the figures breaks into lines.
    YContent styled;
    styled.Edit().SetSTML(text);
    YShowMessage(styled, parent, YString("Benchmark results"));
}
} // namespace

// Keeps only a reference, so the plugin must outlive this object.
YPluginSettingsMenu::YPluginSettingsMenu(YVornaxisAudioEffectPlugin& plugin)
    : m_plugin(plugin)
{
}

YPluginSettingsMenu::~YPluginSettingsMenu() = default;

// Finds the window that messages, menus and dialogs are attached to. It is null while the plugin
// has no editor, and the editor's root control itself when that is not inside a window.
YControl* YPluginSettingsMenu::GetEditorWindow() const
{
    YControl* root = m_plugin.editorControl;
    if (root == nullptr)
        return nullptr;
    return root->Window != nullptr ? root->Window : root;
}

YMenu& YPluginSettingsMenu::BuildMenu()
{
    auto menu = std::make_unique<YMenu>(nullptr, YString("MixerModeMenu"));
    // The menu is kept in a member because it is shown modeless and must live on after the click
    // handler returns. Storing a new one replaces the menu before it, so the returned reference is
    // good only until the next build.
    Menu = std::move(menu);
    YMenu& m = *Menu;
    AddEntry(m, "Settings",
             "Displays plugin processing settings defining mostly audio quality and performance.", 121,
             Settings);
    m.AddSeparator();
    AddEntry(m, "Set default settings",
             "Sets current settings as defaults which will be used everytime the plugin is open.", 118,
             SetDefaultSettings);
    YControl* window = GetEditorWindow();
    // Saving a size makes sense only for an editor that can be stretched, and one direction is
    // enough. The command tests the window again, since the editor may be gone by the time it
    // runs.
    if (window != nullptr && (window->Flags.Get(StretchX) || window->Flags.Get(StretchY)))
        AddEntry(m, "Set default editor size",
                 "Sets current size of the GUI as default for all new instances of this plugin.", 32,
                 SetDefaultEditorSize);
    AddEntry(m, "Reset default editor size and style",
             "Reverts to original style and default size of the GUI.", 123, ResetEditorSizeAndStyle);
    m.AddSeparator();
    AddEntry(m, "Style", "Shows a style configuration, which defines appearance and size of the plugin.", 130,
             Style);
    AddEntry(m, "Style wizard",
             "Shows the style wizard to redefine the default style settings for all plugins.", 130,
             StyleWizard);
    AddEntry(m, "Random style", "Selects a random style with random editor mode.", 130, RandomStyle);
    m.AddSeparator();
    const YString modeText = YTranslate(YString("Changes the editor mode for all instances of the plugin."));
    // The ids are counted up from Sliders, and PerformOrThrow subtracts Sliders to get the mode
    // back. This needs Sliders, Knobs and Buttons to stay consecutive and in the order of the mode
    // numbers.
    for (int32_t mode = 0; mode < 3; ++mode)
        m.AddItem(new YMenuItem(YString(YWindowsStyles::EditorModeName(mode)), modeText,
                                YEditorMode == mode ? kIconChecked : kIconUnchecked,
                                uint64_t(Sliders + mode)));
    m.AddSeparator();
    AddEntry(
        m, "Enable tabs",
        "Enables or disables the tabbed view for all instances of the plugin, which usually saves space.",
        m_plugin.TabsEnabled ? kIconChecked : kIconUnchecked, EnableTabs);
    AddEntry(m, "Enable keyboard input", "Globally enables keyboard input for main plugin windows.",
             YEnablePluginKeyboardInput ? kIconChecked : kIconUnchecked, EnableKeyboardInput);
    // The icon is checked for every mode other than 0, since the entry opens a settings page
    // instead of switching between two states.
    AddEntry(m, "GPU acceleration settings",
             "GPU accelerations enables drawing by GPU, so the CPU can focus on audio processing.",
             YGPUMode != 0 ? kIconChecked : kIconUnchecked, GPUSettings);
    AddEntry(m, "CPU benchmark", "Calculates performance of the plugin with current settings.", 133,
             CPUBenchmark);
    // No entry has a handler of its own: a choice is carried out when the menu closes.
    m.OnClose.AddHandler(this, &YPluginSettingsMenu::OnSettingsMenuClose);
    return m;
}

void YPluginSettingsMenu::OnSettingsClick(YOnItemParams<YCaptionButton*>*)
{
    // Building and showing both run inside the guard, so an exception from either is met there
    // with the editor window at hand.
    YGuardGUI("YSpecialEventTarget::OnSettingsClick", GetEditorWindow(),
              [&] { BuildMenu().ShowModeless(GetEditorWindow()); });
}

void YPluginSettingsMenu::OnSettingsMenuClose(YOnNotifyParams* params)
{
    // Only the menu kept now performs: a closing older menu is gone already or no longer ours.
    const int32_t chosen = Menu != nullptr ? Menu->ChosenCommand(params) : -1;
    if (chosen >= 0)
        Perform(chosen);
}

void YPluginSettingsMenu::Perform(int32_t id)
{
    // Commands may throw, as the saving of default settings does, so they are run through the
    // guard and not called directly from the menu handler.
    YGuardGUI("YSpecialEventTarget::OnSettingsMenuClose", GetEditorWindow(), [&] { PerformOrThrow(id); });
}

void YPluginSettingsMenu::PerformOrThrow(int32_t id)
{
    // The window and the styles are looked up once and may both be null, so cases that depend on
    // them test first. Every case that recreates the editor does so as its last step, after which
    // this window pointer must not be used.
    YControl* window = GetEditorWindow();
    YWindowsStyles* styles = Styles();
    switch (id)
    {
    case Settings:
    {
        auto created = std::make_unique<YVornaxisAudioEffectPlugin::SettingsWindow>(m_plugin);
        // The member keeps the modeless window alive after this call, and opening the settings
        // again replaces the earlier window. The close handler is attached before showing, so no
        // close can be missed.
        Window = std::move(created);
        Window->OnClose.AddHandler(this, &YPluginSettingsMenu::OnSettingsWindowClose);
        Window->ShowModeless(window);
        break;
    }
    case SetDefaultSettings:
        // A failure leaves by exception, so the message about success is reached only when the
        // settings were stored.
        YAudioPluginConfiguration::SetDefaultSettingsToCurrentOrThrow(m_plugin);
        Tell(YTranslate(YString("Default settings have successfuly been set.")), window);
        break;
    case SetDefaultEditorSize:
        if (window == nullptr)
            break;
        // The size is stored under the product name, the same key that the reset command uses to
        // remove it.
        YAudioPluginConfiguration::SaveDefaultSize(
            m_plugin.productName, YEditorSize{double(window->Size.x), double(window->Size.y)});
        Tell(YTranslate(YString("Default editor size has successfuly been set.")), window);
        break;
    case ResetEditorSizeAndStyle:
        // The question comes before any change, so declining leaves the size, the style and the
        // editor as they are.
        if (!YAskQuestion(
                YContent(YTranslate(YString("Are you sure you want to reset the default editor size "
                                            "and style?")),
                         24),
                window))
            break;
        YAudioPluginConfiguration::ResetDefaultSize(m_plugin.productName);
        // Without styles the size is still reset and the editor still recreated; only the style
        // part is left out.
        if (styles != nullptr)
            styles->ResetStyleSettings(&m_plugin.DefSettings);
        m_plugin.RecreateEditor(true);
        break;
    case Style:
        // The tests run from left to right, so the dialog opens only when there is a style to
        // configure, and the settings are written only when it reports true.
        if (YWindowsInstance != nullptr && YWindowsInstance->GetStyle() != nullptr &&
            YWindowsInstance->GetStyle()->ShowConfiguration(window) && styles != nullptr)
            styles->WriteStyleSettings(-1);
        // Runs whether or not the dialog was accepted, with the size that the window has after it
        // closed.
        if (window != nullptr)
            m_plugin.ChangeEditorSize(window->Size.x, window->Size.y);
        break;
    case StyleWizard:
        // When the wizard returns false, nothing is written and the editor stays as it is.
        if (styles != nullptr && styles->RunStyleWizard(window, 0))
        {
            styles->WriteStyleSettings(-1);
            RebuildEditor();
        }
        break;
    case RandomStyle:
        SetRandomStyle();
        break;
    case Sliders:
    case Knobs:
    case Buttons:
        // Turns the id back into the mode number, so Sliders gives 0. The mode is changed before
        // the settings are written and the editor rebuilt, because both come after it to take it
        // up.
        YEditorMode = id - Sliders;
        if (styles != nullptr)
            styles->WriteStyleSettings(-1);
        RebuildEditor();
        break;
    case EnableTabs:
    {
        m_plugin.TabsEnabled = !m_plugin.TabsEnabled;
        YXmlItem configuration("Configuration");
        // The stored configuration is loaded first and just one attribute is changed, so saving it
        // back keeps the other global settings.
        YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
        configuration.SetAttributeInt(YString("EnableTabs"), m_plugin.TabsEnabled ? 1 : 0);
        YAudioPluginConfiguration::SaveGlobalConfiguration(configuration);
        RebuildEditor();
        break;
    }
    case CPUBenchmark:
    {
        const YString result = m_plugin.RunBenchmark();
        // Read after the run, because the time is tested for whether this benchmark measured
        // something.
        const double seconds = m_plugin.benchmarkTime.load();
        // Zero, a negative time, infinity and NaN all count as nothing measured, and the text is
        // then shown as an error.
        ShowBenchmarkResult(result, std::isfinite(seconds) && seconds > 0.0, window);
        break;
    }
    case EnableKeyboardInput:
        // The flag changes even without a window system, but then nothing is written. The message
        // below tests the new state, so true means that input has just been enabled.
        YEnablePluginKeyboardInput = !YEnablePluginKeyboardInput;
        if (YWindowsInstance != nullptr)
            YWindowsInstance->WriteGPUSettings();
        Tell(YString(YEnablePluginKeyboardInput
                         ? "Keyboard input for plugin windows has been enabled, please restart the host."
                         : "Keyboard input for plugin windows has been disabled, please restart the host."),
             window);
        break;
    case GPUSettings:
        // The GPU settings page is the window system's; a process without one has nothing to show.
        if (YWindowsInstance != nullptr)
            YWindowsInstance->ShowGPUSettings(window);
        break;
    default:
        break;
    }
}

// Writes a new style settings file, loads the style from it and rebuilds the editor. The file has
// to be saved before the load, and the window sizes are recomputed before the rebuild so that the
// editor is made under the new style.
void YPluginSettingsMenu::SetRandomStyle()
{
    YWindowsStyles* styles = Styles();
    if (styles == nullptr)
        return;
    const YString path = styles->GetStyleSettingsPath(true);
    YXmlItem item("RandomStyle");
    YStringList names;
    if (YWindowsInstance->GetStyle() != nullptr)
        YWindowsInstance->GetStyle()->ListStyles(names);
    // With no styles listed the attribute is left out, which also avoids a remainder by zero.
    // Otherwise the upper bits of the random number pick the index: 13 with 5 names gives index 3.
    if (names.GetCount() > 0)
        item.SetAttribute(YString("Style"),
                          names[int32_t((YRandomNext() >> 16) % uint32_t(names.GetCount()))]);
    // Keeps three bits, so the scheme is a number from 0 to 7; 13 gives 5.
    item.SetAttributeInt(YString("ColorScheme"), int32_t((YRandomNext() >> 16) & 7));
    item.SetAttributeInt(YString("SetDefaultColors"), 1);
    // The mode is not drawn at random but is the next of the three, so it always differs from the
    // current one: 0 becomes 1, and 2 goes back to 0.
    item.SetAttribute(YString("EditorMode"), YString(YWindowsStyles::EditorModeName((YEditorMode + 1) % 3)));
    item.SaveToFile(path, false);
    styles->LoadStyleResources(&m_plugin.DefSettings);
    YWindowsInstance->RecomputeWindowSizes(nullptr);
    RebuildEditor();
}

void YPluginSettingsMenu::OnSettingsWindowClose(YOnNotifyParams*)
{
    // The button is refreshed once, when the window closes, whatever was done in it.
    m_plugin.UpdateChannelModeButton();
}

void YPluginSettingsMenu::RebuildEditor()
{
    // Passes false, while the reset command calls RecreateEditor with true itself. Controls
    // fetched before this call belong to the earlier editor and have to be looked up again.
    m_plugin.RecreateEditor(false);
}
