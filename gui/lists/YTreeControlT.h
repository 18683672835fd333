// YTreeControlT: the tree template over an item type: display order, rows, lines, input and state.
#pragma once

#include "gui/lists/YListBoxBase.h"
#include "gui/lists/YListBoxItem.h"

#include <cstdint>

// The tree's switches in YControl::Flags beside ItemChecks (88).
enum YTreeControlFlag : int
{
    ShowRoot = 90,
    OwnsRoot = 91,
    SinglePath = 92,
};

// A vertically scrolling column of rows: the open part of a tree of T items (see YTreeControlItem for
// what T supplies), in display order: the root when shown, then depth first, descending only into open
// items. One item at most is selected. Connector lines, expand marks, row backgrounds and check boxes
// are painted through the style. Every operation takes the window's lock (read for queries, write for
// changes) except SetRoot and SetSubtreeOpen. Closing an item never leaves the selection or the first
// visible item below it: the selection moves to the closed item and the first visible item is
// cleared. Main thread.
template <typename T>
class YTreeControlT : public YListBoxBase
{
public:
    using ItemEvent = YEvent<YOnItemParams<T*>, YHandlerNoAdditionals>;

    YTreeControlT(YControl* parent, const YString& id);
    // Deletes the root (OwnsRoot) with its whole tree.
    ~YTreeControlT() override;

    // The base's attributes, then "showroot".
    void LoadXml(YXmlItem& item) override;
    // Height: row height x MinVisibleRows.
    YVector2DT<int> GetContentSize() override;
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    // UpdateRows, then a repaint.
    void Actualise() override;
    int32_t ProcessMessage(YControlMessage* message) override;
    // "Tree-control" with the usage lines.
    void GenerateHelp(YXmlItem& item) override;
    // The pointing hand over a check box or an expand mark.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    // "selected" and "firstvisible" paths and the open and check states by identifier.
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    // Paints one row (rectangle inset by 2 on both sides) of `item`.
    virtual void PaintItem(YDrawer& drawer, const YRectT<int>& row, const YRectT<int>& client, T* item);
    // Writes the item's "check" and "open" and its children's states into `element`.
    virtual bool SaveItemState(T* item, YXmlItem& element);
    // Restores what SaveItemState wrote (the low two bits of "check"; 3 is stored as 2).
    virtual void LoadItemState(T* item, YXmlItem& element);

    // --- Tree and display order ----------------------------------------------------------------------

    // Replaces the root (deleting an owned old one); clears selection and first visible item.
    void SetRoot(T* root);
    void DeleteRoot();
    T* GetRoot() const { return Root; }
    void SetItemHeight(int32_t height);
    T* GetFirstItem();
    T* GetNextItem(T* item);
    T* GetPreviousItem(T* item);
    T* GetLastItem();
    T* GetFirstVisibleItem();
    T* GetItemAtY(int32_t y);
    // Row from the first visible item (0 .. row count), -1 when not on screen.
    int32_t GetItemRow(T* item);
    int32_t GetItemRect(T* item, YRectT<int>& rect);
    int32_t GetItemIndex(T* item);
    T* GetItemAtIndex(int32_t index);
    YRectT<int> GetCheckBoxRect(T* item, int32_t rowTop);
    T* HitTestCheckBox(YVector2DT<int> point);
    T* HitTestExpandMark(YVector2DT<int> point);
    void ToggleOpen(T* item);
    void ToggleCheck(T* item);
    void OpenItemPath(T* item, bool open, bool actualise);
    void OpenParents(T* item, bool open, bool actualise);
    void SetSubtreeOpen(T* item, bool open);
    void SetAllOpen(T* item, bool open, bool actualise);
    void SetFirstVisibleItem(T* item);
    void EnsureVisible(T* item);
    void SetSelectedItem(T* item, bool notify);
    T* GetSelectedItem() const { return Selected; }
    void InvalidateItem(T* item);
    // Removes an item; a selection inside it moves to an item before it.
    void RemoveItem(T* item, bool notify);
    void UpdateRows();
    bool ClickCheckBox(YVector2DT<int> point);
    bool ClickExpandMark(YVector2DT<int> point);
    void SelectPageUp();
    void SelectPageDown();
    // Clears open and check bits of the item and its loaded descendants.
    void ResetItemStates(T* item);
    int32_t FindChild(T* parent, const YString& identifier);
    bool SaveItemPath(T* item, YXmlItem& parent, const YString& name);
    T* LoadItemPath(YXmlItem& parent, const YString& name);

    T* Root = nullptr;
    T* Selected = nullptr;
    T* FirstVisible = nullptr;
    int32_t RowCount = 1;
    int32_t ItemCount = 1;
    int32_t FirstIndex = 0;
    int32_t RowsFromFirst = 0;
    int32_t Lines = 1;
    int32_t LeftMargin = 2;
    int32_t Indent = 14;
    int32_t LineOffset = 5;
    int32_t LineGap = 2;
    int32_t ExpandMarkSize = 9;
    int32_t CheckBoxSize = 0;
    ItemEvent OnItemCheck;
    ItemEvent OnItemOpen;

protected:
    // The item at the bar's position becomes the first visible one.
    void OnScrollBarChange(int32_t position) override
    {
        if (T* item = GetItemAtIndex(position))
            SetFirstVisibleItem(item);
    }
    // Writes the item's "check" (as "1") when check boxes are on and it is checked; whether it did.
    bool SaveItemCheck(T* item, YXmlItem& element);
    int32_t CountItems();
    bool FillRows();
    // Whether `item` lies strictly below `ancestor`.
    static bool IsBelow(const T* item, const T* ancestor);
    // Before `item` closes: a selection below it moves to it, a first visible item below it is cleared.
    void BeforeClosing(T* item);
    // The item's level in rows: one more when the root is shown.
    int32_t RowLevel(const T* item) const;
    int32_t ContentX(const T* item);
    void Select(T* item);
    bool m_rowsShown = false;
};

#include "gui/lists/YTreeControlTImpl.h"
