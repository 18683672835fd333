// YContentMeasure: the sizes of a content in a drawer, and its image resolved through the drawer.
#pragma once

#include "graphics/YVector2DT.h"
#include "text/YContent.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YDrawer;

// A content's image as the drawer resolves it: a bitmap or an alpha mask, or neither.
struct YContentImage
{
    const YBitmap* bitmap = nullptr;
    const YAlphaMask* mask = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// Every measure asks the drawer for the content's font, the style's spacing and border metrics
// ("xspaceinycontent" ... "yborderinycontent") and the standard images; borders set in the content
// replace the style's. A custom content with a paint callback has no measure of its own (0, borders not
// added). Main thread, under the control's window lock.

// The image by its kind: the bitmap or mask given, the drawer's standard icon or bitmap, or the
// callback's bitmap; nothing for another kind.
YContentImage YContentGetImage(const YContent& content, YDrawer& drawer);
// The least space between image and text.
int32_t YContentGetImageSpacing(const YContentData& data, YDrawer& drawer);
// The inner borders (x, y).
YVector2DT<int> YContentGetBorders(const YContentData& data, YDrawer& drawer);
// The natural size.
YVector2DT<int> YContentGetSize(const YContent& content, YDrawer& drawer);
// The height needed within `width`; `usedWidth` (may be null; callers set it to 0) grows by the width
// used.
int32_t YContentGetHeightForWidth(const YContent& content, YDrawer& drawer, int32_t width,
                                  int32_t* usedWidth);
// The width needed to fit `height`.
int32_t YContentGetWidthForHeight(const YContent& content, YDrawer& drawer, int32_t height);
// The narrowest width the content can be given.
int32_t YContentGetMinimalWidth(const YContent& content, YDrawer& drawer);
// The natural height (only explicit line breaks start lines).
int32_t YContentGetHeight(const YContent& content, YDrawer& drawer);
// Whether the content may take several lines.
bool YContentIsMultiLine(const YContent& content);
