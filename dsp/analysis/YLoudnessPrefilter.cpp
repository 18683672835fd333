// Design and block run of the loudness pre-filter.
#include "dsp/analysis/YLoudnessPrefilter.h"

#include "dsp/vector/YVector.h"

#include <cmath>

void YLoudnessPrefilter::Prepare(double sampleRate)
{
    // The constants are 2 pi f for the two corner frequencies, so the designs do not depend on how
    // a caller would have rounded 2 pi.
    YAudioFilters::Filter<double>& shelf = Sections[0];
    shelf.type = YAudioFilters::HighShelf;
    shelf.frequency = 1501.5;
    shelf.sampleRate = sampleRate;
    shelf.q = 0.7072;
    const double shelfOmega = 9434.20273873015 / sampleRate;
    shelf.cosW = std::cos(shelfOmega);
    shelf.alpha = std::sin(shelfOmega) / 1.4144;
    shelf.gainDb = 4.0;
    shelf.ComputeBiquad(1.2589254117941673); // 10^(4/40)

    YAudioFilters::Filter<double>& highPass = Sections[1];
    highPass.type = YAudioFilters::HighPass;
    highPass.frequency = 38.05;
    highPass.sampleRate = sampleRate;
    highPass.q = 0.5;
    const double highPassOmega = 239.07520093818323 / sampleRate;
    highPass.cosW = std::cos(highPassOmega);
    highPass.alpha = std::sin(highPassOmega);
    highPass.gainDb = 0.0;
    highPass.ComputeBiquad(1.0);

    // The overall gain correction of the pair sits in the high-pass numerator.
    const double correction = 1.0049859725991726;
    highPass.b0 *= correction;
    highPass.b1 *= correction;
    highPass.b2 *= correction;
}

void YLoudnessPrefilter::Process(YAudioFilters::IIRState* states, const float* src, float* dst, int n) const
{
    const int count = SectionCount < MaxSections ? SectionCount : MaxSections;
    for (int k = 0; k < count; ++k)
    {
        states[k].Process(Sections[k], k == 0 ? src : dst, dst, n);
    }
    if (count <= 0 && src != dst)
    {
        YVector::Copy(src, dst, n);
    }
}

void YLoudnessPrefilter::ResetStates(YAudioFilters::IIRState* states) const
{
    for (int k = 0; k < MaxSections; ++k)
    {
        states[k].Free();
    }
}
