// Tests of the MIDI follow processor: which notes move a filter's frequency, to where, and its storage.
#include "YQuandelTestSupport.h"
#include "product/YQuandelAudioEffectPlugin.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <limits>

using Q = YQuandelAudioEffectPlugin;
using Follow = Q::YFilterFollowMIDIProcessor;

namespace
{
// A note as the effect's MIDI processor receives it (channel 0-based, velocity 0 ... 1).
void Note(YPreparedQuandel& q, int channel, int note, bool on, double velocity = 0.5)
{
    YMIDINoteEvent event;
    event.channel = uint8_t(channel);
    event.note = uint8_t(note);
    event.kind = on ? YMIDINoteEvent::KindNoteOn : YMIDINoteEvent::KindNoteOff;
    event.value = velocity;
    q->GetMIDIProcessor().ProcessNoteEvent(event, true);
}

// The stored value is the base-10 logarithm of the frequency in Hz, so 440 Hz reads as about
// 2.6435.
double Frequency(YPreparedQuandel& q, int32_t filter)
{
    return q.Parameter(Q::FilterParameter(filter, Q::Frequency)).number.value;
}

// log10(800), the value a filter's frequency holds until a note moves it. The tests compare
// against it exactly, so equality means that nothing wrote a new frequency.
const double kDefault = 2.9030899869919438;
} // namespace

TEST(YFilterFollowMIDIProcessorTest, NotesSetTheFrequencyOfTheirFilter)
{
    // Note plus offset gives a pitch with 69 at 440 Hz, so 48 with offset 12 must land where 60
    // does, at about 261.6 Hz. The last two rows reach pitches -84 and 211, far outside the range,
    // and stop at its ends: log10(20) and log10(20000).
    const struct
    {
        int note;
        double offset;
        double expected;
    } cases[] = {
        {69, 0.0, 2.6434526764861874},  {60, 0.0, 2.4176801797382015},  {48, 12.0, 2.4176801797382015},
        {0, -84.0, 1.3010299956639813}, {127, 84.0, 4.301029995663981},
    };
    for (const auto& c : cases)
    {
        // A new effect for each row keeps the host's list of changed parameters down to what this
        // one note caused.
        YPreparedQuandel q;
        q->GetFollowProcessor(1).enabled = true;
        q.Parameter(Q::FilterParameter(1, Q::FollowMIDIOffset)).number.value = c.offset;
        Note(q, 0, c.note, true);
        EXPECT_NEAR(Frequency(q, 1), c.expected, 1e-15) << c.note;
        // Filter 0's follower is left off, so a note handled for filter 1 must not reach it.
        EXPECT_EQ(Frequency(q, 0), kDefault);
        EXPECT_EQ(q.host.changedParameters, std::vector<int32_t>{Q::FilterParameter(1, Q::Frequency)});
    }
    YPreparedQuandel q;
    q->GetFollowProcessor(0).enabled = true;
    Note(q, 3, 69, true);
    const YPluginParameterDescriptor& f = q.Parameter(Q::Frequency);
    // The range spans three decades from 20 Hz, so 440 Hz lies at (2.64345 - 1.30103) / 3 =
    // 0.44747.
    EXPECT_NEAR(f.GetNumberFraction(f.number.value), 0.4474742, 5e-8);
}

TEST(YFilterFollowMIDIProcessorTest, OnlyNotesThatPassEverySettingAct)
{
    // The channel setting is 0 for any channel and otherwise counts from 1, while eventChannel
    // counts from 0: setting 1 accepts event channel 0 and rejects 1. Velocity limits are
    // inclusive, and crossed limits are not swapped, so they let nothing through.
    const struct
    {
        const char* what;
        bool enabled, onlyFirst;
        int minNote, maxNote, channel;
        double minVelocity, maxVelocity;
        int eventChannel, note;
        double velocity;
        bool acts;
    } cases[] = {
        {"defaults are off", false, false, 0, 127, 0, 0.0, 1.0, 0, 60, 0.5, false},
        {"any channel", true, false, 0, 127, 0, 0.0, 1.0, 15, 60, 0.5, true},
        {"channel 1 is the first", true, false, 0, 127, 1, 0.0, 1.0, 0, 60, 0.5, true},
        {"another channel", true, false, 0, 127, 1, 0.0, 1.0, 1, 60, 0.5, false},
        {"below the notes", true, false, 61, 127, 0, 0.0, 1.0, 0, 60, 0.5, false},
        {"above the notes", true, false, 0, 59, 0, 0.0, 1.0, 0, 60, 0.5, false},
        {"crossed notes", true, false, 70, 50, 0, 0.0, 1.0, 0, 60, 0.5, false},
        {"minimum velocity passes", true, false, 0, 127, 0, 0.5, 1.0, 0, 60, 0.5, true},
        {"maximum velocity passes", true, false, 0, 127, 0, 0.0, 0.5, 0, 60, 0.5, true},
        {"too soft", true, false, 0, 127, 0, 0.6, 1.0, 0, 60, 0.5, false},
        {"crossed velocities", true, false, 0, 127, 0, 0.8, 0.2, 0, 60, 0.5, false},
    };
    for (const auto& c : cases)
    {
        YPreparedQuandel q;
        Follow& follow = q->GetFollowProcessor(0);
        follow.enabled = c.enabled;
        follow.noteOnOnlyFirst = c.onlyFirst;
        follow.minNote = c.minNote;
        follow.maxNote = c.maxNote;
        follow.channel = c.channel;
        follow.minVelocity = c.minVelocity;
        follow.maxVelocity = c.maxVelocity;
        Note(q, c.eventChannel, c.note, true, c.velocity);
        // Note 60 moves the frequency to about 2.4177, well away from the default, so any
        // difference shows that the note acted.
        EXPECT_EQ(Frequency(q, 0) != kDefault, c.acts) << c.what;
    }
}

TEST(YFilterFollowMIDIProcessorTest, NoteOffsAndLaterHeldNotesDoNotAct)
{
    YPreparedQuandel q;
    Follow& follow = q->GetFollowProcessor(0);
    follow.enabled = true;
    follow.noteOnOnlyFirst = true;
    Note(q, 0, 60, true);
    const double first = Frequency(q, 0);
    // Note 60 is still held on this channel, so 72 is not a first note and changes nothing.
    Note(q, 0, 72, true);
    EXPECT_EQ(Frequency(q, 0), first);
    // Held notes count per channel: 81 is the first on channel 1 although channel 0 holds two, so
    // it acts and sets 880 Hz.
    Note(q, 1, 81, true);
    EXPECT_NEAR(Frequency(q, 0), std::log10(880.0), 1e-15);
    // Releases leave the frequency alone, including that of 72 while 60 is still down.
    Note(q, 1, 81, false);
    Note(q, 0, 72, false);
    Note(q, 0, 60, false);
    EXPECT_NEAR(Frequency(q, 0), std::log10(880.0), 1e-15);
}

TEST(YFilterFollowMIDIProcessorTest, DefaultsAreNotWrittenAndLoadedValuesStayInRange)
{
    Follow follow;
    YXmlItem item("MIDIFollow");
    // A leftover attribute from an earlier save. Storing a default value has to remove it, not
    // just skip writing, or the old 12 would come back on the next load.
    item.SetAttribute("MaxNote", YString("12"));
    YStoreContext save{1, &item};
    follow.Store(save);
    EXPECT_EQ(item.GetAttributeCount(), 0);

    // Numbers outside a setting's range are pulled to the nearest limit, such as channel 40 to 16,
    // while "nan" has no nearest limit and leaves the maximum velocity at 1.
    const struct
    {
        const char* key;
        const char* text;
    } stored[] = {{"Enabled", "1"},  {"MinVelocity", "-2"}, {"MaxVelocity", "nan"},  {"Channel", "40"},
                  {"MinNote", "-5"}, {"MaxNote", "300"},    {"NoteOnOnlyFirst", "1"}};
    for (const auto& s : stored)
        item.SetAttribute(s.key, YString(s.text));
    YStoreContext load{0, &item};
    follow.Store(load);
    EXPECT_TRUE(follow.enabled);
    EXPECT_TRUE(follow.noteOnOnlyFirst);
    EXPECT_EQ(follow.minVelocity, 0.0);
    EXPECT_EQ(follow.maxVelocity, 1.0);
    EXPECT_EQ(follow.channel, 16);
    EXPECT_EQ(follow.minNote, 0);
    EXPECT_EQ(follow.maxNote, 127);

    // Loading an item without attributes must restore the defaults over the values loaded above,
    // not keep them.
    YXmlItem empty("MIDIFollow");
    YStoreContext reset{0, &empty};
    follow.Store(reset);
    EXPECT_FALSE(follow.enabled);
    EXPECT_EQ(follow.channel, 0);
}
