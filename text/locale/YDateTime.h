// YDateTime: the framework's calendar value, a Gregorian date and a time of day with microseconds.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// A plain value: a time part {hour, minute, second, fraction} and a date part {year, month, day}, each
// also handled alone. Day numbers count days from 1 January of year 1 (day 0) in the Gregorian calendar,
// also before its introduction. Texts are "2024-03-07 09:05:00" (year-month-day hours:minutes:seconds),
// written and read with the formatter's placeholder language. Fields are not checked: a value read from
// outside may hold any numbers, and the operations stay within their tables whatever they hold.
// No operation allocates except the text conversions.
class YDateTime
{
public:
    // 1980-01-01 00:00:00, fraction 0: the value of a date or time that could not be read.
    YDateTime() = default;
    YDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int fraction = 0);

    int8_t hour = 0;      // 0-23
    int8_t minute = 0;    // 0-59
    int8_t second = 0;    // 0-59
    int32_t fraction = 0; // microseconds, 0-999999
    int16_t year = 1980;  // Gregorian year, 1 and up
    int8_t month = 1;     // 1-12
    int8_t day = 1;       // 1-31

    // The current local date and time (the C library's clock and local-time conversion); fraction 0.
    static YDateTime GetCurrent();
    // The current UTC date and time from the seconds since 1970-01-01; fraction 0.
    static YDateTime GetCurrentUTC();

    // True for a year above 0 divisible by 4 and not by 100, and for a year divisible by 400.
    static bool IsLeapYear(int year);
    // Day number of 1 January of `year`: 365 (y - 1) + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400.
    static int64_t GetDayNumberOfYear(int64_t year);

    // Day number of the date (the fraction and the time are ignored).
    int64_t GetDayNumber() const;
    // Day number x 86400 + the seconds of the day (the fraction is ignored).
    int64_t GetSeconds() const;
    // Day number x 86400000000 + the seconds of the day x 1000000 + the fraction.
    int64_t GetMicroseconds() const;
    // -1, 0 or 1 by comparing GetMicroseconds of both.
    int Compare(const YDateTime& other) const;

    // 0-based day of the date's year: the days before the month (a month above 12 counts as 12, one of
    // 0 or less as 1) + day - 1.
    int GetDayOfYear() const;
    // Sets month and day of the date's year from a 0-based day of year (365 is 31 December of a leap
    // year; values outside the year give a day outside the month's range).
    void SetDateFromDayOfYear(int dayOfYear);
    // Sets year, month and day from a day number.
    void SetDateFromDayNumber(int64_t dayNumber);
    // Sets the date that lies `days` days after 1 January of `baseYear`.
    void SetDateFromDays(int64_t days, int baseYear);

    // "{0:04}-{1:02}-{2:02}" with year, month and day: 2024-03-07.
    YString DateToText() const;
    // "{0:02}:{1:02}:{2:02}" with hour, minute and second, followed by ".{3}" with the fraction as a plain
    // integer when asked: 09:05:00 or 09:05:00.250000 (5 microseconds end in .5).
    YString TimeToText(bool withFraction) const;
    // DateToText, one blank, TimeToText without fraction: 2024-03-07 09:05:00.
    YString ToText() const;

    // Reads the date from "{0:04}-{1:02}-{2:02}" (YStringScanner): the values read before the first
    // mismatch or non-number are taken, the others become those of 1980-01-01.
    void DateFromText(const YString& text);
    // Reads the time from "{0:02}:{1:02}:{2:02}.{3}" in the same way, the others becoming 00:00:00.0 (the
    // digits after the point are the fraction as a plain integer: .250 gives 250).
    void TimeFromText(const YString& text);
    // Reads "date time" (surrounding blanks trimmed, split at the first blank): DateFromText of the part
    // before it and TimeFromText of the rest. Throws YException "Invalid datetime format." (untranslated,
    // code 0) for a text that is empty after trimming or has no blank; the value is then unchanged.
    void FromText(const YString& text);
};
