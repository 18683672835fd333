// Test helper of the block frame's tests: a host channel filled with a ramp.
#pragma once

#include <cstddef>
#include <vector>

namespace YFrameTestSignals
{
// start, start + 1, start + 2 ... over the whole channel.
inline void Ramp(std::vector<float>& channel, float start)
{
    for (size_t i = 0; i < channel.size(); ++i)
        channel[i] = start + float(i);
}
} // namespace YFrameTestSignals
