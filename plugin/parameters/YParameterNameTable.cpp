// YParameterNameTable: sorted buckets of identifiers.
#include "plugin/parameters/YParameterNameTable.h"

void YParameterNameTable::Add(const YString& key, int32_t index)
{
    YList<Entry>& bucket = m_buckets[key.GetHash() & (BucketCount - 1)];
    // Binary search for the first entry above the key, so equal keys keep the order they came in.
    int low = 0;
    int high = bucket.GetCount();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (YString::CompareNoCase(bucket[middle].key, key) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    bucket.InsertAt(low, Entry{key, index});
    ++m_count;
}

int32_t YParameterNameTable::Find(const YString& key) const
{
    const YList<Entry>& bucket = m_buckets[key.GetHash() & (BucketCount - 1)];
    // The first entry not below the key.
    int low = 0;
    int high = bucket.GetCount();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (YString::CompareNoCase(bucket[middle].key, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < bucket.GetCount() && YString::CompareNoCase(bucket[low].key, key) == 0)
        return bucket[low].index;
    return -1;
}

void YParameterNameTable::Clear()
{
    // Every entry counts: an empty table has nothing to free (every removed adapter clears the tables).
    if (m_count == 0)
    {
        m_built = false;
        return;
    }
    for (YList<Entry>& bucket : m_buckets)
        bucket.Clear();
    m_built = false;
    m_count = 0;
}
