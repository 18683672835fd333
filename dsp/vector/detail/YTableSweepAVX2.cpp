// YTableSweep: the AVX2 form, eight samples per pass (this source alone is built for AVX2).
#include "dsp/vector/YTableSweep.h"

#include <immintrin.h>

void YTableSweep::AVX2::ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                                   int32_t count)
{
    const __m256d scale = _mm256_set1_pd(double(size));
    const __m256i wrap = _mm256_set1_epi32(size - 1);
    const __m256 one = _mm256_set1_ps(1.0f);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        // Inside +-2^31 the 32-bit truncation is the 64-bit one, and the wrap keeps the same low bits.
        const __m256d x0 = _mm256_mul_pd(_mm256_loadu_pd(phases + i), scale);
        const __m256d x1 = _mm256_mul_pd(_mm256_loadu_pd(phases + i + 4), scale);
        const __m128i w0 = _mm256_cvttpd_epi32(x0);
        const __m128i w1 = _mm256_cvttpd_epi32(x1);
        const __m256 f = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(x1, _mm256_cvtepi32_pd(w1))),
                                         _mm256_cvtpd_ps(_mm256_sub_pd(x0, _mm256_cvtepi32_pd(w0))));
        const __m256i j = _mm256_and_si256(_mm256_set_m128i(w1, w0), wrap);
        const __m256 below = _mm256_i32gather_ps(table, j, 4);
        const __m256 above = _mm256_i32gather_ps(table + 1, j, 4);
        _mm256_storeu_ps(out + i,
                         _mm256_add_ps(_mm256_mul_ps(f, above), _mm256_mul_ps(_mm256_sub_ps(one, f), below)));
    }
    // The last few by the other form, which gives the same bits.
    SSE2::ReadPhases(out + i, table, size, phases + i, count - i);
}
