// Tests of YLFO: a fresh modulator's settings, their ranges and host mappings, the reset trigger, the reset
// to defaults and the stored record.
#include "effectbase/modulation/YLFO.h"

#include "core/YStoreContext.h"
#include "plugin/YPluginTestText.h"
#include "presets/YPresetTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>

using YLFO = YAudioEffectPluginToAudioPluginAdapter::YLFO;
using YLFOMode = YAudioEffectPluginToAudioPluginAdapter::YLFOMode;

TEST(YLFOTest, AFreshModulatorIsOffInNormalModeWithOneTargetThatDrivesNothing)
{
    YLFO modulator;
    EXPECT_FALSE(modulator.IsEnabled());
    EXPECT_EQ(YLFOMode::Normal, modulator.Mode);
    EXPECT_EQ(0.1, modulator.Frequency.number.value);
    ASSERT_EQ(1, modulator.GetTargetCount());
    EXPECT_FALSE(modulator.GetFirstTarget().ParameterEnabled);
    // -1.0 lies outside the 0 to 1 of a parameter's value and marks a backup that holds nothing; a
    // restore passes over such a target.
    EXPECT_EQ(-1.0, modulator.GetFirstTarget().ValueBackup);
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::YLFOEnvelopeMode::Audio, modulator.EnvelopeTrigger);
}

// The modulator is fresh and has one target, yet the rows for targets two to four already hold
// descriptors. They therefore can't depend on targets that `AddTarget` makes later.
TEST(YLFOTest, RowsTwoToFourOfTheTargetTableAreTheContainersOwnDescriptors)
{
    YLFO modulator;
    struct Row
    {
        // Rows count from zero, so row 1 is "Parameter 2". The parts are 0 for the value, 1 for
        // the maximum and 2 for the range.
        int row;
        int part;
        const char* name;
        double value;
    };
    const Row rows[] = {{1, 0, "Parameter 2 Value", 0.5},
                        {1, 2, "Parameter 2 Range", 1.0},
                        {2, 1, "Parameter 3 MaxValue", 0.5},
                        {3, 2, "Parameter 4 Range", 1.0}};
    for (const Row& r : rows)
    {
        const YPluginParameterDescriptor* d = modulator.TargetDescriptorTable[r.row][r.part];
        // Stops the test here, because the next lines read through the pointer.
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(r.name, YText(d->name));
        EXPECT_EQ(r.value, d->number.value) << r.name;
    }
    // Compares addresses, not contents: row 0 points into the first target itself, so a change to
    // that target's value shows through the table.
    EXPECT_EQ(&modulator.GetFirstTarget().Value, modulator.TargetDescriptorTable[0][0]);
}

// The numbers are compared exactly, so a default has to be written with all its digits, as
// 0.7071067811865476 is; a rounded one would be another double and fail.
TEST(YLFOTest, SettingsHaveTheirRangesDefaultsHostMappingsAndBorrowedNames)
{
    YLFO m;
    struct Case
    {
        const YPluginParameterDescriptor* d;
        const char* name;
        double minimum;
        double maximum;
        double defaultValue;
        uint32_t scale;
    };
    const Case cases[] = {
        {&m.Frequency, "Frequency", 0.001, 1.0, 0.1, 0},
        {&m.FollowerAttack, "Follower - Attack", 0.0, 1.0, 0.01, 1},
        {&m.FollowerRMSLength, "Follower - RMS length", 0.0, 0.1, 0.01, 1},
        {&m.FollowerLevelMin, "Follower - Level min", -120.0, 0.0, -50.0, 0},
        {&m.FollowerBandpassQ, "Follower - Bandpass Q", 0.05, 10.0, 0.7071067811865476, 2},
        {&m.EnvelopeThresholdOn, "Envelope - Threshold on", 0.0, 1.0, 0.1778279410038923, 1},
        {&m.RandomizerSpeed, "Randomizer - Speed", -10.0, 10.0, 0.0, 0},
        {&m.PitchMaxRecognizedFrequency, "Pitch - Max recognized frequency", YLFO::Log20Hz, YLFO::Log20kHz,
         3.3010299956639813, 0},
        {&m.PitchShiftCents, "Pitch - Shift cents", -100.0, 100.0, 0.0, 0},
        {&m.AutomatedValue, "Automated value", 0.0, 1.0, 0.5, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.name, YText(c.d->name));
        EXPECT_EQ(c.minimum, c.d->number.minimum) << c.name;
        EXPECT_EQ(c.maximum, c.d->number.maximum) << c.name;
        EXPECT_EQ(c.defaultValue, c.d->number.value) << c.name;
        EXPECT_EQ(c.scale, c.d->number.scale) << c.name;
        // A reset (one per modulator a state does not hold) copies no text.
        EXPECT_TRUE(c.d->name.IsLiteral()) << c.name;
    }
    EXPECT_TRUE(m.FollowerLevelMin.formatText.IsLiteral());
    // The semitones are kept in the descriptor's integer part, so they don't fit the table above,
    // which reads `number`.
    EXPECT_EQ(-24, m.PitchShiftSemitones.integer.minimum);
    EXPECT_EQ(24, m.PitchShiftSemitones.integer.maximum);
}

// The running phase (0.9) and the reset phase (0.25) differ, so a restart shows. The first note
// finds the modulator off and leaves 0.9; the second finds it on and gives 0.25.
TEST(YLFOTest, ANoteRestartsOnlyAnEnabledModulatorAtTheResetPhase)
{
    YLFO modulator;
    modulator.settings.phase = 0.25;
    // The edited settings are published before any note comes, so both resets meet the same reset
    // phase and differ just in the switch.
    modulator.PublishSettings();
    modulator.Phase = 0.9;
    modulator.PerformReset(YMIDINoteEvent());
    EXPECT_EQ(0.9, modulator.Phase);
    modulator.Enabled.boolean.value = true;
    modulator.PerformReset(YMIDINoteEvent());
    EXPECT_EQ(0.25, modulator.Phase);
}

// Two sets of defaults exist and differ on purpose of the checks: `Reset` gives Logarithmic and
// false for the project flags, a load without the keys gives Linear and true. Merging them would
// change either what a reset gives or how documents without these keys load.
TEST(YLFOTest, ResetGivesTheDefaultsWhileMissingKeysGiveTheirAbsentValues)
{
    YLFO reset;
    // Settings are moved away from their defaults first, so that the reset has something to undo;
    // the added target makes two, of which one may remain.
    reset.FollowerProject = true;
    reset.Mode = YLFOMode::Pitch;
    reset.AddTarget();
    reset.Enabled.boolean.value = true;
    reset.Reset();
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::YLFOFollowerMode::Logarithmic, reset.FollowerMode);
    EXPECT_FALSE(reset.FollowerProject);
    EXPECT_FALSE(reset.EnvelopeProject);
    EXPECT_FALSE(reset.RandomProject);
    EXPECT_EQ(YLFOMode::Normal, reset.Mode);
    EXPECT_EQ(1, reset.GetTargetCount());
    EXPECT_FALSE(reset.IsEnabled());
    EXPECT_EQ(3.3010299956639813, reset.PitchMaxRecognizedFrequency.number.value);

    YLFO loaded;
    // The elements are there but carry no attributes, so each value read below is the one for an
    // absent key.
    YLoadFromText(loaded, "<LFO0><Envelope/><AudioEnvelope/><Random/><Pitch/></LFO0>", true);
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::YLFOFollowerMode::Linear, loaded.FollowerMode);
    EXPECT_TRUE(loaded.FollowerProject);
    EXPECT_TRUE(loaded.EnvelopeProject);
    EXPECT_TRUE(loaded.RandomProject);
    // Here the absent value and the fresh default are the same number. For the highest recognized
    // frequency they differ: a reset gives 3.3010299956639813, this load `Log20kHz`.
    EXPECT_EQ(0.1778279410038923, loaded.EnvelopeThresholdOn.number.value);
    EXPECT_EQ(YLFO::Log20kHz, loaded.PitchMaxRecognizedFrequency.number.value);
    EXPECT_EQ(1.0, loaded.PitchSpeed.number.value);
}

// A reset has to rebuild the whole descriptor, not just its value. The yardstick is a second
// modulator that was left untouched, so the test repeats no default and needs no change when one
// moves.
TEST(YLFOTest, ResetRestoresEveryNumberWhetherOrNotItsDescriptorChanged)
{
    YLFO fresh;
    YLFO reset;
    // Values moved, and descriptors whose range, name, text or format were changed meanwhile.
    reset.Frequency.number.value = 0.7;
    reset.Frequency.number.previous = 0.6;
    reset.Frequency.number.interpolation = 0.5;
    reset.Frequency.number.scale = 2;
    reset.FollowerAttack.number.maximum = 5.0;
    // 4.0 fits the widened maximum of 5.0 but not the original 1.0, so the range and the value
    // both have to come back.
    reset.FollowerAttack.number.value = 4.0;
    reset.PitchSpeed.name = YString("Other");
    reset.PitchSpeed.help = YString("Help");
    reset.AutomatedValue.valueText = nullptr;
    reset.FollowerLevelMin.formatText = YString("{0}");
    // With the default itself changed, a reset that merely copied `defaultValue` into `value`
    // would give 1.0 instead of 0.7071067811865476.
    reset.FollowerBandpassQ.number.defaultValue = 1.0;
    reset.Reset();
    // Pointers to members let one loop read the same descriptor from both modulators. A descriptor
    // that is disturbed above but not listed here would go unchecked.
    const YPluginParameterDescriptor YLFO::*numbers[] = {&YLFO::Frequency,        &YLFO::FollowerAttack,
                                                         &YLFO::PitchSpeed,       &YLFO::AutomatedValue,
                                                         &YLFO::FollowerLevelMin, &YLFO::FollowerBandpassQ};
    for (const auto member : numbers)
    {
        const YPluginParameterDescriptor& d = reset.*member;
        const YPluginParameterDescriptor& e = fresh.*member;
        EXPECT_EQ(d.name, e.name);
        EXPECT_TRUE(d.help.IsEmpty()) << e.name;
        EXPECT_EQ(d.formatText, e.formatText) << e.name;
        EXPECT_EQ(d.valueText, e.valueText) << e.name;
        EXPECT_EQ(d.number.minimum, e.number.minimum) << e.name;
        EXPECT_EQ(d.number.maximum, e.number.maximum) << e.name;
        EXPECT_EQ(d.number.defaultValue, e.number.defaultValue) << e.name;
        EXPECT_EQ(d.number.value, e.number.value) << e.name;
        // `previous` and `interpolation` were moved as well. If they outlived the reset, the
        // descriptor would carry traces of the old value beside the new one.
        EXPECT_EQ(d.number.previous, e.number.previous) << e.name;
        EXPECT_EQ(d.number.interpolation, e.number.interpolation) << e.name;
        EXPECT_EQ(d.number.scale, e.number.scale) << e.name;
    }
}

// When the Envelope element has an Enabled attribute, it outranks Mode: "0" gives Normal even
// beside Mode="Random". Without the attribute Mode decides, with case ignored, and an unknown name
// such as "Wobble" gives Normal.
TEST(YLFOTest, TheOlderFollowerSwitchDecidesTheMode)
{
    struct Case
    {
        const char* document;
        YLFOMode mode;
    };
    const Case cases[] = {
        {R"(<m><Envelope Enabled="1"/></m>)", YLFOMode::Envelope},
        {R"(<m Mode="Random"><Envelope Enabled="0"/></m>)", YLFOMode::Normal},
        {R"(<m Mode="random"><Envelope/></m>)", YLFOMode::Random},
        {R"(<m Mode="Wobble"/>)", YLFOMode::Normal},
    };
    for (const Case& c : cases)
    {
        // A new modulator for each document, so that no mode is carried over from the case before.
        YLFO modulator;
        YLoadFromText(modulator, c.document, true);
        EXPECT_EQ(c.mode, modulator.Mode) << c.document;
    }
}

// A finite number outside its range goes to the nearer end: frequency 7 becomes 1.0, attack -1
// becomes 0.0, 99 octaves become 10 and -1e300 cents become -100. A number that is not finite
// gives the default instead.
TEST(YLFOTest, LoadedSettingsAreBroughtIntoTheirDescriptorsRanges)
{
    YLFO modulator;
    YLoadFromText(
        modulator,
        R"(<m Frequency="7" PhaseSyncGroup="9"><Envelope LevelMin="nan" Attack="-1" BandPassQ="inf"/>)"
        R"(<Pitch ShiftOctaves="99" ShiftCents="-1e300"/></m>)",
        true);
    EXPECT_EQ(1.0, modulator.Frequency.number.value);
    // The group is a plain integer without a descriptor, yet it is limited too: 9 becomes 4.
    EXPECT_EQ(4, modulator.PhaseSyncGroup);
    EXPECT_EQ(-50.0, modulator.FollowerLevelMin.number.value);
    EXPECT_EQ(0.0, modulator.FollowerAttack.number.value);
    // Infinity is not taken as "very large": the result is the default, not the maximum of 10.
    EXPECT_EQ(0.7071067811865476, modulator.FollowerBandpassQ.number.value);
    EXPECT_EQ(10, modulator.PitchShiftOctaves.integer.value);
    EXPECT_EQ(-100.0, modulator.PitchShiftCents.number.value);
}

// With false as its second argument `Store` handles a preset, which leaves out the switch and the
// targets both when it writes and when it reads. Applying a preset thus keeps what the modulator
// drives and whether it runs.
TEST(YLFOTest, AModulatorPresetKeepsTheTargetsAndTheSwitch)
{
    YLFO source;
    source.Frequency.number.value = 0.5;
    source.Enabled.boolean.value = true;
    source.GetFirstTarget().ParameterEnabled = true;
    source.GetFirstTarget().ParameterName = "Cutoff";
    YXmlItem preset("preset");
    // The first member of the context gives the direction: 1 writes into the item, 0 reads from
    // it. The same `Store` serves both, so what is written and what is read stay in step.
    YStoreContext storing{1, &preset};
    source.Store(storing, false);
    EXPECT_FALSE(preset.HasAttribute("Enabled"));
    EXPECT_EQ(nullptr, preset.FindSubItem("Parameter"));

    YLFO target;
    // The target gets two targets and stays off, while the source has one and is on, so a preset
    // that carried either would change the results below.
    target.AddTarget();
    target.Enabled.boolean.value = false;
    YStoreContext loading{0, &preset};
    target.Store(loading, false);
    EXPECT_EQ(0.5, target.Frequency.number.value);
    EXPECT_EQ(2, target.GetTargetCount());
    EXPECT_FALSE(target.IsEnabled());
}

TEST(YLFOTest, TheFollowersDetectorGetsItsDefaultsWhenItsElementIsMissing)
{
    YLFO modulator;
    // Values left by earlier use. A load that skipped the missing element would keep them, and the
    // modulator would mix its old detector with the new document.
    modulator.FollowerDetector.Attack = 0.5;
    modulator.FollowerSideChain.enabled = true;
    modulator.FollowerShapes.CustomAttackShape.AddPoint(0.5, 2.0, 0);
    YLoadFromText(modulator, R"(<m><Envelope/></m>)", true);
    EXPECT_EQ(0.001, modulator.FollowerDetector.Attack);
    EXPECT_FALSE(modulator.FollowerSideChain.enabled);
    // The added point is gone and the curve is back to its two points, so points don't pile up
    // from one load to the next.
    EXPECT_EQ(2, modulator.FollowerShapes.CustomAttackShape.GetCount());

    // Loaded into the same modulator: with the element present its attributes win over the
    // defaults of the load before.
    YLoadFromText(modulator, R"(<m><Envelope><Advanced Attack="0.25" EnabledSideChain="1"/></Envelope></m>)",
                  true);
    EXPECT_EQ(0.25, modulator.FollowerDetector.Attack);
    EXPECT_TRUE(modulator.FollowerSideChain.enabled);
}

TEST(YLFOTest, AllNotesOffLeavesTheModulatorsSettings)
{
    // The note bookkeeping of the MIDI part resets notes, never the modulator.
    YLFO modulator;
    // Both settings differ from those of a fresh modulator, which is off and in Normal mode, so a
    // reset of either would show.
    modulator.Enabled.boolean.value = true;
    modulator.Mode = YLFOMode::Random;
    modulator.ProcessAllNotesOff(0, 0.0);
    modulator.ProcessPanic();
    EXPECT_TRUE(modulator.IsEnabled());
    EXPECT_EQ(YLFOMode::Random, modulator.Mode);
}

TEST(YLFOTest, TheShapeAndTheEnvelopeKeepTheirOwnPresets)
{
    // Has to outlive every modulator in the test, because the presets saved through the first are
    // looked up by the second and the reopened one.
    YPresetDataFolders folders;
    YLFO first;
    // The family ids keep the two kinds apart: further down, a step of the shape's manager reaches
    // "Third" and one of the envelope's reaches "Wobble".
    EXPECT_EQ("YSignalGenerator", YText(first.SignalPresetManager.FamilyId));
    EXPECT_EQ("YADSR", YText(first.EnvelopePresetManager.FamilyId));
    first.Signal.shapePosition = 3.0;
    // The new position is worked into the generator before the preset is saved from it; the
    // envelope's `Update` comes before its `AddPreset` in the same way.
    first.Signal.Render();
    first.SignalPresetManager.AddPreset("Third");
    first.Envelope.tremoloDepth = 0.5;
    first.Envelope.Update();
    first.EnvelopePresetManager.AddPreset("Wobble");

    // Another modulator's managers apply them to its own generator and envelope.
    YLFO second;
    // No preset is current in the new modulator, so one step forward lands on the single preset of
    // the family. The checks after it rely on the step, hence the ASSERT.
    ASSERT_TRUE(second.SignalPresetManager.StepPreset(nullptr, 1));
    EXPECT_EQ(3.0, second.Signal.shapePosition);
    ASSERT_TRUE(second.EnvelopePresetManager.StepPreset(nullptr, 1));
    EXPECT_EQ(0.5, second.Envelope.tremoloDepth);
    EXPECT_EQ("Wobble", YText(second.EnvelopePresetManager.CurrentPresetRef->Name));

    // The shape's preset is part of the modulator's settings: a reopened modulator shows it again.
    EXPECT_EQ("Third", YText(second.SignalPresetManager.CurrentPresetRef->Name));
    // True as the second argument of `Store` asks for the full record. It goes to a third
    // modulator that has made no step of its own, so the names and ids it shows can have come from
    // the record alone.
    YXmlItem stored("LFO");
    YStoreContext storing{1, &stored};
    second.Store(storing, true);
    YLFO reopened;
    YStoreContext loading{0, &stored};
    reopened.Store(loading, true);
    EXPECT_EQ("Third", YText(reopened.SignalPresetManager.CurrentPresetRef->Name));
    // The left side asks the generator itself and the right side the manager, so the two have to
    // agree on the preset, by its id and not just by its name.
    EXPECT_EQ(YText(second.Signal.currentPreset.ID),
              YText(reopened.SignalPresetManager.CurrentPresetRef->ID));
    // So is the envelope's.
    EXPECT_EQ("Wobble", YText(reopened.EnvelopePresetManager.CurrentPresetRef->Name));
    EXPECT_EQ(YText(second.EnvelopePresetManager.CurrentPresetRef->ID),
              YText(reopened.EnvelopePresetManager.CurrentPresetRef->ID));
}
