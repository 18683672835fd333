// YRepeatedSum: where a double lands after a run of additions of one step, without running them.
#pragma once

#include <bit>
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
            // q in [top / 2, top), where the grid spacing is top x 2^-53: powers of two made from q's
            // exponent field, so that no library call and no division runs.
            const int biased = int(std::bit_cast<uint64_t>(q) >> 52);
            const double top = std::bit_cast<double>(uint64_t(biased + 1) << 52);
            const double spacing = std::bit_cast<double>(uint64_t(biased - 52) << 52);
            const double perSpacing = std::bit_cast<double>(uint64_t(2098 - biased) << 52);
            const double units = step * perSpacing;
            if (units < 0x1p52)
            {
                const double whole = double(int64_t(units));
                const double rest = units - whole;
                if (rest != 0.5)
                {
                    const double rounded = (rest > 0.5 ? whole + 1.0 : whole) * spacing;
                    int64_t jumps = count;
                    // Every exact sum q + step stays below top while the rounded sum stays at or below
                    // top - spacing (it is within half a spacing of the exact one): all the additions where
                    // the last one's does, else as many as the room takes.
                    if (rounded > 0.0 && q + double(count) * rounded > top - spacing)
                    {
                        const double room = (top - spacing) - q;
                        const double most = room / rounded;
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
