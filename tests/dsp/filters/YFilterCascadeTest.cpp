// Tests of the Butterworth cascade: the order table, the design and the block run.
#include "dsp/filters/YFilterCascade.h"

#include "dsp/filters/YFilterResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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
