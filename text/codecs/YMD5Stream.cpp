// YMD5Stream: the RFC 1321 compression function, padding and digest text.
#include "text/codecs/YMD5Stream.h"

#include "text/streams/YBuffer.h"
#include "text/streams/YMemoryStream.h"

#include <cstring>

namespace
{
// Sine-derived additive constants, per step.
constexpr uint32_t kSine[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// Left rotations per round, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31, since a shift by 32 is undefined; kShift stays within 4 to 23.
uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}
} // namespace

YMD5Stream::YMD5Stream()
{
    // During construction this call reaches this class's own Reset, which fills the otherwise
    // uninitialized members.
    Reset();
}

YMD5Stream::~YMD5Stream() = default;

void YMD5Stream::Reset()
{
    YHashStream::Reset();
    m_bitCount[0] = 0;
    m_bitCount[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
    std::memset(m_input, 0, sizeof m_input);
}

void YMD5Stream::Write(const void* bytes, int32_t count)
{
    if (count <= 0)
        return;
    // The fill level of m_input is not stored but derived from the bit count: after 70 bytes, 560
    // bits, it is 6. The low word is enough because a block is 512 bits.
    uint32_t position = (m_bitCount[0] >> 3) & 63;
    const uint32_t added = uint32_t(count) << 3;
    m_bitCount[0] += added;
    // An unsigned sum smaller than what was added has wrapped, so it carries into the high word.
    if (m_bitCount[0] < added)
        ++m_bitCount[1];
    // Adds the three bits that the shift by 3 pushed out of `added`. A count of 536870912 gives
    // added 0 and raises the high word by 1.
    m_bitCount[1] += uint32_t(count) >> 29;

    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    uint32_t left = uint32_t(count);
    while (left > 0)
    {
        uint32_t piece = 64 - position;
        if (piece > left)
            piece = left;
        std::memcpy(m_input + position, source, piece);
        source += piece;
        left -= piece;
        position += piece;
        // Compressing at once keeps the fill level below 64 on return, which Finish relies on.
        if (position == 64)
        {
            Compress(m_input);
            position = 0;
        }
    }
}

void YMD5Stream::Finish()
{
    // Saved first because the padding goes through Write, which counts it too, while the appended
    // length must cover the message alone.
    const uint32_t bits[2] = {m_bitCount[0], m_bitCount[1]};
    const uint32_t position = (m_bitCount[0] >> 3) & 63;
    uint8_t padding[64] = {0x80};
    // Pads to position 56, leaving 8 bytes for the length. From position 3 it writes 53 bytes;
    // from 60 it writes 60, closing the current block and filling the next to 56. The amount is
    // always 1 to 64, so it fits `padding`.
    Write(padding, int32_t(position < 56 ? 56 - position : 120 - position));
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = uint8_t(bits[i / 4] >> (8 * (i % 4)));
    // The length goes straight into the buffer, low word first, so the block is compressed here
    // rather than by Write.
    std::memcpy(m_input + 56, length, 8);
    Compress(m_input);
    m_bitCount[0] = bits[0];
    m_bitCount[1] = bits[1];
}

void YMD5Stream::GetDigest(uint8_t digest[kDigestSize]) const
{
    // Byte 5, for example, is bits 8 to 15 of m_state[1].
    for (int i = 0; i < kDigestSize; ++i)
        digest[i] = uint8_t(m_state[i / 4] >> (8 * (i % 4)));
}

void YMD5Stream::WriteDigest(YStream& stream)
{
    uint8_t digest[kDigestSize];
    GetDigest(digest);
    stream.Write(digest, kDigestSize);
}

void YMD5Stream::Compress(const uint8_t* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | (uint32_t(block[4 * i + 1]) << 8) |
               (uint32_t(block[4 * i + 2]) << 16) | (uint32_t(block[4 * i + 3]) << 24);
    uint32_t a = m_state[0];
    uint32_t b = m_state[1];
    uint32_t c = m_state[2];
    uint32_t d = m_state[3];
    for (int step = 0; step < 64; ++step)
    {
        const int round = step / 16;
        uint32_t f;
        int index;
        // Each round reads all 16 words once, in its own order; step 17 takes word (5 * 17 + 1) &
        // 15 = 6.
        switch (round)
        {
        case 0:
            f = (b & c) | (~b & d);
            index = step;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            index = (5 * step + 1) & 15;
            break;
        case 2:
            f = b ^ c ^ d;
            index = (3 * step + 5) & 15;
            break;
        default:
            f = c ^ (b | ~d);
            index = (7 * step) & 15;
            break;
        }
        // Computed before the registers move, as it needs the old a, b, c and d. Likewise c must
        // take b before b changes.
        const uint32_t rotated = RotateLeft(a + f + x[index] + kSine[step], kShift[round][step & 3]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Adding to the earlier state instead of replacing it chains each block to those before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

YString YGetMD5Text(const YString& text)
{
    YMD5Stream md5;
    YCHARBuffer bytes = text.ToCHARBuffer(false);
    md5.Write(bytes.GetData(), bytes.GetSize());
    // Must come before GetHashText, which would otherwise show the state without padding and
    // length.
    md5.Finish();
    return md5.GetHashText();
}

YString YComputeMD5Text(const void* bytes, int64_t length)
{
    YMD5Stream md5;
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    // Write takes 32-bit counts: larger blocks go in slices.
    while (data && length > 0)
    {
        // Slices of 2^30 bytes fit int32_t, and splitting does not alter the digest because Write
        // carries its position across calls.
        const int32_t slice = int32_t(length > (int64_t(1) << 30) ? (int64_t(1) << 30) : length);
        md5.Write(data, slice);
        data += slice;
        length -= slice;
    }
    md5.Finish();
    return md5.GetHashText();
}

YString YGetDigestText(YHashStream& hash)
{
    return hash.GetHashText();
}
