// YBaseBitmap: size, clip rectangle, changed flag and tag set shared by bitmaps and alpha masks.
#pragma once

#include "core/YObject.h"
#include "core/containers/YTagBase.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"

#include <cstdint>

// The most pixels a bitmap, a mask or a decoded image may hold. Fuzz builds lower it with
// -DYQ_MAXIMUM_PIXELS=n so that declared sizes fail fast.
#ifndef YQ_MAXIMUM_PIXELS
#define YQ_MAXIMUM_PIXELS (int64_t(1) << 26)
#endif

// The base of YBitmap and YAlphaMask: width and height in pixels (both 0 when empty), the clip rectangle
// that drawing code clips against (always inside the picture; the empty form (0, 0, -1, -1) in an empty
// one), the changed flag that tells the OpenGL drawer to upload again, and eight tag slots. Main thread.
class YBaseBitmap : public YObject
{
public:
    // Sizes whose pixel count exceeds this are refused with "Out of memory.", so every pixel index of a
    // picture fits in 32 bits. Shared with the image readers.
    static constexpr int64_t kMaximumPixels = YQ_MAXIMUM_PIXELS;
    static constexpr int TagCount = 8;

    YBaseBitmap() = default;
    YBaseBitmap(const YBaseBitmap&) = delete;
    YBaseBitmap& operator=(const YBaseBitmap&) = delete;
    // Releases the tag slots (owned tag objects are deleted).
    ~YBaseBitmap() override;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    YVector2DT<int> GetSize() const { return {m_width, m_height}; }

    const YRectT<int>& GetClipRect() const { return m_clip; }
    // Narrows drawing to the rectangle, cut to the picture (left and top raised to 0, right and bottom
    // lowered to width - 1 and height - 1); a rectangle that misses the picture leaves nothing drawable.
    void SetClipRect(const YRectT<int>& rect);
    // The clip rectangle covering the whole picture again.
    void ResetClipRect();

    // Set by every operation that alters pixels through the bitmap's own methods; cleared by the
    // texture upload.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // Tag slots: SetTag and SetTagObject replace the slot of the same tag or take a free one (false
    // when all eight are used, or for the tag -1 that marks a free slot); an owned object (kind 2) is
    // deleted when its slot is cleared or the picture dies.
    bool SetTag(int32_t tag, int64_t value) { return m_tags.SetValue(static_cast<uint32_t>(tag), value); }
    bool SetTagObject(int32_t tag, YObject* object, int32_t kind)
    {
        return m_tags.SetObject(static_cast<uint32_t>(tag), object, kind);
    }
    YTagBase* FindTag(int32_t tag) { return m_tags.Find(static_cast<uint32_t>(tag)); }
    void ClearTag(int32_t tag) { m_tags.Clear(static_cast<uint32_t>(tag)); }

    // Clips a blit of `source` at `sourcePoint` into `rect` of `target`: the rectangle is cut to the
    // target's clip rectangle and to what the source holds from the point on, and the point moves with
    // the rectangle's top-left corner. True when nothing remains. Any 32-bit values; the results lie
    // inside both pictures when something remains.
    static bool ClipBlit(const YBaseBitmap& target, YRectT<int>& rect, const YBaseBitmap& source,
                         YVector2DT<int>& sourcePoint);
    // The rectangle becomes its intersection with the bitmap's clip rectangle; true when that is empty.
    static bool ClipRectangle(const YBaseBitmap& bitmap, YRectT<int>& rect);

protected:
    // The pixel count of a requested size: 0 when a side is below 1; more than kMaximumPixels throws
    // YException "Out of memory.".
    static int64_t CountPixels(YVector2DT<int> size);
    // Takes the size (0 x 0 for an empty picture) and a clip rectangle covering all of it.
    void SetDimensions(int32_t width, int32_t height);
    // Exchanges size, clip rectangle and changed flag with another picture (the tags stay).
    void SwapDimensions(YBaseBitmap& other);

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    YRectT<int> m_clip{0, 0, -1, -1};
    bool m_changed = false;
    YTagSet<TagCount> m_tags;
};
