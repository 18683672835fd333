// YControlShape: the AVX2 form, eight floats per operation (this source alone is built for AVX2).
#include "dsp/vector/YControlShape.h"

#include <immintrin.h>

namespace
{
template <bool Invert, bool Mix>
int32_t Shape(float* x, const float* mix, float keep, float depth, int32_t count)
{
    const __m256 one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f), minusOne = _mm256_set1_ps(-1.0f);
    const __m256 k = _mm256_set1_ps(keep), d = _mm256_set1_ps(depth);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        __m256 v = _mm256_mul_ps(_mm256_add_ps(_mm256_loadu_ps(x + i), one), half);
        if constexpr (Invert)
            v = _mm256_add_ps(_mm256_mul_ps(v, minusOne), one);
        if constexpr (Mix)
            v = _mm256_add_ps(_mm256_mul_ps(v, k), _mm256_mul_ps(_mm256_loadu_ps(mix + i), d));
        _mm256_storeu_ps(x + i, v);
    }
    return i;
}
} // namespace

void YControlShape::AVX2::Apply(float* x, const float* mix, float keep, float depth, bool invert,
                                int32_t count)
{
    int32_t i = 0;
    if (invert && mix != nullptr)
        i = Shape<true, true>(x, mix, keep, depth, count);
    else if (invert)
        i = Shape<true, false>(x, mix, keep, depth, count);
    else if (mix != nullptr)
        i = Shape<false, true>(x, mix, keep, depth, count);
    else
        i = Shape<false, false>(x, mix, keep, depth, count);
    // The last few by the plain loop, which gives the same bits.
    if (i < count)
        Portable::Apply(x + i, mix != nullptr ? mix + i : nullptr, keep, depth, invert, count - i);
}
