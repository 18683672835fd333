// YBZIPStream: decompression of a bzip2 stream read from another stream.
#include "text/codecs/YBZIPStream.h"

#include "core/YException.h"

#include <bzlib.h>

#include <cstring>

// The library's stream record and the input buffer, made by Init and freed by Close.
struct YBZIPStream::State
{
    bz_stream bz;
    char input[4096];
};

YBZIPStream::YBZIPStream() = default;

YBZIPStream::~YBZIPStream()
{
    Close();
}

void YBZIPStream::Init(YStream* inner, bool compress, int32_t)
{
    Close();
    if (compress)
        YThrowNotImplemented("bzip2 compression");
    m_produced = 0;
    m_ended = false;
    if (!inner)
        return;
    auto state = std::make_unique<State>();
    std::memset(&state->bz, 0, sizeof state->bz);
    if (BZ2_bzDecompressInit(&state->bz, 0, 0) != BZ_OK)
        YThrow("Could not initialize inflating.", YException::CodeCannotOpen);
    m_state = std::move(state);
    m_inner = inner;
}

int32_t YBZIPStream::Read(void* buffer, int32_t count)
{
    if (count <= 0 || m_ended)
        return 0;
    if (!m_state)
        YThrowNotImplemented("read from stream");
    bz_stream& bz = m_state->bz;
    bz.next_out = static_cast<char*>(buffer);
    bz.avail_out = unsigned(count);
    for (;;)
    {
        bool inputEnded = false;
        if (bz.avail_in == 0)
        {
            int32_t got = m_inner->Read(m_state->input, int32_t(sizeof m_state->input));
            bz.next_in = m_state->input;
            bz.avail_in = unsigned(got > 0 ? got : 0);
            inputEnded = got <= 0;
        }
        unsigned inBefore = bz.avail_in;
        unsigned outBefore = bz.avail_out;
        int result = BZ2_bzDecompress(&bz);
        uint64_t produced = uint64_t(count) - bz.avail_out;
        if (result < 0 || m_produced + produced > uint64_t(m_outputLimit))
            YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
        if (result == BZ_STREAM_END)
        {
            m_produced += produced;
            m_ended = true;
            return int32_t(produced);
        }
        if (bz.avail_out == 0)
        {
            m_produced += produced;
            return count;
        }
        // No progress: the source ended, or the library can go no further with what it has. Both mean
        // the data stops before its end marker.
        if (bz.avail_in == inBefore && bz.avail_out == outBefore && (inputEnded || inBefore > 0))
            YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
    }
}

void YBZIPStream::Flush()
{
    if (m_inner)
        m_inner->Flush();
}

void YBZIPStream::Close()
{
    if (m_state)
        BZ2_bzDecompressEnd(&m_state->bz);
    m_state.reset();
    m_inner = nullptr;
}
