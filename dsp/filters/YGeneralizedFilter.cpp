// The generalized filter engine's block entry, its per-channel memory and filter holder.
#include "dsp/filters/YGeneralizedFilter.h"

#include "dsp/filters/YFilterBase.h"
#include "dsp/filters/YFilterComb.h"
#include "dsp/filters/detail/YClampedSectionPair.h"
#include "dsp/vector/YDoublePair.h"
#include "dsp/vector/YVector.h"

#include <cmath>
#include <cstring>
#include <iterator>

YGeneralizedFilter::ChannelState::~ChannelState()
{
    for (auto& section : Sections)
        section.Free();
}

void YGeneralizedFilter::ChannelState::Reset()
{
    for (auto& section : Sections)
        section.Free();
    DelayLine.Clear();
}

void YGeneralizedFilter::ChannelState::ClearMemory()
{
    for (auto& section : Sections)
        section.Free();
    DelayLine.ZeroContent();
}

void YGeneralizedFilter::ChannelState::Prepare(double sampleRate)
{
    Reset();
    DelayLine.ReserveStorage(YGetCombRingReserve(sampleRate));
}

YGeneralizedFilter::FilterHolder::~FilterHolder()
{
    Release();
}

void YGeneralizedFilter::FilterHolder::Release()
{
    if (Filter)
        Filter->~FilterBase();
    Filter = nullptr;
    Type = -1;
}

void YGeneralizedFilter::Prepare(int32_t maximumBlockSize)
{
    ScratchCurve(ResonanceScratch, maximumBlockSize);
    ScratchCurve(GainScratch, maximumBlockSize);
    ScratchCurve(CharacterScratch, maximumBlockSize);
}

float* YGeneralizedFilter::ScratchCurve(YList<float>& list, int32_t count)
{
    if (list.GetCount() < count)
        list.GrowTo(count);
    return list.GetItems();
}

// Copies the input to the output: the neutral path of a block that cannot be filtered.
static void YPassThrough(const YGeneralizedFilter::BlockContext& context)
{
    if (context.SampleCount <= 0 || !context.Inputs || !context.Outputs)
        return;
    for (int32_t ch = 0; ch < context.ChannelCount; ++ch)
        if (context.Outputs[ch] != context.Inputs[ch])
            std::memmove(context.Outputs[ch], context.Inputs[ch],
                         sizeof(float) * std::size_t(context.SampleCount));
}

void YGeneralizedFilter::Process(BlockContext& context)
{
    const int32_t type = context.FilterType;
    if (type < 0 || type >= FilterTypeCount || !context.Holder || !context.ChannelStates)
    {
        YPassThrough(context);
        return;
    }

    const bool needsCurves = ClassifyControls(context);
    const bool ramped =
        context.FrequencyMoving || context.ResonanceMoving || context.GainMoving || context.CharacterMoving;

    Parameters& params = context.Params;
    if (context.FrequencyConstant)
        params.Frequency =
            HoldBelowNyquist(context.Holder->PowerOfTen(context.FrequencyRange.Start), context.SampleRate);
    if (context.ResonanceConstant)
    {
        const double r = context.ResonanceRange.Start;
        params.Resonance = (context.QMax - context.QMin) * ((r * r) * (r * r)) + context.QMin;
    }
    if (context.GainConstant)
        params.Gain = context.GainRange.Start;
    if (context.CharacterConstant)
        params.Character = context.CharacterRange.Start;

    if (CreateFilter(*context.Holder, type))
        context.ChannelStates[0].CoefficientCounter = 0;
    if (!context.Holder->Filter || (needsCurves && !context.FrequencyCurve && context.SampleCount > 0))
    {
        YPassThrough(context);
        return;
    }

    // A non-finite input sample may leave its mark where no output shows it (a comb ring whose output the
    // clamped sections hold at 10), so the inputs are looked at before an in-place run overwrites them.
    const uint64_t spoiledInputs = NonFiniteChannels(context);

    // The sample loop works on a copy, so the caller's curve pointers are never redirected.
    BlockContext local = context;
    if (local.UpdateInterval < 1)
        local.UpdateInterval = 1;
    if (ramped)
    {
        if (!local.ResonanceCurve)
            local.ResonanceCurve = local.FrequencyCurve;
        if (!local.GainCurve)
            local.GainCurve = local.FrequencyCurve;
        if (!local.CharacterCurve)
            local.CharacterCurve = local.FrequencyCurve;
        ProcessRamped(local);
    }
    else
    {
        ComputeSteadyCurves(local);
        ProcessSteady(local);
    }
    context.Params = local.Params;
    if (local.Deferred != nullptr && local.Deferred->States != nullptr)
    {
        // The run waits for the caller, and the check for its outputs with it.
        local.Deferred->SpoiledInputs = spoiledInputs;
        return;
    }
    ResetNonFiniteMemory(local, spoiledInputs);
}

bool YGeneralizedFilter::ClassifyControls(BlockContext& context)
{
    const int32_t type = context.FilterType;
    // The polymorph types hold the character for the whole block at the middle of its range.
    if (type >= 114)
    {
        ParameterRange& range = context.CharacterRange;
        const double middle = (range.Start + range.End) * 0.5;
        range.Start = middle;
        range.End = middle;
        range.StartStep = 0.0;
        range.EndStep = 0.0;
        context.CharacterMoving = false;
    }
    const bool usesResonance = !(type == 0 || type == 11 || (type >= 90 && type <= 113));
    const bool usesGain = (type >= 42 && type <= 44) || type >= 57;
    const bool usesCharacter = type >= 45;
    context.ResonanceMoving = context.ResonanceMoving && usesResonance;
    context.GainMoving = context.GainMoving && usesGain;
    context.CharacterMoving = context.CharacterMoving && usesCharacter;

    auto isConstant = [](bool used, bool moving, const ParameterRange& range)
    { return !used || (!moving && std::fabs(range.Start - range.End) < 1e-20); };
    context.FrequencyConstant = isConstant(true, context.FrequencyMoving, context.FrequencyRange);
    context.ResonanceConstant = isConstant(usesResonance, context.ResonanceMoving, context.ResonanceRange);
    context.GainConstant = isConstant(usesGain, context.GainMoving, context.GainRange);
    context.CharacterConstant = isConstant(usesCharacter, context.CharacterMoving, context.CharacterRange);
    return !(context.FrequencyConstant && context.ResonanceConstant && context.GainConstant &&
             context.CharacterConstant);
}

bool YGeneralizedFilter::ReadsCurves(const BlockContext& context)
{
    if (context.FilterType < 0 || context.FilterType >= FilterTypeCount)
        return false;
    BlockContext copy = context;
    return ClassifyControls(copy);
}

void YGeneralizedFilter::ComputeSteadyCurves(BlockContext& c)
{
    const int32_t n = c.SampleCount;
    if (n <= 0)
        return;
    // Resonance, gain and character may take the frequency curve as their shape, so it goes last.
    struct Shaped
    {
        bool Constant;
        float*& Curve;
        YList<float>& Scratch;
        const ParameterRange& Range;
    };
    const Shaped shaped[3] = {
        {c.ResonanceConstant, c.ResonanceCurve, ResonanceScratch, c.ResonanceRange},
        {c.GainConstant, c.GainCurve, GainScratch, c.GainRange},
        {c.CharacterConstant, c.CharacterCurve, CharacterScratch, c.CharacterRange},
    };
    for (int32_t k = 0; k < 3; ++k)
    {
        const Shaped& s = shaped[k];
        if (s.Constant)
            continue;
        const float span = static_cast<float>(s.Range.End - s.Range.Start);
        if (!s.Curve)
        {
            s.Curve = ScratchCurve(s.Scratch, n);
            YVector::Copy(c.FrequencyCurve, s.Curve, n);
        }
        YVector::MulCI(span, s.Curve, n);
        YVector::AddCI(static_cast<float>(s.Range.Start), s.Curve, n);
        if (k == 0)
        {
            YVector::Sqr(s.Curve, s.Curve, n);
            YVector::Sqr(s.Curve, s.Curve, n);
            YVector::MulCI(static_cast<float>(c.QMax - c.QMin), s.Curve, n);
            YVector::AddCI(static_cast<float>(c.QMin), s.Curve, n);
        }
    }
    if (c.FrequencyConstant)
        return;
    float* curve = c.FrequencyCurve;
    const float span = static_cast<float>(c.FrequencyRange.End - c.FrequencyRange.Start);
    const float start = static_cast<float>(c.FrequencyRange.Start);
    constexpr float ln10 = 2.3025851f; // ln 10 in single precision
    if (c.UpdateInterval == 1)
    {
        YVector::MulCI(span, curve, n);
        YVector::AddCI(start, curve, n);
        YVector::MulCI(ln10, curve, n);
        YVector::Exp(curve, curve, n);
        return;
    }
    // The kernels read the frequency at the update samples only, so only those become Hz, through the
    // same single-precision operations as the whole-curve form above.
    const uint32_t interval = static_cast<uint32_t>(c.UpdateInterval);
    uint32_t counter = c.ChannelStates[0].CoefficientCounter;
    for (int64_t i = 0; i < n;)
    {
        const uint32_t phase = counter % interval;
        if (phase == 0)
            curve[i] = std::exp((curve[i] * span + start) * ln10);
        // The count wraps to 0, which is an update sample whatever the interval.
        const uint64_t toNext = interval - phase;
        const uint64_t toWrap = (uint64_t(1) << 32) - counter;
        const uint64_t step = toNext < toWrap ? toNext : toWrap;
        i += int64_t(step);
        counter += static_cast<uint32_t>(step);
    }
}

// The bit of a channel in a mask of channels (channels from 63 on share the last bit).
static uint64_t YChannelBit(int32_t channel)
{
    return uint64_t(1) << (channel < 63 ? channel : 63);
}

uint64_t YGeneralizedFilter::NonFiniteChannels(const BlockContext& context)
{
    uint64_t mask = 0;
    if (context.SampleCount <= 0 || !context.Inputs)
        return mask;
    for (int32_t ch = 0; ch < context.ChannelCount; ++ch)
        if (!YVector::AllFinite(context.Inputs[ch], context.SampleCount))
            mask |= YChannelBit(ch);
    return mask;
}

// Whether the recursive history of every section (Delays[0] and Delays[2]) is finite. x - x is 0 for
// every finite x and NaN otherwise, so a sum of them is 0 exactly when all are finite, in any order: one
// section's two histories a pair, every other section into a second sum, so no addition waits long.
static bool YHistoriesFinite(const YGeneralizedFilter::ChannelState& state)
{
    constexpr int32_t count = int32_t(std::size(decltype(YGeneralizedFilter::ChannelState::Sections){}));
    static_assert(count % 2 == 0);
    YDoublePair sums[2] = {0.0, 0.0};
#pragma GCC unroll 12
    for (int32_t k = 0; k < count; ++k)
    {
        const double* d = state.Sections[k].Delays;
        const YDoublePair pair = _mm_setr_pd(d[0], d[2]);
        sums[k % 2] = sums[k % 2] + (pair - pair);
    }
    const YDoublePair sum = sums[0] + sums[1];
    return sum.Low() + sum.High() == 0.0;
}

void YGeneralizedFilter::ResetNonFiniteMemory(const BlockContext& context, uint64_t spoiledInputs)
{
    for (int32_t ch = 0; ch < context.ChannelCount; ++ch)
        ResetNonFiniteMemory(
            context.ChannelStates[ch],
            (spoiledInputs & YChannelBit(ch)) == 0 &&
                (context.SampleCount <= 0 || YVector::AllFinite(context.Outputs[ch], context.SampleCount)));
}

void YGeneralizedFilter::ResetNonFiniteMemory(ChannelState& state, bool outputFinite)
{
    if (outputFinite && YHistoriesFinite(state))
        return;
    for (auto& section : state.Sections)
        if (!outputFinite || !std::isfinite(section.Delays[0]) || !std::isfinite(section.Delays[2]))
            for (double& delay : section.Delays)
                delay = 0.0;
    if (!outputFinite)
        state.DelayLine.ZeroContent();
}

void YGeneralizedFilter::RunDeferred(DeferredPair& pair)
{
    if (pair.States == nullptr)
        return;
    const int nanChannels = YAudioFilters::Detail::RunClampedSectionPair(
        pair.Coefficients, pair.Z1, pair.Z2, pair.Data[0], pair.Data[1], pair.Data[0], pair.Data[1],
        pair.SampleCount);
    CompleteDeferred(pair, nanChannels);
}

void YGeneralizedFilter::CompleteDeferred(DeferredPair& pair, int nanChannels)
{
    for (int32_t ch = 0; ch < 2; ++ch)
    {
        ChannelState& state = pair.States[ch];
        state.Sections[0].Delays[2] = pair.Z1[ch];
        state.Sections[0].Delays[0] = pair.Z2[ch];
        // The limited section's outputs are finite but for its NaNs.
        ResetNonFiniteMemory(state,
                             (pair.SpoiledInputs & YChannelBit(ch)) == 0 && (nanChannels & (1 << ch)) == 0);
    }
    pair.States = nullptr;
}
