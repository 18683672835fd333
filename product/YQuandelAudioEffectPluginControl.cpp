// YQuandelAudioEffectPlugin: the control of a block's stages, made from the follower and the LFO.
#include "dsp/dynamics/YFollowerPasses.h"
#include "dsp/vector/YControlShape.h"
#include "dsp/vector/YVector.h"
#include "dsp/vector/YVectorRoutines.h"
#include "product/YQuandelAudioEffectPlugin.h"

#include <cmath>
#include <cstdint>

void YQuandelAudioEffectPlugin::ComputeFollower(float* const* sources, float* target, int32_t n, bool waiting)
{
    const int32_t channels = channelCount;
    m_followerWaits = false;
    m_followerSquare = 1.0f;
    if (channels <= 0)
    {
        // Zeros, which the normalising keeps.
        YVector::Zero(target, n);
        return;
    }
    const float scale = float(1.0 / double(channels));
    if (!m_followerEqEnabled)
    {
        // The channels' squares summed and scaled in one pass (the same bits as one pass each).
        const float* x[MaxChannels];
        for (int32_t c = 0; c < channels; ++c)
            x[c] = sources[c] != nullptr ? sources[c] : m_silence;
        YFollowerPasses::MeanPower(target, x, channels, scale, n);
    }
    else
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            m_followerEq.Process(m_followerEqStates.Get(c, YEqualizerBase::ResetChannelState),
                                 sources[c] != nullptr ? sources[c] : m_silence, m_scratch, n);
            if (c == 0)
                YVectorRoutines::MultiplyArraysSrc2Dst(target, m_scratch, m_scratch, uint32_t(n));
            else
                YVector::AddProduct(m_scratch, m_scratch, target, n);
        }
        YVector::MulCI(scale, target, n);
    }
    if (waiting)
        m_followerWaits = YDynamicsProcessorFollower::ProcessWaiting(m_followerProcessor, m_followerState,
                                                                     target, m_followerExponents.get(), n);
    else
        YDynamicsProcessorFollower::Process(m_followerProcessor, m_followerState, target, n);

    const double maximum = EffectiveValue(m_parameters[FollowerMax]);
    m_followerSquare = float(maximum * maximum);
    if (!waiting)
        FinishFollower(target, n, -1, 1);
}

void YQuandelAudioEffectPlugin::FinishFollower(float* target, int32_t n, int32_t first, int32_t interval)
{
    if (m_followerWaits && first >= 0 && m_followerSquare != 0.0f)
    {
        // The waiting values asked for are made and scaled in one pass.
        YDynamicsProcessorFollower::CompleteScaledLevels(target, m_followerExponents.get(), n, first,
                                                         interval, 1.0f / m_followerSquare);
        m_followerWaits = false;
        return;
    }
    if (m_followerWaits)
        YDynamicsProcessorFollower::CompleteLevels(target, m_followerExponents.get(), n, first, interval);
    m_followerWaits = false;
    const float square = m_followerSquare;
    const int32_t from = first < 0 ? 0 : first;
    const int32_t step = first < 0 ? 1 : interval;
    if (square == 0.0f)
    {
        // A maximum of silence: any level at all is the full signal.
        for (int32_t i = from; i < n; i += step)
            target[i] = target[i] > 0.0f ? 1.0f : 0.0f;
        return;
    }
    // Clamp01 of each scaled level: 0 for a value that is not a number.
    if (first < 0)
        YFollowerPasses::ScaledLevels(target, 1.0f / square, n);
    else
        YFollowerPasses::ScaledLevelsEvery(target, 1.0f / square, n, first, interval);
}

int32_t YQuandelAudioEffectPlugin::ControlSamplesRead(int32_t filter, EngineSlot& playing,
                                                      const BlockControl& control,
                                                      YGeneralizedFilter::BlockContext& block)
{
    // One engine call reads the control: one LFO channel, no fading-in slot, no later stage that may run,
    // and a steady depth (a moving one mixes every sample after the shape); at an interval of 1 it reads
    // every sample.
    if (playing.interval < 2 || control.channels != 1 || control.depthMoves || m_slotFading[filter])
        return -1;
    for (int32_t g = filter + 1; g < FilterCount; ++g)
        if (m_filterEnabled[g] || !m_stageFade[g].IsOff())
            return -1;
    block.FilterType = playing.type;
    block.UpdateInterval = playing.interval;
    block.ChannelStates = &playing.states[0];
    block.Holder = &playing.holders[0];
    return YGeneralizedFilter::UpdateSamplesRead(block);
}

void YQuandelAudioEffectPlugin::ComputeControl(BlockControl& control, int32_t n, int32_t first,
                                               int32_t interval)
{
    control.ready = true;
    const bool invert = m_parameters[LFOInvert].boolean.value;
    // The follower's values where the control is made from them.
    if (m_followerEnabled)
        FinishFollower(m_followerBuffer, n, first, interval);
    // A steady follower depth mixes in the same pass: lfo keep + f depth, the follower's product rounded
    // as a float.
    const float* f = m_followerBuffer;
    const bool mix = m_followerEnabled && !control.depthMoves && std::fabs(control.depthStart) >= 1e-20;
    const float depth = float(control.depthStart);
    const float keep = float(1.0 - control.depthStart);
    for (int32_t c = 0; c < control.channels; ++c)
    {
        const double phase = m_phase + m_phaseOffsets[c];
        // (lfo + 1) / 2, and 1 - that inverted (the negation and the addition of 1 round as 1 - x does).
        if (first >= 0 && SampleLFOEvery(control.table, phase, c, &m_increment, n, first, interval, m_lfo[c]))
        {
            YControlShape::ApplyEvery(m_lfo[c], mix ? f : nullptr, keep, depth, invert, n, first, interval);
            control.first = first;
            control.interval = interval;
        }
        else
            YControlShape::Apply(SampleLFO(control.table, phase, c, &m_increment, n, nullptr, m_lfo[c]),
                                 mix ? f : nullptr, keep, depth, invert, n);
    }
    if (!m_followerEnabled || !control.depthMoves)
        return;
    for (int32_t c = 0; c < control.channels; ++c)
    {
        float* lfo = m_lfo[c];
        for (int32_t i = 0; i < n; ++i)
        {
            const float d = float(control.depthStart + double(i) * double(control.depthSlope));
            lfo[i] = d * f[i] + (1.0f - d) * lfo[i];
        }
    }
}
