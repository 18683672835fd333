// Tests of the wave shaper: scales per shape, the knee and the curve's end at 1.
#include "dsp/YWaveShaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

TEST(YWaveShaperTest, EveryShapeReachesOneAtOneAndRisesBelow)
{
    for (int shape = -1; shape <= 7; ++shape)
    {
        for (double amount : {0.0, 0.3, 0.8})
        {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " amount " << amount);
            YWaveShaper s;
            s.Prepare(shape, amount);
            // The scale factors multiply to 1 for every shape but the parabola (1 and 0.5).
            if (shape >= 0 && shape <= 6 && shape != 2)
            {
                EXPECT_NEAR(1.0, s.k * s.g, 2e-16);
            }
            EXPECT_NEAR(1.0, s.Evaluate(1.0 - 1e-12), 1e-9);
            EXPECT_EQ(1.0, s.Evaluate(1.0));
            EXPECT_EQ(1.0, s.Evaluate(2.0));
            EXPECT_EQ(1.0, s.Evaluate(std::numeric_limits<double>::quiet_NaN()));
            // Linear with the normaliser below the knee, continuous at it.
            EXPECT_DOUBLE_EQ(0.5 * amount * s.n, s.Evaluate(0.5 * amount));
            EXPECT_NEAR(amount * s.n, s.Evaluate(amount), 1e-12);
            double previous = -1;
            for (double x = 0; x < 1.0; x += 1.0 / 64)
            {
                const double y = s.Evaluate(x);
                EXPECT_GT(y, previous) << x;
                previous = y;
            }
        }
    }
}

TEST(YWaveShaperTest, TanhShapeOfAmountZeroHasItsScales)
{
    YWaveShaper s;
    s.Prepare(4, 0.0);
    EXPECT_DOUBLE_EQ(M_PI, s.k);
    EXPECT_DOUBLE_EQ(1 / M_PI, s.g);
    EXPECT_DOUBLE_EQ(1 / (std::tanh(M_PI) / M_PI), s.n);
    EXPECT_DOUBLE_EQ(std::tanh(M_PI * 0.25) / std::tanh(M_PI), s.Evaluate(0.25));

    // The arc tangent of the saturation stages: curve(u) = atan(2 pi u) / atan(2 pi).
    s.Prepare(6, 0.0);
    EXPECT_NEAR(std::atan(2 * M_PI * 0.4) / std::atan(2 * M_PI), s.Evaluate(0.4), 1e-15);

    // An amount of 1 leaves only the linear part.
    s.Prepare(2, 1.0);
    EXPECT_EQ(0.0, s.g);
    EXPECT_DOUBLE_EQ(0.7, s.Evaluate(0.7));
}

// The run form gives every value the bits Evaluate gives it, for every shape (and an unknown index and an
// unprepared curve), amount and run length, across the knee, the top and a value that is not a number.
TEST(YWaveShaperTest, EvaluatingARunGivesTheBitsOfEachValue)
{
    std::vector<double> values;
    for (int i = 0; i <= 40; ++i)
        values.push_back(i / 32.0);
    values.insert(values.end(),
                  {0.299999, 0.3, 0.300001, 1e-300, 7.0, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()});
    for (int shape = -1; shape <= 7; ++shape)
        for (double amount : {0.0, 0.3, 0.75, 1.0})
        {
            YWaveShaper s;
            if (shape >= 0)
                s.Prepare(shape, amount);
            for (size_t length : {size_t(0), size_t(1), size_t(5), values.size()})
            {
                std::vector<double> run(values.begin(), values.begin() + std::ptrdiff_t(length));
                s.EvaluateEach(run.data(), int(length));
                for (size_t i = 0; i < length; ++i)
                {
                    const double expected = s.Evaluate(values[i]);
                    EXPECT_EQ(0, std::memcmp(&run[i], &expected, sizeof expected))
                        << "shape " << shape << " amount " << amount << " value " << values[i];
                }
            }
        }
}

// The arc tangent shape runs on its own rational form instead of the library's atan: every value stays
// within a few units in the last place of the library's curve, across the knee, the reduction's bounds
// (0.66 and tan(3 pi / 8) of the scaled input) and the top, and a saturation stage's signal (magnitudes of
// a noise up to 1.5) lies more than 120 dB above its difference from the library's curve.
TEST(YWaveShaperTest, ArcTangentShapeStaysOnTheLibrarysCurve)
{
    for (double amount : {0.0, 0.3, 0.5, 0.75, 0.95})
    {
        SCOPED_TRACE(testing::Message() << "amount " << amount);
        YWaveShaper s;
        s.Prepare(6, amount);
        const double libraryN = 1.0 / (s.g * std::atan(s.k * (1.0 - amount)) + amount);
        EXPECT_NEAR(libraryN, s.n, 4e-16 * libraryN);
        std::vector<double> values;
        uint32_t seed = 12345;
        for (int i = 0; i < 4096; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            values.push_back(1.5 * double(seed >> 8) / double(1u << 24));
        }
        for (double u : {0.66, 2.414213562373095})
            for (double d : {-1e-15, 0.0, 1e-15})
                values.push_back(amount + (u + d) / s.k);
        std::vector<double> run = values;
        s.EvaluateEach(run.data(), int(run.size()));
        double signal = 0.0;
        double difference = 0.0;
        double worst = 0.0;
        for (size_t i = 0; i < values.size(); ++i)
        {
            const double v = values[i];
            const double library = v < amount ? v * libraryN
                                   : v < 1.0  ? (s.g * std::atan(s.k * (v - amount)) + amount) * libraryN
                                              : 1.0;
            signal += library * library;
            difference += (run[i] - library) * (run[i] - library);
            worst = std::max(worst, std::fabs(run[i] - library) / library);
        }
        EXPECT_LT(worst, 1e-15);
        EXPECT_LT(10.0 * std::log10(difference / signal + 1e-300), -120.0);
    }
}
