// YTextReader: reads text lines from a stream through a buffer and a codec.
#include "text/streams/YTextReader.h"

#include "core/YException.h"
#include "text/streams/YStream.h"

#include <cstdlib>
#include <cstring>

// Feeds a codec with bytes from a stream that is not owned here. YTextReader::Attach picks the
// codec, lets it read its header straight from the stream and then sets up the buffer; ReadLine
// hands that buffer to the codec. Valid bytes lie from m_position up to m_count in one block,
// which Attach allocates and Detach frees. Bytes read ahead wait in the buffer, so the stream's
// own position can be beyond the last line returned.
YStreamReadBuffer::~YStreamReadBuffer()
{
    Detach();
}

void YStreamReadBuffer::Attach(YStream* stream, int32_t size)
{
    Detach();
    if (size < 1)
        size = 1;
    // Room for at least one UTF-16 unit, whatever the read size.
    int32_t capacity = size < 4 ? 4 : size;
    m_block = static_cast<uint8_t*>(std::malloc(size_t(capacity)));
    // Detach has already reset the fields, so after this failure the buffer is simply detached.
    if (!m_block)
        YThrow("Out of memory.");
    m_stream = stream;
    m_size = size;
    m_capacity = capacity;
    m_count = 0;
    m_position = 0;
}

void YStreamReadBuffer::Detach()
{
    std::free(m_block);
    m_block = nullptr;
    m_stream = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_count = 0;
    m_position = 0;
}

bool YStreamReadBuffer::TryEnsureData()
{
    if (m_position < m_count)
        return true;
    // Every valid byte has been taken here, so the block can be overwritten; pointers from
    // PeekBytes are stale afterwards.
    int32_t got = m_stream ? m_stream->Read(m_block, m_size) : 0;
    m_position = 0;
    m_count = got > 0 ? got : 0;
    return m_count > 0;
}

bool YStreamReadBuffer::TryEnsureBytes(int32_t n)
{
    if (n > m_capacity)
        n = m_capacity;
    int32_t rest = m_count - m_position;
    if (rest >= n)
        return true;
    // The two ranges can overlap, hence memmove: with 3 bytes left at position 1, they move to 0.
    if (rest > 0 && m_position > 0)
        std::memmove(m_block, m_block + m_position, size_t(rest));
    m_position = 0;
    m_count = rest;
    // Never more than the read size per call, so a reader attached with size 1 takes no byte early.
    while (m_count < n && m_stream)
    {
        int32_t room = m_capacity - m_count;
        int32_t got = m_stream->Read(m_block + m_count, room < m_size ? room : m_size);
        if (got <= 0)
            break;
        m_count += got;
    }
    // When the stream ends early the answer is false, but the bytes gathered so far stay
    // available.
    return m_count >= n;
}

void YStreamReadBuffer::EnsureData()
{
    if (!TryEnsureData())
        YThrowUntranslated("No more data in source stream.", YException::CodeStreamData);
}

void YStreamReadBuffer::EnsureBytes(int32_t n)
{
    if (!TryEnsureBytes(n))
        YThrowUntranslated("No more data in source stream.", YException::CodeStreamData);
}

YTextReader::YTextReader(YStream* stream, const YString& encoding, int32_t bufferSize)
{
    Attach(stream, encoding, bufferSize);
}

void YTextReader::Attach(YStream* stream, const YString& encoding, int32_t bufferSize)
{
    // The lookup comes first, so an unknown name throws while the previous attachment is still
    // intact.
    const YEncoding::Codec& codec = YEncoding::GetCodec(encoding);
    if (stream)
        codec.ReadHeader(*stream);
    m_codec = &codec;
    m_stream = stream;
    m_buffer.Attach(stream, bufferSize);
}

void YTextReader::Detach()
{
    m_stream = nullptr;
    m_codec = nullptr;
    m_buffer.Detach();
}

bool YTextReader::ReadLine(YString& line)
{
    if (!m_codec)
    {
        line.Clear();
        return false;
    }
    return m_codec->ReadLine(m_buffer, line);
}
