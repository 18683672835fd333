// YTextWriter: writes text in a named encoding to a stream through a 1024-byte buffer.
#pragma once

#include "text/strings/YEncoding.h"
#include "text/strings/YString.h"

#include <cstdint>

class YStream;

// The write buffer of a YTextWriter: encoded bytes waiting for the stream. Codecs put their bytes into
// it; the pending bytes reach the stream when the block fills, on Flush or Detach, and when the buffer is
// destroyed (a failure then is swallowed; call Flush to see it). One thread at a time.
class YStreamWriteBuffer
{
public:
    static constexpr int32_t kCapacity = 1024;

    YStreamWriteBuffer() = default;
    // Writes the pending bytes, then frees the block.
    ~YStreamWriteBuffer();
    YStreamWriteBuffer(const YStreamWriteBuffer&) = delete;
    YStreamWriteBuffer& operator=(const YStreamWriteBuffer&) = delete;

    // Sets the stream and an empty block of kCapacity bytes.
    void Attach(YStream* stream);
    // Writes the pending bytes and forgets the stream.
    void Detach();
    // Writes the pending bytes to the stream.
    void Flush();

    // Puts one byte, writing the pending bytes first when the block is full.
    void Put(uint8_t byte)
    {
        if (m_pending >= kCapacity)
            Flush();
        m_block[m_pending++] = byte;
    }
    // Puts `count` units below 0x80 (UTF-16 units or 8-bit characters) as one byte each, writing the
    // pending bytes whenever the block is full.
    template <typename TUnit>
    void PutASCII(const TUnit* units, int32_t count)
    {
        while (count > 0)
        {
            if (m_pending >= kCapacity)
                Flush();
            const int32_t n = count < kCapacity - m_pending ? count : kCapacity - m_pending;
            for (int32_t i = 0; i < n; ++i)
                m_block[m_pending + i] = uint8_t(units[i]);
            m_pending += n;
            units += n;
            count -= n;
        }
    }
    // Makes room for n bytes in a row (n at most kCapacity).
    void Reserve(int32_t n)
    {
        if (kCapacity - m_pending < n)
            Flush();
    }
    // Makes room for n bytes in a row (n at most kCapacity) and returns where they go; they count as
    // put once Commit takes them (bytes written there and not committed are overwritten later).
    uint8_t* Claim(int32_t n)
    {
        Reserve(n);
        return m_block + m_pending;
    }
    // Takes n bytes written at the place Claim returned (n at most what was claimed).
    void Commit(int32_t n) { m_pending += n; }

    YStream* GetStream() const { return m_stream; }
    int32_t GetPending() const { return m_pending; }

private:
    YStream* m_stream = nullptr;
    uint8_t m_block[kCapacity];
    int32_t m_pending = 0;
};

// Writes text in a named encoding to a stream it does not own. One thread at a time; not for the audio
// thread.
class YTextWriter
{
public:
    // Empty: no stream, no codec.
    YTextWriter() = default;
    // Attach(stream, encoding).
    YTextWriter(YStream* stream, const YString& encoding);
    // Detach (pending bytes written; a failure then is swallowed).
    ~YTextWriter();
    YTextWriter(const YTextWriter&) = delete;
    YTextWriter& operator=(const YTextWriter&) = delete;

    // Takes the codec of the encoding name (unknown names throw), lets it write its header directly to
    // the stream, and sets an empty write buffer.
    void Attach(YStream* stream, const YString& encoding);
    // Writes the pending bytes, forgets stream and codec.
    void Detach();

    // The text through the codec; nothing while detached.
    void WriteString(const YString& text)
    {
        if (m_codec)
            m_codec->WriteString(m_buffer, text);
    }
    // The text and "\n" through the codec; nothing while detached.
    void WriteLine(const YString& text)
    {
        if (m_codec)
            m_codec->WriteLine(m_buffer, text);
    }
    // Writes the pending bytes to the stream.
    void Flush() { m_buffer.Flush(); }

    YStream* GetStream() const { return m_stream; }
    YStreamWriteBuffer& GetBuffer() { return m_buffer; }
    const YEncoding::Codec* GetCodec() const { return m_codec; }

private:
    YStream* m_stream = nullptr;
    YStreamWriteBuffer m_buffer;
    const YEncoding::Codec* m_codec = nullptr;
};
