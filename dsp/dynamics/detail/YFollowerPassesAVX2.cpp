// YFollowerPasses: the AVX2 forms, eight floats per operation (this source alone is built for AVX2).
#include "dsp/dynamics/YFollowerPasses.h"

#include <immintrin.h>

// Converts doubles to floats with negative values raised to 0. The order of the max operands
// matters: the zero comes second, and the instruction returns its second operand when either is
// NaN, so a NaN mean becomes 0 too. For example, -1e-20 gives 0 and 0.25 stays 0.25.
void YFollowerPasses::AVX2::PositiveFloats(float* out, const double* means, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256d low = _mm256_max_pd(_mm256_loadu_pd(means + i), _mm256_setzero_pd());
        const __m256d high = _mm256_max_pd(_mm256_loadu_pd(means + i + 4), _mm256_setzero_pd());
        _mm256_storeu_ps(out + i, _mm256_set_m128(_mm256_cvtpd_ps(high), _mm256_cvtpd_ps(low)));
    }
    // The last few by the other form, which gives the same bits.
    if (i < count)
    {
        SSE2::PositiveFloats(out + i, means + i, count - i);
    }
}

// Replaces each power by its square root plus 1e-15, in place, and returns true only when every
// result is a finite float. Here the zero is the first max operand, so a NaN passes through
// instead of turning into 0, and the unordered comparison below catches it together with infinity.
bool YFollowerPasses::AVX2::Amplitudes(float* buffer, int32_t count)
{
    const __m256 largest = _mm256_set1_ps(3.40282347e38f);
    __m256 outside = _mm256_setzero_ps();
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256 root = _mm256_sqrt_ps(_mm256_max_ps(_mm256_setzero_ps(), _mm256_loadu_ps(buffer + i)));
        const __m256 amplitude = _mm256_add_ps(root, _mm256_set1_ps(1e-15f));
        outside = _mm256_or_ps(outside, _mm256_cmp_ps(amplitude, largest, _CMP_NLE_UQ));
        _mm256_storeu_ps(buffer + i, amplitude);
    }
    // The tail runs before the return expression is evaluated; folded into that && it would be
    // left unconverted whenever an earlier group had failed the test.
    const bool rest = i == count || SSE2::Amplitudes(buffer + i, count - i);
    return _mm256_movemask_ps(outside) == 0 && rest;
}

// Does the work of PositiveFloats and Amplitudes in one pass. A NaN mean has become 0 before the
// root, so it doesn't make the result false; a mean too large for a float, such as 1e39, turns
// infinite in the conversion and does.
bool YFollowerPasses::AVX2::MeanAmplitudes(float* out, const double* means, int32_t count)
{
    const __m256 largest = _mm256_set1_ps(3.40282347e38f);
    __m256 outside = _mm256_setzero_ps();
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        // PositiveFloats' operations, then Amplitudes' on the floats they give.
        // The means in pairs, as the window writes them.
        const __m256d low = _mm256_max_pd(_mm256_loadu2_m128d(means + i + 2, means + i), _mm256_setzero_pd());
        // The intrinsic takes the address of the upper half first, so this yields means i + 4 to i
        // + 7 in order.
        const __m256d high =
            _mm256_max_pd(_mm256_loadu2_m128d(means + i + 6, means + i + 4), _mm256_setzero_pd());
        const __m256 power = _mm256_set_m128(_mm256_cvtpd_ps(high), _mm256_cvtpd_ps(low));
        const __m256 root = _mm256_sqrt_ps(_mm256_max_ps(_mm256_setzero_ps(), power));
        const __m256 amplitude = _mm256_add_ps(root, _mm256_set1_ps(1e-15f));
        outside = _mm256_or_ps(outside, _mm256_cmp_ps(amplitude, largest, _CMP_NLE_UQ));
        _mm256_storeu_ps(out + i, amplitude);
    }
    const bool rest = i == count || SSE2::MeanAmplitudes(out + i, means + i, count - i);
    return _mm256_movemask_ps(outside) == 0 && rest;
}

// Sums the squares of the channels sample by sample and multiplies by scale: 0.6 and 0.8 with
// scale 0.5 give (0.36 + 0.64) * 0.5 = 0.5. Channel 0 is read unconditionally, so channels must be
// at least 1.
void YFollowerPasses::AVX2::MeanPower(float* out, const float* const* inputs, int32_t channels, float scale,
                                      int32_t count)
{
    const __m256 factor = _mm256_set1_ps(scale);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        __m256 x = _mm256_loadu_ps(inputs[0] + i);
        __m256 sum = _mm256_mul_ps(x, x);
        for (int32_t c = 1; c < channels; ++c)
        {
            x = _mm256_loadu_ps(inputs[c] + i);
            sum = _mm256_add_ps(_mm256_mul_ps(x, x), sum);
        }
        _mm256_storeu_ps(out + i, _mm256_mul_ps(sum, factor));
    }
    // The last few one at a time, as the other form takes them.
    for (; i < count; ++i)
    {
        float sum = inputs[0][i] * inputs[0][i];
        for (int32_t c = 1; c < channels; ++c)
        {
            sum = inputs[c][i] * inputs[c][i] + sum;
        }
        out[i] = sum * scale;
    }
}

// Multiplies by factor and clamps to 0..1: with factor 0.5, 3 becomes 1 and -0.2 becomes 0. A NaN
// product comes out as 0, because the lower bound is the second max operand.
void YFollowerPasses::AVX2::ScaledLevels(float* buffer, float factor, int32_t count)
{
    const __m256 f = _mm256_set1_ps(factor), low = _mm256_setzero_ps(), high = _mm256_set1_ps(1.0f);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256 v = _mm256_mul_ps(_mm256_loadu_ps(buffer + i), f);
        _mm256_storeu_ps(buffer + i, _mm256_min_ps(_mm256_max_ps(v, low), high));
    }
    if (i < count)
    {
        SSE2::ScaledLevels(buffer + i, factor, count - i);
    }
}
