// YPresetManagerT's preset window: the commands on presets and folders and the authors report.
#pragma once

#include "core/YClipboard.h"
#include "core/YRandom.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/presets/YPresetWindowImpl.h"

// Turns clicks, key presses and row moves in the preset window into changes of the preset store.
// Handlers that touch the store pass a lambda to Guard, which first rebuilds the window if its
// store stamp is stale, then runs the command, shows a YException as a message and compares the
// stamp once more. Commands that edit call CheckFileWritable after any question to the user and
// before the first change to an element. Tree nodes and list rows point at store elements, so what
// is deleted or reordered in the store has to be removed or rebuilt on screen too.
template <typename T>
template <typename TCommand>
void YPresetManagerT<T>::PresetWindow::Guard(TCommand&& command)
{
    // Only a YException becomes a message; any other exception passes to the caller and skips the
    // catch-up after the block.
    try
    {
        CatchUpWithStore();
        command();
    }
    catch (const YException& e)
    {
        YShowErrorMessage(e.message, this, YString());
    }
    // Reached after success and after a reported error alike: a command that changed the stamp
    // without renewing m_storeStamp gets its tree and rows rebuilt here.
    CatchUpWithStore();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::Save()
{
    // A save that fails keeps the store as the command left it, and the window with it: the next save
    // that goes through writes the change.
    Manager->SavePresetsFile();
    // Taken only once SavePresetsFile has returned, so that the window's own save does not count
    // as a foreign change in Guard or Paint.
    m_storeStamp = StoreStamp();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnRefresh(YOnNotifyParams*)
{
    // Serves two events, a new selection in the folder tree and a change of the search text,
    // because Actualise reads both afresh.
    Guard([this] { Actualise(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnRefreshClick(YOnItemParams<YCaptionButton*>*)
{
    Guard([this] { Actualise(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnAutoOpenClick(YOnItemParams<YCaptionButton*>*)
{
    FolderTree->SetAutoOpen(AutoOpen);
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnOpenAllClick(YOnItemParams<YCaptionButton*>*)
{
    FolderTree->SetAllOpen(RootNode, true, true);
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnCurrentPresetChange(YOnNotifyParams*)
{
    // The rows stay as they are: refilling them here would clear the list from within its own
    // selection event.
    ActualiseInformation();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnLoadPresetClick(YOnClickParams*)
{
    Guard([this] { LoadCurrentPreset(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnLoadPresetEnter(YOnNotifyParams*)
{
    Guard([this] { LoadCurrentPreset(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnRandomPresetClick(YOnItemParams<YCaptionButton*>*)
{
    Guard([this] { StepPreset(0); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnPrevPresetClick(YOnItemParams<YCaptionButton*>*)
{
    Guard([this] { StepPreset(-1); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnNextPresetClick(YOnItemParams<YCaptionButton*>*)
{
    Guard([this] { StepPreset(1); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnAddPresetClick(YOnClickParams*)
{
    Guard([this] { AddPreset(false); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnAddRandomPresetClick(YOnClickParams*)
{
    Guard([this] { AddPreset(true); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnRandomRenameClick(YOnClickParams*)
{
    Guard([this] { RandomRenamePreset(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnRenamePresetClick(YOnClickParams*)
{
    Guard([this] { RenamePreset(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnEditInformationClick(YOnItemParams<YCaptionButton*>*)
{
    Guard([this] { EditInformation(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnReplacePresetClick(YOnClickParams*)
{
    Guard([this] { ReplacePreset(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnDeletePresetClick(YOnClickParams*)
{
    Guard([this] { DeletePreset(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnFavouriteClick(YOnItemParams<YCaptionButton*>*)
{
    Guard([this] { ToggleFavourite(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnSortClick(YOnClickParams*)
{
    Guard([this] { SortFolder(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnPresetMoved(YOnItemParams<YVector2DT<int>>* params)
{
    // item.x is the row that moved and item.y the row it moved to. Guard runs the lambda before it
    // returns, so the captured params pointer is still valid when read.
    Guard([this, params] { MovePreset(params->item.x, params->item.y); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnNewFolderClick(YOnClickParams*)
{
    Guard([this] { NewFolder(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnRenameFolderClick(YOnClickParams*)
{
    Guard([this] { RenameFolder(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnDeleteFolderClick(YOnClickParams*)
{
    Guard([this] { DeleteFolder(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnAuthorsClick(YOnClickParams*)
{
    Guard([this] { ShowAuthors(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::LoadCurrentPreset()
{
    YXmlItem* preset = GetCurrentPreset();
    if (preset == nullptr)
        return;
    Manager->LoadPresetNode(preset, this);
    // When LoadPresetNode throws, this is not reached, and the recorded path and name still
    // describe the previous preset.
    SetCurrentPresetElement(preset);
}

// Only the sign of step counts: 0 picks a random row, a negative value goes one row back and a
// positive one goes one row on. An empty list returns early, since count is the divisor below.
template <typename T>
void YPresetManagerT<T>::PresetWindow::StepPreset(int32_t step)
{
    const int32_t count = PresetList->GetItemCount();
    if (count == 0)
        return;
    const int32_t current = PresetList->GetCurrentItem();
    int32_t row = 0;
    // With 5 rows and row 0 current, a step back gives (5 + 0 - 1) % 5 = 4, the last row; from row
    // 4 a step on gives 5 % 5 = 0. The random branch may land on the current row again.
    if (step == 0)
        row = int32_t((YRandomNext() >> 16) % uint32_t(count));
    else
        row = step < 0 ? (count + current - 1) % count : (current + 1) % count;
    // The row is selected first because LoadCurrentPreset takes its preset from the current
    // selection.
    PresetList->SetCurrentItem(row, true);
    LoadCurrentPreset();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::AddPreset(bool randomName)
{
    PresetTree* folder = GetCurrentFolder();
    if (folder == nullptr)
        return;
    Manager->CheckFileWritable();
    // The owner writes into an element that is already in the store, so this one is provisional
    // until SavePreset returns true; the exits before that delete it again.
    YXmlItem* preset = folder->Element->AddSubItem("preset");
    bool stored = false;
    try
    {
        stored = Manager->Owner->SavePreset(*preset, PresetList->GetItemCount(), this, randomName);
        // Set after SavePreset, so the random name replaces whatever name the owner wrote.
        if (stored && randomName)
            preset->SetAttribute("name", YPresetManagerBase::GenerateRandomName());
    }
    catch (...)
    {
        // The unfinished element must go whatever type was thrown; the rethrow leaves the message
        // to Guard.
        YXmlItem::Delete(preset);
        throw;
    }
    if (!stored)
    {
        YXmlItem::Delete(preset);
        return;
    }
    // From here on the element stays: when the save throws, the new preset remains in the store in
    // memory and the window stays open.
    Save();
    // The save may have merged another writer's changes, so the element is found again by its path.
    SetCurrentPresetElement(preset);
    // Guard still compares the stamp on this window after the command returns, so closing must not
    // free the window at once.
    CloseWindow(2);
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::RandomRenamePreset()
{
    YXmlItem* preset = GetCurrentPreset();
    if (preset == nullptr)
        return;
    Manager->CheckFileWritable();
    preset->SetAttribute("name", YPresetManagerBase::GenerateRandomName());
    Save();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::RenamePreset()
{
    YXmlItem* preset = GetCurrentPreset();
    if (preset == nullptr)
        return;
    YString name = preset->GetAttribute("name", YString());
    YString info = preset->GetAttribute("info", YString());
    // name and info are local copies that the dialog edits, so cancelling leaves the element
    // untouched.
    if (!YAskTextWithDescription(YContent(YPresetWindowParts::Translated("Rename preset"), 24), name,
                                 YPresetWindowParts::Translated("Information"), info, true, this, YString(),
                                 nullptr))
        return;
    Manager->CheckFileWritable();
    preset->SetAttribute("name", name);
    preset->SetAttribute("info", info);
    Save();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::EditInformation()
{
    YXmlItem* preset = GetCurrentPreset();
    if (preset == nullptr)
        return;
    YString info = preset->GetAttribute("info", YString());
    if (!YAskMultiLineText(YContent(YPresetWindowParts::Translated("Edit preset information"), 24), info,
                           true, this, YString(), nullptr))
        return;
    Manager->CheckFileWritable();
    preset->SetAttribute("info", info);
    Save();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::ReplacePreset()
{
    YXmlItem* preset = GetCurrentPreset();
    if (preset == nullptr)
        return;
    YString question;
    if (NamedPresets)
    {
        question = YPresetWindowParts::Translated("Are you sure you want to replace selected preset '{0}' ?");
        question.Replace(YString("{0}"), preset->GetAttribute("name", YString()));
    }
    else
        question = YString("Are you sure you want to replace selected preset?");
    if (!YAskQuestion(YContent(question, 24), this, true))
        return;
    Manager->CheckFileWritable();
    // The owner writes into the same element, so old sub-items, text and the compressed mark are
    // cleared first and cannot mix with the new data. The name, info and Favourite attributes are
    // not removed here.
    preset->RemoveAllSubItems();
    preset->SetText(YString());
    preset->RemoveAttribute("compressed");
    Manager->Owner->SavePreset(*preset, PresetList->GetItemCount(), this, true);
    Save();
    SetCurrentPresetElement(preset);
    CloseWindow(2);
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::DeletePreset()
{
    YXmlItem* preset = GetCurrentPreset();
    if (GetCurrentFolder() == nullptr || preset == nullptr)
        return;
    YString question;
    if (NamedPresets)
    {
        question = YPresetWindowParts::Translated("Are you sure you want to delete selected preset '{0}' ?");
        question.Replace(YString("{0}"), preset->GetAttribute("name", YString()));
    }
    else
        question = YString("Are you sure you want to delete selected preset?");
    if (!YAskQuestion(YContent(question, 24), this, true))
        return;
    Manager->CheckFileWritable();
    // The row refers to the element, so it goes first; otherwise a save that throws would leave a
    // row with a dangling pointer in the list.
    PresetList->RemoveItemAt(PresetList->GetCurrentItem());
    YXmlItem::Delete(preset);
    Save();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::ToggleFavourite()
{
    YXmlItem* preset = GetCurrentPreset();
    if (preset == nullptr)
        return;
    Manager->CheckFileWritable();
    // The presence of the attribute is the mark, and FillPresetList tests nothing else, so it is
    // removed and not set to 0.
    if (preset->HasAttribute("Favourite"))
        preset->RemoveAttribute("Favourite");
    else
        preset->SetAttribute("Favourite", YString("1"));
    Save();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::SortFolder()
{
    PresetTree* folder = GetCurrentFolder();
    if (folder == nullptr)
        return;
    Manager->CheckFileWritable();
    // Presets by "name" ignoring case; folders keep their places before them.
    folder->Element->SortSubItems("name");
    // Directory sorts ahead of preset, so this pass puts the folders first. It has to follow the
    // sort by name, which would mix the two kinds again.
    YPresetListing::SortSubItemsByElementName(*folder->Element);
    // The folder's entries are new elements now: the nodes and rows follow them before the save, which
    // may fail.
    RebuildFolderTree();
    Save();
}

// Rows count only the listed presets, while the store's index counts folders too, so both rows are
// translated by way of their elements. With two folders ahead of presets A, B and C, moving row 0
// to row 2 becomes a move from index 2 to index 4.
template <typename T>
void YPresetManagerT<T>::PresetWindow::MovePreset(int32_t from, int32_t to)
{
    PresetTree* folder = GetCurrentFolder();
    YXmlItem* moved = PresetList->GetElement(from);
    YXmlItem* target = PresetList->GetElement(to);
    // A preset that lies in a subfolder has no index in this folder; refilling the list shows the
    // store's order again.
    if (folder == nullptr || moved == nullptr || target == nullptr || moved->GetParent() != folder->Element ||
        target->GetParent() != folder->Element)
    {
        Actualise();
        return;
    }
    Manager->CheckFileWritable();
    // This is the folder's live list, so both indexes are found before MoveSubItem changes it. The
    // parent check above means that neither stays -1.
    const YXmlItem::SubItemList& items = folder->Element->GetSubItems();
    int32_t fromIndex = -1;
    int32_t toIndex = -1;
    for (int32_t i = 0; i < items.GetCount(); ++i)
    {
        if (items[i] == moved)
            fromIndex = i;
        if (items[i] == target)
            toIndex = i;
    }
    YPresetListing::MoveSubItem(*folder->Element, fromIndex, toIndex);
    // As after sorting, the tree and the list are built anew over the moved elements first.
    RebuildFolderTree();
    // Refilling keeps the old row number, not the old preset, so the selection is moved along by
    // hand.
    PresetList->SetCurrentItem(to, false);
    Save();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::NewFolder()
{
    PresetTree* node = GetCurrentFolder();
    if (node == nullptr)
        return;
    YString name = YPresetWindowParts::Translated("New folder ");
    if (!YAskText(YContent(YPresetWindowParts::Translated("Enter name of the new folder"), 24), name, true,
                  this, YString(), nullptr))
        return;
    Manager->CheckFileWritable();
    // The node comes with its element, so that a failed save leaves the tree over the store it shows.
    YXmlItem* folder = YPresetManagerBase::AppendFolder(node->Element, name);
    // The child goes to the end, unsorted; the next rebuild puts it in its sorted place.
    auto* child = node->AppendChild(new PresetTree());
    child->Name = name;
    child->Element = folder;
    Save();
    FolderTree->SetSelectedItem(child, false);
    FolderTree->Actualise();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::RenameFolder()
{
    PresetTree* node = GetCurrentFolder();
    // The node without a Parent is the root, which stands for the whole store and can be neither
    // renamed nor deleted.
    if (node == nullptr || node->Parent == nullptr)
        return;
    YString name = node->Name;
    if (!YAskText(YContent(YPresetWindowParts::Translated("Enter new name of the folder"), 24), name, true,
                  this, YString(), nullptr))
        return;
    Manager->CheckFileWritable();
    // The tree is not rebuilt here, so Name is set by hand: FillFolderCaptions shows it, and
    // RebuildFolderTree finds the selection again by it.
    node->Name = name;
    Manager->RenameFolder(node->Element, name);
    // This command does not go through Save, so it renews the stamp itself; otherwise Guard could
    // take the rename for a foreign change.
    m_storeStamp = StoreStamp();
    FolderTree->Actualise();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::DeleteFolder()
{
    PresetTree* node = GetCurrentFolder();
    if (node == nullptr || node->Parent == nullptr)
        return;
    YString question = YPresetWindowParts::Translated(
        "Are you sure you want to delete selected folder '{0}' including all presets and subfolders?");
    question.Replace(YString("{0}"), node->Name);
    if (!YAskQuestion(YContent(question, 24), this, true))
        return;
    Manager->CheckFileWritable();
    // Both pointers are read now because node must not be used after RemoveItem.
    PresetTree* parent = node->Parent;
    YXmlItem* folder = node->Element;
    // The rows and the node of the folder go before its element, so that nothing on screen refers to what
    // is deleted, also when the save fails.
    PresetList->ClearItems();
    ListedFolder = parent;
    FolderTree->SetSelectedItem(parent, false);
    FolderTree->RemoveItem(node, false);
    Manager->DeleteFolder(folder);
    m_storeStamp = StoreStamp();
    FolderTree->Actualise();
    Actualise();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::ShowAuthors()
{
    PresetTree* node = GetCurrentFolder();
    if (node == nullptr)
        return;
    const YString report = YPresetManagerBase::BuildAuthorsReport(*node->Element);
    // The report replaces whatever the clipboard held, without asking.
    YClipboard::SetText(report);
    YShowMessage(YContent(report, 24), this);
}
