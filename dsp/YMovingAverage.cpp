// YMovingAverage: the running sum of the last L samples.
#include "dsp/YMovingAverage.h"

#include "dsp/vector/YVector.h"

#include <emmintrin.h>

#include <algorithm>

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
    // Should the growth throw, the window's destructor frees its storage before the exception passes on.
    SetLength(1.0);
}

void YMovingAverage::SetLength(double length)
{
    const int32_t n = YRoundWindowLength(length);
    if (n == Window.GetCount())
    {
        return;
    }
    if (n > Window.GetCount())
    {
        Window.GrowTo(n);
    }
    else
    {
        // Shortening keeps the storage: a length reached once (in preparation) never allocates again, so
        // an owner may change the length on the audio thread within it.
        Window.TruncateKeepingStorage(n);
    }
    Factor = 1.0 / n;
    Clear();
}

void YMovingAverage::Reserve(double length)
{
    Window.ReserveCapacity(YRoundWindowLength(length));
}

void YMovingAverage::Clear()
{
    Position = 0;
    Sum = 0.0;
    std::fill_n(Window.GetItems(), Window.GetCount(), 0.0f);
}

void YMovingAverage::MeansByDifference(const float* samples, int32_t count, double* means)
{
    Means<false>(samples, count, means);
}

void YMovingAverage::MeansInFours(const float* samples, int32_t count, double* means)
{
    Means<true>(samples, count, means);
}

template <bool InFours>
void YMovingAverage::Means(const float* samples, int32_t count, double* means)
{
    if (count <= 0)
    {
        return;
    }
    float* window = Window.GetItems();
    const int32_t length = Window.GetCount();
    // Sample i displaces the window's slot (Position + i) mod L while i < L, and sample i - L after that.
    const int32_t fromWindow = std::min(count, length);
    const int32_t toEnd = std::min(fromWindow, length - Position);
    // The usual block displaces one piece of the window: the empty pieces are passed over.
    YVector::SubToDouble(samples, window + Position, means, toEnd);
    if (toEnd < fromWindow)
        YVector::SubToDouble(samples + toEnd, window, means + toEnd, fromWindow - toEnd);
    if (fromWindow < count)
        YVector::SubToDouble(samples + fromWindow, samples, means + fromWindow, count - fromWindow);
    // The sums' chain, each mean taken beside it (the multiplication is off the chain), four steps a turn.
    double sum = Sum;
    const double factor = Factor;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        if constexpr (InFours)
        {
            // The four's own running sums, off the chain.
            const double p0 = means[i];
            const double p1 = p0 + means[i + 1];
            const double p2 = p1 + means[i + 2];
            const double p3 = p2 + means[i + 3];
            const double m0 = (sum + p0) * factor;
            const double m1 = (sum + p1) * factor;
            const double m2 = (sum + p2) * factor;
            sum = sum + p3;
            // Stored in pairs, so that a pass reading the means two or four at a time takes them from the
            // stores as they stand (a wide read of several narrow stores waits for them to reach memory).
            _mm_storeu_pd(means + i, _mm_set_pd(m1, m0));
            _mm_storeu_pd(means + i + 2, _mm_set_pd(sum * factor, m2));
        }
        else
        {
            const double s0 = sum + means[i];
            const double s1 = s0 + means[i + 1];
            const double s2 = s1 + means[i + 2];
            sum = s2 + means[i + 3];
            means[i] = s0 * factor;
            means[i + 1] = s1 * factor;
            means[i + 2] = s2 * factor;
            means[i + 3] = sum * factor;
        }
    }
    for (; i < count; ++i)
    {
        sum += means[i];
        means[i] = sum * factor;
    }
    Sum = sum;
    // The run's last L samples (or all of a shorter run) into their slots, in at most two pieces.
    // A run no longer than the window (the usual block) moves the position by less than two lengths: no
    // division.
    const int32_t passed = count - fromWindow;
    const int32_t slot = passed == 0 ? Position : int32_t((int64_t(Position) + passed) % length);
    const float* last = samples + passed;
    const int32_t first = std::min(fromWindow, length - slot);
    std::copy(last, last + first, window + slot);
    if (first < fromWindow)
        std::copy(last + first, last + fromWindow, window);
    const int32_t next = slot + fromWindow; // below two lengths
    Position = next >= length ? next - length : next;
}

void YMovingAverage::AddBlock(const float* samples, int32_t count)
{
    Add(samples, count, false);
}

void YMovingAverage::AddSquares(const float* samples, int32_t count)
{
    Add(samples, count, true);
}

void YMovingAverage::Add(const float* samples, int32_t count, bool squares)
{
    const int32_t length = Window.GetCount();
    if (count <= 0)
    {
        return;
    }
    if (length <= count)
    {
        const float* tail = samples + (count - length);
        if (squares)
        {
            YVector::Sqr(tail, Window.GetItems(), length);
        }
        else
        {
            YVector::Copy(tail, Window.GetItems(), length);
        }
        RestartFromWindow();
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        Push(squares ? samples[i] * samples[i] : samples[i]);
    }
}

void YMovingAverage::AddSquaredValue(double v, int32_t count)
{
    const int32_t length = Window.GetCount();
    const double square = v * v;
    const float stored = static_cast<float>(square);
    float* const window = Window.GetItems();
    if (count <= 0)
    {
        return;
    }
    if (length <= count)
    {
        YVector::Set(stored, window, length);
        Sum = length * square;
        Position = 0;
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        // The running sum takes the exact square; the slot keeps its float rounding, which is what later
        // leaves the sum again.
        Sum = (Sum - (double)window[Position]) + square;
        window[Position] = stored;
        if (++Position >= length)
        {
            Position = 0;
        }
    }
}

void YMovingAverage::RestartFromWindow()
{
    const int32_t length = Window.GetCount();
    const float* const window = Window.GetItems();
    float sum = 0.0f;
    for (int32_t i = 0; i < length; ++i)
    {
        sum += window[i];
    }
    Sum = sum;
    Position = 0;
}
