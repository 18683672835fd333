// Tests of a modulator's random settings: its random targets, the values it gives back and its presets.
#include "core/YRandom.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "presets/YPresetTestSupport.h"
#include "presets/YRandomTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Each test starts from a configured plug-in and works on modulators taken from its own list, so
// changes made through `LFO` reach the plug-in itself.
class YLFORandomTest : public YConfiguredPluginTest
{
protected:
    Adapter::YLFO& LFO(int index) { return *Plugin().LFOs[index]; }

    YPresetDataFolders folders;
};

// The next seed from `seed` on whose second draw the byte (r & 255) is `byte`.
uint32_t NextSeedWithSecondByte(uint32_t seed, uint32_t byte)
{
    // The search starts at `seed` itself and has no upper bound. `byte` must be 0 to 255: a larger
    // number can't equal a masked byte, and the loop would not end.
    for (;; ++seed)
    {
        // The state after two steps of the generator, worked out without touching the real one. A
        // draw is taken from bit 16 upwards, hence the shift before the mask. The arithmetic has
        // to stay in uint32_t, where overflow wraps as the generator's own state does.
        const uint32_t x1 = (seed * 214013u + 2531011u) * 214013u + 2531011u;
        if (((x1 >> 16) & 255u) == byte)
            return seed;
    }
}
} // namespace

TEST_F(YLFORandomTest, TheByteDrawDecidesHowManyDifferentTargetsAreDrawn)
{
    // The first draw picks the first target's parameter, the second is the byte; duplicates are dropped,
    // so the count is the most a byte allows.
    struct Case
    {
        // The pairs 15/16 and 80/81 stand on either side of the two steps, from one target to two
        // and from two to three; 0 and 255 are the ends of the byte.
        uint32_t byte;
        int32_t most;
    } cases[] = {{0, 1}, {15, 1}, {16, 2}, {80, 2}, {81, 3}, {255, 3}};
    for (const Case& c : cases)
    {
        int32_t largest = 0;
        uint32_t seed = 0;
        // `seed` moves on with `run`; otherwise the inclusive search would return the same seed 40
        // times.
        for (int run = 0; run < 40; ++run, ++seed)
        {
            seed = NextSeedWithSecondByte(seed, c.byte);
            YSetRandomState(seed);
            LFO(0).RandomizeTargets();
            const int32_t count = LFO(0).GetTargetCount();
            largest = std::max(largest, count);
            ASSERT_LE(count, c.most) << c.byte;
            std::set<int32_t> parameters;
            for (int32_t t = 0; t < count; ++t)
            {
                const Adapter::YLFOParameter& target = *LFO(0).Targets[t];
                EXPECT_TRUE(target.ParameterEnabled) << c.byte;
                parameters.insert(target.ParameterIndex);
                for (const char* excluded : {"LFO", "MultiParameter", "Shape", "Synchronization"})
                    EXPECT_EQ(std::string::npos, YText(target.ParameterName).find(excluded)) << c.byte;
            }
            // A set drops repeats, so equal sizes mean that no parameter was drawn twice.
            EXPECT_EQ(size_t(count), parameters.size()) << c.byte;
        }
        // The upper bound alone would also pass if too few targets came out each time, so at least
        // one of the 40 seeds has to reach it.
        EXPECT_EQ(c.most, largest) << c.byte;
    }
}

TEST_F(YLFORandomTest, OnlyAssignedTargetsWithAStoredValueGetItBack)
{
    struct Case
    {
        int32_t parameter;
        bool assigned;
        double stored;
        double expected;
    } cases[] = {{mix, true, 0.25, 0.25}, {depth, false, 0.75, 0.9}, {cutoff, true, -1.0, 0.9}};
    Adapter::YLFO& m = LFO(0);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Adapter::YLFOParameter& target = i == 0 ? m.GetFirstTarget() : m.AddTarget();
        Adapter::SetTargetParameter(target, cases[i].parameter, Plugin());
        target.ParameterEnabled = cases[i].assigned;
        // A backup of -1.0 means that nothing is stored. `cutoff` is assigned but has no backup,
        // and `depth` has a backup but is not assigned, so both stay at 0.9.
        target.ValueBackup = cases[i].stored;
        Plugin().SetParameter(cases[i].parameter, false, 0.9);
    }
    m.RestoreTargetValues();
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, facade->GetParameter(c.parameter)) << c.parameter;
}

TEST_F(YLFORandomTest, RandomSettingsComeFromTheModulatorsPresetsAndKeepTheTargetsValues)
{
    // Both presets have the mode Random, so the check on the mode holds whichever of them the seed
    // picks.
    folders.WriteUserFile("YModulatorpresets.xml", "<r><Directory Name=\"Randomizer\" Merge=\"0\">"
                                                   "<preset name=\"a\" Mode=\"Random\"/>"
                                                   "<preset name=\"b\" Mode=\"Random\"/></Directory></r>");
    Adapter::YLFO& m = LFO(1);
    m.CurrentPreset = {"Old", "Old"};
    YSetRandomState(7);
    m.Randomize();
    EXPECT_EQ(Adapter::YLFOMode::Random, m.Mode);
    EXPECT_TRUE(m.CurrentPreset.Name.IsEmpty());
    // The backup has to equal the parameter's present value, since that is what
    // `RestoreTargetValues` later writes back.
    for (int32_t t = 0; t < m.GetTargetCount(); ++t)
        EXPECT_EQ(Plugin().GetParameter(m.Targets[t]->ParameterIndex), m.Targets[t]->ValueBackup);
}
