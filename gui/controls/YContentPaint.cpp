// YContentPaint: placing a content's box inside a rectangle.
#include "gui/controls/YContentPaint.h"

YRectT<int> YAlignBox(uint32_t flags, YRectT<int> r, YVector2DT<int> size)
{
    if ((flags & 1) == 0)
    {
        if ((flags & 2) != 0)
            r.left = r.right + 1 - size.x;
        else
        {
            r.left = r.left + ((r.right + 1 - r.left) - size.x) / 2;
            r.right = r.left + size.x - 1;
        }
    }
    if ((flags & 4) == 0)
    {
        if ((flags & 8) != 0)
            r.top = r.bottom + 1 - size.y;
        else
        {
            r.top = r.top + ((r.bottom + 1 - r.top) - size.y) / 2;
            r.bottom = r.top + size.y - 1;
        }
    }
    return r;
}
