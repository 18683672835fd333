// Cost of the blocks after a host parameter change: for every host parameter, the worst of the three
// blocks that follow one change (512 samples at 48 kHz, 10.67 ms of real time), beside the same blocks
// without a change; and blocks of 128 and 512 samples while a parameter ramps from block to block, as a
// host's automation moves it. A 128-sample block lasts 2.67 ms of real time. A host calls a block when the
// one before has been played, so the blocks start a block's duration apart (untimed waits between them),
// as the plug-in's background work sees them in a host; the ramps also run back to back, as an offline
// render calls them, where that work falls to the blocks themselves; and blocks beside a thread that
// writes parameters flat out.
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kLargestBlock = 512;
// The parameters a ramp is timed on besides the quiet baseline (-1): the LFO shape's full skew, skew and
// halve, its smoothness, shape, first step type and first added harmonic, and filter 1's frequency.
constexpr int64_t kRamped[] = {-1, 124, 123, 125, 57, 54, 90, 126, 10};

// A plug-in object behind its facade as a host plays it (48 kHz, stereo with a side-chain, resumed),
// its user data in a temporary folder of its own, and the host's buffers of noise at half its peak.
struct YPlayedEffect
{
    YPlayedEffect()
    {
        made = mkdtemp(folder) != nullptr;
        if (!made)
            return;
        setenv("YQ_USER_DATA_HOME", folder, 1);
        setenv("YQ_GLOBAL_DATA_HOME", folder, 1);
        facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                             YQuandelPluginIdentity());
        if (facade == nullptr)
            return;
        facade->SetSampleRate(kRate);
        facade->SetMaximumBlockSize(kLargestBlock);
        facade->SetChannelCounts(4, 2);
        facade->Resume();
        for (int c = 0; c < 2; ++c)
        {
            in[c] = YTestNoise(kLargestBlock, unsigned(c + 1));
            for (float& v : in[c])
                v *= 0.5f;
            out[c].assign(size_t(kLargestBlock), 0.0f);
            inputs[c] = in[c].data();
            outputs[c] = out[c].data();
        }
        silence.assign(size_t(kLargestBlock), 0.0f);
        inputs[2] = inputs[3] = silence.data();
    }
    ~YPlayedEffect()
    {
        facade.reset();
        if (made)
            std::filesystem::remove_all(folder);
    }
    YPlayedEffect(const YPlayedEffect&) = delete;
    YPlayedEffect& operator=(const YPlayedEffect&) = delete;

    // One host block of `count` samples; its cost in seconds. Paced, it starts no earlier than a block's
    // duration after the last block started, as a host plays it.
    double Block(int32_t count, bool paced = false)
    {
        using Clock = std::chrono::steady_clock;
        // The wait spins, so that the block finds the core and its caches as a block following another
        // does: the time measured is the block's work, not the system's wake-up.
        if (paced)
            while (Clock::now() < due)
            {
            }
        const auto start = Clock::now();
        facade->ProcessBlock(inputs, outputs, count, true);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(outputs[0]);
        benchmark::ClobberMemory();
        due =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(count / kRate));
        return std::chrono::duration<double>(end - start).count();
    }

    std::chrono::steady_clock::time_point due{};
    char folder[32] = "/tmp/yq-bench-XXXXXX";
    bool made = false;
    std::unique_ptr<YEffectPluginFacade> facade;
    std::vector<float> in[2];
    std::vector<float> out[2];
    std::vector<float> silence;
    const float* inputs[16] = {};
    float* outputs[16] = {};
};

// One change of parameter `index` (-1: none) per iteration, between 0.3 and 0.7 of its range, set from
// the host's side between blocks; the time is the worst of the three 512-sample blocks after it (the
// first ramps to the new value, the second renders it, the third takes what the second asked the
// plug-in's background work for), each a block's duration after the one before. A few blocks between
// iterations let any glide or ramp settle.
void BM_BlockAfterParameterChange(benchmark::State& state)
{
    const auto index = int32_t(state.range(0));
    YPlayedEffect played;
    if (played.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    if (index >= played.facade->GetParameterCount())
    {
        state.SkipWithError("no such parameter");
        return;
    }
    for (int k = 0; k < 4; ++k)
        played.Block(kLargestBlock);
    bool high = false;
    std::vector<double> costs;
    costs.reserve(size_t(state.max_iterations));
    for (auto _ : state)
    {
        if (index >= 0)
            played.facade->SetParameter(index, high ? 0.7 : 0.3);
        high = !high;
        const double first = played.Block(kLargestBlock);
        const double second = played.Block(kLargestBlock, true);
        const double third = played.Block(kLargestBlock, true);
        const double cost = std::max({first, second, third});
        costs.push_back(cost);
        state.SetIterationTime(cost);
        for (int k = 0; k < 2; ++k)
            played.Block(kLargestBlock);
    }
    if (index >= 0)
        state.SetLabel(std::string(played.facade->GetParameterName(index).ToUTF8(true).GetData()));
    else
        state.SetLabel("no change");
    // The median leaves out the iterations the system took the thread from.
    std::sort(costs.begin(), costs.end());
    state.counters["median_us"] = costs.empty() ? 0.0 : costs[costs.size() / 2] * 1e6;
    state.counters["worst_us"] = costs.empty() ? 0.0 : costs.back() * 1e6;
}

// Every host parameter, and the baseline without a change.
void YChangeArguments(benchmark::internal::Benchmark* b)
{
    b->Arg(-1);
    for (int32_t index = 0; index < 1060; ++index)
        b->Arg(index);
}

// Parameter `index` (-1: none) ramps from 0.2 to 0.8 and back over 64 blocks of `count` samples, a new
// value set before every block as a host's automation sets it, the blocks paced as a host plays them (1)
// or back to back (0); the time is one block's.
void BM_BlockDuringParameterRamp(benchmark::State& state)
{
    const auto index = int32_t(state.range(0));
    const auto count = int32_t(state.range(1));
    const bool paced = state.range(2) != 0;
    YPlayedEffect played;
    if (played.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    int64_t step = 0;
    double worst = 0.0;
    for (auto _ : state)
    {
        const int64_t phase = step % 128;
        const double position = 0.2 + 0.6 * double(phase < 64 ? phase : 128 - phase) / 64.0;
        if (index >= 0)
            played.facade->SetParameter(index, position);
        ++step;
        const double cost = played.Block(count, paced);
        worst = std::max(worst, cost);
        state.SetIterationTime(cost);
    }
    if (index >= 0)
        state.SetLabel(std::string(played.facade->GetParameterName(index).ToUTF8(true).GetData()));
    else
        state.SetLabel("no ramp");
    state.counters["worst_us"] = worst * 1e6;
}

void YRampArguments(benchmark::internal::Benchmark* b)
{
    for (const int64_t paced : {1, 0})
        for (const int32_t count : {128, 512})
            for (const int64_t index : kRamped)
                b->Args({index, count, paced});
}
// Blocks of 512 samples played as a host plays them while a second thread writes host parameters flat
// out (any of them, any value, one after the other without a pause); the time is one block's, the
// counters the worst block and the blocks that took longer than their 10.67 ms.
void BM_BlocksBesideAParameterWriter(benchmark::State& state)
{
    YPlayedEffect played;
    if (played.facade == nullptr)
    {
        state.SkipWithError("no plug-in object");
        return;
    }
    const int32_t count = played.facade->GetParameterCount();
    std::atomic<bool> stop{false};
    std::thread writer(
        [&]
        {
            unsigned x = 7;
            while (!stop.load(std::memory_order_relaxed))
            {
                x = x * 214013u + 2531011u;
                const int32_t index = int32_t((x >> 8) % unsigned(count));
                x = x * 214013u + 2531011u;
                played.facade->SetParameter(index, double((x >> 16) & 32767) / 32767.0);
            }
        });
    double worst = 0.0;
    int64_t late = 0;
    for (auto _ : state)
    {
        const double cost = played.Block(kLargestBlock, true);
        worst = std::max(worst, cost);
        late += cost > kLargestBlock / kRate ? 1 : 0;
        state.SetIterationTime(cost);
    }
    stop = true;
    writer.join();
    state.counters["worst_us"] = worst * 1e6;
    state.counters["late_blocks"] = double(late);
}
} // namespace

BENCHMARK(BM_BlockAfterParameterChange)
    ->Apply(YChangeArguments)
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlocksBesideAParameterWriter)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockDuringParameterRamp)
    ->Apply(YRampArguments)
    ->UseManualTime()
    ->Iterations(512)
    ->Unit(benchmark::kMicrosecond);
