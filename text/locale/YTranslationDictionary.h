// YTranslationDictionary: the process-wide dictionary that translates the framework's messages.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

class YObject;

// Maps (message text, context) to a translated text. Entries are spread over 256 buckets by
// (hash(text) XOR hash(context)) AND 255 (YString::GetHash) and kept sorted in each bucket by text, then
// context, both compared with YString::CompareNoCase. The framework installs no dictionary by itself: the
// process-wide pointer starts empty and every message passes unchanged. A dictionary must not change
// while messages are produced; Translate takes no lock and may run on any thread.
class YTranslationDictionary
{
public:
    // One translation.
    struct Entry
    {
        YString text;        // the message as written at its call site
        YString context;     // distinguishes equal texts used in different places; empty for the framework
        YString translation; // the text to show
    };

    YTranslationDictionary() = default;
    YTranslationDictionary(const YTranslationDictionary&) = delete;
    YTranslationDictionary& operator=(const YTranslationDictionary&) = delete;
    // Deletes every entry and an owned attached object.
    ~YTranslationDictionary();

    // Adds a translation at its sorted place in its bucket; an entry with an equal text and context
    // (under CompareNoCase) gets the new translation instead. For loaders.
    void Add(const YString& text, const YString& context, const YString& translation);

    // The entry's translation when (text, context) matches one, else the text itself (a shared copy).
    YString Translate(const YString& text, const YString& context = YString()) const;
    // The same for a dictionary that may be null (then the text comes back).
    static YString Translate(const YTranslationDictionary* dictionary, const YString& text,
                             const YString& context);

    // Texts compared with CompareNoCase over their whole length, then contexts likewise; the first
    // non-zero result or 0.
    static int64_t CompareEntries(const Entry& a, const Entry& b);
    // The bucket of (text, context): (hash(text) XOR hash(context)) AND 255.
    static int GetBucket(const YString& text, const YString& context);

    // Number of entries.
    int GetCount() const;
    // Removes every entry and frees the bucket storage.
    void Clear();

    // An object held with the dictionary; with mode 2 (owned) it is deleted with the dictionary.
    void SetAttachedObject(YObject* object, int32_t mode);

    // The process-wide dictionary, or null.
    static YTranslationDictionary* GetGlobal();
    // Installs `dictionary` (taking ownership) as the process-wide dictionary; a previous one is freed.
    // Install before messages are produced.
    static void InstallGlobal(YTranslationDictionary* dictionary);
    // Frees the process-wide dictionary (module shut-down) and sets the pointer back to null.
    static void FreeGlobal();

private:
    YList<Entry, YItemType::Owned> m_buckets[256];
    YObject* m_attachedObject = nullptr;
    int32_t m_attachedMode = 0;
};

// The message convention: the message's translation in the process-wide dictionary (empty context)
// when one is installed, else the message itself. Any thread.
YString YTranslate(const YString& message);
