// Tests of the two-lane clamped section against the scalar step it stands for.
#include "dsp/filters/detail/YClampedSectionPair.h"

#include "dsp/filters/YFilterBase.h"
#include "tests/support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using YAudioFilters::BiquadCoefficients;

// Each lane against StepClamped on its own channel, bit for bit, outputs and histories, in place and not:
// a resonant section driven past the limit in one channel only, then in both; a NaN, infinities and a
// value below the single-precision normals in one channel while the other runs on; quiet input where
// only the offset moves the histories.
TEST(YClampedSectionPairTest, EachLaneGivesTheBitsOfTheScalarClampedStep)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // A 2 kHz resonant low-pass at 48 kHz (peak about +30 dB) and a plain high-pass.
    const BiquadCoefficients sections[] = {{0.0150, 0.0300, 0.0150, 1.9290, -0.9890},
                                           {0.9981, -1.9963, 0.9981, 1.9963, -0.9963}};
    for (const BiquadCoefficients& c : sections)
    {
        for (bool inPlace : {false, true})
        {
            std::vector<float> a = YTestNoise(600, 3), b = YTestNoise(600, 4);
            for (int i = 100; i < 200; ++i)
                a[size_t(i)] *= 40.0f;
            for (int i = 250; i < 300; ++i)
            {
                a[size_t(i)] *= 40.0f;
                b[size_t(i)] *= -40.0f;
            }
            a[350] = nan;
            b[360] = infinity;
            a[370] = -infinity;
            b[380] = 1e-40f;
            std::fill(a.begin() + 500, a.end(), 0.0f);
            std::fill(b.begin() + 500, b.end(), 0.0f);

            double z1[2] = {0.1, -0.2}, z2[2] = {0.05, 0.0};
            double w1[2] = {0.1, -0.2}, w2[2] = {0.05, 0.0};
            std::vector<float> want[2] = {a, b};
            for (size_t i = 0; i < a.size(); ++i)
                for (int k = 0; k < 2; ++k)
                    want[k][i] = float(
                        YGeneralizedFilter::FilterBase::StepClamped(c, w1[k], w2[k], double(want[k][i])));
            std::vector<float> got[2] = {inPlace ? a : std::vector<float>(a.size()),
                                         inPlace ? b : std::vector<float>(b.size())};
            // Blocks of several lengths, the histories carried between them.
            size_t at = 0;
            for (int n : {1, 0, 7, 150, 442})
            {
                const float* in0 = (inPlace ? got[0].data() : a.data()) + at;
                const float* in1 = (inPlace ? got[1].data() : b.data()) + at;
                YAudioFilters::Detail::RunClampedSectionPair(c, z1, z2, in0, in1, got[0].data() + at,
                                                             got[1].data() + at, n);
                at += size_t(n);
            }
            ASSERT_EQ(at, a.size());
            for (int k = 0; k < 2; ++k)
            {
                for (size_t i = 0; i < a.size(); ++i)
                    ASSERT_EQ(0, std::memcmp(&want[k][i], &got[k][i], sizeof(float)))
                        << "channel " << k << " sample " << i << ": " << got[k][i] << " against "
                        << want[k][i];
                EXPECT_EQ(0, std::memcmp(&w1[k], &z1[k], sizeof(double)));
                EXPECT_EQ(0, std::memcmp(&w2[k], &z2[k], sizeof(double)));
            }
        }
    }
}

// Runs of an interval each through their own section, the histories carried from run to run, against
// StepClamped with the section of the sample's run, bit for bit: outputs, histories and the channels
// reported for a NaN. The cases put the ends of the runs on and off the four-sample groups and end blocks
// on, just after and just before an interval's end; inputs past the limit, a NaN in one channel and
// infinities in both.
TEST(YClampedSectionPairTest, RunsOfAnIntervalEachTakeTheirOwnSection)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        int32_t Interval;
        int32_t Count;
        int NaNAt; // channel 0's NaN, -1 for none
        int InfinityAt;
    };
    const Case cases[] = {{8, 256, 100, 200}, {8, 9, -1, 8}, {8, 7, 3, -1},   {8, 8, -1, -1},
                          {8, 31, 29, 2},     {2, 7, 6, -1}, {4, 13, -1, 12}, {16, 50, -1, -1},
                          {32, 65, 64, 1},    {8, 1, 0, -1}};
    const BiquadCoefficients resonant = {0.0150, 0.0300, 0.0150, 1.9290, -0.9890};
    const BiquadCoefficients highPass = {0.9981, -1.9963, 0.9981, 1.9963, -0.9963};
    for (const Case& k : cases)
    {
        for (bool inPlace : {false, true})
        {
            const int32_t runs = (k.Count + k.Interval - 1) / k.Interval;
            std::vector<BiquadCoefficients> sections;
            for (int32_t r = 0; r < runs; ++r)
            {
                BiquadCoefficients c = (r % 3) == 2 ? highPass : resonant;
                c.negA1 -= 1e-3 * r;
                sections.push_back(c);
            }
            std::vector<float> a = YTestNoise(size_t(k.Count), 5), b = YTestNoise(size_t(k.Count), 6);
            for (int32_t i = k.Count / 3; i < k.Count / 2; ++i)
                a[size_t(i)] *= 60.0f;
            if (k.NaNAt >= 0)
                a[size_t(k.NaNAt)] = nan;
            if (k.InfinityAt >= 0)
            {
                a[size_t(k.InfinityAt)] = -infinity;
                b[size_t(k.InfinityAt)] = infinity;
            }
            double z1[2] = {0.3, -0.1}, z2[2] = {-0.02, 0.04};
            double w1[2] = {0.3, -0.1}, w2[2] = {-0.02, 0.04};
            std::vector<float> want[2] = {a, b};
            int wantNaNs = 0;
            for (int32_t i = 0; i < k.Count; ++i)
                for (int c = 0; c < 2; ++c)
                {
                    float& v = want[c][size_t(i)];
                    v = float(YGeneralizedFilter::FilterBase::StepClamped(sections[size_t(i / k.Interval)],
                                                                          w1[c], w2[c], double(v)));
                    if (std::isnan(v))
                        wantNaNs |= 1 << c;
                }
            std::vector<float> got[2] = {inPlace ? a : std::vector<float>(a.size()),
                                         inPlace ? b : std::vector<float>(b.size())};
            const int nans = YAudioFilters::Detail::RunClampedSectionPairRuns(
                sections.data(), k.Interval, z1, z2, inPlace ? got[0].data() : a.data(),
                inPlace ? got[1].data() : b.data(), got[0].data(), got[1].data(), k.Count);
            const std::string where = "interval " + std::to_string(k.Interval) + " count " +
                                      std::to_string(k.Count) + (inPlace ? " in place" : "");
            EXPECT_EQ(nans, wantNaNs) << where;
            for (int c = 0; c < 2; ++c)
            {
                for (int32_t i = 0; i < k.Count; ++i)
                    ASSERT_EQ(0, std::memcmp(&want[c][size_t(i)], &got[c][size_t(i)], sizeof(float)))
                        << where << " channel " << c << " sample " << i;
                EXPECT_EQ(0, std::memcmp(&w1[c], &z1[c], sizeof(double))) << where;
                EXPECT_EQ(0, std::memcmp(&w2[c], &z2[c], sizeof(double))) << where;
            }
        }
    }
}
