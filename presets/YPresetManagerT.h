// YPresetManagerT: the preset manager that every object with presets holds, over the object's type.
#pragma once

#include "presets/YPresetManagerBase.h"
#include "presets/YPresetManagerView.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

class YCaptionButton;
class YContent;
class YControl;

// What a managed type T provides; the manager calls these by name on its owner.
//   SavePreset(preset, index, parent, silent): stores T's settings into the preset element; unless
//     silent it first asks for the name (YEnterNewPresetName, proposing "Preset " + index + 1) and
//     answers false when the user cancels. T writes its settings straight into the element or under a
//     "Data" sub-element.
//   LoadPreset(preset, control): applies an unpacked preset element to T and refreshes T's view; false or
//     a YException when it cannot. Families whose settings the audio thread reads hold the plug-in's
//     processing lock while they change them.
//   GetPresetContent(preset, content, control): the row content of preset lists (used by the preset
//     list and caption menu, not by the operations here).
template <typename T>
concept YPresetOwner = requires(T& owner, YXmlItem& preset, int32_t index, YControl* control, bool silent)
{
    {
        owner.SavePreset(preset, index, control, silent)
        } -> std::convertible_to<bool>;
    {
        owner.LoadPreset(preset, control)
        } -> std::convertible_to<bool>;
};

// What a managed type may add: AfterRandomize(), its post-processing after random settings from presets
// (run unless the chosen randomizer sub-folder's "AllowPostProcessing" forbids it).
template <typename T>
concept YRandomizedPresetOwner = requires(T& owner)
{
    owner.AfterRandomize();
};

// One preset family of one owner: the owner's settings kept as named presets in folders, in the
// family's presets file in the user's data folder, with the operations on single presets (apply, add,
// replace, step, random), the clipboard and random names. The holder builds it empty, names the family
// with SetFamily and destroys it with itself; T may be incomplete where the manager is declared.
//
// Screens reach it through the seams of YPresetManagerView (caption, layout, progress); the preset
// window, its tree and list, the caption button's menu and the preset bars build on it. Random settings
// drawn from the presets of the "Randomizer" folders belong here as well (RandomizeFromPresets).
//
// Main thread only; it takes no lock of its own (the owner's LoadPreset may). Failures are YExceptions.
template <typename T>
class YPresetManagerT : public YPresetManagerBase
{
public:
    // The screens of this family, defined with the window system (gui/presets/YPresetManagerScreens.h,
    // which callers of the members below include): the preset window, its folder node, folder tree and
    // preset list.
    class PresetWindow;
    class PresetTree;
    class PresetTreeControl;
    class PresetListBox;

    // No owner and no family; nothing is read until the first operation.
    YPresetManagerT() = default;
    ~YPresetManagerT() override = default;

    // The managed object; not owned; null until SetFamily.
    T* Owner = nullptr;

    // Sets the owner and the control laid out after a preset was applied (may be null), and names the
    // family (SetFamilyId: another family empties the current preset and the store).
    void SetFamily(T* owner, const YString& family, YControl* relayoutControl);

    // Applies a preset element of the store to the owner: a packed one is unpacked and given its folder's
    // shared attributes first. True when the owner took it (then OnPresetLoaded runs and the re-layout
    // control is laid out); a YException of the owner's LoadPreset counts as false. A damaged packed
    // preset throws the decoder's or parser's message.
    bool LoadPresetNode(YXmlItem* element, YControl* control);
    // OnPresetLoaded with the owner as sender, then the re-layout.
    void NotifyPresetLoaded() { NotifyPresetLoadedBy(Owner); }

    // Adds a preset named `name` at the end of the store's top level with the owner's current settings
    // and saves the store. The current preset stays. Nothing is kept when the owner refuses or throws.
    void AddPreset(const YString& name);
    // Stores the owner's settings into the current preset (keeping its name, info and the attributes set
    // on it) and saves the store; with `capitalize` its name is capitalised. False for an empty store;
    // throws "No preset is selected." when the current preset is not in the store.
    bool ReplaceCurrentPreset(YControl* control, bool capitalize);
    // Applies the preset `step` (-1 or +1) away from the current one in preset order (randomizer folders
    // left out, wrapping around), makes it current (also when the owner refused it) and updates the
    // caption. False for an empty store.
    bool StepPreset(YControl* control, int32_t step);
    // The same for a preset drawn with the shared 32-bit random state; then OnRandomPreset runs.
    bool LoadRandomPreset(YControl* control);
    // Applies preset `number` (0 ...; past the end the last) of the store's top-level folder named `folder`
    // (ignoring case), its sub-folders' presets included in preset order, and makes it current with the
    // caption updated. False when the folder holds no preset: then nothing changes but an empty folder of
    // that name appended to the store in memory when there was none. Throws LoadPresetNode's messages.
    bool LoadPresetFromFolder(YControl* window, const YString& folder, int32_t number);

    // New settings for the owner drawn from the presets (YPresetRandomizer::Draw: the randomizer folders,
    // else the whole store), applied with the owner's LoadPreset (a YException of it counts as a refusal).
    // Then, also when there were fewer than two candidates: no preset is current, the caption is updated,
    // the owner's AfterRandomize runs when allowed, OnRandomSettings (sender: the manager) and, unless the
    // owner refused, OnPresetLoaded with the re-layout. Answers the candidate count (squared in a multi
    // run), 0 when the owner refused. A preset that fails to unpack throws before the owner, the current
    // preset or the caption change. Advances the shared random state.
    int32_t RandomizeFromPresets();
    // The same operation.
    int32_t GenerateRandomSettings() { return RandomizeFromPresets(); }

    // Puts the owner's settings on the clipboard as a document whose element is named FamilyId ("preset"
    // for a family without an id). False on any failure.
    bool ClipboardCopy();
    // Applies the clipboard's settings document (any element name) to the owner; the current preset
    // stays. False when there is none or the owner refuses it.
    bool ClipboardPaste();
    // Adds the owner's settings as a preset with a random name; a YException is shown in the error box
    // over `window`. False when it failed.
    bool SaveRandomNamedPreset(YControl* window);

    // --- Screens -----------------------------------------------------------------------------------------

    // The preset window last opened (shown or hidden); deleted by the next opening and first of all by
    // the manager's destruction.
    std::unique_ptr<YPresetWindowBase> Window;

    // Puts the preset bar into the target's caption: "PresetsButton" (the current preset's name, or
    // "Presets" with its icon; width 0 keeps its automatic size, 1 gives it a minimum width of 160, more
    // that width), "PresetPrevious", "PresetNext", "PresetRandom" and, with the word list,
    // "PresetSave" and "PresetCreate". The "Presets" button opens the preset menu (withMenu) or the
    // preset window. Returns the "Presets" button, which becomes CaptionButton.
    YPresetManagerCaptionButton* CreatePresetBar(YControl* target, int32_t width, bool withMenu);
    // "Copy" and "Paste" of the owner's settings.
    void CreateClipboardBar(YControl* target);
    // "Random": random settings from the presets (its click bound only with bindClick). Returns it.
    YCaptionButton* CreateRandomBar(YControl* target, bool bindClick);
    // The random bar, the preset bar without menu, the clipboard bar.
    void CreatePresetBars(YControl* target, int32_t width);

    // The menu of the first 100 top-level presets, "Add", "Presets" and "Close" under the button; a
    // preset chosen is loaded, "Add" adds one. 1 when "Presets" was chosen, else 0.
    int32_t ShowPresetMenu(YCaptionButton* button);
    // Appends one row content per direct preset of the store (empty for one without "name") until the
    // list holds `maximum`.
    void CollectTopLevelPresets(YControl* sender, std::vector<YContent>& contents, int32_t maximum);
    // Asks the owner for a new preset at the end of the store's top level and saves the store; the
    // current preset stays.
    void AddPresetFromMenu();
    // The index-th direct preset of the store; throws "Preset hasn't been found.".
    YXmlItem* GetTopLevelPreset(int32_t index);
    // Builds a new preset window over the store, then deletes the previous one, and shows it for the
    // opener's window (modeless for an opener shown as a dialog, or with `modeless`).
    PresetWindow* OpenPresetWindow(YControl* opener, bool modeless);

    // Handlers of the bars' buttons (the parameters carry the clicked button).
    void OnCaptionClick(YOnItemParams<YCaptionButton*>* params);
    void OnPresetsClick(YOnItemParams<YCaptionButton*>* params);
    void OnPreviousClick(YOnItemParams<YCaptionButton*>* params);
    void OnNextClick(YOnItemParams<YCaptionButton*>* params);
    void OnRandomClick(YOnItemParams<YCaptionButton*>* params);
    void OnReplaceClick(YOnItemParams<YCaptionButton*>* params);
    void OnSaveRandomNamedClick(YOnItemParams<YCaptionButton*>* params);
    void OnCopyClick(YOnItemParams<YCaptionButton*>* params);
    void OnPasteClick(YOnItemParams<YCaptionButton*>* params);
    void OnRandomSettingsClick(YOnItemParams<YCaptionButton*>* params);
    // The "Presets" button is being destroyed: CaptionButton becomes null when it names it.
    void OnCaptionButtonDestroyed(YOnNotifyParams* params);
};

#include "presets/YPresetManagerTImpl.h"
