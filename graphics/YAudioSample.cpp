// YAudioSample: the sample buffer, the conversion of interleaved data, the level scales and the loader.
#include "graphics/YAudioSample.h"

#include "core/YException.h"
#include "core/YMemory.h"
#include "core/files/YFile.h"
#include "text/streams/YFileStream.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// Stores audio as one float buffer per channel and fills it from interleaved bytes or from a file.
// Assignment, Prepare and ConvertInterleaved all size the sample through SetSize, which allocates
// the new buffers before Free releases the old ones. ConvertInterleaved validates the format and
// sizes the sample, then ConvertFrames chooses a conversion by bit depth and fills the channels
// one after another. LoadFromFile chooses a reader by extension, or tries several in turn, and
// rejects a result without frames.
double LevelLinear(double x)
{
    return x;
}

double LevelAbsolute(double x)
{
    return std::fabs(x);
}

double LevelSquare(double x)
{
    return x * x;
}

double LevelDecibels80(double x)
{
    const double a = std::fabs(x);
    // The cutoff keeps log10 away from 0 and meets the curve where it reaches 0: 0.0001 is -80 dB,
    // giving -80 / 80 + 1 = 0. An input of 0.1 gives 0.75, and magnitudes above 1 give more than
    // 1.
    return a < 0.0001 ? 0.0 : 20.0 * std::log10(a) / 80.0 + 1.0;
}

double LevelDecibels120(double x)
{
    const double a = std::fabs(x);
    // The same curve over a wider range: 0.1 gives about 0.83, and the curve reaches 0 at
    // 0.000001.
    return a < 0.000001 ? 0.0 : 20.0 * std::log10(a) / 120.0 + 1.0;
}

template <typename T>
T Load(const uint8_t* bytes)
{
    T value;
    // Packed sample data need not be aligned for T, so the bytes are copied instead of read
    // through a cast pointer. They are taken in host byte order.
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// Float data from outside: NaN and infinities become 0, doubles beyond the float range saturate.
float FiniteFloat(double value)
{
    // Has to come first: NaN fails both range comparisons below and would pass through, and an
    // infinity would become FLT_MAX instead of 0.
    if (!std::isfinite(value))
        return 0.0f;
    if (value > double(FLT_MAX))
        return FLT_MAX;
    if (value < -double(FLT_MAX))
        return -FLT_MAX;
    return float(value);
}

// The pieces of `Convert` for one sample size: element i of the interleaved data as a float.
template <typename TElement>
void ConvertChannel(float* out, const uint8_t* data, int64_t frames, int64_t stride, TElement element)
{
    // `stride` is the byte size of a whole frame, so each step lands on the same channel again: 4
    // bytes for 16-bit stereo.
    for (int64_t f = 0; f < frames; ++f)
        out[f] = element(data + f * stride);
}
} // namespace

const YAudioLevelFunction YAudioLevelScale[5] = {LevelLinear, LevelAbsolute, LevelSquare, LevelDecibels80,
                                                 LevelDecibels120};

void YAudioSample::BufferRelease::operator()(float* buffer) const
{
    // The buffers come from YMemoryAllocate, so the default delete[] of unique_ptr must not be
    // used on them.
    YMemoryRelease(buffer);
}

YAudioSample::YAudioSample() = default;

// The member initialisers have already run, so the assignment starts from an empty sample and its
// Free finds null buffers.
YAudioSample::YAudioSample(const YAudioSample& other)
{
    *this = other;
}

YAudioSample::~YAudioSample()
{
    Free();
}

YAudioSample& YAudioSample::operator=(const YAudioSample& other)
{
    // Without this test, Free would destroy the samples about to be copied.
    if (this == &other)
        return *this;
    Free();
    m_sampleRate = other.m_sampleRate;
    m_scale = other.m_scale;
    m_bits = other.m_bits;
    m_floatSource = other.m_floatSource;
    SetSize(other.m_channels, other.m_length);
    // A sample can report channels without having buffers, as a new or freed one does, so both
    // pointers are checked.
    for (int c = 0; c < m_channels; ++c)
        if (m_data[c] != nullptr && other.m_data[c] != nullptr)
            std::memcpy(m_data[c], other.m_data[c], size_t(m_length) * sizeof(float));
    return *this;
}

void YAudioSample::SetSize(int32_t channels, int32_t length)
{
    channels = channels < 0 ? 0 : (channels > kMaximumChannels ? kMaximumChannels : channels);
    length = length < 0 ? 0 : length;
    // A new sample already counts as one channel of length 0, so SetSize(1, 0) returns here and
    // GetChannel(0) stays null.
    if (channels == m_channels && length == m_length && m_forceReallocation == 0)
        return;
    if (int64_t(channels) * length > kMaximumSamples)
        YThrow("Out of memory.");
    // Allocate everything first so that a failure leaves the sample as it was.
    Buffer fresh[kMaximumChannels];
    for (int c = 0; c < channels; ++c)
    {
        // Two extra floats hold the guards: a length of 4 allocates 6 floats, with guards at 0 and
        // 5 and sample i at i + 1.
        fresh[c].reset(static_cast<float*>(YMemoryAllocate((size_t(length) + 2) * sizeof(float))));
        fresh[c][0] = 0.0f;
        fresh[c][size_t(length) + 1] = 0.0f;
    }
    // Nothing after this point allocates. Free also clears the forced reallocation, so a request
    // for it works once.
    Free();
    for (int c = 0; c < channels; ++c)
    {
        m_buffers[c] = std::move(fresh[c]);
        // Points past the leading guard, so index -1 and index `length` are readable. Ownership
        // stays with m_buffers; this pointer must not be released itself.
        m_data[c] = m_buffers[c].get() + 1;
    }
    m_channels = channels;
    m_length = length;
    m_allocatedLength = length;
}

void YAudioSample::Prepare(int32_t channels, int32_t length, bool clear, double sampleRate)
{
    const int32_t capped = channels > kMaximumChannels ? kMaximumChannels : channels;
    // Written as a negated <= so that a NaN rate counts as a difference.
    if (capped != m_channels || length != m_length || !(std::fabs(sampleRate - m_sampleRate) <= 1e-20) ||
        m_forceReallocation != 0)
    {
        // Runs before the rate is stored, so a failed allocation keeps the old rate. If the rate
        // alone differs, it returns early and the samples stay.
        SetSize(channels, length);
        m_sampleRate = sampleRate;
    }
    if (clear)
        Clear();
}

void YAudioSample::Clear()
{
    // The guards lie outside the cleared range and keep the 0 that SetSize gave them.
    for (int c = 0; c < kMaximumChannels; ++c)
        if (m_data[c] != nullptr)
            std::memset(m_data[c], 0, size_t(m_length) * sizeof(float));
}

void YAudioSample::Free()
{
    // m_data points into m_buffers, so both are cleared together. All slots are visited, whatever
    // the channel count.
    for (int c = 0; c < kMaximumChannels; ++c)
    {
        m_buffers[c].reset();
        m_data[c] = nullptr;
    }
    m_length = 0;
    m_allocatedLength = 0;
    m_forceReallocation = 0;
}

YObject* YAudioSample::GetAttachment(uint32_t tag)
{
    YTagBase* slot = m_attachments.Find(tag);
    return slot != nullptr ? slot->GetObject() : nullptr;
}

void YAudioSample::ConvertInterleaved(const void* data, int64_t bytes, int32_t bits, int32_t channels,
                                      bool floatData, int32_t skip)
{
    // These checks come before SetSize, so a rejected format leaves the sample as it was. They
    // also keep the frame size below from being 0.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
        YThrowUntranslated("Invalid source bitrate.");
    if (channels < 1 || skip < 0)
        YThrowUntranslated("Invalid channel count.");
    const int32_t kept = channels > kMaximumChannels ? kMaximumChannels : channels;
    // Channels beyond the limit become skipped samples, so the frame keeps its width: 10 channels
    // with skip 1 become 8 with skip 3, still 11 samples.
    skip += channels - kept;
    const int64_t frameBytes = int64_t(kept + skip) * (bits / 8);
    // Division drops an incomplete last frame: 10 bytes at 4 per frame give 2 frames.
    const int64_t frames = bytes > 0 ? bytes / frameBytes : 0;
    // Checked before the narrowing cast, which would otherwise hand SetSize a wrong length.
    if (frames > 0x7fffffff)
        YThrow("Out of memory.");
    SetSize(kept, int32_t(frames));
    ConvertFrames(static_cast<const uint8_t*>(data), frames, 0, bits, kept, floatData, skip);
}

void YAudioSample::ConvertFrames(const uint8_t* data, int64_t frames, int64_t offset, int32_t bits,
                                 int32_t channels, bool floatData, int32_t skip)
{
    const int64_t size = bits / 8;
    const int64_t stride = int64_t(channels + skip) * size;
    for (int c = 0; c < channels && c < m_channels; ++c)
    {
        // The channels must already hold offset + frames samples; nothing is resized here.
        // `offset` lets data arrive in blocks, each written behind the last.
        float* out = m_data[c] + offset;
        const uint8_t* in = data + c * size;
        switch (bits)
        {
        case 8:
            // 127 maps to 0, 0 to about -1 and 255 to about 1.008, so the result can slightly
            // exceed 1.
            ConvertChannel(out, in, frames, stride,
                           [](const uint8_t* p) { return float(int(p[0]) - 127) * 0.0078740157f; });
            break;
        case 16:
            ConvertChannel(out, in, frames, stride,
                           [](const uint8_t* p) { return float(Load<int16_t>(p)) * 3.0518509e-5f; });
            break;
        case 24:
            ConvertChannel(out, in, frames, stride,
                           [](const uint8_t* p)
                           {
                               // The three bytes go to the top of the word, so the shift back by 8
                               // extends the sign: FF FF FF becomes -1, not 16777215.
                               const int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 |
                                                         uint32_t(p[2]) << 24) >>
                                                 8;
                               return float(v) * 1.1920930e-7f;
                           });
            break;
        case 32:
            if (floatData)
                ConvertChannel(out, in, frames, stride,
                               [](const uint8_t* p) { return FiniteFloat(Load<float>(p)); });
            else if (channels == 1 && skip == 0)
                // One channel without gaps goes through the single-precision conversion: the integer
                // rounded to a float, then the single-precision factor.
                ConvertChannel(out, in, frames, stride,
                               [](const uint8_t* p) { return float(Load<int32_t>(p)) * 4.6566134e-10f; });
            else
                ConvertChannel(out, in, frames, stride,
                               [](const uint8_t* p)
                               { return float(double(Load<int32_t>(p)) * 4.656613150633165e-10); });
            break;
        case 64:
            if (floatData)
                ConvertChannel(out, in, frames, stride,
                               [](const uint8_t* p) { return FiniteFloat(Load<double>(p)); });
            else
                ConvertChannel(out, in, frames, stride,
                               [](const uint8_t* p)
                               { return float(double(Load<int64_t>(p)) * 1.0842021724855044e-19); });
            break;
        default:
            YThrowUntranslated("Invalid source bitrate.");
        }
    }
}

void YAudioSample::LoadFromFile(const YString& path)
{
    using Reader = void (YAudioSample::*)(YStream&);
    const auto run = [&](Reader reader)
    {
        // Opened anew for each attempt, so a reader starts at the beginning of the file however
        // far the one before it got. The file closes on return and on a throw.
        YFileStream file(path, YFileStream::ModeRead);
        (this->*reader)(file);
    };
    const YString extension = YFile::GetExtension(path);
    const auto is = [&](const char* name) { return extension.EqualsNoCase(YString(name)); };

    if (is("mp3"))
        run(&YAudioSample::LoadMPEG);
    else if (is("flac"))
        run(&YAudioSample::LoadFLAC);
    else if (is("wav"))
        run(&YAudioSample::LoadWAV);
    else if (extension.GetLength() >= 3 && YString::CompareNoCase(extension, 0, "aif", 0, 3) == 0)
        run(&YAudioSample::LoadAIFF);
    else if (is("yaf"))
        run(&YAudioSample::LoadYAF);
    else
    {
        bool loaded = false;
        for (Reader reader : {&YAudioSample::LoadWAV, &YAudioSample::LoadAIFF, &YAudioSample::LoadYAF,
                              &YAudioSample::LoadFLAC})
        {
            // A YException alone means "try the next format"; an exception of another type leaves
            // the function.
            try
            {
                run(reader);
                loaded = true;
                break;
            }
            catch (const YException&)
            {
            }
        }
        if (!loaded)
        {
            // Runs outside the try block, so an MPEG error reaches the caller instead of the
            // unknown-format message.
            if (is("mpg") || is("mpeg"))
                run(&YAudioSample::LoadMPEG);
            else
                YThrowFormatted("Unknown audio format {0}.", YException::CodeGeneral, path);
        }
    }
    // Applies to the chosen and the tried readers alike: a reader may return normally without
    // having delivered a frame.
    if (m_length <= 0)
        YThrowUntranslated("Empty audio file.");
}
