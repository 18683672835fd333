// YTextWriter: writes text in a named encoding to a stream through a 1024-byte buffer.
#include "text/streams/YTextWriter.h"

#include "text/streams/YStream.h"

YStreamWriteBuffer::~YStreamWriteBuffer()
{
    try
    {
        Flush();
    }
    catch (...)
    {
    }
}

void YStreamWriteBuffer::Attach(YStream* stream)
{
    m_stream = stream;
    m_pending = 0;
}

void YStreamWriteBuffer::Detach()
{
    Flush();
    m_stream = nullptr;
}

void YStreamWriteBuffer::Flush()
{
    if (m_pending == 0)
        return;
    int32_t pending = m_pending;
    // The bytes count as handed over even when the stream fails, so a failure is reported once.
    m_pending = 0;
    if (m_stream)
        m_stream->Write(m_block, pending);
}

YTextWriter::YTextWriter(YStream* stream, const YString& encoding)
{
    Attach(stream, encoding);
}

YTextWriter::~YTextWriter()
{
    try
    {
        Detach();
    }
    catch (...)
    {
    }
}

void YTextWriter::Attach(YStream* stream, const YString& encoding)
{
    const YEncoding::Codec& codec = YEncoding::GetCodec(encoding);
    if (m_stream)
        Detach();
    if (stream)
        codec.WriteHeader(*stream);
    m_codec = &codec;
    m_stream = stream;
    m_buffer.Attach(stream);
}

void YTextWriter::Detach()
{
    m_buffer.Detach();
    m_stream = nullptr;
    m_codec = nullptr;
}
