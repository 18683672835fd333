// Tests of the generalized filter's sample-loop kernels against the plain reference loop.
#include "dsp/filters/YFilterKernels.h"

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using G = YGeneralizedFilter;

namespace
{
// Logs every call the kernels make and answers with an output that depends on the channel's history
// and on the last parameters, so that any difference of order or value shows in the samples.
class RecordingFilter final : public G::FilterBase
{
public:
    struct Update
    {
        G::Parameters Params;
        int64_t SamplesBefore;
    };

    void SetParameters(const G::Parameters& p) override
    {
        Updates.push_back({p, Samples});
        Last = p;
    }
    void PrepareChannel(G::ChannelState& state) override
    {
        ++Prepares;
        state.Sections[0].Delays[1] += 1.0;
    }
    float ProcessSample(G::ChannelState& state, float x) override { return ProcessSampleClamped(state, x); }
    float ProcessSampleClamped(G::ChannelState& state, float x) override
    {
        ++Samples;
        double* d = state.Sections[0].Delays;
        const double y = x * 0.5 + d[0] * 0.25 + d[1] * 1e-3 + Last.Frequency * 1e-5 + Last.Resonance * 1e-3 +
                         Last.Gain * 1e-2 + Last.Character * 0.1 + Last.SampleRate * 1e-7;
        d[0] = y;
        return static_cast<float>(y);
    }
    void ProcessBlock(G::ChannelState&, const float*, float*, int32_t) override {}

    std::vector<Update> Updates;
    int64_t Samples = 0;
    int64_t Prepares = 0;
    G::Parameters Last;
};

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameParams(const G::Parameters& a, const G::Parameters& b)
{
    return SameBits(a.Frequency, b.Frequency) && SameBits(a.SampleRate, b.SampleRate) &&
           SameBits(a.Resonance, b.Resonance) && SameBits(a.Gain, b.Gain) &&
           SameBits(a.Character, b.Character);
}

// Which object the sample loop drives: the recording filter (virtual calls), one biquad section, a
// cascade, a series of peaks or three faded cascades of twelve sections (the inlined families).
enum class Subject
{
    Recorder,
    BiQuad,
    Cascade,
    Peaks,
    Fades,
};

// One side of a comparison: filter, channel states and outputs, driven block by block.
class Side
{
public:
    Side(Subject subject, int32_t channels, int32_t maxSamples, uint32_t counter)
        : Channels(channels)
        , States(new G::ChannelState[channels > 0 ? channels : 1])
    {
        if (subject == Subject::Recorder)
        {
            Holder.Filter = &Recorder;
            Holder.Type = 85; // a type whose objects take virtual calls
        }
        else
            G::CreateFilter(Holder, subject == Subject::BiQuad    ? 1
                                    : subject == Subject::Cascade ? 4
                                    : subject == Subject::Peaks   ? 60
                                                                  : 52);
        States[0].CoefficientCounter = counter;
        for (int32_t c = 0; c < channels; ++c)
            Outputs.emplace_back(std::size_t(maxSamples), 0.0f);
        for (auto& o : Outputs)
            OutputPointers.push_back(o.data());
    }
    ~Side()
    {
        if (Holder.Filter == &Recorder)
            Holder.Filter = nullptr;
    }

    RecordingFilter Recorder;
    G::FilterHolder Holder;
    int32_t Channels;
    std::unique_ptr<G::ChannelState[]> States;
    std::vector<std::vector<float>> Outputs;
    std::vector<float*> OutputPointers;
};

struct Inputs
{
    std::vector<std::vector<float>> Samples;
    std::vector<const float*> Pointers;
    std::vector<float> Curves[4];
};

// Builds the context of one block as Process would hand it to a kernel.
G::BlockContext MakeContext(Side& run, const Inputs& in, int32_t count, bool ramped, int32_t mask,
                            int32_t interval, const G::Parameters& constants)
{
    G::BlockContext c;
    c.Inputs = in.Pointers.data();
    c.Outputs = run.OutputPointers.data();
    c.SampleCount = count;
    c.ChannelCount = run.Channels;
    c.SampleRate = 48000.0;
    c.ChannelStates = run.States.get();
    c.FilterType = run.Holder.Type;
    c.Holder = &run.Holder;
    c.UpdateInterval = interval;
    c.FrequencyConstant = (mask & 1) != 0;
    c.ResonanceConstant = (mask & 2) != 0;
    c.GainConstant = (mask & 4) != 0;
    c.CharacterConstant = (mask & 8) != 0;
    c.FrequencyMoving = ramped && !c.FrequencyConstant;
    c.ResonanceMoving = ramped && !c.ResonanceConstant;
    c.GainMoving = ramped && !c.GainConstant;
    c.CharacterMoving = ramped && !c.CharacterConstant;
    c.FrequencyRange = {2.5, 1.5e-3, 3.6, -2.5e-3};
    c.ResonanceRange = {0.3, 1e-3, 0.55, 1e-4};
    c.GainRange = {-6.0, 0.01, 9.0, -0.02};
    c.CharacterRange = {0.1, 2e-3, 0.8, -1e-3};
    c.QMin = 0.05;
    c.QMax = 100.0;
    c.FrequencyCurve = const_cast<float*>(in.Curves[0].data());
    c.ResonanceCurve = const_cast<float*>(in.Curves[1].data());
    c.GainCurve = const_cast<float*>(in.Curves[2].data());
    c.CharacterCurve = const_cast<float*>(in.Curves[3].data());
    c.Params = constants;
    return c;
}

Inputs MakeInputs(int32_t channels, int32_t count, bool ramped, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Inputs in;
    for (int32_t c = 0; c < channels; ++c)
    {
        std::vector<float> x(static_cast<std::size_t>(count), 0.0f);
        for (auto& v : x)
            v = unit(random) - 0.5f;
        in.Samples.push_back(std::move(x));
    }
    for (auto& s : in.Samples)
        in.Pointers.push_back(s.data());
    // Steady curves hold final values (Hz, Q, dB, character); ramped curves are 0..1 shapes.
    const float low[4] = {200.0f, 0.5f, -6.0f, 0.0f};
    const float high[4] = {6000.0f, 4.0f, 6.0f, 1.0f};
    for (int k = 0; k < 4; ++k)
    {
        in.Curves[k].resize(std::size_t(count));
        for (auto& v : in.Curves[k])
            v = ramped ? unit(random) : low[k] + (high[k] - low[k]) * unit(random);
    }
    return in;
}
} // namespace

// Every generated kernel (path x constant flags x channel case x interval case), driven through the
// dispatchers for each kernel family, against the reference loop: outputs, parameters, coefficient
// counter and the sequence of calls must agree bit for bit over several blocks.
TEST(YFilterKernelsTest, EveryKernelMatchesTheReferenceBitForBit)
{
    const int32_t channelCounts[] = {2, 1, 3, 0};
    const int32_t intervals[] = {1, 2, 4, 8, 16, 32, 3, 64};
    const int32_t blocks[] = {37, 100, 1, 64};
    const uint32_t counters[] = {0u, 5u, 0xFFFFFFF0u};
    const Subject subjects[] = {Subject::Recorder, Subject::BiQuad, Subject::Cascade, Subject::Peaks,
                                Subject::Fades};
    const G::Parameters constants{1500.0, 48000.0, 0.9, 3.0, 0.3};
    uint32_t seed = 20240611;
    int32_t combinations = 0;
    for (bool ramped : {false, true})
        for (int32_t mask = 0; mask < 16; ++mask)
            for (int32_t channels : channelCounts)
                for (int32_t interval : intervals)
                    for (Subject subject : subjects)
                    {
                        const uint32_t counter = counters[(mask + interval) % 3];
                        Side kernel(subject, channels, 100, counter);
                        Side reference(subject, channels, 100, counter);
                        for (int32_t count : blocks)
                        {
                            const Inputs in = MakeInputs(channels, count, ramped, ++seed);
                            G::BlockContext a =
                                MakeContext(kernel, in, count, ramped, mask, interval, constants);
                            G::BlockContext b =
                                MakeContext(reference, in, count, ramped, mask, interval, constants);
                            if (ramped)
                                G::ProcessRamped(a);
                            else
                                G::ProcessSteady(a);
                            YFilterKernelReference(b, ramped);
                            SCOPED_TRACE(testing::Message()
                                         << "seed " << seed << " ramped " << ramped << " mask " << mask
                                         << " channels " << channels << " interval " << interval
                                         << " subject " << int(subject) << " block " << count);
                            ASSERT_TRUE(SameParams(a.Params, b.Params));
                            ASSERT_EQ(kernel.States[0].CoefficientCounter,
                                      reference.States[0].CoefficientCounter);
                            for (int32_t c = 0; c < channels; ++c)
                                ASSERT_EQ(0,
                                          std::memcmp(kernel.Outputs[c].data(), reference.Outputs[c].data(),
                                                      sizeof(float) * std::size_t(count)))
                                    << "channel " << c;
                            // The ranges of the context are only read.
                            ASSERT_EQ(a.FrequencyRange.Start, 2.5);
                            ASSERT_EQ(a.GainRange.End, 9.0);
                        }
                        ASSERT_EQ(kernel.Recorder.Updates.size(), reference.Recorder.Updates.size());
                        for (std::size_t u = 0; u < kernel.Recorder.Updates.size(); ++u)
                        {
                            ASSERT_TRUE(SameParams(kernel.Recorder.Updates[u].Params,
                                                   reference.Recorder.Updates[u].Params));
                            ASSERT_EQ(kernel.Recorder.Updates[u].SamplesBefore,
                                      reference.Recorder.Updates[u].SamplesBefore);
                        }
                        ASSERT_EQ(kernel.Recorder.Prepares, reference.Recorder.Prepares);
                        // The faded cascades fill every lane of the widest pipeline.
                        if (subject == Subject::Fades)
                        {
                            ASSERT_EQ(static_cast<G::Filter_Multi*>(kernel.Holder.Filter)->SectionCount, 12);
                        }
                        ++combinations;
                    }
    EXPECT_EQ(combinations, 2 * 16 * 4 * 8 * 5);
}

namespace
{
// Runs blocks of one channel through the recording filter and reports at which running sample
// positions SetParameters came.
struct Schedule
{
    Side R{Subject::Recorder, 1, 256, 0};
    std::vector<float> Zeros = std::vector<float>(256, 0.0f);
    const float* In[1] = {Zeros.data()};

    G::BlockContext Block(int32_t count, int32_t interval)
    {
        G::BlockContext c;
        c.Inputs = In;
        c.Outputs = R.OutputPointers.data();
        c.SampleCount = count;
        c.ChannelCount = 1;
        c.SampleRate = 44100.0;
        c.ChannelStates = R.States.get();
        c.Holder = &R.Holder;
        c.UpdateInterval = interval;
        c.FrequencyConstant = c.ResonanceConstant = c.GainConstant = c.CharacterConstant = true;
        return c;
    }
    std::vector<int64_t> UpdatePositions() const
    {
        std::vector<int64_t> at;
        for (const auto& u : R.Recorder.Updates)
            at.push_back(u.SamplesBefore);
        return at;
    }
};
} // namespace

TEST(YFilterKernelsTest, ABiquadFollowingItsCurveOverManyStretchesMatchesTheReference)
{
    // Blocks long enough for the section whose frequency alone moves to design more than one stretch of
    // updates, one whose count wraps inside it, on one and two channels and at updates every 1, 2, 3 and
    // 4 samples: the section's histories and the last design carry from stretch to stretch and block to
    // block bit for bit as in the reference loop. At sample Odd the curve holds OddHz: a negative
    // frequency (an angle outside the quick sine's range) hands the rest of the block from the loop that
    // designs and runs together to the designs a stretch at a time, one above Nyquist is held there; a
    // block length that is no multiple of four leaves a rest to the stretches too.
    struct Case
    {
        int32_t Channels, Interval;
        uint32_t Counter;
        int32_t Block, Odd;
        float OddHz;
    };
    const Case cases[] = {{2, 2, 0u, 500, -1, 0.0f},          {2, 3, 5u, 500, -1, 0.0f},
                          {1, 4, 1u, 500, -1, 0.0f},          {2, 3, 0xFFFFFF40u, 500, -1, 0.0f},
                          {1, 2, 0xFFFFFF01u, 500, -1, 0.0f}, {2, 1, 0u, 500, -1, 0.0f},
                          {2, 1, 7u, 333, -1, 0.0f},          {1, 1, 0u, 333, -1, 0.0f},
                          {2, 1, 0u, 500, 70, -300.0f},       {2, 1, 0u, 256, 0, -300.0f},
                          {2, 1, 0u, 300, 299, -300.0f},      {2, 1, 0u, 300, 131, 30000.0f}};
    const G::Parameters constants{1500.0, 48000.0, 0.9, 3.0, 0.3};
    uint32_t seed = 20261219;
    for (const Case& k : cases)
    {
        const int32_t kBlock = k.Block;
        Side kernel(Subject::BiQuad, k.Channels, kBlock, k.Counter);
        Side reference(Subject::BiQuad, k.Channels, kBlock, k.Counter);
        for (int32_t block = 0; block < 3; ++block)
        {
            Inputs in = MakeInputs(k.Channels, kBlock, false, ++seed);
            if (k.Odd >= 0)
                in.Curves[0][std::size_t(k.Odd)] = k.OddHz * float(block + 1);
            G::BlockContext a = MakeContext(kernel, in, kBlock, false, 14, k.Interval, constants);
            G::BlockContext b = MakeContext(reference, in, kBlock, false, 14, k.Interval, constants);
            G::ProcessSteady(a);
            YFilterKernelReference(b, false);
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << " channels " << k.Channels << " interval " << k.Interval
                         << " length " << kBlock << " odd " << k.Odd << " block " << block);
            ASSERT_TRUE(SameParams(a.Params, b.Params));
            ASSERT_EQ(kernel.States[0].CoefficientCounter, reference.States[0].CoefficientCounter);
            for (int32_t c = 0; c < k.Channels; ++c)
            {
                ASSERT_EQ(0, std::memcmp(kernel.Outputs[c].data(), reference.Outputs[c].data(),
                                         sizeof(float) * std::size_t(kBlock)))
                    << "channel " << c;
                ASSERT_TRUE(SameBits(kernel.States[c].Sections[0].Delays[0],
                                     reference.States[c].Sections[0].Delays[0]));
                ASSERT_TRUE(SameBits(kernel.States[c].Sections[0].Delays[2],
                                     reference.States[c].Sections[0].Delays[2]));
            }
        }
    }
}

TEST(YFilterKernelsTest, UpdateGridIsCountedAcrossBlocks)
{
    Schedule s;
    G::BlockContext first = s.Block(100, 16);
    G::ProcessSteady(first);
    EXPECT_EQ(s.R.States[0].CoefficientCounter, 100u);
    G::BlockContext second = s.Block(100, 16);
    G::ProcessSteady(second);
    EXPECT_EQ(s.R.States[0].CoefficientCounter, 200u);
    // First block: samples 0, 16, ... 96; second block: its samples 12, 28, ... 92.
    const std::vector<int64_t> expected = {0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192};
    EXPECT_EQ(s.UpdatePositions(), expected);
}

TEST(YFilterKernelsTest, OnlyThePowersOfTwoUpTo32HaveAnIntervalCaseOfTheirOwn)
{
    const int32_t cases[][2] = {{1, 0},  {2, 1},  {4, 2},  {8, 3},  {16, 4}, {32, 5},        {3, 6},
                                {6, 6},  {12, 6}, {48, 6}, {64, 6}, {0, 6},  {-8, 6},        {-1, 6},
                                {33, 6}, {31, 6}, {24, 6}, {7, 6},  {5, 6},  {INT32_MIN, 6}, {1024, 6}};
    for (const auto& k : cases)
        EXPECT_EQ(YFilterKernels::IntervalCase(k[0]), k[1]) << "interval " << k[0];
}

TEST(YFilterKernelsTest, IntervalCasesUpdateOnTheirGrid)
{
    struct Case
    {
        int32_t Interval;
        uint32_t Counter;
        std::vector<int64_t> Updates; // sample positions in a block of 10
        uint32_t CounterAfter;
    };
    const Case cases[] = {
        {1, 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 7}, // every sample; the counter keeps its value
        {3, 0, {0, 3, 6, 9}, 10},                  // general interval: every third sample
        {3, 2, {1, 4, 7}, 12},                     // ... of the running count
        {64, 60, {4}, 70},                         // the effect's Lowest quality
        {4, 0xFFFFFFFEu, {2, 6}, 8},               // the count wraps as an unsigned value
        {3, 0xFFFFFFFEu, {1, 2, 5, 8}, 8},         // 0xFFFFFFFF and 0 are both multiples of 3
    };
    for (const Case& k : cases)
    {
        Schedule s;
        s.R.States[0].CoefficientCounter = k.Counter;
        G::BlockContext c = s.Block(10, k.Interval);
        G::ProcessSteady(c);
        EXPECT_EQ(s.UpdatePositions(), k.Updates) << "interval " << k.Interval << " counter " << k.Counter;
        EXPECT_EQ(s.R.States[0].CoefficientCounter, k.CounterAfter) << "interval " << k.Interval;
    }
}

TEST(YFilterKernelsTest, EmptyBlockWritesOnlyTheSampleRate)
{
    Schedule s;
    s.R.States[0].CoefficientCounter = 9;
    G::BlockContext c = s.Block(0, 8);
    c.Params.SampleRate = 1.0;
    G::ProcessSteady(c);
    EXPECT_EQ(c.Params.SampleRate, 44100.0);
    EXPECT_TRUE(s.R.Recorder.Updates.empty());
    EXPECT_EQ(s.R.States[0].CoefficientCounter, 9u);
}

TEST(YFilterKernelsTest, NoChannelsStillUpdatesAndCounts)
{
    Schedule s;
    G::BlockContext c = s.Block(20, 8);
    c.ChannelCount = 0;
    G::ProcessSteady(c);
    EXPECT_EQ(s.R.Recorder.Updates.size(), 3u);
    EXPECT_EQ(s.R.Recorder.Prepares, 0);
    EXPECT_EQ(s.R.Recorder.Samples, 0);
    EXPECT_EQ(s.R.States[0].CoefficientCounter, 20u);
}

TEST(YFilterKernelsTest, AllConstantControlsKeepTheirValuesAndStillUpdate)
{
    Schedule s;
    G::BlockContext c = s.Block(16, 4);
    c.Params = {1234.0, 0.0, 2.5, -3.0, 0.75};
    G::ProcessSteady(c);
    ASSERT_EQ(s.R.Recorder.Updates.size(), 4u);
    for (const auto& u : s.R.Recorder.Updates)
    {
        EXPECT_EQ(u.Params.Frequency, 1234.0);
        EXPECT_EQ(u.Params.Resonance, 2.5);
        EXPECT_EQ(u.Params.Gain, -3.0);
        EXPECT_EQ(u.Params.Character, 0.75);
        EXPECT_EQ(u.Params.SampleRate, 44100.0);
    }
}

TEST(YFilterKernelsTest, SteadyFrequencyIsTheCurveValueWidened)
{
    Schedule s;
    std::vector<float> curve = {123.456f, 2000.125f, 333.3f, 7.77f};
    G::BlockContext c = s.Block(4, 1);
    c.FrequencyConstant = false;
    c.FrequencyCurve = curve.data();
    G::ProcessSteady(c);
    ASSERT_EQ(s.R.Recorder.Updates.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.R.Recorder.Updates[i].Params.Frequency, static_cast<double>(curve[i]));
}

TEST(YFilterKernelsTest, SteadyFrequencyIsHeldBelowNyquist)
{
    Schedule s;
    std::vector<float> curve = {20000.0f, 22050.0f, 30000.0f};
    G::BlockContext c = s.Block(3, 1);
    c.SampleRate = 40000.0;
    c.FrequencyConstant = false;
    c.FrequencyCurve = curve.data();
    G::ProcessSteady(c);
    ASSERT_EQ(s.R.Recorder.Updates.size(), 3u);
    for (const auto& u : s.R.Recorder.Updates)
        EXPECT_EQ(u.Params.Frequency, 40000.0 * 0.4999);
}

TEST(YFilterKernelsTest, RampedResonanceFollowsTheMovingRange)
{
    // "LP 12", resonance moving from 0 to 1 over 4 samples, curve 0, interval 1.
    RecordingFilter recorder;
    G::FilterHolder holder;
    holder.Filter = &recorder;
    holder.Type = 85;
    G::ChannelState state;
    std::vector<float> zeros(4, 0.0f), out(4);
    const float* in[1] = {zeros.data()};
    float* outs[1] = {out.data()};
    G::BlockContext c;
    c.Inputs = in;
    c.Outputs = outs;
    c.SampleCount = 4;
    c.ChannelCount = 1;
    c.ChannelStates = &state;
    c.Holder = &holder;
    c.UpdateInterval = 1;
    c.FrequencyConstant = c.GainConstant = c.CharacterConstant = true;
    c.ResonanceMoving = true;
    c.ResonanceRange = {0.0, 0.25, 0.0, 0.25};
    c.QMin = 0.05;
    c.QMax = 100.0;
    c.FrequencyCurve = c.ResonanceCurve = zeros.data();
    G::ProcessRamped(c);
    holder.Filter = nullptr;
    const double expected[] = {0.05, 0.4404296875, 6.296875, 31.6748046875};
    ASSERT_EQ(recorder.Updates.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(recorder.Updates[std::size_t(i)].Params.Resonance, expected[i]);
    EXPECT_EQ(c.ResonanceRange.Start, 0.0);
    EXPECT_EQ(c.ResonanceRange.End, 0.0);
}

TEST(YFilterKernelsTest, TwoChannelsUseTheirOwnStatesAndBuffers)
{
    G::FilterHolder holder;
    G::CreateFilter(holder, 1);
    G::ChannelState states[2];
    std::vector<float> x0 = {1, 0, 0, 0, 0, 0}, x1 = {0, 0, 0, 0, 0, 0};
    std::vector<float> y0(6), y1(6);
    const float* in[2] = {x0.data(), x1.data()};
    float* out[2] = {y0.data(), y1.data()};
    G::BlockContext c;
    c.Inputs = in;
    c.Outputs = out;
    c.SampleCount = 6;
    c.ChannelCount = 2;
    c.SampleRate = 48000.0;
    c.ChannelStates = states;
    c.Holder = &holder;
    c.UpdateInterval = 8;
    c.FrequencyConstant = c.ResonanceConstant = c.GainConstant = c.CharacterConstant = true;
    c.Params = {1000.0, 48000.0, 0.7071067811865476, 0.0, 0.0};
    G::ProcessSteady(c);
    EXPECT_GT(y0[0], 1e-4f);  // the impulse response
    EXPECT_LT(y1[0], 1e-12f); // silence gives only the tiny offset
    EXPECT_LT(y1[5], 1e-12f);
}

namespace
{
// One block of `channels` channels through `holder` whose frequency alone follows `curve` (resonance, gain
// and character stand still at `params`), updated every `interval` samples.
G::BlockContext FrequencyFollowingBlock(const float* const* in, float* const* out, int32_t block,
                                        int32_t channels, G::ChannelState* states, G::FilterHolder& holder,
                                        int32_t interval, float* curve, const G::Parameters& params)
{
    G::BlockContext c;
    c.Inputs = in;
    c.Outputs = out;
    c.SampleCount = block;
    c.ChannelCount = channels;
    c.SampleRate = params.SampleRate;
    c.ChannelStates = states;
    c.Holder = &holder;
    c.UpdateInterval = interval;
    c.FrequencyConstant = false;
    c.ResonanceConstant = c.GainConstant = c.CharacterConstant = true;
    c.FrequencyCurve = curve;
    c.Params = params;
    return c;
}
} // namespace

// The updates of a biquad whose frequency alone follows its curve are designed a stretch at a time with
// the inline sine and cosine: for every section type and update interval its output stays below -120 dB
// of designs made one by one through the library, and the section is left as the last design.
TEST(YFilterKernelsTest, SectionsDesignedAStretchAtATimeStayWithinTheBoundOfDesignsOneByOne)
{
    using T = YAudioFilters::FilterType;
    const T types[] = {T::LowPass, T::HighPass, T::BandPass,  T::Notch,   T::AllPass,
                       T::Peak,    T::LowShelf, T::HighShelf, T::LowPass6};
    const double rate = 48000.0;
    const int32_t block = 256;
    const int32_t blocks = 4;
    std::mt19937 random(20261218);
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    std::vector<float> x[2], curve(std::size_t(block * blocks));
    for (auto& channel : x)
        for (int32_t i = 0; i < block * blocks; ++i)
            channel.push_back(unit(random));
    // 20 Hz to the Nyquist limit and back, wobbling.
    for (std::size_t i = 0; i < curve.size(); ++i)
        curve[i] = float(20.0 * std::pow(1500.0, std::sin(3.14159 * double(i) / double(curve.size()))) *
                         (1.0 + 0.1 * std::sin(double(i) * 0.05)));
    for (T type : types)
        for (int32_t channels : {1, 2})
            for (int32_t interval : {1, 3, 8})
            {
                G::Filter_BiQuad filter(type);
                G::FilterHolder holder;
                holder.Filter = &filter;
                holder.Type = 1;
                G::ChannelState states[2];
                std::vector<float> y[2] = {std::vector<float>(x[0].size()), std::vector<float>(x[0].size())};
                YAudioFilters::Filter<double> section;
                double z1[2] = {0.0, 0.0}, z2[2] = {0.0, 0.0};
                double signal = 0.0, difference = 0.0;
                for (int32_t b = 0; b < blocks; ++b)
                {
                    const int32_t at = b * block;
                    const float* in[2] = {x[0].data() + at, x[1].data() + at};
                    float* out[2] = {y[0].data() + at, y[1].data() + at};
                    G::BlockContext c =
                        FrequencyFollowingBlock(in, out, block, channels, states, holder, interval,
                                                curve.data() + at, {1000.0, rate, 2.0, 6.0, 0.0});
                    G::ProcessSteady(c);
                    const int32_t lastUpdate = (at + block - 1) / interval * interval;
                    EXPECT_EQ(c.Params.Frequency,
                              G::HoldBelowNyquist(double(curve[std::size_t(lastUpdate)]), rate));
                }
                for (std::size_t i = 0; i < curve.size(); ++i)
                {
                    if (i % std::size_t(interval) == 0)
                        section.Set(type, 6.0, G::HoldBelowNyquist(double(curve[i]), rate), rate, 2.0);
                    for (int32_t ch = 0; ch < channels; ++ch)
                    {
                        const float expected =
                            float(G::FilterBase::StepClamped(section, z1[ch], z2[ch], double(x[ch][i])));
                        signal += double(expected) * expected;
                        difference += (double(y[ch][i]) - expected) * (double(y[ch][i]) - expected);
                    }
                }
                holder.Filter = nullptr;
                SCOPED_TRACE(testing::Message()
                             << "type " << int(type) << " channels " << channels << " interval " << interval);
                ASSERT_GT(signal, 1.0);
                EXPECT_LT(difference, signal * 1e-12);
                const double designed[] = {filter.Section.b0, filter.Section.b1, filter.Section.b2,
                                           filter.Section.negA1, filter.Section.negA2};
                const double expected[] = {section.b0, section.b1, section.b2, section.negA1, section.negA2};
                for (int k = 0; k < 5; ++k)
                    EXPECT_NEAR(designed[k], expected[k], 1e-12 * (1.0 + std::fabs(expected[k])));
            }
}

// While the frequency follows its curve, the peak series (harmonics at multiples and at octaves, alone and
// after a cascade) take the inline sine and cosine: at every update interval the output stays below
// -120 dB of designs made sample by sample through the library's functions, and the next design with
// every control standing still is the library's again. (The bound holds while the sections run linearly:
// once one is held at its limit of 10, any change of the last bit may grow as it circulates.)
TEST(YFilterKernelsTest, PeakSeriesFollowingTheirCurveStayWithinTheBoundOfLibraryDesigns)
{
    const double rate = 48000.0;
    const int32_t block = 256;
    const int32_t blocks = 3;
    std::mt19937 random(20261219);
    std::uniform_real_distribution<float> unit(-0.125f, 0.125f);
    std::vector<float> x[2], curve(std::size_t(block * blocks));
    for (auto& channel : x)
        for (int32_t i = 0; i < block * blocks; ++i)
            channel.push_back(unit(random));
    // 20 Hz to past the Nyquist limit and back, wobbling.
    for (std::size_t i = 0; i < curve.size(); ++i)
        curve[i] = float(20.0 * std::pow(1500.0, std::sin(3.14159 * double(i) / double(curve.size()))) *
                         (1.0 + 0.1 * std::sin(double(i) * 0.05)));
    const G::Parameters constants{1000.0, rate, 3.0, 6.0, 0.6};
    // 57 octaves, 60 multiples (swapped signs), 64 and 68 a scream cascade before its octave peaks and
    // its multiples (which skip from the first to the section's own).
    for (int32_t type : {57, 60, 64, 68})
        for (int32_t channels : {1, 2})
            for (int32_t interval : {1, 4})
            {
                G::FilterHolder holder, reference;
                ASSERT_TRUE(G::CreateFilter(holder, type));
                ASSERT_TRUE(G::CreateFilter(reference, type));
                ASSERT_EQ(YFilterKernels::FamilyOf(type), YFilterKernelFamily::Multi);
                G::ChannelState states[2], referenceStates[2];
                std::vector<float> y[2] = {std::vector<float>(x[0].size()), std::vector<float>(x[0].size())};
                double signal = 0.0, difference = 0.0, peak = 0.0;
                G::Parameters p = constants;
                for (int32_t b = 0; b < blocks; ++b)
                {
                    const int32_t at = b * block;
                    const float* in[2] = {x[0].data() + at, x[1].data() + at};
                    float* out[2] = {y[0].data() + at, y[1].data() + at};
                    G::BlockContext c = FrequencyFollowingBlock(in, out, block, channels, states, holder,
                                                                interval, curve.data() + at, constants);
                    c.FilterType = type;
                    G::ProcessSteady(c);
                }
                for (std::size_t i = 0; i < curve.size(); ++i)
                {
                    if (i % std::size_t(interval) == 0)
                    {
                        p.Frequency = G::HoldBelowNyquist(double(curve[i]), rate);
                        reference.Filter->SetParameters(p);
                    }
                    for (int32_t ch = 0; ch < channels; ++ch)
                    {
                        const float expected =
                            reference.Filter->ProcessSampleClamped(referenceStates[ch], x[ch][i]);
                        signal += double(expected) * expected;
                        difference += (double(y[ch][i]) - expected) * (double(y[ch][i]) - expected);
                        peak = std::max(peak, std::fabs(double(expected)));
                    }
                }
                SCOPED_TRACE(testing::Message()
                             << "type " << type << " channels " << channels << " interval " << interval);
                ASSERT_GT(signal, 0.1);
                ASSERT_LT(peak, 9.0);
                EXPECT_LT(difference, signal * 1e-12);

                // Standing still, the series is designed through the library again, bit for bit.
                p.Frequency = 3210.0;
                holder.Filter->SetParameters(p);
                reference.Filter->SetParameters(p);
                const auto& a = static_cast<const G::Filter_Multi&>(*holder.Filter);
                const auto& r = static_cast<const G::Filter_Multi&>(*reference.Filter);
                ASSERT_EQ(a.SectionCount, r.SectionCount);
                for (int32_t k = 0; k < a.SectionCount; ++k)
                {
                    EXPECT_EQ(a.Sections[k].b0, r.Sections[k].b0) << k;
                    EXPECT_EQ(a.Sections[k].negA1, r.Sections[k].negA1) << k;
                    EXPECT_EQ(a.Sections[k].negA2, r.Sections[k].negA2) << k;
                }
            }
}
