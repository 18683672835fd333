// YOpenGLTexture: the OpenGL texture of a bitmap or an alpha mask, with the textures of its parts.
#include "graphics/opengl/YOpenGLTexture.h"

#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/opengl/YGPUSettings.h"
#include "graphics/opengl/detail/YGL.h"
#include "platform/x11/YGLXSurface.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Keeps OpenGL textures in step with the images they show. Get asks CreateDescriptor for the
// image's descriptor, which is reset when the pixels changed, then uploads if needed and answers
// null when the upload failed. Parts that cannot use the whole image's texture get their own
// descriptors in a sorted list, found by binary search. The uploaded and failed flags carry the
// outcome from one draw to the next, so neither a good nor a refused upload is repeated for
// unchanged pixels. This counter goes up once per upload attempt, failed ones included.
int64_t g_uploads = 0;

// The next power of two at or above `value`; values below 3 stay as they are.
int32_t RoundUpToPowerOfTwo(int32_t value)
{
    if (value < 3)
        return value;
    int32_t power = 1;
    // The bound on power stops the doubling at 2^30, since one more shift would leave the range of
    // int32_t. For 100 the loop runs through 64 and ends at 128; for 64 it ends at 64.
    while (power < value && power < (1 << 30))
        power <<= 1;
    return power;
}

// Orders source rectangles by left, then top, then right, then bottom.
int64_t CompareRects(const YRectT<int>& a, const YRectT<int>& b)
{
    // Only the sign of the result matters. The subtractions are done in 64 bits because the
    // difference of two int coordinates can overflow an int.
    if (a.left != b.left)
        return int64_t(a.left) - b.left;
    if (a.top != b.top)
        return int64_t(a.top) - b.top;
    if (a.right != b.right)
        return int64_t(a.right) - b.right;
    return int64_t(a.bottom) - b.bottom;
}

// Fills a buffer of `width` x `height` items with the image's rows, each followed by copies of its last
// item, and rows below the image repeating its last row.
template <typename TItem>
std::vector<TItem> PadToSize(const TItem* items, int32_t imageWidth, int32_t imageHeight, int32_t width,
                             int32_t height)
{
    std::vector<TItem> padded(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
    {
        // Clamping the row and column repeats the border items: a row a, b, c padded to 4 becomes
        // a, b, c, c. Linear filtering at the content's edge then mixes in the same colour instead
        // of the buffer's zeros. The image must be at least 1 x 1, which CreateDescriptorOf checks
        // before an upload can follow.
        const TItem* row = items + size_t(y < imageHeight ? y : imageHeight - 1) * size_t(imageWidth);
        TItem* out = padded.data() + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x)
            out[x] = row[x < imageWidth ? x : imageWidth - 1];
    }
    return padded;
}

// The shared part of both CreateDescriptor forms.
template <typename TImage>
int CreateDescriptorOf(const TImage& constImage, YOpenGLTexture*& descriptor)
{
    return YGuard("YOpenGLTexture::CreateDescriptor", 0,
                  [&]
                  {
                      // The descriptor is a cache of the image's pixels: it changes, the pixels do not.
                      TImage& image = const_cast<TImage&>(constImage);
                      const uint64_t group = YGLXSurface::GetCurrentShareGroup();
                      if (image.GetWidth() < 1 || image.GetHeight() < 1 || group == 0)
                          return 0;
                      auto* existing = static_cast<YOpenGLTexture*>(image.GetTexture());
                      // Names made under another share group mean nothing here (that group may have
                      // ended, and this one may give the same names to other images): a new descriptor.
                      if (existing != nullptr && existing->shareGroup != group)
                      {
                          image.SetTexture(nullptr);
                          existing = nullptr;
                      }
                      if (existing != nullptr && !image.IsChanged())
                      {
                          descriptor = existing;
                          return 0;
                      }
                      // Cleared before any upload has run, so from here on the descriptor's own
                      // uploaded flag is what remembers that the new pixels are still missing in
                      // OpenGL.
                      image.SetChanged(false);
                      if (existing == nullptr)
                      {
                          auto made = std::make_unique<YOpenGLTexture>();
                          existing = made.get();
                          image.SetTexture(std::move(made));
                      }
                      // Right and bottom are inclusive: a 4 x 2 image gives (0, 0, 3, 1).
                      existing->source = YRectT<int>{0, 0, image.GetWidth() - 1, image.GetHeight() - 1};
                      existing->uploaded = false;
                      existing->failed = false;
                      // The parts were cut from the old pixels; keeping them would let
                      // FindSubTexture return outdated content.
                      existing->subTextures.Clear();
                      descriptor = existing;
                      return 1;
                  });
}
} // namespace

YOpenGLTexture::YOpenGLTexture()
    : shareGroup(YGLXSurface::GetCurrentShareGroup())
{
    if (shareGroup == 0)
        return;
    GLuint made = 0;
    glGenTextures(1, &made);
    // Clears the error flag, so that a failure here is not taken for one of a later upload.
    glGetError();
    name = made;
}

YOpenGLTexture::~YOpenGLTexture()
{
    // Under another group the same number names someone else's texture; an ended group took its names
    // with it.
    const GLuint own = name;
    // With no context current the group is 0, which differs from the group of any named texture,
    // so no OpenGL call is made then.
    if (own != 0 && shareGroup == YGLXSurface::GetCurrentShareGroup())
        glDeleteTextures(1, &own);
}

int64_t YOpenGLTexture::GetUploadCount()
{
    return g_uploads;
}

int YOpenGLTexture::CreateDescriptor(const YBitmap& image, YDrawerOpenGL&, YOpenGLTexture*& descriptor)
{
    return CreateDescriptorOf(image, descriptor);
}

int YOpenGLTexture::CreateDescriptor(const YAlphaMask& image, YDrawerOpenGL&, YOpenGLTexture*& descriptor)
{
    return CreateDescriptorOf(image, descriptor);
}

// Binary search that relies on subTextures being sorted by CompareRects. Get keeps that order by
// inserting only at the position this method returns.
int YOpenGLTexture::FindSubTexture(const YRectT<int>& rect) const
{
    int first = 0;
    int last = subTextures.GetCount() - 1;
    while (first <= last)
    {
        const int middle = first + (last - first) / 2;
        const int64_t order = CompareRects(subTextures[middle]->source, rect);
        if (order == 0)
            return middle;
        if (order > 0)
            last = middle - 1;
        else
            first = middle + 1;
    }
    // The extra -1 keeps a miss apart from a hit at index 0: a rectangle that belongs at position
    // 0 gives -1, one that belongs at 2 gives -3. The caller gets the position back as -found - 1.
    return -first - 1;
}

// Works on whatever texture is bound, so it must directly follow the glTexImage2D call, with the
// upload's texture still bound and no glGetError in between that would swallow the error.
void YOpenGLTexture::FinishUpload()
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        // Unbound before throwing too, so later drawing does not pick up the failed texture.
        glBindTexture(GL_TEXTURE_2D, 0);
        YThrowUntranslated(YString("Error loading OpenGL texture: ") +
                           YString::FromUTF8(reinterpret_cast<const char*>(gluErrorString(error))));
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGetError();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void YOpenGLTexture::UploadBitmap(const YBitmap& bitmap, bool repeat)
{
    ++g_uploads;
    uploaded = true;
    // Both flags are set before anything can throw. An upload that stops halfway therefore counts
    // as done and failed, and Get answers null instead of trying again on every draw.
    failed = true; // until FinishUpload passes
    glBindTexture(GL_TEXTURE_2D, name);
    // Drops errors left by earlier calls; otherwise the check after glTexImage2D would blame this
    // upload for them and turn anySize off for the whole process.
    glGetError();
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    contentWidth = allocatedWidth = width;
    contentHeight = allocatedHeight = height;
    sExtent = tExtent = 1.0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    YGPUSettings& settings = YGPUSettings::Get();
    if (settings.anySize)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.GetPixels());
        // Reading the error also clears it, so after a refusal FinishUpload judges the second
        // attempt alone.
        if (glGetError() == GL_NO_ERROR)
        {
            FinishUpload();
            failed = false;
            return;
        }
        settings.anySize = false;
    }
    // A 100 x 60 bitmap gets 128 x 64. Padded, its extents become 100 / 128 = 0.78125 and 60 / 64
    // = 0.9375; stretched, they stay 1.
    allocatedWidth = RoundUpToPowerOfTwo(width);
    allocatedHeight = RoundUpToPowerOfTwo(height);
    if (allocatedWidth == width && allocatedHeight == height)
    {
        // Already powers of two: the pixels as they are (a stretch to the same size would blur them).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.GetPixels());
    }
    else if (repeat)
    {
        // Repeat wrapping starts over at the border of the allocated texture, not of the content.
        // Padding would show up as a strip in every tile, so the pixels are stretched to fill the
        // texture instead.
        YBitmap stretched;
        stretched.StretchTo(bitmap, YVector2DT<int>{allocatedWidth, allocatedHeight});
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, allocatedWidth, allocatedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     stretched.GetPixels());
    }
    else
    {
        const std::vector<YColor> padded =
            PadToSize(bitmap.GetPixels(), width, height, allocatedWidth, allocatedHeight);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, allocatedWidth, allocatedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     padded.data());
        sExtent = double(width) / double(allocatedWidth);
        tExtent = double(height) / double(allocatedHeight);
    }
    FinishUpload();
    failed = false;
}

// Unlike UploadBitmap it does not consult anySize and has one path only: pad, upload, finish.
void YOpenGLTexture::UploadMask(const YAlphaMask& mask)
{
    ++g_uploads;
    uploaded = true;
    failed = true; // until FinishUpload passes
    glBindTexture(GL_TEXTURE_2D, name);
    glGetError();
    contentWidth = mask.GetWidth();
    contentHeight = mask.GetHeight();
    // A 5 x 2 mask gets 8 x 4, with extents 0.625 and 0.5; a 1 x 1 mask gets 4 x 4, with extents
    // 0.25.
    allocatedWidth = std::max(RoundUpToPowerOfTwo(contentWidth), 4);
    allocatedHeight = std::max(RoundUpToPowerOfTwo(contentHeight), 4);
    sExtent = double(contentWidth) / double(allocatedWidth);
    tExtent = double(contentHeight) / double(allocatedHeight);
    const std::vector<uint8_t> padded =
        PadToSize(mask.GetBytes(), contentWidth, contentHeight, allocatedWidth, allocatedHeight);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, allocatedWidth, allocatedHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 padded.data());
    FinishUpload();
    failed = false;
}

YOpenGLTexture* YOpenGLTexture::Get(const YBitmap& bitmap, YRectT<int>& source, YDrawerOpenGL& drawer,
                                    bool repeat)
{
    return YGuard(
        "YOpenGLTexture::Get", static_cast<YOpenGLTexture*>(nullptr),
        [&]() -> YOpenGLTexture*
        {
            if (bitmap.GetPixels() == nullptr)
                return nullptr;
            const int32_t width = bitmap.GetWidth();
            const int32_t height = bitmap.GetHeight();
            const int32_t maximum = YGPUSettings::Get().maximumTextureSize;
            const bool whole = source == YRectT<int>{0, 0, width - 1, height - 1};
            YOpenGLTexture* descriptor = nullptr;
            if (whole || (!repeat && width <= maximum && height <= maximum))
            {
                // The bitmap's own texture, made or refreshed with this call's repeat choice.
                const int upload = CreateDescriptor(bitmap, drawer, descriptor);
                if (descriptor == nullptr)
                    return nullptr;
                // The second test matters when an earlier call for a part already refreshed the
                // descriptor: that cleared the image's changed flag without uploading the whole,
                // so CreateDescriptor now returns 0 although the texture has no current pixels.
                if (upload != 0 || !descriptor->uploaded)
                {
                    descriptor->owner = &bitmap;
                    YGuard("YOpenGLTexture::Get (create texture)",
                           [&] { descriptor->UploadBitmap(bitmap, repeat); });
                }
                return descriptor->failed ? nullptr : descriptor;
            }

            // A part to repeat, or a part of a bitmap too large for one texture: its own sub-texture.
            if (source.IsEmpty())
                return nullptr;
            // The result is not needed here. The call is made for its side effect: after a pixel
            // change it empties subTextures, so the search below cannot find a part of the old
            // pixels.
            CreateDescriptor(bitmap, drawer, descriptor);
            if (descriptor == nullptr)
                return nullptr;
            const int found = descriptor->FindSubTexture(source);
            YOpenGLTexture* part = nullptr;
            if (found >= 0)
                part = descriptor->subTextures[found];
            else
            {
                auto made = std::make_unique<YOpenGLTexture>();
                part = made.get();
                part->owner = &bitmap;
                part->source = source;
                // The list takes ownership before the upload runs. A part whose upload fails thus
                // stays listed with failed set, and the next draw finds it and returns null
                // without copying and uploading again.
                descriptor->subTextures.InsertAt(-found - 1, made.release());
                // Both ends are inclusive, hence the + 1: a source of (10, 20, 25, 35) makes a 16
                // x 16 copy.
                YBitmap copy(YVector2DT<int>{source.right - source.left + 1, source.bottom - source.top + 1});
                YBitmap::CopyPlain(copy, YRectT<int>{0, 0, copy.GetWidth() - 1, copy.GetHeight() - 1}, bitmap,
                                   YVector2DT<int>{source.left, source.top});
                part->UploadBitmap(copy, repeat);
            }
            if (part->failed)
                return nullptr;
            // The part's texture starts at its own origin, so the caller's rectangle must move
            // with it: (3000, 0, 3099, 49) becomes (0, 0, 99, 49). A repeated part leaves the
            // caller's rectangle as it was.
            if (!repeat)
                source = YRectT<int>{0, 0, part->contentWidth - 1, part->contentHeight - 1};
            return part;
        });
}

YOpenGLTexture* YOpenGLTexture::Get(const YAlphaMask& mask, YDrawerOpenGL& drawer)
{
    return YGuard("YOpenGLTexture::Get (create texture alphamask)", static_cast<YOpenGLTexture*>(nullptr),
                  [&]() -> YOpenGLTexture*
                  {
                      YOpenGLTexture* descriptor = nullptr;
                      const int upload = CreateDescriptor(mask, drawer, descriptor);
                      if (descriptor == nullptr || mask.GetBytes() == nullptr)
                          return nullptr;
                      // As for bitmaps, an upload runs after a change or when none has run yet; a
                      // throw inside it leaves failed set, which the return below turns into null.
                      if (upload != 0 || !descriptor->uploaded)
                      {
                          descriptor->owner = &mask;
                          YGuard("YOpenGLTexture::Get (create texture alphamask)",
                                 [&] { descriptor->UploadMask(mask); });
                      }
                      return descriptor->failed ? nullptr : descriptor;
                  });
}
