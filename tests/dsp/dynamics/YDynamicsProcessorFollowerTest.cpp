// Tests of the dynamics follower: step laws, release-time laws, RMS and hold, block processing, storage.
#include "dsp/dynamics/YDynamicsProcessorFollower.h"

#include "core/YStoreContext.h"
#include "dsp/dynamics/YFollowerPasses.h"
#include "support/YTestSignals.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Weak declaration: when nothing linked defines the counter, its address is null instead of the
// link failing. Users must therefore test the address before calling it.
extern long YTestAllocationCount() __attribute__((weak));

namespace
{
using F = YDynamicsProcessorFollower;
using P = F::YAttackReleaseProcessor;
// The float nearest to 1e-15, widened to double. It differs slightly from the double literal
// 1e-15, so expected values that add it must use this constant.
constexpr double Eps = double(1e-15f);

// A follower ready to run. The constructor order matters: Prepare fills the processor from the
// settings, ResetState clears the state, and PrepareState then fits that state to the prepared
// processor. The settings stay available so that a test can call Prepare again later.
struct Prepared
{
    F settings;
    P processor;
    F::ChannelState state;
    explicit Prepared(const F& s)
        : settings(s)
    {
        // Tests that leave the rate unset get 48 kHz. The sample counts they expect rest on it:
        // 0.01 s is 480 samples, and a smoothing coefficient for that time is exp(-1/480).
        settings.SampleRate = settings.SampleRate > 0 ? settings.SampleRate : 48000.0;
        F::Prepare(processor, settings);
        F::ResetState(state);
        F::PrepareState(processor, state);
    }
    // Takes the power by value because Process overwrites its buffer with the levels, so the
    // caller's input survives. The state carries on from one call to the next, which lets a test
    // feed one signal in several blocks.
    std::vector<float> Run(std::vector<float> power)
    {
        F::Process(processor, state, power.data(), int(power.size()));
        return power;
    }
};

// Applies one step law once to a state where only Level is set. That suits laws that need nothing
// but the old level, the input x and the coefficient c; the custom laws also need the state's
// Processor and are tested apart.
double Step(P::StepFunction f, double level, double x, double c)
{
    F::ChannelState s;
    s.Level = level;
    f(s, x, c);
    return s.Level;
}
} // namespace

// The coefficient c is the weight kept on the old level, so c = 0 jumps to the input and c = 1
// holds the level. Between these, the laws differ in the domain where they blend (plain,
// logarithm, square root or square) and in how they scale the weight 1 - c of the input.
TEST(YDynamicsProcessorFollowerTest, StepLawsFollowTheirFormulas)
{
    struct Case
    {
        P::StepFunction f;
        double level, x, c, expected;
    };
    // The input weighs 0.45, which is 0.9 times 1 - c at c = 0.5, and the old level takes the
    // remaining 0.55. Eps is added inside both logarithms, which keeps them finite at zero.
    const double logK045 = std::exp(std::log(0.5 + Eps) * 0.45 + 0.55 * std::log(Eps + 0.5));
    // Worked rows: linear from 0.2 to 0.8 with c = 0.25 gives 0.2 + 0.75 * 0.6 = 0.65. Square root
    // from 0.25 to 1 with c = 0.5 averages the roots 0.5 and 1 to 0.75 and squares that to 0.5625.
    // The second ReleaseExtreme row weighs its input by 1.75 * 1.75 * 0.1 = 0.30625 instead of
    // 0.1.
    const Case cases[] = {
        {P::SmoothLinear, 0.2, 0.8, 0.0, 0.8},
        {P::SmoothLinear, 0.2, 0.8, 1.0, 0.2},
        {P::SmoothLinear, 0.2, 0.8, 0.25, 0.65},
        {P::SmoothLogarithmic, 0.0, 0.0, 0.5, Eps},
        {P::SmoothSquareRoot, 0.25, 1.0, 0.5, 0.5625},
        {P::SmoothSquared, 0.0, 1.0, 0.5, std::sqrt(0.5)},
        {P::AttackMedium, 0.5, 0.5, 0.5, logK045},
        {P::AttackExtreme, 0.4, 0.5, 0.5, std::exp(std::log(0.5 + Eps) * 0.65 + 0.35 * std::log(Eps + 0.4))},
        {P::ReleaseExtreme, 0.5, 0.5, 0.5,
         std::exp(std::log(0.5 + Eps) * 0.405 + 0.595 * std::log(Eps + 0.5))},
        {P::ReleaseExtreme, 1.0, 0.5, 0.9,
         std::exp(std::log(0.5 + Eps) * (1.75 * 1.75 * 0.1) + (1 - 1.75 * 1.75 * 0.1) * std::log(Eps + 1.0))},
        {P::ReleaseFastest, 0.6, 0.5, 0.5, std::exp(std::log(0.5 + Eps) * 0.5 + 0.5 * std::log(Eps + 0.6))},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Step(c.f, c.level, c.x, c.c), c.expected, 1e-13) << c.level << " " << c.x;
    }
}

// Checks the law at chosen table indices, then that modes outside the tables still yield usable
// functions. The attack and release fallbacks are the laws found at index 3, and an unknown
// release-time mode falls back to the manual law.
TEST(YDynamicsProcessorFollowerTest, ModeTablesPickTheirLaws)
{
    EXPECT_EQ(P::AttackTable[0], P::SmoothLogarithmic);
    EXPECT_EQ(P::ReleaseTable[0], P::SmoothSquared);
    EXPECT_EQ(P::AttackTable[3], P::SmoothLinear);
    EXPECT_EQ(P::ReleaseTable[3], P::SmoothLogarithmic);
    EXPECT_EQ(P::AttackTable[4], P::SmoothSquared);
    F settings;
    settings.SampleRate = 48000;
    // One value lies past the end and one below zero, so both bounds are exercised. Used as plain
    // indices, these would read outside the tables.
    settings.AttackMode = 99;
    settings.ReleaseMode = -4;
    settings.ReleaseTimeMode = 17;
    P processor;
    F::Prepare(processor, settings);
    EXPECT_EQ(processor.AttackStep, P::SmoothLinear);
    EXPECT_EQ(processor.ReleaseStep, P::SmoothLogarithmic);
    EXPECT_EQ(processor.ReleaseTimeStep, P::ReleaseTimeManual);
}

// With a curve value e, the custom weight is (e * e + 1e-10)(1 - c). The attack shape keeps its
// starting value of 1, so its step is linear apart from the tiny added term, while the release
// shape is drawn at 0 so that only this term is left.
TEST(YDynamicsProcessorFollowerTest, CustomLawsWithAFlatShapeMatchLinear)
{
    F settings;
    settings.SampleRate = 48000;
    settings.AttackMode = P::Custom;
    settings.ReleaseMode = P::Custom;
    P processor;
    // Drawn before Prepare, because Prepare builds the curves that the steps then use.
    processor.CustomReleaseShape.ResetToLine(0.0, 0.0);
    F::Prepare(processor, settings);
    F::ChannelState s;
    // A step law receives only the state, so it reaches the drawn shapes through this pointer. It
    // is set by hand here because this state does not go through PrepareState.
    s.Processor = &processor;
    s.Level = 0.2;
    P::AttackCustom(s, 0.8, 0.75);
    // The weight is 0.25, the part of c = 0.75 not kept, so the level moves from 0.2 by a quarter
    // of the distance 0.6 to about 0.35.
    EXPECT_NEAR(s.Level, 0.2 + (1 + 1e-10) * 0.25 * 0.6, 1e-15);
    s.Level = 1.0;
    P::ReleaseCustom(s, 0.0, 0.0);
    // A curve at zero still leaves a weight of 1e-10, so the envelope creeps instead of freezing.
    // Doubles just below 1 lie about 1.1e-16 apart, so this tolerance accepts only the exact
    // value.
    EXPECT_NEAR(s.Level, 1.0 - 1e-10, 1e-16);
}

// Both shapes are disturbed first, one in its points and the other in its range, so the checks
// prove that ResetShapes restores points and limits alike. The limit of 4 leaves room to draw
// weights above the neutral value of 1.
TEST(YDynamicsProcessorFollowerTest, ShapesStartAsFlatLinesAtOne)
{
    P processor;
    processor.CustomAttackShape.ResetToLine(0.0, 3.0);
    processor.CustomReleaseShape.maxY = 1.0;
    processor.ResetShapes();
    for (const YEnvelope* shape : {&processor.CustomAttackShape, &processor.CustomReleaseShape})
    {
        EXPECT_EQ(shape->minX, 0.0);
        EXPECT_EQ(shape->maxX, 1.0);
        EXPECT_EQ(shape->minY, 0.0);
        EXPECT_EQ(shape->maxY, 4.0);
        ASSERT_EQ(shape->GetCount(), 2);
        EXPECT_EQ((*shape)[0].x, 0.0);
        EXPECT_EQ((*shape)[0].y, 1.0);
        EXPECT_EQ((*shape)[1].x, 1.0);
        EXPECT_EQ((*shape)[1].y, 1.0);
    }
}

// Runs whole blocks through Process beside a model written out in the test. Each case draws only
// the side it measures; the other side keeps a built-in mode.
TEST(YDynamicsProcessorFollowerTest, DrawnShapesSetTheWeightOfEveryCustomStep)
{
    // Each side's curve is the line from 0.5 at d = 0 to 2 at d = 1; the envelope must follow
    // k = min(1, (e(d)^2 + 1e-10)(1 - c)) sample by sample, which a flat curve (e = 1) does not.
    struct Case
    {
        int attackMode, releaseMode;
        bool attack;      // the measured block rises (attack) or falls (release)
        bool logarithmic; // the logarithmic interpolation instead of the linear one
    };
    const Case cases[] = {
        {P::Custom, P::Fast, true, false},
        {P::CustomLogarithmic, P::Fast, true, true},
        {P::Fast, P::Custom, false, false},
        {P::Fast, P::CustomLogarithmic, false, true},
    };
    // The curve is read at the distance between input and level, and distances beyond 1 use its
    // end value. At d = 0.3 it gives 0.95 and at d = 0.8 it gives 1.7, so steps slow down compared
    // with a flat curve once the distance falls below one third.
    const auto e = [](double d) { return 0.5 + 1.5 * std::min(d, 1.0); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attackMode * 10 + c.releaseMode);
        F settings;
        settings.SampleRate = 48000;
        // Release cases need a level of 1 to fall from, and a zero attack time gets there within
        // the warm-up block. Attack cases start from the reset state instead.
        settings.Attack = c.attack ? 0.01 : 0.0;
        settings.Release = 0.01;
        settings.AttackMode = c.attackMode;
        settings.ReleaseMode = c.releaseMode;
        F::YAttackReleaseProcessor processor;
        (c.attack ? processor.CustomAttackShape : processor.CustomReleaseShape).ResetToLine(0.5, 2.0);
        F::Prepare(processor, settings);
        F::ChannelState state;
        F::ResetState(state);
        F::PrepareState(processor, state);
        if (!c.attack)
        {
            std::vector<float> loud(8, 1.0f); // an attack time of 0 jumps to full level
            F::Process(processor, state, loud.data(), 8);
        }
        // The envelope follows the root of the power, so the targets are 0.8 for the rise and 0.1
        // for the fall. Both leave a large first distance, where the drawn curve differs most from
        // the flat one.
        const float power = c.attack ? 0.64f : 0.01f;
        std::vector<float> block(480, power);
        double level = state.Level + Eps;
        F::Process(processor, state, block.data(), int(block.size()));

        // The root and the small offset are taken in single precision before widening. Computing
        // them in double would move the target slightly.
        const double x = double(std::sqrt(power) + 1e-15f);
        const double coefficient = std::exp(-1.0 / 480.0);
        // A second model runs beside the first with the curve held at 1. The largest gap between
        // the two shows whether the drawn curve matters at all for this input.
        double flat = level;
        double largest = 0.0;
        for (float out : block)
        {
            // The distance is taken in the direction of travel, so it is positive for both rising
            // and falling blocks and can be used to read the curve.
            const double d = c.attack ? x - level : level - x;
            const double k = std::min(1.0, (e(d) * e(d) + 1e-10) * (1.0 - coefficient));
            level = c.logarithmic ? std::exp(std::log(x + Eps) * k + (1.0 - k) * std::log(Eps + level))
                                  : level + k * (x - level);
            const double kFlat = std::min(1.0, (1.0 + 1e-10) * (1.0 - coefficient));
            flat = c.logarithmic ? std::exp(std::log(x + Eps) * kFlat + (1.0 - kFlat) * std::log(Eps + flat))
                                 : flat + kFlat * (x - flat);
            ASSERT_NEAR(out, level, 1e-6);
            largest = std::max(largest, std::fabs(level - flat));
        }
        // Guards the comparison itself: if the flat and drawn models nearly agreed, the sample
        // checks would also pass for a follower that ignored the curve.
        EXPECT_GT(largest, 0.05);
    }
}

// A context starting with 1 writes to the item and one starting with 0 reads from it. Each curve
// gets its own sub-item with one child per point, so the counts 2 and 3 are the point counts.
TEST(YDynamicsProcessorFollowerTest, StoreShapesKeepsBothCurvesInTheirSubItems)
{
    P source;
    source.CustomAttackShape.ResetToLine(0.25, 3.0);
    source.CustomReleaseShape.AddPoint(0.5, 2.0, 0);
    // The new point has x = 0.5 and belongs between the two end points. Sorting puts it at index
    // 1, where the loaded curve is checked for it.
    YEnvelope::SortPoints(source.CustomReleaseShape.points);
    YXmlItem item("Advanced");
    YStoreContext store{1, &item};
    source.StoreShapes(store);
    source.StoreShapes(store); // a second store rewrites the curves instead of adding points
    ASSERT_NE(item.FindSubItem("CustomAttackShape"), nullptr);
    EXPECT_EQ(item.FindSubItem("CustomAttackShape")->GetSubItemCount(), 2);
    EXPECT_EQ(item.FindSubItem("CustomReleaseShape")->GetSubItemCount(), 3);

    P loaded;
    YStoreContext load{0, &item};
    loaded.StoreShapes(load);
    ASSERT_EQ(loaded.CustomAttackShape.GetCount(), 2);
    EXPECT_EQ(loaded.CustomAttackShape[0].y, 0.25);
    EXPECT_EQ(loaded.CustomAttackShape[1].y, 3.0);
    ASSERT_EQ(loaded.CustomReleaseShape.GetCount(), 3);
    EXPECT_EQ(loaded.CustomReleaseShape[1].x, 0.5);
    EXPECT_EQ(loaded.CustomReleaseShape[1].y, 2.0);

    YXmlItem bare("Advanced");
    YStoreContext loadBare{0, &bare};
    loaded.StoreShapes(loadBare);
    EXPECT_EQ(loaded.CustomAttackShape[1].y, 3.0); // a missing sub-item leaves the curve
    // Loading must not create the sub-items it looks for and fails to find.
    EXPECT_EQ(bare.GetSubItemCount(), 0);
}

// Feeds 20 blocks of 480 samples, or 0.2 s, of constant power 0.25, whose root is 0.5. The release
// coefficient checked at the end also pins the default release time to 480 samples, or 10 ms.
TEST(YDynamicsProcessorFollowerTest, DefaultSettingsSettleAtTheRootOfThePower)
{
    Prepared f{F()};
    std::vector<float> out;
    for (int block = 0; block < 20; ++block)
    {
        out = f.Run(std::vector<float>(480, 0.25f));
    }
    EXPECT_NEAR(out.back(), 0.5, 1e-6);
    EXPECT_NEAR(f.state.BlockMaximum, 0.5, 1e-6);
    EXPECT_NEAR(f.state.ReleaseCoefficient, std::exp(-1.0 / 480.0), 1e-15);
}

// With zero attack and release times the output is simply the root of what the hold or RMS stage
// delivers, so each stage can be checked by hand.
TEST(YDynamicsProcessorFollowerTest, HoldAndRmsStagesShapeThePower)
{
    F settings;
    settings.Attack = 0; // the envelope follows its input at once
    settings.Release = 0;
    settings.ReleaseMode = P::Fast;
    {
        F s = settings;
        s.PeakHold = 2.0 / 48000.0; // a two-sample true hold
        Prepared f(s);
        const std::vector<float> out = f.Run({0.0f, 0.64f, 0.04f, 0.09f, 0.01f});
        // Each output is the root of the larger of the current and the previous power. At index 2
        // that is max(0.64, 0.04), giving 0.8; at index 3 the peak has left the window and
        // max(0.04, 0.09) gives 0.3.
        const double expected[] = {0.0, 0.8, 0.8, 0.3, 0.3};
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR(out[size_t(i)], expected[i], 1e-6) << i;
        }
    }
    {
        F s = settings;
        s.PeakHold = 10.0 / 48000.0;
        s.TrueHold = false;
        Prepared f(s);
        const std::vector<float> out = f.Run({1.0f, 0.0f, 0.0f});
        // A hold of 10 samples decays the held power by exp(-1/10) per sample. After two silent
        // samples the power is exp(-0.2), and its root is exp(-0.1), about 0.905.
        const double decay = std::exp(-0.1);
        EXPECT_NEAR(out[2], std::sqrt(decay * decay), 1e-6);
    }
    {
        F s = settings;
        s.RMSLength = 4.0 / 48000.0;
        Prepared f(s);
        const std::vector<float> out = f.Run({1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
        // The window of four starts filled with zeros, so the first sample gives the root of 1/4,
        // not 1. At index 4 only one of the ones is still inside, giving 0.5 again, and at index 5
        // the sum must return to zero.
        const double expected[] = {0.5, std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5), 0.5, 0.0};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_NEAR(out[size_t(i)], expected[i], 1e-6) << i;
        }
    }
}

// The counter lives in the state, so 10 samples and then 6 complete one update although no block
// holds 16. The release time is kept in samples, not seconds.
TEST(YDynamicsProcessorFollowerTest, ReleaseTimeUpdatesEverySixteenSamplesAcrossBlocks)
{
    F settings;
    settings.ReleaseTimeMode = F::AutomaticFast;
    settings.Attack = 0.01;
    settings.Release = 0.5;
    Prepared f(settings);
    f.Run(std::vector<float>(10, 0.0f));
    EXPECT_EQ(f.state.UpdateCounter, 10);
    EXPECT_EQ(f.state.ReleaseTime, 0.0);
    f.Run(std::vector<float>(6, 0.0f));
    EXPECT_EQ(f.state.UpdateCounter, 0);
    EXPECT_DOUBLE_EQ(f.state.ReleaseTime, 480.0); // raised to the attack time
    // Puts the level at full scale directly, so the next 16 samples of input 1 stay above the
    // threshold without waiting for an attack.
    f.state.Level = 1.0;
    f.Run(std::vector<float>(16, 1.0f)); // above the threshold: grows by 16 x speed
    // The time grows by 0.1 per sample, so one update of 16 samples adds 1.6 to the 480.
    EXPECT_DOUBLE_EQ(f.state.ReleaseTime, 480.0 + 1.6);
    EXPECT_DOUBLE_EQ(f.state.ReleaseCoefficient, std::exp(-1.0 / 481.6));
}

TEST(YDynamicsProcessorFollowerTest, LevelLawsPickTheirReleaseTimes)
{
    struct Case
    {
        int mode;
        double threshold, level, seconds;
    };
    // Attack 10 ms, release 100 ms.
    const Case cases[] = {
        {F::Linear1, 0.3, 0.2, 0.01}, {F::Linear1, 0.3, 1.0, 0.1},   {F::Linear2, 0.3, 0.2, 0.01},
        {F::Linear2, 0.3, 1.0, 0.1},  {F::Linear2, 0.0, 0.5, 0.055}, {F::Opto, 0.3, 0.2, 0.1},
        {F::Opto, 0.3, 1.0, 0.01},
    };
    for (const Case& c : cases)
    {
        F settings;
        settings.ReleaseTimeMode = c.mode;
        settings.Threshold = c.threshold;
        settings.Attack = 0.01;
        settings.Release = 0.1;
        Prepared f(settings);
        f.state.Level = c.level;
        for (int i = 0; i < 16; ++i)
        {
            // Sixteen direct calls reach exactly one update. No audio is processed between them,
            // so the level stays at the value the case sets.
            f.processor.ReleaseTimeStep(f.processor.ReleaseTimeParameters, f.state);
        }
        EXPECT_NEAR(f.state.ReleaseCoefficient, std::exp(-1.0 / (c.seconds * 48000.0)), 1e-12)
            << c.mode << " " << c.level;
    }
}

// The level laws span the range from the threshold to level 1. A threshold of 1 leaves that span
// empty and 1.5 makes it negative, so a plain division by it would give infinite or reversed
// times.
TEST(YDynamicsProcessorFollowerTest, ThresholdAtOrAboveOneStaysFinite)
{
    for (int mode : {F::Linear1, F::Linear2, F::Opto})
    {
        for (double threshold : {1.0, 1.5})
        {
            F settings;
            settings.ReleaseTimeMode = mode;
            settings.Threshold = threshold;
            Prepared f(settings);
            std::vector<float> power(64, 4.0f);
            power.resize(128, 0.0f);
            const std::vector<float> out = f.Run(power);
            for (float v : out)
            {
                ASSERT_TRUE(std::isfinite(v)) << mode << " " << threshold;
            }
            EXPECT_TRUE(std::isfinite(f.state.ReleaseCoefficient));
            // The coefficient weighs the old level, so at 1 or more the envelope could no longer
            // fall.
            EXPECT_LT(f.state.ReleaseCoefficient, 1.0);
        }
    }
}

// Here the time shrinks as the level rises, from 0.1 s at 0.3 to 0.01 s at 1. Carried on as a
// straight line it would cross zero near level 1.08, and a negative time makes exp(-1/time) exceed
// 1, so the level would grow during release. The levels 1.3, 3 and 100 all lie past that point.
TEST(YDynamicsProcessorFollowerTest, LinearReleaseShorterThanAttackStaysStableFarAboveTheThreshold)
{
    F settings;
    settings.ReleaseTimeMode = F::Linear1;
    settings.Threshold = 0.3;
    settings.Attack = 0.1;
    settings.Release = 0.01;
    Prepared f(settings);
    for (double level : {0.5, 1.3, 3.0, 100.0})
    {
        f.state.Level = level;
        for (int i = 0; i < 16; ++i)
        {
            f.processor.ReleaseTimeStep(f.processor.ReleaseTimeParameters, f.state);
        }
        EXPECT_GE(f.state.ReleaseCoefficient, 0.0) << level;
        EXPECT_LT(f.state.ReleaseCoefficient, 1.0) << level;
    }
}

TEST(YDynamicsProcessorFollowerTest, MinimumLevelFloorsTheOutput)
{
    F settings;
    Prepared f(settings);
    f.processor.MinimumLevel = 0.01;
    EXPECT_NEAR(f.Run(std::vector<float>(4, 0.0f)).back(), 0.01, 1e-9);
    f.processor.MinimumLevel = 1e-6;
    // Clears what the first run left, so the second result depends on the new, much smaller floor
    // alone.
    f.state.Level = 0;
    EXPECT_LT(f.Run(std::vector<float>(4, 0.0f)).back(), 1e-6);
}

// Modes are stored by name rather than number. The second half loads a sparse item into the
// settings already filled by the first load, which shows which fields keep their old value and
// which do not.
TEST(YDynamicsProcessorFollowerTest, StoreRoundTripsAndParsesNames)
{
    F settings;
    settings.Attack = 0.02;
    settings.Threshold = 0.5;
    settings.TrueRMS = false;
    settings.ReleaseTimeMode = F::Opto;
    settings.AttackMode = P::CustomLogarithmic;
    settings.ReleaseMode = P::Slowest;
    YXmlItem item("Advanced");
    YStoreContext store{1, &item};
    settings.Store(store);
    EXPECT_TRUE(item.GetAttribute("AttackMode", "") == YString("Custom (logarithmic)"));
    EXPECT_TRUE(item.GetAttribute("ReleaseTimeMode", "") == YString("Opto"));
    F loaded;
    YStoreContext load{0, &item};
    loaded.Store(load);
    EXPECT_DOUBLE_EQ(loaded.Attack, 0.02);
    EXPECT_DOUBLE_EQ(loaded.Threshold, 0.5);
    EXPECT_FALSE(loaded.TrueRMS);
    EXPECT_TRUE(loaded.TrueHold);
    EXPECT_EQ(loaded.ReleaseTimeMode, F::Opto);
    EXPECT_EQ(loaded.AttackMode, P::CustomLogarithmic);
    EXPECT_EQ(loaded.ReleaseMode, P::Slowest);

    YXmlItem bare("Advanced");
    // Names match whatever their case, an unknown name falls back to Fast, and a value that reads
    // as not-a-number must not reach Release.
    bare.SetAttribute("AttackMode", YString("fastest"));
    bare.SetAttribute("ReleaseMode", YString("nonsense"));
    bare.SetAttribute("Release", YString("nan"));
    YStoreContext loadBare{0, &bare};
    loaded.Store(loadBare);
    EXPECT_FALSE(loaded.TrueHold); // absent means off
    EXPECT_FALSE(loaded.TrueRMS);  // absent leaves it
    EXPECT_EQ(loaded.AttackMode, P::Fastest);
    EXPECT_EQ(loaded.ReleaseMode, P::Fast);
    EXPECT_DOUBLE_EQ(loaded.Release, 0.01);
    EXPECT_EQ(F::ParseReleaseTimeMode(YString("")), F::Manual);
    EXPECT_EQ(F::ParseReleaseTimeMode(YString("AUTOMATIC FAST")), F::AutomaticFast);
}

// Turns on both stages, an automatic release time and custom curves on both sides. All vectors are
// created before the count is read, so any difference comes from Process or Prepare.
TEST(YDynamicsProcessorFollowerTest, ProcessAllocatesNothing)
{
    // The address must be tested first, because calling a weak function that was not linked would
    // crash. A negative count means that counting is not active.
    if (YTestAllocationCount == nullptr || YTestAllocationCount() < 0)
    {
        GTEST_SKIP() << "allocation counting unavailable";
    }
    F settings;
    settings.RMSLength = 0.01;
    settings.PeakHold = 0.005;
    settings.ReleaseTimeMode = F::Automatic;
    settings.AttackMode = P::Custom;
    settings.ReleaseMode = P::CustomLogarithmic;
    Prepared f(settings);
    f.processor.CustomAttackShape.AddPoint(0.5, 3.0, 0);
    f.processor.CustomAttackShape.ValidatePoints();
    std::vector<float> buffer(512, 0.3f);
    const long before = YTestAllocationCount();
    F::Process(f.processor, f.state, buffer.data(), 512);
    F::Prepare(f.processor, f.settings); // a curve of a few points builds into the reserved items
    F::Process(f.processor, f.state, buffer.data(), 512);
    EXPECT_EQ(YTestAllocationCount() - before, 0);
}

// The RMS and hold stages and the level itself all remember past input, so one NaN or infinity
// could stay in a sum or a decaying value forever. The bad block's own output is not checked; each
// later block must be finite from its first sample.
TEST(YDynamicsProcessorFollowerTest, OneNonFiniteValueSpoilsOnlyItsBlock)
{
    struct Case
    {
        const char* name;
        double rmsLength, peakHold;
        bool trueRMS, trueHold;
        int releaseTimeMode;
    };
    // The rows cover each form of both stages, since they remember input in different ways, and
    // several release-time laws that work from the level.
    const Case cases[] = {
        {"plain", 0, 0, true, true, F::Manual},
        {"true RMS", 0.01, 0, true, true, F::Automatic},
        {"exponential RMS", 0.01, 0, false, true, F::Linear2},
        {"true hold", 0, 0.02, true, true, F::AutomaticFast},
        {"exponential hold", 0.005, 0.02, true, false, F::Manual},
    };
    for (const Case& c : cases)
    {
        for (const float bad : YTestNonFinite)
        {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(bad));
            F settings;
            settings.RMSLength = c.rmsLength;
            settings.PeakHold = c.peakHold;
            settings.TrueRMS = c.trueRMS;
            settings.TrueHold = c.trueHold;
            settings.ReleaseTimeMode = c.releaseTimeMode;
            Prepared f(settings);
            std::vector<float> power(480, 0.25f);
            power[200] = bad;
            f.Run(power);
            std::vector<float> out(480);
            // Read after the buffer is created; the loop only refills that buffer, so the count
            // covers processing alone. The value -1 turns the later check off when no counter is
            // linked.
            const long before = YTestAllocationCount != nullptr ? YTestAllocationCount() : -1;
            for (int block = 0; block < 4; ++block)
            {
                std::fill(out.begin(), out.end(), 0.25f);
                F::Process(f.processor, f.state, out.data(), int(out.size()));
                ASSERT_EQ(YTestFirstNonFinite(out), -1) << "block " << block;
                ASSERT_TRUE(std::isfinite(f.state.BlockMaximum));
            }
            // Finite output is not enough: the level must also find its way back to the root of
            // 0.25 within the four blocks.
            EXPECT_NEAR(f.state.Level, 0.5, 0.05);
            if (before >= 0)
            {
                EXPECT_EQ(YTestAllocationCount() - before, 0);
            }
        }
    }
}

namespace
{
// The logarithmic release through the general step loop: the direct form, one logarithm per level.
void DirectLogarithmicRelease(F::ChannelState& s, double x, double c)
{
    // The wrapper computes the same law but has a different address from P::SmoothLogarithmic.
    // Process therefore does not recognise it and takes the general step loop.
    P::SmoothLogarithmic(s, x, c);
}
} // namespace

// Releases by the logarithmic law carry the level's logarithm from step to step; the levels stay within
// a millionth of the direct form's through bursts, fades into silence and near-silence, for release times
// from a tenth of a millisecond to a second, with the automatic release-time law and with a floor.
TEST(YDynamicsProcessorFollowerTest, LogarithmicReleasesStayWithinAMillionthOfTheDirectForm)
{
    std::vector<float> power;
    uint32_t seed = 7;
    auto noise = [&seed]
    {
        // Unsigned arithmetic wraps, giving the same sequence on every run. The top 24 bits
        // divided by 2^24 fit a float exactly and lie in [0, 1).
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / 16777216.0f;
    };
    for (int burst = 0; burst < 12; ++burst)
    {
        // The loudness falls by a factor of ten per burst, from 1 to 1e-11 in power. Every third
        // burst is followed by true silence and the others by noise a billion times weaker, so
        // releases run towards zero as well as towards tiny targets.
        const float loudness = std::pow(10.0f, float(-burst));
        for (int i = 0; i < 3000; ++i)
            power.push_back(loudness * noise() * noise());
        for (int i = 0; i < 2000; ++i)
            power.push_back(burst % 3 == 0 ? 0.0f : loudness * 1e-9f * noise());
    }
    struct Case
    {
        double Release;
        int32_t AttackMode;
        int32_t ReleaseTimeMode;
        double MinimumLevel;
    };
    const Case cases[] = {
        {0.0001, P::Fast, F::Manual, 0.0}, {0.01, P::Fast, F::Manual, 0.0},
        {1.0, P::Slowest, F::Manual, 0.0}, {0.05, P::Extreme, F::Automatic, 0.0},
        {0.2, P::Fast, F::Linear2, 0.0},   {0.01, P::Fast, F::Manual, 2e-4},
        {10.0, P::Fast, F::Manual, 0.0},   {0.0, P::Fast, F::Manual, 0.0},
        {20.0, P::Fast, F::Manual, 0.0},   {2.0, P::Fast, F::Manual, 0.0},
    };
    for (const Case& k : cases)
    {
        F settings;
        settings.Release = k.Release;
        settings.AttackMode = k.AttackMode;
        settings.ReleaseTimeMode = k.ReleaseTimeMode;
        settings.ReleaseMode = P::Fast;
        Prepared carried(settings);
        Prepared direct(settings);
        // If Fast stopped selecting this law, both followers would run the general loop and agree
        // without testing the carried logarithm.
        ASSERT_EQ(carried.processor.ReleaseStep, &P::SmoothLogarithmic);
        direct.processor.ReleaseStep = DirectLogarithmicRelease;
        carried.processor.MinimumLevel = direct.processor.MinimumLevel = k.MinimumLevel;
        double worst = 0.0;
        for (size_t at = 0; at < power.size();)
        {
            // Gives uneven but repeatable block lengths from 1 to 700: the first is 1, the next 1
            // + 7919 % 700 = 220. The carried logarithm must thus survive block borders at many
            // positions, and the minimum keeps the last block inside the signal.
            const size_t count = std::min<size_t>(1 + (at * 7919) % 700, power.size() - at);
            const std::vector<float> block(power.begin() + long(at), power.begin() + long(at + count));
            const std::vector<float> a = carried.Run(block);
            const std::vector<float> b = direct.Run(block);
            // The error is relative because the quiet bursts have levels of only a few millionths,
            // where an absolute bound of 1e-6 would hide large errors.
            for (size_t i = 0; i < count; ++i)
                worst = std::max(worst, std::fabs(double(a[i]) - b[i]) / double(b[i]));
            at += count;
        }
        EXPECT_LT(worst, 1e-6) << "release " << k.Release << " attack mode " << k.AttackMode
                               << " release-time mode " << k.ReleaseTimeMode;
    }
}

// The block maximum is the largest output of the block, for every logarithmic-release loop (linear or
// other attack, fixed or automatic release time, with a floor) and for the general step loop.
TEST(YDynamicsProcessorFollowerTest, BlockMaximumIsTheLargestOutputOfItsBlock)
{
    struct Case
    {
        int32_t AttackMode;
        int32_t ReleaseMode;
        int32_t ReleaseTimeMode;
        double MinimumLevel;
    };
    const Case cases[] = {
        {P::Fast, P::Fast, F::Manual, 0.0},    {P::Slowest, P::Fast, F::Manual, 0.0},
        {P::Fast, P::Fast, F::Automatic, 0.0}, {P::Extreme, P::Fast, F::Linear2, 0.0},
        {P::Fast, P::Fast, F::Manual, 0.05},   {P::Fast, P::Slowest, F::Manual, 0.0},
    };
    const std::vector<float> noise = YTestNoise(3000, 9);
    for (const Case& k : cases)
    {
        F settings;
        settings.AttackMode = k.AttackMode;
        settings.ReleaseMode = k.ReleaseMode;
        settings.ReleaseTimeMode = k.ReleaseTimeMode;
        Prepared follower(settings);
        follower.processor.MinimumLevel = k.MinimumLevel;
        // Blocks alternate between full power and power scaled by 1e-4, a hundredth in level. In a
        // quiet block the envelope falls, so a maximum carried over from the loud block before it
        // would be too large.
        for (size_t at = 0; at + 300 <= noise.size(); at += 300)
        {
            std::vector<float> block(noise.begin() + long(at), noise.begin() + long(at + 300));
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = block[i] * block[i] * (at % 600 == 0 ? 1.0f : 1e-4f);
            const std::vector<float> out = follower.Run(block);
            // Exact equality is intended: the maximum must describe the values actually written,
            // after any floor and after rounding to float.
            EXPECT_EQ(follower.state.BlockMaximum, *std::max_element(out.begin(), out.end()))
                << "attack mode " << k.AttackMode << " release mode " << k.ReleaseMode << " at " << at;
        }
    }
}

// Values left waiting come out with Process's bits at the samples asked for (every sample, or every
// interval-th from some first), over stretches shorter and longer than one series stretch; the state moves as
// Process moves it, and the forms that do not wait give Process's block at once.
TEST(YDynamicsProcessorFollowerTest, WaitingValuesCompleteToTheBitsOfProcess)
{
    // Only the first form leaves values waiting. Another attack law, an automatic release time or
    // a floor makes ProcessWaiting finish the block itself and return false.
    const struct
    {
        int32_t AttackMode;
        int32_t ReleaseTimeMode;
        double MinimumLevel;
        bool Waits;
    } cases[] = {
        {P::Fast, F::Manual, 0.0, true},
        {P::Slowest, F::Manual, 0.0, false},
        {P::Fast, F::Automatic, 0.0, false},
        {P::Fast, F::Manual, 0.05, false},
    };
    const std::vector<float> noise = YTestNoise(4000, 13);
    for (const auto& k : cases)
    {
        F settings;
        settings.AttackMode = k.AttackMode;
        settings.ReleaseTimeMode = k.ReleaseTimeMode;
        Prepared direct(settings), waiting(settings);
        direct.processor.MinimumLevel = waiting.processor.MinimumLevel = k.MinimumLevel;
        size_t at = 0;
        int32_t round = 0;
        for (const int32_t n : {300, 37, 256, 1000, 8, 700})
        {
            std::vector<float> block(noise.begin() + long(at), noise.begin() + long(at + size_t(n)));
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = block[i] * block[i] * (round % 2 == 0 ? 1.0f : 1e-4f);
            at += size_t(n);
            const std::vector<float> want = direct.Run(block);
            // While a block waits, its result is split between the float buffer and these
            // exponents, so both must be kept until a Complete call joins them.
            std::vector<double> exponents(block.size());
            std::vector<float> got = block;
            const bool waits =
                F::ProcessWaiting(waiting.processor, waiting.state, got.data(), exponents.data(), n);
            ASSERT_EQ(waits, k.Waits) << "attack mode " << k.AttackMode << " block " << round;
            // Compares bits, not values, because the next block starts from this level and even a
            // last-bit difference would carry on.
            EXPECT_EQ(std::memcmp(&direct.state.Level, &waiting.state.Level, sizeof(double)), 0) << round;
            // A negative first asks for every sample. Round 2 asks for samples 2, 10, 18 and so
            // on, and round 4, with a block of 8, for sample 4 alone.
            const int32_t first = round % 3 == 0 ? -1 : round % 8;
            const int32_t interval = round % 2 == 0 ? 8 : 3;
            // The scaled form gives ScaledLevels's bits of those values, at a factor that clamps some.
            std::vector<float> scaled = got;
            if (waits)
                F::CompleteLevels(got.data(), exponents.data(), n, first, interval);
            // When values waited, only the requested samples are compared, since the others need
            // not be complete. A block that did not wait is compared at every sample from the
            // start point on.
            for (int32_t i = first < 0 ? 0 : first; i < n; i += first < 0 || !waits ? 1 : interval)
                EXPECT_EQ(std::memcmp(&got[size_t(i)], &want[size_t(i)], sizeof(float)), 0)
                    << "attack mode " << k.AttackMode << " block " << round << " sample " << i;
            if (!waits || first < 0)
            {
                // The early exit skips the increment at the end of the loop, so the round must
                // advance here to keep the alternating loudness and intervals in step.
                ++round;
                continue;
            }
            // The factor is 4 divided by the block's largest level, so levels above a quarter of
            // that maximum scale past 1.
            const float factor = 1.0f / (0.25f * *std::max_element(want.begin(), want.end()));
            F::CompleteScaledLevels(scaled.data(), exponents.data(), n, first, interval, factor);
            std::vector<float> wantScaled = want;
            YFollowerPasses::ScaledLevels(wantScaled.data(), factor, n);
            for (int32_t i = first; i < n; i += interval)
                EXPECT_EQ(std::memcmp(&scaled[size_t(i)], &wantScaled[size_t(i)], sizeof(float)), 0)
                    << "scaled, block " << round << " sample " << i;
            ++round;
        }
    }
}

// The levels of the effect's release laws stay below -120 dB (relative) from those of the direct form, one
// library logarithm and exponential per step, for signals from silence and denormal-range power to full
// scale and beyond, steps and fades, and for attack and release times from zero to ten seconds, the RMS
// windows, both holds and the linear release law, in blocks of many sizes.
TEST(YDynamicsProcessorFollowerTest, LevelsStayWithin120DecibelsOfTheDirectForm)
{
    struct Signal
    {
        const char* name;
        std::vector<float> power;
    };
    std::vector<Signal> signals;
    {
        const std::vector<float> noise = YTestNoise(12000, 3);
        std::vector<float> power, steps, fade, denormal;
        for (size_t i = 0; i < noise.size(); ++i)
            power.push_back(0.25f * noise[i] * noise[i]);
        // Jumps across twelve decades of power, including 4, which is beyond full scale, and true
        // zeros on both sides of a full-scale stretch.
        const float levels[] = {0.0f, 1.0f, 1e-3f, 0.0f, 1.0f, 1e-12f, 4.0f, 1e-6f};
        for (const float level : levels)
            steps.insert(steps.end(), 1500, level);
        // Falls by exp(-0.006) per sample to about 1e-31 at the end. Every seventh sample is half
        // as strong again, so the fade keeps being interrupted by small rises.
        for (int i = 0; i < 12000; ++i)
            fade.push_back(float(std::exp(-i * 0.006)) * (i % 7 == 0 ? 1.5f : 1.0f));
        // The values 1e-40 to 3e-40 lie below the smallest normal float, about 1.2e-38. They
        // alternate with zeros in runs of 1000 samples.
        for (int i = 0; i < 6000; ++i)
            denormal.push_back(i % 2000 < 1000 ? 1e-40f * float(1 + i % 3) : 0.0f);
        signals.push_back({"noise", power});
        signals.push_back({"steps", steps});
        signals.push_back({"fade", fade});
        signals.push_back({"denormal range", denormal});
        signals.push_back({"silence", std::vector<float>(5000, 0.0f)});
        signals.push_back({"full scale", std::vector<float>(5000, 1.0f)});
    }
    struct Setting
    {
        double attack, release, rms, hold;
        bool trueRMS, trueHold;
        int32_t releaseMode;
    };
    const Setting settings[] = {
        {0.01, 0.01, 0.001, 0.0, true, true, P::Fast},   {0.0, 0.0, 0.0, 0.0, true, true, P::Fast},
        {0.0001, 10.0, 0.0, 0.0, true, true, P::Fast},   {1.0, 0.0001, 0.01, 0.0, false, true, P::Fast},
        {0.001, 0.1, 0.001, 0.005, true, true, P::Fast}, {0.001, 0.1, 0.0, 0.005, true, false, P::Fast},
        {0.01, 0.05, 0.001, 0.0, true, true, P::Slow},
    };
    // Sizes just below, at and just above 64, plus a single sample and long blocks, so that work
    // done in groups also meets leftovers and stretches too short for a group. The list is
    // repeated until the signal ends.
    const size_t blocks[] = {256, 1, 63, 64, 65, 700, 31};
    for (const Setting& k : settings)
    {
        for (const Signal& signal : signals)
        {
            SCOPED_TRACE(std::string(signal.name) + ", attack " + std::to_string(k.attack) + " release " +
                         std::to_string(k.release) + " rms " + std::to_string(k.rms) + " hold " +
                         std::to_string(k.hold) + " release mode " + std::to_string(k.releaseMode));
            F s;
            s.Attack = k.attack;
            s.Release = k.release;
            s.RMSLength = k.rms;
            s.TrueRMS = k.trueRMS;
            s.PeakHold = k.hold;
            s.TrueHold = k.trueHold;
            s.ReleaseMode = k.releaseMode;
            Prepared follower(s);
            Prepared direct(s);
            // Only this release mode uses the logarithmic law that the wrapper stands in for;
            // replacing the step of another mode would compare two different laws.
            if (k.releaseMode == P::Fast)
                direct.processor.ReleaseStep = DirectLogarithmicRelease;
            double worst = 0.0;
            size_t next = 0;
            for (size_t at = 0; at < signal.power.size(); ++next)
            {
                const size_t count = std::min(blocks[next % std::size(blocks)], signal.power.size() - at);
                const std::vector<float> block(signal.power.begin() + long(at),
                                               signal.power.begin() + long(at + count));
                const std::vector<float> a = follower.Run(block);
                const std::vector<float> b = direct.Run(block);
                for (size_t i = 0; i < count; ++i)
                    worst = std::max(worst, std::fabs(double(a[i]) - b[i]) / double(b[i]));
                at += count;
            }
            // A relative error of 1e-6 in level is -120 dB, since 20 * log10(1e-6) = -120.
            EXPECT_LT(worst, 1e-6);
            // The outputs are rounded to float, so the double level carried into the next block is
            // checked as well, again relative to its size.
            EXPECT_NEAR(follower.state.Level, direct.state.Level, 1e-6 * direct.state.Level);
        }
    }
}
