// YHexaStream: bytes as upper-case hexadecimal text on another stream, and back.
#pragma once

#include "text/streams/YStream.h"

#include <cstdint>

// A stream that works on another stream it does not own (the base of the hexadecimal stream).
class YDispatchStream : public YStream
{
public:
    // Wraps `inner` (may be null: then IsOpen answers false); the inner stream must outlive this one.
    explicit YDispatchStream(YStream* inner)
        : m_inner(inner)
    {
    }

    // The wrapped stream, or null.
    YStream* GetInner() const { return m_inner; }

protected:
    YStream* m_inner;
};

// Every byte of this stream is two characters "0"-"9", "A"-"F" of the inner stream (high four bits
// first); used to store binary data as text inside XML items. Built on the stack around the inner
// stream for one load or save; destroying it does nothing to the inner stream. Positions and sizes are
// the inner stream's divided by 2; Seek passes its offset unchanged, so it counts characters of the
// inner stream. Truncate and GetSubStream are not provided. One thread at a time.
class YHexaStream : public YDispatchStream
{
public:
    explicit YHexaStream(YStream* inner)
        : YDispatchStream(inner)
    {
    }
    ~YHexaStream() override;

    // Writes two characters per byte, in pieces of at most 128 bytes (one inner Write per piece).
    void Write(const void* bytes, int32_t count) override;
    // Reads two characters per byte ('0'-'9', 'A'-'F', 'a'-'f'; another character throws "Invalid
    // character to be converted to a number.", code 0); an odd last character of a piece is dropped.
    // Returns the bytes read; fewer than count at the end of the inner data.
    int32_t Read(void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, int32_t origin) override { return m_inner->Seek(offset, origin); }
    int64_t GetPosition() override { return m_inner->GetPosition() / 2; }
    void Flush() override { m_inner->Flush(); }
    bool IsEnd() override { return m_inner->IsEnd(); }
    int64_t GetSize() override { return m_inner->GetSize() / 2; }
    bool IsOpen() override { return m_inner != nullptr; }
};
