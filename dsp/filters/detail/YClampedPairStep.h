// One sample of two channels through one clamped filter section, in the two lanes of an SSE2 register.
// Plain intrinsics in functions each source keeps to itself, so that the kernel built for AVX2 may use it.
#pragma once

#include <emmintrin.h>

namespace YAudioFilters::Detail
{
// The coefficients, both channels' histories and the limits, held in registers for a run.
struct ClampedPairLanes
{
    __m128d b0, b1, b2, m1, m2, h1, h2, offset, high, low, magnitude;
    int nanLanes; // lanes whose limited output was a NaN, bit 0 for lane 0
};

// The lanes for a run through coefficients (b0, b1, b2, -a1, -a2) from histories z1 and z2 (two each,
// channel k's at [k]) with the coefficient offset.
static inline ClampedPairLanes LoadClampedPair(double b0, double b1, double b2, double m1, double m2,
                                               const double* z1, const double* z2, double offset)
{
    return {_mm_set1_pd(b0),
            _mm_set1_pd(b1),
            _mm_set1_pd(b2),
            _mm_set1_pd(m1),
            _mm_set1_pd(m2),
            _mm_loadu_pd(z1),
            _mm_loadu_pd(z2),
            _mm_set1_pd(offset),
            _mm_set1_pd(10.0),
            _mm_set1_pd(-10.0),
            _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)),
            0};
}

// The clamped step of the generalized filter's sections in each lane: y = (b0 x + h1) + the offset,
// limited to -10 .. +10 when outside (a NaN passes and is counted), then h1 = m1 y + (b1 x + h2) and
// h2 = m2 y + b2 x. x is lanes 0 and 1 of `in`; returns y in single precision in lanes 0 and 1. Each
// lane does the scalar step's operations in its order, so each channel's bits are the scalar loop's.
static inline __m128 ClampedPairStep(ClampedPairLanes& s, __m128 in)
{
    const __m128d x = _mm_cvtps_pd(in);
    __m128d y = _mm_add_pd(_mm_add_pd(_mm_mul_pd(s.b0, x), s.h1), s.offset);
    // The limit stays off the history's chain of operations while both lanes are inside (|y| <= 10 is
    // false for a NaN).
    const __m128d inside = _mm_cmple_pd(_mm_and_pd(y, s.magnitude), s.high);
    if (__builtin_expect(_mm_movemask_pd(inside) != 3, 0))
    {
        s.nanLanes |= _mm_movemask_pd(_mm_cmpunord_pd(y, y));
        // (10 < y ? 10 : y), then (-10 > y ? -10 : y), as the scalar limit: a NaN passes both.
        y = _mm_max_pd(s.low, _mm_min_pd(s.high, y));
    }
    s.h1 = _mm_add_pd(_mm_mul_pd(s.m1, y), _mm_add_pd(_mm_mul_pd(s.b1, x), s.h2));
    s.h2 = _mm_add_pd(_mm_mul_pd(s.m2, y), _mm_mul_pd(s.b2, x));
    return _mm_cvtpd_ps(y);
}
} // namespace YAudioFilters::Detail
