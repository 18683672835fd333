// YDateTime: Gregorian day numbers, the system clock and the date and time texts.
#include "text/locale/YDateTime.h"

#include "core/YException.h"
#include "text/strings/YStringFormatter.h"
#include "text/strings/YStringScanner.h"

#include <time.h>

namespace
{

// Days before each month, in common and in leap years.
const int16_t kDaysBeforeMonth[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

const int16_t* DaysBeforeMonth(int year)
{
    return kDaysBeforeMonth[YDateTime::IsLeapYear(year) ? 1 : 0];
}

} // namespace

YDateTime::YDateTime(int year, int month, int day, int hour, int minute, int second, int fraction)
    : hour(int8_t(hour))
    , minute(int8_t(minute))
    , second(int8_t(second))
    , fraction(fraction)
    , year(int16_t(year))
    , month(int8_t(month))
    , day(int8_t(day))
{
}

YDateTime YDateTime::GetCurrent()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return YDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec, 0);
}

YDateTime YDateTime::GetCurrentUTC()
{
    const int64_t now = int64_t(time(nullptr));
    int64_t days = now / 86400;
    int64_t seconds = now % 86400;
    if (seconds < 0)
    {
        seconds += 86400;
        --days;
    }
    YDateTime result;
    result.SetDateFromDays(days, 1970);
    result.hour = int8_t(seconds / 3600);
    result.minute = int8_t(seconds / 60 % 60);
    result.second = int8_t(seconds % 60);
    result.fraction = 0;
    return result;
}

bool YDateTime::IsLeapYear(int year)
{
    return (year > 0 && year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t YDateTime::GetDayNumberOfYear(int64_t year)
{
    const int64_t y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}

int YDateTime::GetDayOfYear() const
{
    int m = month;
    if (m > 12)
        m = 12;
    if (m < 1)
        m = 1;
    return DaysBeforeMonth(year)[m - 1] + day - 1;
}

int64_t YDateTime::GetDayNumber() const
{
    return GetDayNumberOfYear(year) + GetDayOfYear();
}

int64_t YDateTime::GetSeconds() const
{
    return GetDayNumber() * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + int64_t(second);
}

int64_t YDateTime::GetMicroseconds() const
{
    const int64_t seconds = int64_t(hour) * 3600 + int64_t(minute) * 60 + int64_t(second);
    return GetDayNumber() * 86400000000ll + seconds * 1000000 + fraction;
}

int YDateTime::Compare(const YDateTime& other) const
{
    const int64_t a = GetMicroseconds();
    const int64_t b = other.GetMicroseconds();
    return a < b ? -1 : (a > b ? 1 : 0);
}

void YDateTime::SetDateFromDayOfYear(int dayOfYear)
{
    const int16_t* before = DaysBeforeMonth(year);
    // The first guess never lies past the right month; it is kept within the table for days of year
    // beyond the end of the year.
    int m = dayOfYear < -30 ? 1 : dayOfYear / 31 + 1;
    if (m > 12)
        m = 12;
    while (m < 12 && before[m] <= dayOfYear)
        ++m;
    month = int8_t(m);
    day = int8_t(dayOfYear + 1 - before[m - 1]);
}

void YDateTime::SetDateFromDayNumber(int64_t dayNumber)
{
    // Estimate the year from the leap days of the years before the rough year n / 365, then correct it:
    // the estimate can lie one year too high, and from year 3016 on, on some 1 January, one year too low.
    const int64_t rough = dayNumber / 365 - 1;
    int64_t estimate = (dayNumber - rough / 4 + rough / 100 - rough / 400) / 365 + 1;
    if (GetDayNumberOfYear(estimate) > dayNumber)
        --estimate;
    else if (GetDayNumberOfYear(estimate + 1) <= dayNumber)
        ++estimate;
    year = int16_t(estimate);
    SetDateFromDayOfYear(int(dayNumber - GetDayNumberOfYear(estimate)));
}

void YDateTime::SetDateFromDays(int64_t days, int baseYear)
{
    SetDateFromDayNumber(GetDayNumberOfYear(baseYear) + days);
}

YString YDateTime::DateToText() const
{
    return YStringFormatter("{0:04}-{1:02}-{2:02}")
        .AppendInteger(year)
        .AppendInteger(month)
        .AppendInteger(day);
}

YString YDateTime::TimeToText(bool withFraction) const
{
    if (!withFraction)
        return YStringFormatter("{0:02}:{1:02}:{2:02}")
            .AppendInteger(hour)
            .AppendInteger(minute)
            .AppendInteger(second);
    return YStringFormatter("{0:02}:{1:02}:{2:02}.{3}")
        .AppendInteger(hour)
        .AppendInteger(minute)
        .AppendInteger(second)
        .AppendInteger(fraction);
}

YString YDateTime::ToText() const
{
    YString text = DateToText();
    text += u' ';
    text += TimeToText(false);
    return text;
}

void YDateTime::DateFromText(const YString& text)
{
    // A piece that is not a number stops the scanner with a 0 in its target; only the values actually
    // handed out are taken, so the rest keeps the defaults.
    int16_t readYear = 1980;
    int8_t readMonth = 1;
    int8_t readDay = 1;
    YStringScanner scanner("{0:04}-{1:02}-{2:02}", text);
    scanner.ReadShort(readYear).ReadByte(readMonth).ReadByte(readDay);
    const int read = scanner.GetReadIndex();
    year = read > 0 ? readYear : int16_t(1980);
    month = read > 1 ? readMonth : int8_t(1);
    day = read > 2 ? readDay : int8_t(1);
}

void YDateTime::TimeFromText(const YString& text)
{
    int8_t parts[3] = {0, 0, 0};
    int32_t readFraction = 0;
    YStringScanner scanner("{0:02}:{1:02}:{2:02}.{3}", text);
    scanner.ReadByte(parts[0]).ReadByte(parts[1]).ReadByte(parts[2]).ReadInt(readFraction);
    const int read = scanner.GetReadIndex();
    hour = read > 0 ? parts[0] : int8_t(0);
    minute = read > 1 ? parts[1] : int8_t(0);
    second = read > 2 ? parts[2] : int8_t(0);
    fraction = read > 3 ? readFraction : 0;
}

void YDateTime::FromText(const YString& text)
{
    YString trimmed = text;
    trimmed.Trim();
    const int blank = trimmed.Find(u' ');
    if (trimmed.IsEmpty() || blank < 0)
        YThrowUntranslated("Invalid datetime format.", YException::CodeGeneral);
    DateFromText(trimmed.Mid(0, blank));
    TimeFromText(trimmed.Mid(blank + 1));
}
