// YInterpolationScan: one branch-free look at the stored bytes of every watched interpolated parameter,
// which tells the block frame whether a block needs to look at the parameters one by one.
#pragma once

#include "core/containers/YList.h"
#include "plugin/YInterpolationRecord.h"

#include <cstdint>
#include <cstring>

// Once a look at every interpolated parameter found all watches with a source unchanged and quiet, the
// frame arms the scan: it keeps those watches' bytes in one compact array per size. While it is armed and
// none of the bytes moved, the full look would pass over every such watch, so the frame looks only at
// the others (no source, or a size the scan does not group). A changed byte, Disarm or Build sends the
// frame back to the full look. Build runs on the main thread while no block runs; Arm, Disarm and
// NeedsFullLook run on the audio thread and allocate nothing.
class YInterpolationScan
{
public:
    // Groups `watches` (the frame's watch list, one per interpolated parameter) by size, and disarms.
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
        return (Differences(group8) | Differences(group4) | Differences(group2) | Differences(group1)) != 0;
    }

    // Positions in the watch list of the watches outside the groups, looked at in every block.
    const YList<int32_t>& Others() const { return others; }

private:
    template <class T>
    struct Group
    {
        YList<const void*> sources;
        YList<T> bits;
        YList<int32_t> positions; // in the watch list
    };

    // Non-zero when any byte of the group differs from what was armed. No branch per entry, so the
    // loads of storage spread over many objects overlap.
    template <class T>
    static uint64_t Differences(const Group<T>& group)
    {
        const int n = group.bits.GetCount();
        const void* const* sources = group.sources.GetItems();
        const T* bits = group.bits.GetItems();
        // Four entries a step into four sums, so that neither the loop nor one sum orders the loads.
        uint64_t d0 = 0, d1 = 0, d2 = 0, d3 = 0;
        int i = 0;
        for (; i + 4 <= n; i += 4)
        {
            d0 |= Difference(sources[i], bits[i]);
            d1 |= Difference(sources[i + 1], bits[i + 1]);
            d2 |= Difference(sources[i + 2], bits[i + 2]);
            d3 |= Difference(sources[i + 3], bits[i + 3]);
        }
        for (; i < n; ++i)
            d0 |= Difference(sources[i], bits[i]);
        return d0 | d1 | d2 | d3;
    }

    template <class T>
    static uint64_t Difference(const void* source, T bits)
    {
        T value;
        std::memcpy(&value, source, sizeof(T));
        return uint64_t(T(value ^ bits));
    }

    template <class T>
    static void Take(Group<T>& group, const YList<YInterpolationWatch>& watches)
    {
        for (int i = 0; i < group.positions.GetCount(); ++i)
            group.bits[i] = T(watches[group.positions[i]].Bits);
    }

    Group<uint64_t> group8;
    Group<uint32_t> group4;
    Group<uint16_t> group2;
    Group<uint8_t> group1;
    YList<int32_t> others;
    bool armed = false;
};
