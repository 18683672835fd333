// YTabSet: a row of tabs with pages, scrolled or fitted, with popups, per-tab buttons and a context menu.
#pragma once

#include "core/YObject.h"
#include "gui/controls/YControl.h"
#include "gui/widgets/YButton.h"
#include "values/YValueRef.h"

#include <memory>
#include <vector>

class YLayoutHorizontal;
class YMenu;
class YRepeaterButton;

// The flag bits of a tab set (the derived class's range 88 to 95).
enum YTabSetFlag : int
{
    TabSetFitAllButtons = 88,
    TabSetEqualWidths = 89,
    TabSetPopupsAllowed = 90,
};

// A row of tabs, one of them selected. A tab shows a content and may own a page: a control elsewhere
// in the window that is visible only while its tab is selected. In scrolling mode the tabs keep their
// natural widths and scroll between the "Left" and "Right" repeater buttons; in fit mode they share the
// width equally or by their natural widths. Left click, Left/Right keys and the context menu select;
// Ctrl+click or (fit mode) a right click pops a page out into a window of its own. Key presses are
// offered to the selected page's keyboard shortcuts first. Style metrics: L "tabsetleftsize",
// R "tabsetrightsize", O "tabsetoverlapsize". Main thread, under the window lock.
class YTabSet : public YControl
{
public:
    // One tab: its content, its page (not owned), its popup window (owned) and its tab buttons.
    class Button : public YObject
    {
    public:
        Button() = default;
        ~Button() override;

        YControl* page = nullptr;
        YContent content;
        // The content's natural width from the last GetContentSize.
        int32_t width = 0;
        // The owner's bool shown by the tab's "Enable" switch, or null.
        bool* enableValue = nullptr;
        std::unique_ptr<YControl> popupWindow;
        YControl* popupContainer = nullptr;
        YTagSet<4> tags;
        // "Container": the per-tab buttons laid over the right end of the tab (a child of the tab set).
        YControl* tabContainer = nullptr;
        YLayoutHorizontal* tabContainerLayout = nullptr;
        YButton* enableButton = nullptr;
    };

    // `fitAllButtons`: tabs fitted into the width (no scrolling). The loader's form has it on.
    YTabSet(YControl* parent, const YString& id, bool fitAllButtons = true);
    ~YTabSet() override;

    void SetFitAllButtons(bool on);
    bool IsFitAllButtons() const { return Flags.Get(TabSetFitAllButtons); }
    // Appends a tab; its page is visible only when it is the first. The record stays owned here.
    Button* AddTab(const YContent& content, YControl* page);
    // Binds the selection to an outside int (a record naming it), stores a plain value (a record with
    // a value), or returns to the internal index (a record without one); the index is clamped to the
    // tabs. A popped-out tab only has its window brought forward. With `notify` posts OnChange.
    void SetSelectedValue(const YValueRef<int32_t>& value, bool notify);
    // The selected index, clamped to 0 .. count - 1 (an owner's int may hold anything); 0 without tabs.
    int32_t GetSelectedIndex() const;
    int32_t GetTabCount() const { return int32_t(m_tabs.size()); }
    Button* GetTab(int32_t index) const;

    // A button inside the tab's container (made when missing), optionally after a 6 x 6 spacer.
    YButton* AddTabButton(Button* tab, const YString& id, const YContent& content, bool withSpacer);
    template <typename TTarget, typename TMethod>
    YButton* AddTabButton(Button* tab, const YString& id, const YContent& content, TTarget* target,
                          TMethod method, bool withSpacer);
    void EnsureTabContainer(Button* tab);
    void AddToTabContainer(Button* tab, YControl* control, bool withSpacer);

    // The first tab whose rectangle holds the point (tab-set coordinates), or -1.
    int32_t TabAt(int32_t x, int32_t y);
    // The tab's rectangle in tab-set coordinates; the visible rectangle without tabs.
    YRectT<int> GetTabRect(int32_t index);
    // The rectangle without the left and right decoration.
    YRectT<int> GetTabContentRect(const YRectT<int>& rect);
    void ScrollToTab(int32_t index);
    // Scroll buttons, enable buttons and the tab containers' places.
    void UpdateTabControls();
    void ShowTabPopup(int32_t index);
    void CloseTabPopup(int32_t index);

    void LoadXml(YXmlItem& item) override;
    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override { return IsFitAllButtons() ? 0 : 3; }
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    void Actualise() override;
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    int32_t PreviewMessage(YControl* child, YControlMessage* message) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;
    // Paints a tab's content in the paint state `state` (drawer's state restored afterwards).
    virtual void PaintTab(YDrawer& drawer, int32_t index, const YRectT<int>& rect, uint8_t state);
    virtual void ShowContextMenu();

    // Posted with the tab's index when its "Enable" switch was clicked.
    YEvent<YOnItemParams<int32_t>, YHandlerNoAdditionals> OnTabEnableClick;

    YRepeaterButton* leftButton = nullptr;
    YRepeaterButton* rightButton = nullptr;
    std::unique_ptr<YMenu> contextMenu;
    int32_t hotTab = -1;
    int32_t scrollOffset = 0;

private:
    void OnScrollLeft(YOnClickParams* params);
    void OnScrollRight(YOnClickParams* params);
    void OnEnableButtonClick(YOnClickParams* params);
    void OnPopupClose(YOnNotifyParams* params);
    void OnContextMenuClose(YOnNotifyParams* params);
    // The hot tab follows the pointer (tab-set coordinates).
    void UpdateHotTab(int32_t x, int32_t y);
    void RepaintAll();
    // L, R and O from the style (0 without one).
    void GetMetrics(int32_t& left, int32_t& right, int32_t& overlap) const;
    YButton* MakeTabButton(Button* tab, const YString& id, const YContent& content);

    std::vector<std::unique_ptr<Button>> m_tabs;
    int32_t m_ownSelection = 0;
    int32_t* m_selection = &m_ownSelection;
    int m_refreshDepth = 0;
};

template <typename TTarget, typename TMethod>
YButton* YTabSet::AddTabButton(Button* tab, const YString& id, const YContent& content, TTarget* target,
                               TMethod method, bool withSpacer)
{
    YButton* button = AddTabButton(tab, id, content, withSpacer);
    button->OnClick.AddHandler(target, method);
    return button;
}
