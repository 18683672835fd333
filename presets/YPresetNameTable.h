// YPresetNameTable: small hash tables of names (preset and folder names, authors) kept sorted per bucket.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

class YXmlItem;

// One record of a YPresetNameTable.
template <typename TValue>
struct YPresetNameEntry
{
    YString name;
    TValue value;
};

// Orders the records of a bucket by name, ignoring case and accents.
template <typename TValue>
struct YSortTraits<YPresetNameEntry<TValue>>
{
    static bool IsNotLess(const YPresetNameEntry<TValue>& existing, const YPresetNameEntry<TValue>& added)
    {
        return YString::CompareNoCase(existing.name, added.name) >= 0;
    }
    static int64_t CompareToKey(const YPresetNameEntry<TValue>& item, const YString& key)
    {
        return YString::CompareNoCase(item.name, key);
    }
};

// Names with a value each, in TBuckets buckets (a power of two) chosen by YString::GetHash of the name;
// each bucket is kept sorted by YString::CompareNoCase and searched by halving. Two names are the same
// when they fall into one bucket and compare equal. Equal names may be inserted more than once (the
// newer goes first). Temporary tables of one operation; one thread; not for the audio thread.
template <typename TValue, uint32_t TBuckets>
class YPresetNameTable
{
    static_assert(TBuckets > 0 && (TBuckets & (TBuckets - 1)) == 0, "bucket count must be a power of two");

public:
    using Entry = YPresetNameEntry<TValue>;

    // Inserts the record before the first record of its bucket whose name is not less than it.
    void Insert(const YString& name, const TValue& value) { Bucket(name).InsertSorted(Entry{name, value}); }
    // A record of an equal name, or null. The pointer lives until the next Insert.
    Entry* Find(const YString& name)
    {
        YList<Entry>& bucket = Bucket(name);
        const int index = bucket.BinarySearch(name);
        return index < 0 ? nullptr : &bucket[index];
    }
    // Calls visit(entry) for every record, bucket by bucket.
    template <typename TVisit>
    void ForEach(TVisit&& visit) const
    {
        for (const YList<Entry>& bucket : m_buckets)
            for (const Entry& entry : bucket)
                visit(entry);
    }

private:
    YList<Entry>& Bucket(const YString& name) { return m_buckets[name.GetHash() & (TBuckets - 1)]; }

    YList<Entry> m_buckets[TBuckets];
};

// The index of a node's preset or folder elements by name that merging uses.
using YItemNameIndex = YPresetNameTable<YXmlItem*, 8>;
