// YZLibStream: zlib compression of the bytes written into another stream, or decompression of its bytes.
#include "text/codecs/YZLibStream.h"

#include "core/YException.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

// The compression record and the two 4096-byte buffers, made by Initialize and freed at the end.
struct YZLibStream::State
{
    z_stream zip;
    // Compressed bytes read from the inner stream and not yet consumed (inflating).
    Bytef input[4096];
    // Compressed bytes produced by one deflate step (deflating).
    Bytef output[4096];
    bool started = false;
};

YZLibStream::YZLibStream() = default;

YZLibStream::~YZLibStream()
{
    try
    {
        Close();
    }
    catch (...)
    {
        // An unfinished deflating stream: the data is incomplete and is dropped.
    }
    ReleaseState();
}

void YZLibStream::ReleaseState() noexcept
{
    if (!m_state)
        return;
    if (m_state->started)
    {
        if (m_mode == ModeDeflate)
            deflateEnd(&m_state->zip);
        else
            inflateEnd(&m_state->zip);
    }
    m_state.reset();
}

void YZLibStream::Initialize(YStream* inner, int32_t mode, int32_t quality)
{
    Close();
    ReleaseState();
    m_mode = mode == ModeDeflate ? ModeDeflate : ModeInflate;
    m_inner = inner;
    m_position = 0;
    if (!inner)
        return;
    m_state = std::make_unique<State>();
    std::memset(&m_state->zip, 0, sizeof m_state->zip);
    if (m_mode == ModeDeflate)
    {
        int level = std::min(std::max((quality - 1) / 10, 0), 9);
        if (deflateInit(&m_state->zip, level) != Z_OK)
        {
            m_state.reset();
            m_inner = nullptr;
            YThrow("Could not initialize deflating.", YException::CodeCannotOpen);
        }
    }
    else if (inflateInit(&m_state->zip) != Z_OK)
    {
        m_state.reset();
        m_inner = nullptr;
        YThrow("Could not initialize inflating.", YException::CodeCannotOpen);
    }
    m_state->started = true;
}

void YZLibStream::Write(const void* bytes, int32_t count)
{
    if (m_mode != ModeDeflate || !m_state)
        YThrowNotImplemented("write to stream");
    if (count <= 0)
        return;
    z_stream& zip = m_state->zip;
    zip.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    zip.avail_in = uInt(count);
    do
    {
        zip.next_out = m_state->output;
        zip.avail_out = uInt(sizeof m_state->output);
        deflate(&zip, Z_NO_FLUSH);
        int32_t produced = int32_t(sizeof m_state->output - zip.avail_out);
        if (produced > 0)
            m_inner->Write(m_state->output, produced);
    } while (zip.avail_out == 0);
    m_position += count;
}

void YZLibStream::Finish()
{
    if (m_mode != ModeDeflate || !m_state)
        YThrowNotImplemented("write to stream");
    z_stream& zip = m_state->zip;
    zip.next_in = nullptr;
    zip.avail_in = 0;
    do
    {
        zip.next_out = m_state->output;
        zip.avail_out = uInt(sizeof m_state->output);
        deflate(&zip, Z_FINISH);
        int32_t produced = int32_t(sizeof m_state->output - zip.avail_out);
        if (produced > 0)
            m_inner->Write(m_state->output, produced);
    } while (zip.avail_out == 0);
    ReleaseState();
}

int32_t YZLibStream::Read(void* buffer, int32_t count)
{
    if (m_mode != ModeInflate || !m_state)
        YThrowNotImplemented("read from stream");
    if (count <= 0)
        return 0;
    z_stream& zip = m_state->zip;
    zip.next_out = static_cast<Bytef*>(buffer);
    zip.avail_out = uInt(count);
    for (;;)
    {
        bool inputEnded = false;
        if (zip.avail_in == 0)
        {
            int32_t got = m_inner->Read(m_state->input, int32_t(sizeof m_state->input));
            zip.next_in = m_state->input;
            zip.avail_in = uInt(got > 0 ? got : 0);
            inputEnded = got <= 0;
        }
        // Even without new input zlib may still finish from the bits it holds: a read after a request
        // that the last bytes filled exactly then sees the end instead of a truncation.
        uInt inBefore = zip.avail_in;
        uInt outBefore = zip.avail_out;
        int result = inflate(&zip, Z_SYNC_FLUSH);
        int64_t produced = int64_t(count) - int64_t(zip.avail_out);
        if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
            result == Z_STREAM_ERROR || m_position + produced > m_outputLimit)
            YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
        if (result == Z_STREAM_END)
        {
            m_position += produced;
            return int32_t(produced);
        }
        if (zip.avail_out == 0)
        {
            m_position += count;
            return count;
        }
        // The compressed data ended before zlib saw its end.
        if (inputEnded)
            YThrow("Source compressed stream has invalid content.", YException::CodeGeneral);
        // zlib had input and room but moved nothing: the data cannot go on.
        if (result == Z_BUF_ERROR && zip.avail_in == inBefore && zip.avail_out == outBefore)
            YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
    }
}

void YZLibStream::Flush()
{
    if (m_inner)
        m_inner->Flush();
}

bool YZLibStream::IsEnd()
{
    return m_inner ? m_inner->IsEnd() : true;
}

void YZLibStream::Close()
{
    if (!m_inner)
        return;
    if (m_mode == ModeDeflate && m_state)
        YThrowUntranslated("ZLIB stream has not been terminated.", YException::CodeStreamData);
    ReleaseState();
    m_inner = nullptr;
}
