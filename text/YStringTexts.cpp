// Value texts built on YString: times, percentages and durations.
#include "text/YString.h"

#include <cmath>

YString YGetTimeText(double seconds)
{
    if (std::fabs(seconds) < 1e-20)
        return "0 ms";
    const double milliseconds = seconds * 1000.0;
    const double magnitude = std::fabs(seconds);
    YString text;
    if (magnitude < 0.0001)
        text = YString::FromDouble(milliseconds, 3);
    else if (magnitude < 0.001)
        text = YString::FromDouble(milliseconds, 2);
    else if (magnitude < 0.01)
        text = YString::FromDouble(milliseconds, 1);
    else
    {
        const double whole = std::floor(milliseconds);
        const double rounded = (milliseconds - whole >= 0.5) ? whole + 1.0 : whole;
        // Beyond the 64-bit range the whole number is printed from the double itself.
        text = std::fabs(rounded) < 9.0e18 ? YString::FromInteger(int64_t(rounded)) : YString::FromDouble(rounded, 0);
    }
    text += " ms";
    return text;
}
