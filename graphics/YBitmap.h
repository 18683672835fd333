// YBitmap: the 32-bit or paletted picture every control paints into, with its whole-picture operations.
#pragma once

#include "core/module/YResourceArchive.h"
#include "graphics/YBaseBitmap.h"
#include "graphics/YColor.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

class YAlphaMask;
class YStream;

// A picture of width x height pixels, rows top to bottom, pixel (x, y) at index y * width + x. The 32-bit
// form holds YColor pixels (red, green, blue, alpha bytes: the RGBA bytes the OpenGL drawer uploads). The
// paletted form holds 256 palette colours and one index byte per pixel; the image readers make it for
// palette and grey images, and drawing primitives never draw into or from it. The bitmap owns its block
// (copies duplicate it) and an optional texture descriptor of the OpenGL drawer. Sizes are capped at
// kMaximumPixels; allocation failures throw YException "Out of memory.". Main thread.
class YBitmap : public YBaseBitmap
{
public:
    // The five-byte colour of the pen helpers: colour bytes, an opacity for the spans and the alpha the
    // lines write.
    struct YPenColor
    {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        uint8_t opacity = 0;
        uint8_t alpha = 0;
    };

    // Empty: 0 x 0, no pixels, not paletted, clip (0, 0, -1, -1).
    YBitmap();
    // Empty, then SetSize.
    explicit YBitmap(YVector2DT<int> size);
    // Empty, then CopyFrom.
    YBitmap(const YBitmap& other);
    // Free, then CopyFrom.
    YBitmap& operator=(const YBitmap& other);
    ~YBitmap() override;

    // Destroys the texture descriptor and the block: empty, not paletted, clip (0, 0, -1, -1).
    void Free();
    // A new 32-bit block of opaque white pixels with the whole-picture clip; a side below 1 leaves the
    // bitmap empty. The current size of a 32-bit bitmap changes nothing at all (pixels, clip and changed
    // flag stay). More than kMaximumPixels throws "Out of memory." and leaves the bitmap as it was.
    void SetSize(YVector2DT<int> size);
    // A new paletted block with the 256 colours of `palette` and unset index bytes; the current size of
    // a paletted bitmap changes nothing (the palette given is not taken). Sides and cap as SetSize.
    void SetSizePaletted(YVector2DT<int> size, const YColor* palette);
    // Makes this (empty) bitmap a copy of `source`: size, form, pixels or palette and indices; whole
    // clip, no texture descriptor.
    virtual void CopyFrom(const YBitmap& source);
    // Takes the block, descriptor, size and form of `source` without copying (this bitmap's own
    // descriptor is destroyed); the source is left empty. Whole clip.
    void TakeOver(YBitmap& source);
    // Sizes `mask` to the bitmap and writes each pixel's alpha (a paletted pixel's palette alpha).
    virtual void CopyAlphaTo(YAlphaMask& mask) const;

    bool IsPaletted() const { return m_paletted; }
    // The 32-bit pixels; null for an empty or paletted bitmap.
    YColor* GetPixels() { return m_paletted ? nullptr : reinterpret_cast<YColor*>(m_block); }
    const YColor* GetPixels() const
    {
        return m_paletted ? nullptr : reinterpret_cast<const YColor*>(m_block);
    }
    // The 256 palette colours and the index bytes of a paletted bitmap; null otherwise.
    YColor* GetPalette() { return m_paletted ? reinterpret_cast<YColor*>(m_block) : nullptr; }
    const YColor* GetPalette() const
    {
        return m_paletted ? reinterpret_cast<const YColor*>(m_block) : nullptr;
    }
    uint8_t* GetIndices() { return m_paletted ? m_block + kPaletteBytes : nullptr; }
    const uint8_t* GetIndices() const { return m_paletted ? m_block + kPaletteBytes : nullptr; }

    // The OpenGL drawer's texture descriptor (owned; null when none).
    YObject* GetTexture() const { return m_texture.get(); }
    void SetTexture(std::unique_ptr<YObject> texture) { m_texture = std::move(texture); }

    // Whole-picture colour operations: each applies to every pixel of a 32-bit bitmap or to the 256
    // palette colours of a paletted one (never the index bytes), and sets the changed flag.
    void Fill(const YColor& colour);
    void SetAlpha(uint8_t alpha);
    // Red, green and blue become 255 minus themselves.
    void InvertColors();
    // YColor::InvertLightness on each colour.
    void InvertLightness();
    // Saturation becomes trunc(saturation * factor) + add, limited to 0-255, through ToHSV/FromHSV.
    void AdjustSaturation(int32_t add, float factor);
    // Recolours toward the hue of `colour`, blended by its alpha; withSaturation takes its saturation,
    // withBrightness maps its value from black (0) over unchanged (about 127) to white (255).
    void Colorize(const YColor& colour, bool withSaturation, bool withBrightness);
    // Row y changes places with row height - 1 - y (index rows of a paletted bitmap).
    void FlipVertically();
    // Blends every inner pixel with the average of its four neighbours (left and upper ones already
    // smoothed) by trunc(strength * 255) mod 256 / 256; the outermost rows and columns stay. 32-bit
    // bitmaps of at least 3 x 3; a paletted one is left alone.
    void Smooth(float strength);

    // `target` (sized height x width) receives the picture turned a quarter clockwise or counter-
    // clockwise; a paletted picture gives its palette colours. `target` may be this bitmap.
    void RotateClockwise(YBitmap& target) const;
    void RotateCounterClockwise(YBitmap& target) const;

    // Makes this bitmap `size` and fills it with the whole `source` stretched bilinearly (the Copy
    // stretch blit); at its current size it becomes a plain copy. A source without 32-bit pixels draws
    // nothing over the fresh white pixels. Sets the changed flag.
    void StretchTo(const YBitmap& source, YVector2DT<int> size);
    // Stretches the picture in place to `size` (nothing at the current size); 0 x 0 keeps the content.
    void Resize(YVector2DT<int> size);

    // The bilinear sample of `bitmap` at (x, y), whole numbers naming pixels; weights add up to 255 and
    // are divided by 256, so a flat 255 samples as 253 (254 along an axis of one pixel). Positions
    // outside the picture (or not numbers) sample the nearest edge pixel; an empty or paletted bitmap
    // gives transparent black.
    static void GetPixelBilinear(YColor& colour, const YBitmap& bitmap, float x, float y);

    // Copies the pixels of `source` from `sourcePoint` into `rect` of `target` unchanged (alpha
    // included), clipped as ClipBlit; sets the target's changed flag when something is copied. Paletted
    // bitmaps copy nothing. Source and target may be one bitmap (rows are moved, top to bottom).
    static void CopyPlain(YBitmap& target, YRectT<int> rect, const YBitmap& source,
                          YVector2DT<int> sourcePoint);
    // Sets every pixel of `rect` (clipped to the target's clip rectangle) to the colour; sets the
    // changed flag when something is filled. Nothing for a paletted bitmap.
    static void FillPlain(YBitmap& target, YRectT<int> rect, const YColor& colour);

    // The image readers (graphics/YBitmapJPEG.cpp, YBitmapPNGReader.cpp, YBitmapTGA.cpp): each frees
    // the bitmap, then sizes it to the image read from the stream's position. Sizes beyond
    // kMaximumPixels throw "Out of memory."; after a failure the bitmap may be empty or partly filled.
    // A JPEG becomes 32-bit opaque RGB; a library failure throws "Error loading JPEG file - " + the
    // library's text, and an exception of the stream's passes on as it was thrown.
    void LoadJPEG(YStream& stream);
    // Palette and grey PNGs become paletted (grey over the grey ramp), all others 32-bit RGBA;
    // 16-bit samples are cut to 8, interlaced images read in full. Failures throw "Could not
    // initialize libpng.", "Could not initialize libpng info structure.", "Error loading PNG
    // palette." or "Error loading a PNG file.".
    void LoadPNG(YStream& stream);
    // True-colour (32, 24, 16 bits) and grey TGAs become 32-bit, colour-mapped ones paletted,
    // run-length encoded or not; bottom-up files are flipped. Failures throw "Invalid file contents. "
    // + "No TGA header present." or "Invalid TGA header.", and the stream's read error.
    void LoadTGA(YStream& stream);
    // LoadTGA of a resource's bytes (YResourceArchive::GetDataStream).
    void LoadTGAFromArchive(YResourceArchive::Resource& entry);

    // Writes the bitmap as a PNG to the stream: 8-bit RGBA, or an 8-bit palette (with a tRNS of all 256
    // alphas when one is below 255), compression level 9. An empty bitmap throws "Empty image cannot be
    // saved to PNG."; a libpng failure throws "Error loading a PNG file."; a stream failure passes on.
    void SavePNG(YStream& stream) const;
    // Creates the file (through a temporary, so a failure keeps any old file) and writes it with
    // SavePNG.
    void SaveToPNGFile(const YString& path) const;

    // Pen helpers writing straight into the pixels, clipped to the clip rectangle. The lines are
    // anti-aliased and one pixel wide; each pixel they touch takes the pen colour with the alpha
    // ((alpha + 1) * coverage) >> 8 (no blending).
    void DrawAntialiasedLine(YVector2DT<int> start, YVector2DT<int> end, const YPenColor& colour);
    // The line from penPosition to `point`, which becomes the pen position; nothing when they are equal.
    void LineTo(YVector2DT<int> point, const YPenColor& colour);
    // Column x from row y1 to y2 (either order): each colour byte blended by the opacity with itself
    // multiplied by the colour; the alpha byte becomes the pen's alpha.
    void MultiplyVerticalSpan(int32_t x, int32_t y1, int32_t y2, const YPenColor& colour);
    // The same column blended with the colour by the opacity, alpha accumulating; a transparent pixel
    // takes the colour with the opacity as alpha (the Overlay rule).
    void BlendVerticalSpan(int32_t x, int32_t y1, int32_t y2, const YPenColor& colour);

    // Current point of the integer lines (LineTo and the line primitives) and of the float lines; the
    // constructors leave them at 0.
    YVector2DT<int> penPosition;
    YVector2DT<double> floatPenPosition;

private:
    static constexpr int kPaletteBytes = 256 * 4;

    // Applies `change` to every colour: the pixels, or the palette of a paletted bitmap.
    template <typename TChange>
    void ForEachColour(TChange&& change);
    // Writes a rotation through a temporary when `target` is this bitmap.
    template <typename TPlace>
    void Rotate(YBitmap& target, TPlace&& place) const;
    void ReleaseBlock();

    uint8_t* m_block = nullptr;
    bool m_paletted = false;
    std::unique_ptr<YObject> m_texture;
};
