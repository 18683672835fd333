// YInterpolationScan: one look at the stored bytes of every watched interpolated parameter, which tells
// the block frame whether a block needs to look at the parameters one by one.
#pragma once

#include "core/containers/YList.h"
#include "plugin/YInterpolationRecord.h"

#include <bit>
#include <cstdint>

// After the block frame's first look at every interpolated parameter it arms the scan: the scan keeps the
// bytes of the watches of 8, 4, 2 or 1 byte (the grouped ones) as they last read them, and lists those
// that the look did not find quiet and unchanged (the watches still moving). While it is armed, a grouped
// watch that is not listed and whose bytes equal the kept ones would be passed over by the look, so a
// block looks only at the listed ones, the watches of the pieces whose bytes moved, and the others (no
// source, or another size): a block in which one value moves looks at that value's watch and its
// neighbours in one piece, not at every watch. Disarm or Build sends the frame back to the full look. Watched
// fields that follow each other in memory (the arrays of a signal generator, a run of settings) are compared
// as one run of bytes, 32, 16 or 8 at a time where it is that long; the comparison reads only watched bytes.
// Build runs on the main thread while no block runs; Arm, Disarm, NeedsFullLook, Gather and Keep run on the
// audio thread and allocate nothing.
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

    // Keeps the grouped watches' bytes as they last read them (after the full look) and lists the grouped
    // watches that are not Unchanged() now.
    void Arm(const YList<YInterpolationWatch>& watches);

    // Armed: gathers, each once and in ascending order, the positions of the listed watches and, with
    // `compare`, of every grouped watch of a piece whose bytes differ from the kept ones. Answers their
    // number; Gathered() holds them until the next Gather.
    int32_t Gather(bool compare);
    const int32_t* Gathered() const { return gathered.GetItems(); }
    // After the block looked at the gathered watches: keeps their bytes as they read them, and lists those
    // of them that are not Unchanged() now (a block looks at them again).
    void Keep(const YList<YInterpolationWatch>& watches);
    // The number of grouped watches listed as still moving.
    int32_t GetMovingCount() const { return movingCount; }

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
    // Adds a watch position to the gathered ones unless it is there already.
    void Mark(int32_t position)
    {
        uint8_t& mark = marked.GetItems()[position];
        if (mark == 0)
        {
            mark = 1;
            gathered.GetItems()[gatheredCount++] = position;
        }
    }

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
    // By piece (in the order of `sources`): its width and where its bytes lie in `kept`; the grouped
    // watches whose bytes it holds (positions in the watch list, pieceMembers from pieceMemberStart[p] to
    // pieceMemberStart[p + 1]); and by grouped watch (memberOf: its member, -1 for none), the pieces that
    // hold its bytes (memberPieces, likewise).
    YList<int32_t> pieceWidth;
    YList<int32_t> pieceKept;
    YList<int32_t> pieceMemberStart;
    YList<int32_t> pieceMembers;
    YList<int32_t> memberOf;
    YList<int32_t> memberPieceStart;
    YList<int32_t> memberPieces;
    // The grouped watches still moving (the first movingCount), the positions of the last Gather, and a
    // mark per watch position while it is gathered (so that each is gathered once).
    YList<int32_t> moving;
    int32_t movingCount = 0;
    YList<int32_t> gathered;
    int32_t gatheredCount = 0;
    YList<uint8_t> marked;
    bool wide = false;
    bool armed = false;
};
