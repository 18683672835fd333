// YAxisRendererPercents: percent marks of a value range.
#include "gui/graphs/YAxisRendererPercents.h"

#include <algorithm>
#include <cmath>

namespace
{
int32_t Percent(double value)
{
    // 0.125 becomes 13 and -0.125 becomes -12. The clamp comes before the cast because int32_t
    // cannot hold the full range of a double.
    return int32_t(std::clamp(std::floor(value * 100.0 + 0.5), -1e6, 1e6));
}
} // namespace

void YAxisRendererPercents::SetRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
    {
        minimum = 0.0;
        maximum = 1.0;
    }
    SetPercentMarks(Percent(minimum), Percent(maximum), 20);
}
