// YFramedRectangle: the generated shape of the styles, a filled and framed rectangle with rounded,
// chamfered or square corners, and its painters.
#pragma once

#include "graphics/YColor.h"
#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "text/YControlVocabulary.h"

#include <cstdint>

class YDrawer;

// The description of one shape, as a style reads it from its section.
struct YFramedRectangle
{
    // The outer rectangle, edges inclusive.
    YRectT<int> rect{0, 0, -1, -1};
    YColorOp borderOp = YColorOp::Alphablend;
    YColorOp fillOp = YColorOp::Alphablend;
    // Alpha 0: no border.
    YColor borderColour{0, 0, 0, 0};
    // Border width in pixels.
    int32_t lineWidth = 1;
    // The radius of round corners, the leg of chamfers, in pixels.
    int32_t cornerSize = 0;
    // Alpha 0: no fill.
    YColor fillColour{0, 0, 0, 0};
    // When it differs from the fill colour, the fill is a gradient of `gradientType` from the fill colour
    // to this one.
    YColor gradientColour{0, 0, 0, 0};
    YGradientType gradientType = YGradientType::Vertical;
    YCornerType cornerType = YCornerType::Round;
};

// The left and right border bars, `lineWidth` wide, from row top + inset to bottom - inset
// (FillRectangle in the border colour and operation), cut to the shape's rectangle.
void YPaintFrameSides(YDrawer& drawer, const YFramedRectangle& shape, int32_t inset);
// The top and bottom border bars, `lineWidth` high, from column left + inset to right - inset, cut to
// the shape's rectangle.
void YPaintFrameTopBottom(YDrawer& drawer, const YFramedRectangle& shape, int32_t inset);

// Paints the shape: nothing when neither the border nor the fill is visible. The corner type picks the
// form: round corners (rounded fill and a one-pixel rounded outline), chamfers (an octagon, or a border
// of quadrilaterals and bars when the line is wider than a pixel), and the exterior forms whose corners
// are quarter discs (round exterior) or stepped chamfers (triangle exterior) the width of the line. A
// corner size (exterior: line width - 1) of 0 or less gives a square frame. Every part is drawn through
// the drawer's slots and stays inside the rectangle; the drawer's clip is the same afterwards.
void YPaintFramedRectangle(YDrawer& drawer, const YFramedRectangle& shape);
