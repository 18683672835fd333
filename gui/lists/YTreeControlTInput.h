// YTreeControlT: the tree template's mouse, wheel and keys, cursor, and the saved state of items.
#pragma once

#include "gui/lists/YTreeControlT.h"

#include <algorithm>
#include <cstdlib>

// Turns mouse, wheel and key messages into selecting, opening and checking, and saves and restores
// the tree's state as XML. ProcessMessage finds its target by hit test or by stepping from
// Selected, and leaves the change, repaint and event to methods such as ToggleOpen and
// SetSelectedItem. A saved state holds two paths, for the selection and the first visible item,
// beside nested elements for open and checked items. Children are found again by identifier, so
// one without an identifier is not saved. Loading resets the tree, restores the item states, then
// follows the paths.
template <typename T>
bool YTreeControlT<T>::ClickCheckBox(YVector2DT<int> point)
{
    T* item = HitTestCheckBox(point);
    if (item != nullptr)
        ToggleCheck(item);
    // A hit counts as handled even when ToggleCheck ignores a disabled item.
    return item != nullptr;
}

template <typename T>
bool YTreeControlT<T>::ClickExpandMark(YVector2DT<int> point)
{
    T* item = HitTestExpandMark(point);
    if (item != nullptr)
        ToggleOpen(item);
    return item != nullptr;
}

template <typename T>
void YTreeControlT<T>::Select(T* item)
{
    // Null comes from stepping past an end of the rows and leaves the selection as it is.
    if (item == nullptr)
        return;
    SetSelectedItem(item, true);
    EnsureVisible(item);
}

template <typename T>
void YTreeControlT<T>::SelectPageDown()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Root == nullptr || Selected == nullptr)
        return;
    T* item = Selected;
    // Steps that find no next item change nothing, so less than a page from the end the last item
    // is chosen.
    for (int32_t i = 0; i < RowCount; ++i)
        if (T* next = GetNextItem(item))
            item = next;
    // Notification is held back so that OnSelect is posted once, after scrolling, and even when
    // the selection has not changed.
    SetSelectedItem(item, false);
    EnsureVisible(item);
    OnSelect.Post(YOnNotifyParams{nullptr, this});
}

template <typename T>
void YTreeControlT<T>::SelectPageUp()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Root == nullptr || Selected == nullptr)
        return;
    T* item = Selected;
    for (int32_t i = 0; i < RowCount; ++i)
        if (T* previous = GetPreviousItem(item))
            item = previous;
    SetSelectedItem(item, false);
    EnsureVisible(item);
    OnSelect.Post(YOnNotifyParams{nullptr, this});
}

template <typename T>
int32_t YTreeControlT<T>::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    if (Root == nullptr)
        return YControl::ProcessMessage(message);
    const YRectT<int> windowRect = GetWindowRect();
    const YVector2DT<int> point{message->x - windowRect.left, message->y - windowRect.top};
    const YRectT<int> client = GetContentRectangle();
    switch (message->type)
    {
    case Type::LeftDown:
    case Type::LeftDoubleClick:
    {
        if (point.x < client.left || point.x > client.right || point.y < client.top ||
            point.y > client.bottom)
            return YControl::ProcessMessage(message);
        // The check box is tried first because its left edge shares a pixel column with the expand
        // area.
        if (ClickCheckBox(point) || ClickExpandMark(point))
            return 1;
        YControlLocker locker(this, YERWLock::ModeWrite);
        T* item = GetItemAtY(point.y);
        if (item == nullptr)
            return 1;
        if (Flags.Get(SinglePath))
        {
            SetAllOpen(Root, false, false);
            OpenItemPath(item, true, false);
            SetSelectedItem(item, true);
            // EnsureVisible works from the FirstIndex and RowCount that this call recomputes, so
            // it has to come after.
            Actualise();
            EnsureVisible(item);
            return 1;
        }
        SetSelectedItem(item, true);
        if (message->type == Type::LeftDoubleClick)
            ToggleOpen(item);
        return 1;
    }
    case Type::MouseWheel:
    {
        if (WheelGoesToScrollBar())
            return ScrollBar->ProcessMessage(message);
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t d = message->wheelDelta;
        // A small delta still counts as one step: -40 gives -1. Below, just the sign is used, so
        // 360 gives 3 but moves the selection one item up.
        const int32_t steps = std::abs(d) >= 120 ? d / 120 : (d > 0) - (d < 0);
        if (steps != 0 && Selected != nullptr)
            Select(steps < 0 ? GetNextItem(Selected) : GetPreviousItem(Selected));
        return 1;
    }
    case Type::KeyDown:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        switch (message->key)
        {
        case YKeyHome:
        case YKeyEnd:
            if (T* item = message->key == YKeyHome ? GetFirstItem() : GetLastItem())
            {
                SetSelectedItem(item, true);
                // End also asks for its item as the top row, and UpdateRows then moves back to a
                // full page: with 10 items and 5 rows, index 5 ends up on top and index 9 in the
                // last row.
                SetFirstVisibleItem(item);
            }
            return 1;
        case YKeyPageUp:
            SelectPageUp();
            return 1;
        case YKeyPageDown:
            SelectPageDown();
            return 1;
        case YKeyUp:
        case YKeyDown:
            if (Selected != nullptr)
                Select(message->key == YKeyUp ? GetPreviousItem(Selected) : GetNextItem(Selected));
            return 1;
        case YKeyReturn:
            ToggleOpen(Selected);
            return 1;
        case YKeySpace:
            if (Selected != nullptr && Flags.Get(ItemChecks) && (Selected->Flags & YItemHasCheckBox) != 0)
                ToggleCheck(Selected);
            else
                ToggleOpen(Selected);
            return 1;
        default:
            return YControl::ProcessMessage(message);
        }
    }
    // Releases of the keys handled above are consumed too, so the base does not see a release
    // without its press.
    case Type::KeyUp:
        switch (message->key)
        {
        case YKeyHome:
        case YKeyEnd:
        case YKeyPageUp:
        case YKeyPageDown:
        case YKeyReturn:
        case YKeyUp:
        case YKeyDown:
        case YKeySpace:
            return 1;
        default:
            return YControl::ProcessMessage(message);
        }
    default:
        return YControl::ProcessMessage(message);
    }
}

template <typename T>
int32_t YTreeControlT<T>::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Root != nullptr && (HitTestCheckBox(point) != nullptr || HitTestExpandMark(point) != nullptr))
        return int32_t(YStdCursor::Link);
    return YControl::GetCursor(point, custom);
}

// --- Saved state
// --------------------------------------------------------------------------------------------

template <typename T>
void YTreeControlT<T>::ResetItemStates(T* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr)
        return;
    BeforeClosing(item);
    item->Flags = uint8_t(item->Flags & ~(YItemOpen | YItemCheckMask));
    item->ResetChildren();
    for (T* child : item->Children)
        ResetItemStates(child);
}

// Case is ignored, and the first match wins among duplicates. Reading the children here lets a
// saved path lead into a lazy branch that has not been listed yet.
template <typename T>
int32_t YTreeControlT<T>::FindChild(T* parent, const YString& identifier)
{
    if (parent == nullptr || identifier.IsEmpty())
        return -1;
    parent->ReadChildren();
    for (int32_t i = 0; i < parent->Children.GetCount(); ++i)
        if (parent->Children[i]->GetIdentifier().EqualsNoCase(identifier))
            return i;
    return -1;
}

template <typename T>
bool YTreeControlT<T>::SaveItemPath(T* item, YXmlItem& parent, const YString& name)
{
    if (item == nullptr)
        return false;
    std::vector<T*> path;
    // Collected upwards and written in reverse, so the steps run from the root's child down to the
    // item. The root is left out: for the root itself the element stays empty and the result is
    // false.
    for (T* x = item; x != nullptr && x != Root; x = x->Parent)
        if (!x->GetIdentifier().IsEmpty())
            path.push_back(x);
    YXmlItem* element = parent.AddSubItem(name);
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        element->AddSubItem(YString("item"))->SetAttribute(YString("id"), (*it)->GetIdentifier());
    return !path.empty();
}

template <typename T>
T* YTreeControlT<T>::LoadItemPath(YXmlItem& parent, const YString& name)
{
    if (Root == nullptr)
        return nullptr;
    YXmlItem* element = parent.GetOrAddSubItem(name);
    T* item = Root;
    for (int i = 0; i < element->GetSubItemCount(); ++i)
    {
        YXmlItem* step = element->GetSubItemAt(i);
        if (step->GetName() != YString("item"))
            continue;
        const int32_t index = FindChild(item, step->GetAttribute(YString("id"), YString()));
        // A step that is not found ends the walk at the deepest item still there: a saved path a,
        // b, c with b gone gives a. An empty element gives the root.
        if (index < 0)
            break;
        item = item->Children[index];
    }
    return item;
}

template <typename T>
bool YTreeControlT<T>::SaveItemCheck(T* item, YXmlItem& element)
{
    if (!Flags.Get(ItemChecks) || (item->Flags & YItemCheckMask) == 0)
        return false;
    element.SetAttribute(YString("check"), YString("1"));
    return true;
}

template <typename T>
bool YTreeControlT<T>::SaveItemState(T* item, YXmlItem& element)
{
    bool written = SaveItemCheck(item, element);
    if (item->IsOpen())
    {
        element.SetAttribute(YString("open"), YString("1"));
        written = true;
    }
    // Open bits below a closed item are not saved, but with check boxes on the walk goes on,
    // because checks below it must be kept.
    if (!item->IsOpen() && !Flags.Get(ItemChecks))
        return written;
    item->ReadChildren();
    for (T* child : item->Children)
    {
        const YString id = child->GetIdentifier();
        if (id.IsEmpty())
            continue;
        // Added before it is known to be needed, and deleted again when the child's branch has
        // nothing to store.
        YXmlItem* sub = element.AddSubItem(YString("item"));
        // A lazy child whose children were never listed keeps only its check: saving lists nothing.
        bool neverRead = false;
        // For an item type without HasReadChildren this test is compiled out, and its children are
        // visited in full.
        if constexpr (requires(const T& lazy) { lazy.HasReadChildren(); })
            neverRead = !child->HasReadChildren();
        if (neverRead ? SaveItemCheck(child, *sub) : SaveItemState(child, *sub))
        {
            sub->SetAttribute(YString("id"), id);
            written = true;
        }
        else
            YXmlItem::Delete(sub);
    }
    return written;
}

template <typename T>
void YTreeControlT<T>::LoadItemState(T* item, YXmlItem& element)
{
    if (Flags.Get(ItemChecks))
    {
        // The low two bits are the state; 3 names none and is kept as the third state.
        const int64_t check = element.GetAttribute(YString("check"), YString("0")).ToInteger() & 3;
        item->Flags = uint8_t((item->Flags & ~YItemCheckMask) | std::min<int64_t>(check, 2));
    }
    const bool open = element.GetAttribute(YString("open"), YString("0")).ToInteger() != 0;
    if (!open)
        BeforeClosing(item);
    // Set before the children are restored: a lazy item discards them when it closes, so states
    // loaded earlier would be lost.
    item->SetOpen(open);
    for (int i = 0; i < element.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = element.GetSubItemAt(i);
        // The root's element also holds the selected and firstvisible paths, which are passed over
        // by name.
        if (sub->GetName() != YString("item"))
            continue;
        const int32_t index = FindChild(item, sub->GetAttribute(YString("id"), YString()));
        if (index >= 0)
            LoadItemState(item->Children[index], *sub);
    }
    // Done for the root alone and after the recursion, so the branches close once, when the item
    // states are in place.
    if (Flags.Get(SinglePath) && item == Root)
        SetAllOpen(Root, false, true);
}

template <typename T>
bool YTreeControlT<T>::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    item.Clear();
    bool stored = YControl::SaveState(item);
    // The call stands left of the || so that it runs even when `stored` is already true.
    stored = SaveItemPath(Selected, item, YString("selected")) || stored;
    stored = SaveItemPath(FirstVisible, item, YString("firstvisible")) || stored;
    if (Root != nullptr)
    {
        // Without check boxes SaveItemState stops at a closed item, so a hidden root, whose
        // children are shown regardless, is opened first.
        if (!Flags.Get(ShowRoot))
            Root->SetOpen(true);
        SaveItemState(Root, item);
    }
    return stored;
}

template <typename T>
void YTreeControlT<T>::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    if (Root == nullptr)
        return;
    Selected = FirstVisible = nullptr;
    // LoadItemState changes just the items named in the element; without the reset, others would
    // keep their old bits.
    ResetItemStates(Root);
    LoadItemState(Root, item);
    if (T* selected = LoadItemPath(item, YString("selected")))
        SetSelectedItem(selected, true);
    T* first = LoadItemPath(item, YString("firstvisible"));
    // An empty path gives the root, which cannot be the top row while hidden, so the default
    // position stays.
    if (first != nullptr && !(first == Root && !Flags.Get(ShowRoot)))
        FirstVisible = first;
    Actualise();
}

template <typename T>
void YTreeControlT<T>::GenerateHelp(YXmlItem& item)
{
    // These lines describe the input handled in ProcessMessage, so a key changed there needs its
    // line changed here.
    WriteHelp(
        item, "Tree-control",
        {"<control>Left mouse button</control> selects an item. If you click on a check-box, the item will "
         "be checked/unchecked.",
         "<control>Mouse-wheel</control>, <control>up</control> and <control>down</control> arrow keys, "
         "<control>page-up</control> and <control>page-down</control> move the selection.",
         "<control>Enter</control> opens/closes selected item.",
         "<control>Space</control> checks or unchecks selected item.",
         "<control>Home</control> key selects the topmost item, <control>End</control> selects the last "
         "one."});
}
