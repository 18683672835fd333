// YDoublePair: two doubles in one SSE2 register, with the arithmetic operators of a double.
#pragma once

#include <emmintrin.h>

// Two lanes that each do exactly what the same expression does on a double (SSE2 rounds every lane as
// the scalar unit does, and no operation here fuses), so that a formula written once for a number type
// runs on a pair of values with each lane's bits those of the scalar form. A double operand stands for
// the same value in both lanes.
struct YDoublePair
{
    __m128d v;

    YDoublePair() = default;
    YDoublePair(__m128d x)
        : v(x)
    {
    }
    // Both lanes x.
    YDoublePair(double x)
        : v(_mm_set1_pd(x))
    {
    }
    // Lane 0 from p[0], lane 1 from p[1].
    static YDoublePair Load(const double* p) { return _mm_loadu_pd(p); }
    // Lane 0 from p[0], lane 1 from p[1], two floats widened.
    static YDoublePair Load(const float* p)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }
    double Low() const { return _mm_cvtsd_f64(v); }
    double High() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

    friend YDoublePair operator+(YDoublePair a, YDoublePair b) { return _mm_add_pd(a.v, b.v); }
    friend YDoublePair operator-(YDoublePair a, YDoublePair b) { return _mm_sub_pd(a.v, b.v); }
    friend YDoublePair operator*(YDoublePair a, YDoublePair b) { return _mm_mul_pd(a.v, b.v); }
    friend YDoublePair operator/(YDoublePair a, YDoublePair b) { return _mm_div_pd(a.v, b.v); }
    friend YDoublePair operator+(double a, YDoublePair b) { return YDoublePair(a) + b; }
    friend YDoublePair operator+(YDoublePair a, double b) { return a + YDoublePair(b); }
    friend YDoublePair operator-(double a, YDoublePair b) { return YDoublePair(a) - b; }
    friend YDoublePair operator-(YDoublePair a, double b) { return a - YDoublePair(b); }
    friend YDoublePair operator*(double a, YDoublePair b) { return YDoublePair(a) * b; }
    friend YDoublePair operator*(YDoublePair a, double b) { return a * YDoublePair(b); }
    friend YDoublePair operator/(double a, YDoublePair b) { return YDoublePair(a) / b; }
    friend YDoublePair operator/(YDoublePair a, double b) { return a / YDoublePair(b); }
    // The sign flipped, as unary minus flips a double's.
    friend YDoublePair operator-(YDoublePair a) { return _mm_xor_pd(a.v, _mm_set1_pd(-0.0)); }
};
