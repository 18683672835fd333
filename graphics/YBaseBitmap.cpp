// YBaseBitmap: the clip rectangle, the tag slots and blit clipping.
#include "graphics/YBaseBitmap.h"

#include "core/YException.h"

#include <algorithm>
#include <utility>

YBaseBitmap::~YBaseBitmap() = default;

// Edges are inclusive and are not put in order. With width 10, a rectangle from 20 to 30 becomes
// left 20, right 9, which reads as empty.
void YBaseBitmap::SetClipRect(const YRectT<int>& rect)
{
    m_clip.left = std::max(rect.left, 0);
    m_clip.top = std::max(rect.top, 0);
    m_clip.right = std::min(rect.right, m_width - 1);
    m_clip.bottom = std::min(rect.bottom, m_height - 1);
}

void YBaseBitmap::ResetClipRect()
{
    m_clip = YRectT<int>{0, 0, m_width - 1, m_height - 1};
}

bool YBaseBitmap::ClipBlit(const YBaseBitmap& target, YRectT<int>& rect, const YBaseBitmap& source,
                           YVector2DT<int>& sourcePoint)
{
    // `rect` and `sourcePoint` are written only at the end, so a true result leaves both as the
    // caller passed them.
    if (rect.left > rect.right || rect.top > rect.bottom)
        return true;
    // 64-bit throughout: the point moves by the clip offset and the rectangle by a negative point, and
    // neither may wrap for far-out values.
    const YRectT<int>& clip = target.GetClipRect();
    int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    int64_t px = sourcePoint.x, py = sourcePoint.y;
    if (clip.left > left)
    {
        // The source point moves as far as the edge does: left 2 against clip left 5 turns px 0
        // into 3.
        px += clip.left - left;
        left = clip.left;
    }
    if (clip.top > top)
    {
        py += clip.top - top;
        top = clip.top;
    }
    // This runs after the clip step, which may already have raised px to 0 or more. A remaining px
    // of -4 moves left by 4 and starts reading at column 0.
    if (px < 0)
    {
        left -= px;
        px = 0;
    }
    if (py < 0)
    {
        top -= py;
        py = 0;
    }
    right = std::min<int64_t>(right, clip.right);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    // The last source column read is right - left + px. With width 8, px 3 and left 5, right is
    // cut to 9, so columns 3 to 7 are read. A px beyond the source gives right < left.
    if (right - left + px >= source.GetWidth())
        right = left - 1 - px + source.GetWidth();
    if (bottom - top + py >= source.GetHeight())
        bottom = top - 1 - py + source.GetHeight();
    if (right < left || bottom < top)
        return true;
    rect = YRectT<int>{int(left), int(top), int(right), int(bottom)};
    sourcePoint = YVector2DT<int>{int(px), int(py)};
    return false;
}

bool YBaseBitmap::ClipRectangle(const YBaseBitmap& bitmap, YRectT<int>& rect)
{
    const YRectT<int>& clip = bitmap.GetClipRect();
    rect.left = std::max(rect.left, clip.left);
    rect.top = std::max(rect.top, clip.top);
    rect.right = std::min(rect.right, clip.right);
    rect.bottom = std::min(rect.bottom, clip.bottom);
    // Unlike ClipBlit, the rectangle has been overwritten even when the result is empty.
    return rect.IsEmpty();
}

int64_t YBaseBitmap::CountPixels(YVector2DT<int> size)
{
    // Each side is tested by itself because two negative sides would multiply to a positive count.
    if (size.x < 1 || size.y < 1)
        return 0;
    // One factor is widened first: 65536 x 65536 does not fit in 32 bits and must still reach the
    // cap test.
    const int64_t count = int64_t(size.x) * size.y;
    if (count > kMaximumPixels)
        YThrow("Out of memory.");
    return count;
}

void YBaseBitmap::SetDimensions(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    // Must follow the size assignments, since the clip is computed from them; 0 x 0 yields (0, 0,
    // -1, -1).
    ResetClipRect();
}

void YBaseBitmap::SwapDimensions(YBaseBitmap& other)
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_clip, other.m_clip);
    std::swap(m_changed, other.m_changed);
}
