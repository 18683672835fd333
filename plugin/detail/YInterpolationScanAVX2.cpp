// The interpolation scan's comparison with AVX2: pieces of 32 bytes, and pieces of 16 and 8 bytes
// gathered two and four to a register. It uses nothing inline that other files emit too.
#include "plugin/detail/YInterpolationScanAVX2.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>

namespace
{
__m128i Load16(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__m256i Load32(const uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

int64_t Load8(const uint8_t* p)
{
    int64_t bits;
    std::memcpy(&bits, p, sizeof(bits));
    return bits;
}

// Two pieces of 8 bytes in the low and high half of a register.
__m128i Pair8(const uint8_t* low, const uint8_t* high)
{
    return _mm_insert_epi64(_mm_cvtsi64_si128(Load8(low)), Load8(high), 1);
}

__m256i Join(__m128i low, __m128i high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}
} // namespace

uint64_t YInterpolationScanDifferencesAVX2(const uint8_t* const* sources, const uint8_t* kept,
                                           const int32_t* counts) noexcept
{
    // Two registers gather the differences, so that consecutive pieces do not wait for each other.
    __m256i d0 = _mm256_setzero_si256(), d1 = _mm256_setzero_si256();
    const uint8_t* const* end = sources + counts[0];
    for (; end - sources >= 4; sources += 4, kept += 128)
    {
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[0]), Load32(kept)));
        d1 = _mm256_or_si256(d1, _mm256_xor_si256(Load32(sources[1]), Load32(kept + 32)));
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[2]), Load32(kept + 64)));
        d1 = _mm256_or_si256(d1, _mm256_xor_si256(Load32(sources[3]), Load32(kept + 96)));
    }
    for (; sources != end; ++sources, kept += 32)
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[0]), Load32(kept)));

    // The kept bytes of consecutive pieces lie back to back as the register holds them.
    end = sources + counts[1];
    for (; end - sources >= 2; sources += 2, kept += 32)
        d1 =
            _mm256_or_si256(d1, _mm256_xor_si256(Join(Load16(sources[0]), Load16(sources[1])), Load32(kept)));
    __m128i rest = _mm_setzero_si128();
    if (sources != end)
    {
        rest = _mm_xor_si128(Load16(sources[0]), Load16(kept));
        ++sources;
        kept += 16;
    }

    end = sources + counts[2];
    for (; end - sources >= 4; sources += 4, kept += 32)
        d0 = _mm256_or_si256(
            d0, _mm256_xor_si256(Join(Pair8(sources[0], sources[1]), Pair8(sources[2], sources[3])),
                                 Load32(kept)));
    int64_t last = 0;
    for (; sources != end; ++sources, kept += 8)
        last |= Load8(sources[0]) ^ Load8(kept);

    const __m256i d = _mm256_or_si256(_mm256_or_si256(d0, d1), Join(rest, _mm_setzero_si128()));
    return uint64_t(_mm256_testz_si256(d, d) == 0) | uint64_t(last);
}

#endif
