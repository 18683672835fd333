// YBitmap::LoadPNG: reading PNG images through libpng.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "text/streams/YStream.h"

#include <png.h>

namespace
{
// The read call-back: exactly the bytes asked for. A short read or a stream failure becomes libpng's
// own error, outside the handler, so no C++ exception crosses the library.
void ReadData(png_structp png, png_bytep data, png_size_t length)
{
    YStream* stream = static_cast<YStream*>(png_get_io_ptr(png));
    bool complete = false;
    try
    {
        complete = length <= 0x7fffffff && stream->Read(data, int32_t(length)) == int32_t(length);
    }
    catch (...)
    {
    }
    if (!complete)
        png_error(png, "read error");
}

// libpng's default handlers print to the standard error of the host; these stay silent.
void SilentError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void SilentWarning(png_structp, png_const_charp)
{
}

// Why ReadImage stopped without reading the picture.
enum class ReadFailure
{
    None,
    Library,
    Palette,
};

// The libpng part of the reader: nothing with a destructor lives in this frame, so the long jump of an
// error leaves nothing behind. The bitmap's own exceptions (the pixel cap, memory) leave it normally.
ReadFailure ReadImage(png_structp png, png_infop info, YBitmap& bitmap, YStream* stream)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return ReadFailure::Library;
    png_set_read_fn(png, stream, &ReadData);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width > 0x7fffffffu || height > 0x7fffffffu)
        return ReadFailure::Library;

    // Every form becomes 8-bit indices (grey and palette) or 8-bit RGBA (the rest).
    if (depth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE && depth < 8)
        png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Only RGB gets the filler: on grey it would make two bytes of a one-byte index.
    if (colourType == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const bool paletted = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_PALETTE;
    const png_size_t rowBytes = paletted ? png_size_t(width) : png_size_t(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes)
        return ReadFailure::Library;

    png_bytep rows = nullptr;
    const YVector2DT<int> size{int(width), int(height)};
    if (paletted)
    {
        YColor palette[256];
        for (YColor& colour : palette)
            colour = YColor(255, 255, 255, 255);
        if (colourType == PNG_COLOR_TYPE_PALETTE)
        {
            png_colorp entries = nullptr;
            int count = 0;
            png_get_PLTE(png, info, &entries, &count);
            if (count > 256)
                return ReadFailure::Palette;
            for (int i = 0; i < count; ++i)
                palette[i] = YColor(entries[i].red, entries[i].green, entries[i].blue, 255);
            png_bytep alphas = nullptr;
            int alphaCount = 0;
            if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) != 0 && alphas != nullptr)
                for (int i = 0; i < alphaCount && i < 256; ++i)
                    palette[i].alpha = alphas[i];
        }
        else
            for (int i = 0; i < 256; ++i)
                palette[i] = YColor(uint8_t(i), uint8_t(i), uint8_t(i), 255);
        bitmap.SetSizePaletted(size, palette);
        rows = bitmap.GetIndices();
    }
    else
    {
        bitmap.SetSize(size);
        rows = reinterpret_cast<png_bytep>(bitmap.GetPixels());
    }
    // Interlaced images: every pass fills in the same rows.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, rows + png_size_t(y) * rowBytes, nullptr);
    return ReadFailure::None;
}
} // namespace

void YBitmap::LoadPNG(YStream& stream)
{
    Free();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &SilentError, &SilentWarning);
    if (png == nullptr)
        YThrow("Could not initialize libpng.");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        YThrow("Could not initialize libpng info structure.");
    }
    ReadFailure failure;
    try
    {
        failure = ReadImage(png, info, *this, &stream);
    }
    catch (...)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (failure == ReadFailure::Palette)
        YThrow("Error loading PNG palette.");
    if (failure == ReadFailure::Library)
        YThrow("Error loading a PNG file.");
    SetChanged(true);
}
