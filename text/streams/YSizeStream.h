// YSizeStream: a window of a fixed size over another stream.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>

// Reads and writes at most `size` bytes of an inner stream, starting at the inner stream's position when
// the window was made (its base). Positions are 0 ... size inside the window; seeking moves the inner
// stream to base + position. The window owns the inner stream only when told to (a decompressor made
// for it). One thread at a time; not for the audio thread.
class YSizeStream : public YStream
{
public:
    // A window of `size` bytes (negative counts as 0) over `inner` (may be null: closed), based at the
    // inner stream's current position.
    YSizeStream(YStream* inner, int64_t size, bool ownsInner);
    // Deletes the inner stream when owned.
    ~YSizeStream() override;

    YSizeStream(const YSizeStream&) = delete;
    YSizeStream& operator=(const YSizeStream&) = delete;

    // The inner stream.
    YStream* GetSubStream() override { return m_inner; }
    // Writes min(count, size - position) bytes through the inner stream; when fewer than count fitted,
    // throws "The stream cannot be written, because its size is out of range." (translated, code 256)
    // after writing the part that fitted.
    void Write(const void* bytes, int32_t count) override;
    // Reads at most min(count, size - position) bytes from the inner stream; returns the count read.
    int32_t Read(void* buffer, int32_t count) override;
    // The target (from the start, the position or the end) is clamped to 0 ... size and becomes the
    // position; the inner stream is sought to base + position and its result returned. Another origin
    // throws "Invalid seek origin." (code 2).
    int64_t Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override { return m_position; }
    // Flushes the inner stream.
    void Flush() override;
    // The position equals the size.
    bool IsEnd() override { return m_position >= m_size; }
    int64_t GetSize() override { return m_size; }
    // An inner stream is set.
    bool IsOpen() override { return m_inner != nullptr; }

private:
    YStream* m_inner;
    bool m_ownsInner;
    int64_t m_base = 0;
    int64_t m_position = 0;
    int64_t m_size;
};
