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
    // Rectangles include their last pixel, hence the - 1. With left 10, an image 32 wide and
    // origin 8, the last column is 10 + 32 - 8 - 1 = 33, which leaves 24 columns. The sum is made
    // in 64 bits because it can leave the 32-bit range.
    const int64_t right = int64_t(dest.left) + size.x - origin.x - 1;
    const int64_t bottom = int64_t(dest.top) + size.y - origin.y - 1;
    // Only ever shrinks the rectangle. An origin past the image puts `right` before `left`, which
    // makes the rectangle empty. The clamp is needed at the low end alone, as `right` is already
    // below a 32-bit value here.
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
               // White leaves the texture's colours as they are under the GL_MODULATE texture
               // mode, and the alpha scales theirs. PaintMaskTexture puts that mode back after
               // changing it, because these draws count on it.
               glColor4ub(255, 255, 255, alpha);
               YOpenGLTexture* texture = YOpenGLTexture::Get(pattern, patternRect, *this, true);
               // The source rectangle is as large as the destination and starts at the pattern's
               // own corner, so one texel meets one pixel. Past the pattern's end the coordinates
               // run on and the texture has to repeat: a pattern 8 wide fills 20 pixels in two and
               // a half turns.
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
               // Built after the cut, so it has the size of the remaining destination and nothing
               // is scaled. A destination of 10 to 33 with origin 8 reads columns 8 to 31.
               YRectT<int> part{origin.x, origin.y, origin.x + dest.right - dest.left,
                                origin.y + dest.bottom - dest.top};
               glColor4ub(255, 255, 255, alpha);
               YOpenGLTexture* texture = YOpenGLTexture::Get(source, part, *this, false);
               PaintGLTexture(dest, part, texture, op);
           });
}

// Draws `colour` through the mask at its natural size. The clip test comes before the texture is
// requested, so a mask wholly outside costs no texture work. The edges are inclusive: a
// destination ending at 9 and a clip starting at 10 share nothing, while one common column is
// enough to draw.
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
               PaintMaskTexture(dest, part, YOpenGLTexture::Get(mask, *this), colour, op);
           });
}

void YDrawerOpenGL::PaintMaskTexture(const YRectT<int>& dest, const YRectT<int>& source,
                                     YOpenGLTexture* texture, YColor colour, YColorOp op)
{
    if (texture == nullptr || dest.IsEmpty())
        return;
    // The mask is the coverage of every pixel under every operation, as in the bitmap drawer: Copy writes
    // the colour where the coverage is not 0 (the alpha test keeps the rest); Modulate and Invert blend
    // their results by the coverage, from a source whose colour the texture stage multiplies by it
    // (premultiplied: the colour's channels times its alpha times the mask); the others blend by the
    // source alpha, which the coverage already scales.
    const bool premultiplied = op == YColorOp::Modulate || op == YColorOp::Invert;
    if (premultiplied)
    {
        // Invert takes white as its source, so that the blend below yields one minus the
        // destination; only the alpha of the given colour counts.
        const YColor base = op == YColorOp::Invert ? YColor(255, 255, 255, colour.alpha) : colour;
        // The 127 rounds to the nearest value: channel 200 with alpha 128 gives 25727 / 255 = 100,
        // and alpha 255 returns the channel unchanged.
        const auto times = [&](uint8_t channel) { return uint8_t((channel * colour.alpha + 127) / 255); };
        glColor4ub(times(base.red), times(base.green), times(base.blue), colour.alpha);
        // The combiner multiplies both the colour and the alpha of the primary colour by the
        // texture's alpha. GL_MODULATE alone would not scale the colour by the mask's coverage in
        // the way the two blends below need.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    }
    else
        glColor4ub(colour.red, colour.green, colour.blue, colour.alpha);
    ApplyScissor();
    glGetError();
    switch (op)
    {
    case YColorOp::Copy:
        ApplyBlend(op);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        break;
    case YColorOp::Modulate:
        ApplyBlend(YColorOp::Alphablend);
        // Set after ApplyBlend so that these factors are the ones in force. With a the alpha times
        // the mask and c the colour, the result is dst * (c * a + 1 - a): for dst 0.8, c 0.5 and a
        // 0.5 that is 0.6, halfway between 0.8 and 0.4.
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case YColorOp::Invert:
        ApplyBlend(YColorOp::Alphablend);
        // Gives a * (1 - dst) + dst * (1 - a): full coverage turns 0.2 into 0.8, and zero coverage
        // leaves 0.2.
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        ApplyBlend(op);
        break;
    }
    DrawTexturedQuad(dest, source, *texture);
    // The alpha test and the texture mode are lasting OpenGL state. Left as they are, they would
    // drop transparent pixels or apply the combiner in later draws.
    if (op == YColorOp::Copy)
        glDisable(GL_ALPHA_TEST);
    if (premultiplied)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glGetError();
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
               // Here the source rectangle stays in the bitmap's own coordinates, unlike in the
               // two methods below, which count from the corner of the part.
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
               // The width comes from the source and is stretched, while the height comes from the
               // destination and so repeats unscaled. A part of 10 by 4 drawn into 100 by 12 is
               // stretched ten times across and repeated three times down.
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
               // The same with the axes exchanged: the part's full height is stretched, and across
               // the destination it repeats at its natural width.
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
                               // Each glyph goes through the whole mask method, with its own slot
                               // start, cut and clip test, so glyphs outside the clip drop out one
                               // by one. Origin 0, 0 means that the mask is read from its first
                               // pixel.
                               AlphaMask(dest, mask, YVector2DT<int>{0, 0}, colour, op);
                           });
           });
}
