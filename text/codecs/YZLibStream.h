// YZLibStream: zlib compression of the bytes written into another stream, or decompression of its bytes.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>
#include <memory>

// Deflates what is written into an inner stream, or inflates the inner stream's bytes as they are read
// (the zlib format of RFC 1950 around deflate data, zlib's default window and memory settings). Built
// detached on the stack, attached by Initialize; never owns the inner stream. Writing: Initialize(inner,
// ModeDeflate, quality), Write ..., Finish, then Close or destruction. Reading: Initialize(inner,
// ModeInflate), Read until it returns fewer bytes than asked, then Close or destruction.
// Inflated data is untrusted: the total output is capped (SetOutputLimit), and passing the cap fails
// like damaged data, so a small "bomb" cannot exhaust memory. Seek is the forward-reading one of
// YStream; Truncate and GetSize are not provided. One thread at a time; not for the audio thread.
class YZLibStream : public YStream
{
public:
    enum : int32_t
    {
        ModeInflate = 0,
        ModeDeflate = 1,
    };

    // The default cap of the inflated output, in bytes.
    static constexpr int64_t kDefaultOutputLimit = int64_t(256) << 20;

    // Detached: no inner stream, no compression state.
    YZLibStream();
    // Closes the stream; an unfinished deflating stream is dropped silently (its data is incomplete).
    ~YZLibStream() override;

    YZLibStream(const YZLibStream&) = delete;
    YZLibStream& operator=(const YZLibStream&) = delete;

    // Closes what was attached before (Close), then attaches `inner` in `mode` with the position 0.
    // Deflating uses level min(max((quality - 1) / 10, 0), 9): 91-100 give 9, 0-10 give 0 (stored).
    // zlib refusing to start throws "Could not initialize deflating." / "Could not initialize
    // inflating." (code 257). A null inner stream leaves the stream detached.
    void Initialize(YStream* inner, int32_t mode, int32_t quality = 100);

    // The inner stream.
    YStream* GetSubStream() override { return m_inner; }
    // Deflating only: compresses count bytes into the inner stream in 4096-byte output steps.
    void Write(const void* bytes, int32_t count) override;
    // Inflating only: fills up to count bytes; fewer at the end of the compressed data, and 0 for every
    // read after the end (also after a request that the last bytes filled exactly). Damaged data
    // (dictionary needed, data or memory error) or output beyond the cap throws "Source compressed
    // stream has invalid content." (code 256); an inner stream that ends inside the compressed data
    // throws the same text with code 0.
    int32_t Read(void* buffer, int32_t count) override;
    // Uncompressed bytes written or read since Initialize.
    int64_t GetPosition() override { return m_position; }
    // Flushes the inner stream (not the compressor).
    void Flush() override;
    // The inner stream's IsEnd.
    bool IsEnd() override;

    // Inflating: ends the decompression. Deflating: throws "ZLIB stream has not been terminated."
    // (code 256) when Finish was not called, leaving the stream as it was. Then forgets the inner
    // stream; a detached stream does nothing.
    virtual void Close();
    // Deflating only: ends the compressed data, writes it out and frees the compression state. Must be
    // called once after the last Write.
    virtual void Finish();

    // Caps the total inflated output (bytes, at least 0); applies from the next Read.
    void SetOutputLimit(int64_t limit) { m_outputLimit = limit < 0 ? 0 : limit; }
    int64_t GetOutputLimit() const { return m_outputLimit; }

private:
    struct State;

    void ReleaseState() noexcept;

    int32_t m_mode = ModeInflate;
    YStream* m_inner = nullptr;
    std::unique_ptr<State> m_state;
    int64_t m_position = 0;
    int64_t m_outputLimit = kDefaultOutputLimit;
};
