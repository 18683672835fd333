// Tests of the periodic FIR filter: the work length and the kernel spectrum of its FFT set-up, and both
// routes against a plain circular convolution.
#include "dsp/filters/YFIRFilter.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A filter with 2h + 1 symmetric taps of noise.
YFIRFilter Filter(int32_t h, unsigned seed)
{
    YFIRFilter filter;
    std::vector<float> taps = YTestNoise(2 * h + 1, seed);
    for (int32_t k = 0; k < h; ++k)
        taps[size_t(2 * h - k)] = taps[size_t(k)];
    filter.SetKernel(taps.data(), h);
    return filter;
}

// The Perm-packed spectrum of the taps zero-padded to n, by a plain DFT in double, +1e-15 on each value.
std::vector<double> PaddedSpectrum(const std::vector<float>& taps, int n)
{
    std::vector<double> spectrum(size_t(n), 0.0);
    const double pi = std::acos(-1.0);
    for (int k = 0; k <= n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (size_t t = 0; t < taps.size(); ++t)
        {
            re += taps[t] * std::cos(2 * pi * k * double(t) / n);
            im -= taps[t] * std::sin(2 * pi * k * double(t) / n);
        }
        if (k == 0)
            spectrum[0] = re;
        else if (k == n / 2)
            spectrum[1] = re;
        else
        {
            spectrum[size_t(2 * k)] = re;
            spectrum[size_t(2 * k + 1)] = im;
        }
    }
    for (double& v : spectrum)
        v += 1e-15;
    return spectrum;
}
} // namespace

TEST(YFIRFilterTest, PrepareFFTSizesTheWorkAndMakesTheSpectrumOncePerLength)
{
    const unsigned seed = 4711;
    SCOPED_TRACE(seed);
    YFIRFilter filter = Filter(40, seed);
    struct Case
    {
        int32_t n;
        int32_t length;
        bool remade;
    };
    // h = 40: n + 80 rounded up to a power of two; the same n again leaves spectrum and set-up alone.
    for (const Case c : {Case{100, 256, true}, Case{100, 256, false}, Case{200, 512, true}})
    {
        SCOPED_TRACE(c.n);
        const std::vector<float> before = filter.KernelSpectrum;
        EXPECT_EQ(filter.PrepareFFT(c.n, true), c.length);
        EXPECT_EQ(filter.SpectrumLength, c.length);
        EXPECT_EQ(filter.FFT.TransformSize, c.length);
        EXPECT_GE(int32_t(filter.Work.size()), c.length);
        ASSERT_EQ(int32_t(filter.KernelSpectrum.size()), c.length);
        if (!c.remade)
        {
            EXPECT_EQ(filter.KernelSpectrum, before);
            continue;
        }
        const std::vector<double> expected = PaddedSpectrum(filter.Kernel, c.length);
        for (int32_t i = 0; i < c.length; ++i)
            ASSERT_NEAR(filter.KernelSpectrum[size_t(i)], expected[size_t(i)], 2e-5) << "value " << i;
    }

    // Without the FFT: n + 2h, and neither spectrum nor set-up.
    YFIRFilter direct = Filter(10, seed);
    EXPECT_EQ(direct.PrepareFFT(100, false), 120);
    EXPECT_GE(int32_t(direct.Work.size()), 120);
    EXPECT_EQ(direct.SpectrumLength, 0);
    EXPECT_TRUE(direct.KernelSpectrum.empty());
    EXPECT_EQ(direct.FFT.TransformSize, 0);
}

TEST(YFIRFilterTest, AFilterWithoutAKernelPreparesTheSpectrumOfAZeroKernel)
{
    YFIRFilter filter;
    // n + 2h with h = 0, rounded up to a power of two.
    EXPECT_EQ(filter.PrepareFFT(100, true), 128);
    ASSERT_EQ(int32_t(filter.KernelSpectrum.size()), 128);
    for (float value : filter.KernelSpectrum)
        ASSERT_NEAR(value, 0.0f, 1e-14f);
    // Its blocks pass through unchanged.
    std::vector<float> input(100), output(100);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(i) - 50.0f;
    filter.Process(output.data(), input.data(), 100, true);
    EXPECT_EQ(output, input);
}

TEST(YFIRFilterTest, BothRoutesGiveTheCircularConvolutionOfASymmetricKernel)
{
    struct Case
    {
        int32_t h;
        int32_t n;
        bool allowFFT;
    };
    const unsigned seed = 99;
    SCOPED_TRACE(seed);
    // h 31 takes the FFT; 30 and a refused FFT the direct route; a kernel wider than the period wraps.
    for (const Case c : {Case{31, 100, true}, Case{30, 100, true}, Case{31, 100, false}, Case{40, 16, true},
                         Case{3, 5, false}})
    {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " n " << c.n << " fft " << c.allowFFT);
        YFIRFilter filter = Filter(c.h, seed);
        filter.Gain = 0.5f;
        const std::vector<float> in = YTestNoise(c.n, seed + 1);
        std::vector<float> out(size_t(c.n));
        filter.Process(out.data(), in.data(), c.n, c.allowFFT);
        const bool fft = c.h > 30 && c.allowFFT;
        EXPECT_EQ(filter.SpectrumLength != 0, fft);
        for (int32_t i = 0; i < c.n; ++i)
        {
            double sum = 0.0;
            for (int32_t k = 0; k <= 2 * c.h; ++k)
                sum += double(filter.Kernel[size_t(k)]) * in[size_t(((i + k - c.h) % c.n + c.n) % c.n)];
            // The gain applies to the FFT route's inverse transform only.
            ASSERT_NEAR(out[size_t(i)], fft ? 0.5 * sum : sum, 2e-5) << "at " << i;
        }
    }
}
