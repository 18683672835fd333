// Tests of the comb, "BComb" and diffuser filters and their tap tables.
#include "dsp/filters/YFilterComb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{

using Parameters = YGeneralizedFilter::Parameters;
using ChannelState = YGeneralizedFilter::ChannelState;
// N is the tap count and D scales the longest delay: at 44100 Hz a twentieth of a second is 2205
// samples, so Comb<6, 5> gets a MaxDelay of 5 * 2205 = 11025.
template <int N, int D>
using Comb = YGeneralizedFilter::Filter_Comb<N, D>;
template <int N, int D>
using BComb = YGeneralizedFilter::Filter_BComb<N, D>;

// Gain is in decibels: 20 turns into a factor of 10 on the tap output. Character 0.5 means no
// feedback, with values below it giving negative and values above it positive feedback. Resonance
// stays at 1.0 for every test.
Parameters Make(double frequency, double rate, double gain, double character)
{
    Parameters p;
    p.Frequency = frequency;
    p.SampleRate = rate;
    p.Resonance = 1.0;
    p.Gain = gain;
    p.Character = character;
    return p;
}

// Runs a unit impulse (then silence) through the clamped sample path, as the engine drives a filter.
std::vector<float> Impulse(YGeneralizedFilter::FilterBase& filter, const Parameters& p, int length)
{
    // The state is new on each call, so no echo of an earlier run can leak in. SetParameters has
    // to come before PrepareChannel, because the ring length is taken from the MaxDelay that the
    // sample rate sets.
    ChannelState state;
    filter.SetParameters(p);
    filter.PrepareChannel(state);
    std::vector<float> out;
    for (int i = 0; i < length; ++i)
    {
        out.push_back(filter.ProcessSampleClamped(state, i == 0 ? 1.0f : 0.0f));
    }
    return out;
}

// The comparison with zero is exact, with no tolerance. That works because the impulse tests use
// whole-number periods or a clamped delay, so an echo lands on a single index and the samples
// around it stay at exactly zero.
std::vector<int> NonZero(const std::vector<float>& v)
{
    std::vector<int> at;
    for (size_t i = 0; i < v.size(); ++i)
    {
        if (v[i] != 0.0f)
        {
            at.push_back(static_cast<int>(i));
        }
    }
    return at;
}

} // namespace

TEST(YFilterCombTest, BComb1AnswersAnImpulseAfter51Samples)
{
    const YCombTaps& taps = YGetCombTaps(98);
    BComb<1, 2> comb(taps.Ratios, taps.Gains);
    const std::vector<float> y = Impulse(comb, Make(1000.0, 48000.0, 0.0, 0.5), 201);
    EXPECT_EQ(NonZero(y), (std::vector<int>{0, 51}));
    EXPECT_EQ(y[0], 1.0f);
    EXPECT_EQ(y[51], 1.0f);
}

// With two ring writes per input sample, the distance of 47 + 3 = 50 writes is used up in 25
// samples. An even distance keeps the expected index whole.
TEST(YFilterCombTest, Comb1WritesTwiceSoItsDelayIsHalfTheRingDistance)
{
    // Period 47 exactly: the tap lies 50 ring writes back, that is 25 input samples.
    const YCombTaps& taps = YGetCombTaps(90);
    Comb<1, 2> comb(taps.Ratios, taps.Gains);
    const std::vector<float> y = Impulse(comb, Make(1000.0, 47000.0, 0.0, 0.5), 120);
    EXPECT_EQ(NonZero(y), (std::vector<int>{0, 25}));
}

// Character 1.0 gives one tap a feedback of 0.5 * 1.99 = 0.995. The first echo is the impulse
// times the tap gain, -1. The ring then receives -0.995, which the tap gain turns into +0.995 at
// 102, and one more round gives -0.995 * 0.995 at 153.
TEST(YFilterCombTest, FeedbackRepeatsTheEchoWithItsSign)
{
    const YCombTaps& taps = YGetCombTaps(99); // "BComb 2": gain -1
    BComb<1, 2> comb(taps.Ratios, taps.Gains);
    const std::vector<float> y = Impulse(comb, Make(1000.0, 48000.0, 0.0, 1.0), 160);
    EXPECT_EQ(NonZero(y), (std::vector<int>{0, 51, 102, 153}));
    EXPECT_FLOAT_EQ(y[51], -1.0f);
    EXPECT_FLOAT_EQ(y[102], 0.995f);
    EXPECT_NEAR(y[153], -0.995 * 0.995, 1e-6);
}

TEST(YFilterCombTest, CoefficientsFollowCharacterGainAndTapCount)
{
    // The scale of 1.99 / taps keeps the loop below unity: at either end of Character each tap
    // feeds back 0.995 / taps, so taps of unit gain add up to at most 0.995. The output scale of 1
    // / sqrt(taps) evens out the level between tap counts.
    const struct
    {
        int taps;
        double feedbackScale;
        double outputScale;
    } instances[] = {
        {1, Comb<1, 2>::FeedbackScale, Comb<1, 2>::OutputScale},
        {2, Comb<2, 2>::FeedbackScale, Comb<2, 2>::OutputScale},
        {3, BComb<3, 2>::FeedbackScale, BComb<3, 2>::OutputScale},
        {4, Comb<4, 3>::FeedbackScale, Comb<4, 3>::OutputScale},
        {6, Comb<6, 5>::FeedbackScale, Comb<6, 5>::OutputScale},
        {7, Comb<7, 6>::FeedbackScale, Comb<7, 6>::OutputScale},
        {8, Comb<8, 5>::FeedbackScale, Comb<8, 5>::OutputScale},
        {10, Comb<10, 6>::FeedbackScale, Comb<10, 6>::OutputScale},
        {12, Comb<12, 8>::FeedbackScale, Comb<12, 8>::OutputScale},
    };
    for (const auto& c : instances)
    {
        EXPECT_EQ(c.feedbackScale, 1.99 / c.taps) << c.taps;
        EXPECT_EQ(c.outputScale, c.taps == 1 ? 1.0 : 1.0 / std::sqrt(static_cast<double>(c.taps))) << c.taps;
    }
    Comb<2, 2> comb(YGetCombTaps(92).Ratios, YGetCombTaps(92).Gains);
    const struct
    {
        double character;
        double gain;
        double feedback;
        double output;
    } settings[] = {
        {0.0, 0.0, -0.4975, 0.7071067811865475},
        {1.0, 0.0, 0.4975, 0.7071067811865475},
        {0.5, 0.0, 0.0, 0.7071067811865475},
        {0.5, 20.0, 0.0, 10.0 * 0.7071067811865475},
    };
    for (const auto& s : settings)
    {
        comb.SetParameters(Make(500.0, 44100.0, s.gain, s.character));
        // Exact equality holds only while this expression uses the same operations as the filter;
        // the rounded decimal in the table gets a tolerance instead.
        EXPECT_EQ(comb.Feedback, (s.character + (-0.5)) * 0.995);
        EXPECT_NEAR(comb.Feedback, s.feedback, 1e-15);
        EXPECT_NEAR(comb.OutputGain, s.output, 1e-12);
    }
}

// The longest delay is rate * factor / 20, rounded up: 22050.5 * 2 / 20 = 2205.05 becomes 2206. A
// zero, negative or NaN rate gives 0 instead of a negative or undefined size.
TEST(YFilterCombTest, CapacityFollowsTheRateAndTheDelayFactor)
{
    const struct
    {
        double rate;
        int32_t factor;
        int32_t maxDelay;
    } cases[] = {{44100.0, 2, 4410},  {44100.0, 5, 11025},
                 {44100.0, 6, 13230}, {44100.0, 8, 17640},
                 {44100.0, 3, 6615},  {48000.0, 2, 4800},
                 {22050.5, 2, 2206},  {0.0, 2, 0},
                 {-48000.0, 2, 0},    {std::numeric_limits<double>::quiet_NaN(), 2, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(YGetCombMaxDelay(c.rate, c.factor), c.maxDelay) << c.rate << " " << c.factor;
    }
    // This is the ring for the largest factor, 8 * 2205 = 17640 samples, plus the same 5 extra
    // samples that every ring carries.
    EXPECT_EQ(YGetCombRingReserve(44100.0), 17645);

    Comb<6, 5> diffuser(YGetCombTaps(106).Ratios, YGetCombTaps(106).Gains);
    diffuser.SetParameters(Make(1000.0, 44100.0, 0.0, 0.5));
    EXPECT_EQ(diffuser.MaxDelay, 11025);
    ChannelState state;
    diffuser.PrepareChannel(state);
    EXPECT_EQ(state.DelayLine.Length, 11030);
    // MidOffset is MaxDelay + 2 in a ring of MaxDelay + 5, so an offset of 0 already reads 3
    // samples back. This is where the 3 samples between period and echo come from.
    EXPECT_EQ(state.DelayLine.MidOffset, 11027.0);
}

TEST(YFilterCombTest, OffsetsAreClampedToTheRing)
{
    BComb<2, 2> comb(YGetCombTaps(92).Ratios, YGetCombTaps(92).Gains); // ratios 2/3, 3/2
    // Offsets are negative delays, kept between 1 - MaxDelay and 0. At 14 Hz the period is 3150,
    // so the taps ask for 2100 and 4725 samples, and only the second exceeds 4409. Zero and NaN
    // frequencies end at the longest delay, a negative frequency at 0.
    const double lowest = 1.0 - 4410.0;
    const struct
    {
        double frequency;
        double first;
        double second;
    } cases[] = {
        {1000.0, -(2.0 / 3.0 * 44.1), -(1.5 * 44.1)},
        {14.0, -(2.0 / 3.0 * (44100.0 / 14.0)), lowest}, // only the longer tap reaches the limit
        {0.0, lowest, lowest},
        {std::numeric_limits<double>::quiet_NaN(), lowest, lowest},
        {-1000.0, 0.0, 0.0},
    };
    for (const auto& c : cases)
    {
        comb.SetParameters(Make(c.frequency, 44100.0, 0.0, 0.5));
        EXPECT_EQ(comb.Offsets[0], c.first) << c.frequency;
        EXPECT_EQ(comb.Offsets[1], c.second) << c.frequency;
    }
    // A clamped tap lies MaxDelay + 2 samples back.
    BComb<1, 2> one(YGetCombTaps(98).Ratios, YGetCombTaps(98).Gains);
    // At 5 Hz the period of 8820 samples is cut to 4409, and the 3 fixed samples bring the echo to
    // 4412. The run must be longer than that index to contain it.
    const std::vector<float> y = Impulse(one, Make(5.0, 44100.0, 0.0, 0.5), 4420);
    EXPECT_EQ(NonZero(y), (std::vector<int>{0, 4412}));
}

TEST(YFilterCombTest, ClampedPathsLimitTheTapSum)
{
    const YCombTaps& taps = YGetCombTaps(98);
    const Parameters p = Make(1000.0, 48000.0, 0.0, 0.5);
    BComb<1, 2> comb(taps.Ratios, taps.Gains);
    comb.SetParameters(p);
    // One filter can drive several channels, since the ring lives in the state and the filter
    // holds the coefficients. Both paths therefore run with identical settings here.
    ChannelState plain;
    ChannelState clamped;
    comb.PrepareChannel(plain);
    comb.PrepareChannel(clamped);
    std::vector<float> a;
    std::vector<float> b;
    for (int i = 0; i < 60; ++i)
    {
        // The impulse is ten times the limit of 100 on the tap sum, so the two paths must differ
        // once the echo arrives.
        const float x = i == 0 ? 1000.0f : 0.0f;
        a.push_back(comb.ProcessSample(plain, x));
        b.push_back(comb.ProcessSampleClamped(clamped, x));
    }
    EXPECT_EQ(a[51], 1000.0f);
    EXPECT_EQ(b[51], 100.0f);

    // The two-write comb: the first write takes the unclamped tap product, the second the clamped sum.
    Comb<1, 2> twice(YGetCombTaps(90).Ratios, YGetCombTaps(90).Gains);
    twice.SetParameters(Make(1000.0, 47000.0, 0.0, 1.0)); // feedback +0.995
    ChannelState state;
    twice.PrepareChannel(state);
    // The 26th call, index 25, is the one whose tap reads the impulse. Its input is zero, so its
    // two ring writes contain nothing but feedback.
    for (int i = 0; i < 26; ++i)
    {
        twice.ProcessSampleClamped(state, i == 0 ? 1000.0f : 0.0f);
    }
    const YAudioFilters::Vibrato<float>& line = state.DelayLine;
    const int32_t L = line.Length;
    // Position is the next slot to be written, so the last two writes lie just behind it. Adding L
    // before the modulo keeps the index from going negative when Position is 0 or 1.
    const float first = line.Buffer.GetItems()[(line.Position - 2 + L) % L];
    const float second = line.Buffer.GetItems()[(line.Position - 1 + L) % L];
    EXPECT_EQ(first, static_cast<float>(1000.0 * 0.995));
    EXPECT_EQ(second, static_cast<float>(0.995 * 100.0));
}

TEST(YFilterCombTest, BlockPathIsTheClampedSampleLoop)
{
    const YCombTaps& taps = YGetCombTaps(113);
    Comb<12, 8> diffuser(taps.Ratios, taps.Gains);
    diffuser.SetParameters(Make(700.0, 44100.0, 3.0, 0.9));
    ChannelState block;
    ChannelState samples;
    diffuser.PrepareChannel(block);
    diffuser.PrepareChannel(samples);
    // The seed changes on every run, and the trace prints it with a failure so that the same input
    // can be generated again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    // The period is 63 samples and the last tap's ratio 211 / 31, so 2000 samples leave ample time
    // for feedback to circulate before the loops are compared.
    std::vector<float> in(2000);
    for (float& x : in)
    {
        x = value(random);
    }
    std::vector<float> out(in.size());
    diffuser.ProcessBlock(block, in.data(), out.data(), static_cast<int32_t>(in.size()));
    for (size_t i = 0; i < in.size(); ++i)
    {
        ASSERT_EQ(out[i], diffuser.ProcessSampleClamped(samples, in[i])) << i;
    }
    // An empty block is a valid call and simply has to return.
    diffuser.ProcessBlock(block, in.data(), out.data(), 0);
}

TEST(YFilterCombTest, FreshStatesPassTheInputUntilTheTapsReachWrittenSamples)
{
    const YCombTaps& taps = YGetCombTaps(105); // "BComb 8": shortest ratio 1
    BComb<6, 2> comb(taps.Ratios, taps.Gains);
    comb.SetParameters(Make(441.0, 44100.0, 0.0, 0.7)); // period 100: first echo after 103 samples
    ChannelState state;
    comb.PrepareChannel(state);
    // The loop stops before sample 103, so the taps still read the zeros of a fresh ring although
    // feedback is on. The input is never zero and differs on each sample, which would expose a
    // scaled or delayed dry signal.
    for (int i = 0; i < 100; ++i)
    {
        const float x = 0.25f + 0.001f * i;
        ASSERT_EQ(comb.ProcessSampleClamped(state, x), x) << i;
    }
    // Without a prepared ring the filter passes audio through rather than reading outside it.
    ChannelState unprepared;
    EXPECT_EQ(comb.ProcessSampleClamped(unprepared, 0.5f), 0.5f);
    EXPECT_EQ(comb.ProcessSample(unprepared, 0.5f), 0.5f);
}

TEST(YFilterCombTest, ReservedRingsServeEveryCombWithoutAllocating)
{
    ChannelState state;
    // The reserve at 96000 Hz is 8 * 4800 + 5 = 38405 samples. The filters below need 9605, 38405,
    // 14405 and again 9605, so the ring grows and shrinks within one allocation, and an unchanged
    // buffer address proves it.
    state.DelayLine.ReserveStorage(YGetCombRingReserve(96000.0));
    const float* storage = state.DelayLine.Buffer.GetItems();
    Comb<1, 2> small(YGetCombTaps(90).Ratios, YGetCombTaps(90).Gains);
    Comb<12, 8> large(YGetCombTaps(113).Ratios, YGetCombTaps(113).Gains);
    const double ratios[4] = {1.0, 1.5, 2.0, 0.5};
    const double gains[4] = {0.5, -0.5, 0.25, 0.1};
    Comb<4, 3> middle(ratios, gains);
    // The casts give the braced list a single element type; with mixed pointer types it could not
    // be deduced.
    for (YGeneralizedFilter::FilterBase* f : {static_cast<YGeneralizedFilter::FilterBase*>(&small),
                                              static_cast<YGeneralizedFilter::FilterBase*>(&large),
                                              static_cast<YGeneralizedFilter::FilterBase*>(&middle),
                                              static_cast<YGeneralizedFilter::FilterBase*>(&small)})
    {
        f->SetParameters(Make(300.0, 96000.0, 0.0, 0.5));
        f->PrepareChannel(state);
        f->ProcessSampleClamped(state, 0.5f);
    }
    EXPECT_EQ(state.DelayLine.Buffer.GetItems(), storage);
}

TEST(YFilterCombTest, TapTablesHaveTheirTypesTapCounts)
{
    const struct
    {
        int32_t type;
        int32_t count;
        double lastRatio;
        double lastGain;
    } cases[] = {
        {90, 1, 1.0, 1.0},
        {91, 1, 1.0, -1.0},
        {92, 2, 3.0 / 2.0, 0.9},
        {93, 2, 3.0 / 2.0, -0.9},
        {94, 2, 4.0 / 3.0, 0.9},
        {95, 2, 5.0 / 3.0, -0.9},
        {96, 3, 4.0 / 5.0, -0.8},
        {97, 6, 17.0 / 13.0, 1.0},
        {106, 6, 89.0 / 19.0, 0.8},
        {107, 6, 83.0 / 19.0, 0.8},
        {108, 7, 101.0 / 23.0, 0.8},
        {109, 8, 113.0 / 19.0, -1.0},
        {110, 8, 109.0 / 19.0, -1.0},
        {111, 8, 127.0 / 29.0, -1.0},
        {112, 10, 149.0 / 31.0, 0.9},
        {113, 12, 211.0 / 31.0, -1.0},
    };
    for (const auto& c : cases)
    {
        // Checking the last entry against the count catches a table whose length and contents have
        // drifted apart.
        const YCombTaps& t = YGetCombTaps(c.type);
        EXPECT_EQ(t.Count, c.count) << c.type;
        EXPECT_EQ(t.Ratios[c.count - 1], c.lastRatio) << c.type;
        EXPECT_EQ(t.Gains[c.count - 1], c.lastGain) << c.type;
        EXPECT_EQ(t.Ratios[0], 1.0 * (c.type == 92 || c.type == 93 ? 2.0 / 3.0 : 1.0)) << c.type;
        // Types 90 to 97 share their table object with types 98 to 105, hence the comparison of
        // addresses. Types from 106 on have no such partner here.
        if (c.type <= 97)
        {
            EXPECT_EQ(&YGetCombTaps(c.type + 8), &t) << "BComb of " << c.type;
        }
    }
}
