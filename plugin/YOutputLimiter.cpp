// YOutputLimiter: coefficient set-up and the per-sample limiting loop.
#include "plugin/YOutputLimiter.h"

#include <algorithm>
#include <cmath>

double YOutputLimiter::TimeConstantCoefficient(double seconds, double rate)
{
    const double product = seconds * rate;
    if (std::fabs(product) < 1e-20)
        return 0.0;
    return std::exp(-1.0 / product);
}

void YOutputLimiter::Prepare(double rate, int channels)
{
    NewPowerWeight = 1.0;
    OldPowerWeight = 0.0;
    AttackCoefficient = TimeConstantCoefficient(0.0, rate);
    ReleaseCoefficient = TimeConstantCoefficient(0.01, rate);
    ResetStates(channels);
}

void YOutputLimiter::ResetStates(int channels)
{
    channels = std::clamp(channels, 0, MaximumChannels);
    for (int c = 0; c < channels; ++c)
        States[c] = ChannelState();
}

void YOutputLimiter::Process(int channel, float* samples, int n)
{
    if (channel < 0 || channel >= MaximumChannels)
        return;
    ChannelState& state = States[channel];
    double power = state.Power;
    double envelope = state.Envelope;
    for (int i = 0; i < n; ++i)
    {
        const float x = samples[i];
        const float square = x * x; // the square is taken in single precision
        power = std::max(HoldCoefficient * power, OldPowerWeight * power + NewPowerWeight * double(square)) +
                1e-15;
        const double amplitude = std::sqrt(power);
        const double k = amplitude > envelope ? AttackCoefficient : ReleaseCoefficient;
        envelope = k * envelope + (1.0 - k) * amplitude + 1e-15;
        const double gain = envelope > Ceiling ? Ceiling / envelope : 1.0;
        samples[i] = float(double(x) * gain);
    }
    // A NaN or an infinity in the block would hold the limiter shut (or open) for good: it is forgotten.
    const bool finite = std::isfinite(power) && std::isfinite(envelope);
    state.Power = finite ? power : 0.0;
    state.Envelope = finite ? envelope : 0.0;
}
