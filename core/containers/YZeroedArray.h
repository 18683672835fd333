// YZeroedArray: a block of plain values that each sizing makes afresh, every value zero.
#pragma once

#include "platform/posix/YPosixPages.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

// `Assign(n)` replaces the block with n zero values. A block of kMappedBytes or more is a mapping of zero
// pages of its own, which the kernel backs with memory only where a value is written: a block sized for the
// longest host blocks costs no memory in the pages no sample is ever written to, however much the heap has
// been used before. A smaller block comes from calloc. Not copyable; one thread at a time; Assign allocates
// (never on the audio thread), reading and writing the values does not.
template <typename T>
class YZeroedArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a zeroed array holds plain values");

public:
    // The size from which a block is mapped pages of its own (four pages).
    static constexpr size_t kMappedBytes = 16384;

    YZeroedArray() = default;
    YZeroedArray(const YZeroedArray&) = delete;
    YZeroedArray& operator=(const YZeroedArray&) = delete;
    ~YZeroedArray() { Release(); }

    // n zero values in a new block (the old one is freed); 0 frees the block. A mapped block of the same
    // size is kept and only made zero again (its written pages go back to the system). Throws
    // std::bad_alloc when the system has no block of that size (the array then stays as it was).
    void Assign(size_t n)
    {
        if (m_mapped && n == m_size && YPosixZeroPages(m_data, n * sizeof(T)))
            return;
        T* data = nullptr;
        const bool mapped = n > 0 && n >= kMappedBytes / sizeof(T);
        if (n > 0)
        {
            if (n > size_t(-1) / sizeof(T))
                throw std::bad_alloc();
            data = static_cast<T*>(mapped ? YPosixMapZeroPages(n * sizeof(T)) : std::calloc(n, sizeof(T)));
            if (data == nullptr)
                throw std::bad_alloc();
        }
        Release();
        m_data = data;
        m_size = n;
        m_mapped = mapped;
    }
    // Frees the block; the size becomes 0.
    void Reset() { Assign(0); }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }
    // Whether the block is a mapping of its own (kMappedBytes or more).
    bool IsMapped() const { return m_data != nullptr && m_mapped; }

private:
    void Release()
    {
        if (m_mapped)
            YPosixUnmapPages(m_data, m_size * sizeof(T));
        else
            std::free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_mapped = false;
    }

    T* m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
};
