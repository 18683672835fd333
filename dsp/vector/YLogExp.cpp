// YLogExp: the one-value forms, the SSE2 block forms and the choice of form.
#include "dsp/vector/YLogExp.h"

#include "core/simd/YLanesSSE2.h"
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/detail/YLogExpNarrowSeries.h"
#include "dsp/vector/detail/YLogExpSeries.h"
#include "dsp/vector/detail/YSeriesLanes.h"

#include <emmintrin.h>

#include <cmath>

namespace
{
using PairLanes = YDoubleSeriesLanesT<YLanesSSE2::F64x2, YLanesSSE2::I128>;

using FloatQuad = YLanesSSE2::F32x4;

using FloatQuadLanes = YFloatSeriesLanesT<FloatQuad, YLanesSSE2::I128>;

// Four narrow logarithms: d[0..3] from x[0..3].
void LogOfSumNarrowFour(double* d, const float* x, float add)
{
    namespace N = YLogExpNarrowSeries;
    // LogOfMantissa fills k with the whole powers of two and returns the logarithm of what remains
    // in single precision. The two parts are joined in double, so float rounding touches the small
    // part and not the product of k and ln 2.
    YLanesSSE2::I128 k;
    const FloatQuad small = N::LogOfMantissa<FloatQuadLanes>(FloatQuad(_mm_loadu_ps(x)) + FloatQuad(add), k);
    const YLanesSSE2::F64x2 ln2(N::Ln2);
    const YLanesSSE2::F64x2 low =
        YLanesSSE2::F64x2(_mm_cvtepi32_pd(k.v)) * ln2 + YLanesSSE2::F64x2(_mm_cvtps_pd(small.v));
    // The conversions to double read the low two lanes of their operand, so the upper two integers
    // and the upper two floats are moved down first.
    const YLanesSSE2::F64x2 high = YLanesSSE2::F64x2(_mm_cvtepi32_pd(_mm_srli_si128(k.v, 8))) * ln2 +
                                   YLanesSSE2::F64x2(_mm_cvtps_pd(_mm_movehl_ps(small.v, small.v)));
    _mm_storeu_pd(d, low.v);
    _mm_storeu_pd(d + 2, high.v);
}

// v = k log 2 + r, |r| <= 0.35, for two values: r and k as doubles.
void ReduceTwo(YLanesSSE2::F64x2 v, YLanesSSE2::F64x2& r, YLanesSSE2::F64x2& k)
{
    namespace N = YLogExpNarrowSeries;
    const YLanesSSE2::F64x2 round(N::Rounder);
    // Adding the large constant pushes the fraction out of the double, and subtracting it leaves a
    // whole number. The order matters: a compiler free to reassociate would cancel the two steps.
    // For v = -2 the product is about -2.885, so k = -3 and r = -2 + 2.0794 = 0.0794.
    k = (v * N::Log2E + round) - round;
    r = v - k * N::Ln2;
}

// Four narrow exponentials in registers: lane i of the answer is float(exp(v)) of the i-th of v0 (low
// lane first), v1 where that value is below mark, else lane i of `kept`.
__m128 ExpBelowNarrowQuad(YLanesSSE2::F64x2 v0, YLanesSSE2::F64x2 v1, __m128 kept, double mark)
{
    // The comparison is strict and false for a NaN, so a value equal to the mark and a NaN both
    // keep their old level.
    const __m128d below0 = _mm_cmplt_pd(v0.v, _mm_set1_pd(mark));
    const __m128d below1 = _mm_cmplt_pd(v1.v, _mm_set1_pd(mark));
    // With no lane below the mark the series is skipped. With at least one below, all four lanes
    // run through it and the unwanted results are masked out at the end.
    if ((_mm_movemask_pd(below0) | _mm_movemask_pd(below1)) == 0)
    {
        return kept;
    }
    YLanesSSE2::F64x2 r0, k0, r1, k1;
    ReduceTwo(v0, r0, k0);
    ReduceTwo(v1, r1, k1);
    const FloatQuad r = _mm_movelh_ps(_mm_cvtpd_ps(r0.v), _mm_cvtpd_ps(r1.v));
    // k0 and k1 are whole already, so the conversion to integers loses nothing. It leaves two
    // integers in the low half of a register, and the unpack joins both halves in the order that r
    // has.
    const __m128i k = _mm_unpacklo_epi64(_mm_cvtpd_epi32(k0.v), _mm_cvtpd_epi32(k1.v));
    const FloatQuad e = YLogExpNarrowSeries::ExpOfRemainder<FloatQuadLanes>(r) *
                        YLogExpNarrowSeries::PowerOfTwo<FloatQuadLanes>(k);
    // The low halves of the four comparisons' lanes.
    const __m128 below =
        _mm_shuffle_ps(_mm_castpd_ps(below0), _mm_castpd_ps(below1), _MM_SHUFFLE(2, 0, 2, 0));
    // A bitwise choice per lane: the mask is all ones or all zeros, so a kept level passes with
    // its bits unchanged.
    return _mm_or_ps(_mm_and_ps(below, e.v), _mm_andnot_ps(below, kept));
}

// Four narrow exponentials: d[i] from v[i] < mark, i < 4, the others kept.
void ExpBelowNarrowFour(float* d, const double* v, double mark)
{
    // The old levels are read before the store, and all four floats are written back, kept ones
    // included. The caller must therefore own d[0..3] in full.
    _mm_storeu_ps(d, ExpBelowNarrowQuad(YLanesSSE2::F64x2::Load(v), YLanesSSE2::F64x2::Load(v + 2),
                                        _mm_loadu_ps(d), mark));
}
} // namespace

double YLogExp::Log(double x)
{
    // x goes through lane 0 of the same series that the block forms use, which is what makes the
    // bits agree. Lane 1 holds zero and its result is dropped.
    return YLogExpSeries::Log<PairLanes>(YLanesSSE2::F64x2(_mm_set_sd(x))).Low();
}

double YLogExp::Exp(double v)
{
    return YLogExpSeries::Exp<PairLanes>(YLanesSSE2::F64x2(_mm_set_sd(v))).Low();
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
    // An odd count leaves one value for the loop below: with count 5 the pairs start at 0 and 2,
    // and index 4 is left. A count of zero or less runs neither loop.
    for (; i + 2 <= count; i += 2)
    {
        // The floats are widened before add is applied, so the sum is formed in double just as in
        // the one-value tail.
        _mm_storeu_pd(d + i, YLogExpSeries::Log<PairLanes>(YLanesSSE2::F64x2::Load(x + i) + add).v);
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
        const YLanesSSE2::F64x2 value = YLanesSSE2::F64x2::Load(v + i);
        const __m128d below = _mm_cmplt_pd(value.v, _mm_set1_pd(mark));
        // The exponential is computed for both lanes and then masked. A kept level is widened to
        // double here and narrowed below, a round trip that returns the same float.
        const __m128d result = _mm_or_pd(_mm_and_pd(below, YLogExpSeries::Exp<PairLanes>(value).v),
                                         _mm_andnot_pd(below, YLanesSSE2::F64x2::Load(d + i).v));
        // Stores two floats, not four, so nothing beyond d[i + 1] is touched.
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
        _mm_storeu_pd(d + i, YLogExpSeries::LogPaired<PairLanes>(YLanesSSE2::F64x2::Load(x + i) + add).v);
    }
    for (; i < count; ++i)
    {
        // The tail goes through LogPaired in lane 0 and not through Log, whose last bits may
        // differ. A value then gets the same result wherever it stands in the block.
        d[i] = YLogExpSeries::LogPaired<PairLanes>(YLanesSSE2::F64x2(_mm_set_sd(double(x[i]) + add))).Low();
    }
}

void YLogExp::SSE2::ExpBelowPaired(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const YLanesSSE2::F64x2 value = YLanesSSE2::F64x2::Load(v + i);
        const __m128d below = _mm_cmplt_pd(value.v, _mm_set1_pd(mark));
        const __m128d result = _mm_or_pd(_mm_and_pd(below, YLogExpSeries::ExpPaired<PairLanes>(value).v),
                                         _mm_andnot_pd(below, YLanesSSE2::F64x2::Load(d + i).v));
        _mm_storel_pi(reinterpret_cast<__m64*>(d + i), _mm_cvtpd_ps(result));
    }
    for (; i < count; ++i)
    {
        if (v[i] < mark)
        {
            // ExpPaired again instead of Exp, so that the last value of an odd block has the bits
            // it would have in a pair.
            d[i] = float(YLogExpSeries::ExpPaired<PairLanes>(YLanesSSE2::F64x2(_mm_set_sd(v[i]))).Low());
        }
    }
}

bool YLogExp::ExpOfScaledPaired(float* d, int32_t count, float scale, float offset, float factor)
{
    if (YVectorRoutines::UsesWide())
    {
        // The answer is passed on because a false means d still holds its input and the caller has
        // to deal with it.
        return AVX2::ExpOfScaledPaired(d, count, scale, offset, factor);
    }
    return SSE2::ExpOfScaledPaired(d, count, scale, offset, factor);
}

bool YLogExp::SSE2::ExpOfScaledPaired(float* d, int32_t count, float scale, float offset, float factor)
{
    const __m128 s = _mm_set1_ps(scale), o = _mm_set1_ps(offset), f = _mm_set1_ps(factor);
    // Both passes compute their exponents through this one expression, so the values converted are
    // the ones that were checked.
    auto exponents = [&](const float* at)
    { return _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(at), s), o), f); };
    // The whole block is looked at before a value changes, so that a refusal leaves it as it was. |e| <= 80
    // in single precision is the same test as in double (80 is a float), false for a NaN.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 limit = _mm_set1_ps(80.0f);
    // Starts as all ones and is and-ed with each comparison, so one exponent out of range clears
    // its lane for the rest of the pass.
    __m128 within = _mm_castsi128_ps(_mm_set1_epi32(-1));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        within = _mm_and_ps(within, _mm_cmple_ps(_mm_and_ps(exponents(d + i), magnitude), limit));
    }
    // With count below 4 the mask is still all ones here, and the loop below decides alone.
    bool inside = _mm_movemask_ps(within) == 0xF;
    for (int32_t j = i; j < count; ++j)
    {
        // With scale 2, offset 1 and factor 4, a value of 9 gives 76 and passes, while 10 gives 84
        // and makes the whole block refuse.
        inside = inside && std::fabs((d[j] * scale + offset) * factor) <= 80.0f;
    }
    if (!inside)
    {
        return false;
    }
    for (i = 0; i + 4 <= count; i += 4)
    {
        // Computed again from d, which still holds the input at these four places, since earlier
        // rounds wrote only below i.
        const __m128 e = exponents(d + i);
        const YLanesSSE2::F64x2 low = YLogExpSeries::ExpPaired<PairLanes>(YLanesSSE2::F64x2(_mm_cvtps_pd(e)));
        const YLanesSSE2::F64x2 high =
            YLogExpSeries::ExpPaired<PairLanes>(YLanesSSE2::F64x2(_mm_cvtps_pd(_mm_movehl_ps(e, e))));
        _mm_storeu_ps(d + i, _mm_movelh_ps(_mm_cvtpd_ps(low.v), _mm_cvtpd_ps(high.v)));
    }
    for (; i < count; ++i)
    {
        // The exponent is held as a float before it is widened, matching the four-lane path above.
        const float e = (d[i] * scale + offset) * factor;
        d[i] = float(YLogExpSeries::ExpPaired<PairLanes>(YLanesSSE2::F64x2(_mm_set_sd(double(e)))).Low());
    }
    return true;
}

void YLogExp::LogOfSumNarrow(double* d, const float* x, double add, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::LogOfSumNarrow(d, x, add, count);
    }
    else
    {
        SSE2::LogOfSumNarrow(d, x, add, count);
    }
}

void YLogExp::ExpBelowNarrow(float* d, const double* v, double mark, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::ExpBelowNarrow(d, v, mark, count);
    }
    else
    {
        SSE2::ExpBelowNarrow(d, v, mark, count);
    }
}

// Runs the SSE2 four-lane routine without asking UsesWide, as the values have to be gathered one
// by one.
void YLogExp::ExpBelowNarrowEvery(float* d, const double* v, double mark, int32_t count, int32_t first,
                                  int32_t interval)
{
    // Four of the values asked for at a time, taken into registers and put back one by one; the last few
    // padded with marks (kept values).
    int32_t i = first;
    const int32_t step = 4 * interval;
    // The condition tests the fourth index of a group. With first 1, interval 3 and count 20 the
    // group 1, 4, 7, 10 is taken here; the next would end at 22, so 13, 16 and 19 go to the tail.
    for (; i + 3 * interval < count; i += step)
    {
        const int32_t i1 = i + interval, i2 = i1 + interval, i3 = i2 + interval;
        // The set intrinsics take their highest lane first, hence the reversed arguments.
        const __m128 e = ExpBelowNarrowQuad(_mm_set_pd(v[i1], v[i]), _mm_set_pd(v[i3], v[i2]),
                                            _mm_set_ps(d[i3], d[i2], d[i1], d[i]), mark);
        alignas(16) float out[4];
        _mm_store_ps(out, e);
        d[i] = out[0];
        d[i1] = out[1];
        d[i2] = out[2];
        d[i3] = out[3];
    }
    if (i < count)
    {
        // The loop above ended with i + 3 * interval at or past count, so at most three values are
        // left and m stays within these arrays. A padding lane compares mark with mark, which is
        // not below, and so never asks for an exponential.
        alignas(16) double last[4] = {mark, mark, mark, mark};
        alignas(16) float levels[4] = {};
        int32_t m = 0;
        for (int32_t j = i; j < count; j += interval, ++m)
        {
            last[m] = v[j];
            levels[m] = d[j];
        }
        alignas(16) float out[4];
        _mm_store_ps(out, ExpBelowNarrowQuad(_mm_set_pd(last[1], last[0]), _mm_set_pd(last[3], last[2]),
                                             _mm_set_ps(levels[3], levels[2], levels[1], levels[0]), mark));
        m = 0;
        // Walks the same indices again, so the padding lanes are not written back.
        for (int32_t j = i; j < count; j += interval, ++m)
        {
            d[j] = out[m];
        }
    }
}

void YLogExp::SSE2::LogOfSumNarrow(double* d, const float* x, double add, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // add is narrowed to float here and in the tail alike, so a value has the same sum in
        // either place.
        LogOfSumNarrowFour(d + i, x + i, float(add));
    }
    if (i < count)
    {
        // The last few in a four of their own, padded with ones.
        float last[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Results go to a scratch four first, because storing four doubles straight into d would
        // run past its end. With count 6, i is 4 and logs[0] and logs[1] go to d[4] and d[5].
        double logs[4];
        for (int32_t j = i; j < count; ++j)
        {
            last[j - i] = x[j];
        }
        LogOfSumNarrowFour(logs, last, float(add));
        for (int32_t j = i; j < count; ++j)
        {
            d[j] = logs[j - i];
        }
    }
}

void YLogExp::SSE2::ExpBelowNarrow(float* d, const double* v, double mark, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        ExpBelowNarrowFour(d + i, v + i, mark);
    }
    if (i < count)
    {
        // The last few in a four of their own, padded with marks (kept values).
        double last[4] = {mark, mark, mark, mark};
        float levels[4] = {};
        for (int32_t j = i; j < count; ++j)
        {
            last[j - i] = v[j];
            // The old levels are loaded too, since the call works on levels in place and a value
            // not below the mark must come back as it was.
            levels[j - i] = d[j];
        }
        ExpBelowNarrowFour(levels, last, mark);
        for (int32_t j = i; j < count; ++j)
        {
            d[j] = levels[j - i];
        }
    }
}
