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
    const uint8_t* const* end = sources + counts[0];
    for (; sources != end; sources += 4, kept += 128)
    {
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[0]), Load32(kept)));
        d1 = _mm256_or_si256(d1, _mm256_xor_si256(Load32(sources[1]), Load32(kept + 32)));
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(Load32(sources[2]), Load32(kept + 64)));
        d1 = _mm256_or_si256(d1, _mm256_xor_si256(Load32(sources[3]), Load32(kept + 96)));
    }
    // Four pieces of 8 bytes in one gather: the four addresses, read as they lie in `sources`, are the
    // gather's indexes from address 0. The kept bytes of the four lie back to back as the register holds
    // them.
    end = sources + counts[2];
    for (; sources != end; sources += 4, kept += 32)
    {
        const __m256i at = Load32(sources);
        const __m256i words = _mm256_i64gather_epi64(static_cast<const long long*>(nullptr), at, 1);
        d0 = _mm256_or_si256(d0, _mm256_xor_si256(words, Load32(kept)));
    }
    const __m256i d = _mm256_or_si256(d0, d1);
    return uint64_t(_mm256_testz_si256(d, d) == 0);
}

#endif
