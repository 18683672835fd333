// Tests of the signal generator's named waveforms and step shapes.
#include "dsp/generator/YSignalGeneratorShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks the shared tables of waveforms and step shapes against values computed here from closed
// formulas. Shapes() hands out the object returned by Get(), and the tests read its arrays by
// shape index: 8192 samples for a waveform, 1024 for a step. Spot values, symmetries within and
// between tables, and the integer sequences behind the last two waveforms are compared. The tests
// change nothing in the tables, so their order does not matter.
const YSignalGeneratorShapes& Shapes()
{
    return YSignalGeneratorShapes::Get();
}
} // namespace

TEST(YSignalGeneratorShapesTest, NamedShapesHoldTheirDefiningValues)
{
    struct Case
    {
        int shape;
        int n;
        double expected;
    };
    // Sample 1024 is an eighth of the period, so sin(pi/4) = sqrt(0.5) enters the values of shapes
    // 6, 7 and 9.
    const double half = std::sqrt(0.5);
    // For shape 7 at sample 512 the angle is pi/8; its multiples 2, 4 and 8 have the sines
    // sqrt(0.5), 1 and 0, which give the three added terms. Shape 11 ramps over 15 samples at its
    // edges: 4088 lies 7 samples before 4095 and so holds 7/15.
    const Case cases[] = {
        {0, 1024, 0.0625},
        {0, 2048, 1.0},
        {0, 4096 + 1024, -0.0625},
        {1, 1024, 0.5},
        {1, 3072, 0.5},
        {1, 6144, -1.0},
        {2, 1024, 0.0625},
        {3, 1024, 0.25},
        {4, 1024, 0.5},
        {5, 0, 0.0},
        {5, 2048, 1.0},
        {5, 6144, -1.0},
        {6, 1024, 0.5 * half + 0.3},
        {7, 512, 0.5 * std::sin(M_PI / 8) + 0.3 * half + 0.1 + 0.0},
        {8, 0, 0.0},
        {8, 8191, 0.0},
        {9, 1024, std::sqrt(half)},
        {10, 2048, 1.0},
        {11, 0, 0.0},
        {11, 15, 1.0},
        {11, 16, 1.0},
        {11, 4088, 7.0 / 15},
        {11, 4096 + 3, -3.0 / 15},
        {11, 8191, 0.0},
        {11, 6000, -1.0},
        {12, 0, 1.0},
        {12, 2048, 1.0},
        {12, 3072, 0.5},
        {12, 6144, -1.0},
        {12, 8191, -1.0},
        {13, 0, 1.0},
        {13, 4096, 0.0},
        {13, 8191, 1.0 - 8191.0 / 4096},
        {14, 0, 38 * 2.0 / 32767 - 1},
        {15, 0, 39906 * 2e-6 - 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.expected, Shapes().GetNamedShape(c.shape)[c.n], 2e-7)
            << "shape " << c.shape << " sample " << c.n;
    }
    // "More harmonics" adds 0.05 sin 8theta + 0.02 sin 16theta to "Harmonics".
    for (int n : {100, 777, 5000})
    {
        const double theta = 2 * M_PI * n / 8192;
        EXPECT_NEAR(0.05 * std::sin(8 * theta) + 0.02 * std::sin(16 * theta),
                    double(Shapes().GetNamedShape(7)[n]) - Shapes().GetNamedShape(6)[n], 1e-6);
    }
}

TEST(YSignalGeneratorShapesTest, OddShapesMirrorTheirFirstHalfNegated)
{
    // Equality is exact, so a second half computed with different rounding would fail. At n = 0 it
    // also forces sample 4096 to be zero.
    for (int shape : {0, 1, 2, 3, 4, 9, 10})
    {
        const float* s = Shapes().GetNamedShape(shape);
        EXPECT_EQ(0.0f, s[0]) << shape;
        for (int n = 0; n < 4096; ++n)
        {
            ASSERT_EQ(s[n], -s[n + 4096]) << "shape " << shape << " sample " << n;
        }
    }
}

TEST(YSignalGeneratorShapesTest, DisharmonicsFadesBothEndsOverTheirFirst1024Samples)
{
    const float* s = Shapes().GetNamedShape(8);
    const auto raw = [](int n)
    {
        const double t = 2 * M_PI * n / 8192;
        return 0.3 * std::sin(t) + 0.2 * std::sin(1.1 * t) + 0.2 * std::sin(1.2 * t) +
               0.2 * std::sin(1.3 * t) + 0.1 * std::sin(1.4 * t);
    };
    // The fade factor is j/1023, so the outermost samples are 0 and the one 1023 samples inside
    // has its full value. Frequencies such as 1.1 complete no whole number of cycles in the
    // period, so unfaded ends would not meet.
    for (int j : {1, 500, 1023})
    {
        EXPECT_NEAR(raw(j) * j / 1023, s[j], 1e-6) << j;
        EXPECT_NEAR(raw(8191 - j) * j / 1023, s[8191 - j], 1e-6) << j;
    }
    EXPECT_NEAR(raw(4000), s[4000], 1e-6);
}

TEST(YSignalGeneratorShapesTest, NoiseAndMessFollowTheirGenerators)
{
    uint32_t x = 0;
    for (int n = 0; n < 8192; ++n)
    {
        // The state advances before the sample is made and wraps modulo 2^32. The first step gives
        // x = 2531011, and x >> 16 = 38.
        x = x * 214013u + 2531011u;
        ASSERT_EQ(float(((x >> 16) & 32767u) * 2.0 / 32767 - 1), Shapes().GetNamedShape(14)[n]) << n;
        // This shape keeps no running state; its value follows from n alone. For n = 0 the
        // remainder is 39906, giving -0.920188.
        const uint32_t v = uint32_t(n) * 1111917978u;
        ASSERT_EQ(float(((v ^ 0xCCDD1122u) % 1000000u) * 2e-6 - 1), Shapes().GetNamedShape(15)[n]) << n;
    }
}

TEST(YSignalGeneratorShapesTest, StepShapesHoldTheirDefiningValues)
{
    struct Case
    {
        int shape;
        int j;
        double expected;
    };
    // With both ends included, 1024 points have none at exactly one half. 511/1023 lies just below
    // it, and a falling shape reaches the same value at j = 512.
    const double mid = 511.0 / 1023;
    const Case cases[] = {
        {0, 0, 1.0},
        {0, 1023, 1.0},
        {1, 0, 0.0},
        {1, 1023, 1.0},
        {2, 0, 1.0},
        {2, 1023, 0.0},
        {3, 511, mid * mid},
        {4, 512, mid * mid},
        {5, 511, std::pow(mid, 4)},
        {7, 511, std::sqrt(mid)},
        {9, 511, std::pow(mid, 0.25)},
        {11, 0, 0.0},
        {11, 1023, 1.0},
        {12, 0, 1.0},
        {13, 0, std::pow(0.5, 8)},
        {15, 511, 0.0},
        {15, 512, 1.0},
        {16, 511, 1.0},
        {16, 512, 0.0},
        {17, 0, 0.0},
        {17, 1023, 0.0},
        {18, 0, 1.0},
        {19, 0, 0.0},
        {20, 0, 1.0},
        {21, 1023, 1.0},
        {21, 511, std::pow(mid, 1.6)},
        {22, 511, (0.8 + 0.2 * mid) * std::pow(2 * mid, 1.6)},
        {22, 1023, 0.0}, // t = 2 reduces to 0
        {23, 341, (0.8 + 0.2 * 341 / 1023) * 1.0},
        {25, 511, std::pow(mid, 0.625)},
        {29, 0, 1.0},
        {29, 1023, 0.0},
        {33, 1023 - 511, std::pow(mid, 0.625)},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.expected, Shapes().GetStepShape(c.shape)[c.j], 1e-6)
            << "step " << c.shape << " j " << c.j;
    }
    // Mirrors and complements.
    for (int j = 0; j < 1024; ++j)
    {
        // Shapes 13 and 14 hold equal samples, 24 is 32 read backwards, and 19 and 20 add up to 1
        // within float rounding.
        ASSERT_EQ(Shapes().GetStepShape(13)[j], Shapes().GetStepShape(14)[j]) << j;
        ASSERT_EQ(Shapes().GetStepShape(24)[j], Shapes().GetStepShape(32)[1023 - j]) << j;
        ASSERT_FLOAT_EQ(1.0f - Shapes().GetStepShape(19)[j], Shapes().GetStepShape(20)[j]) << j;
    }
}

TEST(YSignalGeneratorShapesTest, NamesComeFromTheTablesWithIndexesClamped)
{
    struct Case
    {
        bool step;
        int index;
        const char* name;
    };
    // An index beyond either end takes the nearest name: -4 reads entry 0, 99 reads entry 15 and
    // step 37 reads entry 36.
    const Case cases[] = {
        {false, 0, "Exponential"},     {false, 5, "Sine"},
        {false, 11, "Rectangle"},      {false, 15, "Mess"},
        {false, -4, "Exponential"},    {false, 99, "Mess"},
        {true, 0, "Default"},          {true, 14, "Step right smooth"},
        {true, 25, "Swerve 1"},        {true, 36, "Swerve 4 mirror"},
        {true, 37, "Swerve 4 mirror"},
    };
    for (const Case& c : cases)
    {
        const YString name = c.step ? YSignalGeneratorShapes::GetStepShapeName(c.index)
                                    : YSignalGeneratorShapes::GetNamedShapeName(c.index);
        EXPECT_EQ(YString(c.name), name) << c.index;
    }
}
