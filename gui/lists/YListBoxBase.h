// YListBoxBase: what list boxes and trees share: row height, check-box margin, scroll range, events.
#pragma once

#include "gui/controls/YControl.h"
#include "gui/widgets/YScrollBar.h"

#include <cstdint>
#include <functional>
#include <vector>

class YDrawer;

// The list box switches in YControl::Flags. 88 and 89 belong to the base (and so to trees); 90 to 96
// to the list-box template, whose tree relative gives some of them meanings of its own.
enum YListBoxFlag : int
{
    ItemChecks = 88,
    AbsoluteItemHeight = 89,
    OwnsItems = 90,
    MultiSelect = 91,
    SelectOnMove = 92,
    ItemMovable = 93,
    ComputeColumnCount = 94,
    SkipDisabledItems = 95,
    DragItems = 96,
};

// The base of every list and tree control: row height (ItemHeight above 0 fixed rows, else rows as
// high as their content), check-box margin, preferred rows, the vertical scroll range and the events
// OnSelect (current item or selection changed), OnScroll (first visible item changed) and OnExecute
// (Return on the current item). Main thread; the window's lock guards every field.
class YListBoxBase : public YControl
{
public:
    // `tree` takes the tree row height ("defaulttreeitemheight") in place of the list's.
    YListBoxBase(YControl* parent, const YString& id, bool tree);
    ~YListBoxBase() override;

    // The control's attributes, then "itemchecks", "itemheight", "minvisiblerows".
    void LoadXml(YXmlItem& item) override;
    // Refreshes TextHeight from the control's font while rows are fixed; reports (0, 0).
    YVector2DT<int> GetContentSize() override;
    // May grow both ways.
    int32_t GetStretchFlags() override { return 3; }
    bool AcceptsFocus() override { return true; }

    // The fixed row height in pixels: ItemHeight, scaled by the style unless AbsoluteItemHeight, at
    // least TextHeight and at least 1 (the caller holds the lock).
    int32_t GetItemHeight();
    // Whether rows have one fixed height (ItemHeight above 0).
    bool HasFixedRows() const { return ItemHeight > 0; }
    // The rectangle rows are painted in, control coordinates (inclusive).
    YRectT<int> GetContentRectangle();
    // The style's "listboxitemcheckboxsize" (0 without a style).
    int32_t GetCheckBoxSize();
    // The height `content` needs in `width` pixels (its natural height when width is below 1), measured
    // with a drawer that answers this control's style; at least 1.
    int32_t MeasureContentHeight(const YContent& content, int32_t width);
    // Runs `use` with a drawer that answers this control's style: the renderer's measuring drawer when
    // the window has one, else a style drawer on a bitmap.
    void WithMeasuringDrawer(const std::function<void(YDrawer&)>& use);

    int32_t ItemHeight = 0;
    int32_t TextHeight = 0;
    int32_t CheckBoxMargin = 4;
    int32_t MinVisibleRows = 2;
    // The vertical scroll bar "VScrollBar" (a child at the right edge; owned by the control tree).
    YScrollBar* ScrollBar = nullptr;
    YOnNotifyEvent OnSelect;
    YOnNotifyEvent OnScroll;
    YOnNotifyEvent OnExecute;

protected:
    // Sets the bar's range without its notification (the bar clamps page and position and disables
    // itself when everything fits); the position it took.
    int32_t SetScrollRange(int32_t maximum, int32_t position, int32_t page);
    // The bar of a control without items: range 0 to 0, position 0, page 1, disabled.
    void ResetScrollRange();
    // Whether the wheel goes to the scroll bar: the bar is shown on screen.
    bool WheelGoesToScrollBar();
    // The user moved the bar to `position`.
    virtual void OnScrollBarChange(int32_t /*position*/) {}
    // The control's general help, then "controlname" = `name` and one "controlitem" per line, every text
    // translated.
    void WriteHelp(YXmlItem& item, const char* name, const std::vector<const char*>& lines);
    // Posts OnSelect / OnScroll / OnExecute with this control as sender; whether anything was queued.
    bool PostSelect() { return OnSelect.Post(YOnNotifyParams{nullptr, this}); }
    bool PostScroll() { return OnScroll.Post(YOnNotifyParams{nullptr, this}); }
    bool PostExecute() { return OnExecute.Post(YOnNotifyParams{nullptr, this}); }

private:
    void ScrollBarChanged(YOnNotifyParams* params);
};
