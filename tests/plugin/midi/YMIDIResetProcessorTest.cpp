// Tests of YMIDIResetProcessor: which notes restart the modulator.
#include "plugin/midi/YMIDIResetProcessor.h"

#include "core/YStoreContext.h"
#include "plugin/midi/YMIDIRecorder.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts the resets that YMIDIResetProcessor fires, by overriding PerformReset to note which key
// caused each one. Messages enter an owning YMIDIRecorder, which forwards them to the counter as
// its sub-processor, and the settings decide which notes get through. Settings exist twice: the
// editable settings member and an active copy that Accepts consults, so a change has no effect
// until PublishSettings or a loading Store passes it on. The storage tests write the settings to a
// YXmlItem and read them back, including values out of range.
class YResetCounter : public YMIDIResetProcessor
{
public:
    void PerformReset(const YMIDINoteEvent& event) override { resets.push_back(event.note); }
    std::vector<int> resets;
};

struct ResetMessage
{
    uint8_t status, data1, data2;
};
} // namespace

TEST(YMIDIResetProcessorTest, TriggersOnTheNotesItsSettingsSelect)
{
    using Settings = YMIDIResetProcessor::Settings;
    // Starts from the defaults with enabled switched on, so each case states just the settings it
    // is about.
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
        std::vector<ResetMessage> messages;
        std::vector<int> resets;
    };
    // For overlapping notes, 62 arrives while 60 is held and is passed over, but 64 comes after
    // both were released and counts as a first note again. The channel setting counts from 1, so 2
    // selects status 0x91.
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
                 s.noteOn = false;
                 s.noteOff = true;
             }),
         {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}, {0x80, 62, 0}},
         {60, 62}},
        {"only the last note-off",
         make(
             [](Settings& s)
             {
                 s.noteOn = false;
                 s.noteOff = true;
                 // Releasing 60 leaves 62 held and does not trigger; releasing 62 leaves nothing
                 // held and does.
                 s.noteOffOnlyLast = true;
             }),
         {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}, {0x80, 62, 0}},
         {62}},
        {"note range",
         make(
             [](Settings& s)
             {
                 // Both limits belong to the range: 61 and 62 trigger, 60 and 63 do not.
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
                 // Compared with the decoded velocity (v - 1) / 127: 40 gives about 0.31 and is
                 // too low, 65 gives about 0.504 and passes, 127 gives about 0.99 and is above
                 // 0.9.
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
        // Without this the counter would go on using the default settings, which are disabled, and
        // no case would trigger.
        reset.PublishSettings();
        owner.AddSubProcessor(&reset);
        for (const ResetMessage& m : c.messages)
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

TEST(YMIDIResetProcessorTest, StoresOnlyWhatDiffersFromTheDefaults)
{
    YResetCounter reset;
    YXmlItem item("MIDIReset");
    item.SetAttribute(YString("NoteOn"), YString("0")); // stale: the default must remove it
    YStoreContext storing{1, &item};
    reset.Store(storing);
    // NoteOn is true by default and is true here, so storing must delete the old "0" and leave the
    // item empty.
    EXPECT_EQ(item.GetAttributeCount(), 0);

    // Six settings now differ from their defaults, which gives exactly six attributes. NoteOn and
    // MaxNote keep theirs and must stay absent.
    reset.settings.enabled = true;
    reset.settings.noteOff = true;
    reset.settings.maxVelocity = 0.75;
    reset.settings.channel = 3;
    reset.settings.minNote = 12;
    reset.settings.phase = 0.25;
    reset.Store(storing);
    const struct
    {
        const char* key;
        const char* text;
    } written[] = {{"Enabled", "1"}, {"NoteOff", "1"},  {"MaxVelocity", "0.75"},
                   {"Channel", "3"}, {"MinNote", "12"}, {"Phase", "0.25"}};
    EXPECT_EQ(item.GetAttributeCount(), 6);
    for (const auto& w : written)
        EXPECT_EQ(item.GetAttribute(YString(w.key), YString("absent")), YString(w.text)) << w.key;

    YResetCounter loaded;
    YStoreContext loading{0, &item};
    loaded.Store(loading);
    EXPECT_TRUE(loaded.settings.enabled);
    // NoteOn and MaxNote have no attribute, so these two checks show that absent settings load as
    // their defaults.
    EXPECT_TRUE(loaded.settings.noteOn);
    EXPECT_TRUE(loaded.settings.noteOff);
    EXPECT_DOUBLE_EQ(loaded.settings.maxVelocity, 0.75);
    EXPECT_EQ(loaded.settings.channel, 3);
    EXPECT_EQ(loaded.settings.minNote, 12);
    EXPECT_EQ(loaded.settings.maxNote, 127);
    EXPECT_DOUBLE_EQ(loaded.settings.phase, 0.25);
}

TEST(YMIDIResetProcessorTest, LoadingBringsHostileValuesIntoRange)
{
    // Numbers are limited to the range of their setting: 7 becomes 1.0, 99 becomes channel 16, -5
    // becomes 0 and 100000 becomes 127. The text "nan" has no nearest limit and loads as 0.0, as
    // does "-inf".
    const struct
    {
        const char* key;
        const char* text;
    } stored[] = {{"MinVelocity", "nan"}, {"MaxVelocity", "7"},  {"Channel", "99"},
                  {"MinNote", "-5"},      {"MaxNote", "100000"}, {"Phase", "-inf"}};
    YXmlItem item("MIDIReset");
    for (const auto& s : stored)
        item.SetAttribute(YString(s.key), YString(s.text));
    YResetCounter reset;
    // Set beforehand so that the false expected below must come from the load and not from
    // construction.
    reset.settings.enabled = true; // absent: back to the default
    YStoreContext loading{0, &item};
    reset.Store(loading);
    EXPECT_FALSE(reset.settings.enabled);
    EXPECT_DOUBLE_EQ(reset.settings.minVelocity, 0.0);
    EXPECT_DOUBLE_EQ(reset.settings.maxVelocity, 1.0);
    EXPECT_EQ(reset.settings.channel, 16);
    EXPECT_EQ(reset.settings.minNote, 0);
    EXPECT_EQ(reset.settings.maxNote, 127);
    EXPECT_DOUBLE_EQ(reset.settings.phase, 0.0);
}

TEST(YMIDIResetProcessorTest, TheAudioThreadSeesTheSettingsOnlyOncePublishedAndLoadingPublishes)
{
    YMIDINoteEvent note;
    note.kind = YMIDINoteEvent::KindNoteOn;
    note.note = 60;
    note.value = 0.5;
    YResetCounter reset;
    reset.settings.enabled = true;
    // The edit above has not been published, so the active copy is still the disabled default.
    EXPECT_FALSE(reset.Accepts(note));
    reset.PublishSettings();
    EXPECT_TRUE(reset.Accepts(note));
    // Several publications in a row: the reader takes the last.
    reset.settings.maxNote = 10;
    // With maxNote 10 the note 60 would be refused, so a reader stuck on this first publication
    // would fail the check after the second.
    reset.PublishSettings();
    reset.settings.maxNote = 70;
    reset.PublishSettings();
    EXPECT_TRUE(reset.Accepts(note));
    EXPECT_EQ(reset.GetActiveSettings().maxNote, 70);

    YXmlItem item("MIDIReset");
    item.SetAttribute(YString("Enabled"), YString("0"));
    YStoreContext loading{0, &item};
    reset.Store(loading);
    // No PublishSettings call precedes this, so the refusal shows that loading published the new
    // settings by itself.
    EXPECT_FALSE(reset.Accepts(note));
}
