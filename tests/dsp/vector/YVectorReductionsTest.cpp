// Tests of the vector reductions' own values: extremes, sums and the elements they read.
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/YVectorRoutinesTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// Checks the reductions, which fold an array into one or two floats written through pointers.
// Small arrays with known answers come first, then the reach of the reads, the independence from
// the array's address, and the rounding error of the sums against a reference in double.
TEST(YVectorRoutinesTest, ReductionsGiveTheirExtremesAndSums)
{
    const float falling[] = {-3, -1, -2, -5, -4};
    const float four[] = {1, 4, 2, 3};
    const float mixed[] = {2, 7, -1, 4, 4, 9};
    float result = 0, low = 0, high = 0;
    YVectorRoutines::GetMax(falling, 5, &result);
    EXPECT_EQ(-1.0f, result);
    YVectorRoutines::GetMax(four, 4, &result);
    EXPECT_EQ(4.0f, result);
    YVectorRoutines::GetMin(falling, 5, &result);
    EXPECT_EQ(-5.0f, result);
    YVectorRoutines::GetMaxAbs(falling, 5, &result);
    EXPECT_EQ(5.0f, result);
    YVectorRoutines::GetRange(mixed, 6, &low, &high);
    EXPECT_EQ(-1.0f, low);
    EXPECT_EQ(9.0f, high);
    // 4 + 49 + 1 + 16 + 16 + 81 = 167, exact in float.
    YVectorRoutines::GetSumSqr(mixed, 6, &result);
    EXPECT_EQ(167.0f, result);
    // An empty array sums to +0.
    result = NaN;
    YVectorRoutines::GetSumOfMultiplies(mixed, mixed, 0, &result);
    EXPECT_EQ(0u, std::bit_cast<uint32_t>(result));
}

TEST(YVectorRoutinesTest, SeededReductionsReadOnlyTheElementsTheyAreGiven)
{
    // Behind the counted elements lies a value that would win.
    for (uint32_t count = 0; count < 4; ++count)
    {
        float values[] = {-1, -2, -3, 100, -100};
        const float maxima[] = {-7, -1, -1, -1};
        const float minima[] = {-7, -1, -2, -3};
        // For a count of 2 the array is -1, -2, 100, 100, -100, and the maximum must still be -1.
        values[count] = 100;
        // A count of 0 must leave the -7 in place. For other counts the old result takes no part:
        // the minimum of the single value -1 is -1, although -7 is lower.
        float max = -7, min = -7, low = -7, high = -7;
        YVectorRoutines::GetMax(values, count, &max);
        YVectorRoutines::GetMaxAbs(values, count, &high);
        YVectorRoutines::GetRange(values, count, &low, &high);
        // A minimum is drawn off by a value that is too low, so the element behind the end changes
        // sign.
        values[count] = -100;
        YVectorRoutines::GetMin(values, count, &min);
        EXPECT_EQ(maxima[count], max) << count;
        EXPECT_EQ(minima[count], min) << count;
        EXPECT_EQ(minima[count], low) << count;
        EXPECT_EQ(maxima[count], high) << count;
    }
}

TEST(YVectorRoutinesTest, ReductionResultsDoNotDependOnWhereTheArrayLies)
{
    // Signed zeros and a not-a-number decide by their position among the partials, not by the address.
    const float values[] = {0.0f,   -0.0f, NaN,  3.0f,  -0.0f, 0.0f, 1e-3f,
                            -1e-3f, 1e7f,  1.0f, -1e7f, 0.5f,  -0.0f};
    const uint32_t n = sizeof(values) / sizeof(values[0]);
    // Offsets of 0 to 3 floats from a 16-byte boundary give the four places a float array can have
    // within 16 bytes.
    alignas(16) float storage[4 + n];
    std::vector<uint32_t> sums, maxima;
    for (int offset = 0; offset < 4; ++offset)
    {
        std::memcpy(storage + offset, values, sizeof(values));
        float sum, max;
        YVectorRoutines::GetSum(storage + offset, n, &sum);
        YVectorRoutines::GetMax(storage + offset + 3, n - 3, &max);
        // The sum is a NaN, which compares unequal even to itself, so the bits are compared.
        sums.push_back(std::bit_cast<uint32_t>(sum));
        maxima.push_back(std::bit_cast<uint32_t>(max));
    }
    for (int offset = 1; offset < 4; ++offset)
    {
        EXPECT_EQ(sums[0], sums[offset]) << offset;
        EXPECT_EQ(maxima[0], maxima[offset]) << offset;
    }
}

TEST(YVectorRoutinesTest, SumsStayWithinTheirRoundingBoundOfTheExactSum)
{
    const unsigned seed = 77;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1000.0f, 1000.0f);
    for (uint32_t n : {1u, 5u, 17u, 64u, 1000u, 4099u})
    {
        std::vector<float> a(n), b(n);
        for (uint32_t i = 0; i < n; ++i)
        {
            a[i] = dist(gen);
            // Scaled down so that the products stay within the range of the plain values, about
            // 1000.
            b[i] = dist(gen) * 1e-3f;
        }
        struct Case
        {
            const char* name;
            // Lambdas without captures convert to this pointer, and the one-array routines ignore
            // the second array.
            void (*routine)(const float*, const float*, uint32_t, float*);
            // The product of two floats has at most 48 significant bits and so is exact in double.
            double (*term)(float, float);
        };
        const Case cases[] = {
            {"GetSum",
             [](const float* x, const float*, uint32_t k, float* r) { YVectorRoutines::GetSum(x, k, r); },
             [](float x, float) { return double(x); }},
            {"GetSumAbs",
             [](const float* x, const float*, uint32_t k, float* r) { YVectorRoutines::GetSumAbs(x, k, r); },
             [](float x, float) { return std::fabs(double(x)); }},
            {"GetSumSqr",
             [](const float* x, const float*, uint32_t k, float* r) { YVectorRoutines::GetSumSqr(x, k, r); },
             [](float x, float) { return double(x) * x; }},
            {"GetSumOfMultiplies",
             [](const float* x, const float* y, uint32_t k, float* r)
             { YVectorRoutines::GetSumOfMultiplies(x, y, k, r); },
             [](float x, float y) { return double(x) * y; }},
        };
        for (const auto& c : cases)
        {
            double exact = 0, magnitude = 0;
            for (uint32_t i = 0; i < n; ++i)
            {
                exact += c.term(a[i], b[i]);
                magnitude += std::fabs(c.term(a[i], b[i]));
            }
            float sum = 0;
            c.routine(a.data(), b.data(), n, &sum);
            // The bound grows with the sum of the magnitudes, not with the sum itself, which may
            // cancel to nearly zero. It holds for any order of adding, so a form may keep several
            // partial sums. With 1000 values averaging 500 in magnitude it is about 1000 · 1.2e-7
            // · 5e5 = 60.
            EXPECT_LE(std::fabs(sum - exact), n * double(FLT_EPSILON) * magnitude) << c.name << " n=" << n;
        }
    }
}
