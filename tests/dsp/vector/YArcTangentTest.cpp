// Tests of YArcTangent: its distance from the library's arc tangent and the same bits in every form.
#include "dsp/vector/YArcTangent.h"

#include "core/module/YProcessorFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Values across both signs, zero, the reduction's bounds (0.66 and tan(3 pi / 8)) and their neighbours,
// tiny and huge magnitudes, a dense sweep up to 20 and the infinities.
std::vector<double> ArcTangentArguments()
{
    std::vector<double> values = {0.0,    -0.0,
                                  1e-300, 1e-8,
                                  0.66,   2.414213562373095,
                                  1.0,    1e8,
                                  1e300,  std::numeric_limits<double>::infinity()};
    for (double bound : {0.66, 2.414213562373095})
        for (int k = 1; k <= 3; ++k)
        {
            values.push_back(std::nextafter(bound, 0.0) - (k - 1) * 1e-16);
            values.push_back(std::nextafter(bound, 10.0) + (k - 1) * 1e-16);
        }
    for (int i = 1; i <= 2000; ++i)
        values.push_back(i * 0.01);
    const size_t positive = values.size();
    for (size_t i = 0; i < positive; ++i)
        values.push_back(-values[i]);
    return values;
}
} // namespace

TEST(YArcTangentTest, StaysWithinTwoUnitsInTheLastPlaceOfTheLibrarys)
{
    for (double x : ArcTangentArguments())
    {
        const double expected = std::atan(x);
        const double got = YArcTangent::Of(x);
        const double unit = std::nextafter(std::fabs(expected), 10.0) - std::fabs(expected);
        EXPECT_LE(std::fabs(got - expected), 2.0 * unit) << x;
        EXPECT_EQ(std::signbit(expected), std::signbit(got)) << x;
    }
    EXPECT_TRUE(std::isnan(YArcTangent::Of(std::numeric_limits<double>::quiet_NaN())));
}

// Every run length around the widths, through the choice of form and the four-lane form itself (where the
// processor has it), gives each value the bits of the one-value form.
TEST(YArcTangentTest, RunsGiveEveryValueTheBitsOfTheOneValueForm)
{
    const std::vector<double> values = ArcTangentArguments();
    struct Form
    {
        const char* name;
        void (*run)(double*, int32_t);
        bool available;
    };
    const Form forms[] = {{"chosen", &YArcTangent::OfEach, true},
                          {"AVX2", &YArcTangent::AVX2::OfEach, YProcessorFeatures::Get().HasAVX2}};
    for (const Form& form : forms)
    {
        if (!form.available)
            continue;
        for (size_t length :
             {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), values.size()})
        {
            // The four-lane form runs whole fours only.
            const size_t ran = form.run == &YArcTangent::OfEach ? length : length & ~size_t(3);
            std::vector<double> run(values.begin(), values.begin() + std::ptrdiff_t(length));
            run.push_back(7.0); // past the end: never touched
            form.run(run.data(), int32_t(length));
            for (size_t i = 0; i < length; ++i)
            {
                const double expected = i < ran ? YArcTangent::Of(values[i]) : values[i];
                EXPECT_EQ(0, std::memcmp(&run[i], &expected, sizeof expected))
                    << form.name << " length " << length << " value " << values[i];
            }
            EXPECT_EQ(7.0, run[length]) << form.name << " length " << length;
        }
    }
}
