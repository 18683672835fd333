// Tests of the vector resamplers' and segment fills' own values.
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/YVectorRoutinesTestSupport.h"

#include <gtest/gtest.h>

TEST(YVectorRoutinesTest, ResamplersInterpolateHoldAndExtrapolate)
{
    // Samples 0, 0, 1, 1 around index 1 (the array starts one element before index 0).
    const float rising[] = {0, 0, 0, 1, 1};
    float out[3] = {};
    double position = 1.5, step = 1.0;
    YVectorRoutines::AudioInterpolate(&position, &step, 1, rising + 1, out, 10);
    EXPECT_EQ(0.5f, out[0]);
    // Whole-number positions give the samples themselves.
    const float wavy[] = {0.3f, -0.7f, 0.9f, 0.1f, -0.4f, 0.6f, 0.2f};
    position = 1.0;
    YVectorRoutines::AudioInterpolate(&position, &step, 3, wavy + 1, out, 10);
    EXPECT_EQ(0.9f, out[0]);
    EXPECT_EQ(0.1f, out[1]);
    EXPECT_EQ(-0.4f, out[2]);
    EXPECT_EQ(1.0, position); // not advanced

    const int16_t ramp[] = {0, 0, 16384, 32767, 0};
    position = 0.25;
    YVectorRoutines::AudioInterpolate16Linear(&position, &step, 1, ramp + 1, out, 10);
    EXPECT_EQ(0.125f, out[0]);
    // Past the last index the index is held and the line goes on: f = 1.5 at index 0.
    position = 1.5;
    YVectorRoutines::AudioInterpolate16Linear(&position, &step, 1, ramp + 1, out, 0);
    EXPECT_EQ(0.75f, out[0]);
    const int16_t steps[] = {0, 0, 32767, 32767, 0};
    position = 0.5;
    YVectorRoutines::AudioInterpolate16(&position, &step, 1, steps + 1, out, 10);
    EXPECT_FLOAT_EQ(0.5f * 32767 / 32768, out[0]);
}

TEST(YVectorRoutinesTest, ResamplersWithPositionsOutsideTheIntegerRangeWriteNothing)
{
    const float source[] = {0, 1, 2, 3, 4, 5};
    const double cases[][2] = {
        {NaN, 1.0}, {Inf, 1.0},  {0.5, NaN},          {0.5, Inf},
        {3e9, 1.0}, {-3e9, 1.0}, {2147483647.0, 1.0}, {0.5, 1e300},
    };
    for (const auto& c : cases)
    {
        float out[3] = {-9, -9, -9};
        YVectorRoutines::AudioInterpolate(&c[0], &c[1], 3, source + 1, out, 1);
        YVectorRoutines::Portable::AudioInterpolate(&c[0], &c[1], 3, source + 1, out, 1);
        for (float x : out)
        {
            EXPECT_EQ(-9.0f, x) << c[0] << " step " << c[1];
        }
    } // Near the end of the range, but inside it: the index is held and every output written.
    const double near = 2147483000.0, half = 0.5;
    float out[3] = {-9, -9, -9};
    YVectorRoutines::AudioInterpolate(&near, &half, 3, source + 1, out, 1);
    for (float x : out)
    {
        EXPECT_NE(-9.0f, x);
    }
}

TEST(YVectorRoutinesTest, SegmentFillsEvaluateTheirCurvesAlongTheSteps)
{
    const double square[] = {1, 0, 0};
    const double x0 = -1, dx = 0.5;
    double d[6] = {9, 9, 9, 9, 9, 9};
    YVectorRoutines::InterpolationQuadratic(square, d, &x0, &dx, 5);
    const double parabola[] = {1, 0.25, 0, 0.25, 1, 9};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(parabola[i], d[i]) << i;
    }
    // x³ - 2x at x = -1, -0.5, 0.
    const double cubic[] = {1, 0, -2, 0};
    float f[3];
    YVectorRoutines::InterpolationCubicFloat(cubic, f, &x0, &dx, 3);
    EXPECT_EQ(1.0f, f[0]);
    EXPECT_EQ(0.875f, f[1]);
    EXPECT_EQ(0.0f, f[2]);
    // A negative radicand leaves t = r0; the curve (0, 1, 0) shows t itself.
    const double line[] = {0, 1, 0};
    const double inverse[] = {0.3, -1, 0, 2};
    YVectorRoutines::InterpolationBezierQuadratic(line, inverse, d, &x0, &dx, 3);
    EXPECT_EQ(0.3, d[0]);
    EXPECT_EQ(0.3, d[2]);
    const double opening[] = {0.3, 1, 0, 2}; // t = 0.3 + 2·sqrt(1) at every x
    YVectorRoutines::InterpolationBezierQuadratic(line, opening, d, &x0, &dx, 1);
    EXPECT_EQ(2.3, d[0]);
    // A count below 1 reads and writes nothing (the blocks and positions may be null).
    double untouched[2] = {9, 9};
    for (int32_t count : {0, -2})
    {
        YVectorRoutines::InterpolationFourthOrder(nullptr, untouched, nullptr, nullptr, count);
        YVectorRoutines::Portable::InterpolationFourthOrder(nullptr, untouched, nullptr, nullptr, count);
        YVectorRoutines::InterpolationBezierQuadraticFloat(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           count);
        YVectorRoutines::AudioFilterProcessSamplesDouble(nullptr, nullptr, nullptr, nullptr, count);
    }
    YVectorRoutines::AudioInterpolate16(nullptr, nullptr, 0, nullptr, nullptr, 0);
    EXPECT_EQ(9.0, untouched[0]);
}
