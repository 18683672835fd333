// YRepeatedSum: where a double lands after a run of additions of one step, without running them.
#pragma once

#include <cmath>
#include <cstdint>

namespace YRepeatedSum
{
// q after `count` additions of step (q += step, count times, in double precision rounding to nearest),
// bit for bit, in a few operations for each binade q passes through instead of one addition each. Inside
// one binade every sum lies on the same grid, so while q and its sums stay in it each addition adds the
// same rounded step, and m additions are q + m x that step, exactly. Additions near the top of a binade,
// ties (a step exactly half way between grid points), q below 2^-900 (zero included), at or above 2^900,
// negative or not finite, and a step that is negative or not finite take the plain additions. Audio
// thread; inline.
inline double Advance(double q, double step, int64_t count)
{
    // Adding zero changes only a negative zero (to +0), and only at the first addition.
    if (step == 0.0)
        return count > 0 ? q + step : q;
    while (count > 0)
    {
        if (q >= 0x1p-900 && q < 0x1p900 && step >= 0.0 && step < 0x1p900)
        {
            int exponent = 0;
            std::frexp(q, &exponent);
            // q in [top / 2, top): its grid spacing is top x 2^-53.
            const double top = std::ldexp(1.0, exponent);
            const double spacing = std::ldexp(1.0, exponent - 53);
            const double units = step / spacing;
            if (units < 0x1p52)
            {
                const double whole = std::floor(units);
                const double rest = units - whole;
                if (rest != 0.5)
                {
                    const double rounded = (rest > 0.5 ? whole + 1.0 : whole) * spacing;
                    int64_t jumps = count;
                    if (rounded > 0.0)
                    {
                        // Every exact sum q + step stays below top while the rounded sum stays at or below
                        // top - spacing (it is within half a spacing of the exact one).
                        const double room = (top - spacing) - q;
                        const double most = std::floor(room / rounded);
                        if (most < double(count))
                            jumps = int64_t(most);
                        while (jumps > 0 && q + double(jumps) * rounded > top - spacing)
                            --jumps;
                    }
                    if (jumps > 0)
                    {
                        q += double(jumps) * rounded;
                        count -= jumps;
                        continue;
                    }
                }
            }
        }
        q += step;
        --count;
    }
    return q;
}
} // namespace YRepeatedSum
