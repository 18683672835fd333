// YTableSweep: the AVX2 form, eight samples per pass (this source alone is built for AVX2).
#include "dsp/vector/YTableSweep.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// How a run of reads finds its table entries. Any: where every index of eight lies within six entries
// above the smaller of the first and the last one, both reads are permutes of one load, else gathers.
// Rising and Falling: the indices move up (down) by fewer than five entries over eight reads (a slow line),
// so the first (last) is the smallest unless the eight wrap around the table, and only the spread from it
// to the other end tells whether the eight lie within six entries. Fast: gathers only (a line too quick for
// the permutes).
enum class Entries
{
    Any,
    Rising,
    Falling,
    Fast
};

// The reads at the eight phases phases(i) (two vectors of four) for i in steps of eight, given in periods
// or (Scaled) already multiplied by the table size; returns where it stopped.
template <bool Scaled, Entries How, class Phases>
int32_t ReadEights(float* out, const float* table, int32_t size, int32_t count, Phases phases)
{
    const __m256d scale = _mm256_set1_pd(double(size));
    const __m256i wrap = _mm256_set1_epi32(size - 1);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256i near = _mm256_set1_epi32(6);
    const __m256i next = _mm256_set1_epi32(1);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        __m256d p0, p1;
        phases(i, p0, p1);
        // Inside +-2^31 the 32-bit truncation is the 64-bit one, and the wrap keeps the same low bits.
        const __m256d x0 = Scaled ? p0 : _mm256_mul_pd(p0, scale);
        const __m256d x1 = Scaled ? p1 : _mm256_mul_pd(p1, scale);
        const __m128i w0 = _mm256_cvttpd_epi32(x0);
        const __m128i w1 = _mm256_cvttpd_epi32(x1);
        const __m256 f = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(x1, _mm256_cvtepi32_pd(w1))),
                                         _mm256_cvtpd_ps(_mm256_sub_pd(x0, _mm256_cvtepi32_pd(w0))));
        const __m256i j = _mm256_and_si256(_mm256_set_m128i(w1, w0), wrap);
        // A slow sweep reads a few neighbouring entries: where every index lies within six entries above
        // the smaller of the first and the last one, and the eight entries from there lie inside the
        // table, both reads are permutes of one load (the same values as the gathers').
        const int32_t first = _mm256_cvtsi256_si32(j), last = _mm256_extract_epi32(j, 7);
        constexpr bool slow = How == Entries::Rising || How == Entries::Falling;
        const int32_t base = How == Entries::Rising    ? first
                             : How == Entries::Falling ? last
                                                       : std::min(first, last);
        const __m256i offset = _mm256_sub_epi32(j, _mm256_set1_epi32(base));
        bool permuted = false;
        if constexpr (How == Entries::Any)
            permuted = base <= size - 7 &&
                       _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_min_epu32(offset, near), offset)) == -1;
        else if constexpr (slow)
            // The indices run from the first to the last: within six entries unless they wrapped, which
            // parts the ends by nearly the table's size (a spread below zero, taken unsigned, is larger).
            permuted = base <= size - 7 && uint32_t((How == Entries::Rising ? last : first) - base) <= 6u;
        __m256 below, above;
        if (permuted)
        {
            const __m256 entries = _mm256_loadu_ps(table + base);
            below = _mm256_permutevar8x32_ps(entries, offset);
            above = _mm256_permutevar8x32_ps(entries, _mm256_add_epi32(offset, next));
        }
        else
        {
            below = _mm256_i32gather_ps(table, j, 4);
            above = _mm256_i32gather_ps(table + 1, j, 4);
        }
        _mm256_storeu_ps(out + i,
                         _mm256_add_ps(_mm256_mul_ps(f, above), _mm256_mul_ps(_mm256_sub_ps(one, f), below)));
    }
    return i;
}
} // namespace

void YTableSweep::AVX2::ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                                   int32_t count)
{
    const int32_t i = ReadEights<false, Entries::Any>(out, table, size, count,
                                                      [=](int32_t k, __m256d& p0, __m256d& p1)
                                                      {
                                                          p0 = _mm256_loadu_pd(phases + k);
                                                          p1 = _mm256_loadu_pd(phases + k + 4);
                                                      });
    // The last few by the other form, which gives the same bits.
    SSE2::ReadPhases(out + i, table, size, phases + i, count - i);
}

void YTableSweep::AVX2::ReadLine(float* out, const float* table, int32_t size, double q, double r,
                                 int32_t count)
{
    // Step k's phase is q + k r: k r and the sum are exact where the line is used. For a power-of-two size
    // the line is scaled up front: q size + k (r size) is then (q + k r) size exactly, so the reads need no
    // multiplication by the size.
    const bool scaled = size > 0 && (size & (size - 1)) == 0;
    const double s = scaled ? double(size) : 1.0;
    const __m256d start = _mm256_set1_pd(q * s), rise = _mm256_set1_pd(r * s), eight = _mm256_set1_pd(8.0);
    __m256d k0 = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
    __m256d k1 = _mm256_setr_pd(4.0, 5.0, 6.0, 7.0);
    const auto line = [&](int32_t, __m256d& p0, __m256d& p1)
    {
        p0 = _mm256_add_pd(start, _mm256_mul_pd(k0, rise));
        p1 = _mm256_add_pd(start, _mm256_mul_pd(k1, rise));
        k0 = _mm256_add_pd(k0, eight);
        k1 = _mm256_add_pd(k1, eight);
    };
    // On a power-of-two table the indices of a line move one way (every rounding on the way is monotonic)
    // and wrap only around the table, by |r| size entries a read give or take a rounding: under five over
    // eight reads, the first and the last bound them (on a table of 16 entries or more). The other sizes'
    // wrap (the index's bits masked by size - 1) is not monotonic, so each read's index is looked at.
    const bool slow = size >= 16 && std::fabs(r * double(size)) * 7.0 < 5.0;
    int32_t i;
    if (!scaled)
        i = ReadEights<false, Entries::Any>(out, table, size, count, line);
    else if (slow && r >= 0.0)
        i = ReadEights<true, Entries::Rising>(out, table, size, count, line);
    else if (slow)
        i = ReadEights<true, Entries::Falling>(out, table, size, count, line);
    else
        i = ReadEights<true, Entries::Fast>(out, table, size, count, line);
    // The last few by the other form, which gives the same bits.
    if (i < count)
        SSE2::ReadLine(out, table, size, q, r, i, count);
}
