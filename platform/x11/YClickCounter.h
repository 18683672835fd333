// YClickCounter: tells a double click from two single presses of a mouse button.
#pragma once

#include <cstdint>

// The second press of the same button within 400 ms and 4 pixels (on each axis) of the first is a double
// click; the press after a double click starts counting again.
class YClickCounter
{
public:
    static constexpr uint64_t kIntervalMs = 400;
    static constexpr int32_t kDistance = 4;

    // The press's click count: 2 for the second press of a double click, else 1.
    int32_t Press(uint32_t button, int32_t rootX, int32_t rootY, uint64_t time);
    // Forgets the last press (the pointer left, a window closed).
    void Reset() { m_count = 0; }

private:
    uint32_t m_button = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint64_t m_time = 0;
    int32_t m_count = 0;
};
