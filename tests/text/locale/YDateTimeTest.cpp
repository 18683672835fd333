// Tests of YDateTime: day numbers against a day-by-day calendar, texts, reading and the clock.
#include "text/locale/YDateTime.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdint>

namespace
{

void ExpectDate(const YDateTime& value, int year, int month, int day)
{
    EXPECT_EQ(value.year, year);
    EXPECT_EQ(value.month, month);
    EXPECT_EQ(value.day, day);
}

struct DayNumberCase
{
    int year, month, day;
    int64_t dayNumber;
};

const DayNumberCase kDayNumberCases[] = {
    {1, 1, 1, 0},         {1600, 2, 29, 584081}, {1900, 3, 1, 693654},
    {1970, 1, 1, 719162}, {1972, 2, 29, 719951}, {2000, 12, 31, 730484},
    {2024, 3, 7, 738951}, {3016, 1, 1, 1101205}, {9999, 12, 31, 3652058},
};

TEST(YDateTimeTest, DayNumbersOfKnownDates)
{
    for (const DayNumberCase& c : kDayNumberCases)
    {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_EQ(YDateTime(c.year, c.month, c.day).GetDayNumber(), c.dayNumber);
        YDateTime value;
        value.SetDateFromDayNumber(c.dayNumber);
        ExpectDate(value, c.year, c.month, c.day);
    }
}

TEST(YDateTimeTest, DayNumbersRoundTripAgainstADayByDayCalendar)
{
    // A naive calendar that steps one day at a time is the reference for every day of years 1-32767.
    auto daysInMonth = [](int year, int month)
    {
        static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    };
    int year = 1;
    int month = 1;
    int day = 1;
    int failures = 0;
    for (int64_t n = 0; year <= 32767 && failures < 5; ++n)
    {
        YDateTime value;
        value.SetDateFromDayNumber(n);
        if (value.year != year || value.month != month || value.day != day ||
            YDateTime(year, month, day).GetDayNumber() != n)
        {
            ADD_FAILURE() << "day number " << n << " is " << year << "-" << month << "-" << day;
            ++failures;
        }
        if (++day > daysInMonth(year, month))
        {
            day = 1;
            if (++month > 12)
            {
                month = 1;
                ++year;
            }
        }
    }
}

TEST(YDateTimeTest, DayOfYearFollowsTheLeapYearRule)
{
    struct Case
    {
        int year, month, day, dayOfYear;
    };
    const Case cases[] = {
        {2000, 3, 1, 60},    {1900, 3, 1, 59},   {2023, 12, 31, 364},
        {2024, 12, 31, 365}, {2024, 13, 1, 335}, // a month above 12 counts as 12
        {2024, 0, 1, 0},                         // a month of 0 or less counts as 1
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dayOfYear);
        EXPECT_EQ(YDateTime(c.year, c.month, c.day).GetDayOfYear(), c.dayOfYear);
        if (c.month >= 1 && c.month <= 12)
        {
            YDateTime value(c.year, 1, 1);
            value.SetDateFromDayOfYear(c.dayOfYear);
            ExpectDate(value, c.year, c.month, c.day);
        }
    }
}

TEST(YDateTimeTest, DaysOfYearOutsideTheYearStayInTheMonthTable)
{
    YDateTime value(2023, 1, 1);
    value.SetDateFromDayOfYear(1000);
    EXPECT_EQ(value.month, 12);
    value.SetDateFromDayOfYear(-100);
    EXPECT_EQ(value.month, 1);
}

TEST(YDateTimeTest, DaysFromABaseYear)
{
    struct Case
    {
        int64_t days;
        int year, month, day;
    };
    const Case cases[] = {{0, 1970, 1, 1}, {365, 1971, 1, 1}, {789, 1972, 2, 29}, {19789, 2024, 3, 7}};
    for (const Case& c : cases)
    {
        YDateTime value;
        value.SetDateFromDays(c.days, 1970);
        ExpectDate(value, c.year, c.month, c.day);
    }
}

TEST(YDateTimeTest, SecondsMicrosecondsAndComparison)
{
    const YDateTime epoch(1970, 1, 1);
    EXPECT_EQ(epoch.GetSeconds(), 719162ll * 86400);
    EXPECT_EQ(epoch.GetMicroseconds(), 719162ll * 86400 * 1000000);

    const YDateTime later(1970, 1, 1, 1, 2, 3, 456789);
    EXPECT_EQ(later.GetSeconds(), 719162ll * 86400 + 3723);
    EXPECT_EQ(later.GetMicroseconds(), (719162ll * 86400 + 3723) * 1000000 + 456789);

    EXPECT_EQ(epoch.Compare(later), -1);
    EXPECT_EQ(later.Compare(epoch), 1);
    EXPECT_EQ(later.Compare(YDateTime(1970, 1, 1, 1, 2, 3, 456789)), 0);
    EXPECT_EQ(later.Compare(YDateTime(1970, 1, 1, 1, 2, 3, 456790)), -1);
    EXPECT_EQ(YDateTime(1969, 12, 31, 23, 59, 59).Compare(epoch), -1);
}

TEST(YDateTimeTest, WritesTexts)
{
    const YDateTime value(2024, 3, 7, 9, 5, 0, 250000);
    EXPECT_EQ(value.DateToText(), YString("2024-03-07"));
    EXPECT_EQ(value.TimeToText(false), YString("09:05:00"));
    EXPECT_EQ(value.TimeToText(true), YString("09:05:00.250000"));
    EXPECT_EQ(value.ToText(), YString("2024-03-07 09:05:00"));
    EXPECT_EQ(YDateTime(5, 1, 1, 0, 0, 0, 5).TimeToText(true), YString("00:00:00.5"));
    EXPECT_EQ(YDateTime(5, 1, 1).DateToText(), YString("0005-01-01"));
    EXPECT_EQ(YDateTime().ToText(), YString("1980-01-01 00:00:00"));
}

struct FromTextCase
{
    const char* text;
    int year, month, day, hour, minute, second, fraction;
};

const FromTextCase kFromTextCases[] = {
    {"2024-03-07 09:05:00.250", 2024, 3, 7, 9, 5, 0, 250},
    {"2024-03-07 09:05:00", 2024, 3, 7, 9, 5, 0, 0},
    {" \r\n\t2024-03-07 09:05:00 \n", 2024, 3, 7, 9, 5, 0, 0},
    {"2024-3-7 9:5:7.000001", 2024, 3, 7, 9, 5, 7, 1},
    {"2024-03-07 x", 2024, 3, 7, 0, 0, 0, 0},
    {"2024-03-07 12:34", 2024, 3, 7, 12, 34, 0, 0},
    {"x 12:00:00", 1980, 1, 1, 12, 0, 0, 0},
    {"2024-xx-07 12:00:00", 2024, 1, 1, 12, 0, 0, 0},
    {"2024/03/07 10:00:00", 2024, 1, 1, 10, 0, 0, 0},
};

TEST(YDateTimeTest, ReadsTexts)
{
    for (const FromTextCase& c : kFromTextCases)
    {
        SCOPED_TRACE(c.text);
        YDateTime value(1, 2, 3, 4, 5, 6, 7);
        value.FromText(YString(c.text));
        ExpectDate(value, c.year, c.month, c.day);
        EXPECT_EQ(value.hour, c.hour);
        EXPECT_EQ(value.minute, c.minute);
        EXPECT_EQ(value.second, c.second);
        EXPECT_EQ(value.fraction, c.fraction);
    }
}

TEST(YDateTimeTest, TextsRoundTrip)
{
    const YDateTime value(1999, 12, 31, 23, 59, 58);
    YDateTime read;
    read.FromText(value.ToText());
    EXPECT_EQ(read.Compare(value), 0);
}

TEST(YDateTimeTest, TextsWithoutABlankThrow)
{
    const char* const texts[] = {"", "   \r\n", "2024-03-07", "2024-03-07\t09:05:00"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        YDateTime value(2001, 2, 3, 4, 5, 6, 7);
        try
        {
            value.FromText(YString(text));
            ADD_FAILURE() << "no exception";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message, YString("Invalid datetime format."));
            EXPECT_EQ(e.code, 0);
        }
        EXPECT_EQ(value.Compare(YDateTime(2001, 2, 3, 4, 5, 6, 7)), 0);
    }
}

// Seconds since 1970 of a broken-down time, as a date value counts them.
int64_t SecondsSince1970(const struct tm& fields)
{
    const YDateTime value(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                          fields.tm_min, fields.tm_sec);
    return value.GetSeconds() - 719162ll * 86400;
}

TEST(YDateTimeTest, ReadsTheSystemClock)
{
    const time_t before = time(nullptr);
    const YDateTime utc = YDateTime::GetCurrentUTC();
    const YDateTime local = YDateTime::GetCurrent();
    const time_t after = time(nullptr);

    EXPECT_GE(utc.GetSeconds() - 719162ll * 86400, int64_t(before));
    EXPECT_LE(utc.GetSeconds() - 719162ll * 86400, int64_t(after));
    EXPECT_EQ(utc.fraction, 0);

    struct tm first = {};
    struct tm last = {};
    localtime_r(&before, &first);
    localtime_r(&after, &last);
    EXPECT_GE(local.GetSeconds() - 719162ll * 86400, SecondsSince1970(first));
    EXPECT_LE(local.GetSeconds() - 719162ll * 86400, SecondsSince1970(last));
    EXPECT_EQ(local.fraction, 0);
}

} // namespace
