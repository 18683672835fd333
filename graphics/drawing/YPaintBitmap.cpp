// YPaintBitmapFill and YPaintBitmapBorder: fills and nine-part frames through the drawer's image slots.
#include "graphics/drawing/YPaintBitmap.h"

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YPlacementNames.h"
#include "graphics/drawing/YDrawer.h"

namespace
{
bool IsEmpty(const YBitmap& bitmap)
{
    return bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0;
}
} // namespace

void YPaintBitmapFill(YDrawer& drawer, const YRectT<int>& dest, const YBitmap& bitmap,
                      const YRectT<int>& source, uint8_t fill, uint8_t alpha, YColorOp op)
{
    // These tests come before the switch, so an empty bitmap hides an invalid mode, and any value
    // with bit 2 set is quiet: 5 and 12 paint nothing, while 8 reaches the throw.
    if (IsEmpty(bitmap) || (fill & 4) != 0)
        return;
    switch (fill)
    {
    case YBitmapFill::Stretch:
        drawer.StretchBlt(dest, bitmap, source, alpha, op);
        return;
    // The slot's letter names the stretched direction, not the repeated one, so HPattern goes with
    // StretchBltV and VPattern with StretchBltH.
    case YBitmapFill::HPattern:
        drawer.StretchBltV(dest, bitmap, source, alpha, op);
        return;
    case YBitmapFill::VPattern:
        drawer.StretchBltH(dest, bitmap, source, alpha, op);
        return;
    case YBitmapFill::Pattern:
        drawer.PatBlt(dest, bitmap, source, alpha, op);
        return;
    default:
        YThrow("Invalid bitmap layout flags specified for processing.");
    }
}

void YPaintBitmapBorder(YDrawer& drawer, const YRectT<int>& dest, const YBitmap& bitmap,
                        const YRectT<int>& source, const YVector2DT<int>& cornerSize, uint8_t centreFill,
                        uint8_t topBottomFill, uint8_t sideFill, uint8_t alpha, YColorOp op)
{
    if (IsEmpty(bitmap))
        return;
    const YRectT<int>& d = dest;
    const YRectT<int>& s = source;
    // Comparing differences is enough, as both rectangles have inclusive edges. The fill modes
    // aren't consulted on this path: a disabled centre is copied too, and an invalid mode doesn't
    // throw.
    if (d.right - d.left == s.right - s.left && d.bottom - d.top == s.bottom - s.top)
    {
        drawer.BitBlt(d, bitmap, YVector2DT<int>{s.left, s.top}, alpha, op);
        return;
    }
    const int cx = cornerSize.x;
    const int cy = cornerSize.y;
    auto corner = [&](YRectT<int> to, YVector2DT<int> from) { drawer.BitBlt(to, bitmap, from, alpha, op); };
    if (cy > 0)
    {
        // Insetting by `cx` leaves the corner columns to the BitBlt copies. With dest columns 0 to
        // 99, source columns 0 to 29 and cx = 10, source columns 10 to 19 fill dest columns 10 to
        // 89.
        YPaintBitmapFill(drawer, {d.left + cx, d.top, d.right - cx, d.top + cy - 1}, bitmap,
                         {s.left + cx, s.top, s.right - cx, s.top + cy - 1}, topBottomFill, alpha, op);
        YPaintBitmapFill(drawer, {d.left + cx, d.bottom + 1 - cy, d.right - cx, d.bottom}, bitmap,
                         {s.left + cx, s.bottom + 1 - cy, s.right - cx, s.bottom}, topBottomFill, alpha, op);
        // Corners need both sizes positive; with `cx` 0 the edges above already span the full
        // width.
        if (cx > 0)
        {
            corner({d.left, d.top, d.left + cx - 1, d.top + cy - 1}, {s.left, s.top});
            corner({d.left, d.bottom + 1 - cy, d.left + cx - 1, d.bottom}, {s.left, s.bottom + 1 - cy});
            corner({d.right + 1 - cx, d.top, d.right, d.top + cy - 1}, {s.right + 1 - cx, s.top});
            corner({d.right + 1 - cx, d.bottom + 1 - cy, d.right, d.bottom},
                   {s.right + 1 - cx, s.bottom + 1 - cy});
        }
    }
    if (cx > 0)
    {
        // The sides leave out the `cy` rows at top and bottom, which the corners cover; with `cy`
        // 0 they run the full height.
        YPaintBitmapFill(drawer, {d.left, d.top + cy, d.left + cx - 1, d.bottom - cy}, bitmap,
                         {s.left, s.top + cy, s.left + cx - 1, s.bottom - cy}, sideFill, alpha, op);
        YPaintBitmapFill(drawer, {d.right + 1 - cx, d.top + cy, d.right, d.bottom - cy}, bitmap,
                         {s.right + 1 - cx, s.top + cy, s.right, s.bottom - cy}, sideFill, alpha, op);
    }
    // With both corner sizes 0 this is the only part, and it covers all of dest. It comes last, so
    // an invalid `centreFill` throws after the edges and corners have been drawn.
    YPaintBitmapFill(drawer, {d.left + cx, d.top + cy, d.right - cx, d.bottom - cy}, bitmap,
                     {s.left + cx, s.top + cy, s.right - cx, s.bottom - cy}, centreFill, alpha, op);
}
