// Test support: small WAV, AIFF, "YAF1" and FLAC files built in memory.
#pragma once

#include "graphics/YAudioSample.h"
#include "text/streams/YMemoryStream.h"

#include <FLAC/stream_encoder.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little- and big-endian byte builders.
inline void YPutLE(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
}
inline void YPutBE(std::string& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char(value >> (8 * i));
}

// A RIFF chunk: id, little-endian length, data, and the pad byte of an odd length.
inline std::string YRiffChunk(const char* id, const std::string& data, bool pad = true)
{
    std::string out(id, 4);
    YPutLE(out, data.size(), 4);
    out += data;
    if (pad && data.size() % 2 != 0)
        out += '\0';
    return out;
}

// The 16 bytes of a "fmt " chunk's fields.
inline std::string YWaveFormat(int tag, int channels, uint32_t rate, int bits)
{
    std::string f;
    YPutLE(f, uint64_t(tag), 2);
    YPutLE(f, uint64_t(channels), 2);
    YPutLE(f, rate, 4);
    YPutLE(f, rate * uint32_t(channels * bits / 8), 4);
    YPutLE(f, uint64_t(channels * bits / 8), 2);
    YPutLE(f, uint64_t(bits), 2);
    return f;
}

// "RIFF", size, "WAVE" and the given chunks.
inline std::string YWaveFile(const std::string& chunks)
{
    std::string out = "RIFF";
    YPutLE(out, chunks.size() + 4, 4);
    return out + "WAVE" + chunks;
}

// A WAV of one format and sample data.
inline std::string YWaveFile(int tag, int channels, uint32_t rate, int bits, const std::string& data)
{
    return YWaveFile(YRiffChunk("fmt ", YWaveFormat(tag, channels, rate, bits)) + YRiffChunk("data", data));
}

// The 10 bytes of an 80-bit IEEE 754 extended float of a positive finite value (0 gives all zeros).
inline std::string YExtended(double value)
{
    std::string out;
    if (value == 0.0)
        return std::string(10, '\0');
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent, 0.5 <= f < 1
    const uint64_t mantissa = uint64_t(std::ldexp(fraction, 64));
    YPutBE(out, uint64_t(exponent - 1 + 16383), 2);
    YPutBE(out, mantissa, 8);
    return out;
}

// An IFF chunk: id, big-endian length, data and the pad byte of an odd length.
inline std::string YIffChunk(const char* id, const std::string& data)
{
    std::string out(id, 4);
    YPutBE(out, data.size(), 4);
    out += data;
    if (data.size() % 2 != 0)
        out += '\0';
    return out;
}

// A "COMM" chunk; an AIFC one (compression not empty) carries the type and an empty name.
inline std::string YAiffCommon(int channels, uint32_t frames, int bits, const std::string& rate,
                               const char* compression = "")
{
    std::string c;
    YPutBE(c, uint64_t(channels), 2);
    YPutBE(c, frames, 4);
    YPutBE(c, uint64_t(bits), 2);
    c += rate;
    if (compression[0] != '\0')
        c += std::string(compression, 4) + std::string(2, '\0');
    return YIffChunk("COMM", c);
}

// An "SSND" chunk with offset 0 and block size 0.
inline std::string YAiffSound(const std::string& data)
{
    return YIffChunk("SSND", std::string(8, '\0') + data);
}

// "FORM", size, the form type and the chunks.
inline std::string YAiffFile(const char* form, const std::string& chunks)
{
    std::string out = "FORM";
    YPutBE(out, chunks.size() + 4, 4);
    return out + std::string(form, 4) + chunks;
}

// A "YAF1" file of the given header fields and signed 32-bit samples, channel after channel.
inline std::string YYafFile(int32_t rate, int32_t channels, int32_t frames, float scale,
                            const std::vector<int32_t>& samples)
{
    std::string out = "YAF1" + std::string(32, '\0');
    YPutLE(out, uint32_t(rate), 4);
    YPutLE(out, uint32_t(channels), 4);
    YPutLE(out, uint32_t(frames), 4);
    uint32_t bits;
    std::memcpy(&bits, &scale, 4);
    YPutLE(out, bits, 4);
    out += std::string(8, '\0');
    for (int32_t s : samples)
        YPutLE(out, uint32_t(s), 4);
    return out;
}

// The MD5 signature: the last 16 bytes of the STREAMINFO block, which is first and ends at byte 42.
constexpr size_t kYFlacSignatureEnd = 42;

// A FLAC stream made by libFLAC's encoder from interleaved samples; `frameOffsets` receives where each
// audio frame starts.
inline std::string YFlacFile(uint32_t rate, uint32_t bits, uint32_t channels,
                             const std::vector<int32_t>& interleaved, uint32_t blockSize = 0,
                             std::vector<size_t>* frameOffsets = nullptr)
{
    struct Sink
    {
        std::string bytes;
        size_t position = 0;
        std::vector<size_t> frames;
    } sink;
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_streamable_subset(encoder, false);
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, bits);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    if (blockSize != 0)
        FLAC__stream_encoder_set_blocksize(encoder, blockSize);
    auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t samples,
                    uint32_t, void* data)
    {
        Sink& s = *static_cast<Sink*>(data);
        if (samples != 0)
            s.frames.push_back(s.position);
        if (s.bytes.size() < s.position + bytes)
            s.bytes.resize(s.position + bytes);
        std::memcpy(&s.bytes[s.position], buffer, bytes);
        s.position += bytes;
        return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
    };
    auto seek = [](const FLAC__StreamEncoder*, FLAC__uint64 offset, void* data)
    {
        static_cast<Sink*>(data)->position = size_t(offset);
        return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
    };
    auto tell = [](const FLAC__StreamEncoder*, FLAC__uint64* offset, void* data)
    {
        *offset = static_cast<Sink*>(data)->position;
        return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
    };
    FLAC__stream_encoder_init_stream(encoder, write, seek, tell, nullptr, &sink);
    FLAC__stream_encoder_process_interleaved(encoder, interleaved.data(),
                                             uint32_t(interleaved.size() / channels));
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    if (frameOffsets != nullptr)
        *frameOffsets = sink.frames;
    return sink.bytes;
}

// Loads bytes through one reader of the sample.
template <typename TReader>
void YLoadBytes(YAudioSample& sample, const std::string& bytes, TReader reader)
{
    YMemoryStream stream;
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    (sample.*reader)(stream);
}
