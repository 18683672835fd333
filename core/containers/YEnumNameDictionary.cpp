// YEnumNameDictionary: building the slot table and looking names up.
#include "core/containers/YEnumNameDictionary.h"

#include <cstring>
#include <vector>

YEnumNameDictionary::YEnumNameDictionary(const char* const* names, int count)
    : m_names(names)
    , m_count(count > 0 ? count : 0)
    , m_slot(new int32_t[size_t(m_count > 0 ? m_count : 1)])
    , m_next(new int32_t[size_t(m_count > 0 ? m_count : 1)])
{
    Build();
}

YEnumNameDictionary::~YEnumNameDictionary()
{
    delete[] m_slot;
    delete[] m_next;
}

int32_t YEnumNameDictionary::Hash(const YString& name, int hashLength)
{
    int32_t hash = 1;
    const int length = name.GetLength();
    for (int i = 0; i < length && i < hashLength; ++i)
    {
        // Folded as the comparison folds, so that spellings it finds equal share a slot.
        char16_t c = YString::RemoveAccent(name[i]);
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        const int32_t value = static_cast<signed char>(c & 0xFF);
        hash ^= (i + 5) * value;
    }
    return hash;
}

int YEnumNameDictionary::Bucket(const YString& name, int hashLength) const
{
    return int(uint32_t(Hash(name, hashLength)) % uint32_t(m_count));
}

void YEnumNameDictionary::Build()
{
    if (m_count == 0)
        return;
    const int n = m_count;
    std::vector<YString> names(static_cast<size_t>(n));
    int maxLength = 0;
    for (int i = 0; i < n; ++i)
    {
        names[size_t(i)] = YString::Borrow(m_names[i]);
        if (names[size_t(i)].GetLength() > maxLength)
            maxLength = names[size_t(i)].GetLength();
    }

    // Choose how many leading characters the hash reads: stop at the first length whose fullest bucket
    // holds at most 2 names (and that beats the best cost so far), else take the cheapest.
    std::vector<int> bucket(static_cast<size_t>(n));
    std::vector<int> perBucket(static_cast<size_t>(n));
    auto computeBuckets = [&](int hashLength)
    {
        for (int i = 0; i < n; ++i)
            bucket[size_t(i)] = Bucket(names[size_t(i)], hashLength);
    };
    int64_t bestCost = 0x7fffffff;
    int bestLength = 1;
    bool chosen = false;
    for (int length = 1; length <= maxLength; ++length)
    {
        computeBuckets(length);
        std::fill(perBucket.begin(), perBucket.end(), 0);
        for (int i = 0; i < n; ++i)
            ++perBucket[size_t(bucket[size_t(i)])];
        int64_t maxCount = 0;
        int64_t extra = 0;
        for (int b = 0; b < n; ++b)
        {
            if (perBucket[size_t(b)] > maxCount)
                maxCount = perBucket[size_t(b)];
            if (perBucket[size_t(b)] > 1)
                extra += perBucket[size_t(b)] - 1;
        }
        const int64_t cost = maxCount * extra;
        if (length + cost < bestCost)
        {
            if (maxCount <= 2)
            {
                m_hashLength = length;
                chosen = true;
                break;
            }
            bestCost = length / 4 + cost;
            bestLength = length;
        }
    }
    if (!chosen)
    {
        m_hashLength = bestLength;
        computeBuckets(bestLength);
    }

    // Names take their home slots in index order; the rest take the next free slots and hang in their
    // home slot's chain right after it.
    for (int s = 0; s < n; ++s)
    {
        m_slot[s] = -1;
        m_next[s] = n;
    }
    std::vector<bool> placed(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i)
    {
        const int home = bucket[size_t(i)];
        if (m_slot[home] < 0)
        {
            m_slot[home] = i;
            placed[size_t(i)] = true;
        }
    }
    int free = 0;
    for (int i = 0; i < n; ++i)
    {
        if (placed[size_t(i)])
            continue;
        while (m_slot[free] >= 0)
            ++free;
        const int home = bucket[size_t(i)];
        m_slot[free] = i;
        m_next[free] = m_next[home];
        m_next[home] = free;
    }
}

int YEnumNameDictionary::Find(const YString& name) const
{
    if (m_count == 0)
        return -1;
    int slot = Bucket(name, m_hashLength);
    while (slot != m_count)
    {
        const int index = m_slot[slot];
        if (YString::CompareNoCase(name, YString::Borrow(m_names[index])) == 0)
            return index;
        slot = m_next[slot];
    }
    return -1;
}
