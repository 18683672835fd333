// Pattern fill, blits, alpha-mask blits and stretch blits of the software rasteriser.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cstdint>

namespace
{
// a mod m in 0 ... m - 1 for m > 0, whatever the sign of a.
int64_t Modulo(int64_t a, int64_t m)
{
    // The C++ remainder takes the sign of a: -7 % 4 is -3, which the next line lifts to 1. A pixel
    // left of or above a tile's origin thus still gets a position inside the tile.
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

// A float truncated toward zero with saturation (a non-number gives 0); the limits keep later 64-bit
// sums of positions from wrapping.
int64_t TruncateSaturated(float value)
{
    constexpr float kLimit = 4.0e18f;
    // Must come before the cast: clamp would hand a non-number through, and converting that to an
    // integer is undefined.
    if (!(value == value))
        return 0;
    return int64_t(std::clamp(value, -kLimit, kLimit));
}

// One stretched axis after clipping: destination positions first ... last, the source position at first
// and the source step per destination pixel.
struct YStretchAxis
{
    int64_t first;
    int64_t last;
    // Belongs to `first`, not to the unclipped start: position p samples (p - first) * step +
    // source.
    float source;
    float step;
};

// Fits one axis of a stretch blit: the step from the inclusive ends, the clip at the start, a source
// starting before its first pixel, the clip at the end and a source reaching past its last pixel (which
// only ever lowers the last destination position).
YStretchAxis FitStretchAxis(int64_t first, int64_t last, float sourceFirst, float sourceLast,
                            int64_t clipFirst, int64_t clipLast, int32_t sourceSize)
{
    // Both ends are inclusive, so 10 destination pixels have 9 steps between them: source 0 to 18
    // over positions 0 to 9 gives a step of 2. A single pixel has no step and samples sourceFirst.
    const float step = last != first ? (sourceLast - sourceFirst) / float(last - first) : 0.0f;
    // Turns source distances into destination pixels; for a zero step it is 0, which avoids the
    // division and makes the shifts below 0.
    const float inverse = step != 0.0f ? 1.0f / step : 0.0f;
    if (clipFirst > first)
    {
        // Uses the old first, so it precedes the assignment: with first -10, clip 0 and step 0.5
        // the source start advances by 5.
        sourceFirst = sourceFirst + float(clipFirst - first) * step;
        first = clipFirst;
    }
    if (sourceFirst < 0.0f)
    {
        // Drops the destination pixels that would sample before source position 0: sourceFirst -2
        // at step 0.5 moves first on by 4. The new first pixel then samples exactly position 0.
        first = first - TruncateSaturated(sourceFirst * inverse);
        sourceFirst = 0.0f;
    }
    if (last > clipLast)
    {
        // Carries the end clip over to the source end, so the test below sees the position of the
        // last visible pixel.
        sourceLast = sourceLast - float(last - clipLast) * step;
        last = clipLast;
    }
    if (sourceLast >= float(sourceSize))
    {
        // Counts the steps from the source start to the last source pixel: size 4, start 0 and
        // step 0.5 give 6. With a non-zero step, a start a full step past that pixel puts the end
        // before first, which the callers take as nothing to draw.
        const int64_t end = first + TruncateSaturated(inverse * (float(sourceSize - 1) - sourceFirst));
        if (end < last)
            last = end;
    }
    return YStretchAxis{first, last, sourceFirst, step};
}

// The source rows (or columns) first ... last cut to the source: how many to repeat (0 or less: none).
struct YRepeatedRange
{
    int64_t first;
    int64_t count;
};

YRepeatedRange RepeatedRange(int32_t first, int32_t last, int32_t size)
{
    const int64_t from = std::max(first, 0);
    const int64_t to = std::min(last, size - 1);
    // A range wholly outside the source makes the count zero or negative: rows 6 to 8 of a source
    // of 4 give 3 - 6 + 1 = -2.
    return YRepeatedRange{from, to - from + 1};
}

// The stretched pixel: the bilinear sample through the rule with the source-pixel strength.
template <YColorOp::Value Op>
inline void StretchPixel(YColor& pixel, const YBitmap& source, float px, float py, uint32_t opacity)
{
    YColor sample;
    YBitmap::GetPixelBilinear(sample, source, px, py);
    YPixelOp<Op>(pixel, sample, YPixelAlpha::Source(sample.alpha, opacity));
}

// StretchBltH (kColumns: columns stretched, rows repeated) and StretchBltV (the axes exchanged): the
// stretched axis is fitted as by StretchBlt; the other is only clipped, and its source range, cut to the
// source, repeats from the unclipped destination start, so clipping never shifts it. No source row or
// column to repeat draws nothing.
template <YColorOp::Value Op, bool kColumns>
void StretchRepeated(YBitmap& bitmap, YRectT<int> dest, const YBitmap& source, int32_t repeatFirst,
                     int32_t repeatLast, const YColor& colour, float stretchFirst, float stretchLast)
{
    const YRasterTarget t(bitmap);
    // The negated comparison also refuses a non-number at either end, and ordered ends keep the
    // step from being negative.
    if (!t.IsDrawable() || source.GetPixels() == nullptr || dest.IsEmpty() ||
        !(stretchFirst <= stretchLast) || repeatFirst > repeatLast)
        return;
    const YStretchAxis stretched = kColumns ? FitStretchAxis(dest.left, dest.right, stretchFirst, stretchLast,
                                                             t.left, t.right, source.GetWidth())
                                            : FitStretchAxis(dest.top, dest.bottom, stretchFirst, stretchLast,
                                                             t.top, t.bottom, source.GetHeight());
    const int64_t repeatStart = kColumns ? dest.top : dest.left;
    const int64_t first = std::max<int64_t>(repeatStart, kColumns ? t.top : t.left);
    const int64_t last =
        std::min<int64_t>(kColumns ? dest.bottom : dest.right, kColumns ? t.bottom : t.right);
    const YRepeatedRange repeated =
        RepeatedRange(repeatFirst, repeatLast, kColumns ? source.GetHeight() : source.GetWidth());
    // The count has to be tested before the loop, because repeatedAt divides by it.
    if (stretched.last < stretched.first || last < first || repeated.count <= 0)
        return;
    const int64_t left = kColumns ? stretched.first : first, right = kColumns ? stretched.last : last;
    const int64_t top = kColumns ? first : stretched.first, bottom = kColumns ? last : stretched.last;
    auto stretchedAt = [&](int64_t p)
    { return float(p - stretched.first) * stretched.step + stretched.source; };
    // With dest.top 10, clip top 12 and source rows 2 to 4, row 12 reads source row 2 + 2 = 4 and
    // row 13 starts again at 2.
    auto repeatedAt = [&](int64_t p)
    { return float(repeated.first + Modulo(p - repeatStart, repeated.count)); };
    for (int64_t y = top; y <= bottom; ++y)
    {
        YColor* pixel = &t.At(left, y);
        for (int64_t x = left; x <= right; ++x, ++pixel)
            StretchPixel<Op>(*pixel, source, kColumns ? stretchedAt(x) : repeatedAt(x),
                             kColumns ? repeatedAt(y) : stretchedAt(y), colour.alpha);
    }
}
} // namespace

// Reduces the tile origin to a starting column and row within the tile, then steps through the
// tile with a wrap at its end; the remainder is thus taken once per axis, not per pixel.
template <YColorOp::Value Op>
void YDrawerToYBitmap::PatBltOp(YBitmap& target, YRectT<int> dest, const YBitmap& pattern,
                                YRectT<int> patternRect, const YColor& colour, int32_t originX,
                                int32_t originY)
{
    const YRasterTarget t(target);
    const YColor* tiles = pattern.GetPixels();
    if (!t.IsDrawable() || tiles == nullptr)
        return;
    // The tile is cut to the pattern bitmap, so nothing outside it is read and an empty tile draws
    // nothing.
    const int64_t tileLeft = std::max(patternRect.left, 0);
    const int64_t tileTop = std::max(patternRect.top, 0);
    const int64_t tileRight = std::min(patternRect.right, pattern.GetWidth() - 1);
    const int64_t tileBottom = std::min(patternRect.bottom, pattern.GetHeight() - 1);
    if (tileLeft > tileRight || tileTop > tileBottom)
        return;
    const int64_t l = std::max<int64_t>(dest.left, t.left), top = std::max<int64_t>(dest.top, t.top);
    const int64_t r = std::min<int64_t>(dest.right, t.right), b = std::min<int64_t>(dest.bottom, t.bottom);
    if (l > r || top > b)
        return;
    // Counts from the clipped left edge, so clipping does not shift the pattern: left edge 3,
    // origin 10 and a tile 4 wide give -7 modulo 4 = 1, the tile's second column.
    const int64_t columnPhase = Modulo(l - originX, tileRight - tileLeft + 1);
    int64_t ty = tileTop + Modulo(top - originY, tileBottom - tileTop + 1);
    const size_t patternWidth = size_t(pattern.GetWidth());
    const uint32_t opacity = colour.alpha;
    for (int64_t y = top; y <= b; ++y, ++ty)
    {
        // The loop header may have advanced ty one past the tile; it wraps here before the row is
        // read.
        if (ty > tileBottom)
            ty = tileTop;
        const YColor* tileRow = tiles + size_t(ty) * patternWidth;
        YColor* pixel = &t.At(l, y);
        int64_t tx = tileLeft + columnPhase;
        for (int64_t x = l; x <= r; ++x, ++pixel)
        {
            const YColor& s = tileRow[tx];
            YPixelOp<Op>(*pixel, s, YPixelAlpha::Source(s.alpha, opacity));
            tx = tx == tileRight ? tileLeft : tx + 1;
        }
    }
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::BitBltOp(YBitmap& target, YRectT<int> dest, const YBitmap& source,
                                YVector2DT<int> sourcePos, const YColor& colour)
{
    if constexpr (Op == YColorOp::Copy)
    {
        YBitmap::CopyPlain(target, dest, source, sourcePos);
    }
    else
    {
        const YRasterTarget t(target);
        const YColor* pixels = source.GetPixels();
        // A true result of ClipBlit means nothing is left to draw; otherwise dest and sourcePos
        // serve below as the clipped rectangle and its matching source start.
        if (!t.IsDrawable() || pixels == nullptr || YBaseBitmap::ClipBlit(target, dest, source, sourcePos))
            return;
        const uint32_t opacity = colour.alpha;
        const size_t sourceWidth = size_t(source.GetWidth());
        const int64_t count = int64_t(dest.right) - dest.left + 1;
        for (int32_t y = dest.top; y <= dest.bottom; ++y)
        {
            // Rows count from the clipped top: with sourcePos.y 5 and dest.top 20, target row 22
            // reads source row 7.
            const YColor* s =
                pixels + size_t(sourcePos.y + (y - dest.top)) * sourceWidth + size_t(sourcePos.x);
            YColor* d = &t.At(dest.left, y);
            for (int64_t i = 0; i < count; ++i)
                YPixelOp<Op>(d[i], s[i], YPixelAlpha::Source(s[i].alpha, opacity));
        }
    }
}

// Both paths take the strength from the mask bytes and apply the same rule; the run list only
// decides which pixels are visited.
template <YColorOp::Value Op>
void YDrawerToYBitmap::AlphaMaskOp(YBitmap& target, YRectT<int> dest, const YAlphaMask& mask,
                                   YVector2DT<int> maskPos, const YColor& colour)
{
    const YRasterTarget t(target);
    const uint8_t* bytes = mask.GetBytes();
    if (!t.IsDrawable() || bytes == nullptr || YBaseBitmap::ClipBlit(target, dest, mask, maskPos))
        return;
    const size_t maskWidth = size_t(mask.GetWidth());
    const uint32_t alpha = colour.alpha;
    if (!mask.HasRuns())
    {
        for (int32_t y = dest.top; y <= dest.bottom; ++y)
        {
            const uint8_t* b = bytes + size_t(maskPos.y + (y - dest.top)) * maskWidth + size_t(maskPos.x);
            YColor* d = &t.At(dest.left, y);
            for (int32_t x = dest.left; x <= dest.right; ++x, ++b, ++d)
                YPixelOp<Op>(*d, colour, YPixelAlpha::Coverage(*b, alpha));
        }
        return;
    }
    // Runs: rows above the drawn area are skipped from the start of the list, and the first run below it
    // ends the drawing.
    const int32_t lastColumn = maskPos.x + (dest.right - dest.left);
    const int32_t lastRow = maskPos.y + (dest.bottom - dest.top);
    // Offsets from mask to target positions: dest.left 40 and maskPos.x 3 give dx 37, so mask
    // column 10 lands in target column 47.
    const int32_t dx = dest.left - maskPos.x;
    const int32_t dy = dest.top - maskPos.y;
    for (const YAlphaMaskRun& run : mask.GetRuns())
    {
        if (run.row < maskPos.y)
            continue;
        // Stopping here needs the runs ordered by ascending row; a later run with a smaller row
        // would be lost.
        if (run.row > lastRow)
            break;
        const uint8_t* row = bytes + size_t(run.row) * maskWidth;
        // The run is cut to the visible columns, both ends inclusive; a run wholly to one side
        // gives an empty loop.
        for (int32_t x = std::max(run.first, maskPos.x); x <= std::min(run.last, lastColumn); ++x)
            YPixelOp<Op>(t.At(x + dx, run.row + dy), colour, YPixelAlpha::Coverage(row[x], alpha));
    }
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::StretchBltOp(YBitmap& target, YRectT<int> dest, const YBitmap& source,
                                    const YColor& colour, YRectT<float> sourceRect)
{
    const YRasterTarget t(target);
    if (!t.IsDrawable() || source.GetPixels() == nullptr || dest.IsEmpty() ||
        !(sourceRect.left <= sourceRect.right) || !(sourceRect.top <= sourceRect.bottom))
        return;
    const YStretchAxis h = FitStretchAxis(dest.left, dest.right, sourceRect.left, sourceRect.right, t.left,
                                          t.right, source.GetWidth());
    const YStretchAxis v = FitStretchAxis(dest.top, dest.bottom, sourceRect.top, sourceRect.bottom, t.top,
                                          t.bottom, source.GetHeight());
    if (h.last < h.first || v.last < v.first)
        return;
    for (int64_t y = v.first; y <= v.last; ++y)
    {
        // Computed from the distance to the first row rather than summed row by row, so rounding
        // errors do not accumulate.
        const float py = float(y - v.first) * v.step + v.source;
        YColor* pixel = &t.At(h.first, y);
        for (int64_t x = h.first; x <= h.last; ++x, ++pixel)
            StretchPixel<Op>(*pixel, source, float(x - h.first) * h.step + h.source, py, colour.alpha);
    }
}

// The `true` argument makes columns the stretched axis: the source rows go in as the repeated
// range, sourceLeft and sourceRight as the stretched one.
template <YColorOp::Value Op>
void YDrawerToYBitmap::StretchBltHOp(YBitmap& target, YRectT<int> dest, const YBitmap& source,
                                     int32_t sourceTop, int32_t sourceBottom, const YColor& colour,
                                     float sourceLeft, float sourceRight)
{
    StretchRepeated<Op, true>(target, dest, source, sourceTop, sourceBottom, colour, sourceLeft, sourceRight);
}

template <YColorOp::Value Op>
void YDrawerToYBitmap::StretchBltVOp(YBitmap& target, YRectT<int> dest, const YBitmap& source,
                                     int32_t sourceLeft, int32_t sourceRight, const YColor& colour,
                                     float sourceTop, float sourceBottom)
{
    StretchRepeated<Op, false>(target, dest, source, sourceLeft, sourceRight, colour, sourceTop,
                               sourceBottom);
}

// The template bodies are visible only in this source file, so other callers link against the
// instances made here; a new family defined here needs its own entry in the macro.
#define Y_INSTANTIATE(Name)                                                                                  \
    template void YDrawerToYBitmap::PatBltOp<YColorOp::Name>(YBitmap&, YRectT<int>, const YBitmap&,          \
                                                             YRectT<int>, const YColor&, int32_t, int32_t);  \
    template void YDrawerToYBitmap::BitBltOp<YColorOp::Name>(YBitmap&, YRectT<int>, const YBitmap&,          \
                                                             YVector2DT<int>, const YColor&);                \
    template void YDrawerToYBitmap::AlphaMaskOp<YColorOp::Name>(YBitmap&, YRectT<int>, const YAlphaMask&,    \
                                                                YVector2DT<int>, const YColor&);             \
    template void YDrawerToYBitmap::StretchBltOp<YColorOp::Name>(YBitmap&, YRectT<int>, const YBitmap&,      \
                                                                 const YColor&, YRectT<float>);              \
    template void YDrawerToYBitmap::StretchBltHOp<YColorOp::Name>(                                           \
        YBitmap&, YRectT<int>, const YBitmap&, int32_t, int32_t, const YColor&, float, float);               \
    template void YDrawerToYBitmap::StretchBltVOp<YColorOp::Name>(                                           \
        YBitmap&, YRectT<int>, const YBitmap&, int32_t, int32_t, const YColor&, float, float);
// Makes the six families for operations 1 to 16. None is not in the list, so a use of it elsewhere
// finds no instance to link.
Y_FOR_EACH_COLOR_OP(Y_INSTANTIATE)
#undef Y_INSTANTIATE
