// YVornaxisAudioEffectPlugin::SettingsWindow: building the boxes and writing each setting where it lives.
#include "effectbase/editors/YPluginSettingsWindow.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "presets/YPresetManagerBase.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

using Window = YVornaxisAudioEffectPlugin::SettingsWindow;

namespace
{
// Fills the settings window from the plug-in's current state and the per-user configuration, then
// lets each box's change handler write its one setting back at once, so there is no apply step.
// The boxes hold copies of the values, not references to them: they are read once while the window
// is built, and a handler carries each change to the plug-in or the configuration. The five
// protection boxes form a radio group whose member order ties together caption, block size and
// selection. The exchange address is read from the configuration on each request, so the switch
// handler and the exchange button work with the currently saved server.
const char* const kProtectionCaptions[5] = {"Minimal protection", "Normal protection", "High protection",
                                            "Very high protection", "Extreme protection"};

YContent BoxText(const char* text)
{
    return YContent(YTranslate(YString(text)), 24);
}

// A box with its own state in a top layout of `parent`, its help and change handler.
YCheckBox* AddBox(Window* window, YControl* parent, const char* id, const char* caption, const char* help,
                  bool on, void (Window::*handler)(YOnNotifyParams*))
{
    auto* box = new YCheckBox(parent, YString(id), BoxText(caption), YValueRef<char>(char(on ? 1 : 0)));
    box->SetHelp(YModuleHelp(help));
    // Attached after the box has received its initial state, so building the window writes no
    // setting back.
    box->OnChange.AddHandler(window, handler);
    (new YLayoutTop(parent))->AddControl(box);
    return box;
}

// A null box counts as unchecked.
bool Checked(YCheckBox* box)
{
    return box != nullptr && box->GetStateValue() != 0;
}
} // namespace

YString YModuleHelp(const YString& key)
{
    YModule* module = YGetModuleInstance();
    // A YException while loading also gives the empty text, so a control is still built when its
    // documentation can't be read.
    return YGuard("YModuleHelp", YString(),
                  [&] { return module != nullptr ? module->LoadDocumentation(key) : YString(); });
}

YString YPresetExchangeAddress()
{
    return YGuard("YPresetExchangeAddress", YString(),
                  [&]
                  {
                      YXmlItem configuration("Configuration");
                      YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
                      const YString server =
                          configuration.GetAttribute(YString("PresetExchangeServer"), YString());
                      // The server text is used as it stands, without adding a scheme or checking
                      // the port: "host:8080" gives "host:8080/yonlinepresetexchange.php". The
                      // empty case is tested first because the path alone would look like a set
                      // address to callers that test IsEmpty.
                      return server.IsEmpty() ? YString() : server + "/yonlinepresetexchange.php";
                  });
}

Window::SettingsWindow(YVornaxisAudioEffectPlugin& plugin)
    : YWindow(nullptr, YString("PluginSettings"), YTranslate(YString("Settings")), 1)
    , Plugin(&plugin)
{
    SetHelp(YTranslate(YString("<name>Plugin settings window</name> offers more advanced settings and is "
                               "available via the settings menu.")));
    Flags.Clear(SaveSubcontrolState);
    auto* layout = new YLayoutVertical(this);
    auto* general = new YContainer(this, YString("general"));
    layout->AddControl(general);

    // The state comes from the address in use, not from the saved switch: with the switch saved as
    // 1 but no server set, the address is empty and the box opens unchecked.
    OnlinePresetExchangeBox =
        AddBox(this, general, "enableonlinepresetexchange", "Enable online preset exchange",
               "F_OnlinePresetExchange", !plugin.PresetManager.ExchangeUrl.IsEmpty(),
               &Window::OnOnlinePresetExchangeChange);
    ExchangeNowButton = new YButton(general, YString("onlinepresetexchangenow"), BoxText("Exchange now!"),
                                    this, &Window::OnExchangeNow);
    // Layouts.back() is the top layout AddBox has just made for the exchange box, so the button
    // shares its row. Adding another box in between would move the button to that box's row.
    general->Layouts.back()->AddControl(ExchangeNowButton);
    ShowConfirmationsBox =
        AddBox(this, general, "showconfirmations", "Show confirmations for destructive actions",
               "F_ShowConfirmation", YAudioPluginConfiguration::LoadConfirmationEnabled(),
               &Window::OnShowConfirmationsChange);
    HQUpsamplingBox = AddBox(this, general, "hqupsampling", "High-quality upsampling", "F_HQUpsampling",
                             plugin.highQualityUpsampling, &Window::OnHQUpsamplingChange);
    SampleAccurateEventsBox = AddBox(
        this, general, "sampleaccurateevents", "Sample-accurate event processing", "F_SampleAccurateEvents",
        plugin.sampleAccurateEvents.load(), &Window::OnSampleAccurateEventsChange);
    TabletModeBox =
        AddBox(this, general, "TabletMode", "Tablet mode", "F_TabletMode",
               YAudioPluginConfiguration::GetProcessEditorMode() != 0, &Window::OnTabletModeChange);

    auto* protection = new YPanel(this, YString("Modulator"), true);
    protection->SetCaption(YTranslate(YString("Automation & modulator protection")),
                           int32_t(YCaptionType::Normal));
    protection->SetHelp(YModuleHelp("F_AutomationModulatorProtection"));
    layout->AddControl(protection);
    auto* grid = new YLayoutGrid(protection, 1, 0);
    const int32_t current = plugin.MaxLFOBlockSize.load();
    // The level indexes the captions and ProtectionLevels alike: a current value of 32 checks
    // level 2, "High protection". A value that is not in the table leaves all five unchecked.
    for (int32_t level = 0; level < 5; ++level)
    {
        auto* box = new YCheckBox(protection, YString(), BoxText(kProtectionCaptions[level]),
                                  YValueRef<char>(char(ProtectionLevels[level] == current ? 1 : 0)));
        box->Flags.Set(CheckBoxRadioButton);
        // Boxes join the group in level order; OnProtectionChange relies on a member's position
        // being its level.
        ProtectionGroup.Add(box);
        box->OnChange.AddHandler(this, &Window::OnProtectionChange);
        grid->AddControl(box);
    }
}

// ProtectionGroup is a member of this class, so it is destroyed before the YWindow base.
Window::~SettingsWindow() = default;

void Window::OnOnlinePresetExchangeChange(YOnNotifyParams*)
{
    const bool on = Checked(OnlinePresetExchangeBox);
    YXmlItem configuration("Configuration");
    // The whole configuration is loaded before one attribute is changed, so saving keeps the other
    // entries, the server among them.
    YAudioPluginConfiguration::LoadPluginConfiguration(configuration);
    configuration.SetAttributeInt(YString("OnlinePresetExchange"), on ? 1 : 0);
    YAudioPluginConfiguration::SavePluginConfiguration(configuration);
    // Applies the switch to the running plug-in too; turning it off only empties the address here
    // and leaves the saved server for the next time.
    Plugin->PresetManager.ExchangeUrl = on ? YPresetExchangeAddress() : YString();
}

void Window::OnExchangeNow(YOnClickParams*)
{
    YGuardGUI(
        "YVornaxisAudioEffectPlugin::SettingsWindow::OnExchangeNow", this,
        [&]
        {
            const int32_t added = YPresetManagerBase::PerformOnlineExchange(Plugin->PresetManager,
                                                                            YPresetExchangeAddress(), this);
            if (added != 0)
            {
                // The text is translated with its placeholder still in it, so one dictionary key
                // serves any count; 3 then gives "3 presets have been added." in English.
                YStringFormatter text(YTranslate(YString("{0} presets have been added.")));
                text.AppendInteger(added);
                YShowMessage(YContent(text.GetResult(), 24), this);
            }
            else
                YShowMessage(YContent(YTranslate(YString("There are no new presets available. Note that "
                                                         "presets are managed by our administrators and this "
                                                         "is done usually once a week.")),
                                      24),
                             this);
        });
}

void Window::OnShowConfirmationsChange(YOnNotifyParams*)
{
    YAudioPluginConfiguration::SaveConfirmationEnabled(Checked(ShowConfirmationsBox));
}

void Window::OnHQUpsamplingChange(YOnNotifyParams*)
{
    // The flag is set first so that the reinitialization already runs with the new value.
    Plugin->highQualityUpsampling = Checked(HQUpsamplingBox);
    Plugin->ReinitializeProcessing();
}

void Window::OnSampleAccurateEventsChange(YOnNotifyParams*)
{
    Plugin->sampleAccurateEvents.store(Checked(SampleAccurateEventsBox));
}

void Window::OnTabletModeChange(YOnNotifyParams*)
{
    YAudioPluginConfiguration::SetEditorMode(Checked(TabletModeBox) ? 1 : 0);
}

void Window::OnProtectionChange(YOnNotifyParams*)
{
    // Reads the group's selection instead of the event, so it doesn't matter which box reported
    // the change. Selecting the fourth box matches index 3 and stores 8; if no member matches, the
    // stored size stays as it is.
    const auto& members = ProtectionGroup.GetMembers();
    for (size_t level = 0; level < members.size() && level < 5; ++level)
        if (members[level] == ProtectionGroup.GetSelected())
            Plugin->MaxLFOBlockSize.store(ProtectionLevels[level]);
}
