// YVector2DT: a point or a size of two coordinates.
#pragma once

// A point (x to the right, y downward) or a size (width, height). YVector2DT<int> holds whole pixels,
// YVector2DT<double> positions between pixel centres.
template <typename T>
struct YVector2DT
{
    T x = T();
    T y = T();

    bool operator==(const YVector2DT&) const = default;
};
