// YAudioSample: the FLAC reader on libFLAC's stream decoder.
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "text/streams/YStream.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// What the decoder's call-backs share. No exception may cross libFLAC: every call-back catches and
// answers through the library's own error statuses.
struct FlacState
{
    YStream* stream = nullptr;
    // LoadFLAC pads these to one common length at the end; until then a channel may lag behind the
    // others.
    std::vector<int32_t> channels[YAudioSample::kMaximumChannels];
    // Counts the frames stored so far, which is also the index where the next block begins in each
    // channel.
    int64_t frames = 0;
    bool haveInfo = false;
    // The length the header declares. LoadFLAC only tests it for plausibility; the size of the
    // sample comes from `frames`.
    uint64_t totalSamples = 0;
    uint32_t sampleRate = 0;
    uint32_t channelCount = 0;
    uint32_t bits = 0;
    // Set when decoding stopped on its own decision (cap, memory).
    bool aborted = false;
};

FLAC__StreamDecoderReadStatus ReadCallback(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                           void* data)
{
    FlacState& state = *static_cast<FlacState*>(data);
    // A request for zero bytes could make no progress, so it ends decoding.
    if (*bytes == 0)
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    try
    {
        // Capped at 1 MiB so that the size fits the 32-bit argument. A shorter answer is allowed,
        // since libFLAC asks again for the rest.
        const int32_t wanted = int32_t(std::min<size_t>(*bytes, 1 << 20));
        const int32_t got = state.stream->Read(buffer, wanted);
        *bytes = size_t(got > 0 ? got : 0);
        // A negative count is treated like zero: `*bytes` is already 0 by then and the decoder
        // sees the end of the stream.
        return got <= 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM
                        : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    catch (...)
    {
        *bytes = 0;
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    }
}

FLAC__StreamDecoderSeekStatus SeekCallback(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* data)
{
    try
    {
        // A larger offset would turn negative in the cast below.
        if (offset > uint64_t(INT64_MAX))
            return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
        static_cast<FlacState*>(data)->stream->Seek(int64_t(offset), YStream::SeekBegin);
        return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
    }
    catch (...)
    {
        return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }
}

FLAC__StreamDecoderTellStatus TellCallback(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data)
{
    try
    {
        *offset = FLAC__uint64(static_cast<FlacState*>(data)->stream->GetPosition());
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }
    catch (...)
    {
        return FLAC__STREAM_DECODER_TELL_STATUS_ERROR;
    }
}

FLAC__StreamDecoderLengthStatus LengthCallback(const FLAC__StreamDecoder*, FLAC__uint64* length, void* data)
{
    try
    {
        *length = FLAC__uint64(static_cast<FlacState*>(data)->stream->GetSize());
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }
    catch (...)
    {
        return FLAC__STREAM_DECODER_LENGTH_STATUS_ERROR;
    }
}

FLAC__bool EofCallback(const FLAC__StreamDecoder*, void* data)
{
    try
    {
        return static_cast<FlacState*>(data)->stream->IsEnd();
    }
    catch (...)
    {
        // A failing stream counts as ended, so that the decoder does not go on asking for data.
        return true;
    }
}

FLAC__StreamDecoderWriteStatus WriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                             const FLAC__int32* const buffer[], void* data)
{
    FlacState& state = *static_cast<FlacState*>(data);
    try
    {
        const int64_t n = frame->header.blocksize;
        // Channels beyond the limit are decoded by libFLAC but not stored.
        const uint32_t present = std::min<uint32_t>(frame->header.channels, YAudioSample::kMaximumChannels);
        // Padding later brings all declared channels to the same length, so the cap counts the
        // wider of this frame and the header. A mono frame of 4096 in a stream declared with 6
        // channels counts as 24576 samples.
        const int64_t width = std::max<int64_t>(present, std::min<uint32_t>(state.channelCount, 8));
        // Tested before anything is stored, so that a refused block allocates nothing.
        if ((state.frames + n) * width > YAudioSample::kMaximumSamples)
        {
            state.aborted = true;
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
        // Each frame scales by its own depth, so that every product stays inside 32 bits.
        const uint32_t bits = frame->header.bits_per_sample;
        // Moves the sample to the top of 32 bits, so that LoadFLAC can use one factor for these
        // depths. A 16-bit 16384 becomes 16384 * 65536 = 1073741824, which ends as 0.5. Samples of
        // 32 bits already fill the range.
        const int shift = bits == 8 ? 24 : bits == 16 ? 16 : bits == 24 ? 8 : 0;
        for (uint32_t c = 0; c < present; ++c)
        {
            std::vector<int32_t>& channel = state.channels[c];
            // A channel missing from earlier frames starts with zeros for them.
            channel.resize(size_t(state.frames), 0);
            const FLAC__int32* in = buffer[c];
            if (shift == 0)
                channel.insert(channel.end(), in, in + n);
            else
                for (int64_t i = 0; i < n; ++i)
                {
                    // Damaged frames may decode beyond their depth: saturate instead of overflowing.
                    const int64_t v = int64_t(in[i]) * (int64_t(1) << shift);
                    channel.push_back(int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
                }
        }
        // Advanced only after the channels are appended, because the padding above relies on the
        // old count.
        state.frames += n;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    catch (...)
    {
        // Running out of memory ends up here; the flag makes LoadFLAC refuse the partly filled
        // channels.
        state.aborted = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
}

// STREAMINFO comes ahead of the audio frames, so WriteCallback normally finds `channelCount` set.
// While it is still 0, the frame's own count is used for the cap.
void MetadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data)
{
    FlacState& state = *static_cast<FlacState*>(data);
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
        return;
    const FLAC__StreamMetadata_StreamInfo& info = metadata->data.stream_info;
    state.haveInfo = true;
    state.totalSamples = info.total_samples;
    state.sampleRate = info.sample_rate;
    state.channelCount = info.channels;
    state.bits = info.bits_per_sample;
}

// libFLAC demands this call-back at initialization. Reported damage is not acted on here; decoding
// goes on, and samples lost or altered show up in the MD5 comparison if the stream carries a
// signature.
void ErrorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*)
{
}

// Owns the decoder: finishing it hands back the MD5 result, which deleting it alone would drop.
class FlacDecoder
{
public:
    FlacDecoder()
        : m_decoder(FLAC__stream_decoder_new())
    {
        if (m_decoder == nullptr)
            YThrowUntranslated("Error allocating flac decoder.");
    }
    // Also runs when LoadFLAC throws after initialization, so the decoder is released on every
    // path.
    ~FlacDecoder() { FLAC__stream_decoder_delete(m_decoder); }
    // A copy would delete the same decoder twice.
    FlacDecoder(const FlacDecoder&) = delete;
    FlacDecoder& operator=(const FlacDecoder&) = delete;

    FLAC__StreamDecoder* Get() const { return m_decoder; }

private:
    FLAC__StreamDecoder* m_decoder;
};
} // namespace

// Decodes everything into a FlacState first and touches the object's members only after all checks
// have passed, so a refused file leaves the sample as it was.
void YAudioSample::LoadFLAC(YStream& stream)
{
    FlacState state;
    state.stream = &stream;
    bool decoded = false;
    {
        FlacDecoder decoder;
        // Must precede the initialization; libFLAC ignores the setting on a running decoder.
        FLAC__stream_decoder_set_md5_checking(decoder.Get(), true);
        if (FLAC__stream_decoder_init_stream(decoder.Get(), ReadCallback, SeekCallback, TellCallback,
                                             LengthCallback, EofCallback, WriteCallback, MetadataCallback,
                                             ErrorCallback, &state) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
            YThrowUntranslated("Error initializing flac decoder.");
        const bool processed = FLAC__stream_decoder_process_until_end_of_stream(decoder.Get()) != 0;
        // A statement of its own, so that the decoder is finished even if processing failed. It
        // returns false when the MD5 of the decoded samples differs from the stored one.
        const bool checked = FLAC__stream_decoder_finish(decoder.Get()) != 0;
        decoded = processed && checked && !state.aborted;
    }
    // Only the low 32 bits count, read as signed. A declared length of 0, meaning unknown, fails
    // the test for at least 1, and so does 0x80000000, which turns negative.
    const int32_t total = int32_t(uint32_t(state.totalSamples & 0xffffffffu));
    // These limits also make the narrowing casts below lossless.
    if (!decoded || !state.haveInfo || state.bits < 8 || state.bits > 64 || total < 1 ||
        state.sampleRate < 11000 || state.sampleRate > 9999999 || state.channelCount < 1 ||
        state.channelCount > 8 || state.frames > INT32_MAX)
        YThrowUntranslated("Could not load flac file.");

    const int32_t channels = int32_t(state.channelCount);
    const int32_t frames = int32_t(state.frames);
    m_bits = int32_t(state.bits);
    Prepare(channels, frames, false, double(state.sampleRate));
    for (int c = 0; c < channels; ++c)
    {
        std::vector<int32_t>& in = state.channels[c];
        // A channel that ended early, or never came, is padded with zeros.
        in.resize(size_t(frames), 0);
        // The factor is about 1 / 2^31, so the full 32-bit range maps to -1.0 .. 1.0.
        float* out = m_data[c];
        for (int32_t i = 0; i < frames; ++i)
            out[i] = float(in[size_t(i)]) * 4.6566134e-10f;
    }
}
