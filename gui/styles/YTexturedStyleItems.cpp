// YTexturedStyle: the items the widgets paint through the style: check icons, rows, tabs, menu-bar items,
// tree expanders and lines, splitter grips.
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YTexturedStyle.h"

#include <algorithm>

namespace
{
// The weights are 0.299, 0.587 and 0.114 in 16-bit fixed point. They add up to 65535, so white
// yields 254 rather than 255, which does not matter for the comparisons with 128.
int Luminance(const YColor& c)
{
    return (c.red * 19595 + c.green * 38469 + c.blue * 7471) >> 16;
}

YColor BlackOrWhite(bool black)
{
    return black ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
}

// A control without the tag counts as not inverted.
bool PreparedInversion(YControl* control)
{
    YTagBase* tag = control->Tags.Find(YBaseStyle::kPreparedInvertedTag);
    return tag != nullptr && tag->GetValue() != 0;
}
} // namespace

// One control paints many items, so the inversion left by the previous item has to be replaced
// before the next item's text is drawn. An image that follows the parent goes back to the value
// kept in the control's tag.
void YTexturedStyle::ApplyItemInversion(const StateImageSet& set, YControl* control, uint8_t state)
{
    if (control == nullptr)
        return;
    const YTexturedImage::StateImage& image = YTexturedImage::SelectStateImage(set, state);
    if (image.inversion == YInversion::ByTheParent)
        YTexturedImage::SetControlInverted(control, PreparedInversion(control));
    else
        YTexturedImage::ApplyInversion(image, control);
}

void YTexturedStyle::PaintItemCheck(YControl* control, YDrawer& drawer, int32_t value,
                                    const YRectT<int>& target)
{
    const uint8_t state = drawer.GetPaintState();
    // Only the low two bits count: 0 is off, 2 is grayed, 1 and 3 are on. A value of 6 is
    // therefore grayed.
    YAlphaMask& icon = (value & 3) == 2 ? checkIconGrayed : (value & 3) == 0 ? checkIconOff : checkIconOn;
    // Bit 0 works the other way round from the rest: its absence applies GetAlpha(0), while bits 1
    // to 3 apply their factor when set. State 2 is thus drawn with GetAlpha(0) * GetAlpha(1),
    // state 3 with GetAlpha(1) alone.
    float f = (state & 1) != 0 ? 1.0f : GetAlpha(0);
    for (int bit = 1; bit <= 3; ++bit)
        if ((state & (1 << bit)) != 0)
            f *= GetAlpha(bit);
    const float product = float(checkIconAlpha) * f;
    // Limited before the cast, so the result fits a byte; a NaN fails both comparisons and becomes
    // 0.
    const int alpha = product >= 255.0f ? 255 : product > 0.0f ? int(product) : 0;
    YColor colour = GetColor(1, control, state);
    // Adding 1 lets the shift replace a division by 255 without losing full opacity: 255 with 255
    // stays 255, and 255 with 128 gives 128.
    colour.alpha = uint8_t(((colour.alpha + 1) * alpha) >> 8);
    if (icon.GetWidth() > 0 && icon.GetHeight() > 0)
        drawer.PaintAlphaMaskFitted(target, icon, {0, 0, icon.GetWidth() - 1, icon.GetHeight() - 1}, 0,
                                    colour, YColorOp::Alphablend);
}

void YTexturedStyle::PaintItemBackground(YControl* control, YDrawer& drawer, const YRectT<int>& target,
                                         uint32_t itemFlags, bool current)
{
    const bool isMenu = control != nullptr && control->ControlType == int32_t(YControlType::Menu);
    const StateImageSet& selected = isMenu ? menuSelectedItem : listSelectedItem;
    const StateImageSet& selector = isMenu ? menuSelector : listSelector;
    uint8_t state = drawer.GetPaintState();
    // Item flag 4 keeps state bit 0, the bit PaintMenuBarItem clears for a disabled item; flag 8
    // marks a selected item.
    if ((itemFlags & 4) == 0)
        state = uint8_t(state & ~1);
    const bool isSelected = (itemFlags & 8) != 0;
    if (isSelected)
        YTexturedImage::PaintSet(selected, drawer, target, state);
    // Painted second, so the selector lies over the selection when the item is both.
    if (current)
        YTexturedImage::PaintSet(selector, drawer, target, state);
    if (control == nullptr)
        return;
    // A plain item paints no image here, so the control returns to its prepared inversion instead
    // of keeping that of a selected item painted earlier.
    if (!isSelected && !current)
    {
        YTexturedImage::SetControlInverted(control, PreparedInversion(control));
        return;
    }
    ApplyItemInversion(selected, control, control->GetState());
}

void YTexturedStyle::PaintTab(YControl* control, YDrawer& drawer, const YRectT<int>& rect, bool selected)
{
    const StateImageSet& set = selected ? tabSet.selectedItem : tabSet.item;
    const uint8_t state = drawer.GetPaintState();
    YTexturedImage::PaintSet(set, drawer, rect, state);
    ApplyItemInversion(set, control, state);
}

void YTexturedStyle::PaintMenuBarItem(YControl* control, YDrawer& drawer, const YRectT<int>& rect, bool open,
                                      bool enabled)
{
    const StateImageSet& set = open ? menuBar.selectedItem : menuBar.item;
    uint8_t state = drawer.GetPaintState();
    if (!enabled)
        state = uint8_t(state & ~1);
    YTexturedImage::PaintSet(set, drawer, rect, state);
    // Takes the reduced state, so the inversion comes from the same image that was just painted.
    ApplyItemInversion(set, control, state);
}

YColor YTexturedStyle::TreeLineColour(YControl* control, YDrawer& drawer)
{
    YColor c = GetColor(1, control, drawer.GetPaintState());
    // A light colour turns black and a dark one white: (200, 200, 200) has luminance 199 and gives
    // black.
    if (treeInvertLineColour != 0)
        c = BlackOrWhite(Luminance(c) >= 128);
    return c;
}

void YTexturedStyle::PaintTreeExpander(YControl* control, YDrawer& drawer, const YRectT<int>& rect,
                                       int32_t crossX, int32_t crossY, bool expanded)
{
    const YColor c = TreeLineColour(control, drawer);
    // Contrasts with c, so the cross stays visible on the filled circle.
    const YColor k = BlackOrWhite(Luminance(c) >= 128);
    const YVector2DT<int> centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Derived from the width alone: 9 pixels give radius 2, and fewer than 4 give a negative
    // radius, for which nothing is painted.
    const int32_t radius = (rect.right - rect.left + 1) / 2 - 2;
    if (radius < 0)
        return;
    drawer.FillCircle(centre, radius, expanded ? k : c, YColorOp::Alphablend);
    drawer.Circle(centre, radius, c, YColorOp::Alphablend);
    if (expanded)
        return;
    const int32_t offset = treeCrossOffset;
    // The bounds are inclusive, so equal top and bottom make a bar one pixel thick. The cross
    // position comes from the caller and need not equal the circle's centre.
    drawer.FillRectangle({rect.left + offset, crossY, rect.right - offset, crossY}, k, YColorOp::Alphablend);
    drawer.FillRectangle({crossX, rect.top + offset, crossX, rect.bottom - offset}, k, YColorOp::Alphablend);
}

void YTexturedStyle::PaintTreeLine(YControl* control, YDrawer& drawer, YVector2DT<int> from,
                                   YVector2DT<int> to)
{
    drawer.Line(from, to, YLineStyle{TreeLineColour(control, drawer), YColorOp::Alphablend, 1});
}

void YTexturedStyle::PaintSplitterGrip(YControl* /*control*/, YDrawer& drawer, const YRectT<int>& rect,
                                       int32_t orientation, bool dragging)
{
    uint8_t state = drawer.GetPaintState();
    // Bit 3 follows the dragging argument alone, whatever the drawer's state says.
    state = dragging ? uint8_t(state | 8) : uint8_t(state & ~8);
    YTexturedImage::PaintSet(orientation == 2 ? vSplitter : hSplitter, drawer, rect, state);
}
