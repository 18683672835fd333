// Tests of YAudioSample: sizes and guards, copies, attachments, the level scales, the conversion of
// interleaved data and the choice of reader by file name.
#include "graphics/YAudioSample.h"

#include "core/YObject.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/graphics/YAudioTestFiles.h"
#include "tests/graphics/YMediaTestData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{
// Adds one to an outside counter when it is destroyed, which makes ownership visible to a test.
// The counter must outlive the object, so the tests declare it before any sample that may own one.
class Counted : public YObject
{
public:
    explicit Counted(int* deleted)
        : m_deleted(deleted)
    {
    }
    ~Counted() override { ++*m_deleted; }

private:
    int* m_deleted;
};

} // namespace

TEST(YAudioSampleTest, SetSizeCapsChannelsAtEightAndGuardsEveryChannelWithZeros)
{
    YAudioSample sample;
    // The ninth channel is dropped without an error, and asking for it below returns null.
    sample.SetSize(9, 5);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    EXPECT_EQ(sample.GetLength(), 5);
    EXPECT_EQ(sample.GetAllocatedLength(), 5);
    for (int c = 0; c < 8; ++c)
    {
        ASSERT_NE(sample.GetChannel(c), nullptr);
        // Index -1 and index 5 lie just outside the five samples, yet both must be readable and
        // zero. The allocated length checked above is still 5, so it leaves these guards out.
        EXPECT_EQ(sample.GetChannel(c)[-1], 0.0f);
        EXPECT_EQ(sample.GetChannel(c)[5], 0.0f);
    }
    EXPECT_EQ(sample.GetChannel(8), nullptr);
}

TEST(YAudioSampleTest, PrepareOfTheSameSizeClearsWithoutReallocating)
{
    YAudioSample sample;
    sample.Prepare(2, 4, false, 48000.0);
    // Keeping the pointer lets the test tell clearing in place from a new buffer. The second
    // Prepare has the same size and rate and differs in its third argument, which asks for zeros.
    float* left = sample.GetChannel(0);
    left[0] = 0.5f;
    sample.GetChannel(1)[3] = -0.5f;
    sample.Prepare(2, 4, true, 48000.0);
    EXPECT_EQ(sample.GetChannel(0), left);
    EXPECT_EQ(sample.GetChannel(0)[0], 0.0f);
    EXPECT_EQ(sample.GetChannel(1)[3], 0.0f);

    // Another rate, or a forced reallocation, goes through SetSize again.
    sample.SetForceReallocation(true);
    sample.Prepare(2, 4, false, 48000.0);
    sample.Prepare(2, 4, false, 44100.0);
    EXPECT_EQ(sample.GetSampleRate(), 44100.0);
}

TEST(YAudioSampleTest, SizesBeyondTheSampleCapFailBeforeAnythingChanges)
{
    YAudioSample sample;
    sample.SetSize(1, 3);
    // One more per channel than an even split of the cap, so eight channels together exceed it by
    // at least one sample.
    const int64_t tooLong = YAudioSample::kMaximumSamples / 8 + 1;
    const YException e = YCatchException([&] { sample.SetSize(8, int32_t(tooLong)); });
    EXPECT_EQ(YTestText(e.message), "Out of memory.");
    // The size check has to come before the old buffers are released; otherwise the failed call
    // would leave a sample without its audio.
    EXPECT_EQ(sample.GetChannelCount(), 1);
    EXPECT_EQ(sample.GetLength(), 3);
    EXPECT_NE(sample.GetChannel(0), nullptr);
}

TEST(YAudioSampleTest, FreeEmptiesTheChannelsButKeepsTheirCount)
{
    YAudioSample sample;
    sample.SetSize(3, 10);
    // After this the channel count no longer implies buffers: a loop over GetChannelCount() gets
    // null from GetChannel().
    sample.Free();
    EXPECT_EQ(sample.GetChannelCount(), 3);
    EXPECT_EQ(sample.GetLength(), 0);
    EXPECT_EQ(sample.GetAllocatedLength(), 0);
    EXPECT_EQ(sample.GetChannel(0), nullptr);
}

TEST(YAudioSampleTest, AssignmentCopiesTheAudioButNotTheNameOrAttachments)
{
    int deleted = 0;
    YAudioSample source;
    YTemporaryFolder folder;
    const std::string path = folder / "a.yaf";
    // Two channels of two frames, stored channel by channel: {0, 2147483647} and {-2147483647, 0}.
    // The scale of 2 turns the largest integer into 2.0, which is why the copied samples are
    // expected at 2.0 and -2.0.
    YTemporaryFolder::WriteFile(path, YYafFile(22050, 2, 2, 2.0f, {0, 2147483647, -2147483647, 0}));
    source.LoadFromFile(YString::FromUTF8(path.c_str()));
    source.name = "source";
    source.Attach(7, new Counted(&deleted), YTagBase::KindOwned);

    YAudioSample copy;
    copy.name = "copy";
    // The copy must get buffers of its own, which the pointer comparison below proves. The owned
    // attachment stays with the source alone; if both samples held it, it would be deleted twice.
    copy = source;
    EXPECT_EQ(copy.GetChannelCount(), 2);
    EXPECT_EQ(copy.GetLength(), 2);
    EXPECT_EQ(copy.GetSampleRate(), 22050.0);
    EXPECT_EQ(copy.GetScale(), 2.0f);
    EXPECT_EQ(copy.GetBits(), 32);
    EXPECT_EQ(copy.GetChannel(0)[1], 2.0f);
    EXPECT_EQ(copy.GetChannel(1)[0], -2.0f);
    EXPECT_NE(copy.GetChannel(0), source.GetChannel(0));
    EXPECT_EQ(YTestText(copy.name), "copy");
    EXPECT_EQ(copy.GetAttachment(7), nullptr);
    EXPECT_EQ(deleted, 0);
}

TEST(YAudioSampleTest, OwnedAttachmentsDieWithTheSampleAndReferencesStay)
{
    int deleted = 0;
    // Declared outside the inner block because the sample keeps just a pointer to it. Its own
    // destructor runs after the last check, so it does not add to the expected counts.
    Counted referred(&deleted);
    {
        YAudioSample sample;
        EXPECT_TRUE(sample.Attach(1, new Counted(&deleted), YTagBase::KindOwned));
        EXPECT_TRUE(sample.Attach(2, &referred, YTagBase::KindReference));
        // Tags 1 and 2 are already taken, so these six fill all eight places and tag 9 is refused.
        // Attaching to tag 1 again still works, as it reuses its place.
        for (uint32_t tag = 3; tag <= 8; ++tag)
            EXPECT_TRUE(sample.Attach(tag, &referred, YTagBase::KindReference));
        EXPECT_FALSE(sample.Attach(9, &referred, YTagBase::KindReference));
        EXPECT_EQ(sample.GetAttachment(2), &referred);
        // Replacing the owned attachment of a tag deletes the old object.
        EXPECT_TRUE(sample.Attach(1, new Counted(&deleted), YTagBase::KindOwned));
        EXPECT_EQ(deleted, 1);
    }
    // One for the object that was replaced and one for its successor, which died with the sample.
    // A third would mean that the referenced object had been deleted as well.
    EXPECT_EQ(deleted, 2);
}

TEST(YAudioSampleTest, LevelScalesMapSampleValuesToDisplayLevels)
{
    // Scale 0 keeps the value, 1 takes its magnitude and 2 its square. The expected levels of 3
    // and 4 are linear in decibels, over 80 and 120 dB: 0.1 is -20 dB, so 1 - 20 / 80 = 0.75, and
    // 0.001 is -60 dB, so 1 - 60 / 120 = 0.5. Values below the range give 0, not a negative level.
    const struct
    {
        int scale;
        double x;
        double level;
    } cases[] = {
        {0, -0.5, -0.5},  {1, -0.5, 0.5},    {2, -0.5, 0.25}, {3, 0.1, 0.75},      {3, -1.0, 1.0},
        {3, 0.0001, 0.0}, {3, 0.00009, 0.0}, {4, 0.001, 0.5}, {4, 0.0000009, 0.0}, {4, 1.0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(YAudioLevelScale[c.scale](c.x), c.level, 1e-12) << "scale " << c.scale << " x " << c.x;
}

TEST(YAudioSampleTest, ConvertInterleavedScalesEachSampleSize)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string float32(4, '\0'), nan32(4, '\0'), nan64(8, '\0'), huge64(8, '\0'), half64(8, '\0');
    const float quarter = -0.25f;
    const float fnan = float(nan);
    // 1e300 is finite as a double but too large for a float, so it must be limited to FLT_MAX
    // instead of turning into infinity.
    const double huge = 1e300, half = 0.5;
    std::memcpy(float32.data(), &quarter, 4);
    std::memcpy(nan32.data(), &fnan, 4);
    std::memcpy(nan64.data(), &nan, 8);
    std::memcpy(huge64.data(), &huge, 8);
    std::memcpy(half64.data(), &half, 8);
    // Multi-byte data is little-endian: FF 7F is 32767 and 00 80 is -32768, which lands just below
    // -1 because the divisor is 32767. The float flag makes no difference at 8 bits. The bytes 80
    // FF FF 7F are 2147483520, the largest float below 2^31, so converting it to single precision
    // loses nothing.
    const struct
    {
        int bits;
        bool floatData;
        std::string data;
        float expected;
    } cases[] = {
        {8, false, YBytes({127}), 0.0f},
        {8, false, YBytes({0}), -1.0f},
        {8, false, YBytes({255}), 128.0f * 0.0078740157f},
        {8, true, YBytes({255}), 128.0f * 0.0078740157f},
        {16, false, YBytes({0xff, 0x7f}), 32767.0f * 3.0518509e-5f},
        {16, false, YBytes({0x00, 0x80}), -32768.0f * 3.0518509e-5f},
        {24, false, YBytes({0xff, 0xff, 0x7f}), 8388607.0f * 1.1920930e-7f},
        {24, false, YBytes({0x00, 0x00, 0x80}), -8388608.0f * 1.1920930e-7f},
        // One channel without skip converts 32-bit integers in single precision.
        {32, false, YBytes({0x80, 0xff, 0xff, 0x7f}), 2147483520.0f * 4.6566134e-10f},
        {32, false, YBytes({0x00, 0x00, 0x00, 0x80}), -2147483648.0f * 4.6566134e-10f},
        {32, false, YBytes({0xf5, 0x26, 0x00, 0x80}), float(-2147473675) * 4.6566134e-10f},
        {32, true, float32, -0.25f},
        {32, true, nan32, 0.0f},
        {64, false, YBytes({0, 0, 0, 0, 0, 0, 0, 0xc0}), -0.5f},
        {64, true, half64, 0.5f},
        {64, true, nan64, 0.0f},
        {64, true, huge64, FLT_MAX},
    };
    for (const auto& c : cases)
    {
        YAudioSample sample;
        sample.ConvertInterleaved(c.data.data(), int64_t(c.data.size()), c.bits, 1, c.floatData, 0);
        ASSERT_EQ(sample.GetLength(), 1) << c.bits;
        EXPECT_EQ(sample.GetChannel(0)[0], c.expected) << c.bits << " bits, float " << c.floatData;
    }
    // With more channels, or a skipped one, 32-bit integers convert in double precision, which rounds
    // -2147473675 differently.
    const double wide = -2147473675.0 * 4.656613150633165e-10;
    // Makes sure that the two precisions really give different floats for this integer. If they
    // agreed, the loop below would pass whichever way the conversion went.
    ASSERT_NE(float(wide), float(-2147473675) * 4.6566134e-10f);
    const std::string frame = YBytes({0xf5, 0x26, 0x00, 0x80, 0xf5, 0x26, 0x00, 0x80});
    // Two channels, or one channel and one skipped sample, both use 8 bytes per frame, so the same
    // bytes make exactly one frame in either layout.
    for (const auto& [channels, skip] : {std::pair{2, 0}, std::pair{1, 1}})
    {
        YAudioSample sample;
        sample.ConvertInterleaved(frame.data(), int64_t(frame.size()), 32, channels, false, skip);
        ASSERT_EQ(sample.GetLength(), 1) << channels << " + " << skip;
        EXPECT_EQ(sample.GetChannel(0)[0], float(wide)) << channels << " + " << skip;
    }
}

TEST(YAudioSampleTest, ConvertInterleavedKeepsTheFirstChannelsAndSkipsTheRest)
{
    // Ten 8-bit channels plus one skipped sample per frame, two frames and a partial third.
    std::string data;
    // Each frame takes 11 bytes, and the 25 bytes in total hold two of them with 3 left over. The
    // values run from 127 to 147 and so fit a byte. Channel 3 of frame 1 is 127 + 3 + 10 = 140,
    // which converts to 13 / 127.
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 11; ++c)
            data += char(127 + c + 10 * f);
    data += "abc";
    YAudioSample sample;
    sample.ConvertInterleaved(data.data(), int64_t(data.size()), 8, 10, false, 1);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    ASSERT_EQ(sample.GetLength(), 2);
    for (int c = 0; c < 8; ++c)
        for (int f = 0; f < 2; ++f)
            EXPECT_EQ(sample.GetChannel(c)[f], float(c + 10 * f) * 0.0078740157f) << c << "," << f;
}

TEST(YAudioSampleTest, ConvertInterleavedRefusesUnknownSampleSizes)
{
    const char data[8] = {};
    // 48 is here because whole bytes are not enough: the depth must be one of the supported sizes.
    for (int bits : {0, 4, 12, 20, 48})
    {
        YAudioSample sample;
        const YException e = YCatchException([&] { sample.ConvertInterleaved(data, 8, bits, 1, false, 0); });
        EXPECT_EQ(YTestText(e.message), "Invalid source bitrate.") << bits;
        EXPECT_EQ(e.code, 0);
    }
}

TEST(YAudioSampleTest, LoadFromFileChoosesTheReaderByExtensionThenByTrying)
{
    // The WAV and the AIFF both hold two frames but have different rates, so the length check is
    // the same for every successful case and the rate tells which file was read.
    const std::string wav = YWaveFile(1, 1, 8000, 8, YBytes({127, 255}));
    const std::string aiff =
        YAiffFile("AIFF", YAiffCommon(1, 2, 8, YExtended(22050.0)) + YAiffSound(YBytes({0, 0})));
    const std::string junk(300, 'x');
    // A known extension, in any letter case, settles the reader: AIFF bytes named a.wav fail with
    // the WAV reader's message and are not tried as AIFF. The 46 bytes of the WAV are too few for
    // a YAF header, so a second YAF case adds zeros to the AIFF to get past the length check and
    // reach the header check.
    const struct
    {
        const char* name;
        std::string bytes;
        double rate;         // 0: the load fails
        const char* message; // with this message ("" for the path's unknown-format text)
    } cases[] = {
        {"a.WAV", wav, 8000.0, nullptr},
        {"a.dat", wav, 8000.0, nullptr},
        {"noextension", wav, 8000.0, nullptr},
        {"a.aif", aiff, 22050.0, nullptr},
        {"a.AiFc", aiff, 22050.0, nullptr},
        {"a.aiffx", aiff, 22050.0, nullptr},
        {"a.xyz", aiff, 22050.0, nullptr},
        {"a.wav", aiff, 0.0, "Invalid file contents. The stream is not a RIFF standard file."},
        {"a.aiff", wav, 0.0, "Invalid file contents. The stream is not an AIFF standard file."},
        {"a.yaf", wav, 0.0, "Invalid file contents. No YAF header found."},
        {"a.yaf", aiff + std::string(40, '\0'), 0.0, "Invalid file contents. Invalid YAF header."},
        {"a.flac", wav, 0.0, "Could not load flac file."},
        {"a.mpg", junk, 0.0, "Empty audio file."},
        {"a.MPEG", junk, 0.0, "Empty audio file."},
        {"a.mp3", junk, 0.0, "Empty audio file."},
        {"a.xyz", junk, 0.0, ""},
    };
    YTemporaryFolder folder;
    for (const auto& c : cases)
    {
        const std::string path = folder / c.name;
        YTemporaryFolder::WriteFile(path, c.bytes);
        YAudioSample sample;
        if (c.rate != 0.0)
        {
            sample.LoadFromFile(YString::FromUTF8(path.c_str()));
            EXPECT_EQ(sample.GetSampleRate(), c.rate) << c.name;
            EXPECT_EQ(sample.GetLength(), 2) << c.name;
            continue;
        }
        const YException e = YCatchException([&] { sample.LoadFromFile(YString::FromUTF8(path.c_str())); });
        // The message for an unknown format contains the full path, which is known at run time
        // because the folder is temporary. The table therefore marks this case with an empty text.
        const std::string expected = c.message[0] != '\0' ? c.message : "Unknown audio format " + path + ".";
        EXPECT_EQ(YTestText(e.message), expected) << c.name;
    }
}

TEST(YAudioSampleTest, AMissingFileOfAKnownExtensionReportsTheFile)
{
    YAudioSample sample;
    const YException e = YCatchException([&] { sample.LoadFromFile("/nonexistent/folder/a.wav"); });
    // A file that cannot be opened has its own code, distinct from the 256 that the readers use
    // for bad contents.
    EXPECT_EQ(e.code, 257);
}
