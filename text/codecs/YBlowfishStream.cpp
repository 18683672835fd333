// YBlowfishStream: key handling, key schedule and the Blowfish block cipher.
#include "text/codecs/YBlowfishStream.h"

#include "core/YException.h"
#include "platform/posix/YPosixRandom.h"
#include "text/codecs/detail/YBlowfishTables.h"

#include <string.h>

#include <cstring>

namespace
{
// Each byte is widened to uint32_t before its shift, since a plain uint8_t would promote to int
// and a byte of 128 or more shifted by 24 would not fit. Bytes 01 02 03 04 give 0x04030201 on any
// host.
uint32_t LoadLittleEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
           (uint32_t(bytes[3]) << 24);
}

void StoreLittleEndian(uint32_t value, uint8_t* bytes)
{
    bytes[0] = uint8_t(value);
    bytes[1] = uint8_t(value >> 8);
    bytes[2] = uint8_t(value >> 16);
    bytes[3] = uint8_t(value >> 24);
}
} // namespace

YBlowfishStream::YBlowfishStream(YStream* inner, int32_t mode)
    : YCryptoStream(inner, mode)
{
    std::memset(m_key, 0, sizeof m_key);
    ScheduleKey();
    SetBlockProcessor(new CBCBlockModification());
    SetBlockSizes(kBlockSize, kBlockSize);
}

YBlowfishStream::~YBlowfishStream()
{
    // explicit_bzero is used because a plain memset on an object about to die may be optimized
    // away.
    explicit_bzero(m_key, sizeof m_key);
    explicit_bzero(m_p, sizeof m_p);
    explicit_bzero(m_s, sizeof m_s);
}

void YBlowfishStream::SetKeyText(const YString& text)
{
    // Clearing first keeps the tail of a longer earlier key from surviving under a shorter text.
    std::memset(m_key, 0, sizeof m_key);
    const int n = text.GetLength() < kKeySize ? text.GetLength() : kKeySize;
    for (int i = 0; i < n; ++i)
        m_key[i] = uint8_t(text.GetAt(i));
    ScheduleKey();
}

void YBlowfishStream::GenerateRandomKey()
{
    if (!YPosixFillRandom(m_key, sizeof m_key))
        YThrow("Could not generate a random key.");
    ScheduleKey();
}

void YBlowfishStream::WriteKey(YStream& stream)
{
    stream.Write(m_key, kKeySize);
}

void YBlowfishStream::ReadKey(YStream& stream)
{
    // The local copy leaves m_key untouched when nothing arrives, and the clamp on `got` bounds
    // the copy.
    uint8_t bytes[kKeySize];
    int32_t got = stream.Read(bytes, kKeySize);
    if (got > kKeySize)
        got = kKeySize;
    if (got > 0)
        std::memcpy(m_key, bytes, size_t(got));
    explicit_bzero(bytes, sizeof bytes);
    ScheduleKey();
}

void YBlowfishStream::ScheduleKey()
{
    // Every schedule restarts from the initial tables; the steps below modify them in place, so
    // otherwise the result would depend on the previous key.
    std::memcpy(m_p, gYBlowfishInitialP, sizeof m_p);
    std::memcpy(m_s, gYBlowfishInitialS, sizeof m_s);
    for (int i = 0; i < 18; ++i)
    {
        uint32_t word = 0;
        // Key bytes are packed most significant first, unlike the block halves. The 18 words take
        // 72 bytes, so the index wraps: word 13 uses bytes 52 to 55, and words 14 to 17 reuse
        // bytes 0 to 15.
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | m_key[(4 * i + k) % kKeySize];
        m_p[i] ^= word;
    }
    uint32_t left = 0;
    uint32_t right = 0;
    for (int i = 0; i < 18; i += 2)
    {
        // Each call reads the tables as already partly replaced, and left and right carry over
        // into the S-box loop, so neither the order nor the running values may change.
        EncryptHalves(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (int box = 0; box < 4; ++box)
    {
        for (int i = 0; i < 256; i += 2)
        {
            EncryptHalves(left, right);
            m_s[box][i] = left;
            m_s[box][i + 1] = right;
        }
    }
}

void YBlowfishStream::EncryptHalves(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left;
    uint32_t r = right;
    // One pass does two rounds with l and r trading roles instead of being swapped. The passes use
    // m_p[0] to m_p[15], leaving the last two words for the end.
    for (int i = 0; i < 16; i += 2)
    {
        l ^= m_p[i];
        r ^= Round(l);
        r ^= m_p[i + 1];
        l ^= Round(r);
    }
    l ^= m_p[16];
    r ^= m_p[17];
    // The halves leave crossed, which lets DecryptHalves undo this with the same structure and the
    // subkeys reversed.
    left = r;
    right = l;
}

void YBlowfishStream::DecryptHalves(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left;
    uint32_t r = right;
    // Runs from m_p[17] down to m_p[2]. Round needs no inverse, because XOR with the same value
    // cancels it.
    for (int i = 17; i > 1; i -= 2)
    {
        l ^= m_p[i];
        r ^= Round(l);
        r ^= m_p[i - 1];
        l ^= Round(r);
    }
    l ^= m_p[1];
    r ^= m_p[0];
    left = r;
    right = l;
}

void YBlowfishStream::EncryptBlock(const uint8_t* plain, uint8_t* encoded) const
{
    // Both halves are loaded before anything is stored, which is what allows in-place use.
    uint32_t left = LoadLittleEndian(plain);
    uint32_t right = LoadLittleEndian(plain + 4);
    EncryptHalves(left, right);
    StoreLittleEndian(left, encoded);
    StoreLittleEndian(right, encoded + 4);
}

void YBlowfishStream::DecryptBlock(const uint8_t* encoded, uint8_t* plain) const
{
    uint32_t left = LoadLittleEndian(encoded);
    uint32_t right = LoadLittleEndian(encoded + 4);
    DecryptHalves(left, right);
    StoreLittleEndian(left, plain);
    StoreLittleEndian(right, plain + 4);
}
