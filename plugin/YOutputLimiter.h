// YOutputLimiter: the plug-in's output peak limiter (ceiling 0.994260074, instant attack, 10 ms release).
#pragma once

#include <cstdint>

// A peak limiter run sample by sample on the plug-in's output channels at the host sample rate. The
// five coefficients are shared by all channels; each of the 128 channels (one per bus and channel) keeps
// its smoothed power and its envelope. Process runs on the audio thread and allocates nothing.
class YOutputLimiter
{
public:
    // -0.05 dB: no output sample leaves the limiter above this magnitude once the envelope follows it.
    static constexpr double Ceiling = 0.994260074;
    static constexpr int MaximumChannels = 128;

    // Per-channel state.
    struct ChannelState
    {
        double Power = 0.0;    // smoothed power
        double Envelope = 0.0; // peak envelope
    };

    // One-pole smoothing coefficient of a time constant: exp(-1 / (seconds x rate)), 0 when
    // |seconds x rate| is below 1e-20 (an instant response).
    static double TimeConstantCoefficient(double seconds, double rate);

    // Sets the coefficients of the plug-in limiter for a host sample rate in Hz (new-power weight 1,
    // old-power weight 0, instant attack, 10 ms release, no power hold) and zeroes the states of the
    // first `channels` channels (clamped to 0 .. 128).
    void Prepare(double rate, int channels);

    // Zeroes the states of the first `channels` channels (clamped to 0 .. 128).
    void ResetStates(int channels);

    // Limits n samples of channel `channel` (0 .. 127) in place.
    void Process(int channel, float* samples, int n);

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

    // The shared coefficients, in order.
    double NewPowerWeight = 0.0;
    double OldPowerWeight = 0.0;
    double AttackCoefficient = 0.0;
    double ReleaseCoefficient = 0.0;
    double HoldCoefficient = 0.0;
    ChannelState States[MaximumChannels];

private:
    bool m_active = false;
};
