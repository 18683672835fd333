// YRouteData: what routing reads of a control, packed beside it while nobody writes to its window.
#pragma once

#include "graphics/YRectT.h"

#include <cstdint>

class YERWLock;

// The flags and rectangle that reading a positional message's way down the tree (YMessageRoute) asks of
// a control, kept in one place so that reading the way is a short loop over plain data. Routing fills it
// under the window's read lock and uses it while the lock it was read under shows the same write epoch:
// everything it copies changes only under the window's write lock. Routing's alone.
struct YRouteData
{
    // Bits of `bits`: the control's flags of the same names, then what routing derives from them.
    static constexpr uint32_t kVisible = 1;
    static constexpr uint32_t kTakesMouse = 2;
    static constexpr uint32_t kEnabled = 4;
    static constexpr uint32_t kIgnoresParentContentSwitch = 8;
    static constexpr uint32_t kContentEnabled = 16;
    static constexpr uint32_t kTracking = 32;
    static constexpr uint32_t kCapturing = 64;
    // The control's effective size is at least 1 x 1.
    static constexpr uint32_t kSizeOnScreen = 128;
    // The control is no window and keeps YControl's message handling (YRouting::KeepsBaseHandling).
    static constexpr uint32_t kPassesMoves = 256;
    // A move or resize of the window runs under the mouse (MoveInProgress, TrackingMode).
    static constexpr uint32_t kTracksMoves = 512;

    // The lock and its write epoch the data was read under; null: not read.
    const YERWLock* lock = nullptr;
    uint64_t epoch = 0;
    // The control's VisibleRect in window coordinates.
    YRectT<int> hit{0, 0, -1, -1};
    uint32_t bits = 0;

    // Whether `x`, `y` (window coordinates) lie in `hit`, bounds included.
    bool Contains(int32_t x, int32_t y) const
    {
        return hit.left <= x && x <= hit.right && hit.top <= y && y <= hit.bottom;
    }
};
