// YInterpolationScan: one look at the stored bytes of every watched interpolated parameter, which tells
// the block frame whether a block needs to look at the parameters one by one.
#pragma once

#include "core/containers/YList.h"
#include "plugin/YInterpolationRecord.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Once a look at every interpolated parameter found all watches with a source unchanged and quiet, the
// frame arms the scan: it keeps the bytes of those watches (of 8, 4, 2 or 1 byte) as they last read them.
// While it is armed and none of the bytes moved, the full look would pass over every such watch, so the
// frame looks only at the others (no source, or another size). A changed byte, Disarm or Build sends the
// frame back to the full look. Watched fields that follow each other in memory (the arrays of a signal
// generator, a run of settings) are compared as one run of bytes, sixteen at a time where it is that long;
// the comparison reads only watched bytes. Build runs on the main thread while no block runs; Arm, Disarm and
// NeedsFullLook run on the audio thread and allocate nothing.
class YInterpolationScan
{
public:
    // Groups the watches of `watches` (the frame's watch list, one per interpolated parameter) into runs
    // of adjacent bytes, and disarms.
    void Build(const YList<YInterpolationWatch>& watches);

    // The next block looks at every parameter.
    void Disarm() { armed = false; }

    // Keeps the grouped watches' bytes as they last read them. Only when every watch with a source is
    // Unchanged(): then a later block whose bytes equal these would pass over all of them.
    void Arm(const YList<YInterpolationWatch>& watches);

    // Whether the block must look at every parameter: the scan is not armed or a grouped byte moved.
    bool NeedsFullLook() const
    {
        if (!armed)
            return true;
        return (Differences(pieces16) | Differences(pieces8) | Differences(pieces4) | Differences(pieces2) |
                Differences(pieces1)) != 0;
    }

    // Positions in the watch list of the watches outside the runs, looked at in every block.
    const YList<int32_t>& Others() const { return others; }

private:
    static_assert(std::endian::native == std::endian::little, "a watch keeps its bytes in its low bits");

    // A grouped watch: its position in the watch list, its size and where its bytes are kept in a run's
    // copy.
    struct Member
    {
        int32_t position;
        int32_t size;
        int32_t kept;
    };
    // Pieces of W bytes of the runs, compared in one loop per width: a run is cut into pieces of the
    // widest width it holds, its last piece overlapping the one before it when the length is no multiple
    // of the width, so that no byte outside the run is read.
    template <int W>
    struct Pieces
    {
        YList<const uint8_t*> sources;
        YList<int32_t> from; // where the piece starts in the runs' copy
        YList<uint8_t> kept; // W bytes a piece
    };

    // Non-zero when any piece differs from its kept bytes. No branch per piece, so the loads of storage
    // spread over many objects overlap.
    template <int W>
    static uint64_t Differences(const Pieces<W>& pieces)
    {
        const int n = pieces.sources.GetCount();
        const uint8_t* const* sources = pieces.sources.GetItems();
        const uint8_t* kept = pieces.kept.GetItems();
#if defined(__SSE2__)
        if constexpr (W == 16)
        {
            // The differences gather in one register, folded once at the end.
            __m128i d0 = _mm_setzero_si128(), d1 = _mm_setzero_si128();
            int i = 0;
            for (; i + 2 <= n; i += 2)
            {
                d0 = _mm_or_si128(d0, Xor16(sources[i], kept + 16 * i));
                d1 = _mm_or_si128(d1, Xor16(sources[i + 1], kept + 16 * (i + 1)));
            }
            if (i < n)
                d0 = _mm_or_si128(d0, Xor16(sources[i], kept + 16 * i));
            d0 = _mm_or_si128(d0, d1);
            return uint64_t(_mm_cvtsi128_si64(_mm_or_si128(d0, _mm_unpackhi_epi64(d0, d0))));
        }
#endif
        uint64_t d0 = 0, d1 = 0;
        int i = 0;
        for (; i + 2 <= n; i += 2)
        {
            d0 |= Difference<W>(sources[i], kept + W * i);
            d1 |= Difference<W>(sources[i + 1], kept + W * (i + 1));
        }
        if (i < n)
            d0 |= Difference<W>(sources[i], kept + W * i);
        return d0 | d1;
    }

#if defined(__SSE2__)
    static __m128i Xor16(const uint8_t* a, const uint8_t* b)
    {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
    }
#endif

    template <int W>
    static uint64_t Difference(const uint8_t* a, const uint8_t* b)
    {
        if constexpr (W == 16)
        {
            return Difference<8>(a, b) | Difference<8>(a + 8, b + 8);
        }
        else
        {
            using T = std::conditional_t<
                W == 8, uint64_t,
                std::conditional_t<W == 4, uint32_t, std::conditional_t<W == 2, uint16_t, uint8_t>>>;
            T x, y;
            std::memcpy(&x, a, sizeof(T));
            std::memcpy(&y, b, sizeof(T));
            return uint64_t(T(x ^ y));
        }
    }

    template <int W>
    Pieces<W>& Of()
    {
        if constexpr (W == 16)
            return pieces16;
        else if constexpr (W == 8)
            return pieces8;
        else if constexpr (W == 4)
            return pieces4;
        else if constexpr (W == 2)
            return pieces2;
        else
            return pieces1;
    }
    // Cuts a run of `length` bytes whose copy starts at `kept` into pieces of W bytes.
    template <int W>
    void Cut(const uint8_t* bytes, int32_t length, int32_t kept);
    // Copies each piece's bytes from the runs' copy.
    template <int W>
    static void Take(Pieces<W>& pieces, const uint8_t* runsKept);

    YList<Member> members;
    // The grouped watches' bytes as armed, run after run.
    YList<uint8_t> runsKept;
    Pieces<16> pieces16;
    Pieces<8> pieces8;
    Pieces<4> pieces4;
    Pieces<2> pieces2;
    Pieces<1> pieces1;
    YList<int32_t> others;
    bool armed = false;
};
