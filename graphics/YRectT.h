// YRectT: a rectangle of four inclusive edges, the coordinate record of every drawing operation.
#pragma once

// Left, top, right and bottom edges, all four inclusive: the rectangle covers right - left + 1 columns
// and bottom - top + 1 rows, and is empty when right < left or bottom < top. (0, 0, -1, -1) is the usual
// empty rectangle. YRectT<int> holds pixel positions; YRectT<float> and YRectT<double> are source
// rectangles of the stretch blits and float bounds.
template <typename T>
struct YRectT
{
    T left = T();
    T top = T();
    T right = T();
    T bottom = T();

    bool IsEmpty() const { return right < left || bottom < top; }
    bool operator==(const YRectT&) const = default;
};
