// Tests of the output limiter: ceiling, instant attack and the 10 ms release.
#include "plugin/YOutputLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// Checks the limiter on blocks processed in place: the level it holds, an attack within the same
// sample, an exponential release and the recovery after non-finite input. The tests that process
// audio call Prepare first with the sample rate and channel count, then Process with a channel
// index, because each channel has its own envelope.
TEST(YOutputLimiterTest, ConstantInputSettlesAtTheCeilingOrPassesBelowIt)
{
    struct Case
    {
        double rate;
        float input;
        float expected;
    };
    const Case cases[] = {
        {48000.0, 1.0f, 0.994260074f}, {44100.0, 1.0f, 0.994260074f}, {48000.0, -1.0f, -0.994260074f},
        {48000.0, 4.0f, 0.994260074f}, {48000.0, 0.5f, 0.5f},         {96000.0, 0.99f, 0.99f},
        {48000.0, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        YOutputLimiter limiter;
        limiter.Prepare(c.rate, 2);
        std::vector<float> block(4096, c.input);
        limiter.Process(1, block.data(), int(block.size()));
        EXPECT_NEAR(block.back(), c.expected, 2e-7) << c.rate << " " << c.input;
        // The attack is instant, so even the first sample may not overshoot; the extra 1e-7 only
        // allows for float rounding.
        EXPECT_LE(std::fabs(block.front()), 0.994260074f + 1e-7f);
    }
}

TEST(YOutputLimiterTest, SpikeIsReducedInTheSameSampleAndTheGainRecoversWithTenMilliseconds)
{
    const double rate = 48000.0;
    YOutputLimiter limiter;
    limiter.Prepare(rate, 1);
    std::vector<float> block(2000, 0.5f);
    block[0] = 2.0f;
    limiter.Process(0, block.data(), int(block.size()));
    EXPECT_NEAR(block[0], YOutputLimiter::Ceiling, 1e-6);
    // After the spike the envelope falls from 2 towards 0.5 with a 10 ms time constant.
    for (int n : {1, 100, 480, 900})
    {
        // At n = 480 one time constant has passed: the envelope is 0.5 + 1.5 / e, about 1.05, and
        // the 0.5 input comes out at about 0.47.
        const double envelope = 0.5 + 1.5 * std::exp(-double(n) / (0.01 * rate));
        // The gain drops only while the envelope exceeds the ceiling. At n = 900 it is about 0.73,
        // so the sample passes unchanged.
        const double expected =
            envelope > YOutputLimiter::Ceiling ? 0.5 * YOutputLimiter::Ceiling / envelope : 0.5;
        EXPECT_NEAR(block[size_t(n)], expected, 1e-5) << n;
    }
    EXPECT_FLOAT_EQ(block.back(), 0.5f);
}

TEST(YOutputLimiterTest, ChannelsKeepTheirOwnStates)
{
    YOutputLimiter limiter;
    limiter.Prepare(48000.0, 2);
    std::vector<float> loud(16, 2.0f);
    std::vector<float> quiet(16, 0.25f);
    limiter.Process(0, loud.data(), 16);
    // With a shared envelope, the level left by the loud channel would push this 0.25 down to
    // about 0.13.
    limiter.Process(1, quiet.data(), 16);
    EXPECT_FLOAT_EQ(quiet.back(), 0.25f);
    EXPECT_NEAR(loud.back(), YOutputLimiter::Ceiling, 1e-6);
}

TEST(YOutputLimiterTest, TimeConstantCoefficientIsZeroForAnInstantResponse)
{
    EXPECT_EQ(YOutputLimiter::TimeConstantCoefficient(0.0, 48000.0), 0.0);
    EXPECT_DOUBLE_EQ(YOutputLimiter::TimeConstantCoefficient(0.01, 48000.0), std::exp(-1.0 / 480.0));
}

TEST(YOutputLimiterTest, ANaNOrAnInfinitySpoilsItsBlockOnly)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        YOutputLimiter limiter;
        limiter.Prepare(48000.0, 1);
        std::vector<float> spoiled(64, 0.5f);
        spoiled[10] = bad;
        limiter.Process(0, spoiled.data(), 64);
        // The next block: a spike is still caught, and the level after it comes back.
        std::vector<float> block(2000, 0.5f);
        block[0] = 2.0f;
        limiter.Process(0, block.data(), int(block.size()));
        EXPECT_NEAR(block[0], YOutputLimiter::Ceiling, 1e-6) << bad;
        // A NaN kept in the envelope would carry into every later sample; a clean 0.5 at the end
        // shows that it did not.
        EXPECT_FLOAT_EQ(block.back(), 0.5f) << bad;
    }
}
