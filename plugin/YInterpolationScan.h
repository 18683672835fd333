// YInterpolationScan: one look at the stored bytes of every watched interpolated parameter, which tells
// the block frame whether a block needs to look at the parameters one by one.
#pragma once

#include "core/containers/YList.h"
#include "plugin/YInterpolationRecord.h"

#include <bit>
#include <cstdint>

// Once a look at every interpolated parameter found all watches with a source unchanged and quiet, the
// frame arms the scan: it keeps the bytes of those watches (of 8, 4, 2 or 1 byte) as they last read them.
// While it is armed and none of the bytes moved, the full look would pass over every such watch, so the
// frame looks only at the others (no source, or another size). A changed byte, Disarm or Build sends the
// frame back to the full look. Watched fields that follow each other in memory (the arrays of a signal
// generator, a run of settings) are compared as one run of bytes, 32, 16 or 8 at a time where it is that
// long; the comparison reads only watched bytes. Build runs on the main thread while no block runs; Arm,
// Disarm and NeedsFullLook run on the audio thread and allocate nothing.
class YInterpolationScan
{
public:
    // Groups the watches of `watches` (the frame's watch list, one per interpolated parameter) into runs
    // of adjacent bytes, and disarms. `wide` compares runs of 32 bytes and more in pieces of 32 with
    // AVX2 and the rest of 8 bytes and more in pieces of 8, gathered four to a register; only where the
    // processor has AVX2 (the default asks YProcessorFeatures). Without it the widest piece is 16 bytes.
    void Build(const YList<YInterpolationWatch>& watches);
    void Build(const YList<YInterpolationWatch>& watches, bool wide);

    // The next block looks at every parameter.
    void Disarm() { armed = false; }

    // Keeps the grouped watches' bytes as they last read them. Only when every watch with a source is
    // Unchanged(): then a later block whose bytes equal these would pass over all of them.
    void Arm(const YList<YInterpolationWatch>& watches);

    // Whether Arm ran since the last Build or Disarm.
    bool IsArmed() const { return armed; }

    // Whether the block must look at every parameter: the scan is not armed or a grouped byte moved.
    bool NeedsFullLook() const { return !armed || Moved(); }

    // Positions in the watch list of the watches outside the runs, looked at in every block.
    const YList<int32_t>& Others() const { return others; }

private:
    static_assert(std::endian::native == std::endian::little, "a watch keeps its bytes in its low bits");

    // The widths of the pieces, widest first; the pieces lie in this order in `sources` and `kept`.
    static constexpr int32_t Widths[] = {32, 16, 8, 4, 2, 1};
    static constexpr int WidthCount = 6;

    // A grouped watch: its position in the watch list, its size and where its bytes are kept in a run's
    // copy.
    struct Member
    {
        int32_t position;
        int32_t size;
        int32_t kept;
    };

    // Whether a piece differs from its kept bytes. No branch per piece, so that the loads of storage
    // spread over many objects overlap.
    bool Moved() const;

    YList<Member> members;
    // The grouped watches' bytes as armed, run after run.
    YList<uint8_t> runsKept;
    // The runs cut into pieces of the widest width a run holds (its last piece overlapping the one before
    // it when the length is no multiple of the width, so that no byte outside the run is read): where
    // each piece lies in storage and where it starts in `runsKept`, by width, widest first.
    YList<const uint8_t*> sources;
    YList<int32_t> from;
    // The pieces' bytes as armed, back to back in the order of `sources`.
    YList<uint8_t> kept;
    int32_t counts[WidthCount] = {};
    YList<int32_t> others;
    bool wide = false;
    bool armed = false;
};
