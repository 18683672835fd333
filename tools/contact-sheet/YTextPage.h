// The contact sheet's page of text: glyph-run output under every operation and a styled help page.
#pragma once

#include "graphics/YVector2DT.h"

class YDrawer;
class YString;

// Paints a text in DejaVu Sans with each drawing operation 1 to 16 (left, centred, right and justified
// lines, a shadowed title) and a styled help page with headers, runs, a table, list items, a rule and an
// indicator, and writes the page as PNG. Throws YException when a font does not load or the file cannot
// be written.
void YPaintTextPage(const YString& path);
// The page's size, and the page painted through `drawer` (at least that size; the bitmap drawer and the
// OpenGL drawer paint the same page). Throws as above, except for the file.
YVector2DT<int> YTextPageSize();
void YPaintTextPage(YDrawer& drawer);
