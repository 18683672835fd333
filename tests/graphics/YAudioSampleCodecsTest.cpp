// Tests of YAudioSample's FLAC reader (streams made here with libFLAC's encoder) and MPEG audio reader
// (the committed fixtures of tools/gen/gen_audio_fixtures.sh).
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "tests/graphics/YAudioTestFiles.h"
#include "tests/graphics/YMediaTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Builds interleaved samples, frame by frame, in which every value tells its place: frame f of
// channel c holds f * step + c, negated for odd channels. With step 3, frame 13 is 39 in channel 0
// and -40 in channel 1, so swapped or shifted channels show up.
std::vector<int32_t> Ramp(int frames, int channels, int step)
{
    std::vector<int32_t> out;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out.push_back((f * step + c) * (c % 2 == 0 ? 1 : -1));
    return out;
}

// Zero crossings per second of the first `count` samples of a channel from `start`.
double CrossingsPerSecond(const YAudioSample& sample, int channel, int start, int count)
{
    // Compares each sample with the one before it, so the loop starts at start + 1 and stays
    // inside the window. An exact 0 counts as not negative. A sine crosses zero twice per period:
    // 200 crossings in 4410 samples at 44100 Hz give 2000 per second, a 1000 Hz tone.
    const float* s = sample.GetChannel(channel);
    int crossings = 0;
    for (int i = start + 1; i < start + count; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f))
            ++crossings;
    return crossings * sample.GetSampleRate() / count;
}

float Peak(const YAudioSample& sample, int channel, int start, int count)
{
    const float* s = sample.GetChannel(channel);
    float peak = 0.0f;
    for (int i = start; i < start + count; ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}
} // namespace

TEST(YAudioSampleTest, FlacStreamsLoadWithinTheirRateAndDepthLimits)
{
    // The factors 2^24, 2^16 and 2^8 lift 8, 16 and 24 bits to the full 32-bit range, after which
    // one common multiplier brings them to about -1 to 1. A 16-bit 40 becomes 2621440 and then
    // about 0.00122.
    const struct
    {
        uint32_t rate;
        uint32_t bits;
        uint32_t channels;
        bool loads;
        double factor; // of each decoded integer
    } cases[] = {
        {8000, 16, 1, false, 0.0},
        {10999, 16, 1, false, 0.0},
        {11025, 16, 1, true, 65536.0},
        {44100, 16, 2, true, 65536.0},
        {48000, 8, 1, true, 16777216.0},
        {96000, 24, 3, true, 256.0},
        // Depths other than 8, 16 and 24 are not scaled up.
        {44100, 12, 1, true, 1.0},
        {44100, 4, 1, false, 0.0},
    };
    for (const auto& c : cases)
    {
        // Signed 4-bit samples end at 7, so that stream stays at zero. A step of 3 reaches 39 * 3
        // = 117 in channel 0, which still fits 8 bits.
        const int step = c.bits == 4 ? 0 : 3;
        const std::vector<int32_t> samples = Ramp(40, int(c.channels), step);
        const std::string file = YFlacFile(c.rate, c.bits, c.channels, samples);
        YAudioSample sample;
        if (!c.loads)
        {
            const YException e = YCatchException([&] { YLoadBytes(sample, file, &YAudioSample::LoadFLAC); });
            EXPECT_EQ(YTestText(e.message), "Could not load flac file.")
                << c.rate << " Hz " << c.bits << " bits";
            EXPECT_EQ(e.code, 0);
            continue;
        }
        YLoadBytes(sample, file, &YAudioSample::LoadFLAC);
        ASSERT_EQ(sample.GetLength(), 40) << c.rate;
        ASSERT_EQ(sample.GetChannelCount(), int(c.channels));
        EXPECT_EQ(sample.GetSampleRate(), double(c.rate));
        EXPECT_EQ(sample.GetBits(), int(c.bits));
        // Steps of 13 visit frames 0, 13, 26 and 39, so both the first and the last frame are
        // checked.
        for (uint32_t ch = 0; ch < c.channels; ++ch)
            for (int f = 0; f < 40; f += 13)
            {
                // The order of rounding matters for the exact comparison: the scaled integer is
                // exact in double, is rounded to float once, and is then multiplied in single
                // precision.
                const double integer = double(samples[size_t(f) * c.channels + ch]) * c.factor;
                EXPECT_EQ(sample.GetChannel(int(ch))[f], float(integer) * 4.6566134e-10f)
                    << c.bits << " bits, channel " << ch << ", frame " << f;
            }
    }
}

TEST(YAudioSampleTest, AFlacFileWhoseSignatureDiffersFailsAndKeepsThePreviousSample)
{
    std::string file = YFlacFile(44100, 16, 1, Ramp(100, 1, 7));
    // Flipping one bit in the last signature byte leaves the audio frames intact, so the mismatch
    // appears once the decoded audio is compared with its signature. By then samples have been
    // decoded, and they must not have reached the target object.
    file[kYFlacSignatureEnd - 1] = char(file[kYFlacSignatureEnd - 1] ^ 0x01);
    YAudioSample sample;
    // Three frames cannot be confused with the 100 in the file, so the length alone shows which
    // audio the sample holds.
    sample.SetSize(1, 3);
    sample.GetChannel(0)[1] = 0.25f;
    const YException e = YCatchException([&] { YLoadBytes(sample, file, &YAudioSample::LoadFLAC); });
    EXPECT_EQ(YTestText(e.message), "Could not load flac file.");
    ASSERT_EQ(sample.GetLength(), 3);
    EXPECT_EQ(sample.GetChannel(0)[1], 0.25f);
}

TEST(YAudioSampleTest, AFlacChannelMissingFromSomeFramesIsPaddedWithZeros)
{
    // Frame 1 of a mono stream spliced between frames 0 and 2 of a stereo stream of the same block size.
    std::vector<size_t> stereoFrames, monoFrames;
    // 768 frames in blocks of 256 make three FLAC frames. The vectors receive the byte offset at
    // which each one starts, which is what the splice below cuts at.
    const std::string stereo = YFlacFile(44100, 16, 2, Ramp(768, 2, 5), 256, &stereoFrames);
    const std::string mono = YFlacFile(44100, 16, 1, Ramp(768, 1, 11), 256, &monoFrames);
    ASSERT_EQ(stereoFrames.size(), 3u);
    ASSERT_EQ(monoFrames.size(), 3u);
    // The first piece also carries the stereo stream's header, so the result is declared as
    // stereo. The mono piece is the middle frame of its own stream, so it sits at the same
    // position, samples 256 to 511.
    std::string file = stereo.substr(0, stereoFrames[1]) +
                       mono.substr(monoFrames[1], monoFrames[2] - monoFrames[1]) +
                       stereo.substr(stereoFrames[2]);
    // A zero signature turns the decoder's check off: the spliced audio has no signature of its own.
    std::fill(file.begin() + kYFlacSignatureEnd - 16, file.begin() + kYFlacSignatureEnd, '\0');
    YAudioSample sample;
    YLoadBytes(sample, file, &YAudioSample::LoadFLAC);
    ASSERT_EQ(sample.GetChannelCount(), 2);
    ASSERT_EQ(sample.GetLength(), 768);
    // The checks cover each side of the gap: sample 255 of channel 1 is -1276 units, sample 300 of
    // channel 0 comes from the mono ramp as 3300, and sample 600 of channel 1 is -3001. The last
    // one shows that the padding keeps later audio in its place.
    const float unit = 65536.0f * 4.6566134e-10f;
    EXPECT_EQ(sample.GetChannel(1)[255], float(-(255 * 5 + 1) * 65536) * 4.6566134e-10f);
    EXPECT_EQ(sample.GetChannel(0)[300], float(300 * 11 * 65536) * 4.6566134e-10f);
    for (int f = 256; f < 512; ++f)
        ASSERT_EQ(sample.GetChannel(1)[f], 0.0f) << f;
    EXPECT_NEAR(sample.GetChannel(1)[600], -(600 * 5 + 1) * unit, 1e-6);
}

TEST(YAudioSampleTest, ACommittedFlacFileLoadsBothSines)
{
    YAudioSample sample;
    sample.LoadFromFile(YString::FromUTF8(YMediaTestData("audio/sine-stereo.flac").c_str()));
    ASSERT_EQ(sample.GetChannelCount(), 2);
    EXPECT_EQ(sample.GetLength(), 4410);
    // The window lasts 0.1 s, so one crossing is worth 10 per second and the tolerance of 30
    // allows for three of them.
    EXPECT_NEAR(CrossingsPerSecond(sample, 0, 0, 4410), 2000.0, 30.0);
    EXPECT_NEAR(CrossingsPerSecond(sample, 1, 0, 4410), 880.0, 30.0);
    EXPECT_NEAR(Peak(sample, 0, 0, 4410), 0.5, 0.001);
}

TEST(YAudioSampleTest, NonFlacBytesFailAsFlac)
{
    for (const std::string& bytes : {std::string(), std::string("fLaC"), std::string(5000, 'x')})
    {
        YAudioSample sample;
        const YException e = YCatchException([&] { YLoadBytes(sample, bytes, &YAudioSample::LoadFLAC); });
        EXPECT_EQ(YTestText(e.message), "Could not load flac file.") << bytes.size();
    }
}

TEST(YAudioSampleTest, AnMp3FileLoadsItsSine)
{
    YAudioSample sample;
    sample.LoadFromFile(YString::FromUTF8(YMediaTestData("audio/sine-mono.mp3").c_str()));
    ASSERT_EQ(sample.GetChannelCount(), 1);
    EXPECT_EQ(sample.GetSampleRate(), 44100.0);
    // The encoder adds its delay and pads the last frame.
    EXPECT_GE(sample.GetLength(), 11025);
    // An MPEG-1 Layer III frame holds 1152 samples, so delay and padding may add up to three
    // frames to the 11025 encoded samples.
    EXPECT_LE(sample.GetLength(), 11025 + 3 * 1152);
    // Starting at sample 3000 leaves out the silence and the onset at the front. The window ends
    // at 7410, well before the tone does. The peak below has a wider tolerance than in the FLAC
    // test because the coding is lossy.
    EXPECT_NEAR(CrossingsPerSecond(sample, 0, 3000, 4410), 2000.0, 30.0);
    EXPECT_NEAR(Peak(sample, 0, 3000, 4410), 0.5, 0.05);
}

TEST(YAudioSampleTest, MpegFramesWithoutTheSecondChannelAreZeroInIt)
{
    YAudioSample sample;
    sample.LoadFromFile(YString::FromUTF8(YMediaTestData("audio/mono-then-stereo.mp3").c_str()));
    ASSERT_EQ(sample.GetChannelCount(), 2);
    ASSERT_GE(sample.GetLength(), 22050);
    EXPECT_GT(Peak(sample, 0, 3000, 4410), 0.4f);
    EXPECT_EQ(Peak(sample, 1, 0, 11025), 0.0f);
    // Counted from the end because padding makes the total length vary. With at least 22050
    // samples the window starts at 14050 or later, past the silent stretch checked above, and it
    // stops 3590 samples before the end.
    const int stereoPart = sample.GetLength() - 8000;
    EXPECT_NEAR(CrossingsPerSecond(sample, 1, stereoPart, 4410), 880.0, 30.0);
}
