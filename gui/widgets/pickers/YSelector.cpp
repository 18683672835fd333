// YSelector: choices, the bound index, cell geometry, painting, mouse and keys, and state.
#include "gui/widgets/pickers/YSelector.h"

#include "core/sync/YERWLock.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YPaintGradient.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

#include <algorithm>

namespace
{
// The pressed look of a content painted on the selected cell.
constexpr uint8_t kSelectedLook = 8;
} // namespace

// Only the ownership bit of the flags reaches the base class; the selector's own switches are set
// in the body. It starts as one row with the button look, clamping on, and the faint highlight
// shown only with the focus.
YSelector::YSelector(YControl* parent, const YString& id, YValue* value, uint8_t flags)
    : YControlValue(parent, id, value, flags & SelectorOwnsValue)
{
    SelectedIndex.assigned = 1;
    ControlType = int32_t(YControlType::Switcher);
    Flags.Set(TabStop);
    if (value != nullptr)
        FillFromValue(value);
    SetValueFlag(SelectorGridLayout | SelectorAlwaysHighlighted | SelectorNoClamp, false);
    SetValueFlag(SelectorButtonLook, true);
    SetStandardSize();
}

// The value control deletes an owned value.
YSelector::~YSelector() = default;

void YSelector::AddItem(const YContent& content)
{
    // Callers such as FillFromValue need not hold the lock. The alignment is changed on the copy,
    // so the caller's content keeps its own.
    YControlLocker locker(this, YERWLock::ModeWrite);
    YContent copy = content;
    copy.SetAlignment(0);
    Items.Add(copy);
}

// The 0 is written through the binding, so an outside int bound to the selector is reset as well.
// The bound value is not told and no event is posted.
void YSelector::RemoveAllItems()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Items.Clear();
    *SelectedIndex.variable = 0;
}

// Appends without clearing, so the list must be empty beforehand: a second call with a value of 3
// items would leave 6 choices. SetValue clears first for this reason.
void YSelector::FillFromValue(YValue* value)
{
    const int count = value->GetItemCount();
    for (int i = 0; i < count; ++i)
        AddItem(value->GetItemContent(i));
    SelectedIndex.assigned = 1;
    const int32_t index = value->GetStepIndex();
    // An outside int is written only when it really differs.
    if (*SelectedIndex.variable != index)
        *SelectedIndex.variable = index;
}

// With a null value the list stays empty and the selected index keeps its number, because
// Actualise touches it only when there is a value.
void YSelector::SetValue(YValue* value, bool owns)
{
    Items.Clear();
    // The choices come first: binding the value actualises the selection against them.
    if (value != nullptr)
        FillFromValue(value);
    YControlValue::SetValue(value, owns);
    // The content size depends on the number of choices and on the largest of them, so the old
    // layout no longer fits.
    RecomputeLayout();
}

// The single path for a new selection: clicks, arrow keys, Actualise and LoadState all end here.
// When Assign reports no change nothing else happens, so clicking the selected cell again posts no
// event.
void YSelector::SetSelectedValue(const YValueRef<int32_t>& record, bool notify)
{
    if (!SelectedIndex.Assign(record))
        return;
    int32_t& index = *SelectedIndex.variable;
    // index is a reference, so the clamped number lands in the int in use, also an outside one.
    // With 3 choices 5 becomes 2. With none the upper bound is -1 and the outer max turns it into
    // 0, which is why the max must come last.
    if (!HasSelectorFlag(SelectorNoClamp))
        index = std::max(std::min(index, Items.GetCount() - 1), 0);
    // Comes after the clamp, so the value receives the same index that the selector holds.
    if (GetValue() != nullptr)
        GetValue()->SetItem(index);
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
    if (notify)
        PostOnChange();
}

// Takes no lock itself: GetItemRect, GetItemAtPoint and Paint hold the read lock around it.
YRectT<int> YSelector::CellRect(int32_t index) const
{
    const int32_t count = Items.GetCount();
    // This test also rules out an empty list, so in row layout, where columns equals count, the
    // divisions below never divide by 0.
    if (index < 0 || index >= count)
        return {0, 0, -1, -1};
    const YRectT<int>& r = ClientRect;
    // 64 bits keep the products of column or row and size below from overflowing.
    const int64_t w = r.right - r.left + 1;
    const int64_t h = r.bottom - r.top + 1;
    const int32_t columns = HasSelectorFlag(SelectorGridLayout) ? std::max(ColumnCount, 1) : count;
    // Rounds up, so a partly filled last row counts: 7 choices in 3 columns need 3 rows.
    const int32_t rows = (count + columns - 1) / columns;
    const int32_t row = index / columns;
    const int32_t column = index % columns;
    // Each cell ends one pixel before the start of the next, computed by the same division, so
    // rounding leaves neither gap nor overlap. A width of 100 in 3 columns from 0 gives 0..32,
    // 33..65 and 66..99. With fewer pixels than columns some cells come out empty (right < left)
    // and no point hits them.
    return {int32_t(r.left + column * w / columns), int32_t(r.top + row * h / rows),
            int32_t(r.left + (column + 1) * w / columns - 1), int32_t(r.top + (row + 1) * h / rows - 1)};
}

YRectT<int> YSelector::GetItemRect(int32_t index)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return CellRect(index);
}

// ProcessMessage calls this with the write lock already held, so the read lock here is nested in
// the same thread. Unfilled places of a grid belong to no choice: with 7 choices in 3 columns the
// last two places give -1.
int32_t YSelector::GetItemAtPoint(int32_t x, int32_t y)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    for (int32_t i = 0; i < Items.GetCount(); ++i)
    {
        const YRectT<int> cell = CellRect(i);
        if (x >= cell.left && x <= cell.right && y >= cell.top && y <= cell.bottom)
            return i;
    }
    return -1;
}

// All cells are equal, so the largest width and the largest height, possibly from different
// choices, set the cell. Choices of 30 x 12 and 50 x 10 make cells of 52 x 14 with the 2 pixels
// added below, and a row of 104 x 14.
YVector2DT<int> YSelector::GetContentSize()
{
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
    int32_t width = 0;
    int32_t height = 0;
    for (const YContent& item : Items)
    {
        const YVector2DT<int> size = YContentGetSize(item, drawer);
        width = std::max(width, size.x);
        height = std::max(height, size.y);
    }
    width += 2;
    height += 2;
    const int32_t count = Items.GetCount();
    if (!HasSelectorFlag(SelectorGridLayout))
        return {count * width, height};
    const int32_t columns = std::max(ColumnCount, 1);
    // The division comes first and gives whole rows, rounded up as in CellRect; the two must agree
    // or the cells would not get the measured height.
    return {width * columns, (count + columns - 1) / columns * height};
}

int32_t YSelector::GetStretchFlags()
{
    return HasSelectorFlag(SelectorGridLayout) ? 3 : YControl::GetStretchFlags();
}

void YSelector::Initialize()
{
    // The selection matches the value before the base class initialises; the second call picks up
    // a value that changed meanwhile.
    Actualise();
    YControl::Initialize();
    Actualise();
}

void YSelector::Actualise()
{
    YControlValue::Actualise();
    // Quiet, because the change comes from the value and is no pick by the user. The index still
    // goes through the clamp.
    if (GetValue() != nullptr)
        SetSelectedValue(YValueRef<int32_t>(GetValue()->GetStepIndex()), false);
}

void YSelector::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YColor c = drawer.GetColor(int32_t(YStdColor::Shape));
    // The alpha is scaled by 15/256, so an opaque shape colour gives 15 of 255.
    if (HasFocus() || HasSelectorFlag(SelectorAlwaysHighlighted))
        drawer.FillRectangle(ClientRect, YColor(c.red, c.green, c.blue, uint8_t((c.alpha * 15 + 15) >> 8)),
                             YColorOp::Alphablend);
    const int32_t selected = *SelectedIndex.variable;
    const bool buttonLook = HasSelectorFlag(SelectorButtonLook);
    for (int32_t i = 0; i < Items.GetCount(); ++i)
    {
        const YRectT<int> cell = CellRect(i);
        if (buttonLook && i == selected)
        {
            const YColor a(c.red, c.green, c.blue, uint8_t((c.alpha * 180 + 180) >> 8));
            YColor b = a;
            const int32_t peak = std::max({a.red, a.green, a.blue});
            // Moves the brightest channel by 40 away from its end of the range and scales the
            // others with it, which keeps the hue: (200, 100, 50) becomes (160, 80, 40). No
            // channel exceeds target, at most 167, so the casts to a byte lose nothing. Black has
            // no ratio to scale and would divide by 0, hence the fixed grey above.
            const int32_t target = peak >= 128 ? peak - 40 : peak + 40;
            if (peak == 0)
                b.red = b.green = b.blue = 40;
            else
            {
                b.red = uint8_t(a.red * target / peak);
                b.green = uint8_t(a.green * target / peak);
                b.blue = uint8_t(a.blue * target / peak);
            }
            YPaintDoubleGradient(drawer, cell, a, b, 2, YColorOp::Alphablend);
            // The drawer goes on to paint the remaining cells, so its state is saved here and put
            // back after the content.
            const uint8_t state = drawer.GetPaintState();
            drawer.SetPaintState(uint8_t(state | kSelectedLook));
            // The shaded cell has the shape colour, whose brightness is the opposite of the control's
            // background: its content takes the colours of the opposite inversion, which the style made
            // to stand out on it.
            const bool invertSelf = Flags.Get(InvertSelf);
            // The flag belongs to the whole control, so it must be back at its old setting before
            // the next cell is painted.
            Flags.Set(InvertSelf, !invertSelf);
            YPaintContent(Items[i], drawer, cell);
            Flags.Set(InvertSelf, invertSelf);
            drawer.SetPaintState(state);
            continue;
        }
        if (!buttonLook && (i == selected || i == HoverItem))
        {
            // From an opaque shape colour the selected cell gets alpha 90 and the hovered one 30;
            // a cell that is both counts as selected.
            const int32_t alpha = i == selected ? ((c.alpha + 1) * 90) >> 8 : ((c.alpha + 1) * 30) >> 8;
            drawer.FillRectangle(cell, YColor(c.red, c.green, c.blue, uint8_t(alpha)), YColorOp::Alphablend);
        }
        YPaintContent(Items[i], drawer, cell);
    }
}

void YSelector::SetHover(int32_t index)
{
    // Mouse moves arrive far more often than the cell changes; without this test each would
    // repaint the control.
    if (index == HoverItem)
        return;
    HoverItem = index;
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
}

int32_t YSelector::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    // Messages carry window coordinates, while the cells are in control coordinates.
    const YRectT<int> window = GetWindowRect();
    const int32_t x = message->x - window.left;
    const int32_t y = message->y - window.top;
    switch (message->type)
    {
    case Type::LeftDown:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (x >= ClientRect.left && x <= ClientRect.right && y >= ClientRect.top && y <= ClientRect.bottom)
        {
            const int32_t i = GetItemAtPoint(x, y);
            if (i >= 0)
                SetSelectedValue(YValueRef<int32_t>(i), true);
        }
        SetHover(GetItemAtPoint(x, y));
        return 1;
    }
    case Type::MouseMove:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetHover(GetItemAtPoint(x, y));
        return 1;
    }
    case Type::CaptureLost:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        // The pointer may have left without another move message, so the hover mark is cleared
        // here.
        if (HoverItem >= 0)
            SetHover(-1);
        return 1;
    }
    case Type::KeyDown:
        if (YIsLeftOrRight(message->key))
        {
            YControlLocker locker(this, YERWLock::ModeWrite);
            const int32_t index = *SelectedIndex.variable;
            const int32_t next = YStepByArrow(message->key, index, Items.GetCount());
            // At an end of the row the step may return the same index; the key is consumed all the
            // same.
            if (next != index)
                SetSelectedValue(YValueRef<int32_t>(next), true);
            return 1;
        }
        break;
    case Type::KeyUp:
        // The release of a key consumed on KeyDown is consumed too, so the base class does not see
        // half of a key press.
        if (YIsLeftOrRight(message->key))
            return 1;
        break;
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

int32_t YSelector::GetCursor(YVector2DT<int> /*point*/, YCursor*& /*custom*/)
{
    return int32_t(YStdCursor::Link);
}

bool YSelector::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // Calls YControl and not YControlValue, so the index stands in for the value's own state.
    // LoadState makes the same choice when it finds "selected"; change both together.
    YControl::SaveState(item);
    item.SetAttributeInt(YString("selected"), *SelectedIndex.variable);
    return true;
}

void YSelector::LoadState(YXmlItem& item)
{
    // Without an index of its own the value control's loading runs: the bound value restores itself,
    // the selection follows it (Actualise) and OnApply is executed.
    if (!item.HasAttribute(YString("selected")))
    {
        YControlValue::LoadState(item);
        return;
    }
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    const int64_t stored = item.GetAttribute(YString("selected"), YString()).ToInteger();
    // Clamped in 64 bits before narrowing: 4294967297 would otherwise wrap to 1 instead of giving
    // the last choice. An empty list gives 0.
    const int32_t index = int32_t(std::max<int64_t>(std::min<int64_t>(stored, Items.GetCount() - 1), 0));
    SetSelectedValue(YValueRef<int32_t>(index), false);
}
