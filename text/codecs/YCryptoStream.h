// YCryptoStream: the base of block cipher streams, a buffering stream with key operations.
#pragma once

#include "text/streams/YBufferingStream.h"

#include <cstdint>

// A block cipher over the buffering stream: the cipher provides EncodeBlock and DecodeBlock, the
// buffering layer cuts the bytes into blocks and its processor chains them. The key is set before the
// first block is coded. The inner stream is not owned. One thread at a time; not for the audio thread.
class YCryptoStream : public YBufferingStream
{
public:
    ~YCryptoStream() override;

    // Chooses a key length. The base throws "Service \"set crypto key length\" is not implemented."
    // (code 1).
    virtual void SetKeyLength(int32_t length);
    // Makes a new random key and schedules it.
    virtual void GenerateRandomKey() = 0;
    // Writes the key bytes to a stream.
    virtual void WriteKey(YStream& stream) = 0;
    // Reads the key bytes from a stream and schedules the key.
    virtual void ReadKey(YStream& stream) = 0;
    // Sets the key from a text and schedules it.
    virtual void SetKeyText(const YString& text) = 0;

protected:
    YCryptoStream(YStream* inner, int32_t mode)
        : YBufferingStream(inner, mode)
    {
    }
};
