// Tests of the module's life cycle: creation on demand, the live-instance counter, the hand-over entry
// and the exit handler. This file also defines the test program's YCreateModuleInstance.
#include "core/module/YModuleInstance.h"

#include "core/YMemory.h"
#include "core/module/YGlobalResources.h"
#include "core/module/YModule.h"
#include "core/module/detail/YEmbeddedResources.h"
#include "core/sync/YGlobalLock.h"
#include "core/sync/YLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
// What the test program's module reports about itself.
struct ModuleCounters
{
    // The counters are atomic because the thread test creates and deletes modules from several
    // threads.
    std::atomic<int> constructed{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> initialized{0};
    // 0: construct normally; 1: the constructor throws a YException; 2: it throws something else.
    int failure = 0;
    // Print to standard error on destruction (the exit test reads it).
    bool reportDestruction = false;
};

// The module is constructed without arguments, so the tests steer and observe it through this
// global.
ModuleCounters gCounters;

class TestModule : public YModule
{
public:
    // The count rises after the possible throws, so a failed attempt is not counted as
    // constructed.
    TestModule()
    {
        if (gCounters.failure == 1)
            YThrow("The module cannot be made.");
        if (gCounters.failure == 2)
            throw std::runtime_error("broken");
        ++gCounters.constructed;
    }
    // The printed number is the running total, which lets the exit test see the deletion from
    // outside the child process.
    ~TestModule() override
    {
        const int count = ++gCounters.destroyed;
        if (gCounters.reportDestruction)
            std::fprintf(stderr, "module destroyed %d time(s)\n", count);
    }
    // Counts the call, then runs the base initialisation, which the resource and hand-over tests
    // rely on.
    void Initialize() override
    {
        ++gCounters.initialized;
        YModule::Initialize();
    }
};

YString gLastTrace;

// The trace hook is a plain function pointer and cannot capture, so the text goes to a global.
void RecordTrace(const YString& text)
{
    gLastTrace = text;
}

class YModuleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A leftover module must go before the counters are cleared, because its destructor raises
        // the destroyed count.
        YDestroyModuleInstance();
        gCounters.constructed = 0;
        gCounters.destroyed = 0;
        gCounters.initialized = 0;
        gCounters.failure = 0;
    }
    void TearDown() override
    {
        // A test stopped by a failed assertion can leave instances counted. They are drained
        // first, so the next test starts from zero with no module.
        while (YGetLiveInstanceCount() > 0)
            YRemoveLiveInstance();
        YDestroyModuleInstance();
        YRegisterGlobalResources(nullptr, 0);
        gCounters.failure = 0;
    }
};
} // namespace

// Creation on demand ends up here, so the module under test is a TestModule and its counters move.
void YCreateModuleInstance()
{
    YCreateModuleInstanceOf<TestModule>();
}

TEST_F(YModuleInstanceTest, EnsureCreatesAndInitialisesTheModuleOnce)
{
    YEnsureModuleInstance();
    YModule* module = YGetModuleInstance();
    ASSERT_NE(module, nullptr);
    // The second call must find the existing module: the pointer stays the same and both counts
    // stay at 1.
    YEnsureModuleInstance();
    EXPECT_EQ(YGetModuleInstance(), module);
    EXPECT_EQ(gCounters.constructed, 1);
    EXPECT_EQ(gCounters.initialized, 1);
    YDestroyModuleInstance();
    EXPECT_EQ(YGetModuleInstance(), nullptr);
    EXPECT_EQ(gCounters.destroyed, 1);
}

TEST_F(YModuleInstanceTest, LastInstanceDeletesTheModuleAndANewInstanceMakesAFreshOne)
{
    YRegisterGlobalResources(kYEmbeddedResources, kYEmbeddedResourcesSize);
    // Adding the first instance creates the module, with no separate call to ensure it.
    YAddLiveInstance();
    YModule* first = YGetModuleInstance();
    ASSERT_NE(first, nullptr);
    YAddLiveInstance();
    EXPECT_EQ(YGetModuleInstance(), first);
    EXPECT_EQ(YGetLiveInstanceCount(), 2);

    // Going from 2 to 1 keeps the module, and going from 1 to 0 deletes it.
    YRemoveLiveInstance();
    EXPECT_EQ(YGetModuleInstance(), first);
    EXPECT_EQ(gCounters.destroyed, 0);
    YRemoveLiveInstance();
    EXPECT_EQ(YGetModuleInstance(), nullptr);
    EXPECT_EQ(gCounters.destroyed, 1);

    YAddLiveInstance();
    ASSERT_NE(YGetModuleInstance(), nullptr);
    EXPECT_EQ(gCounters.constructed, 2);
    EXPECT_EQ(gCounters.initialized, 2);
    // The fresh module has the embedded resources again.
    EXPECT_EQ(YGetModuleInstance()->Resources.GetResourceCount(), 28);
}

TEST_F(YModuleInstanceTest, FailedConstructionLeavesNoModule)
{
    struct Case
    {
        int failure;
        const char* trace;
    };
    // A YException leaves no trace of its own, while any other exception is traced with the name
    // of the creating function. Neither escapes to the caller.
    const Case cases[] = {{1, ""}, {2, "SYSTEM EXCEPTION! YCreateModuleInstance"}};
    YTraceHook previous = YSetTraceHook(&RecordTrace);
    for (const Case& c : cases)
    {
        // Cleared so that the text of one case cannot satisfy the next.
        gLastTrace = YString();
        gCounters.failure = c.failure;
        YEnsureModuleInstance();
        EXPECT_EQ(YGetModuleInstance(), nullptr) << c.failure;
        EXPECT_EQ(gCounters.initialized, 0) << c.failure;
        EXPECT_EQ(gLastTrace, YString(c.trace)) << c.failure;
    }
    // The hook is shared by the process, so the earlier one is put back.
    YSetTraceHook(previous);
}

TEST_F(YModuleInstanceTest, InstancesOnManyThreadsNeverLoseTheModuleTheyHold)
{
    // Four threads make 1200 add and remove pairs. The count can fall to zero many times, so
    // deletion and creation race with one another.
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::atomic<int> missing{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    YAddLiveInstance();
                    // This thread holds an instance here, so a removal on another thread must not
                    // delete the module.
                    if (YGetModuleInstance() == nullptr)
                        ++missing;
                    YRemoveLiveInstance();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(YGetLiveInstanceCount(), 0);
    EXPECT_EQ(YGetModuleInstance(), nullptr);
    // How many modules are made depends on the scheduling, so the test compares the two totals
    // instead of expecting a number.
    EXPECT_EQ(gCounters.constructed.load(), gCounters.destroyed.load());
}

TEST_F(YModuleInstanceTest, HandOverCopiesTheTableAndLockAndInitialisesOnce)
{
    const YMemoryFunctions saved = YGetMemoryFunctions();
    YMemoryFunctions table = saved;
    // A lambda without captures converts to a function pointer. It marks this table, so the check
    // below can tell the copy from the saved one.
    table.Reserved1 = [] {};
    YLock programLock;
    YDLLInitializeParams params;
    params.Memory = &table;
    params.GlobalLock = &programLock;
    params.Path = "/opt/host/Plugin.so";

    YModule* module = YLibraryDLLInitialize(&params);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Path, YString("/opt/host/Plugin.so"));
    // The name is the file name of the path without its extension.
    EXPECT_EQ(module->Name, YString("Plugin"));
    EXPECT_EQ(YGetMemoryFunctions().Reserved1, table.Reserved1);
    EXPECT_EQ(YGetGlobalLock(), &programLock);

    // A second hand-over replaces the table and lock again but keeps the module as it is.
    YLock otherLock;
    // The lock changes to the new one, but the second path is ignored because the module already
    // exists.
    params.GlobalLock = &otherLock;
    params.Path = "/elsewhere/Other.so";
    EXPECT_EQ(YLibraryDLLInitialize(&params), module);
    EXPECT_EQ(YGetGlobalLock(), &otherLock);
    EXPECT_EQ(module->Path, YString("/opt/host/Plugin.so"));
    EXPECT_EQ(gCounters.initialized, 1);

    // Both locks are locals, so the global pointer must be reset before they go out of scope.
    // TearDown still deletes the module after that.
    YSetGlobalLock(nullptr);
    YGetMemoryFunctions() = saved;
}

TEST_F(YModuleInstanceTest, HandOverReturnsAnExistingModuleUnchanged)
{
    YEnsureModuleInstance();
    YModule* module = YGetModuleInstance();
    ASSERT_NE(module, nullptr);
    // Kept as a copy, so a change to the module's own path would show.
    const YString path = module->Path;
    YDLLInitializeParams params;
    // The table and lock are the program's own, so this hand-over leaves them as they were.
    params.Memory = &YGetMemoryFunctions();
    params.GlobalLock = &YGetOwnGlobalLock();
    params.Path = "/somewhere/else.so";
    EXPECT_EQ(YLibraryDLLInitialize(&params), module);
    EXPECT_EQ(module->Path, path);
    EXPECT_EQ(gCounters.initialized, 1);
    // Null parameters give null even though a module exists.
    EXPECT_EQ(YLibraryDLLInitialize(nullptr), nullptr);
    YSetGlobalLock(nullptr);
}

TEST(YModuleInstanceDeathTest, ProcessExitDeletesALiveModuleWithoutTakingTheLock)
{
    // This style runs the test program afresh for the child, so threads of the parent process do
    // not matter to it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A hang would mean the handler waited for the lock: the alarm ends the child instead.
            alarm(10);
            gCounters.reportDestruction = true;
            YEnsureModuleInstance();
            std::atomic<bool> held{false};
            std::thread holder(
                [&]
                {
                    // The thread takes the lock and never gives it back, so the exit handler runs
                    // while another thread owns it.
                    YGetModuleLock().Lock();
                    held = true;
                    for (;;)
                        pause();
                });
            holder.detach();
            while (!held)
                std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "module destroyed 1 time\\(s\\)");
}
