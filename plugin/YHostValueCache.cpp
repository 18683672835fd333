// YHostValueCache: filling from the adapters and reading the watched bytes.
#include "plugin/YHostValueCache.h"

#include "core/YException.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginAutomationAdapter.h"

#include <algorithm>

// Drops the entries and the filled mark together: with no entries each Get goes to Missing, and
// the cleared mark lets Missing fill anew from the current adapters.
void YHostValueCache::Clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_filled = false;
}

double YHostValueCache::Ask(YAudioPlugin& plugin, const Entry& entry) const
{
    // A position of -1 marks a host index that no adapter covers.
    if (entry.adapterPosition < 0)
        return 0.0;
    YAudioPlugin::AutomationAdapter* adapter = plugin.GetAutomationAdapter(entry.adapterPosition);
    return YGuard("YHostValueCache::Ask", 0.0, [&] { return adapter->GetValue(entry.local); });
}

void YHostValueCache::Fill(YAudioPlugin& plugin)
{
    const int32_t total = plugin.GetTotalParameterCount();
    // Each entry starts uncovered, without source and with value 0, so gaps between the adapters'
    // index ranges answer 0.
    m_entries.assign(size_t(total > 0 ? total : 0), Entry{nullptr, 0, 0.0, -1, 0, 0});
    const int32_t adapters = plugin.GetAutomationAdapterCount();
    for (int32_t position = 0; position < adapters; ++position)
    {
        YAudioPlugin::AutomationAdapter* adapter = plugin.GetAutomationAdapter(position);
        for (int32_t local = 0; local < adapter->count; ++local)
        {
            const int32_t index = adapter->firstIndex + local;
            // An entry keeps the local index in 16 bits; a larger one would be cut and address
            // another parameter, so it stays uncovered.
            if (index < 0 || index >= total || local > INT16_MAX)
                continue;
            Entry& entry = m_entries[size_t(index)];
            entry.adapterPosition = position;
            entry.local = int16_t(local);
            int32_t size = 0;
            const void* source = adapter->GetValueSource(local, size);
            // Only storage that fits the 64-bit copy can be compared; without a source the adapter
            // is asked at every read.
            if (source != nullptr && size > 0 && size <= int32_t(sizeof(uint64_t)))
            {
                entry.source = source;
                entry.size = int16_t(size);
                // Needs source and size set first, and comes before the value: a change between
                // the two reads then shows as different bytes next time.
                entry.bits = TakeBits(entry);
            }
            entry.value = Ask(plugin, entry);
        }
    }
    m_filled = true;
}

void YHostValueCache::ReadAll(YAudioPlugin& plugin, double* values, int32_t count)
{
    if (count <= 0)
        return;
    // Covers the indexes the walk below never writes, such as those past the plug-in's total.
    std::fill(values, values + count, 0.0);
    const int32_t total = plugin.GetTotalParameterCount();
    const int32_t adapters = plugin.GetAutomationAdapterCount();
    for (int32_t position = 0; position < adapters; ++position)
    {
        YAudioPlugin::AutomationAdapter* adapter = plugin.GetAutomationAdapter(position);
        for (int32_t local = 0; local < adapter->count; ++local)
        {
            // The same indices Fill keeps, so each value is the one Get answers.
            const int32_t index = adapter->firstIndex + local;
            if (index < 0 || index >= total || index >= count || local > INT16_MAX)
                continue;
            values[index] = YGuard("YHostValueCache::Ask", 0.0, [&] { return adapter->GetValue(local); });
        }
    }
}

double YHostValueCache::Missing(YAudioPlugin& plugin, int32_t index)
{
    // Once filled, an index outside the entries is answered at once instead of walking all
    // adapters again.
    if (m_filled)
        return 0.0;
    Fill(plugin);
    // The index may still lie outside after filling, and a negative one always does. The value was
    // just read by Fill, so it is not asked for twice.
    return index >= 0 && size_t(index) < m_entries.size() ? m_entries[size_t(index)].value : 0.0;
}
