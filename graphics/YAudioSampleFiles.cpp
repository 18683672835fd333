// YAudioSample: the WAV, AIFF/AIFC and "YAF1" readers and the blockwise reading of interleaved data.
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "graphics/detail/YReaderDetail.h"
#include "text/streams/YStream.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using namespace YReaderDetail;

namespace
{
bool SameId(const uint8_t* id, const char* name)
{
    // Compares exactly four bytes, case included, so `name` must have at least four characters and
    // short identifiers need their trailing blank, as in "fmt ".
    return std::memcmp(id, name, 4) == 0;
}

// The sample sizes the conversion knows.
bool IsKnownBits(int32_t bits)
{
    // Each of these is a whole number of bytes, so `bits / 8` is at least 1 and the divisions by a
    // frame size below cannot divide by zero.
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

// What the RIFF parse hands the sample reader.
struct WaveInfo
{
    bool isFloat = false;
    // The count in the file, not yet cut to what a sample can hold.
    int32_t channels = 0;
    int32_t bits = 0;
    // Above zero whenever ParseWave returns.
    int32_t dataLength = 0;
    uint32_t sampleRate = 0;
};

// Seeks forward over `count` bytes (64-bit, never backward).
void Skip(YStream& stream, int64_t count)
{
    if (count > 0)
        stream.Seek(count, YStream::SeekCurrent);
}

// Walks the chunks up to "data" and returns with the stream on the first sample byte, where
// LoadWAV measures the bytes left and starts reading. The loop has no other exit than "data" or an
// exception; a file that ends early fails on the next identifier. Chunks after the data are not
// looked at.
WaveInfo ParseWave(YStream& stream)
{
    uint8_t header[12];
    // The RIFF size in bytes 4 to 7 is not consulted.
    if (!ReadExactly(stream, header, 12))
        ThrowInvalid("No WAVe header found.");
    if (!SameId(header, "RIFF"))
        ThrowInvalid("The stream is not a RIFF standard file.");
    if (!SameId(header + 8, "WAVE"))
        ThrowInvalid("Note a WAVe file.");
    WaveInfo info;
    bool haveFormat = false;
    for (;;)
    {
        uint8_t id[4];
        if (!ReadExactly(stream, id, 4))
            ThrowInvalid("No chunk identifier found.");
        uint8_t field[4];
        if (SameId(id, "fmt "))
        {
            // Holds the 4-byte chunk length and the 16 bytes every format chunk has, so each
            // offset below is 4 higher than within the chunk itself.
            uint8_t format[20];
            if (!ReadExactly(stream, format, 20))
                ThrowInvalid("No format chunk found.");
            // Read as signed: a length of 2 GiB or more turns negative and is refused with the
            // short ones.
            const int32_t length = int32_t(LittleEndian32(format));
            if (length < 16)
                ThrowInvalid("No format chunk found.");
            const uint16_t tag = LittleEndian16(format + 4);
            // 1 is integer PCM and 3 is IEEE float; other encodings, the extensible tag 0xFFFE
            // included, are refused.
            if (tag != 1 && tag != 3)
                ThrowInvalid("Invalid WAVe file format tag contents.");
            info.isFloat = tag == 3;
            // Read as signed, so 0x8000 and above turn negative and fail the test for at least one
            // channel.
            info.channels = int16_t(LittleEndian16(format + 6));
            info.sampleRate = LittleEndian32(format + 8);
            info.bits = int16_t(LittleEndian16(format + 18));
            if (info.channels < 1)
                ThrowInvalid("Invalid WAVe file format tag contents.");
            if (!IsKnownBits(info.bits))
                YThrowUntranslated("Invalid source bitrate.");
            haveFormat = true;
            // Passes over format extensions: a chunk length of 18 leaves 2 bytes, one of 40 leaves
            // 24.
            Skip(stream, int64_t(length) - 16);
        }
        else if (SameId(id, "data"))
        {
            if (!ReadExactly(stream, field, 4))
                ThrowInvalid("No data chunk length found.");
            // Lengths of 2 GiB and more come out negative and are refused along with zero.
            info.dataLength = int32_t(LittleEndian32(field));
            if (info.dataLength <= 0)
                ThrowInvalid("Invalid data chunk length.");
            // Without a format the frame size is unknown.
            if (!haveFormat)
                ThrowInvalid("No format chunk found.");
            return info;
        }
        else
        {
            if (!ReadExactly(stream, field, 4))
                ThrowInvalid("No unknown chunk length found.");
            // The rounding below works in 64 bits: 4 stays 4, 5 becomes 6, and 2147483647 becomes
            // 2147483648 without overflowing.
            const int32_t length = int32_t(LittleEndian32(field));
            if (length < -2)
                ThrowInvalid("Invalid unknown chunk length.");
            // Chunks are padded to an even length; -1 and -2 skip nothing.
            Skip(stream, length < 0 ? 0 : (int64_t(length) + 1) & ~int64_t(1));
        }
    }
}

// The 80-bit IEEE 754 extended float of an AIFF "COMM" chunk; infinity for exponent 32767.
double ExtendedToDouble(const uint8_t* p)
{
    // The top bit of the first byte is the sign and is handled at the end; the other 15 bits are
    // the exponent.
    const int exponent = (p[0] & 0x7f) << 8 | p[1];
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = mantissa << 8 | p[2 + i];
    // The mantissa has its integer bit stored at the top, hence the extra 63 in the scaling. For
    // 44100 the exponent is 0x400E = 16398 and the mantissa 0xAC44 shifted up by 48; 16398 - 16383
    // - 63 = -48 shifts it back to 0xAC44 = 44100.
    double value;
    if (exponent == 0x7fff)
        value = HUGE_VAL;
    else if (exponent == 0 && mantissa == 0)
        value = 0.0;
    else
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (p[0] & 0x80) != 0 ? -value : value;
}
} // namespace

// Brings each block to the form WAV uses, little-endian with unsigned 8-bit samples, before
// ConvertFrames sees it. The caller must have prepared room for `frames` frames and checked the
// sample size; a short stream throws with the caller's message.
void YAudioSample::ReadInterleaved(YStream& stream, int64_t frames, const Layout& layout,
                                   const char* shortRead)
{
    const int32_t size = layout.bits / 8;
    // Skipped channels count too, since their bytes lie in the stream. 16-bit stereo gives 4 bytes
    // and blocks of 16384 frames; a frame wider than 65536 bytes would give 0 without the lower
    // bound of 1.
    const int64_t frameBytes = int64_t(layout.channels + layout.skip) * size;
    // Blocks of about 64 KiB, and at least one frame.
    const int64_t blockFrames = std::max<int64_t>(1, 65536 / frameBytes);
    std::vector<uint8_t> block(size_t(blockFrames * frameBytes));
    for (int64_t done = 0; done < frames;)
    {
        const int64_t n = std::min(blockFrames, frames - done);
        const int32_t bytes = int32_t(n * frameBytes);
        if (!ReadExactly(stream, block.data(), bytes))
            ThrowInvalid(shortRead);
        // Turns each sample around in place, skipped channels included: the 24-bit bytes 12 34 56
        // become 56 34 12.
        if (layout.bigEndian && size > 1)
            for (int32_t i = 0; i < bytes; i += size)
                std::reverse(block.data() + i, block.data() + i + size);
        // Flipping the top bit adds 128: signed -128 (0x80) becomes 0 and signed 0 becomes 0x80,
        // the unsigned middle.
        if (layout.signed8 && size == 1)
            for (int32_t i = 0; i < bytes; ++i)
                block[size_t(i)] ^= 0x80;
        ConvertFrames(block.data(), n, done, layout.bits, layout.channels, layout.floatData, layout.skip);
        done += n;
    }
}

void YAudioSample::LoadWAV(YStream& stream)
{
    Free();
    const WaveInfo info = ParseWave(stream);
    m_bits = info.bits;
    m_floatSource = info.isFloat ? 1 : 0;
    Layout layout;
    layout.bits = info.bits;
    layout.channels = std::min(info.channels, int32_t(kMaximumChannels));
    // The surplus channels must stay in the layout, or every frame after the first would start at
    // the wrong byte.
    layout.skip = info.channels - layout.channels;
    layout.floatData = info.isFloat;
    // Uses the file's full channel count, not the cut one, because this is the distance between
    // frames in the stream.
    const int64_t frameBytes = int64_t(info.channels) * (info.bits / 8);
    // Rounds down: 1003 bytes of 16-bit stereo make 250 frames and leave 3 bytes over.
    const int64_t frames = info.dataLength / frameBytes;
    // Whole frames beyond the file are damage: refuse them before anything is allocated. The bytes of a
    // partial last frame are never read, so they need not be there.
    if (frames * frameBytes > BytesLeft(stream))
        ThrowInvalid("Could not load WAV samples.");
    // A data chunk shorter than one frame is no error; the load ends without samples.
    if (frames == 0)
        return;
    Prepare(layout.channels, int32_t(frames), false, double(info.sampleRate));
    ReadInterleaved(stream, frames, layout, "Could not load WAV samples.");
}

// Walks the chunks until "SSND" and needs "COMM" before it. The length of the sample comes from
// the size of the sound chunk, not from the frame count in "COMM".
void YAudioSample::LoadAIFF(YStream& stream)
{
    Free();
    uint8_t header[12];
    // The identifier is read and tested by itself, so that a short stream of another kind is
    // reported as not AIFF rather than as a read error.
    if (!ReadExactly(stream, header, 4))
        YStream::ThrowReadError();
    if (!SameId(header, "FORM"))
        ThrowInvalid("The stream is not an AIFF standard file.");
    if (!ReadExactly(stream, header + 4, 8))
        YStream::ThrowReadError();
    const bool aifc = SameId(header + 8, "AIFC");
    if (!aifc && !SameId(header + 8, "AIFF"))
        ThrowInvalid("The stream is not an AIFF standard file.");

    bool haveCommon = false;
    int32_t channels = 0;
    Layout layout;
    double rate = 0.0;
    for (;;)
    {
        // Identifier and length. A file that ends without a sound chunk leaves the loop here with
        // a read error.
        uint8_t chunk[8];
        if (!ReadExactly(stream, chunk, 8))
            YStream::ThrowReadError();
        // Lengths are taken unsigned, so that no chunk can send the walk backward.
        const uint32_t length = BigEndian32(chunk + 4);
        if (SameId(chunk, "COMM"))
        {
            // Channels, frame count, sample size and the 10-byte rate make 18 bytes; AIFC adds a
            // 4-byte encoding name.
            const uint32_t wanted = aifc ? 22 : 18;
            if (length < wanted)
                ThrowInvalid("The stream is not an AIFF standard file.");
            uint8_t common[22];
            if (!ReadExactly(stream, common, int32_t(wanted)))
                YStream::ThrowReadError();
            channels = int16_t(BigEndian16(common));
            layout.bits = int16_t(BigEndian16(common + 6));
            const double exact = ExtendedToDouble(common + 8);
            // Rounds to the nearest whole rate: 22050.5 gives 22051, while 0.4 gives 0 and is
            // refused.
            rate = std::floor(exact + 0.5);
            if (!std::isfinite(exact) || rate < 1.0 || rate > 2147483647.0 || channels < 1)
                ThrowInvalid("The stream is not an AIFF standard file.");
            if (!IsKnownBits(layout.bits))
                YThrowUntranslated("Invalid source bitrate.");
            // Plain AIFF is big-endian integers; AIFC names its encoding.
            layout.bigEndian = true;
            layout.floatData = false;
            if (aifc)
            {
                const uint8_t* type = common + 18;
                if (SameId(type, "sowt"))
                    layout.bigEndian = false;
                else if (SameId(type, "fl32") || SameId(type, "FL32"))
                    layout.floatData = true;
                else if (SameId(type, "fl64") || SameId(type, "FL64"))
                    layout.floatData = true;
                else if (!SameId(type, "NONE") && !SameId(type, "twos"))
                    ThrowInvalid("The stream is not an AIFF standard file.");
                // The third character tells "fl32" from "fl64". The declared size must agree,
                // since it sets both the stride and the conversion.
                if (layout.floatData && layout.bits != (type[2] == '3' ? 32 : 64))
                    ThrowInvalid("The stream is not an AIFF standard file.");
            }
            // AIFF stores 8-bit samples signed, so ReadInterleaved has to flip them.
            layout.signed8 = layout.bits == 8;
            haveCommon = true;
            // What is left of the chunk with its padding byte. A length of 18 with 18 read gives
            // 0; 23 with 22 read gives 2, one byte of content and one of padding.
            Skip(stream, (int64_t(length) + 1 - wanted) & ~int64_t(1));
        }
        else if (SameId(chunk, "SSND"))
        {
            // Without it `channels` would still be 0 and the frame count below would divide by
            // zero.
            if (!haveCommon)
                ThrowInvalid("The stream is not an AIFF standard file.");
            // The offset to the first sample, then a block size that is not used.
            uint8_t offsets[8];
            if (!ReadExactly(stream, offsets, 8))
                YStream::ThrowReadError();
            const uint32_t offset = BigEndian32(offsets);
            // Signed 64-bit, so that an offset beyond the chunk shows as a negative size instead
            // of wrapping. The 8 bytes just read are part of the length.
            const int64_t soundBytes = int64_t(length) - int64_t(offset) - 8;
            if (soundBytes < 0)
                ThrowInvalid("The stream is not an AIFF standard file.");
            // Done before Prepare, so that a false length cannot cause a large allocation.
            if (int64_t(offset) + soundBytes > BytesLeft(stream))
                ThrowInvalid("Could not load AIFF samples.");
            Skip(stream, offset);
            m_bits = layout.bits;
            m_floatSource = 0;
            layout.channels = std::min(channels, int32_t(kMaximumChannels));
            layout.skip = channels - layout.channels;
            const int64_t frames = soundBytes / (int64_t(channels) * (layout.bits / 8));
            // Reachable, as the length is unsigned: nearly 4 GiB of 8-bit mono exceeds 32-bit
            // frame numbers.
            if (frames > INT32_MAX)
                YThrow("Out of memory.");
            Prepare(layout.channels, int32_t(frames), false, rate);
            ReadInterleaved(stream, frames, layout, "Could not load AIFF samples.");
            return;
        }
        else
            Skip(stream, (int64_t(length) + 1) & ~int64_t(1));
    }
}

// The samples lie channel after channel, not interleaved, so this reads straight into each channel
// instead of using ReadInterleaved.
void YAudioSample::LoadYAF(YStream& stream)
{
    Free();
    uint8_t header[60];
    if (!ReadExactly(stream, header, 60))
        ThrowInvalid("No YAF header found.");
    const int32_t rate = int32_t(LittleEndian32(header + 36));
    const int32_t channels = int32_t(LittleEndian32(header + 40));
    const int32_t frames = int32_t(LittleEndian32(header + 44));
    float scale;
    std::memcpy(&scale, header + 48, 4);
    if (!SameId(header, "YAF1") || rate <= 0 || channels <= 0 || frames <= 0 || !std::isfinite(scale))
        ThrowInvalid("Invalid YAF header.");
    // Only the kept channels are read; the samples of the channels beyond them need not be there.
    if (int64_t(std::min(channels, int32_t(kMaximumChannels))) * frames > BytesLeft(stream) / 4)
        ThrowInvalid("Could not load samples.");
    m_sampleRate = rate;
    m_scale = scale;
    m_bits = 32;
    SetSize(channels, frames);
    // Maps 2147483647 to `scale`. The product is formed in double, because a float cannot hold all
    // 32-bit integers exactly.
    const double factor = double(scale) / 2147483647.0;
    // Holds 16384 samples; being a multiple of 4, no sample is split between two reads.
    std::vector<uint8_t> block(65536);
    for (int c = 0; c < m_channels; ++c)
    {
        float* out = m_data[c];
        for (int32_t done = 0; done < frames;)
        {
            const int32_t n = std::min(frames - done, int32_t(block.size() / 4));
            if (!ReadExactly(stream, block.data(), n * 4))
                ThrowInvalid("Could not load samples.");
            for (int32_t i = 0; i < n; ++i)
                out[done + i] = float(double(int32_t(LittleEndian32(block.data() + 4 * i))) * factor);
            done += n;
        }
    }
}
