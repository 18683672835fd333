// YAudioPluginFrame: the block frame's private steps, with access to the plug-in object's state.
#pragma once

#include "dsp/vector/YVector.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include "core/simd/YLanesSSE2.h"
#endif

// The steps of the block frame that are not operations of the plug-in object itself. Each takes the
// plug-in object; all run on the audio thread under the processing lock (PassThroughBusy under the
// frame's configuration lock instead), allocate nothing in steady state and never throw.
class YAudioPluginFrame
{
public:
    static constexpr int PerBus = YAudioFrameBuffers::ChannelsPerBus;
    static constexpr int Entries = YAudioFrameBuffers::MaximumEntries;
    // Event points a block is cut at sample accuracy; past them the rest of a flooded block is cut into
    // slices of at least 1/MaximumEventCuts of it, and the events inside a slice apply at its start, in
    // order. A block thus runs at most twice this many event sub-blocks, however many events came.
    static constexpr int MaximumEventCuts = 16;
    // Added to every input sample so that filters never sink into denormal numbers.
    static constexpr float DenormalOffset = 1e-15f;

    // Bus and channel counts of the frame, clamped to the tables' 16 buses of 8 channels.
    using Counts = YAudioFrameBuffers::Counts;
    // Inline: every block reads them at its start.
    static Counts GetCounts(YAudioPlugin& plugin)
    {
        Counts counts;
        counts.inputBuses = ClampBuses(plugin.GetInputBusCount());
        counts.outputBuses = ClampBuses(plugin.GetOutputBusCount());
        counts.maxBuses = std::max(counts.inputBuses, counts.outputBuses);
        counts.frameInputs = ClampChannels(plugin.frameLayout.frameInputChannels);
        counts.frameOutputs = ClampChannels(plugin.frameLayout.frameOutputChannels);
        counts.channels = std::max(counts.frameInputs, counts.frameOutputs);
        counts.copiedBuses = counts.inputBuses;
        return counts;
    }
    // The counts of a block whose input tables are about to be made: the tables copy only the main bus
    // when there are more, one output bus (the bypass then passes the main bus only), the channel mode
    // writes no copies and no event is queued (which the plug-in object's answer could not foresee); the
    // side-chain's entries then hold their sources until FinishSideChain, and nothing reads them before.
    // Inline: every block asks, and its counts then stay in registers.
    static Counts BlockCounts(YAudioPlugin& plugin)
    {
        Counts counts = GetCounts(plugin);
        if (MayDeferSideChain(plugin, counts) && NoEventQueued(plugin))
            counts.copiedBuses = 1;
        return counts;
    }
    // BlockCounts' tests of the counts and the channel mode, and of the events.
    static bool MayDeferSideChain(const YAudioPlugin& plugin, const Counts& counts)
    {
        return counts.inputBuses > 1 && counts.outputBuses <= 1 &&
               !ChannelModeWritesInputs(plugin.frameLayout.channelMode);
    }
    static bool NoEventQueued(const YAudioPlugin& plugin)
    {
        return plugin.scheduledEvents.IsEmpty() && !plugin.scheduledEvents.HasCoalesced();
    }
    // After PrepareBlock of such a block: the side-chain's copies as the tables would have made them when
    // the plug-in object `reads` it (ReadsSideChainInputs), else the stand-ins of silent channels.
    static void FinishSideChain(YAudioPlugin& plugin, int32_t count, bool reads);

    // The body of YAudioPlugin::InitProcessing, under the three locks and the configuration lock; may
    // allocate and throw (the caller catches).
    static void Initialize(YAudioPlugin& plugin);

    // Flush-to-zero and denormals-are-zero for the calling thread.
    static void EnableFlushToZero();
    // Mixes the passed-through signal (`passed`, the bypassed side) into the processed outputs as the
    // bypass fade stands and advances the fade by `count` samples. Audio thread.
    static void MixBypass(YAudioPlugin& plugin, float* const* passed, float* const* outputs, int32_t count);

    // The body of YAudioPlugin::FixAudioBuffers (which catches what it throws). The block frame calls it
    // directly: what it throws there ends the block, which then passes through.
    static void RepairBuffers(YAudioPlugin& plugin, float** pointers, int32_t hostChannels, int32_t channels,
                              int32_t buses, bool input, int32_t count);
    // Whether RepairBuffers would change the first `buses` buses of a table (clamped counts): not when the
    // host provides every channel (or names no count) and every buffer is there, the common case, which
    // then costs no call.
    static bool NeedsRepair(float* const* table, int32_t hostChannels, int channels, int buses)
    {
        if (hostChannels > 0 && hostChannels < channels)
            return buses > 0;
        if (channels == 2)
        {
            // The usual pair: both entries of a bus at once, without a branch.
            bool missing = false;
            for (int b = 0; b < buses; ++b)
                missing |= (table[PerBus * b] == nullptr) | (table[PerBus * b + 1] == nullptr);
            return missing;
        }
        for (int b = 0; b < buses; ++b)
            for (int c = 0; c < channels; ++c)
                if (table[PerBus * b + c] == nullptr)
                    return true;
        return false;
    }
    // Copies the host's pointer arrays into the frame tables (null beyond the host's buses).
    static void LoadFrameTables(YAudioPlugin& plugin, const float* const* inputs, float* const* outputs,
                                int inputBuses, int outputBuses);
    // The frame tables of a block (the host's outputs and the frame's copies of its inputs) as the last
    // block that kept them made them, with the same input copies made again, so that the result is what
    // MakeFrameTables would make: under the same counts and channel mode, where neither the kept tables
    // nor the host's new ones need a repair (from the host's pointers, moved or not, with the same copies
    // in the output buffers), or where the kept ones were repaired, with the same host tables and stand-in
    // buffers as then. Sets flush-to-zero. The settings the key follows from are compared as the kept
    // block read them (SettingsOf). Answers the block's counts (BlockCounts) as the kept tables hold them,
    // which the block then reads there (only MakeFrameTables writes them, and no block step calls it), or
    // null with the tables left for MakeFrameTables.
    static const Counts* ReuseFrameTables(YAudioPlugin& plugin, const float* const* inputs,
                                          float* const* outputs, int32_t count, bool replace);
    // What KeyOf and BlockCounts (but for the events queued) follow from.
    static YAudioFrameBuffers::KeptTables::Settings SettingsOf(const YAudioPlugin& plugin,
                                                               const float* const* inputs, bool replace);
    // What the frame tables of a block depend on besides the host's entries and the stand-in buffers.
    static YAudioFrameBuffers::KeptTables::Key KeyOf(YAudioPlugin& plugin, const float* const* inputs,
                                                     float* const* outputs, const Counts& counts,
                                                     bool replace);
    // The frame tables of a block: LoadFrameTables, the repairs where the tables need them, flush-to-zero
    // and the input copies; keeps what they made for ReuseFrameTables. What a repair throws ends the block
    // with nothing kept.
    static void MakeFrameTables(YAudioPlugin& plugin, const float* const* inputs, float* const* outputs,
                                const Counts& counts, int32_t count, bool replace);
    // Whether a block may make its copies of the main inputs in its output buffers: a replacing block of a
    // plug-in object that processes in place, with no step that reads the inputs after the processing or
    // writes the outputs before it (the plain channel mode, no oversampling, no pass-through delay, a
    // processor that writes its outputs).
    [[gnu::always_inline]] static bool InPlaceAllowed(const YAudioPlugin& plugin, bool replace)
    {
        return replace && plugin.processesInPlace && !plugin.processorAdds &&
               plugin.frameLayout.channelMode == YAudioPlugin::ChannelModeLeftRight &&
               plugin.frameLayout.upsamplingFactor < 2 && plugin.passThroughDelay == 0;
    }
    // The main-bus channels (bit c) whose input copy may be made in output entry c of the frame tables,
    // which hold the host's pointers (no copy made yet): channels the frame processes and outputs, whose
    // output buffer is there and is no other entry's, input or output, among the channels the block reads
    // or writes (so the copy overwrites nothing the block still reads).
    [[gnu::always_inline]] static uint32_t InPlaceChannels(const YAudioFrameBuffers& buffers,
                                                           const Counts& counts)
    {
        const int processed = std::min(counts.frameInputs, counts.frameOutputs);
        float* const* in = buffers.FrameInputs;
        float* const* out = buffers.FrameOutputs;
        if (processed == 2 && counts.channels == 2 && counts.outputBuses == 1 && counts.inputBuses <= 2)
        {
            // The usual stereo pair with a side chain or none (whose entries are null then): no loop.
#if defined(__SSE2__)
            // Both outputs at once, one in each half of a register: a half matches where its pointer is
            // null, the other output, the other main input or a side-chain input.
            using YLanesSSE2::I128;
            const auto load = [](float* const* p) { return I128::Load(p); };
            const auto swap = [](I128 v) { return v.SwapInt64s(); };
            const auto same = [](I128 x, I128 y)
            {
                const I128 words = EqualInt32s(x, y);
                return words & words.SwapInt32Pairs();
            };
            const I128 outputs = load(out);
            const I128 side = load(in + PerBus);
            const I128 clash =
                (same(outputs, I128::Zero()) | same(outputs, swap(outputs))) |
                (same(outputs, swap(load(in))) | (same(outputs, side) | same(outputs, swap(side))));
            return ~Int64Mask(clash) & 3u;
#else
            const float* a = out[0];
            const float* b = out[1];
            const float* side0 = in[PerBus];
            const float* side1 = in[PerBus + 1];
            const bool first = (a != nullptr) & (a != b) & (in[1] != a) & (side0 != a) & (side1 != a);
            const bool second = (b != nullptr) & (a != b) & (in[0] != b) & (side0 != b) & (side1 != b);
            return (first ? 1u : 0u) | (second ? 2u : 0u);
#endif
        }
        uint32_t channels = 0;
        for (int c = 0; c < processed; ++c)
        {
            const float* target = out[c];
            bool alone = target != nullptr;
            for (int b = 0; b < counts.inputBuses; ++b)
                for (int k = 0; k < counts.channels; ++k)
                    alone &= PerBus * b + k == c || in[PerBus * b + k] != target;
            for (int b = 0; b < counts.outputBuses; ++b)
                for (int k = 0; k < counts.channels; ++k)
                    alone &= PerBus * b + k == c || out[PerBus * b + k] != target;
            channels |= alone ? 1u << c : 0u;
        }
        return channels;
    }
    // Zeroes channels firstChannel .. channels - 1 of buses firstBus .. buses - 1 of a pointer table,
    // skipping null entries.
    static void ZeroChannels(float* const* table, int firstBus, int buses, int firstChannel, int channels,
                             int n)
    {
        for (int b = firstBus; b < buses; ++b)
            for (int c = firstChannel; c < channels; ++c)
                if (float* p = table[PerBus * b + c])
                    YVector::Zero(p, n);
    }
    // The pass-through of a block that could not be processed (initialisation lock busy, or processing
    // raised a YException).
    static void PassThroughBusy(YAudioPlugin& plugin, const float* const* inputs, float* const* outputs,
                                int32_t count, bool replace);

    // Channel-mode steps before and after the processing (mid/side, swaps, inversion, silencing).
    static void ConvertChannelModeBefore(YAudioPlugin& plugin, float** inputs, float** outputs,
                                         int32_t count);
    static void ConvertChannelModeAfter(YAudioPlugin& plugin, float** inputs, float** outputs, int32_t count);
    // Whether the channel mode's step before the processing writes the input copies in place: those of
    // ConvertChannelModeBefore that encode, negate or zero (the others only swap pointers). Inline: every
    // block asks.
    static bool ChannelModeWritesInputs(int mode)
    {
        return mode != YAudioPlugin::ChannelModeLeftRight && mode != YAudioPlugin::ChannelModeLeft &&
               mode != YAudioPlugin::ChannelModeRight && mode != YAudioPlugin::ChannelModeSurround;
    }
    // The body of YAudioPlugin::ProcessSubBlocks under the block's counts, which the frame reads once at its
    // start: the bus and channel counts change only in the set-up, under the processing lock the block
    // holds, and no processing hook changes them.
    static void ProcessSubBlocks(YAudioPlugin& plugin, float** inputs, float** outputs, int32_t count,
                                 const Counts& counts);
    // Fills the remapped tables with the enabled surround channels and delays or silences the others.
    static void SelectSurroundChannels(YAudioPlugin& plugin, float** inputs, float** outputs, int32_t count);

    // Applies the coalesced events, then the queued events whose offset has reached 0, earliest first, and
    // removes them; answers the sub-block length (at most n) that ends at the next event, but not before
    // `least` samples, and lowers the offsets of the rest by it. Under the processing lock.
    static int32_t ApplyDueScheduledEvents(YAudioPlugin& plugin, int32_t n, int32_t least = 1);
    // Applies one event now: a parameter change or a MIDI message at offset 0.
    static void ApplyScheduledEvent(YAudioPlugin& plugin, const YScheduledEvent& event);
    // Queues an event; a full queue coalesces its earliest events (YScheduledEventList). Applies nothing.
    static void QueueScheduledEvent(YAudioPlugin& plugin, const YScheduledEvent& event);
    // A block too short to interpolate: every interpolated parameter's start follows its current value.
    static void InterpolationFollow(YAudioPlugin& plugin);
    // The armed scan compares the watched bytes once this many frames have passed since it last did, even
    // while the change mark stands still, so that a write no writer marked is still seen within about
    // 21 ms at 48 kHz (every writer marks, so this only catches one that failed to): blocks shorter than
    // this skip most comparisons, and a block of this length or more compares each time.
    static constexpr uint32_t BytesLookFrames = 1024;
    // Whether the look of a block (InterpolationFollow, InterpolationPrepare) would find nothing to look
    // at and change nothing: no reset asked for, the scan armed with no watch still moving and none
    // outside its runs, the change mark where the last comparison left it and the bytes not due. The
    // block then passes the look by with these few tests. Inline: every block asks.
    static bool WatchesQuiet(const YAudioPlugin& plugin)
    {
        const YInterpolationScan& scan = plugin.interpolationScan;
        // The first four tests are taken together without branches.
        const unsigned steady = unsigned(scan.IsArmed()) & unsigned(scan.GetMovingCount() == 0) &
                                unsigned(scan.Others().IsEmpty()) &
                                unsigned(plugin.framesSinceBytesLook < BytesLookFrames);
        return steady != 0 && !plugin.interpolationReset.load(std::memory_order_acquire) &&
               plugin.valueChanges->load(std::memory_order_acquire) == plugin.armedValueChanges;
    }
    // Calls look(i), in ascending order, for each watch a block must look at. Before the scan is armed,
    // all of the first `listed`, then it arms. Armed, the scan's others and the watches it lists as still
    // moving; and when the change mark (YAudioPlugin::MarkValuesChanged) moved since the last comparison
    // or the bytes are due (or `compare`), the watches of every piece whose bytes moved too. The scan then
    // keeps what those watches read. The mark is read before the bytes, so that a write marked after the
    // read moves it for the next block.
    template <class TLook>
    static void LookAtWatches(YAudioPlugin& plugin, int listed, TLook& look, bool compare = false)
    {
        YInterpolationScan& scan = plugin.interpolationScan;
        if (!scan.IsArmed())
        {
            plugin.framesSinceBytesLook = 0;
            plugin.armedValueChanges = plugin.valueChanges->load(std::memory_order_acquire);
            for (int i = 0; i < listed; ++i)
                look(i);
            scan.Arm(plugin.interpolationWatches);
            return;
        }
        const uint32_t mark = plugin.valueChanges->load(std::memory_order_acquire);
        if (compare || plugin.framesSinceBytesLook >= BytesLookFrames || mark != plugin.armedValueChanges)
        {
            plugin.framesSinceBytesLook = 0;
            plugin.armedValueChanges = mark;
            compare = true;
        }
        const int32_t count = scan.Gather(compare);
        const int32_t* const gathered = scan.Gathered();
        const YList<int32_t>& others = scan.Others();
        // Both lists ascend: merged, so that the watches are looked at in the order of the full look.
        int32_t g = 0, o = 0;
        while (g < count || o < others.GetCount())
        {
            const bool fromOthers = g == count || (o < others.GetCount() && others[o] < gathered[g]);
            const int32_t i = fromOthers ? others[o++] : gathered[g++];
            if (i < listed)
                look(i);
        }
        if (count > 0)
            scan.Keep(plugin.interpolationWatches);
    }

    static int ClampBuses(int buses)
    {
        return std::clamp(buses, 0, YAudioFrameBuffers::MaximumBuses);
    }
    static int ClampChannels(int channels)
    {
        return std::clamp(channels, 0, PerBus);
    }
};
