// Tests of the signal generator's "Normal" mode, its table publishing and its copies.
#include "dsp/generator/YSignalGenerator.h"

#include "core/YException.h"
#include "dsp/generator/YSignalGeneratorShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// Heap allocations of this test binary so far (tests/dsp/YAllocationFreeTest.cpp); -1 under sanitizers.
long YTestAllocationCount();

namespace
{
// Renders generators with a few settings changed and compares the published table with formulas or
// with the named shapes it is built from. Most tests follow one path: set public fields, call
// Render(), then read GetTable(). Others cover the life of a table: sharing before the first
// render, turn-taking between the tables, readers on another thread, renders that throw, and
// copies. The last ones hold the audio thread's rules, where UpdateIfNeeded() may neither allocate
// nor wait for the lock.
constexpr int kGeneratorSize = YSignalGenerator::kTableSize;

// The raw table of a named shape, which the tests take as the expected input to the later stages
// of a render.
const float* Named(int index)
{
    return YSignalGeneratorShapes::Get().GetNamedShape(index);
}

// Keeps the samples beyond the next renders, which may write into the same memory again.
std::vector<float> Snapshot(const YSignalGenerator& generator)
{
    const float* t = generator.GetTable();
    return std::vector<float>(t, t + YSignalGenerator::kTableLength);
}

// Looks at one period; the guard samples behind it repeat the first ones and cannot raise the
// peak.
float Peak(const float* t)
{
    float peak = 0.0f;
    for (int n = 0; n < kGeneratorSize; ++n)
    {
        peak = std::max(peak, std::fabs(t[n]));
    }
    return peak;
}

// A generator in "Normal" mode at a shape position, normalisation as asked, rendered.
std::unique_ptr<YSignalGenerator> Make(double position, bool normalize)
{
    // Render() also writes the limited position back to shapePosition, so callers may pass values
    // out of range and read the stored result.
    auto g = std::make_unique<YSignalGenerator>();
    g->shapePosition = position;
    g->normalize = normalize;
    g->Render();
    return g;
}
} // namespace

TEST(YSignalGeneratorTest, DefaultsRenderASineOfPeakOne)
{
    YSignalGenerator g;
    const float* t = g.GetTable();
    EXPECT_EQ(YSignalGenerator::ModeNormal, g.mode);
    EXPECT_EQ(5.0, g.shapePosition);
    // A quarter and three quarters of the period, where the sine has its extremes. They are exact
    // because the peak is scaled to one.
    EXPECT_EQ(1.0f, t[2048]);
    EXPECT_EQ(-1.0f, t[6144]);
    // The stride shares no factor with 8192, so the samples checked do not fall on the same few
    // phases again and again.
    for (int n = 0; n < kGeneratorSize; n += 97)
    {
        EXPECT_NEAR(std::sin(2 * M_PI * n / kGeneratorSize), t[n], 1e-6) << n;
    }
    EXPECT_EQ(1.0f, Peak(t));
    EXPECT_EQ(1.0, g.frequencyFactor);
    EXPECT_EQ(8192.0, g.positionFactor);
}

TEST(YSignalGeneratorTest, UnrenderedGeneratorsShareTheTableTheirFirstRenderWouldWrite)
{
    YSignalGenerator a;
    YSignalGenerator b;
    // Equal pointers: before its first render a generator reads a table of the defaults shared
    // with others and has written none of its own.
    EXPECT_EQ(a.GetTable(), b.GetTable());
    const std::vector<float> shared = Snapshot(a);
    b.Render();
    EXPECT_NE(a.GetTable(), b.GetTable());
    EXPECT_EQ(shared, Snapshot(b));
    b.shapePosition = 3.0;
    b.Render();
    // The second generator has rendered another shape by now, so an unchanged table here shows
    // that renders do not write into the shared one.
    EXPECT_EQ(shared, Snapshot(a));
}

TEST(YSignalGeneratorTest, ShapePositionIsClampedAndMorphsBetweenNeighbours)
{
    struct Case
    {
        double position;
        double stored;
        int lower;
        double fraction;
    };
    // The highest position uses lower shape 14 with fraction 1, not 15 with 0, so that lower + 1
    // still names a shape. 4.5 mixes shapes 4 and 5 equally, and 40 is first limited to 15.
    const Case cases[] = {
        {-3, 0, 0, 0}, {15, 15, 14, 1}, {40, 15, 14, 1}, {4.5, 4.5, 4, 0.5}, {12.25, 12.25, 12, 0.25}};
    for (const Case& c : cases)
    {
        auto g = Make(c.position, false);
        EXPECT_EQ(c.stored, g->shapePosition) << c.position;
        EXPECT_EQ(c.fraction, g->morphFraction) << c.position;
        const float* t = g->GetTable();
        for (int n = 0; n < kGeneratorSize; n += 61)
        {
            const double expected = Named(c.lower)[n] * (1 - c.fraction) + Named(c.lower + 1)[n] * c.fraction;
            ASSERT_NEAR(expected, t[n], 1e-6) << c.position << " at " << n;
        }
    }
}

TEST(YSignalGeneratorTest, ShapeDescriptionNamesAShapeOrTheMorph)
{
    struct Case
    {
        double position;
        const char* text;
    };
    // The shares are rounded to whole percent, and a share of 0 drops its name: 4.999 is 99.9%
    // Sine and reads "Sine", and 11.001 reads "Rectangle". A position that is no number reads as
    // the lowest shape.
    const Case cases[] = {
        {5.25, "75% Sine, 25% Harmonics"},
        {4.999, "Sine"},
        {0, "Exponential"},
        {20, "Mess"},
        {15, "Mess"},
        {-2, "Exponential"},
        {14.5, "50% Noise, 50% Mess"},
        {11.001, "Rectangle"},
        {std::nan(""), "Exponential"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(YString(c.text), YSignalGenerator::GetShapeDescription(c.position)) << c.position;
    }
}

TEST(YSignalGeneratorTest, FullEnvelopeDepthDrawsTheCustomShape)
{
    YSignalGenerator g;
    // At depth 1 the custom shape replaces the named waveform entirely; the default points form a
    // triangle of peak 1, so normalisation leaves it unchanged.
    g.envelopeDepth = 1;
    g.Render();
    const float* t = g.GetTable();
    // (0, 0) - (0.25, 1) - (0.75, -1) - (1, 0) with straight lines.
    const auto shape = [](double x) {
        // Slope 4 in the outer quarters and -4 between them: x = 0.125 gives 0.5, x = 0.5 gives 0
        // and x = 0.75 gives -1.
        return x < 0.25 ? 4 * x : x < 0.75 ? 1 - 4 * (x - 0.25) : -1 + 4 * (x - 0.75);
    };
    for (int n = 0; n < kGeneratorSize; n += 128)
    {
        ASSERT_NEAR(shape(double(n) / kGeneratorSize), t[n], 1e-5) << n;
    }
}

TEST(YSignalGeneratorTest, PhaseRotatesTheTable)
{
    auto base = Snapshot(*Make(5, true));
    struct Case
    {
        double phase;
        int shift;
    };
    // The shift is the phase times 8192, taken round the period, so -0.25 becomes 6144. A phase of
    // 1.5 is expected to leave the table in place, as a limit of one whole turn does; wrapping it
    // to 0.5 would shift by 4096.
    for (const Case& c : {Case{0.25, 2048}, Case{-0.25, 6144}, Case{1.0 / 8192, 1}, Case{1.5, 0}})
    {
        YSignalGenerator g;
        g.transformations.phase = c.phase;
        g.Render();
        const float* t = g.GetTable();
        for (int n = 0; n < kGeneratorSize; ++n)
        {
            // The size is added before the remainder because a negative left operand would give a
            // negative index. With a shift of 2048, sample 0 reads base sample 6144.
            ASSERT_EQ(base[(n - c.shift + kGeneratorSize) % kGeneratorSize], t[n]) << c.phase << " at " << n;
        }
    }
}

TEST(YSignalGeneratorTest, SkewsKeepAFallingSawFalling)
{
    struct Case
    {
        double skew;
        double fullSkew;
    };
    // The extremes of both skews and a mix of the two. Skews only move the point in time that is
    // read, so as long as it never runs backwards a falling wave stays falling.
    const Case cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.5, 0.5}};
    for (const Case& c : cases)
    {
        auto g = std::make_unique<YSignalGenerator>();
        g->shapePosition = 13; // "Saw", 1 - n/4096
        g->normalize = false;
        g->transformations.skew = c.skew;
        g->transformations.fullSkew = c.fullSkew;
        g->Render();
        const float* t = g->GetTable();
        // The first sample has to stay in its place under any of these skews.
        EXPECT_EQ(1.0f, t[0]) << c.skew << " " << c.fullSkew;
        for (int n = 1; n < kGeneratorSize; ++n)
        {
            // The small allowance covers rounding in the interpolation, not a real rise.
            ASSERT_LE(t[n], t[n - 1] + 1e-6f) << c.skew << " " << c.fullSkew << " at " << n;
        }
    }
    // Zero skews leave the table alone.
    auto plain = Snapshot(*Make(13, false));
    auto g = Make(13, false);
    g->transformations.skew = 0;
    g->transformations.fullSkew = 0;
    g->Render();
    EXPECT_EQ(plain, Snapshot(*g));
}

TEST(YSignalGeneratorTest, HalveStretchesTheFirstHalfOverItsShare)
{
    auto g = Make(5, false);
    // The second half keeps the remaining 2049 samples and begins at index 6143.
    g->transformations.halve = 0.5; // k = 2047: the first half fills 6143 samples
    g->Render();
    const float* t = g->GetTable();
    EXPECT_EQ(0.0f, t[0]);
    EXPECT_EQ(Named(5)[4095], t[6142]);
    EXPECT_EQ(Named(5)[4096], t[6143]);
    // Sample 0 and the first of the second half are left out of the sign checks, because the sine
    // crosses zero there.
    for (int n = 1; n <= 6142; ++n)
    {
        ASSERT_GT(t[n], 0.0f) << n;
    }
    for (int n = 6144; n < kGeneratorSize; ++n)
    {
        ASSERT_LT(t[n], 0.0f) << n;
    }
    // Out-of-range values still leave both halves their ends.
    g->transformations.halve = -7;
    g->Render();
    // The first half has shrunk to two samples, and index 1 still holds its last value. Without a
    // limit, -7 would leave it a negative length.
    EXPECT_EQ(Named(5)[4095], g->GetTable()[1]);
}

TEST(YSignalGeneratorTest, AddedHarmonicReadsThePeriodAtItsSpeed)
{
    auto g = Make(5, false);
    g->transformations.harmonicWeight[0] = 1; // harmonic 2, phase 0
    g->Render();
    const float* t = g->GetTable();
    for (int n = 0; n < kGeneratorSize; n += 7)
    {
        // At n = 1024 the second harmonic reads sample 2048, so the sum is 0.7071 + 1. It may
        // exceed one because normalisation is off.
        ASSERT_FLOAT_EQ(Named(5)[n] + Named(5)[(2 * n) % kGeneratorSize], t[n]) << n;
    }
    // A phase of a quarter period reads the copy 2048 samples further on; the fundamental scales the rest.
    g->transformations.harmonicWeight[0] = 0;
    g->transformations.harmonicWeight[1] = 0.5; // harmonic 3
    g->transformations.harmonicPhase[1] = 0.25;
    g->transformations.fundamental = 2;
    g->Render();
    t = g->GetTable();
    for (int n = 0; n < kGeneratorSize; n += 7)
    {
        // At n = 0 the fundamental gives 0 and the harmonic reads sample 2048, so the result is
        // 0.5.
        ASSERT_NEAR(2 * Named(5)[n] + 0.5 * Named(5)[(3 * n + 2048) % kGeneratorSize], t[n], 1e-6) << n;
    }
}

TEST(YSignalGeneratorTest, TimeWarpAndAmplitudeTransferReshapeTheTable)
{
    // A flat warp at 0.25 reads sample 2048 (the sine's peak) everywhere.
    auto g = Make(5, false);
    g->transformations.transformEnable = true;
    g->transformations.transform.ResetToLine(0.25, 0.25);
    g->Render();
    for (int n = 0; n < kGeneratorSize; n += 509)
    {
        EXPECT_EQ(1.0f, g->GetTable()[n]) << n;
    }
    // The identity transfer keeps the values; a falling line inverts them.
    g = Make(5, true);
    g->transformations.amplitudeTransformEnable = true;
    g->Render();
    auto identity = Snapshot(*g);
    for (int n = 0; n < kGeneratorSize; n += 101)
    {
        ASSERT_NEAR(Named(5)[n], identity[n], 1e-6) << n;
    }
    // The line now runs from 1 at the input -1 down to -1 at the input 1, so each value comes out
    // with its sign changed. The peak stays one, and normalisation adds no factor of its own.
    g->transformations.amplitudeTransform.ResetToLine(1, -1);
    g->Render();
    for (int n = 0; n < kGeneratorSize; n += 101)
    {
        ASSERT_NEAR(-identity[n], g->GetTable()[n], 1e-6) << n;
    }
}

TEST(YSignalGeneratorTest, SmoothingRoundsTheRectangleEdges)
{
    // The largest difference between neighbouring samples measures how steep the edges are;
    // smoothing spreads an edge and lowers it.
    const auto largestStep = [](const float* t)
    {
        float step = 0.0f;
        for (int n = 1; n < kGeneratorSize; ++n)
        {
            step = std::max(step, std::fabs(t[n] - t[n - 1]));
        }
        return step;
    };
    auto hard = Make(11, true);
    float previous = largestStep(hard->GetTable());
    for (double smoothness : {0.05, 0.2, 0.5, 1.0})
    {
        auto soft = Make(11, true);
        soft->smoothness = smoothness;
        soft->Render();
        const float step = largestStep(soft->GetTable());
        // Compared with the previous smoothness and not with the hard table, so every increase has
        // to soften the edges further.
        EXPECT_LT(step, previous) << smoothness;
        previous = step;
        // Smoothing may lower the peak, so it has to come before normalisation for the peak to be
        // one again.
        EXPECT_FLOAT_EQ(1.0f, Peak(soft->GetTable())) << smoothness;
    }
    EXPECT_LT(previous, largestStep(hard->GetTable()) / 4);
    // A negative or huge smoothness stays within the kernel the generator was sized for.
    for (double smoothness : {-3.0, 50.0})
    {
        auto g = Make(11, true);
        g->smoothness = smoothness;
        EXPECT_TRUE(g->Render());
    }
}

TEST(YSignalGeneratorTest, NormalisationDividesByAtLeastOneTenth)
{
    struct Case
    {
        float peak;
        float scale;
    };
    // The divisor is the peak but at least 0.1. A peak of 0.05 is multiplied by 10 and reaches
    // only 0.5, while 0.5 and 4 are brought to exactly one.
    for (const Case& c : {Case{0.05f, 10.0f}, Case{0.5f, 2.0f}, Case{4.0f, 0.25f}})
    {
        YSignalGenerator g;
        for (int n = 0; n < kGeneratorSize; ++n)
        {
            // Writes the sample directly, since SetCustomSample() would scale it to peak one and
            // remove the difference between the cases.
            g.EditCustomSample()[n] = c.peak * Named(13)[n];
        }
        g.customSampleEnabled = true;
        // At full depth the custom sample is the whole signal, so the factor from sample to table
        // is the normalisation alone.
        g.customSampleDepth = 1;
        g.Render();
        for (int n = 0; n < kGeneratorSize; n += 331)
        {
            ASSERT_FLOAT_EQ(g.GetCustomSample()[n] * c.scale, g.GetTable()[n]) << c.peak << " at " << n;
        }
    }
}

TEST(YSignalGeneratorTest, CustomSampleIsPickedNearestAndScaledToPeakOne)
{
    YSignalGenerator g;
    std::vector<float> sample(100);
    for (int i = 0; i < 100; ++i)
    {
        sample[i] = float(i) * 0.5f;
    }
    g.SetCustomSample(sample.data(), 100);
    EXPECT_TRUE(g.customSampleEnabled);
    std::vector<int> repeats(100, 0);
    for (int n = 0; n < kGeneratorSize; ++n)
    {
        // The input rises evenly from 0 to 49.5 and is scaled by its peak, so entry i holds i/99
        // and multiplying by 99 recovers the index.
        const int i = int(std::lround(g.GetCustomSample()[n] * 99));
        ASSERT_FLOAT_EQ(float(i) * 0.5f / 49.5f, g.GetCustomSample()[n]);
        ++repeats[i];
    }
    for (int i = 0; i < 100; ++i)
    {
        // 8192 / 100 = 81.92, so picking the nearest entry repeats it 81 or 82 times.
        // Interpolation would give values between the entries and fail the check above.
        EXPECT_TRUE(repeats[i] == 81 || repeats[i] == 82) << i << ": " << repeats[i];
    }
    // Switched off, the depth is cleared by the render.
    g.customSampleDepth = 0.5;
    g.customSampleEnabled = false;
    g.Render();
    EXPECT_EQ(0.0, g.customSampleDepth);

    try
    {
        // A length of zero has neither an entry to pick nor a peak to divide by and has to be
        // refused.
        g.SetCustomSample(sample.data(), 0);
        FAIL() << "an empty sample was accepted";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YString("Specified sample is empty"), e.message);
    }
}

TEST(YSignalGeneratorTest, StepsRenderEachStepOverItsShare)
{
    YSignalGenerator g;
    g.stepDepth = 1;
    g.Render();
    const float* t = g.GetTable();
    for (int n = 0; n < kGeneratorSize; ++n)
    {
        // The defaults are eight steps of 1024 samples alternating between 1 and -1, and at depth
        // 1 nothing of the sine remains.
        ASSERT_EQ((n / 1024) % 2 == 0 ? 1.0f : -1.0f, t[n]) << n;
    }
    // Half the depth: the steps count with depth squared beside half the sine.
    g.stepDepth = 0.5;
    // Switched off so that the two weights can be read from the table; the peak here is below one
    // and would be scaled up.
    g.normalize = false;
    g.Render();
    for (int n = 0; n < kGeneratorSize; n += 113)
    {
        const float step = (n / 1024) % 2 == 0 ? 1.0f : -1.0f;
        // The sine counts with 1 - depth and the steps with depth squared: at n = 2048 the result
        // is 0.5 + 0.25 = 0.75.
        ASSERT_NEAR(0.5 * Named(5)[n] + 0.25 * step, g.GetTable()[n], 1e-6) << n;
    }
}

TEST(YSignalGeneratorTest, ShapedStepsRiseFromTheirBase)
{
    YSignalGenerator g;
    g.stepCount = 2;
    g.stepValues[0] = 0.5f;
    g.stepTypes[0] = 1; // "Linear up"
    std::vector<float> out(kGeneratorSize);
    struct Case
    {
        bool baseLowest;
        double first;
        double last;
    };
    // With the lowest base the ramp starts at -1, otherwise at 0; both end at the step's value 0.5
    // on sample 4095, the last of its share.
    for (const Case& c : {Case{true, -1.0, 0.5}, Case{false, 0.0, 0.5}})
    {
        g.stepBaseLowest = c.baseLowest;
        // RenderSteps() writes into the given buffer without a full render, so neither the sine
        // nor normalisation touches the values.
        g.RenderSteps(out.data(), 1.0);
        EXPECT_FLOAT_EQ(float(c.first), out[0]);
        EXPECT_FLOAT_EQ(float(c.last), out[4095]);
        EXPECT_EQ(-1.0f, out[4096]); // the second step keeps its value -1
        for (int n = 1; n < 4096; ++n)
        {
            ASSERT_GE(out[n], out[n - 1]) << n;
        }
    }
}

TEST(YSignalGeneratorTest, StepCountsAndTypesOutsideTheirRangesStayInsideTheTables)
{
    struct Case
    {
        int count;
        int usedCount;
    };
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{100, 32}, Case{32, 32}, Case{3, 3}})
    {
        YSignalGenerator g;
        g.stepCount = c.count;
        // Filled with 9, a value no step can have, so samples left unwritten would fail the check
        // of the last sample.
        std::vector<float> out(kGeneratorSize, 9.0f);
        g.RenderSteps(out.data(), 1.0);
        int changes = 0;
        for (int n = 1; n < kGeneratorSize; ++n)
        {
            changes += out[n] != out[n - 1] ? 1 : 0;
        }
        // Neighbouring default values differ, so the changes number one less than the steps: 100
        // is cut to 32 and gives 31, while 0 and -5 give a single step and none.
        EXPECT_EQ(c.usedCount - 1, changes) << c.count;
        EXPECT_EQ((c.usedCount - 1) % 2 == 0 ? 1.0f : -1.0f, out[kGeneratorSize - 1]) << c.count;

        // Types beyond the 37 tables read the last one.
        for (uint8_t& type : g.stepTypes)
        {
            // The type is only stored here; it has to be limited when the shape table is read,
            // since the settings are public and can be set without a check.
            type = 200;
        }
        g.RenderSteps(out.data(), 1.0);
        for (float v : out)
        {
            ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << c.count;
        }
    }
}

TEST(YSignalGeneratorTest, EveryRenderSetsTheGuardSamplesAndMarksDependentStates)
{
    YSignalGenerator g;
    auto& state = g.AddDependentState();
    for (double position : {0.0, 3.3, 11.0, 14.0, 15.0})
    {
        for (int mode : {0, 1})
        {
            // Set again before each render, so the zero below comes from that render and not from
            // an earlier one.
            state.upToDate.store(1);
            g.shapePosition = position;
            g.mode = mode;
            g.transformations.phase = 0.3;
            g.Render();
            const float* t = g.GetTable();
            // The two samples behind the period repeat its first two, so a reader that
            // interpolates need not wrap its index at the end. They have to be set after all the
            // other stages, here after the phase has turned the table.
            ASSERT_EQ(t[0], t[8192]) << position << " " << mode;
            ASSERT_EQ(t[1], t[8193]) << position << " " << mode;
            ASSERT_EQ(0, state.upToDate.load());
        }
    }
}

TEST(YSignalGeneratorTest, UpdateIfNeededRendersOnRequestAndWaitsForABusyLock)
{
    YSignalGenerator g;
    // No change was requested, so nothing is rendered and the result is false.
    EXPECT_FALSE(g.UpdateIfNeeded());
    g.shapePosition = 13;
    g.renderNeeded = true;
    EXPECT_TRUE(g.UpdateIfNeeded());
    EXPECT_FALSE(g.renderNeeded);
    // Exact, since the saw already has a peak of one and normalisation leaves it unchanged.
    EXPECT_EQ(Named(13)[100], g.GetTable()[100]);

    // Another thread holds the lock: the request stays for the next call.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread editor(
        [&]
        {
            g.GetLock().Lock();
            held = true;
            while (!release)
            {
                std::this_thread::yield();
            }
            g.GetLock().Unlock();
        });
    // Waits until the other thread really holds the lock; otherwise the update could take it
    // first.
    while (!held)
    {
        std::this_thread::yield();
    }
    g.shapePosition = 5;
    g.renderNeeded = true;
    // The lock is released only after this call, so an update that blocked on it would hang here.
    // It has to return at once and keep the request.
    EXPECT_FALSE(g.UpdateIfNeeded());
    EXPECT_TRUE(g.renderNeeded);
    release = true;
    // After the join the lock is free for certain, so the kept request can be carried out.
    editor.join();
    EXPECT_TRUE(g.UpdateIfNeeded());
    EXPECT_EQ(1.0f, g.GetTable()[2048]);
}

TEST(YSignalGeneratorTest, AHeldTableSurvivesLaterRenders)
{
    YSignalGenerator g;
    // Taken before the first render, so it holds the table that unrendered generators share.
    YSignalGenerator::TableReader reader(g);
    const std::vector<float> held(reader.Get(), reader.Get() + YSignalGenerator::kTableLength);
    // Six renders go twice round the generator's three tables, so one of them writing to the held
    // table would be noticed.
    for (int i = 0; i < 6; ++i)
    {
        g.shapePosition = i * 2.5;
        g.Render();
        ASSERT_EQ(held, std::vector<float>(reader.Get(), reader.Get() + YSignalGenerator::kTableLength)) << i;
    }
    EXPECT_NE(reader.Get(), g.GetTable());
}

TEST(YSignalGeneratorTest, ARenderThatThrowsHalfWayLeavesThePublishedTable)
{
    // The morph is written before the custom shape's computer rejects the point, so the render has
    // already begun building its table when it throws.
    YSignalGenerator g;
    g.shapePosition = 2.5;
    g.Render();
    const std::vector<float> before = Snapshot(g);
    const float* published = g.GetTable();
    g.envelopeDepth = 0.5;
    g.customShape[1].type = 40; // a bent segment of an unknown type
    g.customShape[1].c = 0.5;
    // The exception reaches the caller. Publishing is the last step of a render, so readers keep
    // the earlier table, both its address and its content.
    EXPECT_THROW(g.Render(), YException);
    EXPECT_EQ(published, g.GetTable());
    EXPECT_EQ(before, Snapshot(g));

    g.customShape[1].type = YEnvelope::Quadratic;
    // The next render works again, which it could not if the failed one had left the generator's
    // lock taken or its state half changed.
    g.Render();
    EXPECT_NE(before, Snapshot(g));
}

TEST(YSignalGeneratorTest, ReadersNeverSeeAHalfWrittenTable)
{
    // The render thread alternates two shapes; every table a reader holds must be one of them, whole.
    YSignalGenerator g;
    // The two possible tables are made in advance, so the reading thread needs only comparisons
    // and no render of its own.
    const auto sine = Snapshot(*Make(5, true));
    const auto saw = Snapshot(*Make(13, true));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread audio(
        [&]
        {
            while (!done)
            {
                // A new reader for each pass holds one table while it is compared and lets it go
                // at the end of the pass, which leaves the render thread a table to write.
                YSignalGenerator::TableReader reader(g);
                const float* t = reader.Get();
                // Sample 2048 tells the shapes apart: it is 1 in the sine and 0.5 in the saw. A
                // mixture of the two then differs from the chosen table somewhere.
                const std::vector<float>& expected = t[2048] == sine[2048] ? sine : saw;
                for (int n = 0; n < YSignalGenerator::kTableLength; n += 3)
                {
                    if (t[n] != expected[n])
                    {
                        ++torn;
                        // Counts a torn table once, however many of its samples differ.
                        break;
                    }
                }
                ++reads;
            }
        });
    // Continues beyond 400 renders until at least 50 tables were read, so a reading thread that
    // starts late cannot let the test pass without having looked.
    for (int i = 0; i < 400 || reads < 50; ++i)
    {
        g.shapePosition = i % 2 == 0 ? 13 : 5;
        g.Render();
    }
    done = true;
    audio.join();
    EXPECT_EQ(0, torn.load());
}

TEST(YSignalGeneratorTest, CopiesAreDeepAndKeepTheirOwnFFT)
{
    YSignalGenerator source;
    source.shapePosition = 7.5;
    source.stepDepth = 0.3;
    source.customShape.AddPoint(0.5, 0.2, 0);
    source.harmonicCount = 64;
    source.status = "analysed";
    source.Render();

    YSignalGenerator copy(source);
    // The copy has the table at once, without a render of its own.
    EXPECT_EQ(Snapshot(source), Snapshot(copy));
    EXPECT_EQ(7.5, copy.shapePosition);
    EXPECT_EQ(64, copy.harmonicCount);
    EXPECT_EQ(YString("analysed"), copy.status);
    EXPECT_EQ(source.customShape.GetCount(), copy.customShape.GetCount());

    // The copy owns its points and renders on its own.
    copy.customShape[0].y = 0.9;
    EXPECT_NE(0.9, source.customShape[0].y);
    copy.shapePosition = 5;
    // Removes the copied steps so that a pure sine remains. The moved point has no effect, since
    // the envelope depth is still zero.
    copy.stepDepth = 0;
    copy.Render();
    EXPECT_EQ(1.0f, copy.GetTable()[2048]);

    YSignalGenerator assigned;
    assigned = source;
    EXPECT_EQ(Snapshot(source), Snapshot(assigned));
    // Assigning a generator to itself must not release or overwrite the data it is about to copy.
    assigned = assigned;
    EXPECT_EQ(Snapshot(source), Snapshot(assigned));
}

TEST(YSignalGeneratorTest, CopiesCarryTheCustomSampleAndACopyOfOneWithoutASampleReadsZeros)
{
    YSignalGenerator source;
    std::vector<float> ramp(static_cast<size_t>(kGeneratorSize));
    for (int n = 0; n < kGeneratorSize; ++n)
    {
        ramp[size_t(n)] = float(n) / float(kGeneratorSize);
    }
    source.SetCustomSample(ramp.data(), kGeneratorSize);
    // Compares the content and not the address, since equal samples are what a copy promises.
    const auto sameSample = [](const YSignalGenerator& a, const YSignalGenerator& b)
    { return std::equal(a.GetCustomSample(), a.GetCustomSample() + kGeneratorSize, b.GetCustomSample()); };
    const auto silent = [](const YSignalGenerator& g)
    {
        return std::all_of(g.GetCustomSample(), g.GetCustomSample() + kGeneratorSize,
                           [](float v) { return v == 0.0f; });
    };

    YSignalGenerator plain;
    // A generator that was never given a sample still returns a readable block of zeros, so
    // callers need no check for null.
    EXPECT_TRUE(silent(plain));
    YSignalGenerator copy(source);
    EXPECT_TRUE(sameSample(source, copy));
    // The target already has a sample here; assigning from one without has to make it read zeros,
    // not keep the old values.
    copy = plain;
    EXPECT_TRUE(silent(copy));
    plain = source;
    EXPECT_TRUE(sameSample(source, plain));
}

TEST(YSignalGeneratorTest, AudioThreadRendersAllocateNothing)
{
    if (YTestAllocationCount() < 0)
    {
        GTEST_SKIP() << "the sanitizer owns the allocator";
    }
    YSignalGenerator g;
    g.envelopeDepth = 0.5;
    g.transformations.transformEnable = true;
    g.transformations.amplitudeTransformEnable = true;
    // Makes the render buffers ahead of the count, with the custom shape, the warp and the
    // transfer switched on, as the main thread would do.
    g.Render();
    const long before = YTestAllocationCount();
    for (int i = 0; i < 8; ++i)
    {
        g.shapePosition = i * 1.7;
        // Smoothness reaches 0.98 at the last pass, so kernels of very different lengths are
        // covered without an allocation.
        g.smoothness = i * 0.14;
        g.stepDepth = i * 0.1;
        g.transformations.phase = i * 0.1;
        g.transformations.skew = 0.1 * i - 0.3;
        g.transformations.halve = 0.05 * i;
        g.transformations.harmonicWeight[2] = 0.1 * i;
        // Passes 2 and 5 use harmonics. Their spectrum is marked as changed in pass 2 and
        // unchanged in pass 5, so both ways through that mode are counted.
        g.mode = i % 3 == 2 ? YSignalGenerator::ModeHarmonics : YSignalGenerator::ModeNormal;
        g.harmonicsChanged = i % 2 == 0;
        g.renderNeeded = true;
        ASSERT_TRUE(g.UpdateIfNeeded());
        // Reading is part of the count, because the audio thread takes a reader for the tables it
        // plays.
        YSignalGenerator::TableReader reader(g);
        ASSERT_EQ(reader.Get()[0], reader.Get()[8192]);
    }
    EXPECT_EQ(0, YTestAllocationCount() - before);
}

TEST(YSignalGeneratorTest, RenderBuffersAreMadeByTheFirstRenderThatNeedsThemAndNeverOnTheAudioThread)
{
    // Each setting that reads a render buffer, beside a generator prepared from the start.
    const struct
    {
        const char* name;
        void (*set)(YSignalGenerator&);
    } cases[] = {
        {"smoothness", [](YSignalGenerator& g) { g.smoothness = 0.3; }},
        {"custom shape", [](YSignalGenerator& g) { g.envelopeDepth = 0.5; }},
        {"time warp", [](YSignalGenerator& g) { g.transformations.transformEnable = true; }},
        {"amplitude transfer",
         [](YSignalGenerator& g) { g.transformations.amplitudeTransformEnable = true; }},
        {"harmonics", [](YSignalGenerator& g) { g.mode = YSignalGenerator::ModeHarmonics; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YSignalGenerator g;
        YSignalGenerator reference;
        // Has its buffers from the start and serves as the expected result for the generator that
        // gets them later.
        reference.PrepareRendering();
        // Settings that read no buffer render without them.
        g.shapePosition = 3.5;
        reference.shapePosition = 3.5;
        g.renderNeeded = true;
        EXPECT_TRUE(g.UpdateIfNeeded());
        EXPECT_FALSE(g.IsRenderingPrepared());
        c.set(g);
        c.set(reference);
        // The audio thread's update waits for the buffers, allocating nothing; the request stays.
        g.renderNeeded = true;
        const long before = YTestAllocationCount();
        // False means postponed, not failed: making the buffers here would allocate on the audio
        // thread.
        EXPECT_FALSE(g.UpdateIfNeeded());
        // Without an allocation count the difference means nothing, so under sanitizers only the
        // flags are checked.
        if (before >= 0)
        {
            EXPECT_EQ(0, YTestAllocationCount() - before);
        }
        EXPECT_TRUE(g.renderNeeded);
        EXPECT_FALSE(g.IsRenderingPrepared());
        // A render of the main thread makes them, and the table is the prepared generator's.
        ASSERT_TRUE(g.Render());
        ASSERT_TRUE(reference.Render());
        EXPECT_TRUE(g.IsRenderingPrepared());
        // 8194 samples are the period of 8192 and its two guard samples. Late buffers must not
        // change the result in any of them.
        EXPECT_TRUE(std::equal(g.GetTable(), g.GetTable() + 8194, reference.GetTable()));
        // Render() leaves the earlier request standing, and with the buffers made the update can
        // now serve it.
        EXPECT_TRUE(g.UpdateIfNeeded());
    }
    // A copy of a prepared generator is prepared; a copy of one without buffers has none either.
    YSignalGenerator prepared;
    prepared.PrepareRendering();
    // Declared const, so nothing after the copy itself could have made its buffers.
    const YSignalGenerator copied(prepared);
    EXPECT_TRUE(copied.IsRenderingPrepared());
    const YSignalGenerator plain;
    const YSignalGenerator plainCopy(plain);
    EXPECT_FALSE(plainCopy.IsRenderingPrepared());
}

TEST(YSignalGeneratorTest, SettingsAndRenderFlagABlockReadsLieWithinTheFirstTwoKiB)
{
    // A block compares the watched settings and reads the render flag of the LFO's generator: they share
    // a page only while the harmonic arrays and large buffers stay behind them.
    auto g = std::make_unique<YSignalGenerator>();
    const auto offset = [&](const void* member)
    { return static_cast<const char*>(member) - reinterpret_cast<const char*>(g.get()); };
    // Takes members from various places among the settings, and the flag, instead of every field.
    // A large member placed before them would push at least the later ones beyond 2048 bytes.
    for (const void* member :
         {static_cast<const void*>(&g->frequencyFactor), static_cast<const void*>(&g->ratioB),
          static_cast<const void*>(&g->transformations), static_cast<const void*>(&g->harmonize),
          static_cast<const void*>(&g->renderNeeded)})
        EXPECT_LT(offset(member), 2048);
    // The arrays hold up to 256 floats each, 1 KiB, so two of them ahead of the flag would already
    // use up the room.
    EXPECT_GT(offset(g->magnitudes), offset(&g->renderNeeded));
    EXPECT_GT(offset(g->sampleMagnitudes), offset(&g->renderNeeded));
}
