// YTranslationDictionary: lookup, loading helpers and the process-wide dictionary.
#include "text/locale/YTranslationDictionary.h"

#include "core/YObject.h"

#include <atomic>

namespace
{
std::atomic<YTranslationDictionary*> gGlobalDictionary{nullptr};
}

YTranslationDictionary::~YTranslationDictionary()
{
    Clear();
    if (m_attachedMode == 2)
        delete m_attachedObject;
}

int64_t YTranslationDictionary::CompareEntries(const Entry& a, const Entry& b)
{
    const int64_t texts = YString::CompareNoCase(a.text, b.text);
    if (texts != 0)
        return texts;
    return YString::CompareNoCase(a.context, b.context);
}

int YTranslationDictionary::GetBucket(const YString& text, const YString& context)
{
    return int((text.GetHash() ^ context.GetHash()) & 255u);
}

void YTranslationDictionary::Add(const YString& text, const YString& context, const YString& translation)
{
    auto& bucket = m_buckets[GetBucket(text, context)];
    const Entry key{text, context, translation};
    // First entry that does not compare less than the new one.
    int low = 0;
    int high = bucket.GetCount();
    while (low < high)
    {
        const int middle = (low + high) / 2;
        if (CompareEntries(*bucket[middle], key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < bucket.GetCount() && CompareEntries(*bucket[low], key) == 0)
    {
        bucket[low]->translation = translation;
        return;
    }
    bucket.InsertAt(low, new Entry(key));
}

YString YTranslationDictionary::Translate(const YString& text, const YString& context) const
{
    const auto& bucket = m_buckets[GetBucket(text, context)];
    const Entry key{text, context, YString()};
    int low = 0;
    int high = bucket.GetCount() - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const Entry* entry = bucket[middle];
        if (entry == nullptr)
            break;
        const int64_t result = CompareEntries(*entry, key);
        if (result == 0)
            return entry->translation;
        if (result > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return text;
}

YString YTranslationDictionary::Translate(const YTranslationDictionary* dictionary, const YString& text,
                                          const YString& context)
{
    return dictionary != nullptr ? dictionary->Translate(text, context) : text;
}

int YTranslationDictionary::GetCount() const
{
    int count = 0;
    for (const auto& bucket : m_buckets)
        count += bucket.GetCount();
    return count;
}

void YTranslationDictionary::Clear()
{
    for (auto& bucket : m_buckets)
        bucket.Clear(false, true);
}

void YTranslationDictionary::SetAttachedObject(YObject* object, int32_t mode)
{
    if (m_attachedMode == 2 && m_attachedObject != object)
        delete m_attachedObject;
    m_attachedObject = object;
    m_attachedMode = mode;
}

YTranslationDictionary* YTranslationDictionary::GetGlobal()
{
    return gGlobalDictionary.load(std::memory_order_acquire);
}

void YTranslationDictionary::InstallGlobal(YTranslationDictionary* dictionary)
{
    YTranslationDictionary* previous = gGlobalDictionary.exchange(dictionary, std::memory_order_acq_rel);
    if (previous != dictionary)
        delete previous;
}

void YTranslationDictionary::FreeGlobal()
{
    InstallGlobal(nullptr);
}

YString YTranslate(const YString& message)
{
    const YTranslationDictionary* dictionary = YTranslationDictionary::GetGlobal();
    return dictionary != nullptr ? dictionary->Translate(message, YString()) : message;
}
