// Tests of the pitch analysis core: autocorrelation period, phase vocoder and peak climb.
#include "dsp/analysis/YPitchFFTBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Base = YPitchFFTBase<4096>;

std::unique_ptr<Base> MakeBase()
{
    auto base = std::make_unique<Base>();
    base->PrepareAutocorrelation(4096);
    return base;
}

std::vector<float> PitchSine(int n, double period, double amplitude = 0.5, double phase = 0.0)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
    {
        v[i] = float(amplitude * std::sin(2.0 * M_PI * i / period + phase));
    }
    return v;
}

// The autocorrelation at every lag below n, summed directly.
std::vector<double> NaiveAutocorrelation(const std::vector<float>& x)
{
    const int n = int(x.size());
    std::vector<double> r(n);
    for (int lag = 0; lag < n; ++lag)
    {
        double sum = 0.0;
        for (int i = 0; i + lag < n; ++i)
        {
            sum += double(x[i]) * x[i + lag];
        }
        r[lag] = sum;
    }
    return r;
}

// The period rule applied to an autocorrelation: after the first negative lobe, the strongest lag.
int NaivePeriod(const std::vector<double>& r)
{
    const int n = int(r.size());
    int s = 1;
    while (s < n && !(r[s] < 0))
        ++s;
    while (s < n && !(r[s] > 0))
        ++s;
    if (s >= n)
        return n;
    int best = s;
    for (int i = s; i < n; ++i)
        if (r[i] > r[best])
            best = i;
    return best;
}

// The Perm packing of the spectrum of x (length n), by a plain DFT.
std::vector<float> PermSpectrum(const std::vector<float>& x)
{
    const int n = int(x.size());
    std::vector<float> perm(n);
    for (int k = 0; k <= n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (int t = 0; t < n; ++t)
        {
            re += x[t] * std::cos(2.0 * M_PI * k * t / n);
            im -= x[t] * std::sin(2.0 * M_PI * k * t / n);
        }
        if (k == 0)
            perm[0] = float(re);
        else if (k == n / 2)
            perm[1] = float(re);
        else
        {
            perm[2 * k] = float(re);
            perm[2 * k + 1] = float(im);
        }
    }
    return perm;
}
} // namespace

TEST(YPitchFFTBaseTest, SilenceHasNoPeriodAndClimbsNowhere)
{
    auto base = MakeBase();
    std::vector<float> zeros(4096, 0.0f);
    EXPECT_EQ(-1, base->EstimatePeriod(4096, zeros.data()));
    EXPECT_EQ(-1, base->FundamentalBin);
    EXPECT_EQ(7, base->FindPeakBin(4096, 7, 100));
}

TEST(YPitchFFTBaseTest, PeriodOfAFrameFollowsItsAutocorrelation)
{
    struct Case
    {
        const char* name;
        std::vector<float> frame;
        int period;         // expected lag, -1 to compare with the naive rule only
        int fundamentalBin; // expected FundamentalBin, -1 to skip
    };
    std::vector<Case> cases;
    cases.push_back({"sine of period 100", PitchSine(4096, 100.0), 100, 40});
    cases.push_back({"positive offset", std::vector<float>(4096, 0.25f), 4096, 1});
    std::vector<float> twoTones = PitchSine(1024, 64.0);
    const std::vector<float> upper = PitchSine(1024, 21.0, 0.3);
    for (int i = 0; i < 1024; ++i)
        twoTones[i] += upper[i];
    cases.push_back({"two tones", twoTones, -1, -1});
    std::mt19937 gen(1234);
    std::normal_distribution<float> noise(0.0f, 0.1f);
    std::vector<float> noisy = PitchSine(2000, 37.5);
    for (float& x : noisy)
        x += noise(gen);
    cases.push_back({"noisy sine, seed 1234", noisy, -1, -1});

    for (const Case& c : cases)
    {
        auto base = MakeBase();
        const int n = int(c.frame.size());
        const int period = base->EstimatePeriod(n, c.frame.data());
        const int naive = NaivePeriod(NaiveAutocorrelation(c.frame));
        EXPECT_NEAR(naive, period, 1) << c.name;
        if (c.period >= 0)
        {
            EXPECT_EQ(c.period, period) << c.name;
        }
        if (c.fundamentalBin >= 0)
        {
            EXPECT_EQ(c.fundamentalBin, base->FundamentalBin) << c.name;
        }
        else
        {
            EXPECT_EQ(n / period, base->FundamentalBin) << c.name;
        }
    }
}

TEST(YPitchFFTBaseTest, AutocorrelationUsesTwiceTheFramePaddedToAPowerOfTwoAndKeepsItsSetUp)
{
    auto base = std::make_unique<Base>();
    const std::vector<float> frame = PitchSine(4096, 50.0);
    base->EstimatePeriod(4096, frame.data());
    EXPECT_EQ(8192, base->AutocorrelationFFT.TransformSize);
    EXPECT_EQ(13, base->AutocorrelationFFT.TransformOrder);
    EXPECT_TRUE(base->AutocorrelationFFT.DivideInverse);
    const float* storage = base->AutocorrelationBuffer.GetItems();
    base->EstimatePeriod(4096, frame.data());
    EXPECT_EQ(storage, base->AutocorrelationBuffer.GetItems());

    // A shorter frame re-makes the transform but keeps the larger buffer.
    base->EstimatePeriod(300, frame.data());
    EXPECT_EQ(1024, base->AutocorrelationFFT.TransformSize);
    EXPECT_EQ(storage, base->AutocorrelationBuffer.GetItems());
}

TEST(YPitchFFTBaseTest, APreparedBaseEstimatesTheLongestFrameInTheStorageItReserved)
{
    auto base = MakeBase();
    const float* storage = base->AutocorrelationBuffer.GetItems();
    ASSERT_NE(nullptr, storage);
    const std::vector<float> frame = PitchSine(4096, 64.0);
    EXPECT_EQ(64, base->EstimatePeriod(4096, frame.data()));
    EXPECT_EQ(storage, base->AutocorrelationBuffer.GetItems());
}

TEST(YPitchFFTBaseTest, WrapPhaseRoundsOddHalfTurnsUp)
{
    const struct
    {
        double in, out;
    } cases[] = {
        {M_PI, -M_PI}, {3 * M_PI, -M_PI},           {0.5 * M_PI, 0.5 * M_PI},
        {-M_PI, M_PI}, {2.5 * M_PI, 0.5 * M_PI},    {-1.5 * M_PI, 0.5 * M_PI},
        {0.0, 0.0},    {-7.25 * M_PI, 0.75 * M_PI},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.out, Base::WrapPhase(c.in), 1e-12) << c.in / M_PI << " pi";
}

TEST(YPitchFFTBaseTest, AnalyseSpectrumReadsPermPairsAndAdvancesOnlyTheSearchRange)
{
    const int n = 64;
    std::mt19937 gen(99);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x)
        v = dist(gen);
    const std::vector<float> spectrum = PermSpectrum(x);

    auto base = MakeBase();
    base->PhaseStep = 2.0 * M_PI * 0.5;
    base->OverlapFactor = 2.0;
    base->BinWidth = 1000.0;
    for (int k = 0; k < n / 2; ++k)
    {
        base->Frequencies[k] = -1.0;
        base->PreviousPhases[k] = 0.25;
    }
    base->AnalyseSpectrum(n, spectrum.data(), 3, 10);
    for (int k = 0; k < n / 2; ++k)
    {
        const float re = spectrum[2 * k], im = spectrum[2 * k + 1];
        EXPECT_NEAR(std::atan2(im, re), base->Phases[k], 1e-6) << k;
        EXPECT_NEAR(std::hypot(re, im), base->Magnitudes[k], 1e-4) << k;
        if (k >= 3 && k < 10)
        {
            const double d = Base::WrapPhase(base->Phases[k] - 0.25 - M_PI * k);
            EXPECT_NEAR((k + d * 2.0 / (2.0 * M_PI)) * 1000.0, base->Frequencies[k], 1e-9) << k;
            EXPECT_EQ(double(base->Phases[k]), base->PreviousPhases[k]) << k;
        }
        else
        {
            EXPECT_EQ(-1.0, base->Frequencies[k]) << k;
            EXPECT_EQ(0.25, base->PreviousPhases[k]) << k;
        }
    }

    // A high bin at or above n/2 stops at n/2 - 1; an empty range only fills phases and magnitudes.
    base->AnalyseSpectrum(n, spectrum.data(), 20, 1000);
    EXPECT_NE(-1.0, base->Frequencies[n / 2 - 1]);
    base->Frequencies[5] = -2.0;
    base->AnalyseSpectrum(n, spectrum.data(), 6, 6);
    EXPECT_EQ(-2.0, base->Frequencies[5]);
}

TEST(YPitchFFTBaseTest, FindPeakBinClimbsToTheLocalMaximumInsideTheRange)
{
    // Magnitudes with peaks at 5 and 12 and a plateau at 20..21.
    const float shape[32] = {0, 1, 2, 3, 4, 9, 4, 3, 2, 3, 5, 7, 8, 6, 4, 2,
                             1, 1, 2, 3, 6, 6, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const struct
    {
        int start, low, high, expected;
    } cases[] = {
        {2, 1, 30, 5},   // rising slope climbs right
        {8, 1, 30, 5},   // a falling right neighbour and a rising left one climb left
        {9, 1, 30, 12},  // at a valley the right side wins when higher
        {5, 1, 30, 5},   // a peak stays
        {19, 1, 30, 20}, // a plateau stops at its first bin
        {10, 1, 11, 11}, // the climb ends on the range's edge
        {-1, 4, 30, 4},  // no start bin gives the low bin
        {40, 4, 30, 30}, // a start above the range is clamped
        {3, 6, 4, 6},    // an empty range gives the low bin
        {12, 1, 64, 12}, // a high bin beyond the spectrum is held below n/2
    };
    auto base = MakeBase();
    for (int k = 0; k < 32; ++k)
        base->Magnitudes[k] = shape[k];
    for (const auto& c : cases)
    {
        base->FundamentalBin = c.start;
        EXPECT_EQ(c.expected, base->FindPeakBin(64, c.low, c.high))
            << c.start << " in " << c.low << ".." << c.high;
    }
}
