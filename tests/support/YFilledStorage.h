// Test support: room for one object whose bytes are set beforehand, to build objects in used memory.
#pragma once

#include <cstring>
#include <new>
#include <utility>

// Room for one T, every byte set to `fill` first: an object built here in storage full of other bytes must
// behave as one built in zeroed storage when it leaves memory unwritten at construction. The caller
// destroys what Make built (std::destroy_at) before the storage goes.
template <typename T>
struct YFilledStorage
{
    explicit YFilledStorage(unsigned char fill) { std::memset(bytes, fill, sizeof(bytes)); }
    YFilledStorage(const YFilledStorage&) = delete;
    YFilledStorage& operator=(const YFilledStorage&) = delete;

    // Builds the object in the storage.
    template <typename... Arguments>
    T* Make(Arguments&&... arguments)
    {
        return ::new (static_cast<void*>(bytes)) T(std::forward<Arguments>(arguments)...);
    }

    alignas(T) unsigned char bytes[sizeof(T)];
};
