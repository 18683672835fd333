// Cost of a flooded block: 10,000 MIDI events or parameter changes in one 512-sample block, scheduled
// and processed as a host format does, beside the same block without events. A 512-sample block at 48 kHz
// lasts 10.67 ms of real time.
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "product/YQuandelAudioEffectPluginInterface.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kBlock = 512;
constexpr int32_t kEvents = 10000;

// The flood's kinds: none (the quiet baseline), notes struck and released, controllers, host parameters.
enum Kind : int64_t
{
    Quiet = 0,
    Notes = 1,
    Controllers = 2,
    Parameters = 3,
};
const char* const kLabels[] = {"quiet", "10000 notes", "10000 controllers", "10000 parameter changes"};

void BM_FloodedBlock(benchmark::State& state)
{
    const Kind kind = Kind(state.range(0));
    char folder[] = "/tmp/yq-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("YQ_USER_DATA_HOME", folder, 1);
    setenv("YQ_GLOBAL_DATA_HOME", folder, 1);
    {
        auto facade = YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(),
                                                  YQuandelPluginIdentity());
        facade->SetSampleRate(48000.0);
        facade->SetMaximumBlockSize(kBlock);
        facade->SetChannelCounts(4, 2);
        facade->Resume();
        std::vector<float> in(kBlock, 0.25f), left(kBlock), right(kBlock);
        const float* inputs[16] = {in.data(), in.data()};
        float* outputs[16] = {left.data(), right.data()};
        const int32_t parameters = facade->GetParameterCount();
        for (auto _ : state)
        {
            for (int32_t i = 0; kind != Quiet && i < kEvents; ++i)
            {
                const int32_t offset = int32_t(int64_t(i) * kBlock / kEvents);
                if (kind == Parameters)
                {
                    facade->ScheduleParameterChange(offset, i % parameters, (i % 100) / 100.0);
                    continue;
                }
                const uint8_t note[4] = {uint8_t(i % 2 == 0 ? 0x90 : 0x80), uint8_t(36 + (i / 2) % 48), 100,
                                         0};
                const uint8_t controller[4] = {0xB0, uint8_t(1 + i % 100), uint8_t(i % 128), 0};
                facade->ScheduleMIDIEvent(offset, kind == Notes ? note : controller);
            }
            facade->ProcessBlock(inputs, outputs, kBlock, true);
            benchmark::DoNotOptimize(outputs[0]);
            benchmark::ClobberMemory();
        }
    }
    std::filesystem::remove_all(folder);
    state.SetLabel(kLabels[state.range(0)]);
}
} // namespace

BENCHMARK(BM_FloodedBlock)
    ->Arg(Quiet)
    ->Arg(Notes)
    ->Arg(Controllers)
    ->Arg(Parameters)
    ->Unit(benchmark::kMillisecond);
