// The one template every sample-loop kernel of the generalized filter is generated from.
#pragma once

#include "dsp/YBiquadFilters.h"
#include "dsp/YFilterKernels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

// Included only by the sources that instantiate the kernels.
struct YFilterKernelsImpl
{
    using Context = YGeneralizedFilter::BlockContext;
    using ParameterRange = YGeneralizedFilter::ParameterRange;

    // The interval of interval case i; 0 stands for "any other" (read from the context).
    static constexpr int32_t IntervalOfCase(int32_t i) { return i < 6 ? (1 << i) : 0; }

    // Start and End of one moving control, local to one block.
    struct Ends
    {
        double Start;
        double StartStep;
        double End;
        double EndStep;

        // Works on a copy: advancing the ends within a block leaves the ranges in the context as
        // they were.
        explicit Ends(const ParameterRange& r)
            : Start(r.Start)
            , StartStep(r.StartStep)
            , End(r.End)
            , EndStep(r.EndStep)
        {
        }
        // A curve value of 0 gives Start and 1 gives End; Start = 2, End = 4 and c = 0.25 give
        // 2.5. Values outside 0 to 1 are not clamped and extrapolate.
        double At(double c) const { return Start + (End - Start) * c; }
        void Advance(int32_t samples)
        {
            // One addition per sample, in order: the ends an update sees are bit for bit those of a
            // per-sample loop.
            for (int32_t i = 0; i < samples; ++i)
            {
                Start += StartStep;
                End += EndStep;
            }
        }
    };

    // One sample of one channel through the filter object, inlined where the family allows.
    template <int32_t Family>
    static float Call(YGeneralizedFilter::FilterBase* filter, YGeneralizedFilter::ChannelState& state,
                      float x)
    {
        // The casts are unchecked, so the family has to match the object's real type. For the
        // multi filter the class name in front of the method bypasses virtual dispatch; the last
        // branch keeps the ordinary call and works for any filter.
        if constexpr (Family == int32_t(YFilterKernelFamily::BiQuad))
            return static_cast<YGeneralizedFilter::Filter_BiQuad*>(filter)->ProcessSampleClamped(state, x);
        else if constexpr (Family == int32_t(YFilterKernelFamily::Multi))
            return static_cast<YGeneralizedFilter::Filter_Multi*>(filter)->Filter_Multi::ProcessSampleClamped(
                state, x);
        else
            return filter->ProcessSampleClamped(state, x);
    }

    // A run of samples between two coefficient updates, channel 0 first at every sample. Each input
    // sample is read before its output is written, so outputs may be the inputs.
    template <int32_t Family, int32_t ChannelCase>
    static void Run(YGeneralizedFilter::FilterBase* filter, YGeneralizedFilter::ChannelState* states,
                    int32_t channelCount, const float* const* inputs, float* const* outputs, int32_t first,
                    int32_t count)
    {
        // Case 0 uses channels 0 and 1, and case 1 channel 0, without looking at channelCount. The
        // channel case chosen from the table therefore has to match the real number of channels.
        if constexpr (ChannelCase == 0)
        {
            const float* in0 = inputs[0] + first;
            const float* in1 = inputs[1] + first;
            float* out0 = outputs[0] + first;
            float* out1 = outputs[1] + first;
            YGeneralizedFilter::ChannelState& s0 = states[0];
            YGeneralizedFilter::ChannelState& s1 = states[1];
            for (int32_t i = 0; i < count; ++i)
            {
                out0[i] = Call<Family>(filter, s0, in0[i]);
                out1[i] = Call<Family>(filter, s1, in1[i]);
            }
        }
        else if constexpr (ChannelCase == 1)
        {
            const float* in0 = inputs[0] + first;
            float* out0 = outputs[0] + first;
            YGeneralizedFilter::ChannelState& s0 = states[0];
            for (int32_t i = 0; i < count; ++i)
                out0[i] = Call<Family>(filter, s0, in0[i]);
        }
        else
        {
            for (int32_t i = first; i < first + count; ++i)
                for (int32_t ch = 0; ch < channelCount; ++ch)
                    outputs[ch][i] = Call<Family>(filter, states[ch], inputs[ch][i]);
        }
    }

    // One kernel: path, constant flags (bit 0 frequency, 1 resonance, 2 gain, 3 character), channel
    // case and interval (1, 2, 4, 8, 16, 32, or 0 for any other).
    template <bool Ramped, int32_t Mask, int32_t ChannelCase, int32_t Interval>
    static void Kernel(Context& context, YFilterKernelFamily family)
    {
        constexpr bool FrequencyConstant = (Mask & 1) != 0;
        constexpr bool ResonanceConstant = (Mask & 2) != 0;
        constexpr bool GainConstant = (Mask & 4) != 0;
        constexpr bool CharacterConstant = (Mask & 8) != 0;

        // This refers to the context's own parameters. Controls flagged constant are not written
        // below, so their values have to be in place before the kernel starts.
        YGeneralizedFilter::Parameters& params = context.Params;
        params.SampleRate = context.SampleRate;
        const int32_t sampleCount = context.SampleCount;
        if (sampleCount <= 0)
            return;

        // Indexed by the numeric value of the family, so the order here has to follow the
        // enumeration. The choice is made once per block, which keeps it out of the sample loop.
        static constexpr YFilterKernels::RunFunction Runs[3] = {
            &Run<int32_t(YFilterKernelFamily::Virtual), ChannelCase>,
            &Run<int32_t(YFilterKernelFamily::BiQuad), ChannelCase>,
            &Run<int32_t(YFilterKernelFamily::Multi), ChannelCase>,
        };
        const YFilterKernels::RunFunction run = Runs[int32_t(family)];
        YGeneralizedFilter::FilterBase* const filter = context.Holder->Filter;
        YGeneralizedFilter::ChannelState* const states = context.ChannelStates;
        const int32_t channelCount = context.ChannelCount;
        const double sampleRate = context.SampleRate;
        const float* const frequencyCurve = context.FrequencyCurve;
        const float* const resonanceCurve = context.ResonanceCurve;
        const float* const gainCurve = context.GainCurve;
        const float* const characterCurve = context.CharacterCurve;
        const double qMin = context.QMin;
        const double qSpan = context.QMax - context.QMin;
        Ends frequency(context.FrequencyRange);
        Ends resonance(context.ResonanceRange);
        Ends gain(context.GainRange);
        Ends character(context.CharacterRange);

        // An interval taken from the context must not be 0, because it is used as a divisor below.
        const uint32_t interval =
            Interval != 0 ? static_cast<uint32_t>(Interval) : static_cast<uint32_t>(context.UpdateInterval);
        // The first channel's state holds the counter for all channels. Carrying it from block to
        // block keeps the updates evenly spaced however the audio is cut into blocks.
        uint32_t counter = states[0].CoefficientCounter;

        int32_t n = 0;
        while (n < sampleCount)
        {
            // With an interval of 1 these defaults stand: every sample is an update, and the
            // counter is neither advanced nor stored.
            bool update = true;
            int32_t span = 1;
            if constexpr (Interval != 1)
            {
                uint64_t toNext;
                if constexpr (Interval != 0)
                {
                    // The fixed intervals are powers of two, so a mask gives the remainder.
                    // Counter 13 with interval 8 has phase 5: no update now, and 3 samples until
                    // the next one. No wrap check is needed, as these intervals divide 2^32.
                    const uint32_t phase = counter & (interval - 1);
                    update = phase == 0;
                    toNext = interval - phase;
                }
                else
                {
                    const uint32_t phase = counter % interval;
                    update = phase == 0;
                    toNext = interval - phase;
                    // The count wraps to 0, which is an update sample whatever the interval.
                    const uint64_t toWrap = (uint64_t(1) << 32) - counter;
                    // With interval 3 and the counter at 2^32 - 1, the phase is 0 and the next
                    // multiple is 3 samples away, but the wrap is 1 away, so the span is cut to 1.
                    toNext = toNext < toWrap ? toNext : toWrap;
                }
                const uint64_t left = static_cast<uint64_t>(sampleCount - n);
                // A span cut short by the end of the block continues in the next one without a
                // fresh update, because the stored counter then has a nonzero phase.
                span = static_cast<int32_t>(toNext < left ? toNext : left);
                counter += static_cast<uint32_t>(span);
            }

            if (update)
            {
                if constexpr (!FrequencyConstant)
                {
                    // The curves are read only at update samples; the value found at n holds for
                    // the whole span.
                    const double c = static_cast<double>(frequencyCurve[n]);
                    // On the ramped path the ends are base-10 exponents, so the sweep is even in
                    // pitch: ends 2 and 4 with c = 0.5 give 10^3 = 1000 Hz. Otherwise the curve
                    // already holds the frequency.
                    const double hz = Ramped ? std::pow(10.0, frequency.At(c)) : c;
                    params.Frequency = YGeneralizedFilter::HoldBelowNyquist(hz, sampleRate);
                }
                if constexpr (!ResonanceConstant)
                {
                    const double c = static_cast<double>(resonanceCurve[n]);
                    if constexpr (Ramped)
                    {
                        const double r = resonance.At(c);
                        const double r2 = r * r;
                        // The fourth power spends most of the control's travel on low resonances.
                        // With a minimum of 0.5 and a maximum of 16.5, r = 0.5 gives 16 * 0.0625 +
                        // 0.5 = 1.5. The other path takes the curve value unscaled.
                        params.Resonance = qSpan * (r2 * r2) + qMin;
                    }
                    else
                        params.Resonance = c;
                }
                if constexpr (!GainConstant)
                {
                    const double c = static_cast<double>(gainCurve[n]);
                    params.Gain = Ramped ? gain.At(c) : c;
                }
                if constexpr (!CharacterConstant)
                {
                    const double c = static_cast<double>(characterCurve[n]);
                    params.Character = Ramped ? character.At(c) : c;
                }
                // The new parameters have to reach the filter before the channels are prepared and
                // before the span is run, or its samples would still use the old ones.
                if (family == YFilterKernelFamily::BiQuad)
                    static_cast<YGeneralizedFilter::Filter_BiQuad*>(filter)->SetParameters(params);
                else
                    filter->SetParameters(params);
                // The inlined families keep the base's PrepareChannel, which does nothing.
                if (family == YFilterKernelFamily::Virtual)
                    for (int32_t ch = 0; ch < channelCount; ++ch)
                        filter->PrepareChannel(states[ch]);
            }

            // The ends move on independently of the samples, so they may advance first.
            if constexpr (Ramped)
            {
                // Advancing comes after the update, so an update at sample n sees ends that have
                // moved exactly n steps from the block's start. Constant controls are skipped
                // because their ends are not read.
                if constexpr (!FrequencyConstant)
                    frequency.Advance(span);
                if constexpr (!ResonanceConstant)
                    resonance.Advance(span);
                if constexpr (!GainConstant)
                    gain.Advance(span);
                if constexpr (!CharacterConstant)
                    character.Advance(span);
            }
            run(filter, states, channelCount, context.Inputs, context.Outputs, n, span);
            n += span;
        }
        // Stored only once the loop has finished, as the loop works on its local copy.
        if constexpr (Interval != 1)
            states[0].CoefficientCounter = counter;
        (void)qMin;
        (void)qSpan;
        (void)sampleRate;
    }

    template <bool Ramped, std::size_t... I>
    static constexpr std::array<YFilterKernels::Kernel, sizeof...(I)> MakeTable(std::index_sequence<I...>)
    {
        // Takes the flat index apart again: the interval case varies fastest, then the channel
        // case, then the mask. Were there 3 channel cases and 7 interval cases, index 53 would
        // give mask 53 / 21 = 2, channel case 7 % 3 = 1 and interval case 53 % 7 = 4.
        constexpr int32_t perMask = YFilterKernels::ChannelCases * YFilterKernels::IntervalCases;
        return {{&Kernel<Ramped, int32_t(I) / perMask,
                         (int32_t(I) / YFilterKernels::IntervalCases) % YFilterKernels::ChannelCases,
                         IntervalOfCase(int32_t(I) % YFilterKernels::IntervalCases)>...}};
    }

    // Index of a kernel in its path's table.
    static int32_t TableIndex(int32_t mask, int32_t channelCase, int32_t intervalCase)
    {
        // The exact inverse of the split in MakeTable, so the two have to change together. The
        // arguments are not range-checked.
        return (mask * YFilterKernels::ChannelCases + channelCase) * YFilterKernels::IntervalCases +
               intervalCase;
    }
};
