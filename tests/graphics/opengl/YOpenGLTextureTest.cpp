// Tests of the OpenGL texture descriptors: uploads at any size and padded, masks, sub-textures, refreshes.
#include "graphics/opengl/YOpenGLTexture.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YGPUSettings.h"
#include "graphics/opengl/YOpenGLContext.h"
#include "graphics/opengl/YOpenGLTestSupport.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

namespace
{
using YOpenGLTextureTest = YOpenGLTest;

// A bitmap whose pixel (x, y) is (x, y, 7, 255).
YBitmap Numbered(int width, int height)
{
    // The colour tells where a pixel came from, which lets the tests recognise copied and repeated
    // pixels. The casts wrap at 256, so in a wider bitmap column 256 looks like column 0.
    YBitmap bitmap(YVector2DT<int>{width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.GetPixels()[y * width + x] = YColor(uint8_t(x), uint8_t(y), 7, 255);
    return bitmap;
}

// The allocated size of a texture and, for RGBA textures, its pixels.
YVector2DT<int> TextureSize(uint32_t name)
{
    GLint width = 0;
    GLint height = 0;
    // Asks OpenGL for the size of level 0, not the descriptor, so the tests can hold one against
    // the other. Texture 0 is bound afterwards, whatever was bound before.
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {width, height};
}

std::vector<YColor> TexturePixels(uint32_t name)
{
    const YVector2DT<int> size = TextureSize(name);
    // Sized by the allocated texture, padding included. Pixel (x, y) is therefore at y * allocated
    // width + x, not at y * bitmap width + x.
    std::vector<YColor> pixels(size_t(size.x) * size_t(size.y));
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes four bytes per pixel straight into the colours, which relies on YColor being red,
    // green, blue and alpha in that order.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

YRectT<int> Whole(const YBitmap& bitmap)
{
    // Right and bottom edges are inclusive: a 90 x 20 bitmap gives {0, 0, 89, 19}, an empty one
    // {0, 0, -1, -1}.
    return {0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
}

// Fills the texture `name` of the current context with one pixel of `colour`.
void UploadPixel(uint32_t name, YColor colour)
{
    // Goes to OpenGL directly, past YOpenGLTexture, so that no descriptor knows of this texture.
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &colour);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The names a context that shares nothing gives out first: 1 up to `last`.
std::vector<GLuint> FirstNames(uint32_t last)
{
    // Callers check that the last name equals `last`, since their tests mean nothing if the
    // context numbers its textures otherwise. They also delete the names.
    std::vector<GLuint> names(last);
    glGenTextures(GLsizei(last), names.data());
    return names;
}
} // namespace

TEST_F(YOpenGLTextureTest, WithoutAnySizeABitmapIsPaddedToPowersOfTwo)
{
    struct Case
    {
        YVector2DT<int> size;
        YVector2DT<int> texture;
        double s;
        double t;
    };
    // The extents are the used share of the padded texture: 90 / 128 = 0.703125 and 20 / 32 =
    // 0.625. A 2 x 1 bitmap already has powers of two and fills its texture.
    const Case cases[] = {
        {{90, 20}, {128, 32}, 0.703125, 0.625},
        {{100, 60}, {128, 64}, 0.78125, 0.9375},
        {{2, 1}, {2, 1}, 1.0, 1.0},
    };
    YDrawerOpenGL drawer;
    for (const Case& c : cases)
    {
        // Has to be set before Get, which uploads by it. The base TearDown puts the old setting
        // back.
        YGPUSettings::Get().anySize = false;
        const YBitmap bitmap = Numbered(c.size.x, c.size.y);
        YRectT<int> source = Whole(bitmap);
        YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, drawer, false);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(TextureSize(texture->name), c.texture);
        EXPECT_EQ((YVector2DT<int>{texture->allocatedWidth, texture->allocatedHeight}), c.texture);
        EXPECT_DOUBLE_EQ(texture->sExtent, c.s);
        EXPECT_DOUBLE_EQ(texture->tExtent, c.t);
        // Get takes the rectangle by reference and may rewrite it; padding lies to the right and
        // below, so the coordinates stay as they were.
        EXPECT_EQ(source, Whole(bitmap));
    }
    // The last column and row repeat into the padding.
    YGPUSettings::Get().anySize = false;
    const YBitmap bitmap = Numbered(100, 60);
    YRectT<int> source = Whole(bitmap);
    YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, drawer, false);
    ASSERT_NE(texture, nullptr);
    const std::vector<YColor> pixels = TexturePixels(texture->name);
    // Rows are 128 pixels apart here. Column 120 lies beyond the bitmap's last column 99 and
    // repeats it, row 63 repeats row 59, and the far corner repeats pixel (99, 59). Filtering at
    // the image's edge thus meets the edge's own colour.
    EXPECT_EQ(pixels[10 * 128 + 5], YColor(5, 10, 7));
    EXPECT_EQ(pixels[10 * 128 + 120], YColor(99, 10, 7));
    EXPECT_EQ(pixels[63 * 128 + 5], YColor(5, 59, 7));
    EXPECT_EQ(pixels[63 * 128 + 127], YColor(99, 59, 7));
}

TEST_F(YOpenGLTextureTest, WithAnySizeABitmapKeepsItsSize)
{
    YDrawerOpenGL drawer;
    const YBitmap bitmap = Numbered(90, 20);
    YRectT<int> source = Whole(bitmap);
    YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, drawer, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureSize(texture->name), (YVector2DT<int>{90, 20}));
    EXPECT_EQ(texture->sExtent, 1.0);
    // The last pixel, with rows 90 apart: there is no padding between them.
    EXPECT_EQ(TexturePixels(texture->name)[19 * 90 + 89], YColor(89, 19, 7));
}

TEST_F(YOpenGLTextureTest, MasksArePaddedToPowersOfTwoOfAtLeastFour)
{
    YDrawerOpenGL drawer;
    // Sides 1 and 3 rise to the minimum of 4, side 5 to the next power of two, 8. The extents are
    // 0.25, 0.75 and 0.625. The padding happens here although the test does not switch anySize
    // off.
    for (const int side : {1, 3, 5})
    {
        YAlphaMask mask;
        mask.SetSize(YVector2DT<int>{side, side});
        mask.Fill(200);
        YOpenGLTexture* texture = YOpenGLTexture::Get(mask, drawer);
        ASSERT_NE(texture, nullptr);
        const int expected = side <= 4 ? 4 : 8;
        EXPECT_EQ(TextureSize(texture->name), (YVector2DT<int>{expected, expected})) << side;
        EXPECT_DOUBLE_EQ(texture->sExtent, double(side) / expected);
    }
}

TEST_F(YOpenGLTextureTest, AnUnchangedBitmapUploadsOnceAndAChangeUploadsIntoTheSameName)
{
    YDrawerOpenGL drawer;
    YBitmap bitmap = Numbered(16, 16);
    YRectT<int> source = Whole(bitmap);
    // The count runs on over the whole test binary, so just the difference means anything.
    const int64_t before = YOpenGLTexture::GetUploadCount();
    YOpenGLTexture* first = YOpenGLTexture::Get(bitmap, source, drawer, false);
    YOpenGLTexture* second = YOpenGLTexture::Get(bitmap, source, drawer, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(YOpenGLTexture::GetUploadCount() - before, 1);
    const uint32_t name = first->name;
    // One changed pixel is enough to make the next Get upload again.
    YBitmap::FillPlain(bitmap, YRectT<int>{0, 0, 0, 0}, YColor(250, 1, 2));
    YOpenGLTexture* third = YOpenGLTexture::Get(bitmap, source, drawer, false);
    EXPECT_EQ(YOpenGLTexture::GetUploadCount() - before, 2);
    // Descriptor and name stay the same, so a pointer held from before the change shows the new
    // content.
    ASSERT_EQ(third, first);
    EXPECT_EQ(third->name, name);
    EXPECT_EQ(TexturePixels(name)[0], YColor(250, 1, 2));
}

TEST_F(YOpenGLTextureTest, AnImageDrawnUnderAnEndedContextIsUploadedAgainUnderTheNextOne)
{
    // A dialog's window ends with its context, and the next window's context shares nothing with it:
    // the glyphs and style images the first one drew must not keep names the second one gives out anew.
    YDrawerOpenGL drawer;
    // Bitmap and drawer live outside the inner block, so the bitmap still carries the first
    // context's descriptor when the second context is current.
    const YBitmap bitmap = Numbered(8, 8);
    YRectT<int> source = Whole(bitmap);
    uint32_t ended = 0;
    {
        YOpenGLContext first(16, 16);
        first.MakeCurrent();
        YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, drawer, false);
        ASSERT_NE(texture, nullptr);
        // Just the number is kept; the texture it named goes with the first context.
        ended = texture->name;
    }
    YOpenGLContext second(16, 16);
    second.MakeCurrent();
    // Takes every name up to `ended` in the second context, so that the old number now belongs to
    // somebody else's texture, one green pixel.
    const std::vector<GLuint> names = FirstNames(ended);
    ASSERT_EQ(names.back(), ended) << "a new context gives out names from 1";
    UploadPixel(ended, YColor(0, 255, 0));
    // If the descriptor still counted as uploaded, Get would return the old number, and the checks
    // below would find a 1 x 1 green texture instead of the 8 x 8 bitmap.
    YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, drawer, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureSize(texture->name), (YVector2DT<int>{8, 8}));
    EXPECT_EQ(TexturePixels(texture->name)[3 * 8 + 5], YColor(5, 3, 7));
    // The foreign texture must be neither uploaded over nor deleted while the bitmap gets its new
    // one.
    EXPECT_EQ(TexturePixels(ended)[0], YColor(0, 255, 0));
    glDeleteTextures(GLsizei(names.size()), names.data());
}

TEST_F(YOpenGLTextureTest, AnImageEndingUnderAnotherContextLeavesThatContextsTexturesAlone)
{
    // A plug-in's image may end while a host's context (or another window's) is current.
    YOpenGLContext other(16, 16);
    std::vector<GLuint> names;
    uint32_t name = 0;
    {
        // Drawer and bitmap end at the close of this block, while `other` is current. The names
        // are declared outside it because they are checked and deleted afterwards.
        YDrawerOpenGL drawer;
        const YBitmap bitmap = Numbered(4, 4);
        YRectT<int> source = Whole(bitmap);
        YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, drawer, false);
        ASSERT_NE(texture, nullptr);
        name = texture->name;
        other.MakeCurrent();
        // Makes the bitmap's texture number valid in `other` too, so that a deletion by number
        // alone would hit the wrong texture.
        names = FirstNames(name);
        ASSERT_EQ(names.back(), name) << "a new context gives out names from 1";
        UploadPixel(name, YColor(0, 255, 0));
    }
    // Asserted before the pixels are read: a deleted name would no longer be a texture here.
    ASSERT_EQ(glIsTexture(name), GL_TRUE);
    EXPECT_EQ(TexturePixels(name)[0], YColor(0, 255, 0));
    glDeleteTextures(GLsizei(names.size()), names.data());
}

TEST_F(YOpenGLTextureTest, EmptyImagesHaveNoTexture)
{
    YDrawerOpenGL drawer;
    YBitmap bitmap;
    // The inclusive rectangle of an image of no size.
    YRectT<int> source{0, 0, -1, -1};
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, source, drawer, false), nullptr);
    YAlphaMask mask;
    EXPECT_EQ(YOpenGLTexture::Get(mask, drawer), nullptr);
    // The refused call leaves no descriptor behind on the bitmap either.
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
}

TEST_F(YOpenGLTextureTest, PartsGiveTheOwnTextureOrSubTexturesByRepeatAndSize)
{
    YDrawerOpenGL drawer;
    const YBitmap bitmap = Numbered(40, 30);
    YRectT<int> part{4, 5, 13, 9};
    // Without repeat, and with the bitmap within the size limit, a part is drawn from the whole
    // bitmap's texture, so its rectangle keeps its coordinates.
    YOpenGLTexture* own = YOpenGLTexture::Get(bitmap, part, drawer, false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, bitmap.GetTexture());
    EXPECT_EQ(part, (YRectT<int>{4, 5, 13, 9}));

    // OpenGL repeats a texture as a whole, so a repeated part needs one of its own. It starts with
    // the part's corner, pixel (4, 5). The rectangle is not rewritten in this case.
    YOpenGLTexture* repeated = YOpenGLTexture::Get(bitmap, part, drawer, true);
    ASSERT_NE(repeated, nullptr);
    EXPECT_NE(repeated, own);
    EXPECT_EQ(part, (YRectT<int>{4, 5, 13, 9}));
    EXPECT_EQ(own->subTextures.GetCount(), 1);
    EXPECT_EQ(TexturePixels(repeated->name)[0], YColor(4, 5, 7));
    // The same part again: the same sub-texture, no upload.
    const int64_t before = YOpenGLTexture::GetUploadCount();
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, part, drawer, true), repeated);
    EXPECT_EQ(YOpenGLTexture::GetUploadCount(), before);

    // A bitmap wider than the maximum texture size: a sub-texture, and the rectangle addresses it.
    YGPUSettings::Get().maximumTextureSize = 32;
    // The bitmap's width of 40 now exceeds the limit, while the part is just 6 x 2 and fits.
    YRectT<int> wide{2, 3, 7, 4};
    YOpenGLTexture* cut = YOpenGLTexture::Get(bitmap, wide, drawer, false);
    ASSERT_NE(cut, nullptr);
    // Moved to the sub-texture's origin: 7 - 2 = 5 and 4 - 3 = 1. A caller must therefore use the
    // rectangle as it comes back, and start from a fresh one for the next call.
    EXPECT_EQ(wide, (YRectT<int>{0, 0, 5, 1}));
    EXPECT_EQ(own->subTextures.GetCount(), 2);
    // Kept in the order of their source rectangles.
    EXPECT_EQ(own->subTextures[0]->source, (YRectT<int>{2, 3, 7, 4}));
    EXPECT_EQ(own->subTextures[1]->source, (YRectT<int>{4, 5, 13, 9}));
}

TEST_F(YOpenGLTextureTest, AChangeDropsTheSubTextures)
{
    YDrawerOpenGL drawer;
    YBitmap bitmap = Numbered(20, 20);
    YRectT<int> part{1, 1, 4, 4};
    ASSERT_NE(YOpenGLTexture::Get(bitmap, part, drawer, true), nullptr);
    // Get returned the sub-texture, so the bitmap's own descriptor, which holds the list, is
    // fetched from the bitmap.
    auto* own = static_cast<YOpenGLTexture*>(bitmap.GetTexture());
    ASSERT_EQ(own->subTextures.GetCount(), 1);
    // Changes the part's top left pixel, which is the sub-texture's first.
    YBitmap::FillPlain(bitmap, YRectT<int>{1, 1, 1, 1}, YColor(99, 98, 97));
    YOpenGLTexture* fresh = YOpenGLTexture::Get(bitmap, part, drawer, true);
    ASSERT_NE(fresh, nullptr);
    // One, not two: the outdated sub-texture was dropped before the new one was added.
    EXPECT_EQ(own->subTextures.GetCount(), 1);
    EXPECT_EQ(TexturePixels(fresh->name)[0], YColor(99, 98, 97));
}

TEST_F(YOpenGLTextureTest, AFailedUploadDrawsNothingUntilTheBitmapChanges)
{
    YDrawerOpenGL drawer;
    GLint maximum = 0;
    // The limit is asked of OpenGL, so the bitmap is one pixel too wide on whatever renderer runs
    // the test.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    // Wider than OpenGL takes, at its own size and padded.
    YBitmap bitmap = Numbered(maximum + 1, 1);
    YRectT<int> source = Whole(bitmap);
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, source, drawer, false), nullptr);
    // The failed upload at the bitmap's own size turns the setting off for every later upload,
    // until TearDown restores it.
    EXPECT_FALSE(YGPUSettings::Get().anySize);
    // Read after the first failure, so it does not matter whether failed attempts count. The
    // second Get must return null without trying again, as the bitmap has not changed.
    const int64_t before = YOpenGLTexture::GetUploadCount();
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, source, drawer, false), nullptr);
    EXPECT_EQ(YOpenGLTexture::GetUploadCount(), before);
    // After a failed size every later upload pads to powers of two.
    const YBitmap small = Numbered(3, 5);
    YRectT<int> whole = Whole(small);
    YOpenGLTexture* padded = YOpenGLTexture::Get(small, whole, drawer, false);
    ASSERT_NE(padded, nullptr);
    // The next powers of two for 3 x 5.
    EXPECT_EQ(TextureSize(padded->name), (YVector2DT<int>{4, 8}));
}

TEST_F(YOpenGLTextureTest, FinishUploadNamesTheOpenGLError)
{
    glBindTexture(GL_TEXTURE_2D, 0);
    // A width of -1 makes OpenGL record an invalid-value error. It stays pending until it is read,
    // which is how FinishUpload can find it and throw.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, -1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_EQ(YTestText(YCatchException([] { YOpenGLTexture::FinishUpload(); }).message),
              "Error loading OpenGL texture: invalid value");
}
