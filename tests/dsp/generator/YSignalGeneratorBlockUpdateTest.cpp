// Tests of the signal generator's update in host blocks: one update per host block, the full skew's curve
// made by the curve worker or in place, and the same tables whatever the worker's timing.
#include "dsp/generator/YSignalGenerator.h"
#include "dsp/generator/YSignalGeneratorCurveWorker.h"
#include "tests/dsp/generator/YCurveWorkerTestJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Heap allocations of this test binary so far (tests/dsp/YAllocationFreeTest.cpp); -1 under sanitizers.
long YTestAllocationCount();

namespace
{
using Job = YSignalGeneratorCurveWorker::Job;

std::vector<float> BlockTableOf(const YSignalGenerator& generator)
{
    const float* t = generator.GetTable();
    return std::vector<float>(t, t + YSignalGenerator::kTableLength);
}

// The table a generator without render buffers (which computes every curve as it renders) gives for
// the settings `set` makes.
std::vector<float> ReferenceTable(const std::function<void(YSignalGenerator&)>& set)
{
    auto g = std::make_unique<YSignalGenerator>();
    set(*g);
    g->Render();
    return BlockTableOf(*g);
}

// A block's update, then the block playing the table, as the LFOs take it.
bool UpdateAndPlay(YSignalGenerator& g, uint32_t block)
{
    const bool updated = g.UpdateInBlock(block);
    const YSignalGenerator::TableReader played(g);
    return updated;
}

// A prepared generator whose default table a block has played.
std::unique_ptr<YSignalGenerator> PlayedGenerator()
{
    auto g = std::make_unique<YSignalGenerator>();
    g->PrepareRendering();
    g->Render();
    const YSignalGenerator::TableReader played(*g);
    return g;
}

} // namespace

TEST(YSignalGeneratorBlockUpdateTest, OneUpdateRunsPerHostBlockInTheFirstCallThatFindsAnEdit)
{
    auto g = PlayedGenerator();
    EXPECT_FALSE(g->UpdateDue(1));
    EXPECT_FALSE(g->UpdateInBlock(1));

    g->shapePosition = 13;
    g->renderNeeded = true;
    EXPECT_TRUE(g->UpdateDue(1));
    EXPECT_TRUE(g->UpdateInBlock(1));
    EXPECT_FALSE(g->renderNeeded);
    EXPECT_EQ(ReferenceTable([](YSignalGenerator& r) { r.shapePosition = 13; }), BlockTableOf(*g));

    // A later edit of the same host block waits for the next one.
    g->shapePosition = 3;
    g->renderNeeded = true;
    EXPECT_FALSE(g->UpdateDue(1));
    EXPECT_FALSE(g->UpdateInBlock(1));
    EXPECT_TRUE(g->renderNeeded);
    EXPECT_EQ(ReferenceTable([](YSignalGenerator& r) { r.shapePosition = 13; }), BlockTableOf(*g));
    EXPECT_TRUE(g->UpdateInBlock(2));
    EXPECT_EQ(ReferenceTable([](YSignalGenerator& r) { r.shapePosition = 3; }), BlockTableOf(*g));

    // A host block whose first calls find nothing updates in the call that finds an edit.
    EXPECT_FALSE(g->UpdateInBlock(3));
    g->shapePosition = 7.5;
    g->renderNeeded = true;
    EXPECT_TRUE(g->UpdateInBlock(3));
    EXPECT_EQ(ReferenceTable([](YSignalGenerator& r) { r.shapePosition = 7.5; }), BlockTableOf(*g));
}

TEST(YSignalGeneratorBlockUpdateTest, CurvesReachTheTableOneHostBlockLaterWhateverTheWorkersTiming)
{
    // `kept`: what the block that asks for the curves renders, which keeps what the table had for the
    // stages with curves (both were left out before) while the other stages follow at once.
    const struct
    {
        const char* name;
        void (*set)(YSignalGenerator&);
        void (*kept)(YSignalGenerator&);
    } cases[] = {
        {"full skew", [](YSignalGenerator& g) { g.transformations.fullSkew = 0.45; },
         [](YSignalGenerator& g) { g.transformations.fullSkew = 0.0; }},
        {"full skew falling", [](YSignalGenerator& g) { g.transformations.fullSkew = -1.0; },
         [](YSignalGenerator& g) { g.transformations.fullSkew = 0.0; }},
        {"smoothness", [](YSignalGenerator& g) { g.smoothness = 0.55; },
         [](YSignalGenerator& g) { g.smoothness = 0.0; }},
        {"a narrow smoothing, applied directly", [](YSignalGenerator& g) { g.smoothness = 0.1; },
         [](YSignalGenerator&) {}},
        {"with skew, smoothed and halved",
         [](YSignalGenerator& g)
         {
             g.transformations.skew = 0.3;
             g.transformations.fullSkew = -0.2;
             g.transformations.halve = 0.25;
             g.smoothness = 0.3;
         },
         [](YSignalGenerator& g)
         {
             g.transformations.fullSkew = 0.0;
             g.smoothness = 0.0;
         }},
    };
    for (const auto& c : cases)
    {
        for (const bool workerOnTime : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (workerOnTime ? ", worker on time" : ", worker held up"));
            const auto before = [](YSignalGenerator& r) { r.shapePosition = 11.5; };
            const auto after = [&](YSignalGenerator& r)
            {
                before(r);
                c.set(r);
            };
            const auto kept = [&](YSignalGenerator& r)
            {
                after(r);
                c.kept(r);
            };
            const auto moved = [&](YSignalGenerator& r)
            {
                after(r);
                r.shapePosition = 4.25;
            };
            // Made before the worker may be held up: a generator made and destroyed meanwhile would wait
            // for it.
            const std::vector<float> expected[4] = {ReferenceTable(before), ReferenceTable(kept),
                                                    ReferenceTable(after), ReferenceTable(moved)};
            auto g = PlayedGenerator();
            before(*g);
            g->renderNeeded = true;
            ASSERT_TRUE(UpdateAndPlay(*g, 1));
            ASSERT_EQ(expected[0], BlockTableOf(*g));

            YCurveWorkerTestJob test;
            if (!workerOnTime)
                test.HoldWorker();
            after(*g);
            g->renderNeeded = true;
            ASSERT_TRUE(UpdateAndPlay(*g, 2));
            EXPECT_EQ(expected[1], BlockTableOf(*g));
            // An update is due for the curves even without another edit.
            const bool lags = expected[1] != expected[2];
            EXPECT_EQ(lags, g->UpdateDue(3));
            if (workerOnTime)
                test.Flush();
            EXPECT_EQ(lags, UpdateAndPlay(*g, 3));
            EXPECT_EQ(expected[2], BlockTableOf(*g));
            EXPECT_FALSE(g->UpdateDue(4));
            // The curves stay for the next renders of these settings.
            moved(*g);
            g->renderNeeded = true;
            ASSERT_TRUE(UpdateAndPlay(*g, 4));
            EXPECT_EQ(expected[3], BlockTableOf(*g));
            // The worker is let go before the generator goes.
            test.Release();
        }
    }
}

TEST(YSignalGeneratorBlockUpdateTest, AStageSwitchedOffBeforeItsCurveCameNeedsNone)
{
    const std::vector<float> expected =
        ReferenceTable([](YSignalGenerator& r) { r.transformations.phase = 0.25; });
    auto g = PlayedGenerator();
    YCurveWorkerTestJob test;
    test.HoldWorker();
    g->transformations.fullSkew = 0.6;
    g->renderNeeded = true;
    ASSERT_TRUE(UpdateAndPlay(*g, 1));
    g->transformations.fullSkew = 0.0;
    g->transformations.phase = 0.25;
    g->renderNeeded = true;
    ASSERT_TRUE(UpdateAndPlay(*g, 2));
    EXPECT_EQ(expected, BlockTableOf(*g));
    EXPECT_FALSE(g->UpdateDue(3));
    test.Release();
}

TEST(YSignalGeneratorBlockUpdateTest, ATableNoBlockPlayedTakesItsCurvesAtOnce)
{
    const auto set = [](YSignalGenerator& r)
    {
        r.transformations.fullSkew = 0.35;
        r.transformations.halve = -0.25;
    };
    auto g = std::make_unique<YSignalGenerator>();
    g->PrepareRendering();
    set(*g);
    g->renderNeeded = true;
    ASSERT_TRUE(g->UpdateInBlock(1));
    EXPECT_EQ(ReferenceTable(set), BlockTableOf(*g));
    EXPECT_FALSE(g->UpdateDue(2));
    // A render of the main thread makes its curves at once as well.
    g->transformations.fullSkew = 0.5;
    g->Render();
    EXPECT_EQ(ReferenceTable(
                  [&](YSignalGenerator& r)
                  {
                      set(r);
                      r.transformations.fullSkew = 0.5;
                  }),
              BlockTableOf(*g));
}

TEST(YSignalGeneratorBlockUpdateTest, BlockUpdatesAllocateNothingWhoeverMakesTheCurves)
{
    if (YTestAllocationCount() < 0)
    {
        GTEST_SKIP() << "the sanitizer owns the allocator";
    }
    auto g = PlayedGenerator();
    g->smoothness = 0.2;
    g->Render();
    YCurveWorkerTestJob test;
    const long before = YTestAllocationCount();
    for (uint32_t block = 1; block <= 12; ++block)
    {
        g->transformations.skew = 0.05 * block - 0.3;
        g->transformations.fullSkew = 0.3 - 0.04 * block;
        g->shapePosition = 0.9 * block;
        g->renderNeeded = true;
        if (block == 7)
            test.HoldWorker();
        UpdateAndPlay(*g, block);
        if (block < 7)
            test.Flush();
    }
    EXPECT_EQ(0, YTestAllocationCount() - before);
    test.Release();
}

TEST(YSignalGeneratorBlockUpdateTest, TheCurveWorkerRunsWhilePreparedGeneratorsLive)
{
    const bool before = YSignalGeneratorCurveWorker::IsRunning();
    {
        YSignalGenerator g;
        g.PrepareRendering();
        EXPECT_TRUE(YSignalGeneratorCurveWorker::IsRunning());
        const YSignalGenerator copy(g);
        EXPECT_TRUE(YSignalGeneratorCurveWorker::IsRunning());
    }
    EXPECT_EQ(before, YSignalGeneratorCurveWorker::IsRunning());
    // A job given up while it waits goes back to Idle; one that is not posted cannot be given up.
    Job job;
    job.make = [](int32_t, double, void*) {};
    YSignalGeneratorCurveWorker::Withdraw(job);
    EXPECT_EQ(uint32_t(Job::Idle), job.state.load());
    job.state.store(Job::Pending);
    YSignalGeneratorCurveWorker::Withdraw(job);
    EXPECT_EQ(uint32_t(Job::Idle), job.state.load());
    job.state.store(Job::Working);
    YSignalGeneratorCurveWorker::Withdraw(job);
    EXPECT_EQ(uint32_t(Job::Abandoned), job.state.load());
}
