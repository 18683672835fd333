// Tests of the periodic smoother: kernels, both routes against a plain circular convolution, buffers.
#include "dsp/YPeriodicSmoother.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The circular convolution in double: the result both routes must give.
std::vector<double> Circular(const YPeriodicSmoother& smoother, const std::vector<float>& in)
{
    const int n = int(in.size());
    const int r = smoother.Radius;
    std::vector<double> out(in.size(), 0.0);
    for (int i = 0; i < n; ++i)
    {
        for (int d = -r; d <= r; ++d)
        {
            // The double modulo brings negative indices back into the period: with n = 64, -1
            // becomes 63. It also holds when the radius exceeds the period: with n = 3, -5 becomes
            // -2, then 1.
            out[size_t(i)] += double(smoother.Kernel[size_t(r + d)]) * in[size_t(((i + d) % n + n) % n)];
        }
    }
    return out;
}
} // namespace

TEST(YPeriodicSmootherTest, KernelsFollowTheWidthsCeiling)
{
    YPeriodicSmoother smoother;
    smoother.SetWidth(1.0);
    ASSERT_EQ(1, smoother.Radius);
    // Width 1 has the raw weights exp(-4), 1, exp(-4), divided by their sum so that the kernel
    // keeps the level of a constant signal.
    const double side = std::exp(-4.0) / (1 + 2 * std::exp(-4.0));
    EXPECT_NEAR(side, smoother.Kernel[0], 1e-8);
    EXPECT_NEAR(1 / (1 + 2 * std::exp(-4.0)), smoother.Kernel[1], 1e-7);
    EXPECT_EQ(smoother.Kernel[0], smoother.Kernel[2]);

    smoother.SetWidth(1.5);
    // Radius 2 has 2 * 2 + 1 = 5 taps.
    const std::vector<float> kernel(smoother.Kernel.begin(), smoother.Kernel.begin() + 5);
    smoother.SetWidth(1.2); // same radius 2: the kernel of 1.5 stays
    EXPECT_EQ(kernel, std::vector<float>(smoother.Kernel.begin(), smoother.Kernel.begin() + 5));

    // Radius 0 leaves a single tap of 1, so Process must return the input bit for bit, even with
    // the transform allowed.
    smoother.SetWidth(0);
    EXPECT_EQ(0, smoother.Radius);
    EXPECT_EQ(1.0f, smoother.Kernel[0]);
    const auto in = YTestNoise(32, 1);
    std::vector<float> out(32);
    smoother.Process(out.data(), in.data(), 32, true);
    EXPECT_EQ(in, out);
}

TEST(YPeriodicSmootherTest, BothRoutesGiveTheCircularConvolution)
{
    struct Case
    {
        double width;
        int n;
        bool allowTransform;
        int paddedLength; // Work holds at least this many values afterwards
    };
    // The direct route pads the period by the radius on both sides: width 3.5 has radius 4, so 64
    // + 8 = 72. The transform route rounds that up to a power of two: 256 + 62 = 318 becomes 512.
    // In the last case the radius 5 is larger than the period of 3, so the padding wraps more than
    // once.
    const Case cases[] = {
        {3.5, 64, true, 72},     {30, 256, true, 316},     {30.5, 256, true, 512},
        {30.5, 256, false, 318}, {256, 8192, true, 16384}, {5, 3, true, 13},
    };
    const unsigned seed = 321;
    SCOPED_TRACE(seed);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "width " << c.width << " n " << c.n << " fft " << c.allowTransform);
        YPeriodicSmoother smoother;
        smoother.SetWidth(c.width);
        auto data = YTestNoise(c.n, seed);
        // The reference has to be computed first, since the in-place call below overwrites its
        // input.
        const auto expected = Circular(smoother, data);
        smoother.Process(data.data(), data.data(), c.n, c.allowTransform); // in place
        EXPECT_GE(int(smoother.Work.size()), c.paddedLength);
        // Radius 30 is the last one handled directly. Widths 30 and 30.5 lie on either side of the
        // switch, and a false flag keeps the direct route even at radius 31.
        EXPECT_EQ(smoother.Radius > 30 && c.allowTransform, smoother.SpectrumLength != 0);
        for (int i = 0; i < c.n; ++i)
        {
            ASSERT_NEAR(expected[size_t(i)], data[size_t(i)], 2e-6) << "at " << i;
        }
    }
}

TEST(YPeriodicSmootherTest, AnImpulseReturnsTheKernelWrappedAroundThePeriod)
{
    YPeriodicSmoother smoother;
    smoother.SetWidth(40);
    std::vector<float> impulse(128, 0.0f), out(128);
    impulse[0] = 1.0f;
    smoother.Process(out.data(), impulse.data(), 128, true);
    // 128 + 2 * 40 = 208 rounds up to 256.
    EXPECT_EQ(256, smoother.SpectrumLength);
    for (int d = -40; d <= 40; ++d)
    {
        // Outputs for negative d land at the end of the period, d = -1 at 127, which shows that
        // the padding wraps and does not fill with zeros.
        EXPECT_NEAR(smoother.Kernel[size_t(40 - d)], out[size_t((d + 128) % 128)], 1e-6) << d;
    }
    // A constant period stays constant, and a second call re-uses the spectrum.
    std::vector<float> constant(128, 0.25f);
    smoother.Process(out.data(), constant.data(), 128, true);
    for (float v : out)
    {
        EXPECT_NEAR(0.25f, v, 1e-6);
    }
}

TEST(YPeriodicSmootherTest, PrepareBuffersSizesLikeTheFIRSetUp)
{
    YPeriodicSmoother smoother;
    smoother.SetWidth(40); // h = 40
    // 100 + 80 = 180 needs a transform of 256. The later period of 200 needs 280 and therefore
    // 512.
    EXPECT_EQ(256, smoother.PrepareBuffers(100, true));
    EXPECT_EQ(256, smoother.FFT.TransformSize);
    const auto spectrum = smoother.KernelSpectrum;
    EXPECT_EQ(256, smoother.PrepareBuffers(100, true));
    // Repeating the same sizes must leave the spectrum equal in every value.
    EXPECT_EQ(spectrum, smoother.KernelSpectrum);
    EXPECT_EQ(512, smoother.PrepareBuffers(200, true));
    EXPECT_EQ(512, smoother.FFT.TransformSize);

    YPeriodicSmoother direct;
    direct.SetWidth(10);
    // Without the transform the length stays at 100 + 20 = 120, with no rounding to a power of two
    // and no transform set up.
    EXPECT_EQ(120, direct.PrepareBuffers(100, false));
    EXPECT_EQ(0, direct.SpectrumLength);
    EXPECT_EQ(0, direct.FFT.TransformSize);
}

TEST(YPeriodicSmootherTest, CopiesOwnTheirTransformSetUp)
{
    YPeriodicSmoother smoother;
    // Radius 33 is above the direct limit, so both objects really use a transform.
    smoother.SetWidth(33);
    const auto in = YTestNoise(64, 9);
    std::vector<float> a(64), b(64);
    smoother.Process(a.data(), in.data(), 64, true);
    YPeriodicSmoother copy = smoother;
    // The period of 32 needs only 32 + 66 = 98, so the original moves from a transform of 256 to
    // one of 128. If the copy shared that set-up, its next call would run with the wrong size.
    smoother.Process(b.data(), in.data(), 32, true); // re-plans the original for a new length
    copy.Process(b.data(), in.data(), 64, true);
    // Exact equality is fair because the copy repeats the same computation on the same input. The
    // second call has also replaced the 32 values written to b in between.
    EXPECT_EQ(a, b);
}
