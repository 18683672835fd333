// YPresetManagerT's folder tree and preset list: dropping a preset on a folder, state, end of drag.
#pragma once

#include "gui/presets/YPresetWindow.h"

// Lets a preset be dragged from a window's list into a folder of its tree. DragOver silently
// selects the hovered folder, and Drop moves the list's current preset there and saves.
// DragDropFinished then returns the tree's selection to the listed folder.
template <typename T>
bool YPresetManagerT<T>::PresetTreeControl::DragOver(YControl* source, YVector2DT<int> point)
{
    // Only the preset list of this very window carries presets this tree can take.
    if (OwnerWindow == nullptr || source != OwnerWindow->PresetList)
        return false;
    if (PresetTree* node = this->GetItemAtY(point.y))
        this->SetSelectedItem(node, false);
    // True even where no folder lies under the pointer; Drop refuses that case.
    return true;
}

template <typename T>
bool YPresetManagerT<T>::PresetTreeControl::Drop(YControl* source, YVector2DT<int> point)
{
    if (OwnerWindow == nullptr || source != OwnerWindow->PresetList)
        return false;
    PresetTree* node = this->GetItemAtY(point.y);
    if (node == nullptr)
        return false;
    PresetWindow* window = OwnerWindow;
    window->Guard(
        [window, node]
        {
            YXmlItem* preset = window->GetCurrentPreset();
            if (preset == nullptr)
                return;
            window->Manager->CheckFileWritable();
            // The rows hold bare element pointers, so they go before the element moves, but after
            // GetCurrentPreset has read the current row.
            window->PresetList->ClearItems();
            YPresetListing::MoveElementInto(preset, node->Element);
            window->Save();
        });
    return true;
}

template <typename T>
void YPresetManagerT<T>::PresetTreeControl::LoadState(YXmlItem& item)
{
    Base::LoadState(item);
    // Base::LoadState brings back saved open states, so closing has to follow it.
    if (IsAutoOpen())
        this->SetAllOpen(this->Root, false, false);
}

template <typename T>
YPresetManagerT<T>::PresetListBox::PresetListBox(YControl* parent, const YString& id, PresetWindow* owner)
    : YListBox(parent, id)
    , OwnerWindow(owner)
{
    Flags.Set(DragItems);
}

template <typename T>
void YPresetManagerT<T>::PresetListBox::DragDropFinished(YControl* target, YVector2DT<int> point,
                                                         bool accepted)
{
    // Has to precede the base call, which ends the drag with whatever MoveTo holds.
    if (accepted)
        MoveTo = -1;
    YListBox::DragDropFinished(target, point, accepted);
    // Refused drops need this too, since hovering alone changes the selection.
    if (OwnerWindow != nullptr && OwnerWindow->ListedFolder != nullptr)
    {
        OwnerWindow->FolderTree->SetSelectedItem(OwnerWindow->ListedFolder, false);
        OwnerWindow->Actualise();
    }
}
