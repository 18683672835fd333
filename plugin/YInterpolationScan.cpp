// YInterpolationScan: grouping the watches by size and arming.
#include "plugin/YInterpolationScan.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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
void Append(TGroup& group, const void* source, int32_t position)
{
    group.sources.Add(source);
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
    // By address within a group, so that the scan walks the storage in order and fields sharing a cache
    // line are read together.
    std::vector<std::pair<const void*, int32_t>> grouped[4];
    for (int32_t i = 0; i < watches.GetCount(); ++i)
    {
        const YInterpolationWatch& watch = watches[i];
        const int32_t size = watch.Source != nullptr ? watch.Size : 0;
        const int group = size == 8 ? 0 : size == 4 ? 1 : size == 2 ? 2 : size == 1 ? 3 : -1;
        if (group < 0)
            others.Add(i);
        else
            grouped[group].emplace_back(watch.Source, i);
    }
    for (auto& entries : grouped)
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return std::less<const void*>()(a.first, b.first); });
    for (const auto& [source, position] : grouped[0])
        Append(group8, source, position);
    for (const auto& [source, position] : grouped[1])
        Append(group4, source, position);
    for (const auto& [source, position] : grouped[2])
        Append(group2, source, position);
    for (const auto& [source, position] : grouped[3])
        Append(group1, source, position);
}

void YInterpolationScan::Arm(const YList<YInterpolationWatch>& watches)
{
    Take(group8, watches);
    Take(group4, watches);
    Take(group2, watches);
    Take(group1, watches);
    armed = true;
}
