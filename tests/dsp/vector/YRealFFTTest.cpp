// Tests of the real FFT wrapper against a plain DFT.
#include "dsp/vector/YRealFFT.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The forward DFT with e^-j in Perm packing, computed in double from a table of n twiddles.
std::vector<double> PlainDftPerm(const std::vector<float>& x)
{
    const int n = int(x.size());
    // One turn is split into n steps, and entry t holds cos and -sin of 2 pi t / n. The minus sign
    // makes the transform the forward one, e^-j.
    std::vector<double> cosTable(static_cast<size_t>(n)), sinTable(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
    {
        cosTable[size_t(t)] = std::cos(2.0 * M_PI * t / n);
        sinTable[size_t(t)] = -std::sin(2.0 * M_PI * t / n);
    }
    std::vector<double> perm(static_cast<size_t>(n), 0.0);
    for (int k = 0; k <= n / 2; ++k)
    {
        double re = 0, im = 0;
        for (int t = 0; t < n; ++t)
        {
            // Twiddles repeat every n steps, so the exponent k * t is reduced modulo n to index
            // the tables: for n = 8, k = 3, t = 5 it is 15 % 8 = 7. The product is formed in 64
            // bits so that it can't overflow before the reduction.
            const size_t w = size_t((int64_t(k) * t) % n);
            re += x[size_t(t)] * cosTable[w];
            im += x[size_t(t)] * sinTable[w];
        }
        // For real input, bins 0 and n/2 have no imaginary part, so their real values share the
        // first two slots. The other bins take a pair each: for n = 8, bin 3 goes to slots 6 and
        // 7.
        if (k == 0)
        {
            perm[0] = re;
        }
        else if (k == n / 2)
        {
            perm[1] = re;
        }
        else
        {
            perm[size_t(2 * k)] = re;
            perm[size_t(2 * k + 1)] = im;
        }
    }
    return perm;
}
} // namespace

TEST(YRealFFTTest, ForwardMatchesPlainDftForEveryPowerOfTwo)
{
    const unsigned seed = 20240601;
    SCOPED_TRACE(seed);
    for (int order = 1; order <= 13; ++order)
    {
        const int n = 1 << order;
        auto x = YTestNoise(n, seed + order);
        const auto expected = PlainDftPerm(x);
        YRealFFT fft;
        fft.Prepare(n);
        EXPECT_EQ(order, fft.TransformOrder);
        // Forward overwrites its buffer, so it gets a copy.
        auto data = x;
        fft.Forward(data.data());
        // Single-precision transform: error grows with sqrt(n) log(n) of the signal's scale.
        const double tolerance = 2e-6 * std::sqrt(double(n)) * order;
        // At n = 8192 the tolerance is 2e-6 * 90.5 * 13, about 2.4e-3.
        for (int i = 0; i < n; ++i)
        {
            ASSERT_NEAR(expected[size_t(i)], data[size_t(i)], tolerance) << "n=" << n << " i=" << i;
        }
    }
}

TEST(YRealFFTTest, InverseRestoresTheSignalUnderEachScaling)
{
    struct Case
    {
        bool divide;
        float scale;
        double factor; // what the round trip multiplies by
    };
    // An undivided inverse leaves a gain of n, here 64, and the scale multiplies on top: 64 * 1/64
    // gives 1 in the last row, while the divided rows keep just their scale.
    const Case cases[] = {{true, 1.0f, 1.0}, {true, 0.5f, 0.5}, {false, 1.0f, 64.0}, {false, 1.0f / 64, 1.0}};
    for (const auto& c : cases)
    {
        YRealFFT fft;
        fft.DivideInverse = c.divide;
        fft.InverseScale = c.scale;
        fft.Prepare(64);
        auto x = YTestNoise(64, 99);
        auto data = x;
        fft.Forward(data.data());
        fft.Inverse(data.data());
        for (int i = 0; i < 64; ++i)
        {
            ASSERT_NEAR(x[size_t(i)] * c.factor, data[size_t(i)], 1e-5 * c.factor) << i;
        }
    }
}

// Silence has a zero spectrum, so what is left in each slot, imaginary ones included, is the added
// constant alone, and it can be compared exactly.
TEST(YRealFFTTest, ForwardAddsTheDenormalGuardToEveryValue)
{
    YRealFFT fft;
    fft.Prepare(8);
    std::vector<float> zeros(8, 0.0f);
    fft.Forward(zeros.data());
    for (float v : zeros)
    {
        EXPECT_EQ(1e-15f, v);
    }
}

TEST(YRealFFTTest, PrepareKeepsTheSetUpForTheSameSizeAndCopiesOwnTheirs)
{
    YRealFFT fft;
    fft.Prepare(16);
    // Taken between the two Prepare calls, so a copy that shared its state with the original would
    // show size 32 below.
    YRealFFT copy(fft);
    fft.Prepare(32);
    EXPECT_EQ(32, fft.TransformSize);
    EXPECT_EQ(16, copy.TransformSize);
    // The copy still transforms at its own size after the original changed.
    std::vector<float> impulse(16, 0.0f);
    impulse[0] = 1.0f;
    copy.Forward(impulse.data());
    // An impulse has the flat spectrum: every real value 1, every imaginary value 0.
    for (int i = 0; i < 16; ++i)
    {
        // Slots 0 and 1 are the real values of bins 0 and 8; from slot 2 on, even slots are real
        // and odd ones imaginary.
        EXPECT_NEAR(i < 2 || i % 2 == 0 ? 1.0 : 0.0, impulse[size_t(i)], 1e-6) << i;
    }
    copy = YRealFFT();
    EXPECT_EQ(0, copy.TransformSize);
}

TEST(YRealFFTTest, TransformsOfOneSizeEachWorkOnTheirOwnDataAndOutliveEachOther)
{
    const unsigned seed = 32;
    const std::vector<float> a = YTestNoise(64, seed);
    const std::vector<float> b = YTestNoise(64, seed + 1);
    std::vector<float> alone = a;
    {
        YRealFFT reference;
        reference.Prepare(64);
        reference.Forward(alone.data());
    }

    auto first = std::make_unique<YRealFFT>();
    first->Prepare(64);
    YRealFFT second;
    second.Prepare(64);
    std::vector<float> x = a;
    std::vector<float> y = b;
    // Both transforms are prepared before either runs, so state mixed up between them would show
    // as a difference from the result made alone.
    first->Forward(x.data());
    second.Forward(y.data());
    EXPECT_EQ(alone, x) << "seed " << seed;

    // The second transform keeps working, bit for bit, after the first went.
    first.reset();
    std::vector<float> again = a;
    second.Forward(again.data());
    EXPECT_EQ(alone, again) << "seed " << seed;
    second.Inverse(again.data());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], again[i], 1e-5) << i;
}

TEST(YRealFFTTest, PlansOfASizeStayMadeAfterItsLastTransformGoes)
{
    constexpr int kSize = 1 << 19; // a size nothing else in the tests prepares
    const int before = YRealFFT::GetPlannedSizeCount();
    const std::vector<float> x = YTestNoise(kSize, 3);
    std::vector<float> first(x), second(x);
    {
        YRealFFT fft;
        fft.Prepare(kSize);
        fft.Forward(first.data());
    }
    // The transform is already destroyed here, yet its size still counts. The second Prepare below
    // must find it and add nothing.
    EXPECT_EQ(before + 1, YRealFFT::GetPlannedSizeCount());
    {
        YRealFFT fft;
        fft.Prepare(kSize);
        fft.Forward(second.data());
    }
    EXPECT_EQ(before + 1, YRealFFT::GetPlannedSizeCount());
    EXPECT_EQ(first, second);
}
