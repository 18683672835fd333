// YDrawerOpenGL: the image slots (patterns, blits, masks, stretches) and the text slot.
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YOpenGLTexture.h"
#include "graphics/opengl/detail/YGL.h"
#include "graphics/text/YGlyphWalk.h"
#include "graphics/text/YTextLayout.h"

namespace
{
// Cuts `dest` to what an image of `size` holds from `origin`; false when nothing remains.
bool CutToImage(YRectT<int>& dest, YVector2DT<int> size, YVector2DT<int> origin)
{
    const int64_t right = int64_t(dest.left) + size.x - origin.x - 1;
    const int64_t bottom = int64_t(dest.top) + size.y - origin.y - 1;
    if (right < dest.right)
        dest.right = int32_t(right < INT32_MIN ? INT32_MIN : right);
    if (bottom < dest.bottom)
        dest.bottom = int32_t(bottom < INT32_MIN ? INT32_MIN : bottom);
    return !dest.IsEmpty();
}

int32_t Extent(int32_t low, int32_t high)
{
    return high - low + 1;
}
} // namespace

void YDrawerOpenGL::PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect, uint8_t alpha,
                           YColorOp op)
{
    YGuard("YDrawerOpenGL::PatBlt",
           [&]
           {
               BeginSlot();
               if (dest.IsEmpty())
                   return;
               glColor4ub(255, 255, 255, alpha);
               YOpenGLTexture* texture = YOpenGLTexture::Get(pattern, patternRect, *this, true);
               PaintGLTexture(
                   dest,
                   YRectT<int>{0, 0, Extent(dest.left, dest.right) - 1, Extent(dest.top, dest.bottom) - 1},
                   texture, op);
           });
}

void YDrawerOpenGL::BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                           YColorOp op)
{
    YGuard("YDrawerOpenGL::BitBlt",
           [&]
           {
               BeginSlot();
               if (!CutToImage(dest, source.GetSize(), origin))
                   return;
               YRectT<int> part{origin.x, origin.y, origin.x + dest.right - dest.left,
                                origin.y + dest.bottom - dest.top};
               glColor4ub(255, 255, 255, alpha);
               YOpenGLTexture* texture = YOpenGLTexture::Get(source, part, *this, false);
               PaintGLTexture(dest, part, texture, op);
           });
}

void YDrawerOpenGL::AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin, YColor colour,
                              YColorOp op)
{
    YGuard("YDrawerOpenGL::AlphaMask",
           [&]
           {
               BeginSlot();
               if (!CutToImage(dest, mask.GetSize(), origin))
                   return;
               // Outside the clip nothing reaches OpenGL at all (glyphs of long texts mostly).
               if (std::min(dest.right, m_clip.right) < std::max(dest.left, m_clip.left) ||
                   std::min(dest.bottom, m_clip.bottom) < std::max(dest.top, m_clip.top))
                   return;
               const YRectT<int> part{origin.x, origin.y, origin.x + dest.right - dest.left,
                                      origin.y + dest.bottom - dest.top};
               glColor4ub(colour.red, colour.green, colour.blue, colour.alpha);
               PaintGLTexture(dest, part, YOpenGLTexture::Get(mask, *this), op);
           });
}

void YDrawerOpenGL::StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                               YColorOp op)
{
    YGuard("YDrawerOpenGL::StretchBlt",
           [&]
           {
               BeginSlot();
               if (dest.IsEmpty())
                   return;
               glColor4ub(255, 255, 255, alpha);
               YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, *this, false);
               PaintGLTexture(dest, sourceRect, texture, op);
           });
}

void YDrawerOpenGL::StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect,
                                uint8_t alpha, YColorOp op)
{
    YGuard("YDrawerOpenGL::StretchBltH",
           [&]
           {
               BeginSlot();
               if (dest.IsEmpty() || sourceRect.IsEmpty())
                   return;
               glColor4ub(255, 255, 255, alpha);
               const int32_t width = Extent(sourceRect.left, sourceRect.right);
               YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, *this, true);
               PaintGLTexture(dest, YRectT<int>{0, 0, width - 1, Extent(dest.top, dest.bottom) - 1}, texture,
                              op);
           });
}

void YDrawerOpenGL::StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect,
                                uint8_t alpha, YColorOp op)
{
    YGuard("YDrawerOpenGL::StretchBltV",
           [&]
           {
               BeginSlot();
               if (dest.IsEmpty() || sourceRect.IsEmpty())
                   return;
               glColor4ub(255, 255, 255, alpha);
               const int32_t height = Extent(sourceRect.top, sourceRect.bottom);
               YOpenGLTexture* texture = YOpenGLTexture::Get(source, sourceRect, *this, true);
               PaintGLTexture(dest, YRectT<int>{0, 0, Extent(dest.left, dest.right) - 1, height - 1}, texture,
                              op);
           });
}

void YDrawerOpenGL::AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text, uint8_t flags,
                                   YColor colour, YColorOp op)
{
    YGuard("YDrawerOpenGL::AlignedTextOut",
           [&]
           {
               BeginSlot();
               YTextLayout layout;
               layout.Start(rect, YTextSource{text, &font, 0}, flags);
               YWalkGlyphs(layout,
                           [&](const YRectT<int>& dest, const YAlphaMask& mask) {
                               AlphaMask(dest, mask, YVector2DT<int>{0, 0}, colour, op);
                           });
           });
}
