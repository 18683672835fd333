// Speed of the graph editor's snapping: YQuickSort of 10,000 doubles and 10,000 YFindSortedInterval
// searches over them, beside std::sort and std::upper_bound over the same values (the baseline).
#include "core/containers/YSort.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
// Starts from a fixed seed, so every call returns the same 10,000 values and both benchmarks work
// on identical data.
std::vector<double> Values()
{
    std::vector<double> values(10000);
    uint32_t state = 12345;
    for (double& v : values)
    {
        // Unsigned arithmetic wraps modulo 2^32; the first step turns 12345 into 87628868.
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits and scales them into [0, 1): 87628868 >> 8 is 342300, which
        // gives about 0.0204.
        v = double(state >> 8) / double(1u << 24);
    }
    return values;
}

void SortAndFindIntervals(benchmark::State& state)
{
    const std::vector<double> source = Values();
    for (auto _ : state)
    {
        // Sorting works in place, so each round needs a fresh unsorted copy; both benchmarks pay
        // for it.
        std::vector<double> values = source;
        YQuickSort(values.data(), 0, int(values.size()) - 1,
                   [](double a, double b) { return YCompareSortedValues(a, b); });
        int sum = 0;
        for (double x : source)
            sum += YFindSortedInterval(0, int(values.size()) - 1, values.data(), x);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SortAndFindIntervals);

void StdSortAndUpperBound(benchmark::State& state)
{
    const std::vector<double> source = Values();
    for (auto _ : state)
    {
        std::vector<double> values = source;
        std::sort(values.begin(), values.end());
        long sum = 0;
        // Each x occurs in values, so every index added is between 1 and 10,000.
        for (double x : source)
            sum += std::upper_bound(values.begin(), values.end(), x) - values.begin();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(StdSortAndUpperBound);
} // namespace
