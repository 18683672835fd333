// YPresetRandomizer: the source, the candidates and the crossing of random settings from presets.
#include "presets/YPresetRandomizer.h"

#include "core/YRandom.h"
#include "presets/YPresetManagerBase.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int64_t kAbsentWeight = 100;

int64_t ClampToInt32(int64_t value)
{
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

// A decimal attribute within the 32-bit range, or `absent`.
int64_t ReadNumber(YXmlItem* item, const char* key, int64_t absent)
{
    if (item == nullptr || !item->HasAttribute(key))
        return absent;
    return ClampToInt32(item->GetAttribute().ToInteger(10));
}
} // namespace

int32_t YRandomSettingsDraw::Divisor() const
{
    const int64_t divisor = multi ? int64_t(count) * count : count;
    return int32_t(std::min<int64_t>(divisor, std::numeric_limits<int32_t>::max()));
}

int64_t YPresetRandomizer::GetWeight(YXmlItem* item, const YString& weightKey)
{
    if (!item->HasAttribute(weightKey))
        return kAbsentWeight;
    return ClampToInt32(item->GetAttribute().ToInteger(10));
}

int32_t YPresetRandomizer::PickByWeight(const YList<YXmlItem*>& items, const YString& weightKey)
{
    int64_t total = 0;
    for (YXmlItem* item : items)
        total += GetWeight(item, weightKey);
    // Without a positive total nothing is drawn: the walk starts from the total itself.
    int64_t r = total > 0 ? int64_t((YRandomNext() >> 16) % uint64_t(total)) : total;
    for (int32_t i = 0; i < items.GetCount(); ++i)
    {
        r -= GetWeight(items[i], weightKey);
        if (r <= 0)
            return i;
    }
    // After the last weight r is the draw minus the total, never above 0; this is not reached.
    return items.GetCount() - 1;
}

int32_t YPresetRandomizer::DefaultIterations(int32_t left, bool multi)
{
    if (multi)
        return std::max(std::min(left, 3), std::min(left / 2, 8));
    // The integer part of left^0.4 is the largest k with k^5 <= left^2; counting it exactly keeps the
    // table's edges (32 gives 4) free of rounding.
    const int64_t square = int64_t(left) * left;
    int32_t k = 1;
    while (k < 7 && int64_t(k + 1) * (k + 1) * (k + 1) * (k + 1) * (k + 1) <= square)
        ++k;
    return k;
}

YRandomSettingsDraw YPresetRandomizer::Draw(YPresetManagerBase& manager, YXmlItem& result)
{
    YRandomSettingsDraw draw;
    manager.LoadPresetsFile(false, nullptr);
    YXmlItem* root = &manager.Root;

    // The coin is drawn only when there is a "Randomizer" folder to leave.
    YXmlItem* folder = YFindFolder(root, YPresetManagerBase::kRandomizerFolder);
    if (folder == nullptr || YRandomCoin())
        if (YXmlItem* multiFolder = YFindFolder(root, YPresetManagerBase::kRandomizerMultiFolder))
        {
            folder = multiFolder;
            draw.multi = true;
        }

    const YString weightKey = YString("Probability") + manager.ProbabilitySuffix;
    if (folder != nullptr)
    {
        YList<YXmlItem*> subFolders;
        for (YXmlItem* item : folder->GetSubItems())
            if (YIsFolderElement(item))
                subFolders.Add(item);
        if (!subFolders.IsEmpty())
        {
            folder = subFolders[PickByWeight(subFolders, weightKey)];
            draw.postProcessing = ReadNumber(folder, "AllowPostProcessing", 1) != 0;
        }
    }
    YXmlItem* source = folder != nullptr ? folder : root;

    YList<YXmlItem*> candidates;
    YPresetManagerBase::CollectPresets(source, candidates, false);
    draw.count = candidates.GetCount();
    if (draw.count < 2)
        return draw;

    const int32_t first = candidates[0]->HasAttribute(weightKey) ? PickByWeight(candidates, weightKey)
                                                                 : YRandomBelow(candidates.GetCount());
    // Everything is unpacked into local trees first, so a damaged preset leaves `result` alone.
    YXmlItem settings;
    YPresetManagerBase::UnpackPreset(candidates[first], settings);
    candidates.RemoveAt(first);

    if (ReadNumber(source, "Merge", 1) != 0)
    {
        const int64_t iterations =
            ReadNumber(source, "Iterations", DefaultIterations(candidates.GetCount(), draw.multi));
        for (int64_t i = 0; i < iterations && !candidates.IsEmpty(); ++i)
        {
            const int32_t j = YRandomBelow(candidates.GetCount());
            YXmlItem mixed;
            YPresetManagerBase::UnpackPreset(candidates[j], mixed);
            candidates.RemoveAt(j);
            settings.MixRandomly(mixed, true);
            YPresetManagerBase::ApplySharedAttributes(&mixed, settings);
            ++draw.mixed;
        }
    }
    YPresetManagerBase::ApplySharedAttributes(source, settings);
    settings.GetOrAddSubItem("ActivePreset")->SetAttribute("Edit", "1");

    result = settings;
    draw.built = true;
    return draw;
}
