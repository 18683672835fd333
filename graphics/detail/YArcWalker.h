// YWalkArc: the column values of the anti-aliased arcs of rounded outlines and circles.
#pragma once

#include <cmath>
#include <cstdint>

// One column step j of an arc of radius R: the circle's height there is s = sqrt(R * R - j * j) in
// single precision; c = trunc(s + 1), the first row beyond the circle; a = trunc(255 - |c - s| * 255),
// the coverage of the outer pixel at offset c (the inner one at c - 1 gets 255 - a).
struct YArcColumn
{
    int64_t j;
    int64_t c;
    int32_t a;
};

inline YArcColumn YArcColumnAt(int64_t radius, int64_t j)
{
    // The radicand is formed in 64 bits, so radii past 46340 stay defined.
    const float s = std::sqrt(float(radius * radius - j * j));
    const float sum = s + 1.0f;
    const int64_t c = int64_t(sum);
    const float f = std::fabs(float(c) - s);
    // Only far past the exact range can |c - s| exceed 1; the coverage then stays 0.
    const int32_t a = int32_t(255.0f - f * 255.0f);
    return YArcColumn{j, c, a < 0 ? 0 : a};
}

// Walks one octant of the arc of radius R >= 1 from j = 1: `step` receives every column whose c is at
// least j + 2 (its outer and inner pixels lie off the diagonal), `last` the column at which the walk
// reaches the diagonal. The caller mirrors each (j, c) into the eight octants.
template <typename TStep, typename TLast>
inline void YWalkArc(int64_t radius, TStep&& step, TLast&& last)
{
    for (int64_t j = 1;; ++j)
    {
        const YArcColumn column = YArcColumnAt(radius, j);
        if (column.c < j + 2)
        {
            last(column);
            return;
        }
        step(column);
    }
}
