// Tests of the locks around a block: set-up on another thread, holding the initialisation lock, never runs
// while a block runs, and the block's own takings of that lock succeed.
#include "YFrameTestPlugin.h"
#include "core/sync/YLocker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
// The frame's test plug-in with a hook each block runs inside the plug-in's processing.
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

TEST(YAudioPluginBlockLocksTest, SetUpFromAnotherThreadNeverRunsInsideAPluginBlock)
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
    // Inside the block, the plug-in's own takings of the lock (it is recursive) succeed at once.
    std::atomic<int> nested{-1};
    plugin.hook = [&]
    {
        YTryLocker again(plugin.initializationLock, 0);
        nested = again.IsLocked() ? 1 : 0;
    };
    plugin.ProcessBlock(in.Table(), out.Table(), 8, true);
    EXPECT_EQ(nested.load(), 1);
}
