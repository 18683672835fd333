// Tests of the FFT pitch detector: bin ranges, detection of steady tones, stability and smoothing.
#include "dsp/analysis/YPitchDetectorFFT.h"

#include "support/YFilledStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<YPitchDetectorFFT> MakeDetector(double rate)
{
    auto detector = std::make_unique<YPitchDetectorFFT>();
    detector->SetSampleRate(rate);
    // The search bins are derived from the rate and the two frequency limits. Tests that change a
    // limit call this again, since assigning the field alone leaves the bins as they were.
    detector->SetFrequencyRange();
    return detector;
}

// A sine that continues across calls.
struct Tone
{
    double frequency;
    double rate;
    double amplitude = 0.5;
    double phase = 0.0;

    std::vector<float> Next(int n)
    {
        std::vector<float> v(n);
        for (float& x : v)
        {
            x = float(amplitude * std::sin(phase));
            // The phase is accumulated rather than computed from a sample index, so a test can
            // change the frequency between calls without a jump in the waveform.
            phase += 2.0 * M_PI * frequency / rate;
        }
        return v;
    }
};

// Feeds the first frame (4096 samples) of a tone.
void FeedFirstFrame(YPitchDetectorFFT& detector, Tone& tone)
{
    // One frame gives phases but no earlier ones to compare them with, so tests expect a pitch
    // only after a further hop.
    const std::vector<float> block = tone.Next(4096);
    detector.Process(block.data(), 4096);
}

// Feeds one hop (2048 samples), which completes one more frame.
void FeedHop(YPitchDetectorFFT& detector, Tone& tone)
{
    const std::vector<float> block = tone.Next(2048);
    detector.Process(block.data(), 2048);
}
} // namespace

TEST(YPitchDetectorFFTTest, PreparesTheDefaultRangeAndPhaseVocoderConstants)
{
    auto detector = MakeDetector(44100.0);
    // Bins are truncated: 50 x 4096 / 44100 = 4.64 gives 4, and 2000 Hz lies at 185.76, giving
    // 185. The hop of 2048 is half a frame, hence the factor 2 and a phase advance of 2 pi / 2 per
    // bin.
    EXPECT_EQ(4, detector->LowBin);
    EXPECT_EQ(185, detector->HighBin);
    EXPECT_EQ(2048, detector->Overlap);
    EXPECT_EQ(2.0, detector->OverlapFactor);
    EXPECT_DOUBLE_EQ(M_PI, detector->PhaseStep);
    EXPECT_DOUBLE_EQ(44100.0 / 4096.0, detector->BinWidth);
    EXPECT_EQ(-1, detector->FundamentalBin);
    // Twice the frame length leaves room for zero padding, so the autocorrelation does not wrap
    // around.
    EXPECT_EQ(8192, detector->AutocorrelationFFT.TransformSize);

    detector->MinimumFrequency = 100.0;
    detector->MaximumFrequency = 30000.0;
    detector->SetFrequencyRange();
    EXPECT_EQ(9, detector->LowBin);
    // 30000 Hz would be bin 2786, beyond half the sample rate. The range is held at 4096 / 2 - 1.
    EXPECT_EQ(2047, detector->HighBin);
}

TEST(YPitchDetectorFFTTest, DetectsSteadyTonesFromTheSecondFrame)
{
    // Bins are 10.8 Hz wide at 44.1 kHz and 23.4 Hz at 96 kHz, so a tolerance of 1 Hz is met only
    // by refining the peak between bins. At 44.1 kHz, for example, 440 Hz lies at bin 40.87.
    const struct
    {
        double rate, frequency, maximum;
    } cases[] = {
        {44100.0, 440.0, 2000.0},  {48000.0, 440.0, 2000.0},  {44100.0, 110.0, 2000.0},
        {44100.0, 1000.0, 2000.0}, {96000.0, 1500.0, 2000.0}, {44100.0, 440.0, 5000.0},
        {48000.0, 3000.0, 5000.0}, {44100.0, 82.4, 2000.0},
    };
    for (const auto& c : cases)
    {
        auto detector = MakeDetector(c.rate);
        detector->MaximumFrequency = c.maximum;
        detector->SetFrequencyRange();
        Tone tone{c.frequency, c.rate};
        FeedFirstFrame(*detector, tone);
        // A maximum of 2000 Hz turns this mode on and 5000 Hz turns it off, so the table covers
        // both settings.
        EXPECT_EQ(c.maximum < 2200.0, detector->LowRangeMode);
        for (int frame = 2; frame <= 6; ++frame)
        {
            FeedHop(*detector, tone);
            EXPECT_NEAR(c.frequency, detector->Pitch, 1.0)
                << c.frequency << " Hz at " << c.rate << " Hz, frame " << frame << ", maximum " << c.maximum;
        }
    }
}

TEST(YPitchDetectorFFTTest, SilenceQuietFramesAndTonesOutOfRangeReportNothing)
{
    // The gate of -1 lies below any amplitude, so those rows must be rejected by the estimate or
    // the range. Only the second row depends on the gate, with an amplitude ten times below it.
    const struct
    {
        const char* name;
        double frequency, amplitude, gate, minimum, maximum;
    } cases[] = {
        {"silence", 440.0, 0.0, -1.0, 50.0, 2000.0},
        {"below the level gate", 440.0, 0.001, 0.01, 50.0, 2000.0},
        {"below the range", 440.0, 0.5, -1.0, 600.0, 2000.0},
        {"above the range", 1500.0, 0.5, -1.0, 50.0, 1000.0},
    };
    for (const auto& c : cases)
    {
        auto detector = MakeDetector(44100.0);
        detector->LevelGate = c.gate;
        detector->MinimumFrequency = c.minimum;
        detector->MaximumFrequency = c.maximum;
        detector->SetFrequencyRange();
        Tone tone{c.frequency, 44100.0, c.amplitude};
        FeedFirstFrame(*detector, tone);
        for (int frame = 0; frame < 4; ++frame)
            FeedHop(*detector, tone);
        EXPECT_EQ(0.0, detector->Pitch) << c.name;
    }

    // The same tone above the gate is found.
    auto detector = MakeDetector(44100.0);
    // This control shows that a gate of 0.01 does not simply reject everything.
    detector->LevelGate = 0.01;
    Tone tone{440.0, 44100.0, 0.5};
    FeedFirstFrame(*detector, tone);
    FeedHop(*detector, tone);
    EXPECT_NEAR(440.0, detector->Pitch, 1.0);
}

TEST(YPitchDetectorFFTTest, StabilityTimeCountsFramesAndHoldsBackNewCandidates)
{
    auto detector = MakeDetector(44100.0);
    detector->StabilityTime = 0.1;
    // StabilityTime is in seconds and takes effect only once it is converted to a number of frames
    // here.
    detector->UpdateStabilityCount();
    EXPECT_EQ(2, detector->StabilityCount); // round(44100 / 2048 x 0.1)

    Tone tone{440.0, 44100.0};
    FeedFirstFrame(*detector, tone);
    FeedHop(*detector, tone);
    // The first in-range candidate only starts the countdown, the second counts it down.
    EXPECT_EQ(0.0, detector->Pitch);
    for (int frame = 0; frame < 3; ++frame)
        FeedHop(*detector, tone);
    EXPECT_NEAR(440.0, detector->Pitch, 1.0);

    // An octave jump is held back until the new note has been stable for the count, then taken.
    tone.frequency = 880.0;
    // The first frame after the change still holds 2048 samples of the old tone; only the second
    // is entirely 880 Hz. The old pitch must survive both.
    FeedHop(*detector, tone);
    FeedHop(*detector, tone);
    EXPECT_NEAR(440.0, detector->Pitch, 1.0);
    for (int frame = 0; frame < 3; ++frame)
        FeedHop(*detector, tone);
    EXPECT_NEAR(880.0, detector->Pitch, 1.0);
}

TEST(YPitchDetectorFFTTest, SmoothingLimitsTheMoveOfThePitchPerEstimate)
{
    auto detector = MakeDetector(44100.0);
    detector->Smoothness = 0.5;
    detector->UpdateSmoothing();
    EXPECT_TRUE(detector->SmoothingOn);
    // The step is in decades per hop: 0.0464 s x 1.26 is about 0.0585, a factor of 1.144. From 100
    // Hz one estimate can therefore reach at most about 114.4 Hz or fall to about 87.4 Hz, while
    // 110 Hz is within reach and taken unchanged.
    EXPECT_NEAR(2048.0 / 44100.0 * (20.0 * 0.0625 + 0.01), detector->SmoothingStep, 1e-12);

    const struct
    {
        double old, candidate, expected;
    } cases[] = {
        {100.0, 1000.0, 100.0 * std::pow(10.0, 2048.0 / 44100.0 * 1.26)},
        {100.0, 10.0, 100.0 / std::pow(10.0, 2048.0 / 44100.0 * 1.26)},
        {100.0, 110.0, 110.0},
        {0.5, 300.0, 300.0}, // below 1 Hz the candidate is taken as it is
    };
    for (const auto& c : cases)
    {
        // Setting Pitch and calling AcceptPitch directly tests the limit alone, without frames or
        // a stability countdown.
        detector->Pitch = c.old;
        detector->AcceptPitch(c.candidate);
        EXPECT_NEAR(c.expected, detector->Pitch, 1e-9 * c.expected) << c.old << " -> " << c.candidate;
    }

    // With a stability count the step covers the frames between two accepted estimates.
    detector->StabilityTime = 0.1;
    // The count has to be updated before the smoothing, because the step is multiplied by it: two
    // frames double the step to about 0.117 decades.
    detector->UpdateStabilityCount();
    detector->UpdateSmoothing();
    EXPECT_NEAR(2.0 * 2048.0 / 44100.0 * 1.26, detector->SmoothingStep, 1e-12);
    detector->Smoothness = 1.0;
    detector->UpdateSmoothing();
    EXPECT_FALSE(detector->SmoothingOn);
}

TEST(YPitchDetectorFFTTest, SettingTheRateClearsThePitchAndThePhaseHistory)
{
    auto detector = MakeDetector(44100.0);
    Tone tone{440.0, 44100.0};
    FeedFirstFrame(*detector, tone);
    FeedHop(*detector, tone);
    // Checks that there is a detected pitch to clear; otherwise the zeros below would prove
    // nothing.
    ASSERT_GT(detector->Pitch, 400.0);
    detector->SetSampleRate(48000.0);
    EXPECT_EQ(0.0, detector->Pitch);
    EXPECT_EQ(0.0, detector->LastCandidate);
    // Bin 41 is the one nearest to 440 Hz at the old rate, so it held a phase of the tone before
    // the change.
    EXPECT_EQ(0.0, detector->PreviousPhases[41]);
    EXPECT_EQ(4, detector->LowBin); // trunc(50 x 4096 / 48000)
    // 2000 x 4096 / 48000 = 170.67. SetFrequencyRange is not called again here, so SetSampleRate
    // has to recompute the bins itself.
    EXPECT_EQ(170, detector->HighBin);
}

TEST(YPitchDetectorFFTTest, DetectsAlikeInStorageThatHeldOtherData)
{
    // The bin histories are cleared by the first frame, not by construction: a detector made in storage
    // full of NaN bytes must report what one made in zeroed storage does, through a re-preparation too.
    auto dirty = std::make_unique<YFilledStorage<YPitchDetectorFFT>>(0xff);
    auto clean = std::make_unique<YFilledStorage<YPitchDetectorFFT>>(0);
    YPitchDetectorFFT* detectors[2] = {dirty->Make(), clean->Make()};
    for (YPitchDetectorFFT* detector : detectors)
    {
        // With this maximum HighBin is 1500 x 4096 / 48000 = 128, and the 1480 Hz tone lies at bin
        // 126.3, so the search works close to the upper edge of the range.
        detector->MaximumFrequency = 1500.0;
        detector->SetSampleRate(48000.0);
        detector->SetFrequencyRange();
    }
    // Each detector has its own tone because Next advances the phase. Sharing one would feed them
    // different samples.
    Tone tones[2] = {{1480.0, 48000.0}, {1480.0, 48000.0}};
    for (int frame = 0; frame < 8; ++frame)
    {
        // Preparing again halfway makes the histories hold data from real frames, which must be
        // discarded just as the initial bytes were.
        if (frame == 4)
        {
            for (YPitchDetectorFFT* detector : detectors)
                detector->SetSampleRate(48000.0);
        }
        for (int d = 0; d < 2; ++d)
            FeedHop(*detectors[d], tones[d]);
        // The inputs are identical, so the pitches must match exactly. A NaN that reached Pitch
        // would fail as well, since NaN equals nothing.
        EXPECT_EQ(detectors[1]->Pitch, detectors[0]->Pitch) << frame;
    }
    // Rules out agreement that comes only from both detectors reporting 0.
    EXPECT_GT(detectors[1]->Pitch, 1400.0);
    // The detectors were made inside raw storage, so the test ends their lifetime itself, before
    // dirty and clean release the bytes at the end of the scope.
    for (YPitchDetectorFFT* detector : detectors)
        std::destroy_at(detector);
}
