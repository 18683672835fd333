// YBitmap::SavePNG and SaveToPNGFile: writing bitmaps as PNG through libpng.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YStream.h"

#include <png.h>

#include <exception>

namespace
{
// What the write call-backs share with the writer. A stream failure is kept here and the call-back
// long-jumps out through libpng's error path, so no C++ exception ever crosses the library.
struct YPNGWriteState
{
    YStream* stream;
    std::exception_ptr failure;
};

void WriteData(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<YPNGWriteState*>(png_get_io_ptr(png));
    try
    {
        state->stream->Write(data, int32_t(length));
        return;
    }
    catch (...)
    {
        state->failure = std::current_exception();
    }
    // Outside the handler: a long jump must not leave a catch block.
    png_error(png, "write error");
}

void FlushData(png_structp png)
{
    auto* state = static_cast<YPNGWriteState*>(png_get_io_ptr(png));
    try
    {
        state->stream->Flush();
        return;
    }
    catch (...)
    {
        state->failure = std::current_exception();
    }
    // Outside the handler: a long jump must not leave a catch block.
    png_error(png, "flush error");
}

// libpng's default handlers print to the standard error of the host; these stay silent.
void SilentError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void SilentWarning(png_structp, png_const_charp)
{
}

// The libpng part of the writer: nothing with a destructor lives in this frame, so the long jump of an
// error leaves nothing behind. False when libpng failed.
bool WriteImage(png_structp png, png_infop info, const YBitmap& bitmap, YPNGWriteState* state)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, state, &WriteData, &FlushData);
    png_set_compression_level(png, 9);
    const png_uint_32 width = png_uint_32(bitmap.GetWidth());
    const png_uint_32 height = png_uint_32(bitmap.GetHeight());
    png_set_IHDR(png, info, width, height, 8,
                 bitmap.IsPaletted() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const png_byte* rows = nullptr;
    png_size_t rowBytes = 0;
    if (bitmap.IsPaletted())
    {
        const YColor* palette = bitmap.GetPalette();
        png_color colours[256];
        png_byte alphas[256];
        bool translucent = false;
        for (int i = 0; i < 256; ++i)
        {
            colours[i] = png_color{palette[i].red, palette[i].green, palette[i].blue};
            alphas[i] = palette[i].alpha;
            translucent = translucent || palette[i].alpha < 255;
        }
        png_set_PLTE(png, info, colours, 256);
        if (translucent)
            png_set_tRNS(png, info, alphas, 256, nullptr);
        rows = bitmap.GetIndices();
        rowBytes = width;
    }
    else
    {
        rows = reinterpret_cast<const png_byte*>(bitmap.GetPixels());
        rowBytes = png_size_t(width) * 4;
    }
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y)
        png_write_row(png, rows + png_size_t(y) * rowBytes);
    png_write_end(png, info);
    return true;
}
} // namespace

void YBitmap::SavePNG(YStream& stream) const
{
    if (GetWidth() < 1 || GetHeight() < 1)
        YThrow("Empty image cannot be saved to PNG.");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &SilentError, &SilentWarning);
    if (png == nullptr)
        YThrow("Could not initialize libpng.");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        YThrow("Could not initialize libpng info structure.");
    }
    YPNGWriteState state{&stream, nullptr};
    const bool written = WriteImage(png, info, *this, &state);
    png_destroy_write_struct(&png, &info);
    if (state.failure)
        std::rethrow_exception(state.failure);
    if (!written)
        YThrow("Error loading a PNG file.");
}

void YBitmap::SaveToPNGFile(const YString& path) const
{
    YFileStream file(path, YFileStream::ModeWrite | YFileStream::ModeCreate);
    SavePNG(file);
    file.Close();
}
