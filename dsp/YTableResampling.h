// Stretching a table in place and reading a periodic table at fractional positions.
#pragma once

#include <cstdint>

// Rewrites values[0 .. to-1] from values[0 .. from-1] by linear interpolation with both end values kept
// (value i is read at position i (from - 1) / (to - 1)). Nothing happens when to < 2 or from = to; a
// from of 0 changes nothing, a from of 1 repeats the first value. The array holds max(from, to) values.
// Allocates nothing.
void YResizeLinearInPlace(float* values, int32_t from, int32_t to);

// Writes count values of a periodic table of sourceLength (>= 1) values read at positions i x step
// (step >= 0), indexes taken modulo sourceLength: linear interpolation, or with cubic the four-point
// Catmull-Rom spline. Computed in double, stored as float. Allocates nothing.
void YResampleCyclic(const float* source, int32_t sourceLength, float* destination, int32_t count, bool cubic,
                     double step);
