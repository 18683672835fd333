// YArcTangent: the one-value form, the SSE2 run and the choice of form.
#include "dsp/vector/YArcTangent.h"

#include "dsp/vector/YDoublePair.h"
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/detail/YArcTangentSeries.h"

#include <emmintrin.h>

namespace
{
struct PairLanes
{
    using D = YDoublePair;
    using M = __m128d;
    static M Above(D x, double bound) { return _mm_cmpgt_pd(x.v, _mm_set1_pd(bound)); }
    static D Choose(M mask, D yes, D no)
    {
        return _mm_or_pd(_mm_and_pd(mask, yes.v), _mm_andnot_pd(mask, no.v));
    }
    static D Magnitude(D x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x.v); }
    static D WithSignOf(D magnitude, D sign)
    {
        return _mm_or_pd(magnitude.v, _mm_and_pd(_mm_set1_pd(-0.0), sign.v));
    }
};
} // namespace

double YArcTangent::Of(double x)
{
    return YArcTangentSeries::ArcTangent<PairLanes>(YDoublePair(_mm_set_sd(x))).Low();
}

void YArcTangent::OfEach(double* x, int32_t count)
{
    int32_t i = 0;
    if (YVectorRoutines::UsesWide())
    {
        i = count & ~3;
        AVX2::OfEach(x, i);
    }
    for (; i + 2 <= count; i += 2)
        _mm_storeu_pd(x + i, YArcTangentSeries::ArcTangent<PairLanes>(YDoublePair::Load(x + i)).v);
    if (i < count)
        x[i] = Of(x[i]);
}
