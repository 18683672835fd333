// YHostValueCache: the host values of a plug-in's parameters, asked of their adapters again only where the
// storage a value is a function of changed.
#pragma once

#include <cstdint>
#include <cstring>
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
    double Get(YAudioPlugin& plugin, int32_t index)
    {
        if (index < 0 || size_t(index) >= m_entries.size())
            return Missing(plugin, index);
        Entry& entry = m_entries[size_t(index)];
        // The bytes are taken before the value, as the block frame's watch takes them.
        if (entry.source != nullptr)
        {
            const uint64_t bits = TakeBits(entry);
            if (bits == entry.bits)
                return entry.value;
            entry.bits = bits;
        }
        entry.value = Ask(plugin, entry);
        return entry.value;
    }
    // Calls differs(index, value) for each of the first `count` host parameters whose value (as Get
    // answers it) is not reference[index]; `reference` holds `count` values.
    template <typename TDiffers>
    void ForEachDifferent(YAudioPlugin& plugin, const double* reference, int32_t count, TDiffers&& differs)
    {
        if (count > 0 && m_entries.empty())
            Missing(plugin, 0);
        const int32_t kept = count < int32_t(m_entries.size()) ? count : int32_t(m_entries.size());
        Entry* entries = m_entries.data();
        for (int32_t i = 0; i < kept; ++i)
        {
            if (i + int32_t(kAhead) < kept)
                __builtin_prefetch(entries[i + int32_t(kAhead)].source);
            Entry& entry = entries[i];
            if (entry.source != nullptr)
            {
                const uint64_t bits = TakeBits(entry);
                if (bits != entry.bits)
                {
                    entry.bits = bits;
                    entry.value = Ask(plugin, entry);
                }
            }
            else
                entry.value = Ask(plugin, entry);
            if (entry.value != reference[i])
                differs(i, entry.value);
        }
        for (int32_t i = kept; i < count; ++i)
            if (reference[i] != 0.0)
                differs(i, 0.0);
    }
    // Writes what Get answers for each of the first `count` host parameters to values[0 .. count-1], in
    // one walk over the adapters, without filling the cache: a single walk (the initial values) keeps no
    // entries.
    static void ReadAll(YAudioPlugin& plugin, double* values, int32_t count);
    // Calls visit(index, value) for each of the first `count` host parameters in index order, `value` as
    // Get answers it when the index's turn comes: what a visit changes (other values, the entries
    // forgotten) is seen by the reads after it, as in a loop of Get calls.
    template <typename TVisit>
    void ForEach(YAudioPlugin& plugin, int32_t count, TVisit&& visit)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (size_t(i) >= m_entries.size())
            {
                visit(i, Get(plugin, i));
                continue;
            }
            // The storage a few entries on is scattered over the plug-in's objects: it is asked for
            // ahead, so that its bytes are at hand when their turn comes.
            if (size_t(i) + kAhead < m_entries.size())
                __builtin_prefetch(m_entries[size_t(i) + kAhead].source);
            Entry& entry = m_entries[size_t(i)];
            if (entry.source == nullptr)
                entry.value = Ask(plugin, entry);
            else
            {
                const uint64_t bits = TakeBits(entry);
                if (bits != entry.bits)
                {
                    entry.bits = bits;
                    entry.value = Ask(plugin, entry);
                }
            }
            visit(i, entry.value);
        }
    }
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

    // How many entries ahead ForEach asks for the storage of.
    static constexpr size_t kAhead = 8;

    void Fill(YAudioPlugin& plugin);
    // Get of an index outside the entries: filled first when not yet filled.
    double Missing(YAudioPlugin& plugin, int32_t index);
    double Ask(YAudioPlugin& plugin, const Entry& entry) const;
    static uint64_t TakeBits(const Entry& entry)
    {
        // Fixed sizes, so that each read is one load.
        switch (entry.size)
        {
        case 8:
            return Load<uint64_t>(entry.source);
        case 4:
            return Load<uint32_t>(entry.source);
        case 2:
            return Load<uint16_t>(entry.source);
        case 1:
            return Load<uint8_t>(entry.source);
        default:
        {
            uint64_t bits = 0;
            std::memcpy(&bits, entry.source, size_t(entry.size));
            return bits;
        }
        }
    }
    template <class T>
    static uint64_t Load(const void* source)
    {
        T bits;
        std::memcpy(&bits, source, sizeof(T));
        return uint64_t(bits);
    }

    std::vector<Entry> m_entries;
    bool m_filled = false;
};
