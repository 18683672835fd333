// Speed of the generalized filter beside a plain biquad: samples per second per channel at 48 kHz.
#include "dsp/filters/YGeneralizedFilter.h"

#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFilterCascade.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using G = YGeneralizedFilter;

static constexpr int32_t YBlock = 256;
static constexpr double YRate = 48000.0;

// White noise at -6 dBFS (uniform, peak 0.5) from the system's generator.
static std::vector<float> YNoise(int32_t count, uint32_t seed)
{
    std::vector<float> x(static_cast<std::size_t>(count));
    for (auto& v : x)
    {
        // A linear congruential step whose unsigned arithmetic wraps modulo 2^32. Bits 16 to 30
        // give a value of 0 to 32767, mapped to -0.5 to 0.5. Seed 1 becomes 2745024, whose upper
        // bits are 41, so the first sample is about -0.4987.
        seed = seed * 214013u + 2531011u;
        v = (float((seed >> 16) & 32767) / 32767.0f - 0.5f);
    }
    return x;
}

// A slow modulation shape 0..1 over the block.
static std::vector<float> YShape(int32_t count)
{
    std::vector<float> s(static_cast<std::size_t>(count));
    // The phase moves 0.01 radian per sample, so a block of 256 covers less than half a cycle: it
    // starts at 0.5, peaks near 1 at sample 157 and ends at about 0.78.
    for (int32_t i = 0; i < count; ++i)
        s[std::size_t(i)] = 0.5f + 0.5f * std::sin(0.01f * float(i));
    return s;
}

// The floor: a plain transposed direct form II biquad with fixed coefficients.
static void BM_PlainBiquadFixed(benchmark::State& state)
{
    YAudioFilters::Filter<double> s;
    s.Set(YAudioFilters::LowPass, 0.0, 1000.0, YRate, 0.7071067811865476);
    const std::vector<float> in = YNoise(YBlock, 1);
    std::vector<float> out(YBlock);
    // The state lives outside the timed loop, so the filter runs on across iterations while the
    // input block stays the same.
    double z1 = 0.0, z2 = 0.0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < YBlock; ++i)
        {
            const double x = in[std::size_t(i)];
            const double y = s.b0 * x + z1;
            // negA1 and negA2 already carry the minus sign, so the feedback is added.
            z1 = s.b1 * x + s.negA1 * y + z2;
            z2 = s.b2 * x + s.negA2 * y;
            out[std::size_t(i)] = static_cast<float>(y);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * YBlock);
}
BENCHMARK(BM_PlainBiquadFixed);

// The fair moving baseline: the same biquad redesigned every `interval` samples from the same
// modulation curve and range as the engine's moving case.
static void BM_PlainBiquadMoving(benchmark::State& state)
{
    const int32_t interval = int32_t(state.range(0));
    YAudioFilters::Filter<double> s;
    const std::vector<float> in = YNoise(YBlock, 1);
    const std::vector<float> shape = YShape(YBlock);
    std::vector<float> out(YBlock);
    double z1 = 0.0, z2 = 0.0;
    // The ends are decimal logarithms of the frequency in Hz: 2.5 is about 316 Hz and 3.8 about
    // 6310 Hz.
    const double start = 2.5, end = 3.8, q = 0.7071067811865476;
    for (auto _ : state)
    {
        for (int32_t first = 0; first < YBlock; first += interval)
        {
            // The curve is read once per segment and the design held until the next. At the first
            // sample the shape is 0.5, giving 10^3.15, about 1413 Hz. The power and the redesign
            // are both inside the timed work.
            const double f = std::pow(10.0, start + (end - start) * double(shape[std::size_t(first)]));
            s.Set(YAudioFilters::LowPass, 0.0, f, YRate, q);
            // Cuts the last segment at the block's end, for an interval that does not divide the
            // block.
            const int32_t last = first + interval < YBlock ? first + interval : YBlock;
            for (int32_t i = first; i < last; ++i)
            {
                const double x = in[std::size_t(i)];
                const double y = s.b0 * x + z1;
                // z1 and z2 are kept when the coefficients change, so each new design carries on
                // from the state the last one left.
                z1 = s.b1 * x + s.negA1 * y + z2;
                z2 = s.b2 * x + s.negA2 * y;
                out[std::size_t(i)] = static_cast<float>(y);
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * YBlock);
}
// One block of 256 samples takes 256, 32 or 4 redesigns.
BENCHMARK(BM_PlainBiquadMoving)->Arg(1)->Arg(8)->Arg(64);

// The engine on one type: range(0) type, range(1) interval, range(2) moving, range(3) channels.
static void BM_Engine(benchmark::State& state)
{
    const int32_t type = int32_t(state.range(0));
    const int32_t interval = int32_t(state.range(1));
    const bool moving = state.range(2) != 0;
    const int32_t channels = int32_t(state.range(3));

    G engine;
    // The engine is prepared for the block length and each channel state for the sample rate
    // before the first Process; neither is part of the timed loop.
    engine.Prepare(YBlock);
    G::FilterHolder holder;
    std::unique_ptr<G::ChannelState[]> states(new G::ChannelState[std::size_t(channels)]);
    for (int32_t c = 0; c < channels; ++c)
        states[std::size_t(c)].Prepare(YRate);
    std::vector<std::vector<float>> in, out;
    std::vector<const float*> inPointers;
    std::vector<float*> outPointers;
    for (int32_t c = 0; c < channels; ++c)
    {
        // A seed per channel gives the two channels different noise.
        in.push_back(YNoise(YBlock, uint32_t(c + 1)));
        out.emplace_back(std::size_t(YBlock), 0.0f);
    }
    for (int32_t c = 0; c < channels; ++c)
    {
        inPointers.push_back(in[std::size_t(c)].data());
        outPointers.push_back(out[std::size_t(c)].data());
    }
    std::vector<float> shape = YShape(YBlock);

    // The context takes raw pointers into the vectors, the states and the holder above, so these
    // must outlive the loop and the vectors must not be resized after this point.
    G::BlockContext context;
    context.Inputs = inPointers.data();
    context.Outputs = outPointers.data();
    context.SampleCount = YBlock;
    context.ChannelCount = channels;
    context.SampleRate = YRate;
    context.ChannelStates = states.get();
    context.FilterType = type;
    context.Holder = &holder;
    context.UpdateInterval = interval;
    context.QMin = 0.05;
    context.QMax = 100.0;
    context.FrequencyCurve = shape.data();
    // Resonance 0.28475 maps to Q 0.7071 (r^4 x 99.95 + 0.05); character 0.5; gain 6 dB.
    context.ResonanceRange = {0.28475, 0.0, 0.28475, 0.0};
    context.GainRange = {6.0, 0.0, 6.0, 0.0};
    context.CharacterRange = {0.5, 0.0, 0.5, 0.0};
    for (auto _ : state)
    {
        if (moving)
        {
            // The frequency settings are written again before each call, so each call is handed
            // the same range.
            context.FrequencyMoving = true;
            context.FrequencyRange = {2.5, 1e-5, 3.8, -1e-5};
        }
        else
            context.FrequencyRange = {3.0, 0.0, 3.0, 0.0};
        engine.Process(context);
        benchmark::DoNotOptimize(outPointers.data());
        benchmark::ClobberMemory();
    }
    // Counts one channel's samples: a two-channel row processes 512 samples per iteration but
    // reports 256, so its rate is per channel pair.
    state.SetItemsProcessed(state.iterations() * YBlock);
    state.SetLabel(std::string(G::GetFilterTypeName(type)));
}

static void YEngineArguments(benchmark::internal::Benchmark* b)
{
    // Twelve types by three intervals, still or moving, on one or two channels: 144 rows.
    for (int64_t type : {1, 4, 10, 42, 52, 57, 60, 68, 85, 97, 113, 117})
        for (int64_t interval : {1, 8, 64})
            for (int64_t moving : {0, 1})
                for (int64_t channels : {1, 2})
                    b->Args({type, interval, moving, channels});
}
BENCHMARK(BM_Engine)->Apply(YEngineArguments)->ArgNames({"type", "interval", "moving", "channels"});

// Two channels in place through LP 12 redesigned at every sample (the frequency following the shape over
// 1.5 ... 4.3), then the stage's 20 Hz high-pass: range(0) 1 offers the high-pass to the call, which runs it
// in the section's loop; 0 runs it after the call.
static void BM_EveryFrameSectionThenHighPass(benchmark::State& state)
{
    const bool offered = state.range(0) != 0;
    G engine;
    engine.Prepare(YBlock);
    G::FilterHolder holder;
    G::ChannelState states[2];
    for (G::ChannelState& s : states)
        s.Prepare(YRate);
    YAudioFilters::FilterCascade pass;
    pass.Design(YAudioFilters::HighPass, 2, 20.0, YRate);
    // Two channels of two sections each, handed over as a flat array of four states with stride 2.
    // Both ways of running the high-pass use these same states.
    YAudioFilters::IIRState passStates[2][2];
    std::vector<float> data[2] = {YNoise(YBlock, 1), YNoise(YBlock, 2)};
    float* channels[2] = {data[0].data(), data[1].data()};
    const std::vector<float> shape = YShape(YBlock);
    std::vector<float> curve(shape);
    for (auto _ : state)
    {
        // A new context for each iteration keeps a FollowingPassRan set by one call from being
        // seen after the next.
        G::BlockContext c;
        // Input and output are the same buffers and are not refilled, so each iteration filters
        // the result of the one before.
        c.Inputs = channels;
        c.Outputs = channels;
        c.SampleCount = YBlock;
        c.ChannelCount = 2;
        c.SampleRate = YRate;
        c.ChannelStates = states;
        c.FilterType = 1;
        c.Holder = &holder;
        c.UpdateInterval = 1;
        // From 10^1.5, about 32 Hz, to 10^4.3, about 20 kHz; the shape's first value of 0.5 gives
        // 10^2.9, about 794 Hz.
        c.FrequencyRange = {1.5, 0.0, 4.3, 0.0};
        c.ResonanceRange = {0.4, 0.0, 0.4, 0.0};
        // Restores the 0 to 1 shape before the call, so that anything written into the curve
        // during the last call does not carry over. The copy is timed in both rows alike.
        curve = shape;
        c.FrequencyCurve = curve.data();
        if (offered)
        {
            c.FollowingPass = &pass;
            c.FollowingStates = passStates[0];
            c.FollowingStride = 2;
        }
        engine.Process(c);
        // Offering the pass does not settle who runs it: the flag tells whether the call did.
        // Testing the flag rather than `offered` makes the high-pass run once per block in either
        // case; running it again would filter the block twice and advance its states twice.
        if (!c.FollowingPassRan)
            pass.ProcessChannels(passStates[0], 2, channels, 2, YBlock, true);
        benchmark::DoNotOptimize(channels[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * YBlock);
}
BENCHMARK(BM_EveryFrameSectionThenHighPass)->Arg(0)->Arg(1);
