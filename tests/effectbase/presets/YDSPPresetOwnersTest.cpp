// Tests of YDSPPresetOwners: presets and random settings from presets of a signal generator and an ADSR.
#include "effectbase/presets/YDSPPresetOwners.h"

#include "core/YRandom.h"
#include "dsp/envelopes/YADSR.h"
#include "dsp/generator/YSignalGenerator.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetTestSupport.h"
#include "presets/YRandomTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(YDSPPresetOwnersTest, AnADSRPresetHoldsItsSettingsAndRandomSettingsEndWithItsOwnRandomisation)
{
    YPresetDataFolders folders;
    YADSR envelope;
    YADSRPresetOwner owner{&envelope};
    YPresetManagerT<YADSRPresetOwner> manager;
    manager.SetFamily(&owner, "YADSR", nullptr);
    envelope.tremoloDepth = 0.5;
    envelope.Update();
    manager.AddPreset("Only");

    // One preset: nothing is loaded, and the next draw is the envelope's (r mod 3 != 0 switches the
    // tremolo off, 0 keeps it).
    struct Case
    {
        uint32_t r;
        bool tremoloKept;
    } cases[] = {{1, false}, {3, true}};
    for (const Case& c : cases)
    {
        envelope.tremoloDepth = 0.5;
        envelope.Update();
        YNextDrawIs(c.r);
        EXPECT_EQ(1, manager.RandomizeFromPresets());
        EXPECT_EQ(c.tremoloKept, envelope.tremoloDepth == 0.5) << c.r;
    }

    // The stored preset loads the envelope's settings back.
    YADSR other;
    YADSRPresetOwner otherOwner{&other};
    YPresetManagerT<YADSRPresetOwner> otherManager;
    otherManager.SetFamily(&otherOwner, "YADSR", nullptr);
    EXPECT_TRUE(otherManager.StepPreset(nullptr, 1));
    EXPECT_EQ(0.5, other.tremoloDepth);
}

TEST(YDSPPresetOwnersTest, RandomSettingsOfAHarmonicsGeneratorDrawNewHarmonics)
{
    YPresetDataFolders folders;
    YSignalGenerator generator;
    generator.mode = YSignalGenerator::ModeHarmonics;
    generator.Render();
    YSignalGeneratorPresetOwner owner{&generator};
    YPresetManagerT<YSignalGeneratorPresetOwner> manager;
    manager.SetFamily(&owner, "YSignalGenerator", nullptr);
    manager.AddPreset("Sine");

    const std::vector<float> sine(generator.GetTable(),
                                  generator.GetTable() + YSignalGenerator::kTableLength);
    // Some draws leave a pure sine; a fixed state makes the outcome the same on every run.
    YSetRandomState(20261217);
    YSetRandomState64(20261217);
    EXPECT_EQ(1, manager.RandomizeFromPresets());
    EXPECT_EQ(YSignalGenerator::ModeHarmonics, generator.mode);
    EXPECT_NE(sine, std::vector<float>(generator.GetTable(),
                                       generator.GetTable() + YSignalGenerator::kTableLength));
}
