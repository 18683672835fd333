// YBitmap::LoadJPEG: reading JPEG images through libjpeg.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "text/streams/YStream.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <exception>

namespace
{
// A progressive image of more scans than this is refused: each scan costs a pass over the whole
// picture, so a small file could otherwise keep the reader busy for minutes.
constexpr int kMaximumScans = 500;

// Everything the library's call-backs reach through the decompressor. Errors long-jump back to
// ReadImage with the library's text in `message`; no C++ exception ever crosses the library.
struct JpegReader
{
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    YStream* stream;
    bool startOfFile;
    // What the stream threw while the library read from it: it passes on once the library has let go.
    std::exception_ptr failure;
    JOCTET buffer[4096];
};

JpegReader& ReaderOf(j_common_ptr cinfo)
{
    return *reinterpret_cast<JpegReader*>(reinterpret_cast<char*>(cinfo->err) - offsetof(JpegReader, errors));
}

void ErrorExit(j_common_ptr cinfo)
{
    JpegReader& reader = ReaderOf(cinfo);
    (*cinfo->err->format_message)(cinfo, reader.message);
    std::longjmp(reader.jump, 1);
}

// Warnings ("Premature end of JPEG file" among them) are not printed into the host's output.
void SilentMessage(j_common_ptr)
{
}

void InitSource(j_decompress_ptr cinfo)
{
    ReaderOf(reinterpret_cast<j_common_ptr>(cinfo)).startOfFile = true;
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    JpegReader& reader = ReaderOf(reinterpret_cast<j_common_ptr>(cinfo));
    int32_t count = 0;
    bool failed = false;
    try
    {
        count = reader.stream->Read(reader.buffer, int32_t(sizeof(reader.buffer)));
    }
    catch (...)
    {
        reader.failure = std::current_exception();
        failed = true;
    }
    // The library's error exits run outside the handler: a long jump must not leave a catch block.
    // The stream's own exception is thrown again after the decompressor is destroyed.
    if (failed)
        ERREXIT(cinfo, JERR_FILE_READ);
    if (count <= 0)
    {
        if (reader.startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // A fake end-of-image marker lets the library finish what it has.
        reader.buffer[0] = JOCTET(0xff);
        reader.buffer[1] = JOCTET(JPEG_EOI);
        count = 2;
    }
    reader.source.next_input_byte = reader.buffer;
    reader.source.bytes_in_buffer = size_t(count);
    reader.startOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr& source = *cinfo->src;
    if (count <= 0)
        return;
    while (size_t(count) > source.bytes_in_buffer)
    {
        count -= long(source.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr)
{
}

void CountScans(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaximumScans)
    {
        JpegReader& reader = ReaderOf(cinfo);
        std::snprintf(reader.message, sizeof(reader.message), "More than %d scans", kMaximumScans);
        std::longjmp(reader.jump, 1);
    }
}

enum class ReadResult
{
    Done,
    LibraryError,
    TooLarge,
};

// The libjpeg part of the reader: nothing with a destructor lives in this frame, so a long jump leaves
// nothing behind. The bitmap's own exceptions (memory) leave it normally.
ReadResult ReadImage(jpeg_decompress_struct& cinfo, JpegReader& reader, YBitmap& bitmap)
{
    if (setjmp(reader.jump) != 0)
        return ReadResult::LibraryError;
    // Destroying a decompressor whose creation failed is safe, so creation happens here too.
    jpeg_create_decompress(&cinfo);
    reader.source.init_source = &InitSource;
    reader.source.fill_input_buffer = &FillInputBuffer;
    reader.source.skip_input_data = &SkipInputData;
    reader.source.resync_to_restart = &jpeg_resync_to_restart;
    reader.source.term_source = &TermSource;
    reader.source.next_input_byte = nullptr;
    reader.source.bytes_in_buffer = 0;
    cinfo.src = &reader.source;
    reader.progress.progress_monitor = &CountScans;
    cinfo.progress = &reader.progress;
    jpeg_read_header(&cinfo, TRUE);
    if (uint64_t(cinfo.image_width) * cinfo.image_height > uint64_t(YBitmap::kMaximumPixels))
        return ReadResult::TooLarge;
    // Grey, RGB and YCbCr all come out as RGB; CMYK and YCCK fail through the library's own error.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3)
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    const JDIMENSION width = cinfo.output_width;
    bitmap.SetSize({int(width), int(cinfo.output_height)});
    JSAMPARRAY line =
        (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * 3, 1);
    YColor* pixels = bitmap.GetPixels();
    while (cinfo.output_scanline < cinfo.output_height)
    {
        const JDIMENSION y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, line, 1) != 1)
            ERREXIT(&cinfo, JERR_FILE_READ);
        YColor* row = pixels + size_t(y) * width;
        const JSAMPLE* in = line[0];
        for (JDIMENSION x = 0; x < width; ++x)
            row[x] = YColor(in[3 * x], in[3 * x + 1], in[3 * x + 2], 255);
    }
    jpeg_finish_decompress(&cinfo);
    return ReadResult::Done;
}
} // namespace

void YBitmap::LoadJPEG(YStream& stream)
{
    Free();
    jpeg_decompress_struct cinfo{};
    JpegReader reader{};
    cinfo.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = &ErrorExit;
    reader.errors.output_message = &SilentMessage;
    reader.message[0] = '\0';
    reader.stream = &stream;
    reader.startOfFile = true;

    ReadResult result;
    try
    {
        result = ReadImage(cinfo, reader, *this);
    }
    catch (...)
    {
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);
    if (reader.failure)
        std::rethrow_exception(reader.failure);
    if (result == ReadResult::TooLarge)
        YThrow("Out of memory.");
    if (result == ReadResult::LibraryError)
        YThrowFormatted("Error loading JPEG file - {0}", YException::CodeGeneral, reader.message);
    SetChanged(true);
}
