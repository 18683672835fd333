// YTreeControlT: the tree template's bodies: display order, rows, painting, input and saved state.
#pragma once

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YStyle.h"
#include "gui/lists/YTreeControlT.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <climits>

// Turns a linked tree of items into a scrollable column of rows and paints it. Display order is
// not stored: GetFirstItem, GetNextItem and GetPreviousItem derive it from links and open bits,
// and rows, indexes, hit tests and painting are walks along it. Selected and FirstVisible point
// into the tree, so they must be moved or cleared before the items they name go away. Actualise
// then lets UpdateRows recount the items, pull FirstVisible back to fill the window and set the
// scroll bar.
template <typename T>
YTreeControlT<T>::YTreeControlT(YControl* parent, const YString& id)
    : YListBoxBase(parent, id, true)
{
    Flags.Set(ShowRoot);
    Flags.Set(OwnsRoot);
    Flags.Clear(SinglePath);
    Flags.Clear(UpperCaseText);
    SetControlType(int32_t(YControlType::TreeControl));
    if (YStyle* style = GetEffectiveStyle())
        CheckBoxSize = style->GetMetric(int32_t(YStdMetric::TreeItemCheckBoxSize));
    SetStandardSize();
}

template <typename T>
YTreeControlT<T>::~YTreeControlT()
{
    if (Flags.Get(OwnsRoot))
        delete Root;
}

template <typename T>
void YTreeControlT<T>::LoadXml(YXmlItem& item)
{
    YListBoxBase::LoadXml(item);
    // The lowest bit decides: 1 shows the root, 2 hides it. Without the attribute the flag keeps
    // its value.
    if (item.HasAttribute(YString("showroot")))
        Flags.Set(ShowRoot, (item.GetAttribute().ToInteger() & 1) != 0);
}

template <typename T>
YVector2DT<int> YTreeControlT<T>::GetContentSize()
{
    YListBoxBase::GetContentSize();
    return {0, GetItemHeight() * MinVisibleRows};
}

template <typename T>
void YTreeControlT<T>::Initialize()
{
    YListBoxBase::Initialize();
    YControlLocker locker(this, YERWLock::ModeWrite);
    UpdateRows();
}

template <typename T>
void YTreeControlT<T>::Actualise()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    UpdateRows();
    Invalidate();
}

// --- Tree and display order ------------------------------------------------------------------------------

template <typename T>
void YTreeControlT<T>::SetRoot(T* root)
{
    // Setting the same root again must stop here, or an owned tree would be deleted and then kept
    // as the new root.
    if (root == Root)
        return;
    if (Flags.Get(OwnsRoot))
        delete Root;
    Root = root;
    Selected = FirstVisible = nullptr;
    if (Flags.Get(Initialized))
        Actualise();
}

// Deletes the tree whatever OwnsRoot says; to let go of a root that others own, use SetRoot with
// null.
template <typename T>
void YTreeControlT<T>::DeleteRoot()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    delete Root;
    Root = Selected = FirstVisible = nullptr;
    Invalidate();
}

template <typename T>
void YTreeControlT<T>::SetItemHeight(int32_t height)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (height == ItemHeight)
        return;
    ItemHeight = height;
    if (Flags.Get(Initialized))
    {
        Selected = FirstVisible = nullptr;
        Actualise();
    }
}

template <typename T>
T* YTreeControlT<T>::GetFirstItem()
{
    if (Root == nullptr)
        return nullptr;
    if (Flags.Get(ShowRoot))
        return Root;
    // A hidden root's children are the top rows whether or not its open bit is set, so they are
    // read here.
    Root->ReadChildren();
    return Root->Children.IsEmpty() ? nullptr : Root->Children[0];
}

// Steps into the first child of an open item, otherwise to the next sibling of the item or of its
// nearest ancestor that has one. With A open over B and C, and D after A, the order is A, B, C, D:
// C has no Next, so the climb reaches A and returns D.
template <typename T>
T* YTreeControlT<T>::GetNextItem(T* item)
{
    if (item == nullptr)
        return nullptr;
    if (item->IsOpen())
    {
        item->ReadChildren();
        if (!item->Children.IsEmpty())
            return item->Children[0];
    }
    for (T* x = item; x != nullptr; x = x->Parent)
        if (x->Next != nullptr)
            return x->Next;
    return nullptr;
}

// The reverse of GetNextItem: the parent for a first child, otherwise the last open descendant of
// the previous sibling. Below a hidden root the parent returned can be that root, which is not a
// row; FillRows checks for it.
template <typename T>
T* YTreeControlT<T>::GetPreviousItem(T* item)
{
    if (item == nullptr)
        return nullptr;
    T* p = item->Previous;
    if (p == nullptr)
        return item->Parent;
    while (p->IsOpen() && !p->IsEmpty())
    {
        p->ReadChildren();
        p = p->Children[p->Children.GetCount() - 1];
    }
    return p;
}

template <typename T>
T* YTreeControlT<T>::GetLastItem()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    T* last = GetFirstVisibleItem();
    for (T* next = GetNextItem(last); next != nullptr; next = GetNextItem(next))
        last = next;
    return last;
}

// A null FirstVisible means no position is chosen, and the first item is taken on the next call.
// Code that removes or closes the branch holding it can therefore just clear the pointer.
template <typename T>
T* YTreeControlT<T>::GetFirstVisibleItem()
{
    if (FirstVisible == nullptr)
        FirstVisible = GetFirstItem();
    return FirstVisible;
}

// Counts rows down from the content's top: with top 2 and height 16, y 40 gives 38 / 16 = 2, the
// third row. A y above the content gives the first visible item, one below the last item null.
template <typename T>
T* YTreeControlT<T>::GetItemAtY(int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const int32_t n = (y - GetContentRectangle().top) / GetItemHeight();
    T* item = GetFirstVisibleItem();
    for (int32_t i = 0; i < n && item != nullptr; ++i)
        item = GetNextItem(item);
    return item;
}

template <typename T>
int32_t YTreeControlT<T>::GetItemRow(T* item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    int32_t row = 0;
    // The limit lets through one row after the RowCount whole ones, so an item cut off at the
    // bottom still has a row and gets repainted.
    for (T* x = GetFirstVisibleItem(); x != nullptr && row <= RowCount; x = GetNextItem(x), ++row)
        if (x == item)
            return row;
    return -1;
}

template <typename T>
int32_t YTreeControlT<T>::GetItemRect(T* item, YRectT<int>& rect)
{
    const int32_t row = GetItemRow(item);
    if (row < 0)
        return -1;
    const YRectT<int> client = GetContentRectangle();
    const int32_t h = GetItemHeight();
    rect = {client.left, client.top + row * h, client.right, client.top + row * h + h - 1};
    return row;
}

// Counts from 0 over the whole display order. An item under a closed ancestor gives -1, which
// tells EnsureVisible that it must be uncovered.
template <typename T>
int32_t YTreeControlT<T>::GetItemIndex(T* item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    int32_t index = 0;
    for (T* x = GetFirstItem(); x != nullptr; x = GetNextItem(x), ++index)
        if (x == item)
            return index;
    return -1;
}

template <typename T>
T* YTreeControlT<T>::GetItemAtIndex(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    T* x = GetFirstItem();
    for (int32_t i = 0; i < index && x != nullptr; ++i)
        x = GetNextItem(x);
    return x;
}

// One walk finds the total, the index of FirstVisible and the rows from it to the end, capped at
// RowCount. With 10 items, FirstVisible at index 7 and 5 rows, FirstIndex is 7 and RowsFromFirst
// 3.
template <typename T>
int32_t YTreeControlT<T>::CountItems()
{
    FirstIndex = 0;
    // The negative start means FirstVisible has not been met, so items before it are not counted.
    // If the walk never meets it, the value stays negative and FillRows leaves the position alone.
    RowsFromFirst = INT32_MIN;
    int32_t number = 0;
    for (T* x = GetFirstItem(); x != nullptr; x = GetNextItem(x), ++number)
    {
        if (x == FirstVisible)
        {
            FirstIndex = number;
            RowsFromFirst = 1;
        }
        else if (RowsFromFirst > 0)
            ++RowsFromFirst;
    }
    RowsFromFirst = std::min(RowsFromFirst, RowCount);
    return number;
}

// Moves FirstVisible back while rows below the last item would stay empty: with RowsFromFirst 3 of
// 5 rows, two items back. It stops early at the start of the tree and does not step onto a hidden
// root.
template <typename T>
bool YTreeControlT<T>::FillRows()
{
    if (Root == nullptr || FirstVisible == nullptr || RowsFromFirst < 0)
        return false;
    bool moved = false;
    for (int32_t k = RowCount - RowsFromFirst; k > 0; --k)
    {
        T* previous = GetPreviousItem(FirstVisible);
        if (previous == nullptr || (previous == Root && !Flags.Get(ShowRoot)))
            break;
        FirstVisible = previous;
        moved = true;
    }
    return moved;
}

template <typename T>
void YTreeControlT<T>::UpdateRows()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const YRectT<int> client = GetContentRectangle();
    const int32_t height = client.bottom + 1 - client.top;
    if (height <= 0)
        return;
    bool setSelection = false;
    if (Selected == nullptr)
    {
        // This default selection is silent: OnSelect is not posted.
        Selected = GetFirstItem();
        setSelection = Selected != nullptr;
    }
    GetFirstVisibleItem();
    // A move of FirstVisible makes FirstIndex and RowsFromFirst out of date, so the count is
    // repeated until FillRows has nothing left to move.
    do
    {
        RowCount = height / GetItemHeight();
        if (RowCount == 0)
            return;
        ItemCount = CountItems();
    } while (FillRows());
    // Scrolls to the selection when it was just defaulted and until the rows have been shown once;
    // later updates keep the scroll position. EnsureVisible can re-enter UpdateRows through
    // SetFirstVisibleItem.
    if (setSelection || !m_rowsShown)
        EnsureVisible(Selected);
    m_rowsShown = m_rowsShown || Flags.Get(Initialized);
    // Positions are item indexes, which OnScrollBarChange turns back into items; with 10 items the
    // first argument is 9.
    SetScrollRange(std::max(ItemCount - 1, 0), FirstIndex, RowCount);
}

template <typename T>
void YTreeControlT<T>::EnsureVisible(T* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr)
        return;
    // A row already on screen needs no walk over the whole display order.
    const int32_t row = GetItemRow(item);
    if (row >= 0 && row < RowCount)
        return;
    const int32_t index = GetItemIndex(item);
    const int32_t d = index - FirstIndex;
    // An item under a closed ancestor (-1) or above the window becomes the top row;
    // SetFirstVisibleItem opens its ancestors.
    if (index < 0 || d < 0)
    {
        SetFirstVisibleItem(item);
        return;
    }
    if (d < RowCount)
        return;
    T* top = GetFirstVisibleItem();
    // Advances just far enough to put the item in the last whole row: with FirstIndex 4, index 12
    // and 5 rows, d is 8 and the top moves 4 items, showing 8 to 12.
    for (int32_t i = 0; i < d + 1 - RowCount; ++i)
    {
        T* next = GetNextItem(top);
        if (next == nullptr)
            break;
        top = next;
    }
    SetFirstVisibleItem(top);
}

template <typename T>
void YTreeControlT<T>::SetFirstVisibleItem(T* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const YRectT<int> client = GetContentRectangle();
    if (client.bottom + 1 - client.top <= 0 || item == nullptr || item == GetFirstVisibleItem() ||
        (item == Root && !Flags.Get(ShowRoot)))
        return;
    FirstVisible = item;
    // The ancestors must be open before Actualise, or the count would not meet the item.
    // UpdateRows may still move FirstVisible back to fill the window, so the item need not end up
    // on top.
    OpenParents(item, true, false);
    Actualise();
    OnScroll.Post(YOnNotifyParams{nullptr, this});
}

template <typename T>
void YTreeControlT<T>::SetSelectedItem(T* item, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == Selected)
        return;
    // Both the old and the new row need repainting. Nothing scrolls here; callers that want the
    // item on screen also call EnsureVisible.
    InvalidateItem(Selected);
    Selected = item;
    InvalidateItem(item);
    if (notify)
        OnSelect.Post(YOnNotifyParams{nullptr, this});
}

template <typename T>
void YTreeControlT<T>::InvalidateItem(T* item)
{
    YRectT<int> rect;
    if (item != nullptr && GetItemRect(item, rect) >= 0)
        InvalidateRect(rect);
}

template <typename T>
bool YTreeControlT<T>::IsBelow(const T* item, const T* ancestor)
{
    if (item == nullptr || ancestor == nullptr)
        return false;
    for (const T* x = item->Parent; x != nullptr; x = x->Parent)
        if (x == ancestor)
            return true;
    return false;
}

// Has to run before SetOpen(false), while the items below still exist and their Parent links can
// be followed. The selection moves without OnSelect.
template <typename T>
void YTreeControlT<T>::BeforeClosing(T* item)
{
    if (IsBelow(Selected, item))
        Selected = item;
    if (IsBelow(FirstVisible, item))
        FirstVisible = nullptr;
}

template <typename T>
void YTreeControlT<T>::ToggleOpen(T* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr || item->IsEmpty())
        return;
    if (item->IsOpen())
    {
        BeforeClosing(item);
        item->SetOpen(false);
    }
    else
    {
        item->SetOpen(true);
        item->ReadChildren();
        // The last child is brought in first and the item second, so the item wins when both do
        // not fit: with 5 rows and 8 children, the second call scrolls back up to it. IsEmpty is
        // asked again because reading may find no children.
        if (!item->IsEmpty())
            EnsureVisible(item->Children[item->Children.GetCount() - 1]);
        EnsureVisible(item);
    }
    Actualise();
    OnItemOpen.Post(YOnItemParams<T*>{nullptr, this, item});
}

template <typename T>
void YTreeControlT<T>::ToggleCheck(T* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr || (item->Flags & YItemEnabled) == 0)
        return;
    // State 0 becomes 1, while 1 and the third state, 2, both become 0.
    const int32_t next = (item->Flags & YItemCheckMask) == 0 ? 1 : 0;
    item->Flags = uint8_t((item->Flags & ~YItemCheckMask) | next);
    InvalidateItem(item);
    OnItemCheck.Post(YOnItemParams<T*>{nullptr, this, item});
}

template <typename T>
void YTreeControlT<T>::OpenItemPath(T* item, bool open, bool actualise)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr)
        return;
    if (!open)
        BeforeClosing(item);
    item->SetOpen(open);
    OpenParents(item, open, actualise);
}

// Goes from the nearest ancestor up to the root. When closing, a selection below climbs one level
// per step and ends on the root.
template <typename T>
void YTreeControlT<T>::OpenParents(T* item, bool open, bool actualise)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr)
        return;
    for (T* x = item->Parent; x != nullptr; x = x->Parent)
    {
        if (!open)
            BeforeClosing(x);
        x->SetOpen(open);
    }
    if (actualise)
        Actualise();
}

// Changes the descendants but not the item itself; null stands for the root. Opening reads
// children on the way, so a lazy tree is loaded in full, while closing reads nothing. SetAllOpen
// adds the lock and the row update.
template <typename T>
void YTreeControlT<T>::SetSubtreeOpen(T* item, bool open)
{
    if (item == nullptr)
        item = Root;
    if (item == nullptr)
        return;
    if (open)
        item->ReadChildren();
    for (T* child : item->Children)
    {
        // Children first: a lazy item discards its children when it closes.
        SetSubtreeOpen(child, open);
        if (!open)
            BeforeClosing(child);
        child->SetOpen(open);
    }
}

template <typename T>
void YTreeControlT<T>::SetAllOpen(T* item, bool open, bool actualise)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    SetSubtreeOpen(item, open);
    OpenParents(item != nullptr ? item : Root, open, actualise);
}

template <typename T>
void YTreeControlT<T>::RemoveItem(T* item, bool notify)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (item == nullptr)
        return;
    if (item == Root)
    {
        FirstVisible = nullptr;
        SetSelectedItem(nullptr, notify);
        if (Flags.Get(OwnsRoot))
            delete Root;
        Root = nullptr;
        Actualise();
        return;
    }
    if (Selected == item || IsBelow(Selected, item))
    {
        item->ReadChildren();
        // Chosen before RemoveChild, while the links around the item are intact. A first child
        // gives its parent, a childless item its previous sibling, an item with children the last
        // open row above it: with A open over A1, removing a leaf B selects A, removing a B with
        // children selects A1.
        T* before = item->Previous == nullptr ? item->Parent
                    : item->IsEmpty()         ? item->Previous
                                              : GetPreviousItem(item);
        SetSelectedItem(before, notify);
    }
    if (FirstVisible == item || IsBelow(FirstVisible, item))
        FirstVisible = nullptr;
    if (item->Parent != nullptr)
        item->Parent->RemoveChild(item);
    Actualise();
}

// --- Geometry and painting --------------------------------------------------------------------------------

template <typename T>
int32_t YTreeControlT<T>::RowLevel(const T* item) const
{
    return item->Level + (Flags.Get(ShowRoot) ? 1 : 0);
}

// Left edge of a row's check box or content; the Indent-wide column before it holds the lines and
// expand mark. With a client left of 0 and the default sizes, level 2 gives 2 + 2 * 14 = 30.
// PaintItem repeats this sum and must agree with it.
template <typename T>
int32_t YTreeControlT<T>::ContentX(const T* item)
{
    return GetContentRectangle().left + LeftMargin + RowLevel(item) * Indent;
}

// The row's top is counted from the content's top. The box is centred: height 16 and size 13 give
// 8 - 6 = 2, so it covers 2 to 14 within the row.
template <typename T>
YRectT<int> YTreeControlT<T>::GetCheckBoxRect(T* item, int32_t rowTop)
{
    const int32_t x0 = ContentX(item);
    const int32_t y0 = GetContentRectangle().top + rowTop + GetItemHeight() / 2 - CheckBoxSize / 2;
    return {x0, y0, x0 + CheckBoxSize - 1, y0 + CheckBoxSize - 1};
}

template <typename T>
T* YTreeControlT<T>::HitTestCheckBox(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Root == nullptr || !Flags.Get(ItemChecks))
        return nullptr;
    T* item = GetItemAtY(point.y);
    if (item == nullptr || (item->Flags & YItemHasCheckBox) == 0)
        return nullptr;
    const int32_t x = ContentX(item);
    return point.x >= x && point.x <= x + CheckBoxSize ? item : nullptr;
}

template <typename T>
T* YTreeControlT<T>::HitTestExpandMark(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    T* item = GetItemAtY(point.y);
    if (item == nullptr || item->IsEmpty())
        return nullptr;
    // The hit area is the whole indent column, wider than the mark: 16 to 30 for level 2 with a
    // client left of 0 and the default sizes.
    const int32_t x1 = GetContentRectangle().left + LeftMargin + (RowLevel(item) - 1) * Indent;
    return point.x >= x1 && point.x <= x1 + Indent ? item : nullptr;
}

template <typename T>
void YTreeControlT<T>::Paint(YDrawer& drawer)
{
    if (Root == nullptr)
        return;
    YDrawerClipper clipper(drawer);
    const YRectT<int> client = GetContentRectangle();
    clipper.SetClip(client, true);
    if (clipper.IsEmpty())
        return;
    const YRectT<int> clip = drawer.GetClipRect();
    const int32_t h = GetItemHeight();
    // With height 16, a clip from 40 to 70 below the client's top covers rows 2 to 4. Rows above
    // it are still walked, since the walk must pass them to reach the first painted one.
    const int32_t firstRow = (clip.top - client.top) / h;
    const int32_t lastRow = (clip.bottom - client.top) / h;
    T* item = GetFirstVisibleItem();
    for (int32_t row = 0; row <= lastRow && item != nullptr; ++row, item = GetNextItem(item))
    {
        if (row < firstRow)
            continue;
        const YRectT<int> rect{client.left + 2, client.top + row * h, client.right - 2,
                               client.top + row * h + h - 1};
        clipper.SetClip({std::max(clip.left, rect.left), std::max(clip.top, rect.top),
                         std::min(clip.right, rect.right), std::min(clip.bottom, rect.bottom)},
                        true);
        if (!clipper.IsEmpty())
            PaintItem(drawer, rect, client, item);
    }
}

template <typename T>
void YTreeControlT<T>::PaintItem(YDrawer& drawer, const YRectT<int>& row, const YRectT<int>& client, T* item)
{
    YStyle* style = GetEffectiveStyle();
    uint8_t state = GetState();
    if ((item->Flags & YItemEnabled) == 0)
        state = uint8_t(state & ~1);
    // The old state is put back at the end, so the next row does not inherit the one set for this
    // item.
    const uint8_t savedState = drawer.GetPaintState();
    drawer.SetPaintState(state);
    uint32_t flags = item->Flags;
    if (item == Selected && (item->Flags & YItemEnabled) != 0)
        flags |= YItemSelected;
    if (style != nullptr)
        style->PaintItemBackground(this, drawer, row, flags, item == Selected);
    const int32_t level = RowLevel(item);
    const int32_t contentX = client.left + LeftMargin + level * Indent;
    int32_t left = contentX;
    const bool checkBox = Flags.Get(ItemChecks) && (item->Flags & YItemHasCheckBox) != 0;
    const YRectT<int> box = GetCheckBoxRect(item, row.top - client.top);
    if (checkBox)
        left = box.right + CheckBoxMargin;
    if (Lines != 0 && style != nullptr)
    {
        int32_t lx = client.left + LeftMargin + (level - 1) * Indent + LineOffset;
        const int32_t my = (row.top + row.bottom) / 2;
        // The vertical line runs through the row when a sibling follows and stops at the middle
        // otherwise, forming a corner.
        style->PaintTreeLine(this, drawer, {lx, row.top}, {lx, item->Next != nullptr ? row.bottom : my});
        style->PaintTreeLine(this, drawer, {lx, my}, {contentX - LineGap, my});
        if (!item->IsEmpty())
        {
            const YRectT<int> mark{lx - ExpandMarkSize / 2, my - ExpandMarkSize / 2,
                                   lx - ExpandMarkSize / 2 + ExpandMarkSize,
                                   my - ExpandMarkSize / 2 + ExpandMarkSize};
            style->PaintTreeExpander(this, drawer, mark, lx, my, item->IsOpen());
        }
        // Each step left is one ancestor's column, whose line passes through this row just when
        // that ancestor has a later sibling. A hidden root has no column, so the walk stops before
        // it.
        for (T* a = item->Parent; a != nullptr && (a != Root || Flags.Get(ShowRoot)); a = a->Parent)
        {
            lx -= Indent;
            if (a->Next != nullptr)
                style->PaintTreeLine(this, drawer, {lx, row.top}, {lx, row.bottom});
        }
    }
    YPaintContent(item->GetContent(), drawer, {left, row.top, row.right, row.bottom});
    if (checkBox && style != nullptr)
        style->PaintItemCheck(this, drawer, int32_t(item->Flags & YItemCheckMask), box);
    drawer.SetPaintState(savedState);
}

#include "gui/lists/YTreeControlTInput.h"
