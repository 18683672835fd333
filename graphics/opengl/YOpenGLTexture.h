// YOpenGLTexture: the OpenGL texture of a bitmap or an alpha mask, with the textures of its parts.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"
#include "graphics/YRectT.h"

#include <cstdint>

class YAlphaMask;
class YBaseBitmap;
class YBitmap;
class YDrawerOpenGL;

// The texture descriptor a YBitmap or YAlphaMask owns (YBitmap::SetTexture, YAlphaMask::SetTexture):
// made on the first draw that needs it, kept while the image's changed flag stays clear, uploaded again
// into the same texture name after a change. It holds the texture of the whole image and, for parts
// that are drawn repeated or that lie in an image larger than the maximum texture size, textures of
// those parts, sorted by their source rectangles (left, then top, right, bottom). Uploads pad to powers
// of two when the GPU settings forbid other sizes (YGPUSettings::anySize). Main thread, with the
// drawer's OpenGL context current (made current by a YGLXSurface). A descriptor belongs to the share group
// of the context it was made under: under another group the image gets a new descriptor and uploads
// again, and the destructor deletes the texture names only while a context of its own group is current
// (otherwise the names ended with their group, or stay until it ends).
class YOpenGLTexture : public YObject
{
public:
    // Generates the texture name in the current context's share group; none (0) when no context of a
    // YGLXSurface is current.
    YOpenGLTexture();
    YOpenGLTexture(const YOpenGLTexture&) = delete;
    YOpenGLTexture& operator=(const YOpenGLTexture&) = delete;
    // Deletes the texture name and the sub-textures.
    ~YOpenGLTexture() override;

    // The texture for drawing the `source` part of `bitmap`. The whole bitmap, or a part without repeat
    // of a bitmap within the maximum texture size, gives the bitmap's own texture (`source` then keeps
    // addressing the whole image). A part to be repeated, or any part of a larger bitmap, gives a
    // sub-texture of that part, made once per rectangle and version of the pixels; without repeat
    // `source` is rewritten to (0, 0, width - 1, height - 1) of that texture. Null for an empty or
    // paletted bitmap and for a texture whose upload failed (until the pixels change). Never throws.
    static YOpenGLTexture* Get(const YBitmap& bitmap, YRectT<int>& source, YDrawerOpenGL& drawer,
                               bool repeat);
    // The texture of the whole mask (an alpha texture); null for an empty mask and after a failed
    // upload (until the bytes change). Never throws.
    static YOpenGLTexture* Get(const YAlphaMask& mask, YDrawerOpenGL& drawer);

    // The image's descriptor in `descriptor`, made (and owned by the image) when missing or made under
    // another share group: 1 when it has to be uploaded (the image changed or is new: its changed flag is
    // cleared, the source rectangle becomes the whole image, the sub-textures are deleted), 0 when it is
    // current. An image narrower or lower than 1 pixel, or no context of a YGLXSurface current, gives 0
    // and no descriptor. Never throws.
    static int CreateDescriptor(const YBitmap& image, YDrawerOpenGL& drawer, YOpenGLTexture*& descriptor);
    static int CreateDescriptor(const YAlphaMask& image, YDrawerOpenGL& drawer, YOpenGLTexture*& descriptor);

    // The index of the sub-texture with source rectangle `rect`, or -(insertion index) - 1.
    int FindSubTexture(const YRectT<int>& rect) const;

    // Uploads the bitmap's pixels into this texture (bound while uploading). At their own size when the
    // GPU settings allow it and OpenGL takes it (a refusal turns the setting off for the process);
    // otherwise padded to powers of two: stretched to that size when the texture is to repeat (extents
    // 1), else with the last column and row repeated (extents content / allocated). Throws YException
    // "Error loading OpenGL texture: " + GLU's text when OpenGL reports an error.
    void UploadBitmap(const YBitmap& bitmap, bool repeat);
    // Uploads the mask as an alpha texture, always padded to powers of two of at least 4. Throws as
    // UploadBitmap.
    void UploadMask(const YAlphaMask& mask);
    // Throws YException "Error loading OpenGL texture: " + gluErrorString when OpenGL reports an error;
    // otherwise sets linear filtering and repeat wrapping on the bound texture and unbinds it.
    static void FinishUpload();

    // Uploads since the process started (tests prove steady frames upload nothing).
    static int64_t GetUploadCount();

    // The image whose pixels the texture holds; not owned.
    const YBaseBitmap* owner = nullptr;
    // The OpenGL texture name, and the share group it belongs to (YGLXSurface::GetShareGroup).
    uint32_t name = 0;
    uint64_t shareGroup = 0;
    // An upload ran for the current pixels; `failed` when OpenGL refused it.
    bool uploaded = false;
    bool failed = false;
    // The size of the image the texture holds, and the size allocated in OpenGL.
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    int32_t allocatedWidth = 0;
    int32_t allocatedHeight = 0;
    // Texture coordinates of the content's right and bottom edges (1 when it fills the texture).
    double sExtent = 1.0;
    double tExtent = 1.0;
    // The part of the owner's image this texture shows.
    YRectT<int> source{0, 0, -1, -1};
    // Textures of parts, in ascending order of their source rectangles.
    YList<YOpenGLTexture, YItemType::Owned> subTextures;
};
