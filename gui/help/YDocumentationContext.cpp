// YDocumentationContext: the used-controls dictionary of a documentation run.
#include "gui/help/YDocumentationContext.h"

#include <algorithm>

YDocumentationContext::YDocumentationContext(YStream* stream)
    : stream(stream)
{
}

YDocumentationContext::~YDocumentationContext() = default;

bool YDocumentationContext::HasUsedControl(const YString& key) const
{
    // The mask picks a bucket only because kBuckets is a power of two: hash 37 & 31 gives bucket
    // 5.
    const Bucket& bucket = usedControls[key.GetHash() & (kBuckets - 1)];
    return std::any_of(bucket.begin(), bucket.end(),
                       [&](const auto& pair) { return YString::CompareNoCase(pair.first, key) == 0; });
}

bool YDocumentationContext::AddUsedControl(const YString& key, const YString& value)
{
    // The first description stored under a name stays; later ones are dropped.
    if (HasUsedControl(key))
        return false;
    Bucket& bucket = usedControls[key.GetHash() & (kBuckets - 1)];
    // Inserting before the first larger key, or at the end if there is none, keeps the bucket
    // sorted.
    const auto place =
        std::find_if(bucket.begin(), bucket.end(),
                     [&](const auto& pair) { return YString::CompareNoCase(pair.first, key) > 0; });
    bucket.insert(place, {key, value});
    return true;
}
