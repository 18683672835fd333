// YListBoxT: the template's input, selection, check boxes, drag reordering and saved state.
#pragma once

#include "core/sync/YERWLock.h"
#include "gui/lists/YListBoxT.h"
#include "gui/lists/YListBoxTImpl.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <climits>

// --- Messages --------------------------------------------------------------------------------------------

template <typename T>
int32_t YListBoxT<T>::ProcessMessage(YControlMessage* message)
{
    using namespace YListBoxDetail;
    using Type = YControlMessageType;
    // Below this test there is at least one item, so ItemFromPoint returns a valid index.
    if (GetItemCount() == 0)
        return YControl::ProcessMessage(message);
    const YRectT<int> windowRect = GetWindowRect();
    // The hit tests expect coordinates relative to the control, so the window's origin is taken
    // off first.
    const YVector2DT<int> point{message->x - windowRect.left, message->y - windowRect.top};
    switch (message->type)
    {
    case Type::LeftDown:
    case Type::LeftUp:
        return HandleButton(message, point);
    case Type::MouseMove:
        // With SelectOnMove a plain movement is treated like a press, so the row under the mouse
        // becomes current without a click, and the drag code below isn't reached.
        if (Flags.Get(SelectOnMove))
            return HandleButton(message, point);
        if (Pressed && Flags.Get(DragItems) && IsValidIndex(ItemFromPoint(point.x, point.y)))
            StartDragDrop();
        if (!Pressed || !Flags.Get(ItemMovable))
            return YControl::ProcessMessage(message);
        {
            YControlLocker locker(this, YERWLock::ModeWrite);
            // ItemFromPoint clamps and extrapolates, so dragging past the edge yields rows outside
            // the view, to which MoveItemsTo scrolls. MoveItemsTo makes the target current, so
            // further movement within the same row does nothing.
            const int32_t target = ItemFromPoint(point.x, point.y);
            if (IsValidIndex(target) && target != CurrentItem)
                MoveItemsTo(target);
        }
        return 1;
    case Type::MouseWheel:
    {
        if (Flags.Get(SelectOnMove))
            return 1;
        if (WheelGoesToScrollBar())
            return ScrollBar->ProcessMessage(message);
        const int32_t delta = message->wheelDelta;
        // 240 gives 2 steps and -120 gives -1. A smaller non-zero delta, such as 60 or -30, still
        // counts as one full step in its direction.
        const int32_t steps = std::abs(delta) > 119 ? delta / 120 : (delta > 0) - (delta < 0);
        YControlLocker locker(this, YERWLock::ModeWrite);
        // The wheel moves the current item, and the view follows it. A positive delta goes towards
        // the start, by a whole row of columns when rows are fixed. ChooseItem ignores an index
        // outside the list, so 3 steps up from item 1 change nothing.
        ChooseItem(message, CurrentItem - steps * (HasFixedRows() ? ColumnCount : 1));
        return 1;
    }
    case Type::KeyDown:
        return HandleKeyDown(message);
    case Type::KeyUp:
        // These releases are consumed because HandleKeyDown has already acted on the matching
        // presses.
        switch (message->key)
        {
        case YKeyHome:
        case YKeyEnd:
        case YKeyPageUp:
        case YKeyPageDown:
        case YKeyLeft:
        case YKeyRight:
        case YKeyUp:
        case YKeyDown:
            return 1;
        case YKeyReturn:
            // The same cases in which HandleKeyDown consumes Return; otherwise the release goes on
            // to the control, as the press was reported unhandled. The two conditions have to
            // change together.
            if (Flags.Get(MultiSelect) || OnExecute.GetHandlerCount() > 0 ||
                (Flags.Get(ItemChecks) && IsValidIndex(CurrentItem) &&
                 (GetItem(CurrentItem)->Flags & YItemHasCheckBox) != 0))
                return 1;
            break;
        default:
            break;
        }
        return YControl::ProcessMessage(message);
    default:
        return YControl::ProcessMessage(message);
    }
}

template <typename T>
int32_t YListBoxT<T>::HandleButton(YControlMessage* message, YVector2DT<int> point)
{
    using namespace YListBoxDetail;
    const bool inside = Contains(GetContentRectangle(), point);
    if (message->type == YControlMessageType::LeftUp)
    {
        // Comes before the test for `inside`, so a drag released outside the list still ends and
        // reports its move.
        EndPress();
        if (!inside)
            return YControl::ProcessMessage(message);
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t index = ItemFromPoint(point.x, point.y);
        // ChooseItem as written here returns at once for LeftUp; the call matters to classes that
        // override it and want a release on the current item.
        if (index == CurrentItem)
            ChooseItem(message, index);
        return 1;
    }
    // A new press forgets an earlier move, so that EndPress reports only what this drag does.
    MoveFrom = MoveTo = -1;
    if (!inside)
        return 1;
    YControlLocker locker(this, YERWLock::ModeWrite);
    Pressed = true;
    const int32_t index = ItemFromPoint(point.x, point.y);
    if (!IsValidIndex(index))
        return 1;
    const uint8_t flags = GetItem(index)->Flags;
    // Limited to LeftDown, because under SelectOnMove mouse movements arrive here too and would
    // toggle the box again and again. The return leaves the selection and current item as they
    // are.
    if (message->type == YControlMessageType::LeftDown && Flags.Get(ItemChecks) &&
        (flags & YItemHasCheckBox) != 0 && Contains(GetCheckBoxRect(index), point))
    {
        ToggleItemCheck(index, true);
        return 1;
    }
    // Tested after the check box: ToggleItemCheck makes its own decision about disabled items,
    // while choosing a disabled one stops here.
    if (Flags.Get(SkipDisabledItems) && (flags & YItemEnabled) == 0)
        return 1;
    ChooseItem(message, index);
    return 1;
}

template <typename T>
int32_t YListBoxT<T>::KeyTarget(int32_t key, YVector2DT<int> point)
{
    // Up and Down move by one visual row, which is ColumnCount items when rows run across the
    // columns. Targets aren't clamped: Up from item 1 in 3 columns gives -2, which ChooseItem
    // ignores.
    const int32_t step = HasFixedRows() ? ColumnCount : 1;
    switch (key)
    {
    case YKeyUp:
        return CurrentItem - step;
    case YKeyDown:
        return CurrentItem + step;
    case YKeyPageUp:
        return CurrentItem - VisibleCount;
    case YKeyPageDown:
        return CurrentItem + VisibleCount;
    case YKeyHome:
        return 0;
    case YKeyEnd:
        return GetItemCount() - 1;
    case YKeyLeft:
    case YKeyRight:
    {
        // Without a second column there is nowhere to go sideways. HandleKeyDown still consumes
        // the key.
        if (ColumnCount < 2)
            return INT32_MIN;
        const int32_t sign = key == YKeyLeft ? -1 : 1;
        if (HasFixedRows())
            return CurrentItem + sign;
        // Content-sized rows have no fixed index distance between columns, so the neighbour is
        // found by position: the row's centre, shifted by one column, at the height of its top.
        // With columns 100 wide, a row from 100 to 199 has its centre at 149, and Left looks at
        // 49. From the outermost columns the keys go to the first or last visible row.
        const YRectT<int> row = GetItemRect(CurrentItem);
        const YRectT<int> content = GetContentRectangle();
        const int32_t centre = (row.left + row.right) / 2;
        if (key == YKeyLeft)
            return row.left >= content.left + ColumnWidth ? ItemFromPoint(centre - ColumnWidth, row.top)
                                                          : FirstVisible;
        return row.right <= content.right - ColumnWidth ? ItemFromPoint(centre + ColumnWidth, row.top)
                                                        : FirstVisible + VisibleCount - 1;
    }
    default:
        (void)point;
        return INT32_MIN;
    }
}

template <typename T>
int32_t YListBoxT<T>::HandleKeyDown(YControlMessage* message)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int32_t key = message->key;
    if (key == 'A' && (message->modifiers & YModifierCtrl) != 0 && Flags.Get(MultiSelect))
    {
        SelectAll(true, true);
        return 1;
    }
    // Return has three meanings, tried in order: it toggles the current item's selection in a
    // multi-selection list, else its check box if it has one, else it executes the item.
    if (key == YKeyReturn)
    {
        if (!IsValidIndex(CurrentItem))
            return 0;
        const uint8_t flags = GetItem(CurrentItem)->Flags;
        if (Flags.Get(MultiSelect))
            SetItemSelected(CurrentItem, (flags & YItemSelected) == 0, true);
        else if (Flags.Get(ItemChecks) && (flags & YItemHasCheckBox) != 0)
            ToggleItemCheck(CurrentItem, true);
        else
        {
            PostExecute();
            // Without a handler the key is reported as unhandled.
            return OnExecute.GetHandlerCount() > 0 ? 1 : 0;
        }
        return 1;
    }
    const int32_t target = KeyTarget(key, {message->x, message->y});
    // INT32_MIN stands for "no movement key". A negative target such as -1 is a real movement past
    // the start, and its key is consumed even though nothing moves.
    if (target != INT32_MIN)
    {
        ChooseItem(message, target);
        return 1;
    }
    if (key == YKeyLeft || key == YKeyRight)
        return 1;
    return YControl::ProcessMessage(message);
}

template <typename T>
void YListBoxT<T>::ChooseItem(YControlMessage* message, int32_t index)
{
    if (message->type == YControlMessageType::LeftUp || !IsValidIndex(index))
        return;
    // SetCurrentItem posts OnSelect only when the index changes, so choosing the current item
    // again is silent in a single-selection list.
    if (!Flags.Get(MultiSelect))
    {
        SetCurrentItem(index, true);
        return;
    }
    const bool command = (message->modifiers & YModifierCtrl) != 0;
    const bool shift = (message->modifiers & YModifierShift) != 0;
    // Choosing the row that is already current leaves the selection alone, so several selected
    // rows can be picked up by it and dragged together. Ctrl keeps the others selected as well.
    if (index != CurrentItem && !command)
        for (int32_t i = 0; i < GetItemCount(); ++i)
            GetItem(i)->Flags &= uint8_t(~YItemSelected);
    if (shift)
    {
        // The anchor can lie past the end after items were removed, because Actualise corrects
        // only CurrentItem; hence the test of each index.
        for (int32_t i = std::min(AnchorItem, index); i <= std::max(AnchorItem, index); ++i)
            if (IsValidIndex(i))
                GetItem(i)->Flags |= YItemSelected;
        InvalidateItem(CurrentItem);
        InvalidateItem(index);
        // Assigned directly because SetCurrentItem would move the anchor too. With the anchor at
        // 3, Shift on 6 selects 3 to 6, and Shift on 1 afterwards selects 1 to 3.
        CurrentItem = index;
        Invalidate();
    }
    else
    {
        T* item = GetItem(index);
        // Compares with the old CurrentItem, so SetCurrentItem may run only after this.
        if (command)
            item->Flags ^= YItemSelected;
        else if (index != CurrentItem)
            item->Flags |= YItemSelected;
        InvalidateItem(index);
        // Selections of other rows were cleared above: the whole list is repainted.
        Invalidate();
        SetCurrentItem(index, false);
    }
    // A multi-selection list posts one OnSelect per choice, even if no flag changed in the end.
    PostSelect();
}

// --- Dragging --------------------------------------------------------------------------------------------

template <typename T>
void YListBoxT<T>::MoveItemsTo(int32_t target)
{
    const int32_t count = GetItemCount();
    // Set on the first step of a drag only. Later steps change MoveTo, so going from 2 over 5 to 7
    // ends as the pair {2, 7}.
    if (MoveFrom < 0)
        MoveFrom = CurrentItem;
    if (Flags.Get(MultiSelect))
    {
        // Every selected item shifts by the distance the current one has to travel.
        const int32_t d = target - CurrentItem;
        if (d < 0)
        {
            // Upwards, the items are handled from the front, and `previous` keeps each behind the
            // one moved before it. With 1 and 3 selected, 3 current and target 1, d is -2: item 1
            // stops at 0 and item 3 goes to 1, so neither passes the other at the edge.
            int32_t previous = -1;
            for (int32_t i = 0; i < count; ++i)
                if ((GetItem(i)->Flags & YItemSelected) != 0)
                {
                    const int32_t to = std::clamp(std::max(i + d, previous + 1), 0, count - 1);
                    Items->MoveItem(i, to);
                    previous = to;
                }
        }
        else
        {
            // Downwards the order is reversed, so that a move doesn't displace selected items
            // still waiting. Among 6 items with 1 and 3 selected, 1 current and target 4, d is 3:
            // item 3 stops at 5, then item 1 goes to 4.
            int32_t next = count;
            for (int32_t i = count - 1; i >= 0; --i)
                if ((GetItem(i)->Flags & YItemSelected) != 0)
                {
                    const int32_t to = std::clamp(std::min(i + d, next - 1), 0, count - 1);
                    Items->MoveItem(i, to);
                    next = to;
                }
        }
    }
    else
        Items->MoveItem(CurrentItem, target);
    // Must follow the moves, which still need the old CurrentItem for the distance and the source.
    CurrentItem = AnchorItem = MoveTo = target;
    EnsureVisible(target);
    Invalidate();
    OnItemMoving.Call(YOnItemParams<YVector2DT<int>>{nullptr, this, {MoveFrom, MoveTo}});
}

template <typename T>
void YListBoxT<T>::EndPress()
{
    Pressed = false;
    // MoveFrom is negative unless a drag really moved something, so a simple click posts no
    // OnItemMoved. Resetting it makes a second call silent.
    if (MoveFrom >= 0)
    {
        OnItemMoved.Post(YOnItemParams<YVector2DT<int>>{nullptr, this, {MoveFrom, MoveTo}});
        MoveFrom = -1;
    }
}

template <typename T>
void YListBoxT<T>::DragDropFinished(YControl* /*target*/, YVector2DT<int> /*point*/, bool accepted)
{
    // Cleared before EndPress, which would otherwise post OnItemMoved for items another control
    // has taken.
    if (accepted)
        MoveFrom = -1;
    EndPress();
}

template <typename T>
int32_t YListBoxT<T>::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Flags.Get(ItemChecks) && GetItemCount() > 0)
    {
        const int32_t index = ItemFromPoint(point.x, point.y);
        // ItemFromPoint also gives a row for points beside or below the items, so the box itself
        // has to be tested for the point.
        if (IsValidIndex(index) && (GetItem(index)->Flags & YItemHasCheckBox) != 0 &&
            YListBoxDetail::Contains(GetCheckBoxRect(index), point))
            return int32_t((GetItem(index)->Flags & YItemEnabled) != 0 ? YStdCursor::Link : YStdCursor::No);
    }
    return YControl::GetCursor(point, custom);
}

// --- Selection and checks ----------------------------------------------------------------------------------

template <typename T>
void YListBoxT<T>::SetItemSelected(int32_t index, bool selected, bool post)
{
    if (!Flags.Get(MultiSelect) || !IsValidIndex(index))
        return;
    T* item = GetItem(index);
    // Setting what is already set causes neither a repaint nor an event. CurrentItem and the
    // anchor aren't touched in any case.
    if (((item->Flags & YItemSelected) != 0) == selected)
        return;
    item->Flags = selected ? uint8_t(item->Flags | YItemSelected) : uint8_t(item->Flags & ~YItemSelected);
    InvalidateItem(index);
    if (post)
        PostSelect();
}

template <typename T>
void YListBoxT<T>::SelectAll(bool selected, bool post)
{
    if (!Flags.Get(MultiSelect) || !Items)
        return;
    for (T* item : *Items)
        item->Flags = selected ? uint8_t(item->Flags | YItemSelected) : uint8_t(item->Flags & ~YItemSelected);
    // One event for the whole list, posted even if every item already had the requested state.
    if (post)
        PostSelect();
    Invalidate();
}

template <typename T>
int32_t YListBoxT<T>::GetFirstSelected()
{
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if ((GetItem(i)->Flags & YItemSelected) != 0)
            return i;
    return -1;
}

template <typename T>
void YListBoxT<T>::SetItemCheckState(int32_t index, int32_t state, bool post)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsValidIndex(index))
        return;
    T* item = GetItem(index);
    // The state is stored unshifted, so YItemCheckMask has to cover the lowest bits of Flags. A
    // state of 5 is stored as 2, a negative one as 0.
    const uint8_t check = uint8_t(YListBoxDetail::ClampCheck(state));
    // Neither YItemEnabled nor YItemHasCheckBox is looked at here: ToggleItemCheck tests the
    // first, LoadState the second.
    if ((item->Flags & YItemCheckMask) == check)
        return;
    item->Flags = uint8_t((item->Flags & ~YItemCheckMask) | check);
    InvalidateItem(index);
    if (post)
        PostItemCheck(item);
}

template <typename T>
void YListBoxT<T>::ToggleItemCheck(int32_t index, bool post)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsValidIndex(index))
        return;
    const uint8_t flags = GetItem(index)->Flags;
    // States 1 and 2 both go to 0, and 0 goes to 1, so toggling never produces 2.
    const int32_t next = (flags & YItemCheckMask) != 0 ? 0 : 1;
    // The item toggled decides for the whole selection: if it was unchecked, all selected and
    // enabled items become checked, including those that were checked already, so a mixed
    // selection ends up uniform.
    if (Flags.Get(MultiSelect) && (flags & YItemSelected) != 0)
        SetSelectedItemsCheckState(next, post);
    else if ((flags & YItemEnabled) != 0)
        SetItemCheckState(index, next, post);
}

template <typename T>
void YListBoxT<T>::SetSelectedItemsCheckState(int32_t state, bool post)
{
    if (!Flags.Get(MultiSelect) || !Items)
        return;
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        const uint8_t flags = GetItem(i)->Flags;
        // SetItemCheckState posts for itself, so there is one OnItemCheck per item whose state
        // really changes.
        if ((flags & YItemSelected) != 0 && (flags & YItemEnabled) != 0)
            SetItemCheckState(i, state, post);
    }
    Invalidate();
}

template <typename T>
int32_t YListBoxT<T>::FindTextInList(const ItemList* items, const YString& text)
{
    if (items == nullptr)
        return -1;
    // When several items share a text, the first one wins.
    for (int32_t i = 0; i < items->GetCount(); ++i)
        if ((*items)[i]->GetText().EqualsNoCase(text))
            return i;
    return -1;
}

template <typename T>
int32_t YListBoxT<T>::FindItemByText(const YString& text)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // An empty text is turned away here, although FindTextInList would match it with an empty row:
    // rows without text have no identity in the saved state.
    return text.IsEmpty() ? -1 : FindTextInList(Items.get(), text);
}

template <typename T>
bool YListBoxT<T>::SelectItemByText(const YString& text, bool post)
{
    int32_t index = -1;
    {
        // The inner block releases the read lock before SetCurrentItem asks for the write lock.
        YControlLocker locker(this, YERWLock::ModeRead);
        index = FindTextInList(Items.get(), text);
    }
    if (index < 0)
        return false;
    SetCurrentItem(index, post);
    // True also when the item was current already, in which case SetCurrentItem posts nothing.
    return true;
}

template <typename T>
void YListBoxT<T>::ClearMarks()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Afterwards a multi-selection list can have no selected item at all, until Actualise selects
    // the current one again.
    if (Items)
        for (T* item : *Items)
            item->Flags &= uint8_t(~(YItemCheckMask | YItemSelected));
}

// --- Saved state -------------------------------------------------------------------------------------------

template <typename T>
bool YListBoxT<T>::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    bool stored = YListBoxBase::SaveState(item);
    if (IsValidIndex(CurrentItem))
    {
        const YString text = GetItem(CurrentItem)->GetText();
        // An item without text is left out, since LoadState couldn't find it again.
        if (!text.IsEmpty())
        {
            item.SetAttribute(YString("selected"), text);
            stored = true;
        }
    }
    const bool checks = Flags.Get(ItemChecks);
    const bool multi = Flags.Get(MultiSelect);
    if (!checks && !multi)
        return stored;
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        const T* row = GetItem(i);
        const YString text = row->GetText();
        // A check state is saved only while ItemChecks is on, even if the item's flags still hold
        // one.
        const int32_t check = checks ? row->Flags & YItemCheckMask : 0;
        const bool selected = multi && (row->Flags & YItemSelected) != 0;
        // Unmarked rows need no entry: LoadState clears all marks first, so a missing entry means
        // unchecked and unselected.
        if (text.IsEmpty() || (check == 0 && !selected))
            continue;
        YXmlItem* sub = item.AddSubItem(YString("item"));
        sub->SetAttribute(YString("id"), text);
        if (check != 0)
            sub->SetAttributeInt(YString("check"), check);
        if (selected)
            sub->SetAttributeInt(YString("selected"), 1);
        stored = true;
    }
    return stored;
}

template <typename T>
void YListBoxT<T>::LoadState(YXmlItem& item)
{
    using namespace YListBoxDetail;
    YControlLocker locker(this, YERWLock::ModeWrite);
    YListBoxBase::LoadState(item);
    // Needed before the entries are applied, because only marked items were saved; marks from
    // before would otherwise survive.
    ClearMarks();
    if (!Items)
        return;
    // If no item has the saved text, the index is -1; SetCurrentItem ignores it and the current
    // item stays as it was.
    if (item.HasAttribute(YString("selected")))
        SetCurrentItem(FindItemByText(item.GetAttribute()), true);
    if (!Flags.Get(MultiSelect) && !Flags.Get(ItemChecks))
        return;
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = item.GetSubItemAt(i);
        // Sub-items with other names are passed over.
        if (sub->GetName() != YString("item"))
            continue;
        const int32_t index = FindItemByText(sub->GetAttribute(YString("id"), YString()));
        if (index < 0)
            continue;
        // A saved state is applied only if the item has a check box now; a missing "check" counts
        // as 0.
        if (Flags.Get(ItemChecks) && (GetItem(index)->Flags & YItemHasCheckBox) != 0)
            SetItemCheckState(index, ReadInt(*sub, "check", 0), true);
        // SetItemSelected returns at once unless MultiSelect is on, so no test is needed here.
        // Each item that becomes selected posts its own OnSelect.
        SetItemSelected(index, ReadInt(*sub, "selected", 0) != 0, true);
    }
}

template <typename T>
void YListBoxT<T>::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const bool multi = Flags.Get(MultiSelect);
    std::vector<const char*> lines{"<control>Left mouse button</control> selects an item. If you click on a "
                                   "check-box, the item will be checked/unchecked."};
    // Dragging is described only where it works: ProcessMessage moves items only with this flag
    // set.
    if (Flags.Get(ItemMovable))
        lines.push_back(
            "<control>Left mouse button drag</control> changes the order of items by moving selected "
            "item(s).");
    lines.push_back("<control>Mouse-wheel</control> scrolls the view.");
    lines.push_back(
        "<control>Arrow keys</control>, <control>page-up</control> and <control>page-down</control> "
        "move the selection.");
    lines.push_back("<control>Space</control> checks or unchecks selected item(s).");
    lines.push_back(
        "<control>Home</control> key selects the first item, <control>End</control> selects the last "
        "one.");
    if (multi)
    {
        lines.push_back("<control>Click with Ctrl</control> switches items selection state.");
        lines.push_back("<control>Click with Shift</control> selects all items from the clicked one to the "
                        "selected one.");
    }
    WriteHelp(item, multi ? "Multi-selection listbox" : "Listbox", lines);
}
