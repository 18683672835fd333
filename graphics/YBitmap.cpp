// YBitmap: sizing, copies, whole-picture colour operations, flips, rotations, stretching and sampling.
#include "graphics/YBitmap.h"

#include "core/YMemory.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/detail/YRasterTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
// The low 8 bits of trunc(value * 255), the integer part taken with saturation (a non-number gives 0).
uint8_t ByteOfScaled(float value)
{
    // 0.5 gives 127. Values above 1 wrap instead of saturating: 1.5 scales to 382 and returns 126.
    const float scaled = value * 255.0f;
    if (!(scaled == scaled))
        return 0;
    // The upper limit is the largest float below 2^31; converting anything greater to int32_t
    // would be undefined.
    const float limited = std::clamp(scaled, -2147483648.0f, 2147483520.0f);
    return uint8_t(int32_t(limited));
}

// Position limited to 0 ... last; a non-number gives 0.
float ClampPosition(float position, int32_t last)
{
    // Written as a negated comparison so that a non-number, which fails every comparison, also
    // lands on 0.
    if (!(position > 0.0f))
        return 0.0f;
    return std::min(position, float(last));
}
} // namespace

YBitmap::YBitmap() = default;

YBitmap::YBitmap(YVector2DT<int> size)
{
    SetSize(size);
}

// The base is default-built, so tags, the changed flag and the pen positions do not come across.
// Inside a constructor the virtual call runs this class's CopyFrom, never an override.
YBitmap::YBitmap(const YBitmap& other)
{
    CopyFrom(other);
}

YBitmap& YBitmap::operator=(const YBitmap& other)
{
    if (this != &other)
    {
        // Freeing first makes the sizes differ for any non-empty source, so CopyFrom allocates
        // anew. Otherwise an equal size would return early from sizing and keep the old texture
        // descriptor. If the allocation then throws, this bitmap stays empty.
        Free();
        CopyFrom(other);
    }
    return *this;
}

YBitmap::~YBitmap()
{
    ReleaseBlock();
}

void YBitmap::ReleaseBlock()
{
    if (m_block != nullptr)
        YMemoryRelease(m_block);
    // Cleared so that a later Free or the destructor does not release the block a second time.
    m_block = nullptr;
}

void YBitmap::Free()
{
    m_texture.reset();
    ReleaseBlock();
    m_paletted = false;
    SetDimensions(0, 0);
}

void YBitmap::SetSize(YVector2DT<int> size)
{
    // The form is compared as well: a paletted bitmap of the same size still has to be rebuilt
    // with four bytes per pixel.
    if (size == GetSize() && !m_paletted)
        return;
    const int64_t count = CountPixels(size);
    // The count check and the allocation both come before Free, so an exception from either leaves
    // the old picture untouched.
    uint8_t* block = count > 0 ? static_cast<uint8_t*>(YMemoryAllocate(size_t(count) * 4)) : nullptr;
    Free();
    if (block == nullptr)
        return;
    // 0xFF in all four bytes of a pixel is opaque white.
    std::memset(block, 0xFF, size_t(count) * 4);
    m_block = block;
    SetDimensions(size.x, size.y);
}

void YBitmap::SetSizePaletted(YVector2DT<int> size, const YColor* palette)
{
    if (size == GetSize() && m_paletted)
        return;
    const int64_t count = CountPixels(size);
    // Palette and indices share one block: 1024 palette bytes, then one byte per pixel, so 10 x 10
    // takes 1124 bytes.
    uint8_t* block =
        count > 0 ? static_cast<uint8_t*>(YMemoryAllocate(kPaletteBytes + size_t(count))) : nullptr;
    Free();
    if (block == nullptr)
        return;
    // The palette is read after Free, so it must hold 256 colours and must not point into this
    // bitmap's own block.
    std::memcpy(block, palette, kPaletteBytes);
    m_block = block;
    m_paletted = true;
    SetDimensions(size.x, size.y);
}

void YBitmap::CopyFrom(const YBitmap& source)
{
    if (&source == this)
        return;
    if (source.m_paletted)
    {
        SetSizePaletted(source.GetSize(), source.GetPalette());
        // Copies the palette again along with the indices, because SetSizePaletted keeps the old
        // palette when size and form already match.
        if (m_block != nullptr)
            std::memcpy(m_block, source.m_block, kPaletteBytes + size_t(GetWidth()) * size_t(GetHeight()));
    }
    else
    {
        SetSize(source.GetSize());
        if (m_block != nullptr)
            std::memcpy(m_block, source.m_block, size_t(GetWidth()) * size_t(GetHeight()) * 4);
    }
    // Sizing returns early for an equal size and leaves a narrowed clip in place, so the clip is
    // reset here in every case.
    ResetClipRect();
}

// Moves only the picture: tags, pen positions and both changed flags stay, so Rotate and Resize
// set the changed flag themselves.
void YBitmap::TakeOver(YBitmap& source)
{
    if (&source == this)
        return;
    m_texture = std::move(source.m_texture);
    ReleaseBlock();
    m_block = std::exchange(source.m_block, nullptr);
    m_paletted = std::exchange(source.m_paletted, false);
    // The source's size must be read before the next line clears it. Both calls also reset the
    // clip rectangles to match.
    SetDimensions(source.GetWidth(), source.GetHeight());
    source.SetDimensions(0, 0);
}

void YBitmap::CopyAlphaTo(YAlphaMask& mask) const
{
    mask.SetSize(GetSize());
    uint8_t* bytes = mask.GetBytes();
    const size_t count = size_t(GetWidth()) * size_t(GetHeight());
    if (bytes == nullptr || m_block == nullptr)
        return;
    if (m_paletted)
    {
        const YColor* palette = GetPalette();
        const uint8_t* indices = GetIndices();
        for (size_t i = 0; i < count; ++i)
            bytes[i] = palette[indices[i]].alpha;
        return;
    }
    const YColor* pixels = GetPixels();
    for (size_t i = 0; i < count; ++i)
        bytes[i] = pixels[i].alpha;
}

// The shared loop of the colour operations. For a paletted bitmap the work is 256 calls whatever
// the picture size, unused entries included. An empty bitmap has no colours and returns without
// setting the changed flag.
template <typename TChange>
void YBitmap::ForEachColour(TChange&& change)
{
    YColor* colours = m_paletted ? GetPalette() : GetPixels();
    const size_t count = m_paletted ? 256 : size_t(GetWidth()) * size_t(GetHeight());
    if (colours == nullptr)
        return;
    for (size_t i = 0; i < count; ++i)
        change(colours[i]);
    SetChanged(true);
}

void YBitmap::Fill(const YColor& colour)
{
    ForEachColour([&](YColor& c) { c = colour; });
}

void YBitmap::SetAlpha(uint8_t alpha)
{
    ForEachColour([&](YColor& c) { c.alpha = alpha; });
}

void YBitmap::InvertColors()
{
    ForEachColour(
        [](YColor& c)
        {
            c.red = uint8_t(255 - c.red);
            c.green = uint8_t(255 - c.green);
            c.blue = uint8_t(255 - c.blue);
        });
}

void YBitmap::InvertLightness()
{
    ForEachColour([](YColor& c) { c.InvertLightness(); });
}

void YBitmap::AdjustSaturation(int32_t add, float factor)
{
    ForEachColour(
        [&](YColor& c)
        {
            uint8_t hue = 0, saturation = 0, value = 0;
            c.ToHSV(hue, saturation, value);
            float scaled = float(saturation) * factor;
            if (!(scaled == scaled))
                scaled = 0.0f;
            scaled = std::clamp(scaled, -2147483648.0f, 2147483520.0f);
            // Summed in 64 bits because the scaled part may already sit at an int32_t limit.
            // Saturation 100 with factor 1.5 and add -20 gives 150, then 130.
            const int64_t s = int64_t(int32_t(scaled)) + add;
            c.FromHSV(hue, uint8_t(std::clamp<int64_t>(s, 0, 255)), value);
        });
}

void YBitmap::Colorize(const YColor& colour, bool withSaturation, bool withBrightness)
{
    uint8_t hc = 0, sc = 0, vc = 0;
    colour.ToHSV(hc, sc, vc);
    const uint32_t ac = colour.alpha;
    ForEachColour(
        [&](YColor& p)
        {
            uint8_t hp = 0, sp = 0, vp = 0;
            p.ToHSV(hp, sp, vp);
            YColor n;
            if (withBrightness)
            {
                // Adding 1 before the shift makes a full 255 act as a factor of one: sc 200 with
                // sp 127 gives 100, with sp 255 it stays 200.
                const uint8_t s = withSaturation ? sc : uint8_t((sc * (sp + 1u)) >> 8);
                // Below 128 the pixel's value is scaled down, from 128 on its distance to white is
                // scaled down. For vp 100, vc 64 gives (129 * 101) >> 8 = 50, vc 127 gives 100,
                // and vc 192 gives 255 - 77 = 178.
                const uint32_t v = vc < 128 ? ((2u * vc + 1) * (vp + 1u)) >> 8
                                            : 255u - (((511u - 2u * vc) * (256u - vp)) >> 8);
                n.FromHSV(hc, s, uint8_t(v));
            }
            else if (withSaturation)
            {
                n.FromHSV(hc, sc, std::max({p.red, p.green, p.blue}));
            }
            else
            {
                // With neither flag set, the pixel keeps its own value, and its saturation is
                // scaled by that of the colour.
                n.FromHSV(hc, uint8_t((sp * (sc + 1u)) >> 8), vp);
            }
            // The weights add up to 255 but the shift divides by 256, so even ac 0 turns 200 into
            // 199. The pixel's alpha is not touched.
            p.red = uint8_t((n.red * ac + p.red * (255 - ac)) >> 8);
            p.green = uint8_t((n.green * ac + p.green * (255 - ac)) >> 8);
            p.blue = uint8_t((n.blue * ac + p.blue * (255 - ac)) >> 8);
        });
}

void YBitmap::FlipVertically()
{
    if (m_block == nullptr)
        return;
    const size_t rowBytes = m_paletted ? size_t(GetWidth()) : size_t(GetWidth()) * 4;
    uint8_t* rows = m_paletted ? GetIndices() : m_block;
    // The two rows close in from both ends: height 5 swaps 0 with 4 and 1 with 3, and the middle
    // row stays.
    for (int32_t top = 0, bottom = GetHeight() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rows + size_t(top) * rowBytes, rows + size_t(top + 1) * rowBytes,
                         rows + size_t(bottom) * rowBytes);
    SetChanged(true);
}

void YBitmap::Smooth(float strength)
{
    YColor* pixels = GetPixels();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // GetPixels is null for a paletted bitmap, and below 3 x 3 there is no pixel with four
    // neighbours.
    if (pixels == nullptr || width < 3 || height < 3)
        return;
    const uint32_t t = ByteOfScaled(strength);
    for (int32_t y = 1; y < height - 1; ++y)
    {
        YColor* row = pixels + size_t(y) * size_t(width);
        for (int32_t x = 1; x < width - 1; ++x)
        {
            // Channels are reached by indexing on from red, so this relies on YColor being four
            // consecutive bytes with red first.
            const uint8_t* left = &row[x - 1].red;
            const uint8_t* right = &row[x + 1].red;
            // The negative offset reaches the row above, which exists because y starts at 1.
            const uint8_t* above = &row[x - width].red;
            const uint8_t* below = &row[x + width].red;
            uint8_t* own = &row[x].red;
            for (int c = 0; c < 4; ++c)
            {
                const uint32_t average = (uint32_t(left[c]) + right[c] + above[c] + below[c]) >> 2;
                // With average 100, own value 200 and t 127 the result is (12700 + 25600) >> 8 =
                // 149. It is stored in place, so the pixels to the right and below read it.
                own[c] = uint8_t((average * t + own[c] * (255 - t)) >> 8);
            }
        }
    }
    SetChanged(true);
}

template <typename TPlace>
void YBitmap::Rotate(YBitmap& target, TPlace&& place) const
{
    // Turning in place would overwrite pixels not yet read. The inner call gets a different target
    // and so goes straight to the loop below.
    if (&target == this)
    {
        YBitmap turned;
        Rotate(turned, place);
        target.Free();
        target.TakeOver(turned);
        target.SetChanged(true);
        return;
    }
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    target.SetSize(YVector2DT<int>{height, width});
    YColor* out = target.GetPixels();
    if (out == nullptr || m_block == nullptr)
        return;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            // A palette colour is looked up here because the target is always 32-bit.
            const YColor c = m_paletted ? GetPalette()[GetIndices()[i]] : GetPixels()[i];
            const YVector2DT<int> at = place(x, y, width, height);
            // The target's rows are `height` pixels long, hence that stride. The mapping must hit
            // each target pixel exactly once, since a target already of the right size is not
            // cleared first.
            out[size_t(at.y) * size_t(height) + size_t(at.x)] = c;
        }
    target.SetChanged(true);
}

void YBitmap::RotateClockwise(YBitmap& target) const
{
    // In a 3 x 2 picture (0, 0) goes to (1, 0): the top-left corner becomes the top-right one.
    Rotate(target, [](int x, int y, int, int height) { return YVector2DT<int>{height - 1 - y, x}; });
}

void YBitmap::RotateCounterClockwise(YBitmap& target) const
{
    // In a 3 x 2 picture (0, 0) goes to (0, 2): the top-left corner becomes the bottom-left one.
    Rotate(target, [](int x, int y, int width, int) { return YVector2DT<int>{y, width - 1 - x}; });
}

void YBitmap::StretchTo(const YBitmap& source, YVector2DT<int> size)
{
    // SetSize discards the pixels, so a bitmap stretched from itself reads from a copy.
    if (&source == this)
    {
        const YBitmap copy(source);
        StretchTo(copy, size);
        return;
    }
    if (size == GetSize())
    {
        Free();
        CopyFrom(source);
        SetChanged(true);
        return;
    }
    SetSize(size);
    if (source.GetPixels() != nullptr && GetPixels() != nullptr)
        YDrawerToYBitmap::StretchBltOp<YColorOp::Copy>(
            *this, YRectT<int>{0, 0, GetWidth() - 1, GetHeight() - 1}, source, YColor(255, 255, 255, 255),
            YRectT<float>{0.0f, 0.0f, float(source.GetWidth() - 1), float(source.GetHeight() - 1)});
    SetChanged(true);
}

void YBitmap::Resize(YVector2DT<int> size)
{
    if (size == GetSize())
        return;
    // The temporary starts at 0 x 0, so a requested 0 x 0 matches its size and StretchTo makes a
    // plain copy, which is how the content survives.
    YBitmap stretched;
    stretched.StretchTo(*this, size);
    // The old picture goes only after the stretch has succeeded, so an exception above leaves it
    // intact.
    Free();
    TakeOver(stretched);
    SetChanged(true);
}

void YBitmap::GetPixelBilinear(YColor& colour, const YBitmap& bitmap, float x, float y)
{
    const YColor* pixels = bitmap.GetPixels();
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    if (pixels == nullptr)
    {
        colour = YColor(0, 0, 0, 0);
        return;
    }
    x = ClampPosition(x, width - 1);
    y = ClampPosition(y, height - 1);
    int32_t ix = int32_t(x);
    int32_t iy = int32_t(y);
    // The last column is reached from its left neighbour so that p[1] exists: width 10 and x 9
    // give ix 8 with weight 255.
    if (width >= 2 && ix >= width - 1)
        ix = width - 2;
    if (height >= 2 && iy >= height - 1)
        iy = height - 2;
    // The fraction between the two columns as a weight: x 2.5 gives ix 2 and tx 127.
    const uint32_t tx = uint8_t(int32_t(255.0f * (x - float(ix))));
    const uint32_t ty = uint8_t(int32_t(255.0f * (y - float(iy))));

    const YColor* row = pixels + size_t(iy) * size_t(width) + size_t(ix);
    auto blendRow = [&](const YColor* p, bool hasRight)
    {
        // A picture one pixel wide has no right neighbour, so the pixel passes unblended and skips
        // one division by 256.
        if (!hasRight)
            return *p;
        const uint8_t* a = &p[0].red;
        const uint8_t* b = &p[1].red;
        YColor out;
        uint8_t* o = &out.red;
        for (int c = 0; c < 4; ++c)
            o[c] = uint8_t((b[c] * tx + a[c] * (255 - tx)) >> 8);
        return out;
    };
    // Both rows are blended into local copies before `colour` is written, so `colour` may itself
    // be a pixel of the bitmap.
    const YColor top = blendRow(row, width >= 2);
    const YColor bottom = height >= 2 ? blendRow(row + width, width >= 2) : *row;
    const uint8_t* t = &top.red;
    const uint8_t* b = &bottom.red;
    uint8_t* o = &colour.red;
    for (int c = 0; c < 4; ++c)
        o[c] = uint8_t((b[c] * ty + t[c] * (255 - ty)) >> 8);
}

void YBitmap::CopyPlain(YBitmap& target, YRectT<int> rect, const YBitmap& source, YVector2DT<int> sourcePoint)
{
    if (target.GetPixels() == nullptr || source.GetPixels() == nullptr)
        return;
    // Works on the by-value rectangle and point, so the caller's are not changed. Afterwards every
    // row and column below lies inside both pictures.
    if (ClipBlit(target, rect, source, sourcePoint))
        return;
    // The right edge is inclusive: columns 5 to 9 are 5 pixels, 20 bytes.
    const size_t count = size_t(rect.right + 1 - rect.left) * 4;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        const YColor* from = source.GetPixels() +
                             size_t(sourcePoint.y + (y - rect.top)) * size_t(source.GetWidth()) +
                             size_t(sourcePoint.x);
        YColor* to = target.GetPixels() + size_t(y) * size_t(target.GetWidth()) + size_t(rect.left);
        // memmove rather than memcpy, because a sideways shift within one bitmap makes the two
        // runs of a row overlap.
        std::memmove(to, from, count);
    }
    target.SetChanged(true);
}

void YBitmap::FillPlain(YBitmap& target, YRectT<int> rect, const YColor& colour)
{
    YColor* pixels = target.GetPixels();
    if (pixels == nullptr || ClipRectangle(target, rect))
        return;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        YColor* row = pixels + size_t(y) * size_t(target.GetWidth());
        // std::fill stops before its end pointer, so 1 is added to include the right column.
        std::fill(row + rect.left, row + rect.right + 1, colour);
    }
    target.SetChanged(true);
}

void YBitmap::DrawAntialiasedLine(YVector2DT<int> start, YVector2DT<int> end, const YPenColor& colour)
{
    // Lines take the pen's alpha byte and ignore its opacity; the spans below pass the opacity as
    // the colour's alpha instead.
    YDrawerToYBitmap::LineOp<YColorOp::Copy>(*this, start, end,
                                             YColor(colour.red, colour.green, colour.blue, colour.alpha));
}

void YBitmap::LineTo(YVector2DT<int> point, const YPenColor& colour)
{
    YDrawerToYBitmap::LineToOp<YColorOp::Copy>(*this, point,
                                               YColor(colour.red, colour.green, colour.blue, colour.alpha));
}

void YBitmap::MultiplyVerticalSpan(int32_t x, int32_t y1, int32_t y2, const YPenColor& colour)
{
    const YRasterTarget target(*this);
    if (!target.IsDrawable())
        return;
    const YColor ink(colour.red, colour.green, colour.blue, colour.opacity);
    const uint32_t e = YPixelAlpha::Plain(colour.opacity);
    // The rows are put in order here, so callers may pass y1 and y2 either way round.
    target.ForColumn(x, std::min(y1, y2), std::max(y1, y2),
                     [&](YColor& pixel)
                     {
                         YPixelOp<YColorOp::Modulate>(pixel, ink, e);
                         // Must come after the blend: whatever the operation leaves in the alpha
                         // byte is replaced by the pen's alpha.
                         pixel.alpha = colour.alpha;
                     });
}

void YBitmap::BlendVerticalSpan(int32_t x, int32_t y1, int32_t y2, const YPenColor& colour)
{
    // The pen's alpha byte is not used here; only its opacity reaches the Overlay operation.
    YDrawerToYBitmap::VerticalLineOp<YColorOp::Overlay>(
        *this, x, y1, y2, YColor(colour.red, colour.green, colour.blue, colour.opacity));
}
