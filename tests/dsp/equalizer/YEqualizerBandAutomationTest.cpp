// Tests of the mapping between equalizer bands and their host parameters.
#include "dsp/equalizer/YEqualizerBandAutomation.h"

#include "text/strings/YString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using A = YEqualizerBandAutomation;

// An index is 7 times the band plus the kind, both from 0, while the label counts bands from 1.
// Index 16 is 2 * 7 + 2 and so "Gain 3"; 41 is the last kind of the sixth band.
TEST(YEqualizerBandAutomationTest, LabelsNameKindAndBand)
{
    const struct
    {
        int index;
        const char* label;
    } cases[] = {{0, "Enable 1"},
                 {6, "Harmonics semitones 1"},
                 {7, "Enable 2"},
                 {16, "Gain 3"},
                 {41, "Harmonics semitones 6"}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(A::GetLabel(c.index) == YString(c.label)) << c.index;
    }
}

TEST(YEqualizerBandAutomationTest, ValuesRoundTripThroughTheBand)
{
    // The stepped kinds use values that lie exactly on a step, since others would come back
    // rounded: 0.125 is one eighth and so type 1.
    const struct
    {
        int kind;
        double v;
    } cases[] = {{0, 1.0}, {1, 0.0}, {1, 1.0}, {1, 0.5}, {2, 0.75}, {3, 0.3}, {5, 0.5}, {6, 1.0}, {4, 0.125}};
    for (const auto& c : cases)
    {
        YEqualizerBase eq;
        A::SetValue(eq, 14 + c.kind, c.v);
        EXPECT_NEAR(A::GetValue(eq, 14 + c.kind), c.v, 1e-12) << c.kind;
    }
    YEqualizerBase eq;
    // Gain runs from -24 to 24, so 0.75 gives -24 + 0.75 * 48 = 12.
    A::SetValue(eq, 14 + 2, 0.75);
    EXPECT_DOUBLE_EQ(eq.bands[2].y, 12.0);
    A::SetValue(eq, 14 + 1, 0.5);
    // The band stores the logarithm of the frequency. Halfway between 20 and 20000 Hz is therefore
    // their geometric mean, about 632 Hz.
    EXPECT_NEAR(std::pow(10.0, eq.bands[2].x), 632.456, 0.001);
}

TEST(YEqualizerBandAutomationTest, TypeRoundsHalfUpAndStopsAtNotch)
{
    // The value is multiplied by 8 and rounded: 0.06 gives 0.48 and type 0, 0.07 gives 0.56 and
    // type 1, and 0.9375 gives 7.5 and type 8. Values outside 0 to 1 are clamped.
    const struct
    {
        double v;
        int type;
    } cases[] = {{0.06, 0}, {0.07, 1}, {0.9375, 8}, {1.0, 8}, {2.0, 8}, {-1.0, 0}};
    for (const auto& c : cases)
    {
        YEqualizerBase eq;
        A::SetValue(eq, 4, c.v);
        EXPECT_EQ(int(eq.bands[0].type), c.type) << c.v;
    }
}

TEST(YEqualizerBandAutomationTest, ParsedNumbersStayInRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Kind 3 runs backwards, so a large number gives 0 and a small one 1. A negative frequency has
    // no logarithm and must still end at 0.
    const struct
    {
        int kind;
        double number, v;
    } cases[] = {{3, 20.0, 0.0},  {3, 0.05, 1.0}, {3, 1000.0, 0.0}, {3, -50.0, 1.0}, {3, nan, 0.0},
                 {2, 100.0, 1.0}, {2, 0.0, 0.5},  {1, 20.0, 0.0},   {1, -5.0, 0.0},  {6, 48.0, 1.0},
                 {5, 0.0, 0.5},   {0, 1.0, 1.0},  {4, 3.0, 0.0}};
    for (const auto& c : cases)
    {
        const double v = A::ParseNumber(c.kind, c.number);
        EXPECT_NEAR(v, c.v, 1e-9) << c.kind << " " << c.number;
    }
    EXPECT_FALSE(A::IsInterpolated(0));
    EXPECT_TRUE(A::IsInterpolated(6));
    EXPECT_FALSE(A::IsInterpolated(4));
    EXPECT_TRUE(A::IsRandomizable(3));
    EXPECT_FALSE(A::IsRandomizable(5));
}
