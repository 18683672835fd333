// Tests of the test host's render command through the built library: files written, rates kept, settings
// taken, and every bad input refused by name with nothing written.
#include "tools/host/YHostRender.h"

#include "tests/support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

using namespace YHost;

namespace
{
// Small pictures keep the tests quick (the command draws 640 x 360 panels).
const YSpectrogramLayout kSmall{64, 48, 8, -120.0};

// Cuts the library path after its last slash and puts the bundle's name there, so "/b/YQuandel.so"
// gives "/b/YQuandel.vst3". The path must hold a slash: without one rfind gives npos and the whole
// name would stay in front.
std::string Bundle()
{
    const std::string library = YQ_LIBRARY_PATH;
    return library.substr(0, library.rfind('/')) + "/YQuandel.vst3";
}

// Writes `frames` frames of a 440 Hz sine in the given format; `poison` puts a NaN at that frame (float
// formats only).
void WriteInput(const std::string& path, int format, int channels, int rate, int frames, int poison = -1)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // The fatal assertion needs a function returning void, and it leaves only this helper: the
    // calling test goes on.
    ASSERT_NE(nullptr, file) << sf_strerror(nullptr);
    std::vector<float> samples;
    // Samples are interleaved, frame by frame, with the same value in every channel. The default
    // `poison` of -1 equals no frame number, so no NaN is written.
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c)
            samples.push_back(n == poison ? std::numeric_limits<float>::quiet_NaN()
                                          : float(0.5 * std::sin(2.0 * M_PI * 440.0 * n / rate)));
    // The count is in frames, not samples, and libsndfile converts the floats to the file's own
    // format. With 0 frames only a header is left, which is how the file without samples is made.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

// True for folders as well as files, so it can also show that an output folder was never made.
bool Exists(const std::string& path)
{
    // The word `struct` is needed because the function stat has the same name.
    struct stat status
    {
    };
    return stat(path.c_str(), &status) == 0;
}

// The width and height a PNG file's header gives; 0 x 0 for anything else.
std::pair<uint32_t, uint32_t> PNGSize(const std::string& path)
{
    const std::string bytes = YTemporaryFolder::ReadFile(path);
    // The signature's first byte is not a letter, so the comparison starts at byte 1. Width and
    // height end at byte 24, which is why anything shorter is turned away before they are read.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    const auto word = [&](size_t at)
    {
        // PNG numbers are stored with the high byte first. Each char goes through uint8_t first: a
        // byte of 0x98 (152) in a signed char is -104, and widening that directly would set all
        // the higher bits.
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}
} // namespace

TEST(YHostRenderTest, AMonoIntegerFileRendersToFloatStereoAtItsRateWithItsSpectrogramAlikeInBothFormats)
{
    YTemporaryFolder folder;
    // The 9000 frames make exactly 30 of the job's blocks of 300.
    WriteInput(folder / "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 9000);
    YFileRender renders[2];
    for (int k = 0; k < 2; ++k)
    {
        YRenderJob job;
        job.library = k == 0 ? YQ_LIBRARY_PATH : Bundle();
        job.block = 300;
        // "a/b" is two folders deep and neither exists yet, so the render has to make the whole
        // path.
        const std::string out = folder / (k == 0 ? "a/b" : "c");
        ASSERT_EQ(0, RenderFile(job, folder / "in.wav", out, renders[k], kSmall)) << job.library;
        YWavFile written;
        std::string error;
        ASSERT_TRUE(ReadWav(out + "/out.wav", written, error)) << error;
        EXPECT_EQ(44100, written.rate);
        EXPECT_EQ(2, written.channels);
        EXPECT_EQ(9000u, written.audio.Frames());
        // The file holds floats, so what is read back must equal the samples kept in memory
        // exactly, with no tolerance for rounding.
        EXPECT_EQ(written.audio.left, renders[k].outcome.output.left);
        // Two panels of 64 with three borders of 8 make 152 across; one panel of 48 with two
        // borders makes 64 down.
        EXPECT_EQ((std::pair<uint32_t, uint32_t>{2 * 64 + 3 * 8, 48 + 2 * 8}),
                  PNGSize(out + "/spectrogram.png"));
        // A finished render leaves no partial file beside the real one.
        EXPECT_FALSE(Exists(out + "/out.wav.part"));
    }
    EXPECT_EQ("VST 2", renders[0].outcome.format);
    EXPECT_EQ("VST 3", renders[1].outcome.format);
    // This is the input's channel count, while the written file has 2.
    EXPECT_EQ(1, renders[0].channels);
    EXPECT_EQ(renders[0].outcome.output.left, renders[1].outcome.output.left);
    EXPECT_EQ(renders[0].outcome.output.right, renders[1].outcome.output.right);
}

TEST(YHostRenderTest, BadInputsAreRefusedByNameAndNothingIsWritten)
{
    YTemporaryFolder folder;
    YTemporaryFolder::WriteFile(folder / "empty.wav", "");
    YTemporaryFolder::WriteFile(folder / "text.wav", "not a sound at all, only words");
    WriteInput(folder / "silent.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 0);
    WriteInput(folder / "three.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 3, 48000, 100);
    WriteInput(folder / "aiff.wav", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 48000, 100);
    WriteInput(folder / "slow.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 4000, 100);
    WriteInput(folder / "good.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 100);
    // `says` is only a part of the expected message. The last case pairs a good input with a
    // library that does not exist, so the refusal has to name the library instead.
    struct Case
    {
        const char* input;
        std::string library;
        const char* says;
    } cases[] = {{"missing.wav", YQ_LIBRARY_PATH, "missing.wav: no such file"},
                 {"empty.wav", YQ_LIBRARY_PATH, "empty.wav: empty file"},
                 {"text.wav", YQ_LIBRARY_PATH, "text.wav: not a WAV file"},
                 {"silent.wav", YQ_LIBRARY_PATH, "silent.wav: holds no samples"},
                 {"three.wav", YQ_LIBRARY_PATH, "three.wav: has 3 channels"},
                 {"aiff.wav", YQ_LIBRARY_PATH, "aiff.wav: not a WAV file"},
                 {"slow.wav", YQ_LIBRARY_PATH, "slow.wav: rate 4000 Hz"},
                 {"good.wav", folder / "none.so", "none.so: cannot open"}};
    for (const Case& c : cases)
    {
        YRenderJob job;
        job.library = c.library;
        YFileRender render;
        // Captures cannot be nested, so each one is ended below before the next turn. The checks
        // in between are EXPECTs, which do not leave the loop early.
        testing::internal::CaptureStderr();
        EXPECT_EQ(1, RenderFile(job, folder / c.input, folder / "out", render)) << c.input;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, message.find(c.says)) << message;
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(0u, message.rfind("yqhost: ", 0)) << message;
        // All cases share this folder name, so a folder made by one case would also fail those
        // after it.
        EXPECT_FALSE(Exists(folder / "out")) << c.input;
    }
}

TEST(YHostRenderTest, SettingsReachThePluginByNameOrIndexAndUnknownOnesAreRefused)
{
    YTemporaryFolder folder;
    WriteInput(folder / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 2048);
    YRenderJob job;
    job.library = YQ_LIBRARY_PATH;
    // The first setting is found although its case differs from the plug-in's "Filter 1 Type"; the
    // second picks its parameter by index.
    job.settings = {{"filter 1 type", "HP 12"}, {"10", "@0"}};
    YFileRender render;
    ASSERT_EQ(0, RenderFile(job, folder / "in.wav", folder / "out", render, kSmall));
    EXPECT_EQ((std::vector<std::string>{"Filter 1 Type = HP 12", "Filter 1 Frequency = 20.0 Hz"}),
              render.outcome.applied);

    job.library = Bundle();
    job.settings = {{"Type1 - Filter 1 - Type", "HP 12"}};
    ASSERT_EQ(0, RenderFile(job, folder / "in.wav", folder / "out3", render, kSmall));
    // `render` still held two entries from the run before, so the list must be replaced, not added
    // to.
    EXPECT_EQ(std::vector<std::string>{"Type1 - Filter 1 - Type = HP 12"}, render.outcome.applied);

    job.settings = {{"Loudness", "11"}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, RenderFile(job, folder / "in.wav", folder / "never", render));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("no parameter \"Loudness\""));
    EXPECT_FALSE(Exists(folder / "never"));
}

TEST(YHostRenderTest, LibrariesWithoutASlashComeFromTheWorkingFolder)
{
    // The dynamic loader looks up a name without a slash in its search path, not in the working
    // folder, hence the "./" in front.
    EXPECT_EQ("./YQuandel.so", LocalPath("YQuandel.so"));
    EXPECT_EQ("build/YQuandel.so", LocalPath("build/YQuandel.so"));
    EXPECT_EQ("/usr/lib/x.so", LocalPath("/usr/lib/x.so"));
    // A trailing slash, as shell completion leaves it, does not hide the bundle's ending.
    EXPECT_TRUE(IsVst3Bundle("YQuandel.vst3/"));
    EXPECT_FALSE(IsVst3Bundle("YQuandel.so"));
}

// One NaN in a float input: every sample from the block after it on is finite, in both formats.
TEST(YHostRenderTest, ANaNInAFloatInputIsGoneFromTheNextBlockOn)
{
    YTemporaryFolder folder;
    WriteInput(folder / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 48000, 1000);
    for (const std::string& library : {std::string(YQ_LIBRARY_PATH), Bundle()})
    {
        YRenderJob job;
        job.library = library;
        YFileRender render;
        // Both turns write to the same folder, so the second also shows that a render into an
        // existing folder succeeds.
        ASSERT_EQ(0, RenderFile(job, folder / "in.wav", folder / "out", render, kSmall));
        size_t bad = 0;
        // Counting starts at 1024, the first multiple of 512 after the NaN at frame 1000; earlier
        // samples are not looked at.
        for (size_t n = 1024; n < render.outcome.output.Frames(); ++n)
            bad += !std::isfinite(render.outcome.output.left[n]) ||
                   !std::isfinite(render.outcome.output.right[n]);
        EXPECT_EQ(0u, bad) << library;
    }
}
