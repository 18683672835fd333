// Tests of the initialisation lock a block only looks at: a taker waits for a running block, a block
// passes through while another thread holds it, and the block's own takings neither wait nor deadlock.
#include "plugin/YInitializationLock.h"

#include "YFrameTestPlugin.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
// Waits (spinning with yields) until `done` holds.
template <typename TDone>
void WaitUntil(TDone&& done)
{
    while (!done())
        std::this_thread::yield();
}

// A block as the frame runs one: the processing lock, the look, the block's mark.
class BlockOnThisThread
{
public:
    BlockOnThisThread(YLock& processing, YInitializationLock& initialization)
        : m_processing(processing)
        , m_initialization(initialization)
    {
        m_processing.Lock(YTimeoutInfinite);
        m_runs = m_initialization.BlockMayRun();
        if (m_runs)
            m_initialization.EnterBlock();
    }
    ~BlockOnThisThread()
    {
        if (m_runs)
            m_initialization.LeaveBlock();
        m_processing.Unlock();
    }
    bool Runs() const { return m_runs; }

private:
    YLock& m_processing;
    YInitializationLock& m_initialization;
    bool m_runs = false;
};

// The frame's test plug-in, with a call inside its processing.
class HookedPlugin : public YFrameTestPlugin
{
public:
    std::function<void()> hook;
    void Process(float** in, float** out, int32_t n) override
    {
        if (hook)
            hook();
        YFrameTestPlugin::Process(in, out, n);
    }
};
} // namespace

TEST(YInitializationLockTest, TakerWaitsForTheBlockThatFoundTheLockFree)
{
    YLock processing;
    YInitializationLock initialization(processing);
    std::atomic<bool> taken{false};
    std::thread setUp;
    {
        BlockOnThisThread block(processing, initialization);
        ASSERT_TRUE(block.Runs());
        setUp = std::thread(
            [&]
            {
                initialization.Lock(YTimeoutInfinite);
                taken = true;
                initialization.Unlock();
            });
        // The taker has the lock's word but not the lock's use: it waits for this block's end.
        WaitUntil([&] { return !initialization.BlockMayRun(); });
        for (int k = 0; k < 1000; ++k)
            std::this_thread::yield();
        EXPECT_FALSE(taken.load());
    }
    setUp.join();
    EXPECT_TRUE(taken.load());
    EXPECT_TRUE(initialization.BlockMayRun());
}

TEST(YInitializationLockTest, BlockPassesThroughWhileAnotherThreadHoldsIt)
{
    YLock processing;
    YInitializationLock initialization(processing);
    std::atomic<bool> held{false}, release{false};
    std::thread holder(
        [&]
        {
            initialization.Lock(YTimeoutInfinite);
            held = true;
            WaitUntil([&] { return release.load(); });
            initialization.Unlock();
        });
    WaitUntil([&] { return held.load(); });
    {
        BlockOnThisThread block(processing, initialization);
        EXPECT_FALSE(block.Runs());
    }
    // Another thread cannot have it, not even by a try.
    EXPECT_EQ(initialization.Lock(0), 1);
    release = true;
    holder.join();
    // Held by the block's own thread, the block runs (the old recursive taking).
    ASSERT_EQ(initialization.Lock(0), 0);
    {
        BlockOnThisThread block(processing, initialization);
        EXPECT_TRUE(block.Runs());
    }
    initialization.Unlock();
    BlockOnThisThread block(processing, initialization);
    EXPECT_TRUE(block.Runs());
}

TEST(YInitializationLockTest, BlockTakesItAtOnceWhileATakerWaitsForTheBlock)
{
    YLock processing;
    YInitializationLock initialization(processing);
    std::atomic<bool> taken{false};
    std::thread setUp;
    {
        BlockOnThisThread block(processing, initialization);
        setUp = std::thread(
            [&]
            {
                initialization.Lock(YTimeoutInfinite);
                taken = true;
                initialization.Unlock();
            });
        WaitUntil([&] { return !initialization.BlockMayRun(); });
        // Nested takings inside the block (a set-up the block itself makes) return at once.
        ASSERT_EQ(initialization.Lock(YTimeoutInfinite), 0);
        ASSERT_EQ(initialization.Lock(0), 0);
        EXPECT_TRUE(initialization.IsOwnedByCurrentThread());
        initialization.Unlock();
        initialization.Unlock();
        EXPECT_FALSE(taken.load());
    }
    setUp.join();
    EXPECT_TRUE(taken.load());
    EXPECT_FALSE(initialization.IsOwnedByCurrentThread());
}

TEST(YInitializationLockTest, SetUpFromAnotherThreadNeverRunsInsideAPluginBlock)
{
    HookedPlugin plugin;
    plugin.Configure(44100.0, 2, 2);
    std::atomic<bool> inBlock{false}, overlapped{false}, stop{false};
    std::atomic<int> setUps{0}, processed{0};
    plugin.hook = [&]
    {
        ++processed;
        inBlock = true;
        for (int k = 0; k < 50; ++k)
            std::this_thread::yield();
        inBlock = false;
    };
    std::thread setUp(
        [&]
        {
            while (!stop)
            {
                {
                    YLocker initialization(plugin.initializationLock);
                    if (inBlock.load())
                        overlapped = true;
                    ++setUps;
                }
                std::this_thread::yield();
            }
        });
    YHostBuffers in(1, 2, 8, 0.5f), out(1, 2, 8);
    for (int block = 0; block < 2000 || setUps.load() < 100 || processed.load() < 100; ++block)
        plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
    stop = true;
    setUp.join();
    EXPECT_FALSE(overlapped.load());
    EXPECT_GE(processed.load(), 100);
    // Inside the block, the plug-in's own takings of the lock return at once.
    std::atomic<int> nested{-1};
    plugin.hook = [&]
    {
        YTryLocker again(plugin.initializationLock, 0);
        nested = again.IsLocked() ? 1 : 0;
    };
    plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
    EXPECT_EQ(nested.load(), 1);
}
