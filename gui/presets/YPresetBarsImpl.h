// YPresetManagerT's bars, caption button, preset menu and the opening of the preset window.
#pragma once

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/menus/YMenu.h"
#include "gui/presets/YPresetManagerCaptionButton.h"
#include "gui/presets/YPresetWindowTransfer.h"

#include <cstring>

namespace YPresetBarParts
{
enum Icon : int32_t
{
    IconRightTriangle = 12,
    IconLeftTriangle = 13,
    IconAdd = 16,
    IconClose = 31,
    IconSave = 40,
    IconClipboardCopy = 69,
    IconClipboardPaste = 70,
    IconPresets = 118,
    IconRandomize = 119,
};
// The Command modifier of GetModifierKeys.
constexpr uint32_t kCommandModifier = 16;
// Ids of the preset menu's command rows.
constexpr uint64_t kMenuAdd = 100000;
constexpr uint64_t kMenuWindow = 100001;
constexpr int32_t kMenuPresets = 100;

inline YContent Icon(int32_t icon)
{
    YContent content;
    content.Edit().SetIcon(icon);
    return content;
}

// Adds an icon button to the target's caption with its handler and translated help.
template <typename TManager, typename TMethod>
YCaptionButton* AddIconButton(TManager* manager, YControl* target, const char* id, int32_t icon,
                              TMethod method)
{
    auto* button = new YCaptionButton(YString(id, int(std::strlen(id))), Icon(icon), false);
    button->OnClick.AddHandler(manager, method);
    target->AddCaptionButton(button);
    const YString help = YPresetListing::BarHelp(id);
    if (!help.IsEmpty())
        button->help = YTranslate(help);
    return button;
}
} // namespace YPresetBarParts

template <typename T>
YPresetManagerCaptionButton* YPresetManagerT<T>::CreatePresetBar(YControl* target, int32_t width,
                                                                 bool withMenu)
{
    using namespace YPresetBarParts;
    YContent content;
    if (width != 0 && !CurrentPresetRef->Name.IsEmpty())
        content = YContent(CurrentPresetRef->Name, 24);
    else
    {
        content = YContent(YString("Presets"), 24);
        content.Edit().SetIcon(IconPresets);
        content.Edit().imagePosition = 1;
    }
    auto* presets = new YPresetManagerCaptionButton(this, YString("PresetsButton"), content);
    CaptionButton = presets;
    presets->flags.Set(YPresetManagerCaptionButton::kPresetsOption, false);
    presets->OnDestroyed.AddHandler(this, &YPresetManagerT::OnCaptionButtonDestroyed);
    if (width > 0)
    {
        presets->flags.Set(YPresetManagerCaptionButton::kAutomaticSize, false);
        YPresetManagerCaptionButton::SetMinimumWidth(*presets, width == 1 ? 160 : width);
    }
    if (withMenu)
        presets->OnClick.AddHandler(this, &YPresetManagerT::OnCaptionClick);
    else
        presets->OnClick.AddHandler(this, &YPresetManagerT::OnPresetsClick);
    target->AddCaptionButton(presets);
    presets->help = YTranslate(YPresetListing::BarHelp("PresetsButton"));

    AddIconButton(this, target, "PresetPrevious", IconLeftTriangle, &YPresetManagerT::OnPreviousClick);
    AddIconButton(this, target, "PresetNext", IconRightTriangle, &YPresetManagerT::OnNextClick);
    YCaptionButton* last =
        AddIconButton(this, target, "PresetRandom", IconRandomize, &YPresetManagerT::OnRandomClick);
    if (YFile::PathExists(GetWordListPath()))
    {
        AddIconButton(this, target, "PresetSave", IconSave, &YPresetManagerT::OnReplaceClick);
        last = AddIconButton(this, target, "PresetCreate", IconAdd, &YPresetManagerT::OnSaveRandomNamedClick);
    }
    last->flags.Set(YPresetManagerCaptionButton::kGroupEnd);
    return presets;
}

template <typename T>
void YPresetManagerT<T>::CreateClipboardBar(YControl* target)
{
    using namespace YPresetBarParts;
    AddIconButton(this, target, "Copy", IconClipboardCopy, &YPresetManagerT::OnCopyClick);
    AddIconButton(this, target, "Paste", IconClipboardPaste, &YPresetManagerT::OnPasteClick)
        ->flags.Set(YPresetManagerCaptionButton::kGroupEnd);
}

template <typename T>
YCaptionButton* YPresetManagerT<T>::CreateRandomBar(YControl* target, bool bindClick)
{
    YContent content(YTranslate(YString("Random")), 24);
    content.Edit().SetIcon(YPresetBarParts::IconRandomize);
    content.Edit().imagePosition = 1;
    auto* button = new YCaptionButton(YString("Random"), content, false);
    if (bindClick)
        button->OnClick.AddHandler(this, &YPresetManagerT::OnRandomSettingsClick);
    target->AddCaptionButton(button);
    button->help = YTranslate(YPresetListing::BarHelp("Random"));
    button->flags.Set(YPresetManagerCaptionButton::kGroupEnd);
    return button;
}

template <typename T>
void YPresetManagerT<T>::CreatePresetBars(YControl* target, int32_t width)
{
    CreateRandomBar(target, true);
    CreatePresetBar(target, width, false);
    CreateClipboardBar(target);
}

template <typename T>
void YPresetManagerT<T>::CollectTopLevelPresets(YControl* sender, std::vector<YContent>& contents,
                                                int32_t maximum)
{
    YXmlItemIterator presets(&Root, YString("preset"));
    for (YXmlItem* preset = presets.Next(); preset != nullptr && int32_t(contents.size()) < maximum;
         preset = presets.Next())
    {
        YContent content;
        YPresetManagerScreens::GetRowContent(*Owner, *preset, content, sender);
        contents.push_back(content);
    }
}

template <typename T>
YXmlItem* YPresetManagerT<T>::GetTopLevelPreset(int32_t index)
{
    YXmlItemIterator presets(&Root, YString("preset"));
    int32_t at = 0;
    for (YXmlItem* preset = presets.Next(); preset != nullptr; preset = presets.Next(), ++at)
        if (at == index)
            return preset;
    YThrow(YString("Preset hasn't been found."), 0);
}

template <typename T>
void YPresetManagerT<T>::AddPresetFromMenu()
{
    LoadPresetsFile(false, nullptr);
    CheckFileWritable();
    YXmlItem* preset = Root.AddSubItem("preset");
    bool stored = false;
    try
    {
        stored = Owner->SavePreset(*preset, 0, nullptr, false);
    }
    catch (...)
    {
        YXmlItem::Delete(preset);
        throw;
    }
    if (!stored)
    {
        // A cancelled entry leaves nothing behind, not even in memory.
        YXmlItem::Delete(preset);
        return;
    }
    SavePresetsFile();
}

template <typename T>
int32_t YPresetManagerT<T>::ShowPresetMenu(YCaptionButton* button)
{
    using namespace YPresetBarParts;
    LoadPresetsFile(false, nullptr);
    YControl* owner = button != nullptr ? button->owner : nullptr;
    std::vector<YContent> contents;
    CollectTopLevelPresets(owner, contents, kMenuPresets);
    YMenu menu(nullptr, YString());
    for (size_t i = 0; i < contents.size(); ++i)
    {
        auto* row = new YMenuItem(YString(), -1, uint64_t(i));
        row->Content = contents[i];
        menu.AddItem(row);
    }
    menu.AddItem(new YMenuItem(YString("Add"), YString("Creates a new preset using current settings."),
                               IconAdd, kMenuAdd));
    menu.AddItem(new YMenuItem(YString("Presets"), YTranslate(YString("Displays a full presets window.")),
                               IconPresets, kMenuWindow));
    menu.AddItem(new YMenuItem(YString("Close"), YTranslate(YString("Closes this menu.")), IconClose,
                               YMenuItem::kNoId));
    menu.ShowModal(owner);
    const uint64_t id = menu.ChosenId;
    if (id == YMenuItem::kNoId)
        return 0;
    if (id < kMenuAdd)
    {
        LoadPresetNode(GetTopLevelPreset(int32_t(id)), owner);
        return 0;
    }
    if (id == kMenuAdd)
    {
        AddPresetFromMenu();
        return 0;
    }
    return id == kMenuWindow ? 1 : 0;
}

template <typename T>
typename YPresetManagerT<T>::PresetWindow* YPresetManagerT<T>::OpenPresetWindow(YControl* opener,
                                                                                bool modeless)
{
    auto window = std::make_unique<PresetWindow>(this, opener);
    PresetWindow* shown = window.get();
    Window = std::move(window);
    YControl* openerWindow = opener != nullptr ? opener->Window : nullptr;
    if (modeless || (openerWindow != nullptr && openerWindow->Flags.Get(InDialogRun)))
        shown->ShowModeless(opener);
    else
    {
        if (openerWindow != nullptr)
            shown->SetOwnerWindow(openerWindow);
        shown->ShowWindow();
    }
    return shown;
}

template <typename T>
void YPresetManagerT<T>::OnCaptionClick(YOnItemParams<YCaptionButton*>* params)
{
    if (ShowPresetMenu(params->item) != 0)
        OpenPresetWindow(params->item != nullptr ? params->item->owner : nullptr, false);
}

template <typename T>
void YPresetManagerT<T>::OnPresetsClick(YOnItemParams<YCaptionButton*>* params)
{
    YControl* owner = params->item != nullptr ? params->item->owner : nullptr;
    YWindowSystem* system = YGetWindowSystem();
    if (system != nullptr && (system->GetModifierKeys() & YPresetBarParts::kCommandModifier) != 0)
        LoadRandomPreset(owner);
    else
        OpenPresetWindow(owner, false);
}

template <typename T>
void YPresetManagerT<T>::OnPreviousClick(YOnItemParams<YCaptionButton*>* params)
{
    StepPreset(params->item != nullptr ? params->item->owner : nullptr, -1);
}

template <typename T>
void YPresetManagerT<T>::OnNextClick(YOnItemParams<YCaptionButton*>* params)
{
    StepPreset(params->item != nullptr ? params->item->owner : nullptr, 1);
}

template <typename T>
void YPresetManagerT<T>::OnRandomClick(YOnItemParams<YCaptionButton*>* params)
{
    LoadRandomPreset(params->item != nullptr ? params->item->owner : nullptr);
}

template <typename T>
void YPresetManagerT<T>::OnReplaceClick(YOnItemParams<YCaptionButton*>* params)
{
    ReplaceCurrentPreset(params->item != nullptr ? params->item->owner : nullptr, false);
}

template <typename T>
void YPresetManagerT<T>::OnSaveRandomNamedClick(YOnItemParams<YCaptionButton*>* params)
{
    try
    {
        AddPreset(GenerateRandomName());
    }
    catch (const YException& e)
    {
        YShowErrorMessage(e.message, params->item != nullptr ? params->item->owner : nullptr, YString());
    }
}

template <typename T>
void YPresetManagerT<T>::OnCopyClick(YOnItemParams<YCaptionButton*>*)
{
    ClipboardCopy();
}

template <typename T>
void YPresetManagerT<T>::OnPasteClick(YOnItemParams<YCaptionButton*>*)
{
    ClipboardPaste();
}

template <typename T>
void YPresetManagerT<T>::OnRandomSettingsClick(YOnItemParams<YCaptionButton*>*)
{
    GenerateRandomSettings();
}

template <typename T>
void YPresetManagerT<T>::OnCaptionButtonDestroyed(YOnNotifyParams* params)
{
    if (params->sender == static_cast<void*>(CaptionButton))
        CaptionButton = nullptr;
}
