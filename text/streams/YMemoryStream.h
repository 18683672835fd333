// YMemoryStream: a growable block of bytes in memory read and written as a stream.
#pragma once

#include "text/streams/YBuffer.h"
#include "text/streams/YStream.h"

#include <cstdint>

// A stream over a YBuffer: state chunks, clipboard data, HTTP bodies, resources. The storage is shared
// copy-on-write with other buffers and streams (SetBuffer) or attached to an outside block (Attach) that
// the stream neither owns nor frees; a write into a shared or attached storage first copies the bytes
// into a private owned block, so outside memory is never written. Size and position are 32-bit; the
// capacity grows to powers of two, so many small writes cost amortised constant time. Always open;
// Truncate and GetSubStream are not provided. One thread at a time; not for the audio thread.
class YMemoryStream : public YStream
{
public:
    // An empty stream: fresh empty storage, size 0, position 0.
    YMemoryStream();
    ~YMemoryStream() override;

    YMemoryStream(const YMemoryStream&) = delete;
    YMemoryStream& operator=(const YMemoryStream&) = delete;

    // Copies count bytes at the position (growing the storage as needed); the position moves by count
    // and the size becomes the larger of size and position. A negative count throws "Trying to write a
    // block of negative size." (code 0); more than 2 GiB in all throws "Out of memory.".
    void Write(const void* bytes, int32_t count) override;
    // Copies up to count bytes from the position; returns the number copied (0 at the end). A negative
    // count throws "Trying to read a block of negative size." (code 0).
    int32_t Read(void* buffer, int32_t count) override;
    // The byte-buffer line reader of YStream, working in place. A line that fills the buffer exactly
    // and is followed by its line end (or the end of the data) answers LineComplete with the line end
    // consumed. A negative size throws "Trying to read a string of negative size."; size 0 answers
    // LineComplete and stores nothing; size 1 stores only the terminator and answers LineBufferFull.
    int32_t ReadLine(char* buffer, int32_t size) override;
    using YStream::ReadLine;
    // Origin SeekBegin, SeekCurrent or SeekEnd; the result is clamped to 0 ... size, becomes the position
    // and is returned. Another origin throws "Invalid seek origin." (code 2).
    int64_t Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override { return m_position; }
    // Nothing to do.
    void Flush() override {}
    bool IsEnd() override { return m_position >= m_size; }
    int64_t GetSize() override { return m_size; }

    // Pointer to the byte at the position, for callers that fill or read the data in place (up to the
    // size, or up to a size set with SetSize). The storage is first made private and owned, so writing
    // through the pointer never touches a shared or attached block. Valid until the next change of
    // the stream.
    virtual void* GetCurrentData();

    // The data (size bytes) for reading, without copying; null when there is no storage.
    const void* GetData() const { return m_storage.GetBytes(); }
    // Bytes held by the storage (at least the size).
    int32_t GetCapacity() const { return m_storage.GetSize(); }
    // A buffer holding exactly the data (shared when the storage already has that size, else a copy).
    YBuffer GetBuffer() const;

    // Drops the storage (the bytes are freed at the last reference unless attached) and starts a fresh
    // empty one; size and position 0.
    void Reset();
    // Reads an outside block in place (not copied, not owned; it must outlive the stream's use of it);
    // size count, position 0.
    void Attach(const void* bytes, int32_t count);
    // Shares the given buffer's storage; size the buffer's size, position 0. A later write copies first.
    void SetBuffer(const YBuffer& buffer);
    // Makes the data n bytes long: the capacity becomes n when it was 0, else the larger of the capacity
    // and the next power of two of n; size n, position clamped to n. New bytes are zero.
    void SetSize(int32_t n);
    // The growth step of Write: the capacity rule of SetSize; size and position clamped to n (the size
    // is not raised).
    void Reserve(int32_t n);
    // Size 0: Reset; otherwise the storage shrinks to exactly the size.
    void Compact();

private:
    // The capacity rule of SetSize and Reserve, with the copy of a shared or attached storage.
    void GrowTo(int32_t n);

    YBuffer m_storage;
    int32_t m_size = 0;
    int32_t m_position = 0;
};
