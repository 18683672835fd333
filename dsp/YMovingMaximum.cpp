// YMovingMaximum: the maximum of the last L samples.
#include "dsp/YMovingMaximum.h"

#include "dsp/YMovingAverage.h"

#include <algorithm>

namespace
{

// Count n: growing by the list's growth rule, shrinking (or equal) fitted to the new count.
template <typename T>
void SetCount(YList<T>& list, int32_t n)
{
    if (n > list.GetCount())
    {
        list.GrowTo(n);
    }
    else
    {
        list.Truncate(n);
    }
}

} // namespace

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
    SetCount(Values, n);
    Length = n;
    SetCount(Candidates, n);
    Clear();
}

void YMovingMaximum::Clear()
{
    Position = 0;
    std::fill_n(Values.GetItems(), Length, 0.0f);
    CandidateHead = 0;
    CandidateCount = 1;
    Candidates[0] = 0;
    BackValue = InitialBackValue;
}
