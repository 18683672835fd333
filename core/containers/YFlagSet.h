// YFlagSet: a fixed set of N flag bits, bit n in byte n / 8.
#pragma once

#include <cstddef>
#include <cstdint>

// N flag bits in N / 8 bytes (bit n in byte n / 8, bit n mod 8), all clear after construction. Bits
// outside 0 .. N - 1 read as clear and are not written. No lock: the holder guards it.
template <int N>
class YFlagSet
{
public:
    static_assert(N > 0 && N % 8 == 0, "a flag set holds whole bytes");

    bool Get(int bit) const
    {
        return unsigned(bit) < unsigned(N) && (m_bytes[unsigned(bit) / 8 % (N / 8)] >> (bit & 7) & 1u) != 0;
    }
    void Set(int bit, bool on = true)
    {
        if (unsigned(bit) >= unsigned(N))
            return;
        // The modulo is free (the guard above keeps the index in range) and keeps GCC's bounds analysis
        // from flagging inlined calls of sets of other sizes.
        uint8_t& byte = m_bytes[unsigned(bit) / 8 % (N / 8)];
        const uint8_t mask = uint8_t(1u << (bit & 7));
        byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    }
    void Clear(int bit) { Set(bit, false); }
    void ClearAll()
    {
        for (uint8_t& byte : m_bytes)
            byte = 0;
    }
    // Byte `index` of the set (0 .. N / 8 - 1).
    uint8_t GetByte(int index) const { return m_bytes[index]; }
    bool operator==(const YFlagSet&) const = default;

private:
    uint8_t m_bytes[N / 8] = {};
};
