// YBandColorTable: the ten colours that tell the bands of a multi-band editor apart.
#pragma once

#include "graphics/YColor.h"

#include <cstdint>

// Ten opaque colours made once from hue, saturation and value (hues 0, 31, 63, 95, 127, 159, 191, 223,
// 0, 31; saturation 100; values alternately 120 and 60). Band k of an editor takes entry k. Any thread.
class YBandColorTable
{
public:
    static constexpr int Count = 10;

    // Entry `index`, taken modulo Count (a negative index counts from the end).
    static YColor Get(int32_t index);

private:
    struct Table;
    static const Table& Instance();
};
