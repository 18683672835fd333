// YFollowerPasses: the SSE2 forms and the choice of form.
#include "dsp/dynamics/YFollowerPasses.h"

#include "dsp/vector/YVectorRoutines.h"

#include <emmintrin.h>

#include <algorithm>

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

void YFollowerPasses::SSE2::PositiveFloats(float* out, const double* means, int32_t count)
{
    // The packed maximum returns its second operand for a NaN or two zeros, as std::max(0.0, mean) does.
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const __m128d pair = _mm_max_pd(_mm_loadu_pd(means + i), _mm_setzero_pd());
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
    __m128 outside = _mm_setzero_ps();
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 root = _mm_sqrt_ps(_mm_max_ps(_mm_setzero_ps(), _mm_loadu_ps(buffer + i)));
        const __m128 amplitude = _mm_add_ps(root, _mm_set1_ps(1e-15f));
        outside = _mm_or_ps(outside, _mm_cmpnle_ps(amplitude, largest));
        _mm_storeu_ps(buffer + i, amplitude);
    }
    for (; i < count; ++i)
    {
        const __m128 root = _mm_sqrt_ss(_mm_max_ss(_mm_setzero_ps(), _mm_set_ss(buffer[i])));
        const __m128 amplitude = _mm_add_ss(root, _mm_set_ss(1e-15f));
        outside = _mm_or_ps(outside, _mm_cmpnle_ss(amplitude, largest));
        buffer[i] = _mm_cvtss_f32(amplitude);
    }
    return _mm_movemask_ps(outside) == 0;
}
