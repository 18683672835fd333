// YAudioEffectPlugin: processing commands and the gain and mix block routines.
#include "plugin/YAudioEffectPlugin.h"

#include "dsp/vector/YVector.h"
#include "plugin/parameters/YParameterTextCallbacks.h"

#include <cmath>
#include <cstring>

namespace
{
// Length of the gain tables that the ramps keep on the stack. Longer blocks are worked through in
// pieces of this size, so nothing is allocated on the audio thread.
constexpr int32_t kMixChunk = 256;
// Turns a mix value of 0 to 1 into a quarter turn. Sine and cosine of that angle are the
// equal-power gains, whose squares add up to 1.
constexpr double kHalfPi = 1.5707963267948966;

// The element-wise kernels go through the vector layer; a buffer that is both source and destination
// takes the in-place form, so that no pointer the layer marks as unaliased is aliased. The results are
// those of the plain expressions (no contraction).

// out = in x g.
void Scale(const float* in, float* out, int32_t n, float g)
{
    if (in == out)
        YVector::MulCI(g, out, n);
    else
        YVector::Mul(in, g, out, n);
}

// out += in x g.
void ScaleAdd(const float* in, float* out, int32_t n, float g)
{
    // With one shared buffer the result is the sample times 1 + g. The plain loop is used because
    // AddProductC would get the same pointer as source and destination.
    if (in == out)
        for (int32_t i = 0; i < n; ++i)
            out[i] += out[i] * g;
    else
        YVector::AddProductC(in, g, out, n);
}

// out = in x gains.
void Multiply(const float* in, float* out, const float* gains, int32_t n)
{
    if (in == out)
        YVector::MulI(gains, out, n);
    else
        YVector::Mul(in, gains, out, n);
}

// out += in x gains.
void MultiplyAdd(const float* in, float* out, const float* gains, int32_t n)
{
    if (in == out)
        for (int32_t i = 0; i < n; ++i)
            out[i] += out[i] * gains[i];
    else
        YVector::AddProduct(in, gains, out, n);
}

// out = out x wet + dry x dryGain (element-wise gains): the wet product is rounded, then the dry
// product added, as in the plain expression.
void MixChunk(const float* dry, float* out, const float* wet, const float* dryGain, int32_t n)
{
    // With a shared buffer both products must be taken from the old sample in one expression. For
    // a sample of 1 with gains 0.25 and 0.75 that gives 1; scaling first and adding afterwards
    // would give 0.25 + 0.1875 = 0.4375.
    if (dry == out)
    {
        for (int32_t i = 0; i < n; ++i)
            out[i] = out[i] * wet[i] + out[i] * dryGain[i];
        return;
    }
    // The wet signal is scaled before the dry one is added; the other way round, the wet gain
    // would act on the dry part too.
    YVector::MulI(wet, out, n);
    YVector::AddProduct(dry, dryGain, out, n);
}

// Counterpart of MixChunk for gains that stay constant, so it takes the whole block in one call
// and needs no tables.
void MixSteady(const float* dry, float* out, int32_t n, float wet, float dryGain)
{
    if (dry == out)
    {
        for (int32_t i = 0; i < n; ++i)
            out[i] = out[i] * wet + out[i] * dryGain;
        return;
    }
    YVector::MulCI(wet, out, n);
    YVector::AddProductC(dry, dryGain, out, n);
}
} // namespace

int64_t YAudioEffectPlugin::Dispatch(int32_t command, YPluginArgumentCell* arguments)
{
    switch (static_cast<YPluginCommand>(command))
    {
    case YPluginCommand::Prepare:
    {
        const double* rate = arguments[1].GetPointer<double>();
        // The rate arrives by pointer. A null one is refused before Prepare runs, so the former
        // channel count and rate stay in force.
        if (rate == nullptr)
            return -1;
        return PrepareAndUpdate(arguments[0].GetInt32(), *rate);
    }
    case YPluginCommand::Process:
    {
        // The command carries no transport: the DSP object sees "no host transport".
        YHostTransport none;
        none.tempo = -1.0;
        none.position = -1.0;
        // The cells follow the parameter order of Process: inputs, side chain, outputs, sample
        // count.
        Process(none, arguments[0].GetPointer<float*>(), arguments[1].GetPointer<float*>(),
                arguments[2].GetPointer<float*>(), arguments[3].GetInt32());
        return 0;
    }
    case YPluginCommand::Query102:
        return Query102();
    case YPluginCommand::GetLatencySamples:
        return GetLatencySamples();
    case YPluginCommand::AdvancePhase:
        AdvancePhase(arguments[0].GetInt32());
        return 0;
    case YPluginCommand::GetTailSamples:
        return GetTailSamples();
    case YPluginCommand::ProcessUpdate:
        ProcessUpdate();
        return 0;
    default:
        return YPlugin::Dispatch(command, arguments);
    }
}

int32_t YAudioEffectPlugin::Prepare(int32_t channels, double rate)
{
    // The block routines loop up to this count, so a negative request becomes 0 and they do
    // nothing. A derived Prepare has to call this one or set both fields itself.
    channelCount = channels < 0 ? 0 : channels;
    sampleRate = rate;
    return 0;
}

void YAudioEffectPlugin::Process(const YHostTransport&, float**, float**, float**, int32_t)
{
}

int32_t YAudioEffectPlugin::GetPreferredBlockSize()
{
    return 0x7fffffff;
}

bool YAudioEffectPlugin::ReadsSideChain()
{
    return true;
}

bool YAudioEffectPlugin::ProcessesInPlace() const
{
    return false;
}

void YAudioEffectPlugin::ProcessUpdate()
{
}

int32_t YAudioEffectPlugin::Query102()
{
    return 0;
}

int32_t YAudioEffectPlugin::GetLatencySamples()
{
    return 0;
}

int32_t YAudioEffectPlugin::GetTailSamples()
{
    // At 44100 Hz this is about 0.37 seconds.
    return 16384;
}

void YAudioEffectPlugin::AdvancePhase(int32_t)
{
}

int32_t YAudioEffectPlugin::PrepareAndUpdate(int32_t channels, double rate)
{
    // Prepare goes first so that Update already finds the new channel count and rate, and
    // RestartSmoothing last so that it starts from what Update leaves. Both run whatever Prepare
    // returns; its result is handed on unchanged.
    const int32_t result = Prepare(channels, rate);
    Update();
    RestartSmoothing();
    return result;
}

void YAudioEffectPlugin::CopyBuffers(float* const* inputs, float* const* outputs, int32_t samples) const
{
    // A negative count would turn into a huge size_t in the byte count below.
    if (samples <= 0)
        return;
    for (int32_t c = 0; c < channelCount; ++c)
        if (inputs[c] != outputs[c])
            std::memmove(outputs[c], inputs[c], size_t(samples) * sizeof(float));
}

double YAudioEffectPlugin::GetGainOf(const YPluginParameterDescriptor& description, double value)
{
    // The unit is recognised by the address of the text function, so a gain parameter with any
    // other function, or none, counts as decibels. A value of 0.5 is gain 0.5 for the first
    // function and 0.25 for the second; 20 dB is gain 10.
    if (description.valueText == &YGainTextCallback)
        return value;
    if (description.valueText == &YGainSquaredTextCallback)
        return value * value;
    // 0 dB, the usual setting, is exactly 1 (as 10^0 is): no library call per block for it.
    if (value == 0.0)
        return 1.0;
    return std::pow(10.0, value / 20.0);
}

bool YAudioEffectPlugin::ComputeGainRamp(YPluginParameterDescriptor& description, int32_t samples,
                                         double& start, double& step, double scale)
{
    const double v = description.number.value;
    const double p = description.number.previous;
    // An empty block leaves the previous value as it is, so a pending change is still ramped by
    // the next block that has samples.
    if (std::fabs(v - p) < 1e-20 || samples <= 0)
    {
        start = GetGainOf(description, v) * scale;
        step = 0.0;
        return false;
    }
    // The change is used up here. A second call for the same parameter in the same block finds no
    // difference and gets a steady gain, so call this once per block and share start and step.
    description.number.previous = v;
    const double n = double(samples);
    if (description.valueText == &YGainTextCallback)
    {
        start = p * scale;
        step = (v - p) / n * scale;
        return true;
    }
    start = GetGainOf(description, p) * scale;
    const double end = GetGainOf(description, v) * scale;
    // The ramp is straight in gain, not in decibels: 0 to -20 dB over 100 samples runs from 1
    // towards 0.1 in steps of -0.009. The end gain itself falls on the first sample of the next
    // block.
    step = (end - start) / n;
    return true;
}

void YAudioEffectPlugin::ApplyGain(YPluginParameterDescriptor& description, float* const* inputs,
                                   float* const* outputs, int32_t samples, double scale, bool add) const
{
    if (samples <= 0)
        return;
    double start = 0.0;
    double step = 0.0;
    // A changed value can still give no step, for instance when scale is 0; such a block takes the
    // steady path.
    const bool ramp = ComputeGainRamp(description, samples, start, step, scale) && std::fabs(step) >= 1e-20;
    if (!ramp)
    {
        const float g = float(start);
        for (int32_t c = 0; c < channelCount; ++c)
        {
            if (add)
            {
                // Adding a signal with gain 0 would change nothing, so the outputs are left as
                // they are.
                if (std::fabs(start) >= 1e-20)
                    ScaleAdd(inputs[c], outputs[c], samples, g);
            }
            else if (std::fabs(start - 1.0) < 1e-20)
            {
                // Gain 1 is a plain copy, and no work at all when input and output share a buffer.
                if (inputs[c] != outputs[c])
                    std::memmove(outputs[c], inputs[c], size_t(samples) * sizeof(float));
            }
            else
                Scale(inputs[c], outputs[c], samples, g);
        }
        return;
    }
    // The running gain is kept in single precision, as the samples are, and advanced sample by sample;
    // it is computed once per chunk for all channels, so that the per-channel loops vectorise.
    float gains[kMixChunk];
    // The gain is set once, before the chunk loop, and carries on from chunk to chunk; starting it
    // anew inside the loop would make a jump every 256 samples.
    float g = float(start);
    const float d = float(step);
    for (int32_t done = 0; done < samples; done += kMixChunk)
    {
        // The last chunk takes what is left: 600 samples run as 256, 256 and 88.
        const int32_t n = samples - done < kMixChunk ? samples - done : kMixChunk;
        for (int32_t i = 0; i < n; ++i)
        {
            gains[i] = g;
            g += d;
        }
        for (int32_t c = 0; c < channelCount; ++c)
        {
            if (add)
                MultiplyAdd(inputs[c] + done, outputs[c] + done, gains, n);
            else
                Multiply(inputs[c] + done, outputs[c] + done, gains, n);
        }
    }
}

void YAudioEffectPlugin::MixDryWet(YPluginParameterDescriptor& description, float* const* dry,
                                   float* const* wet, int32_t samples, bool equalPower) const
{
    if (samples <= 0)
        return;
    const double w = description.number.value;
    const double p = description.number.previous;
    if (std::fabs(w - p) >= 1e-20)
    {
        double step = (w - p) / double(samples);
        double running = p;
        // As in ComputeGainRamp, the change is used up by this block, so a second mix with the
        // same description would run with steady gains.
        description.number.previous = w;
        if (equalPower)
        {
            // Start and step both become angles, so the ramp is even in angle and the two gains
            // keep their equal-power relation at every sample.
            step *= kHalfPi;
            running *= kHalfPi;
        }
        float wetGains[kMixChunk];
        float dryGains[kMixChunk];
        for (int32_t done = 0; done < samples; done += kMixChunk)
        {
            const int32_t n = samples - done < kMixChunk ? samples - done : kMixChunk;
            for (int32_t i = 0; i < n; ++i)
            {
                // The position is computed from the start of the block and not added up, so
                // rounding errors do not pile up and chunks join without a step.
                const double x = running + step * double(done + i);
                wetGains[i] = float(equalPower ? std::sin(x) : x);
                dryGains[i] = float(equalPower ? std::cos(x) : 1.0 - x);
            }
            for (int32_t c = 0; c < channelCount; ++c)
                MixChunk(dry[c] + done, wet[c] + done, wetGains, dryGains, n);
        }
        return;
    }
    // Fully wet leaves the outputs untouched. This also avoids the tiny dry remainder that cos(w x
    // kHalfPi) gives, as it is not exactly 0 in floating point.
    if (std::fabs(w - 1.0) < 1e-20)
        return;
    // At the middle setting of 0.5, equal power gives both signals about 0.707 and linear mixing
    // gives both 0.5.
    const float wetGain = float(equalPower ? std::sin(w * kHalfPi) : w);
    const float dryGain = float(equalPower ? std::cos(w * kHalfPi) : 1.0 - w);
    for (int32_t c = 0; c < channelCount; ++c)
        MixSteady(dry[c], wet[c], samples, wetGain, dryGain);
}
