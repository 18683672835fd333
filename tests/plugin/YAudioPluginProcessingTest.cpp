// Tests of the block entry and frame: replace and add modes, guards, repair, pass-through, limiter,
// oversampling, the bypass fade. The host's tables from block to block have a file of their own
// (YAudioPluginTablesTest.cpp).
#include "YFrameTestPlugin.h"
#include "core/sync/YLock.h"
#include "plugin/YFrameTestSignals.h"

#include <gtest/gtest.h>

#include <pmmintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using YFrameTestSignals::Ramp;

// Holds a lock on another thread for as long as it lives.
class ForeignHolder
{
public:
    // Starts the thread, then waits until that thread has the lock. A block run after this
    // constructor returns is therefore sure to find the lock held by another thread.
    explicit ForeignHolder(YSynchronizer& lock)
        : m_thread(
              [this, &lock]
              {
                  lock.Lock(YTimeoutInfinite);
                  m_held = true;
                  while (!m_release)
                      std::this_thread::yield();
                  // The lock is released on the thread that took it, before that thread ends.
                  lock.Unlock();
              })
    {
        while (!m_held)
            std::this_thread::yield();
    }
    ~ForeignHolder()
    {
        // The flag must be set before the join: the thread spins until it sees it, so joining
        // first would never return.
        m_release = true;
        m_thread.join();
    }

private:
    // Both flags stand before m_thread because members are initialised in the order they are
    // declared. The thread reads and writes them as soon as it starts, so they must exist by then.
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};
} // namespace

// The left input is 0.5 and the right 0.25 over an output of 3. Replacing gives 0.5 and 0.25,
// adding gives 3.5 and 3.25, so one expected value serves both channels: the right is the left
// less 0.25. The comparisons can be exact because the tiny denormal offset is lost in rounding
// next to values of this size.
TEST(YAudioPluginProcessingTest, ReplacingOverwritesAccumulatingAddsAndHostInputsStayUntouched)
{
    struct Case
    {
        bool replace;
        bool processorAdds;
        float expectedLeft; // input 0.5 over an output holding 3
    };
    const Case cases[] = {
        {true, false, 0.5f},
        {true, true, 0.5f},
        {false, false, 3.5f},
        {false, true, 0.5f}, // the processor writes where it was meant to add
    };
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        plugin.processorAdds = c.processorAdds;
        plugin.Configure(44100.0, 2, 2);
        YHostBuffers in(1, 2, 64, 0.5f), out(1, 2, 64, 3.0f);
        in.Channel(0, 1).assign(64, 0.25f);
        plugin.ProcessBlock(in.Table(), out.Table(), 64, c.replace);
        EXPECT_EQ(out.Channel(0, 0)[63], c.expectedLeft) << c.replace << c.processorAdds;
        EXPECT_EQ(out.Channel(0, 1)[0], c.expectedLeft - 0.25f) << c.replace << c.processorAdds;
        EXPECT_EQ(in.Channel(0, 0)[0], 0.5f);
        EXPECT_EQ(in.Channel(0, 1)[63], 0.25f);
    }
}

// The same table goes in as input and output. Doubling shows at once if a sample is read after it
// was overwritten: the last left sample must go from 32 to 64 and the last right one from 131 to
// 262, neither doubled twice nor mixed with the other channel.
TEST(YAudioPluginProcessingTest, InPlaceHostBuffersAreProcessedFromACopy)
{
    YFrameTestPlugin plugin;
    plugin.kind = YFrameTestPlugin::Kind::Gain;
    plugin.Configure(44100.0, 2, 2);
    YHostBuffers io(1, 2, 32);
    Ramp(io.Channel(0, 0), 1.0f);
    Ramp(io.Channel(0, 1), 100.0f);
    plugin.ProcessBlock(io.Table(), io.Table(), 32, true);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(io.Channel(0, 0)[size_t(i)], 2.0f * float(1 + i));
        EXPECT_EQ(io.Channel(0, 1)[size_t(i)], 2.0f * float(100 + i));
    }
}

// The cases put the guard's limit between 100000, which still passes, and a magnitude of 150000,
// which does not; NaN and infinity are silenced too. In the last case the first sample is 0 and
// the second 200000, and the channel passes: later samples do not trigger the guard.
TEST(YAudioPluginProcessingTest, InputGuardSilencesOnlyAChannelWhoseFirstSampleIsBroken)
{
    struct Case
    {
        float first;
        float second;
        bool silenced;
    };
    const Case cases[] = {
        {200000.0f, 1.0f, true}, {-150000.0f, 1.0f, true}, {NAN, 1.0f, true},
        {INFINITY, 1.0f, true},  {100000.0f, 1.0f, false}, {0.0f, 200000.0f, false},
    };
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        plugin.Configure(44100.0, 2, 2);
        YHostBuffers in(1, 2, 16, 0.75f), out(1, 2, 16);
        in.Channel(0, 0)[0] = c.first;
        in.Channel(0, 0)[1] = c.second;
        plugin.ProcessBlock(in.Table(), out.Table(), 16, true);
        if (c.silenced)
        {
            // Silence is compared with a tolerance because a silenced channel may still carry the
            // denormal offset of 1e-15.
            for (float x : out.Channel(0, 0))
                EXPECT_NEAR(x, 0.0f, 1e-12f) << c.first;
        }
        else
        {
            EXPECT_EQ(out.Channel(0, 0)[1], c.second) << c.first;
            EXPECT_EQ(out.Channel(0, 0)[15], 0.75f) << c.first;
        }
        EXPECT_EQ(out.Channel(0, 1)[0], 0.75f) << "the other channel is untouched";
        // NaN is unequal even to itself, so an equality check on the untouched host sample would
        // fail for that case.
        if (!std::isnan(c.first))
        {
            EXPECT_EQ(in.Channel(0, 0)[0], c.first) << "the host's buffer is never written";
        }
    }
}

// With an input of zeros the output of the copying processor is the offset itself. 1e-15 is far
// above the smallest normal float, about 1.2e-38, so the samples that reach the processor are not
// denormal. The host's own buffer must still read exactly 0.
TEST(YAudioPluginProcessingTest, DenormalOffsetIsAddedToTheProcessedCopy)
{
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 2, 2);
    YHostBuffers in(1, 2, 8, 0.0f), out(1, 2, 8);
    plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
    EXPECT_EQ(out.Channel(0, 0)[3], 1e-15f);
    EXPECT_EQ(in.Channel(0, 0)[3], 0.0f);
}

TEST(YAudioPluginProcessingTest, EveryBlockRunsWithDenormalsFlushedWhateverTheThreadHadBefore)
{
    // The first block makes the tables and the next ones keep them; each finds both modes off.
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 2, 2);
    YHostBuffers in(1, 2, 8, 0.5f), out(1, 2, 8);
    // Flush-to-zero acts on results and denormals-are-zero on operands. They are separate bits of
    // the same control register, so both are checked.
    constexpr unsigned kBoth = _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON;
    // The control register belongs to the thread, so the test changes it on a thread of its own
    // and leaves the test runner's setting alone.
    std::thread(
        [&]
        {
            for (int block = 0; block < 3; ++block)
            {
                // Both modes are cleared before each block. Otherwise the bits left set by the
                // first block would hide a later block that failed to set them.
                _mm_setcsr(_mm_getcsr() & ~kBoth);
                plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
                EXPECT_EQ(kBoth, _mm_getcsr() & kBoth) << block;
            }
        })
        .join();
}

// Entries of the pointer table are grouped by bus, eight to a bus, so the side chain's two
// channels are entries 8 and 9. The null right entry of the main bus is fed from the left, while
// the null side-chain entries read as zeros, give or take the offset.
TEST(YAudioPluginProcessingTest, MonoHostFeedsBothChannelsAndAnUnconnectedSideChainReadsZeros)
{
    YFrameTestPlugin plugin(4, 2); // a main and a side-chain input bus
    plugin.Configure(44100.0, 1, 2);
    YHostBuffers in(2, 2, 16, 0.5f), out(1, 2, 16);
    in.pointers[1] = nullptr; // one host input channel
    in.pointers[8] = nullptr; // side-chain not connected
    in.pointers[9] = nullptr;
    plugin.ProcessBlock(in.Table(), out.Table(), 16, true);
    EXPECT_EQ(out.Channel(0, 0)[7], 0.5f);
    EXPECT_EQ(out.Channel(0, 1)[7], 0.5f);
    EXPECT_NEAR(plugin.firstInputSample[8], 0.0f, 1e-12f);
    EXPECT_NEAR(plugin.firstInputSample[9], 0.0f, 1e-12f);
}

// The right buffer is filled with 0.25 so that it can be told from the left's 0.5. In the second
// case the right pointer is valid, yet the host declared one input: the right output must be 0.5,
// which shows that the channel count decides and not the pointer.
TEST(YAudioPluginProcessingTest, AHostWithFewerChannelsIsRepairedWhateverItsTablesHoldBeyondThem)
{
    // A table with every buffer present is left as it is only when the host provides every channel: a
    // mono host's right entry, null or not, is read as the left, and the right output carries it.
    const struct
    {
        int hostInputs;
        bool rightPresent;
        float right;
    } cases[] = {
        {1, false, 0.5f},
        {1, true, 0.5f},
        {2, true, 0.25f},
    };
    for (const auto& test : cases)
    {
        YFrameTestPlugin plugin;
        plugin.Configure(44100.0, test.hostInputs, 2);
        YHostBuffers in(1, 2, 16, 0.5f), out(1, 2, 16);
        std::fill(in.Channel(0, 1).begin(), in.Channel(0, 1).end(), 0.25f);
        if (!test.rightPresent)
            in.pointers[1] = nullptr;
        plugin.ProcessBlock(in.Table(), out.Table(), 16, true);
        EXPECT_EQ(out.Channel(0, 0)[15], 0.5f) << test.hostInputs << " " << test.rightPresent;
        EXPECT_EQ(out.Channel(0, 1)[15], test.right) << test.hostInputs << " " << test.rightPresent;
    }
}

// Two kinds of missing input are run in turn: a table whose entries are null, then no table at
// all. The second output's pointer is null while its buffer still exists, so the 7 it was filled
// with shows that nothing was written there.
TEST(YAudioPluginProcessingTest, HostWithoutInputChannelsAndMissingBuffersReadsSilence)
{
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 0, 2);
    YHostBuffers in(1, 2, 8, 0.5f), out(1, 2, 8, 7.0f);
    in.pointers[0] = nullptr;
    in.pointers[1] = nullptr;
    out.pointers[1] = nullptr;
    plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
    plugin.ProcessBlock(nullptr, out.Table(), 8, true);
    EXPECT_NEAR(out.Channel(0, 0)[7], 0.0f, 1e-12f);
    EXPECT_EQ(out.Channel(0, 1)[0], 7.0f) << "a missing output is written to the discard buffer";
}

// The second call has a valid right output and only the left is null. The whole block is still
// dropped: the processor is not called and the right buffer keeps its 7.
TEST(YAudioPluginProcessingTest, NullOutputArrayOrFirstOutputLeavesEverythingUntouched)
{
    YFrameTestPlugin plugin;
    plugin.Configure(44100.0, 2, 2);
    YHostBuffers in(1, 2, 8, 0.5f), out(1, 2, 8, 7.0f);
    plugin.ProcessBlock(in.Table(), nullptr, 8, true);
    out.pointers[0] = nullptr;
    plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
    EXPECT_EQ(plugin.callCount, 0);
    EXPECT_EQ(out.Channel(0, 1)[0], 7.0f);
}

// The host offers four outputs to a plug-in that fills two. When replacing, outputs 2 and 3 must
// be exactly 0, without the denormal offset; when adding, the host's content of 3 stays.
TEST(YAudioPluginProcessingTest, SurplusHostOutputsAreSilencedWhenReplacingAndKeptWhenAdding)
{
    for (bool replace : {true, false})
    {
        YFrameTestPlugin plugin;
        plugin.Configure(44100.0, 2, 4);
        YHostBuffers in(1, 2, 8, 0.5f), out(1, 4, 8, 3.0f);
        plugin.ProcessBlock(in.Table(), out.Table(), 8, replace);
        EXPECT_EQ(out.Channel(0, 2)[0], replace ? 0.0f : 3.0f);
        EXPECT_EQ(out.Channel(0, 3)[7], replace ? 0.0f : 3.0f);
    }
}

TEST(YAudioPluginProcessingTest, BusyInitialisationLockPassesThroughDelayedByTheLatency)
{
    struct Case
    {
        bool replace;
        float before; // output content before the block
    };
    // Replacing starts from 9 to show that old content is overwritten, adding from 10 to show that
    // it is kept beneath the delayed input.
    for (const Case& c : {Case{true, 9.0f}, Case{false, 10.0f}})
    {
        YFrameTestPlugin plugin;
        plugin.latency = 3;
        plugin.Configure(44100.0, 2, 2);
        ASSERT_EQ(plugin.passThroughDelay, 3);
        // Declared after the plug-in, the holder is destroyed first, so the lock is released while
        // the plug-in that owns it still exists.
        ForeignHolder holder(plugin.initializationLock);
        std::vector<float> seen;
        // Two blocks of four show that the delay carries over from one to the next. The inputs 1 2
        // 3 4 and 5 6 7 8 delayed by 3 come out as 0 0 0 1 and 2 3 4 5; when adding, as 10 10 10
        // 11 and 12 13 14 15.
        for (int block = 0; block < 2; ++block)
        {
            YHostBuffers in(1, 2, 4), out(1, 2, 4, c.before);
            Ramp(in.Channel(0, 0), float(1 + 4 * block));
            plugin.ProcessBlock(in.Table(), out.Table(), 4, c.replace);
            seen.insert(seen.end(), out.Channel(0, 0).begin(), out.Channel(0, 0).end());
        }
        const float base = c.replace ? 0.0f : c.before;
        const std::vector<float> expected = {base,     base,     base,     base + 1,
                                             base + 2, base + 3, base + 4, base + 5};
        EXPECT_EQ(seen, expected) << c.replace;
        EXPECT_EQ(plugin.callCount, 0);
    }
}

// Without inputs there is nothing to pass through, so the 5 in the buffers must give way to exact
// zeros.
TEST(YAudioPluginProcessingTest, GeneratorOutputsSilenceWhileBusy)
{
    YFrameTestPlugin plugin(0, 2);
    plugin.Configure(44100.0, 0, 2);
    ForeignHolder holder(plugin.initializationLock);
    YHostBuffers out(1, 2, 8, 5.0f);
    plugin.ProcessBlock(nullptr, out.Table(), 8, true);
    EXPECT_EQ(out.Channel(0, 0)[0], 0.0f);
    EXPECT_EQ(out.Channel(0, 1)[7], 0.0f);
}

// Both throwing kinds must end the same way, with the exception kept from the caller. The output
// is then the input's 0.5, not the 3 the buffer held before.
TEST(YAudioPluginProcessingTest, AnyProcessingExceptionPassesTheBlockThrough)
{
    for (auto kind : {YFrameTestPlugin::Kind::Throw, YFrameTestPlugin::Kind::ThrowOther})
    {
        YFrameTestPlugin plugin;
        plugin.kind = kind;
        plugin.Configure(44100.0, 2, 2);
        YHostBuffers in(1, 2, 8, 0.5f), out(1, 2, 8, 3.0f);
        plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
        EXPECT_EQ(out.Channel(0, 0)[0], 0.5f);
        EXPECT_EQ(out.Channel(0, 1)[7], 0.5f);
    }
}

// The input of 1.5 lies above the ceiling the next test measures, so an active limiter would
// change it. It must come out unchanged after two zeros, one for each sample of latency.
TEST(YAudioPluginProcessingTest, BypassPassesTheInputDelayedAndTheLimiterDoesNotAct)
{
    YFrameTestPlugin plugin;
    plugin.latency = 2;
    plugin.limiterEnabled = true;
    // Bypassed when processing is prepared: no fade.
    plugin.SetBypass(true);
    plugin.Configure(48000.0, 2, 2);
    YHostBuffers in(1, 2, 6, 1.5f), out(1, 2, 6);
    plugin.ProcessBlock(in.Table(), out.Table(), 6, true);
    const std::vector<float> expected = {0.0f, 0.0f, 1.5f, 1.5f, 1.5f, 1.5f};
    EXPECT_EQ(out.Channel(0, 1), expected);
    EXPECT_EQ(plugin.callCount, 0);
}

// The right channel is checked at its first sample and the left at its last, so the gain must
// already be in place when the block starts and still hold at its end. The tolerance of 1e-7 is
// less than two float steps just below 1.
TEST(YAudioPluginProcessingTest, LimiterSettlesAConstantInputOfOneAtTheCeiling)
{
    for (double rate : {44100.0, 48000.0, 96000.0})
    {
        YFrameTestPlugin plugin;
        plugin.limiterEnabled = true;
        plugin.Configure(rate, 2, 2);
        YHostBuffers in(1, 2, 1024, 1.0f), out(1, 2, 1024);
        plugin.ProcessBlock(in.Table(), out.Table(), 1024, true);
        EXPECT_NEAR(out.Channel(0, 0)[1023], 0.994260074f, 1e-7f) << rate;
        EXPECT_NEAR(out.Channel(0, 1)[0], 0.994260074f, 1e-7f) << rate;
    }
}

TEST(YAudioPluginProcessingTest, OversamplingRunsTheProcessorAtTheProcessingRateAndClampsToTheOutputLimit)
{
    struct Case
    {
        int factor;
        // A negative limit means no clamp.
        double limit;
        float expected; // settled output for a constant 0.5
    };
    const Case cases[] = {
        {2, -1.0, 0.5f}, {2, 0.25, 0.25f}, {4, -1.0, 0.5f}, {1, 0.25, 0.5f}, // no clamp without oversampling
    };
    for (const Case& c : cases)
    {
        YFrameTestPlugin plugin;
        plugin.highQualityUpsampling = false;
        plugin.outputLimit = c.limit;
        plugin.Configure(44100.0, 2, 2, 512);
        plugin.SetUpsamplingFactor(c.factor);
        float last = 0.0f;
        // The plug-in keeps its filter state between these blocks, which gives the oversampler 8 *
        // 512 = 4096 host samples to settle before the last value is compared.
        for (int block = 0; block < 8; ++block)
        {
            YHostBuffers in(1, 2, 512, 0.5f), out(1, 2, 512);
            plugin.ProcessBlock(in.Table(), out.Table(), 512, true);
            last = out.Channel(0, 1)[511];
            // The clamp must hold in each block, also while the filters are still settling. Where
            // no clamp applies, 10 is just a loose bound.
            EXPECT_LE(std::fabs(out.Channel(0, 0)[100]),
                      c.limit >= 0 && c.factor >= 2 ? float(c.limit) : 10.0f);
        }
        EXPECT_NEAR(last, c.expected, 1e-3f) << c.factor << " " << c.limit;
        // One host block reaches the processor as factor times as many samples, for example 4 *
        // 512 = 2048.
        EXPECT_EQ(plugin.calls[0], c.factor * 512);
    }
}

TEST(YAudioPluginProcessingTest, OversampledAccumulatingAddsToTheOutput)
{
    YFrameTestPlugin plugin;
    plugin.highQualityUpsampling = false;
    plugin.Configure(44100.0, 2, 2, 256);
    plugin.SetUpsamplingFactor(2);
    float last = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        // The output is made anew with 1 for each block. If it were kept, each block would add
        // another 0.5 and the expected 1 + 0.5 would not hold.
        YHostBuffers in(1, 2, 256, 0.5f), out(1, 2, 256, 1.0f);
        plugin.ProcessBlock(in.Table(), out.Table(), 256, false);
        last = out.Channel(0, 0)[255];
    }
    EXPECT_NEAR(last, 1.5f, 1e-3f);
}

TEST(YAudioPluginProcessingTest, AFrameReconfiguredWhileBlocksRunIsNeverReadHalfWritten)
{
    // Run under ThreadSanitizer by tools/sanitize.sh. The host changes the set-up on its thread while the
    // main thread re-initialises (as the panic does) and blocks run, some longer than the buffers (in
    // pieces): every value the frame reads is written under the locks a block or a re-initialisation
    // holds, so no block, not even one passing through, sees half of a change.
    struct Case
    {
        const char* name;
        std::function<void(YFrameTestPlugin&, int)> change;
    };
    const Case cases[] = {
        {"channel counts", [](YFrameTestPlugin& p, int i) { p.SetChannelCounts(1 + i % 2, 2); }},
        {"sample rate", [](YFrameTestPlugin& p, int i) { p.SetSampleRate(i % 2 == 0 ? 48000.0 : 44100.0); }},
        {"maximum block size",
         [](YFrameTestPlugin& p, int i) { p.SetMaximumBlockSize(i % 2 == 0 ? 128 : 64); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YFrameTestPlugin plugin;
        plugin.Configure(44100.0, 2, 2, 64);
        std::atomic<bool> stop{false};
        std::thread host(
            [&]
            {
                for (int i = 0; !stop; ++i)
                    c.change(plugin, i);
            });
        std::thread mainThread(
            [&]
            {
                while (!stop)
                    plugin.ReinitializeProcessing();
            });
        YHostBuffers in(1, 2, 200, 0.5f), out(1, 2, 200);
        // Every fourth block has 200 samples. With a maximum of 64 it runs as 64, 64, 64 and 8,
        // with 128 as 128 and 72. The output is not checked here, because the set-up in force
        // depends on how the threads interleave.
        for (int i = 0; i < 1000; ++i)
            plugin.ProcessBlock(in.Table(), out.Table(), i % 4 == 0 ? 200 : 64, true);
        stop = true;
        host.join();
        mainThread.join();
        // With both threads joined, the plug-in is configured again so that the final check starts
        // from a known set-up, whichever change came last.
        plugin.Configure(44100.0, 2, 2, 64);
        plugin.ProcessBlock(in.Table(), out.Table(), 200, true);
        for (int k = 0; k < 2; ++k)
            EXPECT_FLOAT_EQ(out.Channel(0, k)[199], 0.5f) << k;
    }
}

// Ten milliseconds at 48000 Hz are 480 samples, so from offset 100 sample n has the weight (n -
// 99) / 480: 1/480 at 100, 240/480 at 339, 479/480 at 578 and the full 1 at 579.
TEST(YAudioPluginProcessingTest, ABypassChangeFadesOverTenMillisecondsFromItsOffsetInReplacingBlocks)
{
    // Processed silence, an input of 1 passed through: the output is the weight of the passed signal. An
    // accumulating block cannot fade (the host's content is mixed in) and switches at once.
    for (bool replace : {true, false})
    {
        YFrameTestPlugin plugin;
        plugin.kind = YFrameTestPlugin::Kind::Silence;
        plugin.Configure(48000.0, 2, 2);
        YHostBuffers in(1, 2, 1024, 1.0f), out(1, 2, 1024);
        plugin.ScheduleBypass(true, 100);
        plugin.ProcessBlock(in.Table(), out.Table(), 1024, replace);
        const std::vector<float>& y = out.Channel(0, 1);
        if (replace)
        {
            EXPECT_EQ(y[99], 0.0f);
            EXPECT_NEAR(y[100], 1.0f / 480.0f, 1e-6);
            EXPECT_NEAR(y[339], 0.5f, 1e-6);
            EXPECT_NEAR(y[578], 479.0f / 480.0f, 1e-6);
        }
        // An adding block ignores the offset of 100 and is at full weight from sample 0. The
        // output began at 0, so the sum is the passed input itself.
        EXPECT_NEAR(y[replace ? 579 : 0], 1.0f, 1e-6) << replace;
        EXPECT_NEAR(y[1023], 1.0f, 1e-6) << replace;
        // Bypassed, the next block does not run the processing at all.
        const int calls = plugin.callCount;
        plugin.ProcessBlock(in.Table(), out.Table(), 1024, replace);
        EXPECT_EQ(plugin.callCount, calls);
    }
}
