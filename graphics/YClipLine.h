// YClipLine and YClipLineF: cutting a line segment to a clip rectangle before it is stepped.
#pragma once

#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"

// Cuts the segment p0-p1 to the inclusive rectangle `clip` with one horizontal and one vertical outcode
// pass, each after a trivial reject. The points are first ordered by x (the smaller first; equal x keeps
// the given order), and that exchange stays in the caller's points whatever the result. True: p0 and p1
// hold the part inside (intersections truncated toward zero). False: nothing lies inside, or the
// rectangle is empty (right < left or bottom < top; one column or row is not empty). Any 32-bit
// coordinates: the products are formed wide enough not to overflow.
bool YClipLine(const YRectT<int>& clip, YVector2DT<int>& p0, YVector2DT<int>& p1);

// The same in double precision; the rectangle must be wider and higher than 1e-20 (an integer clip of
// one column or row is not). Non-finite coordinates give false.
bool YClipLineF(const YRectT<double>& clip, YVector2DT<double>& p0, YVector2DT<double>& p1);
