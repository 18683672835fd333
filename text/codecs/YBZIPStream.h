// YBZIPStream: decompression of a bzip2 stream read from another stream.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>
#include <memory>

// Inflates one bzip2 stream read from an inner stream (4096 bytes at a time) as it is read. Built
// detached, attached by Init; never owns the inner stream. Only decompression is provided. Damaged
// data, a source that ends before the bzip2 end marker and output beyond the cap (SetOutputLimit) all
// throw "Source compressed stream has invalid content." (code 256): the stream never waits for input
// that cannot come. After the end marker every Read returns 0 and IsEnd is true. Seek is the
// forward-reading one of YStream; Truncate and GetSize are not provided. One thread at a time; not for
// the audio thread.
class YBZIPStream : public YStream
{
public:
    // The default cap of the decompressed output, in bytes.
    static constexpr int64_t kDefaultOutputLimit = int64_t(256) << 20;

    // Detached: no inner stream, no decompressor.
    YBZIPStream();
    // Close.
    ~YBZIPStream() override;

    YBZIPStream(const YBZIPStream&) = delete;
    YBZIPStream& operator=(const YBZIPStream&) = delete;

    // Closes what was attached, then attaches `inner` for decompression (compress must be false; true
    // throws "Service \"{0}\" is not implemented."). The quality (1..100) is not used when
    // decompressing. A null inner stream leaves the stream detached. The library refusing to start
    // throws "Could not initialize inflating." (code 257).
    void Init(YStream* inner, bool compress, int32_t quality = 100);

    // The inner stream.
    YStream* GetSubStream() override { return m_inner; }
    // Fills up to count bytes; fewer only at the end of the bzip2 stream, 0 after it.
    int32_t Read(void* buffer, int32_t count) override;
    // Decompressed bytes handed out since Init.
    int64_t GetPosition() override { return int64_t(m_produced); }
    // Flushes the inner stream.
    void Flush() override;
    // True once the end marker was read.
    bool IsEnd() override { return m_ended; }

    // Ends the decompression and forgets the inner stream; a detached stream does nothing.
    virtual void Close();

    // Caps the total decompressed output (bytes, at least 0); applies from the next Read.
    void SetOutputLimit(int64_t limit) { m_outputLimit = limit < 0 ? 0 : limit; }
    int64_t GetOutputLimit() const { return m_outputLimit; }

private:
    struct State;

    YStream* m_inner = nullptr;
    std::unique_ptr<State> m_state;
    uint64_t m_produced = 0;
    bool m_ended = false;
    int64_t m_outputLimit = kDefaultOutputLimit;
};
