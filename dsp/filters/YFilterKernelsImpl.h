// The one template every sample-loop kernel of the generalized filter is generated from.
#pragma once

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterKernels.h"
#include "dsp/filters/detail/YClampedSectionPair.h"
#include "dsp/vector/YVector.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

// Included only by the sources that instantiate the kernels.
struct YFilterKernelsImpl
{
    using Context = YGeneralizedFilter::BlockContext;
    using ParameterRange = YGeneralizedFilter::ParameterRange;
    using FilterBase = YGeneralizedFilter::FilterBase;
    using ChannelState = YGeneralizedFilter::ChannelState;

    // The interval of interval case i; 0 stands for "any other" (read from the context).
    static constexpr int32_t IntervalOfCase(int32_t i) { return i < 6 ? (1 << i) : 0; }

    // The steady path's stand-in for Ends: the curves hold final values, so no range end is read.
    struct NoEnds
    {
        explicit NoEnds(const ParameterRange&) {}
    };

    // Start and End of one moving control, local to one block.
    struct Ends
    {
        double Start;
        double StartStep;
        double End;
        double EndStep;

        explicit Ends(const ParameterRange& r)
            : Start(r.Start)
            , StartStep(r.StartStep)
            , End(r.End)
            , EndStep(r.EndStep)
        {
        }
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

    // The five coefficients of a one-section filter, taken at an update.
    using Coefficients = YAudioFilters::BiquadCoefficients;

    static Coefficients Snapshot(const FilterBase* filter)
    {
        return static_cast<const YGeneralizedFilter::Filter_BiQuad*>(filter)->Coefficients();
    }

    // One sample of one channel through the filter object, inlined where the family allows.
    template <int32_t Family>
    static float Call(FilterBase* filter, ChannelState& state, float x)
    {
        if constexpr (Family == int32_t(YFilterKernelFamily::BiQuad))
            return static_cast<YGeneralizedFilter::Filter_BiQuad*>(filter)->ProcessSampleClamped(state, x);
        else if constexpr (Family == int32_t(YFilterKernelFamily::Multi))
            return static_cast<YGeneralizedFilter::Filter_Multi*>(filter)->Filter_Multi::ProcessSampleClamped(
                state, x);
        else
            return filter->ProcessSampleClamped(state, x);
    }

    // The histories of one section (z1 = Delays[2], z2 = Delays[0]) of one or two channels, taken out of
    // their states for a stretch of runs and put back after it.
    template <int32_t Channels>
    struct Histories
    {
        explicit Histories(const ChannelState* states)
        {
            for (int32_t c = 0; c < Channels; ++c)
            {
                z1[c] = states[c].Sections[0].Delays[2];
                z2[c] = states[c].Sections[0].Delays[0];
            }
        }
        void Store(ChannelState* states) const
        {
            for (int32_t c = 0; c < Channels; ++c)
            {
                states[c].Sections[0].Delays[2] = z1[c];
                states[c].Sections[0].Delays[0] = z2[c];
            }
        }
        double z1[Channels];
        double z2[Channels];
    };

    // A run of one or two channels through one section's coefficients on histories taken out of their
    // states: the arithmetic of Filter_BiQuad::ProcessSampleClamped. Stride 0 keeps s[0] for the run,
    // stride 1 takes s[i] for its sample i. Two channels at stride 0 answer the channels (bit 0, bit 1)
    // whose outputs held a NaN, the only outputs of the limited section that are not finite; the other
    // forms answer 0.
    template <int32_t Channels, int32_t Stride = 0>
    static int RunHeld(const Coefficients* s, Histories<Channels>& h, const float* const* inputs,
                       float* const* outputs, int32_t first, int32_t count)
    {
        double* z1 = h.z1;
        double* z2 = h.z2;
        const float* in0 = inputs[0] + first;
        float* out0 = outputs[0] + first;
        if constexpr (Channels == 2 && Stride == 0)
            return YAudioFilters::Detail::RunClampedSectionPair(*s, z1, z2, in0, inputs[1] + first, out0,
                                                                outputs[1] + first, count);
        else if constexpr (Channels == 2)
        {
            // Both channels in the lanes of one register, a set a sample.
            static_assert(Stride == 1);
            YAudioFilters::Detail::RunClampedSectionPairSets(s, z1, z2, in0, inputs[1] + first, out0,
                                                             outputs[1] + first, count);
        }
        else
        {
            for (int32_t i = 0; i < count; ++i)
                out0[i] = static_cast<float>(
                    FilterBase::StepClamped(s[i * Stride], z1[0], z2[0], static_cast<double>(in0[i])));
        }
        return 0;
    }

    // The same as one run on the states' histories (the histories held in registers for the run).
    template <int32_t Channels, int32_t Stride = 0>
    static int RunSection(const Coefficients* s, ChannelState* states, const float* const* inputs,
                          float* const* outputs, int32_t first, int32_t count)
    {
        Histories<Channels> h(states);
        const int nanLanes = RunHeld<Channels, Stride>(s, h, inputs, outputs, first, count);
        h.Store(states);
        return nanLanes;
    }

    // The four states of a following pass of two sections on two channels (channel c's at states +
    // c x stride) prepared for the cascade's sections and gathered into the lanes the fused run takes:
    // section 0 in lanes 0-1, section 1 in lanes 2-3, channel 0 in the even lanes.
    static void PackFollowing(const YAudioFilters::FilterCascade& pass, YAudioFilters::IIRState* states,
                              int32_t stride, YAudioFilters::Detail::FourLaneSection& lanes)
    {
        YAudioFilters::IIRState* const at[4] = {states, states + stride, states + 1, states + stride + 1};
        for (int32_t lane = 0; lane < 4; ++lane)
            at[lane]->Prepare(pass.sections[lane >> 1]);
        YAudioFilters::Detail::PackFourLanes(at, lanes);
    }
    // The histories the run left in the lanes, back into their states.
    static void UnpackFollowing(const YAudioFilters::Detail::FourLaneSection& lanes,
                                YAudioFilters::IIRState* states, int32_t stride)
    {
        YAudioFilters::IIRState* const at[4] = {states, states + stride, states + 1, states + stride + 1};
        YAudioFilters::Detail::UnpackFourLanes(lanes, at);
    }

    // A run of samples between two coefficient updates, channel 0 first at every sample. Each input
    // sample is read before its output is written, so outputs may be the inputs.
    template <int32_t Family, int32_t ChannelCase>
    static void Run(FilterBase* filter, ChannelState* states, int32_t channelCount,
                    const float* const* inputs, float* const* outputs, int32_t first, int32_t count)
    {
        if constexpr (ChannelCase == 0)
        {
            const float* in0 = inputs[0] + first;
            const float* in1 = inputs[1] + first;
            float* out0 = outputs[0] + first;
            float* out1 = outputs[1] + first;
            ChannelState& s0 = states[0];
            ChannelState& s1 = states[1];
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
            ChannelState& s0 = states[0];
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

    // The block loop of one kernel: path, constant flags (bit 0 frequency, 1 resonance, 2 gain,
    // 3 character), channel case and interval (1, 2, 4, 8, 16, 32, or 0 for any other).
    template <bool Ramped, int32_t Mask, int32_t ChannelCase, int32_t Interval>
    class Loop
    {
        static constexpr bool FrequencyConstant = (Mask & 1) != 0;
        static constexpr bool ResonanceConstant = (Mask & 2) != 0;
        static constexpr bool GainConstant = (Mask & 4) != 0;
        static constexpr bool CharacterConstant = (Mask & 8) != 0;

    public:
        Loop(Context& context, YFilterKernelFamily family)
            : C(context)
            , Family(family)
            , Filter(context.Holder->Filter)
            , States(context.ChannelStates)
            , Interval_(Interval != 0 ? uint32_t(Interval) : uint32_t(context.UpdateInterval))
            , Counter(context.ChannelStates[0].CoefficientCounter)
            , QSpan(context.QMax - context.QMin)
            , Frequency(context.FrequencyRange)
            , Resonance(context.ResonanceRange)
            , Gain(context.GainRange)
            , Character(context.CharacterRange)
        {
        }

        // Samples from one at which the count puts an update (or the block end) and whether the sample
        // at is an update sample; advances the count over them.
        int32_t Schedule(int32_t at, bool& update)
        {
            if constexpr (Interval == 1)
            {
                update = true;
                return 1;
            }
            else
            {
                uint64_t toNext;
                if constexpr (Interval != 0)
                {
                    const uint32_t phase = Counter & (Interval_ - 1);
                    update = phase == 0;
                    toNext = Interval_ - phase;
                }
                else
                {
                    const uint32_t phase = Counter % Interval_;
                    update = phase == 0;
                    toNext = Interval_ - phase;
                    // The count wraps to 0, which is an update sample whatever the interval.
                    const uint64_t toWrap = (uint64_t(1) << 32) - Counter;
                    toNext = toNext < toWrap ? toNext : toWrap;
                }
                const uint64_t left = uint64_t(C.SampleCount - at);
                const int32_t span = int32_t(toNext < left ? toNext : left);
                Counter += uint32_t(span);
                return span;
            }
        }

        // The coefficient update of sample at: the moving controls from their curves, then
        // SetParameters and the channels' PrepareChannel.
        void Update(int32_t at)
        {
            YGeneralizedFilter::Parameters& params = C.Params;
            if constexpr (!FrequencyConstant)
            {
                const double c = double(C.FrequencyCurve[at]);
                double hz = c;
                if constexpr (Ramped)
                    hz = std::pow(10.0, Frequency.At(c));
                params.Frequency = YGeneralizedFilter::HoldBelowNyquist(hz, C.SampleRate);
            }
            if constexpr (!ResonanceConstant)
            {
                const double c = double(C.ResonanceCurve[at]);
                if constexpr (Ramped)
                {
                    const double r = Resonance.At(c);
                    const double r2 = r * r;
                    params.Resonance = QSpan * (r2 * r2) + C.QMin;
                }
                else
                    params.Resonance = c;
            }
            if constexpr (!GainConstant)
            {
                const double c = double(C.GainCurve[at]);
                if constexpr (Ramped)
                    params.Gain = Gain.At(c);
                else
                    params.Gain = c;
            }
            if constexpr (!CharacterConstant)
            {
                const double c = double(C.CharacterCurve[at]);
                if constexpr (Ramped)
                    params.Character = Character.At(c);
                else
                    params.Character = c;
            }
            if (Family == YFilterKernelFamily::BiQuad)
                static_cast<YGeneralizedFilter::Filter_BiQuad*>(Filter)->SetParameters(params);
            else
                Filter->SetParameters(params);
            // The inlined families keep the base's PrepareChannel, which does nothing.
            if (Family == YFilterKernelFamily::Virtual)
                for (int32_t ch = 0; ch < C.ChannelCount; ++ch)
                    Filter->PrepareChannel(States[ch]);
        }

        // Moves the local range ends on by the samples of a run (ramped path only).
        void Advance(int32_t span)
        {
            if constexpr (Ramped)
            {
                if constexpr (!FrequencyConstant)
                    Frequency.Advance(span);
                if constexpr (!ResonanceConstant)
                    Resonance.Advance(span);
                if constexpr (!GainConstant)
                    Gain.Advance(span);
                if constexpr (!CharacterConstant)
                    Character.Advance(span);
            }
            else
                (void)span;
        }

        // The samples from n on through the filter as it stands.
        void RunSpan(int32_t n, int32_t span)
        {
            switch (Family)
            {
            case YFilterKernelFamily::BiQuad:
                if constexpr (ChannelCase != 2)
                {
                    constexpr int32_t Channels = ChannelCase == 0 ? 2 : 1;
                    const Coefficients current = Snapshot(Filter);
                    NaNLanes |= RunSection<Channels>(&current, States, C.Inputs, C.Outputs, n, span);
                }
                else
                    Run<int32_t(YFilterKernelFamily::BiQuad), ChannelCase>(Filter, States, C.ChannelCount,
                                                                           C.Inputs, C.Outputs, n, span);
                break;
            case YFilterKernelFamily::Multi:
                // One or two channels run their sections pipelined where the processor allows and the run is
                // no shorter than the pipeline is deep (it fills and drains once a run).
                if constexpr (ChannelCase != 2)
                {
                    const auto* multi = static_cast<const YGeneralizedFilter::Filter_Multi*>(Filter);
                    if (span >= multi->SectionCount &&
                        multi->RunClamped(States, ChannelCase == 0 ? 2 : 1, C.Inputs, C.Outputs, n, span))
                        break;
                }
                Run<int32_t(YFilterKernelFamily::Multi), ChannelCase>(Filter, States, C.ChannelCount,
                                                                      C.Inputs, C.Outputs, n, span);
                break;
            default:
                Run<int32_t(YFilterKernelFamily::Virtual), ChannelCase>(Filter, States, C.ChannelCount,
                                                                        C.Inputs, C.Outputs, n, span);
                break;
            }
        }

        // Update, then the run, chunk after chunk.
        void Plain()
        {
            if constexpr (Mask == 15)
            {
                // Every control constant: the inlined families keep their design when the parameters are
                // those of the last one, so after the block's first update the later ones change nothing
                // and the rest of the block is one run.
                if (Family != YFilterKernelFamily::Virtual)
                {
                    ConstantRuns();
                    return;
                }
            }
            for (int32_t n = 0; n < C.SampleCount;)
            {
                bool update;
                const int32_t span = Schedule(n, update);
                if (update)
                    Update(n);
                Advance(span);
                RunSpan(n, span);
                n += span;
            }
        }

        // Plain with every control constant: the samples before the first update with the coefficients in
        // place, the first update, then the rest of the block (the count moved over it). Inlined into the
        // kernel: a steady block's whole path, so that no call stands between the kernel and its run.
        [[gnu::always_inline]] void ConstantRuns()
        {
            bool update;
            int32_t n = 0;
            int32_t span = Schedule(0, update);
            if (!update)
            {
                RunSpan(0, span);
                n = span;
                if (n == C.SampleCount)
                    return;
                span = Schedule(n, update);
            }
            Update(n);
            // The count moves over the rest of the block: Schedule would add its spans, which sum to it.
            if constexpr (Interval != 1)
                Counter += uint32_t(C.SampleCount - (n + span));
            if constexpr (ChannelCase == 0)
                if (n == 0 && Family == YFilterKernelFamily::BiQuad && C.Deferred != nullptr &&
                    C.Inputs[0] == C.Outputs[0] && C.Inputs[1] == C.Outputs[1])
                {
                    // The whole block in place through one section: the caller may run it with its next
                    // step.
                    C.Deferred->Hold(Snapshot(Filter), States, C.Outputs, C.SampleCount);
                    return;
                }
            RunSpan(n, C.SampleCount - n);
        }

        // One section on one or two channels: each run works on a copy of its coefficients, so the
        // next update is computed before the run and its latency hides behind the run's recursion.
        void PipelinedSection()
        {
            constexpr int32_t Channels = ChannelCase == 0 ? 2 : 1;
            bool update;
            int32_t span = Schedule(0, update);
            if (update)
                Update(0);
            Advance(span);
            Coefficients current = Snapshot(Filter);
            // The updates touch the filter's coefficients only, so the histories stay out of the states
            // for the block.
            Histories<Channels> histories(States);
            for (int32_t n = 0; n < C.SampleCount;)
            {
                const int32_t next = n + span;
                int32_t nextSpan = 0;
                if (next < C.SampleCount)
                {
                    nextSpan = Schedule(next, update);
                    if (update)
                        Update(next);
                    Advance(nextSpan);
                }
                NaNLanes |= RunHeld<Channels>(&current, histories, C.Inputs, C.Outputs, n, span);
                current = Snapshot(Filter);
                n = next;
                span = nextSpan;
            }
            histories.Store(States);
        }

        // One section on one or two channels with a coefficient update at every sample and only the
        // frequency following its curve: the designs of a stretch of samples are made together (they do
        // not depend on one another, so they overlap) before the section runs through them. False, with
        // nothing done, when the section type is designed otherwise (the one-pole forms).
        bool VaryingSection()
        {
            static_assert(!Ramped && Mask == 14 && Interval == 1 && ChannelCase != 2);
            constexpr int32_t Channels = ChannelCase == 0 ? 2 : 1;
            constexpr int32_t Stretch = 64;
            auto* biquad = static_cast<YGeneralizedFilter::Filter_BiQuad*>(Filter);
            double hz[Stretch];
            Coefficients designs[Stretch];
            int32_t n = 0;
            // The following pass, when the caller offers one that fits: its samples up to n ran with the
            // section's, the rest run after the section's rest.
            const YAudioFilters::FilterCascade* pass = nullptr;
            YAudioFilters::IIRState* passStates = nullptr;
            int32_t passStride = 0;
            int32_t done = 0;
            int nanLanes = 0;
            if constexpr (Channels == 2)
            {
                // The designs and the run in one loop where the processor allows, the rest as below.
                Histories<Channels> h(States);
                YAudioFilters::Detail::FourLaneSection following;
                const bool takesPass = C.FollowingPass != nullptr && C.FollowingPass->sectionCount == 2 &&
                                       C.Inputs[0] == C.Outputs[0] && C.Inputs[1] == C.Outputs[1];
                if (takesPass)
                {
                    passStates = C.FollowingStates;
                    passStride = C.FollowingStride;
                    PackFollowing(*C.FollowingPass, passStates, passStride, following);
                }
                n = biquad->DesignAndRunPair(C.Params, C.FrequencyCurve, C.SampleCount, h.z1, h.z2,
                                             C.Inputs[0], C.Inputs[1], C.Outputs[0], C.Outputs[1],
                                             takesPass ? &following : nullptr, &nanLanes);
                // A block that went whole through the loop knows its channels whose outputs hold a NaN.
                if (n == C.SampleCount)
                    C.OutputNaNChannels = nanLanes;
                h.Store(States);
                if (n > 0)
                {
                    C.Params.Frequency =
                        YGeneralizedFilter::HoldBelowNyquist(double(C.FrequencyCurve[n - 1]), C.SampleRate);
                    if (takesPass)
                    {
                        UnpackFollowing(following, passStates, passStride);
                        pass = C.FollowingPass;
                        done = n;
                    }
                }
            }
            for (; n < C.SampleCount; n += Stretch)
            {
                const int32_t count = C.SampleCount - n < Stretch ? C.SampleCount - n : Stretch;
                for (int32_t i = 0; i < count; ++i)
                    hz[i] =
                        YGeneralizedFilter::HoldBelowNyquist(double(C.FrequencyCurve[n + i]), C.SampleRate);
                // The type is the same for every stretch, so only the first can refuse, and only when the
                // loop above did nothing.
                if (!biquad->DesignFrequencies(C.Params, hz, count, designs))
                    return false;
                C.Params.Frequency = hz[count - 1];
                RunSection<Channels, 1>(designs, States, C.Inputs, C.Outputs, n, count);
            }
            if (pass != nullptr)
            {
                if (done < C.SampleCount)
                {
                    // The channels whose section outputs hold a NaN (the only ones not finite), judged
                    // before the pass as the memory check after the block would judge them.
                    const int32_t rest = C.SampleCount - done;
                    float* const data[2] = {C.Outputs[0] + done, C.Outputs[1] + done};
                    for (int32_t c = 0; c < 2; ++c)
                        if (!YVector::AllFinite(data[c], rest))
                            nanLanes |= 1 << c;
                    pass->ProcessChannels(passStates, passStride, data, 2, rest, true);
                }
                C.OutputNaNChannels = nanLanes;
                C.FollowingPassRan = true;
            }
            return true;
        }

        // The same with a coefficient update every few samples: the updates of a stretch of runs are
        // designed together, then each run goes through the design of its update (a run before the
        // block's first update through the coefficients in place). False, with nothing done, for the
        // one-pole forms.
        bool SparseVaryingSection()
        {
            static_assert(!Ramped && Mask == 14 && Interval != 1 && ChannelCase != 2);
            constexpr int32_t Channels = ChannelCase == 0 ? 2 : 1;
            constexpr int32_t Stretch = 64;
            auto* biquad = static_cast<YGeneralizedFilter::Filter_BiQuad*>(Filter);
            if (biquad->IsOnePole())
                return false;
            double hz[Stretch];
            Coefficients designs[Stretch];
            int32_t firsts[Stretch];
            int32_t spans[Stretch];
            bool updates[Stretch];
            // The coefficients of the run, pointed to; held here between stretches, since the next one
            // designs over the last.
            Coefficients held = Snapshot(Filter);
            const Coefficients* current = &held;
            // The designs touch the filter's coefficients only, so the histories stay out of the states for
            // the block.
            Histories<Channels> histories(States);
            if constexpr (Interval != 0)
            {
                RegularSparseRuns(histories, held);
                histories.Store(States);
                return true;
            }
            for (int32_t n = 0; n < C.SampleCount;)
            {
                int32_t runs = 0;
                int32_t designed = 0;
                for (; n < C.SampleCount && runs < Stretch; ++runs)
                {
                    bool update;
                    spans[runs] = Schedule(n, update);
                    firsts[runs] = n;
                    updates[runs] = update;
                    if (update)
                        hz[designed++] =
                            YGeneralizedFilter::HoldBelowNyquist(double(C.FrequencyCurve[n]), C.SampleRate);
                    n += spans[runs];
                }
                if (designed > 0)
                {
                    // A biquad type always designs; SetParameters reports any other as before.
                    C.Params.Frequency = hz[designed - 1];
                    if (!biquad->DesignFrequencies(C.Params, hz, designed, designs))
                        biquad->SetParameters(C.Params);
                }
                for (int32_t r = 0, d = 0; r < runs; ++r)
                {
                    if (updates[r])
                        current = &designs[d++];
                    NaNLanes |=
                        RunHeld<Channels>(current, histories, C.Inputs, C.Outputs, firsts[r], spans[r]);
                }
                held = *current;
                current = &held;
            }
            histories.Store(States);
            return true;
        }

        // SparseVaryingSection's runs for an interval that is a power of two, whose updates fall every
        // interval samples from the first (the count's wrap is one of them): a run before the first update
        // through the coefficients in place (`held`), then one run an update, the stretches of designs
        // counting the runs as the general form does, so each stretch designs the same frequencies.
        template <int32_t Channels>
        void RegularSparseRuns(Histories<Channels>& histories, Coefficients& held)
        {
            constexpr int32_t Stretch = 64;
            const int32_t count = C.SampleCount;
            Coefficients designs[Stretch];
            const int32_t phase = int32_t(Counter & uint32_t(Interval - 1));
            int32_t n = phase == 0 ? 0 : (Interval - phase < count ? Interval - phase : count);
            if constexpr (Channels == 2)
                if (C.Deferred != nullptr && C.Inputs[0] == C.Outputs[0] && C.Inputs[1] == C.Outputs[1] &&
                    (n > 0 ? 1 : 0) + (count - n + Interval - 1) / Interval <=
                        YGeneralizedFilter::DeferredPair::MaxSets)
                {
                    DeferSparseRuns(held, phase, n);
                    return;
                }
            if (n > 0)
                NaNLanes |= RunHeld<Channels>(&held, histories, C.Inputs, C.Outputs, 0, n);
            for (int32_t slots = n > 0 ? Stretch - 1 : Stretch; n < count; slots = Stretch)
            {
                const int32_t left = (count - n + Interval - 1) / Interval;
                const int32_t runs = left < slots ? left : slots;
                DesignRegularRuns(n, runs, designs);
                if constexpr (Channels == 2)
                {
                    // The stretch's runs in one loop, the histories in registers between them.
                    const int32_t span = count - n < runs * Interval ? count - n : runs * Interval;
                    NaNLanes |= YAudioFilters::Detail::RunClampedSectionPairRuns(
                        designs, Interval, histories.z1, histories.z2, C.Inputs[0] + n, C.Inputs[1] + n,
                        C.Outputs[0] + n, C.Outputs[1] + n, span);
                    n += span;
                }
                else
                    for (int32_t r = 0; r < runs; ++r, n += Interval)
                        NaNLanes |= RunHeld<Channels>(&designs[r], histories, C.Inputs, C.Outputs, n,
                                                      count - n < Interval ? count - n : Interval);
                held = designs[runs - 1];
            }
            // The count moves over the block, as Schedule would over its runs.
            Counter += uint32_t(count);
        }

        // The designs of the `runs` updates every Interval samples from sample n (at most 64).
        void DesignRegularRuns(int32_t n, int32_t runs, Coefficients* designs)
        {
            auto* biquad = static_cast<YGeneralizedFilter::Filter_BiQuad*>(Filter);
            double hz[64];
            for (int32_t r = 0; r < runs; ++r)
                hz[r] = YGeneralizedFilter::HoldBelowNyquist(double(C.FrequencyCurve[n + r * Interval]),
                                                             C.SampleRate);
            // A biquad type always designs; SetParameters reports any other as before.
            C.Params.Frequency = hz[runs - 1];
            if (!biquad->DesignFrequencies(C.Params, hz, runs, designs))
                biquad->SetParameters(C.Params);
        }

        // RegularSparseRuns's designs for a block in place whose updates fit in the pair's sets, the run of
        // the samples (the first n before the first update through `held`) left to the caller with them.
        // The designs go in RegularSparseRuns's stretches, so each stretch designs the same frequencies.
        void DeferSparseRuns(const Coefficients& held, int32_t phase, int32_t n)
        {
            static_assert(YGeneralizedFilter::DeferredPair::MaxSets >= 65);
            constexpr int32_t Stretch = 64;
            const int32_t count = C.SampleCount;
            YGeneralizedFilter::DeferredPair& d = *C.Deferred;
            int32_t sets = 0;
            if (n > 0)
                d.Sets[sets++] = held;
            for (int32_t at = n, slots = n > 0 ? Stretch - 1 : Stretch; at < count; slots = Stretch)
            {
                const int32_t left = (count - at + Interval - 1) / Interval;
                const int32_t runs = left < slots ? left : slots;
                DesignRegularRuns(at, runs, d.Sets + sets);
                sets += runs;
                at += runs * Interval;
            }
            d.SetCount = sets;
            d.Phase = phase;
            d.Shift = std::countr_zero(uint32_t(Interval));
            for (int32_t c = 0; c < 2; ++c)
            {
                d.Z1[c] = States[c].Sections[0].Delays[2];
                d.Z2[c] = States[c].Sections[0].Delays[0];
                d.Data[c] = C.Outputs[c];
            }
            d.SampleCount = count;
            d.States = States;
            // The count moves over the block, as Schedule would over its runs.
            Counter += uint32_t(count);
        }

        // Two channels of a cascade with a control moving, the whole block through the pipelined run: the
        // update of the first sample (when it is one) before the run, the later ones designed as their
        // samples enter the pipeline, in the order and on the ends the plain loop gives them. False, with
        // nothing done, where the run is not offered (one channel or any other count, every control constant,
        // an object not designed yet, no AVX2).
        bool MovingCascade()
        {
            if constexpr (ChannelCase != 0 || Mask == 15)
                return false;
            else
            {
                // An object not designed yet has no section count of its type: its first block runs plainly.
                auto* multi = static_cast<YGeneralizedFilter::Filter_Multi*>(Filter);
                if (!multi->HasDesigned() || !multi->OffersPipelinedRuns(2))
                    return false;
                bool update;
                const int32_t span = Schedule(0, update);
                if (update)
                    Update(0);
                Advance(span);
                const int32_t count = C.SampleCount;
                const YAudioFilters::Detail::CascadeUpdates updates = {&DesignUpdate, this, span,
                                                                       span < count ? int32_t(Interval_) : 0};
                return multi->RunClampedMoving(States, C.Inputs, C.Outputs, count, updates);
            }
        }

        // MovingCascade's update of sample `at`: its span scheduled, the design, the ends moved over the
        // span; the sections' coefficients into `sections`. Answers the sample of the next update.
        static int DesignUpdate(void* owner, int at, YAudioFilters::BiquadCoefficients* sections)
        {
            Loop& loop = *static_cast<Loop*>(owner);
            bool update;
            const int32_t span = loop.Schedule(at, update);
            loop.Update(at);
            loop.Advance(span);
            const auto* multi = static_cast<const YGeneralizedFilter::Filter_Multi*>(loop.Filter);
            for (int32_t k = 0; k < multi->SectionCount; ++k)
            {
                const YAudioFilters::Filter<double>& s = multi->Sections[k];
                sections[k] = {s.b0, s.b1, s.b2, s.negA1, s.negA2};
            }
            return at + span;
        }

        void Finish()
        {
            if constexpr (Interval != 1)
                States[0].CoefficientCounter = Counter;
        }

        // After a two-channel biquad block whose every sample went through the clamped section pair: the
        // channels whose outputs hold a NaN, for the memory check that follows.
        void ReportOutputNaNs()
        {
            if constexpr (ChannelCase == 0)
                C.OutputNaNChannels = NaNLanes;
        }

    private:
        // The channels (bit 0, bit 1) whose outputs the clamped section pair found a NaN in.
        int NaNLanes = 0;
        Context& C;
        const YFilterKernelFamily Family;
        FilterBase* const Filter;
        ChannelState* const States;
        const uint32_t Interval_;
        uint32_t Counter;
        const double QSpan;
        // Copied for the ramped path only.
        using RangeEnds = std::conditional_t<Ramped, Ends, NoEnds>;
        [[no_unique_address]] RangeEnds Frequency;
        [[no_unique_address]] RangeEnds Resonance;
        [[no_unique_address]] RangeEnds Gain;
        [[no_unique_address]] RangeEnds Character;
    };

    template <bool Ramped, int32_t Mask, int32_t ChannelCase, int32_t Interval>
    static void Kernel(Context& context, YFilterKernelFamily family)
    {
        context.Params.SampleRate = context.SampleRate;
        if (context.SampleCount <= 0)
            return;
        Loop<Ramped, Mask, ChannelCase, Interval> loop(context, family);
        if constexpr (!Ramped && (Mask & 1) == 0)
        {
            if (family == YFilterKernelFamily::Multi)
            {
                // The frequency follows its curve: the cascade's designs may take the quick sine.
                auto* multi = static_cast<YGeneralizedFilter::Filter_Multi*>(context.Holder->Filter);
                multi->QuickTrigonometry = true;
                if (!loop.MovingCascade())
                    loop.Plain();
                loop.Finish();
                multi->QuickTrigonometry = false;
                return;
            }
        }
        // With every control constant the updates find nothing to recompute: nothing to hide.
        if constexpr (ChannelCase != 2 && Mask != 15)
        {
            if (family == YFilterKernelFamily::BiQuad)
            {
                if constexpr (!Ramped && Mask == 14 && Interval == 1)
                {
                    if (loop.VaryingSection())
                        return;
                }
                else if constexpr (!Ramped && Mask == 14)
                {
                    if (loop.SparseVaryingSection())
                    {
                        loop.Finish();
                        loop.ReportOutputNaNs();
                        return;
                    }
                }
                loop.PipelinedSection();
                loop.Finish();
                loop.ReportOutputNaNs();
                return;
            }
        }
        if constexpr (Mask == 15)
        {
            // Every control constant: Plain's runs of the inlined families, here without its call.
            if (family != YFilterKernelFamily::Virtual)
            {
                loop.ConstantRuns();
                loop.Finish();
                if (family == YFilterKernelFamily::BiQuad)
                    loop.ReportOutputNaNs();
                return;
            }
        }
        if (family != YFilterKernelFamily::Multi || !loop.MovingCascade())
            loop.Plain();
        loop.Finish();
        // Every control constant: the block's runs of a biquad went through the section pair.
        if constexpr (Mask == 15)
            if (family == YFilterKernelFamily::BiQuad)
                loop.ReportOutputNaNs();
    }

    template <bool Ramped, std::size_t... I>
    static constexpr std::array<YFilterKernels::Kernel, sizeof...(I)> MakeTable(std::index_sequence<I...>)
    {
        constexpr int32_t perMask = YFilterKernels::ChannelCases * YFilterKernels::IntervalCases;
        return {{&Kernel<Ramped, int32_t(I) / perMask,
                         (int32_t(I) / YFilterKernels::IntervalCases) % YFilterKernels::ChannelCases,
                         IntervalOfCase(int32_t(I) % YFilterKernels::IntervalCases)>...}};
    }

    // Index of a kernel in its path's table.
    static int32_t TableIndex(int32_t mask, int32_t channelCase, int32_t intervalCase)
    {
        return (mask * YFilterKernels::ChannelCases + channelCase) * YFilterKernels::IntervalCases +
               intervalCase;
    }
};
