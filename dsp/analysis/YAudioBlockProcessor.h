// YAudioBlockProcessor: cuts a multichannel stream into overlapping fixed-length blocks for an analyser.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"

#include <cstdint>

// Gathers up to MaxGroups groups of up to MaxChannels channels into blocks of BlockLength samples, the
// next block starting BlockLength - Overlap samples after the previous one, and hands every completed
// block to the derived analyser: first ProcessNewSamples with the range that arrived since the last
// block, then BlockComplete.
//
// The owner sets ChannelsPerGroup and GroupCount (and the analyser's own settings), then calls Prepare or
// Reset. Prepare sizes the buffers (allocates when they grow: call it in preparation, or again on the
// audio thread only when nothing changed, which allocates nothing). Process allocates nothing, locks
// nothing and throws nothing.
class YAudioBlockProcessor : public YObject
{
public:
    static constexpr int32_t MaxGroups = 2;
    static constexpr int32_t MaxChannels = 8;
    static constexpr int32_t MaxBuffers = MaxGroups * MaxChannels;

    YList<float> Buffers[MaxBuffers];    // group-major, MaxChannels per group; BlockLength samples in use
    float* BufferTable[MaxBuffers] = {}; // the used buffers; null for unused channels
    int32_t ChannelsPerGroup = 1;        // 1 .. MaxChannels
    int32_t GroupCount = 1;              // 1 .. MaxGroups
    int32_t BlockLength = 0;             // samples per block; 0 makes Process do nothing
    int32_t Overlap = 0;                 // samples kept from one block to the next, below BlockLength
    int32_t FillPosition = 0;            // samples of the current block present
    int32_t NewStart = 0;                // first sample of the current block not yet handed on

    YAudioBlockProcessor() = default;
    ~YAudioBlockProcessor() override;

    // Clamps the layout and Overlap into their ranges, sizes every used buffer to BlockLength (growing or
    // shrinking its storage), fills BufferTable, frees the buffers of unused channels and restarts the
    // block (FillPosition and NewStart 0). Throws what the list growth throws.
    virtual void Prepare();

    // Called for every completed block with the samples first .. first + count - 1 of every used buffer
    // that arrived since the previous block; the analyser may change them in place. Empty here.
    virtual void ProcessNewSamples(float* const* table, int32_t first, int32_t count);

    // Called for every completed block after ProcessNewSamples, with BlockLength samples per used buffer.
    virtual void BlockComplete(float* const* table) = 0;

    // Starts a new measurement; here only Prepare.
    virtual void Reset();

    // Feeds n samples of every used channel; channels[g x MaxChannels + c] is channel c of group g (a
    // null pointer reads as silence). n < 1, a BlockLength of 0 or one changed since Prepare does nothing;
    // channels added to the layout since Prepare are skipped.
    void Process(const float* const* channels, int32_t n);

    YAudioBlockProcessor(const YAudioBlockProcessor&) = delete;
    YAudioBlockProcessor& operator=(const YAudioBlockProcessor&) = delete;

private:
    int32_t preparedLength = 0; // BlockLength the buffers were sized for
};
