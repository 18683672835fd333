// YParameterNameTable: the hash table from parameter identifiers to parameter indexes.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

// A string-keyed table of 32 buckets (bucket = YString::GetHash of the key & 31); each bucket keeps its
// entries sorted by key under YString::CompareNoCase, so a look-up is a binary search that ignores case
// and accents. When several entries share a key, the one added first is found. Built once on the main
// thread and then read; not thread-safe while it changes.
class YParameterNameTable
{
public:
    static constexpr int BucketCount = 32;

    // Inserts a key at its sorted place (after entries with an equal key).
    void Add(const YString& key, int32_t index);
    // Index stored under the key, -1 when there is none.
    int32_t Find(const YString& key) const;
    // Empties every bucket and marks the table as not built.
    void Clear();

    int32_t GetCount() const { return m_count; }
    bool IsBuilt() const { return m_built; }
    void SetBuilt(bool built) { m_built = built; }

private:
    struct Entry
    {
        YString key;
        int32_t index;
    };

    YList<Entry> m_buckets[BucketCount];
    bool m_built = false;
    int32_t m_count = 0;
};
