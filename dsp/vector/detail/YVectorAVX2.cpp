// YVector's AVX2 forms: 32-byte lanes (this source alone is built for AVX2).
#include "dsp/vector/detail/YVectorAVX2.h"

#include <immintrin.h>

bool YVectorAVX2::AllFiniteSixteens(const float* src, int n)
{
    // A value is not finite when its exponent field is all ones: the lanes gather the comparisons, and
    // one test at the end reads them.
    const __m256 exponent = _mm256_castsi256_ps(_mm256_set1_epi32(0x7f800000));
    __m256i found = _mm256_setzero_si256();
    for (int i = 0; i < n; i += 16)
    {
        const __m256i a = _mm256_castps_si256(_mm256_and_ps(_mm256_loadu_ps(src + i), exponent));
        const __m256i b = _mm256_castps_si256(_mm256_and_ps(_mm256_loadu_ps(src + i + 8), exponent));
        const __m256i e = _mm256_castps_si256(exponent);
        found = _mm256_or_si256(found, _mm256_or_si256(_mm256_cmpeq_epi32(a, e), _mm256_cmpeq_epi32(b, e)));
    }
    return _mm256_testz_si256(found, found) != 0;
}

bool YVectorAVX2::AllFiniteSixteens(const float* a, const float* b, int n)
{
    // The same test as for one array, both arrays' lanes gathered together: one loop and one test.
    const __m256 exponent = _mm256_castsi256_ps(_mm256_set1_epi32(0x7f800000));
    const __m256i e = _mm256_castps_si256(exponent);
    __m256i found = _mm256_setzero_si256();
    for (int i = 0; i < n; i += 16)
    {
        const __m256i a0 = _mm256_castps_si256(_mm256_and_ps(_mm256_loadu_ps(a + i), exponent));
        const __m256i a1 = _mm256_castps_si256(_mm256_and_ps(_mm256_loadu_ps(a + i + 8), exponent));
        const __m256i b0 = _mm256_castps_si256(_mm256_and_ps(_mm256_loadu_ps(b + i), exponent));
        const __m256i b1 = _mm256_castps_si256(_mm256_and_ps(_mm256_loadu_ps(b + i + 8), exponent));
        found = _mm256_or_si256(
            found, _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi32(a0, e), _mm256_cmpeq_epi32(a1, e)),
                                   _mm256_or_si256(_mm256_cmpeq_epi32(b0, e), _mm256_cmpeq_epi32(b1, e))));
    }
    return _mm256_testz_si256(found, found) != 0;
}

void YVectorAVX2::AddEights(const float* src, float value, float* dst, int n)
{
    const __m256 v = _mm256_set1_ps(value);
    for (int i = 0; i < n; i += 8)
        _mm256_storeu_ps(dst + i, _mm256_add_ps(_mm256_loadu_ps(src + i), v));
}

void YVectorAVX2::SubToDoubleFours(const float* a, const float* b, double* dst, int n)
{
    for (int i = 0; i < n; i += 4)
        _mm256_storeu_pd(dst + i, _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(a + i)),
                                                _mm256_cvtps_pd(_mm_loadu_ps(b + i))));
}
