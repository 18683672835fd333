// YAudioEffectPlugin: the audio effect DSP object's base, its processing commands and block routines.
#pragma once

#include "plugin/YPlugin.h"
#include "plugin/midi/YMIDIProcessor.h"

#include <cstdint>

// Adds the processing commands 100 to 106 to YPlugin and four block routines that apply a parameter to
// whole buffers without zipper noise. The block routines run on the audio thread: they allocate nothing,
// take no lock and never throw; they work on `channelCount` channels of 32-bit float channel pointer
// arrays (no null entries among the first channelCount).
class YAudioEffectPlugin : public YPlugin
{
public:
    YAudioEffectPlugin() = default;

    // Handles 100 to 106 and hands every other command to YPlugin::Dispatch.
    int64_t Dispatch(int32_t command, YPluginArgumentCell* arguments) override;

    // Stores the channel count and sample rate (Hz); 0 = ready. Main thread, before Process; the largest
    // sub-block (SetMaximumSubBlock) is known by then, so buffers are sized here.
    virtual int32_t Prepare(int32_t channels, double sampleRate);
    // Processes `samples` samples (at most the largest sub-block) with the block's transport: tempo and
    // position are below 0 when the host gives none (command 101 passes such a record). `inputs` and
    // `outputs` hold the main bus channels, `sideChainInputs` the side-chain bus (null without one).
    // Audio thread, under the synchronizer's lock. Base: nothing.
    virtual void Process(const YHostTransport& transport, float** inputs, float** sideChainInputs,
                         float** outputs, int32_t samples);
    // Refresh hook while the editor is open. Base: nothing.
    virtual void ProcessUpdate();
    virtual int32_t Query102();
    // Latency and tail in processing-rate samples. Base: 0 and 16384.
    virtual int32_t GetLatencySamples();
    virtual int32_t GetTailSamples();
    // Advances the modulator phase by a number of samples. Base: nothing.
    virtual void AdvancePhase(int32_t samples);
    // The sub-block length the DSP object works best with; the effect base cuts its sub-blocks to it
    // while no modulation forces shorter ones. Base: 0x7fffffff (no preference).
    virtual int32_t GetPreferredBlockSize();
    // Whether Process may read `sideChainInputs` in the block about to run (parameters as they stand
    // at its start). Audio thread, before the block. Base: true.
    virtual bool ReadsSideChain();
    // Whether Process accepts a main input channel that is its output channel's buffer, reading none of
    // that input after writing the output; the block frame then makes its input copies in the output
    // buffers. Asked when the effect base takes the DSP object. Base: false.
    virtual bool ProcessesInPlace() const;

    // The longest sub-block Process will be given (the host's maximum block times the upsampling
    // factor), told before Prepare. Main thread.
    void SetMaximumSubBlock(int32_t samples) { maximumSubBlock = samples < 1 ? 1 : samples; }
    int32_t GetMaximumSubBlock() const { return maximumSubBlock; }

    // Prepare, then Update, then RestartSmoothing (command 100 and the effect base's direct preparation).
    int32_t PrepareAndUpdate(int32_t channels, double sampleRate);

    // --- Block routines (audio thread) ---------------------------------------------------------------

    // Copies every channel's input to its output unless both are the same buffer.
    void CopyBuffers(float* const* inputs, float* const* outputs, int32_t samples) const;
    // Gain at the first sample and increment per sample of a gain parameter, both times `scale`; true
    // when the gain moves in this block (the previously applied value then becomes the value).
    static bool ComputeGainRamp(YPluginParameterDescriptor& description, int32_t samples, double& start,
                                double& step, double scale);
    // Applies the parameter's gain ramp to every channel, replacing the outputs or adding to them.
    void ApplyGain(YPluginParameterDescriptor& description, float* const* inputs, float* const* outputs,
                   int32_t samples, double scale, bool add) const;
    // Mixes the dry signal into the wet outputs in place (value 1 = fully wet), linear or equal power.
    void MixDryWet(YPluginParameterDescriptor& description, float* const* dry, float* const* wet,
                   int32_t samples, bool equalPower) const;

    // Gain of a value by the description's value-text function: the linear-amplitude function keeps the
    // gain, the squared one its square root, every other decibels.
    static double GetGainOf(const YPluginParameterDescriptor& description, double value);

    int32_t GetChannelCount() const { return channelCount; }
    double GetSampleRate() const { return sampleRate; }

protected:
    int32_t channelCount = 0;
    double sampleRate = 44100.0;
    int32_t maximumSubBlock = 4096;
};
