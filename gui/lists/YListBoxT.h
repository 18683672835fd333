// YListBoxT: the list-box template over an item type: columns, scrolling, painting, input and state.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YVector2DT.h"
#include "gui/lists/YListBoxBase.h"
#include "gui/lists/YListBoxItem.h"

#include <cstdint>
#include <memory>

// A scrolling column (or columns) of rows over items of type T, which supplies `uint8_t Flags` (the
// YListItemFlag bits), `YContent GetContent() const` (built on demand where the item keeps none) and
// `YString GetText() const` (the row's identity in saved state). The list owns its items. Rows are
// either ItemHeight high and run row by row across the columns, or as high as their content and run
// column by column. Every operation takes the window's lock itself (read for queries, write for
// changes) unless its comment says the caller holds it. Main thread.
template <typename T>
class YListBoxT : public YListBoxBase
{
public:
    using ItemList = YList<T, YItemType::Owned>;
    using ItemEvent = YEvent<YOnItemParams<T*>, YHandlerNoAdditionals>;
    using MoveEvent = YEvent<YOnItemParams<YVector2DT<int>>, YHandlerNoAdditionals>;

    YListBoxT(YControl* parent, const YString& id);
    // Deletes the items (OwnsItems) and cancels the queued item events.
    ~YListBoxT() override;

    // The base's attributes, then "multiselect", "selectonmove", "itemmovable", "columncount",
    // "columnwidth", "computecolumncount", "selected". Counts and widths below 1 are raised to 1.
    void LoadXml(YXmlItem& item) override;
    // (check-box size + 2 x margin) x ColumnCount wide, GetItemHeight x MinVisibleRows high.
    YVector2DT<int> GetContentSize() override;
    // The control's initialisation, then Actualise.
    void Initialize() override;
    // The rows from FirstVisible on, each clipped to its rectangle.
    void Paint(YDrawer& drawer) override;
    // "Listbox" or "Multi-selection listbox" with the usage lines.
    void GenerateHelp(YXmlItem& item) override;
    // Brings CurrentItem into the list, recomputes the columns and the scroll range, repaints.
    void Actualise() override;
    // Mouse, wheel and keys as the list box handles them; the rest goes to the control.
    int32_t ProcessMessage(YControlMessage* message) override;
    // A drop another control accepted forgets the pending move; then EndPress.
    void DragDropFinished(YControl* target, YVector2DT<int> point, bool accepted) override;
    // "link" over an enabled item's check box, "no" over a disabled one's.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    // The control's state, "selected" = the current item's text, one "item" per checked or selected
    // item with "id", "check" and "selected".
    bool SaveState(YXmlItem& item) override;
    // Applies what SaveState wrote; items are found by text ignoring case and accents.
    void LoadState(YXmlItem& item) override;

    // --- Operations instances change ---------------------------------------------------------------

    // The index of the row at (x, y) relative to the control, clamped to the list; -1 without items.
    virtual int32_t ItemFromPoint(int32_t x, int32_t y);
    // The row's rectangle, empty when the row is not on screen.
    virtual YRectT<int> GetItemRect(int32_t index);
    // Paints an item's content into `rect` (2 pixels in on each side) in paint state `state`.
    virtual void PaintItemContent(YDrawer& drawer, const YContent& content, const YRectT<int>& rect,
                                  uint8_t state, int32_t index);
    // Paints one row: background and check box through the style, then the content.
    virtual void PaintItem(YDrawer& drawer, const YRectT<int>& rect, int32_t index);
    // Applies a mouse or key message to the item at `index` (the caller holds the write lock).
    virtual void ChooseItem(YControlMessage* message, int32_t index);

    // --- Items ----------------------------------------------------------------------------------------

    bool IsValidIndex(int32_t index) const { return Items && index >= 0 && index < Items->GetCount(); }
    // Unchecked: callers test IsValidIndex.
    T* GetItem(int32_t index) const { return (*Items)[index]; }
    int32_t GetItemCount() const { return Items ? Items->GetCount() : 0; }
    // Creates the empty list when it is missing.
    void EnsureItemList();
    // Appends an item (owned from now on), then Actualise.
    void AddItem(T* item);
    // Deletes the item at a valid index, then Actualise.
    void RemoveItemAt(int32_t index);
    // Removes the item by pointer; one that is not in the list removes nothing.
    void RemoveItem(T* item);
    // Deletes every item, then Actualise.
    void ClearItems();

    // --- Current item, scrolling and geometry ------------------------------------------------------------

    // Makes a valid, different index current (and the anchor), scrolls it into view, posts OnSelect
    // when `post`.
    void SetCurrentItem(int32_t index, bool post);
    int32_t GetCurrentItem() const { return CurrentItem; }
    // Scrolls so that the row is entirely visible.
    void EnsureVisible(int32_t index);
    // Scrolls to an item (clamped, aligned to whole rows of fixed columns); posts OnScroll on a change.
    void SetFirstVisible(int32_t index);
    // Repaints a valid row.
    void InvalidateItem(int32_t index);
    // The check box of the item's row; the row rectangle when that is empty.
    YRectT<int> GetCheckBoxRect(int32_t index);
    // The height of the item's content in its row's width (content-sized rows); 0 without items.
    virtual int32_t GetItemContentHeight(int32_t index);
    // Stores ItemHeight; a change while the window is open runs Actualise.
    void SetItemHeight(int32_t height);
    // With MultiSelect: the item becomes current and the only selected one; else SetCurrentItem.
    void SelectItem(int32_t index, bool post);
    void SetComputeColumnCount(bool on);
    // Recomputes VisibleRows, the visible counts and the scroll range.
    void UpdateScrollInfo();

    // --- Selection and checks (the caller holds the lock where noted) -------------------------------------

    // Clears Pressed and reports a pending drag move with OnItemMoved.
    void EndPress();
    // MultiSelect only (caller holds the lock): sets or clears Selected, repaints, posts OnSelect.
    void SetItemSelected(int32_t index, bool selected, bool post);
    // MultiSelect only (caller holds the lock).
    void SelectAll(bool selected, bool post);
    // The first Selected item, -1 when none (caller holds the lock).
    int32_t GetFirstSelected();
    // Stores a check state (above 2 stored as 2) that differs; repaints, posts OnItemCheck when `post`.
    void SetItemCheckState(int32_t index, int32_t state, bool post);
    // Toggles an item's check (all selected and enabled ones when it is selected in a multi-selection).
    void ToggleItemCheck(int32_t index, bool post);
    // MultiSelect only (caller holds the lock): the state on every Selected and Enabled item.
    void SetSelectedItemsCheckState(int32_t state, bool post);
    // The first item of `items` (none: -1) whose text equals `text` ignoring case and accents (an empty text
    // matches an empty row); -1 when none.
    static int32_t FindTextInList(const ItemList* items, const YString& text);
    // The first item whose text equals `text` ignoring case and accents; -1 for an empty text or none.
    int32_t FindItemByText(const YString& text);
    // Makes the item with that text (FindTextInList) current, posting OnSelect when `post`; false when
    // there is none.
    bool SelectItemByText(const YString& text, bool post);
    // Clears every check and selection without repainting or events.
    void ClearMarks();

    std::unique_ptr<ItemList> Items;
    int32_t ColumnCount = 1;
    int32_t ColumnWidth = 10;
    int32_t CurrentItem = 0;
    int32_t AnchorItem = 0;
    int32_t FirstVisible = 0;
    int32_t VisibleCount = 1;
    int32_t FullyVisibleCount = 1;
    int32_t VisibleRows = 1;
    bool Pressed = false;
    int32_t MoveFrom = -1;
    int32_t MoveTo = -1;
    ItemEvent OnItemCheck;
    MoveEvent OnItemMoving;
    MoveEvent OnItemMoved;

protected:
    // SetFirstVisible with the bar's position.
    void OnScrollBarChange(int32_t position) override { SetFirstVisible(position); }
    // One laid-out row of content-sized rows.
    struct Placed
    {
        int32_t index;
        int32_t column;
        int32_t top;
        int32_t height;
        bool whole;
    };
    // Walks the columns of content-sized rows from `first`, calling `visit` for every row placed until
    // it returns false; the last column's last row may be shown in part.
    template <typename TVisit>
    void WalkContentRows(int32_t first, TVisit&& visit);
    // Moves the current item (and the selected ones) to `target` while dragging.
    void MoveItemsTo(int32_t target);
    // The key's target index, or INT32_MIN when the key moves nothing.
    int32_t KeyTarget(int32_t key, YVector2DT<int> point);
    int32_t HandleKeyDown(YControlMessage* message);
    int32_t HandleButton(YControlMessage* message, YVector2DT<int> point);
    void PostItemCheck(T* item) { OnItemCheck.Post(YOnItemParams<T*>{nullptr, this, item}); }
};

#include "gui/lists/YListBoxTImpl.h"
#include "gui/lists/YListBoxTInput.h"
