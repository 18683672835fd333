// YSineCosine: sine and cosine of a filter's angular frequency (0 ... pi) without a library call.
#pragma once

#include "core/simd/YLanesSSE2.h"

#include <cmath>

// Sine and cosine together for angles from 0 to pi (a frequency from 0 to the Nyquist frequency), for
// coefficient designs that run at every sample: inline, no call, no table. Within two units in the last
// place of std::sin and std::cos; other angles (and NaN) take the library's functions.
namespace YSineCosine
{
namespace Detail
{
// pi/2 split so that k x High is exact for k = 0, 1, 2.
constexpr double HalfPiHigh = 1.5707963267948966;
constexpr double HalfPiLow = 6.123233995736766e-17;

// Taylor terms of sin(r) / r - 1 and cos(r) - 1 + r^2/2 in z = r^2, enough for |r| <= pi/4 + a little;
// summed in pairs (Estrin's order) so that the chain of dependent operations stays short.
template <class Number>
inline Number SinTail(Number z)
{
    const Number z2 = z * z;
    const Number z4 = z2 * z2;
    const Number low = (-1.0 / 6.0 + z * (1.0 / 120.0)) + z2 * (-1.0 / 5040.0 + z * (1.0 / 362880.0));
    const Number high = (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0)) + z2 * (-1.0 / 1307674368000.0);
    return z * (low + z4 * high);
}

template <class Number>
inline Number CosTail(Number z)
{
    const Number z2 = z * z;
    const Number z4 = z2 * z2;
    const Number low = (1.0 / 24.0 + z * (-1.0 / 720.0)) + z2 * (1.0 / 40320.0 + z * (-1.0 / 3628800.0));
    const Number high = (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0)) + z2 * (1.0 / 20922789888000.0);
    return z2 * (low + z4 * high);
}
} // namespace Detail

// s = sin(w), c = cos(w).
inline void OfHalfTurn(double w, double& s, double& c)
{
    if (!(w >= 0.0 && w <= 3.2))
    {
        s = std::sin(w);
        c = std::cos(w);
        return;
    }
    // The nearest quarter turn k (0, 1 or 2) and the rest r, |r| <= pi/4: w - k x High is exact.
    const int k = int(w * 0.6366197723675814 + 0.5);
    const double kd = double(k);
    const double r = (w - kd * Detail::HalfPiHigh) - kd * Detail::HalfPiLow;
    const double z = r * r;
    const double sr = r + r * Detail::SinTail(z);
    const double cr = (1.0 - 0.5 * z) + Detail::CosTail(z);
    if (k == 0)
    {
        s = sr;
        c = cr;
    }
    else if (k == 1)
    {
        s = cr;
        c = -sr;
    }
    else
    {
        s = -sr;
        c = -cr;
    }
}

// The same for two angles at once, each lane with the bits OfHalfTurn gives it. False, with s and c
// untouched, when either angle lies outside 0 ... 3.2 (or is NaN): the caller then takes them one by one.
inline bool OfHalfTurnPair(YLanesSSE2::F64x2 w, YLanesSSE2::F64x2& s, YLanesSSE2::F64x2& c)
{
    const __m128d inside =
        _mm_and_pd(_mm_cmpge_pd(w.v, _mm_setzero_pd()), _mm_cmple_pd(w.v, _mm_set1_pd(3.2)));
    if (_mm_movemask_pd(inside) != 3)
        return false;
    // Positive, so truncation rounds as int() does.
    const YLanesSSE2::F64x2 kd = _mm_cvtepi32_pd(_mm_cvttpd_epi32((w * 0.6366197723675814 + 0.5).v));
    const YLanesSSE2::F64x2 r = (w - kd * Detail::HalfPiHigh) - kd * Detail::HalfPiLow;
    const YLanesSSE2::F64x2 z = r * r;
    const YLanesSSE2::F64x2 sr = r + r * Detail::SinTail(z);
    const YLanesSSE2::F64x2 cr = (1.0 - 0.5 * z) + Detail::CosTail(z);
    const YLanesSSE2::F64x2 negativeSr = -sr;
    const __m128d one = _mm_cmpeq_pd(kd.v, _mm_set1_pd(1.0));
    const __m128d two = _mm_cmpeq_pd(kd.v, _mm_set1_pd(2.0));
    auto select = [](__m128d mask, YLanesSSE2::F64x2 yes, YLanesSSE2::F64x2 no)
    { return YLanesSSE2::F64x2(_mm_or_pd(_mm_and_pd(mask, yes.v), _mm_andnot_pd(mask, no.v))); };
    s = select(two, negativeSr, select(one, cr, sr));
    c = select(two, -cr, select(one, negativeSr, cr));
    return true;
}
} // namespace YSineCosine
