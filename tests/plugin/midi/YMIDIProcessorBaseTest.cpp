// Tests of YMIDIProcessorBase: held-note bookkeeping, pedal, all notes off and sub-processor forwarding.
#include "plugin/midi/YMIDIProcessorBase.h"

#include "plugin/midi/YMIDIRecorder.h"
#include "support/YFilledStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives YMIDIProcessorBase with raw messages through YMIDIRecorder and compares its counters with
// the events it delivers. A note-on raises the count of its channel and note, and a note-off
// lowers it, or is deferred while the pedal is down and delivered at pedal up. The recorder's
// performed list takes events as they are performed, while its notes list takes just those passing
// through ProcessNote, which here are the releases made by pedal up, all notes off or mono mode.
// Later tests attach sub-processors to an owner, reset the counters repeatedly and construct
// processors in prefilled memory.
struct Message
{
    uint8_t status, data1, data2;
};
} // namespace

TEST(YMIDIProcessorBaseTest, CountsHeldNotesThroughSequences)
{
    struct Case
    {
        const char* name;
        std::vector<Message> messages;
        int held60;                     // notes held on channel 0, note 60, afterwards
        int total0;                     // notes held on channel 0 afterwards
        int deferred60;                 // deferred note-offs of channel 0, note 60
        std::vector<std::string> notes; // what reached ProcessNote, in order
        // A deferred note-off counts twice here, once on arrival and once at pedal up: note-on,
        // deferred note-off and its delivery make 3.
        size_t performed;               // calls of ProcessNotePerform, counting those through ProcessNote
    };
    // Controller 64 is the pedal, down from value 64 and up at 63 or less. With two deferred
    // note-offs the calls are two note-ons, two note-offs on arrival and two at pedal up, 6 in
    // all. When all notes off comes while a note-off is deferred, the held note is released once
    // and the later pedal up must add nothing, so the total stays at 3.
    const Case cases[] = {
        {"two note-ons and one note-off leave one",
         {{0x90, 60, 100}, {0x90, 60, 100}, {0x80, 60, 0}},
         1,
         1,
         0,
         {},
         3},
        {"note-off of a note not held stays at zero", {{0x80, 60, 0}}, 0, 0, 0, {}, 1},
        {"velocity zero releases", {{0x90, 60, 100}, {0x90, 60, 0}}, 0, 0, 0, {}, 2},
        {"pedal defers the note-off until it is released",
         {{0x90, 60, 100}, {0xB0, 64, 127}, {0x80, 60, 0}},
         1,
         1,
         1,
         {},
         2},
        {"pedal up delivers the deferred note-off once",
         {{0x90, 60, 100}, {0xB0, 64, 127}, {0x80, 60, 0}, {0xB0, 64, 0}},
         0,
         0,
         0,
         {"off 60 held 0"},
         3},
        {"two deferred note-offs give two note-offs",
         {{0x90, 60, 100}, {0x90, 60, 100}, {0xB0, 64, 64}, {0x80, 60, 0}, {0x80, 60, 0}, {0xB0, 64, 63}},
         0,
         0,
         0,
         {"off 60 held 1", "off 60 held 0"},
         6},
        {"all notes off releases every held note",
         {{0x90, 60, 100}, {0x90, 60, 100}, {0x90, 61, 100}, {0xB0, 123, 0}},
         0,
         0,
         0,
         {"off 60 held 1", "off 60 held 0", "off 61 held 0"},
         6},
        {"all notes off drops deferred note-offs",
         {{0x90, 60, 100}, {0xB0, 64, 127}, {0x80, 60, 0}, {0xB0, 123, 0}, {0xB0, 64, 0}},
         0,
         0,
         0,
         {"off 60 held 0"},
         3},
        {"mono mode ends all notes", {{0x90, 60, 100}, {0xB0, 126, 1}}, 0, 0, 0, {"off 60 held 0"}, 2},
        {"another channel is counted apart",
         {{0x90, 60, 100}, {0x91, 60, 100}, {0x81, 60, 0}},
         1,
         1,
         0,
         {},
         3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YMIDIRecorder processor;
        for (const Message& m : c.messages)
            processor.Send(m.status, m.data1, m.data2);
        EXPECT_EQ(processor.GetHeldCount(0, 60), c.held60);
        EXPECT_EQ(processor.GetChannelTotal(0), c.total0);
        EXPECT_EQ(processor.GetDeferredCount(0, 60), c.deferred60);
        std::vector<std::string> notes;
        // The recorder copies the event as it arrives, so noteCount is the number still held after
        // this release; two releases of note 60 read 1, then 0.
        for (const YMIDINoteEvent& e : processor.notes)
            notes.push_back(std::string(e.kind == YMIDINoteEvent::KindNoteOn ? "on " : "off ") +
                            std::to_string(e.note) + " held " + std::to_string(e.noteCount));
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(processor.performed.size(), c.performed);
    }
}

TEST(YMIDIProcessorBaseTest, DisabledSustainDoesNotDefer)
{
    YMIDIRecorder processor;
    // Set before the pedal message, so the pedal is not registered as down and the note-off takes
    // effect immediately.
    processor.sustainEnabled = false;
    processor.Send(0x90, 60, 100);
    processor.Send(0xB0, 64, 127);
    processor.Send(0x80, 60, 0);
    EXPECT_FALSE(processor.IsSustainDown());
    EXPECT_EQ(processor.GetHeldCount(0, 60), 0);
    EXPECT_EQ(processor.GetDeferredCount(0, 60), 0);
}

TEST(YMIDIProcessorBaseTest, PerformedEventsCarryTheCountsAfterThem)
{
    YMIDIRecorder processor;
    processor.Send(0x90, 60, 100);
    processor.Send(0x90, 64, 100);
    // This 64 is the pedal's controller number and has nothing to do with note 64 held above.
    processor.Send(0xB0, 64, 127);
    processor.Send(0x80, 60, 0);
    ASSERT_EQ(processor.performed.size(), 3u);
    // Entry 1 is the note-on of note 64: one of that note is held, but two notes on the channel.
    EXPECT_EQ(processor.performed[1].noteCount, 1);
    EXPECT_EQ(processor.performed[1].channelCount, 2);
    EXPECT_FALSE(processor.performed[1].sustain);
    // The deferred note-off is performed at once with the pedal flag set, and again at pedal up.
    EXPECT_EQ(processor.performed[2].kind, YMIDINoteEvent::KindNoteOff);
    EXPECT_TRUE(processor.performed[2].sustain);
    // Deferring leaves the count alone, so note 60 still reads 1 although its note-off was
    // performed.
    EXPECT_EQ(processor.performed[2].noteCount, 1);
}

TEST(YMIDIProcessorBaseTest, SubProcessorsReceiveTheirChannelsOnly)
{
    struct Case
    {
        // Bit n admits channel n counted from 0: 0b10 lets status 0x91 pass and stops 0x90 and
        // 0x92, while -1 has all bits set and passes 0x9F as well.
        int32_t mask;
        bool enabled;
        uint8_t status;
        size_t received;
    };
    const Case cases[] = {
        {0b10, true, 0x91, 1}, {0b10, true, 0x90, 0}, {0b10, true, 0x92, 0},
        {-1, true, 0x9F, 1},   {-1, false, 0x90, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " status " << std::hex << int(c.status));
        YMIDIRecorder owner;
        YMIDIRecorder sub;
        // Passed by address, which lets a caller switch the sub-processor after it has been added.
        bool enabled = c.enabled;
        owner.AddSubProcessor(&sub, c.mask, &enabled);
        owner.Send(c.status, 60, 100);
        EXPECT_EQ(sub.performed.size(), c.received);
        // The mask and the flag restrict forwarding alone; the owner performs the note in all of
        // these cases.
        EXPECT_EQ(owner.performed.size(), 1u);
    }
}

TEST(YMIDIProcessorBaseTest, ForwardsControllersPedalPressureAndPanic)
{
    YMIDIRecorder owner;
    YMIDIRecorder sub;
    owner.AddSubProcessor(&sub);
    owner.Send(0xB0, 7, 127);
    owner.Send(0xB0, 64, 127);
    owner.Send(0xD0, 50, 0);
    // Two data bytes of 0x7F give 16383, the top of the 14-bit range, which maps to exactly 1.0.
    owner.Send(0xE0, 0x7F, 0x7F);
    owner.Send(0xC0, 3, 0);
    EXPECT_DOUBLE_EQ(sub.volume, 1.0);
    EXPECT_TRUE(sub.IsSustainDown());
    EXPECT_EQ(sub.pressure.size(), 1u);
    EXPECT_DOUBLE_EQ(sub.pitchBend, 1.0);
    // The pedal is still down in both processors, so the panic below has a held note and a pedal
    // state to clear.
    owner.Send(0x90, 60, 100);
    EXPECT_EQ(sub.GetHeldCount(0, 60), 1);
    owner.ProcessPanic();
    // The recorder logs "panic" before it calls the base class, and each performed note logs an
    // entry too. Finding "panic" last therefore means that the held note was cleared without
    // performing a note-off.
    EXPECT_EQ(sub.log.back(), "panic");
    EXPECT_EQ(sub.GetHeldCount(0, 60), 0);
    EXPECT_FALSE(sub.IsSustainDown());
    EXPECT_EQ(owner.GetHeldCount(0, 60), 0);
}

TEST(YMIDIProcessorBaseTest, AllNotesOffReachesDisabledSubProcessorsToo)
{
    YMIDIRecorder owner;
    YMIDIRecorder sub;
    bool enabled = true;
    owner.AddSubProcessor(&sub, -1, &enabled);
    owner.Send(0x90, 60, 100);
    // Switched off while the sub-processor holds a note. If all notes off respected the flag, that
    // note would stay held.
    enabled = false;
    owner.Send(0xB0, 123, 0);
    // The forwarded note-on does not pass through ProcessNote, so the single entry is the release.
    EXPECT_EQ(sub.notes.size(), 1u);
    EXPECT_EQ(sub.GetHeldCount(0, 60), 0);
}

TEST(YMIDIProcessorBaseTest, EventsOutsideTheTableAreNotCounted)
{
    YMIDIRecorder processor;
    YMIDINoteEvent event;
    // MIDI has 16 channels and 128 notes, so both 40 and 200 lie outside. The event must still be
    // performed, with its count left at 0, and the getter must answer 0 for the same indices.
    event.channel = 40;
    event.note = 200;
    event.kind = YMIDINoteEvent::KindNoteOn;
    processor.ProcessNoteEvent(event, true);
    EXPECT_EQ(processor.performed.size(), 1u);
    EXPECT_EQ(event.noteCount, 0);
    EXPECT_EQ(processor.GetHeldCount(40, 200), 0);
}

TEST(YMIDIProcessorBaseTest, ResettingNotesClearsWhatWasCountedSinceEveryEarlierReset)
{
    YMIDIRecorder processor;
    // Resetting before any note has been counted must work as well.
    processor.ResetNotes();
    // The second round repeats the same notes, so it fails if the first reset leaves the processor
    // unable to notice what has to be cleared next time.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        processor.Send(0x90, 60, 100);
        processor.Send(0xB0, 64, 127);
        processor.Send(0x80, 60, 0);
        // Leaves a held note on a second channel, so clearing channel 0 alone is not enough.
        processor.Send(0x93, 70, 100);
        ASSERT_EQ(processor.GetDeferredCount(0, 60), 1);
        processor.ResetNotes();
        EXPECT_EQ(processor.GetHeldCount(0, 60), 0);
        EXPECT_EQ(processor.GetDeferredCount(0, 60), 0);
        EXPECT_EQ(processor.GetHeldCount(3, 70), 0);
        EXPECT_EQ(processor.GetChannelTotal(3), 0);
        EXPECT_FALSE(processor.IsSustainDown());
    }
    // A note-off deferred with no note held is counted too.
    processor.Send(0xB0, 64, 127);
    // Note 61 has a held count of 0, so a reset that looked for held notes alone would miss this
    // deferral.
    processor.Send(0x80, 61, 0);
    ASSERT_EQ(processor.GetDeferredCount(0, 61), 1);
    processor.ResetNotes();
    EXPECT_EQ(processor.GetDeferredCount(0, 61), 0);
}

TEST(YMIDIProcessorBaseTest, CountsAlikeInStorageThatHeldOtherData)
{
    // The counters are written by the first counted note, not by construction: a processor made in
    // storage full of other bytes must count, release and report what one made in zeroed storage does.
    auto dirty = std::make_unique<YFilledStorage<YMIDIRecorder>>(0x5a);
    auto clean = std::make_unique<YFilledStorage<YMIDIRecorder>>(0);
    YMIDIRecorder* processors[2] = {dirty->Make(), clean->Make()};
    // Pedal up and all notes off before any note, then a held, a deferred and a released note.
    const Message messages[] = {{0xB0, 64, 0},  {0xB0, 123, 0}, {0x90, 60, 100}, {0xB0, 64, 127},
                                {0x80, 60, 0},  {0x80, 62, 0},  {0x91, 61, 100}, {0xB0, 64, 0},
                                {0xB0, 123, 0}, {0x90, 63, 100}};
    for (const Message& m : messages)
    {
        // Joins both bytes in one decimal number: status 0xB0 with controller 64 shows as 176064.
        SCOPED_TRACE(int(m.status) * 1000 + m.data1);
        for (YMIDIRecorder* processor : processors)
            processor->Send(m.status, m.data1, m.data2);
        // Covers the notes used on channel 0 and the untouched neighbour 59, where leftover bytes
        // would show up as a count.
        for (int note = 59; note <= 63; ++note)
        {
            EXPECT_EQ(processors[0]->GetHeldCount(0, note), processors[1]->GetHeldCount(0, note)) << note;
            EXPECT_EQ(processors[0]->GetDeferredCount(0, note), processors[1]->GetDeferredCount(0, note))
                << note;
        }
        EXPECT_EQ(processors[0]->GetHeldCount(1, 61), processors[1]->GetHeldCount(1, 61));
        EXPECT_EQ(processors[0]->GetChannelTotal(0), processors[1]->GetChannelTotal(0));
        EXPECT_EQ(processors[0]->GetChannelTotal(1), processors[1]->GetChannelTotal(1));
    }
    for (YMIDIRecorder* processor : processors)
    {
        std::vector<std::string> notes;
        for (const YMIDINoteEvent& e : processor->notes)
            notes.push_back(std::to_string(e.channel) + ":" + std::to_string(e.note) + " held " +
                            std::to_string(e.noteCount));
        // Note 62 was never held, yet its deferred note-off is delivered with count 0. Note 61
        // sits on channel 1 but is released by the all notes off sent on channel 0.
        EXPECT_EQ(notes, (std::vector<std::string>{"0:60 held 0", "0:62 held 0", "1:61 held 0"}));
        // Performed: the four notes, the two releases at pedal up, the release of all notes off, note 63.
        ASSERT_EQ(processor->performed.size(), 8u);
        EXPECT_EQ(processor->performed[7].note, 63);
        EXPECT_EQ(processor->performed[7].noteCount, 1);
        EXPECT_EQ(processor->performed[7].channelCount, 1);
        EXPECT_EQ(processor->GetHeldCount(0, 63), 1);
    }
    // Make constructs the processors inside the storage, so they are destroyed by hand while the
    // unique_ptrs still own that memory.
    for (YMIDIRecorder* processor : processors)
        std::destroy_at(processor);
}
