// YHexaStream: bytes as upper-case hexadecimal text on another stream, and back.
#include "text/streams/YHexaStream.h"

#include "text/strings/YString.h"

namespace
{
const char kHexDigits[] = "0123456789ABCDEF";
// Both directions convert through a stack array of 2 * kPiece = 256 characters, so a transfer of
// any length needs no heap memory.
constexpr int32_t kPiece = 128;
} // namespace

YHexaStream::~YHexaStream() = default;

void YHexaStream::Write(const void* bytes, int32_t count)
{
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    char text[2 * kPiece];
    while (count > 0)
    {
        int32_t piece = count < kPiece ? count : kPiece;
        for (int32_t i = 0; i < piece; ++i)
        {
            // Byte 0x3C becomes "3C": 0x3C >> 4 is 3, and 0x3C & 15 is 12, the index of 'C'.
            text[2 * i] = kHexDigits[source[i] >> 4];
            text[2 * i + 1] = kHexDigits[source[i] & 15];
        }
        m_inner->Write(text, 2 * piece);
        source += piece;
        count -= piece;
    }
}

int32_t YHexaStream::Read(void* buffer, int32_t count)
{
    if (count < 1)
        return 0;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    char text[2 * kPiece];
    int32_t total = 0;
    while (total < count)
    {
        int32_t left = count - total;
        int32_t piece = left < kPiece ? left : kPiece;
        int32_t got = m_inner->Read(text, 2 * piece);
        // A negative or zero result counts as no bytes; 7 characters give 3 bytes.
        int32_t produced = got > 0 ? got / 2 : 0;
        for (int32_t i = 0; i < produced; ++i)
        {
            // The step through uint8_t keeps a char above 0x7F from being sign-extended into a
            // different char16_t value.
            int high = YString::HexDigitValue(char16_t(uint8_t(text[2 * i])));
            int low = YString::HexDigitValue(char16_t(uint8_t(text[2 * i + 1])));
            target[total + i] = uint8_t(high * 16 + low);
        }
        total += produced;
        // One short piece ends the whole call, even if the inner stream could deliver more later.
        if (produced < piece)
            break;
    }
    return total;
}
