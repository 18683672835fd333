// YChannelModeMenu: the entries of the channel-mode menu and the commands behind them.
#include "effectbase/editors/YChannelModeMenu.h"

#include "core/YException.h"
#include "effectbase/editors/YSurroundSettingsWindow.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/menus/YMenu.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
// The menu icon of each mode; -1 shows none.
constexpr int32_t kModeIcons[YAudioPlugin::ChannelModeCount] = {88, 8,  9,  -1, -1, -1,
                                                                85, 72, 72, 72, 72, 135};
// A menu item takes its icon as a number, so the state of the surround switch is shown by choosing
// between these two icons.
constexpr int32_t kIconChecked = int32_t(YStdIcon::CheckBoxOn);
constexpr int32_t kIconUnchecked = int32_t(YStdIcon::CheckBoxOff);
} // namespace

YChannelModeMenu::YChannelModeMenu(YVornaxisAudioEffectPlugin& plugin)
    : m_plugin(plugin)
{
}

YChannelModeMenu::~YChannelModeMenu() = default;

// Items are added in mode order, so until the first separator the item at index n is mode n: mode
// 2 gets icon 9 and the id CommandFirstMode + 2. The returned reference is valid until the next
// call, which replaces Menu.
YMenu& YChannelModeMenu::BuildMenu()
{
    Menu = std::make_unique<YMenu>(nullptr, YString("ChannelModeMenu"));
    YMenu& menu = *Menu;
    for (int32_t mode = 0; mode < YAudioPlugin::ChannelModeCount; ++mode)
    {
        const YAudioPlugin::ChannelModeInfo* info = YAudioPlugin::GetChannelModeInfo(mode);
        menu.AddItem(new YMenuItem(YString(info->name), YString(info->help), kModeIcons[mode],
                                   uint64_t(YVornaxisAudioEffectPlugin::CommandFirstMode + mode)));
    }
    // Read once per build, so the last mode's state, the settings entry and the check icon agree
    // within one menu.
    const bool surround = YAudioPluginConfiguration::LoadSurroundSetting() != 0;
    if (!surround)
    {
        // This has to run before a separator is added: at this point the last item is still the
        // last mode, later it would be another entry.
        YMenuItem* last = menu.GetItem(menu.GetItemCount() - 1);
        last->Flags = uint8_t(last->Flags & ~YItemEnabled);
        menu.AddSeparator();
    }
    else
    {
        menu.AddSeparator();
        menu.AddItem(new YMenuItem(YTranslate(YString("Surround settings")),
                                   YTranslate(YString("Displays additional settings for the surround mode.")),
                                   121, uint64_t(YVornaxisAudioEffectPlugin::CommandSurroundSettings)));
    }
    menu.AddItem(new YMenuItem(YTranslate(YString("Activate surround")),
                               YTranslate(YString("Enables or disables global support for surround.")),
                               surround ? kIconChecked : kIconUnchecked,
                               uint64_t(YVornaxisAudioEffectPlugin::CommandActivateSurround)));
    // The event belongs to the menu object, so each newly built menu needs the handler connected
    // again.
    menu.OnClose.AddHandler(this, &YChannelModeMenu::OnChannelModeMenuClose);
    return menu;
}

void YChannelModeMenu::Show(YControl* owner)
{
    YGuardGUI("YVornaxisAudioEffectPlugin::ShowChannelModeMenu", owner,
              [&] { BuildMenu().ShowModeless(owner); });
}

void YChannelModeMenu::OnChannelModeMenuClose(YOnNotifyParams* params)
{
    // Without a menu the result is -1, the same path as a close without a choice: negative ids
    // perform nothing.
    const int32_t chosen = Menu != nullptr ? Menu->ChosenCommand(params) : -1;
    if (chosen >= 0)
        Perform(chosen);
}

void YChannelModeMenu::Perform(int32_t id)
{
    YGuardGUI("YVornaxisAudioEffectPlugin::OnChannelModeMenuClose", nullptr,
              [&]
              {
                  // The plug-in does the work and answers with text; an empty answer means there
                  // is nothing to tell the user.
                  const YString message = m_plugin.PerformChannelModeCommand(id);
                  if (message.IsEmpty())
                      return;
                  YContent content;
                  // The message is set as STML, so markup in the plug-in's text is interpreted
                  // rather than shown literally.
                  content.Edit().SetSTML(message);
                  YShowMessage(content, nullptr);
              });
}

void YChannelModeMenu::ShowSurroundSettings(YControl* owner)
{
    YGuardGUI("YVornaxisAudioEffectPlugin::ShowSurroundSettings", owner,
              [&]
              {
                  // A local object suffices because the call is modal: the window is destroyed
                  // after ShowModal has returned.
                  YVornaxisAudioEffectPlugin::SurroundSettingsWindow window(m_plugin);
                  window.ShowModal(owner);
              });
}
