// Tests of the signal generator's renders of unchanged settings: the published table given again, and
// every setting a render reads making it render anew.
#include "dsp/generator/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
std::vector<float> TableOf(const YSignalGenerator& generator)
{
    const float* t = generator.GetTable();
    return std::vector<float>(t, t + YSignalGenerator::kTableLength);
}

// Settings under which every plain setting shapes the table: a morph, shaped steps, added harmonics with
// phases, every transformation and smoothing.
void Busy(YSignalGenerator& g)
{
    g.shapePosition = 2.5;
    g.stepDepth = 0.5;
    g.stepTypes[1] = 3;
    g.stepValues[1] = 0.25f;
    g.transformations.phase = 0.1;
    g.transformations.skew = 0.2;
    g.transformations.fullSkew = 0.15;
    g.transformations.halve = 0.1;
    g.transformations.harmonicWeight[0] = 0.3;
    g.transformations.harmonicPhase[0] = 0.25;
    g.transformations.fundamental = 0.8;
    g.smoothness = 0.05;
}

struct Change
{
    const char* name;
    std::function<void(YSignalGenerator&)> apply;
    bool changesTable; // false where the setting may leave these settings' table as it is
};
} // namespace

TEST(YSignalGeneratorReuseTest, UnchangedSettingsRepublishTheirTableAndEachChangedSettingRendersAnew)
{
    const std::vector<Change> changes = {
        {"shape position", [](YSignalGenerator& g) { g.shapePosition = 7.25; }, true},
        {"step depth", [](YSignalGenerator& g) { g.stepDepth = 0.75; }, true},
        {"step value", [](YSignalGenerator& g) { g.stepValues[1] = -0.5f; }, true},
        {"step count", [](YSignalGenerator& g) { g.stepCount = 5; }, true},
        {"step type", [](YSignalGenerator& g) { g.stepTypes[1] = 7; }, true},
        {"step base", [](YSignalGenerator& g) { g.stepBaseLowest = false; }, true},
        {"smoothness", [](YSignalGenerator& g) { g.smoothness = 0.2; }, true},
        {"normalize", [](YSignalGenerator& g) { g.normalize = false; }, true},
        {"phase", [](YSignalGenerator& g) { g.transformations.phase = 0.3; }, true},
        {"skew", [](YSignalGenerator& g) { g.transformations.skew = -0.4; }, true},
        {"full skew", [](YSignalGenerator& g) { g.transformations.fullSkew = -0.3; }, true},
        {"halve", [](YSignalGenerator& g) { g.transformations.halve = -0.2; }, true},
        {"harmonic weight", [](YSignalGenerator& g) { g.transformations.harmonicWeight[6] = 0.2; }, true},
        {"harmonic phase", [](YSignalGenerator& g) { g.transformations.harmonicPhase[0] = 0.5; }, true},
        {"fundamental", [](YSignalGenerator& g) { g.transformations.fundamental = 1.0; }, true},
        {"custom shape depth", [](YSignalGenerator& g) { g.envelopeDepth = 0.5; }, true},
        {"custom shape point", [](YSignalGenerator& g) { g.customShape[1].y = 0.5; }, false},
        {"custom sample",
         [](YSignalGenerator& g)
         {
             g.customSampleEnabled = true;
             g.customSampleDepth = 0.5;
             g.EditCustomSample()[100] = 1.0f;
         },
         true},
        {"time warp", [](YSignalGenerator& g) { g.transformations.transformEnable = true; }, false},
        {"amplitude transfer", [](YSignalGenerator& g) { g.transformations.amplitudeTransformEnable = true; },
         false},
        {"mode", [](YSignalGenerator& g) { g.mode = YSignalGenerator::ModeHarmonics; }, true},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        YSignalGenerator g;
        Busy(g);
        g.Render();
        const float* published = g.GetTable();
        const std::vector<float> before = TableOf(g);
        auto& state = g.AddDependentState();
        state.upToDate.store(1);
        g.renderPending.store(true);
        g.Render();
        // The same settings: the same table published again, and what a render marks marked.
        EXPECT_EQ(published, g.GetTable());
        EXPECT_EQ(0, state.upToDate.load());
        EXPECT_FALSE(g.renderPending.load());

        change.apply(g);
        g.Render();
        YSignalGenerator fresh;
        Busy(fresh);
        change.apply(fresh);
        fresh.Render();
        EXPECT_EQ(TableOf(fresh), TableOf(g));
        if (change.changesTable)
        {
            EXPECT_NE(before, TableOf(g));
        }
    }
}

TEST(YSignalGeneratorReuseTest, SettingsReadBeyondThePlainOnesAndCopiedTablesAreRenderedEveryTime)
{
    YSignalGenerator g;
    Busy(g);
    // The custom shape and the custom sample are read whole by every render that uses them.
    g.envelopeDepth = 0.5;
    g.Render();
    const std::vector<float> shaped = TableOf(g);
    g.customShape[1].y = 0.5;
    g.Render();
    EXPECT_NE(shaped, TableOf(g));
    g.envelopeDepth = 0.0;
    g.customSampleEnabled = true;
    g.customSampleDepth = 0.5;
    g.Render();
    const std::vector<float> sampled = TableOf(g);
    g.EditCustomSample()[100] = 1.0f;
    g.Render();
    EXPECT_NE(sampled, TableOf(g));

    // A copy publishes the other's table: the settings the own table was rendered from, set again once
    // the copies went round the three tables, render again.
    YSignalGenerator h;
    Busy(h);
    h.Render();
    const float* rendered = h.GetTable();
    const std::vector<float> busy = TableOf(h);
    YSignalGenerator other;
    other.Render();
    for (int copy = 0; copy < 3; ++copy)
        h = other;
    ASSERT_EQ(rendered, h.GetTable());
    Busy(h);
    h.Render();
    EXPECT_EQ(busy, TableOf(h));
}
