// YQuadDoubles: four doubles with the arithmetic operators of a double, for the sources built for AVX2.
#pragma once

#if !defined(__AVX2__)
#error "YQuadDoubles.h is included only by the sources built for AVX2"
#endif

#include <immintrin.h>

namespace YQuadDoubles
{
// Four lanes that each round exactly as the same operation on a double does (no fused operation).
struct Quad
{
    __m256d v;
    Quad() = default;
    Quad(__m256d x)
        : v(x)
    {
    }
    explicit Quad(double x)
        : v(_mm256_set1_pd(x))
    {
    }
    friend Quad operator+(Quad a, Quad b) { return _mm256_add_pd(a.v, b.v); }
    friend Quad operator-(Quad a, Quad b) { return _mm256_sub_pd(a.v, b.v); }
    friend Quad operator*(Quad a, Quad b) { return _mm256_mul_pd(a.v, b.v); }
    friend Quad operator/(Quad a, Quad b) { return _mm256_div_pd(a.v, b.v); }
};
} // namespace YQuadDoubles
