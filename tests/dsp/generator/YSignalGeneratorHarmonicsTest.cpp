// Tests of the signal generator's "Harmonics" mode: synthesis, computed spectra, post-processes, randomising.
#include "core/YRandom.h"
#include "dsp/generator/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Checks the path from harmonic settings to the rendered table. ComputeHarmonics turns the seed
// and settings, or an injected sample spectrum, into magnitudes and phases; Render then turns the
// first harmonicCount of these into one period and signals an attached viewer. Index i holds
// harmonic i + 1 throughout, and phases are in turns. Tests that call the randomising methods
// first set both global random states, so their draws repeat from run to run.
constexpr int kHarmonicsSize = YSignalGenerator::kTableSize;
constexpr int kHarmonicsCount = YSignalGenerator::kMaxHarmonics;

std::unique_ptr<YSignalGenerator> MakeHarmonics()
{
    auto g = std::make_unique<YSignalGenerator>();
    g->mode = YSignalGenerator::ModeHarmonics;
    return g;
}

// The spectrum ComputeHarmonics uses as the sample's: the given magnitudes, phases 0, sample ratio 1.
void InjectSampleSpectrum(YSignalGenerator& g, const std::vector<float>& magnitudes)
{
    // Clearing first leaves silence above the given magnitudes. The copy is unchecked, so the
    // vector must not hold more than kMaxHarmonics values. The phases are not written here and
    // keep what the generator had, which is 0 for a new one.
    std::fill(std::begin(g.sampleMagnitudes), std::end(g.sampleMagnitudes), 0.0f);
    std::copy(magnitudes.begin(), magnitudes.end(), g.sampleMagnitudes);
    g.sampleAvailable = 1;
    g.sampleRatio = 1;
}
} // namespace

TEST(YSignalGeneratorHarmonicsTest, DefaultsRenderAPureSineOfPeakOne)
{
    auto g = MakeHarmonics();
    g->Render();
    const float* t = g->GetTable();
    for (int n = 0; n < kHarmonicsSize; n += 37)
    {
        ASSERT_NEAR(std::sin(2 * M_PI * n / kHarmonicsSize), t[n], 1e-5) << n;
    }
    // The table goes on past its 8192 samples, and these extra entries must repeat the first two.
    EXPECT_EQ(t[0], t[8192]);
    EXPECT_EQ(t[1], t[8193]);
}

TEST(YSignalGeneratorHarmonicsTest, AmplitudeFollowsTheSquaredMagnitudeAndPhaseTurnsTheSine)
{
    struct Case
    {
        int harmonic;
        float magnitude;
        float phase;
    };
    const Case cases[] = {
        {1, 1.0f, 0.0f}, {1, 0.5f, 0.0f}, {3, 0.5f, 0.25f}, {200, 0.8f, 0.5f}, {256, 1.0f, 0.1f}};
    for (const Case& c : cases)
    {
        auto g = MakeHarmonics();
        // Normalising would scale every case to a peak of 1 and hide the amplitude being tested.
        g->normalize = false;
        g->harmonicCount = 256;
        // The default fundamental is silenced before the case's harmonic is set; in the other
        // order, the cases for harmonic 1 would erase themselves.
        g->magnitudes[0] = 0.0f;
        g->magnitudes[c.harmonic - 1] = c.magnitude;
        g->phases[c.harmonic - 1] = c.phase;
        g->Render();
        // The inverse transform divides by 8192: a bin of g gives a sine of amplitude 2 g / 8192.
        const double amplitude = 2.0 * c.magnitude * c.magnitude / kHarmonicsSize;
        for (int n = 0; n < kHarmonicsSize; n += 41)
        {
            const double expected =
                amplitude * std::sin(2 * M_PI * (double(c.harmonic) * n / kHarmonicsSize + c.phase));
            ASSERT_NEAR(expected, g->GetTable()[n], amplitude * 1e-4) << c.harmonic << " at " << n;
        }
    }
}

TEST(YSignalGeneratorHarmonicsTest, OnlyTheFirstCountHarmonicsSoundAndTheCountIsLimited)
{
    auto g = MakeHarmonics();
    g->magnitudes[0] = 0.0f;
    g->magnitudes[4] = 1.0f; // harmonic 5
    g->harmonicCount = 4;
    g->Render();
    // Harmonic 5 lies beyond the count of 4, so nothing sounds. Normalisation is on here and must
    // leave a silent table at 0 rather than divide by its peak.
    EXPECT_EQ(0.0f, g->GetTable()[100]);
    // 300 is more than the 256 harmonics stored; the count has to be limited before the arrays are
    // read.
    g->harmonicCount = 300;
    g->Render();
    EXPECT_NEAR(std::sin(2 * M_PI * 5 * 100 / kHarmonicsSize), g->GetTable()[100], 1e-5);
}

TEST(YSignalGeneratorHarmonicsTest, ComputeHarmonicsRepeatsForTheSameSeed)
{
    auto a = MakeHarmonics();
    auto b = MakeHarmonics();
    a->seed = b->seed = 12345;
    a->ComputeHarmonics();
    b->ComputeHarmonics();
    EXPECT_TRUE(std::equal(std::begin(a->magnitudes), std::end(a->magnitudes), b->magnitudes));
    EXPECT_TRUE(std::equal(std::begin(a->phases), std::end(a->phases), b->phases));
    b->seed = 12346;
    b->ComputeHarmonics();
    EXPECT_FALSE(std::equal(std::begin(a->magnitudes), std::end(a->magnitudes), b->magnitudes));
}

TEST(YSignalGeneratorHarmonicsTest, FullSpectrumWithoutHarmonicityOrSlopeIsTheRandomDraws)
{
    // A plain reference of the seeded draws: fullness 1, harmonicity 0 and slope 0 leave every level r.
    auto g = MakeHarmonics();
    g->seed = 987654321;
    g->fullness = 1;
    g->harmonicity = 0;
    g->slope = 0;
    g->fundamentalMinimum = 0.25;
    g->ComputeHarmonics();

    // The arithmetic wraps modulo 2^64 on purpose, and the whole state divided by 2^64 gives the
    // draw. Changing the constants or the wrapping would change the spectrum that a stored seed
    // produces.
    uint64_t x = (g->seed * 0xABCDEF12ull + 0xABCDEF12ull) * g->seed;
    const auto draw = [&x]
    {
        x = x * 214013ull + 2531011ull;
        return double(x) / 18446744073709551616.0;
    };
    std::vector<double> level(kHarmonicsCount);
    std::vector<double> phase(kHarmonicsCount, 0.0);
    // The fundamental takes one draw, scaled into the range from its minimum to 1: a draw of 0.5
    // gives 0.25 + 0.375 = 0.625. Its phase takes none and stays 0.
    level[0] = 0.25 + draw() * 0.75;
    for (int i = 1; i < kHarmonicsCount; ++i)
    {
        // The order matters: phase first, then level, two draws for each harmonic. Swapping them
        // would hand each value to the other array.
        phase[i] = draw();
        level[i] = draw();
    }
    const double largest = *std::max_element(level.begin(), level.end());
    for (int i = 0; i < kHarmonicsCount; ++i)
    {
        // The division is done in float, like the values it is compared with, and makes the
        // largest magnitude 1.
        ASSERT_FLOAT_EQ(float(float(level[i]) / float(largest)), g->magnitudes[i]) << i;
        ASSERT_FLOAT_EQ(float(phase[i]), g->phases[i]) << i;
    }
    EXPECT_EQ(0.0f, g->phases[0]);
}

TEST(YSignalGeneratorHarmonicsTest, SettingsShapeTheSynthesisedSpectrum)
{
    // Fullness 0 keeps only about one harmonic in six; a rising slope favours the high harmonics.
    auto g = MakeHarmonics();
    g->seed = 42;
    g->fullness = 0;
    g->ComputeHarmonics();
    int sounding = 0;
    for (int i = 1; i < kHarmonicsCount; ++i)
    {
        sounding += g->magnitudes[i] > 0.0f ? 1 : 0;
    }
    // One in six of the 255 harmonics above the fundamental is about 42; the wide bounds allow for
    // the spread of the seed's draws.
    EXPECT_GT(sounding, 10);
    EXPECT_LT(sounding, 90);

    g->fullness = 1;
    g->harmonicity = 0;
    g->slope = 1;
    g->ComputeHarmonics();
    double low = 0.0;
    double high = 0.0;
    for (int i = 1; i < 128; ++i)
    {
        low += g->magnitudes[i];
        high += g->magnitudes[i + 128];
    }
    EXPECT_GT(high, 5 * low);
}

TEST(YSignalGeneratorHarmonicsTest, SampleSpectrumReplacesTheSynthesisAtRatioOne)
{
    auto g = MakeHarmonics();
    InjectSampleSpectrum(*g, {0.5f, 0.25f, 0.125f});
    g->samplePhases[1] = 0.3f;
    g->ComputeHarmonics();
    // The injected values are divided by their largest, 0.5, so 0.5, 0.25 and 0.125 become 1, 0.5
    // and 0.25.
    EXPECT_EQ(1.0f, g->magnitudes[0]);
    EXPECT_EQ(0.5f, g->magnitudes[1]);
    EXPECT_EQ(0.25f, g->magnitudes[2]);
    EXPECT_EQ(0.0f, g->magnitudes[3]);
    EXPECT_EQ(0.3f, g->phases[1]);
    // Half and half: the sample's spectrum blends with the synthesis.
    g->sampleRatio = 0.5;
    g->seed = 7;
    g->ComputeHarmonics();
    EXPECT_NE(0.3f, g->phases[1]);
    // The injected spectrum is silent from index 3 on, so anything above 0 there comes from the
    // synthesis.
    EXPECT_GT(*std::max_element(g->magnitudes + 3, g->magnitudes + kHarmonicsCount), 0.0f);
}

TEST(YSignalGeneratorHarmonicsTest, PostProcessesReshapeTheMagnitudes)
{
    struct Case
    {
        const char* name;
        double sharpen, clean, compress;
        std::vector<float> input;
        std::vector<float> expected;
    };
    // Each input has a peak of 1, so normalisation does not disturb the numbers. Sharpen 0.5
    // squares a magnitude and -0.5 takes its root. Clean 0.5 keeps 0.6, lowers 0.475 to 0.25 and
    // silences 0.44. Compress 1 follows two straight lines meeting at 0.999 for an input of 0.001:
    // 0.0005 rises to 0.4995, and 0.5 to about 0.9995.
    const Case cases[] = {
        {"clean 0.5", 0, 0.5, 0, {1.0f, 0.44f, 0.475f, 0.6f}, {1.0f, 0.0f, 0.25f, 0.6f}},
        {"sharpen 0.5", 0.5, 0, 0, {1.0f, 0.5f, 0.25f}, {1.0f, 0.25f, 0.0625f}},
        {"sharpen -0.5", -0.5, 0, 0, {1.0f, 0.25f}, {1.0f, 0.5f}},
        {"compress 1",
         0,
         0,
         1,
         {1.0f, 0.0005f, 0.5f},
         {1.0f, 0.4995f, 0.999f + (0.5f - 0.001f) * 0.001f / 0.999f}},
    };
    for (const Case& c : cases)
    {
        auto g = MakeHarmonics();
        InjectSampleSpectrum(*g, c.input);
        g->sharpen = c.sharpen;
        g->clean = c.clean;
        g->compress = c.compress;
        g->ComputeHarmonics();
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_NEAR(c.expected[i], g->magnitudes[i], 1e-6) << c.name << " " << i;
        }
    }
}

TEST(YSignalGeneratorHarmonicsTest, HarmonizeFeedsEachOctaveWithFallingStrength)
{
    auto g = MakeHarmonics();
    InjectSampleSpectrum(*g, {1.0f});
    g->harmonize = 0.5;
    g->ComputeHarmonics();
    for (int k = 1; k <= 8; ++k)
    {
        // Harmonic 2^k sits at index 2^k - 1. Harmonic 2 gets 0.5, harmonic 4 gets 0.25, and so on
        // up to harmonic 256, because each octave is fed from the one below it. Harmonic 3 is no
        // octave of the fundamental and stays silent.
        EXPECT_FLOAT_EQ(float(std::pow(0.5, k)), g->magnitudes[(1 << k) - 1]) << k;
    }
    EXPECT_EQ(0.0f, g->magnitudes[2]);
}

TEST(YSignalGeneratorHarmonicsTest, NoiseMovesEveryHarmonicButTheFundamentalWithinRange)
{
    auto g = MakeHarmonics();
    std::vector<float> flat(kHarmonicsCount, 0.5f);
    // A fundamental of 1 stays the largest value, so normalisation cannot move the others and only
    // noise can.
    flat[0] = 1.0f;
    InjectSampleSpectrum(*g, flat);
    g->noise = 1;
    g->ComputeHarmonics();
    EXPECT_EQ(1.0f, g->magnitudes[0]);
    int moved = 0;
    for (int i = 1; i < kHarmonicsCount; ++i)
    {
        ASSERT_TRUE(g->magnitudes[i] >= 0.0f && g->magnitudes[i] <= 1.0f) << i;
        moved += g->magnitudes[i] != 0.5f ? 1 : 0;
    }
    EXPECT_GT(moved, 200);
}

TEST(YSignalGeneratorHarmonicsTest, SmallRandomisingMovesEachSettingByAtMostTheAmount)
{
    const uint32_t seedState = 20240611u;
    SCOPED_TRACE(testing::Message() << "random state " << seedState);
    YSetRandomState(seedState);
    YSetRandomState64(77);
    YSignalGenerator g;
    for (int round = 0; round < 200; ++round)
    {
        // The settings are put back every round; otherwise the small moves would add up and the
        // distance checks would fail. Sharpen at 0.99 and noise at 0.02 lie closer to their limits
        // than the amount 0.1, so the draws also exercise the clamping.
        g.harmonicity = 0.1;
        g.slope = -0.2;
        g.fullness = 0.5;
        g.sharpen = 0.99;
        g.noise = 0.02;
        const uint64_t seed = g.seed;
        g.RandomizeHarmonics(0.1);
        ASSERT_LE(std::fabs(g.harmonicity - 0.1), 0.1 + 1e-12);
        ASSERT_LE(std::fabs(g.slope + 0.2), 0.1 + 1e-12);
        ASSERT_LE(std::fabs(g.fullness - 0.5), 0.1 + 1e-12);
        ASSERT_LE(g.sharpen, 1.0);
        ASSERT_GE(g.noise, 0.0);
        // A small amount varies the settings but keeps the seed; the full amount, in the next
        // test, draws a new one.
        ASSERT_EQ(seed, g.seed);
    }
}

TEST(YSignalGeneratorHarmonicsTest, FullRandomisingDrawsEverySettingInItsRange)
{
    YSetRandomState(99u);
    YSetRandomState64(5);
    YSignalGenerator g;
    int sharpenOff = 0;
    for (int round = 0; round < 200; ++round)
    {
        const uint64_t seed = g.seed;
        g.RandomizeHarmonics(1.0);
        ASSERT_NE(seed, g.seed);
        for (double v : {g.harmonicity, g.slope, g.sharpen})
        {
            ASSERT_TRUE(v >= -1.0 && v <= 1.0) << v;
        }
        for (double v :
             {g.fullness, g.fundamentalMinimum, g.noise, g.clean, g.compress, g.harmonize, g.sampleRatio})
        {
            ASSERT_TRUE(v >= 0.0 && v <= 1.0) << v;
        }
        // Sharpen lands on exactly -1 in a good share of full draws, which a continuous draw would
        // hardly ever do. Of 200 rounds, between 51 and 149 must do so.
        sharpenOff += g.sharpen == -1.0 ? 1 : 0;
    }
    EXPECT_GT(sharpenOff, 50);
    EXPECT_LT(sharpenOff, 150);
}

TEST(YSignalGeneratorHarmonicsTest, RandomizeChangesOnlyAGeneratorInHarmonicsMode)
{
    YSignalGenerator normal;
    const std::vector<float> before(normal.GetTable(), normal.GetTable() + kHarmonicsSize);
    const double harmonicity = normal.harmonicity;
    normal.Randomize();
    EXPECT_EQ(harmonicity, normal.harmonicity);
    EXPECT_EQ(before, std::vector<float>(normal.GetTable(), normal.GetTable() + kHarmonicsSize));

    auto g = MakeHarmonics();
    g->Render();
    const std::vector<float> sine(g->GetTable(), g->GetTable() + kHarmonicsSize);
    // Some draws leave a pure sine; a fixed state makes the outcome the same on every run.
    YSetRandomState(20261217);
    YSetRandomState64(20261217);
    g->Randomize();
    // Randomize has to compute and render by itself, as no Render follows it here.
    EXPECT_NE(sine, std::vector<float>(g->GetTable(), g->GetTable() + kHarmonicsSize));
}

TEST(YSignalGeneratorHarmonicsTest, TheViewerIsSignalledWithItsHarmonicCount)
{
    auto g = MakeHarmonics();
    YSignalGenerator::Viewer& viewer = g->AttachViewer();
    struct Case
    {
        int mode;
        int count;
        int loudest;
        int shown;
    };
    // With 32 harmonics sounding, the loud harmonic 10 is reported as 10. With only 8 it is cut
    // off, leaving the fundamental and a report of 1. No harmonics give 0, and Normal mode gives
    // the largest 32-bit integer.
    const Case cases[] = {
        {1, 32, 1, 1}, {1, 32, 10, 10}, {1, 8, 10, 1}, {1, 0, 1, 0}, {0, 32, 10, 0x7fffffff}};
    for (const Case& c : cases)
    {
        g->mode = c.mode;
        g->harmonicCount = c.count;
        std::fill(std::begin(g->magnitudes), std::end(g->magnitudes), 0.0f);
        g->magnitudes[0] = 0.5f;
        g->magnitudes[c.loudest - 1] = 1.0f;
        // Cleared before each render so that a flag left from the previous round cannot pass the
        // check.
        viewer.newData = false;
        g->Render();
        EXPECT_EQ(c.shown, g->viewerHarmonicCount.load()) << c.mode << " " << c.count << " " << c.loudest;
        EXPECT_TRUE(viewer.newData.load());
        EXPECT_EQ(0, viewer.semaphore.Lock(0));
        EXPECT_TRUE(g->spectrumIsHarmonics);
    }
    // In "Normal" mode the viewer gets the table's spectrum: a sine puts everything into bin 1.
    g->mode = 0;
    g->Render();
    // The spectrum holds real and imaginary parts in turn, so bin 1 is at indices 2 and 3. A sine
    // of peak 1 over 8192 samples transforms to an imaginary part of -4096 and no real part.
    EXPECT_NEAR(-kHarmonicsSize / 2.0, g->viewerSpectrum[3], 1e-2);
    EXPECT_NEAR(0.0, g->viewerSpectrum[2], 1e-2);
}
