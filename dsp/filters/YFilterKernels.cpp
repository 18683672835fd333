// The plain reference sample loop of the generalized filter.
#include "dsp/filters/YFilterKernels.h"

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterBase.h"

#include <cmath>

// Runs one block sample by sample: when the count says so, the moving controls are read from their
// curves into the context's parameters and the filter is redesigned, then each channel's sample
// goes through it. Steady curves hold final values, while ramped curves hold positions between
// range ends that drift with each sample. The update count lives in channel 0's state and carries
// over from block to block, so updates need not start at a block's first sample.
void YFilterKernelReference(YGeneralizedFilter::BlockContext& context, bool ramped)
{
    YGeneralizedFilter::Parameters& params = context.Params;
    params.SampleRate = context.SampleRate;
    // The ranges are copies, so stepping them leaves the context's own ends unmoved; the
    // parameters are a reference and keep the block's last controls.
    YGeneralizedFilter::ParameterRange frequency = context.FrequencyRange;
    YGeneralizedFilter::ParameterRange resonance = context.ResonanceRange;
    YGeneralizedFilter::ParameterRange gain = context.GainRange;
    YGeneralizedFilter::ParameterRange character = context.CharacterRange;
    YGeneralizedFilter::FilterBase* filter = context.Holder->Filter;
    YGeneralizedFilter::ChannelState* states = context.ChannelStates;
    const int32_t interval = context.UpdateInterval;
    const bool powerOfTwo =
        interval == 2 || interval == 4 || interval == 8 || interval == 16 || interval == 32;
    // The kernels design the updates of a biquad whose frequency alone moves a stretch at a time.
    const bool varying = !ramped && !context.FrequencyConstant && context.ResonanceConstant &&
                         context.GainConstant && context.CharacterConstant &&
                         (context.ChannelCount == 1 || context.ChannelCount == 2) &&
                         YFilterKernels::FamilyOf(context.Holder->Type) == YFilterKernelFamily::BiQuad;
    YAudioFilters::BiquadCoefficients designed;
    // The kernels let a cascade whose frequency follows its curve design with the quick sine.
    auto* multi = !ramped && !context.FrequencyConstant &&
                          YFilterKernels::FamilyOf(context.Holder->Type) == YFilterKernelFamily::Multi
                      ? static_cast<YGeneralizedFilter::Filter_Multi*>(filter)
                      : nullptr;
    if (multi != nullptr)
        multi->QuickTrigonometry = true;

    for (int32_t n = 0; n < context.SampleCount; ++n)
    {
        bool update = true;
        if (interval != 1)
        {
            // With interval 4 and a count of 6, 6 & 3 is 2, so the next update falls two samples
            // later, at 8. The unsigned count wraps to 0, which is an update for any interval.
            const uint32_t k = states[0].CoefficientCounter;
            update = powerOfTwo ? (k & uint32_t(interval - 1)) == 0 : k % uint32_t(interval) == 0;
            states[0].CoefficientCounter = k + 1;
        }
        if (update)
        {
            if (!context.FrequencyConstant)
            {
                const double c = context.FrequencyCurve[n];
                // Ramped frequency ends are base-10 exponents: ends 2 and 4 at curve 0.5 give
                // 10^3, 1000 Hz.
                const double hz =
                    ramped ? std::pow(10.0, frequency.Start + (frequency.End - frequency.Start) * c) : c;
                params.Frequency = YGeneralizedFilter::HoldBelowNyquist(hz, context.SampleRate);
            }
            if (!context.ResonanceConstant)
            {
                const double c = context.ResonanceCurve[n];
                const double r = resonance.Start + (resonance.End - resonance.Start) * c;
                // The fourth power is grouped as a square of squares like the kernels' form, since
                // another grouping could round differently.
                params.Resonance =
                    ramped ? (context.QMax - context.QMin) * ((r * r) * (r * r)) + context.QMin : c;
            }
            if (!context.GainConstant)
            {
                const double c = context.GainCurve[n];
                params.Gain = ramped ? gain.Start + (gain.End - gain.Start) * c : c;
            }
            if (!context.CharacterConstant)
            {
                const double c = context.CharacterCurve[n];
                params.Character = ramped ? character.Start + (character.End - character.Start) * c : c;
            }
            // DesignFrequencies refuses the one-pole forms, which then take SetParameters.
            if (!varying || !static_cast<YGeneralizedFilter::Filter_BiQuad*>(filter)->DesignFrequencies(
                                params, &params.Frequency, 1, &designed))
                filter->SetParameters(params);
            for (int32_t ch = 0; ch < context.ChannelCount; ++ch)
                filter->PrepareChannel(states[ch]);
        }
        for (int32_t ch = 0; ch < context.ChannelCount; ++ch)
            context.Outputs[ch][n] = filter->ProcessSampleClamped(states[ch], context.Inputs[ch][n]);
        if (ramped)
        {
            // The ends move after every sample, update or not, so sample n sees n additions.
            for (YGeneralizedFilter::ParameterRange* range : {&frequency, &resonance, &gain, &character})
            {
                range->Start += range->StartStep;
                range->End += range->EndStep;
            }
        }
    }
    // The flag sits on the filter object and must not outlast this block.
    if (multi != nullptr)
        multi->QuickTrigonometry = false;
}
