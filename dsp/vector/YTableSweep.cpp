// YTableSweep: the plain loop, the SSE2 form and the block entry that carries the phase and picks the form.
#include "dsp/vector/YTableSweep.h"

#include "dsp/vector/YRepeatedSum.h"
#include "dsp/vector/YVectorRoutines.h"

#include <bit>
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

void YTableSweep::Portable::ReadLine(float* out, const float* table, int32_t size, double q, double r,
                                     int32_t first, int32_t count)
{
    for (int32_t k = first; k < count; ++k)
    {
        out[k] = ReadAt(table, size, q + double(k) * r);
    }
}

#if Y_VECTOR_ROUTINES_X86

namespace
{
// The reads at the four phases phases(i) (two pairs) for i in steps of four from `from`, given in periods
// or (Scaled) already multiplied by the table size; returns where it stopped.
template <bool Scaled, class Phases>
int32_t ReadFours(float* out, const float* table, int32_t size, int32_t from, int32_t count, Phases phases)
{
    const __m128d scale = _mm_set1_pd(double(size));
    const __m128i wrap = _mm_set1_epi32(size - 1);
    const __m128 one = _mm_set1_ps(1.0f);
    int32_t i = from;
    for (; i + 4 <= count; i += 4)
    {
        __m128d p0, p1;
        phases(i, p0, p1);
        // Inside +-2^31 the 32-bit truncation is the 64-bit one, and the wrap keeps the same low bits.
        const __m128d x0 = Scaled ? p0 : _mm_mul_pd(p0, scale);
        const __m128d x1 = Scaled ? p1 : _mm_mul_pd(p1, scale);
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
    return i;
}
} // namespace

void YTableSweep::SSE2::ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                                   int32_t count)
{
    const int32_t i = ReadFours<false>(out, table, size, 0, count,
                                       [=](int32_t k, __m128d& p0, __m128d& p1)
                                       {
                                           p0 = _mm_loadu_pd(phases + k);
                                           p1 = _mm_loadu_pd(phases + k + 2);
                                       });
    Portable::ReadPhases(out + i, table, size, phases + i, count - i);
}

void YTableSweep::SSE2::ReadLine(float* out, const float* table, int32_t size, double q, double r,
                                 int32_t first, int32_t count)
{
    // As the AVX2 form: a power-of-two size scales the line up front, exactly.
    const bool scaled = size > 0 && (size & (size - 1)) == 0;
    const double s = scaled ? double(size) : 1.0;
    const __m128d start = _mm_set1_pd(q * s), rise = _mm_set1_pd(r * s), four = _mm_set1_pd(4.0);
    const double k = double(first);
    __m128d k0 = _mm_setr_pd(k, k + 1.0);
    __m128d k1 = _mm_setr_pd(k + 2.0, k + 3.0);
    const auto line = [&](int32_t, __m128d& p0, __m128d& p1)
    {
        p0 = _mm_add_pd(start, _mm_mul_pd(k0, rise));
        p1 = _mm_add_pd(start, _mm_mul_pd(k1, rise));
        k0 = _mm_add_pd(k0, four);
        k1 = _mm_add_pd(k1, four);
    };
    const int32_t i = scaled ? ReadFours<true>(out, table, size, first, count, line)
                             : ReadFours<false>(out, table, size, first, count, line);
    if (i < count)
        Portable::ReadLine(out, table, size, q, r, i, count);
}

namespace
{
// Whether the m sums from q by step, the last of them `last`, are q + k r with every index in the forms'
// range. Where the first and last sums are normal and share sign and binade, every sum lies on one grid
// and each addition adds the step rounded to it, one of two neighbouring multiples of the spacing (two
// only at a tie). Then the last sum is q + (m - 1) r (exact below the binade's top) for the first
// addition's r only when every addition added r, and the phases are q + k r, exact products and sums;
// within one binade the first addition's r is every addition's. Inline: every block's read asks it.
[[gnu::always_inline]] inline bool OnLine(double q, double step, double scale, double last, int32_t m)
{
    return std::fabs(q * scale) < 0x1p31 && std::fabs(last * scale) < 0x1p31 && std::fabs(q) >= 0x1p-1022 &&
           (std::bit_cast<uint64_t>(q) ^ std::bit_cast<uint64_t>(last)) < (uint64_t(1) << 52) &&
           last == q + double(m - 1) * ((q + step) - q);
}
} // namespace

void YTableSweep::ReadEvery(float* out, const float* table, int32_t size, double q, double step,
                            int32_t count, int32_t first, int32_t interval, bool lastTwo)
{
    // Read's pieces (the whole rest on one line where it lies on one, else a chunk, on a line or summed),
    // with only the samples asked for read in each: each of Read's reads is ReadAt at its phase, q + k r
    // on a line and the running sum elsewhere, so any of them alone has its bits.
    const double scale = double(size);
    const int32_t tail = lastTwo ? count - 2 : count;
    int32_t next = first; // the next sample of the interval's asked for
    constexpr int32_t kChunk = 64;
    for (int32_t base = 0; base < count;)
    {
        int32_t m = count - base;
        double last = YRepeatedSum::Advance(q, step, m - 1);
        bool line = OnLine(q, step, scale, last, m);
        if (!line && m > kChunk)
        {
            m = kChunk;
            last = YRepeatedSum::Advance(q, step, m - 1);
            line = OnLine(q, step, scale, last, m);
        }
        const int32_t end = base + m;
        if (line)
        {
            const double r = (q + step) - q;
            for (; next < end && next < tail; next += interval)
                out[next] = ReadAt(table, size, q + double(next - base) * r);
            for (int32_t k = tail > base ? tail : base; k < end; ++k)
                out[k] = ReadAt(table, size, q + double(k - base) * r);
        }
        else
        {
            double p = q;
            for (int32_t k = base; k < end; ++k, p += step)
                if (k == next || k >= tail)
                {
                    out[k] = ReadAt(table, size, p);
                    if (k == next)
                        next += interval;
                }
        }
        // Only the last piece can stop short of its end, at the last two samples, which it read (asked
        // for).
        while (next < end)
            next += interval;
        q = last + step;
        base = end;
    }
}

void YTableSweep::Read(float* out, const float* table, int32_t size, double q, double step, int32_t count)
{
    const bool wide = YVectorRoutines::UsesWide();
    const double scale = double(size);
    const auto onLine = [&](double last, int32_t m) { return OnLine(q, step, scale, last, m); };
    constexpr int32_t kChunk = 64;
    alignas(32) double phases[kChunk];
    while (count > 0)
    {
        // The whole rest on one line where it lies on one, else a chunk.
        int32_t m = count;
        double last = YRepeatedSum::Advance(q, step, m - 1);
        bool line = onLine(last, m);
        if (!line && m > kChunk)
        {
            m = kChunk;
            last = YRepeatedSum::Advance(q, step, m - 1);
            line = onLine(last, m);
        }
        if (line)
        {
            const double rise = (q + step) - q;
            if (wide)
                AVX2::ReadLine(out, table, size, q, rise, m);
            else
                SSE2::ReadLine(out, table, size, q, rise, 0, m);
        }
        else
        {
            // The additions one after another (each sum is the next one's operand), then the chunk's
            // reads; rounded sums of one step move one way, so its ends bound every index.
            for (int32_t i = 0; i < m; ++i)
            {
                phases[i] = q;
                q += step;
            }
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
        }
        q = last + step;
        out += m;
        count -= m;
    }
}

#else

void YTableSweep::Read(float* out, const float* table, int32_t size, double q, double step, int32_t count)
{
    Portable::Read(out, table, size, q, step, count);
}

void YTableSweep::ReadEvery(float* out, const float* table, int32_t size, double q, double step,
                            int32_t count, int32_t first, int32_t interval, bool lastTwo)
{
    for (int32_t k = 0, next = first; k < count; ++k, q += step)
        if (k == next || (lastTwo && k + 2 >= count))
        {
            out[k] = ReadAt(table, size, q);
            if (k == next)
                next += interval;
        }
}

#endif
