// Speed of the oversampler's round trip (up, pass-through, down) at x2 and x4, per host sample.
#include "dsp/YOversampler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// Arguments: host block length, factor, high quality (1) or IIR (0).
void OversamplerRoundTrip(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int factor = int(state.range(1));
    const bool highQuality = state.range(2) != 0;
    auto oversampler = std::make_unique<YOversampler>();
    oversampler->Configure(factor, highQuality, 48000);
    YOversampler::ChannelState channel;
    oversampler->PrepareChannel(channel, n);
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    std::vector<float> block(static_cast<size_t>(n));
    for (auto& x : block)
    {
        x = dist(gen);
    }
    for (auto _ : state)
    {
        oversampler->Upsample(channel, block.data(), n);
        std::copy(channel.UpsampledInput.begin(), channel.UpsampledInput.end(),
                  channel.OversampledOutput.begin());
        oversampler->Downsample(channel, block.data(), n, false);
        benchmark::ClobberMemory();
    }
    state.counters["samples/s"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(OversamplerRoundTrip)
    ->ArgNames({"n", "factor", "hq"})
    ->ArgsProduct({{64, 512, 4096}, {2, 4}, {1, 0}});
