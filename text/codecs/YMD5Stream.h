// YMD5Stream: the MD5 message digest of RFC 1321 as a write-only stream, and the MD5 text of a string.
#pragma once

#include "text/codecs/YHashStream.h"

#include <cstdint>

// MD5 exactly as RFC 1321: Write updates, Finish pads and appends the bit count, leaving the digest in
// the state (the stream is not reset; writing after Finish without Reset gives no meaningful digest).
// The digest bytes are the state words A, B, C, D, each least significant byte first. One thread at a
// time; not for the audio thread.
class YMD5Stream : public YHashStream
{
public:
    static constexpr int32_t kDigestSize = 16;

    // A new message: bit count 0, the initial state of RFC 1321.
    YMD5Stream();
    ~YMD5Stream() override;

    // MD5 update with the bytes; each full 64-byte block is compressed at once.
    void Write(const void* bytes, int32_t count) override;
    void Reset() override;
    void Finish() override;
    // Writes the 16 digest bytes.
    void WriteDigest(YStream& stream) override;
    int32_t GetDigestSize() override { return kDigestSize; }

    // The 16 digest bytes after Finish.
    void GetDigest(uint8_t digest[kDigestSize]) const;

private:
    void Compress(const uint8_t* block);

    // Message bits written: low word, high word.
    uint32_t m_bitCount[2];
    uint8_t m_input[64];
    uint32_t m_state[4];
};

// The MD5 of the text's 8-bit form (YString::ToCHARBuffer without terminator: one byte per character,
// accented letters folded to their base letter; a literal gives its own bytes) as 32 upper-case
// hexadecimal digits.
YString YGetMD5Text(const YString& text);
// The MD5 of `length` bytes (none when `bytes` is null or length is 0 or less) as 32 upper-case
// hexadecimal digits.
YString YComputeMD5Text(const void* bytes, int64_t length);
// The finished digest of a hash stream as upper-case hexadecimal text, two digits per byte, first byte
// first (an MD5 gives 32 digits).
YString YGetDigestText(YHashStream& hash);
