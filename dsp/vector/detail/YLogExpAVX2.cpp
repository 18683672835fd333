// YLogExp: the AVX2 block forms, four doubles per operation (this source alone is built for AVX2).
#include "dsp/vector/YLogExp.h"
#include "dsp/vector/detail/YLogExpSeries.h"
#include "dsp/vector/detail/YQuadDoubles.h"

#include <immintrin.h>

namespace
{
using YQuadDoubles::Quad;

struct QuadLanes
{
    using D = Quad;
    using I = __m256i;
    static I Bits(D x) { return _mm256_castpd_si256(x.v); }
    static D Doubles(I x) { return _mm256_castsi256_pd(x); }
    static I Add64(I a, I b) { return _mm256_add_epi64(a, b); }
    static I Sub64(I a, I b) { return _mm256_sub_epi64(a, b); }
    static I Or(I a, I b) { return _mm256_or_si256(a, b); }
    static I ShiftLeft52(I a) { return _mm256_slli_epi64(a, 52); }
    static I ShiftRight52(I a) { return _mm256_srli_epi64(a, 52); }
    static I Integers(int64_t value) { return _mm256_set1_epi64x(value); }
};
} // namespace

void YLogExp::AVX2::LogOfSum(double* d, const float* x, double add, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad sum = Quad(_mm256_cvtps_pd(_mm_loadu_ps(x + i))) + Quad(add);
        _mm256_storeu_pd(d + i, YLogExpSeries::Log<QuadLanes>(sum).v);
    }
    // The last few by the other form, which gives the same bits.
    SSE2::LogOfSum(d + i, x + i, add, count - i);
}

void YLogExp::AVX2::ExpBelow(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad value = _mm256_loadu_pd(v + i);
        const __m256d below = _mm256_cmp_pd(value.v, _mm256_set1_pd(mark), _CMP_LT_OQ);
        const __m256d result = _mm256_blendv_pd(_mm256_cvtps_pd(_mm_loadu_ps(d + i)),
                                                YLogExpSeries::Exp<QuadLanes>(value).v, below);
        _mm_storeu_ps(d + i, _mm256_cvtpd_ps(result));
    }
    SSE2::ExpBelow(d + i, v + i, mark, count - i);
}

void YLogExp::AVX2::LogOfSumPaired(double* d, const float* x, double add, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad sum = Quad(_mm256_cvtps_pd(_mm_loadu_ps(x + i))) + Quad(add);
        _mm256_storeu_pd(d + i, YLogExpSeries::LogPaired<QuadLanes>(sum).v);
    }
    SSE2::LogOfSumPaired(d + i, x + i, add, count - i);
}

void YLogExp::AVX2::ExpBelowPaired(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad value = _mm256_loadu_pd(v + i);
        const __m256d below = _mm256_cmp_pd(value.v, _mm256_set1_pd(mark), _CMP_LT_OQ);
        // Four values that all keep theirs (a run of marks) are left as they are.
        if (_mm256_movemask_pd(below) == 0)
        {
            continue;
        }
        const __m256d result = _mm256_blendv_pd(_mm256_cvtps_pd(_mm_loadu_ps(d + i)),
                                                YLogExpSeries::ExpPaired<QuadLanes>(value).v, below);
        _mm_storeu_ps(d + i, _mm256_cvtpd_ps(result));
    }
    SSE2::ExpBelowPaired(d + i, v + i, mark, count - i);
}
