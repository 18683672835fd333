// YFont: loading FreeType faces, size and synthetic style, glyph rendering and the glyph caches.
#include "graphics/fonts/YFont.h"

#include "core/YException.h"
#include "graphics/detail/YReaderDetail.h"
#include "graphics/fonts/detail/YFontLibraryState.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

namespace
{
// FreeType's error for a file it does not recognise.
constexpr FT_Error kUnknownFileFormat = 2;

[[noreturn]] void ThrowFontError(FT_Error error)
{
    // An open that reports no error but yields no face also comes here, with error 0, and gets the
    // second message.
    YReaderDetail::ThrowInvalid(error == kUnknownFileFormat ? "Unknown font file format."
                                                            : "Invalid font file format.");
}

[[noreturn]] void ThrowBadSize()
{
    YThrow("Unable to accept required font size.");
}

// A 26.6 value in whole pixels, truncated toward zero.
int32_t FromFixed(FT_Pos value)
{
    // A descender of -270 gives -4, where an arithmetic shift would give -5.
    return int32_t(value / 64);
}

// The pixel box of an outline once rendered: FreeType renders the control box widened to whole pixels.
int64_t OutlinePixels(const FT_Outline& outline)
{
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // The extra pixel makes up for a negative left edge, which truncates toward zero: xMin -10 and
    // xMax 630 give 10 - 0 + 1 = 11, the columns -1 to 9.
    const int64_t width = (int64_t(box.xMax) + 63) / 64 - int64_t(box.xMin) / 64 + 1;
    const int64_t height = (int64_t(box.yMax) + 63) / 64 - int64_t(box.yMin) / 64 + 1;
    return width * height;
}
} // namespace

YFont::YFont() = default;

YFont::~YFont()
{
    // A virtual call in a destructor runs this class's version, so an override of Close in a
    // derived font is not reached from here.
    Close();
}

void YFont::ClearGlyphCache()
{
    for (YGlyph& glyph : m_direct)
        glyph.Reset();
    for (YList<BucketEntry>& bucket : m_buckets)
    {
        // The buckets hold bare pointers, so the glyphs must be deleted before the entries go.
        // References handed out by GetGlyph for these codes end here.
        for (BucketEntry& entry : bucket)
            delete entry.glyph;
        bucket.Clear();
    }
    m_bucketCount = 0;
}

void YFont::ReleaseFace() noexcept
{
    if (m_face != nullptr)
    {
        // A face outlives no library: the library's stop closes every open font first.
        FT_Done_Face(m_face);
        m_face = nullptr;
    }
    // A font outside the list has null links; unlinking it would set the head to null and lose
    // every other open font.
    if (!m_registered)
        return;
    YFont*& head = YFontLibraryDetail::OpenFonts();
    if (m_previousOpen != nullptr)
        m_previousOpen->m_nextOpen = m_nextOpen;
    else
        head = m_nextOpen;
    if (m_nextOpen != nullptr)
        m_nextOpen->m_previousOpen = m_previousOpen;
    m_previousOpen = m_nextOpen = nullptr;
    m_registered = false;
}

void YFont::Close()
{
    ClearGlyphCache();
    ReleaseFace();
}

template <typename TOpen>
void YFont::OpenFace(TOpen&& open)
{
    // The old face goes before the new one is tried, so a failed load leaves the font closed.
    Close();
    FT_Face face = nullptr;
    const FT_Error error = open(reinterpret_cast<FT_Library>(YFontLibraryDetail::GetLibrary()), &face);
    if (error != 0 || face == nullptr)
        ThrowFontError(error);
    m_face = face;
    YFont*& head = YFontLibraryDetail::OpenFonts();
    m_nextOpen = head;
    if (head != nullptr)
        head->m_previousOpen = this;
    head = this;
    m_registered = true;
    // SetDescription throws for a face without a family name. The face is already stored and
    // linked by then, so Close or the library's stop still frees it. It also overwrites the style
    // flags, which forgets any synthetic style of the previous face.
    SetDescription(face);
    m_ascent = m_descent = m_lineHeight = 0;
}

void YFont::LoadFromMemory(const void* data, int32_t size)
{
    OpenFace(
        [&](FT_Library library, FT_Face* face)
        {
            if (library == nullptr)
                return FT_Error(FT_Err_Invalid_Library_Handle);
            return FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data),
                                      FT_Long(size < 0 ? 0 : size), 0, face);
        });
}

void YFont::LoadFromFile(const YFontDescriptor& descriptor)
{
    const YCHARBuffer path = descriptor.file.ToUTF8(true);
    OpenFace(
        [&](FT_Library library, FT_Face* face)
        {
            if (library == nullptr)
                return FT_Error(FT_Err_Invalid_Library_Handle);
            return FT_New_Face(library, reinterpret_cast<const char*>(path.GetData()), 0, face);
        });
    // Set only after the open succeeded; a load that throws keeps the former path.
    file = descriptor.file;
}

void YFont::LoadSystemFont(const YString& familyName, bool bold, bool italic, bool anyStyle)
{
    YFontDescriptor descriptor;
    GetSystemFontDescriptor(familyName, bold, italic, anyStyle, descriptor);
    LoadFromFile(descriptor);
    // Must follow the load, which sets the style flags tested here and opens the face that
    // receives the transform.
    SetSyntheticStyle(bold, italic);
}

void YFont::SetSyntheticStyle(bool bold, bool italic)
{
    ClearGlyphCache();
    FT_Matrix matrix;
    // The matrix is in 16.16 fixed point: 0x10000 is 1, 0x4000 is 0.25 and 0x14000 is 1.25. This
    // row leaves heights unchanged; the branches below fill in the other.
    matrix.yx = 0;
    matrix.yy = 0x10000;
    if (italic && (styleFlags & StyleItalic) == 0)
    {
        styleFlags |= StyleItalic;
        matrix.xy = 0x4000;
        matrix.xx = 0x10000;
        if (bold && (styleFlags & StyleBold) == 0)
        {
            styleFlags |= StyleBold;
            matrix.xx = 0x14000;
        }
    }
    else if (bold && (styleFlags & StyleBold) == 0)
    {
        styleFlags |= StyleBold;
        matrix.xx = 0x14000;
        matrix.xy = 0;
    }
    else
    {
        return;
    }
    // FreeType keeps the transform with the face and applies it as glyphs load, so RenderGlyph
    // needs no style handling of its own.
    if (m_face != nullptr)
        FT_Set_Transform(m_face, &matrix, nullptr);
}

void YFont::SetSize(double height, double width)
{
    ClearGlyphCache();
    // Checked before any conversion: a value FreeType cannot hold would otherwise overflow on the way.
    if (!std::isfinite(height) || !std::isfinite(width) || std::fabs(height) >= kMaximumSize ||
        std::fabs(width) >= kMaximumSize || m_face == nullptr)
        ThrowBadSize();
    FT_Error error;
    // A height of 12.3 becomes 787 units of 1/64 point. A zero for one value makes FreeType use
    // the other for both, so (12, 0) is an undistorted 12 points. Values of opposite sign, such as
    // 12 and -5, match neither branch and throw.
    if (height >= 0 && width >= 0)
        error = FT_Set_Char_Size(m_face, FT_F26Dot6(width * 64), FT_F26Dot6(height * 64), 0, 0);
    else if (-width >= 0 && -height >= 0)
        error = FT_Set_Pixel_Sizes(m_face, FT_UInt(int32_t(-width)), FT_UInt(int32_t(-height)));
    else
        ThrowBadSize();
    if (error != 0 || m_face->size == nullptr)
        ThrowBadSize();
    const FT_Size_Metrics& metrics = m_face->size->metrics;
    if (FromFixed(metrics.height) <= 0)
        ThrowBadSize();
    m_ascent = FromFixed(metrics.ascender);
    // FreeType counts upward from the baseline, so the descender is normally negative; the sign is
    // turned to give pixels below the baseline.
    m_descent = -FromFixed(metrics.descender);
    const int32_t lineHeight = FromFixed(metrics.height);
    // Keeps a line at least as tall as its glyph extent: ascent 12, descent 3 and a face height of
    // 14 give 15.
    m_lineHeight = lineHeight > m_ascent + m_descent ? lineHeight : m_ascent + m_descent;
    m_requestedHeight = height;
    m_requestedWidth = width;
}

void YFont::RenderGlyph(uint16_t code, YGlyph& glyph)
{
    glyph.Reset();
    // Set before anything can fail, so a character the face cannot render is cached as a blank and
    // not tried again at each use.
    glyph.valid = 1;
    if (m_face == nullptr)
        return;
    // Load flags 36 (render with the auto-hinter), in two steps: the outline's box is measured before
    // it is rendered, so that a glyph beyond the pixel cap never reaches the rasteriser.
    if (FT_Load_Char(m_face, code, FT_LOAD_FORCE_AUTOHINT) != 0)
        return;
    FT_GlyphSlot slot = m_face->glyph;
    bool render = true;
    // A slot that already holds a bitmap skips rendering; its size is checked against the cap
    // below.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
    {
        render = OutlinePixels(slot->outline) <= YBaseBitmap::kMaximumPixels;
        if (render && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool coverage = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    // A blank character has an empty bitmap: it gets no mask but still receives its advance.
    if (render && coverage && bitmap.width > 0 && bitmap.rows > 0 &&
        int64_t(bitmap.width) * bitmap.rows <= YBaseBitmap::kMaximumPixels)
    {
        auto mask = std::make_unique<YAlphaMask>();
        const int32_t width = int32_t(bitmap.width);
        const int32_t rows = int32_t(bitmap.rows);
        mask->SetSize(YVector2DT<int>{width, rows});
        uint8_t* bytes = mask->GetBytes();
        for (int32_t y = 0; y < rows; ++y)
        {
            // The pitch is the signed byte distance between rows and may differ from the width, so
            // rows are copied one by one into the tightly packed mask.
            const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
            uint8_t* out = bytes + ptrdiff_t(y) * width;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                for (int32_t x = 0; x < width; ++x)
                    out[x] = row[x];
            else
                for (int32_t x = 0; x < width; ++x)
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
        mask->BuildRuns();
        glyph.mask = std::move(mask);
    }
    // Rounded once, after the sum: 600 / 64 is 9.375, which gives 10, and with an extra advance of
    // 0.7 gives 11.
    glyph.advanceX = int32_t(std::ceil(float(slot->advance.x) / 64.0f + m_extraAdvance));
    glyph.advanceY = int32_t(slot->advance.y / 64);
    glyph.left = slot->bitmap_left;
    // Converts a height above the baseline to a distance below the line top: ascent 12 and bitmap
    // top 9 give 3. A positive offset raises the glyph, and half the extra gap goes above it.
    // These values are baked into the cached record, so changing them requires clearing the cache.
    glyph.top = m_ascent - slot->bitmap_top - m_glyphVerticalOffset + m_extraLineGap / 2;
}

const YGlyph& YFont::GetGlyph(uint16_t code)
{
    // Folded before the lookup, so both cases share one record and switching the mode needs no
    // cache clearing.
    if (upperCase && code >= 'a' && code <= 'z')
        code = uint16_t(code - 'a' + 'A');
    if (code < 256)
    {
        YGlyph& glyph = m_direct[code];
        if (!glyph.valid)
            RenderGlyph(code, glyph);
        return glyph;
    }
    // Entries are sorted by code within a bucket; codes 300, 364 and 428 all fall in bucket 44.
    YList<BucketEntry>& bucket = m_buckets[code & 63];
    int low = 0;
    int high = bucket.GetCount() - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const uint16_t found = bucket[middle].code;
        if (found == code)
            return *bucket[middle].glyph;
        if (found < code)
            low = middle + 1;
        else
            high = middle - 1;
    }
    auto glyph = std::make_unique<YGlyph>();
    RenderGlyph(code, *glyph);
    // After a failed search `low` is the first entry with a larger code, so inserting there keeps
    // the order: 364 goes to index 1 between 300 and 428. The unique_ptr keeps ownership until the
    // insertion has succeeded, so an exception frees the glyph.
    bucket.InsertAt(low, BucketEntry{code, glyph.get()});
    ++m_bucketCount;
    return *glyph.release();
}

void YFont::SetAdjustments(float extraAdvance, int32_t glyphVerticalOffset, int32_t extraLineGap)
{
    ClearGlyphCache();
    m_extraAdvance = extraAdvance;
    m_glyphVerticalOffset = glyphVerticalOffset;
    m_extraLineGap = extraLineGap;
}

void YFont::SetMetrics(int32_t ascent, int32_t descent, int32_t lineHeight)
{
    ClearGlyphCache();
    m_ascent = ascent;
    m_descent = descent;
    m_lineHeight = lineHeight;
}
