// Tests of YMIDIResetProcessor: which notes restart the modulator.
#include "plugin/YMIDIResetProcessor.h"

#include "plugin/YMIDIRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Feeds short MIDI sequences through a recorder into a reset processor and compares the notes that
// caused a reset with an expected list. The subclass overrides the reset hook to append the note
// number, so the order and repetition of triggers count as well as their presence. Each case
// builds its own recorder and processor, so notes still held at the end of one case cannot
// influence the next. A second test pins the name and several default settings.
class YResetCounter : public YMIDIResetProcessor
{
public:
    void PerformReset(const YMIDINoteEvent& event) override { resets.push_back(event.note); }
    std::vector<int> resets;
};

struct Message
{
    uint8_t status, data1, data2;
};
} // namespace

TEST(YMIDIResetProcessorTest, TriggersOnTheNotesItsSettingsSelect)
{
    using Settings = YMIDIResetProcessor::Settings;
    // Starts from the defaults with triggering enabled, so a case states only the fields it is
    // about.
    const auto make = [](auto change)
    {
        Settings s;
        s.enabled = true;
        change(s);
        return s;
    };
    struct Case
    {
        const char* name;
        Settings settings;
        std::vector<Message> messages;
        std::vector<int> resets;
    };
    const Case cases[] = {
        {"disabled never triggers", Settings(), {{0x90, 60, 100}}, {}},
        {"note-ons trigger by default",
         make([](Settings&) {}),
         {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}},
         {60, 62}},
        {"only the first of overlapping notes",
         make([](Settings& s) { s.noteOnOnlyFirst = true; }),
         {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}, {0x80, 62, 0}, {0x90, 64, 100}},
         {60, 64}},
        {"note-offs only",
         make(
             [](Settings& s)
             {
                 // Note-on triggering is on by default; left on, the two note-ons would add 60 and
                 // 62 to the list a second time.
                 s.noteOn = false;
                 s.noteOff = true;
             }),
         {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}, {0x80, 62, 0}},
         {60, 62}},
        {"only the last note-off",
         make(
             [](Settings& s)
             {
                 // The note-off for 60 arrives while 62 is still held and is passed over; the one
                 // for 62 leaves nothing held and triggers.
                 s.noteOn = false;
                 s.noteOff = true;
                 s.noteOffOnlyLast = true;
             }),
         {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}, {0x80, 62, 0}},
         {62}},
        {"note range",
         make(
             [](Settings& s)
             {
                 // Both ends are inclusive: 61 and 62 trigger, 60 and 63 do not.
                 s.minNote = 61;
                 s.maxNote = 62;
             }),
         {{0x90, 60, 100}, {0x90, 61, 100}, {0x90, 62, 100}, {0x90, 63, 100}},
         {61, 62}},
        {"channel 2 only",
         make([](Settings& s) { s.channel = 2; }),
         {{0x90, 60, 100}, {0x91, 61, 100}},
         {61}},
        {"velocity range",
         make(
             [](Settings& s)
             {
                 // The limits are fractions of full velocity: 65 is about 0.51 and passes, 40 is
                 // about 0.31 and 127 is full scale, so both fail.
                 s.minVelocity = 0.5;
                 s.maxVelocity = 0.9;
             }),
         {{0x90, 60, 40}, {0x90, 61, 65}, {0x90, 62, 127}},
         {61}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YMIDIRecorder owner;
        YResetCounter reset;
        reset.settings = c.settings;
        owner.AddSubProcessor(&reset);
        for (const Message& m : c.messages)
            owner.Send(m.status, m.data1, m.data2);
        EXPECT_EQ(reset.resets, c.resets);
    }
}

TEST(YMIDIResetProcessorTest, HasItsNameAndDefaults)
{
    YResetCounter reset;
    EXPECT_EQ(reset.name, YString("MIDI reset - (Re)Trigger"));
    EXPECT_FALSE(reset.settings.enabled);
    EXPECT_TRUE(reset.settings.noteOn);
    EXPECT_EQ(reset.settings.maxNote, 127);
    EXPECT_DOUBLE_EQ(reset.settings.maxVelocity, 1.0);
}
