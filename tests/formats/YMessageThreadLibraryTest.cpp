// Tests of the library's own message thread through the built library, as a host without an editor drives
// it: main-thread work lands without idle calls, and unloading joins the thread and leaves no descriptor
// and no memory behind.
#include "tools/host/YHostSession.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int32_t kLibraryBlock = 512;

// Entries of a folder of /proc/self ("fd", "task"), "." and ".." left out.
int CountEntries(const char* folder)
{
    DIR* directory = opendir(folder);
    if (directory == nullptr)
        return -1;
    int count = 0;
    while (dirent* entry = readdir(directory))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(directory);
    // The listing's own descriptor was open while it was counted.
    return std::string(folder) == "/proc/self/fd" ? count - 1 : count;
}

// Bytes the heap hands out now (small blocks and mapped ones).
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One instance of the built library in one format, driven as a host without an editor drives it: never an
// idle call, never a run loop.
class YLibraryInstance
{
public:
    virtual ~YLibraryInstance() = default;
    // Sets host parameter `index` the way the format's host does and processes one block.
    virtual void SetParameter(int32_t index, double value) = 0;
    virtual double GetParameter(int32_t index) = 0;
    // One block carrying a raw MIDI message at offset 0.
    virtual void ProcessMIDI(uint8_t status, uint8_t data1, uint8_t data2) = 0;

protected:
    YHost::YBlockBuffers m_buffers{kLibraryBlock, 0.0};
};

class YVst2LibraryInstance : public YLibraryInstance
{
public:
    YVst2LibraryInstance()
    {
        std::string error;
        EXPECT_TRUE(m_library.Load(YQ_LIBRARY_PATH, error)) << error;
        EXPECT_TRUE(m_instance.Create(m_library));
        m_instance.Start(48000.0f, kLibraryBlock);
    }
    ~YVst2LibraryInstance() override { m_instance.Close(); }
    void SetParameter(int32_t index, double value) override
    {
        m_instance.effect->setParameter(m_instance.effect, index, float(value));
        m_instance.Process(m_buffers.inputs, m_buffers.outputs, kLibraryBlock, {});
    }
    double GetParameter(int32_t index) override
    {
        return m_instance.effect->getParameter(m_instance.effect, index);
    }
    void ProcessMIDI(uint8_t status, uint8_t data1, uint8_t data2) override
    {
        m_instance.Process(m_buffers.inputs, m_buffers.outputs, kLibraryBlock,
                           {YHost::MakeMidiEvent(0, status, data1, data2)});
    }

private:
    YHost::YVst2Library m_library;
    YHost::YVst2Instance m_instance;
};

class YVst3LibraryInstance : public YLibraryInstance
{
public:
    YVst3LibraryInstance()
    {
        std::string error;
        EXPECT_TRUE(m_module.Load(YQ_LIBRARY_PATH, error)) << error;
        EXPECT_TRUE(m_instance.Create(m_module, error)) << error;
        m_instance.Start(48000.0, kLibraryBlock);
    }
    ~YVst3LibraryInstance() override { m_instance.Destroy(); }
    void SetParameter(int32_t index, double value) override
    {
        YHost::YHostParameterChanges changes;
        changes.Add(Steinberg::Vst::ParamID(index), 0, value);
        m_instance.Process(m_buffers.inputs, 4, m_buffers.outputs, 2, kLibraryBlock, &changes, nullptr,
                           nullptr);
    }
    double GetParameter(int32_t index) override
    {
        return m_instance.controller->getParamNormalized(Steinberg::Vst::ParamID(index));
    }
    // Raw MIDI reaches a VST 3 plug-in as a data event.
    void ProcessMIDI(uint8_t status, uint8_t data1, uint8_t data2) override
    {
        uint8_t bytes[3] = {status, data1, data2};
        YHost::YHostEventList events;
        Steinberg::Vst::Event event{};
        event.type = uint16_t(Steinberg::Vst::EventType::kDataEvent);
        event.data.bytes = bytes;
        event.data.size = 3;
        events.addEvent(event);
        m_instance.Process(m_buffers.inputs, 4, m_buffers.outputs, 2, kLibraryBlock, nullptr, &events,
                           nullptr);
    }

private:
    YHost::YVst3Module m_module;
    YHost::YVst3Instance m_instance;
};

const char* const kLibraryFormats[] = {"VST 2", "VST 3"};

std::unique_ptr<YLibraryInstance> MakeLibraryInstance(int format)
{
    if (format == 0)
        return std::make_unique<YVst2LibraryInstance>();
    return std::make_unique<YVst3LibraryInstance>();
}

// Waits without pumping anything until `done` answers true, at most two seconds (far beyond the 25 ms of
// the module timer: the bound only keeps a broken build from hanging). Answers the milliseconds waited, or
// -1.
int64_t WaitFor(const std::function<bool()>& done)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (done())
            return waited;
        if (waited > 2000)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
} // namespace

TEST(YMessageThreadLibraryTest, AMIDIProgramChangeSelectsAStateWithoutIdleCalls)
{
    for (int format = 0; format < 2; ++format)
    {
        std::unique_ptr<YLibraryInstance> instance = MakeLibraryInstance(format);
        // State A moves away from the initial settings; program 1 selects state B, which holds them.
        const double initial = instance->GetParameter(0);
        const double moved = initial < 0.5 ? 0.9 : 0.1;
        instance->SetParameter(0, moved);
        ASSERT_NEAR(instance->GetParameter(0), moved, 1e-6) << kLibraryFormats[format];
        instance->ProcessMIDI(0xC0, 1, 0);
        const int64_t waited = WaitFor([&] { return std::abs(instance->GetParameter(0) - initial) < 1e-6; });
        EXPECT_GE(waited, 0) << kLibraryFormats[format] << ": state B was never selected";
        RecordProperty(std::string(format == 0 ? "vst2" : "vst3") + "_program_change_ms", int(waited));
    }
}

TEST(YMessageThreadLibraryTest, UnloadingJoinsTheMessageThreadAndLeavesNoDescriptorOrMemory)
{
    // Cycles per format; the 300 when YQ_UNLOAD_CYCLES asks for them (CI keeps the suite short).
    const char* asked = std::getenv("YQ_UNLOAD_CYCLES");
    const int cycles = asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 60;
    for (int format = 0; format < 2; ++format)
    {
        const auto cycle = [&]
        {
            std::unique_ptr<YLibraryInstance> instance = MakeLibraryInstance(format);
            instance->SetParameter(0, 0.25);
        };
        // The thread count is taken while no instance lives: a thread joined by the last warm-up cycle may
        // still be listed for a moment, and a count taken then would never be reached again.
        const int threads = CountEntries("/proc/self/task");
        // The first cycles fill what the process keeps for good (the loader's and the C library's caches).
        for (int k = 0; k < 3; ++k)
            cycle();
        ASSERT_GE(WaitFor([&] { return CountEntries("/proc/self/task") == threads; }), 0)
            << kLibraryFormats[format] << " warm-up: a thread outlives the unload";
        const int descriptors = CountEntries("/proc/self/fd");
        const size_t heap = HeapInUse();
        for (int k = 0; k < cycles; ++k)
        {
            cycle();
            ASSERT_EQ(CountEntries("/proc/self/fd"), descriptors)
                << kLibraryFormats[format] << " cycle " << k;
            // A joined thread leaves the task list when the kernel has reaped it, a moment after the join.
            ASSERT_GE(WaitFor([&] { return CountEntries("/proc/self/task") == threads; }), 0)
                << kLibraryFormats[format] << " cycle " << k << ": a thread outlives the unload";
        }
        const double growth = (double(HeapInUse()) - double(heap)) / cycles;
        RecordProperty(std::string(format == 0 ? "vst2" : "vst3") + "_heap_growth_per_cycle", int(growth));
        EXPECT_LT(growth, 64.0 * 1024.0) << kLibraryFormats[format] << ": heap grows per load and unload";
    }
}

TEST(YMessageThreadLibraryTest, TheMessageThreadRunsOnlyWhileAnInstanceLives)
{
    // While instances live the library runs two threads of its own, however many instances there are:
    // the message thread and the LFO shapes' curve worker.
    constexpr int kLibraryThreads = 2;
    const int threads = CountEntries("/proc/self/task");
    {
        YVst2LibraryInstance first;
        EXPECT_EQ(CountEntries("/proc/self/task"), threads + kLibraryThreads);
        {
            YVst2LibraryInstance second;
            EXPECT_EQ(CountEntries("/proc/self/task"), threads + kLibraryThreads);
        }
        EXPECT_EQ(CountEntries("/proc/self/task"), threads + kLibraryThreads);
    }
    EXPECT_GE(WaitFor([&] { return CountEntries("/proc/self/task") == threads; }), 0);
}
