// Tests of YAudioEffectPlugin: processing commands and the gain and dry/wet block routines.
#include "plugin/YAudioEffectPlugin.h"

#include "plugin/parameters/YParameterTextCallbacks.h"
#include "tests/plugin/YTestDSPObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Two channels of n samples filled with a constant.
struct Buffers
{
    Buffers(int n, float value)
        : a(size_t(n), value)
        , b(size_t(n), value)
    {
        pointers[0] = a.data();
        pointers[1] = b.data();
    }
    std::vector<float> a, b;
    float* pointers[2];
};

YTestDSPObject& Prepared(YTestDSPObject& object)
{
    object.Prepare(2, 48000.0);
    return object;
}
} // namespace

TEST(YAudioEffectPluginTest, ProcessingCommandsReachTheirOperations)
{
    YTestDSPObject object;
    YPluginArguments arguments;
    const double rate = 96000.0;
    arguments.SetValue(0, 2);
    arguments.SetPointer(1, &rate);
    object.records[YTestDSPObject::Gain].number.previous = 0.3;
    EXPECT_EQ(0, object.Dispatch(100, arguments.cells));
    EXPECT_EQ((std::vector<std::string>{"Prepare", "Update"}), object.log);
    EXPECT_EQ(2, object.GetChannelCount());
    EXPECT_EQ(96000.0, object.GetSampleRate());
    EXPECT_EQ(1.0, object.records[YTestDSPObject::Gain].number.previous); // smoothing restarted
    YPluginArguments none;
    EXPECT_EQ(16384, object.Dispatch(105, none.cells));
    EXPECT_EQ(0, object.Dispatch(103, none.cells));
    EXPECT_EQ(0, object.Dispatch(102, none.cells));
    EXPECT_EQ(0, object.Dispatch(106, none.cells));
    EXPECT_EQ(-1, object.Dispatch(99, none.cells));
}

TEST(YAudioEffectPluginTest, CommandOneHundredOneProcessesWithoutHostTransport)
{
    YTestDSPObject object;
    Prepared(object);
    object.records[YTestDSPObject::Gain].number.value = 0.5;
    object.RestartSmoothing();
    Buffers in(8, 1.0f), out(8, 0.0f);
    YPluginArguments arguments;
    arguments.SetPointer(0, in.pointers);
    arguments.SetPointer(1, nullptr);
    arguments.SetPointer(2, out.pointers);
    arguments.SetValue(3, 8);
    EXPECT_EQ(0, object.Dispatch(101, arguments.cells));
    EXPECT_EQ(0.5f, out.b[7]);
    EXPECT_EQ(-1.0, object.seenTempo); // the command carries no host transport
}

TEST(YAudioEffectPluginTest, DecibelRampMovesOverOneBlockThenHolds)
{
    YTestDSPObject object;
    Prepared(object);
    YPluginParameterDescriptor gain;
    gain.SetNumber("Gain", "Gain", "", "", nullptr, -24.0, 24.0, 0.0);
    gain.number.value = -6.0;
    double start = 0, step = 0;
    EXPECT_TRUE(YAudioEffectPlugin::ComputeGainRamp(gain, 100, start, step, 1.0));
    EXPECT_DOUBLE_EQ(1.0, start);
    EXPECT_NEAR(0.501187, start + step * 100, 1e-6);
    EXPECT_FALSE(YAudioEffectPlugin::ComputeGainRamp(gain, 100, start, step, 1.0));
    EXPECT_NEAR(0.501187, start, 1e-6);
    EXPECT_EQ(0.0, step);
}

TEST(YAudioEffectPluginTest, GainLawFollowsTheValueTextFunction)
{
    struct Case
    {
        YParameterTextCallback callback;
        double value;
        double gain;
    } cases[] = {{&YGainTextCallback, 0.5, 0.5}, {&YGainSquaredTextCallback, 0.5, 0.25},
                 {nullptr, -20.0, 0.1},          {nullptr, 0.0, 1.0},
                 {nullptr, -0.0, 1.0},           {&YPercentTextCallback, 20.0, 10.0}};
    for (const Case& c : cases)
    {
        YPluginParameterDescriptor d;
        d.SetNumber("G", "G", "", "", c.callback, -100.0, 100.0, c.value);
        EXPECT_NEAR(c.gain, YAudioEffectPlugin::GetGainOf(d, c.value), 1e-12) << c.value;
    }
}

TEST(YAudioEffectPluginTest, SteadyGainsCopyScaleOrSkip)
{
    struct Case
    {
        double gain;
        bool add;
        float expected;
    } cases[] = {{1.0, false, 2.0f}, {0.5, false, 1.0f}, {0.0, true, 3.0f}, {0.5, true, 4.0f}};
    for (const Case& c : cases)
    {
        YTestDSPObject object;
        Prepared(object);
        YPluginParameterDescriptor& gain = object.records[YTestDSPObject::Gain];
        gain.number.value = gain.number.previous = c.gain;
        Buffers in(16, 2.0f), out(16, 3.0f);
        object.ApplyGain(gain, in.pointers, out.pointers, 16, 1.0, c.add);
        EXPECT_EQ(c.expected, out.a[15]) << c.gain << " add " << c.add;
        EXPECT_EQ(c.expected, out.b[0]);
    }
}

TEST(YAudioEffectPluginTest, GainOfOneInPlaceLeavesTheBuffer)
{
    YTestDSPObject object;
    Prepared(object);
    Buffers io(4, 0.25f);
    object.ApplyGain(object.records[YTestDSPObject::Gain], io.pointers, io.pointers, 4, 1.0, false);
    EXPECT_EQ(0.25f, io.a[3]);
}

TEST(YAudioEffectPluginTest, LinearRampRunsSampleBySampleOnEveryChannel)
{
    YTestDSPObject object;
    Prepared(object);
    YPluginParameterDescriptor& gain = object.records[YTestDSPObject::Gain];
    gain.number.previous = 0.0;
    gain.number.value = 1.0;
    Buffers in(4, 1.0f), out(4, 0.0f);
    object.ApplyGain(gain, in.pointers, out.pointers, 4, 1.0, false);
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(expected[i], out.a[size_t(i)]);
        EXPECT_FLOAT_EQ(expected[i], out.b[size_t(i)]);
    }
}

TEST(YAudioEffectPluginTest, SteadyMixWeightsWetAndDry)
{
    struct Case
    {
        double mix;
        bool equalPower;
        float wetGain;
        float dryGain;
    } cases[] = {{0.5, true, 0.70710678f, 0.70710678f},
                 {0.5, false, 0.5f, 0.5f},
                 {0.25, false, 0.25f, 0.75f},
                 {1.0, true, 1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        YTestDSPObject object;
        Prepared(object);
        YPluginParameterDescriptor mix;
        mix.SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, c.mix);
        Buffers dry(8, 1.0f), wet(8, 2.0f);
        object.MixDryWet(mix, dry.pointers, wet.pointers, 8, c.equalPower);
        EXPECT_NEAR(2.0f * c.wetGain + c.dryGain, wet.b[5], 1e-6) << c.mix;
    }
}

TEST(YAudioEffectPluginTest, MixRampIsContinuousAcrossChunks)
{
    YTestDSPObject object;
    Prepared(object);
    YPluginParameterDescriptor mix;
    mix.SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 0.0);
    mix.number.value = 1.0;
    const int n = 600;
    Buffers dry(n, 0.0f), wet(n, 1.0f);
    object.MixDryWet(mix, dry.pointers, wet.pointers, n, false);
    // With a silent dry signal and a wet signal of 1 the output is the wet gain itself: i / 600.
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR(double(i) / n, wet.a[size_t(i)], 1e-6) << i;
    EXPECT_EQ(1.0, mix.number.previous);
}

TEST(YAudioEffectPluginTest, CopyBuffersSkipsIdenticalBuffers)
{
    YTestDSPObject object;
    Prepared(object);
    Buffers in(3, 5.0f), out(3, 0.0f);
    out.pointers[1] = in.pointers[1];
    object.CopyBuffers(in.pointers, out.pointers, 3);
    EXPECT_EQ(5.0f, out.a[2]);
    EXPECT_EQ(0.0f, out.b[2]);
}

TEST(YAudioEffectPluginTest, InPlaceBuffersGiveTheSameResultsAsSeparateOnes)
{
    // Reference: out = in x g or out += in x g, g running in single precision from 0.25 (steady: fixed).
    const int n = 300;
    std::vector<float> source(n);
    for (int i = 0; i < n; ++i)
        source[size_t(i)] = float(std::sin(i * 0.1));
    for (bool add : {false, true})
        for (bool ramp : {false, true})
        {
            std::vector<float> reference(n);
            float g = 0.25f;
            const float d = ramp ? float((0.75 - 0.25) / n) : 0.0f;
            for (int i = 0; i < n; ++i)
            {
                const float x = source[size_t(i)];
                reference[size_t(i)] = add ? x + x * g : x * g;
                g += d;
            }
            for (bool inPlace : {false, true})
            {
                YTestDSPObject object;
                object.Prepare(1, 48000.0);
                YPluginParameterDescriptor& gain = object.records[YTestDSPObject::Gain];
                gain.number.previous = 0.25;
                gain.number.value = ramp ? 0.75 : 0.25;
                std::vector<float> input = source;
                std::vector<float> output = add || inPlace ? source : std::vector<float>(size_t(n), 0.0f);
                float* in[1] = {inPlace ? output.data() : input.data()};
                float* out[1] = {output.data()};
                object.ApplyGain(gain, in, out, n, 1.0, add);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(reference[size_t(i)], output[size_t(i)])
                        << "add " << add << " ramp " << ramp << " in place " << inPlace << " at " << i;
            }
        }
}
