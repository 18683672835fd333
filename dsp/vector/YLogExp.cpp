// YLogExp: the one-value forms, the SSE2 block forms and the choice of form.
#include "dsp/vector/YLogExp.h"

#include "dsp/vector/YDoublePair.h"
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/detail/YLogExpSeries.h"

#include <emmintrin.h>

namespace
{
struct PairLanes
{
    using D = YDoublePair;
    using I = __m128i;
    static I Bits(D x) { return _mm_castpd_si128(x.v); }
    static D Doubles(I x) { return _mm_castsi128_pd(x); }
    static I Add64(I a, I b) { return _mm_add_epi64(a, b); }
    static I Sub64(I a, I b) { return _mm_sub_epi64(a, b); }
    static I Or(I a, I b) { return _mm_or_si128(a, b); }
    static I ShiftLeft52(I a) { return _mm_slli_epi64(a, 52); }
    static I ShiftRight52(I a) { return _mm_srli_epi64(a, 52); }
    static I Integers(int64_t value) { return _mm_set1_epi64x(value); }
};
} // namespace

double YLogExp::Log(double x)
{
    return YLogExpSeries::Log<PairLanes>(YDoublePair(_mm_set_sd(x))).Low();
}

double YLogExp::Exp(double v)
{
    return YLogExpSeries::Exp<PairLanes>(YDoublePair(_mm_set_sd(v))).Low();
}

void YLogExp::LogOfSum(double* d, const float* x, double add, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::LogOfSum(d, x, add, count);
    }
    else
    {
        SSE2::LogOfSum(d, x, add, count);
    }
}

void YLogExp::ExpBelow(float* d, const double* v, double mark, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::ExpBelow(d, v, mark, count);
    }
    else
    {
        SSE2::ExpBelow(d, v, mark, count);
    }
}

void YLogExp::LogOfSumPaired(double* d, const float* x, double add, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::LogOfSumPaired(d, x, add, count);
    }
    else
    {
        SSE2::LogOfSumPaired(d, x, add, count);
    }
}

void YLogExp::ExpBelowPaired(float* d, const double* v, double mark, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::ExpBelowPaired(d, v, mark, count);
    }
    else
    {
        SSE2::ExpBelowPaired(d, v, mark, count);
    }
}

void YLogExp::SSE2::LogOfSum(double* d, const float* x, double add, int32_t count)
{
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        _mm_storeu_pd(d + i, YLogExpSeries::Log<PairLanes>(YDoublePair::Load(x + i) + add).v);
    }
    for (; i < count; ++i)
    {
        d[i] = Log(double(x[i]) + add);
    }
}

void YLogExp::SSE2::ExpBelow(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const YDoublePair value = YDoublePair::Load(v + i);
        const __m128d below = _mm_cmplt_pd(value.v, _mm_set1_pd(mark));
        const __m128d result = _mm_or_pd(_mm_and_pd(below, YLogExpSeries::Exp<PairLanes>(value).v),
                                         _mm_andnot_pd(below, YDoublePair::Load(d + i).v));
        _mm_storel_pi(reinterpret_cast<__m64*>(d + i), _mm_cvtpd_ps(result));
    }
    for (; i < count; ++i)
    {
        if (v[i] < mark)
        {
            d[i] = float(Exp(v[i]));
        }
    }
}

void YLogExp::SSE2::LogOfSumPaired(double* d, const float* x, double add, int32_t count)
{
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        _mm_storeu_pd(d + i, YLogExpSeries::LogPaired<PairLanes>(YDoublePair::Load(x + i) + add).v);
    }
    for (; i < count; ++i)
    {
        d[i] = YLogExpSeries::LogPaired<PairLanes>(YDoublePair(_mm_set_sd(double(x[i]) + add))).Low();
    }
}

void YLogExp::SSE2::ExpBelowPaired(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const YDoublePair value = YDoublePair::Load(v + i);
        const __m128d below = _mm_cmplt_pd(value.v, _mm_set1_pd(mark));
        const __m128d result = _mm_or_pd(_mm_and_pd(below, YLogExpSeries::ExpPaired<PairLanes>(value).v),
                                         _mm_andnot_pd(below, YDoublePair::Load(d + i).v));
        _mm_storel_pi(reinterpret_cast<__m64*>(d + i), _mm_cvtpd_ps(result));
    }
    for (; i < count; ++i)
    {
        if (v[i] < mark)
        {
            d[i] = float(YLogExpSeries::ExpPaired<PairLanes>(YDoublePair(_mm_set_sd(v[i]))).Low());
        }
    }
}
