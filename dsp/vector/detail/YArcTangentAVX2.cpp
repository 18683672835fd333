// YArcTangent: the AVX2 run, four doubles per operation (this source alone is built for AVX2).
#include "dsp/vector/YArcTangent.h"
#include "dsp/vector/detail/YArcTangentSeries.h"
#include "dsp/vector/detail/YQuadDoubles.h"

#include <immintrin.h>

namespace
{
using YQuadDoubles::Quad;

struct QuadLanes
{
    using D = Quad;
    using M = __m256d;
    static M Above(D x, double bound) { return _mm256_cmp_pd(x.v, _mm256_set1_pd(bound), _CMP_GT_OQ); }
    static D Choose(M mask, D yes, D no) { return _mm256_blendv_pd(no.v, yes.v, mask); }
    static D Magnitude(D x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x.v); }
    static D WithSignOf(D magnitude, D sign)
    {
        return _mm256_or_pd(magnitude.v, _mm256_and_pd(_mm256_set1_pd(-0.0), sign.v));
    }
};
} // namespace

void YArcTangent::AVX2::OfEach(double* x, int32_t count)
{
    for (int32_t i = 0; i + 4 <= count; i += 4)
        _mm256_storeu_pd(x + i, YArcTangentSeries::ArcTangent<QuadLanes>(Quad(_mm256_loadu_pd(x + i))).v);
}
