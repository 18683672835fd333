// YMovingAverage: the running sum of the last L samples.
#include "dsp/YMovingAverage.h"

#include <algorithm>
#include <cstring>

int32_t YRoundWindowLength(double length)
{
    // The comparisons are written so that NaN fails them and falls to 1.
    if (!(length >= 1.0) || !(length < 2147483648.0))
    {
        return 1;
    }
    return static_cast<int32_t>(length);
}

YMovingAverage::YMovingAverage()
{
    try
    {
        SetLength(1.0);
    }
    catch (...)
    {
        Window.Clear(false, true);
        throw;
    }
}

void YMovingAverage::SetLength(double length)
{
    const int32_t n = YRoundWindowLength(length);
    if (n == Window.Count)
    {
        return;
    }
    const bool grows = n > Window.Count;
    Window.Count = n;
    if (grows)
    {
        Window.Reserve();
    }
    else
    {
        Window.FitCapacity();
    }
    Factor = 1.0 / n;
    Position = 0;
    Sum = 0.0;
    std::fill_n(Window.Items, n, 0.0f);
}

void YMovingAverage::AddBlock(const float* samples, int32_t count)
{
    const int32_t length = Window.Count;
    if (count <= 0)
    {
        return;
    }
    if (length <= count)
    {
        std::memcpy(Window.Items, samples + (count - length), sizeof(float) * static_cast<size_t>(length));
        float sum = 0.0f;
        for (int32_t i = 0; i < length; ++i)
        {
            sum += Window.Items[i];
        }
        Sum = sum;
        Position = 0;
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        Push(samples[i]);
    }
}
