// Value texts built on YString: times, percentages and durations.
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YString.h"
#include "text/strings/YStringFormatter.h"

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
        text = std::fabs(rounded) < 9.0e18 ? YString::FromInteger(int64_t(rounded))
                                           : YString::FromDouble(rounded, 0);
    }
    text += " ms";
    return text;
}

YString YGetPercentText(double fraction)
{
    YStringFormatter formatter(std::fabs(fraction) < 0.01 ? "{0.2}%" : "{0.1}%");
    formatter.AppendDouble(100.0 * fraction);
    return formatter.GetResult();
}

YString YGetDurationText(int64_t seconds)
{
    int64_t first = 0;
    int64_t second = 0;
    YString format;
    if (seconds >= 86400)
    {
        format = "{0} days, {1} hours";
        first = seconds / 86400;
        second = (seconds % 86400) / 3600;
    }
    else if (seconds >= 3600)
    {
        format = "{0} hours, {1} min";
        first = seconds / 3600;
        second = (seconds % 3600) / 60;
    }
    else
    {
        format = "{0} min, {1} sec";
        first = seconds / 60;
        second = seconds % 60;
    }
    YStringFormatter formatter(YTranslate(format));
    formatter.AppendInteger(first).AppendInteger(second);
    return formatter.GetResult();
}
