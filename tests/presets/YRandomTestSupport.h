// Test support: steering the shared 32-bit random state to the draws a test needs, and the stored
// presets that random settings draw from.
#pragma once

#include "core/YRandom.h"

#include <cstdint>
#include <string>

// The shared state before the step that makes the state `next` (the step x * 214013 + 2531011 inverted
// modulo 2^32).
inline uint32_t YRandomStateBefore(uint32_t next)
{
    uint32_t inverse = 214013u; // Newton's iteration: twice as many correct bits each round
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    return (next - 2531011u) * inverse;
}

// The next draw's r = x >> 16 is `r` (so a coin shows r's lowest bit, a pick among n gives r mod n).
inline void YNextDrawIs(uint32_t r)
{
    YSetRandomState(YRandomStateBefore(r << 16));
}

// Sets the shared state to the first seed whose next two draws r0 and r1 satisfy `wanted(r0, r1)`.
template <typename TWanted>
void YChooseDraws(TWanted wanted)
{
    for (uint32_t seed = 0;; ++seed)
    {
        const uint32_t x0 = seed * 214013u + 2531011u;
        const uint32_t x1 = x0 * 214013u + 2531011u;
        if (wanted(x0 >> 16, x1 >> 16))
        {
            YSetRandomState(seed);
            return;
        }
    }
}

// `count` stored presets named prefix + 1, prefix + 2, ... with "value" = their number.
inline std::string YRandomizerPresets(const std::string& prefix, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "<preset name=\"" + prefix + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\"/>";
    return text;
}
