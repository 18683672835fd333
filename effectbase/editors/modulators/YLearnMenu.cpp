// YAudioEffectPluginToAudioPluginAdapter: the learn menu of the modulator and multiparameter buttons and the
// multiparameter's own items in it.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/YPluginSettingsWindow.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YControl.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "text/locale/YTranslationDictionary.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr int32_t kLearnIcon = 129;

// The index a button carries as its tag 0 (-1 without one).
int32_t IndexOf(YOnClickParams* params)
{
    YControl* control = params != nullptr ? params->control : nullptr;
    YTagBase* tag = control != nullptr ? control->Tags.Find(0) : nullptr;
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}

// Callers pass untranslated text, as both strings go through YTranslate here. The id is what
// OnLearnMenuClose later reads back as the menu's ChosenId.
void AddRich(YMenu& menu, const char* title, const char* description, int32_t icon, uint64_t id)
{
    menu.AddItem(new YMenuItem(YTranslate(YString(title)), YTranslate(YString(description)), icon, id));
}
} // namespace

// Adds nothing by default, so a container without items of its own offers just the two learn items
// of ShowLearnMenu.
void Adapter::YParameterToEditContainerBase::AddMenuItems(YMenu&)
{
}

// The ids share one range with ShowLearnMenu, which uses 0 and 1. Here 10 and 11 are the fixed
// items and the reorder targets run upward from 20 without a limit, so a further fixed item needs
// a free id below 20.
void Adapter::YMultiParameter::AddMenuItems(YMenu& menu)
{
    if (Owner == nullptr)
        return;
    if (!Owner->Controllers.IsEmpty())
        AddRich(
            menu, "Attach MIDI controller",
            "Opens MIDI settings, selects a free parameter and activates MIDI learn.<p>Click this and then "
            "move the MIDI controller you want to assign.",
            108, 10);
    // The icon is picked while the menu is built, so it shows the lock state at that moment.
    AddRich(menu, "Lock",
            "Avoids the multiparameter settings from being displayed.<p>This setting is not stored and is "
            "shared between all multiparameters.",
            Owner->MultiParameterSettingsLocked ? 66 : 67, 11);
    menu.AddSeparator();
    // Titles count from one and ids from zero: n = 2 gives "Multiparameter 3" with the id 22.
    for (int32_t n = 0; n < Owner->MultiParameters.GetCount(); ++n)
    {
        YString title = YTranslate(YString("Reorder -> Multiparameter ")) + YString::FromInteger(n + 1);
        const YString& name = Owner->MultiParameters[n]->Name;
        if (!name.IsEmpty())
            title += YString(" ( ") + name + YString(" )");
        auto* item = new YMenuItem(title, 26, uint64_t(20 + n));
        // The multiparameter's own position stays in the list, which keeps the numbering complete,
        // but it is disabled.
        if (n == Index)
            item->Flags = uint8_t(item->Flags & ~YItemEnabled);
        menu.AddItem(item);
    }
}

// If the container is recording, the click only ends the recording and no menu opens. Otherwise
// the menu is modeless: this method doesn't wait for a choice, which arrives in OnLearnMenuClose.
void Adapter::ShowLearnMenu(YParameterToEditContainerBase& container, YControl* at)
{
    if (EndRecording(container))
        return;
    auto menu = std::make_unique<YMenu>(nullptr, YString());
    AddRich(*menu, "Learn",
            "Attaches any parameters including ranges.<p>Click this, then move any parameters and click the "
            "button again to finish.",
            kLearnIcon, 0);
    AddRich(
        *menu, "Clear & Learn",
        "Clears current parameters and attaches new ones.<p>Click this, then move any parameters and click "
        "the button again to finish.",
        kLearnIcon, 1);
    container.AddMenuItems(*menu);
    menu->OnClose.AddHandler(this, &Adapter::OnLearnMenuClose);
    YMenu* shown = menu.get();
    // The menu and its container are stored before the menu shows, because OnLearnMenuClose
    // ignores a close unless both are set and the sender is this menu. The raw pointer was taken
    // first, as the move empties the local one.
    learnMenu = std::move(menu);
    learnMenuOwner = &container;
    shown->ShowModeless(at != nullptr ? at : editorControl);
}

void Adapter::OnLearnMenuClose(YOnNotifyParams* params)
{
    auto* menu = static_cast<YMenu*>(learnMenu.get());
    if (menu == nullptr || learnMenuOwner == nullptr || params == nullptr ||
        params->sender != static_cast<YControl*>(menu))
        return;
    YParameterToEditContainerBase& container = *learnMenuOwner;
    // Cleared before the item runs, so a second close event of the same menu does nothing and the
    // item is free to open another menu.
    learnMenuOwner = nullptr;
    const uint64_t id = menu->ChosenId;
    // A menu closed without a choice is passed on as -1, which can't collide with an item's id.
    OnLearnMenuItem(container, id == YMenuItem::kNoId ? -1 : int32_t(id));
}

void Adapter::OnModulatorMenuClick(YOnClickParams* params)
{
    const int32_t index = IndexOf(params);
    if (index < 0 || index >= LFOs.GetCount())
        return;
    ShowLearnMenu(*LFOs[index], params->control);
    // Refreshed even when no menu opened, because the call above may have ended a recording.
    UpdateModulatorButtons();
}

void Adapter::OnMultiParameterMenuClick(YOnClickParams* params)
{
    const int32_t index = IndexOf(params);
    if (index < 0 || index >= MultiParameters.GetCount())
        return;
    ShowLearnMenu(*MultiParameters[index], params->control);
    UpdateMultiParameterButtons();
}

// The flag picks the handler, and the handler looks the index up in its own family's list, so both
// arguments must describe the same family. Left and right click open the same menu.
void Adapter::AddLearnMenuButton(YControl* button, int32_t index, bool modulator)
{
    YContent content(YString(), 24);
    content.Edit().SetIcon(122);
    auto* menu = new YButton(button, YString("Menu"), content);
    menu->SetBackground(false);
    menu->MinimalClientSize.x = 24;
    menu->LayoutRatio.x = 0;
    menu->Tags.SetValue(0, index);
    menu->SetHelp(YModuleHelp(modulator ? "F_ModulatorSmartLearn" : "F_MultiParameterSmartLearn"));
    auto handler = modulator ? &Adapter::OnModulatorMenuClick : &Adapter::OnMultiParameterMenuClick;
    menu->OnClick.AddHandler(this, handler);
    menu->OnRightClick.AddHandler(this, handler);
    (new YLayoutRight(button))->AddControl(menu);
}
