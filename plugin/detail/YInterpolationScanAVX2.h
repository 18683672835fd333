// The AVX2 form of the interpolation scan's comparison of its pieces with their kept bytes.
#pragma once

#include <cstdint>

// Non-zero when any piece of 32 or 8 bytes differs from its kept bytes: counts[0] pieces of 32, then
// counts[2] of 8 (counts[1], the pieces of 16, is 0 in this form), in this order in `sources` (where each
// piece lies in storage) and in `kept` (their bytes back to back). Both counts are multiples of 4 (the
// scan repeats a last piece to fill a group). Reads only the pieces' bytes; no branch per piece. Only on
// a x86-64 processor with AVX2 (YProcessorFeatures::HasAVX2). Audio thread; allocates nothing.
uint64_t YInterpolationScanDifferencesAVX2(const uint8_t* const* sources, const uint8_t* kept,
                                           const int32_t* counts) noexcept;
