// Design, reset and block run of the three-phase all-pass network.
#include "dsp/dynamics/YThreePhaseFilter.h"

#include <cmath>

const YThreePhaseFilter::AllPassRow YThreePhaseFilter::AllPassTable[SectionCount] = {
    {11629.519168, 0.089854}, {13678.52373, 0.282245},  {10391.091572, 0.365443}, {72.411621, 0.289566},
    {14284.124297, 0.186869}, {16529.744963, 0.106929}, {15265.468762, 0.432385}, {222.787805, 0.342432},
};

void YThreePhaseFilter::Design()
{
    // The network's phase relation was fitted at 44100 Hz; it is kept at every rate.
    const double designRate = 44100.0;
    for (int pair = 0; pair < 4; ++pair)
    {
        for (int member = 0; member < 2; ++member)
        {
            const AllPassRow& row = AllPassTable[pair + 4 * member];
            YAudioFilters::Filter<double>& section = Pairs[2 * pair + member];
            section.type = YAudioFilters::AllPass;
            section.frequency = row.Frequency;
            section.sampleRate = designRate;
            section.q = row.Q;
            const double omega = 2.0 * M_PI * row.Frequency / designRate;
            section.cosW = std::cos(omega);
            section.alpha = std::sin(omega) / (2.0 * row.Q);
            section.gainDb = 0.0;
            section.ComputeBiquad(1.0);
        }
    }
}

void YThreePhaseFilter::ResetState(ChannelState& state)
{
    for (YAudioFilters::IIRState& s : state.States)
    {
        s.Free();
    }
}

void YThreePhaseFilter::Process(ChannelState& state, const float* input, float* outputA, float* outputB,
                                int32_t count) const
{
    if (count <= 0)
    {
        return;
    }
    // Chain B (odd sections) first, so that outputA may overwrite the input afterwards.
    for (int member = 1; member >= 0; --member)
    {
        float* output = member == 1 ? outputB : outputA;
        for (int pair = 0; pair < 4; ++pair)
        {
            const int k = 2 * pair + member;
            state.States[k].Process(Pairs[k], pair == 0 ? input : output, output, count);
        }
    }
}
