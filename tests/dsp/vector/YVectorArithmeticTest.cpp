// Tests of the element-wise real and complex vector routines' own values.
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/YVectorRoutinesTestSupport.h"

#include <gtest/gtest.h>

#include <bit>

TEST(YVectorRoutinesTest, ElementWiseRoutinesFollowTheirFormulas)
{
    float limited[] = {-0.5f, 2.0f, NaN, 0.25f, -0.0f};
    YVectorRoutines::Limit(limited, 5, 0.0f, 1.0f);
    const float expected[] = {0.0f, 1.0f, 0.0f, 0.25f, 0.0f};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(std::bit_cast<uint32_t>(expected[i]), std::bit_cast<uint32_t>(limited[i])) << i;
    }
    // With low above high, every element becomes high.
    float crossed[] = {-5.0f, 0.5f, 5.0f, NaN};
    YVectorRoutines::Limit(crossed, 4, 1.0f, 0.0f);
    for (float x : crossed)
    {
        EXPECT_EQ(0.0f, x);
    }
    // In place, each element x becomes x·factor + x.
    float x[] = {1.0f, 3.0f, -2.0f, 1e-3f, 7.0f};
    const float factor = 0.1f;
    float reference[5];
    for (int i = 0; i < 5; ++i)
    {
        reference[i] = x[i] * factor + x[i];
    }
    YVectorRoutines::MultiplyAddSrcDst(x, x, 5, factor);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(reference[i], x[i]) << i;
    }
    float peaks[] = {1.0f, -4.0f};
    const float floor[] = {0.0f, -1.0f};
    YVectorRoutines::MultiplyAndMaximize(peaks, floor, 2, 0.5f, -1.0f);
    EXPECT_EQ(0.0f, peaks[0]);
    EXPECT_EQ(-1.0f, peaks[1]);
}

TEST(YVectorRoutinesTest, ComplexRoutinesMultiplyAndMeasureEveryValue)
{
    // (1 + 2i)(3 - i) = 5 + 5i; (0 + i)(0 + i) = -1.
    const float a[] = {1, 2, 0, 1};
    const float b[] = {3, -1, 0, 1};
    float d[] = {10, 20, 30, 40};
    YVectorRoutines::MultiplyArraysComplexAddSrc2DstSSE3(d, a, b, 2);
    const float sums[] = {15, 25, 29, 40};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sums[i], d[i]) << i;
    }
    // Every magnitude is written, the last count mod 4 too.
    const float z[] = {3, 4, 0, -2, 5, 12, -8, 6, 1, 0, 0, 0};
    float magnitudes[7] = {-1, -1, -1, -1, -1, -1, -1};
    YVectorRoutines::ComputeMagnitudes(magnitudes, z, 6);
    const float lengths[] = {5, 2, 13, 10, 1, 0, -1};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(lengths[i], magnitudes[i]) << i;
    }
}
