// Speed of the filter section block run against a plain hand-written double biquad loop.
#include "dsp/filters/YFilterCascade.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// The fixed seed gives each benchmark here the same uniform noise in -0.5 to 0.5 for a given n, so
// their rates compare like with like.
std::vector<float> Noise(int n)
{
    std::mt19937 gen(1);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    std::vector<float> v(static_cast<size_t>(n));
    for (auto& x : v)
    {
        x = dist(gen);
    }
    return v;
}

YAudioFilters::Filter<double> LowPassSection()
{
    YAudioFilters::Filter<double> s;
    s.Set(YAudioFilters::LowPass, 0, 1000, 48000, 0.7071);
    return s;
}

void Report(benchmark::State& state, int n)
{
    // The count is samples, not blocks, and kIsRate divides it by the elapsed time: 1000
    // iterations of 64 samples count as 64000.
    state.counters["samples/s"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

// The baseline: the textbook transposed direct form II in double, float in and out.
void BaselineBiquad(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto block = Noise(n);
    const auto s = LowPassSection();
    // The section keeps its feedback coefficients negated; flipping the signs here gives the
    // textbook a1 and a2, which the loop subtracts.
    const double b0 = s.b0, b1 = s.b1, b2 = s.b2, a1 = -s.negA1, a2 = -s.negA2;
    double z1 = 0, z2 = 0;
    for (auto _ : state)
    {
        float* p = block.data();
        for (int i = 0; i < n; ++i)
        {
            const double x = p[i];
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            // z2 must be updated after z1, which still needs its old value.
            z2 = b2 * x - a2 * y;
            p[i] = float(y);
        }
        // Makes the compiler treat the block as read here, so the stores above cannot be dropped.
        benchmark::ClobberMemory();
    }
    Report(state, n);
}

void SectionProcess(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto block = Noise(n);
    const auto s = LowPassSection();
    YAudioFilters::IIRState channel;
    for (auto _ : state)
    {
        // Input and output are the same block, so each pass filters what the last one left, with
        // the state carried on as in the baseline.
        channel.Process(s, block.data(), block.data(), n);
        benchmark::ClobberMemory();
    }
    Report(state, n);
}

void CascadeOfTenSections(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto block = Noise(n);
    YAudioFilters::FilterCascade cascade;
    cascade.Design(YAudioFilters::LowPass, 10, 1000, 48000);
    // One state per section. The reported rate counts a sample once after all ten sections, not
    // once per section.
    YAudioFilters::IIRState channel[10];
    for (auto _ : state)
    {
        cascade.Process(channel, block.data(), block.data(), n);
        benchmark::ClobberMemory();
    }
    Report(state, n);
}
} // namespace

// Steps by powers of 8 and adds the upper end: 64, 512, 4096, 32768 and 65536 samples.
BENCHMARK(BaselineBiquad)->RangeMultiplier(8)->Range(64, 65536);
BENCHMARK(SectionProcess)->RangeMultiplier(8)->Range(64, 65536);
BENCHMARK(CascadeOfTenSections)->RangeMultiplier(8)->Range(64, 65536);
