// YInterpolationScan: grouping the watches into runs of adjacent bytes, arming, and the comparison.
#include "plugin/YInterpolationScan.h"

#include "core/module/YProcessorFeatures.h"
#include "plugin/detail/YInterpolationScanAVX2.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include "core/simd/YLanesSSE2.h"
#endif

namespace
{
template <int W>
uint64_t Difference(const uint8_t* a, const uint8_t* b)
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

#if defined(__SSE2__)
YLanesSSE2::I128 Xor16(const uint8_t* a, const uint8_t* b)
{
    return YLanesSSE2::I128::Load(a) ^ YLanesSSE2::I128::Load(b);
}
#endif

// Non-zero when any of n pieces of W bytes differs from its kept bytes.
template <int W>
uint64_t Differences(const uint8_t* const* sources, const uint8_t* kept, int n)
{
#if defined(__SSE2__)
    if constexpr (W == 16)
    {
        // The differences gather in one register, folded once at the end.
        using YLanesSSE2::I128;
        I128 d0 = I128::Zero(), d1 = I128::Zero();
        int i = 0;
        for (; i + 2 <= n; i += 2)
        {
            d0 = d0 | Xor16(sources[i], kept + 16 * i);
            d1 = d1 | Xor16(sources[i + 1], kept + 16 * (i + 1));
        }
        if (i < n)
            d0 = d0 | Xor16(sources[i], kept + 16 * i);
        d0 = d0 | d1;
        return uint64_t((d0 | HighInt64s(d0, d0)).LowInt64());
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
} // namespace

bool YInterpolationScan::Moved() const
{
    const uint8_t* const* s = sources.GetItems();
    const uint8_t* k = kept.GetItems();
    uint64_t d = 0;
#if defined(__x86_64__)
    if (wide)
        d = YInterpolationScanDifferencesAVX2(s, k, counts);
    else
#endif
        // No piece of 32 without AVX2.
        d = Differences<16>(s, k, counts[1]) | Differences<8>(s + counts[1], k + 16 * counts[1], counts[2]);
    // Pieces of 4, 2 and 1 byte are rare: fields of those sizes mostly join longer runs.
    if ((counts[3] | counts[4] | counts[5]) != 0)
    {
        s += counts[0] + counts[1] + counts[2];
        k += 32 * counts[0] + 16 * counts[1] + 8 * counts[2];
        d |= Differences<4>(s, k, counts[3]);
        s += counts[3];
        k += 4 * counts[3];
        d |= Differences<2>(s, k, counts[4]);
        d |= Differences<1>(s + counts[4], k + 2 * counts[4], counts[5]);
    }
    return d != 0;
}

void YInterpolationScan::Build(const YList<YInterpolationWatch>& watches)
{
    Build(watches, YProcessorFeatures::Get().HasAVX2);
}

void YInterpolationScan::Build(const YList<YInterpolationWatch>& watches, bool wideForm)
{
    armed = false;
#if defined(__x86_64__)
    wide = wideForm;
#else
    wide = false; // the AVX2 form is x86-64 only
    (void)wideForm;
#endif
    members.Clear();
    runsKept.Clear();
    sources.Clear();
    from.Clear();
    kept.Clear();
    std::fill(std::begin(counts), std::end(counts), 0);
    others.Clear();
    for (YList<int32_t>* list : {&pieceWidth, &pieceKept, &pieceMemberStart, &pieceMembers, &memberOf,
                                 &memberPieceStart, &memberPieces, &moving, &gathered})
        list->Clear();
    marked.Clear();
    movingCount = 0;
    gatheredCount = 0;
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
    int32_t length = 0;
    for (const Entry& entry : grouped)
    {
        if (!runs.empty() && runs.back().bytes + runs.back().length == entry.bytes)
            runs.back().length += entry.size;
        else
            runs.push_back({entry.bytes, entry.size, length});
        members.Add(Member{entry.position, entry.size, length});
        length += entry.size;
    }
    runsKept.GrowTo(length);
    // Each run into pieces of its widest width (the wide form: pieces of 32 and 8), gathered by width.
    struct Piece
    {
        const uint8_t* source;
        int32_t from;
    };
    std::vector<Piece> pieces[WidthCount];
    const int first = wide ? 0 : 1;
    for (const Run& run : runs)
    {
        if (wide && run.length >= 8)
        {
            // Pieces of 32 while they fit. A rest of up to 24 bytes costs less in pieces of 8 (four of them
            // are one gather) than in one more piece of 32 reaching back into the run; a longer one takes
            // that piece. The last piece of 8 reaches back where the rest is no multiple of 8.
            int32_t at = 0;
            for (; at + 32 <= run.length; at += 32)
                pieces[0].push_back({run.bytes + at, run.kept + at});
            if (at > 0 && run.length - at > 24)
            {
                pieces[0].push_back({run.bytes + run.length - 32, run.kept + run.length - 32});
                continue;
            }
            for (; at < run.length; at += 8)
            {
                const int32_t start = std::min(at, run.length - 8);
                pieces[2].push_back({run.bytes + start, run.kept + start});
            }
            continue;
        }
        int w = first;
        while (Widths[w] > run.length)
            ++w;
        const int32_t width = Widths[w];
        for (int32_t at = 0; at < run.length; at += width)
        {
            const int32_t start = std::min(at, run.length - width);
            pieces[w].push_back({run.bytes + start, run.kept + start});
        }
    }
    // The wide form compares pieces of 32 and of 8 four at a time: a group left short repeats its last
    // piece (compared twice, with the same kept bytes).
    if (wide)
        for (const int w : {0, 2})
            while (pieces[w].size() % 4 != 0)
                pieces[w].push_back(pieces[w].back());
    int32_t bytes = 0;
    for (int w = 0; w < WidthCount; ++w)
    {
        for (const Piece& piece : pieces[w])
        {
            sources.Add(piece.source);
            from.Add(piece.from);
            pieceWidth.Add(Widths[w]);
            pieceKept.Add(bytes);
            bytes += Widths[w];
        }
        counts[w] = int32_t(pieces[w].size());
    }
    kept.GrowTo(bytes);
    // Which grouped watches each piece holds: the members (in the order of their kept bytes) whose bytes
    // meet the piece's; and the other way round.
    const int32_t memberCount = members.GetCount();
    std::vector<std::vector<int32_t>> piecesOf(static_cast<size_t>(memberCount));
    for (int32_t p = 0; p < sources.GetCount(); ++p)
    {
        pieceMemberStart.Add(pieceMembers.GetCount());
        const int32_t begin = from[p], end = from[p] + pieceWidth[p];
        const Member* first =
            std::upper_bound(members.begin(), members.end(), begin,
                             [](int32_t at, const Member& m) { return at < m.kept + m.size; });
        for (const Member* m = first; m != members.end() && m->kept < end; ++m)
        {
            pieceMembers.Add(m->position);
            piecesOf[size_t(m - members.begin())].push_back(p);
        }
    }
    pieceMemberStart.Add(pieceMembers.GetCount());
    memberOf.GrowTo(watches.GetCount());
    std::fill(memberOf.begin(), memberOf.end(), -1);
    for (int32_t m = 0; m < memberCount; ++m)
    {
        memberOf[members[m].position] = m;
        memberPieceStart.Add(memberPieces.GetCount());
        for (const int32_t p : piecesOf[size_t(m)])
            memberPieces.Add(p);
    }
    memberPieceStart.Add(memberPieces.GetCount());
    moving.GrowTo(memberCount);
    gathered.GrowTo(memberCount);
    marked.GrowTo(watches.GetCount());
}

int32_t YInterpolationScan::Gather(bool compare)
{
    gatheredCount = 0;
    for (int32_t k = 0; k < movingCount; ++k)
        Mark(moving[k]);
    // The comparison of all pieces at once first: most often nothing moved. Then piece by piece, width by
    // width, for the watches of those that did.
    if (compare && Moved())
    {
        const uint8_t* const* const s = sources.GetItems();
        const uint8_t* k = kept.GetItems();
        const int32_t* const starts = pieceMemberStart.GetItems();
        const int32_t* const positions = pieceMembers.GetItems();
        auto gather = [&]<int W>(int32_t first, int32_t end)
        {
            for (int32_t p = first; p < end; ++p, k += W)
            {
                uint64_t d = 0;
                if constexpr (W == 32)
                    d = Difference<16>(s[p], k) | Difference<16>(s[p] + 16, k + 16);
                else
                    d = Difference<W>(s[p], k);
                if (d != 0)
                    for (int32_t m = starts[p]; m < starts[p + 1]; ++m)
                        Mark(positions[m]);
            }
        };
        int32_t p = 0;
        gather.operator()<32>(p, p + counts[0]);
        p += counts[0];
        gather.operator()<16>(p, p + counts[1]);
        p += counts[1];
        gather.operator()<8>(p, p + counts[2]);
        p += counts[2];
        gather.operator()<4>(p, p + counts[3]);
        p += counts[3];
        gather.operator()<2>(p, p + counts[4]);
        p += counts[4];
        gather.operator()<1>(p, p + counts[5]);
    }
    int32_t* const list = gathered.GetItems();
    std::sort(list, list + gatheredCount);
    for (int32_t k = 0; k < gatheredCount; ++k)
        marked[list[k]] = 0;
    return gatheredCount;
}

void YInterpolationScan::Keep(const YList<YInterpolationWatch>& watches)
{
    uint8_t* const runs = runsKept.GetItems();
    uint8_t* const pieces = kept.GetItems();
    movingCount = 0;
    for (int32_t k = 0; k < gatheredCount; ++k)
    {
        const int32_t position = gathered[k];
        const int32_t m = memberOf[position];
        const YInterpolationWatch& watch = watches[position];
        const uint64_t bits = watch.Bits;
        std::memcpy(runs + members[m].kept, &bits, size_t(members[m].size));
        for (int32_t j = memberPieceStart[m]; j < memberPieceStart[m + 1]; ++j)
        {
            const int32_t p = memberPieces[j];
            std::memcpy(pieces + pieceKept[p], runs + from[p], size_t(pieceWidth[p]));
        }
        if (!watch.Unchanged())
            moving[movingCount++] = position;
    }
}

void YInterpolationScan::Arm(const YList<YInterpolationWatch>& watches)
{
    uint8_t* runs = runsKept.GetItems();
    for (const Member& member : members)
    {
        const uint64_t bits = watches[member.position].Bits;
        std::memcpy(runs + member.kept, &bits, size_t(member.size));
    }
    uint8_t* pieces = kept.GetItems();
    int i = 0;
    for (int w = 0; w < WidthCount; ++w)
    {
        const int32_t width = Widths[w];
        for (const int end = i + counts[w]; i < end; ++i, pieces += width)
            std::memcpy(pieces, runs + from[i], size_t(width));
    }
    movingCount = 0;
    for (const Member& member : members)
        if (!watches[member.position].Unchanged())
            moving[movingCount++] = member.position;
    gatheredCount = 0;
    armed = true;
}
