// YInterpolationScan: grouping the watches by size and arming.
#include "plugin/YInterpolationScan.h"

namespace
{
template <class TGroup>
void Clear(TGroup& group)
{
    group.sources.Clear();
    group.bits.Clear();
    group.positions.Clear();
}

template <class TGroup>
void Append(TGroup& group, const YInterpolationWatch& watch, int32_t position)
{
    group.sources.Add(watch.Source);
    group.bits.Add(0);
    group.positions.Add(position);
}
} // namespace

void YInterpolationScan::Build(const YList<YInterpolationWatch>& watches)
{
    armed = false;
    Clear(group8);
    Clear(group4);
    Clear(group2);
    Clear(group1);
    others.Clear();
    for (int32_t i = 0; i < watches.GetCount(); ++i)
    {
        const YInterpolationWatch& watch = watches[i];
        const int32_t size = watch.Source != nullptr ? watch.Size : 0;
        if (size == 8)
            Append(group8, watch, i);
        else if (size == 4)
            Append(group4, watch, i);
        else if (size == 2)
            Append(group2, watch, i);
        else if (size == 1)
            Append(group1, watch, i);
        else
            others.Add(i);
    }
}

void YInterpolationScan::Arm(const YList<YInterpolationWatch>& watches)
{
    Take(group8, watches);
    Take(group4, watches);
    Take(group2, watches);
    Take(group1, watches);
    armed = true;
}
