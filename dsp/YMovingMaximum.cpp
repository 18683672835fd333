// YMovingMaximum: the maximum of the last L samples.
#include "dsp/YMovingMaximum.h"

#include "dsp/YMovingAverage.h"

#include <algorithm>

YMovingMaximum::YMovingMaximum()
{
    SetLength(1.0);
}

void YMovingMaximum::SetLength(double length)
{
    const int32_t n = YRoundWindowLength(length);
    if (n == Length)
    {
        return;
    }
    Position = 0;
    const bool valuesGrow = n > Values.Count;
    Values.Count = n;
    if (valuesGrow)
    {
        Values.Reserve();
    }
    else
    {
        Values.FitCapacity();
    }
    Length = n;
    const bool candidatesGrow = n > Candidates.Count;
    Candidates.Count = n;
    if (candidatesGrow)
    {
        Candidates.Reserve();
    }
    else
    {
        Candidates.FitCapacity();
    }
    std::fill_n(Values.Items, n, 0.0f);
    CandidateHead = 0;
    CandidateCount = 1;
    Candidates.Items[0] = 0;
    BackValue = InitialBackValue;
}
