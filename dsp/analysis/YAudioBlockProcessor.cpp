// Block gathering of the loudness analysers.
#include "dsp/analysis/YAudioBlockProcessor.h"

#include "dsp/vector/YVector.h"

#include <algorithm>

// Cuts a stream that arrives in pieces of varying size into fixed-length blocks that share their
// ends. Process appends samples at FillPosition in the used buffers, calls the two hooks when a
// block is full and moves its tail to the front. Prepare must run first, and again after
// BlockLength changes, because it fills the buffer table and records the length that Process
// checks. With BlockLength 4 and Overlap 1, ten samples give blocks over samples 0-3, 3-6 and 6-9.
YAudioBlockProcessor::~YAudioBlockProcessor() = default;

void YAudioBlockProcessor::Prepare()
{
    ChannelsPerGroup = std::clamp(ChannelsPerGroup, 1, MaxChannels);
    GroupCount = std::clamp(GroupCount, 1, MaxGroups);
    BlockLength = std::max(BlockLength, 0);
    // An overlap of a whole block would never let the stream advance.
    Overlap = std::clamp(Overlap, 0, std::max(BlockLength - 1, 0));
    for (int32_t g = 0; g < MaxGroups; ++g)
    {
        for (int32_t c = 0; c < MaxChannels; ++c)
        {
            const int32_t index = g * MaxChannels + c;
            YList<float>& buffer = Buffers[index];
            if (g < GroupCount && c < ChannelsPerGroup && BlockLength > 0)
            {
                if (buffer.GetCount() < BlockLength)
                {
                    buffer.GrowTo(BlockLength);
                }
                else if (buffer.GetCount() > BlockLength)
                {
                    buffer.Truncate(BlockLength);
                }
                // Taken after the resize, because growing a list can move its storage.
                BufferTable[index] = buffer.GetItems();
            }
            else
            {
                buffer.Clear();
                BufferTable[index] = nullptr;
            }
        }
    }
    FillPosition = 0;
    NewStart = 0;
    preparedLength = BlockLength;
}

void YAudioBlockProcessor::ProcessNewSamples(float* const*, int32_t, int32_t)
{
}

void YAudioBlockProcessor::Reset()
{
    Prepare();
}

void YAudioBlockProcessor::Process(const float* const* channels, int32_t n)
{
    if (BlockLength <= 0 || BlockLength != preparedLength || n < 1)
    {
        return;
    }
    // Overlap is public and may have changed since Prepare. Keeping it below BlockLength leaves
    // room for at least one new sample per block, so the loop ends.
    const int32_t overlap = std::clamp(Overlap, 0, BlockLength - 1);
    int32_t done = 0;
    while (done < n)
    {
        // With 1000 of 1024 samples present and 100 arriving, this copies 24; the other 76 follow
        // once the hooks have run.
        const int32_t chunk = std::min(BlockLength - FillPosition, n - done);
        for (int32_t g = 0; g < GroupCount; ++g)
        {
            for (int32_t c = 0; c < ChannelsPerGroup; ++c)
            {
                const int32_t index = g * MaxChannels + c;
                if (BufferTable[index] == nullptr)
                {
                    continue;
                }
                float* buffer = BufferTable[index] + FillPosition;
                const float* source = channels != nullptr ? channels[index] : nullptr;
                if (source != nullptr)
                {
                    YVector::Copy(source + done, buffer, chunk);
                }
                else
                {
                    YVector::Zero(buffer, chunk);
                }
            }
        }
        done += chunk;
        FillPosition += chunk;
        if (FillPosition == BlockLength)
        {
            // The range leaves out the carried-over samples, so a hook that filters in place
            // handles each sample once. Its changes reach the next block through the move below.
            ProcessNewSamples(BufferTable, NewStart, BlockLength - NewStart);
            BlockComplete(BufferTable);
            for (int32_t g = 0; g < GroupCount; ++g)
            {
                for (int32_t c = 0; c < ChannelsPerGroup; ++c)
                {
                    float* buffer = BufferTable[g * MaxChannels + c];
                    if (buffer == nullptr)
                    {
                        continue;
                    }
                    // The two ranges overlap when more than half a block is kept, hence Move.
                    YVector::Move(buffer + BlockLength - overlap, buffer, overlap);
                }
            }
            FillPosition = overlap;
            NewStart = overlap;
        }
    }
}
