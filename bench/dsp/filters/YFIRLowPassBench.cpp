// Speed of the 513-tap low-pass by FFT convolution against the same taps applied directly.
#include "dsp/filters/YFIRLowPass.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
std::vector<float> Noise(int n)
{
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    std::vector<float> v(static_cast<size_t>(n));
    for (auto& x : v)
    {
        x = dist(gen);
    }
    return v;
}

// Both benchmarks take their filter from here, so they apply the same 513 taps. The taps are
// designed before the kernel is prepared; the direct form reads only Taps. The cutoff argument is
// 0.49 * 48000 = 23520.
std::unique_ptr<YFIRLowPass<513>> Design()
{
    auto filter = std::make_unique<YFIRLowPass<513>>();
    filter->Design(513, true, 0.49 * 48000, 96000, -1);
    filter->PrepareKernel();
    return filter;
}

void Report(benchmark::State& state, int n)
{
    state.counters["samples/s"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

// The baseline: each output sample is the dot product of the 513 taps with the last 513 inputs, kept
// in a history buffer of the block plus 512 samples; eight lane sums let the compiler vectorise it.
void DirectConvolution513(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto filter = Design();
    auto block = Noise(n);
    std::vector<float> history(static_cast<size_t>(n) + 512, 0.0f), out(static_cast<size_t>(n));
    float reversed[513];
    for (int k = 0; k < 513; ++k)
    {
        // Reversing the taps lets both arrays be walked forwards: the oldest input x[0] meets
        // Taps[512] and the newest, x[512], meets Taps[0].
        reversed[k] = filter->Taps[512 - k];
    }
    for (auto _ : state)
    {
        // Carries the last 512 inputs over as the past of the new block. With n = 64 the source
        // starts at 64 and the ranges overlap, which a forward copy allows because the destination
        // starts first. It must come before the new block overwrites the tail.
        std::copy(history.end() - 512, history.end(), history.begin());
        std::copy(block.begin(), block.end(), history.begin() + 512);
        for (int i = 0; i < n; ++i)
        {
            // The window for output i ends at history[i + 512], which is block[i].
            const float* x = history.data() + i;
            float lanes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
            for (int k = 0; k < 512; k += 8)
            {
                for (int j = 0; j < 8; ++j)
                {
                    lanes[j] += reversed[k + j] * x[k + j];
                }
            }
            // The lanes cover taps 0 to 511 in 64 steps of 8; the 513th product does not fit a
            // group and is added alone.
            out[size_t(i)] = ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) +
                             ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7])) + reversed[512] * x[512];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, n);
}

void FFTConvolution513(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto filter = Design();
    auto block = Noise(n);
    std::vector<float> out(static_cast<size_t>(n));
    YFIRLowPass<513>::ChannelState channel;
    // Clears the channel before the first block; after that its state runs on from iteration to
    // iteration.
    channel.Reset();
    for (auto _ : state)
    {
        filter->Process(channel, block.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, n);
}
} // namespace

// Both forms run at the same block lengths, so their rows pair up by n.
BENCHMARK(DirectConvolution513)->RangeMultiplier(8)->Range(64, 65536);
BENCHMARK(FFTConvolution513)->RangeMultiplier(8)->Range(64, 65536);
