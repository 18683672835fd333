// The generalized filter engine's block entry, its per-channel memory and filter holder.
#include "dsp/filters/YGeneralizedFilter.h"

#include "core/module/YProcessorFeatures.h"
#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterBase.h"
#include "dsp/filters/YFilterComb.h"
#include "dsp/filters/YFilterKernels.h"
#include "dsp/filters/detail/YClampedSectionPair.h"
#include "dsp/filters/detail/YFilterPassesAVX2.h"
#include "dsp/vector/YLogExp.h"
#include "dsp/vector/YVector.h"

#include <array>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <iterator>

// A waiting pair's moving run, whatever its count of sets, may run in one loop with the high-pass after it.
static_assert(YAudioFilters::Detail::kMaxClampedPairSets >= YGeneralizedFilter::DeferredPair::MaxSets);

YGeneralizedFilter::ChannelState::~ChannelState()
{
    for (auto& section : Sections)
        section.Clear();
    for (auto& section : BlockSections)
        section.Free();
}

void YGeneralizedFilter::ChannelState::Reset()
{
    for (auto& section : Sections)
        section.Clear();
    for (auto& section : BlockSections)
        section.Free();
    DelayLine.Clear();
}

void YGeneralizedFilter::ChannelState::ClearMemory()
{
    for (auto& section : Sections)
        section.Clear();
    for (auto& section : BlockSections)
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
    ControlsKept = false;
    RepeatsPair = false;
    SteadyKernel = nullptr;
}

void YGeneralizedFilter::Prepare(int32_t maximumBlockSize)
{
    ReserveScratch(maximumBlockSize);
}

void YGeneralizedFilter::ReserveScratch(int32_t count)
{
    if (count <= m_scratchCapacity)
        return;
    // Grown by the lists' rule (a power of two from 4 on), so that blocks a little longer than the last
    // do not each allocate again.
    const uint32_t target = YList<float>::TargetCapacity(count);
    const int32_t capacity = target > uint32_t(INT32_MAX) ? count : int32_t(target);
    m_scratch = std::make_unique_for_overwrite<float[]>(size_t(3) * size_t(capacity));
    m_scratchCapacity = capacity;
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

// What a valid type makes of a block's controls: the Moving flags it keeps and the Constant flags, a bit
// each in one word, so that the flags stay in a register instead of a record of bytes that a wider load
// would read back before the byte stores retire.
struct YGeneralizedFilter::ControlClasses
{
    static constexpr uint32_t ResonanceMoving = 1, GainMoving = 2, CharacterMoving = 4, FrequencyConstant = 8,
                              ResonanceConstant = 16, GainConstant = 32, CharacterConstant = 64;
    uint32_t Bits;

    bool Has(uint32_t flag) const { return (Bits & flag) != 0; }
    bool ReadsCurves() const
    {
        constexpr uint32_t constant =
            FrequencyConstant | ResonanceConstant | GainConstant | CharacterConstant;
        return (Bits & constant) != constant;
    }
};

namespace
{
// Which controls each filter type uses: bit 0 the resonance, 1 the gain, 2 the character, 3 a character
// the type holds at the middle of its range for the block (the polymorph types).
constexpr uint8_t kUsesResonance = 1;
constexpr uint8_t kUsesGain = 2;
constexpr uint8_t kUsesCharacter = 4;
constexpr uint8_t kHoldsCharacter = 8;

constexpr std::array<uint8_t, YGeneralizedFilter::FilterTypeCount> MakeControlUse()
{
    std::array<uint8_t, YGeneralizedFilter::FilterTypeCount> use{};
    for (int32_t type = 0; type < YGeneralizedFilter::FilterTypeCount; ++type)
    {
        const bool resonance = !(type == 0 || type == 11 || (type >= 90 && type <= 113));
        const bool gain = (type >= 42 && type <= 44) || type >= 57;
        use[size_t(type)] = uint8_t((resonance ? kUsesResonance : 0) | (gain ? kUsesGain : 0) |
                                    (type >= 45 ? kUsesCharacter : 0) | (type >= 114 ? kHoldsCharacter : 0));
    }
    return use;
}
constexpr std::array<uint8_t, YGeneralizedFilter::FilterTypeCount> kControlUse = MakeControlUse();
} // namespace

// The bit of a channel in a mask of channels (channels from 63 on share the last bit).
static constexpr uint64_t YChannelBit(int32_t channel)
{
    return uint64_t(1) << (channel < 63 ? channel : 63);
}

// Inlined into Process, its one caller.
inline uint64_t YGeneralizedFilter::NonFiniteChannels(const float* const* inputs, int32_t channels, int32_t n)
{
    uint64_t mask = 0;
    if (n <= 0 || !inputs)
        return mask;
    // A pair of channels is looked at together; only a spoiled pair is looked at again, channel by channel.
    if (channels == 2 && YVector::AllFinite(inputs[0], inputs[1], n))
        return mask;
    for (int32_t ch = 0; ch < channels; ++ch)
        if (!YVector::AllFinite(inputs[ch], n))
            mask |= YChannelBit(ch);
    return mask;
}

// Inlined into both callers: a block asks it twice (ReadsCurves, then Process), so it is a table look-up
// and a few comparisons without a call.
[[gnu::always_inline]] inline YGeneralizedFilter::ControlClasses
YGeneralizedFilter::ClassifyControls(const BlockContext& context)
{
    const uint8_t use = kControlUse[size_t(context.FilterType)];
    const bool usesResonance = (use & kUsesResonance) != 0;
    const bool usesGain = (use & kUsesGain) != 0;
    const bool usesCharacter = (use & kUsesCharacter) != 0;
    // The polymorph types hold the character for the whole block at the middle of its range.
    const bool heldCharacter = (use & kHoldsCharacter) != 0;
    // A used control is constant unless it moves or its range spans (ends 1e-20 or more apart, or not
    // numbers). Every flag is taken without a branch: the comparisons cost less than the jumps around them.
    auto spans = [](double start, double end) { return !(std::fabs(start - end) < 1e-20); };
    const ParameterRange& character = context.CharacterRange;

    const bool resonanceMoving = context.ResonanceMoving & usesResonance;
    const bool gainMoving = context.GainMoving & usesGain;
    const bool characterMoving = context.CharacterMoving & usesCharacter & !heldCharacter;
    const bool frequencyConstant =
        !(context.FrequencyMoving | spans(context.FrequencyRange.Start, context.FrequencyRange.End));
    const bool resonanceConstant = !(
        usesResonance & (resonanceMoving | spans(context.ResonanceRange.Start, context.ResonanceRange.End)));
    const bool gainConstant =
        !(usesGain & (gainMoving | spans(context.GainRange.Start, context.GainRange.End)));
    bool characterConstant;
    if (heldCharacter)
    {
        const double middle = (character.Start + character.End) * 0.5;
        characterConstant = !spans(middle, middle);
    }
    else
        characterConstant = !(usesCharacter & (characterMoving | spans(character.Start, character.End)));
    using C = ControlClasses;
    const ControlClasses classes = {
        (resonanceMoving ? C::ResonanceMoving : 0) | (gainMoving ? C::GainMoving : 0) |
        (characterMoving ? C::CharacterMoving : 0) | (frequencyConstant ? C::FrequencyConstant : 0) |
        (resonanceConstant ? C::ResonanceConstant : 0) | (gainConstant ? C::GainConstant : 0) |
        (characterConstant ? C::CharacterConstant : 0)};
    return classes;
}

bool YGeneralizedFilter::LeavePairAgain(const FilterHolder& holder, int32_t type, ChannelState* states,
                                        float* const* data, int32_t n, int32_t interval, DeferredPair& pair)
{
    if (interval < 1)
        interval = 1;
    if (!holder.RepeatsPair || !holder.ControlsKept || holder.Type != type || n <= 0 ||
        interval != holder.SteadyInterval)
        return false;
    // The kernel defers only a block whose first sample is an update; the kept interval is a power of two.
    const uint32_t counter = states[0].CoefficientCounter;
    if ((counter & uint32_t(interval - 1)) != 0)
        return false;
    // Interval 1 updates at every sample without a count.
    if (interval != 1)
        states[0].CoefficientCounter = counter + uint32_t(n);
    pair.Hold(static_cast<const Filter_BiQuad*>(holder.Filter)->Coefficients(), states, data, n);
    // The look at the inputs comes last, so that nothing waits across its call.
    pair.SpoiledInputs = NonFiniteChannels(data, 2, n);
    return true;
}

// Inlined into Process, its one caller.
[[gnu::always_inline]] inline bool YGeneralizedFilter::RepeatPair(BlockContext& context)
{
    const FilterHolder& holder = *context.Holder;
    if (context.ChannelCount != 2 || context.Deferred == nullptr || context.Inputs[0] != context.Outputs[0] ||
        context.Inputs[1] != context.Outputs[1] ||
        !LeavePairAgain(holder, context.FilterType, context.ChannelStates, context.Outputs,
                        context.SampleCount, context.UpdateInterval, *context.Deferred))
        return false;
    // What the full path gives the context for every control constant: the kept classes and parameters, the
    // rest as the kernel leaves them (it defers before any sample runs, so no output holds a NaN yet).
    context.ResonanceMoving = false;
    context.GainMoving = false;
    context.CharacterMoving = false;
    context.FrequencyConstant = true;
    context.ResonanceConstant = true;
    context.GainConstant = true;
    context.CharacterConstant = true;
    Parameters& params = context.Params;
    params.Frequency = holder.KeptParams.Frequency;
    params.SampleRate = context.SampleRate;
    params.Resonance = holder.KeptParams.Resonance;
    params.Gain = context.GainRange.Start;
    params.Character = context.CharacterRange.Start;
    context.OutputNaNChannels = 0;
    return true;
}

void YGeneralizedFilter::Process(BlockContext& context)
{
    const int32_t type = context.FilterType;
    if (type < 0 || type >= FilterTypeCount || !context.Holder || !context.ChannelStates)
    {
        YPassThrough(context);
        return;
    }

    FilterHolder& holder = *context.Holder;
    // The caller's controls are those of the last call on the holder: its classes and parameters serve.
    const bool kept = context.ControlsAsLastCall && holder.ControlsKept && holder.Type == type;
    if (context.ControlsAsLastCall && RepeatPair(context))
        return;
    holder.RepeatsPair = false;
    const bool pairWasEmpty = context.Deferred != nullptr && context.Deferred->States == nullptr;
    const ControlClasses classes = kept ? ControlClasses{holder.KeptClasses} : ClassifyControls(context);
    if (type >= 114)
    {
        // A polymorph type's character stands at the middle of its range for the block.
        ParameterRange& range = context.CharacterRange;
        const double middle = (range.Start + range.End) * 0.5;
        range.Start = middle;
        range.End = middle;
        range.StartStep = 0.0;
        range.EndStep = 0.0;
    }
    context.ResonanceMoving = classes.Has(ControlClasses::ResonanceMoving);
    context.GainMoving = classes.Has(ControlClasses::GainMoving);
    context.CharacterMoving = classes.Has(ControlClasses::CharacterMoving);
    context.FrequencyConstant = classes.Has(ControlClasses::FrequencyConstant);
    context.ResonanceConstant = classes.Has(ControlClasses::ResonanceConstant);
    context.GainConstant = classes.Has(ControlClasses::GainConstant);
    context.CharacterConstant = classes.Has(ControlClasses::CharacterConstant);
    const bool needsCurves = classes.ReadsCurves();
    const bool ramped =
        context.FrequencyMoving || context.ResonanceMoving || context.GainMoving || context.CharacterMoving;

    Parameters& params = context.Params;
    const Parameters& made = kept ? holder.KeptParams : params;
    if (context.FrequencyConstant)
        params.Frequency =
            kept ? made.Frequency
                 : HoldBelowNyquist(holder.PowerOfTen(context.FrequencyRange.Start), context.SampleRate);
    if (context.ResonanceConstant)
    {
        const double r = context.ResonanceRange.Start;
        params.Resonance =
            kept ? made.Resonance : (context.QMax - context.QMin) * ((r * r) * (r * r)) + context.QMin;
    }
    if (context.GainConstant)
        params.Gain = context.GainRange.Start;
    if (context.CharacterConstant)
        params.Character = context.CharacterRange.Start;
    if (!kept)
    {
        // Kept for the type asked for, which the holder holds from here on.
        holder.ControlsKept = true;
        holder.KeptClasses = classes.Bits;
        holder.KeptParams = params;
        // The loop chosen for other classes (or another type) serves no more.
        holder.SteadyKernel = nullptr;
    }

    if (holder.Type != type && CreateFilter(holder, type))
        context.ChannelStates[0].CoefficientCounter = 0;
    if (!context.Holder->Filter || (needsCurves && !context.FrequencyCurve && context.SampleCount > 0))
    {
        YPassThrough(context);
        return;
    }

    // A non-finite input sample may leave its mark where no output shows it (a comb ring whose output the
    // clamped sections hold at 10), so the inputs are looked at before an in-place run overwrites them.
    const uint64_t spoiledInputs =
        NonFiniteChannels(context.Inputs, context.ChannelCount, context.SampleCount);

    // The sample loop may redirect the optional curve pointers and raise the interval; the caller's are
    // put back after it, so they are never redirected.
    float* const callerCurves[3] = {context.ResonanceCurve, context.GainCurve, context.CharacterCurve};
    const int32_t callerInterval = context.UpdateInterval;
    if (context.UpdateInterval < 1)
        context.UpdateInterval = 1;
    context.OutputNaNChannels = -1;
    if (ramped)
    {
        if (!context.ResonanceCurve)
            context.ResonanceCurve = context.FrequencyCurve;
        if (!context.GainCurve)
            context.GainCurve = context.FrequencyCurve;
        if (!context.CharacterCurve)
            context.CharacterCurve = context.FrequencyCurve;
        ProcessRamped(context);
    }
    else
    {
        // With every control constant there is no curve to turn into final values.
        if (needsCurves)
            ComputeSteadyCurves(context);
        // The loop the kept classes chose, where the call has the channels and interval it was chosen for.
        if (holder.SteadyKernel == nullptr || holder.SteadyChannels != context.ChannelCount ||
            holder.SteadyInterval != context.UpdateInterval)
            ChooseSteadyKernel(context);
        holder.SteadyKernel(context, holder.SteadyFamily);
    }
    context.ResonanceCurve = callerCurves[0];
    context.GainCurve = callerCurves[1];
    context.CharacterCurve = callerCurves[2];
    context.UpdateInterval = callerInterval;
    if (context.Deferred != nullptr && context.Deferred->States != nullptr)
    {
        // A pair of the one section of a biquad type, every control constant, is deferred only with the
        // block's first sample an update, which designed it for the kept parameters.
        using C = ControlClasses;
        constexpr uint32_t constant =
            C::FrequencyConstant | C::ResonanceConstant | C::GainConstant | C::CharacterConstant;
        const uint32_t interval = uint32_t(holder.SteadyInterval);
        holder.RepeatsPair =
            pairWasEmpty && !ramped && classes.Bits == constant && type < 114 &&
            holder.SteadyFamily == YFilterKernelFamily::BiQuad && context.Deferred->SetCount == 0 &&
            context.Deferred->States == context.ChannelStates && (interval & (interval - 1)) == 0;
        // The run waits for the caller, and the check for its outputs with it.
        context.Deferred->SpoiledInputs = spoiledInputs;
        return;
    }
    ResetNonFiniteMemory(context, spoiledInputs);
}

bool YGeneralizedFilter::ReadsCurves(const BlockContext& context)
{
    if (context.FilterType < 0 || context.FilterType >= FilterTypeCount)
        return false;
    return ClassifyControls(context).ReadsCurves();
}

int32_t YGeneralizedFilter::UpdateSamplesRead(const BlockContext& context)
{
    const int32_t type = context.FilterType;
    const int32_t interval = context.UpdateInterval;
    if (type < 0 || type >= FilterTypeCount || !context.Holder || !context.Holder->Filter ||
        context.Holder->Type != type || !context.ChannelStates || context.SampleCount <= 0 || interval < 2 ||
        (interval & (interval - 1)) != 0 || context.FrequencyMoving)
        return -1;
    // Steady controls with the frequency alone spanning: ComputeSteadyCurves turns only the update samples
    // into Hz, and the kernels read those only.
    using C = ControlClasses;
    // The classes Process takes: the holder's kept ones where the caller's controls are the last call's.
    const FilterHolder& holder = *context.Holder;
    const bool kept = context.ControlsAsLastCall && holder.ControlsKept;
    const ControlClasses classes = kept ? ControlClasses{holder.KeptClasses} : ClassifyControls(context);
    constexpr uint32_t others =
        C::ResonanceMoving | C::GainMoving | C::CharacterMoving | C::FrequencyConstant;
    constexpr uint32_t constant = C::ResonanceConstant | C::GainConstant | C::CharacterConstant;
    if ((classes.Bits & others) != 0 || (classes.Bits & constant) != constant)
        return -1;
    // As ComputeSteadyCurves finds them: every interval samples from the first, wrap or not.
    const uint32_t phase = context.ChannelStates[0].CoefficientCounter & uint32_t(interval - 1);
    const int32_t first = phase == 0 ? 0 : int32_t(uint32_t(interval) - phase);
    return first < context.SampleCount ? first : context.SampleCount;
}

void YGeneralizedFilter::ExpOfEach(float* x, int32_t n, float scale, float offset, float factor)
{
    // A stretch at a time: the exponents ((x * scale) + offset) * factor in single precision, each
    // operation rounded as the vector layer's MulCI and AddCI round it, then YLogExp's series with its terms
    // in pairs (the shorter chain of operations), within 1e-11 of the exact exponential, rounded to float,
    // where every exponent of the stretch lies within its range (one pass, the exponents never stored);
    // else the library's float exponential. Where every exponent of the curve lies within the range, so
    // does every stretch's: the whole curve in one call.
    if (YLogExp::ExpOfScaledPaired(x, n, scale, offset, factor))
        return;
    constexpr int32_t Stretch = 64;
    for (int32_t at = 0; at < n; at += Stretch)
    {
        const int32_t m = n - at < Stretch ? n - at : Stretch;
        float* d = x + at;
        if (YLogExp::ExpOfScaledPaired(d, m, scale, offset, factor))
            continue;
        for (int32_t i = 0; i < m; ++i)
            d[i] = (d[i] * scale + offset) * factor;
        YVector::Exp(d, d, m);
    }
}

void YGeneralizedFilter::ComputeSteadyCurves(BlockContext& c)
{
    const int32_t n = c.SampleCount;
    if (n <= 0)
        return;
    // Resonance, gain and character may take the frequency curve as their shape, so it goes last. The usual
    // block holds all three steady and has no curve of theirs to make.
    if (!c.ResonanceConstant || !c.GainConstant || !c.CharacterConstant)
    {
        struct Shaped
        {
            bool Constant;
            float*& Curve;
            const ParameterRange& Range;
        };
        const Shaped shaped[3] = {
            {c.ResonanceConstant, c.ResonanceCurve, c.ResonanceRange},
            {c.GainConstant, c.GainCurve, c.GainRange},
            {c.CharacterConstant, c.CharacterCurve, c.CharacterRange},
        };
        // The scratch grows (only past the prepared size) before any curve points into it.
        for (const Shaped& s : shaped)
            if (!s.Constant && !s.Curve)
            {
                ReserveScratch(n);
                break;
            }
        for (int32_t k = 0; k < 3; ++k)
        {
            const Shaped& s = shaped[k];
            if (s.Constant)
                continue;
            const float span = static_cast<float>(s.Range.End - s.Range.Start);
            if (!s.Curve)
            {
                s.Curve = m_scratch.get() + size_t(k) * size_t(m_scratchCapacity);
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
    }
    if (c.FrequencyConstant)
        return;
    float* curve = c.FrequencyCurve;
    const float span = static_cast<float>(c.FrequencyRange.End - c.FrequencyRange.Start);
    const float start = static_cast<float>(c.FrequencyRange.Start);
    constexpr float ln10 = 2.3025851f; // ln 10 in single precision
    if (c.UpdateInterval == 1)
    {
        ExpOfEach(curve, n, span, start, ln10);
        return;
    }
    // The kernels read the frequency at the update samples only, so only those become Hz, through the
    // same single-precision operations as the whole-curve form above.
    const uint32_t interval = static_cast<uint32_t>(c.UpdateInterval);
    uint32_t counter = c.ChannelStates[0].CoefficientCounter;
    if ((interval & (interval - 1)) == 0)
    {
        // A power of two divides the count's range, so the updates fall every interval samples from the
        // first, wrap or not.
        const uint32_t phase = counter & (interval - 1);
        for (int64_t i = phase == 0 ? 0 : int64_t(interval - phase); i < n; i += interval)
            curve[i] = std::exp((curve[i] * span + start) * ln10);
        return;
    }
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

#if defined(__x86_64__)
// One channel's part of YHistoriesFiniteAVX: lane 0 sums its Delays[0], lane 2 its Delays[2].
[[gnu::target("avx"), gnu::always_inline]] inline static __m256d
YHistorySumsAVX(const YGeneralizedFilter::SectionHistory* x)
{
    constexpr int32_t count = int32_t(std::size(decltype(YGeneralizedFilter::ChannelState::Sections){}));
    static_assert(count % 2 == 0);
    __m256d sums[2] = {_mm256_load_pd(x[0].Delays), _mm256_load_pd(x[1].Delays)};
#pragma GCC unroll 12
    for (int32_t k = 2; k < count; ++k)
        sums[k % 2] = _mm256_add_pd(sums[k % 2], _mm256_load_pd(x[k].Delays));
    return _mm256_add_pd(sums[0], sums[1]);
}

// The look of YHistoriesFinite, a section's four values in one vector: Delays[1] and Delays[3] ride along in
// lanes of their own that the answer never reads, so the look takes half the additions. The values looked at
// are those of the plain form, summed in another order, which only moves where a sum that overflowed sends
// the caller to look at each. Two sums a channel, so that no addition waits long; `b` may be null (one
// channel).
[[gnu::target("avx")]] static bool YHistoriesFiniteAVX(const YGeneralizedFilter::SectionHistory* a,
                                                       const YGeneralizedFilter::SectionHistory* b)
{
    const __m256d total =
        b != nullptr ? _mm256_add_pd(YHistorySumsAVX(a), YHistorySumsAVX(b)) : YHistorySumsAVX(a);
    const __m128d both = _mm_add_sd(_mm256_castpd256_pd128(total), _mm256_extractf128_pd(total, 1));
    return std::isfinite(_mm_cvtsd_f64(both));
}

// Whether the looks run by vector: read once at start-up rather than behind a guard at every look (one
// runs after every call). A look before then takes the plain form, which gives the same answer.
static const bool kHistoriesByVector = YProcessorFeatures::Get().HasAVX2;

[[gnu::always_inline]] inline static bool YHistoriesByVector()
{
    return kHistoriesByVector;
}
#endif

// Whether the recursive history of every section (Delays[0] and Delays[2]) may be finite: a sum that holds
// an infinity or a NaN is not finite, so a finite sum of the histories means all are; a sum that overflowed
// only sends the caller to look at each. Four sums, one addition of a history from memory each, so no
// addition waits long.
static bool YHistoriesFinite(const YGeneralizedFilter::ChannelState& state)
{
#if defined(__x86_64__)
    if (YHistoriesByVector())
        return YHistoriesFiniteAVX(state.Sections, nullptr);
#endif
    constexpr int32_t count = int32_t(std::size(decltype(YGeneralizedFilter::ChannelState::Sections){}));
    static_assert(count % 2 == 0);
    const YGeneralizedFilter::SectionHistory* sections = state.Sections;
    double sums[4] = {sections[0].Delays[0], sections[0].Delays[2], sections[1].Delays[0],
                      sections[1].Delays[2]};
#pragma GCC unroll 12
    for (int32_t k = 2; k < count; ++k)
    {
        const double* d = sections[k].Delays;
        sums[2 * (k % 2)] += d[0];
        sums[2 * (k % 2) + 1] += d[2];
    }
    return std::isfinite((sums[0] + sums[1]) + (sums[2] + sums[3]));
}

// YHistoriesFinite of two channels in one look: a finite sum of both channels' histories means all are
// finite. Eight sums, so that no addition waits long.
static bool YHistoriesFinite(const YGeneralizedFilter::ChannelState& a,
                             const YGeneralizedFilter::ChannelState& b)
{
#if defined(__x86_64__)
    if (YHistoriesByVector())
        return YHistoriesFiniteAVX(a.Sections, b.Sections);
#endif
    constexpr int32_t count = int32_t(std::size(decltype(YGeneralizedFilter::ChannelState::Sections){}));
    static_assert(count % 2 == 0);
    const YGeneralizedFilter::SectionHistory* x = a.Sections;
    const YGeneralizedFilter::SectionHistory* y = b.Sections;
    double sums[8] = {x[0].Delays[0], x[0].Delays[2], x[1].Delays[0], x[1].Delays[2],
                      y[0].Delays[0], y[0].Delays[2], y[1].Delays[0], y[1].Delays[2]};
#pragma GCC unroll 12
    for (int32_t k = 2; k < count; ++k)
    {
        sums[2 * (k % 2)] += x[k].Delays[0];
        sums[2 * (k % 2) + 1] += x[k].Delays[2];
        sums[4 + 2 * (k % 2)] += y[k].Delays[0];
        sums[4 + 2 * (k % 2) + 1] += y[k].Delays[2];
    }
    return std::isfinite(((sums[0] + sums[1]) + (sums[2] + sums[3])) +
                         ((sums[4] + sums[5]) + (sums[6] + sums[7])));
}

void YGeneralizedFilter::ResetNonFiniteMemory(const BlockContext& context, uint64_t spoiledInputs)
{
    // A kernel that knows the channels whose outputs hold a NaN spares the look at the outputs.
    const bool known = context.OutputNaNChannels >= 0 && context.ChannelCount == 2;
    // A known finite pair whose inputs were finite: both channels' histories in one look, as
    // CompleteDeferred looks at them (each channel's own look would find nothing to clear).
    if (known && (context.OutputNaNChannels & 3) == 0 &&
        (spoiledInputs & (YChannelBit(0) | YChannelBit(1))) == 0 &&
        YHistoriesFinite(context.ChannelStates[0], context.ChannelStates[1]))
        return;
    for (int32_t ch = 0; ch < context.ChannelCount; ++ch)
    {
        const bool outputFinite = context.SampleCount <= 0 ||
                                  (known ? (context.OutputNaNChannels & (1 << ch)) == 0
                                         : YVector::AllFinite(context.Outputs[ch], context.SampleCount));
        ResetNonFiniteMemory(context.ChannelStates[ch],
                             (spoiledInputs & YChannelBit(ch)) == 0 && outputFinite);
    }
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
    const int nanChannels =
        pair.SetCount > 0
            ? YAudioFilters::Detail::RunClampedSectionPairSchedule(pair.Sets, pair.Phase, pair.Shift, pair.Z1,
                                                                   pair.Z2, pair.Data[0], pair.Data[1],
                                                                   pair.SampleCount)
            : YAudioFilters::Detail::RunClampedSectionPair(pair.Coefficients, pair.Z1, pair.Z2, pair.Data[0],
                                                           pair.Data[1], pair.Data[0], pair.Data[1],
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
    }
    // The limited section's outputs are finite but for its NaNs: channel k's bit (k = 0, 1) is set where
    // its input or its output held a non-finite sample, both channels tested at once.
    const uint64_t spoiled = (pair.SpoiledInputs | uint64_t(uint32_t(nanChannels))) & 3;
    static_assert(YChannelBit(0) == 1 && YChannelBit(1) == 2);
    // Both channels finite in one look: each channel's own look would find nothing to clear.
    ChannelState* const states = pair.States;
    pair.States = nullptr;
    if (spoiled != 0 || !YHistoriesFinite(states[0], states[1]))
        ResetNonFinitePair(states, spoiled);
}

// Apart from CompleteDeferred, so that its usual block saves no registers for these calls.
[[gnu::noinline]] void YGeneralizedFilter::ResetNonFinitePair(ChannelState* states, uint64_t spoiled)
{
    for (int32_t ch = 0; ch < 2; ++ch)
        ResetNonFiniteMemory(states[ch], (spoiled & YChannelBit(ch)) == 0);
}
