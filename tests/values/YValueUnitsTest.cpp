// Tests of the unit values and the scale wrappers.
#include "values/YValueUnits.h"

#include "text/locale/YValueTexts.h"
#include "values/YValueScale.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(YValueUnitsTest, TypedNumbersConvertToTheStoredUnit)
{
    // The log variable holds a base-10 logarithm of the frequency, the others a plain quantity.
    double percents = 0.0, degrees = 0.0, gain = 0.0, pan = 0.0, time = 0.0, log = 2.0;
    YValuePercents percentValue(&percents, 0.0, 1.0);
    YValueDegreesFrom01 degreeValue(&degrees, 0.0, 1.0);
    YValueVolume volumeValue(&gain, 0.0, 1.0);
    YValuePan panValue(&pan, -1.0, 1.0);
    YValueTimeMS timeValue(&time, 0.0, 1.0);
    // The limits are the logarithms of 20 Hz and 20000 Hz.
    YValueFrequencyLog logValue(&log, 1.30103, 4.30103);
    const struct
    {
        YValue* value;
        double* variable;
        const char* typed;
        // 90 degrees are 90/360 = 0.25 of a turn, -20 dB are 10^(-20/20) = 0.1, and 250 ms are
        // 0.25 s. "0" and "-5" have no logarithm, so they leave the 3.0 stored by the "1000" case;
        // those rows must stay behind it.
        double expected;
    } cases[] = {
        {&percentValue, &percents, "50", 0.5}, {&degreeValue, &degrees, "90", 0.25},
        {&volumeValue, &gain, "-20 dB", 0.1},  {&volumeValue, &gain, "silence", 1.0},
        {&panValue, &pan, "-50% left", -0.5},  {&panValue, &pan, "25% right", 0.25},
        {&timeValue, &time, "250 ms", 0.25},   {&logValue, &log, "1000", 3.0},
        {&logValue, &log, "0", 3.0},           {&logValue, &log, "-5", 3.0},
    };
    for (const auto& c : cases)
    {
        c.value->SetText(c.typed);
        EXPECT_NEAR(*c.variable, c.expected, 1e-12) << c.typed;
    }
    // A rejected text is also reported by the result, not just by the unchanged variable.
    EXPECT_FALSE(logValue.SetText("-5"));
}

TEST(YValueUnitsTest, TextsUseTheValueTexts)
{
    double gain = 0.1, pan = -1.0, log = 3.0, linear = 440.0, phase = 0.5;
    YValueVolume volumeValue(&gain, 0.0, 1.0);
    YValuePan panValue(&pan, -1.0, 1.0);
    YValueFrequencyLog logValue(&log, 1.30103, 4.30103);
    YValueFrequencyLinear linearValue(&linear, 20.0, 20000.0);
    YValueDegreesFrom01 phaseValue(&phase, 0.0, 1.0);
    EXPECT_EQ(volumeValue.GetText(), YString("-20.0 dB"));
    // GetContentFrom01 takes a position, not a value: position 0 of the gain range is gain 0,
    // which has no finite decibel number and reads "silence".
    EXPECT_EQ(volumeValue.GetContentFrom01(0.0).GetText(), YString("silence"));
    EXPECT_EQ(panValue.GetText(), YString("100% left"));
    // Halfway between -1 and 1 is 0, the centre.
    EXPECT_EQ(panValue.GetContentFrom01(0.5).GetText(), YString("center"));
    // The stored 3.0 is shown as 10^3 Hz.
    EXPECT_EQ(logValue.GetText(), YString("1000 Hz"));
    EXPECT_EQ(linearValue.GetText(), YGetFrequencyText(440.0));
    EXPECT_EQ(phaseValue.GetText(), YGetPhaseText(0.5));
}

TEST(YValueUnitsTest, FrequencyUsesALogarithmicScale)
{
    // This is the square root of 20 * 20000, the geometric mean of the limits, and so the middle
    // of a logarithmic scale.
    double frequency = 632.4555320336759;
    YValueFrequency value(&frequency, 20.0, 20000.0);
    EXPECT_NEAR(value.GetValue01(), 0.5, 1e-9);
    EXPECT_EQ(value.GetSmallIncrement(), 1.0);
    EXPECT_EQ(value.GetLargeIncrement(), 100.0);
    // One step moves the position by 0.001, not the frequency by a fixed number of Hz.
    value.MoveBy(1);
    EXPECT_NEAR(value.GetValue01(), 0.501, 1e-9);
    value.SetValue01(1.0);
    EXPECT_NEAR(frequency, 20000.0, 1e-6);
    EXPECT_EQ(value.GetContentFrom01(0.0).GetText(), YString("20.0 Hz"));
    EXPECT_TRUE(value.SetText("1.0 kHz"));
    EXPECT_EQ(frequency, 20.0); // kHz texts read back as Hz, then clamp

    double narrow = 30.0;
    YValueFrequency narrowValue(&narrow, 20.0, 50.0);
    // In this range of 30 Hz the steps are 1% and 10% of the width, in place of the 1 and 100 of
    // the wide range above.
    EXPECT_NEAR(narrowValue.GetSmallIncrement(), 0.3, 1e-12);
    EXPECT_NEAR(narrowValue.GetLargeIncrement(), 3.0, 1e-12);

    double fixed = 100.0;
    YValueFrequency emptyRange(&fixed, 100.0, 100.0);
    // Equal limits would make the logarithmic position 0/0; the value gives 1 instead.
    EXPECT_EQ(emptyRange.GetValue01(), 1.0);
    double broken = 5.0;
    YValueFrequency noLogarithm(&broken, 0.0, 10.0);
    // A lower limit of 0 has no logarithm, so the position is a fixed 0.
    EXPECT_EQ(noLogarithm.GetValue01(), 0.0);
}

TEST(YValueUnitsTest, StepDoubleSnapsHalfUp)
{
    double variable = 0.0;
    YValueStepDouble value(&variable, 0.0, 1.0, 0.25);
    const struct
    {
        // 0.375 lies exactly between 0.25 and 0.5 and goes up; 0.9 is 3.6 steps and rounds to 4,
        // which is 1.0; 2.0 is held at the upper limit.
        double set, expected;
    } cases[] = {{0.3, 0.25}, {0.375, 0.5}, {0.9, 1.0}, {2.0, 1.0}};
    for (const auto& c : cases)
    {
        // Writes the variable behind the value's back; Validate then has to bring it onto the
        // grid.
        variable = c.set;
        value.Validate();
        EXPECT_DOUBLE_EQ(variable, c.expected) << c.set;
    }
}

TEST(YValueUnitsTest, MidiNotesShowNameAndOctave)
{
    int note = 0;
    YValueMIDINote value(&note, 0, 127);
    const struct
    {
        int note;
        // The octave is the note divided by 12 with no offset: 61 = 5 * 12 + 1 is "C#5", and 127 =
        // 10 * 12 + 7 is "G10".
        const char* expected;
    } cases[] = {{0, "C0"}, {61, "C#5"}, {69, "A5"}, {127, "G10"}};
    for (const auto& c : cases)
    {
        note = c.note;
        EXPECT_EQ(value.GetText(), YString(c.expected)) << c.note;
        EXPECT_EQ(value.GetItemContent(c.note).GetText(), YString(c.expected)) << c.note;
    }
    // Numbers outside 0 to 127 give an empty content, not an error.
    EXPECT_TRUE(value.GetItemContent(128).GetText().IsEmpty());
    EXPECT_TRUE(value.GetItemContent(-1).GetText().IsEmpty());
}

TEST(YValueUnitsTest, SpecialValueShowsItsText)
{
    int variable = 0;
    YValueIntWithSpecialValue0 value(&variable, 0, 10);
    value.SetSpecial(0, "Off");
    EXPECT_EQ(value.GetText(), YString("Off"));
    EXPECT_EQ(value.GetItemContent(0).GetText(), YString("Off"));
    variable = 4;
    EXPECT_EQ(value.GetText(), YString("4"));
}

TEST(YValueUnitsTest, PitchFormatShowsTheSign)
{
    double ratio = 1.5;
    YValuePitch value(&ratio, 0.25, 4.0);
    EXPECT_EQ(value.GetText(), YString("+1.50"));
    // The sign that the format adds must also be accepted when the text is typed back.
    EXPECT_TRUE(value.SetText("+2.00"));
    EXPECT_EQ(ratio, 2.0);
}

TEST(YValueUnitsTest, ShapePositionShowsItsNumberUntilATextIsInstalled)
{
    // Nothing of the plug-in side is linked here, so no shape text is installed.
    double position = 5.25;
    YValueSignalGeneratorShape value(&position, 0.0, 15.0);
    EXPECT_EQ(value.GetText(), YString("5.25"));
    EXPECT_TRUE(value.SetText("7"));
    EXPECT_EQ(position, 7.0);
}

TEST(YValueUnitsTest, ScaleWrappersChangeOnlyThePosition)
{
    double variable = 0.25;
    YValueDouble inner(&variable, 0.0, 1.0);
    // The inner value is on the stack and goes in with false; the one made with new below goes in
    // with true, and the test does not delete it.
    YValueScaleSqr square(&inner, false);
    // The wrapper's position is the root of the inner one: sqrt(0.25) = 0.5. Setting 0.1 goes the
    // other way and stores 0.1 * 0.1 = 0.01.
    EXPECT_DOUBLE_EQ(square.GetValue01(), 0.5);
    square.SetValue01(0.1);
    EXPECT_NEAR(variable, 0.01, 1e-15);
    EXPECT_EQ(square.GetContentFrom01(0.5).GetText(), inner.GetContentFrom01(0.25).GetText());
    EXPECT_EQ(square.GetText(), inner.GetText());

    variable = 0.0625;
    YValueScalePower<4> fourth(new YValueDouble(&variable, 0.0, 1.0), true);
    EXPECT_DOUBLE_EQ(fourth.GetValue01(), 0.5);
    // A hundred steps of 0.001 act on the wrapper's position, 0.5 to 0.6, and the variable becomes
    // 0.6^4 = 0.1296.
    fourth.MoveBy(100);
    EXPECT_NEAR(fourth.GetValue01(), 0.6, 1e-12);
    EXPECT_NEAR(variable, 0.1296, 1e-12);
}
