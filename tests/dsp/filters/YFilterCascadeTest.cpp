// Tests of the Butterworth cascade: the order table, the design and the block run.
#include "dsp/filters/YFilterCascade.h"

#include "dsp/filters/YFilterResponse.h"
#include "dsp/filters/detail/YClampedSectionPair.h"
#include "dsp/vector/YVector.h"
#include "tests/support/YTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace YAudioFilters;

TEST(YFilterCascadeTest, OrderTableHoldsTheButterworthQValuesHighestFirst)
{
    for (int order = 1; order <= 10; ++order)
    {
        const OrderRow& row = OrderTable[order - 1];
        EXPECT_EQ(order, row.SectionCount);
        std::vector<double> expected;
        for (int k = 1; k <= order; ++k)
        {
            expected.push_back(1.0 / (2.0 * std::sin((2 * k - 1) * M_PI / (4.0 * order))));
        }
        std::sort(expected.begin(), expected.end(), std::greater<double>());
        for (int k = 0; k < 10; ++k)
        {
            EXPECT_NEAR(k < order ? expected[size_t(k)] : 0.0, row.Q[k], 5.1e-11) << order << "/" << k;
        }
    }
}

TEST(YFilterCascadeTest, DesignSetsTheRowsSectionsAndLeavesTheRestAlone)
{
    FilterCascade cascade;
    cascade.sections[2].Set(Peak, 5, 1234, 48000, 3);
    const int untouched = cascade.sections[2].changeCount;
    cascade.SetButterworth(HighPass, 2, 20, 44100);
    EXPECT_EQ(2, cascade.sectionCount);
    EXPECT_EQ(1.3065629649, cascade.sections[0].q);
    EXPECT_EQ(0.5411961001, cascade.sections[1].q);
    EXPECT_EQ(HighPass, cascade.sections[1].type);
    EXPECT_EQ(20.0, cascade.sections[1].frequency);
    EXPECT_EQ(untouched, cascade.sections[2].changeCount);
    EXPECT_EQ(Peak, cascade.sections[2].type);
}

TEST(YFilterCascadeTest, EveryOrderIsThreeDecibelsDownAtTheCutoff)
{
    for (int order = 1; order <= 10; ++order)
    {
        for (FilterType type : {LowPass, HighPass})
        {
            FilterCascade cascade;
            cascade.Design(type, order, 2000, 48000);
            double db = 0, dbOctave = 0;
            const double octave = type == LowPass ? 4000 : 1000;
            for (int k = 0; k < cascade.sectionCount; ++k)
            {
                db += YSectionGainDb(cascade.sections[k], 2000, 48000);
                dbOctave += YSectionGainDb(cascade.sections[k], octave, 48000);
            }
            EXPECT_NEAR(-3.0103, db, 1e-3) << "order " << order;
            // A Butterworth of 2n poles falls by about 12n dB per octave (less near the band edges
            // of the bilinear transform, so only a lower bound).
            EXPECT_LT(dbOctave, -9.0 * order) << "order " << order;
        }
    }
}

TEST(YFilterCascadeTest, ProcessRunsTheSectionsInOrderWithGuards)
{
    FilterCascade cascade;
    cascade.Design(LowPass, 3, 1000, 48000);
    IIRState states[3], manual[3];
    std::vector<float> in(64, 0.0f), out(64), expected(64);
    in[0] = 1.0f;
    cascade.Process(states, in.data(), out.data(), 64);
    manual[0].Process(cascade.sections[0], in.data(), expected.data(), 64);
    manual[1].Process(cascade.sections[1], expected.data(), expected.data(), 64);
    manual[2].Process(cascade.sections[2], expected.data(), expected.data(), 64);
    EXPECT_EQ(expected, out);

    FilterCascade empty;
    cascade.Process(states, in.data(), out.data(), 0);
    empty.Process(states, in.data(), out.data(), 64);
    EXPECT_EQ(in, out);
}

TEST(YFilterCascadeTest, ProcessChannelsGivesTheBitsOfProcessPerChannel)
{
    // Channel counts that leave one channel without a partner, section counts inside and outside the
    // fused pass, block lengths around the depth of the two sections' pipeline, and a redesign between
    // blocks that the states must take up with their history.
    struct Case
    {
        int channels;
        int order;
        bool addGuard;
        int length;
    };
    const Case cases[] = {{1, 2, true, 100},  {2, 2, true, 100}, {3, 2, true, 100}, {4, 1, false, 100},
                          {5, 2, false, 100}, {2, 3, true, 100}, {2, 2, true, 1},   {2, 2, false, 5},
                          {2, 2, true, 6},    {4, 2, false, 7},  {2, 2, true, 13}};
    for (const Case& c : cases)
    {
        FilterCascade cascade;
        cascade.Design(HighPass, c.order, 20.0, 48000.0);
        constexpr int kStride = 3;
        std::vector<IIRState> states(size_t(c.channels * kStride)), manual(states);
        std::vector<std::vector<float>> data, expected;
        std::vector<float*> pointers;
        for (int channel = 0; channel < c.channels; ++channel)
        {
            data.push_back(YTestNoise(3 * c.length, unsigned(17 + channel)));
            // A large value and a denormal-sized one where the guard matters.
            data.back()[size_t(5 % (3 * c.length))] = 1e30f;
            data.back()[size_t(7 % (3 * c.length))] = 1e-39f;
            expected.push_back(data.back());
        }
        for (std::vector<float>& d : data)
            pointers.push_back(d.data());
        for (int block = 0; block < 3; ++block)
        {
            if (block == 2)
                cascade.Design(HighPass, c.order, 2000.0, 48000.0);
            const int first = block * c.length;
            std::vector<float*> at;
            for (float* p : pointers)
                at.push_back(p + first);
            cascade.ProcessChannels(states.data(), kStride, at.data(), c.channels, c.length, c.addGuard);
            for (int channel = 0; channel < c.channels; ++channel)
            {
                float* e = expected[size_t(channel)].data() + first;
                cascade.Process(manual.data() + channel * kStride, e, e, c.length);
                if (c.addGuard)
                    YVector::AddCI(1e-15f, e, c.length);
            }
        }
        for (int channel = 0; channel < c.channels; ++channel)
        {
            const std::vector<float>& got = data[size_t(channel)];
            const std::vector<float>& want = expected[size_t(channel)];
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(0, std::memcmp(&want[i], &got[i], sizeof(float)))
                    << c.channels << " channels, order " << c.order << ", length " << c.length << ", channel "
                    << channel << ", sample " << i;
        }
    }
}

TEST(YFilterCascadeTest, ProcessChannelsTwiceGivesTheBitsOfTwoProcessChannelsCalls)
{
    // Block lengths shorter and longer than the second pass's lag, channel counts with and without a
    // partner, one and two sections, and a redesign between blocks.
    struct Case
    {
        int channels;
        int order;
        std::vector<int> blocks;
    };
    const Case cases[] = {{2, 2, {1, 3, 4, 5, 6, 7, 8, 100, 0, 64}},
                          {3, 2, {2, 7, 150}},
                          {5, 1, {9, 100, 4}},
                          {1, 2, {6, 50}},
                          {4, 3, {10, 20}}};
    for (const Case& c : cases)
    {
        FilterCascade cascade;
        cascade.Design(HighPass, c.order, 20.0, 48000.0);
        constexpr int kStride = 3;
        std::vector<IIRState> first(size_t(c.channels * kStride)), second(first), oneFirst(first),
            oneSecond(first);
        std::vector<std::vector<float>> data, expected;
        for (int channel = 0; channel < c.channels; ++channel)
        {
            data.push_back(YTestNoise(400, unsigned(31 + channel)));
            // Silence first, where only the guards make the output, then a large and a tiny value.
            std::fill(data.back().begin(), data.back().begin() + 40, 0.0f);
            data.back()[50] = 1e30f;
            data.back()[54] = 1e-39f;
            expected.push_back(data.back());
        }
        int at = 0;
        for (size_t b = 0; b < c.blocks.size(); ++b)
        {
            if (b == c.blocks.size() - 1)
                cascade.Design(HighPass, c.order, 2000.0, 48000.0);
            std::vector<float*> got, want;
            for (int channel = 0; channel < c.channels; ++channel)
            {
                got.push_back(data[size_t(channel)].data() + at);
                want.push_back(expected[size_t(channel)].data() + at);
            }
            const int n = c.blocks[b];
            cascade.ProcessChannelsTwice(first.data(), second.data(), kStride, got.data(), c.channels, n);
            cascade.ProcessChannels(oneFirst.data(), kStride, want.data(), c.channels, n, true);
            cascade.ProcessChannels(oneSecond.data(), kStride, want.data(), c.channels, n, true);
            at += n;
        }
        for (int channel = 0; channel < c.channels; ++channel)
            ASSERT_EQ(0, std::memcmp(expected[size_t(channel)].data(), data[size_t(channel)].data(),
                                     sizeof(float) * size_t(at)))
                << c.channels << " channels, order " << c.order << ", channel " << channel;
        // The histories both passes leave, bit for bit.
        auto histories = [](const std::vector<IIRState>& states)
        {
            std::vector<double> h;
            for (const IIRState& s : states)
                h.insert(h.end(), {s.BiquadState.x1, s.BiquadState.x2, s.BiquadState.y1, s.BiquadState.y2});
            return h;
        };
        const std::vector<double> got[2] = {histories(first), histories(second)};
        const std::vector<double> want[2] = {histories(oneFirst), histories(oneSecond)};
        for (int pass = 0; pass < 2; ++pass)
            ASSERT_EQ(0, std::memcmp(got[pass].data(), want[pass].data(), sizeof(double) * got[pass].size()))
                << "histories of pass " << pass;
    }
}

TEST(YFilterCascadeTest, CascadeLanesGiveTheBitsOfProcessChannelsTwiceAndTheClearing)
{
    // Block after block through the held lanes, against ProcessChannelsTwice and the clearing of
    // non-finite histories on states of their own. Between blocks: a redesign ('r'), one pass run
    // alone on the first array after ReleaseIfHolds ('o'), another first array ('s'), an infinity and a
    // NaN in a block ('n'), an empty block ('0'); '.' is a plain block.
    struct Case
    {
        int channels;
        int order;
        const char* blocks;
    };
    const Case cases[] = {{2, 2, "..r.o..s.s.n..0.."}, {3, 2, "..n.o.r."}, {4, 1, ".s.n.."}, {1, 2, "..o.n."},
                          {5, 2, ".n.r..."},           {2, 3, "..n.o."}};
    for (const Case& c : cases)
    {
        FilterCascade cascade;
        cascade.Design(HighPass, c.order, 20.0, 48000.0);
        constexpr int kStride = 3;
        constexpr int kBlock = 37;
        const size_t size = size_t(c.channels * kStride);
        // [0]: the held run, [1]: the reference; arrays 0 and 1 take turns as the first pass, 2 is the
        // second pass.
        std::vector<IIRState> states[2][3];
        for (auto& run : states)
            for (auto& array : run)
                array.resize(size);
        std::vector<std::vector<float>> data[2];
        for (int channel = 0; channel < c.channels; ++channel)
            for (auto& run : data)
                run.push_back(YTestNoise(kBlock * int(std::strlen(c.blocks)), unsigned(41 + channel)));
        CascadeLanes lanes;
        int firstArray = 0;
        int at = 0;
        for (const char* event = c.blocks; *event != 0; ++event)
        {
            const int n = *event == '0' ? 0 : kBlock;
            std::vector<float*> blocks[2];
            for (int run = 0; run < 2; ++run)
                for (int channel = 0; channel < c.channels; ++channel)
                    blocks[run].push_back(data[run][size_t(channel)].data() + at);
            if (*event == 'r')
                cascade.Design(HighPass, c.order, 2000.0, 48000.0);
            if (*event == 's')
                firstArray = 1 - firstArray;
            if (*event == 'n')
                for (int run = 0; run < 2; ++run)
                {
                    blocks[run][0][3] = std::numeric_limits<float>::infinity();
                    blocks[run][size_t(c.channels - 1)][9] = std::numeric_limits<float>::quiet_NaN();
                }
            if (*event == 'o')
            {
                lanes.ReleaseIfHolds(states[0][firstArray].data(), int(size));
                for (int run = 0; run < 2; ++run)
                    cascade.ProcessChannels(states[run][firstArray].data(), kStride, blocks[run].data(),
                                            c.channels, n, true);
            }
            lanes.RunTwice(cascade, states[0][firstArray].data(), states[0][2].data(), kStride,
                           blocks[0].data(), c.channels, n);
            cascade.ProcessChannelsTwice(states[1][firstArray].data(), states[1][2].data(), kStride,
                                         blocks[1].data(), c.channels, n);
            for (int channel = 0; channel < c.channels; ++channel)
            {
                IIRState::ClearNonFiniteHistories(states[1][firstArray].data() + channel * kStride,
                                                  cascade.sectionCount);
                IIRState::ClearNonFiniteHistories(states[1][2].data() + channel * kStride,
                                                  cascade.sectionCount);
                ASSERT_EQ(0, std::memcmp(blocks[0][size_t(channel)], blocks[1][size_t(channel)],
                                         sizeof(float) * size_t(n)))
                    << c.channels << " channels, order " << c.order << ", block " << event - c.blocks
                    << ", channel " << channel;
            }
            at += n;
        }
        lanes.Release();
        for (int array = 0; array < 3; ++array)
            for (size_t i = 0; i < size; ++i)
            {
                const IIRState::Biquad& got = states[0][array][i].BiquadState;
                const IIRState::Biquad& want = states[1][array][i].BiquadState;
                const double g[4] = {got.x1, got.x2, got.y1, got.y2};
                const double w[4] = {want.x1, want.x2, want.y1, want.y2};
                ASSERT_EQ(0, std::memcmp(g, w, sizeof g))
                    << c.channels << " channels, array " << array << ", state " << i;
                ASSERT_EQ(got.b0, want.b0);
                ASSERT_EQ(states[0][array][i].TapsVersion, states[1][array][i].TapsVersion);
            }
    }
}

namespace
{
// A clamped section pair on channels 0 and 1, then both passes, run twice on copies of the same noise: run 0
// through the call under test, run 1 through the plain runs, each on its own states and section histories.
struct PairThenPasses
{
    static constexpr int kStride = 3;

    PairThenPasses(int channels, int order, const std::vector<int>& blocks, unsigned seed)
        : Channels(channels)
    {
        Cascade.Design(HighPass, order, 20.0, 48000.0);
        for (int run = 0; run < 2; ++run)
        {
            First[run].resize(size_t(channels * kStride));
            Second[run].resize(size_t(channels * kStride));
        }
        int total = 0;
        for (int n : blocks)
            total += n;
        for (int channel = 0; channel < channels; ++channel)
        {
            std::vector<float> noise = YTestNoise(total, seed + unsigned(channel));
            for (float& x : noise)
                x *= 6.0f;
            Data[0].push_back(noise);
            Data[1].push_back(noise);
        }
    }

    // Run `run`'s channels from sample `at` on; with spoil, an infinity and a NaN in the n samples there.
    std::vector<float*> Blocks(int run, int at, int n, bool spoil)
    {
        std::vector<float*> blocks;
        for (int channel = 0; channel < Channels; ++channel)
            blocks.push_back(Data[run][size_t(channel)].data() + at);
        if (spoil)
        {
            blocks[0][n / 2] = std::numeric_limits<float>::infinity();
            blocks[1][n - 1] = std::numeric_limits<float>::quiet_NaN();
        }
        return blocks;
    }

    // Run 1's passes, with the clearing of the lanes' run.
    void PlainPasses(float* const* blocks, int n)
    {
        Cascade.ProcessChannelsTwice(First[1].data(), Second[1].data(), kStride, blocks, Channels, n);
        for (int channel = 0; channel < Channels; ++channel)
        {
            IIRState::ClearNonFiniteHistories(First[1].data() + channel * kStride, Cascade.sectionCount);
            IIRState::ClearNonFiniteHistories(Second[1].data() + channel * kStride, Cascade.sectionCount);
        }
    }

    // Whether both runs' n samples from `at` and section histories are the same bits.
    ::testing::AssertionResult SameBlock(int at, int n)
    {
        for (int channel = 0; channel < Channels; ++channel)
            if (std::memcmp(Data[0][size_t(channel)].data() + at, Data[1][size_t(channel)].data() + at,
                            sizeof(float) * size_t(n)) != 0)
                return ::testing::AssertionFailure() << "channel " << channel;
        if (std::memcmp(Z[0], Z[1], sizeof Z[0]) != 0)
            return ::testing::AssertionFailure() << "section histories";
        return ::testing::AssertionSuccess();
    }

    // Whether both runs' pass states are the same bits once the lanes are released.
    ::testing::AssertionResult SameStates()
    {
        Lanes.Release();
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < First[0].size(); ++i)
            {
                const IIRState::Biquad& g = (pass == 0 ? First : Second)[0][i].BiquadState;
                const IIRState::Biquad& w = (pass == 0 ? First : Second)[1][i].BiquadState;
                const double gh[4] = {g.x1, g.x2, g.y1, g.y2};
                const double wh[4] = {w.x1, w.x2, w.y1, w.y2};
                if (std::memcmp(gh, wh, sizeof gh) != 0)
                    return ::testing::AssertionFailure() << "pass " << pass << ", state " << i;
            }
        return ::testing::AssertionSuccess();
    }

    const int Channels;
    FilterCascade Cascade;
    std::vector<IIRState> First[2], Second[2];
    double Z[2][2][2] = {}; // [run][z1, z2][channel]
    std::vector<std::vector<float>> Data[2];
    CascadeLanes Lanes;
};
} // namespace

TEST(YFilterCascadeTest, ClampedPairBeforeCascadeLanesGivesTheBitsOfTheTwoRuns)
{
    // Block after block: a clamped section on channels 0 and 1, then both passes through the held lanes,
    // in one call ('f') or one after the other ('u'), against the two runs on states of their own. The
    // section is loud enough to reach its limit; 'n' puts an infinity and a NaN into the block.
    struct Case
    {
        int channels;
        int order;
        std::vector<int> blocks;
        const char* calls;
        // b2 is b0 as in a low-pass design (the run takes b2 x from b0 x), or not.
        BiquadCoefficients pair = {0.2, 0.4, 0.2, 1.6, -0.9};
    };
    const Case cases[] = {{2, 2, {1, 2, 7, 64, 256, 4096, 7, 64}, "ffffffff"},
                          {2, 2, {256, 64, 7, 256, 2, 256, 1}, "fufnfuf"},
                          // Long blocks at each remainder of the middle's groups of four rounds.
                          {2, 2, {257, 258, 259, 1001, 12, 15}, "ffnfff"},
                          {3, 2, {64, 7, 256}, "fnf"},
                          {2, 1, {5, 256, 64}, "fnu"},
                          {2, 3, {64, 7}, "ff"},
                          {2, 2, {256, 7, 64, 2, 256}, "fnfuf", {0.2, 0.4, 0.3, 1.6, -0.9}},
                          {2, 1, {64, 256}, "ff", {0.2, 0.4, 0.3, 1.6, -0.9}}};
    for (const Case& c : cases)
    {
        const BiquadCoefficients& pair = c.pair;
        PairThenPasses f(c.channels, c.order, c.blocks, 7);
        auto& z = f.Z;
        int at = 0;
        for (size_t b = 0; b < c.blocks.size(); ++b)
        {
            const int n = c.blocks[b];
            const bool spoil = c.calls[b] == 'n';
            std::vector<float*> blocks[2] = {f.Blocks(0, at, n, spoil), f.Blocks(1, at, n, spoil)};
            int got;
            if (c.calls[b] == 'u')
            {
                got = Detail::RunClampedSectionPair(pair, z[0][0], z[0][1], blocks[0][0], blocks[0][1],
                                                    blocks[0][0], blocks[0][1], n);
                f.Lanes.RunTwice(f.Cascade, f.First[0].data(), f.Second[0].data(), f.kStride,
                                 blocks[0].data(), c.channels, n);
            }
            else
                got = f.Lanes.RunTwiceAfterClampedPair(pair, z[0][0], z[0][1], f.Cascade, f.First[0].data(),
                                                       f.Second[0].data(), f.kStride, blocks[0].data(),
                                                       c.channels, n);
            const int want = Detail::RunClampedSectionPair(pair, z[1][0], z[1][1], blocks[1][0], blocks[1][1],
                                                           blocks[1][0], blocks[1][1], n);
            f.PlainPasses(blocks[1].data(), n);
            ASSERT_EQ(want, got) << "block " << b;
            if (spoil)
            {
                ASSERT_EQ(2, got & 2) << "block " << b;
            }
            ASSERT_TRUE(f.SameBlock(at, n))
                << c.channels << " channels, order " << c.order << ", block " << b;
            at += n;
        }
        ASSERT_TRUE(f.SameStates());
    }
}

TEST(YFilterCascadeTest, MovingClampedPairBeforeCascadeLanesGivesTheBitsOfTheTwoRuns)
{
    // Block after block: a clamped section whose coefficients change every 1 << shift samples on channels
    // 0 and 1, then both passes through the held lanes in one call, against the section run sample by
    // sample through each sample's set and the plain passes. The update phase moves on with the samples;
    // the lengths fall around the updates and the pipeline's depth and at every remainder of its groups of
    // four rounds, the 512, 520 and 8192 take up to as many sets as one run holds, the 8200 more. 'n' puts an
    // infinity and a NaN into the block.
    struct Case
    {
        int channels;
        int order;
        int shift;
        int phase;
        std::vector<int> blocks;
        const char* events;
    };
    const Case cases[] = {
        {2, 2, 3, 0, {256, 256, 7, 8, 9, 1, 15, 16, 17, 12, 11, 13, 14, 18, 256}, "..............."},
        {2, 2, 3, 5, {3, 256, 61, 256, 5, 512, 1, 520, 8192, 8200}, "..n......."},
        {2, 1, 3, 1, {6, 5, 7, 256, 8, 64, 255, 14, 30}, ".n.....n."},
        {3, 2, 2, 3, {256, 7, 1, 64}, "..n."},
        {2, 2, 0, 0, {12, 256, 3}, "..."}};
    for (const Case& c : cases)
    {
        PairThenPasses f(c.channels, c.order, c.blocks, 11);
        auto& z = f.Z;
        int at = 0;
        int phase = c.phase;
        for (size_t b = 0; b < c.blocks.size(); ++b)
        {
            const int n = c.blocks[b];
            // Loud and resonant sets that differ from update to update.
            const int count = ((n - 1 + phase) >> c.shift) + 1;
            std::vector<BiquadCoefficients> sets;
            for (int k = 0; k < count; ++k)
                sets.push_back(
                    {0.2 + 0.01 * (k % 3), 0.4, 0.2 - 0.005 * (k % 4), 1.6 - 0.03 * (k % 5), -0.9});
            const bool spoil = c.events[b] == 'n';
            std::vector<float*> blocks[2] = {f.Blocks(0, at, n, spoil), f.Blocks(1, at, n, spoil)};
            const int got = f.Lanes.RunTwiceAfterMovingClampedPair(
                sets.data(), count, phase, c.shift, z[0][0], z[0][1], f.Cascade, f.First[0].data(),
                f.Second[0].data(), f.kStride, blocks[0].data(), c.channels, n);
            int want = 0;
            for (int i = 0; i < n; ++i)
                want |= Detail::RunClampedSectionPair(sets[size_t((i + phase) >> c.shift)], z[1][0], z[1][1],
                                                      blocks[1][0] + i, blocks[1][1] + i, blocks[1][0] + i,
                                                      blocks[1][1] + i, 1);
            f.PlainPasses(blocks[1].data(), n);
            ASSERT_EQ(want, got) << "block " << b;
            if (spoil)
            {
                ASSERT_EQ(2, got & 2) << "block " << b;
            }
            ASSERT_TRUE(f.SameBlock(at, n))
                << "order " << c.order << ", shift " << c.shift << ", block " << b;
            at += n;
            phase = (phase + n) & ((1 << c.shift) - 1);
        }
        ASSERT_TRUE(f.SameStates());
    }
}

TEST(YFilterCascadeTest, EveryBlockLengthGivesTheBitsOfThePlainPasses)
{
    // Three blocks of each length from 1 to 40, shorter and longer than the fused loop's pipeline and at
    // every remainder of its groups of rounds, against the plain passes one after the other on states of
    // their own: ProcessChannelsTwice ('t'), the held lanes ('l') and the held lanes after the clamped
    // section ('c'), one and two sections; with nonFinite, an infinity and a NaN in the middle block. A quiet
    // signal (scale 1e-13) shows every 1e-15 guard in the bits.
    struct Case
    {
        char run;
        int order;
        bool nonFinite;
        float scale = 6.0f;
    };
    const Case cases[] = {{'t', 2, false},         {'t', 1, true},          {'l', 2, true},
                          {'l', 1, false},         {'c', 2, true},          {'c', 1, true},
                          {'c', 2, false, 1e-13f}, {'l', 2, false, 1e-13f}, {'t', 2, false, 1e-13f}};
    const BiquadCoefficients pair = {0.2, 0.4, 0.2, 1.6, -0.9};
    for (const Case& c : cases)
    {
        FilterCascade cascade;
        cascade.Design(HighPass, c.order, 20.0, 48000.0);
        constexpr int kStride = 2;
        for (int n = 1; n <= 40; ++n)
        {
            // [0]: the run under test, [1]: the reference.
            std::vector<IIRState> first[2], second[2];
            double z[2][2][2] = {}; // [run][z1, z2][channel]
            std::vector<float> data[2][2];
            for (int run = 0; run < 2; ++run)
            {
                first[run].resize(2 * kStride);
                second[run].resize(2 * kStride);
                for (int channel = 0; channel < 2; ++channel)
                {
                    data[run][channel] = YTestNoise(3 * n, unsigned(61 + channel));
                    for (float& x : data[run][channel])
                        x *= c.scale;
                }
            }
            CascadeLanes lanes;
            for (int block = 0; block < 3; ++block)
            {
                float* got[2] = {data[0][0].data() + block * n, data[0][1].data() + block * n};
                float* want[2] = {data[1][0].data() + block * n, data[1][1].data() + block * n};
                if (c.nonFinite && block == 1)
                    for (float* const* at : {got, want})
                    {
                        at[0][n / 2] = std::numeric_limits<float>::infinity();
                        at[1][n - 1] = std::numeric_limits<float>::quiet_NaN();
                    }
                int nanGot = 0, nanWant = 0;
                if (c.run == 't')
                    cascade.ProcessChannelsTwice(first[0].data(), second[0].data(), kStride, got, 2, n);
                else if (c.run == 'l')
                    lanes.RunTwice(cascade, first[0].data(), second[0].data(), kStride, got, 2, n);
                else
                {
                    nanGot = lanes.RunTwiceAfterClampedPair(pair, z[0][0], z[0][1], cascade, first[0].data(),
                                                            second[0].data(), kStride, got, 2, n);
                    nanWant = Detail::RunClampedSectionPair(pair, z[1][0], z[1][1], want[0], want[1], want[0],
                                                            want[1], n);
                }
                cascade.ProcessChannels(first[1].data(), kStride, want, 2, n, true);
                cascade.ProcessChannels(second[1].data(), kStride, want, 2, n, true);
                if (c.run != 't')
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        IIRState::ClearNonFiniteHistories(first[1].data() + channel * kStride, c.order);
                        IIRState::ClearNonFiniteHistories(second[1].data() + channel * kStride, c.order);
                    }
                ASSERT_EQ(nanWant, nanGot) << c.run << ", order " << c.order << ", length " << n;
                for (int channel = 0; channel < 2; ++channel)
                    ASSERT_EQ(0, std::memcmp(got[channel], want[channel], sizeof(float) * size_t(n)))
                        << c.run << ", order " << c.order << ", length " << n << ", block " << block
                        << ", channel " << channel;
            }
            lanes.Release();
            ASSERT_EQ(0, std::memcmp(z[0], z[1], sizeof z[0])) << "length " << n;
            for (int pass = 0; pass < 2; ++pass)
                for (size_t i = 0; i < first[0].size(); ++i)
                {
                    const IIRState::Biquad& g = (pass == 0 ? first : second)[0][i].BiquadState;
                    const IIRState::Biquad& w = (pass == 0 ? first : second)[1][i].BiquadState;
                    const double gh[4] = {g.x1, g.x2, g.y1, g.y2};
                    const double wh[4] = {w.x1, w.x2, w.y1, w.y2};
                    ASSERT_EQ(0, std::memcmp(gh, wh, sizeof gh))
                        << c.run << ", order " << c.order << ", length " << n << ", pass " << pass
                        << ", state " << i;
                }
        }
    }
}
