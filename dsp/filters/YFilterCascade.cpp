// Butterworth cascade design from the order table, and its block run.
#include "dsp/filters/YFilterCascade.h"

#include "dsp/vector/YVector.h"

#include <cassert>

namespace YAudioFilters
{
const OrderRow OrderTable[10] = {
    {1, {0.7071067812}},
    {2, {1.3065629649, 0.5411961001}},
    {3, {1.9318516526, 0.7071067812, 0.5176380902}},
    {4, {2.5629154477, 0.8999762231, 0.6013448869, 0.5097955791}},
    {5, {3.1962266107, 1.1013446323, 0.7071067812, 0.5611631188, 0.5062325629}},
    {6, {3.8306487878, 1.3065629649, 0.8213398159, 0.6302362070, 0.5411961001, 0.5043144803}},
    {7, {4.4657021352, 1.5138713215, 0.9397929600, 0.7071067812, 0.5905110548, 0.5297264863, 0.5031637883}},
    {8,
     {5.1011486187, 1.7224470982, 1.0606776860, 0.7881546235, 0.6468217834, 0.5669440348, 0.5224986149,
      0.5024192862}},
    {9,
     {5.7368566228, 1.9318516526, 1.1831007916, 0.8717233978, 0.7071067812, 0.6103872944, 0.5516889595,
      0.5176380902, 0.5019099188}},
    {10,
     {6.3727474216, 2.1418287849, 1.3065629649, 0.9569404277, 0.7698845216, 0.6575434999, 0.5864138483,
      0.5411961001, 0.5142075968, 0.5015460992}},
};

void FilterCascade::Design(FilterType type, int order, double frequency, double sampleRate)
{
    assert(order >= 1 && order <= MaxSections);
    order = order < 1 ? 1 : (order > MaxSections ? MaxSections : order);
    const OrderRow& row = OrderTable[order - 1];
    for (int k = 0; k < row.SectionCount; ++k)
    {
        sections[k].Set(type, 0.0, frequency, sampleRate, row.Q[k]);
    }
    sectionCount = row.SectionCount;
}

void FilterCascade::Process(IIRState* states, const float* src, float* dst, int n) const
{
    if (sectionCount <= 0)
    {
        if (src != dst)
        {
            YVector::Move(src, dst, n);
        }
        return;
    }
    for (int k = 0; k < sectionCount; ++k)
    {
        states[k].Process(sections[k], k == 0 ? src : dst, dst, n);
    }
}
} // namespace YAudioFilters
