// Tests of the oversampler: designs per factor and quality, latency, and round trips.
#include "dsp/YOversampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Runs a signal through Upsample, a pass-through processor and Downsample, in host blocks.
std::vector<float> RoundTrip(YOversampler& oversampler, const std::vector<float>& in, int block)
{
    YOversampler::ChannelState state;
    // One preparation for the largest block serves the whole signal. The state must then live
    // through all blocks, because it carries the filter memory from one to the next.
    oversampler.PrepareChannel(state, block);
    std::vector<float> out(in.size());
    for (size_t at = 0; at < in.size(); at += size_t(block))
    {
        // A signal that is not a multiple of the block size ends with a shorter block.
        const int n = int(std::min(in.size() - at, size_t(block)));
        oversampler.Upsample(state, in.data() + at, n);
        // This copy takes the place of the processor: Downsample reads OversampledOutput, which
        // Upsample alone does not fill for it.
        state.OversampledOutput = state.UpsampledInput;
        oversampler.Downsample(state, out.data() + at, n, false);
    }
    return out;
}
} // namespace

TEST(YOversamplerTest, ConfigureChoosesTheDesignAndItsLatency)
{
    struct Case
    {
        int factor;
        bool highQuality;
        double rate;
        bool longFilter;
        int latency;
    };
    // Latency is in host samples. With the short filter 2 * 768 and 4 * 384 both make 1536
    // oversampled samples, with the long one 8 * 768 and 16 * 384 make 6144. For factor 5, 6144 /
    // 5 = 1228.8 is cut to 1228. The low-quality design and factor 1 report 0.
    const Case cases[] = {
        {2, true, 44100, false, 768}, {8, true, 44100, true, 768},  {4, true, 44100, false, 384},
        {16, true, 48000, true, 384}, {4, false, 44100, false, 0},  {1, true, 44100, false, 0},
        {5, true, 44100, true, 1228}, {4, true, 50000, false, 384},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x" << c.factor << " hq " << c.highQuality << " " << c.rate);
        auto oversampler = std::make_unique<YOversampler>();
        EXPECT_TRUE(oversampler->Configure(c.factor, c.highQuality, c.rate));
        // The result tells whether anything changed, so repeating the same settings must answer
        // false.
        EXPECT_FALSE(oversampler->Configure(c.factor, c.highQuality, c.rate));
        EXPECT_EQ(c.latency, oversampler->GetLatency());
        // The filter choice is checked only where a FIR design is in use, that is, for high
        // quality with a factor of at least 2.
        if (c.highQuality && c.factor >= 2)
        {
            EXPECT_EQ(c.longFilter, oversampler->UsesLongFilter());
        }
    }

    auto iir = std::make_unique<YOversampler>();
    iir->Configure(4, false, 44100);
    const auto& cascade = iir->GetIIRLowPass();
    EXPECT_EQ(10, cascade.sectionCount);
    // The section's frequency is proportional to the host rate, while its sample rate is the
    // oversampled one, 4 * 44100. Mixing up the two would move the cutoff by the factor.
    EXPECT_EQ(0.45351473922902497 * 44100, cascade.sections[9].frequency);
    EXPECT_EQ(4 * 44100.0, cascade.sections[0].sampleRate);

    auto fir = std::make_unique<YOversampler>();
    fir->Configure(2, true, 44100);
    EXPECT_EQ(513, fir->GetShortFilter().Length);
    // Tap 256 is the middle of 513. Dividing it by its window value leaves the bare centre of the
    // sinc, 0.49.
    EXPECT_NEAR(0.49, fir->GetShortFilter().Taps[256] / fir->GetShortFilter().Window.Values[256], 1e-6);
}

TEST(YOversamplerTest, DirectCurrentReturnsAsOneAfterTheLatency)
{
    struct Case
    {
        int factor;
        bool highQuality;
        double rate;
        int latency; // host samples; the step response settles within 300 more
    };
    // The 1700 of the low-quality cases is time for the IIR filters to settle, not a reported
    // latency.
    const Case cases[] = {{2, true, 44100, 768},
                          {8, true, 44100, 768},
                          {4, true, 48000, 384},
                          {2, false, 44100, 1700},
                          {16, false, 48000, 1700}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x" << c.factor << " hq " << c.highQuality);
        auto oversampler = std::make_unique<YOversampler>();
        oversampler->Configure(c.factor, c.highQuality, c.rate);
        const std::vector<float> ones(4096, 1.0f);
        const auto out = RoundTrip(*oversampler, ones, 256);
        // Only the FIR design has a silent stretch to check: for latency 768 the sample looked at
        // is 468. The IIR design responds without such a delay.
        if (c.highQuality)
        {
            // Before the latency only silence (and the guard values) comes out.
            EXPECT_NEAR(0.0, out[size_t(c.latency) - 300], 1e-6);
        }
        for (size_t i = size_t(c.latency) + 300; i < out.size(); ++i)
        {
            // The Kaiser window is centred half a tap after the sinc's centre (its width is the tap
            // count, not one less), so each FIR passes DC at 0.999967: 0.99993 for the round trip.
            ASSERT_NEAR(1.0, out[i], 1e-4) << "at " << i;
        }
    }
}

TEST(YOversamplerTest, HighQualityRoundTripDelaysASineByTheLatency)
{
    auto oversampler = std::make_unique<YOversampler>();
    oversampler->Configure(2, true, 44100);
    std::vector<float> sine(8000);
    for (size_t i = 0; i < sine.size(); ++i)
    {
        sine[i] = float(0.5 * std::sin(2 * M_PI * 1000.0 * double(i) / 44100));
    }
    const auto out = RoundTrip(*oversampler, sine, 100);
    // Comparison starts well after the onset has settled, at about 768 + 300. Near a zero crossing
    // this sine moves by about 0.07 per sample, so a latency wrong by one sample would break the
    // 1e-4 bound.
    for (size_t i = 2000; i < sine.size(); ++i)
    {
        ASSERT_NEAR(sine[i - 768], out[i], 1e-4) << "at " << i;
    }
}

TEST(YOversamplerTest, ZeroStuffingScalesAndFillsWithTheGuard)
{
    const float in[3] = {1, -2, 0.5f};
    float out[12];
    YOversampler::ZeroStuff(in, 3, out, 4);
    // Each sample is multiplied by the factor, 1 to 4 and -2 to -8, to make up for the three
    // nearly empty places after it. Without that the level would fall to a quarter after
    // filtering.
    const float expected[12] = {4,      1e-15f, 1e-15f, 1e-15f, -8,     1e-15f,
                                1e-15f, 1e-15f, 2,      1e-15f, 1e-15f, 1e-15f};
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(expected[i], out[i]) << i;
    }
}

TEST(YOversamplerTest, DownsampleAddsOrWritesAndNoInputGivesSilence)
{
    auto oversampler = std::make_unique<YOversampler>();
    oversampler->Configure(2, false, 48000);
    YOversampler::ChannelState state;
    oversampler->PrepareChannel(state, 64);
    // PrepareNoInput takes the place of Upsample and the processor: it sizes the output to 64 * 2
    // = 128 samples and leaves it practically silent.
    oversampler->PrepareNoInput(state, 64);
    EXPECT_EQ(128u, state.OversampledOutput.size());
    std::vector<float> out(64, 0.5f);
    // With true the result is added, so silence must leave the 0.5 already there.
    oversampler->Downsample(state, out.data(), 64, true);
    for (float v : out)
    {
        EXPECT_NEAR(0.5f, v, 1e-6);
    }
    oversampler->PrepareNoInput(state, 64);
    // With false the buffer is overwritten, so the 0.5 must be gone and not merely left alone.
    oversampler->Downsample(state, out.data(), 64, false);
    for (float v : out)
    {
        EXPECT_NEAR(0.0f, v, 1e-6);
    }
}

TEST(YOversamplerTest, ANaNOrAnInfinityIsGoneAfterTheBlocksItReaches)
{
    // One spoiled sample at 1000 comes out around 1000 + latency and is gone a frame later; before the
    // states forgot it, the IIR design kept it to the end.
    for (bool highQuality : {true, false})
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            auto oversampler = std::make_unique<YOversampler>();
            oversampler->Configure(4, highQuality, 48000);
            // A level other than 0 matters here: an output that stayed silent after the bad sample
            // would also fail.
            std::vector<float> ones(8192, 0.5f);
            ones[1000] = bad;
            const auto out = RoundTrip(*oversampler, ones, 256);
            // 4096 leaves both designs time to recover: the FIR latency ends near 1000 + 384, and
            // the IIR filters have to settle again from a cleared state.
            for (size_t i = 4096; i < out.size(); ++i)
                ASSERT_NEAR(0.5, out[i], 1e-3) << "at " << i << ", high quality " << highQuality;
        }
}
