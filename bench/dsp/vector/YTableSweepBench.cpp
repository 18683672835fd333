// Speed of the oscillator table read over a block: a slow sweep (the LFO's rates, whose reads take their
// entries from one load) and a fast one (gathers), on the LFO's table of 8192 entries.
#include "dsp/vector/YTableSweep.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int32_t kSize = 8192;
constexpr int32_t kBlock = 256;

// One period of a sine and the guard after it.
std::vector<float> SineTable()
{
    std::vector<float> table(kSize + 1);
    for (int32_t i = 0; i <= kSize; ++i)
        table[size_t(i)] = float(std::sin(6.283185307179586 * double(i) / double(kSize)));
    return table;
}

// A block of 256 reads at 48 kHz from phase 0.3 (argument: the rate in Hz), the phase moved on after each.
void TableSweepRead(benchmark::State& state)
{
    const std::vector<float> table = SineTable();
    std::vector<float> out(kBlock);
    const double step = double(state.range(0)) / 48000.0;
    double phase = 0.3;
    for (auto _ : state)
    {
        YTableSweep::Read(out.data(), table.data(), kSize, phase, step, kBlock);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        phase += double(kBlock) * step;
        phase -= std::floor(phase);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// The same block read only at every eighth sample and the last two, as a control updated every eight
// samples reads it (argument: the rate in Hz).
void TableSweepReadEvery(benchmark::State& state)
{
    const std::vector<float> table = SineTable();
    std::vector<float> out(kBlock);
    const double step = double(state.range(0)) / 48000.0;
    double phase = 0.3;
    for (auto _ : state)
    {
        YTableSweep::ReadEvery(out.data(), table.data(), kSize, phase, step, kBlock, 3,
                               int32_t(state.range(1)), true);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        phase += double(kBlock) * step;
        phase -= std::floor(phase);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
} // namespace

BENCHMARK(TableSweepRead)->Arg(4)->Arg(100)->Arg(2000);
BENCHMARK(TableSweepReadEvery)->Args({4, 8})->Args({4, 256})->Args({100, 8})->Args({2000, 8});
