// Helpers shared by the image and audio file readers: exact reads, the bytes a stream has left, byte
// order.
#pragma once

#include <cstdint>

class YStream;

namespace YReaderDetail
{
// Reads exactly count bytes; false on a short read.
bool ReadExactly(YStream& stream, void* buffer, int32_t count);
// The bytes between the position and the end; INT64_MAX for a stream that cannot tell its size, so
// that only the sample cap and the short read stop a reader there.
int64_t BytesLeft(YStream& stream);
// Throws "Invalid file contents. " + reason, both translated, code 256.
[[noreturn]] void ThrowInvalid(const char* reason);

inline uint32_t LittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t LittleEndian16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}
inline uint16_t BigEndian16(const uint8_t* p)
{
    return uint16_t(p[1] | p[0] << 8);
}
} // namespace YReaderDetail
