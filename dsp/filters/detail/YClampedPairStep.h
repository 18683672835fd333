// One sample of two channels through one clamped filter section, in the two lanes of an SSE2 register.
// Plain intrinsics in functions each source keeps to itself, so that the kernel built for AVX2 may use it.
#pragma once

#include <emmintrin.h>
#if defined(__AVX__)
#include <immintrin.h>
#endif

namespace YAudioFilters::Detail
{
// The coefficients (b0, b1, b2, -a1, -a2) and the coefficient offset, each in both lanes. A plain record:
// a run reads it at every step, so that a kernel short of registers keeps its histories in them instead.
struct ClampedPairTaps
{
    alignas(16) double b0[2];
    alignas(16) double b1[2];
    alignas(16) double b2[2];
    alignas(16) double m1[2];
    alignas(16) double m2[2];
    alignas(16) double offset[2];

    // Each field in both lanes, as ClampedPairStep reads the taps it is given.
    __m128d B0() const { return _mm_load_pd(b0); }
    __m128d B1() const { return _mm_load_pd(b1); }
    __m128d B2() const { return _mm_load_pd(b2); }
    __m128d M1() const { return _mm_load_pd(m1); }
    __m128d M2() const { return _mm_load_pd(m2); }
    __m128d Offset() const { return _mm_load_pd(offset); }
};

static inline ClampedPairTaps MakeClampedPairTaps(double b0, double b1, double b2, double m1, double m2,
                                                  double offset)
{
    return {{b0, b0}, {b1, b1}, {b2, b2}, {m1, m1}, {m2, m2}, {offset, offset}};
}

// Both channels' histories (channel k's in lane k) for a run, and the lanes whose limited output was a NaN
// (bit 0 for lane 0).
struct ClampedPairLanes
{
    __m128d h1, h2;
    int nanLanes;
};

// The lanes for a run from histories z1 and z2 (two each, channel k's at [k]).
static inline ClampedPairLanes LoadClampedPair(const double* z1, const double* z2)
{
    return {_mm_loadu_pd(z1), _mm_loadu_pd(z2), 0};
}

// Whether either lane's magnitude (a value with its sign cleared) is above the limit or a NaN. Where the
// instructions allow, the comparison's mask is tested where it lies, without taking it to an integer.
static inline bool ClampedPairOutside(__m128d magnitude, __m128d limit)
{
#if defined(__AVX__)
    const __m128d outside = _mm_cmp_pd(magnitude, limit, _CMP_NLE_UQ);
    return _mm_testz_pd(outside, outside) == 0;
#else
    return _mm_movemask_pd(_mm_cmple_pd(magnitude, limit)) != 3;
#endif
}

// The clamped step of the generalized filter's sections in each lane: y = (b0 x + h1) + the offset,
// limited to -10 .. +10 when outside (a NaN passes and is counted), then h1 = m1 y + (b1 x + h2) and
// h2 = m2 y + b2 x. x is lanes 0 and 1 of `in`; returns y in single precision in lanes 0 and 1. Each
// lane does the scalar step's operations in its order, so each channel's bits are the scalar loop's. The
// taps are a ClampedPairTaps or any form that answers each of its fields in both lanes the same way.
template <class TTaps>
static inline __m128 ClampedPairStep(const TTaps& t, ClampedPairLanes& s, __m128 in)
{
    const __m128d high = _mm_set1_pd(10.0);
    const __m128d x = _mm_cvtps_pd(in);
    const __m128d b0x = _mm_mul_pd(t.B0(), x);
    __m128d y = _mm_add_pd(_mm_add_pd(b0x, s.h1), t.Offset());
    // The limit stays off the history's chain of operations while both lanes are inside (|y| <= 10 is
    // false for a NaN).
    const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF)));
    if (__builtin_expect(ClampedPairOutside(magnitude, high), 0))
    {
        s.nanLanes |= _mm_movemask_pd(_mm_cmpunord_pd(y, y));
        // (10 < y ? 10 : y), then (-10 > y ? -10 : y), as the scalar limit: a NaN passes both.
        y = _mm_max_pd(_mm_set1_pd(-10.0), _mm_min_pd(high, y));
    }
    s.h1 = _mm_add_pd(_mm_mul_pd(t.M1(), y), _mm_add_pd(_mm_mul_pd(t.B1(), x), s.h2));
    // Taps that say b2 has the bits of b0 (SameOuterTaps) have b2 x in b0 x.
    __m128d b2x;
    if constexpr (requires { TTaps::SameOuterTaps; })
        b2x = b0x;
    else
        b2x = _mm_mul_pd(t.B2(), x);
    s.h2 = _mm_add_pd(_mm_mul_pd(t.M2(), y), b2x);
    return _mm_cvtpd_ps(y);
}
} // namespace YAudioFilters::Detail
