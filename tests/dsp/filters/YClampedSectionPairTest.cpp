// Tests of the two-lane clamped section against the scalar step it stands for.
#include "dsp/filters/detail/YClampedSectionPair.h"

#include "dsp/filters/YFilterBase.h"
#include "tests/support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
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
