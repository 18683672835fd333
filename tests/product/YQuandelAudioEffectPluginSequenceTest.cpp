// Tests of YQuandelAudioEffectPlugin: long runs of blocks through changes of every kind of setting give
// the outputs and states pinned here, bit for bit, whatever the effect keeps from one block to the next.
#include "support/YTestSignals.h"
#include "tests/product/YQuandelTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using Q = YQuandelAudioEffectPlugin;

// 64-bit FNV-1a over the bytes given to it.
struct YHash
{
    uint64_t value = 14695981039346656037ull;

    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& x)
    {
        Add(&x, sizeof(T));
    }
};

// What a block leaves for the next one and for the host: every output sample, the LFO's phase and
// transition records, and each parameter's previous value (a ramp moves it on).
void AddState(YHash& hash, YPreparedQuandel& q, const YChannelBuffers& out, int samples)
{
    for (const auto& channel : out.data)
        hash.Add(channel.data(), sizeof(float) * size_t(samples));
    hash.Add(q->GetPhase());
    for (int32_t c = 0; c < Q::MaxChannels; ++c)
    {
        const YLFOTransitionRecord& r = q->GetTransition(c);
        hash.Add(r.previous1);
        hash.Add(r.previous2);
        hash.Add(r.offset);
        hash.Add(r.step);
        hash.Add(r.pending);
        hash.Add(r.remaining);
    }
    for (int32_t p = 0; p < Q::ParameterCount; ++p)
        hash.Add(std::bit_cast<uint64_t>(q.Parameter(p).number.previous));
}

// A number moved as a host moves it: the value, its previous value left for the ramp.
void Move(YPreparedQuandel& q, int32_t index, double value)
{
    q.Parameter(index).number.value = value;
    q->SetUpdatePending();
}

void EditShape(YPreparedQuandel& q, double position)
{
    q->GetShape().shapePosition = position;
    q->GetShape().renderNeeded = true;
}

// Both stages on "Harmonics linear (swap)" with their frequencies moving, drive and saturation on, then
// the drives, the drive mode and the saturations changed between blocks (some ramping, some steady).
void ChangeDrives(YPreparedQuandel& q, int b)
{
    const int32_t F2 = Q::FilterStride;
    if (b == -1)
    {
        q->FilterEnabledFlag(1) = true;
        for (int32_t f : {0, F2})
        {
            q.SetEnum(f + Q::Type, 60);
            q.SetSteady(f + Q::FrequencyRange, 0.5);
            q.SetSteady(f + Q::Drive, 0.5);
            q.SetSteady(f + Q::FilterSaturation, 0.5);
        }
    }
    if (b == 5)
        Move(q, Q::Drive, 0.8);
    if (b == 9)
        q.SetSteady(F2 + Q::Drive, 0.2);
    if (b == 12)
        q.SetSteady(Q::Drive, 0.0);
    if (b == 15)
        q.SetSteady(Q::Drive, 0.3);
    if (b == 17)
        q.SetSteady(Q::DriveMode, 0.7);
    if (b == 19)
        Move(q, F2 + Q::FilterSaturation, 0.9);
    if (b == 22)
        q.SetSteady(Q::Saturation, 0.4);
}

struct Case
{
    const char* name;
    int channels;
    std::vector<int> sizes; // block sizes, taken in turn
    int blocks;
    // The settings before the first block (block -1) and before each block.
    std::function<void(YPreparedQuandel&, int block)> change;
    // Blocks whose input holds a NaN (channel 0, sample 0) or an infinity (the last channel, last sample).
    std::vector<int> nanBlocks;
    std::vector<int> infinityBlocks;
    uint64_t expected;
    // The largest sub-block the effect is prepared for (0: the largest size), below which blocks run in
    // pieces.
    int largestSubBlock = 0;
};

const int F2 = Q::FilterStride;

const Case kCases[] = {
    {"defaults, stereo", 2, {64}, 24, [](YPreparedQuandel&, int) {}, {}, {}, 0xe9ac39c292729726ull},
    {"steady stereo blocks between single changes",
     2,
     {64, 64, 37, 16, 16},
     32,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 4)
             Move(q, Q::Frequency, 0.3);
         if (b == 9)
             q.SetEnum(Q::Type, 12);
         if (b == 14)
             Move(q, Q::FrequencyRange, 0.4);
         if (b == 19)
             Move(q, Q::FrequencyRange, 0.0);
     },
     {24},
     {28},
     0x05ab89c535400110ull},
    {"defaults, mono, changing sizes",
     1,
     {64, 13, 1, 200},
     24,
     [](YPreparedQuandel&, int) {},
     {},
     {},
     0x4dc0875f3327ac77ull},
    {"type changes fade and wait for the fade",
     2,
     {64},
     48,
     [](YPreparedQuandel& q, int b)
     {
         const int32_t types[][2] = {{4, 5}, {5, 90}, {20, 114}, {21, 115}, {30, 1}, {31, 0}, {40, 11}};
         for (const auto& t : types)
             if (b == t[0])
                 q.SetEnum(Q::Type, t[1]);
     },
     {},
     {},
     0x3e8877d59a87de9cull},
    {"quality changes",
     2,
     {64, 17},
     30,
     [](YPreparedQuandel& q, int b)
     {
         const int32_t qualities[][2] = {{3, 0}, {9, 4}, {15, 7}, {16, 2}, {22, -1}};
         for (const auto& t : qualities)
             if (b == t[0])
                 q.SetEnum(Q::Quality, t[1]);
         if (b == 18)
             Move(q, Q::FrequencyRange, 0.5);
     },
     {},
     {},
     0x66233f4061741354ull},
    {"stages switched on and off while they fade",
     2,
     {64},
     40,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 3)
             q->FilterEnabledFlag(0) = false;
         if (b == 6)
             q->FilterEnabledFlag(0) = true;
         if (b == 10)
         {
             q.SetEnum(F2 + Q::Type, 60);
             q.SetSteady(F2 + Q::FilterGain, 6.0);
             q->FilterEnabledFlag(1) = true;
         }
         if (b == 11)
             q.SetEnum(F2 + Q::Type, 45);
         if (b == 25)
             q->FilterEnabledFlag(1) = false;
         if (b == 27)
             q.SetEnum(F2 + Q::Type, 3);
     },
     {},
     {},
     0x4edcc000ff0a4cd3ull},
    {"dry/wet, gains, clippers and saturation",
     2,
     {64},
     36,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 4)
             Move(q, Q::DryWet, 0.5);
         if (b == 8)
             Move(q, Q::Gain, 6.0);
         if (b == 12)
             Move(q, Q::OutputGain, -3.0);
         if (b == 16)
             q.Parameter(Q::Clip).boolean.value = true;
         if (b == 18)
             q.Parameter(Q::Clip).boolean.value = false;
         if (b == 20)
             Move(q, Q::OutputGain, 0.0);
         if (b == 22)
             Move(q, Q::DryWet, 1.0);
         if (b == 24)
             q.SetSteady(Q::FilterSaturation, 0.3);
         if (b == 26)
             q.SetSteady(Q::Saturation, 0.2);
         if (b == 28)
             q.Parameter(Q::Clipping).boolean.value = true;
         if (b == 30)
             q.SetSteady(Q::FilterSaturation, 0.0);
     },
     {},
     {},
     0x22b6d3a28536d091ull},
    {"drive and saturation on two moving harmonic stages, changed between blocks",
     2,
     {32, 32, 37, 13},
     32,
     [](YPreparedQuandel& q, int b) { ChangeDrives(q, b); },
     {},
     {},
     0x24f1005794c91ad1ull},
    {"the same on three channels",
     3,
     {32, 13, 21},
     24,
     [](YPreparedQuandel& q, int b) { ChangeDrives(q, b); },
     {},
     {},
     0x7c0edb130403bab1ull},
    {"gains ramp from previous values that differ from the same values",
     2,
     {64},
     24,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 3)
             q.Parameter(Q::Gain).number.previous = 6.0;
         if (b == 6)
             q.Parameter(Q::OutputGain).number.previous = -6.0;
         if (b == 9)
             Move(q, Q::Gain, 1e-21);
         if (b == 12)
         {
             q->FilterEnabledFlag(1) = true;
             q.Parameter(F2 + Q::OutputGain).number.previous = 3.0;
         }
         if (b == 18)
             q.Parameter(F2 + Q::OutputGain).number.previous = -3.0;
     },
     {},
     {},
     0xf6f43a4f9ada9afaull},
    {"ranges move, settle and go back to none",
     2,
     {64},
     40,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 4)
             Move(q, Q::FrequencyRange, 0.5);
         if (b == 10)
             Move(q, Q::ResonanceRange, 0.3);
         if (b == 14)
             Move(q, Q::Frequency, 3.5);
         if (b == 18)
             Move(q, Q::FrequencyRange, 0.0);
         if (b == 22)
         {
             q.SetEnum(Q::Type, 114);
             q.SetSteady(Q::Character, 0.2);
             Move(q, Q::CharacterRange, 0.4);
         }
         if (b == 26)
             q.SetSteady(Q::Trim, 0.3);
         if (b == 30)
         {
             q.SetSteady(Q::Trim, 1.0);
             q.SetSteady(Q::FrequencyRange, 0.2);
         }
         if (b == 34)
         {
             q.SetEnum(Q::Type, 70);
             Move(q, Q::GainRange, 0.25);
         }
     },
     {},
     {},
     0x20fbaaa9e1f87e05ull},
    {"the LFO read from a block on, its shape edited",
     2,
     {64, 32},
     40,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 6)
             q.SetSteady(Q::FrequencyRange, 0.4);
         if (b == 9 || b == 24)
             EditShape(q, b == 9 ? 0.0 : 7.5);
         if (b == 12)
             q.Parameter(Q::LFOInvert).boolean.value = true;
         if (b == 15)
             Move(q, Q::LFOOverride, 0.5);
         if (b == 20)
             Move(q, Q::LFOOverride, -1.1);
         if (b == 28)
             q.SetSteady(Q::FrequencyRange, 0.0);
         if (b == 31)
             EditShape(q, 3.0);
     },
     {},
     {},
     0xeb3a45e97170da9dull},
    {"the follower switched on and off",
     2,
     {64},
     36,
     [](YPreparedQuandel& q, int b)
     {
         if (b == -1)
         {
             q.SetSteady(Q::FollowerDepth, 0.5);
             q.SetSteady(Q::FrequencyRange, 0.5);
         }
         if (b == 5)
             q->FollowerEnabledFlag() = true;
         if (b == 12)
             Move(q, Q::FollowerDepth, 1.0);
         if (b == 18)
             Move(q, Q::FollowerDepth, 0.25);
         if (b == 24)
             q->FollowerEnabledFlag() = false;
         if (b == 28)
             q->FollowerEnabledFlag() = true;
     },
     {},
     {},
     0xe21f0b7c205414d2ull},
    {"a phase difference over three channels, and non-finite input",
     3,
     {64},
     30,
     [](YPreparedQuandel& q, int b)
     {
         if (b == -1)
         {
             q.SetSteady(Q::LFOPhaseDifference, 0.25);
             q.SetSteady(Q::FrequencyRange, 0.3);
         }
         if (b == 12)
             Move(q, Q::LFOPhaseDifference, 0.0);
         if (b == 20)
             q.SetSteady(Q::FrequencyRange, 0.0);
     },
     {7},
     {9},
     0x8b0e6c1ff3da18f7ull},
    {"steady differences below 1e-20 and signed zeros",
     2,
     {64},
     24,
     [](YPreparedQuandel& q, int b)
     {
         if (b == 3)
             Move(q, Q::ResonanceRange, 1e-25);
         if (b == 6)
             Move(q, Q::ResonanceRange, -0.0);
         if (b == 9)
             Move(q, Q::FrequencyRange, 1e-21);
         if (b == 12)
             Move(q, Q::FrequencyRange, 0.0);
         if (b == 15)
             Move(q, Q::Resonance, 0.4 + 1e-21);
     },
     {},
     {},
     0xe9ac39c292729726ull},
    {"mono, both stages, types and ranges",
     1,
     {64, 5},
     36,
     [](YPreparedQuandel& q, int b)
     {
         if (b == -1)
             q->FilterEnabledFlag(1) = true;
         if (b == 4)
             q.SetEnum(F2 + Q::Type, 22);
         if (b == 8)
             q.SetSteady(F2 + Q::FrequencyRange, -0.5);
         if (b == 14)
             q.SetEnum(Q::Type, 114);
         if (b == 16)
             q.SetEnum(F2 + Q::Type, 116);
         if (b == 24)
             Move(q, F2 + Q::Resonance, 0.9);
     },
     {20},
     {},
     0xd646e30cc8e23356ull},
    {"blocks longer than the largest sub-block, in pieces",
     2,
     {300, 64, 1000, 256},
     16,
     [](YPreparedQuandel& q, int b)
     {
         if (b == -1)
             q.SetSteady(Q::LFOPhaseDifference, 0.25);
         if (b == 2)
             Move(q, Q::FrequencyRange, 0.5);
         if (b == 6)
             q.SetEnum(Q::Type, 30);
         if (b == 9)
             Move(q, Q::DryWet, 0.5);
     },
     {5},
     {},
     0xa0ca117eb40d9ff0ull,
     256},
    {"defaults with non-finite input",
     2,
     {64},
     20,
     [](YPreparedQuandel&, int) {},
     {5},
     {9, 10},
     0x867093b4ec7f6c52ull},
};

// Everything a setting change may write: every parameter's record and the stages' switches.
uint64_t Settings(YPreparedQuandel& q)
{
    YHash hash;
    for (int32_t p = 0; p < Q::ParameterCount; ++p)
        hash.Add(q.Parameter(p));
    for (int32_t f = 0; f < Q::FilterCount; ++f)
        hash.Add(q->FilterEnabledFlag(f));
    return hash.value;
}

// `shared`: the effect takes a host context of its own, whose change mark moves after every change that
// wrote a setting and whose host block count moves with every block, as the host-facing object's do, so
// that the effect may keep a block's plan.
uint64_t Render(const Case& c, bool shared)
{
    int largest = c.largestSubBlock;
    for (int size : c.sizes)
        largest = size > largest && c.largestSubBlock == 0 ? size : largest;
    YPreparedQuandel q(c.channels, 48000.0, largest);
    YPluginHostContext context;
    if (shared)
        q->GetInfo().contextInUse = &context;
    c.change(q, -1);
    q->Update();
    // Prepared with the switches where they are, so that no stage fades in at the start.
    q->PrepareAndUpdate(c.channels, 48000.0);
    YHash hash;
    for (int b = 0; b < c.blocks; ++b)
    {
        const int n = c.sizes[size_t(b) % c.sizes.size()];
        const uint64_t before = Settings(q);
        c.change(q, b);
        if (shared && Settings(q) != before)
            context.MarkValuesChanged();
        YChannelBuffers in(c.channels, n), out(c.channels, n);
        for (int ch = 0; ch < c.channels; ++ch)
        {
            const std::vector<float> noise = YTestNoise(n, unsigned(1 + 100 * b + ch));
            for (int i = 0; i < n; ++i)
                in.data[size_t(ch)][size_t(i)] = 0.5f * noise[size_t(i)];
        }
        for (int nan : c.nanBlocks)
            if (nan == b)
                in.data[0][0] = std::numeric_limits<float>::quiet_NaN();
        for (int infinity : c.infinityBlocks)
            if (infinity == b)
                in.data[size_t(c.channels - 1)][size_t(n - 1)] = std::numeric_limits<float>::infinity();
        // Each block is a host block of its own, as the effect base counts them in the context it shares.
        if (shared)
            ++context.hostBlocks;
        q.Run(in.Table(), nullptr, out.Table(), n);
        AddState(hash, q, out, n);
    }
    return hash.value;
}
} // namespace

TEST(YQuandelAudioEffectPluginSequenceTest, RunsThroughSettingChangesGiveThePinnedOutputsAndStates)
{
    for (const Case& c : kCases)
    {
        for (const bool shared : {false, true})
        {
            const uint64_t rendered = Render(c, shared);
            char hex[24];
            std::snprintf(hex, sizeof hex, "0x%016" PRIx64, rendered);
            EXPECT_EQ(c.expected, rendered) << c.name << (shared ? ", marked context" : "") << ": " << hex;
        }
    }
}
