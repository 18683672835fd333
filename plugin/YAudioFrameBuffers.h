// YAudioFrameBuffers: the sample buffers and channel pointer tables of the plug-in's block frame.
#pragma once

#include "core/containers/YList.h"
#include "core/sync/YLock.h"

#include <cstring>
#include <type_traits>

// Buffers and pointer tables that the block frame works on, one entry per bus and channel (entry
// 8 x bus + channel, 16 buses of 8 channels). The frame copies the host's pointer arrays into the frame
// tables and repairs them there, and copies the host's input samples into buffers of its own, so the
// host's arrays and input buffers are never written. Buffers only grow; Reserve makes room for them when
// processing is prepared, after which blocks up to the reserved length allocate nothing. The room is not
// written: a buffer's samples are set (to zeros) when a block first asks for that many, so memory a
// smaller host block never reaches stays untouched.
class YAudioFrameBuffers
{
public:
    static constexpr int ChannelsPerBus = 8;
    static constexpr int MaximumBuses = 16;
    static constexpr int MaximumEntries = ChannelsPerBus * MaximumBuses;

    // Bus and channel counts of the frame, clamped to the tables' 16 buses of 8 channels
    // (YAudioPluginFrame::Counts).
    struct Counts
    {
        int inputBuses;
        int outputBuses;
        int maxBuses;
        int frameInputs;
        int frameOutputs;
        int channels; // max(frameInputs, frameOutputs)
        // The input buses whose channels the frame tables copy (the first ones): all, or only the main bus
        // when the side-chain's copies wait for FinishSideChain.
        int copiedBuses;
    };

    // The plug-in's settings of the mode in effect that the frame tables follow from, held together
    // (YAudioPlugin::frameLayout) so that a block compares them with the kept ones in one wide compare.
    struct alignas(16) Layout
    {
        int32_t upsamplingFactor = 1;
        int32_t channelMode = 0;
        // Counts stored by InitProcessing.
        int32_t frameInputChannels = 0;
        int32_t frameOutputChannels = 0;
    };
    static_assert(sizeof(Layout) == 16 && std::has_unique_object_representations_v<Layout>,
                  "a layout compares as one run of 16 bytes");

    // The host's tables as the frame repaired them; after the input copy the input entries point at
    // the frame's own copies.
    float* FrameInputs[MaximumEntries] = {};
    float* FrameOutputs[MaximumEntries] = {};
    // The internal tables handed to the sub-block processing (oversampler buffers, scratch buffers).
    float* InternalInputs[MaximumEntries] = {};
    float* InternalOutputs[MaximumEntries] = {};
    // What the frame made of the last block's host tables that it kept: the host's entries of its buses
    // as the frame read them, the frame tables after the repair and the input copy (the entries of every
    // bus of the block), the input copies it made in order, and what else those steps depended on. With
    // the same key (YAudioPluginFrame::ReuseFrameTables): where the kept tables needed no repair, a block
    // whose host tables need none and allow the same copies into the output buffers takes the host's
    // entries as they are; where they were repaired, the block needs the same host pointers and stand-in
    // buffers to take the kept tables. Either makes the same copies. Not kept while a repair copies samples.
    struct KeptTables
    {
        // One input copy: frame entry, the buffer it copies, whether the denormal offset and the input
        // guard apply (a channel the frame processes) or it is copied as it is, and whether the copy is
        // made in the entry's output buffer instead of the frame's own.
        struct Copy
        {
            const float* Source;
            int32_t Entry;
            bool Offset;
            bool InPlace;
        };
        // The counts and the channel mode the steps depended on, with the number of host entries read.
        struct Key
        {
            int InputEntries = 0;
            int OutputEntries = 0;
            int InputBuses = 0;
            int OutputBuses = 0;
            int Channels = 0;
            int FrameInputs = 0;
            int32_t HostInputChannels = 0;
            int32_t HostOutputChannels = 0;
            int32_t ChannelMode = 0;
            // Whether the block may copy inputs into its output buffers (YAudioPluginFrame::InPlaceAllowed):
            // 0 or 1, a whole word so that the key has no padding and compares as one run of bytes.
            int32_t InPlace = 0;
            bool operator==(const Key& other) const { return std::memcmp(this, &other, sizeof(Key)) == 0; }
        };
        static_assert(std::has_unique_object_representations_v<Key>, "a key compares as its bytes");
        // The plug-in's settings and the block's arguments that the key and the block's counts follow
        // from, as the block that kept the tables read them: a block that reads the same has the same key
        // and counts, and takes the kept ones without working them out.
        struct Settings
        {
            int32_t InputNames = 0;
            int32_t OutputNames = 0;
            // First: compared in one wide compare, which needs its alignment.
            Layout FrameLayout;
            int32_t ChannelsPerBus = 0;
            int32_t HostInputChannels = 0;
            int32_t HostOutputChannels = 0;
            int32_t PassThroughDelay = 0;
            bool Replace = false;
            bool ProcessesInPlace = false;
            bool ProcessorAdds = false;
            bool HasInputs = false;
        };
        bool Valid = false;
        // Whether a repair changed the host's tables (else every frame entry is the host's until its copy).
        bool Repaired = false;
        Key Made;
        Settings Read;
        // Whether a block of Made's key may let its side-chain copies wait for FinishSideChain (as
        // YAudioPluginFrame::BlockCounts decides, but for the events queued).
        bool MayDeferSideChain = false;
        // The counts of Made's block: with every input bus copied, and (where MayDeferSideChain) with only
        // the main bus copied, so that a block takes its counts from here rather than working them out.
        Counts Whole = {};
        Counts Deferred = {};
        // What Silent, Constant and Discard answered the block; null where it did not ask.
        const float* Silent = nullptr;
        const float* Offset = nullptr;
        const float* Discard = nullptr;
        int CopyCount = 0;
        // The first of Copies on a bus after the main one (CopyCount when none): the copies go bus by bus.
        int FirstSideChainCopy = 0;
        // The main-bus channels (bit c) whose copies are made in the output buffers.
        uint32_t InPlaceChannels = 0;
        Copy Copies[MaximumEntries] = {};
        const float* HostInputs[MaximumEntries] = {};
        float* HostOutputs[MaximumEntries] = {};
        float* Inputs[MaximumEntries] = {};
        float* Outputs[MaximumEntries] = {};
    };

private:
    // What a steady block reads of the frame besides the tables' first entries lies together, ahead of the
    // kept tables' first fields and copies, so that one instance among many in a thread misses the fewest
    // lines each block: the stand-ins' lists, the reaches, the kept key and settings.
    YList<float> m_silent;
    YList<float> m_constant;

public:
    // How many leading entries of FrameInputs / FrameOutputs may be other than null (the entries of the
    // buses of the last block), so that the next block clears only those.
    int InputReach = 0;
    int OutputReach = 0;
    KeptTables Kept;
    // How many leading entries of SubBlockInputs / SubBlockOutputs (below) the last block that split set.
    int SubBlockReach = 0;

    // Held while processing is being re-configured (buffers, delay lines, counts). A block that passes
    // through while the plug-in is busy tries it once and outputs silence when it cannot have it, so it
    // never reads what the re-configuration changes.
    YLock ConfigurationLock;

    // The frame's copy of input entry `entry` (0 .. 127), grown to at least `count` samples.
    float* InputCopy(int entry, int count) { return Grow(m_inputCopies[entry], count); }
    // The passed-through signal of output entry `entry` (0 .. 127) while a bypass change fades, grown to
    // at least `count` samples.
    float* Bypassed(int entry, int count) { return Grow(m_bypassed[entry], count); }
    // Scratch buffer `entry` (0 .. 127), grown to at least `count` samples.
    float* Scratch(int entry, int count) { return Grow(m_scratch[entry], count); }
    // At least `count` zeros, standing in for missing host input channels; never written.
    const float* Silent(int count) { return Grow(m_silent, count); }
    // At least `count` samples of `value` (the same on every call), standing in for the frame's copy of a
    // missing host input channel; never written but where it grows.
    const float* Constant(int count, float value)
    {
        return count <= m_constant.GetCount() ? m_constant.GetItems() : GrowConstant(count, value);
    }
    // At least `count` samples standing in for missing host output channels; never read.
    float* Discard(int count) { return Grow(m_discard, count); }
    // A work buffer of at least `count` samples for one step at a time.
    float* Temporary(int count) { return Grow(m_temporary, count); }

    // Makes room for `count` samples in the input copies, scratch and bypass buffers of the first
    // `channels` channels of the first `buses` buses and in the constant and discard buffers, and for
    // `processingCount` (at least `count`) in the silent and work buffers, writing none of it: the first
    // block that asks for samples sets them, within the room, so a set-up made before the host declared
    // its block (at the largest default length) leaves no written pages behind. Not for the audio thread.
    void Reserve(int buses, int channels, int count, int processingCount = 0);

private:
    const float* GrowConstant(int count, float value);
    static float* Grow(YList<float>& buffer, int count)
    {
        // Mostly the buffer is long enough already, which then costs no call.
        if (count > buffer.GetCount())
            buffer.GrowTo(count);
        return buffer.GetItems();
    }

    // The input copies, which every block without copies in its output buffers reads, come first; the
    // tables and buffers of surround selection, split blocks, scratch and bypass after.
    YList<float> m_inputCopies[MaximumEntries];
    YList<float> m_discard;
    YList<float> m_temporary;
    YList<float> m_scratch[MaximumEntries];
    YList<float> m_bypassed[MaximumEntries];

public:
    // The compacted tables of the surround channel selection.
    float* RemappedInputs[MaximumEntries] = {};
    float* RemappedOutputs[MaximumEntries] = {};
    // The tables the sub-blocks of a block advance through, null beyond the entries of the buses of the
    // last block that split (SubBlockReach), so that the next one sets and clears only those.
    float* SubBlockInputs[MaximumEntries] = {};
    float* SubBlockOutputs[MaximumEntries] = {};
};
