// Tests of YAAXMapping: configurations, stem formats, identifiers, bypass texts, transport, input buses,
// the private data block, chunk records and MIDI packets.
#include "formats/aax/YAAXMapping.h"

#include "formats/YAAXHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace YAAXMapping;

// An index follows from the channel counts as outputs * (outputs - 1) / 2 + inputs - 1: 3 in and 3
// out give 3 + 2 = 5. The gaps belong to pairs that are not described, such as 1 in and 3 out at
// index 3.
TEST(YAAXMappingTest, DescribesNineConfigurationsWithGapsInTheirIndexes)
{
    const std::vector<Configuration> configurations = DescribedConfigurations();
    const Configuration expected[] = {{1, 1, 0},  {1, 2, 1},  {2, 2, 2},  {3, 3, 5}, {4, 4, 9},
                                      {5, 5, 14}, {6, 6, 20}, {7, 7, 27}, {8, 8, 35}};
    // Stops the test on a wrong count, as the loop below reads nine entries.
    ASSERT_EQ(configurations.size(), 9u);
    for (size_t k = 0; k < 9; ++k)
    {
        EXPECT_EQ(configurations[k].inputs, expected[k].inputs);
        EXPECT_EQ(configurations[k].outputs, expected[k].outputs);
        EXPECT_EQ(configurations[k].index, expected[k].index);
    }
    EXPECT_EQ(kNativeIDBase + 5, 0x56726E7Du);
    EXPECT_EQ(kAudioSuiteIDBase, 0x4B72766Fu);
}

// In the table the low 16 bits equal the channel count, and the value for 0 channels also answers
// counts beyond 8.
TEST(YAAXMappingTest, MapsChannelCountsAndStemFormatsBothWays)
{
    const struct
    {
        int32_t channels;
        uint32_t format;
    } table[] = {{0, 0xFF9C0000}, {1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004},
                 {5, 0x00050005}, {6, 0x00060006}, {7, 0x000B0007}, {8, 0x000C0008}};
    for (const auto& row : table)
    {
        EXPECT_EQ(StemFormatForChannels(row.channels), row.format) << row.channels;
        EXPECT_EQ(ChannelsForStemFormat(row.format), row.channels) << row.channels;
    }
    EXPECT_EQ(StemFormatForChannels(9), 0xFF9C0000u);
    // Reading accepts more formats than writing produces: 0x00030004 reads as 4 channels, though 4
    // channels are written as 0x00040004. The low half alone is not enough, since 0x00010003 ends
    // in 3 but pairs it with the upper half of the stereo format, and so gives 0.
    const struct
    {
        uint32_t format;
        int32_t channels;
    } others[] = {{0x00030004, 4}, {0x00070006, 6}, {0x00080007, 7}, {0x00090007, 7},
                  {0x000A0008, 8}, {0x00010003, 0}, {0x00000002, 0}};
    for (const auto& row : others)
        EXPECT_EQ(ChannelsForStemFormat(row.format), row.channels) << std::hex << row.format;
}

// With 58 parameters the valid indexes are 0 to 57. Leading zeros are accepted, but a sign, a
// blank or a trailing letter makes the whole text unknown, and a number too long for 64 bits must
// not wrap round into a valid index.
TEST(YAAXMappingTest, KnowsOnlyTheBypassAndTheDigitsOfExistingParameters)
{
    const struct
    {
        const char* id;
        IdentifierKind kind;
        int32_t index;
    } cases[] = {
        {"MasterBypassID", IdentifierKind::Bypass, -1},
        {"7", IdentifierKind::Parameter, 7},
        {"007", IdentifierKind::Parameter, 7},
        {"0", IdentifierKind::Parameter, 0},
        {"57", IdentifierKind::Parameter, 57},
        {"58", IdentifierKind::Unknown, -1},
        {"masterbypassid", IdentifierKind::Unknown, -1},
        {"7a", IdentifierKind::Unknown, -1},
        {"-1", IdentifierKind::Unknown, -1},
        {" 7", IdentifierKind::Unknown, -1},
        {"", IdentifierKind::Unknown, -1},
        {"99999999999999999999999", IdentifierKind::Unknown, -1},
        {nullptr, IdentifierKind::Unknown, -1},
    };
    for (const auto& c : cases)
    {
        const Identifier parsed = ParseIdentifier(c.id, 58);
        EXPECT_EQ(parsed.kind, c.kind) << (c.id == nullptr ? "null" : c.id);
        EXPECT_EQ(parsed.index, c.index) << (c.id == nullptr ? "null" : c.id);
    }
    EXPECT_STREQ(IdentifierText(42).Get(), "42");
}

// The longest name that fits is chosen: 12 characters still give "Mast Byp" (8), 13 give "Master
// Bypass". Below 6 the answer stays "MByp", even for length 0, so the result can be longer than
// the length asked for.
TEST(YAAXMappingTest, ShortensTheBypassNameAndValueTextsByLength)
{
    const struct
    {
        int32_t length;
        const char* name;
    } names[] = {{0, "MByp"},     {5, "MByp"},      {6, "MstByp"},         {7, "MstByp"},
                 {8, "Mast Byp"}, {12, "Mast Byp"}, {13, "Master Bypass"}, {64, "Master Bypass"}};
    for (const auto& row : names)
        EXPECT_STREQ(BypassNameOfLength(row.length), row.name) << row.length;
    EXPECT_STREQ(BypassValueText(0.0, 32), "Off");
    EXPECT_STREQ(BypassValueText(1.0, 7), "Byp");
    EXPECT_STREQ(BypassValueText(1.0, 8), "Bypassed");
    // A value of 0.3 already reads as bypassed, so the text does not switch at one half.
    EXPECT_STREQ(BypassValueText(0.3, 8), "Bypassed");
}

TEST(YAAXMappingTest, ReadsTheTransportAndFlagsJumpsOnlyWhilePlaying)
{
    YCallRecorder recorder;
    YAAXHostTransport host(recorder);
    host.tempo = 96.0;
    host.numerator = 3;
    host.denominator = 4;
    const struct
    {
        double quarterNotes;
        bool playing;
        bool jumped;
        bool changed;
    } blocks[] = {{0.0, true, false, true},
                  {1.0, true, false, false},
                  {4.5, true, true, false},
                  {20.0, false, false, true},
                  {21.0, true, false, true}};
    // Both `read` and `last` stay outside the loop, because each block is judged against the one
    // before it. A step of 1 quarter note passes as normal progress, while the 3.5 from 1.0 to 4.5
    // is a jump.
    Transport read;
    double last = 0.0;
    for (const auto& block : blocks)
    {
        host.ticks = int64_t(block.quarterNotes * 960000.0);
        host.playing = block.playing;
        ReadTransport(&host, true, last, read);
        EXPECT_EQ(read.transport.positionJumped, block.jumped) << block.quarterNotes;
        EXPECT_EQ(read.transport.playingChanged, block.changed) << block.quarterNotes;
        // The position is stored while stopped too. Otherwise the restart at 21.0 would be
        // measured from 4.5 and flagged as a jump.
        EXPECT_EQ(last, block.quarterNotes);
    }
    EXPECT_EQ(read.transport.tempo, 96.0);
    // Bars of 3/4 last 3 quarter notes, so 21.0 is itself a bar start; in 4/4 it would be 20.0.
    EXPECT_EQ(read.transport.barStartPosition, 21.0);
    EXPECT_EQ(read.loopStart, -1.0);
    // Six queries for each of the five blocks, the loop query included although the host is not
    // looping.
    EXPECT_EQ(recorder.Take().size(), 6u * 5u);
}

TEST(YAAXMappingTest, ReadsLoopsAndFallsBackOnWhatTheHostCannotTell)
{
    YCallRecorder recorder;
    YAAXHostTransport host(recorder);
    // This is 7.5 quarter notes. The unusable numerator 0 falls back to 4, so the bar starts at
    // 4.0, and the infinite tempo falls back to 120.
    host.ticks = 7 * 960000 + 480000;
    host.looping = true;
    host.loopStart = 960000 * 8;
    host.loopEnd = 960000 * 16;
    host.numerator = 0;
    host.tempo = std::numeric_limits<double>::infinity();
    Transport read;
    double last = 0.0;
    ReadTransport(&host, true, last, read);
    EXPECT_EQ(read.loopStart, 8.0);
    EXPECT_EQ(read.loopEnd, 16.0);
    EXPECT_EQ(read.transport.timeSignatureNumerator, 4);
    EXPECT_EQ(read.transport.barStartPosition, 4.0);
    EXPECT_EQ(read.transport.tempo, 120.0);
    // Failed queries must replace the values of the previous read, such as the loop end of 16, and
    // not leave them standing.
    host.result = -1;
    ReadTransport(&host, true, last, read);
    EXPECT_EQ(read.transport.samplePosition, -1.0);
    EXPECT_EQ(read.transport.position, 0.0);
    EXPECT_EQ(read.loopEnd, -1.0);
    Transport untouched;
    untouched.transport.hostInfoValid = false;
    untouched.transport.tempo = 77.0;
    // Drops the queries recorded above, so that the last check sees just the call with `false`,
    // which must not ask the host anything.
    recorder.Take();
    ReadTransport(&host, false, last, untouched);
    EXPECT_TRUE(untouched.transport.hostInfoValid);
    EXPECT_EQ(untouched.transport.tempo, 77.0);
    EXPECT_TRUE(recorder.Take().empty());
}

// The host passes 2 main channels and one more pointer, so indexes 0 to 2 may be read. A side
// chain at 2 has no second channel and gets null there, one at 1 gets two, and 3 or -1 give none.
TEST(YAAXMappingTest, TakesTheSideChainOnlyFromInsideTheHostsInputArray)
{
    float channels[3][4] = {};
    float* host[3] = {channels[0], channels[1], channels[2]};
    const struct
    {
        int32_t sideChain;
        int32_t buses;
        const float* bus1[2];
    } cases[] = {
        {2, 2, {channels[2], nullptr}}, {1, 2, {channels[1], channels[2]}}, {3, 2, {nullptr, nullptr}},
        {-1, 2, {nullptr, nullptr}},    {2, 1, {nullptr, nullptr}},
    };
    for (const auto& c : cases)
    {
        const float* pointers[16];
        // Fills the table with a pointer that is neither null nor a channel, so a null found later
        // was really written and an untouched entry can be told apart. Bus 1 starts at entry 8.
        std::fill(std::begin(pointers), std::end(pointers), reinterpret_cast<const float*>(&c));
        PrepareInputs(host, &c.sideChain, 2, c.buses, pointers);
        EXPECT_EQ(pointers[0], channels[0]);
        EXPECT_EQ(pointers[1], channels[1]);
        EXPECT_EQ(pointers[2], nullptr);
        if (c.buses == 2)
        {
            EXPECT_EQ(pointers[8], c.bus1[0]) << c.sideChain;
            EXPECT_EQ(pointers[9], c.bus1[1]) << c.sideChain;
        }
        else
        {
            EXPECT_EQ(pointers[8], reinterpret_cast<const float*>(&c)) << "bus 1 is not prepared";
        }
    }
}

// A block of 12 bytes gets the pointer in its first 8 and zeros in the last 4. One of 7 bytes has
// no room for the pointer and is only zeroed, with byte 7 keeping its 0xEE.
TEST(YAAXMappingTest, WritesTheAdapterOnlyIntoAPrivateBlockOfEightBytesOrMore)
{
    int adapter = 0;
    uint8_t block[12];
    for (uint32_t size : {12u, 8u, 7u, 0u})
    {
        std::memset(block, 0xEE, sizeof block);
        ResetFieldData(kFieldPrivateData, block, size, &adapter);
        if (size >= 8)
        {
            EXPECT_EQ(AdapterFromPrivateData(block), &adapter) << size;
        }
        for (uint32_t k = 8; k < sizeof block; ++k)
            EXPECT_EQ(block[k], k < size ? 0 : 0xEE) << size << " byte " << k;
        for (uint32_t k = 0; k < 8 && size < 8; ++k)
            EXPECT_EQ(block[k], k < size ? 0 : 0xEE) << size << " byte " << k;
    }
    // Another field's block stays as it was, even when it is large enough for the pointer.
    std::memset(block, 0xEE, sizeof block);
    ResetFieldData(kFieldBypassPort, block, 12, &adapter);
    EXPECT_EQ(block[0], 0xEE);
}

TEST(YAAXMappingTest, KeepsChunkBytesWithinTheHostsRecord)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    YAAXHostChunk small(4);
    EXPECT_EQ(WriteChunk(bytes, &small.record), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    // Five bytes do not fit into four, and nothing is written, not even the part that would fit.
    EXPECT_EQ(small.data, std::vector<char>(4, '\x55'));
    YAAXHostChunk fits(5);
    ASSERT_EQ(WriteChunk(bytes, &fits.record), AAX_SUCCESS);
    EXPECT_EQ(fits.record.fSize, 5);
    const uint8_t* data = nullptr;
    size_t size = 0;
    EXPECT_TRUE(ChunkBytes(&fits.record, data, size));
    EXPECT_EQ(size, 5u);
    // A size field one above the five stored bytes, or a negative one, is refused.
    for (int32_t bad : {6, -1})
    {
        fits.record.fSize = bad;
        EXPECT_FALSE(ChunkBytes(&fits.record, data, size)) << bad;
    }
}

// The time stamp and the length take four little-endian bytes each, then the message follows.
// Comparing all 16 bytes also requires zeros after the message, so the packet must be cleared
// before it is filled.
TEST(YAAXMappingTest, PacksAMessageIntoASixteenBytePacket)
{
    const uint8_t message[4] = {0x90, 60, 100, 3};
    const AAX_CMidiPacket packet = MakePacket(17, message);
    const uint8_t expected[16] = {17, 0, 0, 0, 4, 0, 0, 0, 0x90, 60, 100, 3, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&packet, expected, 16), 0);
}
