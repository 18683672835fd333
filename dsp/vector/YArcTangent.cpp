// YArcTangent: the one-value form, the SSE2 run and the choice of form.
#include "dsp/vector/YArcTangent.h"

#include "core/simd/YLanesSSE2.h"
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/detail/YArcTangentSeries.h"
#include "dsp/vector/detail/YSeriesLanes.h"

#include <emmintrin.h>

namespace
{
using PairLanes = YDoubleSeriesLanesT<YLanesSSE2::F64x2, YLanesSSE2::I128>;
} // namespace

double YArcTangent::Of(double x)
{
    // x goes into the low lane with 0 beside it, and the upper result is dropped. Using the same
    // series as the pair loop is what keeps the bits equal.
    return YArcTangentSeries::ArcTangent<PairLanes>(YLanesSSE2::F64x2(_mm_set_sd(x))).Low();
}

void YArcTangent::OfEach(double* x, int32_t count)
{
    int32_t i = 0;
    if (YVectorRoutines::UsesWide())
    {
        // Rounded down to a multiple of four: for a count of 11, eight go wide, two as a pair and
        // the last one through Of.
        i = count & ~3;
        AVX2::OfEach(x, i);
    }
    for (; i + 2 <= count; i += 2)
        _mm_storeu_pd(x + i, YArcTangentSeries::ArcTangent<PairLanes>(YLanesSSE2::F64x2::Load(x + i)).v);
    if (i < count)
        x[i] = Of(x[i]);
}
