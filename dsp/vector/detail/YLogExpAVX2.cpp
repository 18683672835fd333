// YLogExp: the AVX2 block forms, four doubles per operation (this source alone is built for AVX2).
#include "core/simd/YLanesAVX2.h"
#include "dsp/vector/YLogExp.h"
#include "dsp/vector/detail/YLogExpNarrowSeries.h"
#include "dsp/vector/detail/YLogExpSeries.h"
#include "dsp/vector/detail/YSeriesLanes.h"

#include <immintrin.h>

namespace
{
using Quad = YLanesAVX2::F64x4;

using QuadLanes = YDoubleSeriesLanesT<Quad, YLanesAVX2::I256>;

using FloatOct = YLanesAVX2::F32x8;

using FloatOctLanes = YFloatSeriesLanesT<FloatOct, YLanesAVX2::I256>;

// v = k log 2 + r, |r| <= 0.35, for four values: r and k as doubles (the same operations as the SSE2 form's).
void ReduceFour(Quad v, Quad& r, Quad& k)
{
    namespace N = YLogExpNarrowSeries;
    // Adding the rounder pushes the fraction of v / log 2 out of the mantissa and subtracting it
    // again leaves the nearest integer, so the two operations must stay in this order. For v = 1
    // the quotient 1.4427 gives k = 1 and r = 1 - 0.6931 = 0.3069.
    const Quad round(N::Rounder);
    k = (v * Quad(N::Log2E) + round) - round;
    r = v - k * Quad(N::Ln2);
}

// The low halves of the lanes of a four-lane comparison, as four float lanes.
__m128 Narrowed(__m256d mask)
{
    // A comparison lane is all ones or all zeros, so either 32-bit half carries its whole answer.
    // The permutation crosses the 128-bit halves to bring the even words together; its upper four
    // lanes are repeats that the cast drops.
    const __m256 halves =
        _mm256_permutevar8x32_ps(_mm256_castpd_ps(mask), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    return _mm256_castps256_ps128(halves);
}
} // namespace

// The floats are widened before add joins them, so the sum is rounded as a double. A count below 4
// goes entirely to the SSE2 form.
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

// Replaces d[i] by exp(v[i]) where v[i] < mark and keeps d[i] elsewhere.
void YLogExp::AVX2::ExpBelow(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Quad value = _mm256_loadu_pd(v + i);
        // The comparison is ordered: a NaN in v counts as not below, and its d is kept.
        const __m256d below = _mm256_cmp_pd(value.v, _mm256_set1_pd(mark), _CMP_LT_OQ);
        // The series runs on all four lanes and the blend then picks. A kept float passes through
        // double and back without changing value.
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

// Turns each d[i] into exp((d[i] * scale + offset) * factor) in place, or returns false when an
// exponent is NaN or beyond 80 in magnitude. A count of 0 returns true.
bool YLogExp::AVX2::ExpOfScaledPaired(float* d, int32_t count, float scale, float offset, float factor)
{
    const __m256 s = _mm256_set1_ps(scale), o = _mm256_set1_ps(offset), f = _mm256_set1_ps(factor);
    auto exponents = [&](const float* at)
    { return _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(at), s), o), f); };
    // The block is looked at whole before a value changes, as in the other form; its last few there.
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    // exp(80) is about 5.5e34 and exp(-80) about 1.8e-35, both within the normal range of a float.
    const __m256 limit = _mm256_set1_ps(80.0f);
    // Starts with every lane passing, so a block shorter than 8 leaves the decision to the SSE2
    // call.
    __m256 within = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    // The count rounded down to a multiple of 8: 21 gives 16, leaving 5.
    const int32_t whole = count & ~int32_t(7);
    for (int32_t i = 0; i < whole; i += 8)
    {
        within = _mm256_and_ps(within,
                               _mm256_cmp_ps(_mm256_and_ps(exponents(d + i), magnitude), limit, _CMP_LE_OQ));
    }
    // The SSE2 call both tests and writes the tail, so it must come after the test of the whole
    // eights and before their first store; otherwise a refusal could leave the block half changed.
    if (_mm256_movemask_ps(within) != 0xFF ||
        (whole < count && !SSE2::ExpOfScaledPaired(d + whole, count - whole, scale, offset, factor)))
    {
        return false;
    }
    for (int32_t i = 0; i < whole; i += 8)
    {
        const __m256 e = exponents(d + i);
        // The series works in doubles, so eight exponents go through as two fours. _mm256_set_m128
        // takes the upper half first.
        const Quad low =
            YLogExpSeries::ExpPaired<QuadLanes>(Quad(_mm256_cvtps_pd(_mm256_castps256_ps128(e))));
        const Quad high =
            YLogExpSeries::ExpPaired<QuadLanes>(Quad(_mm256_cvtps_pd(_mm256_extractf128_ps(e, 1))));
        _mm256_storeu_ps(d + i, _mm256_set_m128(_mm256_cvtpd_ps(high.v), _mm256_cvtpd_ps(low.v)));
    }
    return true;
}

// Here the sum and the mantissa's series are in single precision, and only k log 2 and the final
// addition are in double. Each sum must be positive, normal and finite, as LogOfMantissa requires.
void YLogExp::AVX2::LogOfSumNarrow(double* d, const float* x, double add, int32_t count)
{
    namespace N = YLogExpNarrowSeries;
    const FloatOct sum = FloatOct(float(add));
    const Quad ln2(N::Ln2);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        YLanesAVX2::I256 k;
        const FloatOct small = N::LogOfMantissa<FloatOctLanes>(FloatOct(_mm256_loadu_ps(x + i)) + sum, k);
        // For a sum of 3, k = 2 and m = 0.75: 2 * 0.693147 - 0.287682 = 1.098612.
        const Quad low = Quad(_mm256_cvtepi32_pd(_mm256_castsi256_si128(k.v))) * ln2 +
                         Quad(_mm256_cvtps_pd(_mm256_castps256_ps128(small.v)));
        const Quad high = Quad(_mm256_cvtepi32_pd(_mm256_extracti128_si256(k.v, 1))) * ln2 +
                          Quad(_mm256_cvtps_pd(_mm256_extractf128_ps(small.v, 1)));
        _mm256_storeu_pd(d + i, low.v);
        _mm256_storeu_pd(d + i + 4, high.v);
    }
    // The last few by the other form, which gives the same bits.
    SSE2::LogOfSumNarrow(d + i, x + i, add, count - i);
}

void YLogExp::AVX2::ExpBelowNarrow(float* d, const double* v, double mark, int32_t count)
{
    namespace N = YLogExpNarrowSeries;
    const __m256d marks = _mm256_set1_pd(mark);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const Quad v0 = _mm256_loadu_pd(v + i), v1 = _mm256_loadu_pd(v + i + 4);
        // Compared as doubles, before any narrowing, so a value just under the mark is not rounded
        // onto it.
        const __m256d below0 = _mm256_cmp_pd(v0.v, marks, _CMP_LT_OQ);
        const __m256d below1 = _mm256_cmp_pd(v1.v, marks, _CMP_LT_OQ);
        // Eight values that all keep theirs (a run of marks) are left as they are.
        if ((_mm256_movemask_pd(below0) | _mm256_movemask_pd(below1)) == 0)
        {
            continue;
        }
        Quad r0, k0, r1, k1;
        ReduceFour(v0, r0, k0);
        ReduceFour(v1, r1, k1);
        const FloatOct r = _mm256_set_m128(_mm256_cvtpd_ps(r1.v), _mm256_cvtpd_ps(r0.v));
        // k already holds whole numbers, so the conversion rounds nothing. Lanes that are replaced
        // need k in -126 ... 127 for PowerOfTwo; what the other lanes compute is discarded by the
        // blend.
        const __m256i k = _mm256_set_m128i(_mm256_cvtpd_epi32(k1.v), _mm256_cvtpd_epi32(k0.v));
        // For v = 1, exp(0.3069) = 1.3591 times 2^1 gives 2.7183.
        const FloatOct e = N::ExpOfRemainder<FloatOctLanes>(r) * N::PowerOfTwo<FloatOctLanes>(k);
        const __m256 below = _mm256_set_m128(Narrowed(below1), Narrowed(below0));
        _mm256_storeu_ps(d + i, _mm256_blendv_ps(_mm256_loadu_ps(d + i), e.v, below));
    }
    SSE2::ExpBelowNarrow(d + i, v + i, mark, count - i);
}
