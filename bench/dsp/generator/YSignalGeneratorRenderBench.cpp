// Cost of one render of the signal generator's table, stage by stage: each setting alone on the default
// sine, the settings moving (so that nothing of the last render is reused), and all of them together; as
// a render of the main thread makes it (every curve made in place), and as a host block's update on the
// audio thread makes it once the curve worker has made the curves it asked for the block before.
#include "dsp/generator/YSignalGenerator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace
{
// The settings of a run, by argument; `k` moves them a little from render to render.
const char* const kSettings[] = {"sine",           "shape morph",   "phase",          "skew",
                                 "full skew",      "halve",         "added harmonic", "smoothness",
                                 "custom shape",   "step sequence", "time warp",      "amplitude transfer",
                                 "harmonics mode", "all of them"};
constexpr int64_t kSettingCount = int64_t(sizeof(kSettings) / sizeof(kSettings[0]));

void YApplySetting(YSignalGenerator& g, int64_t setting, int64_t k)
{
    const double d = 0.001 * double(k % 100);
    const bool all = setting == kSettingCount - 1;
    if (setting == 1 || all)
        g.shapePosition = 5.3 + d;
    if (setting == 2 || all)
        g.transformations.phase = 0.2 + d;
    if (setting == 3 || all)
        g.transformations.skew = 0.4 + d;
    if (setting == 4 || all)
        g.transformations.fullSkew = 0.4 + d;
    if (setting == 5 || all)
        g.transformations.halve = 0.3 + d;
    if (setting == 6 || all)
        g.transformations.harmonicWeight[1] = 0.3 + d;
    if (setting == 7 || all)
        g.smoothness = 0.4 + d;
    if (setting == 8 || all)
        g.envelopeDepth = 0.5 + d;
    if (setting == 9 || all)
        g.stepDepth = 0.5 + d;
    if (setting == 10 || all)
        g.transformations.transformEnable = true;
    if (setting == 11 || all)
        g.transformations.amplitudeTransformEnable = true;
    if (setting == 12)
    {
        g.mode = YSignalGenerator::ModeHarmonics;
        g.harmonicity = 0.3 + d;
        g.harmonicsChanged = true;
    }
}

void BM_SignalGeneratorRender(benchmark::State& state)
{
    const int64_t setting = state.range(0);
    auto g = std::make_unique<YSignalGenerator>();
    g->PrepareRendering();
    int64_t k = 0;
    for (auto _ : state)
    {
        YApplySetting(*g, setting, ++k);
        if (g->harmonicsChanged)
            g->ComputeHarmonics();
        g->Render();
        benchmark::DoNotOptimize(g->GetTable());
    }
    state.SetLabel(kSettings[setting]);
}
// The update of host block k after the settings moved, the table played by every block; a millisecond
// between the updates (untimed) leaves the worker the time a host's block gives it.
void BM_SignalGeneratorBlockUpdate(benchmark::State& state)
{
    const int64_t setting = state.range(0);
    auto g = std::make_unique<YSignalGenerator>();
    g->PrepareRendering();
    g->Render();
    int64_t k = 0;
    uint32_t block = 0;
    for (auto _ : state)
    {
        YApplySetting(*g, setting, ++k);
        g->renderNeeded = true;
        g->UpdateInBlock(++block);
        const YSignalGenerator::TableReader played(*g);
        benchmark::DoNotOptimize(played.Get());
        state.PauseTiming();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (std::chrono::steady_clock::now() < until)
        {
        }
        state.ResumeTiming();
    }
    state.SetLabel(kSettings[setting]);
}
} // namespace

BENCHMARK(BM_SignalGeneratorRender)->DenseRange(0, kSettingCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignalGeneratorBlockUpdate)
    ->DenseRange(0, kSettingCount - 1)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
