// The interpolation scan's comparison with AVX2: pieces of 32 bytes, and pieces of 8 bytes gathered four
// to a register. It uses nothing inline that sources built without AVX2 emit too.
#include "plugin/detail/YInterpolationScanAVX2.h"

#if defined(__x86_64__)

#include "core/simd/YLanesAVX2.h"

uint64_t YInterpolationScanDifferencesAVX2(const uint8_t* const* sources, const uint8_t* kept,
                                           const int32_t* counts) noexcept
{
    using YLanesAVX2::I256;
    // Two registers gather the differences, so that consecutive pieces do not wait for each other.
    I256 d0 = I256::Zero(), d1 = I256::Zero();
    const int wide = counts[0];
    for (int i = 0; i < wide; i += 4)
    {
        const uint8_t* k = kept + 32 * i;
        d0 = d0 | (I256::Load(sources[i]) ^ I256::Load(k));
        d1 = d1 | (I256::Load(sources[i + 1]) ^ I256::Load(k + 32));
        d0 = d0 | (I256::Load(sources[i + 2]) ^ I256::Load(k + 64));
        d1 = d1 | (I256::Load(sources[i + 3]) ^ I256::Load(k + 96));
    }
    // Four pieces of 8 bytes in one gather: the four addresses, read as they lie in `sources`, are the
    // gather's indexes from address 0. The kept bytes of the four lie back to back as the register holds
    // them.
    sources += wide;
    kept += 32 * wide;
    I256 d2 = I256::Zero();
    const int narrow = counts[2];
    for (int i = 0; i < narrow; i += 4)
    {
        const I256 words = I256::GatherInt64s(I256::Load(sources + i));
        d2 = d2 | (words ^ I256::Load(kept + 8 * i));
    }
    return uint64_t(((d0 | d1) | d2).Any());
}

#endif
