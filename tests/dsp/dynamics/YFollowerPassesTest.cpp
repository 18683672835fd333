// Tests of the follower's element passes: the scalar results in every place of a block, from every form,
// for ordinary, signed, subnormal, huge and non-finite values, and the finite flag.
#include "dsp/dynamics/YFollowerPasses.h"

#include "core/module/YProcessorFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
bool SameFloatBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

struct PassForm
{
    const char* name;
    void (*positiveFloats)(float*, const double*, int32_t);
    bool (*amplitudes)(float*, int32_t);
    bool runs;
};

std::vector<PassForm> Forms()
{
    return {{"chosen", &YFollowerPasses::PositiveFloats, &YFollowerPasses::Amplitudes, true},
            {"SSE2", &YFollowerPasses::SSE2::PositiveFloats, &YFollowerPasses::SSE2::Amplitudes, true},
            {"AVX2", &YFollowerPasses::AVX2::PositiveFloats, &YFollowerPasses::AVX2::Amplitudes,
             YProcessorFeatures::Get().HasAVX2}};
}

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();
} // namespace

// Every form gives each mean std::max(0.0, mean) as a float, a NaN a NaN, wherever it lies in the block.
TEST(YFollowerPassesTest, PositiveFloatsAreTheScalarOnesInEveryForm)
{
    const double special[] = {0.0,  -0.0, -1.0,   1e-50,       1e-40,
                              0.25, 1e39, -1e300, double(Nan), double(Infinity)};
    for (const PassForm& form : Forms())
    {
        if (!form.runs)
            continue;
        for (size_t place = 0; place < 19; ++place)
        {
            SCOPED_TRACE(std::string(form.name) + " at " + std::to_string(place));
            for (const double value : special)
            {
                std::vector<double> means(19);
                for (size_t i = 0; i < means.size(); ++i)
                    means[i] = 0.001 * double(i + 1);
                means[place] = value;
                const int32_t count = int32_t(means.size());
                std::vector<float> out(means.size(), 7.0f);
                form.positiveFloats(out.data(), means.data(), count);
                for (size_t i = 0; i < means.size(); ++i)
                {
                    const float expected = float(std::max(0.0, means[i]));
                    EXPECT_TRUE(SameFloatBits(out[i], expected) ||
                                (std::isnan(out[i]) && std::isnan(expected)))
                        << value << " gives " << out[i] << " at " << i;
                }
            }
        }
    }
}

// Every form gives each power value sqrt(max(x, 0)) + 1e-15f, and reports the block finite exactly when no
// amplitude is a NaN or an infinity, wherever the value lies in the block.
TEST(YFollowerPassesTest, AmplitudesAreTheScalarOnesAndReportNonFiniteBlocks)
{
    const struct
    {
        float value;
        bool finite;
    } cases[] = {{0.0f, true},    {-0.0f, true}, {-4.0f, true},     {1e-45f, true},   {0.25f, true},
                 {3.4e38f, true}, {Nan, false},  {Infinity, false}, {-Infinity, true}};
    for (const PassForm& form : Forms())
    {
        if (!form.runs)
            continue;
        for (size_t place = 0; place < 21; ++place)
        {
            for (const auto& c : cases)
            {
                SCOPED_TRACE(std::string(form.name) + " at " + std::to_string(place) + " value " +
                             std::to_string(c.value));
                std::vector<float> power(21);
                for (size_t i = 0; i < power.size(); ++i)
                    power[i] = 0.01f * float(i);
                power[place] = c.value;
                std::vector<float> buffer = power;
                EXPECT_EQ(form.amplitudes(buffer.data(), int32_t(buffer.size())), c.finite);
                for (size_t i = 0; i < power.size(); ++i)
                {
                    const float expected = std::sqrt(std::max(power[i], 0.0f)) + 1e-15f;
                    EXPECT_TRUE(SameFloatBits(buffer[i], expected) ||
                                (std::isnan(buffer[i]) && std::isnan(expected)))
                        << buffer[i] << " at " << i;
                }
            }
        }
    }
}
