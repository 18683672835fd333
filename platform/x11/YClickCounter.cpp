// YClickCounter: tells a double click from two single presses of a mouse button.
#include "platform/x11/YClickCounter.h"

#include <cstdlib>

int32_t YClickCounter::Press(uint32_t button, int32_t rootX, int32_t rootY, uint64_t time)
{
    const bool second = m_count == 1 && button == m_button && time >= m_time &&
                        time - m_time <= kIntervalMs && std::abs(rootX - m_x) <= kDistance &&
                        std::abs(rootY - m_y) <= kDistance;
    m_count = second ? 2 : 1;
    m_button = button;
    m_x = rootX;
    m_y = rootY;
    m_time = time;
    return m_count;
}
