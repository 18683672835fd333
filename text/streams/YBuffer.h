// YBuffer: shared block of bytes, owned or attached to outside memory; typed views YCHARBuffer and
// YWCHARBuffer.
#pragma once

#include "core/YRefCountedObject.h"

#include <cstdint>

// The shared record of a buffer.
struct YBufferData
{
    static constexpr uint8_t kAttachedFlag = 1;

    // Handles sharing the record.
    int32_t refCount = 1;
    // The block, or null when empty.
    void* bytes = nullptr;
    // Size of the block in bytes.
    int32_t size = 0;
    // Bit 0 = attached: the bytes belong to someone else and are never freed or reallocated here.
    uint8_t flags = 0;

    // Empty, owned, count 1.
    YBufferData() = default;
    // An owned copy of the other record's bytes (size 0 gives an owned record of size 0).
    YBufferData(const YBufferData& other);
    YBufferData& operator=(const YBufferData&) = delete;
    // Frees the bytes unless attached or null.
    ~YBufferData();

    bool IsAttached() const { return (flags & kAttachedFlag) != 0; }
    // Frees an owned block first (an attached one is only dropped), then refers to the given bytes and
    // size and sets the attached flag.
    void Attach(void* outsideBytes, int32_t outsideSize);
    // Reallocates an owned block to `newSize` bytes (content kept up to the smaller size; new bytes are
    // zero) and stores the size. Only for owned records.
    void SetSize(int32_t newSize);
};

// The framework's shared byte buffer (encoded text, stream data, resources, cipher blocks). Copies share
// one record; writing through GetWritableBytes or SetSize first gives this handle a private, owned copy
// when the record is shared or attached (so attached memory is never written or freed). Reference counts
// are plain integers: a buffer and its copies belong to one thread at a time. Attached bytes must
// outlive every handle that refers to them.
class YBuffer : public YRefCountedObject<YBufferData>
{
public:
    // A new empty, owned buffer.
    YBuffer() = default;
    // A new owned buffer of `size` zero bytes.
    explicit YBuffer(int32_t size);
    // A new owned buffer holding a copy of `size` bytes.
    YBuffer(const void* bytes, int32_t size);

    // Size in bytes.
    int32_t GetSize() const { return m_data->size; }
    bool IsEmpty() const { return m_data->size == 0; }
    // The bytes for reading; null when empty.
    const void* GetBytes() const { return m_data->bytes; }
    // True when the bytes belong to someone else.
    bool IsAttached() const { return m_data->IsAttached(); }

    // The bytes for writing: a shared or attached record is first replaced by an owned private copy.
    void* GetWritableBytes();
    // Resizes to `size` bytes (content kept up to the smaller size, new bytes zero), after making the
    // buffer owned and private as GetWritableBytes does.
    void SetSize(int32_t size);
    // Makes this handle refer to outside bytes without copying (a private record; other handles keep
    // the old one). The bytes are never written, reallocated or freed through this buffer.
    void Attach(const void* bytes, int32_t size);
    // Makes this handle an empty owned buffer again, without touching attached bytes.
    void Detach();
    // Makes the record private to this handle (owned copy when shared; an attached record stays
    // attached when not shared).
    void MakeUnique() { MakeUniqueRecord(); }
};

// A buffer seen as elements of type T; the size stays in bytes.
template <typename T>
class YBufferT : public YBuffer
{
public:
    using YBuffer::YBuffer;
    YBufferT() = default;
    // A typed view sharing another buffer's record.
    explicit YBufferT(const YBuffer& other)
        : YBuffer(other)
    {
    }

    // Elements for reading; null when empty.
    const T* GetData() const { return static_cast<const T*>(GetBytes()); }
    // Elements for writing (see YBuffer::GetWritableBytes).
    T* GetWritableData() { return static_cast<T*>(GetWritableBytes()); }
    // Number of whole elements (size / sizeof(T)).
    int32_t GetCount() const { return GetSize() / int32_t(sizeof(T)); }
};

// A buffer of 8-bit characters.
class YCHARBuffer : public YBufferT<char>
{
public:
    using YBufferT<char>::YBufferT;
    YCHARBuffer() = default;
};

// A buffer of UTF-16 units.
class YWCHARBuffer : public YBufferT<char16_t>
{
public:
    using YBufferT<char16_t>::YBufferT;
    YWCHARBuffer() = default;
};
