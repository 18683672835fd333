// Tests of the vector filter sample loops' own values: the offset, the state and split blocks.
#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/YVectorRoutinesTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

// Runs the second-order filter loops over small blocks and checks the samples written and the four
// state values that carry the history from one call to the next. The first test uses coefficients
// that make the output predictable and also covers counts below 1; the second compares one long
// call with two shorter ones that share a state.
TEST(YVectorRoutinesTest, FilterLoopsAddTheirOffsetAndCarryTheirState)
{
    // Coefficients (1, 0, 0, 0, 0) copy the input plus 1e-15.
    const float pass[] = {1, 0, 0, 0, 0};
    // Coefficients of zero keep these old values out of the output. They must still be replaced by
    // the last two inputs, 0.25 and -1.
    float state[] = {0.5f, 0.25f, -0.5f, -0.25f};
    const float in[] = {0.0f, 0.25f, -1.0f};
    float out[3];
    YVectorRoutines::AudioFilterProcessSamples(pass, state, in, out, 3);
    for (int i = 0; i < 3; ++i)
    {
        // The offset shows at the input 0 alone; added to 0.25 or -1 it is lost in float rounding.
        EXPECT_EQ(in[i] + 1e-15f, out[i]) << i;
    }
    EXPECT_EQ(0.25f, state[0]); // x(n-2)
    EXPECT_EQ(-1.0f, state[2]); // x(n-1)

    // A count of 0 or less leaves the destination and the state alone.
    for (int32_t count : {0, -3})
    {
        float kept[] = {7, 7, 7};
        double doubleState[] = {1, 2, 3, 4};
        YVectorRoutines::AudioFilterProcessSamples(pass, state, in, kept, count);
        const double c[] = {1, 0, 0, 0, 0};
        YVectorRoutines::AudioFilterProcessSamplesDouble(c, doubleState, in, kept, count);
        EXPECT_EQ(7.0f, kept[0]);
        EXPECT_EQ(4.0, doubleState[3]);
    }
}

TEST(YVectorRoutinesTest, FilterLoopOnTwoHalfBlocksEqualsOneCallOnTheWholeBlock)
{
    const unsigned seed = 5;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> input(64);
    for (auto& x : input)
    {
        x = dist(gen);
    }
    std::vector<double> wide(input.begin(), input.end());
    const float cf[] = {0.0675f, 0.0675f, -0.4128f, 0.135f, 1.143f};
    const double cd[] = {0.0675, 0.0675, -0.4128, 0.135, 1.143};
    // A split of 0 or 64 makes one of the two calls empty, and that call must leave the state as
    // it was. 17 and 63 cut at odd places.
    for (int32_t split : {0, 1, 17, 32, 63, 64})
    {
        // The two partial calls of a loop share one state, while the whole call has its own. Both
        // start from zero, so a difference can come only from the cut.
        float sf1[4] = {}, sf2[4] = {};
        double sd1[4] = {}, sd2[4] = {}, sdd1[4] = {}, sdd2[4] = {};
        std::vector<float> whole(64), halves(64), wholeD(64), halvesD(64);
        std::vector<double> wholeDD(64), halvesDD(64);
        YVectorRoutines::AudioFilterProcessSamples(cf, sf1, input.data(), whole.data(), 64);
        YVectorRoutines::AudioFilterProcessSamples(cf, sf2, input.data(), halves.data(), split);
        YVectorRoutines::AudioFilterProcessSamples(cf, sf2, input.data() + split, halves.data() + split,
                                                   64 - split);
        YVectorRoutines::AudioFilterProcessSamplesDouble(cd, sd1, input.data(), wholeD.data(), 64);
        YVectorRoutines::AudioFilterProcessSamplesDouble(cd, sd2, input.data(), halvesD.data(), split);
        YVectorRoutines::AudioFilterProcessSamplesDouble(cd, sd2, input.data() + split,
                                                         halvesD.data() + split, 64 - split);
        YVectorRoutines::AudioFilterProcessSamplesDoubleDoubleData(cd, sdd1, wide.data(), wholeDD.data(), 64);
        YVectorRoutines::AudioFilterProcessSamplesDoubleDoubleData(cd, sdd2, wide.data(), halvesDD.data(),
                                                                   split);
        YVectorRoutines::AudioFilterProcessSamplesDoubleDoubleData(cd, sdd2, wide.data() + split,
                                                                   halvesDD.data() + split, 64 - split);
        EXPECT_EQ(whole, halves) << split;
        EXPECT_EQ(wholeD, halvesD) << split;
        EXPECT_EQ(wholeDD, halvesDD) << split;
        // The states must agree to the bit as well, or a later block would drift from the unsplit
        // run.
        EXPECT_EQ(0, std::memcmp(sf1, sf2, sizeof(sf1))) << split;
        EXPECT_EQ(0, std::memcmp(sd1, sd2, sizeof(sd1))) << split;
        EXPECT_EQ(0, std::memcmp(sdd1, sdd2, sizeof(sdd1))) << split;
    }
}
