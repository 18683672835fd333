// YQuandelAudioEffectPlugin: the preparation of the processing state for a rate and a channel count.
#include "product/YQuandelAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace
{
// 8 LFO, follower, scratch, 8 dry copies, 8 stage inputs, 8 slot outputs, the slot control.
constexpr int32_t kBuffersPerSample = 35;
} // namespace

int32_t YQuandelAudioEffectPlugin::Prepare(int32_t channels, double rate)
{
    YModulationPluginBaseSyncSimple::Prepare(channels, rate);
    const bool validRate = rate > 0.0 && std::isfinite(rate);

    const int32_t capacity = GetMaximumSubBlock();
    m_engine.Prepare(capacity);
    if (m_bufferCapacity != capacity || !m_buffers)
    {
        // Left uncleared, so that the pages of buffers a setting never uses are never written.
        m_buffers = std::make_unique_for_overwrite<float[]>(size_t(kBuffersPerSample) * size_t(capacity));
        m_bufferCapacity = capacity;
        float* next = m_buffers.get();
        for (float*& lfo : m_lfo)
            lfo = std::exchange(next, next + capacity);
        m_followerBuffer = std::exchange(next, next + capacity);
        m_followerExponents = std::make_unique_for_overwrite<double[]>(size_t(capacity));
        m_scratch = std::exchange(next, next + capacity);
        for (float*& dry : m_dry)
            dry = std::exchange(next, next + capacity);
        for (float*& input : m_stageInput)
            input = std::exchange(next, next + capacity);
        for (float*& output : m_slotOutput)
            output = std::exchange(next, next + capacity);
        m_slotControl = std::exchange(next, next + capacity);
        m_silenceBlock.Assign(size_t(capacity));
        m_silence = m_silenceBlock.data();
    }

    const double fadeRate = validRate ? rate : 44100.0;
    // Only the channels a block can carry reserve a comb ring; the others give their storage back.
    const int32_t usedChannels = std::clamp(channels, 0, int32_t(MaxChannels));
    // The high-pass states start again from silence below, the packed ones too.
    m_highPassLanes.Release();
    for (int32_t f = 0; f < FilterCount; ++f)
    {
        for (EngineSlot& slot : m_slots[f])
        {
            if (slot.channels != usedChannels)
            {
                if (usedChannels > 0)
                    slot.Make(usedChannels);
                else
                    slot.Free();
            }
            for (int32_t c = 0; c < usedChannels; ++c)
            {
                slot.states[c].Prepare(fadeRate);
                // Filter objects hold coefficients of the old rate: the next block builds them anew.
                slot.holders[c].Release();
            }
            slot.type = -1;
        }
        m_playingSlot[f] = 0;
        m_slotFading[f] = false;
        m_slotFade[f].Prepare(fadeRate, true);
        m_stageFade[f].Prepare(fadeRate, m_filterEnabled[f]);
        for (int32_t c = 0; c < MaxChannels; ++c)
        {
            m_filterHighPassStates[f][c][0].Free();
            m_filterHighPassStates[f][c][1].Free();
        }
    }
    for (auto& states : m_outputHighPassStates)
    {
        states[0].Free();
        states[1].Free();
    }
    if (validRate)
        m_highPass.Design(YAudioFilters::HighPass, 2, 20.0, rate);

    YEqualizerPrepareSettings equalizer;
    equalizer.sampleRate = validRate ? rate : 44100.0;
    equalizer.gainScale = 1.0;
    m_followerEq.Prepare(equalizer);
    m_followerEqStates.MarkAllStale();
    m_followerEqAdapter.FillParameterCache();

    // The RMS window is sized once for the longest "RMS length", so that later changes of the length
    // (an Update on the audio thread) never allocate; Update then binds the current settings.
    m_follower.SampleRate = validRate ? rate : 44100.0;
    // Only the storage is reserved for the longest window (clearing that whole window only to shorten it
    // again cost more than the rest of a state load); the current window then starts from zeros, sum 0 and
    // position 0, as setting the longest and then the current length left it.
    m_follower.RMSLength = m_parameters[FollowerRMS].number.maximum;
    YDynamicsProcessorFollower::Prepare(m_followerProcessor, m_follower);
    const bool windowed = m_followerProcessor.TrueRMS && !m_followerProcessor.RMSOff;
    const double longest = m_followerProcessor.RMSSamples;
    m_follower.RMSLength = EffectiveValue(m_parameters[FollowerRMS]);
    YDynamicsProcessorFollower::Prepare(m_followerProcessor, m_follower);
    if (windowed)
    {
        YMovingAverage& average = m_followerState.Average;
        average.Reserve(longest);
        const bool current = m_followerProcessor.TrueRMS && !m_followerProcessor.RMSOff;
        average.SetLength(current ? m_followerProcessor.RMSSamples : longest);
        average.Clear();
    }
    YDynamicsProcessorFollower::PrepareState(m_followerProcessor, m_followerState);
    YDynamicsProcessorFollower::ResetState(m_followerState);
    m_plan.kept = false;
    return 0;
}
