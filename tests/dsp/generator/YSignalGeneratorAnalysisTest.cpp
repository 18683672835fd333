// Tests of the signal generator's analysis of periods and of loaded audio samples.
#include "dsp/generator/YSignalGenerator.h"
#include "dsp/generator/YSignalGeneratorShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Feeds the generator waveforms with known spectra and checks the harmonics, status text and
// averaged period it derives. There are two ways in: AnalyzeSample takes exactly one period of
// table size, while AnalyzeLoadedSample works on a longer sample handed over earlier through
// SetSourceSample and has to find the pitch first. The Analyse helper runs that second path in its
// required order: sample, settings, then analysis. Results are read from the generator's public
// members, so each test builds generators of its own.
constexpr int kSize = YSignalGenerator::kTableSize;
constexpr int kCount = YSignalGenerator::kMaxHarmonics;

std::string Text(const YString& text)
{
    std::ostringstream stream;
    stream << text;
    return stream.str();
}

// The default amplitude of 0.8 is deliberately not 1: a result that peaks at 1 then proves that
// the analysis scaled it.
std::vector<float> Sine(int length, double frequency, double rate, double amplitude = 0.8)
{
    std::vector<float> v(length);
    for (int i = 0; i < length; ++i)
    {
        v[i] = float(amplitude * std::sin(2 * M_PI * frequency * i / rate));
    }
    return v;
}

// A sine of exactly `period` samples whose periods repeat bit for bit, starting off the zero crossing.
std::vector<float> RepeatedSine(int length, int period)
{
    std::vector<float> v(length);
    for (int i = 0; i < length; ++i)
    {
        // Reducing i before the sine gives sample 100 the very argument of sample 0 for a period
        // of 100. With a growing argument, rounding would make the periods differ slightly.
        v[i] = float(0.8 * std::sin(2 * M_PI * (i % period) / period + 0.1));
    }
    return v;
}

// A generator holding a loaded sample, analysed with the given averaging and detection mode.
std::unique_ptr<YSignalGenerator> Analyse(const std::vector<float>& sample, double rate, double averaging = 1,
                                          int detectionMode = YSignalGenerator::DetectionAccurateByPitch)
{
    auto g = std::make_unique<YSignalGenerator>();
    g->SetSourceSample(sample.data(), int32_t(sample.size()), rate);
    // AnalyzeLoadedSample takes no arguments and reads these members, so they must be set before
    // the call.
    g->sampleAveraging = averaging;
    g->detectionMode = detectionMode;
    g->AnalyzeLoadedSample();
    return g;
}
} // namespace

TEST(YSignalGeneratorAnalysisTest, APureSinePeriodAnalysesToTheFundamental)
{
    YSignalGenerator g;
    // The -1 filling is a value the checks below reject, so an entry that the analysis failed to
    // write would show up.
    std::vector<float> magnitudes(kCount, -1.0f);
    std::vector<float> phases(kCount, -1.0f);
    // Frequency 1 at a rate of kSize puts exactly one cycle into the table, so the energy belongs
    // to harmonic 1, at index 0.
    const std::vector<float> sine = Sine(kSize, 1, kSize, 1.0);
    g.AnalyzeSample(sine.data(), magnitudes.data(), phases.data());
    EXPECT_EQ(1.0f, magnitudes[0]);
    EXPECT_EQ(0.0f, phases[0]);
    for (int k = 1; k < kCount; ++k)
    {
        ASSERT_LT(magnitudes[k], 1e-3f) << k;
        // Phases of the negligible harmonics must be exactly 0, not the arbitrary angle of
        // rounding noise.
        ASSERT_EQ(0.0f, phases[k]) << k;
    }
    // The analysis also switches the generator out of its default Normal mode.
    EXPECT_EQ(YSignalGenerator::ModeHarmonics, g.mode);
}

TEST(YSignalGeneratorAnalysisTest, AnAnalysedPeriodRendersBackToItsWaveform)
{
    // Harmonic-rich shapes with phases of their own: the period comes back after normalisation.
    for (double position : {6.0, 7.0, 13.0, 11.0})
    {
        YSignalGenerator g;
        g.shapePosition = position;
        g.Render();
        // A copy is needed because the analysis below renders into the same table.
        const std::vector<float> original(g.GetTable(), g.GetTable() + kSize);
        // With a lower count the upper harmonics would be analysed but not sound, and the
        // comparison would fail for reasons unrelated to the analysis.
        g.harmonicCount = kCount;
        g.AnalyzeSample(original.data(), g.magnitudes, g.phases);
        double largest = 0.0;
        double squares = 0.0;
        for (int n = 0; n < kSize; ++n)
        {
            // No Render call comes before this: AnalyzeSample has already rendered the table from
            // the spectrum it stored.
            const double e = double(g.GetTable()[n]) - original[n];
            largest = std::max(largest, std::fabs(e));
            squares += e * e;
        }
        // Smooth shapes come back sample for sample; edges (saw, rectangle) lose the harmonics above 256
        // and keep the overshoot that normalisation then scales, and subtracting the smallest magnitude
        // bends their weak upper harmonics, so only their mean error stays small.
        if (position < 10)
        {
            EXPECT_LT(largest, 1e-3) << position;
        }
        EXPECT_LT(std::sqrt(squares / kSize), position < 10 ? 1e-4 : 0.2) << position;
    }
}

TEST(YSignalGeneratorAnalysisTest, AnalysisStartsAtThePositionButLeavesTwoFramesOfRoom)
{
    struct Case
    {
        int length;
        double position;
        int start;
    };
    // The start is position times length, held between 0 and length - 16384, which is two frames
    // of 8192. For 20000 samples at 0.9 the wanted 18000 is cut to 3616; at 0.2 of 100000 the
    // 20000 fits. A sample shorter than two frames starts at 0, as do a negative position and NaN.
    const Case cases[] = {{20000, 0.9, 3616},  {100000, 0.2, 20000}, {8192, 0.5, 0},
                          {50000, 2.0, 33616}, {50000, -1.0, 0},     {50000, std::nan(""), 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.start, YSignalGenerator::GetAnalysisStart(c.length, c.position))
            << c.length << " " << c.position;
    }
}

TEST(YSignalGeneratorAnalysisTest, ShortOrSilentSamplesReportTheirFailure)
{
    struct Case
    {
        std::vector<float> sample;
        const char* status;
    };
    // 8191 samples are one short of a full frame. The silent sample is long enough, so it passes
    // the length check and fails only at pitch detection.
    const Case cases[] = {
        {Sine(8191, 441, 44100), "Sample not loaded or too short."},
        {std::vector<float>(), "Sample not loaded or too short."},
        {std::vector<float>(441000, 0.0f), "Unable to detect sample pitch."},
    };
    for (const Case& c : cases)
    {
        auto g = std::make_unique<YSignalGenerator>();
        // Pretends that an earlier analysis succeeded. A failure must withdraw the availability
        // flag, yet leave the old magnitudes and the mode untouched; the 0.5 at index 3 is the
        // marker for that.
        g->sampleAvailable = 1;
        g->sampleMagnitudes[3] = 0.5f;
        g->SetSourceSample(c.sample.data(), int32_t(c.sample.size()), 44100);
        g->AnalyzeLoadedSample();
        EXPECT_EQ(YString(c.status), g->status);
        EXPECT_EQ(0, g->sampleAvailable);
        EXPECT_EQ(0.5f, g->sampleMagnitudes[3]);
        EXPECT_EQ(YSignalGenerator::ModeNormal, g->mode);
    }
}

TEST(YSignalGeneratorAnalysisTest, ASineOfAHundredSamplesAveragesItsPeriods)
{
    struct Case
    {
        double averaging;
        const char* analysed;
    };
    // One period is 100 / 44100 s, or 2.27 ms. An averaging of 2.5 gives the same 6.8 ms as 3.0,
    // so the fraction is rounded up to three whole periods, 300 samples.
    const Case cases[] = {{1.0, "analyzed 2.3 ms"}, {2.5, "analyzed 6.8 ms"}, {3.0, "analyzed 6.8 ms"}};
    const std::vector<float> sample = RepeatedSine(44100, 100);
    for (const Case& c : cases)
    {
        auto g = Analyse(sample, 44100, c.averaging);
        const std::string status = Text(g->status);
        // Comparing with 0 requires the text to start the status. The pitch is 44100 / 100 = 441
        // Hz, slightly above 440, hence the plus sign after the note name.
        EXPECT_EQ(0u, status.find("Sample analyzed successfully.\nDetected pitch 44")) << status;
        EXPECT_NE(std::string::npos, status.find(" Hz (A5 (+")) << status;
        EXPECT_NE(std::string::npos, status.find("length of a period 100 samples (2.3 ms), ")) << status;
        EXPECT_NE(std::string::npos, status.find(c.analysed)) << status;
        EXPECT_EQ(1, g->sampleAvailable);
        EXPECT_EQ(YSignalGenerator::ModeHarmonics, g->mode);
        EXPECT_EQ(1.0f, g->sampleMagnitudes[0]);
        EXPECT_LT(g->sampleMagnitudes[1], 0.2f);
        ASSERT_EQ(kSize, g->periodSample.GetLength());
        EXPECT_EQ(44100.0, g->periodSample.sampleRate);
    }
}

TEST(YSignalGeneratorAnalysisTest, EveryDetectionModeFindsTheFundamental)
{
    // 30000 / 300 again gives a period of 100 samples, here at another sample rate.
    const std::vector<float> sample = Sine(30000, 300, 30000);
    for (int mode : {YSignalGenerator::DetectionQuick, YSignalGenerator::DetectionAccurateByDetection,
                     YSignalGenerator::DetectionAccurateByPitch})
    {
        auto g = Analyse(sample, 30000, 1, mode);
        EXPECT_EQ(1, g->sampleAvailable) << mode;
        EXPECT_EQ(1.0f, g->sampleMagnitudes[0]) << mode;
        // The averaged period is scaled to a peak of 1 and starts at a rising crossing.
        float peak = 0.0f;
        for (float v : g->periodSample.samples)
        {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_FLOAT_EQ(1.0f, peak) << mode;
        EXPECT_GE(g->periodSample.samples[1], g->periodSample.samples[0]) << mode;
    }
}

TEST(YSignalGeneratorAnalysisTest, AveragingOfATenthOrLessTakesNoPeriod)
{
    // An averaging of 0.1 rounds to zero periods. The analysis still counts as successful, but its
    // spectrum is practically empty, so sampleAvailable alone does not promise a usable one.
    auto g = Analyse(Sine(44100, 441, 44100), 44100, 0.1);
    EXPECT_EQ(1, g->sampleAvailable);
    EXPECT_NE(std::string::npos, Text(g->status).find("analyzed 0 ms")) << g->status;
    for (float m : g->sampleMagnitudes)
    {
        ASSERT_LT(m, 1e-6f);
    }
}

TEST(YSignalGeneratorAnalysisTest, ComputedHarmonicsTakeTheSampleSpectrum)
{
    auto g = Analyse(Sine(44100, 441, 44100), 44100);
    g->sampleRatio = 1;
    g->ComputeHarmonics();
    g->Render();
    for (int n = 0; n < kSize; n += 51)
    {
        // Phases are stored in turns, so they are multiplied by 2 pi here. The expected sine is
        // shifted by the phase found, because the period need not start exactly at the zero
        // crossing.
        ASSERT_NEAR(std::sin(2 * M_PI * n / kSize + 2 * M_PI * g->phases[0]), g->GetTable()[n], 5e-3) << n;
    }
}

TEST(YSignalGeneratorAnalysisTest, ModeNamesParseIgnoringCase)
{
    struct Case
    {
        const char* text;
        int detection;
        int mode;
    };
    // Each text goes through both parsers. One that a parser does not know gives its default: 2
    // for the detection mode, 0 for the mode. That is why "harmonics" yields 2 and "Quick" yields
    // 0.
    const Case cases[] = {
        {"Quick", 0, 0},
        {"accurate BY detection", 1, 0},
        {"Accurate by pitch", 2, 0},
        {"", 2, 0},
        {"harmonics", 2, 1},
        {"NORMAL", 2, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.detection, YSignalGenerator::ParseHarmonicDetectionMode(YString(c.text))) << c.text;
        EXPECT_EQ(c.mode, YSignalGenerator::ParseMode(YString(c.text))) << c.text;
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i, YSignalGenerator::ParseHarmonicDetectionMode(
                         YSignalGenerator::GetHarmonicDetectionModeName(i)));
    }
    EXPECT_EQ(YString("Harmonics"), YSignalGenerator::GetModeName(1));
    // 7 is no valid mode; the name falls back to Normal instead of reading out of range.
    EXPECT_EQ(YString("Normal"), YSignalGenerator::GetModeName(7));
}
