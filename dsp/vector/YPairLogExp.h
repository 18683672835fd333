// YPairLogExp: the natural logarithm and the exponential of two doubles at once in SSE2.
#pragma once

#include "dsp/vector/YDoublePair.h"

#include <emmintrin.h>

// Both functions run branch-free on the two lanes of a YDoublePair and stay within a few units in the
// last place of the correctly rounded result (relative 1e-15 for Exp; for Log absolute 1e-15 below 1 in
// size and relative 1e-15 above), so a loop takes a block's logarithms or exponentials two at a time
// where the C library takes one; the bits are not the library's. A NaN stays a NaN.
struct YPairLogExp
{
    // ln(y) for y > 0 that is normal (at least 2^-1022), an infinity giving NaN. Zero, negative and
    // subnormal y are outside the range (the lanes' values are then meaningless but finite or NaN).
    static YDoublePair Log(YDoublePair y)
    {
        const __m128i bits = _mm_castpd_si128(y.v);
        // The exponent as a double: its 11 bits put under the mantissa of 2^52.
        const __m128i exponentBits = _mm_srli_epi64(bits, 52);
        const YDoublePair twoTo52(4503599627370496.0);
        YDoublePair e =
            YDoublePair(_mm_castsi128_pd(_mm_or_si128(exponentBits, _mm_castpd_si128(twoTo52.v)))) -
            (twoTo52 + 1023.0);
        // The mantissa m in [1, 2), moved to [sqrt(1/2), sqrt(2)).
        YDoublePair m =
            _mm_castsi128_pd(_mm_or_si128(_mm_and_si128(bits, _mm_set1_epi64x(0x000FFFFFFFFFFFFFLL)),
                                          _mm_set1_epi64x(0x3FF0000000000000LL)));
        const __m128d high = _mm_cmpgt_pd(m.v, _mm_set1_pd(1.4142135623730951));
        m = m *
            YDoublePair(_mm_or_pd(_mm_and_pd(high, _mm_set1_pd(0.5)), _mm_andnot_pd(high, _mm_set1_pd(1.0))));
        e = e + YDoublePair(_mm_and_pd(high, _mm_set1_pd(1.0)));
        // ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716: the series to s^17 leaves 3e-16.
        const YDoublePair s = (m - 1.0) / (m + 1.0);
        const YDoublePair z = s * s;
        YDoublePair p = 1.0 / 17.0;
        p = p * z + 1.0 / 15.0;
        p = p * z + 1.0 / 13.0;
        p = p * z + 1.0 / 11.0;
        p = p * z + 1.0 / 9.0;
        p = p * z + 1.0 / 7.0;
        p = p * z + 1.0 / 5.0;
        p = p * z + 1.0 / 3.0;
        const YDoublePair lnM = (s + s) + (s + s) * (z * p);
        // e ln 2 with ln 2 in two parts (the high one exact in 32 bits, so e times it is exact).
        const YDoublePair result = e * Ln2High + (e * Ln2Low + lnM);
        // y - y is 0 for finite y and NaN for an infinity or a NaN.
        return result + (y - y);
    }

    // e^v; below -700 as e^-700, above 700 as e^700 (no overflow to infinity, no subnormal results).
    static YDoublePair Exp(YDoublePair v)
    {
        // min and max return their second operand when either is a NaN, so a NaN passes.
        const YDoublePair x = _mm_max_pd(_mm_set1_pd(-700.0), _mm_min_pd(_mm_set1_pd(700.0), v.v));
        // k = round(x / ln 2) in the low bits of t.
        const YDoublePair shifter(6755399441055744.0); // 1.5 x 2^52
        const YDoublePair t = x * 1.4426950408889634 + shifter;
        const YDoublePair k = t - shifter;
        const YDoublePair r = (x - k * Ln2High) - k * Ln2Low; // |r| <= 0.3466
        // The Taylor series to r^12 leaves 2e-16 (relative).
        YDoublePair p = 1.0 / 479001600.0;
        p = p * r + 1.0 / 39916800.0;
        p = p * r + 1.0 / 3628800.0;
        p = p * r + 1.0 / 362880.0;
        p = p * r + 1.0 / 40320.0;
        p = p * r + 1.0 / 5040.0;
        p = p * r + 1.0 / 720.0;
        p = p * r + 1.0 / 120.0;
        p = p * r + 1.0 / 24.0;
        p = p * r + 1.0 / 6.0;
        p = p * r + 0.5;
        p = p * r + 1.0;
        p = p * r + 1.0;
        // 2^k: the low bits of t hold k; shifted into the exponent field with its bias.
        const __m128i scaleBits =
            _mm_add_epi64(_mm_slli_epi64(_mm_castpd_si128(t.v), 52), _mm_set1_epi64x(1023LL << 52));
        return p * YDoublePair(_mm_castsi128_pd(scaleBits));
    }

    static constexpr double Ln2High = 0.693147180369123816490;   // ln 2 rounded to 32 significant bits
    static constexpr double Ln2Low = 1.90821492927058770002e-10; // ln 2 - Ln2High
};
