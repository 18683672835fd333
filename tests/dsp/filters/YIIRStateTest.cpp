// Tests of the per-channel section state: block runs against a plain reference, histories and changes.
#include "dsp/filters/YIIRState.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <vector>

using namespace YAudioFilters;

namespace
{
// A plain direct-form-I biquad in long double, following a section's current coefficients.
struct ReferenceBiquad
{
    long double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Members carry the last two inputs and outputs from one call to the next, so consecutive
    // blocks continue one signal. The coefficients are read from the section on each call, and the
    // feedback ones are stored negated, hence added.
    void Run(const Filter<double>& s, const std::vector<float>& in, std::vector<float>& out)
    {
        out.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i)
        {
            const long double x = in[i];
            const long double y = s.b0 * x + s.b1 * x1 + s.b2 * x2 + s.negA1 * y1 + s.negA2 * y2;
            // The older value moves first; with x1 overwritten before this, x2 would receive the
            // current sample.
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            // The offset goes on the output only, and y1 keeps y without it. It shows only near
            // silence: at 0.5, float steps are about 6e-8, so adding 1e-15 changes nothing.
            out[i] = float(y) + 1e-15f;
        }
    }
};

void ExpectClose(const std::vector<float>& expected, const std::vector<float>& actual)
{
    // The loop indexes both vectors by the expected length, so a mismatch has to end the helper
    // first. A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_NEAR(expected[i], actual[i], 1e-5) << "at " << i;
    }
}
} // namespace

TEST(YIIRStateTest, BlocksFollowThePlainRecursionAcrossRedesigns)
{
    const unsigned seed = 4711;
    SCOPED_TRACE(seed);
    struct Design
    {
        FilterType type;
        double gainDb, frequency, q;
    };
    // Each block is run after a redesign; the history carries over in both implementations.
    const Design designs[] = {{LowPass, 0, 1000, 0.7071}, {Peak, 9, 3000, 2},     {HighShelf, -6, 8000, 0.7},
                              {HighPass6, 0, 200, 1},     {AllPass, 0, 500, 0.5}, {LowPass, 0, 1000, 0.7071}};
    Filter<double> section;
    IIRState state;
    ReferenceBiquad reference;
    unsigned block = 0;
    for (const auto& d : designs)
    {
        section.Set(d.type, d.gainDb, d.frequency, 48000, d.q);
        const auto in = YTestNoise(300, seed + block++);
        // Run sizes its own output, while Process writes through a bare pointer and needs actual
        // sized beforehand.
        std::vector<float> expected, actual(in.size());
        reference.Run(section, in, expected);
        state.Process(section, in.data(), actual.data(), int(in.size()));
        ExpectClose(expected, actual);
        EXPECT_EQ(section.changeCount, state.TapsVersion);
    }
}

TEST(YIIRStateTest, ChannelsKeepTheirOwnHistoriesAndFreeRestartsOnlyOne)
{
    Filter<double> section;
    section.Set(LowPass, 0, 500, 48000, 4);
    IIRState left, right, fresh;
    const auto in = YTestNoise(256, 1);
    std::vector<float> a(256), b(256), c(256);
    left.Process(section, in.data(), a.data(), 256);
    right.Process(section, in.data(), b.data(), 256);
    EXPECT_EQ(a, b);
    // The left channel restarts from silence; the right one goes on ringing.
    left.Free();
    left.Process(section, in.data(), a.data(), 256);
    right.Process(section, in.data(), b.data(), 256);
    // A state that has never run gives the answer from zero history: a matching it shows Free left
    // nothing behind, and b differing shows the right channel kept its past.
    fresh.Process(section, in.data(), c.data(), 256);
    EXPECT_EQ(c, a);
    EXPECT_NE(c, b);
}

TEST(YIIRStateTest, SilenceGivesTheGuardValueAndInPlaceMatches)
{
    Filter<double> section;
    section.Set(HighPass, 0, 100, 44100, 0.7071);
    IIRState state;
    std::vector<float> silence(16, 0.0f), out(16);
    state.Process(section, silence.data(), out.data(), 16);
    // Exact equality on all 16 samples also shows the offset stays out of the recursion, where
    // feedback would alter later samples.
    for (float v : out)
    {
        EXPECT_EQ(1e-15f, v);
    }

    IIRState separate, inPlace;
    const auto in = YTestNoise(100, 2);
    std::vector<float> separateOut(100), buffer = in;
    separate.Process(section, in.data(), separateOut.data(), 100);
    // Input and output are the same memory here, so each sample must be read before its place is
    // written.
    inPlace.Process(section, buffer.data(), buffer.data(), 100);
    EXPECT_EQ(separateOut, buffer);
}

TEST(YIIRStateTest, FreeZeroesTheDelaysButKeepsTheTapsVersion)
{
    Filter<double> section;
    section.Set(Notch, 0, 1000, 48000, 1);
    IIRState state;
    // Non-zero delays are planted so that the zero check at the end can fail.
    state.Delays[0] = 1;
    state.Delays[3] = 2;
    state.Prepare(section);
    EXPECT_TRUE(state.BiquadState.created);
    state.Free();
    EXPECT_FALSE(state.BiquadState.created);
    EXPECT_EQ(section.changeCount, state.TapsVersion);
    for (double d : state.Delays)
    {
        EXPECT_EQ(0.0, d);
    }
}
