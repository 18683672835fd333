// Two channels through one clamped filter section, in the two lanes of an SSE2 register.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/vector/YDoublePair.h"

#include <cstdint>

namespace YAudioFilters::Detail
{
// Channels 0 (in0 to out0) and 1 (in1 to out1) through the section c, channel k's history in z1[k] and
// z2[k], with the clamped step of the generalized filter's sections in each lane: y = (b0 x + z1) + the
// offset, limited to -10 .. +10 when outside (a NaN passes), then z1 = -a1 y + (b1 x + z2) and
// z2 = -a2 y + b2 x; out = y in single precision. Each lane does the scalar step's operations in its order,
// so each channel's bits are the scalar loop's. An output may be its own channel's input. Audio thread.
inline void RunClampedSectionPair(const BiquadCoefficients& c, double* z1, double* z2, const float* in0,
                                  const float* in1, float* out0, float* out1, int32_t count)
{
    const YDoublePair b0 = c.b0, b1 = c.b1, b2 = c.b2, m1 = c.negA1, m2 = c.negA2;
    const __m128d high = _mm_set1_pd(10.0);
    const __m128d low = _mm_set1_pd(-10.0);
    YDoublePair h1 = YDoublePair::Load(z1);
    YDoublePair h2 = YDoublePair::Load(z2);
    for (int32_t i = 0; i < count; ++i)
    {
        const YDoublePair x = _mm_cvtps_pd(_mm_setr_ps(in0[i], in1[i], 0.0f, 0.0f));
        YDoublePair y = (b0 * x + h1) + CoefficientOffset;
        // The limit stays off the history's chain of operations while both lanes are inside.
        const __m128d inside = _mm_and_pd(_mm_cmple_pd(y.v, high), _mm_cmpge_pd(y.v, low));
        if (__builtin_expect(_mm_movemask_pd(inside) != 3, 0))
            // (10 < y ? 10 : y), then (-10 > y ? -10 : y), as the scalar limit: a NaN passes both.
            y = _mm_max_pd(low, _mm_min_pd(high, y.v));
        h1 = m1 * y + (b1 * x + h2);
        h2 = m2 * y + b2 * x;
        const __m128 f = _mm_cvtpd_ps(y.v);
        out0[i] = _mm_cvtss_f32(f);
        out1[i] = _mm_cvtss_f32(_mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    _mm_storeu_pd(z1, h1.v);
    _mm_storeu_pd(z2, h2.v);
}
} // namespace YAudioFilters::Detail
