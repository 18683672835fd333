// Tests of YAudioEffectPluginToAudioPluginAdapter's MIDI input: controller records, note controllers,
// preset stepping and the notifications of learnable input.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using NoteMode = YNoteControllerAssignment::YNoteControllerMode;

// Stores each received pair in order, so tests can check both how many notifications came and what
// they held.
class Listener : public YEventTarget
{
public:
    void OnController(YOnItemParams<YMIDIControlPair>* p) { controllers.push_back(p->item); }
    void OnNote(YOnItemParams<YMIDIControlPair>* p) { notes.push_back(p->item); }
    std::vector<YMIDIControlPair> controllers;
    std::vector<YMIDIControlPair> notes;
};

class MIDITest : public YConfiguredPluginTest
{
protected:
    // A three-byte message, applied at once.
    void Send(uint8_t status, uint8_t a, uint8_t b = 0)
    {
        // The data byte b stays 0 for messages that carry only one, such as channel pressure.
        const uint8_t message[4] = {status, a, b, 3};
        facade->ScheduleMIDIEvent(0, message);
    }
    // Controller record 0 on `controller` and `channel`, driving Mix over an interval.
    YControllerAssignment& Controller(int32_t controller, int32_t channel = 0)
    {
        // Both switches are needed: this one for all controller records and Enabled for the single
        // record. The same record is rewritten on every call, so a loop can call this again with
        // other settings.
        Plugin().ControllersEnabled = true;
        YControllerAssignment& c = *Plugin().Controllers[0];
        c.Enabled.boolean.value = true;
        c.ParameterIndex = mix;
        c.Controller = controller;
        c.Channel = channel;
        c.Value.number.value = 0.2;
        c.MaxValue.number.value = 0.8;
        return c;
    }
    // Value and MaxValue keep their defaults. The note matters only to the on/off and switch
    // modes; the logarithmic and linear ones follow whichever note is played.
    YNoteControllerAssignment& NoteController(NoteMode mode, int32_t note = 48)
    {
        Plugin().NoteControllersEnabled = true;
        YNoteControllerAssignment& c = *Plugin().NoteControllers[0];
        c.Enabled.boolean.value = true;
        c.ParameterIndex = mix;
        c.Mode = mode;
        c.Note = note;
        return c;
    }
    double Mix() { return facade->GetParameter(mix); }
};
} // namespace

TEST_F(MIDITest, AModulationWheelMovesItsTargetOverTheInterval)
{
    Controller(1);
    struct Case
    {
        uint8_t value;
        double expected;
    };
    // The controller value is spread linearly over the interval: 64 gives 0.2 + 0.6 * 64 / 127,
    // about 0.5024, and the two ends land on 0.2 and 0.8.
    for (const Case& c : {Case{0, 0.2}, Case{64, 0.2 + 0.6 * 64.0 / 127.0}, Case{127, 0.8}})
    {
        Send(0xB0, 1, c.value);
        EXPECT_NEAR(c.expected, Mix(), 1e-12) << int(c.value);
    }
}

TEST_F(MIDITest, ARecordOnAChannelListensOnlyToItAndChannelZeroToAll)
{
    struct Case
    {
        int32_t recordChannel;
        uint8_t status;
        bool reacts;
    };
    // Record channels count from 1 while the status byte counts from 0, so 0xB2 is channel 3 and
    // 0xB3 is channel 4. Channel 0 in a record takes them all, here channel 16.
    const Case cases[] = {{3, 0xB2, true}, {3, 0xB3, false}, {0, 0xBF, true}};
    for (const Case& c : cases)
    {
        Controller(7, c.recordChannel);
        // Neither end of the interval, so a record that reacts, giving 0.8, differs from one that
        // does not.
        facade->SetParameter(mix, 0.5);
        Send(c.status, 7, 127);
        EXPECT_EQ(c.reacts ? 0.8 : 0.5, Mix()) << c.recordChannel << " " << int(c.status);
    }
}

TEST_F(MIDITest, PressureBendAndNotesActAsControllerNumbers)
{
    struct Case
    {
        int32_t controller;
        uint8_t status;
        uint8_t a;
        uint8_t b;
        double expected;
    };
    // Numbers above 127 stand for input that is not a control change. Pressure and note-on
    // velocity act one lower than sent: 64 counts as 63, giving about 0.4976. A note-off with
    // velocity 0 gives the lower end. An expected value of -1 means the parameter keeps its 0.5.
    const Case cases[] = {
        {128, 0xD0, 64, 0, 0.2 + 0.6 * 63.0 / 127.0},    // channel pressure
        {129, 0xE0, 0x7F, 0x7F, 0.8},                    // pitch bend, full up
        {130, 0x90, 60, 100, 0.2 + 0.6 * 99.0 / 127.0},  // any note: a note-on
        {130, 0x80, 60, 0, 0.2},                         // any note: the note-off's velocity
        {131, 0x90, 61, 127, 0.2 + 0.6 * 126.0 / 127.0}, // note-on only
        {131, 0x80, 61, 64, -1.0},                       // not a note-off
    };
    for (const Case& c : cases)
    {
        Controller(c.controller);
        facade->SetParameter(mix, 0.5);
        Send(c.status, c.a, c.b);
        EXPECT_NEAR(c.expected < 0.0 ? 0.5 : c.expected, Mix(), 1e-12)
            << c.controller << " " << int(c.status);
    }
}

TEST_F(MIDITest, ThePresetControlStepsOncePerCrossingOfAThird)
{
    YTestEffectPlugin& plugin = Plugin();
    plugin.PreviousNextPresetController.enabled = true;
    plugin.PreviousNextPresetController.controller = 20;
    struct Case
    {
        std::vector<uint8_t> moves;
        std::vector<int32_t> steps;
    };
    // Values are divided by 127 and compared with one third and two thirds. From 0 to 127 both
    // limits are crossed in one move, yet that is one step. 102 is about 0.803 and stays in the
    // upper third, while 64, about 0.504, leaves it and so allows a new step. 25 is about 0.197,
    // in the lower third.
    const Case cases[] = {
        {{0, 127}, {1}},
        {{127, 102, 127}, {}}, // 0.8 and back: still above 2/3
        {{127, 64, 127}, {1}}, // back to the middle first
        {{127, 25}, {-1}},     // to 0.2: one step back
    };
    for (const Case& c : cases)
    {
        // Each case begins in the middle third, so the position left by the previous case has no
        // influence.
        plugin.PreviousNextPresetController.lastValue = 0.5;
        Send(0xB0, 20, c.moves[0]);
        // The first move may itself cause a step. Idle delivers it, so that clearing the list
        // afterwards removes it and only the later moves are checked.
        facade->Idle();
        plugin.presetSteps.clear();
        for (size_t i = 1; i < c.moves.size(); ++i)
            Send(0xB0, 20, c.moves[i]);
        facade->Idle();
        EXPECT_EQ(c.steps, plugin.presetSteps) << int(c.moves.back());
    }
}

TEST_F(MIDITest, ALogarithmicNoteControllerFollowsTheNoteAndGlidesWithTheBend)
{
    NoteController(NoteMode::Logarithmic);
    Send(0x90, 60, 100);
    // 20 Hz to 20 kHz spans three powers of ten, so the distance from 20 Hz in log10, divided by
    // 3, gives a value from 0 to 1.
    const double note60 = (std::log10(523.2511306011972) - std::log10(20.0)) / 3.0;
    EXPECT_NEAR(0.4726, note60, 5e-5);
    EXPECT_NEAR(note60, Mix(), 1e-12);
    // A full bend up moves the held note by two semitones.
    Send(0xE0, 0x7F, 0x7F);
    // Two semitones multiply the frequency by 2^(2/12), about 1.1225.
    const double note62 = (std::log10(523.2511306011972 * std::exp2(2.0 / 12.0)) - std::log10(20.0)) / 3.0;
    EXPECT_NEAR(note62, Mix(), 1e-12);
}

TEST_F(MIDITest, NoteToTargetValueMapsTwentyHertzToValueAndTwentyKilohertzToMaxValue)
{
    YNoteControllerAssignment c;
    c.Value.number.value = 0.1;
    c.MaxValue.number.value = 0.9;
    // Note 60 is 523.25 Hz: 20 Hz and 20 kHz lie at these note numbers.
    const double at20Hz = 60.0 + 12.0 * std::log2(20.0 / 523.2511306011972);
    const double at20kHz = 60.0 + 12.0 * std::log2(20000.0 / 523.2511306011972);
    for (NoteMode mode : {NoteMode::Logarithmic, NoteMode::Linear})
    {
        c.Mode = mode;
        EXPECT_NEAR(0.1, Adapter::NoteToTargetValue(c, 0, at20Hz), 1e-12);
        EXPECT_NEAR(0.9, Adapter::NoteToTargetValue(c, 0, at20kHz), 1e-12);
    }
    c.Mode = NoteMode::Linear;
    // On the linear scale note 60 lies only about 2.5 percent of the way up, giving roughly 0.120;
    // the logarithmic scale would give about 0.478 for the same interval.
    EXPECT_NEAR(0.1 + 0.8 * (523.2511306011972 - 20.0) / 19980.0, Adapter::NoteToTargetValue(c, 60, 0.0),
                1e-12);
}

TEST_F(MIDITest, OnOffAndSwitchNoteControllersReactToTheirNoteOrItsPitchClass)
{
    struct Event
    {
        uint8_t status;
        uint8_t note;
        double expected;
    };
    struct Case
    {
        NoteMode mode;
        std::vector<Event> events;
    };
    // The all-octaves modes compare notes modulo 12: 36, 60 and 72 match note 48, but 61 does not.
    // A note-off from another octave therefore releases what a note-on set. The switch modes flip
    // at each matching note-on and ignore note-offs, so the value stays at 1 after the key is
    // released.
    const Case cases[] = {
        {NoteMode::OnOff, {{0x90, 48, 1.0}, {0x80, 48, 0.0}, {0x90, 60, 0.0}}},
        {NoteMode::OnOffAllOctaves, {{0x90, 60, 1.0}, {0x80, 36, 0.0}, {0x90, 61, 0.0}}},
        {NoteMode::Switch, {{0x90, 48, 1.0}, {0x80, 48, 1.0}, {0x90, 48, 0.0}, {0x90, 60, 0.0}}},
        {NoteMode::SwitchAllOctaves, {{0x90, 72, 1.0}, {0x90, 24, 0.0}}},
    };
    for (const Case& c : cases)
    {
        NoteController(c.mode);
        // The switch cases need a known start: from 0, the first matching note-on has to give 1.
        facade->SetParameter(mix, 0.0);
        for (const Event& e : c.events)
        {
            Send(e.status, e.note, 100);
            EXPECT_EQ(e.expected, Mix()) << int(c.mode) << " " << int(e.status) << " " << int(e.note);
        }
        Plugin().NoteControllers[0]->Enabled.boolean.value = false;
    }
}

TEST_F(MIDITest, TheHeldNoteCountNeverFallsBelowZeroSoTheBendStillGlides)
{
    NoteController(NoteMode::Logarithmic);
    // A note held before the note controllers counted: its note-off must not leave the count at -1.
    Send(0x80, 50, 0);
    EXPECT_EQ(0, Plugin().HeldNoteCount);
    Send(0x90, 60, 100);
    // From -1 the count would only reach 0 here, and the bend below would find no held note to
    // move.
    EXPECT_EQ(1, Plugin().HeldNoteCount);
    const double before = Mix();
    Send(0xE0, 0x7F, 0x7F);
    EXPECT_GT(Mix(), before);
}

TEST_F(MIDITest, TheLatestLearnableInputAndNoteReachTheMainThread)
{
    Listener listener;
    Plugin().OnMIDIControllerReceived.AddHandler(&listener, &Listener::OnController);
    Plugin().OnMIDINoteReceived.AddHandler(&listener, &Listener::OnNote);
    Send(0xB4, 11, 1);
    facade->Idle();
    ASSERT_EQ(1u, listener.controllers.size());
    // Status 0xB4 has channel nibble 4, and notifications count channels from 1.
    EXPECT_EQ(5, listener.controllers[0].channel);
    EXPECT_EQ(11, listener.controllers[0].number);
    // Several before the main thread runs: the latest wins.
    Send(0xB0, 1, 1);
    Send(0xD1, 40);
    Send(0x92, 64, 90);
    facade->Idle();
    // Just one more than before: controller 1 and the channel pressure were overwritten before
    // Idle ran. The note-on wins with number 131, the number that stands for note-ons, and is also
    // reported separately as note 64.
    ASSERT_EQ(2u, listener.controllers.size());
    EXPECT_EQ(3, listener.controllers[1].channel);
    EXPECT_EQ(131, listener.controllers[1].number);
    ASSERT_EQ(1u, listener.notes.size());
    EXPECT_EQ(64, listener.notes[0].number);
}

TEST_F(MIDITest, ARecordWhoseParameterIsGoneIsSkippedAndTheOthersStillAct)
{
    // Record 0 and note controller 0 lost their parameter (-1 after a load); the second of each acts.
    Controller(1).ParameterIndex = -1;
    // Its controller number and channel stay at their defaults, which have to answer to controller
    // 1 on the first channel for Mix to move.
    YControllerAssignment& second = *Plugin().Controllers[1];
    second.Enabled.boolean.value = true;
    second.ParameterIndex = mix;
    NoteController(NoteMode::Logarithmic).ParameterIndex = -1;
    YNoteControllerAssignment& toggle = *Plugin().NoteControllers[1];
    toggle.Enabled.boolean.value = true;
    toggle.Mode = NoteMode::Switch;
    toggle.Note = 60;
    toggle.ParameterIndex = depth;
    // The toggle has to start from 0 for the note-on to flip it to 1.
    facade->SetParameter(depth, 0.0);

    // Skipped, not tried: nothing is thrown (nor allocated) on the audio thread, the bend included.
    YAllocationProbe probe;
    Send(0xB0, 1, 127);
    Send(0x90, 60, 100);
    Send(0xE0, 0x7F, 0x7F);
    EXPECT_EQ(0, probe.Count());
    // The second record carried Mix to the top. Had note controller 0 acted on Mix, the note or
    // the bend would have moved it away again.
    EXPECT_EQ(1.0, Mix());
    EXPECT_EQ(1.0, facade->GetParameter(depth));
}
