// YMenuT: the menu template: a list box of rows in a pop-up window, with submenus and columns.
#pragma once

#include "gui/lists/YListBoxT.h"

#include <cstdint>

// A menu over rows of type T, which adds to the list item's needs `uint64_t Id`, a `Submenu` pointer
// (to a class derived from YMenuT<T>) and a `YOnNotifyEvent OnClick`. The menu is a top-level window of
// style 0 (the window system's pop-up menu) opened at the mouse. The row under the mouse becomes
// current; a release on it, Enter or Space chooses it: the root menu of the submenu chain records it
// in ChosenItem and ChosenId, the row's OnClick is posted and the chain closes (result 1). Escape,
// deactivation and a click outside close it with result 2. A menu with a NotifyControl does not close
// its window: the control receives a message of type PopupResult ("MenuClosed") carrying the menu
// and the result. Main thread.
template <typename T>
class YMenuT : public YListBoxT<T>
{
public:
    using Base = YListBoxT<T>;

    // A hidden 1 x 1 pop-up window for `owner` (may be null) with an empty row list.
    YMenuT(YControl* owner, const YString& id);
    ~YMenuT() override;

    // The rows' size: uniform rows spread over as many columns as the screen height asks for, or one
    // column of rows of their own heights (VariableRowHeights).
    YVector2DT<int> GetContentSize() override;
    // The menu keys (Enter, Space, Escape, Left, Right), deactivation, else the list box's handling.
    int32_t ProcessMessage(YControlMessage* message) override;
    // "link" over a row, "no" without rows.
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    // Shows the menu at the mouse and runs it modally: 1 when a row was chosen, else 2, whatever the
    // window's own modal result.
    int32_t ShowModal(YControl* owner) override;
    // Shows the menu at the mouse and returns; the caller learns the end through OnClose.
    void ShowModeless(YControl* owner) override;
    // The submenu arrow in its column, then the list box's content.
    void PaintItemContent(YDrawer& drawer, const YContent& content, const YRectT<int>& rect, uint8_t state,
                          int32_t index) override;
    // The list box's choice; a left-button release then chooses the current row.
    void ChooseItem(YControlMessage* message, int32_t index) override;
    // Natural content heights when VariableRowHeights is on.
    int32_t GetItemContentHeight(int32_t index) override;
    // Only the control's own state; rows keep nothing.
    bool SaveState(YXmlItem& item) override;
    // The control's own state, then every check and selection cleared.
    void LoadState(YXmlItem& item) override;

    // Stores a column count (at least 1); a change while the window is open runs Actualise.
    void SetColumnCount(int32_t count);
    // Adopts the owner's style (not for kKeepOwner), sizes the window, puts it at the mouse and resets
    // the choice and the submenu links.
    void PrepareShow(YControl* owner);
    // Opens the current row's submenu, or chooses an enabled row.
    void ExecuteCurrentItem();
    // Hides the submenus of `menu`, then tells its notify control or closes its window with `result`.
    static void CloseMenu(YMenuT* menu, int32_t result);
    // Opens the submenu of an enabled row at `index` (closes the open one otherwise).
    void OpenSubmenuOfItem(int32_t index);
    // Hides the chain from OpenSubmenu on and shows `sub` (may be null) beside row `index`.
    void SetOpenSubmenu(YMenuT* sub, int32_t index);
    // Closes the chain with result 2 unless `window` belongs to it or the root has a notify control.
    void OnDeactivated(YControl* window);
    // The window's size from GetContentSize.
    void SizeWindow();
    // The end of the ParentMenu chain.
    YMenuT* GetRootMenu();

    T* ChosenItem = nullptr;
    uint64_t ChosenId = ~uint64_t(0);
    bool HasSubmenuItems = false;
    YMenuT* OpenSubmenu = nullptr;
    YMenuT* ParentMenu = nullptr;
    YControl* NotifyControl = nullptr;
    int32_t ArrowGap = 12;
    // One column of rows of their own heights in place of uniform rows in columns.
    bool VariableRowHeights = false;

protected:
    // OnSelect's handler: the current row's submenu opens, any other closes.
    void OnCurrentItemChanged(YOnNotifyParams* params);
    // The width of the submenu arrow's column: standard icon 1 plus ArrowGap (0 without the icon).
    int32_t ArrowColumnWidth(YDrawer& drawer);
};

#include "gui/menus/YMenuTImpl.h"
