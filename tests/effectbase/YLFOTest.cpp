// Tests of YLFO: a fresh modulator's settings, their ranges and host mappings, and the reset trigger.
#include "effectbase/YLFO.h"

#include "tests/plugin/YPluginTestText.h"

#include <gtest/gtest.h>

using YLFO = YAudioEffectPluginToAudioPluginAdapter::YLFO;
using YLFOMode = YAudioEffectPluginToAudioPluginAdapter::YLFOMode;

TEST(YLFOTest, AFreshModulatorIsOffInNormalModeWithOneTargetThatDrivesNothing)
{
    YLFO modulator;
    EXPECT_FALSE(modulator.IsEnabled());
    EXPECT_EQ(YLFOMode::Normal, modulator.Mode);
    EXPECT_EQ(0.1, modulator.Frequency.number.value);
    // Even a fresh modulator has one target, so GetFirstTarget can be used without a check. It is
    // idle because its parameter is not enabled.
    ASSERT_EQ(1, modulator.GetTargetCount());
    EXPECT_FALSE(modulator.GetFirstTarget().ParameterEnabled);
    EXPECT_EQ(-1.0, modulator.GetFirstTarget().ValueBackup);
    EXPECT_EQ(YAudioEffectPluginToAudioPluginAdapter::YLFOEnvelopeMode::Audio, modulator.EnvelopeTrigger);
}

TEST(YLFOTest, RowsTwoToFourOfTheTargetTableAreTheContainersOwnDescriptors)
{
    YLFO modulator;
    struct Row
    {
        // Rows count from 0 while the names count from 1: row 1 is "Parameter 2". The part picks
        // the descriptor within a row: 0 is Value, 1 is MaxValue and 2 is Range.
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
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(r.name, YText(d->name));
        EXPECT_EQ(r.value, d->number.value) << r.name;
    }
    // Compares addresses, not values: row 0 has to point into the first target itself, so a change
    // made through the table is a change of that target.
    EXPECT_EQ(&modulator.GetFirstTarget().Value, modulator.TargetDescriptorTable[0][0]);
}

TEST(YLFOTest, SettingsHaveTheirRangesDefaultsAndHostMappings)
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
    // Limits and defaults are compared exactly, so a constant here needs all the digits of the one
    // in the code. For instance, 0.7071 in place of 0.7071067811865476 would fail.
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
    }
    // This setting keeps its limits in the descriptor's integer part, not in number, so it does
    // not fit the table above.
    EXPECT_EQ(-24, m.PitchShiftSemitones.integer.minimum);
    EXPECT_EQ(24, m.PitchShiftSemitones.integer.maximum);
}

TEST(YLFOTest, ANoteRestartsOnlyAnEnabledModulatorAtTheResetPhase)
{
    YLFO modulator;
    // Two different phases: settings.phase is where a reset goes to, and Phase is where the
    // modulator is now. Unequal values show which one was used.
    modulator.settings.phase = 0.25;
    modulator.Phase = 0.9;
    modulator.PerformReset(YMIDINoteEvent());
    // While the modulator is off, the note leaves the running phase at 0.9. The same call after
    // enabling moves it to 0.25.
    EXPECT_EQ(0.9, modulator.Phase);
    modulator.Enabled.boolean.value = true;
    modulator.PerformReset(YMIDINoteEvent());
    EXPECT_EQ(0.25, modulator.Phase);
}
