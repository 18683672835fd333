// YUTF8: the framework's UTF-8 decoding and encoding, shared by YString and the UTF-8 codec.
#pragma once

#include <cstdint>

// Decodes UTF-8 one byte at a time (for readers that take bytes from a stream).
//  - 0x00-0x7F is that character; 0xC0-0xDF, 0xE0-0xEF and 0xF0-0xF7 start 2-, 3- and 4-byte sequences
//    (low 5, 4, 3 bits); 0x80-0xBF and 0xF8-0xFF where a character starts are skipped.
//  - Each continuation byte (0x80-0xBF) adds its low 6 bits. A byte that is not a continuation byte
//    inside a sequence yields U+0001 and is itself consumed.
//  - A complete U+FEFF (byte-order mark) is dropped wherever it stands; values of 0x10000 up to
//    0x10FFFF become a surrogate pair; overlong forms are accepted as they decode. An encoded surrogate
//    (0xD800-0xDFFF) and a value above 0x10FFFF become U+FFFD, so decoded text never holds a lone
//    surrogate (which no encoder could write back).
class YUTF8Decoder
{
public:
    // Feeds one byte; writes 0, 1 or 2 UTF-16 units to `out` and returns how many. A zero byte where a
    // character starts gives the unit 0 (callers that stop at a terminator test for it).
    int Feed(uint8_t byte, char16_t out[2]);
    // True between the first and the last byte of a sequence.
    bool IsInSequence() const { return m_pending > 0; }
    // Forgets a sequence in progress.
    void Reset()
    {
        m_value = 0;
        m_pending = 0;
    }

private:
    uint32_t m_value = 0;
    int m_pending = 0;
};

// Encodes UTF-16 units one at a time.
//  - A high surrogate (0xD800-0xDBFF) is held; a low surrogate after it completes the pair. A lone
//    surrogate (a low one with nothing held, a held high one followed by anything but a low one, or left
//    held by Finish) is written as U+FFFD, what the decoder makes of one; the unit after it is encoded
//    as usual, so no character is ever dropped.
//  - Values below 0x80 give one byte, below 0x800 two, below 0x10000 three; U+10FE80-U+10FEFF (raw
//    bytes carried through a string) give the single byte of their low eight bits, 0x80-0xFF; all other
//    values four (so an ASCII byte never comes out raw).
class YUTF8Encoder
{
public:
    // Feeds one unit; writes 0 to 6 bytes to `out` and returns how many (6 only for a held high surrogate
    // followed by a unit that is not a low one).
    int Feed(char16_t unit, uint8_t out[6]);
    // Ends the text: a high surrogate still held is written as U+FFFD. Writes 0 or 3 bytes.
    int Finish(uint8_t out[3]);
    // Forgets a held high surrogate.
    void Reset() { m_high = 0; }
    // True while a high surrogate is held.
    bool IsHolding() const { return m_high != 0; }

private:
    // One to four bytes of a value that is no surrogate.
    static int EncodeValue(uint32_t value, uint8_t* out);

    char16_t m_high = 0;
};

// Decodes `size` bytes (stopping at a zero byte where a character starts) into `out`, which needs room
// for `size` units; returns the number of units written.
int YUTF8Decode(const uint8_t* bytes, int size, char16_t* out);

// Encodes `count` units (and ends the text with Finish) into `out`, which needs room for 3 * count
// bytes; returns the number of bytes written (no terminator).
int YUTF8Encode(const char16_t* units, int count, uint8_t* out);
