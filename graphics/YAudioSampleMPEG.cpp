// YAudioSample: the MPEG audio reader on libmad's synchronous decoder.
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "graphics/detail/YReaderDetail.h"
#include "text/streams/YMemoryStream.h"

#include <mad.h>

#include <algorithm>
#include <vector>

using namespace YReaderDetail;

namespace
{
// What the decoder's call-backs share. No exception may cross libmad: the output call-back catches and
// stops the decoder with MAD_FLOW_BREAK.
struct MadState
{
    // Borrowed from the memory stream in LoadMPEG, which must outlive the decoder run.
    const unsigned char* data = nullptr;
    // Includes the guard bytes after the file's data.
    unsigned long size = 0;
    bool handedOver = false;
    std::vector<float> channels[2];
    int64_t frames = 0;
    int32_t channelCount = 0;
    uint32_t sampleRate = 0;
    bool aborted = false;
};

// libmad asks for input again once the buffer is used up. The first call hands over the whole file
// and the second stops the decoder; without the flag the same data would be decoded over and over.
mad_flow Input(void* data, mad_stream* stream)
{
    MadState& state = *static_cast<MadState*>(data);
    if (state.handedOver)
        return MAD_FLOW_STOP;
    state.handedOver = true;
    mad_stream_buffer(stream, state.data, state.size);
    return MAD_FLOW_CONTINUE;
}

mad_flow Output(void* data, const mad_header*, mad_pcm* pcm)
{
    MadState& state = *static_cast<MadState*>(data);
    try
    {
        const int present = std::min<int>(pcm->channels, 2);
        const int64_t n = pcm->length;
        // Uses the larger of the old and new channel counts, since a channel that is missing now
        // is padded later and takes memory too.
        if ((state.frames + n) * std::max(present, state.channelCount) > YAudioSample::kMaximumSamples)
        {
            state.aborted = true;
            return MAD_FLOW_BREAK;
        }
        // The last decoded frame decides the channel count and rate that LoadMPEG passes to
        // Prepare.
        state.channelCount = present;
        state.sampleRate = pcm->samplerate;
        for (int c = 0; c < present; ++c)
        {
            std::vector<float>& channel = state.channels[c];
            // A channel missing from earlier frames starts with zeros for them.
            channel.resize(size_t(state.frames), 0.0f);
            for (int64_t i = 0; i < n; ++i)
            {
                // libmad's fixed-point samples have 28 fraction bits, so 1 << 27 gives 0.5.
                // Decoded peaks can exceed full scale, hence the clamp.
                const double v = double(pcm->samples[c][i]) * (1.0 / double(1 << 28));
                channel.push_back(float(std::clamp(v, -1.0, 1.0)));
            }
        }
        state.frames += n;
        return MAD_FLOW_CONTINUE;
    }
    catch (...)
    {
        state.aborted = true;
        return MAD_FLOW_BREAK;
    }
}

// Damaged frames are skipped.
mad_flow Error(void*, mad_stream*, mad_frame*)
{
    // Input without a single decodable frame thus yields zero frames rather than a failed run.
    return MAD_FLOW_CONTINUE;
}
} // namespace

void YAudioSample::LoadMPEG(YStream& stream)
{
    Free();
    if (BytesLeft(stream) > kMaximumMPEGFileBytes)
        ThrowInvalid("Could not load samples.");
    YMemoryStream memory;
    uint8_t block[4096];
    for (;;)
    {
        const int32_t got = stream.Read(block, int32_t(sizeof(block)));
        if (got > 0)
            memory.Write(block, got);
        // Checked again on the bytes really read, so that the limit does not rest on the reported
        // size alone.
        if (memory.GetSize() > kMaximumMPEGFileBytes)
            ThrowInvalid("Could not load samples.");
        // A short read counts as the end of the stream.
        if (got < int32_t(sizeof(block)))
            break;
    }
    // libmad decodes the last frame only with this many bytes after it.
    const int64_t size = memory.GetSize();
    memory.WritePadding(MAD_BUFFER_GUARD);

    MadState state;
    // Taken after the last write, because a growing buffer may move.
    state.data = static_cast<const unsigned char*>(memory.GetData());
    state.size = static_cast<unsigned long>(size + MAD_BUFFER_GUARD);
    mad_decoder decoder;
    mad_decoder_init(&decoder, &state, Input, nullptr, nullptr, Output, Error, nullptr);
    const int result = mad_decoder_run(&decoder, MAD_DECODER_MODE_SYNC);
    // Comes before the checks, so that their exception cannot skip the clean-up.
    mad_decoder_finish(&decoder);
    if (state.aborted || result != 0 || state.frames > INT32_MAX)
        ThrowInvalid("Could not load samples.");

    const int32_t frames = int32_t(state.frames);
    if (frames == 0)
        return;
    Prepare(state.channelCount, frames, false, double(state.sampleRate));
    for (int c = 0; c < state.channelCount; ++c)
    {
        std::vector<float>& in = state.channels[c];
        // Brings a channel missing from the last frames to full length, so that the copy fills all
        // of the output.
        in.resize(size_t(frames), 0.0f);
        std::copy(in.begin(), in.end(), m_data[c]);
    }
}
