// YTextReader: reads text lines from a stream through a buffer and a codec.
#pragma once

#include "text/strings/YEncoding.h"
#include "text/strings/YString.h"

#include <cstdint>

class YStream;

// The read buffer of a YTextReader: the bytes taken from the stream and not yet decoded. Codecs take
// their bytes from it. One thread at a time.
class YStreamReadBuffer
{
public:
    YStreamReadBuffer() = default;
    ~YStreamReadBuffer();
    YStreamReadBuffer(const YStreamReadBuffer&) = delete;
    YStreamReadBuffer& operator=(const YStreamReadBuffer&) = delete;

    // Sets the stream and a block for reads of `size` bytes (at least 1) with no valid bytes.
    void Attach(YStream* stream, int32_t size);
    // Forgets the stream and frees the block.
    void Detach();

    // When every valid byte has been taken, reads up to the block size from the stream (the read
    // position returns to 0); a read that returns nothing throws "No more data in source stream."
    // (code 256).
    void EnsureData();
    // When fewer than n valid bytes are left (n at most 4 or the read size), moves the rest to the
    // start and fills up from the stream (same failure when the stream ends first).
    void EnsureBytes(int32_t n);
    // EnsureData and EnsureBytes without the failure: false when the stream has no more data.
    bool TryEnsureData();
    bool TryEnsureBytes(int32_t n);
    // The next valid byte (EnsureData or EnsureBytes first).
    uint8_t TakeByte() { return m_block[m_position++]; }
    // The valid bytes not yet taken (GetAvailable of them), for a reader that scans them in place.
    const uint8_t* PeekBytes() const { return m_block + m_position; }
    // Takes n of the valid bytes (at most GetAvailable).
    void SkipBytes(int32_t n) { m_position += n; }

    YStream* GetStream() const { return m_stream; }
    // Valid bytes not yet taken.
    int32_t GetAvailable() const { return m_count - m_position; }

private:
    YStream* m_stream = nullptr;
    uint8_t* m_block = nullptr;
    // Bytes asked of the stream per read, and the block's size (at least 4).
    int32_t m_size = 0;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    int32_t m_position = 0;
};

// Reads lines of text in a named encoding from a stream it does not own. The codec may be changed while
// reading (a document naming its encoding). One thread at a time; not for the audio thread.
class YTextReader
{
public:
    // Empty: no stream, no codec.
    YTextReader() = default;
    // Attach(stream, encoding, bufferSize).
    YTextReader(YStream* stream, const YString& encoding, int32_t bufferSize);
    YTextReader(const YTextReader&) = delete;
    YTextReader& operator=(const YTextReader&) = delete;

    // Takes the codec of the encoding name (unknown names throw, see YEncoding::GetCodec), lets it read
    // its header directly from the stream, then sets a buffer of bufferSize bytes with no valid bytes.
    void Attach(YStream* stream, const YString& encoding, int32_t bufferSize);
    // Forgets the stream and the codec and frees the buffer.
    void Detach();

    // The next line through the codec; false at the end of the data with nothing read.
    bool ReadLine(YString& line);

    // See YStreamReadBuffer.
    void EnsureData() { m_buffer.EnsureData(); }
    void EnsureBytes(int32_t n) { m_buffer.EnsureBytes(n); }

    YStream* GetStream() const { return m_stream; }
    YStreamReadBuffer& GetBuffer() { return m_buffer; }
    // The codec, null when detached.
    const YEncoding::Codec* GetCodec() const { return m_codec; }
    // Switches the codec for the bytes read from now on (the header is not read again).
    void SetCodec(const YEncoding::Codec& codec) { m_codec = &codec; }

private:
    YStream* m_stream = nullptr;
    YStreamReadBuffer m_buffer;
    const YEncoding::Codec* m_codec = nullptr;
};
