// Filter_Formant: two parallel band-pass resonances imitating a vowel.
#include "dsp/filters/YFilterFormant.h"

#include <algorithm>
#include <cmath>

namespace
{

// -ln 20: the frequency control is measured from 20 Hz.
constexpr double MinusLn20 = -2.995732273553991;

// Samples per chunk of the block path's second-formant buffer.
constexpr int32_t BlockChunk = 256;

void ScaleFeedForward(YAudioFilters::Filter<double>& section, double factor)
{
    section.b0 *= factor;
    section.b1 *= factor;
    section.b2 *= factor;
}

} // namespace

// The exponent of A, E, I and O is log10(9)/3 to within two units in the last place, that of U 1/3; the
// hexadecimal literals pin the exact doubles.
const YGeneralizedFilter::Filter_Formant::Vowel YGeneralizedFilter::Filter_Formant::Vowels[5] = {
    {220.0, 0x1.45b6fb98a8ea8p-2, 0x1.49b26c9b26c9bp+1},                // A: ratio 85/33
    {0x1.6155555555555p+7, 0x1.45b6fb98a8eabp-2, 0x1.becade304d487p+1}, // E: 530/3 Hz, ratio 185/53
    {0x1.0aaaaaaaaaaabp+7, 0x1.45b6fb98a8ea8p-2, 5.0},                  // I: 400/3 Hz
    {100.0, 0x1.45b6fb98a8ea8p-2, 2.9},                                 // O
    {160.0, 0x1.5555555555556p-2, 1.875},                               // U
};

YGeneralizedFilter::Filter_Formant::Filter_Formant(int32_t vowel)
{
    const Vowel& v = Vowels[std::clamp(vowel, 0, 4)];
    BaseFrequency = v.BaseFrequency;
    Exponent = v.Exponent;
    SecondRatio = v.SecondRatio;
    FirstFormant.changeCount = 0;
    SecondFormant.changeCount = 0;
}

void YGeneralizedFilter::Filter_Formant::SetParameters(const Parameters& p)
{
    // Unchanged controls keep the coefficients (and their change counters) instead of recomputing them.
    if (HasDesign && SameParameters(p, Designed))
    {
        return;
    }
    HasDesign = true;
    Designed = p;
    const double c = p.Character;
    const double f1 = std::exp((std::log(p.Frequency) + MinusLn20) * Exponent) * BaseFrequency;
    const double f2 = ((c * 0.4 + 1.0) + (-0.2)) * (f1 * SecondRatio);
    // A band-pass at 0 dB is computed with the amplitude factor 1.0. The second formant climbs above
    // Nyquist at low rates, so both are held below it.
    FirstFormant.Set(YAudioFilters::BandPass, 0.0, HoldBelowNyquist(f1, p.SampleRate), p.SampleRate,
                     p.Resonance);
    SecondFormant.Set(YAudioFilters::BandPass, 0.0, HoldBelowNyquist(f2, p.SampleRate), p.SampleRate,
                      p.Resonance);
    const double peak = std::max(0.7071067811865476, ((p.Resonance - 1.0) / 99.0) * 99.0 + 1.0);
    ScaleFeedForward(FirstFormant, peak);
    ScaleFeedForward(FirstFormant, std::pow(10.0, p.Gain * 0.05));
    ScaleFeedForward(SecondFormant, peak);
}

float YGeneralizedFilter::Filter_Formant::ProcessSample(ChannelState& state, float x)
{
    const double in = x;
    const double a = RunSection(FirstFormant, state.Sections[0], in);
    const double b = RunSection(SecondFormant, state.Sections[1], in);
    return static_cast<float>(a + b);
}

float YGeneralizedFilter::Filter_Formant::ProcessSampleClamped(ChannelState& state, float x)
{
    const double in = x;
    const double a = RunSectionClamped(FirstFormant, state.Sections[0], in);
    const double b = RunSectionClamped(SecondFormant, state.Sections[1], in);
    return static_cast<float>(a + b);
}

void YGeneralizedFilter::Filter_Formant::ProcessBlock(ChannelState& state, const float* src, float* dst,
                                                      int32_t length)
{
    float second[BlockChunk];
    for (int32_t done = 0; done < length; done += BlockChunk)
    {
        const int32_t n = std::min(BlockChunk, length - done);
        // The second formant reads the input before the first may overwrite it (src == dst).
        RunSectionBlock(SecondFormant, state.BlockSections[1], src + done, second, n);
        RunSectionBlock(FirstFormant, state.BlockSections[0], src + done, dst + done, n);
        for (int32_t i = 0; i < n; ++i)
        {
            dst[done + i] += second[i];
        }
    }
}
