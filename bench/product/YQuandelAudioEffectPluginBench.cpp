// Speed of the effect (DSP object and plug-in object) beside plain stereo "LP 12" biquads, moving and steady.
#include "product/YQuandelAudioEffectPlugin.h"

#include "dsp/filters/YFilter.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "tests/support/YTestSignals.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

using Q = YQuandelAudioEffectPlugin;

static constexpr int32_t YBlock = 256;
static constexpr double YRate = 48000.0;
static constexpr double YPi = 3.141592653589793;

// White noise at -6 dBFS: the tests' reproducible noise at half its peak.
static std::vector<float> YNoise(int32_t count, unsigned seed)
{
    std::vector<float> x = YTestNoise(count, seed);
    for (float& v : x)
        v *= 0.5f;
    return x;
}

// Two channels of noise and the pointer tables of the inputs and outputs.
struct YStereo
{
    explicit YStereo(int32_t count = YBlock)
        : in{YNoise(count, 1), YNoise(count, 2)}
        , out(2, std::vector<float>(size_t(count)))
    {
        for (int c = 0; c < 2; ++c)
        {
            inputs[c] = in[c].data();
            outputs[c] = out[c].data();
        }
    }
    std::vector<float> in[2];
    std::vector<std::vector<float>> out;
    float* inputs[8] = {};
    float* outputs[8] = {};
};

// One biquad section in transposed direct form II over samples first ... last - 1 of x into y, its
// history z (z1, z2) in double, the input and output in float.
static void YRunBiquad(const YAudioFilters::Filter<double>& s, double z[2], const float* x, float* y,
                       int32_t first, int32_t last)
{
    double z1 = z[0], z2 = z[1];
    for (int32_t i = first; i < last; ++i)
    {
        const double v = x[i];
        const double w = s.b0 * v + z1;
        z1 = s.b1 * v + s.negA1 * w + z2;
        z2 = s.b2 * v + s.negA2 * w;
        y[i] = float(w);
    }
    z[0] = z1;
    z[1] = z2;
}

// The baseline: per channel one "LP 12" biquad, redesigned every `interval` samples from a 4 Hz sine
// moving the cutoff over the same range as the effect's filter, the coefficients shared by both channels.
static void BM_BaselineMovingBiquad(benchmark::State& state)
{
    const int32_t interval = int32_t(state.range(0));
    YStereo io;
    YAudioFilters::Filter<double> s;
    double z[2][2] = {};
    double phase = 0.0;
    const double increment = 4.0 / YRate;
    for (auto _ : state)
    {
        for (int32_t first = 0; first < YBlock; first += interval)
        {
            const double k = 0.5 + 0.5 * std::sin(2.0 * YPi * (phase + increment * first));
            s.Set(YAudioFilters::LowPass, 0.0, std::pow(10.0, 2.5 + 1.3 * k), YRate, 0.7071067811865476);
            const int32_t last = first + interval < YBlock ? first + interval : YBlock;
            for (int c = 0; c < 2; ++c)
                YRunBiquad(s, z[c], io.inputs[c], io.outputs[c], first, last);
        }
        phase += increment * YBlock;
        phase -= std::floor(phase);
        benchmark::DoNotOptimize(io.outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * YBlock);
}
BENCHMARK(BM_BaselineMovingBiquad)->Arg(8)->Arg(1);

// The plain baseline of the defaults: per channel one steady "LP 12" biquad at filter 1's default
// frequency (10^2.90309 Hz, 800 Hz) and resonance (0.4, the Q 0.05 + 99.95 x 0.4^4), designed once, run
// over host blocks of the sizes BM_PluginProcessBlock/0/N takes (the argument).
static void BM_BaselinePlainStereoLowPass12(benchmark::State& state)
{
    const int32_t block = int32_t(state.range(0));
    YStereo io(block);
    YAudioFilters::Filter<double> s;
    const double r2 = 0.4 * 0.4;
    s.Set(YAudioFilters::LowPass, 0.0, std::pow(10.0, 2.9030899869919438), YRate, 99.95 * (r2 * r2) + 0.05);
    double z[2][2] = {};
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            YRunBiquad(s, z[c], io.inputs[c], io.outputs[c], 0, block);
        benchmark::DoNotOptimize(io.outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * block);
}
BENCHMARK(BM_BaselinePlainStereoLowPass12)
    ->Arg(16)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(8192);

// The settings of a run: 0 the defaults; 1 the follower on with both filters on at "Ultra"; 2 the same
// with depth and frequency ranges at 50 %, so that the filters really move; 3 and up are set through the
// host's parameters (YApplyHostSettings).
static void YApplySettings(Q& effect, int64_t settings)
{
    if (settings < 1 || settings > 2)
        return;
    effect.FollowerEnabledFlag() = true;
    effect.FilterEnabledFlag(1) = true;
    const double amount = settings == 2 ? 0.5 : 0.0;
    YPluginParameterDescriptor& depth = effect.GetParameter(Q::FollowerDepth);
    depth.number.value = depth.number.previous = amount;
    for (int32_t f = 0; f < Q::FilterCount; ++f)
    {
        effect.GetParameter(Q::FilterParameter(f, Q::Quality)).enumeration.value = 4;
        YPluginParameterDescriptor& range = effect.GetParameter(Q::FilterParameter(f, Q::FrequencyRange));
        range.number.value = range.number.previous = amount;
    }
    effect.Update();
}

static const char* const YLabels[9] = {"default (baselines: plain LP 12 of the block, moving interval 8)",
                                       "follower, both filters Ultra (baseline: interval 1)",
                                       "the same, moving (baseline: interval 1)",
                                       "follower on, depth 50 %, filter 1 range +50 % (host parameters)",
                                       "both filters Ultra, filter 1 range +50 % (host parameters)",
                                       "filter 1 \"Harmonics linear (swap)\" (host parameters)",
                                       "both filters \"Harmonics linear (swap)\", ranges +50 %, drive and "
                                       "saturation (host parameters)",
                                       "the LFO moving filter 1, range +50 % (host parameters)",
                                       "filter 1 Ultra, range +50 % (host parameters)"};

// A host parameter index and its normalised value.
struct YHostSetting
{
    int32_t index;
    double value;
};

// Settings 3 and up, through the host's normalised parameters as a host sets them (the settings the
// comparisons with other plug-ins take): 3 the follower on (40), its depth at 50 % (41) and filter 1's
// frequency range at +50 % (11), filter 1 at its default quality; 4 filter 2 on (22), both filters at
// "Ultra" (19, 37) and filter 1's range at +50 %; 5 filter 1 on type 60 (20); 6 both filters on type 60
// (20, 38) with their ranges at +50 % (11, 29), their drive (5, 23) and saturation (7, 25) at 50 %; 7 filter
// 1's range at +50 %, so that the LFO moves it; 8 the same with filter 1 at "Ultra". The other settings leave
// the host parameters alone.
static void YApplyHostSettings(YEffectPluginFacade& facade, int64_t settings)
{
    static const std::vector<YHostSetting> rows[] = {
        {{40, 1.0}, {41, 0.5}, {11, 0.75}},
        {{22, 1.0}, {19, 1.0}, {37, 1.0}, {11, 0.75}},
        {{20, 0.51282}},
        {{22, 1.0},
         {20, 0.51282},
         {38, 0.51282},
         {11, 0.75},
         {29, 0.75},
         {5, 0.5},
         {7, 0.5},
         {23, 0.5},
         {25, 0.5}},
        {{11, 0.75}},
        {{19, 1.0}, {11, 0.75}},
    };
    if (settings < 3 || settings > 8)
        return;
    for (const YHostSetting& s : rows[settings - 3])
        facade.SetParameter(s.index, s.value);
}

// The DSP object alone, prepared as the effect base prepares it.
static void BM_EffectProcess(benchmark::State& state)
{
    auto effect = std::make_unique<Q>();
    effect->SetMaximumSubBlock(YBlock);
    effect->PrepareAndUpdate(2, YRate);
    YApplySettings(*effect, state.range(0));
    YStereo io;
    YHostTransport transport;
    for (auto _ : state)
    {
        effect->Process(transport, io.inputs, nullptr, io.outputs, YBlock);
        benchmark::DoNotOptimize(io.outputs[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * YBlock);
    state.SetLabel(YLabels[state.range(0)]);
}
BENCHMARK(BM_EffectProcess)->Arg(0)->Arg(1)->Arg(2);

// The plug-in object's ProcessBlock, as a host format drives it through the product's factory (stereo,
// the side-chain bus inactive), for a setting (first argument) and a host block size (second), with
// `beforeBlock(facade, block number)` called ahead of each block. Its data folders are a temporary
// folder, never the real home.
template <class TBeforeBlock>
static void YRunPluginBlocks(benchmark::State& state, TBeforeBlock beforeBlock, bool streaming = false)
{
    const int32_t block = int32_t(state.range(1));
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
        facade->SetSampleRate(YRate);
        facade->SetMaximumBlockSize(block);
        facade->SetChannelCounts(4, 2);
        facade->Resume();
        YApplySettings(*dynamic_cast<Q*>(facade->GetPlugin().Effect), state.range(0));
        YApplyHostSettings(*facade, state.range(0));
        // Streaming, the blocks step through a second of noise, so that what depends on the signal (the
        // follower's attacks and releases) meets new samples in every block, as with a host's audio.
        const int32_t length = streaming ? int32_t(YRate) / block * block : block;
        YStereo io(length);
        const float* inputs[16] = {io.inputs[0], io.inputs[1]};
        int64_t blocks = 0;
        int32_t at = 0;
        for (auto _ : state)
        {
            beforeBlock(*facade, blocks++);
            if (streaming)
            {
                inputs[0] = io.inputs[0] + at;
                inputs[1] = io.inputs[1] + at;
                at = at + block < length ? at + block : 0;
            }
            facade->ProcessBlock(inputs, io.outputs, block, true);
            benchmark::DoNotOptimize(io.outputs[0]);
            benchmark::ClobberMemory();
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * block);
    state.SetLabel(YLabels[state.range(0)]);
}

// The block sizes 16 ... 8192 at the defaults give the cost of a call and of a sample by a straight-line
// fit of the times per call.
static void BM_PluginProcessBlock(benchmark::State& state)
{
    YRunPluginBlocks(state, [](YEffectPluginFacade&, int64_t) {});
}
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{0, 1, 2}, {64, 256, 1024}});
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{0}, {16, 32, 128, 2048, 8192}});
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{3}, {16, 64, 256, 1024}});
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{4, 5, 6}, {16, 256}});
// The settings that move a filter over the host's block sizes, so that a sample's cost at a long block can
// be read beside a short one's.
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{3, 4, 6, 7, 8}, {32, 512, 768, 4096}});
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{7, 8}, {16, 64, 256, 1024}});
BENCHMARK(BM_PluginProcessBlock)->ArgsProduct({{4, 6}, {64, 1024}});

// The moving settings with the input streaming through a second of noise (see YRunPluginBlocks).
static void BM_PluginProcessBlockStreaming(benchmark::State& state)
{
    YRunPluginBlocks(
        state, [](YEffectPluginFacade&, int64_t) {}, true);
}
BENCHMARK(BM_PluginProcessBlockStreaming)->ArgsProduct({{3, 7}, {32, 64, 256}});

// The same with the host automating one interpolated parameter (48, the LFO's phase difference) to a new
// value before every block, so that each block ramps it.
static void BM_PluginProcessBlockAutomated(benchmark::State& state)
{
    YRunPluginBlocks(state, [](YEffectPluginFacade& facade, int64_t block)
                     { facade.SetParameter(48, (block & 1) != 0 ? 0.6 : 0.4); });
}
BENCHMARK(BM_PluginProcessBlockAutomated)->ArgsProduct({{0}, {64, 256, 1024}});
