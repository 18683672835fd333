// Linear stretch of a table in place and cyclic linear or Catmull-Rom resampling.
#include "dsp/YTableResampling.h"

#include <cmath>

namespace
{
// The value at target index i of a stretch with the given ratio, from the values still unchanged.
inline float Interpolated(const float* values, int32_t i, double ratio)
{
    const double p = i * ratio;
    const auto k = int32_t(p);
    const double f = p - k;
    return float((1.0 - f) * values[k] + f * values[k + 1]);
}
} // namespace

void YResizeLinearInPlace(float* values, int32_t from, int32_t to)
{
    if (to < 2 || from == to || from <= 0)
    {
        return;
    }
    if (from == 1)
    {
        for (int32_t i = 1; i < to; ++i)
        {
            values[i] = values[0];
        }
        return;
    }
    const double ratio = double(from - 1) / double(to - 1);
    if (from > to)
    {
        // Squeezing reads ahead of the write position, so it runs upwards.
        for (int32_t i = 1; i <= to - 2; ++i)
        {
            values[i] = Interpolated(values, i, ratio);
        }
        values[to - 1] = values[from - 1];
    }
    else
    {
        // Stretching reads behind the write position, so it runs downwards.
        values[to - 1] = values[from - 1];
        for (int32_t i = to - 2; i >= 1; --i)
        {
            values[i] = Interpolated(values, i, ratio);
        }
    }
}

void YResampleCyclic(const float* source, int32_t sourceLength, float* destination, int32_t count, bool cubic,
                     double step)
{
    const int32_t period = sourceLength;
    for (int32_t i = 0; i < count; ++i)
    {
        const double p = i * step;
        const auto k = int64_t(p);
        const double t = p - double(k);
        const auto at = [&](int64_t index) { return double(source[index % period]); };
        if (!cubic)
        {
            destination[i] = float(t * at(k + 1) + (1.0 - t) * at(k));
            continue;
        }
        const double p0 = at(period - 1 + k);
        const double p1 = at(k);
        const double p2 = at(k + 1);
        const double p3 = at(k + 2);
        const double a = ((p1 - p2) * 3.0 - p0 + p3) * 0.5;
        const double b = (2.0 * p2 + p0) - (5.0 * p1 + p3) * 0.5;
        const double c = (p2 - p0) * 0.5;
        destination[i] = float(((a * t + b) * t + c) * t + p1);
    }
}
