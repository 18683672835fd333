// YFollowerPasses: the SSE2 forms and the choice of form.
#include "dsp/dynamics/YFollowerPasses.h"

#include "dsp/vector/YVectorRoutines.h"

#include <emmintrin.h>

#include <algorithm>

// Picks the AVX2 or SSE2 form of each pass at every call and holds the SSE2 forms. Those work
// through full packs with unaligned loads and stores, then finish the remaining values one at a
// time with matching operations, so a value's result does not depend on its place in the block.
// Nothing is kept between calls, and the passes that return a bool report whether all amplitudes
// were finite.
void YFollowerPasses::PositiveFloats(float* out, const double* means, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::PositiveFloats(out, means, count);
    }
    else
    {
        SSE2::PositiveFloats(out, means, count);
    }
}

bool YFollowerPasses::Amplitudes(float* buffer, int32_t count)
{
    return YVectorRoutines::UsesWide() ? AVX2::Amplitudes(buffer, count) : SSE2::Amplitudes(buffer, count);
}

bool YFollowerPasses::MeanAmplitudes(float* out, const double* means, int32_t count)
{
    return YVectorRoutines::UsesWide() ? AVX2::MeanAmplitudes(out, means, count)
                                       : SSE2::MeanAmplitudes(out, means, count);
}

void YFollowerPasses::MeanPower(float* out, const float* const* inputs, int32_t channels, float scale,
                                int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::MeanPower(out, inputs, channels, scale, count);
    }
    else
    {
        SSE2::MeanPower(out, inputs, channels, scale, count);
    }
}

void YFollowerPasses::ScaledLevels(float* buffer, float factor, int32_t count)
{
    if (YVectorRoutines::UsesWide())
    {
        AVX2::ScaledLevels(buffer, factor, count);
    }
    else
    {
        SSE2::ScaledLevels(buffer, factor, count);
    }
}

// Chains the two passes through `out`: the first fills it with floats, the second takes the roots
// in place and supplies the answer.
bool YFollowerPasses::SSE2::MeanAmplitudes(float* out, const double* means, int32_t count)
{
    PositiveFloats(out, means, count);
    return Amplitudes(out, count);
}

// Input 0 seeds the sum, so it is read even before `channels` is looked at. With inputs 0.6 and
// 0.8 and scale 0.5 the result is (0.36 + 0.64) 0.5 = 0.5.
void YFollowerPasses::SSE2::MeanPower(float* out, const float* const* inputs, int32_t channels, float scale,
                                      int32_t count)
{
    int32_t i = 0;
    const __m128 factor = _mm_set1_ps(scale);
    // A count of 10 takes two packs, 0 to 7, and leaves 8 and 9 to the loop below.
    for (; i + 4 <= count; i += 4)
    {
        __m128 x = _mm_loadu_ps(inputs[0] + i);
        __m128 sum = _mm_mul_ps(x, x);
        for (int32_t c = 1; c < channels; ++c)
        {
            x = _mm_loadu_ps(inputs[c] + i);
            sum = _mm_add_ps(_mm_mul_ps(x, x), sum);
        }
        _mm_storeu_ps(out + i, _mm_mul_ps(sum, factor));
    }
    for (; i < count; ++i)
    {
        float sum = inputs[0][i] * inputs[0][i];
        for (int32_t c = 1; c < channels; ++c)
        {
            // Channels are added in the same order as in the packs, since float sums round
            // differently in another order.
            sum = inputs[c][i] * inputs[c][i] + sum;
        }
        out[i] = sum * scale;
    }
}

void YFollowerPasses::SSE2::ScaledLevels(float* buffer, float factor, int32_t count)
{
    // The packed maximum returns its second operand for a NaN: 0.
    const __m128 f = _mm_set1_ps(factor), low = _mm_setzero_ps(), high = _mm_set1_ps(1.0f);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // The maximum must come first: taking the minimum first would turn a NaN into 1 instead of
        // 0. With factor 4, 0.5 becomes 2 and is held at 1.
        _mm_storeu_ps(buffer + i, _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(buffer + i), f), low), high));
    }
    for (; i < count; ++i)
    {
        const __m128 v = _mm_mul_ss(_mm_set_ss(buffer[i]), f);
        buffer[i] = _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(v, low), high));
    }
}

void YFollowerPasses::SSE2::PositiveFloats(float* out, const double* means, int32_t count)
{
    // The packed maximum returns its second operand for a NaN or two zeros, as std::max(0.0, mean) does.
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const __m128d pair = _mm_max_pd(_mm_loadu_pd(means + i), _mm_setzero_pd());
        // Stores just the two converted floats; a full four-float store would write past the pair.
        // A mean beyond the float range, such as 1e39, becomes infinity here.
        _mm_storel_pi(reinterpret_cast<__m64*>(out + i), _mm_cvtpd_ps(pair));
    }
    for (; i < count; ++i)
    {
        out[i] = float(std::max(0.0, means[i]));
    }
}

bool YFollowerPasses::SSE2::Amplitudes(float* buffer, int32_t count)
{
    // The packed maximum returns its second operand for a NaN or two zeros, as std::max(x, 0.0f) returns
    // x; the packed root rounds as the scalar one.
    const __m128 largest = _mm_set1_ps(3.40282347e38f);
    // Gathers the failures of all packs, so the loop needs no branch and still writes every
    // amplitude.
    __m128 outside = _mm_setzero_ps();
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 root = _mm_sqrt_ps(_mm_max_ps(_mm_setzero_ps(), _mm_loadu_ps(buffer + i)));
        // The small offset keeps a zero power from giving a zero amplitude, yet vanishes in
        // rounding for ordinary levels: 0.25 gives exactly 0.5.
        const __m128 amplitude = _mm_add_ps(root, _mm_set1_ps(1e-15f));
        // "Not less or equal" is true for a NaN as well as for infinity; a plain "greater than"
        // would miss the NaN.
        outside = _mm_or_ps(outside, _mm_cmpnle_ps(amplitude, largest));
        _mm_storeu_ps(buffer + i, amplitude);
    }
    for (; i < count; ++i)
    {
        const __m128 root = _mm_sqrt_ss(_mm_max_ss(_mm_setzero_ps(), _mm_set_ss(buffer[i])));
        const __m128 amplitude = _mm_add_ss(root, _mm_set_ss(1e-15f));
        // The upper three lanes are zero here, so they add nothing to the mask that is read below.
        outside = _mm_or_ps(outside, _mm_cmpnle_ss(amplitude, largest));
        buffer[i] = _mm_cvtss_f32(amplitude);
    }
    return _mm_movemask_ps(outside) == 0;
}
