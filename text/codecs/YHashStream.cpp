// YHashStream: the generic block collector of digest streams and the digest text.
#include "text/codecs/YHashStream.h"

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"

#include <cstring>

YHashStream::~YHashStream()
{
    delete[] m_block;
}

void YHashStream::SetBlockSize(int32_t size)
{
    // Negative sizes become 0, the one value that means no buffer and makes Write throw.
    if (size < 1)
        size = 0;
    if (size != m_blockSize)
    {
        delete[] m_block;
        m_block = nullptr;
        m_blockSize = size;
        if (size > 0)
            m_block = new uint8_t[size_t(size)];
    }
    m_pending = 0;
}

void YHashStream::Write(const void* bytes, int32_t count)
{
    if (m_blockSize < 1)
        YThrow("Cryptographic hash stream has not been initialized.");
    if (count <= 0)
        return;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    // Keeps m_pending below m_blockSize between calls, as a block is processed as soon as it
    // fills. With size 64, 60 pending and 70 new bytes, pieces of 4 and 64 complete two blocks and
    // 2 bytes stay pending.
    while (count >= m_blockSize - m_pending)
    {
        const int32_t piece = m_blockSize - m_pending;
        std::memcpy(m_block + m_pending, source, size_t(piece));
        source += piece;
        count -= piece;
        ProcessBlock(m_block);
        m_pending = 0;
    }
    std::memcpy(m_block + m_pending, source, size_t(count));
    m_pending += count;
}

void YHashStream::Reset()
{
    m_pending = 0;
}

void YHashStream::Finish()
{
    // With nothing pending no block is processed, so an empty message, or one ending on a block
    // boundary, adds no padding block.
    if (m_pending > 0 && m_block != nullptr)
    {
        std::memset(m_block + m_pending, 0, size_t(m_blockSize - m_pending));
        ProcessBlock(m_block);
    }
    m_pending = 0;
}

void YHashStream::ProcessBlock(const uint8_t*)
{
}

YString YHashStream::GetHashText()
{
    // Does not call Finish; the digest is taken as WriteDigest gives it at this moment.
    YMemoryStream memory;
    WriteDigest(memory);
    return memory.GetHexText(true);
}
