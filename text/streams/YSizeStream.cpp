// YSizeStream: a window of a fixed size over another stream.
#include "text/streams/YSizeStream.h"

#include "core/YException.h"

#include <algorithm>
#include <cstdint>

YSizeStream::YSizeStream(YStream* inner, int64_t size, bool ownsInner)
    : m_inner(inner)
    , m_ownsInner(ownsInner)
    , m_size(size < 0 ? 0 : size)
{
    // The base is taken once and never changes; without an inner stream it stays 0.
    if (m_inner)
        m_base = m_inner->GetPosition();
}

YSizeStream::~YSizeStream()
{
    if (m_ownsInner)
        delete m_inner;
}

void YSizeStream::Write(const void* bytes, int32_t count)
{
    if (!m_inner)
        YThrowNotImplemented("write to stream");
    if (count <= 0)
        return;
    // The minimum is formed in 64 bits and cannot exceed count, so the cast loses nothing. With
    // size 100, position 90 and count 25, 10 bytes are written, the position becomes 100 and the
    // call then throws.
    int32_t fits = int32_t(std::min<int64_t>(count, m_size - m_position));
    if (fits > 0)
    {
        m_inner->Write(bytes, fits);
        m_position += fits;
    }
    if (fits < count)
        YThrow("The stream cannot be written, because its size is out of range.", YException::CodeStreamData);
}

int32_t YSizeStream::Read(void* buffer, int32_t count)
{
    if (!m_inner || count <= 0)
        return 0;
    int32_t wanted = int32_t(std::min<int64_t>(count, m_size - m_position));
    // At the end of the window the inner stream is not touched, even if it holds more data.
    if (wanted <= 0)
        return 0;
    int32_t got = m_inner->Read(buffer, wanted);
    // The position advances only by what was delivered; a negative result is passed on unchanged.
    if (got > 0)
        m_position += got;
    return got;
}

int64_t YSizeStream::Seek(int64_t offset, int32_t origin)
{
    int64_t target = GetSeekTarget(offset, origin, m_position, m_size);
    // With base 50 and size 100, target 130 is clamped to 100 and the inner stream is sent to 150.
    m_position = std::clamp<int64_t>(target, 0, m_size);
    if (!m_inner)
        return m_position;
    return m_inner->Seek(m_base + m_position, SeekBegin);
}

void YSizeStream::Flush()
{
    if (m_inner)
        m_inner->Flush();
}
