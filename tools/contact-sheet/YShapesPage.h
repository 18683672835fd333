// The contact sheet's page of the styles' shapes.
#pragma once

#include "graphics/YVector2DT.h"

class YDrawer;
class YString;

// Paints every gradient type, every corner type of the framed rectangles at several line widths and
// corner sizes, the bitmap fill modes and nine-part frames, each in its own cell through a sub-drawer
// over the bitmap drawer, and writes the page as PNG. Throws YException when the file cannot be written.
void YPaintShapesPage(const YString& path);
// The page's size, and the page painted through `drawer` (at least that size; the bitmap drawer and the
// OpenGL drawer paint the same page).
YVector2DT<int> YShapesPageSize();
void YPaintShapesPage(YDrawer& drawer);
