// The interpolation scan's comparison with AVX2: pieces of 32 bytes, and pieces of 8 bytes gathered four
// to a register. It uses nothing inline that other files emit too.
#include "plugin/detail/YInterpolationScanAVX2.h"

#if defined(__x86_64__)

#include <immintrin.h>

namespace
{
__m256i Load32(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
} // namespace

uint64_t YInterpolationScanDifferencesAVX2(const uint8_t* const* sources, const uint8_t* kept,
                                           const int32_t* counts) noexcept
{
    // Two registers gather the differences, so that consecutive pieces do not wait for each other.
    __m256i d0 = _mm256_setzero_si256(), d1 = _mm256_setzero_si256();
    const int wide = counts[0];
    for (int i = 0; i < wide; i += 4)
    {
        const uint8_t* k = kept + 32 * i;
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[i]), Load32(k)));
        d1 = _mm256_or_si256(d1, _mm256_xor_si256(Load32(sources[i + 1]), Load32(k + 32)));
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[i + 2]), Load32(k + 64)));
        d1 = _mm256_or_si256(d1, _mm256_xor_si256(Load32(sources[i + 3]), Load32(k + 96)));
    }
    // Four pieces of 8 bytes in one gather: the four addresses, read as they lie in `sources`, are the
    // gather's indexes from address 0. The kept bytes of the four lie back to back as the register holds
    // them.
    sources += wide;
    kept += 32 * wide;
    __m256i d2 = _mm256_setzero_si256();
    const int narrow = counts[2];
    for (int i = 0; i < narrow; i += 4)
    {
        const __m256i at = Load32(sources + i);
        const __m256i words = _mm256_i64gather_epi64(static_cast<const long long*>(nullptr), at, 1);
        d2 = _mm256_or_si256(d2, _mm256_xor_si256(words, Load32(kept + 8 * i)));
    }
    const __m256i d = _mm256_or_si256(_mm256_or_si256(d0, d1), d2);
    return uint64_t(_mm256_testz_si256(d, d) == 0);
}

#endif
