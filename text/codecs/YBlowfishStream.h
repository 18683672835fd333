// YBlowfishStream: the Blowfish cipher over the buffering stream, with CBC chaining and a 56-byte key.
#pragma once

#include "text/codecs/YCryptoStream.h"

#include <cstdint>

// Blowfish with 8-byte blocks, chained by a CBCBlockModification with an all-zero initial vector; a last
// block shorter than 8 bytes is masked by the chaining processor and not enciphered. The key is always
// used at its full 56 bytes (a shorter key is followed by zero bytes), so its schedule differs from
// implementations that cycle over a shorter key. The two 32-bit halves of a block are taken in
// little-endian byte order; published test vectors, which read them big-endian, match after reversing
// the bytes of each half. Until a key is set the stream uses the all-zero key. The key and the schedule
// are wiped when the stream is destroyed. One thread at a time; not for the audio thread.
class YBlowfishStream : public YCryptoStream
{
public:
    static constexpr int32_t kKeySize = 56;
    static constexpr int32_t kBlockSize = 8;

    // A cipher stream over `inner` (not owned), mode 0 for reading, 1 for writing.
    YBlowfishStream(YStream* inner, int32_t mode);
    ~YBlowfishStream() override;

    // Key byte i is the low 8 bits of character i for the first min(length, 56) characters (an 8-bit
    // literal gives its own bytes); the other key bytes are 0.
    void SetKeyText(const YString& text) override;
    // A new key of 56 bytes from the system's cryptographic random generator. Throws "Could not
    // generate a random key." (code 0) when the system gives none.
    void GenerateRandomKey() override;
    // Writes the 56 key bytes.
    void WriteKey(YStream& stream) override;
    // Reads up to 56 bytes into the key (bytes the stream does not give stay as they were), then
    // schedules it.
    void ReadKey(YStream& stream) override;

    // Enciphers one block of 8 bytes (plain and encoded may be the same memory).
    void EncryptBlock(const uint8_t* plain, uint8_t* encoded) const;
    // Deciphers one block of 8 bytes.
    void DecryptBlock(const uint8_t* encoded, uint8_t* plain) const;

protected:
    void EncodeBlock(const uint8_t* plain, uint8_t* encoded) override { EncryptBlock(plain, encoded); }
    void DecodeBlock(const uint8_t* encoded, uint8_t* plain) override { DecryptBlock(encoded, plain); }

private:
    // Loads the initial tables and mixes the key into them.
    void ScheduleKey();
    uint32_t Round(uint32_t x) const
    {
        return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 255]) ^ m_s[2][(x >> 8) & 255]) + m_s[3][x & 255];
    }
    void EncryptHalves(uint32_t& left, uint32_t& right) const;
    void DecryptHalves(uint32_t& left, uint32_t& right) const;

    uint8_t m_key[kKeySize];
    uint32_t m_p[18];
    uint32_t m_s[4][256];
};
