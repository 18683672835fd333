// YListBoxT: the template's bodies: geometry, scrolling, painting, input, selection, checks and state.
#pragma once

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YDrawerClipper.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YStyle.h"
#include "gui/lists/YListBoxT.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <climits>

namespace YListBoxDetail
{
// Edges are inclusive on all four sides: {0, 0, 9, 9} contains (9, 9) but not (10, 9). The {0, 0,
// -1, -1} that GetItemRect returns for a row off screen therefore contains no point.
inline bool Contains(const YRectT<int>& r, YVector2DT<int> p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
// Rectangles that don't overlap give a result whose right is below its left, or bottom below its
// top; Paint relies on the clipper to see that as empty.
inline YRectT<int> Intersect(const YRectT<int>& a, const YRectT<int>& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
// An integer attribute clamped to 32 bits; `fallback` when absent.
inline int32_t ReadInt(YXmlItem& item, const char* name, int32_t fallback)
{
    // GetAttribute() without a name reads the attribute that HasAttribute has just looked up, so
    // no other lookup may come between the two calls.
    if (!item.HasAttribute(YString(name)))
        return fallback;
    // The clamp runs on 64 bits before narrowing: 5000000000 becomes INT32_MAX instead of wrapping
    // to an unrelated number.
    return int32_t(std::clamp<int64_t>(item.GetAttribute().ToInteger(), INT32_MIN, INT32_MAX));
}
// The check box of a row: a `size` square `margin` from the row's left edge, centred on the row's height
// (the row is as high as its fixed height or its content).
inline YRectT<int> CheckBoxInRow(const YRectT<int>& row, int32_t size, int32_t margin)
{
    const int32_t left = row.left + margin;
    // Both edges belong to the row, hence the + 1 in its height. A row from 10 to 29 with a
    // 13-pixel box gives 10 + 10 - 6 = 14, so the box covers 14 to 26. A box higher than its row
    // starts above the row.
    const int32_t top = row.top + (row.bottom - row.top + 1) / 2 - size / 2;
    return {left, top, left + size - 1, top + size - 1};
}
// A check state from outside: 0 to 2, larger values stored as 2.
inline int32_t ClampCheck(int32_t state)
{
    return std::clamp(state, 0, 2);
}
} // namespace YListBoxDetail

template <typename T>
YListBoxT<T>::YListBoxT(YControl* parent, const YString& id)
    : YListBoxBase(parent, id, false)
{
    for (int bit : {MultiSelect, SelectOnMove, ItemMovable, SkipDisabledItems, DragItems})
        Flags.Clear(bit);
    // The destructor reads this flag: while it is set, the list is destroyed with its items still
    // in it; when it is clear, the list is emptied first.
    Flags.Set(OwnsItems);
    SetControlType(int32_t(YControlType::ListBox));
    SetStandardSize();
}

template <typename T>
YListBoxT<T>::~YListBoxT()
{
    if (Items && !Flags.Get(OwnsItems))
        Items->Clear(true, true);
    Items.reset();
}

template <typename T>
void YListBoxT<T>::LoadXml(YXmlItem& item)
{
    using namespace YListBoxDetail;
    YListBoxBase::LoadXml(item);
    // An absent attribute leaves its flag as it was. Only the lowest bit of the number counts, so
    // 1 and 3 switch the flag on while 0 and 2 switch it off.
    for (auto [name, bit] :
         {std::pair{"multiselect", int(MultiSelect)}, std::pair{"selectonmove", int(SelectOnMove)},
          std::pair{"itemmovable", int(ItemMovable)}})
        if (item.HasAttribute(YString(name)))
            Flags.Set(bit, (item.GetAttribute().ToInteger() & 1) != 0);
    // Rows and columns divide by these: a description cannot make them smaller than 1.
    ColumnCount = std::max(ReadInt(item, "columncount", ColumnCount), 1);
    ColumnWidth = std::max(ReadInt(item, "columnwidth", ColumnWidth), 1);
    // Read after both column values because SetComputeColumnCount can run Actualise at once on an
    // initialised list, and that divides by ColumnWidth or ColumnCount.
    if (item.HasAttribute(YString("computecolumncount")))
        SetComputeColumnCount((item.GetAttribute().ToInteger() & 1) != 0);
    // This is an index, unlike the "selected" of the saved state, which is the item's text.
    // SetCurrentItem ignores an index outside the list, so the attribute has no effect while there
    // are no items. No OnSelect is posted.
    if (item.HasAttribute(YString("selected")))
        SetCurrentItem(ReadInt(item, "selected", 0), false);
}

template <typename T>
YVector2DT<int> YListBoxT<T>::GetContentSize()
{
    YListBoxBase::GetContentSize();
    // With a 13-pixel check box, a margin of 2 and 3 columns the width is (13 + 4) * 3 = 51. The
    // items' own content plays no part in it.
    return {(GetCheckBoxSize() + 2 * CheckBoxMargin) * ColumnCount, GetItemHeight() * MinVisibleRows};
}

template <typename T>
void YListBoxT<T>::Initialize()
{
    YListBoxBase::Initialize();
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Setters such as SetItemHeight only store their value before initialisation; this call is
    // what brings those values into the layout.
    Actualise();
}

// --- Items ------------------------------------------------------------------------------------------

template <typename T>
void YListBoxT<T>::EnsureItemList()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Items)
        Items = std::make_unique<ItemList>();
}

template <typename T>
void YListBoxT<T>::AddItem(T* item)
{
    // EnsureItemList and Actualise take the write lock again inside this one, so the code relies
    // on the lock nesting within a thread.
    YControlLocker locker(this, YERWLock::ModeWrite);
    EnsureItemList();
    // The item must not be null: layout, painting and input read its Flags without a test.
    Items->Add(item);
    Actualise();
}

template <typename T>
void YListBoxT<T>::RemoveItemAt(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsValidIndex(index))
        return;
    Items->RemoveAt(index);
    // Actualise pulls CurrentItem back into range: with 5 items and the last one (4) current,
    // removing a row leaves 4 items and CurrentItem becomes 3.
    Actualise();
}

template <typename T>
void YListBoxT<T>::RemoveItem(T* item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // There is no test for "not found" here, because RemoveItemAt rejects an index outside the
    // list.
    if (Items)
        RemoveItemAt(Items->IndexOf(item));
}

template <typename T>
void YListBoxT<T>::ClearItems()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Items)
        Items->Clear();
    // Runs even without a list, in which case it resets the scroll range and repaints. With an
    // emptied list CurrentItem ends at 0, which IsValidIndex then refuses.
    Actualise();
}

// --- Geometry ---------------------------------------------------------------------------------------

template <typename T>
int32_t YListBoxT<T>::GetItemContentHeight(int32_t index)
{
    if (!IsValidIndex(index))
        return 0;
    const YRectT<int> content = GetContentRectangle();
    int32_t width = content.right - content.left + 1;
    T* item = GetItem(index);
    // The box and a margin on each side are taken off the width before measuring: 200 pixels with
    // a 13-pixel box and a margin of 2 leave 183 for the content.
    if (Flags.Get(ItemChecks) && (item->Flags & YItemHasCheckBox) != 0)
        width -= 2 * CheckBoxMargin + GetCheckBoxSize();
    return MeasureContentHeight(item->GetContent(), width);
}

// Fills each column from top to bottom before starting the next. With content from 0 to 99, two
// columns and rows 40 high, rows 0 and 1 go at 0 and 40; row 2 would end at 119, so it opens
// column 1 at 0, with row 3 at 40. Row 4 would start at 80 and end at 119, and with no column left
// it is visited with `whole` false and ends the walk.
template <typename T>
template <typename TVisit>
void YListBoxT<T>::WalkContentRows(int32_t first, TVisit&& visit)
{
    const YRectT<int> content = GetContentRectangle();
    const int32_t count = GetItemCount();
    int32_t column = 0;
    int32_t y = content.top;
    for (int32_t i = std::max(first, 0); i < count;)
    {
        const int32_t height = GetItemContentHeight(i);
        const bool fits = y + height - 1 <= content.bottom;
        // The index stays put, so the same row is tried again at the top of the next column. A row
        // higher than a column passes through to the last one and is placed there in part; the
        // loop ends because each retry uses up a column.
        if (!fits && column < ColumnCount - 1)
        {
            ++column;
            y = content.top;
            continue;
        }
        if (!visit(Placed{i, column, y, height, fits}) || !fits)
            return;
        y += height;
        ++i;
    }
}

template <typename T>
YRectT<int> YListBoxT<T>::GetItemRect(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YRectT<int> none{0, 0, -1, -1};
    // The range comes from the last UpdateScrollInfo, so VisibleCount must be current before a
    // rectangle is asked for. The item count isn't compared: with fixed rows an index past the
    // last item can still get a rectangle, and InvalidateItem and Paint bound the index
    // themselves.
    if (GetItemCount() == 0 || index < FirstVisible || index >= FirstVisible + VisibleCount)
        return none;
    const YRectT<int> content = GetContentRectangle();
    if (HasFixedRows())
    {
        if (VisibleRows == 0)
            return none;
        // Rows run across the columns first. With 3 columns 50 wide, rows 20 high, content at (0,
        // 0) and FirstVisible 6, item 10 has k = 4: column 1, row 1, so {50, 20, 99, 39}.
        const int32_t k = index - FirstVisible;
        const int32_t height = GetItemHeight();
        const int32_t left = content.left + (k % ColumnCount) * ColumnWidth;
        const int32_t top = content.top + (k / ColumnCount) * height;
        return {left, top, left + ColumnWidth - 1, top + height - 1};
    }
    YRectT<int> rect = none;
    if (ColumnCount < 1)
        return rect;
    // No positions are kept, so every lookup measures the rows from FirstVisible up to the wanted
    // one. A row the walk doesn't reach leaves the rectangle empty.
    WalkContentRows(FirstVisible,
                    [&](const Placed& p)
                    {
                        if (p.index != index)
                            return true;
                        const int32_t x = content.left + p.column * ColumnWidth;
                        rect = {x, p.top, x + ColumnWidth - 1, p.top + p.height - 1};
                        return false;
                    });
    return rect;
}

template <typename T>
YRectT<int> YListBoxT<T>::GetCheckBoxRect(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YRectT<int> row = GetItemRect(index);
    if (row.IsEmpty())
        return row;
    // Whether the item has a check box at all isn't tested here; HandleButton and GetCursor check
    // ItemChecks and YItemHasCheckBox before they use the result.
    return YListBoxDetail::CheckBoxInRow(row, GetCheckBoxSize(), CheckBoxMargin);
}

template <typename T>
int32_t YListBoxT<T>::ItemFromPoint(int32_t x, int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const int32_t count = GetItemCount();
    if (count == 0)
        return -1;
    const YRectT<int> content = GetContentRectangle();
    // Points left or right of the columns count as the nearest column. ColumnWidth must not be 0;
    // LoadXml and Actualise keep it at 1 or more.
    const int32_t column = std::clamp((x - content.left) / ColumnWidth, 0, ColumnCount - 1);
    const int32_t dy = y - content.top;
    int32_t index = 0;
    // Points above or below the content give rows beyond the visible ones, which lets a drag
    // scroll. Fixed rows, 3 columns, height 20, FirstVisible 6: dy = 45 in column 1 gives 2 * 3 +
    // 1 + 6 = 13. Content-sized rows estimate the distance with the first visible row's height:
    // FirstVisible 10, VisibleCount 5 and a point 30 below with height 20 give 15 + 1 = 16.
    if (HasFixedRows())
        index = (dy / GetItemHeight()) * ColumnCount + column + FirstVisible;
    else if (dy < 0)
        index = FirstVisible + dy / std::max(GetItemContentHeight(FirstVisible), 1);
    else if (y > content.bottom)
        index = FirstVisible + VisibleCount +
                (y - content.bottom) / std::max(GetItemContentHeight(FirstVisible), 1);
    else
    {
        // `found` is the row under the point, `after` the one following the last whole row passed
        // in the point's column, and `reached` the row at which the walk left that column, or the
        // item count if it ran out of rows.
        int32_t found = -1;
        int32_t after = -1;
        int32_t reached = count;
        WalkContentRows(FirstVisible,
                        [&](const Placed& p)
                        {
                            if (p.column < column)
                                return true;
                            if (p.column > column || !p.whole)
                            {
                                reached = p.index;
                                return false;
                            }
                            // Rows in a column touch each other and come from top to bottom, so
                            // the first whose lower edge lies below the point is the one that
                            // holds it.
                            if (dy < p.top - content.top + p.height)
                            {
                                found = p.index;
                                return false;
                            }
                            after = p.index + 1;
                            return true;
                        });
        if (found >= 0)
            index = found;
        else
            index = (after >= 0 ? after : reached) + (column == ColumnCount - 1 ? 1 : 0);
    }
    // With items present the result is a valid index even for a point far outside, so callers that
    // care must test separately whether the point really lies in the content or the row.
    return std::clamp(index, 0, count - 1);
}

// --- Scrolling ----------------------------------------------------------------------------------------

template <typename T>
void YListBoxT<T>::UpdateScrollInfo()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int32_t count = GetItemCount();
    if (count == 0)
    {
        VisibleCount = FullyVisibleCount = 0;
        ResetScrollRange();
        return;
    }
    const YRectT<int> content = GetContentRectangle();
    int32_t maximum = count - 1;
    if (HasFixedRows())
    {
        const int32_t height = GetItemHeight();
        const int32_t space = content.bottom - content.top + 1;
        // Content 105 high with rows of 20 in 2 columns gives VisibleRows 5 and FullyVisibleCount
        // 10; the 5 pixels left over show a cut row, so VisibleCount is 12.
        VisibleRows = std::max(space / height, 0);
        FullyVisibleCount = VisibleRows * ColumnCount;
        VisibleCount = FullyVisibleCount + (space > 0 && space % height != 0 ? ColumnCount : 0);
        // The end of the range is rounded up to whole rows: 7 items in 3 columns give 9 / 3 * 3 =
        // 9, and 6 items give 6.
        if (ColumnCount > 1)
            maximum = (count - 1 + ColumnCount) / ColumnCount * ColumnCount;
    }
    else
    {
        int32_t lastIndex = -1;
        int32_t lastBottom = content.top - 1;
        // Lays the rows out from a trial first row and overwrites both counts, so a caller that
        // rejects the trial must restore them itself.
        auto fill = [&](int32_t first)
        {
            VisibleCount = FullyVisibleCount = 0;
            lastIndex = -1;
            WalkContentRows(first,
                            [&](const Placed& p)
                            {
                                ++VisibleCount;
                                FullyVisibleCount += p.whole ? 1 : 0;
                                lastIndex = p.index;
                                lastBottom = p.top + p.height - 1;
                                return true;
                            });
        };
        fill(FirstVisible);
        // With the last item already in view there may be blank space after it, which is filled by
        // moving FirstVisible back.
        if (lastIndex == count - 1)
        {
            if (ColumnCount <= 1)
            {
                // With 50 pixels free and earlier rows 20 high, two rows are pulled in and the
                // third no longer fits in the remaining 10. If the last row is cut, the space is
                // negative and the loop stops at once.
                int32_t space = content.bottom - lastBottom;
                while (FirstVisible > 0)
                {
                    const int32_t height = GetItemContentHeight(FirstVisible - 1);
                    if (height > space)
                        break;
                    space -= height;
                    --FirstVisible;
                    ++VisibleCount;
                    ++FullyVisibleCount;
                }
            }
            else
                while (FirstVisible > 0)
                {
                    // One row more at the front can shift the breaks of all columns, so heights
                    // can't simply be added up. The layout is repeated from one row earlier and
                    // kept only while the last item is still placed and no row is cut.
                    const int32_t visible = VisibleCount;
                    const int32_t fully = FullyVisibleCount;
                    fill(FirstVisible - 1);
                    if (lastIndex != count - 1 || FullyVisibleCount != VisibleCount)
                    {
                        VisibleCount = visible;
                        FullyVisibleCount = fully;
                        break;
                    }
                    --FirstVisible;
                }
        }
        // A single row higher than the window would count as 0 fully visible rows; 1 keeps the
        // page size usable for scrolling.
        FullyVisibleCount = std::max(FullyVisibleCount, 1);
        VisibleCount = std::max(VisibleCount, FullyVisibleCount);
    }
    FirstVisible = SetScrollRange(maximum, FirstVisible, FullyVisibleCount);
}

template <typename T>
void YListBoxT<T>::SetFirstVisible(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int32_t count = GetItemCount();
    if (count == 0)
        return;
    int32_t value = index;
    if (ColumnCount <= 1 || !HasFixedRows())
    {
        // With 20 items and 8 fully visible, index 15 becomes 12 so that the last page is full. A
        // list shorter than a page gives a negative value, which the clamp below turns into 0.
        if (index + FullyVisibleCount > count)
            value = count - FullyVisibleCount;
    }
    else
    {
        // FirstVisible must start a row, or items would change columns while scrolling. With 20
        // items, 3 columns and 12 fully visible, index 13 aligns to 12; 12 + 12 exceeds 23, so it
        // becomes 11 / 3 * 3 = 9.
        value = index / ColumnCount * ColumnCount;
        if (value + FullyVisibleCount > count + ColumnCount)
            value = (count + ColumnCount - FullyVisibleCount) / ColumnCount * ColumnCount;
    }
    value = std::clamp(value, 0, count - 1);
    if (value == FirstVisible)
        return;
    // Stored before UpdateScrollInfo, which lays the rows out from it and may move it back again.
    FirstVisible = value;
    Invalidate();
    UpdateScrollInfo();
    PostScroll();
}

template <typename T>
void YListBoxT<T>::EnsureVisible(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int32_t count = GetItemCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (FullyVisibleCount == 0)
    {
        SetFirstVisible(index);
        return;
    }
    if (index < FirstVisible)
        SetFirstVisible(index);
    else if (index >= FirstVisible + FullyVisibleCount)
    {
        // With 5 rows in view, index 9 gives a first row of 5. That is only an estimate:
        // content-sized rows may fit in smaller numbers at the new place, and fixed columns round
        // the value down.
        SetFirstVisible(index + 1 - FullyVisibleCount);
        const int32_t step = HasFixedRows() ? ColumnCount : 1;
        // With 3 columns and 12 fully visible, index 13 asks for 2, which aligns to 0 and still
        // hides the item; one step of 3 shows items 3 to 14. `before` ends the loop when
        // SetFirstVisible can advance no further.
        for (int32_t before = -1;
             index >= FirstVisible + FullyVisibleCount && FullyVisibleCount >= 1 && FirstVisible > before;)
        {
            before = FirstVisible;
            SetFirstVisible(FirstVisible + step);
        }
    }
    else
        return;
    Invalidate();
}

template <typename T>
void YListBoxT<T>::InvalidateItem(int32_t index)
{
    if (!IsValidIndex(index))
        return;
    const YRectT<int> rect = GetItemRect(index);
    if (!rect.IsEmpty())
        InvalidateRect(rect);
}

template <typename T>
void YListBoxT<T>::SetCurrentItem(int32_t index, bool post)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsValidIndex(index) || index == CurrentItem)
        return;
    // The old row has to be invalidated while CurrentItem still names it. Content-sized rows
    // repaint just the old and new rows here; EnsureVisible repaints everything if it has to
    // scroll.
    if (HasFixedRows())
        Invalidate();
    else
        InvalidateItem(CurrentItem);
    CurrentItem = AnchorItem = index;
    if (!HasFixedRows())
        InvalidateItem(index);
    EnsureVisible(index);
    if (post)
        PostSelect();
}

template <typename T>
void YListBoxT<T>::SetItemHeight(int32_t height)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (height == ItemHeight)
        return;
    ItemHeight = height;
    if (Flags.Get(Initialized))
        Actualise();
}

template <typename T>
void YListBoxT<T>::SetComputeColumnCount(bool on)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(ComputeColumnCount) == on)
        return;
    Flags.Set(ComputeColumnCount, on);
    if (Flags.Get(Initialized))
        Actualise();
}

template <typename T>
void YListBoxT<T>::SelectItem(int32_t index, bool post)
{
    if (!Flags.Get(MultiSelect))
    {
        SetCurrentItem(index, post);
        return;
    }
    if (!IsValidIndex(index))
        return;
    // Both steps are silent so that the whole change posts a single OnSelect. SetCurrentItem does
    // nothing for the row already current, but the loop still deselects the others.
    SetCurrentItem(index, false);
    for (int32_t i = 0; i < GetItemCount(); ++i)
        SetItemSelected(i, i == index, false);
    if (post)
        PostSelect();
}

template <typename T>
void YListBoxT<T>::Actualise()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Items)
    {
        ResetScrollRange();
        Invalidate();
        return;
    }
    const int32_t count = Items->GetCount();
    CurrentItem = std::max(CurrentItem, 0);
    // Looks only forward. With 4 items, current 2 and items 2 and 3 disabled, CurrentItem reaches
    // 4 and is then set to 3, the last item, although that one is disabled.
    if (Flags.Get(SkipDisabledItems))
        while (CurrentItem < count && (GetItem(CurrentItem)->Flags & YItemEnabled) == 0)
            ++CurrentItem;
    if (CurrentItem >= count)
        CurrentItem = std::max(count - 1, 0);
    const YRectT<int> content = GetContentRectangle();
    const int32_t width = content.right + 1 - content.left;
    // One of the two values follows from the other: in 200 pixels, a width of 60 gives 3 columns,
    // while a fixed count of 3 gives a width of 66. This must precede UpdateScrollInfo, whose
    // counts depend on ColumnCount.
    if (Flags.Get(ComputeColumnCount))
        ColumnCount = std::max(width / ColumnWidth, 1);
    else
        ColumnWidth = std::max(width / ColumnCount, 1);
    UpdateScrollInfo();
    // A multi-selection list with items always leaves here with at least one selected; the flag is
    // set directly, so no OnSelect is posted.
    if (Flags.Get(MultiSelect) && count > 0 && GetFirstSelected() < 0)
        GetItem(CurrentItem)->Flags |= YItemSelected;
    Invalidate();
}

// --- Painting -------------------------------------------------------------------------------------------

template <typename T>
void YListBoxT<T>::Paint(YDrawer& drawer)
{
    if (!Items)
        return;
    YDrawerClipper clipper(drawer);
    const YRectT<int> content = GetContentRectangle();
    clipper.SetClip(content, true);
    if (clipper.IsEmpty() || VisibleCount < 1 || FirstVisible < 0)
        return;
    for (int32_t i = FirstVisible; i < FirstVisible + VisibleCount && i < Items->GetCount(); ++i)
    {
        const YRectT<int> row = GetItemRect(i);
        // Content-sized rows that fill the window exactly still have one more row placed just
        // below it: rows of 50 in 0 to 99 put the third at 100.
        if (row.top > content.bottom)
            break;
        if (row.IsEmpty())
            continue;
        // Each row gets its own clip so that its content can't spill over its neighbours, nor a
        // cut row over the edge of the list.
        clipper.SetClip(YListBoxDetail::Intersect(row, content), true);
        if (!clipper.IsEmpty())
            PaintItem(drawer, row, i);
    }
}

template <typename T>
void YListBoxT<T>::PaintItem(YDrawer& drawer, const YRectT<int>& rect, int32_t index)
{
    YStyle* style = GetEffectiveStyle();
    T* item = GetItem(index);
    // Works on a copy: in a single-selection list "selected" is simply the current item, so the
    // bit is added for painting and never stored in the item.
    uint32_t flags = item->Flags;
    const bool current = index == CurrentItem;
    if (current && !Flags.Get(MultiSelect))
        flags |= YItemSelected;
    uint8_t state = GetState();
    if ((flags & YItemEnabled) == 0)
        state = uint8_t(state & ~1);
    const uint8_t savedState = drawer.GetPaintState();
    drawer.SetPaintState(state);
    int32_t left = rect.left;
    if (style != nullptr)
        style->PaintItemBackground(this, drawer, rect, flags, current);
    if (Flags.Get(ItemChecks) && (flags & YItemHasCheckBox) != 0)
    {
        // From the row in hand: finding the row again would walk and measure the rows above it.
        const YRectT<int> box = YListBoxDetail::CheckBoxInRow(rect, GetCheckBoxSize(), CheckBoxMargin);
        if (style != nullptr)
            style->PaintItemCheck(this, drawer, int32_t(flags & YItemCheckMask), box);
        // Content starts right of the box, even when there is no style to draw it; a row without a
        // box uses its full width.
        left = box.right + CheckBoxMargin;
    }
    PaintItemContent(drawer, item->GetContent(), {left, rect.top, rect.right, rect.bottom}, state, index);
    drawer.SetPaintState(savedState);
}

template <typename T>
void YListBoxT<T>::PaintItemContent(YDrawer& drawer, const YContent& content, const YRectT<int>& rect,
                                    uint8_t state, int32_t /*index*/)
{
    const uint8_t saved = drawer.GetPaintState();
    drawer.SetPaintState(state);
    YPaintContent(content, drawer, {rect.left + 2, rect.top, rect.right - 2, rect.bottom});
    drawer.SetPaintState(saved);
}
