// YFollowerPasses: the level follower's element passes between its RMS window and its attack and release.
#pragma once

#include <emmintrin.h>

#include <cstdint>

// The passes of YDynamicsProcessorFollower::Process that work element by element: the window's means as
// floats and the amplitudes of the power values. The block entries take AVX2 where the processor has it
// (YVectorRoutines::UsesWide), else SSE2; both forms give the same bits (no operation fuses, the packed
// square root rounds as the scalar one). No state, no allocation: audio-thread safe.
struct YFollowerPasses
{
    // out[i] = float(std::max(0.0, means[i])) for i < count: a NaN mean stays a NaN.
    static void PositiveFloats(float* out, const double* means, int32_t count);
    // buffer[i] = sqrt(std::max(buffer[i], 0.0f)) + 1e-15f for i < count (a NaN stays a NaN); true when
    // every amplitude is finite (neither a NaN nor beyond the largest float).
    static bool Amplitudes(float* buffer, int32_t count);
    // PositiveFloats then Amplitudes in one pass: out[i] = sqrt(float(std::max(0.0, means[i]))) + 1e-15f
    // with both passes' bits; true when every amplitude is finite.
    static bool MeanAmplitudes(float* out, const double* means, int32_t count);
    // The power of `channels` (at least 1) inputs: out[i] = ((x0[i] x0[i] + x1[i] x1[i]) + ...) scale, each
    // product, sum and the scaling rounded as a float.
    static void MeanPower(float* out, const float* const* inputs, int32_t channels, float scale,
                          int32_t count);
    // buffer[i] = min(max(buffer[i] factor, 0), 1) as floats, as YVectorRoutines::Limit takes the maximum
    // and minimum: 0 for a NaN or -0.
    static void ScaledLevels(float* buffer, float factor, int32_t count);
    // ScaledLevels's bits at buffer[i] for i = first, first + interval, ... below count only (first 0 or
    // more, interval 1 or more); the others stay.
    // Inline: a few values a block, in the caller's loop.
    static void ScaledLevelsEvery(float* buffer, float factor, int32_t count, int32_t first, int32_t interval)
    {
        // One value at a time as the passes take their last values.
        const __m128 f = _mm_set_ss(factor), low = _mm_setzero_ps(), high = _mm_set_ss(1.0f);
        for (int32_t i = first; i < count; i += interval)
        {
            const __m128 v = _mm_mul_ss(_mm_set_ss(buffer[i]), f);
            buffer[i] = _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(v, low), high));
        }
    }

    // The forms, public for tests; AVX2 only where the processor has it.
    struct SSE2
    {
        static void PositiveFloats(float* out, const double* means, int32_t count);
        static bool Amplitudes(float* buffer, int32_t count);
        static bool MeanAmplitudes(float* out, const double* means, int32_t count);
        static void MeanPower(float* out, const float* const* inputs, int32_t channels, float scale,
                              int32_t count);
        static void ScaledLevels(float* buffer, float factor, int32_t count);
    };
    struct AVX2
    {
        static void PositiveFloats(float* out, const double* means, int32_t count);
        static bool Amplitudes(float* buffer, int32_t count);
        static bool MeanAmplitudes(float* out, const double* means, int32_t count);
        static void MeanPower(float* out, const float* const* inputs, int32_t channels, float scale,
                              int32_t count);
        static void ScaledLevels(float* buffer, float factor, int32_t count);
    };
};
