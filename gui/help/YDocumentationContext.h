// YDocumentationContext: what one documentation run carries from window to window.
#pragma once

#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class YBitmap;
class YStream;

// An object a control keeps with a run (for its GenerateDoc); deleted with the context.
class YDocumentationAttachment
{
public:
    virtual ~YDocumentationAttachment() = default;
};

// Made on the stack by the code that starts a run and passed by pointer through the whole walk. It
// never closes the stream nor frees the window image. Main thread.
class YDocumentationContext
{
public:
    static constexpr int kBuckets = 32;
    // How long a window shown for its page settles before its picture in documentation mode, in
    // milliseconds (a test shortens it).
    static inline int32_t SettleMilliseconds = 2500;
    using Bucket = std::vector<std::pair<YString, YString>>;

    // The stream is the open page; everything of the run is written to it.
    explicit YDocumentationContext(YStream* stream);
    YDocumentationContext(const YDocumentationContext&) = delete;
    YDocumentationContext& operator=(const YDocumentationContext&) = delete;
    ~YDocumentationContext();

    // Adds a description of a kind of control under its name unless the name (ignoring case and
    // accents) is present already; true when it was added. Keys go into the bucket of the low five
    // bits of their hash, each bucket sorted by key.
    bool AddUsedControl(const YString& key, const YString& value);
    // Whether the name is a key already.
    bool HasUsedControl(const YString& key) const;

    // Names of the sub-windows documented so far, sorted ignoring case.
    YStringList documentedWindows;
    YStream* stream = nullptr;
    // The picture of the window being documented; pictures of its controls are cut from it.
    YBitmap* windowImage = nullptr;
    YString imagesFolder;
    Bucket usedControls[kBuckets];
    std::unique_ptr<YDocumentationAttachment> attached;
    int32_t depth = 0;
    int32_t subWindowDepth = 0;
    int32_t level = 1;
    bool openingSubWindow = false;
    int32_t usedControlCount = 0;
};
