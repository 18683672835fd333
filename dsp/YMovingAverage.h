// YMovingAverage: the running sum of the last L samples, from which users take a moving mean.
#pragma once

#include "core/containers/YList.h"

#include <cstdint>

// Rounds a window or line length given as a double: truncated toward zero, and 1 for anything below 1,
// NaN or beyond the 32-bit range. Shared by the moving windows.
int32_t YRoundWindowLength(double length);

// Running sum of the last L float samples (L >= 1). The mean of the window is Sum * Factor; users read both
// fields directly. Usable from construction (L = 1). SetLength allocates when the window grows past its
// longest length so far (call it in preparation); Push,
// AddBlock, AddSquares and AddSquaredValue never allocate and may run on the audio thread. Not thread-safe:
// one processing path per object.
class YMovingAverage
{
public:
    int32_t Position = 0; // window slot that the next sample overwrites, 0 .. L-1
    double Sum = 0.0;     // running sum of the window's values
    double Factor = 1.0;  // 1 / L
    YList<float> Window;  // the last L samples; its count is L

    // Window of length 1, sum 0. Throws what the list's growth throws (the storage is then freed).
    YMovingAverage();

    // Sets the window length (see YRoundWindowLength). The same length keeps window, sum and position;
    // another one clears the window to zeros, sum 0, position 0. Allocates only when the window grows
    // beyond the longest length it ever had (shortening keeps the storage).
    void SetLength(double length);

    // Makes the storage hold a window of the given length (see YRoundWindowLength) without changing the
    // current length, values, sum or position, so that a later SetLength up to it allocates nothing.
    // Throws what the list's growth throws (the window is then unchanged).
    void Reserve(double length);

    // Window length L.
    int32_t GetLength() const { return Window.GetCount(); }

    // Zeroes the window, the sum and the position, keeping the length. Allocates nothing: audio thread.
    void Clear();

    // Adds count samples. When count >= L the window becomes the block's last L samples, position 0, and the
    // sum is recomputed in single precision (which also discards the running sum's drift); otherwise every
    // sample is pushed. count <= 0 changes nothing. Audio-thread safe.
    void AddBlock(const float* samples, int32_t count);

    // Adds the squares of count samples (rounded to float), the same way: count >= L makes the window the
    // squares of the block's last L samples with the sum recomputed in single precision and position 0;
    // a shorter block pushes every square. Sum * Factor is then the mean square of the last L samples.
    // count <= 0 changes nothing. Audio-thread safe.
    void AddSquares(const float* samples, int32_t count);

    // Adds v^2 as count new values. count >= L fills the window with float(v^2) and sets the sum to
    // L x v^2 (double), position 0; otherwise each of the count steps takes the oldest value off the sum,
    // stores float(v^2) in its slot and adds the double v^2. count <= 0 changes nothing. Audio-thread safe.
    void AddSquaredValue(double v, int32_t count);

    // Pushes one sample: Sum = (Sum - oldest) + x in double, in that order. Returns the mean Sum * Factor,
    // which rounding can leave slightly negative for non-negative input. Audio-thread safe.
    double Push(float x)
    {
        Step(Window.GetItems(), Window.GetCount(), Sum, Position, x);
        return Sum * Factor;
    }

    // Push for each of count samples in order, the sum and position held in registers for the run:
    // use(i, mean) receives the mean after sample i, and may overwrite samples[i]. Audio-thread safe.
    template <class TUse>
    void PushEach(const float* samples, int32_t count, TUse&& use)
    {
        PushEachWith<false>(samples, count, use);
    }

    // PushEach with each step adding the window's change as one difference, Sum + (x - oldest) (the
    // difference of two floats taken in double), so that one addition per sample lies on the sum's chain
    // instead of two. The sums leave Push's by roundings of the sum's own size (within 2^-52 of the
    // window's largest sum per step); window and position are Push's. Audio-thread safe.
    template <class TUse>
    void PushEachByDifference(const float* samples, int32_t count, TUse&& use)
    {
        PushEachWith<true>(samples, count, use);
    }

    // PushEachByDifference for a run of count samples, writing the mean after sample i to means[i]: the
    // same means, sum, window and position bit for bit. The window's changes of the whole run are taken
    // first, so that only the additions to the sum remain in a chain. count <= 0 changes nothing.
    // Audio-thread safe.
    void MeansByDifference(const float* samples, int32_t count, double* means);

    // MeansByDifference with the sum carried four samples at a time: the running sums of each four
    // differences are taken off the chain and added to the carried sum, so that one addition per four
    // samples lies on it. The sums leave MeansByDifference's by roundings of the sum's own size (within
    // 2^-51 of the window's largest sum per step); window and position are its own bit for bit. count <= 0
    // changes nothing. Audio-thread safe.
    void MeansInFours(const float* samples, int32_t count, double* means);

    YMovingAverage(const YMovingAverage&) = delete;
    YMovingAverage& operator=(const YMovingAverage&) = delete;

private:
    // One push on a window of the given length, with the sum and position passed in.
    static void Step(float* window, int32_t length, double& sum, int32_t& position, float x)
    {
        sum = (sum - (double)window[position]) + (double)x;
        window[position] = x;
        if (++position >= length)
        {
            position = 0;
        }
    }

    // The loop of PushEach (ByDifference false: Step's two additions) and PushEachByDifference, the sum and
    // position held in registers for the run.
    template <bool ByDifference, class TUse>
    void PushEachWith(const float* samples, int32_t count, TUse& use)
    {
        float* window = Window.GetItems();
        const int32_t length = Window.GetCount();
        double sum = Sum;
        int32_t position = Position;
        for (int32_t i = 0; i < count; ++i)
        {
            if constexpr (ByDifference)
            {
                const float x = samples[i];
                sum += double(x) - double(window[position]);
                window[position] = x;
                if (++position >= length)
                {
                    position = 0;
                }
            }
            else
            {
                Step(window, length, sum, position, samples[i]);
            }
            use(i, sum * Factor);
        }
        Sum = sum;
        Position = position;
    }
    // MeansByDifference (InFours false) and MeansInFours.
    template <bool InFours>
    void Means(const float* samples, int32_t count, double* means);
    // AddBlock (the samples) or AddSquares (their squares).
    void Add(const float* samples, int32_t count, bool squares);
    // Sum = the window's values added in single precision, position 0: the end of every whole-window fill.
    void RestartFromWindow();
};
