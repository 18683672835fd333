// YBuffer: shared byte blocks, owned or attached.
#include "text/streams/YBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
void* AllocateBytes(int32_t size)
{
    // A size of 0 must not reach malloc, which may answer it with null or with a pointer; here a
    // null block stands for empty.
    if (size <= 0)
        return nullptr;
    void* bytes = std::malloc(size_t(size));
    if (bytes == nullptr)
        throw std::bad_alloc();
    return bytes;
}
} // namespace

YBufferData::YBufferData(const YBufferData& other)
    : refCount(1)
    , bytes(AllocateBytes(other.size))
    , size(other.size > 0 ? other.size : 0)
    , flags(0)
{
    if (bytes != nullptr && other.bytes != nullptr)
        std::memcpy(bytes, other.bytes, size_t(size));
}

YBufferData::~YBufferData()
{
    if (!IsAttached())
        std::free(bytes);
}

void YBufferData::Attach(void* outsideBytes, int32_t outsideSize)
{
    if (!IsAttached())
        std::free(bytes);
    bytes = outsideBytes;
    size = outsideSize;
    flags = uint8_t(flags | kAttachedFlag);
}

void YBufferData::SetSize(int32_t newSize)
{
    if (newSize < 0)
        newSize = 0;
    if (newSize == 0)
    {
        std::free(bytes);
        bytes = nullptr;
        size = 0;
        return;
    }
    // realloc of a null block allocates, so an empty record grows here too. On failure the old
    // block stays as it was, and the record still matches it when the exception leaves.
    void* grown = std::realloc(bytes, size_t(newSize));
    if (grown == nullptr)
        throw std::bad_alloc();
    // Growing from 4 to 10 bytes clears bytes 4 to 9; shrinking clears nothing.
    if (newSize > size)
        std::memset(static_cast<char*>(grown) + size, 0, size_t(newSize - size));
    bytes = grown;
    size = newSize;
}

YBuffer::YBuffer(int32_t size)
{
    m_data->SetSize(size);
}

YBuffer::YBuffer(const void* bytes, int32_t size)
{
    if (bytes == nullptr || size <= 0)
    {
        m_data->SetSize(size);
        return;
    }
    // Every byte is copied over, so the block is not cleared first.
    m_data->bytes = AllocateBytes(size);
    m_data->size = size;
    std::memcpy(m_data->bytes, bytes, size_t(size));
}

void* YBuffer::GetWritableBytes()
{
    // The copy is finished before ReplaceRecord is called, so a failed allocation leaves this
    // handle on its old record.
    if (m_data->refCount > 1 || m_data->IsAttached())
        ReplaceRecord(new YBufferData(*m_data));
    return m_data->bytes;
}

void YBuffer::SetSize(int32_t size)
{
    // Needed first because YBufferData::SetSize reallocates in place, which would change the block
    // under other handles or pass outside memory to realloc.
    GetWritableBytes();
    m_data->SetSize(size);
}

void YBuffer::Attach(const void* bytes, int32_t size)
{
    if (m_data->refCount > 1)
        ReplaceRecord(new YBufferData());
    m_data->Attach(const_cast<void*>(bytes), size < 0 ? 0 : size);
}

void YBuffer::Detach()
{
    // An attached record is replaced even when unshared, since SetSize(0) would free the outside
    // bytes.
    if (m_data->refCount > 1 || m_data->IsAttached())
        ReplaceRecord(new YBufferData());
    else
        m_data->SetSize(0);
}
