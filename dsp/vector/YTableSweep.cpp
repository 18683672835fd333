// YTableSweep: the plain loop, the SSE2 form and the block entry that carries the phase and picks the form.
#include "dsp/vector/YTableSweep.h"

#include "dsp/vector/YVectorRoutines.h"

#include <cmath>

#if Y_VECTOR_ROUTINES_X86
#include <emmintrin.h>
#endif

void YTableSweep::Portable::Read(float* out, const float* table, int32_t size, double q, double step,
                                 int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        out[i] = ReadAt(table, size, q);
        q += step;
    }
}

void YTableSweep::Portable::ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                                       int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        out[i] = ReadAt(table, size, phases[i]);
    }
}

#if Y_VECTOR_ROUTINES_X86

void YTableSweep::SSE2::ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                                   int32_t count)
{
    const __m128d scale = _mm_set1_pd(double(size));
    const __m128i wrap = _mm_set1_epi32(size - 1);
    const __m128 one = _mm_set1_ps(1.0f);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        // Inside +-2^31 the 32-bit truncation is the 64-bit one, and the wrap keeps the same low bits.
        const __m128d x0 = _mm_mul_pd(_mm_loadu_pd(phases + i), scale);
        const __m128d x1 = _mm_mul_pd(_mm_loadu_pd(phases + i + 2), scale);
        const __m128i w0 = _mm_cvttpd_epi32(x0);
        const __m128i w1 = _mm_cvttpd_epi32(x1);
        const __m128 f = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(x0, _mm_cvtepi32_pd(w0))),
                                       _mm_cvtpd_ps(_mm_sub_pd(x1, _mm_cvtepi32_pd(w1))));
        alignas(16) int32_t j[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(j), _mm_and_si128(_mm_unpacklo_epi64(w0, w1), wrap));
        const __m128 below = _mm_setr_ps(table[j[0]], table[j[1]], table[j[2]], table[j[3]]);
        const __m128 above = _mm_setr_ps(table[j[0] + 1], table[j[1] + 1], table[j[2] + 1], table[j[3] + 1]);
        _mm_storeu_ps(out + i, _mm_add_ps(_mm_mul_ps(f, above), _mm_mul_ps(_mm_sub_ps(one, f), below)));
    }
    Portable::ReadPhases(out + i, table, size, phases + i, count - i);
}

void YTableSweep::Read(float* out, const float* table, int32_t size, double q, double step, int32_t count)
{
    const bool wide = YVectorRoutines::UsesWide();
    const double scale = double(size);
    // The phases of a chunk on the stack: the additions run one after another (each sum is the next
    // one's operand), the reading of the chunk after them on whole vectors.
    constexpr int32_t kChunk = 64;
    alignas(32) double phases[kChunk];
    while (count > 0)
    {
        const int32_t m = count < kChunk ? count : kChunk;
        int32_t i = 0;
        for (; i + 4 <= m; i += 4)
        {
            phases[i] = q;
            q += step;
            phases[i + 1] = q;
            q += step;
            phases[i + 2] = q;
            q += step;
            phases[i + 3] = q;
            q += step;
        }
        for (; i < m; ++i)
        {
            phases[i] = q;
            q += step;
        }
        // Rounded sums of one step move one way, so the chunk's ends bound every index.
        if (std::fabs(phases[0] * scale) < 0x1p31 && std::fabs(phases[m - 1] * scale) < 0x1p31)
        {
            if (wide)
                AVX2::ReadPhases(out, table, size, phases, m);
            else
                SSE2::ReadPhases(out, table, size, phases, m);
        }
        else
        {
            Portable::ReadPhases(out, table, size, phases, m);
        }
        out += m;
        count -= m;
    }
}

#else

void YTableSweep::Read(float* out, const float* table, int32_t size, double q, double step, int32_t count)
{
    Portable::Read(out, table, size, q, step, count);
}

#endif
