// YPresetManagerT's preset window: building, refreshing, the folder nodes, the list and state loading.
#pragma once

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetTreeControlsImpl.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/text/YEdit.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItemIterator.h"
#include "text/xml/YXmlTreeIterator.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace YPresetWindowParts
{
// Standard icons of the window's buttons.
enum Icon : int32_t
{
    // The numbers are written out because SetIcon receives them as they are; a new name must bring
    // its own number and must not shift the others.
    IconRightTriangle = 12,
    IconLeftTriangle = 13,
    IconAdd = 16,
    IconDelete = 17,
    IconReplace = 18,
    IconRotate = 26,
    IconLoad = 39,
    IconExport = 45,
    IconImport = 46,
    IconPencil = 53,
    IconHeartFull = 116,
    IconRandomize = 119,
    IconAnalyse = 124,
};

// A content of a text (translated) with an icon left of it; an icon only for an empty text.
inline YContent IconContent(const char* text, int32_t icon)
{
    YContent content;
    // An empty text skips the translation and leaves the content with the icon alone, as the Prev
    // and Next buttons use it. The text must not be null, since its first character is read.
    if (text[0] != '\0')
        content = YContent(YTranslate(YString(text, int(std::strlen(text)))), 24);
    content.Edit().SetIcon(icon);
    content.Edit().imagePosition = 1;
    return content;
}

inline YString Translated(const char* text)
{
    return YTranslate(YString(text, int(std::strlen(text))));
}

inline YString HelpText(const char* key)
{
    // The key is first turned into the help text by WindowHelp, and only that result is
    // translated; the key itself is never shown.
    return YTranslate(YPresetListing::WindowHelp(key));
}
} // namespace YPresetWindowParts

template <typename T>
YPresetManagerT<T>::PresetWindow::PresetWindow(YPresetManagerT* manager, YControl* opener)
    : YWindow(opener, YString("Presets_") + manager->FamilyId, YPresetWindowParts::Translated("Presets"), 1)
    , Manager(manager)
{
    using namespace YPresetWindowParts;
    // Whether the word list exists decides which buttons are built below: Import all, Authors,
    // adding with a random name, random renaming and sorting all depend on it.
    WordList = YFile::PathExists(YPresetManagerBase::GetWordListPath());
    Flags.Set(SaveSubcontrolState);
    FavouritesOnly = false;
    // The store has to be loaded before anything below reads Manager->Root: the folder nodes, the
    // stamp and the NamedPresets test.
    Manager->LoadPresetsFile(false, nullptr);
    SetHelp(YPresetWindowParts::HelpText("window"));

    RootNode = new PresetTree();
    // The tree owns the node from here on, also when building its children throws.
    // The tree left, the list right, in a splitter that fills what the window's bottom rows leave.
    Splitter = new YSplitter(this, YString("splitter"));
    Splitter->SetGridSize({2, 1});
    SetClientControl(Splitter);
    FolderTree = new PresetTreeControl(Splitter, YString("tree"), this);
    FolderTree->SetRoot(RootNode);
    BuildFolderNodes(RootNode, &Manager->Root);
    // The stamp belongs to the tree just built. It has to be set before RevealPreset runs
    // Actualise, whose Guard could otherwise find a difference and rebuild the tree in the middle
    // of construction.
    m_storeStamp = StoreStamp();

    // The first preset in tree order speaks for the whole store. If it has no name attribute, or
    // there is no preset at all, NamedPresets is false and the window is built without search
    // field, information field, favourites and renaming.
    YXmlItem* first = nullptr;
    {
        YXmlTreeIterator walk;
        walk.Start(&Manager->Root);
        for (YXmlItem* item = walk.Next(); item != nullptr && first == nullptr; item = walk.Next())
            if (item != &Manager->Root && YString::CompareNoCase(item->GetName(), YString("preset")) == 0)
                first = item;
    }
    NamedPresets = first != nullptr && first->HasAttribute("name");
    // Auto-open starts switched on from 20 folders; with 19 it is off. It also widens the list,
    // since Actualise then gathers the presets of all subfolders of a selected folder.
    AutoOpen = Manager->Root.CountSubItemsRecursive("Directory") > 19;

    FolderTree->Flags.Set(ShowRoot);
    FolderTree->SetCaption(Translated("Folders"), 1);
    FolderTree->OnSelect.AddHandler(this, &PresetWindow::OnRefresh);
    FolderTree->LayoutRatio.x = 1;
    FolderTree->SetAutoOpen(AutoOpen);
    FolderTree->Flags.Set(EnableSaveState);
    FolderTree->SetHelp(YPresetWindowParts::HelpText("tree"));
    if (AutoOpen)
        FolderTree->SetAllOpen(RootNode, false, true);

    // The button gets a reference to AutoOpen, so the member must live as long as the button;
    // Actualise and RebuildFolderTree read the same member.
    auto* autoOpen = new YCaptionButton(YString("AutoOpen"), YContent(YString("Auto-open"), 24), true,
                                        YValueRef<bool>(&AutoOpen));
    autoOpen->OnClick.AddHandler(this, &PresetWindow::OnAutoOpenClick);
    autoOpen->help = YPresetWindowParts::HelpText("AutoOpen");
    FolderTree->AddCaptionButton(autoOpen);
    auto* openAll = new YCaptionButton(YString("OpenAll"), YContent(YString("Open all"), 24), false);
    openAll->OnClick.AddHandler(this, &PresetWindow::OnOpenAllClick);
    openAll->help = YPresetWindowParts::HelpText("OpenAll");
    FolderTree->AddCaptionButton(openAll);

    // Builds one button and puts it into the given row. The button is returned so that callers can
    // keep those that Actualise enables and disables; the results for buttons that stay enabled
    // are dropped.
    auto addButton = [this](YControl* parent, YLayout* row, const char* id, const char* text, int32_t icon,
                            auto method, const char* help, bool tabStop)
    {
        auto* button =
            new YButton(parent, YString(id, int(std::strlen(id))), IconContent(text, icon), this, method);
        button->Flags.Set(TabStop, tabStop);
        button->SetHelp(YPresetWindowParts::HelpText(help));
        row->AddControl(button);
        return button;
    };
    auto* exportRow = new YLayoutBottom(FolderTree);
    auto* folderRow = new YLayoutBottom(FolderTree);
    addButton(FolderTree, folderRow, "add", "Add", IconAdd, &PresetWindow::OnNewFolderClick, "folderadd",
              false);
    FolderRenameButton = addButton(FolderTree, folderRow, "rename", "Rename", IconPencil,
                                   &PresetWindow::OnRenameFolderClick, "folderrename", false);
    FolderDeleteButton = addButton(FolderTree, folderRow, "delete", "Delete", IconDelete,
                                   &PresetWindow::OnDeleteFolderClick, "folderdelete", false);
    ExportButton = addButton(FolderTree, exportRow, "export", "Export", IconExport,
                             &PresetWindow::OnExportClick, "export", false);
    ImportButton = addButton(FolderTree, exportRow, "import", "Import", IconImport,
                             &PresetWindow::OnImportClick, "import", false);
    if (WordList)
    {
        addButton(FolderTree, exportRow, "importall", "Import all", IconImport,
                  &PresetWindow::OnImportAllClick, "importall", false);
        addButton(FolderTree, exportRow, "importall", "Authors", IconAnalyse, &PresetWindow::OnAuthorsClick,
                  "authors", false);
    }

    PresetList = new PresetListBox(Splitter, YString("listbox"), this);
    PresetList->SetCaption(Translated("Presets"), 1);
    PresetList->EnsureItemList();
    PresetList->MinimalClientSize = {150, 300};
    PresetList->OnSelect.AddHandler(this, &PresetWindow::OnCurrentPresetChange);
    PresetList->OnDoubleClick.AddHandler(this, &PresetWindow::OnLoadPresetClick);
    PresetList->OnExecute.AddHandler(this, &PresetWindow::OnLoadPresetEnter);
    PresetList->OnItemMoved.AddHandler(this, &PresetWindow::OnPresetMoved);
    PresetList->Flags.Set(EnableSaveState);
    PresetList->SetHelp(YPresetWindowParts::HelpText("listbox"));
    if (NamedPresets)
    {
        auto* favourite = new YCaptionButton(YString("Favourite"), IconContent("", IconHeartFull), false);
        favourite->OnClick.AddHandler(this, &PresetWindow::OnFavouriteClick);
        favourite->help = YPresetWindowParts::HelpText("Favourite");
        PresetList->AddCaptionButton(favourite);
        // This button is bound to FavouritesOnly, and its click only refreshes the list:
        // FillPresetList reads the member and leaves out the other presets.
        auto* showFavourite =
            new YCaptionButton(YString("ShowFavourite"), IconContent("Show favourite", IconHeartFull), true,
                               YValueRef<bool>(&FavouritesOnly));
        showFavourite->flags.Set(YCaptionButton::StyleOption);
        showFavourite->OnClick.AddHandler(this, &PresetWindow::OnRefreshClick);
        showFavourite->help = YPresetWindowParts::HelpText("ShowFavourite");
        PresetList->AddCaptionButton(showFavourite);
    }
    RandomCaptionButton =
        new YCaptionButton(YString("RandomPreset"), IconContent("Random", IconRandomize), false);
    RandomCaptionButton->OnClick.AddHandler(this, &PresetWindow::OnRandomPresetClick);
    RandomCaptionButton->help = YPresetWindowParts::HelpText("RandomPreset");
    PresetList->AddCaptionButton(RandomCaptionButton);
    PreviousCaptionButton = new YCaptionButton(YString("Prev"), IconContent("", IconLeftTriangle), false);
    PreviousCaptionButton->OnClick.AddHandler(this, &PresetWindow::OnPrevPresetClick);
    PreviousCaptionButton->help = YPresetWindowParts::HelpText("Prev");
    PresetList->AddCaptionButton(PreviousCaptionButton);
    NextCaptionButton = new YCaptionButton(YString("Next"), IconContent("", IconRightTriangle), false);
    NextCaptionButton->OnClick.AddHandler(this, &PresetWindow::OnNextPresetClick);
    NextCaptionButton->help = YPresetWindowParts::HelpText("Next");
    PresetList->AddCaptionButton(NextCaptionButton);

    auto* presetRow = new YLayoutBottom(PresetList);
    LoadButton = addButton(PresetList, presetRow, "load", "Load", IconLoad, &PresetWindow::OnLoadPresetClick,
                           "load", false);
    addButton(PresetList, presetRow, "add", "Add", IconAdd, &PresetWindow::OnAddPresetClick, "add", false);
    if (WordList)
        addButton(PresetList, presetRow, "add", "", IconAdd, &PresetWindow::OnAddRandomPresetClick,
                  "addrandom", true);
    if (WordList && NamedPresets)
        addButton(PresetList, presetRow, "randomrename", "Random", IconPencil,
                  &PresetWindow::OnRandomRenameClick, "randomrename", true);
    // RenameButton is assigned only for named presets, and SortButton below only when there is a
    // word list as well, so code that uses either must test for null.
    if (NamedPresets)
        RenameButton = addButton(PresetList, presetRow, "rename", "Rename", IconPencil,
                                 &PresetWindow::OnRenamePresetClick, "rename", false);
    ReplaceButton = addButton(PresetList, presetRow, "replace", "Replace", IconReplace,
                              &PresetWindow::OnReplacePresetClick, "replace", false);
    DeleteButton = addButton(PresetList, presetRow, "delete", "Delete", IconDelete,
                             &PresetWindow::OnDeletePresetClick, "delete", false);
    if (WordList && NamedPresets)
        SortButton = addButton(PresetList, presetRow, "sort", "Sort", IconRotate, &PresetWindow::OnSortClick,
                               "sort", false);

    {
        // The current preset is remembered by its path, so it is looked up again among the
        // elements just loaded. An index out of range means that it no longer exists or none was
        // chosen, and nothing is revealed.
        YList<YXmlItem*> presets;
        YPresetManagerBase::CollectPresets(&Manager->Root, presets, false);
        const int32_t index =
            YPresetManagerBase::FindPresetIndex(&Manager->Root, presets, Manager->CurrentPresetRef->ID);
        if (index >= 0 && index < presets.GetCount())
            PendingPreset = presets[index];
    }
    // RevealPreset runs Actualise, which uses the list and the folder and preset buttons, so it
    // can only come after they are made. The search and information fields do not exist yet;
    // Actualise and ActualiseInformation test both for null.
    if (PendingPreset != nullptr)
        RevealPreset(PendingPreset);

    Splitter->SetControl({0, 0}, FolderTree);
    Splitter->SetControl({1, 0}, PresetList);

    YDialogCloseButton::Create(CloseBar, this);
    if (NamedPresets)
    {
        // The row is the window's newest layout: the label and the field go into it.
        new YLayoutBottom(this);
        SearchField = new YEdit(this, YString("Search"), YString());
        SearchField->OnChange.AddHandler(this, &PresetWindow::OnRefresh);
        SearchField->LayoutBorder.y = 8;
        AddLabeledControl(YContent(Translated("Search"), 24), SearchField);

        auto* infoRow = new YLayoutBottom(this);
        InformationField = new YMultiLineEdit(this, YString("info"), YString());
        InformationField->SetCaption(Translated("Preset information"), 1);
        InformationField->Flags.Set(Collapsable);
        // The field starts collapsed and is read-only: the text changes through the Edit button's
        // dialog, so that the change passes through Guard and Save.
        InformationField->SetCollapsed(true);
        InformationField->SetReadOnly(true);
        InformationField->MinimalClientSize.y = 80;
        InformationField->SetHelp(YPresetWindowParts::HelpText("info"));
        auto* edit = new YCaptionButton(YString("Edit"), IconContent("Edit", IconPencil), false);
        edit->OnClick.AddHandler(this, &PresetWindow::OnEditInformationClick);
        InformationField->AddCaptionButton(edit);
        infoRow->AddControl(InformationField);
    }
    PresetList->SetFocus();
}

template <typename T>
YPresetManagerT<T>::PresetWindow::~PresetWindow() = default;

template <typename T>
void YPresetManagerT<T>::PresetWindow::Initialize()
{
    YWindow::Initialize();
    // Fills the list again after the base class has initialised, which also covers a window where
    // the constructor had no preset to reveal and so never called Actualise.
    Actualise();
}

// Rebuilds the list from the selected folder, the search text and the favourites switch, then sets
// captions and buttons to match. It keeps the current row by number, so after a deletion the next
// preset moves under the selection.
template <typename T>
void YPresetManagerT<T>::PresetWindow::Actualise()
{
    Invalidate();
    const int32_t row = PresetList->GetCurrentItem();
    PresetList->ClearItems();
    ListedFolder = FolderTree->GetSelectedItem();
    PresetTree* folder = ListedFolder;
    if (folder == nullptr)
    {
        folder = RootNode;
        FolderTree->SetSelectedItem(RootNode, false);
    }
    const YString filter = SearchField != nullptr ? SearchField->GetText() : YString();
    FillFolderCaptions(RootNode, filter);
    bool gathered = false;
    int32_t renamed = 0;
    // A search looks through the selected folder with everything below it, and so does auto-open,
    // except at the root, where it would list the whole store. Otherwise only the folder's direct
    // presets are listed.
    if ((AutoOpen && folder != RootNode) || !filter.IsEmpty())
    {
        YXmlTreeIterator walk;
        walk.Start(folder->Element);
        renamed = FillPresetList(walk, filter);
        // True when rows may come from subfolders. Such rows have no common order in one folder,
        // so moving and sorting are switched off below.
        gathered = folder->Element->HasSubItem("Directory");
    }
    else
    {
        YXmlItemIterator direct(folder->Element, YString("preset"));
        renamed = FillPresetList(direct, filter);
    }
    // FillPresetList gave new names to duplicates, and these have to reach the file. The Guard of
    // its own is there because Initialize, LoadState and Paint come here without one; a failed
    // save is reported and the refresh goes on.
    if (renamed > 0)
        Guard([this] { Save(); });
    PresetList->SetComputeColumnCount(true);
    // Row 7 with 5 presets left becomes 4, the last one. The inner max keeps the upper bound at 0
    // for an empty list, since std::clamp needs a lower bound that is not above the upper one.
    PresetList->SetCurrentItem(std::clamp(row, 0, std::max(PresetList->GetItemCount() - 1, 0)), false);
    PresetList->Flags.Set(ItemMovable, !gathered);
    PresetList->Actualise();

    const bool folderSelected = folder != RootNode;
    FolderRenameButton->SetEnabled(folderSelected);
    FolderDeleteButton->SetEnabled(folderSelected);
    const bool rows = PresetList->GetItemCount() > 0;
    for (YButton* button : {LoadButton, RenameButton, ReplaceButton, DeleteButton})
        if (button != nullptr)
            button->SetEnabled(rows);
    if (SortButton != nullptr)
        SortButton->SetEnabled(rows && !gathered);
    ActualiseInformation();
}

// Restores the state in two passes, because the list's state can only be applied to rows that
// exist, and the rows depend on the folder that the tree's state selects. The write lock spans
// both passes and the refill between them.
template <typename T>
void YPresetManagerT<T>::PresetWindow::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The first pass leaves the list out; other controls, such as the tree, take their state here.
    PresetList->Flags.Clear(EnableSaveState);
    YWindow::LoadState(item);
    PresetList->Flags.Set(EnableSaveState);
    if (FolderTree->IsAutoOpen())
        FolderTree->SetAllOpen(RootNode, false, false);
    // Fills the rows for the restored folder before the second pass gives the list its own state.
    // The tree is left out of that pass, so its selection is not set again under the new rows.
    Actualise();
    FolderTree->Flags.Clear(EnableSaveState);
    YWindow::LoadState(item);
    FolderTree->Flags.Set(EnableSaveState);
    // The preset that was current at opening wins over the saved selection. The pointer is cleared
    // after this single use, as the element may be deleted later.
    if (PendingPreset != nullptr)
    {
        RevealPreset(PendingPreset);
        PendingPreset = nullptr;
    }
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::Paint(YDrawer& drawer)
{
    // Rows and nodes point at store elements, so a store changed elsewhere has to be followed
    // before anything is drawn from them. This also brings foreign changes into the window without
    // a click.
    CatchUpWithStore();
    YWindow::Paint(drawer);
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::BuildFolderNodes(PresetTree* node, YXmlItem* element)
{
    YFolderSorter sorter;
    BuildFolderLevel(sorter, node, element);
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::BuildFolderLevel(YFolderSorter& sorter, PresetTree* node,
                                                        YXmlItem* element)
{
    node->Element = element;
    // A level's children are made in sorted order before any of them is descended into, so the sorter's
    // buffers serve every level.
    sorter.Sort(*element);
    const int count = sorter.GetCount();
    // AppendNewChildren gives the index of the first new child, so entry i of the sorter belongs
    // to child first + i.
    const int first = node->AppendNewChildren(count);
    for (int i = 0; i < count; ++i)
    {
        YFolderSorter::Entry& folder = sorter.Get(i);
        PresetTree* child = node->Children[first + i];
        child->Element = folder.element;
        // The name can be moved out because the sorter's entry is not read again: the next level's
        // Sort overwrites it.
        child->Name = std::move(folder.name);
    }
    for (PresetTree* child : node->Children)
        BuildFolderLevel(sorter, child, child->Element);
}

// Searches depth first, the node itself before its children, and compares element pointers, not
// names. A null node gives null.
template <typename T>
typename YPresetManagerT<T>::PresetTree* YPresetManagerT<T>::PresetWindow::FindFolderNode(PresetTree* node,
                                                                                          YXmlItem* element)
{
    if (node == nullptr || node->Element == element)
        return node;
    for (PresetTree* child : node->Children)
        if (PresetTree* found = FindFolderNode(child, element))
            return found;
    return nullptr;
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::FillFolderCaptions(PresetTree* node, const YString& filter)
{
    // BuildFolderLevel gives names to children only, so the root's text comes from the
    // translation.
    const YString text = node->Parent == nullptr ? YPresetWindowParts::Translated("Root") : node->Name;
    const int32_t count = YPresetListing::CountPresets(*node->Element, filter);
    node->Caption = YPresetListing::FolderCaption(text, count, false);
    node->SelectedCaption = YPresetListing::FolderCaption(text, count, true);
    for (PresetTree* child : node->Children)
        FillFolderCaptions(child, filter);
}

// Makes one row for each preset that passes the favourites switch and the filter, and returns how
// many presets were renamed to keep names unique. The caller has to save when the result is above
// 0, since the new names are so far only in memory.
template <typename T>
template <typename TIterator>
int32_t YPresetManagerT<T>::PresetWindow::FillPresetList(TIterator& iterator, const YString& filter)
{
    // The previous fill's count sizes the name set and the rows at once.
    YPresetNameSet names;
    names.Reserve(m_listedCount);
    int32_t renamed = 0;
    int32_t widest = 0;
    const YString presetElement("preset");
    const YString favouriteAttribute("Favourite");
    const YString nameAttribute("name");
    // The rows are made first and joined to the list under one lock.
    std::vector<std::unique_ptr<YListBoxItem>> rows;
    rows.reserve(m_listedCount);
    // Every row starts from one shared empty record: a row content that is replaced (the preset's name)
    // makes no empty record of its own, and one changed in place gets its own copy first.
    const YContent empty;
    PresetList->WithMeasuringDrawer(
        [&](YDrawer& drawer)
        {
            for (YXmlItem* preset = iterator.Next(); preset != nullptr; preset = iterator.Next())
            {
                // The tree iterator yields folders and other elements too, so they are sorted out
                // here; the other iterator was already created for preset elements alone.
                if constexpr (std::is_same_v<TIterator, YXmlTreeIterator>)
                    if (!preset->GetName().EqualsNoCase(presetElement))
                        continue;
                const bool favourite = preset->HasAttribute(favouriteAttribute);
                if (FavouritesOnly && !favourite)
                    continue;
                // The name when it was read here (a listing of names then needs no second look-up).
                std::optional<YString> named;
                if (NamedPresets)
                {
                    // Names are made unique only in an unfiltered listing, where names is filled;
                    // a search changes nothing in the store.
                    if (!filter.IsEmpty())
                    {
                        if (!YPresetListing::MatchesFilter(*preset, filter))
                            continue;
                    }
                    else
                    {
                        // A preset without a name reads as the empty name: it takes part in the unique
                        // names and gets the next free one when another empty name came first.
                        const bool hasName = preset->HasAttribute(nameAttribute);
                        // GetAttribute without an argument relies on the HasAttribute call just
                        // before it, so no other look-up on this preset may come between the two.
                        YString name = hasName ? preset->GetAttribute() : YString();
                        // Of two presets both named Bass, the first keeps its name; the second
                        // gets a free one, which is written back to its element and counted.
                        const bool changed = YPresetListing::MakeUnique(names, name);
                        if (changed)
                        {
                            preset->SetAttribute(nameAttribute, name);
                            ++renamed;
                        }
                        if (hasName || changed)
                            named = std::move(name);
                    }
                }
                YContent content = empty;
                // The shortcut needs a name read above. During a search named stays empty, so the
                // owner makes the content even for types whose rows are names; when the owner
                // declines, the preset gets no row.
                if (YPresetManagerScreens::kRowsAreNames<T> && named.has_value())
                    content = YPresetNameContent(*named);
                else if (!YPresetManagerScreens::GetRowContent(*Manager->Owner, *preset, content, this))
                    continue;
                if (NamedPresets && favourite)
                    content.Edit().SetIcon(YPresetWindowParts::IconHeartFull);
                content.SetTextFlags(uint8_t(content.GetTextFlags() | 16));
                // The column is as wide as the widest row plus 10, so a widest content of 140
                // gives 150. Measuring needs the drawer, which is why the whole loop runs inside
                // WithMeasuringDrawer.
                widest = std::max(widest, YContentGetSize(content, drawer).x);
                rows.push_back(PresetList->MakePresetRow(content, preset));
            }
        });
    // Read before AddPresetRows, which receives the vector itself and may take the rows out of it.
    m_listedCount = rows.size();
    PresetList->AddPresetRows(rows);
    PresetList->ColumnWidth = widest + 10;
    return renamed;
}

// Replaces all folder nodes with new ones made from the store and refills the list. Old node
// pointers are invalid afterwards, so callers must fetch the current folder again.
template <typename T>
void YPresetManagerT<T>::PresetWindow::RebuildFolderTree()
{
    // The selected folder is found again by the names on its path.
    std::vector<YString> path;
    for (PresetTree* node = FolderTree->GetSelectedItem(); node != nullptr && node->Parent != nullptr;
         node = node->Parent)
        path.insert(path.begin(), node->Name);
    // The selection is cleared before the old root is replaced, so that the tree does not keep a
    // selected node that no longer exists; path holds copies of the names for the same reason.
    FolderTree->SetSelectedItem(nullptr, false);
    RootNode = new PresetTree();
    FolderTree->SetRoot(RootNode);
    BuildFolderNodes(RootNode, &Manager->Root);
    // Has to come before Actualise: its Guard calls CatchUpWithStore, which would rebuild again,
    // without end, while the stamp still differed.
    m_storeStamp = StoreStamp();
    if (AutoOpen)
        FolderTree->SetAllOpen(RootNode, false, false);
    // Follows the path as far as it still exists. If Drums/Kicks was selected and Kicks is gone,
    // Drums is selected; if Drums is gone too, the root is.
    PresetTree* selected = RootNode;
    for (const YString& name : path)
    {
        PresetTree* next = nullptr;
        for (PresetTree* child : selected->Children)
            if (YString::Compare(child->Name, name) == 0)
            {
                next = child;
                break;
            }
        if (next == nullptr)
            break;
        selected = next;
    }
    FolderTree->SetSelectedItem(selected, false);
    FolderTree->Actualise();
    Actualise();
}

template <typename T>
bool YPresetManagerT<T>::PresetWindow::StoreChanged() const
{
    return m_storeStamp != StoreStamp();
}

// Costs one stamp comparison when nothing changed, so Guard can call it twice for each command and
// Paint for each drawing.
template <typename T>
void YPresetManagerT<T>::PresetWindow::CatchUpWithStore()
{
    if (StoreChanged())
        RebuildFolderTree();
}

// Records the preset by its path among all presets, not by pointer, so that the constructor can
// find it again after the store is loaded anew. The preset must not be null, and the caption is
// updated last, once path and name are both set.
template <typename T>
void YPresetManagerT<T>::PresetWindow::SetCurrentPresetElement(YXmlItem* preset)
{
    YList<YXmlItem*> presets;
    YPresetManagerBase::CollectPresets(&Manager->Root, presets, true);
    Manager->CurrentPresetRef->ID = YPresetManagerBase::GetNodePath(preset, presets);
    Manager->CurrentPresetRef->Name = preset->GetAttribute("name", YString());
    Manager->UpdateCaption();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::RevealPreset(YXmlItem* preset)
{
    PresetTree* node = nullptr;
    // Climbs from the preset to the nearest ancestor that has a folder node. Without one the
    // selection stays as it is.
    for (YXmlItem* folder = preset->GetParent(); folder != nullptr && node == nullptr;
         folder = folder->GetParent())
        node = FindFolderNode(RootNode, folder);
    if (node == nullptr)
        return;
    FolderTree->SetSelectedItem(node, false);
    FolderTree->OpenParents(node, true, false);
    FolderTree->Actualise();
    FolderTree->EnsureVisible(node);
    // The rows must be those of the folder just selected before the preset can be looked for among
    // them.
    Actualise();
    // With the favourites switch or a search on, the preset may not be listed; the loop then finds
    // no row and the selection stays where Actualise put it.
    for (int32_t row = 0; row < PresetList->GetItemCount(); ++row)
        if (PresetList->GetElement(row) == preset)
        {
            PresetList->SetCurrentItem(row, false);
            PresetList->EnsureVisible(row);
            break;
        }
    ActualiseInformation();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::ActualiseInformation()
{
    // The field exists only for named presets, and not yet when the constructor reveals the
    // current preset.
    if (InformationField == nullptr)
        return;
    YXmlItem* preset = GetCurrentPreset();
    // With no current preset the field is emptied, so that it does not go on showing the text of
    // the one before.
    InformationField->SetText(preset != nullptr ? preset->GetAttribute("info", YString()) : YString());
}
