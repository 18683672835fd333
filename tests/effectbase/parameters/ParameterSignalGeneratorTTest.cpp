// Tests of the signal generator composites: fields, names, texts and the render marks.
#include "effectbase/parameters/ParameterSignalGeneratorT.h"

#include "dsp/generator/YSignalGeneratorShapes.h"
#include "effectbase/YEffectTestDSPObject.h"
#include "plugin/YPluginTestText.h"

#include <gtest/gtest.h>

namespace
{
using Base = ParameterSpecialBase<YSignalGenerator>;

template <typename TComposite>
void Bind(TComposite& composite, YEffectTestDSPObject& dsp)
{
    composite.dsp = &dsp;
    composite.object = &dsp.signal;
    composite.compositeName = "Shape";
}
} // namespace

TEST(ParameterSignalGeneratorTTest, FamiliesCoverTheirFieldsUnderTheirFamilyWords)
{
    YEffectTestDSPObject dsp;
    ParameterSignalGeneratorT<Base> generator;
    ParameterSignalGeneratorStepSequencerTypesT<Base> types;
    ParameterSignalGeneratorHarmonicsT<Base> harmonics;
    ParameterSignalGeneratorShapeHarmonicsT<Base> shapeHarmonics;
    Bind(generator, dsp);
    Bind(types, dsp);
    Bind(harmonics, dsp);
    Bind(shapeHarmonics, dsp);
    EXPECT_EQ(4, generator.count);
    EXPECT_EQ(32, types.count);
    EXPECT_EQ(138, harmonics.count);
    EXPECT_EQ(14, shapeHarmonics.count);
    EXPECT_EQ("Shape", YText(generator.GetGroupName(0)));
    EXPECT_EQ("Shape - Step sequencer", YText(types.GetGroupName(0)));
    EXPECT_EQ("Shape - Shape harmonics", YText(shapeHarmonics.GetGroupName(0)));
    EXPECT_EQ("Harmonics - Phase 64", YText(harmonics.GetName(137)));
    EXPECT_EQ("Post-processor - Harmonize", YText(harmonics.GetName(9)));
    EXPECT_EQ("Level 7", YText(shapeHarmonics.GetName(12)));
}

TEST(ParameterSignalGeneratorTTest, StepTypePositionOneWritesTheLastTypeAndNamesIt)
{
    YEffectTestDSPObject dsp;
    ParameterSignalGeneratorStepSequencerTypesT<Base> types;
    Bind(types, dsp);
    types.SetValue(3, false, 1.0);
    EXPECT_EQ(36, dsp.signal.stepTypes[3]);
    EXPECT_EQ(YText(YSignalGeneratorShapes::GetStepShapeName(36)), YText(types.GetValueName(3)));
    types.SetValue(3, false, 0.5 / 36.0); // half a step rounds up
    EXPECT_EQ(1, dsp.signal.stepTypes[3]);
    EXPECT_DOUBLE_EQ(10.0 / 36.0, types.ParseValueName(3, "10"));
}

TEST(ParameterSignalGeneratorTTest, AWriteMarksARenderAndOnlyTheHarmonicsSettingsMarkNewHarmonics)
{
    YEffectTestDSPObject dsp;
    ParameterSignalGeneratorHarmonicsT<Base> harmonics;
    ParameterSignalGeneratorTransformationsT<Base> transformations;
    Bind(harmonics, dsp);
    Bind(transformations, dsp);
    dsp.signal.renderNeeded = false;
    harmonics.SetValue(1, false, 0.75); // slope, -1 ... 1
    EXPECT_TRUE(dsp.signal.renderNeeded);
    EXPECT_TRUE(dsp.signal.harmonicsChanged);
    EXPECT_DOUBLE_EQ(0.5, dsp.signal.slope);
    harmonics.SetValue(10, false, 0.25); // level of harmonic 1
    EXPECT_FALSE(dsp.signal.harmonicsChanged);
    EXPECT_EQ(0.25f, dsp.signal.magnitudes[0]);
    transformations.SetValue(0, false, 0.25);
    EXPECT_DOUBLE_EQ(-0.5, dsp.signal.transformations.phase);
    EXPECT_EQ("-50.0%", YText(transformations.GetValueName(0)));
    EXPECT_EQ(3, dsp.changes); // every write told the DSP object
}

TEST(ParameterSignalGeneratorTTest, TheShapeIsAPositionOfFifteenShownByItsDescription)
{
    YEffectTestDSPObject dsp;
    ParameterSignalGeneratorT<Base> generator;
    Bind(generator, dsp);
    generator.SetValue(0, false, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(5.0, dsp.signal.shapePosition);
    EXPECT_EQ(YText(YSignalGenerator::GetShapeDescription(5.0)), YText(generator.GetValueName(0)));
    EXPECT_DOUBLE_EQ(1.0 / 3.0, generator.ParseValueName(0, "5"));
    EXPECT_DOUBLE_EQ(1.0, generator.ParseValueName(0, "40")); // clamped
    EXPECT_DOUBLE_EQ(1.0 / 3.0, generator.ParseValueName(0, "five"));
}
