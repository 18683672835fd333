// YAudioSample: an in-memory multi-channel audio buffer, its file readers and the level scales.
#pragma once

#include "core/containers/YTagBase.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

class YBitmap;
class YObject;
class YStream;
struct YColor;

// The most samples (all channels together) a sample may hold, and so the most any reader decodes:
// 2^28 floats are 1 GiB. Fuzz builds lower it with -DYQ_MAXIMUM_AUDIO_SAMPLES=n.
#ifndef YQ_MAXIMUM_AUDIO_SAMPLES
#define YQ_MAXIMUM_AUDIO_SAMPLES (int64_t(1) << 28)
#endif
// The largest MPEG audio file the MPEG reader copies into memory before decoding.
#ifndef YQ_MAXIMUM_MPEG_FILE_BYTES
#define YQ_MAXIMUM_MPEG_FILE_BYTES (int64_t(1) << 28)
#endif

// A level function of the waveform displays: maps a sample value to a display level.
using YAudioLevelFunction = double (*)(double);

// The five level scales, indexed 0-4: 0 x, 1 |x|, 2 x squared, 3 decibels over 80 dB (0 dB gives 1,
// -80 dB gives 0, |x| below 0.0001 gives 0), 4 decibels over 120 dB (|x| below 0.000001 gives 0).
extern const YAudioLevelFunction YAudioLevelScale[5];

// Up to eight channels of 32-bit float samples of one length, with the sample rate and a few fields
// that describe the source. Every channel buffer holds one guard sample 0 before and one after the
// data, so interpolating readers may look one sample beyond either end. Loading reads WAV, AIFF/AIFC,
// FLAC, MPEG audio and the framework's own "YAF1" files; every reader checks declared sizes against
// the bytes the stream holds and against kMaximumSamples before it allocates, and bad contents are
// YExceptions (code 256 "Invalid file contents. " + reason, both translated; the FLAC, conversion and
// empty-file messages untranslated with code 0). Non-finite float samples load as 0. Copies take the
// audio only, never the name or the attachments. One thread at a time; nothing here is for the audio
// thread.
class YAudioSample
{
public:
    static constexpr int kMaximumChannels = 8;
    static constexpr int64_t kMaximumSamples = YQ_MAXIMUM_AUDIO_SAMPLES;
    static constexpr int64_t kMaximumMPEGFileBytes = YQ_MAXIMUM_MPEG_FILE_BYTES;

    // Empty: no channel memory, length 0, 44100 Hz, one channel, scale 0, 16 bits, float source.
    YAudioSample();
    // The audio of `other` (as operator=).
    YAudioSample(const YAudioSample& other);
    // Frees the channel memory, deletes owned attachments.
    ~YAudioSample();

    // Frees, then copies rate, scale, bits and float source, takes the other's channels and length
    // through SetSize and copies the samples; the name and the attachments are not copied. Throws
    // "Out of memory." when the allocation fails (the sample is then empty).
    YAudioSample& operator=(const YAudioSample& other);

    // Channels (capped at 8, at least 0) and length in frames (at least 0). Nothing happens when both
    // match and no reallocation is forced; otherwise every channel gets a fresh buffer of length + 2
    // floats whose two guards are 0 and whose data is undefined. More than kMaximumSamples in all, or
    // a failed allocation, throws "Out of memory." (translated) and leaves the sample as it was.
    void SetSize(int32_t channels, int32_t length);
    // SetSize and the rate, skipped when channels (capped at 8), length and rate (within 1e-20) already
    // match and no reallocation is forced; with `clear` every channel is zeroed either way.
    void Prepare(int32_t channels, int32_t length, bool clear, double sampleRate);
    // Zeroes every channel's data.
    void Clear();
    // Frees the channel memory; length, allocated length and forced reallocation become 0. The channel
    // count and the descriptive fields stay.
    void Free();

    // Replaces the contents with the file's audio. The reader is chosen by the extension (ignoring
    // case): "mp3" MPEG, "flac" FLAC, "wav" WAV, "aif..." AIFF, "yaf" "YAF1"; their exceptions pass out
    // unchanged. Any other extension tries WAV, AIFF, "YAF1" and FLAC in turn, dropping their
    // exceptions, then MPEG for "mpg" and "mpeg", else fails with "Unknown audio format {0}." (the
    // path). A load that ends with no frames fails with "Empty audio file.". A failed load leaves the
    // sample empty or partly filled (a failed FLAC load: as it was).
    void LoadFromFile(const YString& path);

    // The readers, each from the stream's position. All but LoadFLAC empty the sample first.
    void LoadWAV(YStream& stream);
    void LoadAIFF(YStream& stream);
    void LoadYAF(YStream& stream);
    void LoadFLAC(YStream& stream);
    void LoadMPEG(YStream& stream);

    // Fills the sample from `bytes` bytes of interleaved frames of channels + skip samples of `bits`
    // bits each (8 unsigned, 16, 24, 32 and 64 signed little-endian integers; with floatData 32 and 64
    // are IEEE floats, 8 to 24 still integers), keeping the first `channels` (at most 8, the rest
    // skipped). Frames = bytes / ((channels + skip) x bits / 8); SetSize (channels, frames). Factors:
    // 8 bits (u - 127) / 127, 16 bits s / 32767, 24 bits s / 8388607 (single precision), 32 bits
    // s / 2147483520 (double; in single precision for one channel without skip), 64 bits s / 2^63
    // (double). Other bits throw "Invalid source bitrate." (code 0,
    // untranslated); channels below 1 or a negative skip throw "Invalid channel count." (code 0).
    void ConvertInterleaved(const void* data, int64_t bytes, int32_t bits, int32_t channels, bool floatData,
                            int32_t skip);

    // Draws channels 0 .. n - 1 of samples first .. last (inclusive, cut to the sample) into the 32-bit
    // bitmap, within its clip rectangle, over what it holds: a polyline through the samples when they
    // are fewer than the pixels along the time axis, otherwise one bar per pixel from the smallest to
    // the largest sample on it (limited to -1 .. 1). Channels 0, 2, ... take `firstColour`, 1, 3, ...
    // `secondColour` (a one-channel sample draws black at alpha 240); bars darken the pixels toward the
    // colour. Time runs left to right, or bottom to top when `vertical`. The level scale (0-4, see
    // YAudioLevelScale) maps `high` to the start and `low` to the far end of the amplitude axis; with
    // a scale other than linear a bar that crosses 0 is drawn by its larger magnitude from the far
    // edge. Afterwards the whole bitmap is smoothed (YBitmap::Smooth 0.2), also when nothing was drawn:
    // for an empty stretch, a scale index outside 0-4 or high = low. An empty bitmap throws "Bitmap
    // is not initialized."; an empty sample returns at once.
    void PaintWaveform(YBitmap& bitmap, bool vertical, int32_t first, int32_t last, const YColor& firstColour,
                       const YColor& secondColour, int32_t levelScale, float low, float high) const;

    // Channel c's samples (length of them, guards at [-1] and [length]); null when c is outside the
    // channels or nothing is allocated.
    float* GetChannel(int32_t c) { return c >= 0 && c < kMaximumChannels ? m_data[c] : nullptr; }
    const float* GetChannel(int32_t c) const { return c >= 0 && c < kMaximumChannels ? m_data[c] : nullptr; }

    int32_t GetLength() const { return m_length; }
    int32_t GetAllocatedLength() const { return m_allocatedLength; }
    int32_t GetChannelCount() const { return m_channels; }
    double GetSampleRate() const { return m_sampleRate; }
    void SetSampleRate(double rate) { m_sampleRate = rate; }
    // The scale of a "YAF1" file; 0 otherwise.
    float GetScale() const { return m_scale; }
    // Bits per sample of the source.
    int32_t GetBits() const { return m_bits; }
    // True when the source samples were floating point.
    bool IsFloatSource() const { return m_floatSource != 0; }
    // When set, the next SetSize reallocates even for an equal size (Free clears it).
    void SetForceReallocation(bool force) { m_forceReallocation = force ? 1 : 0; }

    YString name;

    // Attachments: eight slots of (tag, object) carried with the sample (kind 1 referred to, kind 2
    // owned and deleted with the sample or its slot). Attach replaces the slot of the same tag or
    // takes a free one; false when all eight are used (an owned object then stays the caller's).
    bool Attach(uint32_t tag, YObject* object, int32_t kind)
    {
        return m_attachments.SetObject(tag, object, kind);
    }
    YObject* GetAttachment(uint32_t tag);
    void Detach(uint32_t tag) { m_attachments.Clear(tag); }

private:
    struct BufferRelease
    {
        void operator()(float* buffer) const;
    };
    using Buffer = std::unique_ptr<float[], BufferRelease>;

    // Converts `frames` interleaved frames into the channels from frame `offset` on.
    void ConvertFrames(const uint8_t* data, int64_t frames, int64_t offset, int32_t bits, int32_t channels,
                       bool floatData, int32_t skip);

    // How the interleaved sample data of a file is laid out.
    struct Layout
    {
        int32_t bits = 16;
        int32_t channels = 1; // kept, at most 8
        int32_t skip = 0;     // samples per frame beyond the kept channels
        bool floatData = false;
        bool bigEndian = false;
        bool signed8 = false; // 8-bit samples are signed: the top bit is flipped before conversion
    };
    // Reads `frames` frames of that layout into the channels (already sized) in blocks; a short read
    // throws "Invalid file contents. " + `shortRead`.
    void ReadInterleaved(YStream& stream, int64_t frames, const Layout& layout, const char* shortRead);

    float* m_data[kMaximumChannels] = {};
    Buffer m_buffers[kMaximumChannels];
    int32_t m_length = 0;
    double m_sampleRate = 44100.0;
    int32_t m_channels = 1;
    float m_scale = 0.0f;
    int32_t m_allocatedLength = 0;
    int32_t m_bits = 16;
    int32_t m_floatSource = 1;
    int32_t m_forceReallocation = 0;
    YTagSet<8> m_attachments;
};
