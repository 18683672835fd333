// YStringHashMap: a map from names to 32-bit values in 32 sorted buckets, for lazily built lookups.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

// One entry of a bucket.
struct YStringHashMapEntry
{
    YString key;
    int32_t value = 0;
};

// Buckets keep their entries sorted by key ignoring ASCII case and accents.
template <>
struct YSortTraits<YStringHashMapEntry>
{
    static bool IsNotLess(const YStringHashMapEntry& existing, const YStringHashMapEntry& added)
    {
        return YString::CompareNoCase(existing.key, added.key) >= 0;
    }
    static int64_t CompareToKey(const YStringHashMapEntry& entry, const YString& key)
    {
        return YString::CompareNoCase(entry.key, key);
    }
};

// Names to values: the bucket of a key is YString::GetHash (which ignores ASCII case) & 31; a lookup
// is one hash and one binary search in that bucket. A key equal to an existing one is inserted before
// it; a lookup may then find either. Not locked: the owner serialises access.
class YStringHashMap
{
public:
    static constexpr int kBucketCount = 32;

    static int BucketOf(const YString& key) { return int(key.GetHash() & (kBucketCount - 1)); }

    // Inserts {key, value} at its sorted place in the key's bucket.
    void Insert(const YString& key, int32_t value);
    // The value of an entry with that key, `missing` when there is none.
    int32_t Find(const YString& key, int32_t missing = -1) const;
    // Index of an entry with that key in [first, last] of the bucket, -1 when none.
    int FindInBucket(int first, int last, int bucket, const YString& key) const;
    // Drops every entry and frees the buckets.
    void Clear();
    int32_t GetCount() const { return m_count; }
    const YList<YStringHashMapEntry>& GetBucket(int bucket) const { return m_buckets[bucket]; }

private:
    YList<YStringHashMapEntry> m_buckets[kBucketCount];
    int32_t m_count = 0;
};
