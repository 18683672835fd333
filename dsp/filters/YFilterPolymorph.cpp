// Polymorph filters: structures drawn by a small random generator seeded from the character control.
#include "dsp/filters/YFilterPolymorph.h"

#include <algorithm>
#include <cmath>

namespace
{

// Frequency multipliers of the fixed random peaks: decimal constants, not exact thirds.
constexpr double TwoThirds = 0.66666666;
constexpr double OneThird = 0.33333333;

// Delay ratios a comb tap can draw, each the nearest double to the fraction.
constexpr double TapRatioTable[8] = {1.0,       3.0 / 2.0,  2.0 / 3.0,  5.0 / 3.0,
                                     7.0 / 5.0, 11.0 / 7.0, 13.0 / 7.0, 13.0 / 11.0};

// The comb seed: the character scaled by 32767 and then by k (0.25 for four taps, 0.5 for two).
double CombSeedValue(double character, int n)
{
    const double scaled = character * 32767.0;
    // Character 0.5 scales to 16383.5, so the seed becomes 4095 for four taps, 8191 for two and
    // 16383 for one. With one tap the comb therefore starts from the cascade's own seed.
    return n == 4 ? scaled * 0.25 : n == 2 ? scaled * 0.5 : scaled;
}

} // namespace

uint32_t YGeneralizedFilter::Filter_Polymorph::Seed(double value)
{
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(value))
    {
        return 0;
    }
    const double pinned = std::clamp(value, -2147483648.0, 2147483647.0);
    // The signed step is needed because converting a negative double straight to unsigned is
    // undefined; -1.5 becomes -1, then 4294967295.
    return static_cast<uint32_t>(static_cast<int32_t>(pinned));
}

void YGeneralizedFilter::Filter_Polymorph::AddSection(YAudioFilters::FilterType type, double gainDb,
                                                      double frequency, double sampleRate, double q)
{
    Sections[SectionCount].Set(type, gainDb, frequency, sampleRate, q);
    // The count is both the cascade's length and the next free slot, and stage 4 passes it on as
    // the start of its series.
    ++SectionCount;
}

void YGeneralizedFilter::Filter_Polymorph::SetParameters(const Parameters& p)
{
    // The structure is a function of p alone: unchanged controls keep it without drawing again.
    if (KeepsDesign(p))
    {
        return;
    }
    BuildStructure(p);
}

// All stages share one generator, and some branches take extra draws. Adding, removing or
// reordering a draw changes everything after it for the same Character.
void YGeneralizedFilter::Filter_Polymorph::BuildStructure(const Parameters& p)
{
    const double F = p.Frequency;
    const double R = p.SampleRate;
    const double Q = p.Resonance;
    const double G = p.Gain;
    SectionCount = 0;
    Generator random{Seed(p.Character * 32767.0)};

    // Stage 1: the low-pass core.
    const int32_t core = random.Draw() & 7;
    switch (core)
    {
    case 1:
        AddSection(YAudioFilters::LowPass, 0.0, F, R, Q);
        break;
    case 2:
        // The cap keeps the doubled frequency below half the sample rate: 15000 Hz at 48000
        // becomes 23995.2, not 30000.
        AddSection(YAudioFilters::LowPass, 0.0, std::min(2.0 * F, 0.4999 * R), R, Q);
        break;
    case 3:
    {
        const double up = UpFactor(random.Draw());
        AddSection(YAudioFilters::LowPass, 0.0, std::min(up * F, 0.4999 * R), R, Q);
        break;
    }
    case 4:
        AddSection(YAudioFilters::LowPass6, 0.0, F, R, 0.7071067811865476);
        break;
    case 5:
    case 6:
    case 7:
        DesignSections(YAudioFilters::LowPass, core - 4, F, R, Q, 0.0);
        break;
    default:
        break;
    }

    // Stage 2: the high-pass; only the drawn one has a 20 Hz floor.
    switch (random.Draw() & 7)
    {
    case 0:
    {
        const double up = UpFactor(random.Draw());
        AddSection(YAudioFilters::HighPass, 0.0, std::max(20.0, F / up), R, Q);
        break;
    }
    case 1:
        AddSection(YAudioFilters::HighPass, 0.0, 0.5 * F, R, Q);
        break;
    case 2:
        AddSection(YAudioFilters::HighPass6, 0.0, 0.5 * F, R, Q);
        break;
    case 3:
        AddSection(YAudioFilters::HighPass, 0.0, 0.25 * F, R, Q);
        break;
    // Draws 4 to 7 add no high-pass.
    default:
        break;
    }

    // Stage 3: random peaks. Each draws its gain first; the free peak then draws its place below F.
    auto fixedPeak = [&](double multiplier)
    {
        const double gain = SignedUnit(random.Draw()) * G;
        AddSection(YAudioFilters::Peak, gain, multiplier * F, R, Q);
    };
    auto freePeak = [&]()
    {
        // Gain and place are drawn in separate statements because the evaluation order of call
        // arguments is unspecified, which could swap the two draws.
        const double gain = SignedUnit(random.Draw()) * G;
        const double up = UpFactor(random.Draw());
        AddSection(YAudioFilters::Peak, gain, F / up, R, Q);
    };
    // Draw 2 gives four peaks, 3 gives three, 4 gives two, 0 none, and the others one.
    switch (random.Draw() & 7)
    {
    case 2:
        fixedPeak(TwoThirds);
        fixedPeak(0.5);
        fixedPeak(OneThird);
        freePeak();
        break;
    case 3:
        fixedPeak(0.5);
        fixedPeak(OneThird);
        freePeak();
        break;
    case 4:
        fixedPeak(OneThird);
        freePeak();
        break;
    case 1:
    case 5:
    case 6:
    case 7:
        freePeak();
        break;
    default:
        break;
    }

    // Stage 4: the finish.
    const int32_t finish = random.Draw() & 3;
    if (finish == 3)
    {
        AddSection(YAudioFilters::Peak, G, F, R, Q);
    }
    else if (finish != 0)
    {
        const double up = UpFactor(random.Draw());
        // Runs from 1.0 down to about 0.7 and multiplies the gain from peak to peak: at 0.7, a 10
        // dB peak is followed by 7 dB and then 4.9 dB.
        const double step = (random.Draw() * 3.051850947599719e-05) * (-0.3) + 1.0;
        if (finish == 1)
        {
            AddOctavePeaks(SectionCount, F / up, R, Q, G, step);
        }
        else
        {
            // Multiples follow the section index: with two sections already placed, the first peak
            // sits at F / up and the next at four times that, unless the limit is reached.
            AddHarmonicPeaks(SectionCount, F / up, R, Q, G, step);
        }
    }
}

template <int N>
YGeneralizedFilter::Filter_PolymorphComb<N>::Filter_PolymorphComb()
    : Comb(TapRatios, TapGains)
{
}

template <int N>
void YGeneralizedFilter::Filter_PolymorphComb<N>::SetParameters(const Parameters& p)
{
    if (KeepsDesign(p))
    {
        return;
    }
    BuildStructure(p);
    Generator random{Seed(CombSeedValue(p.Character, N))};
    // One spread of about 0.5 to 1.5 scales all the taps, so a ratio of 1.5 can reach 2.25. Ratios
    // are drawn independently and may repeat.
    const double spread = SignedUnit(random.Draw()) * 0.5 + 1.0;
    for (int i = 0; i < N; ++i)
    {
        TapRatios[i] = TapRatioTable[random.Draw() & 7] * spread;
        TapGains[i] = SignedUnit(random.Draw());
    }
    // The changes go into a copy, leaving the caller's controls as they were.
    Parameters comb = p;
    switch (random.Draw() & 3)
    {
    case 3:
        comb.Frequency = std::max(20.0, Unit(random.Draw()) * p.Frequency);
        break;
    case 2:
        comb.Frequency = std::max(20.0, 0.5 * p.Frequency);
        break;
    case 1:
        comb.Frequency = std::max(20.0, 0.25 * p.Frequency);
        break;
    default:
        break; // the frequency itself, without the floor
    }
    comb.Gain = 0.0;
    comb.Character = Unit(random.Draw());
    // Runs last, once the tap arrays the comb points at hold their new values.
    Comb.SetParameters(comb);
}

template <int N>
void YGeneralizedFilter::Filter_PolymorphComb<N>::PrepareChannel(ChannelState& state)
{
    Comb.PrepareChannel(state);
}

template <int N>
float YGeneralizedFilter::Filter_PolymorphComb<N>::ProcessSample(ChannelState& state, float x)
{
    // The qualified call runs the cascade alone; an unqualified one would dispatch back here and
    // recurse.
    return Filter_Multi::ProcessSample(state, Comb.ProcessSample(state, x));
}

template <int N>
float YGeneralizedFilter::Filter_PolymorphComb<N>::ProcessSampleClamped(ChannelState& state, float x)
{
    return Filter_Multi::ProcessSampleClamped(state, Comb.ProcessSampleClamped(state, x));
}

template <int N>
void YGeneralizedFilter::Filter_PolymorphComb<N>::ProcessBlock(ChannelState& state, const float* src,
                                                               float* dst, int32_t length)
{
    for (int32_t i = 0; i < length; ++i)
    {
        dst[i] = ProcessSampleClamped(state, src[i]);
    }
}

// These match the extern declarations in the header, so a new tap count needs a line in both
// places, and CombSeedValue scales only for 2 and 4.
template class YGeneralizedFilter::Filter_PolymorphComb<1>;
template class YGeneralizedFilter::Filter_PolymorphComb<2>;
template class YGeneralizedFilter::Filter_PolymorphComb<4>;
