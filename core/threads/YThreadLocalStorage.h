// YThreadLocalStorage: a thread-local storage key with one pointer-sized value per thread.
#pragma once

#include "platform/posix/YPosixThreads.h"

#include <cstdint>

// Owns one system thread-local key (without destructor function). Each thread reads and writes its own
// value under it; a thread's value starts at 0. Keys are a scarce system resource: make one per purpose,
// not per object.
class YThreadLocalStorage
{
public:
    // Creates the key; throws YException "Could not create thread local storage." (code 0, translated)
    // when the system has none left.
    YThreadLocalStorage();
    YThreadLocalStorage(const YThreadLocalStorage&) = delete;
    YThreadLocalStorage& operator=(const YThreadLocalStorage&) = delete;
    // Deletes the key.
    ~YThreadLocalStorage();

    // The calling thread's value.
    uintptr_t GetValue() const noexcept { return m_key.GetValue(); }
    // Sets the calling thread's value.
    void SetValue(uintptr_t value) noexcept { m_key.SetValue(value); }

private:
    YPosixThreadLocalKey m_key;
};
