// YContentSTML: the styled-text document a content owns, and its measuring and painting helpers.
#pragma once

#include "graphics/YColor.h"
#include "graphics/YRectT.h"
#include "graphics/stml/YSTML.h"
#include "text/YContent.h"

#include <memory>

class YDrawer;

// A content's styled-text document: a YSTML the content owns and copies with itself.
class YContentSTML final : public YContentDocument
{
public:
    explicit YContentSTML(std::unique_ptr<YSTML> document);
    std::unique_ptr<YContentDocument> CloneDocument() const override;

    std::unique_ptr<YSTML> document;
};

// Installs the markup parser behind YContentData::SetSTML (done once when this file is linked; callable
// again at any time).
void YInstallContentDocuments();
// The content's styled-text document, or null.
YSTML* YContentSTMLOf(const YContentData& data);
// Clears the content and gives it the document (YContentData::SetSTMLObject).
void YSetContentSTMLObject(YContent& content, std::unique_ptr<YSTML> document);

// Measures of a document in a drawer; `font` 0xFFFFFFFF counts as 0 ("normal").
// The sum of the natural heights of the document's items.
int32_t YMeasureSTMLHeight(YSTML& document, YDrawer& drawer, uint32_t font);
// The height at `width`; `usedWidth` (may be null) the widest line.
int32_t YMeasureSTMLHeightForWidth(YSTML& document, YDrawer& drawer, uint32_t font, int32_t width,
                                   int32_t* usedWidth);
// The narrowest width (by bisection between the minimal and the unwrapped width) at which the document
// is no higher than `height`.
int32_t YMeasureSTMLWidthForHeight(YSTML& document, YDrawer& drawer, uint32_t font, int32_t height);
// The narrowest width the document can be given.
int32_t YMeasureSTMLMinimalWidth(YSTML& document, YDrawer& drawer, uint32_t font);
// Lays the document out for `rect` and paints it from its top-left corner; runs without a colour of
// their own take `colour`, or the style's colour 0 when its alpha is 0.
void YPaintSTML(YSTML& document, YDrawer& drawer, const YRectT<int>& rect, uint32_t font, YColor colour);
