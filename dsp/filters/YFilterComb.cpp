// Comb, "BComb" and diffuser filters, their tap tables and the ring sizes they need.
#include "dsp/filters/YFilterComb.h"

#include <algorithm>
#include <cmath>

namespace
{

// Ratios are the nearest doubles to the fractions, gains the doubles of the decimals.
constexpr double Comb1Ratios[] = {1.0};
// Gains pair with ratios by position. Comb 1 and Comb 2 share a single tap at one period and
// differ only in its sign.
constexpr double Comb1Gains[] = {1.0};
constexpr double Comb2Gains[] = {-1.0};
// Shared by Comb 3 and Comb 4, whose gains are exact negatives of each other.
constexpr double Comb34Ratios[] = {2.0 / 3.0, 3.0 / 2.0};
constexpr double Comb3Gains[] = {-1.0, 0.9};
constexpr double Comb4Gains[] = {1.0, -0.9};
constexpr double Comb5Ratios[] = {1.0, 4.0 / 3.0};
constexpr double Comb5Gains[] = {-1.0, 0.9};
constexpr double Comb6Ratios[] = {1.0, 5.0 / 3.0};
constexpr double Comb6Gains[] = {1.0, -0.9};
constexpr double Comb7Ratios[] = {1.0, 4.0 / 3.0, 4.0 / 5.0};
constexpr double Comb7Gains[] = {-1.0, 0.9, -0.8};
// Order matters beyond pairing with the gains: Filter_Comb treats the first tap separately,
// writing it to the ring before it reads the others.
constexpr double Comb8Ratios[] = {1.0, 4.0 / 3.0, 7.0 / 5.0, 11.0 / 7.0, 13.0 / 11.0, 17.0 / 13.0};
constexpr double Comb8Gains[] = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};
constexpr double Diffuser1Ratios[] = {1.0, 7.0 / 5.0, 19.0 / 7.0, 37.0 / 13.0, 59.0 / 17.0, 89.0 / 19.0};
constexpr double Diffuser1Gains[] = {1.0, 0.9, -1.0, -0.9, -0.8, 0.8};
constexpr double Diffuser2Ratios[] = {1.0, 7.0 / 3.0, 17.0 / 7.0, 31.0 / 11.0, 61.0 / 17.0, 83.0 / 19.0};
constexpr double Diffuser2Gains[] = {1.0, -0.9, -1.0, 0.9, -0.8, 0.8};
constexpr double Diffuser3Ratios[] = {1.0,         11.0 / 5.0,  19.0 / 5.0,  37.0 / 11.0,
                                      59.0 / 19.0, 97.0 / 19.0, 101.0 / 23.0};
constexpr double Diffuser3Gains[] = {1.0, 0.9, 1.0, -1.0, -0.9, -1.0, 0.8};
constexpr double Diffuser4Ratios[] = {1.0,         11.0 / 7.0,  23.0 / 11.0, 41.0 / 13.0,
                                      61.0 / 17.0, 83.0 / 19.0, 97.0 / 23.0, 113.0 / 19.0};
constexpr double Diffuser4Gains[] = {1.0, 0.9, 1.0, -1.0, -0.9, -0.8, 0.8, -1.0};
constexpr double Diffuser5Ratios[] = {1.0,         13.0 / 7.0,  29.0 / 11.0,  43.0 / 13.0,
                                      59.0 / 17.0, 89.0 / 19.0, 101.0 / 23.0, 109.0 / 19.0};
constexpr double Diffuser5Gains[] = {-1.0, 1.0, 1.0, 1.0, -1.0, -0.9, 0.9, -1.0};
constexpr double Diffuser6Ratios[] = {1.0,         11.0 / 5.0,  23.0 / 11.0,  31.0 / 13.0,
                                      67.0 / 17.0, 79.0 / 19.0, 107.0 / 23.0, 127.0 / 29.0};
constexpr double Diffuser6Gains[] = {1.0, 0.9, 1.0, -1.0, -0.9, 0.8, -0.8, -1.0};
constexpr double Diffuser7Ratios[] = {1.0,         11.0 / 5.0,   29.0 / 11.0,  41.0 / 11.0,  59.0 / 17.0,
                                      97.0 / 19.0, 109.0 / 27.0, 127.0 / 23.0, 137.0 / 29.0, 149.0 / 31.0};
constexpr double Diffuser7Gains[] = {1.0, -0.9, 1.0, 1.0, -0.9, -0.8, -0.8, 1.0, -0.9, 0.9};
constexpr double Diffuser8Ratios[] = {1.0,          13.0 / 5.0,   31.0 / 13.0,  47.0 / 11.0,
                                      61.0 / 17.0,  79.0 / 19.0,  97.0 / 27.0,  113.0 / 23.0,
                                      127.0 / 29.0, 149.0 / 31.0, 199.0 / 37.0, 211.0 / 31.0};
constexpr double Diffuser8Gains[] = {-1.0, -0.9, -1.0, 1.0, 0.9, -0.8, 0.8, 1.0, -0.9, 0.9, 1.0, -1.0};

// N is deduced from both arrays, so a ratio list and a gain list of different lengths do not
// compile.
template <size_t N>
constexpr YCombTaps Taps(const double (&ratios)[N], const double (&gains)[N])
{
    return {static_cast<int32_t>(N), ratios, gains};
}

// Types 90 .. 97 ("Comb 1" .. "Comb 8") and 106 .. 113 ("Diffuser 1" .. "Diffuser 8").
constexpr YCombTaps CombTables[] = {
    Taps(Comb1Ratios, Comb1Gains),  Taps(Comb1Ratios, Comb2Gains), Taps(Comb34Ratios, Comb3Gains),
    Taps(Comb34Ratios, Comb4Gains), Taps(Comb5Ratios, Comb5Gains), Taps(Comb6Ratios, Comb6Gains),
    Taps(Comb7Ratios, Comb7Gains),  Taps(Comb8Ratios, Comb8Gains),
};
// The position in the array is the type number minus 106, so entries must stay in this order.
constexpr YCombTaps DiffuserTables[] = {
    Taps(Diffuser1Ratios, Diffuser1Gains), Taps(Diffuser2Ratios, Diffuser2Gains),
    Taps(Diffuser3Ratios, Diffuser3Gains), Taps(Diffuser4Ratios, Diffuser4Gains),
    Taps(Diffuser5Ratios, Diffuser5Gains), Taps(Diffuser6Ratios, Diffuser6Gains),
    Taps(Diffuser7Ratios, Diffuser7Gains), Taps(Diffuser8Ratios, Diffuser8Gains),
};

} // namespace

const YCombTaps& YGetCombTaps(int32_t filterType)
{
    if (filterType >= 90 && filterType <= 97)
    {
        return CombTables[filterType - 90];
    }
    if (filterType >= 98 && filterType <= 105)
    {
        // These eight types reuse the comb tables: type 100 gets the same taps as type 92.
        return CombTables[filterType - 98];
    }
    if (filterType >= 106 && filterType <= 113)
    {
        return DiffuserTables[filterType - 106];
    }
    // Any other type number gets the single tap of Comb 1, so the caller always receives a usable
    // table.
    return CombTables[0];
}

// The longest delay in ring slots: 0.05 seconds, the period of 20 Hz, rounded up to whole samples
// and multiplied by the factor. At 48000 Hz with factor 2 that is 2400 * 2 = 4800; at 22050 Hz the
// 1102.5 samples become 1103 before the factor applies.
int32_t YGetCombMaxDelay(double sampleRate, int32_t delayFactor)
{
    const double slots = std::ceil(sampleRate * 0.05);
    // Written so that NaN fails the test; the bound keeps the product inside 32 bits.
    if (!(slots > 0.0) || !(slots * delayFactor < 2147483647.0))
    {
        return 0;
    }
    return static_cast<int32_t>(slots) * delayFactor;
}

// Sized with the largest factor, so the result does not depend on which comb or diffuser runs.
// Where YGetCombMaxDelay gives 0, 5 is still returned.
int32_t YGetCombRingReserve(double sampleRate)
{
    return YGetCombMaxDelay(sampleRate, YCombLargestDelayFactor) + 5;
}

// Only the pointers to the tap tables are kept, so the tables must outlive the filter; the ones
// above have static storage.
template <int N, int D>
YGeneralizedFilter::Filter_Comb<N, D>::Filter_Comb(const double* ratios, const double* gains)
    : Ratios(ratios)
    , Gains(gains)
{
    std::fill_n(Offsets, N, 0.0);
}

// Turns the frequency into one ring offset per tap. At 48000 Hz and 1000 Hz the period is 48, so
// the ratios 2/3 and 3/2 give offsets of about -32 and -72. A frequency of 0 makes the period
// infinite and the offsets end at the lowest value. Gain is in decibels: 20 gives a factor of 10
// before OutputScale.
template <int N, int D>
void YGeneralizedFilter::Filter_Comb<N, D>::SetParameters(const Parameters& p)
{
    const double period = p.SampleRate / p.Frequency;
    MaxDelay = YGetCombMaxDelay(p.SampleRate, D);
    // The farthest a tap may reach back: a MaxDelay of 4800 gives -4799.
    const double lowest = 1.0 - MaxDelay;
    for (int k = 0; k < N; ++k)
    {
        const double offset = -(Ratios[k] * period);
        // NaN gives the lowest offset; a positive one (a negative period) would read unwritten slots.
        Offsets[k] = std::isnan(offset) ? lowest : std::min(std::max(offset, lowest), 0.0);
    }
    // A Character of 0.5 means no feedback; values below it make the feedback negative.
    Feedback = (p.Character + (-0.5)) * FeedbackScale;
    // For one tap the scale is 1.0, which leaves the power's bits unchanged.
    OutputGain = std::pow(10.0, p.Gain * 0.05) * OutputScale;
}

// Depends on MaxDelay, so it has to follow SetParameters, which recomputes it from the sample
// rate.
template <int N, int D>
void YGeneralizedFilter::Filter_Comb<N, D>::PrepareChannel(ChannelState& state)
{
    state.DelayLine.SetDelay(false, false, MaxDelay);
}

// The argument order lets a NaN through: std::min and std::max return their first argument when
// the comparison is false. With the arguments of std::min swapped, a NaN would turn into 100.
template <int N, int D>
double YGeneralizedFilter::Filter_Comb<N, D>::ClampTapSum(double s)
{
    // min first, then max; a NaN passes and shows in the output.
    return std::max(std::min(s, 100.0), -100.0);
}

// Writes two ring slots per input sample: the first from tap 0 alone, the second from the sum of
// all taps. The position therefore moves on by two, where Filter_BComb moves by one. With one tap
// the loop is skipped and both slots get the same value.
template <int N, int D>
float YGeneralizedFilter::Filter_Comb<N, D>::ProcessSample(ChannelState& state, float x)
{
    YAudioFilters::Vibrato<float>& line = state.DelayLine;
    const int32_t length = line.Length;
    if (length < 4)
    {
        return x; // no ring prepared yet
    }
    float* ring = line.Buffer.GetItems();
    int32_t w = line.Position;
    // Tap 0 is read before the slot at w is overwritten.
    double s = ReadTap(line, 0, w) * Gains[0];
    // The feedback product is narrowed to float before x is added, so the addition is done in
    // single precision; adding in double would change the bits.
    ring[w] = static_cast<float>(s * Feedback) + x;
    w = Advance(w, length);
    // The remaining taps are read relative to the advanced position, after the first write.
    for (int k = 1; k < N; ++k)
    {
        s = s + ReadTap(line, k, w) * Gains[k];
    }
    ring[w] = static_cast<float>(Feedback * s) + x;
    line.Position = Advance(w, length);
    // The input passes at unit gain; OutputGain scales the tap sum only.
    return static_cast<float>(s * OutputGain) + x;
}

template <int N, int D>
float YGeneralizedFilter::Filter_Comb<N, D>::ProcessSampleClamped(ChannelState& state, float x)
{
    YAudioFilters::Vibrato<float>& line = state.DelayLine;
    const int32_t length = line.Length;
    if (length < 4)
    {
        return x;
    }
    float* ring = line.Buffer.GetItems();
    int32_t w = line.Position;
    double s = ReadTap(line, 0, w) * Gains[0];
    // This first write uses tap 0 before any limit; only the complete sum is clamped further down.
    ring[w] = static_cast<float>(s * Feedback) + x;
    w = Advance(w, length);
    for (int k = 1; k < N; ++k)
    {
        s = s + ReadTap(line, k, w) * Gains[k];
    }
    // Clamping here covers both the second ring write and the output, so the fed-back part of that
    // slot stays within 100 times the size of Feedback.
    s = ClampTapSum(s);
    ring[w] = static_cast<float>(Feedback * s) + x;
    line.Position = Advance(w, length);
    return static_cast<float>(s * OutputGain) + x;
}

template <int N, int D>
void YGeneralizedFilter::Filter_Comb<N, D>::ProcessBlock(ChannelState& state, const float* src, float* dst,
                                                         int32_t length)
{
    for (int32_t i = 0; i < length; ++i)
    {
        // The call is virtual, so a Filter_BComb handled by this loop runs its own sample step.
        // Samples go one by one because each one writes the ring that later ones read. src may
        // equal dst, as src[i] is read before dst[i] is written.
        dst[i] = this->ProcessSampleClamped(state, src[i]);
    }
}

template <int N, int D>
YGeneralizedFilter::Filter_BComb<N, D>::Filter_BComb(const double* ratios, const double* gains)
    : Filter_Comb<N, D>(ratios, gains)
{
}

// Reads all taps from one position, then writes a single slot and advances by one, so no tap sees
// a partial sum as in Filter_Comb. The this-> prefixes are required, because members of a base
// that depends on template parameters are not found by plain name.
template <int N, int D>
float YGeneralizedFilter::Filter_BComb<N, D>::ProcessSample(ChannelState& state, float x)
{
    YAudioFilters::Vibrato<float>& line = state.DelayLine;
    const int32_t length = line.Length;
    if (length < 4)
    {
        return x;
    }
    const int32_t w = line.Position;
    double s = 0.0;
    for (int k = 0; k < N; ++k)
    {
        s = s + this->ReadTap(line, k, w) * this->Gains[k];
    }
    line.Buffer.GetItems()[w] = static_cast<float>(this->Feedback * s) + x;
    line.Position = this->Advance(w, length);
    return static_cast<float>(s * this->OutputGain) + x;
}

template <int N, int D>
float YGeneralizedFilter::Filter_BComb<N, D>::ProcessSampleClamped(ChannelState& state, float x)
{
    YAudioFilters::Vibrato<float>& line = state.DelayLine;
    const int32_t length = line.Length;
    if (length < 4)
    {
        return x;
    }
    const int32_t w = line.Position;
    double s = 0.0;
    for (int k = 0; k < N; ++k)
    {
        s = s + this->ReadTap(line, k, w) * this->Gains[k];
    }
    // Limits the sum before it reaches the ring, so both the stored feedback and the output use
    // the clamped value.
    s = this->ClampTapSum(s);
    line.Buffer.GetItems()[w] = static_cast<float>(this->Feedback * s) + x;
    line.Position = this->Advance(w, length);
    return static_cast<float>(s * this->OutputGain) + x;
}

// The member definitions live in this source file, so other code can link only against the tap
// counts and delay factors instantiated here; a new combination needs its own line.
template class YGeneralizedFilter::Filter_Comb<1, 2>;
template class YGeneralizedFilter::Filter_Comb<2, 2>;
template class YGeneralizedFilter::Filter_Comb<3, 2>;
template class YGeneralizedFilter::Filter_Comb<6, 2>;
template class YGeneralizedFilter::Filter_Comb<6, 5>;
template class YGeneralizedFilter::Filter_Comb<7, 6>;
template class YGeneralizedFilter::Filter_Comb<8, 6>;
template class YGeneralizedFilter::Filter_Comb<8, 5>;
template class YGeneralizedFilter::Filter_Comb<10, 6>;
// The factor has to exceed the largest ratio in use: Diffuser 8 has twelve taps and reaches
// 211/31, about 6.81 periods, which fits within 8.
template class YGeneralizedFilter::Filter_Comb<12, 8>;
template class YGeneralizedFilter::Filter_Comb<1, 3>;
template class YGeneralizedFilter::Filter_Comb<2, 3>;
template class YGeneralizedFilter::Filter_Comb<4, 3>;
// The tap counts 1, 2, 3 and 6 are those found in CombTables, whose largest ratio, 5/3, stays
// below the factor 2.
template class YGeneralizedFilter::Filter_BComb<1, 2>;
template class YGeneralizedFilter::Filter_BComb<2, 2>;
template class YGeneralizedFilter::Filter_BComb<3, 2>;
template class YGeneralizedFilter::Filter_BComb<6, 2>;
