// Two channels through one clamped filter section, in the two lanes of an SSE2 register.
#pragma once

#include "dsp/filters/YFilter.h"
#include "dsp/filters/detail/YClampedPairStep.h"

#include <cstdint>

namespace YAudioFilters::Detail
{
// Samples 0 .. count - 1 of channels 0 (in0 to out0) and 1 (in1 to out1) through the taps t on the lanes
// s, four at a time where they are: the four of both channels are read before any of them is written, so
// an output may be its own channel's input. Always inlined, so that the lanes stay in registers.
__attribute__((always_inline)) inline void RunClampedPairSpan(const ClampedPairTaps& t, ClampedPairLanes& s,
                                                              const float* in0, const float* in1, float* out0,
                                                              float* out1, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 a = _mm_loadu_ps(in0 + i), b = _mm_loadu_ps(in1 + i);
        const __m128 low = _mm_unpacklo_ps(a, b), high = _mm_unpackhi_ps(a, b);
        const __m128 y0 = ClampedPairStep(t, s, low);
        const __m128 y1 = ClampedPairStep(t, s, _mm_movehl_ps(low, low));
        const __m128 first = _mm_unpacklo_ps(y0, y1);
        const __m128 y2 = ClampedPairStep(t, s, high);
        const __m128 y3 = ClampedPairStep(t, s, _mm_movehl_ps(high, high));
        const __m128 second = _mm_unpacklo_ps(y2, y3);
        _mm_storeu_ps(out0 + i, _mm_movelh_ps(first, second));
        _mm_storeu_ps(out1 + i, _mm_movehl_ps(second, first));
    }
    for (; i < count; ++i)
    {
        const __m128 f = ClampedPairStep(t, s, _mm_setr_ps(in0[i], in1[i], 0.0f, 0.0f));
        out0[i] = _mm_cvtss_f32(f);
        out1[i] = _mm_cvtss_f32(_mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
}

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
    RunClampedPairSpan(t, s, in0, in1, out0, out1, count);
    _mm_storeu_pd(z1, s.h1);
    _mm_storeu_pd(z2, s.h2);
    return s.nanLanes;
}

// The same as RunClampedSectionPair on consecutive runs of `interval` samples (the last one shorter when
// count ends it), run k through sections[k], with the histories kept in registers from run to run.
inline int RunClampedSectionPairRuns(const BiquadCoefficients* sections, int32_t interval, double* z1,
                                     double* z2, const float* in0, const float* in1, float* out0, float* out1,
                                     int32_t count)
{
    ClampedPairLanes s = LoadClampedPair(z1, z2);
    for (int32_t n = 0; n < count; n += interval, ++sections)
    {
        const BiquadCoefficients& c = *sections;
        const ClampedPairTaps t = MakeClampedPairTaps(c.b0, c.b1, c.b2, c.negA1, c.negA2, CoefficientOffset);
        RunClampedPairSpan(t, s, in0 + n, in1 + n, out0 + n, out1 + n,
                           count - n < interval ? count - n : interval);
    }
    _mm_storeu_pd(z1, s.h1);
    _mm_storeu_pd(z2, s.h2);
    return s.nanLanes;
}

// The same as RunClampedSectionPair with the section's coefficients moving: sample i through
// sets[(i + phase) >> shift], phase below 1 << shift, a set's run going on from the histories the last left.
inline int RunClampedSectionPairSchedule(const BiquadCoefficients* sets, int32_t phase, int32_t shift,
                                         double* z1, double* z2, float* d0, float* d1, int32_t count)
{
    const int32_t interval = int32_t(1) << shift;
    int32_t n = 0;
    int nanLanes = 0;
    if (phase != 0)
    {
        n = interval - phase < count ? interval - phase : count;
        nanLanes = RunClampedSectionPair(*sets++, z1, z2, d0, d1, d0, d1, n);
    }
    if (n < count)
        nanLanes |=
            RunClampedSectionPairRuns(sets, interval, z1, z2, d0 + n, d1 + n, d0 + n, d1 + n, count - n);
    return nanLanes;
}

// The same as RunClampedSectionPair with a coefficient set per sample: sample i through sets[i], the
// histories kept in registers from sample to sample.
inline int RunClampedSectionPairSets(const BiquadCoefficients* sets, double* z1, double* z2, const float* in0,
                                     const float* in1, float* out0, float* out1, int32_t count)
{
    ClampedPairLanes s = LoadClampedPair(z1, z2);
    for (int32_t i = 0; i < count; ++i)
    {
        const BiquadCoefficients& c = sets[i];
        const ClampedPairTaps t = MakeClampedPairTaps(c.b0, c.b1, c.b2, c.negA1, c.negA2, CoefficientOffset);
        const __m128 f = ClampedPairStep(t, s, _mm_setr_ps(in0[i], in1[i], 0.0f, 0.0f));
        out0[i] = _mm_cvtss_f32(f);
        out1[i] = _mm_cvtss_f32(_mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    _mm_storeu_pd(z1, s.h1);
    _mm_storeu_pd(z2, s.h2);
    return s.nanLanes;
}
} // namespace YAudioFilters::Detail
