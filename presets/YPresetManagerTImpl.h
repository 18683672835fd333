// YPresetManagerT: the operations that call the managed object.
#pragma once

#include "core/YClipboard.h"
#include "core/YException.h"
#include "core/YRandom.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetRandomizer.h"

#include <algorithm>

// Moves settings between the owner and the preset store, the clipboard or a random draw, through
// the owner's SavePreset and LoadPreset. Operations that pick a stored preset collect a list,
// choose a place in it, apply the element with LoadPresetNode, and only then record it as current
// and update the caption. SetFamily has to come first, because the others call through Owner.
template <typename T>
void YPresetManagerT<T>::SetFamily(T* owner, const YString& family, YControl* relayoutControl)
{
    Owner = owner;
    RelayoutControl = relayoutControl;
    SetFamilyId(family);
}

template <typename T>
bool YPresetManagerT<T>::LoadPresetNode(YXmlItem* element, YControl* control)
{
    static_assert(YPresetOwner<T>, "the managed type provides SavePreset and LoadPreset");
    YXmlItem unpacked;
    YXmlItem* applied = element;
    if (element->HasAttribute("compressed"))
    {
        // Unpacking stays outside the try block, so a damaged preset throws to the caller instead
        // of looking like a refusal by the owner. The unpacked copy lives only until this method
        // returns.
        UnpackPreset(element, unpacked);
        ApplySharedAttributes(element, unpacked);
        applied = &unpacked;
    }
    bool result = false;
    try
    {
        result = Owner->LoadPreset(*applied, control);
    }
    catch (const YException&)
    {
        result = false;
    }
    if (result)
        NotifyPresetLoaded();
    return result;
}

template <typename T>
void YPresetManagerT<T>::AddPreset(const YString& name)
{
    LoadPresetsFile(false, nullptr);
    CheckFileWritable();
    // Copied before the new element is added, so the state handed to SaveOrRestore does not
    // contain it.
    const YXmlItem before(Root);
    YXmlItem* preset = Root.AddSubItem("preset");
    bool saved = false;
    try
    {
        saved = Owner->SavePreset(*preset, 0, nullptr, true);
    }
    catch (...)
    {
        // Any exception type is caught here, so the half-made element leaves the store before the
        // error travels on.
        YXmlItem::Delete(preset);
        throw;
    }
    if (!saved)
    {
        YXmlItem::Delete(preset);
        return;
    }
    // Set after SavePreset, so the requested name replaces any name the owner wrote.
    preset->SetAttribute("name", name);
    SaveOrRestore(before);
}

template <typename T>
bool YPresetManagerT<T>::ReplaceCurrentPreset(YControl* control, bool capitalize)
{
    YList<YXmlItem*> list;
    if (!LoadAndCollectPresets(list, false))
        return false;
    const int32_t index = FindCurrentPreset(list);
    if (index < 0)
        YThrow("No preset is selected.");
    CheckFileWritable();

    // The new settings are made on a copy: an owner that fails leaves the stored preset whole.
    YXmlItem* stored = list[index];
    YXmlItem replacement(*stored);
    // Old content is cleared but the other attributes stay. "compressed" has to go, because the
    // new settings are stored plain and LoadPresetNode would otherwise try to unpack them.
    replacement.RemoveAllSubItems();
    replacement.SetText(YString());
    replacement.RemoveAttribute("compressed");
    Owner->SavePreset(replacement, list.GetCount(), control, true);
    if (capitalize && replacement.HasAttribute("name"))
        replacement.SetAttribute("name", replacement.GetAttribute().Capitalize());
    *stored = replacement;
    SavePresetsFile();
    return true;
}

template <typename T>
bool YPresetManagerT<T>::StepPreset(YControl* control, int32_t step)
{
    YList<YXmlItem*> list;
    if (!LoadAndCollectPresets(list, true))
        return false;
    // With no current preset (-1), a step of 1 gives 0, the first preset.
    const int32_t index = StepIndex(FindCurrentPreset(list), step, list.GetCount());
    // Applied before it becomes current: if unpacking throws, the previous preset remains current.
    // A mere refusal does not stop the step.
    LoadPresetNode(list[index], control);
    SetCurrentPreset(list[index], list);
    UpdateCaption();
    return true;
}

template <typename T>
bool YPresetManagerT<T>::LoadRandomPreset(YControl* control)
{
    YList<YXmlItem*> list;
    if (!LoadAndCollectPresets(list, true))
        return false;
    const int32_t index = YRandomBelow(list.GetCount());
    LoadPresetNode(list[index], control);
    SetCurrentPreset(list[index], list);
    UpdateCaption();
    // Called last, so handlers already see the new current preset and caption.
    OnRandomPreset.Call(YOnNotifyParams{nullptr, this});
    return true;
}

template <typename T>
bool YPresetManagerT<T>::LoadPresetFromFolder(YControl* window, const YString& folder, int32_t number)
{
    LoadPresetsFile(false, nullptr);
    YXmlItem* node = Root.GetOrAddSubItemByAttribute("Directory", "Name", folder);
    YList<YXmlItem*> presets;
    CollectPresets(node, presets, false);
    // This check also protects the clamp below, whose upper bound would be -1 for an empty list.
    if (presets.IsEmpty())
        return false;
    // With three presets, number 7 gives place 2 and a negative number gives place 0.
    YXmlItem* preset = presets[std::clamp(number, 0, presets.GetCount() - 1)];
    LoadPresetNode(preset, window);
    // The current preset's path is its place in the whole store.
    YList<YXmlItem*> all;
    // The randomizer folders are included, since the requested folder may be one of them.
    CollectPresets(&Root, all, false);
    SetCurrentPreset(preset, all);
    UpdateCaption();
    return true;
}

template <typename T>
int32_t YPresetManagerT<T>::RandomizeFromPresets()
{
    static_assert(YPresetOwner<T>, "the managed type provides SavePreset and LoadPreset");
    YXmlItem settings;
    // Drawing comes first, so an exception from it leaves the owner and the current preset
    // untouched.
    const YRandomSettingsDraw draw = YPresetRandomizer::Draw(*this, settings);
    // Starts true so that a draw that built nothing is not taken for a refusal: the notification
    // still runs and the divisor is returned.
    bool loaded = true;
    if (draw.built)
    {
        try
        {
            loaded = Owner->LoadPreset(settings, nullptr);
        }
        catch (const YException&)
        {
            loaded = false;
        }
    }
    // The mixed settings match no stored preset, so both name and ID are cleared before the
    // caption is refreshed.
    CurrentPresetRef->Name.Clear();
    CurrentPresetRef->ID.Clear();
    UpdateCaption();
    // Decided at compile time, so an owner type without AfterRandomize still compiles. A refusal
    // by LoadPreset does not prevent this call.
    if constexpr (YRandomizedPresetOwner<T>)
        if (draw.postProcessing)
            Owner->AfterRandomize();
    OnRandomSettings.Call(YOnNotifyParams{nullptr, this});
    if (!loaded)
        return 0;
    NotifyPresetLoaded();
    return draw.Divisor();
}

template <typename T>
bool YPresetManagerT<T>::ClipboardCopy()
{
    return YGuard("YPresetManagerT::ClipboardCopy", false,
                  [&]
                  {
                      // A family without an id (the arpeggiator's) still names its element: XML needs one.
                      YXmlItem settings(FamilyId.IsEmpty() ? YString("preset") : FamilyId);
                      Owner->SavePreset(settings, 0, nullptr, true);
                      YClipboard::SetXml(GetClipboardFormat(), settings);
                      return true;
                  });
}

template <typename T>
bool YPresetManagerT<T>::ClipboardPaste()
{
    return YGuard("YPresetManagerT::ClipboardPaste", false,
                  [&]
                  {
                      YXmlItem settings;
                      YClipboard::GetXml(GetClipboardFormat(), settings);
                      // A refusal returns before the notification, so listeners hear only of
                      // settings that were applied.
                      if (!Owner->LoadPreset(settings, nullptr))
                          return false;
                      NotifyPresetLoaded();
                      return true;
                  });
}

template <typename T>
bool YPresetManagerT<T>::SaveRandomNamedPreset(YControl* window)
{
    try
    {
        // The name is generated first, so an unusable word list ends in the error box before the
        // store is touched.
        AddPreset(GenerateRandomName());
        return true;
    }
    catch (const YException& error)
    {
        YShowErrorMessage(error.message, window);
        return false;
    }
}
