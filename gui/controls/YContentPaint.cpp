// YContentPaint: placing a content's box inside a rectangle.
#include "gui/controls/YContentPaint.h"

namespace
{
// One axis: `atStart` keeps both edges, `atEnd` aligns to the far edge, neither centres.
void AlignAxis(bool atStart, bool atEnd, int32_t& start, int32_t& end, int32_t length)
{
    if (atStart)
        return;
    if (atEnd)
    {
        start = end + 1 - length;
        return;
    }
    start = start + ((end + 1 - start) - length) / 2;
    end = start + length - 1;
}
} // namespace

YRectT<int> YAlignBox(uint32_t flags, YRectT<int> r, YVector2DT<int> size)
{
    AlignAxis((flags & 1) != 0, (flags & 2) != 0, r.left, r.right, size.x);
    AlignAxis((flags & 4) != 0, (flags & 8) != 0, r.top, r.bottom, size.y);
    return r;
}
