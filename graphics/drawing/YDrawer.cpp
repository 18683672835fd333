// YDrawer: the sub-drawer's forwarding of every slot to its parent, moved by the offset.
#include "graphics/drawing/YDrawer.h"

#include "graphics/YAlphaMask.h"

#include <algorithm>
#include <limits>

namespace
{
// A coordinate moved by an offset, held to the 32-bit range instead of wrapping around.
int32_t Add(int32_t value, int64_t by)
{
    // The sum is formed in 64 bits before it is clamped: 2147483640 + 10 gives 2147483650, which
    // is held at 2147483647. The 64-bit `by` also lets GetClipRect pass the negated offset of the
    // lowest 32-bit value, which has no positive counterpart in 32 bits.
    return int32_t(std::clamp<int64_t>(int64_t(value) + by, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Each edge is clamped by itself, so the rectangle keeps its size unless an edge meets the 32-bit
// limit.
YRectT<int> Moved(YRectT<int> rect, YVector2DT<int> by)
{
    return {Add(rect.left, by.x), Add(rect.top, by.y), Add(rect.right, by.x), Add(rect.bottom, by.y)};
}

YVector2DT<int> Moved(YVector2DT<int> point, YVector2DT<int> by)
{
    return {Add(point.x, by.x), Add(point.y, by.y)};
}

// Float points keep their fraction and need no clamp: 2.5 moved by 3 is 5.5.
YVector2DT<double> Moved(YVector2DT<double> point, YVector2DT<int> by)
{
    return {point.x + by.x, point.y + by.y};
}
} // namespace

YDrawer::~YDrawer() = default;

// A nonzero own width wins. Otherwise the question climbs the parent chain and each level takes
// off its own offset: a parent 200 wide with an offset of 30 leaves 170.
int32_t YDrawer::GetWidth() const
{
    if (size.x != 0)
        return size.x;
    return parent ? parent->GetWidth() - offset.x : 0;
}

int32_t YDrawer::GetHeight() const
{
    // Height is decided apart from width, so a sub-drawer may fix one of them and take the other
    // from its parent.
    if (size.y != 0)
        return size.y;
    return parent ? parent->GetHeight() - offset.y : 0;
}

// Style questions climb the chain until a drawer overrides the slot or no parent is left. They
// carry no position, so the offset plays no part here or in the style slots that follow.
YAlphaMask* YDrawer::GetIcon(int32_t number)
{
    return parent ? parent->GetIcon(number) : nullptr;
}

YBitmap* YDrawer::GetBitmap(int32_t number)
{
    return parent ? parent->GetBitmap(number) : nullptr;
}

YFont* YDrawer::GetFont(int32_t number)
{
    return parent ? parent->GetFont(number) : nullptr;
}

YColor YDrawer::GetColor(int32_t number)
{
    // The fallback has alpha 0, and the public AlignedTextOut draws nothing in such a colour.
    return parent ? parent->GetColor(number) : YColor(0, 0, 0, 0);
}

YColor YDrawer::AdaptColor(YColor colour)
{
    return parent ? parent->AdaptColor(colour) : colour;
}

int32_t YDrawer::GetMetric(int32_t number)
{
    return parent ? parent->GetMetric(number) : 0;
}

// Takes a length, not a position, so only the parent's factor applies and no offset is added.
int32_t YDrawer::ScaleX(int32_t length)
{
    return parent ? parent->ScaleX(length) : length;
}

int32_t YDrawer::ScaleY(int32_t length)
{
    return parent ? parent->ScaleY(length) : length;
}

uint8_t YDrawer::GetPaintState() const
{
    return parent ? parent->GetPaintState() : 0;
}

// The base keeps no state of its own. A value set through a sub-drawer lands in the parent, where
// other sub-drawers of that parent read it too.
void YDrawer::SetPaintState(uint8_t state)
{
    if (parent)
        parent->SetPaintState(state);
}

YRectT<int> YDrawer::GetClipRect() const
{
    // With inclusive edges this rectangle is -1 - 0 + 1 = 0 pixels wide and high, so it holds no
    // pixel.
    if (!parent)
        return {0, 0, -1, -1};
    const YRectT<int> clip = parent->GetClipRect();
    // The clip travels the opposite way to the drawing calls, so the offset is subtracted: with an
    // offset of 30, a parent's left edge of 50 reads as 20 here. SetClipRect adds the 30 again, so
    // a clip that was read and is set back comes out the same, short of clamping at the 32-bit
    // limits. YDrawerClipper depends on this round trip.
    return {Add(clip.left, -int64_t(offset.x)), Add(clip.top, -int64_t(offset.y)),
            Add(clip.right, -int64_t(offset.x)), Add(clip.bottom, -int64_t(offset.y))};
}

void YDrawer::SetClipRect(const YRectT<int>& rect)
{
    // The rectangle goes on as given, cut neither to `size` nor to the present clip. A painter
    // that must stay inside the present clip has to intersect with it first, as
    // YDrawerClipper::SetClip can do.
    if (parent)
        parent->SetClipRect(Moved(rect, offset));
}

void YDrawer::PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect, uint8_t alpha,
                     YColorOp op)
{
    // Only `dest` is in drawer coordinates. `patternRect` counts the pattern's own pixels and must
    // not be moved; the same goes for `origin` and `sourceRect` in the image slots below.
    if (parent)
        parent->PatBlt(Moved(dest, offset), pattern, patternRect, alpha, op);
}

void YDrawer::BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                     YColorOp op)
{
    if (parent)
        parent->BitBlt(Moved(dest, offset), source, origin, alpha, op);
}

void YDrawer::AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin, YColor colour,
                        YColorOp op)
{
    if (parent)
        parent->AlphaMask(Moved(dest, offset), mask, origin, colour, op);
}

void YDrawer::StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                         YColorOp op)
{
    if (parent)
        parent->StretchBlt(Moved(dest, offset), source, sourceRect, alpha, op);
}

// A null source draws nothing. Otherwise the call goes to the first form of this same drawer,
// which adds the offset; adding it here too would move the image twice.
void YDrawer::BitBlt(const YRectT<int>& dest, const YBitmap* source, const YVector2DT<int>& origin,
                     uint8_t alpha, YColorOp op)
{
    if (source)
        BitBlt(dest, *source, origin, alpha, op);
}

// Works like the pointer form of BitBlt: null is skipped, and the offset is left to the first
// form.
void YDrawer::AlphaMask(const YRectT<int>& dest, const YAlphaMask* mask, const YVector2DT<int>& origin,
                        YColor colour, YColorOp op)
{
    if (mask)
        AlphaMask(dest, *mask, origin, colour, op);
}

void YDrawer::StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                          YColorOp op)
{
    if (parent)
        parent->StretchBltH(Moved(dest, offset), source, sourceRect, alpha, op);
}

void YDrawer::StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                          YColorOp op)
{
    if (parent)
        parent->StretchBltV(Moved(dest, offset), source, sourceRect, alpha, op);
}

void YDrawer::AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text, uint8_t flags,
                             YColor colour, YColorOp op)
{
    // The public form has placed the rectangle already: a sub-drawer passes it on unmoved.
    if (parent)
        parent->AlignedTextOut(font, rect, text, flags, colour, op);
}

// The base keeps no current point, so a path drawn through a sub-drawer continues the parent's
// path. Calls on the parent or on another sub-drawer in between take part in the same path.
void YDrawer::LineTo(const YVector2DT<int>& to, const YLineStyle& style)
{
    if (parent)
        parent->LineTo(Moved(to, offset), style);
}

void YDrawer::Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style)
{
    if (parent)
        parent->Line(Moved(from, offset), Moved(to, offset), style);
}

void YDrawer::LineToF(const YVector2DT<double>& to, const YLineStyle& style)
{
    if (parent)
        parent->LineToF(Moved(to, offset), style);
}

void YDrawer::LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to, const YLineStyle& style)
{
    if (parent)
        parent->LineToF(Moved(from, offset), Moved(to, offset), style);
}

// There is nothing to move, but the call must still reach the parent, because the path it restarts
// is kept there.
void YDrawer::LineToF()
{
    if (parent)
        parent->LineToF();
}

void YDrawer::Rectangle(YRectT<int> rect, YColor colour, YColorOp op)
{
    if (parent)
        parent->Rectangle(Moved(rect, offset), colour, op);
}

void YDrawer::FillRectangle(YRectT<int> rect, YColor colour, YColorOp op)
{
    if (parent)
        parent->FillRectangle(Moved(rect, offset), colour, op);
}

void YDrawer::FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                                    YColorOp op)
{
    if (parent)
        parent->FillRectangleGradient(Moved(rect, offset), first, second, direction, op);
}

// The radius is a length and passes unchanged; only the rectangle moves. The circle slots treat
// their radius the same way.
void YDrawer::RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op)
{
    if (parent)
        parent->RoundRectangle(Moved(rect, offset), radius, colour, op);
}

void YDrawer::FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op)
{
    if (parent)
        parent->FillRoundRectangle(Moved(rect, offset), radius, colour, op);
}

void YDrawer::Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    if (parent)
        parent->Circle(Moved(centre, offset), radius, colour, op);
}

void YDrawer::FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op)
{
    if (parent)
        parent->FillCircle(Moved(centre, offset), radius, colour, op);
}

void YDrawer::FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                           YColorOp op)
{
    if (parent)
        parent->FillTriangle(Moved(a, offset), Moved(b, offset), Moved(c, offset), colour, op);
}

// The list is passed on untouched and the sub-drawer's offset is folded into `pointOffset`
// instead, which saves a moved copy of the points: a `pointOffset` of (5, 0) and an offset of (30,
// 10) reach the parent as (35, 10). The other slots that take a point list do the same.
void YDrawer::PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                       const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->PolyLine(points, style, Moved(pointOffset, offset));
}

void YDrawer::PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                        const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->PolyLineF(points, style, Moved(pointOffset, offset));
}

void YDrawer::FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                          const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->FillPolygon(points, colour, op, Moved(pointOffset, offset));
}

void YDrawer::FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                          const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->FillPolygon(points, colour, op, Moved(pointOffset, offset));
}

void YDrawer::PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                      const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->PaintHorizontalPolyLine(points, style, Moved(pointOffset, offset));
}

void YDrawer::PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline, YColor colour,
                                   YColorOp op, const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->PaintHorizontalGraph(points, baseline, colour, op, Moved(pointOffset, offset));
}

void YDrawer::PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                           const YList<YVector2DT<double>>& lower, YColor colour, YColorOp op,
                                           const YVector2DT<int>& pointOffset)
{
    if (parent)
        parent->PaintHorizontalIntervalGraph(upper, lower, colour, op, Moved(pointOffset, offset));
}

void YDrawer::SetPixel(const YVector2DT<int>& point, YColor colour)
{
    if (parent)
        parent->SetPixel(Moved(point, offset), colour);
}

namespace
{
// Where a `source` image lands in `target` for the fitted painters: its own size when it fits, else
// shrunk with its aspect kept; placed by the alignment flags. False when either is narrower or lower
// than 2 pixels. Extents are right - left and bottom - top, as the rectangles are inclusive; 64 bits
// keep the products of far-flung rectangles exact.
bool FitImage(const YRectT<int>& target, const YRectT<int>& source, uint32_t flags, YRectT<int>& placed,
              bool& unscaled)
{
    const int64_t sw = int64_t(source.right) - source.left;
    const int64_t sh = int64_t(source.bottom) - source.top;
    const int64_t tw = int64_t(target.right) - target.left;
    const int64_t th = int64_t(target.bottom) - target.top;
    // An extent of 0 is a single pixel. Turning it away here also keeps `sw` and `sh` from being
    // zero divisors below.
    if (sw < 1 || sh < 1 || tw < 1 || th < 1)
        return false;
    int64_t w = sw;
    int64_t h = sh;
    if (sw > tw || sh > th)
    {
        // Compares the scales th / sh and tw / sw by cross products, without a division, and lets
        // the smaller one rule. For a source of 200 by 100 in a target of 100 by 80, 80 * 200 =
        // 16000 is at least 100 * 100 = 10000, so the width rules: w = 100 and h = 100 * 100 / 200
        // = 50.
        if (th * sw >= tw * sh)
        {
            w = tw;
            // The division rounds down and may reach 0 for a thin strip: 1000 by 1 in 100 by 100
            // gives h = 0, which is still one row because edges are inclusive.
            h = tw * sh / sw;
        }
        else
        {
            // Here the height rules: 100 by 200 in 80 by 100 gives 100 * 100 = 10000 against 80 *
            // 200 = 16000, so h = 100 and w = 50.
            h = th;
            w = th * sw / sh;
        }
    }
    int64_t x = 0;
    // Stretching replaces the fitted width alone, so the aspect is no longer kept. When several
    // flags are set, stretch wins over left and left over right. A stretch that enlarges the image
    // also leaves `unscaled` false, which sends the callers to StretchBlt.
    if (flags & 4)
    {
        w = tw;
        x = target.left;
    }
    else if (flags & 1)
        x = target.left;
    else if (flags & 2)
        x = target.right - w;
    else
        x = target.left + (tw + 1 - w) / 2;
    // Rows follow the same precedence with 32, 8 and 16. When centring leaves an odd remainder,
    // the extra pixel goes before the image: th = 9 and h = 4 give (9 + 1 - 4) / 2 = 3 rows above
    // and 2 below.
    int64_t y = 0;
    if (flags & 32)
    {
        h = th;
        y = target.top;
    }
    else if (flags & 8)
        y = target.top;
    else if (flags & 16)
        y = target.bottom - h;
    else
        y = target.top + (th + 1 - h) / 2;
    // Every position lies inside the target rectangle, so it fits in 32 bits.
    unscaled = w == sw && h == sh;
    // Right and bottom are inclusive, so `placed` covers w + 1 by h + 1 pixels, matching how the
    // extents were measured.
    placed = {int32_t(x), int32_t(y), int32_t(x + w), int32_t(y + h)};
    return true;
}
} // namespace

// Only computes the place; the drawing goes through this drawer's own slots. `target` therefore
// stays in this drawer's coordinates, and a sub-drawer's offset is added once, inside the slot.
void YDrawer::PaintAlphaMaskFitted(const YRectT<int>& target, YAlphaMask& mask, const YRectT<int>& source,
                                   uint32_t flags, YColor colour, YColorOp op)
{
    YRectT<int> placed;
    bool unscaled = false;
    if (!FitImage(target, source, flags, placed, unscaled))
        return;
    // StretchBlt takes a bitmap and has no colour parameter, so in the scaled case the colour must
    // come in through GetColoredBitmap, and 255 adds no further transparency.
    if (unscaled)
        AlphaMask(placed, mask, YVector2DT<int>{source.left, source.top}, colour, op);
    else
        StretchBlt(placed, mask.GetColoredBitmap(colour), source, 255, op);
}

void YDrawer::PaintBitmapFitted(const YRectT<int>& target, const YBitmap& bitmap, const YRectT<int>& source,
                                uint32_t flags, uint8_t alpha, YColorOp op)
{
    YRectT<int> placed;
    bool unscaled = false;
    if (!FitImage(target, source, flags, placed, unscaled))
        return;
    // `alpha` goes along on both paths, so an image keeps its opacity whether or not it had to be
    // scaled.
    if (unscaled)
        BitBlt(placed, bitmap, YVector2DT<int>{source.left, source.top}, alpha, op);
    else
        StretchBlt(placed, bitmap, source, alpha, op);
}
