// YBufferingStream: block collection and hand-out, the default block processor and the CBC processor.
#include "text/streams/YBufferingStream.h"

#include "core/YException.h"

#include <algorithm>
#include <cstring>

// --- Default processor -----------------------------------------------------------------------------------

YBufferingStream::BlockModificationProcessor::~BlockModificationProcessor() = default;

void YBufferingStream::BlockModificationProcessor::Initialize(int32_t plainSize, int32_t encodedSize)
{
    m_plainSize = plainSize;
    m_encodedSize = encodedSize;
}

bool YBufferingStream::BlockModificationProcessor::BeforeEncode(uint8_t* block, int32_t& length)
{
    // With a plain size of 16 and a length of 5, bytes 5 to 15 are cleared, which removes what an
    // earlier block left there. A negative length clears the whole block.
    if (length < m_plainSize)
        std::memset(block + std::max(length, int32_t(0)), 0,
                    size_t(m_plainSize - std::max(length, int32_t(0))));
    return true;
}

int32_t YBufferingStream::BlockModificationProcessor::AfterEncode(uint8_t*)
{
    return m_encodedSize;
}

bool YBufferingStream::BlockModificationProcessor::BeforeDecode(uint8_t*, int32_t&)
{
    return true;
}

int32_t YBufferingStream::BlockModificationProcessor::AfterDecode(uint8_t*)
{
    return m_plainSize;
}

// --- CBC processor ---------------------------------------------------------------------------------------

YBufferingStream::CBCBlockModification::~CBCBlockModification() = default;

void YBufferingStream::CBCBlockModification::Initialize(int32_t plainSize, int32_t encodedSize)
{
    BlockModificationProcessor::Initialize(plainSize, encodedSize);
    // Only bytes that both blocks have can be chained: sizes 8 and 12 give 8. This also keeps the
    // copies and XOR loops below inside either block.
    m_vectorLength = std::max(std::min(plainSize, encodedSize), int32_t(0));
    // Zeros restart the chain, so the writer and the reader must both initialise at the start of
    // the same data.
    m_saved.assign(size_t(m_vectorLength), 0);
    m_vector.assign(size_t(m_vectorLength), 0);
    m_lastLength = 0;
}

bool YBufferingStream::CBCBlockModification::BeforeEncode(uint8_t* block, int32_t& length)
{
    m_lastLength = length;
    if (length >= m_plainSize)
    {
        // Saved before the XOR changes the block: a short last block is masked with plain bytes,
        // which the reader also holds once it has decoded this block.
        std::memcpy(m_saved.data(), block, size_t(m_vectorLength));
        for (int32_t i = 0; i < m_vectorLength; ++i)
            block[i] ^= m_vector[size_t(i)];
        return true;
    }
    // A short last block is only masked with the previous plain block: it stays as long as it is.
    const int32_t n = std::clamp(length, int32_t(0), m_vectorLength);
    for (int32_t i = 0; i < n; ++i)
        block[i] ^= m_saved[size_t(i)];
    return false;
}

int32_t YBufferingStream::CBCBlockModification::AfterEncode(uint8_t* block)
{
    std::memcpy(m_vector.data(), block, size_t(m_vectorLength));
    return m_encodedSize;
}

bool YBufferingStream::CBCBlockModification::BeforeDecode(uint8_t* block, int32_t& length)
{
    m_lastLength = length;
    if (length >= m_encodedSize)
    {
        // AfterDecode is given only the decoded block, yet the next block needs these encoded
        // bytes as its vector, so they are kept here.
        std::memcpy(m_saved.data(), block, size_t(m_vectorLength));
        return true;
    }
    const int32_t n = std::clamp(length, int32_t(0), m_vectorLength);
    // By now AfterDecode has put the previous plain block into m_saved, so the same XOR that
    // masked the short block on writing takes the mask off.
    for (int32_t i = 0; i < n; ++i)
        block[i] ^= m_saved[size_t(i)];
    return false;
}

// Undoes the chaining and moves both vectors on by one block; it relies on BeforeDecode having
// filled m_saved for this same block. With a vector byte of 0x0F, a decoded byte of 0x4E gives the
// plain byte 0x41.
int32_t YBufferingStream::CBCBlockModification::AfterDecode(uint8_t* block)
{
    for (int32_t i = 0; i < m_vectorLength; ++i)
    {
        // Read before m_saved is overwritten below: the encoded byte becomes the vector for the
        // next block, while the plain byte takes its place in case a short block follows.
        const uint8_t encoded = m_saved[size_t(i)];
        const uint8_t plain = uint8_t(block[i] ^ m_vector[size_t(i)]);
        block[i] = plain;
        m_vector[size_t(i)] = encoded;
        m_saved[size_t(i)] = plain;
    }
    return m_plainSize;
}

// --- Stream ----------------------------------------------------------------------------------------------

YBufferingStream::YBufferingStream(YStream* inner, int32_t mode)
    : m_mode(mode)
    , m_inner(inner)
{
}

// The derived part is already gone when this runs, so EncodeBlock can no longer be reached;
// collected bytes have to be flushed earlier.
YBufferingStream::~YBufferingStream() = default;

void YBufferingStream::SetBlockProcessor(BlockModificationProcessor* processor)
{
    // The pointer is released with delete, so it must come from new. Chaining state lives in the
    // processor, so a change in mid-stream starts a new chain.
    m_processor.reset(processor != nullptr ? processor : new BlockModificationProcessor());
    if (!m_plain.empty() && !m_encoded.empty())
        m_processor->Initialize(GetPlainBlockSize(), GetEncodedBlockSize());
}

void YBufferingStream::SetBlockSizes(int32_t plainSize, int32_t encodedSize)
{
    // Bytes collected but not yet written are dropped here, so a writer calls FlushBlock before it
    // changes the sizes.
    m_plain.assign(size_t(std::max(plainSize, int32_t(0))), 0);
    m_encoded.assign(size_t(std::max(encodedSize, int32_t(0))), 0);
    m_plainPosition = 0;
    m_plainLength = 0;
    m_rawPosition = 0;
    m_rawLength = 0;
    if (!m_processor)
        m_processor.reset(new BlockModificationProcessor());
    m_processor->Initialize(GetPlainBlockSize(), GetEncodedBlockSize());
}

void YBufferingStream::CheckInitialized() const
{
    // Passing this check also means that a processor exists: only SetBlockSizes gives the blocks a
    // size, and it makes a processor when there is none.
    if (m_plain.empty() || m_encoded.empty())
        YThrow("Buffering stream has not been initialized.", YException::CodeNotInitialized);
}

void YBufferingStream::EncodeAndWrite()
{
    EncodeBlock(m_plain.data(), m_encoded.data());
    // The processor's answer is limited to the encoded block, so a larger one cannot make the
    // inner stream read past its end.
    const int32_t n =
        std::clamp(m_processor->AfterEncode(m_encoded.data()), int32_t(0), GetEncodedBlockSize());
    if (n > 0)
        m_inner->Write(m_encoded.data(), n);
}

void YBufferingStream::Write(const void* bytes, int32_t count)
{
    CheckInitialized();
    if (count <= 0)
        return;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    const int32_t plainSize = GetPlainBlockSize();
    // A block is written as soon as it is full, so fewer bytes than a block are left after the
    // loop. With 16-byte blocks and 10 bytes collected, a Write of 30 completes one block with 6
    // bytes, fills another with 16 and keeps 8.
    while (count >= plainSize - m_plainPosition)
    {
        const int32_t piece = plainSize - m_plainPosition;
        std::memcpy(m_plain.data() + m_plainPosition, source, size_t(piece));
        source += piece;
        count -= piece;
        int32_t length = plainSize;
        if (m_processor->BeforeEncode(m_plain.data(), length))
            EncodeAndWrite();
        else if (length > 0)
            m_inner->Write(m_plain.data(), std::min(length, plainSize));
        m_plainPosition = 0;
    }
    if (count > 0)
    {
        std::memcpy(m_plain.data() + m_plainPosition, source, size_t(count));
        m_plainPosition += count;
    }
}

void YBufferingStream::FlushBlock()
{
    if (m_plainPosition <= 0 || m_plain.empty())
        return;
    int32_t length = m_plainPosition;
    // Cleared before the processor and the inner stream are called: if either throws, a second
    // flush does not run the same bytes through the processor again.
    m_plainPosition = 0;
    if (m_processor->BeforeEncode(m_plain.data(), length))
        EncodeAndWrite();
    else if (length > 0)
        m_inner->Write(m_plain.data(), std::min(length, GetPlainBlockSize()));
}

int32_t YBufferingStream::Read(void* buffer, int32_t count)
{
    CheckInitialized();
    if (count < 1)
        return 0;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    int32_t done = 0;

    // What is left of the current decoded block, then of a block passed through as it was.
    int32_t take = std::min(m_plainLength - m_plainPosition, count);
    if (take > 0)
    {
        std::memcpy(target, m_plain.data() + m_plainPosition, size_t(take));
        m_plainPosition += take;
        done += take;
        if (done == count)
            return count;
    }
    // Reached only when the decoded block is used up, so nothing unread is forgotten.
    m_plainPosition = 0;
    m_plainLength = 0;
    take = std::min(m_rawLength - m_rawPosition, count - done);
    if (take > 0)
    {
        std::memcpy(target + done, m_encoded.data() + m_rawPosition, size_t(take));
        m_rawPosition += take;
        done += take;
        if (done == count)
            return count;
    }
    m_rawPosition = 0;
    m_rawLength = 0;

    const int32_t encodedSize = GetEncodedBlockSize();
    const int32_t plainSize = GetPlainBlockSize();
    // A new block is fetched only when everything held has been handed out. With 16-byte blocks, a
    // Read of 20 takes 16 bytes from the first and 4 from the second; m_plainPosition stays at 4,
    // and the next Read starts with the other 12.
    while (done < count)
    {
        const int32_t got = m_inner->Read(m_encoded.data(), encodedSize);
        if (got <= 0)
            break;
        const int32_t read = std::min(got, encodedSize);
        // Clears what the previous block left behind the bytes just read, so a short block that is
        // still decoded does not depend on old data.
        if (read < encodedSize)
            std::memset(m_encoded.data() + read, 0, size_t(encodedSize - read));
        int32_t length = read;
        if (m_processor->BeforeDecode(m_encoded.data(), length))
        {
            DecodeBlock(m_encoded.data(), m_plain.data());
            m_plainLength = std::clamp(m_processor->AfterDecode(m_plain.data()), int32_t(0), plainSize);
            take = std::min(m_plainLength, count - done);
            std::memcpy(target + done, m_plain.data(), size_t(take));
            m_plainPosition = take;
        }
        else
        {
            // A block passed through stays in the encoded buffer, so it has its own position and
            // length; what the caller did not take is handed out at the top of the next Read.
            m_rawLength = std::clamp(length, int32_t(0), encodedSize);
            take = std::min(m_rawLength, count - done);
            std::memcpy(target + done, m_encoded.data(), size_t(take));
            m_rawPosition = take;
        }
        done += take;
        // A short read is the end of the inner data: asking again could block on a live stream.
        if (read < encodedSize)
            break;
    }
    return done;
}
