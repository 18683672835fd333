// YHashStream: the base of write-only streams that digest what is written to them.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>

// A write-only stream that digests its bytes. The base offers a generic block collector (a block size
// set by the derived class; each full block goes to ProcessBlock); derived digests may replace Write.
// Calling order: construct (or Reset), Write any number of times, Finish once, then WriteDigest or
// GetHashText. Reading, seeking and the other stream operations are not provided. One thread at a time.
class YHashStream : public YStream
{
public:
    ~YHashStream() override;

    YHashStream(const YHashStream&) = delete;
    YHashStream& operator=(const YHashStream&) = delete;

    // Generic collector: copies the bytes into the block buffer, processing each full block. A block
    // size below 1 throws "Cryptographic hash stream has not been initialized." (code 0).
    void Write(const void* bytes, int32_t count) override;
    // Starts a new message (no bytes pending).
    virtual void Reset();
    // Ends the message. Generic: processes a non-empty pending block padded with zero bytes.
    virtual void Finish();
    // Writes the finished digest's bytes to a stream.
    virtual void WriteDigest(YStream& stream) = 0;
    // Bytes of the digest.
    virtual int32_t GetDigestSize() = 0;

    // The finished digest as upper-case hexadecimal text, two digits per byte.
    YString GetHashText();

protected:
    YHashStream() = default;

    // Sets the generic collector's block size (a size below 1: no buffer); pending bytes are dropped.
    void SetBlockSize(int32_t size);
    // Digests one full block of the block size. Base: nothing.
    virtual void ProcessBlock(const uint8_t* block);

private:
    int32_t m_blockSize = 0;
    int32_t m_pending = 0;
    uint8_t* m_block = nullptr;
};
