// YControlShape: a bipolar modulation block made a 0 ... 1 control in place, inverted and mixed on request.
#pragma once

#include <cstdint>

// One pass where separate passes of the vector routines would take the block three or five times: every
// element goes through the same operations in the same order, so the bits are theirs (the sign of a
// not-a-number result aside). The entry takes AVX2 where the processor has it
// (YVectorRoutines::UsesWide), else the plain loop, which g++ vectorises with SSE2. No state, no
// allocation: audio-thread safe.
struct YControlShape
{
    // x[i] = (x[i] + 1) x 0.5; then, when invert, x[i] (-1) + 1; then, when mix is not null,
    // x[i] keep + mix[i] depth; for i < count (nothing for a count below 1). x and mix do not overlap.
    static void Apply(float* x, const float* mix, float keep, float depth, bool invert, int32_t count);
    // Apply's operations on x[i] for i = first, first + interval, ... below count only, with its bits; the
    // other values stay. interval must be 1 or more. Inline: a few values a block, in the caller's loop.
    static void ApplyEvery(float* x, const float* mix, float keep, float depth, bool invert, int32_t count,
                           int32_t first, int32_t interval)
    {
        for (int32_t i = first; i < count; i += interval)
            x[i] = invert ? (mix != nullptr ? Element<true, true>(x[i], mix[i], keep, depth)
                                            : Element<true, false>(x[i], 0.0f, keep, depth))
                          : (mix != nullptr ? Element<false, true>(x[i], mix[i], keep, depth)
                                            : Element<false, false>(x[i], 0.0f, keep, depth));
    }

    // One value's operations: (x + 1) x 0.5, then x (-1) + 1 with Invert, then x keep + m depth with Mix.
    template <bool Invert, bool Mix>
    [[gnu::always_inline]] static float Element(float x, float m, float keep, float depth)
    {
        x = (x + 1.0f) * 0.5f;
        if constexpr (Invert)
            x = x * -1.0f + 1.0f;
        if constexpr (Mix)
            x = x * keep + m * depth;
        return x;
    }

    // The forms, public for tests and benchmarks; AVX2 only where the processor has it.
    struct Portable
    {
        static void Apply(float* x, const float* mix, float keep, float depth, bool invert, int32_t count);
    };
    struct AVX2
    {
        static void Apply(float* x, const float* mix, float keep, float depth, bool invert, int32_t count);
    };
};
