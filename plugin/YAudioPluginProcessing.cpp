// YAudioPlugin block entry and processing frame: locking, frame tables, input guards, routing, limiter.
#include "core/sync/YLocker.h"
#include "dsp/analysis/YAGCMatcher.h"
#include "dsp/vector/YVector.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include "core/simd/YLanesSSE2.h"
#endif

namespace
{
constexpr int kPerBus = YAudioPluginFrame::PerBus;
constexpr int kEntries = YAudioPluginFrame::Entries;
constexpr float kDenormalOffset = YAudioPluginFrame::DenormalOffset;
// An input channel whose first sample lies beyond this magnitude (or is not a number) is broken.
constexpr float kBrokenInputLevel = 100000.0f;
} // namespace

void YAudioPluginFrame::EnableFlushToZero()
{
#if defined(__SSE2__)
    // Mostly both are on already (an earlier block set them on this thread): the control register is then
    // only read, since writing it stalls the pipeline.
    if (!YLanesSSE2::FlushesToZero())
        YLanesSSE2::EnableFlushToZero();
#endif
}

namespace
{
// Runs `frame` (the block's processing) under the block's locks and tells whether it ran to its end. One
// try: while the plug-in is being re-initialised or loaded (the initialisation lock held) the block
// passes through. Whatever the processing throws, the caller overwrites the block's partial output by the
// pass-through (any exception but a YException is also reported). Inline in both callers, so that the
// usual block makes no call of its own for it.
template <typename TFrame>
[[gnu::always_inline]] inline bool RunUnderBlockLocks(YAudioPlugin& plugin, TFrame&& frame)
{
    YTryLocker initialization(plugin.initializationLock, 0);
    if (!initialization.IsLocked())
        return false;
    YTryLocker processing(plugin.processingLock, YTimeoutInfinite);
    if (!processing.IsLocked())
        return false;
    return YGuard("YAudioPlugin::ProcessBlock", false,
                  [&]
                  {
                      frame();
                      return true;
                  });
}
} // namespace

void YAudioPlugin::ProcessBlock(const float* const* inputs, float* const* outputs, int32_t sampleCount,
                                bool replace)
{
    if (sampleCount <= 0)
        return;
    const int32_t prepared = preparedBlockSize.load(std::memory_order_relaxed);
    const int32_t piece = prepared > 0 ? prepared : MaximumBlockSize;
    if (sampleCount <= piece)
    {
        // The usual block is one piece, run here with the frame inline rather than through ProcessPiece.
        if (!RunUnderBlockLocks(*this, [&] { RunFrame(inputs, outputs, sampleCount, replace); }))
            PassThroughPiece(inputs, outputs, sampleCount, replace);
        return;
    }
    // Longer than the buffers were sized for: consecutive pieces, each on its part of the host's
    // buffers. Queued events keep their offsets from the block start (each piece lowers them), and each
    // piece starts at its own transport position. Out of line, so that the usual block neither reserves
    // nor clears the pieces' tables.
    [&]() __attribute__((noinline))
    {
        const int inputEntries =
            inputs != nullptr ? kPerBus * YAudioPluginFrame::ClampBuses(GetInputBusCount()) : 0;
        const int outputEntries =
            outputs != nullptr ? kPerBus * YAudioPluginFrame::ClampBuses(GetOutputBusCount()) : 0;
        // Null beyond the host's buses: a re-initialisation between two pieces may change the counts.
        const float* pieceInputs[kEntries] = {};
        float* pieceOutputs[kEntries] = {};
        const double startPosition = transport.position;
        for (int32_t done = 0; done < sampleCount; done += piece)
        {
            const int32_t n = std::min(piece, sampleCount - done);
            for (int e = 0; e < inputEntries; ++e)
                pieceInputs[e] = inputs[e] != nullptr ? inputs[e] + done : nullptr;
            for (int e = 0; e < outputEntries; ++e)
                pieceOutputs[e] = outputs[e] != nullptr ? outputs[e] + done : nullptr;
            ProcessPiece(inputs != nullptr ? pieceInputs : nullptr,
                         outputs != nullptr ? pieceOutputs : nullptr, n, replace, done, startPosition);
        }
    }
    ();
}

void YAudioPlugin::ProcessPiece(const float* const* inputs, float* const* outputs, int32_t sampleCount,
                                bool replace, int32_t pieceStart, double startPosition)
{
    const bool processed =
        RunUnderBlockLocks(*this,
                           [&]
                           {
                               // A later piece of a long block starts at its own
                               // transport position; the host rate is read under the
                               // lock its set-up takes.
                               if (pieceStart > 0 && wantsHostTransport)
                                   transport.position =
                                       startPosition + pieceStart * transport.tempo / (hostSampleRate * 60.0);
                               ProcessFrame(inputs, outputs, sampleCount, replace);
                           });
    if (!processed)
        PassThroughPiece(inputs, outputs, sampleCount, replace);
}

[[gnu::noinline, gnu::cold]] void YAudioPlugin::PassThroughPiece(const float* const* inputs,
                                                                 float* const* outputs, int32_t sampleCount,
                                                                 bool replace)
{
    YGuard("YAudioPlugin::ProcessBlock",
           [&] { YAudioPluginFrame::PassThroughBusy(*this, inputs, outputs, sampleCount, replace); });
}

namespace
{
// One bus of a table of pointers from another (a copy of fixed size, which needs no call).
[[gnu::always_inline]] inline void CopyBus(const void* source, void* destination)
{
#if defined(__SSE2__)
    using YLanesSSE2::I128;
    const char* from = static_cast<const char*>(source);
    char* to = static_cast<char*>(destination);
    static_assert(sizeof(float*) * kPerBus == 4 * sizeof(I128), "a bus is four registers");
    const I128 a = I128::Load(from), b = I128::Load(from + 16), c = I128::Load(from + 32),
               d = I128::Load(from + 48);
    a.Store(to);
    b.Store(to + 16);
    c.Store(to + 32);
    d.Store(to + 48);
#else
    std::memcpy(destination, source, sizeof(float*) * kPerBus);
#endif
}

// The first `entries` entries of the frame tables from `inputs` and `outputs` (whole buses), null after
// them as far as an earlier block's entries reached; the reach becomes that of the block's buses. The
// frame's input table holds the host's pointers without their const (the frame never writes through
// them: it copies the inputs before changing them).
[[gnu::always_inline]] inline void SetFrameTables(YAudioFrameBuffers& buffers, const float* const* inputs,
                                                  int inputEntries, float* const* outputs, int outputEntries,
                                                  int inputReach, int outputReach)
{
    for (int e = 0; e < inputEntries; e += kPerBus)
        CopyBus(inputs + e, buffers.FrameInputs + e);
    for (int e = 0; e < outputEntries; e += kPerBus)
        CopyBus(outputs + e, buffers.FrameOutputs + e);
    // Mostly there is nothing to clear (the same buses as before), which then costs no call.
    if (buffers.InputReach > inputEntries)
        std::fill(buffers.FrameInputs + inputEntries, buffers.FrameInputs + buffers.InputReach, nullptr);
    if (buffers.OutputReach > outputEntries)
        std::fill(buffers.FrameOutputs + outputEntries, buffers.FrameOutputs + buffers.OutputReach, nullptr);
    buffers.InputReach = inputReach;
    buffers.OutputReach = outputReach;
}

// Whether the first `entries` entries (whole buses) of two tables of pointers are the same; no branch per
// bus.
[[gnu::always_inline]] inline bool SameBuses(const void* a, const void* b, int entries)
{
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    constexpr int kBusBytes = int(sizeof(float*)) * kPerBus;
#if defined(__SSE2__)
    static_assert(kBusBytes == 64, "a bus is four registers");
    using YLanesSSE2::I128;
    const auto differs = [](const uint8_t* p, const uint8_t* q) { return I128::Load(p) ^ I128::Load(q); };
    I128 d = I128::Zero();
    for (int e = 0; e < entries; e += kPerBus, x += kBusBytes, y += kBusBytes)
        d = d |
            ((differs(x, y) | differs(x + 16, y + 16)) | (differs(x + 32, y + 32) | differs(x + 48, y + 48)));
    return ByteMask(EqualBytes(d, I128::Zero())) == 0xFFFF;
#else
    return entries <= 0 || std::memcmp(x, y, size_t(kBusBytes) * size_t(entries / kPerBus)) == 0;
#endif
}

// The frame's copy of an input channel: as it is, or (`offset`, a channel the frame processes) with the
// denormal offset added, silenced by the input guard when its first sample is broken.
[[gnu::always_inline]] inline void CopyInput(const float* source, float* copy, bool offset, int count)
{
    if (!offset)
    {
        if (source != copy)
            YVector::Copy(source, copy, count);
    }
    else if (!(std::fabs(source[0]) <= kBrokenInputLevel))
    {
        YVector::Set(kDenormalOffset, copy, count);
    }
    else if (source == copy)
    {
        YVector::AddCI(kDenormalOffset, copy, count);
    }
    else
    {
        YVector::Add(source, kDenormalOffset, copy, count);
    }
}

// Nonzero where two layouts differ: one compare of their 16 bytes.
[[gnu::always_inline]] inline int32_t LayoutDifferences(const YAudioFrameBuffers::Layout& a,
                                                        const YAudioFrameBuffers::Layout& b)
{
#if defined(__SSE2__)
    using YLanesSSE2::I128;
    return int32_t(ByteMask(EqualInt32s(I128::LoadAligned(&a), I128::LoadAligned(&b))) ^ 0xFFFF);
#else
    return std::memcmp(&a, &b, sizeof(YAudioFrameBuffers::Layout)) != 0 ? 1 : 0;
#endif
}

// The usual first two copies of the kept tables (a processed pair, each with its own source, both fine)
// in one pass, as CopyInput would make them one after the other: the number of copies made, 2 or 0.
[[gnu::always_inline]] inline int
CopyPair(YAudioFrameBuffers& buffers, const YAudioFrameBuffers::KeptTables& kept, int copies, int32_t count)
{
    if (copies < 2 || !kept.Copies[0].Offset || !kept.Copies[1].Offset)
        return 0;
    const YAudioFrameBuffers::KeptTables::Copy& first = kept.Copies[0];
    const YAudioFrameBuffers::KeptTables::Copy& second = kept.Copies[1];
    const float* a = buffers.FrameInputs[first.Entry];
    const float* b = buffers.FrameInputs[second.Entry];
    float* aCopy = first.InPlace ? buffers.FrameOutputs[first.Entry] : buffers.InputCopy(first.Entry, count);
    float* bCopy =
        second.InPlace ? buffers.FrameOutputs[second.Entry] : buffers.InputCopy(second.Entry, count);
    // A copy that is another's source would be read after its write: those go one by one.
    if (!(std::fabs(a[0]) <= kBrokenInputLevel) || !(std::fabs(b[0]) <= kBrokenInputLevel) || a == aCopy ||
        b == bCopy || a == bCopy || b == aCopy)
        return 0;
    YVector::Add(a, b, kDenormalOffset, aCopy, bCopy, count);
    buffers.FrameInputs[first.Entry] = aCopy;
    buffers.FrameInputs[second.Entry] = bCopy;
    return 2;
}

// What stands in for the copy of an input channel of a bus the block does not read: the shared buffer of
// what the copy of silence would hold (the denormal offset in a processed channel).
[[gnu::always_inline]] inline float* StandIn(YAudioFrameBuffers& buffers, bool offset, int count)
{
    return const_cast<float*>(offset ? buffers.Constant(count, kDenormalOffset) : buffers.Silent(count));
}

// The body of ReuseFrameTables once the key matched: the frame tables as the kept ones and `counts` (the
// kept ones of the block), or null (see there). `Inputs` and `Outputs`, where not -1, are the block's numbers
// of input and output buses, with both host tables there (`inputEntries` and `outputEntries` then follow from
// them), so that the usual layouts run without loops.
template <int Inputs, int Outputs>
[[gnu::always_inline]] inline const YAudioPluginFrame::Counts*
ReuseKept(YAudioFrameBuffers& buffers, const float* const* inputs, float* const* outputs, int inputEntries,
          int outputEntries, const YAudioPluginFrame::Counts& counts, int32_t hostInputs, int32_t hostOutputs,
          bool inPlaceAllowed, int copies, int32_t count)
{
    const int inputBuses = Inputs >= 0 ? Inputs : counts.inputBuses;
    const int outputBuses = Outputs >= 0 ? Outputs : counts.outputBuses;
    if constexpr (Inputs >= 0)
        inputEntries = kPerBus * Inputs;
    if constexpr (Outputs >= 0)
        outputEntries = kPerBus * Outputs;
    const YAudioFrameBuffers::KeptTables& kept = buffers.Kept;
    if (!kept.Repaired)
    {
        // The kept tables needed no repair: where the host's need none either (the same pointers or
        // others, as a host hands over the next part of its buffers), the frame tables are the host's with
        // the same input copies made from the host's entries, as MakeFrameTables would make them. No
        // comparison of the host's tables with the kept ones is needed.
        if (YAudioPluginFrame::NeedsRepair(const_cast<float* const*>(inputs), hostInputs, counts.channels,
                                           inputEntries / kPerBus) ||
            YAudioPluginFrame::NeedsRepair(outputs, hostOutputs, counts.channels, outputEntries / kPerBus))
            return nullptr;
        // LoadFrameTables, inline: the host's entries of its own buses, null beyond.
        SetFrameTables(buffers, inputs, inputEntries, outputs, outputEntries, kPerBus * inputBuses,
                       kPerBus * outputBuses);
        // The new pointers must allow the same copies in the output buffers.
        if (inPlaceAllowed && YAudioPluginFrame::InPlaceChannels(buffers, counts) != kept.InPlaceChannels)
            return nullptr;
        YAudioPluginFrame::EnableFlushToZero();
        // A side-chain copy that waits for FinishSideChain keeps the host's entry in the table.
        int k = CopyPair(buffers, kept, copies, count);
        for (; k < copies; ++k)
        {
            const YAudioFrameBuffers::KeptTables::Copy& step = kept.Copies[k];
            float* copy =
                step.InPlace ? buffers.FrameOutputs[step.Entry] : buffers.InputCopy(step.Entry, count);
            CopyInput(buffers.FrameInputs[step.Entry], copy, step.Offset, count);
            buffers.FrameInputs[step.Entry] = copy;
        }
        return &counts;
    }
    // Repaired tables are reused only with the same host pointers.
    if (!SameBuses(inputs, kept.HostInputs, inputEntries) ||
        !SameBuses(outputs, kept.HostOutputs, outputEntries))
        return nullptr;
    // The stand-ins are asked for as the block that kept the tables asked for them (they grow alike); one
    // that moved since is no longer the one in the kept tables.
    if (kept.Silent != nullptr && buffers.Silent(count) != kept.Silent)
        return nullptr;
    if (kept.Discard != nullptr && buffers.Discard(count) != kept.Discard)
        return nullptr;
    if (kept.Offset != nullptr && buffers.Constant(count, kDenormalOffset) != kept.Offset)
        return nullptr;
    // The kept tables hold the repaired entries of every bus of the block, host table or not.
    SetFrameTables(buffers, kept.Inputs, kPerBus * inputBuses, kept.Outputs, kPerBus * outputBuses,
                   kPerBus * inputBuses, kPerBus * outputBuses);
    YAudioPluginFrame::EnableFlushToZero();
    for (int k = 0; k < copies; ++k)
    {
        const YAudioFrameBuffers::KeptTables::Copy& step = kept.Copies[k];
        float* copy = step.InPlace ? buffers.FrameOutputs[step.Entry] : buffers.InputCopy(step.Entry, count);
        CopyInput(step.Source, copy, step.Offset, count);
        buffers.FrameInputs[step.Entry] = copy;
    }
    // A side-chain copy that waits for FinishSideChain: its source in the table (the kept one may hold the
    // copy a block that copied every bus made).
    for (int k = copies; k < kept.CopyCount; ++k)
        buffers.FrameInputs[kept.Copies[k].Entry] = const_cast<float*>(kept.Copies[k].Source);
    return &counts;
}
} // namespace

[[gnu::always_inline]] inline void YAudioPluginFrame::FinishSideChain(YAudioPlugin& plugin, int32_t count,
                                                                      bool reads)
{
    YAudioFrameBuffers& buffers = plugin.frameBuffers;
    const YAudioFrameBuffers::KeptTables& kept = buffers.Kept;
    for (int k = kept.FirstSideChainCopy; k < kept.CopyCount; ++k)
    {
        const YAudioFrameBuffers::KeptTables::Copy& step = kept.Copies[k];
        if (!reads)
        {
            buffers.FrameInputs[step.Entry] = StandIn(buffers, step.Offset, count);
            continue;
        }
        float* copy = buffers.InputCopy(step.Entry, count);
        CopyInput(buffers.FrameInputs[step.Entry], copy, step.Offset, count);
        buffers.FrameInputs[step.Entry] = copy;
    }
}

void YAudioPluginFrame::LoadFrameTables(YAudioPlugin& plugin, const float* const* inputs,
                                        float* const* outputs, int inputBuses, int outputBuses)
{
    // Only the host's entries of its own buses are read; the rest of the tables is null. The repair and
    // the input copy write entries of every bus, host entries or not.
    SetFrameTables(plugin.frameBuffers, inputs, inputs != nullptr ? PerBus * inputBuses : 0, outputs,
                   outputs != nullptr ? PerBus * outputBuses : 0, PerBus * inputBuses, PerBus * outputBuses);
}

void YAudioPlugin::ProcessFrame(const float* const* inputs, float* const* outputs, int32_t count,
                                bool replace)
{
    RunFrame(inputs, outputs, count, replace);
}

[[gnu::always_inline]] inline void YAudioPlugin::RunFrame(const float* const* inputs, float* const* outputs,
                                                          int32_t count, bool replace)
{
    if (outputs == nullptr || outputs[0] == nullptr)
        return;
    YAudioFrameBuffers& buffers = frameBuffers;

    // The frame tables of the block: those of the last block when nothing they came from changed (with
    // its counts then), else made under the block's counts.
    YAudioPluginFrame::Counts made;
    const YAudioPluginFrame::Counts* reused =
        YAudioPluginFrame::ReuseFrameTables(*this, inputs, outputs, count, replace);
    if (reused == nullptr)
    {
        made = YAudioPluginFrame::BlockCounts(*this);
        YAudioPluginFrame::MakeFrameTables(*this, inputs, outputs, made, count, replace);
    }
    const YAudioPluginFrame::Counts& counts = reused != nullptr ? *reused : made;
    float** in = counts.inputBuses > 0 ? buffers.FrameInputs : nullptr;
    float** out = buffers.FrameOutputs;

    // Host output channels beyond the frame's get silence (in accumulating mode silence adds nothing).
    if (replace && counts.frameOutputs < hostOutputChannels)
        YAudioPluginFrame::ZeroChannels(out, 0, counts.outputBuses, counts.frameOutputs,
                                        std::min<int>(hostOutputChannels, kPerBus), count);

    // Bypass: the processed signal fades out while the passed-through one fades in, and back. Only
    // replacing blocks fade; an accumulating block cannot tell the host's content from its own.
    // The offset is taken only when one was set: most blocks find none and then cost no exchange (a
    // lock-prefixed operation, which waits for every store before it). One set after the look waits for
    // the next block, as one set after the exchange would.
    const int32_t offset = bypassOffset.load(std::memory_order_relaxed) != 0 ? bypassOffset.exchange(0) : 0;
    bypassFade.SetTarget(!bypass.load(), std::min(offset, count));
    if (!replace)
        bypassFade.Settle();
    if (bypassFade.IsOff())
    {
        PassThrough(in, out, count, replace);
        return;
    }
    // Read only while fading, so cleared only then.
    float* passed[kPerBus * YAudioFrameBuffers::MaximumBuses];
    const bool fading = !bypassFade.IsSettled();
    if (fading)
    {
        std::fill(std::begin(passed), std::end(passed), nullptr);
        for (int b = 0; b < counts.outputBuses; ++b)
            for (int c = 0; c < counts.frameOutputs; ++c)
                passed[kPerBus * b + c] = buffers.Bypassed(kPerBus * b + c, count);
        PassThrough(in, passed, count, true);
    }

    PrepareBlock(in, out, count, replace);
    if (counts.copiedBuses < counts.inputBuses)
        YAudioPluginFrame::FinishSideChain(*this, count, ReadsSideChainInputs());

    if (agcMeasuring && agcMatcher != nullptr)
    {
        if (counts.inputBuses > 0)
            agcMatcher->MeasureInput(in, count, counts.frameInputs);
        else
            agcMatcher->SetInputMeanSquare(0.05); // the fixed reference of a product without inputs
    }

    const int factor = frameLayout.upsamplingFactor;
    bool oversampling = factor >= 2 && oversampler != nullptr && oversampler->GetFactor() == factor;
    for (int b = 0; oversampling && b < counts.maxBuses; ++b)
        for (int c = 0; c < counts.frameOutputs; ++c)
            oversampling = oversampling && oversamplerStates[kPerBus * b + c] != nullptr;

    if (oversampling)
    {
        std::fill(std::begin(buffers.InternalInputs), std::end(buffers.InternalInputs), nullptr);
        std::fill(std::begin(buffers.InternalOutputs), std::end(buffers.InternalOutputs), nullptr);
        for (int b = 0; b < counts.maxBuses; ++b)
        {
            for (int c = 0; c < counts.frameOutputs; ++c)
            {
                const int e = kPerBus * b + c;
                YOversampler::ChannelState& state = *oversamplerStates[e];
                if (b < counts.inputBuses)
                {
                    oversampler->Upsample(state, in[e], count);
                    buffers.InternalInputs[e] = state.UpsampledInput.data();
                }
                else
                {
                    oversampler->PrepareNoInput(state, count);
                }
                buffers.InternalOutputs[e] = state.OversampledOutput.data();
            }
        }
        YAudioPluginFrame::ProcessSubBlocks(*this, counts.inputBuses > 0 ? buffers.InternalInputs : nullptr,
                                            buffers.InternalOutputs, factor * count, counts);
        // Every output bus comes back to the host rate, not only the first.
        for (int b = 0; b < counts.outputBuses; ++b)
            for (int c = 0; c < counts.frameOutputs; ++c)
                oversampler->Downsample(*oversamplerStates[kPerBus * b + c], out[kPerBus * b + c], count,
                                        !replace);
        const float limit = float(GetOutputLimit());
        if (limit >= 0.0f)
        {
            for (int c = 0; c < counts.frameOutputs; ++c)
            {
                float* samples = out[c];
                for (int i = 0; i < count; ++i)
                    samples[i] = std::clamp(samples[i], -limit, limit);
            }
        }
    }
    else if (replace)
    {
        if (processorAdds)
            YAudioPluginFrame::ZeroChannels(out, 0, counts.outputBuses, 0, counts.frameOutputs, count);
        YAudioPluginFrame::ProcessSubBlocks(*this, in, out, count, counts);
    }
    else if (processorAdds)
    {
        YAudioPluginFrame::ProcessSubBlocks(*this, in, out, count, counts);
    }
    else
    {
        // The processor writes into the scratch buffers, whose result is then added to the host's.
        PrepareScratchBuffers(count);
        YAudioPluginFrame::ProcessSubBlocks(*this, in, buffers.InternalOutputs, count, counts);
        for (int b = 0; b < counts.outputBuses; ++b)
            for (int c = 0; c < counts.frameOutputs; ++c)
                YVector::AddI(buffers.InternalOutputs[kPerBus * b + c], out[kPerBus * b + c], count);
    }

    FinishBlock(in, out, count);

    if (fading)
        YAudioPluginFrame::MixBypass(*this, passed, out, count);
}

void YAudioPlugin::PrepareScratchBuffers(int32_t count)
{
    const YAudioPluginFrame::Counts counts = YAudioPluginFrame::GetCounts(*this);
    std::fill(std::begin(frameBuffers.InternalOutputs), std::end(frameBuffers.InternalOutputs), nullptr);
    for (int b = 0; b < counts.maxBuses; ++b)
        for (int c = 0; c < counts.channels; ++c)
            frameBuffers.InternalOutputs[kPerBus * b + c] = frameBuffers.Scratch(kPerBus * b + c, count);
}

void YAudioPlugin::FinishBlock(float** /*inputs*/, float** outputs, int32_t count)
{
    // Mostly neither runs: the block then leaves after the two tests, before any frame is set up.
    const bool measure = agcMeasuring && agcMatcher != nullptr;
    const bool limit = limiter.IsActive();
    if ((!measure && !limit) || outputs == nullptr)
        return;
    [&]() __attribute__((noinline))
    {
        const int frameOutputs = YAudioPluginFrame::ClampChannels(frameLayout.frameOutputChannels);
        if (measure)
            agcMatcher->MeasureOutput(outputs, count, frameOutputs);
        if (limit)
            for (int c = 0; c < frameOutputs; ++c)
                if (outputs[c] != nullptr)
                    limiter.Process(c, outputs[c], count);
    }
    ();
}

YAudioFrameBuffers::KeptTables::Key YAudioPluginFrame::KeyOf(YAudioPlugin& plugin, const float* const* inputs,
                                                             float* const* outputs, const Counts& counts,
                                                             bool replace)
{
    YAudioFrameBuffers::KeptTables::Key key;
    key.InputEntries = inputs != nullptr ? PerBus * counts.inputBuses : 0;
    key.OutputEntries = outputs != nullptr ? PerBus * counts.outputBuses : 0;
    key.InputBuses = counts.inputBuses;
    key.OutputBuses = counts.outputBuses;
    key.Channels = counts.channels;
    key.FrameInputs = counts.frameInputs;
    key.HostInputChannels = plugin.hostInputChannels;
    key.HostOutputChannels = plugin.hostOutputChannels;
    key.ChannelMode = plugin.frameLayout.channelMode;
    key.InPlace = InPlaceAllowed(plugin, replace);
    return key;
}

YAudioFrameBuffers::KeptTables::Settings
YAudioPluginFrame::SettingsOf(const YAudioPlugin& plugin, const float* const* inputs, bool replace)
{
    YAudioFrameBuffers::KeptTables::Settings read;
    read.InputNames = plugin.inputChannelNames.GetCount();
    read.OutputNames = plugin.outputChannelNames.GetCount();
    read.ChannelsPerBus = plugin.channelsPerBus;
    read.FrameLayout = plugin.frameLayout;
    read.HostInputChannels = plugin.hostInputChannels;
    read.HostOutputChannels = plugin.hostOutputChannels;
    read.PassThroughDelay = plugin.passThroughDelay;
    read.Replace = replace;
    read.ProcessesInPlace = plugin.processesInPlace;
    read.ProcessorAdds = plugin.processorAdds;
    read.HasInputs = inputs != nullptr;
    return read;
}

[[gnu::always_inline]] inline const YAudioPluginFrame::Counts*
YAudioPluginFrame::ReuseFrameTables(YAudioPlugin& plugin, const float* const* inputs, float* const* outputs,
                                    int32_t count, bool replace)
{
    YAudioFrameBuffers& buffers = plugin.frameBuffers;
    const YAudioFrameBuffers::KeptTables& kept = buffers.Kept;
    if (!kept.Valid)
        return nullptr;
    // The settings of SettingsOf, compared as they are read (a copy made in memory and read back in wider
    // words would wait for its own stores at every block), differences gathered without a branch: the
    // layout, which a block never writes, in one wide compare, the rest field by field. The same settings
    // give the kept key and counts: neither is worked out again. The frame's blocks always have outputs,
    // so their being there is no setting.
    const YAudioFrameBuffers::KeptTables::Settings& read = kept.Read;
    const int32_t differences =
        LayoutDifferences(read.FrameLayout, plugin.frameLayout) |
        (read.InputNames ^ plugin.inputChannelNames.GetCount()) |
        (read.OutputNames ^ plugin.outputChannelNames.GetCount()) |
        (read.ChannelsPerBus ^ plugin.channelsPerBus) | (read.HostInputChannels ^ plugin.hostInputChannels) |
        (read.HostOutputChannels ^ plugin.hostOutputChannels) |
        (read.PassThroughDelay ^ plugin.passThroughDelay) | (int32_t(read.Replace) ^ int32_t(replace)) |
        (int32_t(read.ProcessesInPlace) ^ int32_t(plugin.processesInPlace)) |
        (int32_t(read.ProcessorAdds) ^ int32_t(plugin.processorAdds)) |
        (int32_t(read.HasInputs) ^ int32_t(inputs != nullptr));
    if (differences != 0)
        return nullptr;
    const YAudioFrameBuffers::KeptTables::Key& made = kept.Made;
    const Counts& counts = kept.MayDeferSideChain && NoEventQueued(plugin) ? kept.Deferred : kept.Whole;
    const int inputEntries = made.InputEntries;
    const int outputEntries = made.OutputEntries;
    const bool inPlaceAllowed = made.InPlace != 0;
    // The copies go bus by bus: those of the buses the block copies now come first.
    const int copies = counts.copiedBuses < counts.inputBuses ? kept.FirstSideChainCopy : kept.CopyCount;
    const int32_t hostInputs = plugin.hostInputChannels;
    const int32_t hostOutputs = plugin.hostOutputChannels;
    // The usual layouts: one output bus with a main input bus and a side chain or none.
    if (inputs != nullptr && outputs != nullptr && counts.outputBuses == 1)
    {
        if (counts.inputBuses == 2)
            return ReuseKept<2, 1>(buffers, inputs, outputs, inputEntries, outputEntries, counts, hostInputs,
                                   hostOutputs, inPlaceAllowed, copies, count);
        if (counts.inputBuses == 1)
            return ReuseKept<1, 1>(buffers, inputs, outputs, inputEntries, outputEntries, counts, hostInputs,
                                   hostOutputs, inPlaceAllowed, copies, count);
    }
    return ReuseKept<-1, -1>(buffers, inputs, outputs, inputEntries, outputEntries, counts, hostInputs,
                             hostOutputs, inPlaceAllowed, copies, count);
}

void YAudioPluginFrame::MakeFrameTables(YAudioPlugin& plugin, const float* const* inputs,
                                        float* const* outputs, const Counts& counts, int32_t count,
                                        bool replace)
{
    YAudioFrameBuffers& buffers = plugin.frameBuffers;
    YAudioFrameBuffers::KeptTables& kept = buffers.Kept;
    kept.Valid = false;

    // Repair the host's tables (in the frame's copies of them). Unguarded here: a repair that fails
    // leaves a table the block cannot run on, so it ends the block, which then passes through.
    LoadFrameTables(plugin, inputs, outputs, counts.inputBuses, counts.outputBuses);
    const bool repairInputs =
        NeedsRepair(buffers.FrameInputs, plugin.hostInputChannels, counts.channels, counts.inputBuses);
    if (repairInputs)
        RepairBuffers(plugin, buffers.FrameInputs, plugin.hostInputChannels, counts.channels,
                      counts.inputBuses, true, count);
    const bool repairOutputs =
        NeedsRepair(buffers.FrameOutputs, plugin.hostOutputChannels, counts.channels, counts.outputBuses);
    if (repairOutputs)
        RepairBuffers(plugin, buffers.FrameOutputs, plugin.hostOutputChannels, counts.channels,
                      counts.outputBuses, false, count);

    EnableFlushToZero();

    // The frame works on its own copies of the inputs: the input guard silences a broken channel and
    // the denormal offset is added on the way, and the channel modes may change the copies in place.
    // The host's input buffers are never written. A channel the host does not provide (a side-chain bus
    // it leaves unconnected, say) would be copied the same every block: unless the channel mode writes
    // the copies, it reads a shared buffer of what the copy would hold instead, which nothing writes.
    // The first channel keeps its copy, so the main pair is never one buffer (the channel modes tell an
    // in-place pair by that).
    const bool shareSilence =
        counts.inputBuses > 0 && !ChannelModeWritesInputs(plugin.frameLayout.channelMode);
    const float* silent = shareSilence ? buffers.Silent(count) : nullptr;
    const float* offset = shareSilence ? buffers.Constant(count, DenormalOffset) : nullptr;
    // Where the block may, the main inputs are copied into the output buffers the processing then
    // overwrites in place (a host's in-place buffers among them).
    const uint32_t inPlace = InPlaceAllowed(plugin, replace) && !repairInputs && !repairOutputs
                                 ? InPlaceChannels(buffers, counts)
                                 : 0u;
    int copies = 0;
    int firstSideChainCopy = -1;
    for (int b = 0; b < counts.inputBuses; ++b)
    {
        if (b == 1)
            firstSideChainCopy = copies;
        for (int c = 0; c < counts.channels; ++c)
        {
            const int e = PerBus * b + c;
            const float* source = buffers.FrameInputs[e];
            if (source == silent && silent != nullptr && e > 0)
            {
                buffers.FrameInputs[e] = const_cast<float*>(c >= counts.frameInputs ? silent : offset);
                continue;
            }
            const bool processed = c < counts.frameInputs;
            const bool inOutput = b == 0 && (inPlace & (1u << c)) != 0;
            kept.Copies[copies++] = {source, e, processed, inOutput};
            // A side-chain bus whose copy waits for FinishSideChain: its source stays in the table.
            if (b >= counts.copiedBuses)
                continue;
            float* copy = inOutput ? buffers.FrameOutputs[e] : buffers.InputCopy(e, count);
            CopyInput(source, copy, processed, count);
            buffers.FrameInputs[e] = copy;
        }
    }

    kept.CopyCount = copies;
    kept.FirstSideChainCopy = firstSideChainCopy >= 0 ? firstSideChainCopy : copies;
    // A mono host's right input channel is a copy of its left that the repair makes: that one runs every
    // block, so nothing is kept.
    if (repairInputs && plugin.hostInputChannels == 1 && counts.channels == 2)
        return;
    kept.Made = KeyOf(plugin, inputs, outputs, counts, replace);
    kept.Read = SettingsOf(plugin, inputs, replace);
    kept.MayDeferSideChain = MayDeferSideChain(plugin, counts);
    kept.Whole = counts;
    kept.Whole.copiedBuses = counts.inputBuses;
    kept.Deferred = kept.Whole;
    kept.Deferred.copiedBuses = 1;
    kept.InPlaceChannels = inPlace;
    kept.Repaired = repairInputs || repairOutputs;
    kept.Silent = repairInputs || shareSilence ? buffers.Silent(count) : nullptr;
    kept.Discard = repairOutputs ? buffers.Discard(count) : nullptr;
    kept.Offset = offset;
    kept.CopyCount = copies;
    if (inputs != nullptr)
        std::copy_n(inputs, kept.Made.InputEntries, kept.HostInputs);
    std::copy_n(outputs, kept.Made.OutputEntries, kept.HostOutputs);
    std::copy_n(buffers.FrameInputs, PerBus * counts.inputBuses, kept.Inputs);
    std::copy_n(buffers.FrameOutputs, PerBus * counts.outputBuses, kept.Outputs);
    kept.Valid = true;
}
