// Tests of the filter-type vocabulary: names, parsing, flags, display texts and slope names.
#include "dsp/YFilterType.h"

#include <gtest/gtest.h>

#include <string>

using namespace YAudioFilters;

namespace
{
// The text is built from pointer and count, so a terminating zero inside the bytes would count as
// a character and fail the comparisons below.
std::string Utf8(const YString& text)
{
    const auto bytes = text.ToUTF8(false);
    return std::string(bytes.GetData(), size_t(bytes.GetCount()));
}
} // namespace

TEST(YFilterTypeTest, EveryTypeHasItsNameFlagsAndSlope)
{
    struct Row
    {
        const char* stored;
        const char* display;
        int decibels;
        bool gain, order, q, startsRow;
    };
    // Rows must stand in the numeric order of FilterType, because the loop casts the row index to
    // the type. The last two rows share one stored and one display name and differ in slope and Q,
    // so the name alone does not tell them apart.
    const Row rows[] = {
        {"Peak", "Peak", 0, true, false, true, true},
        {"LowShelf", "Low-shelf", 0, true, false, true, true},
        {"HighShelf", "High-shelf", 0, true, false, true, false},
        {"LowPass", "Low-pass", 12, false, true, true, true},
        {"HighPass", "High-pass", 12, false, true, true, false},
        {"LowPass6", "Low-pass", 6, false, true, false, true},
        {"HighPass6", "High-pass", 6, false, true, false, false},
        {"BandPass", "Band-pass", 0, false, false, true, true},
        {"Notch", "Notch", 0, false, false, true, false},
        {"AllPass", "All-pass", 12, false, true, true, true},
        {"AllPass", "All-pass", 6, false, true, false, false},
    };
    for (uint32_t t = 0; t < 11; ++t)
    {
        const FilterType type = FilterType(t);
        const Row& row = rows[t];
        SCOPED_TRACE(t);
        EXPECT_EQ(row.stored, Utf8(GetFilterTypeName(type)));
        EXPECT_EQ(row.decibels, FilterTypeDecibelsPerOctave(type));
        EXPECT_EQ(row.gain, FilterTypeHasGain(type));
        EXPECT_EQ(row.order, FilterTypeHasOrder(type));
        EXPECT_EQ(row.q, FilterTypeHasQ(type));
        EXPECT_EQ(row.startsRow, FilterTypeStartsSelectorRow(type));
        EXPECT_FALSE(FilterTypeQInPercent(type));
        // A type with 0 decibels shows only its name: neither the 3 stages nor the separator may
        // leave a trace in the text.
        if (row.decibels == 0)
        {
            EXPECT_EQ(row.display, Utf8(GetFilterTypeDisplayText(type, 3, "|")));
        }
    }
    // 11 is the first value after the table. Values outside it must give an empty name and no
    // gain.
    EXPECT_EQ("", Utf8(GetFilterTypeName(FilterType(11))));
    EXPECT_FALSE(FilterTypeHasGain(FilterType(99)));
}

TEST(YFilterTypeTest, ParsingKnowsTheFirstNineNamesIgnoringCase)
{
    // Parsing answers Peak for empty and unknown text. "AllPass" falls under the same answer, so
    // the all-pass types do not survive a trip through name and parser.
    const struct
    {
        const char* text;
        FilterType expected;
    } cases[] = {{"NOTCH", Notch}, {"lowshelf", LowShelf}, {"HighPass6", HighPass6}, {"AllPass", Peak},
                 {"", Peak},       {"Bogus", Peak},        {"BandPass", BandPass},   {"lowpass", LowPass}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, ParseFilterTypeName(YString(c.text))) << c.text;
    }
}

TEST(YFilterTypeTest, DisplayTextsCarryTheSlopeOfTheirStages)
{
    // The number shown is decibels per octave times stages: LowPass with 2 gives 12 * 2 = 24,
    // LowPass6 with 3 gives 6 * 3 = 18. The separator goes between name and bracket as it is, so
    // an empty one leaves them touching.
    const struct
    {
        FilterType type;
        int stages;
        const char* separator;
        const char* expected;
    } cases[] = {
        {Peak, 5, " ", "Peak"},
        {LowPass, 2, " ", "Low-pass (24 dB/oct)"},
        {LowPass6, 3, "<br/>", "Low-pass<br/>(18 dB/oct)"},
        {HighPass, 1, " ", "High-pass (12 dB/oct)"},
        {AllPass6, 1, "", "All-pass(6 dB/oct)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, Utf8(GetFilterTypeDisplayText(c.type, c.stages, YString(c.separator))));
    }
}

TEST(YFilterTypeTest, SlopeNamesRoundTripAndUnknownTextGivesZero)
{
    // The functions trade in slope indices, not decibels: index 0 is 6, index 3 is 36 and index 10
    // is 120.
    for (int i = 0; i <= 10; ++i)
    {
        EXPECT_EQ(i, ParseLowPassSlopeName(GetLowPassSlopeName(i)));
        EXPECT_EQ(i, ParseHighPassSlopeName(GetHighPassSlopeName(i)));
    }
    EXPECT_EQ("LP 6", Utf8(GetLowPassSlopeName(0)));
    EXPECT_EQ("HP 120", Utf8(GetHighPassSlopeName(10)));
    EXPECT_EQ(3, ParseLowPassSlopeName("lp 36"));
    // The prefix must match the parser, even where the number exists in both lists. The 0 for
    // unknown text is also the valid index of the 6 dB slope, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(0, ParseLowPassSlopeName("HP 36"));
    EXPECT_EQ(0, ParseHighPassSlopeName(""));
    EXPECT_EQ("", Utf8(GetLowPassSlopeName(11)));
}
