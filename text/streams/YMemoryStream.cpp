// YMemoryStream: a growable block of bytes in memory read and written as a stream.
#include "text/streams/YMemoryStream.h"

#include "core/YException.h"

#include <algorithm>
#include <cstring>

namespace
{
// The next power of two of n; n itself below 3.
int64_t NextPowerOfTwo(int64_t n)
{
    if (n < 3)
        return n;
    // Doubling stops at the first power not below n: 5 gives 8, and 8 stays 8. The 64-bit type
    // matters, because an n just under 2^31 gives 2^31, which no int32_t can hold; GrowTo caps
    // that result.
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// The largest int32_t, since size, position and capacity are all kept in that type.
constexpr int64_t kMaxSize = 0x7fffffff;
} // namespace

YMemoryStream::YMemoryStream() = default;

YMemoryStream::~YMemoryStream() = default;

void YMemoryStream::GrowTo(int32_t n)
{
    int32_t capacity = m_storage.GetSize();
    // No resize is needed here, but callers still rely on getting private storage, so
    // GetWritableBytes is called only for its copying effect.
    if (capacity == n)
    {
        if (m_storage.GetReferenceCount() > 1 || m_storage.IsAttached())
            m_storage.GetWritableBytes();
        return;
    }
    // Starting empty, n = 5 gives capacity 5; then n = 6 gives 8 and n = 9 gives 16. A smaller n
    // keeps the present capacity, so this step never shrinks the storage; Compact does that.
    int64_t wanted = capacity == 0 ? n : std::max<int64_t>(capacity, NextPowerOfTwo(n));
    if (wanted > kMaxSize)
        wanted = kMaxSize;
    // YBuffer::SetSize copies a shared or attached record into a private owned one first.
    m_storage.SetSize(int32_t(wanted));
}

void YMemoryStream::Write(const void* bytes, int32_t count)
{
    if (count < 0)
        YThrowUntranslated("Trying to write a block of negative size.");
    if (count == 0)
        return;
    // The sum is formed in 64 bits, so a position near the limit plus count cannot wrap before the
    // check against kMaxSize.
    int64_t end = int64_t(m_position) + count;
    if (end > kMaxSize)
        YThrow("Out of memory.");
    // Taking the larger of size and end matters because Reserve clamps the size to its argument:
    // passing only the end of a write in the middle could cut off the data behind it.
    int64_t needed = std::max<int64_t>(m_size, end);
    if (needed > m_storage.GetSize())
        Reserve(int32_t(needed));
    char* data = static_cast<char*>(m_storage.GetWritableBytes());
    std::memmove(data + m_position, bytes, size_t(count));
    m_position = int32_t(end);
    if (m_position > m_size)
        m_size = m_position;
}

int32_t YMemoryStream::Read(void* buffer, int32_t count)
{
    if (count < 0)
        YThrowUntranslated("Trying to read a block of negative size.");
    // Never negative: every method that changes the size or the position keeps the position at or
    // below the size.
    int32_t available = m_size - m_position;
    int32_t n = count < available ? count : available;
    if (n <= 0)
        return 0;
    std::memcpy(buffer, static_cast<const char*>(m_storage.GetBytes()) + m_position, size_t(n));
    m_position += n;
    return n;
}

int32_t YMemoryStream::ReadLine(char* buffer, int32_t size)
{
    if (size < 0)
        YThrowUntranslated("Trying to read a string of negative size.");
    if (size == 0)
        return LineComplete;
    if (size == 1)
    {
        buffer[0] = 0;
        return LineBufferFull;
    }
    if (m_position >= m_size)
    {
        buffer[0] = 0;
        return LineEndOfStream;
    }
    // The pointer may be held through the loop because nothing below changes the storage; only the
    // position moves.
    const char* data = static_cast<const char*>(m_storage.GetBytes());
    int32_t stored = 0;
    while (m_position < m_size)
    {
        char byte = data[m_position++];
        // Every carriage return is dropped, not just one before a line feed, so "a\rb\n" is read
        // as "ab".
        if (byte == '\r')
            continue;
        if (byte == '\n')
        {
            buffer[stored] = 0;
            return LineComplete;
        }
        buffer[stored++] = byte;
        // One place is kept for the terminator. With size 4, "abc\r\n" fills the buffer and still
        // answers LineComplete, while "abcd" answers LineBufferFull with the position on 'd', so
        // the next call continues the same line.
        if (stored == size - 1)
        {
            buffer[stored] = 0;
            // A line that fills the buffer exactly is complete when its end follows at once.
            int32_t next = m_position;
            // The look-ahead runs on a copy of the position, which is stored back only if the line
            // proves to be complete.
            while (next < m_size && data[next] == '\r')
                ++next;
            if (next >= m_size)
            {
                m_position = next;
                return LineComplete;
            }
            if (data[next] == '\n')
            {
                m_position = next + 1;
                return LineComplete;
            }
            return LineBufferFull;
        }
    }
    // The data ran out without a line feed, and what was gathered counts as a full line. The next
    // call finds the position at the size and answers LineEndOfStream.
    buffer[stored] = 0;
    return LineComplete;
}

int64_t YMemoryStream::Seek(int64_t offset, int32_t origin)
{
    int64_t target;
    switch (origin)
    {
    case SeekBegin:
        target = offset;
        break;
    case SeekCurrent:
        target = m_position + offset;
        break;
    case SeekEnd:
        target = m_size + offset;
        break;
    default:
        YThrowUntranslated("Invalid seek origin.", YException::CodeBadEnumeration);
    }
    if (target < 0)
        target = 0;
    if (target > m_size)
        target = m_size;
    m_position = int32_t(target);
    return target;
}

void* YMemoryStream::GetCurrentData()
{
    char* data = static_cast<char*>(m_storage.GetWritableBytes());
    return data ? data + m_position : nullptr;
}

YBuffer YMemoryStream::GetBuffer() const
{
    if (m_storage.GetSize() == m_size)
        return m_storage;
    return YBuffer(m_storage.GetBytes(), m_size);
}

void YMemoryStream::Reset()
{
    m_storage = YBuffer();
    m_size = 0;
    m_position = 0;
}

void YMemoryStream::Attach(const void* bytes, int32_t count)
{
    m_storage = YBuffer();
    m_storage.Attach(bytes, count < 0 ? 0 : count);
    m_size = m_storage.GetSize();
    m_position = 0;
}

void YMemoryStream::SetBuffer(const YBuffer& buffer)
{
    m_storage = buffer;
    m_size = buffer.GetSize();
    m_position = 0;
}

void YMemoryStream::SetSize(int32_t n)
{
    if (n < 0)
        n = 0;
    GrowTo(n);
    m_size = n;
    if (m_position > n)
        m_position = n;
}

void YMemoryStream::Reserve(int32_t n)
{
    if (n < 0)
        n = 0;
    GrowTo(n);
    // The size is only ever lowered here; Write raises it itself once the bytes are in place.
    if (m_size > n)
        m_size = n;
    if (m_position > n)
        m_position = n;
}

void YMemoryStream::Compact()
{
    if (m_size == 0)
    {
        Reset();
        return;
    }
    if (m_storage.GetSize() != m_size)
        m_storage.SetSize(m_size);
}
