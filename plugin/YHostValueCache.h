// YHostValueCache: the host values of a plug-in's parameters, asked of their adapters again only where the
// storage a value is a function of changed.
#pragma once

#include <cstdint>
#include <vector>

class YAudioPlugin;

// For each host parameter: the bytes its adapter names as the storage of its value
// (AutomationAdapter::GetValueSource), those bytes and the value as they were at the last read. A read
// whose bytes did not change answers the value kept; every other read (no storage named, changed
// bytes) asks the adapter. So a walk over every parameter of a state costs one comparison for each that
// did not change. Filled on first use for the plug-in's current adapters; Clear forgets it (the adapters
// changed). Main thread, under the locks that keep the values from changing meanwhile; allocates on
// first use; not for the audio thread.
class YHostValueCache
{
public:
    // What YAudioPlugin::GetParameter answers for `index` (0 where no adapter covers it or its value
    // throws).
    double Get(YAudioPlugin& plugin, int32_t index);
    // Forgets every entry (adapters added, removed or renumbered).
    void Clear();

private:
    struct Entry
    {
        const void* source;
        uint64_t bits;
        double value;
        int32_t adapterPosition;
        int16_t local;
        int16_t size;
    };

    void Fill(YAudioPlugin& plugin);
    double Ask(YAudioPlugin& plugin, const Entry& entry) const;
    uint64_t TakeBits(const Entry& entry) const;

    std::vector<Entry> m_entries;
    bool m_filled = false;
};
