// YArcTangent: the AVX2 run, four doubles per operation (this source alone is built for AVX2).
#include "core/simd/YLanesAVX2.h"
#include "dsp/vector/YArcTangent.h"
#include "dsp/vector/detail/YArcTangentSeries.h"
#include "dsp/vector/detail/YSeriesLanes.h"

#include <immintrin.h>

namespace
{
using Quad = YLanesAVX2::F64x4;

using QuadLanes = YDoubleSeriesLanesT<Quad, YLanesAVX2::I256>;
} // namespace

void YArcTangent::AVX2::OfEach(double* x, int32_t count)
{
    for (int32_t i = 0; i + 4 <= count; i += 4)
        _mm256_storeu_pd(x + i, YArcTangentSeries::ArcTangent<QuadLanes>(Quad(_mm256_loadu_pd(x + i))).v);
}
