// YListScrollRange: the list box's own minimal scroll range, kept until the standard scroll bar lands.
#pragma once

#include <algorithm>
#include <cstdint>

// The range, position and page of a vertical scroll bar without a control on screen: the page is
// clamped to the range, the position to [minimum, maximum - page + 1], and the range disables itself
// when everything fits. Never shown, so wheel messages never go to it.
struct YListScrollRange
{
    // Stores the values under the clamping rules; no notification.
    void Set(int32_t newMinimum, int32_t newMaximum, int32_t newPosition, int32_t newPage)
    {
        minimum = newMinimum;
        maximum = std::max(newMaximum, newMinimum);
        const int32_t span = maximum - minimum + 1;
        page = std::clamp(newPage, 1, span);
        position = std::clamp(newPosition, minimum, std::max(minimum, maximum - page + 1));
        enabled = page < span;
    }
    // The empty range of a list without items: 0 to 0, position 0, page 1, disabled.
    void Reset()
    {
        Set(0, 0, 0, 1);
        enabled = false;
    }

    int32_t minimum = 0;
    int32_t maximum = 100;
    int32_t position = 0;
    int32_t page = 10;
    bool enabled = true;
    bool visible = false;
};
