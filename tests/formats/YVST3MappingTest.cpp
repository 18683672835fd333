// Tests of the VST 3 adapter's pure pieces: controller messages, events, arrangements, buses and tables.
#include "formats/vst3/YVST3Mapping.h"

#include "platform/vst3/VstBus.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

// A controller id is 10000 plus the MIDI controller number, so 10007 gives 7 in byte 1, and the
// value is scaled by 127 and rounded: 0.5 makes 63.5, sent as 64. Id 10129 is the pitch bend,
// scaled by 16383 and split into two seven-bit halves, low half first: 0.5 rounds to 8192, hence
// 0x00, 0x40. A NaN must come out as 0, since converting it to an integer is undefined.
TEST(YVST3MappingTest, ControllerIdsBecomeMIDIMessages)
{
    struct Case
    {
        ParamID id;
        double value;
        uint8_t bytes[4];
    } cases[] = {{10129, 0.5, {0xE0, 0x00, 0x40, 1}},
                 {10129, 1.0, {0xE0, 0x7F, 0x7F, 1}},
                 {10129, 0.0, {0xE0, 0x00, 0x00, 1}},
                 {10007, 1.0, {0xB0, 7, 127, 1}},
                 {10000, 0.5, {0xB0, 0, 64, 1}},
                 {10128, 0.25, {0xB0, 128, 32, 1}},
                 {10007, std::numeric_limits<double>::quiet_NaN(), {0xB0, 7, 0, 1}}};
    for (const Case& c : cases)
    {
        uint8_t message[4] = {};
        ASSERT_TRUE(YVST3Mapping::ControllerMessage(c.id, c.value, message)) << c.id;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.bytes[k], message[k]) << c.id << " " << c.value << " byte " << k;
    }
    uint8_t message[4];
    // The ids just below and just above the accepted range, 10000 to 10129, are refused along with
    // one far outside it.
    EXPECT_FALSE(YVST3Mapping::ControllerMessage(9999, 0.5, message));
    EXPECT_FALSE(YVST3Mapping::ControllerMessage(32767, 0.5, message));
    EXPECT_FALSE(YVST3Mapping::ControllerMessage(10130, 0.5, message));
}

TEST(YVST3MappingTest, HostEventsBecomeMIDIMessages)
{
    // The channel goes into the low half of the status byte, so a note-on for channel 3 gives
    // 0x93. Velocity is cut rather than rounded here: 0.5 becomes 63, where a controller at 0.5
    // becomes 64.
    Event on{};
    on.type = uint16(EventType::kNoteOnEvent);
    on.noteOn = NoteOnEvent{3, 60, 0.0f, 0.5f, 0, -1};
    uint8_t m[4];
    ASSERT_TRUE(YVST3Mapping::EventToMessage(on, m));
    EXPECT_EQ(0x93, m[0]);
    EXPECT_EQ(63, m[2]);
    // In MIDI a note-on with velocity 0 means a release, so the message takes the note-off status
    // 0x8 with the channel kept.
    on.noteOn.velocity = 0.0f;
    ASSERT_TRUE(YVST3Mapping::EventToMessage(on, m));
    EXPECT_EQ(0x83, m[0]);

    // A data event's bytes are taken over as they stand, even when they are not a system exclusive
    // message. With only two bytes given, the third of the message has to be filled with 0.
    const uint8_t bytes[2] = {0xC1, 0x05};
    Event data{};
    data.type = uint16(EventType::kDataEvent);
    data.data = DataEvent{2, kMidiSysEx, bytes};
    ASSERT_TRUE(YVST3Mapping::EventToMessage(data, m));
    EXPECT_EQ(0xC1, m[0]);
    EXPECT_EQ(0x05, m[1]);
    EXPECT_EQ(0, m[2]);
    // The size still says two bytes, so the pointer itself has to be checked before it is read.
    data.data.bytes = nullptr;
    EXPECT_FALSE(YVST3Mapping::EventToMessage(data, m));
    Event pressure{};
    pressure.type = uint16(EventType::kPolyPressureEvent);
    EXPECT_FALSE(YVST3Mapping::EventToMessage(pressure, m));
}

TEST(YVST3MappingTest, OnlyNotesGoBackToTheHost)
{
    // The reverse direction: status 0x91 splits into note-on and channel 1, and velocity 100 is
    // divided by 127. The id -1 marks a note without a host id, so it is matched by channel and
    // pitch.
    const uint8_t noteOn[4] = {0x91, 60, 100, 1};
    Event event;
    ASSERT_TRUE(YVST3Mapping::MessageToEvent(12, noteOn, event));
    EXPECT_EQ(uint16(EventType::kNoteOnEvent), event.type);
    EXPECT_EQ(12, event.sampleOffset);
    EXPECT_EQ(1, event.noteOn.channel);
    EXPECT_EQ(60, event.noteOn.pitch);
    EXPECT_FLOAT_EQ(100.0f / 127.0f, event.noteOn.velocity);
    EXPECT_EQ(-1, event.noteOn.noteId);
    const uint8_t noteOff[4] = {0x80, 61, 0, 1};
    ASSERT_TRUE(YVST3Mapping::MessageToEvent(0, noteOff, event));
    EXPECT_EQ(uint16(EventType::kNoteOffEvent), event.type);
    // Only note messages have an event to become; a controller is reported as not converted, so
    // the caller has to heed the result before using the event.
    const uint8_t control[4] = {0xB0, 7, 100, 1};
    EXPECT_FALSE(YVST3Mapping::MessageToEvent(0, control, event));
}

// A refused request still gets a usable answer in the choice: 5.1 on both sides returns false with
// stereo for each. Fewer input buses than the two on offer are accepted, even none, while three
// are refused.
TEST(YVST3MappingTest, ArrangementRequestsAreAdoptedOrAnsweredWithTheNearest)
{
    struct Case
    {
        SpeakerArrangement in;
        int32 numIns;
        SpeakerArrangement out;
        int32 numOuts;
        bool supported;
        SpeakerArrangement chosenIn, chosenOut;
    } cases[] = {
        {kMono, 1, kStereo, 1, true, kMono, kStereo},      {kStereo, 2, kStereo, 1, true, kStereo, kStereo},
        {k51, 1, k51, 1, false, kStereo, kStereo},         {kEmpty, 1, kStereo, 1, false, kMono, kStereo},
        {kStereo, 3, kStereo, 1, false, kStereo, kStereo}, {kStereo, 0, kMono, 1, true, kMono, kMono},
    };
    for (const Case& c : cases)
    {
        // Three equal entries cover the largest input count in the table, so the count alone
        // varies here; inputs that differ from each other are tried after the loop.
        const SpeakerArrangement ins[3] = {c.in, c.in, c.in};
        const YVST3Mapping::ArrangementChoice choice =
            YVST3Mapping::ChooseArrangements(ins, c.numIns, &c.out, c.numOuts, 2, 1, 2, kMono, kMono);
        EXPECT_EQ(c.supported, choice.supported) << c.in << " " << c.numIns;
        EXPECT_EQ(c.chosenIn, choice.input) << c.in;
        EXPECT_EQ(c.chosenOut, choice.output) << c.out;
    }
    const SpeakerArrangement unlike[2] = {kStereo, kMono};
    EXPECT_FALSE(
        YVST3Mapping::ChooseArrangements(unlike, 2, &kStereo, 1, 2, 1, 2, kStereo, kStereo).supported);
    // A count of one with no array behind it has to be refused without reading the array.
    EXPECT_FALSE(
        YVST3Mapping::ChooseArrangements(nullptr, 1, &kStereo, 1, 2, 1, 2, kStereo, kStereo).supported);
    // Twelve channels fall back to the eight-channel arrangement instead of yielding an empty one.
    EXPECT_EQ(k80Music, YVST3Mapping::ArrangementForChannels(12));
}

TEST(YVST3MappingTest, BusListsFollowTheBusCounts)
{
    BusList inputs(kAudio, kInput), outputs(kAudio, kOutput);
    YVST3Mapping::BuildAudioBuses(inputs, outputs, 2, 1, kStereo, kStereo);
    ASSERT_EQ(2, inputs.size());
    BusInfo info{};
    inputs.at(1)->getInfo(info);
    EXPECT_EQ(std::u16string(u"Sidechain"), info.name);
    EXPECT_EQ(kAux, info.busType);
    // Flags of 0 mean the side-chain is not active by default, so a host has to activate it before
    // it carries sound.
    EXPECT_EQ(0u, info.flags);
    EXPECT_EQ(2, info.channelCount);
    EXPECT_FALSE(inputs.at(1)->isActive());
    outputs.at(0)->getInfo(info);
    EXPECT_EQ(std::u16string(u"Stereo Out"), info.name);

    // The same lists are built again, so the buses of the first call have to be dropped: the
    // inputs go from two to none. Output names get a number after the first one and do not follow
    // the arrangement, as the mono bus is still a "Stereo Out 3".
    YVST3Mapping::BuildAudioBuses(inputs, outputs, 3, 3, kStereo, kMono);
    EXPECT_EQ(0, inputs.size());
    ASSERT_EQ(3, outputs.size());
    outputs.at(2)->getInfo(info);
    EXPECT_EQ(std::u16string(u"Stereo Out 3"), info.name);
    EXPECT_EQ(1, info.channelCount);
    EXPECT_TRUE(outputs.at(2)->isTypeOf("Vst::AudioBus"));
}

TEST(YVST3MappingTest, BufferTablesStayWithinTheHostsBuses)
{
    // Only the addresses of these buffers are compared; their samples are never read.
    float a[4], b[4], c[4];
    float* main[3] = {a, b, c};
    float* side[2] = {c, b};
    AudioBusBuffers buses[2] = {};
    buses[0].numChannels = 3;
    buses[0].channelBuffers32 = main;
    buses[1].numChannels = 2;
    buses[1].channelBuffers32 = side;
    float* table[YVST3Mapping::kSlots];
    // Each bus owns a fixed run of eight slots, so the second starts at slot 8 however many
    // channels the first has. The host gives one bus where two are expected: slot 3 is null for
    // want of a fourth channel, slot 8 for want of the bus.
    YVST3Mapping::MapBuses(buses, 1, 2, table);
    EXPECT_EQ(c, table[2]);
    EXPECT_EQ(nullptr, table[3]);
    EXPECT_EQ(nullptr, table[8]);
    YVST3Mapping::MapBuses(buses, 2, 2, table);
    EXPECT_EQ(b, table[9]);
    // The claimed 40 channels have only two pointers behind them, but with a bus count of 1 the
    // second bus is left out altogether.
    buses[1].numChannels = 40;
    YVST3Mapping::MapBuses(buses, 2, 1, table);
    EXPECT_EQ(nullptr, table[8]);
}

// A kept table that the mapping writes only up to its reach ends each block as the whole table made anew,
// as the host's buses come and go.
TEST(YVST3MappingTest, AKeptTableWrittenUpToItsReachIsTheWholeTableEveryBlock)
{
    float a[4], b[4], c[4];
    float* main[3] = {a, b, c};
    // As many channel pointers as the widest side bus below claims.
    float* side[40] = {c, b};
    struct Block
    {
        int32 hostBuses;
        int32 busCount;
        int32 mainChannels;
        int32 sideChannels;
        bool sideBuffers;
    } blocks[] = {{2, 2, 3, 2, true}, {2, 2, 2, 2, true},  {1, 2, 3, 2, true},  {2, 2, 3, 40, true},
                  {2, 1, 3, 2, true}, {2, 2, 0, 2, true},  {2, 2, 3, 2, false}, {0, 2, 3, 2, true},
                  {2, 2, 1, 1, true}, {-1, 2, 3, 2, true}, {2, 2, 3, 2, true}};
    // The kept table has to start all null with a reach of 0, because slots beyond the reach are
    // taken to be null already. The reach is carried between calls: after a block that filled
    // slots 8 and 9, a block with one host bus must still clear them, or pointers of an earlier
    // block would remain.
    float* kept[YVST3Mapping::kSlots] = {};
    int32 reach = 0;
    for (const Block& block : blocks)
    {
        AudioBusBuffers buses[2] = {};
        buses[0].numChannels = block.mainChannels;
        buses[0].channelBuffers32 = main;
        buses[1].numChannels = block.sideChannels;
        buses[1].channelBuffers32 = block.sideBuffers ? side : nullptr;
        float* made[YVST3Mapping::kSlots];
        for (float*& slot : made)
            slot = a; // whatever the table held before
        YVST3Mapping::MapBuses(buses, block.hostBuses, block.busCount, made);
        YVST3Mapping::MapBuses(buses, block.hostBuses, block.busCount, kept, reach);
        for (int32 k = 0; k < YVST3Mapping::kSlots; ++k)
            ASSERT_EQ(made[k], kept[k]) << "slot " << k << " of hosts buses " << block.hostBuses;
        // A side bus claiming 40 channels is cut to its own slots, so two buses never reach past
        // twice the slots of one.
        EXPECT_LE(reach, YVST3Mapping::kSlotsPerBus * 2);
    }
    // Null buses map no slot at all.
    YVST3Mapping::MapBuses(nullptr, 2, 2, kept, reach);
    // The last block left main and side pointers in the table, so this call must clear up to the
    // old reach before setting it to 0.
    EXPECT_EQ(0, reach);
    for (float* slot : kept)
        EXPECT_EQ(nullptr, slot);
}

TEST(YVST3MappingTest, ControllersShowAndReadTheMIDIValueTheySend)
{
    struct Case
    {
        ParamID id;
        ParamValue value;
        const char* text;
    } cases[] = {{10007, 1.0, "127"}, {10007, 0.5, "64"},    {10000, 0.0, "0"},
                 {10129, 0.5, "0"},   {10129, 0.0, "-8192"}, {10129, 1.0, "8191"},
                 {10128, 0.25, "32"}, {10130, 0.5, ""},      {5, 0.5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, YVST3Mapping::ControllerValueText(c.id, c.value)) << c.id << " " << c.value;

    ParamValue value = -1.0;
    EXPECT_TRUE(YVST3Mapping::ControllerValueOfText(10007, "64", value));
    EXPECT_DOUBLE_EQ(64.0 / 127.0, value);
    // A number above the range is clamped to 127 and accepted, whereas text that is no number is
    // refused.
    EXPECT_TRUE(YVST3Mapping::ControllerValueOfText(10007, "300", value));
    EXPECT_DOUBLE_EQ(1.0, value);
    EXPECT_TRUE(YVST3Mapping::ControllerValueOfText(10129, "0", value));
    // The bend's centre is 8192 / 16383, slightly above 0.5, so it is checked by turning it back
    // into text.
    EXPECT_EQ("0", YVST3Mapping::ControllerValueText(10129, value));
    EXPECT_FALSE(YVST3Mapping::ControllerValueOfText(10007, "loud", value));
    EXPECT_FALSE(YVST3Mapping::ControllerValueOfText(32767, "1", value));
}

TEST(YVST3MappingTest, GroupPathsBecomeNestedUnitsUnderTheRoot)
{
    YVST3Mapping::UnitTable units;
    EXPECT_EQ(kRootUnitId, units.UnitFor(""));
    // Each part between the " - " separators becomes a unit below the one before it. Asking for
    // the same path again has to find the existing unit, not add another.
    const UnitID step = units.UnitFor("LFO 1 - Shape - Step sequencer");
    EXPECT_EQ(units.UnitFor("LFO 1 - Shape - Step sequencer"), step);
    const UnitID filter = units.UnitFor("Filter 1");
    const std::vector<UnitInfo>& list = units.Units();
    // The root, three units for the first path and one for "Filter 1"; the empty path and the
    // repeated one add none.
    ASSERT_EQ(5u, list.size());
    const auto name = [](const UnitInfo& unit) { return std::u16string(unit.name); };
    EXPECT_EQ(u"Root", name(list[0]));
    EXPECT_EQ(kNoParentUnitId, list[0].parentUnitId);
    // Each unit's id is its place in the list; parents come first.
    for (size_t k = 0; k < list.size(); ++k)
    {
        EXPECT_EQ(UnitID(k), list[k].id);
        // This holds for the root too, as its missing parent is -1 and its own id 0.
        EXPECT_LT(list[k].parentUnitId, list[k].id);
        EXPECT_EQ(kNoProgramListId, list[k].programListId);
    }
    EXPECT_EQ(u"Step sequencer", name(list[size_t(step)]));
    EXPECT_EQ(u"Shape", name(list[size_t(list[size_t(step)].parentUnitId)]));
    EXPECT_EQ(u"Filter 1", name(list[size_t(filter)]));
    EXPECT_EQ(kRootUnitId, list[size_t(filter)].parentUnitId);
}
