// Proves that blocks with MIDI, automation, oversampling and the pass-through allocate nothing once prepared.
#include "YFrameTestPlugin.h"
#include "core/events/YEventProcessor.h"
#include "core/sync/YGlobalLock.h"
#include "core/sync/YLock.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Runs prepared plug-ins through blocks under an allocation probe, so that a block which touches
// the heap fails its test. Set-up comes before the probe, and the count is read before
// expectations or clean-up can allocate. The first test varies the processing options through
// CountBlockAllocations. The other two have a second thread hold a lock, first the plug-in's
// initialisation lock and then the global framework lock, with atomic flags making sure that it is
// held before the counted blocks start.
struct BlockCase
{
    int factor;
    bool highQuality;
    int mode;
    bool replace;
    bool limiter;
};

// Prepares a plug-in with a side-chain bus, an interpolated parameter and a latency, runs warm-up
// blocks, then counts the allocations of four blocks with MIDI, automation and events carried over.
long CountBlockAllocations(const BlockCase& c)
{
    const uint8_t noteOn[4] = {0x90, 64, 90, 3};
    const uint8_t noteOff[4] = {0x80, 64, 0, 3};
    const uint8_t pedal[4] = {0xB0, 64, 127, 3};
    YFrameTestPlugin plugin(4, 2);
    auto* parameter = new YTestInterpolatedParameter(0.1);
    plugin.parameter = parameter;
    plugin.AddAutomationAdapter(parameter);
    plugin.FinishAutomationAdapters();
    plugin.latency = 48;
    plugin.highQualityUpsampling = c.highQuality;
    plugin.limiterEnabled = c.limiter;
    plugin.channelModeRequested = c.mode;
    plugin.Configure(48000.0, 4, 2, 512);
    plugin.SetUpsamplingFactor(c.factor);
    YHostBuffers in(2, 2, 512, 0.25f), out(1, 2, 512);
    // The warm-up uses 512 samples, the longest block counted later, so storage that grows on
    // first use is already there.
    for (int block = 0; block < 3; ++block)
        plugin.ProcessBlock(in.Table(), out.Table(), 512, c.replace);

    YAllocationProbe probe;
    for (int block = 0; block < 4; ++block)
    {
        parameter->SetValue(0, false, block % 2 == 0 ? 0.9 : 0.2); // interpolated across the block
        // The offsets come unsorted, so the queue has to order them. The event at 700 lies beyond
        // a 512-sample block and falls due at 700 - 512 = 188 in the next one.
        plugin.ScheduleMIDIEvent(17, noteOn);
        plugin.ScheduleMIDIEvent(0, pedal);
        plugin.ScheduleMIDIEvent(300, noteOff);
        plugin.ScheduleMIDIEvent(700, noteOn); // carried into the next block
        plugin.ScheduleParameterChange(200, 0, 0.5);
        // Lengths alternate between 512 and 448 and stay within the configured maximum.
        plugin.ProcessBlock(in.Table(), out.Table(), 512 - 64 * (block % 2), c.replace);
    }
    const long count = probe.Count();
    // Shows that the events really ran: the notes at 17 and 300 alone make eight over four blocks.
    // Without them a count of zero would prove little.
    EXPECT_GT(plugin.noteCount, 4);
    return count;
}
} // namespace

TEST(YAudioPluginAllocationTest, BlocksWithMIDIAutomationAndOversamplingAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    const BlockCase cases[] = {
        {2, true, YAudioPlugin::ChannelModeMid, true, true},
        {8, true, YAudioPlugin::ChannelModeSide, false, true}, // the long filter
        {2, false, YAudioPlugin::ChannelModeMid, true, true},
        {4, false, YAudioPlugin::ChannelModeMidSide, false, true},
        {1, true, YAudioPlugin::ChannelModeLeft, false, false},
        {1, true, YAudioPlugin::ChannelModeLeftRight, true, true},
    };
    for (const BlockCase& c : cases)
        EXPECT_EQ(CountBlockAllocations(c), 0) << c.factor << " " << c.mode;
}

TEST(YAudioPluginAllocationTest, BusyPassThroughAllocatesNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YFrameTestPlugin plugin;
    plugin.latency = 100;
    plugin.Configure(44100.0, 2, 2, 256);
    plugin.SetUpsamplingFactor(2);
    YHostBuffers in(1, 2, 256, 0.25f), out(1, 2, 256);
    std::atomic<bool> held{false}, release{false};
    std::thread holder(
        [&]
        {
            // The lock is recursive, so it must be held by another thread; held by this one, it
            // would still let the blocks in.
            plugin.initializationLock.Lock(YTimeoutInfinite);
            held = true;
            while (!release)
                std::this_thread::yield();
            plugin.initializationLock.Unlock();
        });
    while (!held)
        std::this_thread::yield();
    YAllocationProbe probe;
    for (bool replace : {true, false, true})
        plugin.ProcessBlock(in.Table(), out.Table(), 256, replace);
    const long count = probe.Count();
    release = true;
    holder.join();
    EXPECT_EQ(count, 0);
    // No call to the plug-in's processing means that all three blocks took the pass-through, the
    // path whose allocations were counted.
    EXPECT_EQ(plugin.callCount, 0);
}

namespace
{
// Raises a panic inside every processed block and records what the main thread does about it.
class YPanickingPlugin : public YFrameTestPlugin
{
public:
    void Process(float** in, float** out, int32_t n) override
    {
        // The base call keeps the usual bookkeeping; the panic then comes from inside the running
        // block.
        YFrameTestPlugin::Process(in, out, n);
        ProcessPanic();
    }
    void SelectProgram(int32_t program) override { programs.push_back(program); }
    void ReinitializeProcessing() override { ++reinitializations; }

    std::vector<int32_t> programs;
    int reinitializations = 0;
};
} // namespace

TEST(YAudioPluginAllocationTest, ProgramChangesAndPanicsNeitherWaitForTheGlobalLockNorAllocate)
{
    const uint8_t programChange[4] = {0xC0, 9, 0, 0};
    const uint8_t laterProgramChange[4] = {0xC0, 11, 0, 0};
    YPanickingPlugin plugin;
    plugin.Configure(44100.0, 2, 2, 256);
    YHostBuffers in(1, 2, 256, 0.25f), out(1, 2, 256);
    plugin.ProcessBlock(in.Table(), out.Table(), 256, true);
    // Delivers what the first block's own panic left pending, so that the records cleared next
    // start empty.
    YEventProcessor::GetGlobal().ProcessEvents();
    plugin.programs.clear();
    plugin.reinitializations = 0;

    // Another thread holds the global framework lock for up to 200 ms; every block must be done while
    // it still holds it.
    std::atomic<bool> held{false}, blocksDone{false}, released{false};
    std::thread holder(
        [&]
        {
            YGetGlobalLock()->Lock(YTimeoutInfinite);
            held = true;
            // The deadline turns a block that waits for the lock into a failed expectation instead
            // of a deadlock.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (!blocksDone && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Set before the unlock, so a block that had to wait for the lock cannot finish with
            // this flag still false.
            released = true;
            YGetGlobalLock()->Unlock();
        });
    while (!held)
        std::this_thread::yield();
    long allocations = -1;
    {
        YAllocationProbe probe;
        for (int block = 0; block < 8; ++block)
        {
            plugin.ScheduleMIDIEvent(0, programChange);        // applied at once
            plugin.ScheduleMIDIEvent(100, laterProgramChange); // applied inside the block
            plugin.ProcessBlock(in.Table(), out.Table(), 256, true);
            plugin.ProcessPanic();
        }
        allocations = probe.Count();
    }
    // Read before blocksDone is set, because that flag lets the holder release the lock.
    const bool finishedWhileHeld = !released;
    blocksDone = true;
    holder.join();
    EXPECT_TRUE(finishedWhileHeld) << "a block waited for the global framework lock";
    // Without a counting allocator the count is compared with itself, so the locking checks still
    // run.
    EXPECT_EQ(allocations, Y_COUNTING_ALLOCATOR ? 0 : allocations);
    EXPECT_TRUE(plugin.programs.empty()) << "nothing runs on the audio thread";
    EXPECT_EQ(plugin.reinitializations, 0);

    YEventProcessor::GetGlobal().ProcessEvents();
    // Eight blocks asked for programs 9 and 11 in turn, yet only the last request is delivered.
    // The panics likewise merge into one re-initialisation.
    EXPECT_EQ(plugin.programs, std::vector<int32_t>{11});
    EXPECT_EQ(plugin.reinitializations, 1);
}
