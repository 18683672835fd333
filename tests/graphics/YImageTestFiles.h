// Test support: PNG, JPEG and TGA files made in memory with libpng's and libjpeg's encoders and by hand.
#pragma once

#include "graphics/YBitmap.h"
#include "text/streams/YMemoryStream.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// One PNG of the given header, written row by row as given (rows already packed to the bit depth, in
// PNG byte order); the palette and its transparency when not empty.
struct YPngLayout
{
    uint32_t width = 1;
    uint32_t height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    std::vector<std::string> rows = {};
    std::vector<png_color> palette = {};
    std::vector<png_byte> transparency = {};
};

inline std::string YPngFile(const YPngLayout& layout)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.transparency.empty())
        png_set_tRNS(png, info, layout.transparency.data(), int(layout.transparency.size()), nullptr);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (const std::string& row : layout.rows)
            png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// One JPEG of `components` samples per pixel (1 grey, 3 RGB, 4 CMYK) from the interleaved samples;
// progressive with the library's simple script, or with `scans` of our own.
inline std::string YJpegFile(int width, int height, int components, const std::vector<uint8_t>& samples,
                             bool progressive = false, const std::vector<jpeg_scan_info>* scans = nullptr)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // No chroma subsampling, so that flat colours come back nearly exact.
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&cinfo);
    if (scans != nullptr)
    {
        cinfo.scan_info = scans->data();
        cinfo.num_scans = int(scans->size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row =
            const_cast<JSAMPROW>(samples.data() + size_t(cinfo.next_scanline) * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// A TGA header: colour map type and image type, colour map length and entry size, width, height, pixel
// depth and descriptor; then the given ID field.
inline std::string YTgaHeader(int mapType, int imageType, int mapLength, int mapEntryBits, int width,
                              int height, int depth, int descriptor, const std::string& id = std::string())
{
    std::string h(18, '\0');
    h[0] = char(id.size());
    h[1] = char(mapType);
    h[2] = char(imageType);
    h[5] = char(mapLength & 0xff);
    h[6] = char((mapLength >> 8) & 0xff);
    h[7] = char(mapEntryBits);
    h[12] = char(width & 0xff);
    h[13] = char((width >> 8) & 0xff);
    h[14] = char(height & 0xff);
    h[15] = char((height >> 8) & 0xff);
    h[16] = char(depth);
    h[17] = char(descriptor);
    return h + id;
}

// Loads bytes through one reader of the bitmap.
template <typename TReader>
void YLoadImageBytes(YBitmap& bitmap, const std::string& bytes, TReader reader)
{
    YMemoryStream stream;
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    (bitmap.*reader)(stream);
}
