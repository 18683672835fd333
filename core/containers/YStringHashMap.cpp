// YStringHashMap: insertion, lookup and clearing of the bucketed name map.
#include "core/containers/YStringHashMap.h"

void YStringHashMap::Insert(const YString& key, int32_t value)
{
    m_buckets[BucketOf(key)].InsertSorted(YStringHashMapEntry{key, value});
    // Equal keys stay as separate entries, so this counts entries, not distinct names.
    ++m_count;
}

int YStringHashMap::FindInBucket(int first, int last, int bucket, const YString& key) const
{
    // The bucket number is checked before it indexes m_buckets.
    if (bucket < 0 || bucket >= kBucketCount || last < first)
        return -1;
    return m_buckets[bucket].BinarySearch(first, last, key);
}

int32_t YStringHashMap::Find(const YString& key, int32_t missing) const
{
    const int bucket = BucketOf(key);
    // An empty bucket gives the range 0 to -1, which FindInBucket answers with -1, so Find returns
    // `missing`.
    const int index = FindInBucket(0, m_buckets[bucket].GetCount() - 1, bucket, key);
    return index < 0 ? missing : m_buckets[bucket][index].value;
}

void YStringHashMap::Clear()
{
    for (auto& bucket : m_buckets)
        bucket.Clear();
    m_count = 0;
}
