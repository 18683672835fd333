// YInterpolationScan: grouping the watches into runs of adjacent bytes and arming.
#include "plugin/YInterpolationScan.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
template <class TPieces>
void Clear(TPieces& pieces)
{
    pieces.sources.Clear();
    pieces.from.Clear();
    pieces.kept.Clear();
}
} // namespace

template <int W>
void YInterpolationScan::Cut(const uint8_t* bytes, int32_t length, int32_t kept)
{
    Pieces<W>& pieces = Of<W>();
    for (int32_t at = 0; at < length; at += W)
    {
        const int32_t start = std::min(at, length - W);
        pieces.sources.Add(bytes + start);
        pieces.from.Add(kept + start);
    }
    pieces.kept.GrowTo(W * pieces.sources.GetCount());
}

template <int W>
void YInterpolationScan::Take(Pieces<W>& pieces, const uint8_t* runsKept)
{
    uint8_t* kept = pieces.kept.GetItems();
    for (int i = 0; i < pieces.from.GetCount(); ++i)
        std::memcpy(kept + W * i, runsKept + pieces.from[i], W);
}

void YInterpolationScan::Build(const YList<YInterpolationWatch>& watches)
{
    armed = false;
    members.Clear();
    runsKept.Clear();
    Clear(pieces16);
    Clear(pieces8);
    Clear(pieces4);
    Clear(pieces2);
    Clear(pieces1);
    others.Clear();
    // By address (the shorter first at one address), so that adjacent fields join one run and the scan
    // walks the storage in order.
    struct Entry
    {
        const uint8_t* bytes;
        int32_t size;
        int32_t position;
    };
    std::vector<Entry> grouped;
    for (int32_t i = 0; i < watches.GetCount(); ++i)
    {
        const YInterpolationWatch& watch = watches[i];
        const int32_t size = watch.Source != nullptr ? watch.Size : 0;
        if (size == 8 || size == 4 || size == 2 || size == 1)
            grouped.push_back({static_cast<const uint8_t*>(watch.Source), size, i});
        else
            others.Add(i);
    }
    std::sort(grouped.begin(), grouped.end(),
              [](const Entry& a, const Entry& b)
              {
                  if (a.bytes != b.bytes)
                      return std::less<const uint8_t*>()(a.bytes, b.bytes);
                  return a.size < b.size;
              });
    // Runs: only a field that starts where the run ends extends it; bytes two watches share are kept once
    // for each, so that each is compared with what its own watch read.
    struct Run
    {
        const uint8_t* bytes;
        int32_t length;
        int32_t kept;
    };
    std::vector<Run> runs;
    int32_t kept = 0;
    for (const Entry& entry : grouped)
    {
        if (!runs.empty() && runs.back().bytes + runs.back().length == entry.bytes)
            runs.back().length += entry.size;
        else
            runs.push_back({entry.bytes, entry.size, kept});
        members.Add(Member{entry.position, entry.size, kept});
        kept += entry.size;
    }
    runsKept.GrowTo(kept);
    for (const Run& run : runs)
    {
        if (run.length >= 16)
            Cut<16>(run.bytes, run.length, run.kept);
        else if (run.length >= 8)
            Cut<8>(run.bytes, run.length, run.kept);
        else if (run.length >= 4)
            Cut<4>(run.bytes, run.length, run.kept);
        else if (run.length >= 2)
            Cut<2>(run.bytes, run.length, run.kept);
        else
            Cut<1>(run.bytes, run.length, run.kept);
    }
}

void YInterpolationScan::Arm(const YList<YInterpolationWatch>& watches)
{
    uint8_t* kept = runsKept.GetItems();
    for (const Member& member : members)
    {
        const uint64_t bits = watches[member.position].Bits;
        std::memcpy(kept + member.kept, &bits, size_t(member.size));
    }
    Take(pieces16, kept);
    Take(pieces8, kept);
    Take(pieces4, kept);
    Take(pieces2, kept);
    Take(pieces1, kept);
    armed = true;
}
