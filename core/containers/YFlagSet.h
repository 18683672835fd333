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

    bool Get(int bit) const { return bit >= 0 && bit < N && (m_bytes[bit >> 3] >> (bit & 7) & 1u) != 0; }
    void Set(int bit, bool on = true)
    {
        if (bit < 0 || bit >= N)
            return;
        const uint8_t mask = uint8_t(1u << (bit & 7));
        m_bytes[bit >> 3] = on ? uint8_t(m_bytes[bit >> 3] | mask) : uint8_t(m_bytes[bit >> 3] & ~mask);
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
