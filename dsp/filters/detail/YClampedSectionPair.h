// Two channels through one clamped filter section, in the two lanes of an SSE2 register.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/detail/YClampedPairStep.h"

#include <cstdint>

namespace YAudioFilters::Detail
{
// Channels 0 (in0 to out0) and 1 (in1 to out1) through the section c, channel k's history in z1[k] and
// z2[k], with the clamped step of the generalized filter's sections in each lane (ClampedPairStep); out
// = y in single precision, so each channel's bits are the scalar loop's. An output may be its own
// channel's input. Returns the channels (bit 0, bit 1) that gave a NaN: the only outputs that are not
// finite, the limit holding the others inside -10 .. +10. Audio thread.
inline int RunClampedSectionPair(const BiquadCoefficients& c, double* z1, double* z2, const float* in0,
                                 const float* in1, float* out0, float* out1, int32_t count)
{
    const ClampedPairTaps t = MakeClampedPairTaps(c.b0, c.b1, c.b2, c.negA1, c.negA2, CoefficientOffset);
    ClampedPairLanes s = LoadClampedPair(z1, z2);
    for (int32_t i = 0; i < count; ++i)
    {
        const __m128 f = ClampedPairStep(t, s, _mm_setr_ps(in0[i], in1[i], 0.0f, 0.0f));
        out0[i] = _mm_cvtss_f32(f);
        out1[i] = _mm_cvtss_f32(_mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    _mm_storeu_pd(z1, s.h1);
    _mm_storeu_pd(z2, s.h2);
    return s.nanLanes;
}
} // namespace YAudioFilters::Detail
