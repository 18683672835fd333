// YZeroedArray: a block of plain values that each sizing makes afresh, every value zero.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

// `Assign(n)` replaces the block with n zero values. The block comes from calloc, which does not write
// memory the system hands over zeroed: a block sized for the longest host blocks costs no memory in the
// pages no sample is ever written to. Not copyable; one thread at a time; Assign allocates (never on the
// audio thread), reading and writing the values does not.
template <typename T>
class YZeroedArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a zeroed array holds plain values");

public:
    YZeroedArray() = default;
    YZeroedArray(const YZeroedArray&) = delete;
    YZeroedArray& operator=(const YZeroedArray&) = delete;
    ~YZeroedArray() { std::free(m_data); }

    // n zero values in a new block (the old one is freed); 0 frees the block. Throws std::bad_alloc when
    // the system has no block of that size (the array then stays as it was).
    void Assign(size_t n)
    {
        T* data = nullptr;
        if (n > 0)
        {
            data = static_cast<T*>(std::calloc(n, sizeof(T)));
            if (data == nullptr)
                throw std::bad_alloc();
        }
        std::free(m_data);
        m_data = data;
        m_size = n;
    }
    // Frees the block; the size becomes 0.
    void Reset() { Assign(0); }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    T* m_data = nullptr;
    size_t m_size = 0;
};
