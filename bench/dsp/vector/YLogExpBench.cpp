// Speed of the block logarithms and exponentials the follower's release takes, series, paired and narrow.
#include "dsp/vector/YLogExp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int Block = 256;

using LogForm = void (*)(double*, const float*, double, int32_t);
using ExpForm = void (*)(float*, const double*, double, int32_t);

const LogForm LogForms[] = {&YLogExp::LogOfSum, &YLogExp::LogOfSumPaired, &YLogExp::LogOfSumNarrow};
const ExpForm ExpForms[] = {&YLogExp::ExpBelow, &YLogExp::ExpBelowPaired, &YLogExp::ExpBelowNarrow};
const char* const Names[] = {"series", "paired", "narrow"};

// A block of amplitudes of -60 to 0 dB (argument: the form).
void LogOfSum(benchmark::State& state)
{
    std::vector<float> amplitudes(Block);
    for (int i = 0; i < Block; ++i)
        amplitudes[size_t(i)] = float(std::pow(10.0, -3.0 * ((i * 37) % Block) / Block));
    std::vector<double> logs(Block);
    const LogForm form = LogForms[state.range(0)];
    for (auto _ : state)
    {
        form(logs.data(), amplitudes.data(), 1e-15, Block);
        benchmark::DoNotOptimize(logs.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Block);
    state.SetLabel(Names[state.range(0)]);
}

// A block of the exponents of those amplitudes, every fifth marked as kept.
void ExpBelow(benchmark::State& state)
{
    std::vector<double> exponents(Block);
    for (int i = 0; i < Block; ++i)
        exponents[size_t(i)] = i % 5 == 4 ? 1e300 : -6.9 * ((i * 37) % Block) / Block;
    std::vector<float> levels(Block, 0.5f);
    const ExpForm form = ExpForms[state.range(0)];
    for (auto _ : state)
    {
        form(levels.data(), exponents.data(), 1e299, Block);
        benchmark::DoNotOptimize(levels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Block);
    state.SetLabel(Names[state.range(0)]);
}

// A moving filter's frequency curve (a block of 0 ... 1) to Hz in place, as the generalized filter takes it;
// the curve is put back before each pass.
void ExpOfScaled(benchmark::State& state)
{
    std::vector<float> shape(Block);
    for (int i = 0; i < Block; ++i)
        shape[size_t(i)] = float(0.5 + 0.5 * std::sin(0.05 * i));
    std::vector<float> curve(Block);
    for (auto _ : state)
    {
        std::copy(shape.begin(), shape.end(), curve.begin());
        benchmark::DoNotOptimize(YLogExp::ExpOfScaledPaired(curve.data(), Block, 3.0f, 1.3f, 2.3025851f));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Block);
}
} // namespace

BENCHMARK(LogOfSum)->DenseRange(0, 2);
BENCHMARK(ExpBelow)->DenseRange(0, 2);
BENCHMARK(ExpOfScaled);
