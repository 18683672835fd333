// Tests of YMIDIProcessor: decoding of raw messages, event times and MIDI output.
#include "plugin/midi/YMIDIProcessor.h"

#include "plugin/midi/YMIDIRecorder.h"

#include <gtest/gtest.h>

#include <vector>

// Checks how YMIDIProcessor turns raw bytes into events and how YMIDIOutBase turns a note back
// into bytes. Incoming messages go through YMIDIRecorder::Send to ProcessMIDIEvent, which splits
// status and data and calls the matching operation; the tests read the recorder's lists, its log
// and the processor's own fields. A new recorder for each table row keeps volume, pan, bend and
// pedal from carrying over. The output test catches the finished message in an overridden
// SendMIDIEvent.
TEST(YMIDIProcessorTest, DecodesNoteAndPressureMessages)
{
    struct Case
    {
        uint8_t status, data1, data2;
        int result;
        bool pressure; // the event reaches ProcessPressure, else ProcessNotePerform
        // Data bytes lose their top bit, so 0xC0 becomes note 64. Channel pressure has no note and
        // carries 255 instead.
        uint8_t channel, note, kind;
        // Values follow (v - 1) / 127 and do not go below 0: 127 gives 126/127, 64 gives 63/127,
        // and both 1 and 0 give 0.
        double value;
    };
    const Case cases[] = {
        {0x90, 60, 127, 1, false, 0, 60, YMIDINoteEvent::KindNoteOn, 126.0 / 127.0},
        {0x93, 61, 1, 1, false, 3, 61, YMIDINoteEvent::KindNoteOn, 0.0},
        {0x90, 62, 0, 1, false, 0, 62, YMIDINoteEvent::KindNoteOff, 0.0},
        {0x8F, 63, 64, 1, false, 15, 63, YMIDINoteEvent::KindNoteOff, 63.0 / 127.0},
        {0x90, 0xC0, 0xFF, 1, false, 0, 64, YMIDINoteEvent::KindNoteOn, 126.0 / 127.0},
        {0xA2, 65, 65, 1, true, 2, 65, YMIDINoteEvent::KindPressure, 64.0 / 127.0},
        {0xD1, 100, 0, 1, true, 1, 255, YMIDINoteEvent::KindPressure, 99.0 / 127.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int(c.status) << " " << int(c.data1) << " " << int(c.data2));
        YMIDIRecorder processor;
        EXPECT_EQ(processor.Send(c.status, c.data1, c.data2), c.result);
        const std::vector<YMIDINoteEvent>& events = c.pressure ? processor.pressure : processor.performed;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].channel, c.channel);
        EXPECT_EQ(events[0].note, c.note);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_DOUBLE_EQ(events[0].value, c.value);
    }
}

TEST(YMIDIProcessorTest, DecodesControllersBendAndProgramChange)
{
    struct Case
    {
        uint8_t status, data1, data2;
        // 1 for a message that was handled. Program change returns 0 even though it reaches
        // ProcessProgramChange, as do the unassigned controller 20 and status 0xF8.
        int result;
        // A new processor has volume 0.5, pan 0 and bend 0, so each row differs from these just
        // where its message acts.
        double volume, pan, bend;
        bool sustain;
        const char* log; // last log entry, or "" for none
    };
    const Case cases[] = {
        {0xB0, 7, 127, 1, 1.0, 0.0, 0.0, false, ""},
        {0xB0, 10, 0, 1, 0.5, -1.0, 0.0, false, ""},
        {0xB0, 64, 64, 1, 0.5, 0.0, 0.0, true, ""},
        {0xB0, 64, 63, 1, 0.5, 0.0, 0.0, false, ""},
        {0xB0, 20, 10, 0, 0.5, 0.0, 0.0, false, ""},
        {0xE0, 0x00, 0x40, 1, 0.5, 0.0, 8192.0 * 2.0 / 16383.0 - 1.0, false, "bend"},
        {0xE0, 0x7F, 0x7F, 1, 0.5, 0.0, 1.0, false, "bend"},
        {0xE0, 0x00, 0x00, 1, 0.5, 0.0, -1.0, false, "bend"},
        {0xC4, 5, 0, 0, 0.5, 0.0, 0.0, false, "program 5"},
        {0xF8, 0, 0, 0, 0.5, 0.0, 0.0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int(c.status) << " " << int(c.data1) << " " << int(c.data2));
        YMIDIRecorder processor;
        EXPECT_EQ(processor.Send(c.status, c.data1, c.data2), c.result);
        EXPECT_DOUBLE_EQ(processor.volume, c.volume);
        EXPECT_DOUBLE_EQ(processor.pan, c.pan);
        EXPECT_DOUBLE_EQ(processor.pitchBend, c.bend);
        EXPECT_EQ(processor.IsSustainDown(), c.sustain);
        EXPECT_EQ(processor.log.empty() ? std::string() : processor.log.back(), std::string(c.log));
    }
}

TEST(YMIDIProcessorTest, PitchBendAtTheCentreIsAlmostZero)
{
    YMIDIRecorder processor;
    processor.Send(0xE0, 0x00, 0x40);
    // The centre 0x2000 is 8192, and 8192 * 2 / 16383 - 1 is 1/16383, about 0.000061. The 14-bit
    // range has no middle value that gives exactly 0.
    EXPECT_NEAR(processor.pitchBend, 0.00006, 0.000005);
}

TEST(YMIDIProcessorTest, EventTimeCountsBeatsFromTheBlockStart)
{
    YMIDIRecorder processor;
    processor.sampleRate = 48000.0;
    processor.transport.tempo = 120.0;
    processor.transport.position = 2.0;
    // 24000 samples at 48000 Hz last 0.5 s, which is one beat at tempo 120; added to position 2.0
    // this gives 3.0.
    processor.Send(0x90, 60, 100, 24000);
    ASSERT_EQ(processor.performed.size(), 1u);
    EXPECT_DOUBLE_EQ(processor.performed[0].time, 3.0);
    EXPECT_EQ(processor.performed[0].offset, 24000);
}

TEST(YMIDIProcessorTest, NullMessageIsIgnored)
{
    YMIDIRecorder processor;
    EXPECT_EQ(processor.ProcessMIDIEvent(0, nullptr), 0);
    EXPECT_EQ(processor.name, YString("MIDIprocessor"));
}

namespace
{
class YMIDIOutRecorder : public YMIDIOutBase
{
public:
    void SendMIDIEvent(int32_t offset, const uint8_t* message) override
    {
        // Reads four bytes, so the message passed in must have at least that many.
        sent.push_back({offset, message[0], message[1], message[2], message[3]});
    }
    std::vector<std::vector<int>> sent;
};
} // namespace

TEST(YMIDIProcessorTest, SendNoteBuildsFourByteMessages)
{
    struct Case
    {
        int channel, note;
        bool on;
        // Limited to 0..1, then scaled by 127 with the fraction dropped: 0.5 gives 63.5 and is
        // sent as 63, 2.0 gives 127 and -1.0 gives 0.
        double velocity;
        // Offset, status with the channel in its low four bits, note, velocity, and a fourth byte
        // that is 1 in these cases.
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 60, true, 1.0, {7, 0x90, 60, 127, 1}},
        {3, 61, false, 0.5, {7, 0x83, 61, 63, 1}},
        {15, 62, true, 2.0, {7, 0x9F, 62, 127, 1}},
        {1, 63, true, -1.0, {7, 0x91, 63, 0, 1}},
    };
    for (const Case& c : cases)
    {
        YMIDIOutRecorder out;
        out.SendNote(7, c.channel, c.note, c.on, c.velocity);
        ASSERT_EQ(out.sent.size(), 1u);
        EXPECT_EQ(out.sent[0], c.expected);
    }
}
