// YSelector: a row or grid of choices, one of them selected, bound to an int of its own or outside.
#pragma once

#include "core/containers/YList.h"
#include "gui/widgets/values/YControlValue.h"
#include "text/YContent.h"
#include "values/YValueRef.h"

#include <cstdint>

class YValue;

// The selector's switches in the value control's flag byte (bits 0 to 3 are the value control's).
enum YSelectorFlag : uint8_t
{
    // The control owns its value object (the value control's OwnsValue).
    SelectorOwnsValue = 1,
    // Choices in ColumnCount columns instead of one row.
    SelectorGridLayout = 16,
    // The selected cell is a shaded button; set by the constructor.
    SelectorButtonLook = 32,
    // The faint highlight of the content area shows without the keyboard focus too.
    SelectorAlwaysHighlighted = 64,
    // A new selected index is not clamped to the choices.
    SelectorNoClamp = 128,
};

// Shows its choices (contents, centred in equal cells that tile the client rectangle) and lets the
// user pick one by clicking or with the left and right arrow keys; each pick is posted as OnChange.
// The selected index lives in SelectedIndex: the selector's own int or an outside one (bound with
// SetSelectedValue). With a value, the choices are the value's item contents and the selection follows
// the value's item index. A value control: the value and its ownership are the base's, the selector's
// switches live in its flag byte. Main thread, under the window's lock (queries read, changes write).
class YSelector : public YControlValue
{
public:
    // Control type "switcher"; `value` (owned with SelectorOwnsValue in `flags`, the only flag taken)
    // fills the choices.
    YSelector(YControl* parent, const YString& id, YValue* value = nullptr, uint8_t flags = 0);
    ~YSelector() override;

    // Appends a private copy of `content`, centred (write lock). No repaint.
    void AddItem(const YContent& content);
    // Deletes every choice and writes 0 into the selected index (write lock). No repaint.
    void RemoveAllItems();
    // One choice per item of `value`; the selection takes the value's item index unclamped, quietly.
    void FillFromValue(YValue* value);
    // Replaces the value (the old one deleted when owned) and its choices, then lays out again.
    void SetValue(YValue* value, bool owns) override;
    // Binds an outside int, stores a plain index or returns to the own int; then clamps (unless
    // SelectorNoClamp), sets the value's item, repaints and, with `notify`, posts OnChange. No lock.
    void SetSelectedValue(const YValueRef<int32_t>& record, bool notify);
    int32_t GetSelectedIndex() const { return *SelectedIndex.variable; }
    // The cell of a choice (control coordinates); the empty rectangle for an index out of range.
    YRectT<int> GetItemRect(int32_t index);
    // The choice whose cell holds the point (control coordinates), -1 when none.
    int32_t GetItemAtPoint(int32_t x, int32_t y);
    int32_t GetItemCount() const { return Items.GetCount(); }

    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override;
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    // The value control's refresh, then the selection takes the bound value's item (quietly).
    void Actualise() override;
    bool AcceptsFocus() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    // "selected" (clamped to the choices, quietly) after the control's state; without it the value
    // control's loading (the value restores itself, then Actualise and OnApply).
    void LoadState(YXmlItem& item) override;

    YList<YContent> Items;
    YValueBinding<int32_t> SelectedIndex;
    int32_t HoverItem = -1;
    int32_t ColumnCount = 1;

private:
    YRectT<int> CellRect(int32_t index) const;
    void SetHover(int32_t index);
    bool HasSelectorFlag(uint8_t flag) const { return (GetValueFlags() & flag) != 0; }
};
