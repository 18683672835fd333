// YPaintGradient and YPaintDoubleGradient: gradient types mapped onto FillRectangleGradient.
#include "graphics/drawing/YPaintGradient.h"

#include "graphics/drawing/YDrawer.h"

#include <limits>

namespace
{
// Reduces a gradient type to an axis, an order of the two colours and a choice between one fill
// and two, then hands the work to the drawer. Single types reach FillRectangleGradient directly.
// Double types go through YPaintDoubleGradient, which splits the rectangle at its middle and swaps
// the colours for the second half. The blend operation passes through unchanged and nothing is
// kept between calls.
constexpr int32_t kAcross = 1;
constexpr int32_t kDown = 2;
} // namespace

void YPaintGradient(YDrawer& drawer, YRectT<int> rect, YColor first, YColor second, YGradientType type,
                    YColorOp op)
{
    switch (type)
    {
    case YGradientType::Vertical:
        drawer.FillRectangleGradient(rect, first, second, kDown, op);
        return;
    case YGradientType::VerticalInverted:
        drawer.FillRectangleGradient(rect, second, first, kDown, op);
        return;
    case YGradientType::VerticalDouble:
        YPaintDoubleGradient(drawer, rect, first, second, kDown, op);
        return;
    // Swapping before the split puts `second` at both outer edges and `first` in the middle.
    case YGradientType::VerticalDoubleInverted:
        YPaintDoubleGradient(drawer, rect, second, first, kDown, op);
        return;
    case YGradientType::Horizontal:
        drawer.FillRectangleGradient(rect, first, second, kAcross, op);
        return;
    case YGradientType::HorizontalInverted:
        drawer.FillRectangleGradient(rect, second, first, kAcross, op);
        return;
    case YGradientType::HorizontalDouble:
        YPaintDoubleGradient(drawer, rect, first, second, kAcross, op);
        return;
    case YGradientType::HorizontalDoubleInverted:
        YPaintDoubleGradient(drawer, rect, second, first, kAcross, op);
        return;
    }
}

void YPaintDoubleGradient(YDrawer& drawer, YRectT<int> rect, YColor first, YColor second, int32_t direction,
                          YColorOp op)
{
    // The sum in 64 bits; the division truncates toward zero as the 32-bit one would. A middle at the
    // last coordinate leaves no second half.
    if (direction == kDown)
    {
        // Rows 0 to 9 give the middle 4, so the halves are 0 to 4 and 5 to 9.
        const int32_t mid = int32_t((int64_t(rect.top) + rect.bottom) / 2);
        drawer.FillRectangleGradient({rect.left, rect.top, rect.right, mid}, first, second, kDown, op);
        // Only a top and bottom both at the maximum give this middle, and mid + 1 would then
        // overflow.
        if (mid < std::numeric_limits<int32_t>::max())
            drawer.FillRectangleGradient({rect.left, mid + 1, rect.right, rect.bottom}, second, first, kDown,
                                         op);
        return;
    }
    const int32_t mid = int32_t((int64_t(rect.left) + rect.right) / 2);
    // The caller's direction goes on as it came, not as kAcross.
    drawer.FillRectangleGradient({rect.left, rect.top, mid, rect.bottom}, first, second, direction, op);
    if (mid < std::numeric_limits<int32_t>::max())
        drawer.FillRectangleGradient({mid + 1, rect.top, rect.right, rect.bottom}, second, first, direction,
                                     op);
}
