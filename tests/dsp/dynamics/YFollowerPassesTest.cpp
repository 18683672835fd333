// Tests of the follower's element passes: the scalar results in every place of a block, from every form,
// for ordinary, signed, subnormal, huge and non-finite values, and the finite flag.
#include "dsp/dynamics/YFollowerPasses.h"

#include "core/module/YProcessorFeatures.h"
#include "dsp/vector/YVector.h"
#include "dsp/vector/YVectorRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Runs each element pass in every listed instruction-set form and compares it with a reference
// that must match bit for bit. Function pointers gather the forms in a table, and each test walks
// that table, skips a form the CPU cannot run, plants one unusual value at each place of a block
// of ordinary ones, and checks all elements. The first two tests compare against scalar
// expressions written out in the test. The last one builds its references from the SSE2 single
// passes and the vector routines, so it leans on the earlier tests for the SSE2 passes.
bool SameFloatBits(float a, float b)
{
    // Operator == would take -0.0f and 0.0f as equal and a NaN as unequal to itself. Comparing
    // bytes tells the zeros apart, and it matches a NaN only with the same payload, which is why
    // callers add their own NaN case.
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// One row per form, so that a single test body serves them all and a new form needs only a new
// row.
struct PassForm
{
    const char* name;
    void (*positiveFloats)(float*, const double*, int32_t);
    bool (*amplitudes)(float*, int32_t);
    // Must be checked before either pointer is called: taking the address of an AVX2 function is
    // harmless on any CPU, but running it without support stops the program with an illegal
    // instruction.
    bool runs;
};

std::vector<PassForm> Forms()
{
    // SSE2 belongs to the x86-64 baseline and needs no check, while AVX2 depends on the running
    // CPU. Naming SSE2 explicitly keeps it covered on machines that have AVX2 as well.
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
    // Chosen around the double to float conversion: 1e-50 is below the smallest float and becomes
    // 0, 1e-40 becomes a subnormal that must not be flushed to zero, 1e39 exceeds the float range
    // and becomes infinity, and -1e300 must be clamped to 0.
    const double special[] = {0.0,  -0.0, -1.0,   1e-50,       1e-40,
                              0.25, 1e39, -1e300, double(Nan), double(Infinity)};
    for (const PassForm& form : Forms())
    {
        if (!form.runs)
            continue;
        // 19 is no multiple of 4 or 8, so for steps of that width the special value visits full
        // groups (0 to 15) as well as the leftover elements 16 to 18.
        for (size_t place = 0; place < 19; ++place)
        {
            SCOPED_TRACE(std::string(form.name) + " at " + std::to_string(place));
            for (const double value : special)
            {
                std::vector<double> means(19);
                // The ordinary means run from 0.001 to 0.019 and differ by place, so results
                // written to the wrong position are noticed.
                for (size_t i = 0; i < means.size(); ++i)
                    means[i] = 0.001 * double(i + 1);
                means[place] = value;
                const int32_t count = int32_t(means.size());
                // 7.0f is none of the expected results, so an element the pass fails to write
                // shows up as a mismatch.
                std::vector<float> out(means.size(), 7.0f);
                form.positiveFloats(out.data(), means.data(), count);
                for (size_t i = 0; i < means.size(); ++i)
                {
                    // The argument order matters: std::max returns its first argument unless that
                    // is less than the second, so a mean of -0.0 expects +0.0f.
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
        // The expected return value for the whole block, whose other elements are ordinary. It
        // describes the amplitudes and not the input, so -Infinity counts as finite because it is
        // clamped to 0 first.
        bool finite;
    } cases[] = {{0.0f, true},    {-0.0f, true}, {-4.0f, true},     {1e-45f, true},   {0.25f, true},
                 {3.4e38f, true}, {Nan, false},  {Infinity, false}, {-Infinity, true}};
    for (const PassForm& form : Forms())
    {
        if (!form.runs)
            continue;
        // 21 leaves a remainder of 1 after groups of 4 and of 5 after groups of 8, so the flag
        // must also notice a bad value in the leftover elements.
        for (size_t place = 0; place < 21; ++place)
        {
            for (const auto& c : cases)
            {
                // std::to_string prints six decimals, so the 1e-45f case is labelled 0.000000,
                // just like the case of plain zero.
                SCOPED_TRACE(std::string(form.name) + " at " + std::to_string(place) + " value " +
                             std::to_string(c.value));
                std::vector<float> power(21);
                for (size_t i = 0; i < power.size(); ++i)
                    power[i] = 0.01f * float(i);
                power[place] = c.value;
                // The pass overwrites its input, so the original powers are kept to work out the
                // expected values.
                std::vector<float> buffer = power;
                EXPECT_EQ(form.amplitudes(buffer.data(), int32_t(buffer.size())), c.finite);
                for (size_t i = 0; i < power.size(); ++i)
                {
                    // With the power as first argument std::max lets a NaN through, which the flag
                    // relies on. The arithmetic stays in float to reach the same bits: a power of
                    // 0 gives 1e-15f, while for 0.25 the small term is lost in rounding and
                    // exactly 0.5f remains.
                    const float expected = std::sqrt(std::max(power[i], 0.0f)) + 1e-15f;
                    EXPECT_TRUE(SameFloatBits(buffer[i], expected) ||
                                (std::isnan(buffer[i]) && std::isnan(expected)))
                        << buffer[i] << " at " << i;
                }
            }
        }
    }
}

// The fused passes give the separate passes' bits in every form: the means' amplitudes (PositiveFloats then
// Amplitudes, and the finite flag), the channels' mean power (one product pass, then sums and the scaling,
// as the vector routines take them) and the scaled, clamped levels (a NaN gives 0), at every count and
// with the special values at every place; the separate passes are the vector routines the follower took
// before.
TEST(YFollowerPassesTest, FusedPassesGiveTheSeparatePassesBits)
{
    struct FusedForm
    {
        const char* name;
        bool (*meanAmplitudes)(float*, const double*, int32_t);
        // Takes the output, the channel pointers, the number of channels, the scale and the number
        // of elements, in that order.
        void (*meanPower)(float*, const float* const*, int32_t, float, int32_t);
        void (*scaledLevels)(float*, float, int32_t);
        bool runs;
    };
    const FusedForm forms[] = {
        {"chosen", &YFollowerPasses::MeanAmplitudes, &YFollowerPasses::MeanPower,
         &YFollowerPasses::ScaledLevels, true},
        {"SSE2", &YFollowerPasses::SSE2::MeanAmplitudes, &YFollowerPasses::SSE2::MeanPower,
         &YFollowerPasses::SSE2::ScaledLevels, true},
        {"AVX2", &YFollowerPasses::AVX2::MeanAmplitudes, &YFollowerPasses::AVX2::MeanPower,
         &YFollowerPasses::AVX2::ScaledLevels, YProcessorFeatures::Get().HasAVX2}};
    // Two routes to a NaN may leave different sign or payload bits, so any NaN matches any other.
    const auto same = [](float a, float b)
    { return SameFloatBits(a, b) || (std::isnan(a) && std::isnan(b)); };
    // Squaring drives several of these to the limits: 3e38f and 1e20f overflow to infinity and
    // 1e-45f underflows to 0.
    const float special[] = {-0.0f, -3.0f, 1e-45f, 3e38f, 1e20f, Nan, Infinity};
    for (const FusedForm& form : forms)
    {
        if (!form.runs)
            continue;
        // Two counts below eight, exactly eight, and 13 and 19, which leave 5 and 3 elements after
        // groups of eight.
        for (const int32_t count : {1, 7, 8, 13, 19})
            for (int32_t place = 0; place < count; ++place)
                for (const float value : special)
                {
                    SCOPED_TRACE(std::string(form.name) + " count " + std::to_string(count) + " at " +
                                 std::to_string(place) + " value " + std::to_string(value));
                    const size_t n = size_t(count);
                    std::vector<double> means(n);
                    std::vector<float> channels[3];
                    // The ramp starts at -0.02 and -0.0063 and turns positive at the third
                    // element, so ordinary values reach the clamp too.
                    for (size_t i = 0; i < n; ++i)
                        means[i] = 0.0137 * double(i) - 0.02;
                    means[size_t(place)] = double(value);
                    for (int c = 0; c < 3; ++c)
                    {
                        channels[c].resize(n);
                        for (size_t i = 0; i < n; ++i)
                            channels[c][i] = 0.31f * float(c + 1) - 0.077f * float(i);
                    }
                    // The special value sits in the second channel, so the mean power of one
                    // channel does not see it and those of two and three do. The level check below
                    // reuses this channel.
                    channels[1][size_t(place)] = value;

                    std::vector<float> expected(n), fused(n);
                    YFollowerPasses::SSE2::PositiveFloats(expected.data(), means.data(), count);
                    const bool finite = YFollowerPasses::SSE2::Amplitudes(expected.data(), count);
                    EXPECT_EQ(form.meanAmplitudes(fused.data(), means.data(), count), finite);
                    for (size_t i = 0; i < n; ++i)
                        EXPECT_TRUE(same(fused[i], expected[i])) << fused[i] << " at " << i;

                    const float* inputs[3] = {channels[0].data(), channels[1].data(), channels[2].data()};
                    for (const int32_t listed : {1, 2, 3})
                    {
                        // Both routes get the same rounded float, so a difference can come only
                        // from the sums or the multiplication.
                        const float scale = float(1.0 / double(listed));
                        // Float addition depends on its order, so the reference fixes it: first
                        // channel squared, further products added in channel order, scale last.
                        // For element 0 of three ordinary channels that is (0.0961 + 0.3844 +
                        // 0.8649) / 3, about 0.448.
                        YVectorRoutines::MultiplyArraysSrc2Dst(expected.data(), inputs[0], inputs[0],
                                                               uint32_t(count));
                        for (int32_t c = 1; c < listed; ++c)
                            YVector::AddProduct(inputs[c], inputs[c], expected.data(), count);
                        YVector::MulCI(scale, expected.data(), count);
                        form.meanPower(fused.data(), inputs, listed, scale, count);
                        for (size_t i = 0; i < n; ++i)
                            EXPECT_TRUE(same(fused[i], expected[i])) << listed << " channels at " << i;
                    }

                    std::vector<float> levels(channels[1]);
                    fused = levels;
                    // 1.7 makes both limits act on ordinary values: 0.62 becomes 1.054 and is cut
                    // to 1, 0.543 becomes 0.923 and stays, and the negative end of the ramp goes
                    // to 0.
                    YVector::MulCI(1.7f, levels.data(), count);
                    YVectorRoutines::Limit(levels.data(), uint32_t(count), 0.0f, 1.0f);
                    form.scaledLevels(fused.data(), 1.7f, count);
                    // No allowance for NaNs here, and the sign of a zero counts as well: -0.0f
                    // must end as the same zero on both routes.
                    for (size_t i = 0; i < n; ++i)
                        EXPECT_TRUE(SameFloatBits(fused[i], levels[i])) << fused[i] << " at " << i;
                }
    }
}
