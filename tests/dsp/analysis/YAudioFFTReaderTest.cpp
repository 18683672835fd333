// Tests of the FFT analysis reader: framing with overlap, windowing and the transform it hands on.
#include "dsp/analysis/YAudioFFTReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Records what the hooks receive.
class RecordingReader : public YAudioFFTReader
{
public:
    // Each hook call adds one entry holding its own copy of the values, so the tests can look at a
    // frame after the reader has moved on.
    std::vector<std::vector<float>> frames;
    std::vector<std::vector<float>> windowed;
    std::vector<std::vector<float>> spectra;

protected:
    void OnFrame(int32_t n, const float* frame) override { frames.emplace_back(frame, frame + n); }
    void OnWindowedFrame(int32_t n, float* frame) override { windowed.emplace_back(frame, frame + n); }
    void OnSpectrum(int32_t n, float* spectrum) override { spectra.emplace_back(spectrum, spectrum + n); }
};

// Each value is its own position in the stream, so the first value of a frame tells where that
// frame began.
std::vector<float> Ramp(int n, float start = 0.0f)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = start + float(i);
    return v;
}
} // namespace

TEST(YAudioFFTReaderTest, OverlapRatioGivesTheSamplesKeptBetweenFrames)
{
    // The overlap is the ratio times the frame size of 4096, held between 0 and 4095. The upper
    // bound keeps the hop at one sample or more, so a ratio of 1 cannot stall the framing. NaN
    // counts as no overlap.
    const struct
    {
        double ratio;
        int overlap;
    } cases[] = {{0.0, 0}, {0.5, 2048}, {0.75, 3072}, {1.0, 4095}, {3.0, 4095}, {-0.5, 0}, {NAN, 0}};
    for (const auto& c : cases)
    {
        auto reader = std::make_unique<RecordingReader>();
        reader->OverlapRatio = c.ratio;
        EXPECT_EQ(c.overlap, reader->UpdateSettings()) << c.ratio;
        EXPECT_EQ(c.overlap, reader->Overlap) << c.ratio;
        // The effective ratio comes from the limited overlap, so a requested 1.0 reads back as
        // 4095/4096.
        EXPECT_EQ(c.overlap / 4096.0, reader->EffectiveOverlapRatio) << c.ratio;
    }
}

TEST(YAudioFFTReaderTest, FramesStartEveryHopAfterTheFirst)
{
    auto reader = std::make_unique<RecordingReader>();
    reader->OverlapRatio = 0.75;
    reader->UpdateSettings();
    // The hop is 4096 - 3072 = 1024, so frames are complete at 4096, 5120, 6144 and 7168 samples.
    // The extra 1000 stop short of a fifth at 8192.
    const std::vector<float> input = Ramp(4096 + 3 * 1024 + 1000);
    // Uneven pieces: the framing must not depend on how the stream is cut.
    int done = 0;
    // The second piece ends one sample before the first frame is full and the single sample
    // completes it; the last piece completes two frames in one call.
    for (int piece : {1000, 3095, 1, 2000, 2072})
    {
        reader->Process(input.data() + done, piece);
        done += piece;
    }
    ASSERT_EQ(4u, reader->frames.size());
    for (size_t f = 0; f < reader->frames.size(); ++f)
    {
        EXPECT_EQ(float(f * 1024), reader->frames[f][0]) << f;
        EXPECT_EQ(float(f * 1024 + 4095), reader->frames[f][4095]) << f;
    }
}

TEST(YAudioFFTReaderTest, AFrameCompletesOnTheCallThatFillsIt)
{
    auto reader = std::make_unique<RecordingReader>();
    const std::vector<float> input = Ramp(4096);
    reader->Process(input.data(), 4095);
    EXPECT_EQ(0u, reader->frames.size());
    reader->Process(input.data() + 4095, 1);
    EXPECT_EQ(1u, reader->frames.size());
    // A count of zero or below must be ignored, without handing out the last frame again.
    reader->Process(input.data(), 0);
    reader->Process(input.data(), -5);
    EXPECT_EQ(1u, reader->frames.size());
}

TEST(YAudioFFTReaderTest, SpectrumIsThePermPackedTransformOfTheHannWindowedFrame)
{
    auto reader = std::make_unique<RecordingReader>();
    reader->FrameSize = 16;
    reader->UpdateSettings();
    EXPECT_EQ(16, reader->Window->Length);
    EXPECT_EQ(16, reader->FFT.TransformSize);
    std::vector<float> x(16);
    for (int i = 0; i < 16; ++i)
        x[i] = float(std::sin(0.7 * i) + 0.25 * std::cos(2.1 * i));
    reader->Process(x.data(), 16);
    ASSERT_EQ(1u, reader->spectra.size());

    // The reference transform below starts from the recorded windowed frame, so an error in the
    // window cannot be mistaken for one in the transform.
    const std::vector<float>& w = reader->windowed[0];
    for (int i = 0; i < 16; ++i)
    {
        // Dividing by 15 instead of 16 makes both the first and the last weight zero.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / 15); // symmetric Hann
        EXPECT_NEAR(x[i] * hann, w[i], 1e-5) << i;
    }
    const std::vector<float>& s = reader->spectra[0];
    for (int k = 0; k <= 8; ++k)
    {
        double re = 0.0, im = 0.0;
        for (int t = 0; t < 16; ++t)
        {
            re += w[t] * std::cos(2.0 * M_PI * k * t / 16);
            im -= w[t] * std::sin(2.0 * M_PI * k * t / 16);
        }
        // For a real signal bins 0 and 8 have no imaginary part. Their real parts share the first
        // two places, and bins 1 to 7 follow as real and imaginary pairs, so 16 values hold the
        // whole spectrum.
        if (k == 0 || k == 8)
        {
            EXPECT_NEAR(re, s[k == 0 ? 0 : 1], 1e-5) << k;
            continue;
        }
        EXPECT_NEAR(re, s[2 * k], 1e-5) << k;
        EXPECT_NEAR(im, s[2 * k + 1], 1e-5) << k;
    }
}

TEST(YAudioFFTReaderTest, AFrameSizeChangedBetweenCallsRebuildsTheTransformAtTheNextCall)
{
    auto reader = std::make_unique<RecordingReader>();
    // The size is changed without UpdateSettings, so it is Process that has to notice it and
    // rebuild the transform.
    reader->FrameSize = 64;
    const std::vector<float> input = Ramp(64);
    reader->Process(input.data(), 64);
    EXPECT_EQ(64, reader->FFT.TransformSize);
    ASSERT_EQ(1u, reader->spectra.size());
    EXPECT_EQ(64u, reader->spectra[0].size());
    // The window still has 4096 values; it follows the size only through UpdateSettings.
    EXPECT_EQ(4096, reader->Window->Length);
    reader->UpdateSettings();
    EXPECT_EQ(64, reader->Window->Length);
}
