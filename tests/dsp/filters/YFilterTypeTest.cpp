// Tests of the filter-type vocabulary: names, parsing, flags, display texts and slope names.
#include "dsp/filters/YFilterType.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace YAudioFilters;

namespace
{
// Pins the filter-type vocabulary with tables of expected values: numbers, stored and display
// names, property flags, parsing and slope names, along with the fallback for input outside the
// vocabulary, such as an empty name, a false flag, Peak or slope index 0. Names come back as
// YString, so Utf8 copies them by byte count into a std::string that the checks can compare and
// print.
std::string Utf8(const YString& text)
{
    const auto bytes = text.ToUTF8(false);
    return std::string(bytes.GetData(), size_t(bytes.GetCount()));
}
} // namespace

TEST(YFilterTypeTest, EveryTypeHasItsNumberAndNames)
{
    // The section numbers the filter factory builds with, the stored and display names and the slope of
    // one order in dB per octave.
    struct Entry
    {
        FilterType type;
        uint32_t number;
        const char* stored;
        const char* display;
        int decibelsPerOrder;
    };
    // AllPass and AllPass6 share both names, so only the slope, 12 against 6, tells them apart in
    // a display text.
    const Entry entries[] = {
        {Peak, 0, "Peak", "Peak", 0},
        {LowShelf, 1, "LowShelf", "Low-shelf", 0},
        {HighShelf, 2, "HighShelf", "High-shelf", 0},
        {LowPass, 3, "LowPass", "Low-pass", 12},
        {HighPass, 4, "HighPass", "High-pass", 12},
        {LowPass6, 5, "LowPass6", "Low-pass", 6},
        {HighPass6, 6, "HighPass6", "High-pass", 6},
        {BandPass, 7, "BandPass", "Band-pass", 0},
        {Notch, 8, "Notch", "Notch", 0},
        {AllPass, 9, "AllPass", "All-pass", 12},
        {AllPass6, 10, "AllPass", "All-pass", 6},
    };
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(uint32_t(e.type), e.number);
        EXPECT_EQ(Utf8(GetFilterTypeName(e.type)), e.stored);
        EXPECT_EQ(FilterTypeDecibelsPerOctave(e.type), e.decibelsPerOrder);
        // Three orders of a 12 dB type give "|(36 dB/oct)"; a type without a slope gets no
        // separator either.
        const std::string slope =
            e.decibelsPerOrder == 0 ? "" : "|(" + std::to_string(3 * e.decibelsPerOrder) + " dB/oct)";
        EXPECT_EQ(Utf8(GetFilterTypeDisplayText(e.type, 3, "|")), e.display + slope);
    }
    EXPECT_EQ("", Utf8(GetFilterTypeName(FilterType(11))));
}

TEST(YFilterTypeTest, PropertiesFollowTheKindOfSection)
{
    const std::set<uint32_t> withGain = {Peak, LowShelf, HighShelf};
    const std::set<uint32_t> withOrder = {LowPass, HighPass, LowPass6, HighPass6, AllPass, AllPass6};
    const std::set<uint32_t> firstOrder = {LowPass6, HighPass6, AllPass6};
    // The selector lays the buttons out in pairs: the shelves, the passes, the 6 dB types, band-pass and
    // notch, the all-passes; the peak stands alone.
    const std::set<uint32_t> rowStarts = {Peak, LowShelf, LowPass, LowPass6, BandPass, AllPass};
    // Runs two past the last type, 10, so 11 and 12 show that a value outside the vocabulary
    // answers false to every flag and has no slope.
    for (uint32_t t = 0; t < 13; ++t)
    {
        SCOPED_TRACE(t);
        const FilterType type = FilterType(t);
        const bool known = t <= 10;
        EXPECT_EQ(FilterTypeHasGain(type), withGain.count(t) == 1);
        EXPECT_EQ(FilterTypeHasOrder(type), withOrder.count(t) == 1);
        EXPECT_EQ(FilterTypeHasQ(type), known && firstOrder.count(t) == 0);
        EXPECT_EQ(FilterTypeStartsSelectorRow(type), rowStarts.count(t) == 1);
        // Only the types with an order have a slope.
        EXPECT_EQ(FilterTypeDecibelsPerOctave(type) != 0, withOrder.count(t) == 1);
        EXPECT_FALSE(FilterTypeQInPercent(type));
    }
}

TEST(YFilterTypeTest, ParsingKnowsTheFirstNineNamesIgnoringCase)
{
    // Peak is also the answer for text that is not recognised, so the result alone does not tell
    // "Bogus" from a real "Peak". The all-pass is number 9, past the nine names that parse, and
    // falls back the same way.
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
    // The stages multiply the slope of one order: 2 x 12 = 24 and 3 x 6 = 18. The separator goes
    // in as it stands, so an empty one leaves no gap before the bracket.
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
    for (int i = 0; i <= 10; ++i)
    {
        EXPECT_EQ(i, ParseLowPassSlopeName(GetLowPassSlopeName(i)));
        EXPECT_EQ(i, ParseHighPassSlopeName(GetHighPassSlopeName(i)));
    }
    EXPECT_EQ("LP 6", Utf8(GetLowPassSlopeName(0)));
    EXPECT_EQ("HP 120", Utf8(GetHighPassSlopeName(10)));
    EXPECT_EQ(3, ParseLowPassSlopeName("lp 36"));
    // Zero is both the index of "LP 6" and the answer for text that does not match, here a name of
    // the other kind.
    EXPECT_EQ(0, ParseLowPassSlopeName("HP 36"));
    EXPECT_EQ(0, ParseHighPassSlopeName(""));
    EXPECT_EQ("", Utf8(GetLowPassSlopeName(11)));
}
