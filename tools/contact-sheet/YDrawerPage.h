// The contact sheet's page of the drawing interface: every drawer slot with every drawing operation.
#pragma once

#include "graphics/YVector2DT.h"

class YDrawer;

// The page's size in pixels.
YVector2DT<int> YDrawerPageSize();
// Paints the page through `drawer` (at least the page's size): one row per drawing slot (images, text,
// paths, lines, rectangles, gradients, curves, triangles, poly-lines, polygons, graphs, pixels) and one
// column per drawing operation 1 to 16, each cell through a clipped sub-drawer, over a half-transparent
// background; a last row of the gradient types and framed rectangles the styles paint. The same calls go
// to the bitmap drawer and the OpenGL drawer, so their pages can be laid side by side. Throws YException
// when the font does not load.
void YPaintDrawerPage(YDrawer& drawer);
