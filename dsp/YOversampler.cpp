// Oversampler: filter design per factor and quality, and the per-channel up and down paths.
#include "dsp/YOversampler.h"

#include "dsp/vector/YVector.h"

#include <cmath>

// Runs a processor at a multiple of the host rate. Configure stores the settings and picks one of
// three low-pass designs; PrepareChannel has to follow for each channel, since it resets just the
// histories that design uses. Per block, Upsample or PrepareNoInput leaves a zeroed output buffer,
// the processor fills it, and Downsample filters it and keeps one sample in factor. The designs
// are shared by the channels, while histories and buffers live in ChannelState, separate for the
// two directions.
YOversampler::YOversampler()
{
    shortFilter.Window.Attenuation = 170.0;
    longFilterDesign.Window.Attenuation = 170.0;
    iirLowPass.sectionCount = YAudioFilters::FilterCascade::MaxSections;
}

bool YOversampler::Configure(int newFactor, bool newHighQuality, double newRate)
{
    // Written as a negated >=, the test also counts a NaN rate as unchanged, so NaN alone triggers
    // no redesign.
    if (!(std::fabs(newRate - rate) >= 1e-20) && newFactor == factor && newHighQuality == highQuality)
    {
        return false;
    }
    factor = newFactor;
    highQuality = newHighQuality;
    rate = newRate;
    DesignFilters();
    return true;
}

void YOversampler::DesignFilters()
{
    if (factor < 2)
    {
        return;
    }
    const double oversampledRate = factor * rate;
    // At 48 kHz, factor 4 gives 192000 Hz and the 513 taps, factor 8 gives 384000 Hz and the 2049.
    // More taps keep the transition around 0.49 x rate narrow at the higher oversampled rate.
    if (highQuality && oversampledRate > 200000.0)
    {
        longFilter = true;
        longFilterDesign.Design(2049, true, 0.49 * rate, oversampledRate, -1);
        longFilterDesign.PrepareKernel();
    }
    else if (highQuality)
    {
        longFilter = false;
        shortFilter.Design(513, true, 0.49 * rate, oversampledRate, -1);
        shortFilter.PrepareKernel();
    }
    else
    {
        // 20000 Hz at a 44100 Hz host rate; the long-filter flag keeps its value.
        iirLowPass.Design(YAudioFilters::LowPass, 10, 0.45351473922902497 * rate, oversampledRate);
    }
}

void YOversampler::PrepareChannel(ChannelState& state, int maximumBlockSize) const
{
    if (factor < 2)
    {
        return;
    }
    if (highQuality && longFilter)
    {
        state.Long2049Up.Reset();
        state.Long2049Down.Reset();
    }
    else if (highQuality)
    {
        state.Short513Up.Reset();
        state.Short513Down.Reset();
    }
    else
    {
        for (int k = 0; k < YAudioFilters::FilterCascade::MaxSections; ++k)
        {
            state.IIRUp[k].Free();
            state.IIRDown[k].Free();
        }
    }
    if (maximumBlockSize > 0)
    {
        // Reserving the largest size lets the later per-block resizes stay within capacity: factor
        // 4 with 512 host samples needs 2048 floats.
        state.UpsampledInput.reserve(size_t(factor) * size_t(maximumBlockSize));
        state.OversampledOutput.reserve(size_t(factor) * size_t(maximumBlockSize));
    }
}

void YOversampler::ZeroStuff(const float* in, int n, float* out, int factor)
{
    YVector::Set(1e-15f, out, n * factor);
    // One value in factor carries signal, so the low-pass would leave the passband at 1 / factor
    // of its level; this gain restores it.
    const float gain = float(factor);
    for (int i = 0; i < n; ++i)
    {
        out[i * factor] = in[i] * gain;
    }
}

namespace
{
// Zeroes every NaN and infinity a convolution state holds (input waiting, output pending, overlap), so
// that such a sample spoils the blocks it reaches and is then gone; sizes stay, nothing allocates.
template <class TState>
void ForgetNonFinite(TState& state)
{
    for (std::vector<float>* values : {&state.Input, &state.Output, &state.Overlap})
    {
        const int count = int(values->size());
        // The scan only reads, so the copy runs just for buffers that hold a bad value.
        if (!YVector::AllFinite(values->data(), count))
        {
            YVector::CopyFinite(values->data(), values->data(), count);
        }
    }
}
} // namespace

void YOversampler::FilterInPlace(YFIRLowPass<513>::ChannelState& shortState,
                                 YFIRLowPass<2049>::ChannelState& longState,
                                 YAudioFilters::IIRState* iirStates, float* buffer, int count)
{
    // Quality is tested before longFilter, which may still hold the value of an earlier
    // high-quality design.
    if (!highQuality)
    {
        iirLowPass.Process(iirStates, buffer, buffer, count);
        // A recursive filter would keep feeding a NaN back into itself, so its histories are
        // cleaned after the block.
        YAudioFilters::IIRState::ClearNonFiniteHistories(iirStates, iirLowPass.sectionCount);
    }
    else if (longFilter)
    {
        longFilterDesign.Process(longState, buffer, buffer, count);
        ForgetNonFinite(longState);
    }
    else
    {
        shortFilter.Process(shortState, buffer, buffer, count);
        ForgetNonFinite(shortState);
    }
}

void YOversampler::Upsample(ChannelState& state, const float* in, int n)
{
    const int count = factor * n;
    state.UpsampledInput.resize(size_t(count));
    state.OversampledOutput.resize(size_t(count));
    ZeroStuff(in, n, state.UpsampledInput.data(), factor);
    FilterInPlace(state.Short513Up, state.Long2049Up, state.IIRUp, state.UpsampledInput.data(), count);
    // The resize zeroes only elements it adds; the previous block's output must be cleared too,
    // because the processor may add into it.
    YVector::Zero(state.OversampledOutput.data(), count);
}

void YOversampler::PrepareNoInput(ChannelState& state, int n) const
{
    const int count = factor * n;
    state.OversampledOutput.resize(size_t(count));
    YVector::Zero(state.OversampledOutput.data(), count);
}

void YOversampler::Downsample(ChannelState& state, float* out, int n, bool add)
{
    const int count = factor * n;
    if (int(state.OversampledOutput.size()) < count)
    {
        // The processor was not given this many samples; filter what there is as silence.
        state.OversampledOutput.resize(size_t(count), 0.0f);
    }
    float* buffer = state.OversampledOutput.data();
    // The whole oversampled run is filtered although few values are kept: content above the host
    // band must go before decimation, or it would alias.
    FilterInPlace(state.Short513Down, state.Long2049Down, state.IIRDown, buffer, count);
    if (add)
    {
        for (int i = 0; i < n; ++i)
        {
            out[i] += buffer[i * factor];
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            out[i] = buffer[i * factor];
        }
    }
}

int YOversampler::GetLatency() const
{
    if (factor < 2 || !highQuality)
    {
        return 0;
    }
    // Linear phase makes 2 x 256 = 512 of the 1536 samples the two short filters' own delay. The
    // short design at factor 4 reports 384 host samples.
    return (longFilter ? 6144 : 1536) / factor;
}
