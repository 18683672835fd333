// YFollowerSideChain: designs, block processing and storage of the follower's detector pre-filter.
#include "dsp/dynamics/YFollowerSideChain.h"

#include "core/YStoreContext.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Runs a channel through optional stages in a fixed order: the prefilter bank, high cut, low cut,
// equalizer and a smoothing network that also rectifies. SetSampleRate designs the bank, the
// network and an enabled equalizer, while PrepareFilters decides which cut filters run and designs
// them; both come before ProcessChannel. Processing leaves this object unchanged and keeps its
// histories in the caller's ChannelState, so each channel needs a state of its own. Changed or
// loaded settings reach the filters through the next preparation.
const YAudioFilters::BankRow YFollowerSideChain::PrefilterTable[YAudioFilters::FilterBank::MaxSections] = {
    {0.273167, YAudioFilters::HighPass, 1.973123, 0.0},
    {0.457839, YAudioFilters::LowShelf, 1.347759, -17.494531},
    {2.248291, YAudioFilters::Peak, 3.137128, -3.0},
    {0.41, YAudioFilters::HighShelf, 3.805944, 13.152},
};

YFollowerSideChain::YFollowerSideChain()
{
    prefilter.sectionCount = YAudioFilters::FilterBank::MaxSections;
    network.Design();
}

void YFollowerSideChain::ResetSettings()
{
    enabled = false;
    // 20 and 20000 Hz double as the "off" positions of the two cuts, as PrepareFilters tests for
    // them.
    lowCutFrequency = 20.0;
    highCutFrequency = 20000.0;
    highCutQ = 0.707;
    lowCutQ = 0.5;
    psychoAcousticPrefiltering = false;
    spectralSmoothing = false;
    equalizerEnabled = false;
}

void YFollowerSideChain::SetSampleRate(double rate)
{
    sampleRate = rate;
    prefilter.Design(PrefilterTable, rate);
    network.Design();
    // An equalizer that is off is never read, so it builds no filter set (its memory stays untouched);
    // switching it on reaches the filter through the next SetSampleRate.
    if (equalizerEnabled)
    {
        equalizer.Prepare({rate, 0, 1.0, 0, 0});
    }
}

void YFollowerSideChain::PrepareFilters(double rate)
{
    sampleRate = rate;
    // Cleared before the early return, so cuts made active by an earlier call do not stay on once
    // `enabled` is false. The other stages do not depend on `enabled`.
    highCutActive = lowCutActive = false;
    if (!enabled)
    {
        return;
    }
    // Just below half the sample rate. A cut above it is left out, not moved down: at 32000 Hz the
    // limit is just under 16000, so a high cut at 18000 does not run.
    const double limit = 0.499999999 * rate;
    // Within 1 Hz of 20000 counts as off: 19999.5 is off, 19999 is on.
    highCutActive = std::fabs(highCutFrequency - 20000.0) >= 1.0 && highCutFrequency <= limit;
    if (highCutActive)
    {
        highCut.Set(YAudioFilters::LowPass, 0.0, highCutFrequency, rate, highCutQ);
    }
    lowCutActive = std::fabs(lowCutFrequency - 20.0) >= 1.0 && lowCutFrequency <= limit;
    if (lowCutActive)
    {
        lowCut.Set(YAudioFilters::HighPass, 0.0, lowCutFrequency, rate, lowCutQ);
    }
}

// Covers the histories of all stages in RunStages, whether switched on or not; a stage added there
// needs its state reset here too.
void YFollowerSideChain::ResetChannel(ChannelState& state)
{
    state.highCutState.Free();
    state.lowCutState.Free();
    for (YAudioFilters::IIRState& s : state.equalizerState.bandStates)
    {
        s.Free();
    }
    for (YAudioFilters::IIRState& s : state.equalizerState.highCutStates)
    {
        s.Free();
    }
    for (YAudioFilters::IIRState& s : state.equalizerState.lowCutStates)
    {
        s.Free();
    }
    for (YAudioFilters::IIRState& s : state.prefilterStates)
    {
        s.Free();
    }
    YThreePhaseFilter::ResetState(state.networkState);
}

bool YFollowerSideChain::IsActive() const
{
    // The two cut flags are results of PrepareFilters, so the answer is current only after that
    // call.
    return psychoAcousticPrefiltering || spectralSmoothing || highCutActive || lowCutActive ||
           equalizerEnabled;
}

void YFollowerSideChain::ProcessChannel(ChannelState& state, const float* in, float* out, int n,
                                        bool allowSmoothing) const
{
    if (n <= 0)
    {
        return;
    }
    // The stages sit in their own method because the smoothing returns early; the clearing below
    // must run after it as well.
    RunStages(state, in, out, n, allowSmoothing);
    // One NaN or infinity in the input would otherwise keep every later block non-finite (the
    // equalizer clears its own histories).
    state.highCutState.ClearNonFiniteHistory();
    state.lowCutState.ClearNonFiniteHistory();
    YAudioFilters::IIRState::ClearNonFiniteHistories(state.prefilterStates,
                                                     YAudioFilters::FilterBank::MaxSections);
    YAudioFilters::IIRState::ClearNonFiniteHistories(state.networkState.States,
                                                     YThreePhaseFilter::SectionCount);
}

void YFollowerSideChain::RunStages(ChannelState& state, const float* in, float* out, int n,
                                   bool allowSmoothing) const
{
    // `current` is the newest signal: the first stage that runs reads `in`, and each later one
    // works in place on `out`.
    const float* current = in;
    if (psychoAcousticPrefiltering)
    {
        // The count indexes both the sections and the channel's states, so it is held to the size
        // of the arrays.
        const int stages =
            std::clamp<int32_t>(prefilter.sectionCount, 0, YAudioFilters::FilterBank::MaxSections);
        for (int k = 0; k < stages; ++k)
        {
            state.prefilterStates[k].Process(prefilter.sections[k], current, out, n);
            current = out;
        }
    }
    if (highCutActive)
    {
        state.highCutState.Process(highCut, current, out, n);
        current = out;
    }
    if (lowCutActive)
    {
        state.lowCutState.Process(lowCut, current, out, n);
        current = out;
    }
    if (equalizerEnabled)
    {
        equalizer.Process(state.equalizerState, current, out, n);
        current = out;
    }
    // Comes last because its output is rectified and no longer a signal to filter. The caller can
    // leave it out for a call through allowSmoothing.
    if (allowSmoothing && spectralSmoothing)
    {
        // The network runs in fixed chunks on the stack, so no block size needs a buffer of its own.
        constexpr int Chunk = 256;
        float a[Chunk], b[Chunk];
        for (int start = 0; start < n; start += Chunk)
        {
            // For n = 600 the chunks are 256, 256 and 88; networkState carries the histories from
            // one to the next.
            const int count = std::min(Chunk, n - start);
            // The chunk is read into a and b before anything is written to `out`, so `in` and
            // `out` may be the same buffer.
            network.Process(state.networkState, current + start, a, b, count);
            float* o = out + start;
            for (int i = 0; i < count; ++i)
            {
                // Sum and difference are the pair (a, b) seen on axes turned by 45 degrees. Adding
                // all four magnitudes makes the result nearly independent of the pair's angle: (1,
                // 0) and (0.7071, 0.7071) both give about 0.854, and halfway between them it is
                // about 0.924.
                const float sum = 0.70710677f * (a[i] + b[i]);
                const float difference = 0.70710677f * (a[i] - b[i]);
                o[i] = 0.35355339f *
                       (std::fabs(sum) + std::fabs(difference) + std::fabs(a[i]) + std::fabs(b[i]));
            }
        }
        return;
    }
    // True when no stage has run and the buffers differ; `out` must then still receive the signal.
    if (current == in && in != out)
    {
        std::memmove(out, in, sizeof(float) * size_t(n));
    }
}

void YFollowerSideChain::Store(YStoreContext& context, bool withBand)
{
    YXmlItem& item = *context.item;
    struct Flag
    {
        const char* name;
        bool* field;
    };
    struct Number
    {
        const char* name;
        double* field;
        double lo, hi;
    };
    // The bounds apply to loading; storing writes the fields as they are.
    const Number numbers[] = {{"SideChainMinF", &lowCutFrequency, 20.0, 20000.0},
                              {"SideChainMaxF", &highCutFrequency, 20.0, 20000.0},
                              {"SideChainResonance", &highCutQ, 0.05, 20.0},
                              {"SideChainMaxQ", &lowCutQ, 0.05, 20.0}};
    const Flag flags[] = {{"DynamicsPsychoAcousticPrefiltering", &psychoAcousticPrefiltering},
                          {"ThreePhaseFiltering", &spectralSmoothing},
                          {"SideChainEqEnabled", &equalizerEnabled}};
    const bool storing = context.IsStoring();
    // One lambda for both directions; on loading, an absent attribute leaves the flag unchanged.
    auto flag = [&](const char* name, bool& field)
    {
        if (storing)
        {
            item.SetAttributeInt(name, field ? 1 : 0);
        }
        else if (item.HasAttribute(name))
        {
            field = item.GetAttribute().ToInteger() != 0;
        }
    };
    flag("EnabledSideChain", enabled);
    // Without the band, the four numbers are neither written nor read, so loading keeps the
    // current cuts.
    if (withBand)
    {
        for (const Number& number : numbers)
        {
            if (storing)
            {
                item.SetAttribute(number.name, *number.field);
            }
            else if (item.HasAttribute(number.name))
            {
                const double value = item.GetAttribute().ToDouble();
                // std::clamp would pass a NaN through, so it is refused first. Other values are
                // pulled into range: a frequency of 5 becomes 20, and infinity becomes 20000.
                if (!std::isnan(value))
                {
                    *number.field = std::clamp(value, number.lo, number.hi);
                }
            }
        }
    }
    for (const Flag& f : flags)
    {
        flag(f.name, *f.field);
    }
    // The sub-item is created when absent in either direction, so the equalizer has an item to
    // work on while loading too.
    YStoreContext sub{context.direction, item.GetOrAddSubItem("SideChainEq")};
    equalizer.StoreSettings(sub);
}
