// Comb, "BComb" and diffuser filters: multi-tap feedback combs on the channel's fractional delay line.
#pragma once

#include "dsp/filters/YFilterBase.h"

#include <cstdint>

// Tap layout of one comb filter type: Count delay ratios (multiples of the period SampleRate / Frequency)
// and Count gains. Constant data shared by every object of the type, never freed.
struct YCombTaps
{
    int32_t Count;
    const double* Ratios;
    const double* Gains;
};

// Tap tables of the types 90 ("Comb 1") to 113 ("Diffuser 8"); the "BComb" types 98 .. 105 answer the
// table of the "Comb" type with the same number (type - 8). Other types answer the table of "Comb 1".
const YCombTaps& YGetCombTaps(int32_t filterType);

// The largest delay factor D of the comb instances: their rings hold at most D x ceil(0.05 x rate) slots.
constexpr int32_t YCombLargestDelayFactor = 8;

// Delay capacity MaxDelay = trunc(ceil(0.05 x rate)) x delayFactor ring slots; rates that are not positive
// numbers give 0.
int32_t YGetCombMaxDelay(double sampleRate, int32_t delayFactor);

// Ring length of the largest comb at a rate (its MaxDelay plus the 5-slot margin): what a channel state
// reserves in preparation so that no comb type allocates on the audio thread.
int32_t YGetCombRingReserve(double sampleRate);

// Output scale of an N-tap comb: 1 / sqrt(N) as the nearest double, 1 for a single tap. Only the tap counts
// of the comb instances have one.
constexpr double YGetCombOutputScale(int tapCount)
{
    switch (tapCount)
    {
    case 1:
        return 1.0;
    case 2:
        return 0.7071067811865475;
    case 3:
        return 0.5773502691896258;
    case 4:
        return 0.5;
    case 6:
        return 0.4082482904638631;
    case 7:
        return 0.3779644730092272;
    case 8:
        return 0.35355339059327373;
    case 10:
        return 0.31622776601683794;
    case 12:
        return 0.2886751345948129;
    default:
        return 0.0;
    }
}

// N-tap feedback comb whose delay line is fed twice per sample: the first slot holds the input plus the
// fed-back first tap, the second the input plus the fed-back sum of all taps. D sets the delay capacity
// (D x 50 ms of ring slots). The per-channel state is the channel's DelayLine; the object holds only its
// coefficients and the two table pointers, allocates nothing, and runs on the audio thread. PrepareChannel
// resizes the ring when its length changes: within the storage reserved at preparation that allocates
// nothing either.
template <int N, int D>
class YGeneralizedFilter::Filter_Comb : public YGeneralizedFilter::FilterBase
{
    static_assert(N >= 1 && D >= 1 && D <= YCombLargestDelayFactor);
    static_assert(YGetCombOutputScale(N) > 0.0, "no output scale for this tap count");

public:
    // Feedback scale 1.99 / N and output scale 1 / sqrt(N), each the nearest double.
    static constexpr double FeedbackScale = 1.99 / N;
    static constexpr double OutputScale = YGetCombOutputScale(N);

    const double* Ratios; // N delay ratios
    const double* Gains;  // N tap gains
    double Offsets[N];    // read offset of each tap in ring slots, 1 - MaxDelay .. 0
    int32_t MaxDelay = 0; // delay capacity in ring slots
    double Feedback = 0.0;
    double OutputGain = 1.0;

    // ratios, gains: N values each, which must outlive the object.
    Filter_Comb(const double* ratios, const double* gains);

    // Offsets from the period SampleRate / Frequency, MaxDelay from the rate, Feedback from Character and
    // OutputGain from Gain (dB). Resonance is not used.
    void SetParameters(const Parameters& p) override;

    // Sizes the channel's delay line for MaxDelay (content kept, stretched when the length changes).
    void PrepareChannel(ChannelState& state) override;

    float ProcessSample(ChannelState& state, float x) override;

    // As ProcessSample with the tap sum limited to -100 .. +100 before it is fed back and output.
    float ProcessSampleClamped(ChannelState& state, float x) override;

    // Per-sample loop over the object's own ProcessSampleClamped.
    void ProcessBlock(ChannelState& state, const float* src, float* dst, int32_t length) override;

protected:
    // Value of tap k read at write slot w, widened to double.
    double ReadTap(const YAudioFilters::Vibrato<float>& line, int32_t k, int32_t w) const
    {
        const double p = Offsets[k] + line.MidOffset;
        const int32_t i = static_cast<int32_t>(p);
        return static_cast<double>(line.ReadCubic(i + w, p - i));
    }

    static double ClampTapSum(double s);

    static int32_t Advance(int32_t w, int32_t length) { return w + 1 == length ? 0 : w + 1; }
};

// The same comb fed once per sample: a tap's delay is 3 + ratio x SampleRate / Frequency samples until the
// offset is clamped, at most MaxDelay + 2.
template <int N, int D>
class YGeneralizedFilter::Filter_BComb : public YGeneralizedFilter::Filter_Comb<N, D>
{
public:
    Filter_BComb(const double* ratios, const double* gains);

    float ProcessSample(ChannelState& state, float x) override;
    float ProcessSampleClamped(ChannelState& state, float x) override;
};

// The instances that exist (filter types 90 .. 113 and the combs of the polymorph types).
extern template class YGeneralizedFilter::Filter_Comb<1, 2>;
extern template class YGeneralizedFilter::Filter_Comb<2, 2>;
extern template class YGeneralizedFilter::Filter_Comb<3, 2>;
extern template class YGeneralizedFilter::Filter_Comb<6, 2>;
extern template class YGeneralizedFilter::Filter_Comb<6, 5>;
extern template class YGeneralizedFilter::Filter_Comb<7, 6>;
extern template class YGeneralizedFilter::Filter_Comb<8, 6>;
extern template class YGeneralizedFilter::Filter_Comb<8, 5>;
extern template class YGeneralizedFilter::Filter_Comb<10, 6>;
extern template class YGeneralizedFilter::Filter_Comb<12, 8>;
extern template class YGeneralizedFilter::Filter_Comb<1, 3>;
extern template class YGeneralizedFilter::Filter_Comb<2, 3>;
extern template class YGeneralizedFilter::Filter_Comb<4, 3>;
extern template class YGeneralizedFilter::Filter_BComb<1, 2>;
extern template class YGeneralizedFilter::Filter_BComb<2, 2>;
extern template class YGeneralizedFilter::Filter_BComb<3, 2>;
extern template class YGeneralizedFilter::Filter_BComb<6, 2>;
