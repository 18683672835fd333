// YPresetManagerT's preset window: folder tree, preset list, search, information and commands.
#pragma once

#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogCloseButton.h"
#include "gui/presets/YPresetTreeControls.h"

class YButton;
class YEdit;
class YMultiLineEdit;
class YSplitter;

// The full management window of one preset store: the folder tree (with "Auto-open" and "Open all") and
// its folder and export rows on the left, the preset list (favourite, show favourite, random, previous,
// next) with its command row on the right, and under them the information field, the search field
// (both only for named presets) and Close. Every command saves the store at once; a command that finds
// the store damaged shows the error and changes nothing, and one whose save fails shows the error and
// keeps its change in memory for the next save. Whenever the store was read again behind the
// window's back (a bar, the menu, another instance), the window rebuilds its tree and list before a
// command or a paint uses them. Main thread.
template <typename T>
class YPresetManagerT<T>::PresetWindow : public YWindow, public YPresetWindowBase
{
public:
    // Builds the whole window over the manager's store (read again from its file first) for the opener
    // (may be null), revealing the manager's current preset.
    PresetWindow(YPresetManagerT* manager, YControl* opener);
    ~PresetWindow() override;

    void Initialize() override;
    // Refreshes the captions, the list and the buttons from the store.
    void Actualise() override;
    // The window's state, the list's state after the list was refilled, then the pending preset.
    void LoadState(YXmlItem& item) override;
    // A store read again since the last refresh rebuilds the tree and list first.
    void Paint(YDrawer& drawer) override;

    // --- Tree and list (any store) -------------------------------------------------------------------------

    // Sets the node's element and builds one sorted child per "Directory" below it ("Randomizer" and
    // "Randomizer Multi" left out). Throws "Could not find required attribute (Name)."
    static void BuildFolderNodes(PresetTree* node, YXmlItem* element);
    // BuildFolderNodes for one node and, after its children are made, each child's subtree.
    static void BuildFolderLevel(YFolderSorter& sorter, PresetTree* node, YXmlItem* element);
    // The node at or below `node` whose element is `element`, or null.
    static PresetTree* FindFolderNode(PresetTree* node, YXmlItem* element);
    // Sets the captions of the node and of everything below it for the search text.
    void FillFolderCaptions(PresetTree* node, const YString& filter);
    // Appends the presets the iterator yields to the list (filters, unique names, favourite marks) and
    // answers how many it renamed. A YXmlTreeIterator may yield any element (only "preset" elements are
    // listed); any other iterator yields only "preset" elements (a YXmlItemIterator started with that name).
    template <typename TIterator>
    int32_t FillPresetList(TIterator& iterator, const YString& filter);
    // Replaces the node tree by one built from the store, then refreshes.
    void RebuildFolderTree();
    // Makes the element the manager's current preset and updates the caption.
    void SetCurrentPresetElement(YXmlItem* preset);
    // Selects the preset's folder in the tree and its row in the list.
    void RevealPreset(YXmlItem* preset);

    // --- Handlers ------------------------------------------------------------------------------------------

    void OnRefresh(YOnNotifyParams* params);
    void OnRefreshClick(YOnItemParams<YCaptionButton*>* params);
    void OnAutoOpenClick(YOnItemParams<YCaptionButton*>* params);
    void OnOpenAllClick(YOnItemParams<YCaptionButton*>* params);
    void OnNewFolderClick(YOnClickParams* params);
    void OnRenameFolderClick(YOnClickParams* params);
    void OnDeleteFolderClick(YOnClickParams* params);
    void OnExportClick(YOnClickParams* params);
    void OnImportClick(YOnClickParams* params);
    void OnImportAllClick(YOnClickParams* params);
    void OnAuthorsClick(YOnClickParams* params);
    void OnCurrentPresetChange(YOnNotifyParams* params);
    void OnLoadPresetClick(YOnClickParams* params);
    void OnLoadPresetEnter(YOnNotifyParams* params);
    void OnPresetMoved(YOnItemParams<YVector2DT<int>>* params);
    void OnFavouriteClick(YOnItemParams<YCaptionButton*>* params);
    void OnRandomPresetClick(YOnItemParams<YCaptionButton*>* params);
    void OnPrevPresetClick(YOnItemParams<YCaptionButton*>* params);
    void OnNextPresetClick(YOnItemParams<YCaptionButton*>* params);
    void OnAddPresetClick(YOnClickParams* params);
    void OnAddRandomPresetClick(YOnClickParams* params);
    void OnRandomRenameClick(YOnClickParams* params);
    void OnRenamePresetClick(YOnClickParams* params);
    void OnReplacePresetClick(YOnClickParams* params);
    void OnDeletePresetClick(YOnClickParams* params);
    void OnSortClick(YOnClickParams* params);
    void OnEditInformationClick(YOnItemParams<YCaptionButton*>* params);
    // Shows the current row's "info" in the information field.
    void ActualiseInformation();

    // --- Commands (what the handlers run; each catches and shows its YException)
    // ----------------------------

    void LoadCurrentPreset();
    // -1 previous, +1 next, 0 random.
    void StepPreset(int32_t step);
    void AddPreset(bool randomName);
    void RandomRenamePreset();
    void RenamePreset();
    void EditInformation();
    void ReplacePreset();
    void DeletePreset();
    void ToggleFavourite();
    void SortFolder();
    void MovePreset(int32_t from, int32_t to);
    void NewFolder();
    void RenameFolder();
    void DeleteFolder();
    void ShowAuthors();
    // Writes the current folder to a chosen "ypresets" file.
    void ExportFolder();
    // Reads a chosen "ypresets" file into the current folder, replacing or adding after a question.
    void ImportFolder();
    // Merges every "ypresets" file below a chosen directory into the current folder.
    void ImportAll();

    // The current folder node (never null after a refresh) and the current row's element (or null).
    PresetTree* GetCurrentFolder() const { return FolderTree->GetSelectedItem(); }
    YXmlItem* GetCurrentPreset() const { return PresetList->GetElement(PresetList->GetCurrentItem()); }

    bool NamedPresets = false;
    bool AutoOpen = false;
    bool FavouritesOnly = false;
    bool WordList = false;
    PresetTree* RootNode = nullptr;
    // Holds the tree in its left cell and the list in its right one.
    YSplitter* Splitter = nullptr;
    PresetTreeControl* FolderTree = nullptr;
    PresetTree* ListedFolder = nullptr;
    YButton* FolderRenameButton = nullptr;
    YButton* FolderDeleteButton = nullptr;
    YButton* ExportButton = nullptr;
    YButton* ImportButton = nullptr;
    YButton* LoadButton = nullptr;
    YButton* RenameButton = nullptr;
    YButton* ReplaceButton = nullptr;
    YButton* DeleteButton = nullptr;
    YButton* SortButton = nullptr;
    YCaptionButton* RandomCaptionButton = nullptr;
    YCaptionButton* NextCaptionButton = nullptr;
    YCaptionButton* PreviousCaptionButton = nullptr;
    YPresetManagerT* Manager;
    YXmlItem* PendingPreset = nullptr;
    PresetListBox* PresetList = nullptr;
    YDialogCloseButton CloseBar;
    YMultiLineEdit* InformationField = nullptr;
    YEdit* SearchField = nullptr;

    // Runs a command: a YException (a failed save, a damaged file) shows in the error box, and the window
    // is brought in line with the store afterwards.
    template <typename TCommand>
    void Guard(TCommand&& command);
    // Saves the store. A failure passes on and keeps the store's changes in memory for the next save.
    void Save();
    // The tree and the list are rebuilt when the store was read again since they were built.
    void CatchUpWithStore();
    // Whether the store's root element changed under the window (a reload replaces its content).
    bool StoreChanged() const;

private:
    // The manager's file stamp in one number.
    int64_t StoreStamp() const { return Manager->FileSize ^ (Manager->FileTime.GetSeconds() << 20); }
    // The store's file stamp when the window last built its tree or saved.
    int64_t m_storeStamp = 0;
    // The number of rows the list was last filled with.
    size_t m_listedCount = 0;
};
