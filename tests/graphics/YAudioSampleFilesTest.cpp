// Tests of YAudioSample's WAV, AIFF/AIFC and "YAF1" readers on files built in memory.
#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "tests/graphics/YAudioTestFiles.h"
#include "tests/graphics/YMediaTestData.h"
#include "text/streams/YStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

// The cast to uint16_t keeps a negative value as its 16-bit two's complement pattern: -32767
// becomes 0x8001 and is stored as the bytes 01 80.
std::string Int16LE(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        YPutLE(out, uint64_t(uint16_t(v)), 2);
    return out;
}

// One damaged input with the exact error it must raise. The text in `what` labels a failed
// expectation and takes no part in the comparison.
struct Failure
{
    const char* what;
    std::string bytes;
    const char* message;
    int code;
};

// Hands out its bytes without telling their size, as an inflating stream does.
class SizelessStream : public YStream
{
public:
    // Keeps its own copy of the bytes, so it can be built from a temporary string.
    explicit SizelessStream(const std::string& bytes)
        : m_bytes(bytes)
    {
    }
    int32_t Read(void* buffer, int32_t count) override
    {
        // Hands over what is left when less than `count` remains, and 0 at the end. This short
        // count is the one sign of the end that a reader gets.
        const size_t n = std::min(size_t(count), m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return int32_t(n);
    }

private:
    std::string m_bytes;
    // Moves forward by the bytes handed out and never passes m_bytes.size(), so the unsigned
    // subtraction in Read cannot wrap.
    size_t m_at = 0;
};

// Runs each case on a new sample, so nothing left by one failed load can affect the next. The
// reader is a pointer to a member function, which lets the WAV, AIFF and YAF tables share this
// loop.
template <typename TReader>
void ExpectFailures(const std::vector<Failure>& cases, TReader reader)
{
    for (const Failure& c : cases)
    {
        YAudioSample sample;
        const YException e = YCatchException([&] { YLoadBytes(sample, c.bytes, reader); });
        EXPECT_EQ(YTestText(e.message), c.message) << c.what;
        EXPECT_EQ(e.code, c.code) << c.what;
    }
}
} // namespace

TEST(YAudioSampleTest, EightBitWaveSamplesAreCentredOn127)
{
    YAudioSample sample;
    // The expected value is (byte - 127) / 127: 127 gives 0, 0 gives -1, and 255 gives 128 / 127,
    // about 1.0079. The top value thus goes slightly above 1 and is not clipped.
    YLoadBytes(sample, YWaveFile(1, 1, 11025, 8, YBytes({127, 0, 255})), &YAudioSample::LoadWAV);
    ASSERT_EQ(sample.GetLength(), 3);
    EXPECT_EQ(sample.GetChannel(0)[0], 0.0f);
    EXPECT_EQ(sample.GetChannel(0)[1], -1.0f);
    EXPECT_NEAR(sample.GetChannel(0)[2], 1.0079, 1e-4);
    EXPECT_EQ(sample.GetSampleRate(), 11025.0);
    EXPECT_EQ(sample.GetBits(), 8);
    EXPECT_FALSE(sample.IsFloatSource());
}

TEST(YAudioSampleTest, AnOddUninterpretedWaveChunkIsSkippedWithItsPadByte)
{
    // The three-byte LIST body makes the next chunk start one byte later than its declared length
    // says. A reader that ignored the pad would look for the "data" identifier at the wrong byte.
    const std::string file =
        YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 2, 44100, 16)) + YRiffChunk("LIST", "odd") +
                  YRiffChunk("data", Int16LE({32767, -32767, 0, 16384})));
    YAudioSample sample;
    YLoadBytes(sample, file, &YAudioSample::LoadWAV);
    ASSERT_EQ(sample.GetChannelCount(), 2);
    ASSERT_EQ(sample.GetLength(), 2);
    EXPECT_FLOAT_EQ(sample.GetChannel(0)[0], 1.0f);
    EXPECT_FLOAT_EQ(sample.GetChannel(1)[0], -1.0f);
    EXPECT_FLOAT_EQ(sample.GetChannel(1)[1], 16384.0f / 32767.0f);
}

TEST(YAudioSampleTest, LongerWaveFormatChunksAndPartialFramesAreSkipped)
{
    // Two bytes more than the plain 16-byte format. The reader has to move on by the declared
    // chunk length, or it would take the extra bytes for the start of the next chunk.
    std::string format = YWaveFormat(1, 1, 8000, 16) + Int16LE({0});
    // Five data bytes at two bytes per frame make two whole frames, and the odd byte is dropped.
    const std::string file =
        YWaveFile(YRiffChunk("fmt ", format) + YRiffChunk("data", Int16LE({100, 200}) + "x", false));
    YAudioSample sample;
    YLoadBytes(sample, file, &YAudioSample::LoadWAV);
    EXPECT_EQ(sample.GetLength(), 2);
}

TEST(YAudioSampleTest, FilesEndingAfterTheLastSampleReadLoadWhatTheyDeclare)
{
    // The bytes of a partial last frame, and the channels beyond the eighth, are never read, so a file
    // may end before them.
    std::vector<int32_t> eightChannels;
    for (int c = 0; c < 8; ++c)
        eightChannels.push_back(c * 1000);
    // The WAV declares 5 data bytes and has 4, which still covers its 5 / 2 = 2 whole frames. The
    // YAF would need 40 bytes for ten channels and has 32, enough for the eight that are kept. A
    // check of the declared size against the file must therefore count just the bytes that will be
    // read.
    const struct
    {
        const char* what;
        std::string file;
        void (YAudioSample::*reader)(YStream&);
        int channels;
        int frames;
    } cases[] = {
        {"WAV with a partial frame declared",
         YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 1, 8000, 16)) + "data" + YBytes({5, 0, 0, 0}) +
                   Int16LE({100, 200})),
         &YAudioSample::LoadWAV, 1, 2},
        {"YAF of ten channels holding eight", YYafFile(44100, 10, 1, 2147483647.0f, eightChannels),
         &YAudioSample::LoadYAF, 8, 1},
    };
    for (const auto& c : cases)
    {
        YAudioSample sample;
        YLoadBytes(sample, c.file, c.reader);
        EXPECT_EQ(sample.GetChannelCount(), c.channels) << c.what;
        EXPECT_EQ(sample.GetLength(), c.frames) << c.what;
    }
}

TEST(YAudioSampleTest, FloatWaveDataLoadsNonFiniteSamplesAsZero)
{
    std::string data;
    for (float v :
         {0.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -2.0f})
    {
        uint32_t bits;
        // Copies the bit pattern instead of converting the value, so infinity and NaN reach the
        // file unchanged. YPutLE then writes it in the file's byte order.
        std::memcpy(&bits, &v, 4);
        YPutLE(data, bits, 4);
    }
    YAudioSample sample;
    // Format tag 3 marks IEEE float data. The four values interleave into two frames, {0.5,
    // infinity} and {NaN, -2}, so each channel has one sample that must become 0.
    YLoadBytes(sample, YWaveFile(3, 2, 96000, 32, data), &YAudioSample::LoadWAV);
    ASSERT_EQ(sample.GetLength(), 2);
    EXPECT_TRUE(sample.IsFloatSource());
    EXPECT_EQ(sample.GetChannel(0)[0], 0.5f);
    EXPECT_EQ(sample.GetChannel(1)[0], 0.0f);
    EXPECT_EQ(sample.GetChannel(0)[1], 0.0f);
    // A finite value outside -1 to 1 is kept as it is; the reader replaces non-finite samples but
    // does not clip.
    EXPECT_EQ(sample.GetChannel(1)[1], -2.0f);
}

TEST(YAudioSampleTest, WaveFilesOfMoreThanEightChannelsKeepTheFirstEight)
{
    // Channel c of frame f holds 1000 * (c + 1) + f, so channel 7 of frame 2 is 8002. If the
    // reader advanced by eight channels instead of ten, frame 1 would start inside frame 0 and the
    // checks on later frames would fail.
    std::vector<int> frame;
    for (int c = 0; c < 10; ++c)
        frame.push_back(1000 * (c + 1));
    std::string data;
    for (int f = 0; f < 3; ++f)
        for (int v : frame)
            YPutLE(data, uint64_t(uint16_t(v + f)), 2);
    YAudioSample sample;
    YLoadBytes(sample, YWaveFile(1, 10, 44100, 16, data), &YAudioSample::LoadWAV);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    ASSERT_EQ(sample.GetLength(), 3);
    EXPECT_EQ(sample.GetChannel(7)[2], float(8002) * 3.0518509e-5f);
    EXPECT_EQ(sample.GetChannel(0)[1], float(1001) * 3.0518509e-5f);
}

TEST(YAudioSampleTest, DamagedWaveFilesFailWithTheirReason)
{
    // The valid pieces are shared by the cases below, so that each file is sound up to its own
    // damage and the reader gets as far as the check under test.
    const std::string format = YRiffChunk("fmt ", YWaveFormat(1, 1, 8000, 16));
    const std::string data = YRiffChunk("data", Int16LE({1, 2}));
    // Declares 16 bytes but holds 15, so the format is cut off by the end of the file.
    std::string shortFormat = "fmt ";
    YPutLE(shortFormat, 16, 4);
    shortFormat += std::string(15, '\0');
    // Stored as 0xfffffffd, which reads back as -3 in a signed 32-bit length. Following it would
    // move the reader backwards.
    std::string negativeChunk = "junk";
    YPutLE(negativeChunk, uint32_t(-3), 4);
    std::string zeroData = "data";
    YPutLE(zeroData, 0, 4);
    // Declares 6 bytes, three 16-bit frames, while the case below supplies 4. Unlike a partial
    // last frame, this lacks a whole frame that must be read, so the load fails.
    std::string longData = "data";
    YPutLE(longData, 6, 4);
    // An empty body leaves the 12 bytes of "RIFF", the size and "WAVE". Cutting or replacing parts
    // of it gives the header cases.
    const std::string header = YWaveFile("");
    // A bit depth that cannot be converted reports code 0, whereas the faults in the file's
    // structure report 256. Two cases concern order: a data chunk ahead of the format chunk is an
    // error, even if a valid format follows.
    const std::vector<Failure> cases = {
        {"11 bytes", header.substr(0, 11), "Invalid file contents. No WAVe header found.", 256},
        {"not RIFF", "RIFX" + header.substr(4),
         "Invalid file contents. The stream is not a RIFF standard file.", 256},
        {"not WAVE", header.substr(0, 8) + "AVI ", "Invalid file contents. Note a WAVe file.", 256},
        {"no chunk", header + "fm", "Invalid file contents. No chunk identifier found.", 256},
        {"short format", YWaveFile(shortFormat), "Invalid file contents. No format chunk found.", 256},
        {"format of 14 bytes",
         YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 1, 8000, 16).substr(0, 14)) + data),
         "Invalid file contents. No format chunk found.", 256},
        {"extensible tag", YWaveFile(YRiffChunk("fmt ", YWaveFormat(0xfffe, 1, 8000, 16)) + data),
         "Invalid file contents. Invalid WAVe file format tag contents.", 256},
        {"no channels", YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 0, 8000, 16)) + data),
         "Invalid file contents. Invalid WAVe file format tag contents.", 256},
        {"negative channels", YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 0xffff, 8000, 16)) + data),
         "Invalid file contents. Invalid WAVe file format tag contents.", 256},
        {"12 bits", YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 1, 8000, 12)) + data),
         "Invalid source bitrate.", 0},
        {"4 bits", YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 1, 8000, 4)) + data),
         "Invalid source bitrate.", 0},
        {"no chunk length", header + "LIST", "Invalid file contents. No unknown chunk length found.", 256},
        {"chunk length -3", YWaveFile(format + negativeChunk),
         "Invalid file contents. Invalid unknown chunk length.", 256},
        {"no data length", YWaveFile(format + "data"), "Invalid file contents. No data chunk length found.",
         256},
        {"data length 0", YWaveFile(format + zeroData), "Invalid file contents. Invalid data chunk length.",
         256},
        {"data before format", YWaveFile(data + format), "Invalid file contents. No format chunk found.",
         256},
        {"data beyond the file", YWaveFile(format + longData + Int16LE({1, 2})),
         "Invalid file contents. Could not load WAV samples.", 256},
    };
    ExpectFailures(cases, &YAudioSample::LoadWAV);
}

TEST(YAudioSampleTest, StreamsThatCannotTellTheirSizeStillEndAtTheirShortRead)
{
    SizelessStream good(YWaveFile(1, 1, 8000, 16, Int16LE({1, 2, 3})));
    YAudioSample sample;
    sample.LoadWAV(good);
    EXPECT_EQ(sample.GetLength(), 3);

    // Declares 1048576 bytes where 4 follow. With no stream size to compare against, the reader
    // can notice this just when a read returns less than it asked for.
    std::string longData = "data";
    YPutLE(longData, 1 << 20, 4);
    SizelessStream damaged(
        YWaveFile(YRiffChunk("fmt ", YWaveFormat(1, 1, 8000, 16)) + longData + Int16LE({1, 2})));
    const YException e = YCatchException([&] { sample.LoadWAV(damaged); });
    EXPECT_EQ(YTestText(e.message), "Invalid file contents. Could not load WAV samples.");
}

TEST(YAudioSampleTest, AiffSampleFormatsConvertBySizeOrderAndCompression)
{
    // AIFF data is big-endian, so 40 00 is 16384; "sowt" marks little-endian data, and 00 40 gives
    // the same value. The depth alone does not decide the type: 64 bits are a double under "fl64"
    // but an integer in plain AIFF, where C0 followed by zeros is -2^62 and yields -0.5. The FL32
    // bytes 7F C0 00 00 are a NaN, which loads as 0.
    const struct
    {
        const char* form;
        const char* compression;
        int bits;
        std::string data;
        float expected;
    } cases[] = {
        {"AIFF", "", 16, YBytes({0x40, 0x00}), 16384.0f * 3.0518509e-5f},
        {"AIFC", "NONE", 16, YBytes({0x40, 0x00}), 16384.0f * 3.0518509e-5f},
        {"AIFC", "twos", 16, YBytes({0xc0, 0x00}), -16384.0f * 3.0518509e-5f},
        {"AIFC", "sowt", 16, YBytes({0x00, 0x40}), 16384.0f * 3.0518509e-5f},
        {"AIFF", "", 24, YBytes({0x80, 0x00, 0x00}), -8388608.0f * 1.1920930e-7f},
        {"AIFF", "", 32, YBytes({0x40, 0, 0, 0}), float(1073741824.0 * 4.656613150633165e-10)},
        {"AIFC", "fl32", 32, YBytes({0x3e, 0x80, 0, 0}), 0.25f},
        {"AIFC", "FL32", 32, YBytes({0x7f, 0xc0, 0, 0}), 0.0f},
        {"AIFC", "fl64", 64, YBytes({0xbf, 0xe0, 0, 0, 0, 0, 0, 0}), -0.5f},
        {"AIFF", "", 64, YBytes({0xc0, 0, 0, 0, 0, 0, 0, 0}), -0.5f},
        // 8-bit samples are signed: -128, 0 and 127 become 0, 128 and 255 of the offset form.
        {"AIFF", "", 8, YBytes({0x80}), -1.0f},
        {"AIFF", "", 8, YBytes({0x00}), 0.0078740157f},
        {"AIFF", "", 8, YBytes({0x7f}), 128.0f * 0.0078740157f},
    };
    for (const auto& c : cases)
    {
        const std::string file = YAiffFile(
            c.form, YAiffCommon(1, 1, c.bits, YExtended(44100.0), c.compression) + YAiffSound(c.data));
        YAudioSample sample;
        YLoadBytes(sample, file, &YAudioSample::LoadAIFF);
        ASSERT_EQ(sample.GetLength(), 1) << c.form << " " << c.compression << " " << c.bits;
        EXPECT_EQ(sample.GetChannel(0)[0], c.expected) << c.form << " " << c.compression << " " << c.bits;
        EXPECT_EQ(sample.GetBits(), c.bits);
        // This holds for the fl32 and fl64 cases too, unlike float WAV data, which sets the flag.
        EXPECT_FALSE(sample.IsFloatSource());
    }
}

TEST(YAudioSampleTest, AiffRatesAreRoundedToTheNearestInteger)
{
    // Halves round up, so 44100.5 becomes 44101, while 44100.4 falls to 44100. The values 1 and
    // 2147483647 are the ends of the accepted range; the failure table below has the rates just
    // outside it.
    const struct
    {
        double rate;
        double stored;
    } cases[] = {
        {22050.0, 22050.0}, {44100.4, 44100.0}, {44100.5, 44101.0}, {1.0, 1.0}, {2147483647.0, 2147483647.0}};
    for (const auto& c : cases)
    {
        // The odd-sized junk chunk comes first, so each case also needs the reader to skip an
        // unknown chunk with its pad byte before it finds the common chunk.
        const std::string file =
            YAiffFile("AIFF", YIffChunk("junk", "odd") + YAiffCommon(1, 1, 16, YExtended(c.rate)) +
                                  YAiffSound(YBytes({0, 1})));
        YAudioSample sample;
        YLoadBytes(sample, file, &YAudioSample::LoadAIFF);
        EXPECT_EQ(sample.GetSampleRate(), c.stored) << c.rate;
    }
}

TEST(YAudioSampleTest, AiffSoundDataSkipsItsOffsetAndKeepsEightChannels)
{
    // The sound chunk starts with two 32-bit fields, the offset and a second one left at 0. The
    // three bytes "abc" fill the offset; if they were not skipped, every 16-bit sample would be
    // read from the wrong bytes.
    std::string sound;
    YPutBE(sound, 3, 4); // offset
    YPutBE(sound, 0, 4);
    sound += "abc";
    // Channel c of frame f holds 100 * c + f, so channel 7 of frame 1 is 701. The ninth channel is
    // dropped but still has to be stepped over to reach frame 1.
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 9; ++c)
            YPutBE(sound, uint64_t(uint16_t(100 * c + f)), 2);
    const std::string file =
        YAiffFile("AIFF", YAiffCommon(9, 2, 16, YExtended(8000.0)) + YIffChunk("SSND", sound));
    YAudioSample sample;
    YLoadBytes(sample, file, &YAudioSample::LoadAIFF);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    ASSERT_EQ(sample.GetLength(), 2);
    EXPECT_EQ(sample.GetChannel(7)[1], 701.0f * 3.0518509e-5f);
}

TEST(YAudioSampleTest, DamagedAiffFilesFailWithTheirReason)
{
    const std::string rate = YExtended(44100.0);
    const std::string common = YAiffCommon(1, 1, 16, rate);
    const std::string sound = YAiffSound(YBytes({0, 1}));
    // The first two bytes of an 80-bit extended number hold the sign and the 15-bit exponent. 7F
    // FF sets every exponent bit, which marks infinity or NaN, and setting the top bit of byte 0
    // makes the rate negative.
    std::string infinite = rate;
    infinite[0] = 0x7f;
    infinite[1] = char(0xff);
    std::string negative = rate;
    negative[0] = char(negative[0] | 0x80);
    // The chunk body is just the two 4-byte fields, so an offset of 10 leaves 8 - 8 - 10 = -10
    // bytes of sound.
    std::string badOffset;
    YPutBE(badOffset, 10, 4);
    YPutBE(badOffset, 0, 4);
    // Declares 100 bytes but has 10: the two fields and one 16-bit sample.
    std::string longSound = "SSND";
    YPutBE(longSound, 100, 4);
    longSound += std::string(8, '\0') + "ab";
    // A common chunk of length 0 is an error in itself. The case puts a valid one behind it, which
    // must not rescue the file.
    std::string zeroCommon = "COMM";
    YPutBE(zeroCommon, 0, 4);
    const char* notAiff = "Invalid file contents. The stream is not an AIFF standard file.";
    const char* readError = "Could not read required data from stream.";
    // Data that ends too early while headers are read gives the read error, and contents that make
    // no sense give the AIFF error. The rates 0 and 0.4 both round to 0, and 2^31 is one more than
    // a signed 32-bit integer can hold, so all three are refused.
    const std::vector<Failure> cases = {
        {"3 bytes", "FOR", readError, 256},
        {"not FORM", "RIFF" + YAiffFile("AIFF", "").substr(4), notAiff, 256},
        {"no form type", "FORM\0\0\0\0", readError, 256},
        {"form type WAVE", YAiffFile("WAVE", common + sound), notAiff, 256},
        {"no chunk", YAiffFile("AIFF", common), readError, 256},
        {"short common", YAiffFile("AIFF", common.substr(0, 20)), readError, 256},
        {"sound before common", YAiffFile("AIFF", sound + common), notAiff, 256},
        {"infinite rate", YAiffFile("AIFF", YAiffCommon(1, 1, 16, infinite) + sound), notAiff, 256},
        {"rate 0", YAiffFile("AIFF", YAiffCommon(1, 1, 16, YExtended(0.0)) + sound), notAiff, 256},
        {"rate 0.4", YAiffFile("AIFF", YAiffCommon(1, 1, 16, YExtended(0.4)) + sound), notAiff, 256},
        {"negative rate", YAiffFile("AIFF", YAiffCommon(1, 1, 16, negative) + sound), notAiff, 256},
        {"rate 2^31", YAiffFile("AIFF", YAiffCommon(1, 1, 16, YExtended(2147483648.0)) + sound), notAiff,
         256},
        {"no channels", YAiffFile("AIFF", YAiffCommon(0, 1, 16, rate) + sound), notAiff, 256},
        {"common of length 0", YAiffFile("AIFF", zeroCommon + common + sound), notAiff, 256},
        {"AIFC without compression", YAiffFile("AIFC", common + sound), notAiff, 256},
        {"unknown compression", YAiffFile("AIFC", YAiffCommon(1, 1, 16, rate, "ima4") + sound), notAiff, 256},
        {"fl32 of 16 bits", YAiffFile("AIFC", YAiffCommon(1, 1, 16, rate, "fl32") + sound), notAiff, 256},
        {"12 bits", YAiffFile("AIFF", YAiffCommon(1, 1, 12, rate) + sound), "Invalid source bitrate.", 0},
        {"negative sound data", YAiffFile("AIFF", common + YIffChunk("SSND", badOffset)), notAiff, 256},
        {"sound beyond the file", YAiffFile("AIFF", common) + longSound,
         "Invalid file contents. Could not load AIFF samples.", 256},
    };
    ExpectFailures(cases, &YAudioSample::LoadAIFF);
}

TEST(YAudioSampleTest, YafSamplesAreScaledChannelAfterChannel)
{
    // The file stores whole channels one after the other: the first three values are channel 0,
    // the last three channel 1. The largest integer maps to the scale, here 0.5, so 1073741824
    // comes out near 0.25.
    const std::vector<int32_t> samples = {2147483647, -2147483647, 0, 1073741824, 5, -5};
    YAudioSample sample;
    YLoadBytes(sample, YYafFile(48000, 2, 3, 0.5f, samples), &YAudioSample::LoadYAF);
    ASSERT_EQ(sample.GetChannelCount(), 2);
    ASSERT_EQ(sample.GetLength(), 3);
    EXPECT_EQ(sample.GetSampleRate(), 48000.0);
    EXPECT_EQ(sample.GetScale(), 0.5f);
    EXPECT_EQ(sample.GetBits(), 32);
    // Sample f of channel c is at 3 * c + f. The factor is computed in double and the product
    // rounded to float once; rounding earlier could change the last bit and break the exact
    // comparison.
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(sample.GetChannel(c)[f],
                      float(double(samples[size_t(3 * c + f)]) * (0.5 / 2147483647.0)));
}

TEST(YAudioSampleTest, YafFilesOfTenChannelsLoadTheirFirstEight)
{
    std::vector<int32_t> samples;
    for (int c = 0; c < 10; ++c)
        samples.push_back(c * 1000);
    YAudioSample sample;
    // A scale equal to the largest integer makes the factor practically 1, so the samples come out
    // as the stored integers and channel 7 reads 7000.
    YLoadBytes(sample, YYafFile(44100, 10, 1, 2147483647.0f, samples), &YAudioSample::LoadYAF);
    ASSERT_EQ(sample.GetChannelCount(), 8);
    EXPECT_FLOAT_EQ(sample.GetChannel(7)[0], 7000.0f);
}

TEST(YAudioSampleTest, DamagedYafFilesFailWithTheirReason)
{
    // A valid file of a 60-byte header and two 4-byte samples. The cases shorten it or change one
    // header field at a time.
    const std::string good = YYafFile(44100, 1, 2, 1.0f, {1, 2});
    std::string badMagic = good;
    badMagic[3] = '2';
    const char* header = "Invalid file contents. Invalid YAF header.";
    // The last two cases declare far more than the 8 bytes present: 8 * 2147483647 * 4 bytes is
    // close to 64 GiB, and 2147483647 * 2147483647 * 4 is beyond a signed 64-bit integer. Both
    // must end in the ordinary error about missing samples, not in an overflowed size that seems
    // to fit.
    const std::vector<Failure> cases = {
        {"59 bytes", good.substr(0, 59), "Invalid file contents. No YAF header found.", 256},
        {"magic", badMagic, header, 256},
        {"rate 0", YYafFile(0, 1, 2, 1.0f, {1, 2}), header, 256},
        {"no channels", YYafFile(44100, 0, 2, 1.0f, {1, 2}), header, 256},
        {"negative frames", YYafFile(44100, 1, -2, 1.0f, {1, 2}), header, 256},
        {"NaN scale", YYafFile(44100, 1, 2, std::numeric_limits<float>::quiet_NaN(), {1, 2}), header, 256},
        {"infinite scale", YYafFile(44100, 1, 2, std::numeric_limits<float>::infinity(), {1, 2}), header,
         256},
        {"samples beyond the file", good.substr(0, good.size() - 1),
         "Invalid file contents. Could not load samples.", 256},
        {"huge declared size", YYafFile(44100, 8, 0x7fffffff, 1.0f, {1, 2}),
         "Invalid file contents. Could not load samples.", 256},
        {"declared size beyond 64 bits", YYafFile(44100, 0x7fffffff, 0x7fffffff, 1.0f, {1, 2}),
         "Invalid file contents. Could not load samples.", 256},
    };
    ExpectFailures(cases, &YAudioSample::LoadYAF);
}
