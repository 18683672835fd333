// Tests of the filter section design: responses of every type and the pinned coefficient details.
#include "dsp/filters/YFilter.h"

#include "core/YException.h"
#include "core/simd/YLanesSSE2.h"
#include "dsp/filters/YFilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace YAudioFilters;

namespace
{
// Designs filter sections through Set and checks them from two sides: the gain in decibels read
// back at a probe frequency, and the coefficients themselves, against a separate evaluation or bit
// for bit against DesignBiquadCoefficients, which is also run on two lanes at once. The remaining
// tests pin what a one-pole design leaves alone in the section and what a refused type does. The
// constant is the small offset that the expected biquad coefficients carry on top of the plain
// formula.
constexpr double e = 1.0000000036274937e-15;
} // namespace

TEST(YFilterTest, DesignedSectionsAnswerTheirResponses)
{
    struct Case
    {
        FilterType type;
        double gainDb, frequency, q;
        double probe;      // Hz where the response is read
        double expectedDb; // answer at the probe
        double tolerance;
    };
    // A low-pass answers with its Q at its own frequency: Q 10 gives 20 log10(10) = 20 dB, Q
    // 0.7071 gives -3.01 dB. A shelf reaches half its gain there, hence 3.0 for the 6 dB shelf at
    // 300 Hz. Probes at 23999 Hz sit just below half the 48 kHz rate, the top of the usable range.
    const Case cases[] = {
        {LowPass, 0, 1000, 0.7071, 1000, -3.0103, 0.005},  {LowPass, 0, 1000, 0.7071, 10, 0.0, 0.001},
        {HighPass, 0, 1000, 0.7071, 1000, -3.0103, 0.005}, {HighPass, 0, 1000, 0.7071, 23999, 0.0, 0.001},
        {LowPass, 0, 1000, 10.0, 1000, 20.0, 0.001},       {Peak, 6, 2000, 1.0, 2000, 6.0, 1e-9},
        {Peak, -12, 2000, 4.0, 2000, -12.0, 1e-9},         {Peak, 6, 2000, 1.0, 20, 0.0, 0.01},
        {LowShelf, 6, 300, 0.7071, 1, 6.0, 0.001},         {LowShelf, 6, 300, 0.7071, 300, 3.0, 0.01},
        {LowShelf, 6, 300, 0.7071, 23999, 0.0, 0.001},     {HighShelf, -9, 5000, 0.7071, 23999, -9.0, 0.01},
        {HighShelf, -9, 5000, 0.7071, 1, 0.0, 0.001},      {BandPass, 0, 1000, 2.0, 1000, 0.0, 1e-9},
        {Notch, 0, 1000, 2.0, 1000, -200.0, 100.0}, // anything from -300 to -100 dB
        {AllPass, 0, 1000, 0.7, 333, 0.0, 1e-9},           {LowPass6, 0, 1000, 1.0, 1, 0.0, 0.001},
        {HighPass6, 0, 1000, 1.0, 23999, 0.0, 0.01},       {AllPass6, 0, 1000, 1.0, 4321, 0.0, 1e-9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " probe " << c.probe);
        Filter<double> s;
        s.Set(c.type, c.gainDb, c.frequency, 48000, c.q);
        EXPECT_NEAR(c.expectedDb, YSectionGainDb(s, c.probe, 48000), c.tolerance);
    }
}

TEST(YFilterTest, BiquadCoefficientsFollowTheCookbookWithOffsets)
{
    // Independent evaluation in long double of the low-pass at 1 kHz, Q 0.7071, 48 kHz.
    const long double w = 2.0L * 3.14159265358979323846L * 1000.0L / 48000.0L;
    // Worked through, c is about 0.99144 and a about 0.0923, so b0 comes to 0.00428 / 1.0923 =
    // 0.00392, b1 to twice that, and the feedback pair to 1.8153 and -0.8310.
    const long double c = std::cos(w), a = std::sin(w) / (2.0L * 0.7071L);
    const long double a0 = 1.0L + a;
    Filter<double> s;
    s.Set(LowPass, 0, 1000, 48000, 0.7071);
    EXPECT_NEAR(double((1.0L - c) / 2.0L / a0 + e), s.b0, 1e-15);
    EXPECT_NEAR(double((1.0L - c) / a0 + e), s.b1, 1e-15);
    EXPECT_NEAR(double((1.0L - c) / 2.0L / a0 + e), s.b2, 1e-15);
    EXPECT_NEAR(double(e + 2.0L * c / a0), s.negA1, 1e-15);
    EXPECT_NEAR(double(e - (1.0L - a) / a0), s.negA2, 1e-15);
    EXPECT_EQ(double(c), s.cosW);

    // The band-pass has no x[n-1] term: only the offset is left.
    s.Set(BandPass, 0, 1000, 48000, 1);
    EXPECT_EQ(e, s.b1);

    // A peak of 0 dB has equal numerator and denominator apart from the offsets.
    s.Set(Peak, 0, 1000, 48000, 1);
    // 1.0 + e lands about 1.1e-15 above 1, more than twice the tolerance, so a b0 of exactly 1
    // would fail.
    EXPECT_NEAR(1.0 + e, s.b0, 5e-16);
    // With b1 = x + e and negA1 = -x + e the two add up to 2e, which is where the doubled offset
    // comes from.
    EXPECT_NEAR(s.negA1, -s.b1 + 2 * e, 1e-15);
    EXPECT_NEAR(s.negA2, -s.b2 + 2 * e, 1e-15);
}

TEST(YFilterTest, SectionsDesignedInPlaceHoldTheBitsOfADesignedRecord)
{
    const FilterType types[] = {Peak, LowShelf, HighShelf, LowPass, HighPass, BandPass, Notch, AllPass};
    for (FilterType type : types)
    {
        SCOPED_TRACE(testing::Message() << "type " << type);
        Filter<double> s;
        s.Set(type, -7.5, 3100, 44100, 1.3);
        BiquadCoefficients record;
        // The gain goes in as the amplitude 10^(dB/40), here 10^-0.1875 or about 0.65. Cosine and
        // alpha come from the section itself, so both designs start from identical inputs.
        ASSERT_TRUE(
            DesignBiquadCoefficients(type, s.cosW, s.alpha, std::pow(10.0, -7.5 * 0.5 * 0.05), record));
        EXPECT_EQ(record.b0, s.b0);
        EXPECT_EQ(record.b1, s.b1);
        EXPECT_EQ(record.b2, s.b2);
        EXPECT_EQ(record.negA1, s.negA1);
        EXPECT_EQ(record.negA2, s.negA2);
    }
}

// Two designs at once give each lane the bits of its design alone, for every biquad type, gains that
// cut and boost, and angles from near 0 to near pi; the one-pole types are refused with nothing written.
TEST(YFilterTest, PairsOfDesignsHoldTheBitsOfSingleDesigns)
{
    struct PairCoefficients
    {
        YLanesSSE2::F64x2 b0, b1, b2, negA1, negA2;
    };
    const FilterType types[] = {Peak, LowShelf, HighShelf, LowPass, HighPass, BandPass, Notch, AllPass};
    const double designs[][2] = {{1e-4, 0.3}, {0.7, 1.9}, {2.1, 0.01}, {3.1, 4.0}, {1.5707963, 0.05}};
    for (FilterType type : types)
        for (double gainDb : {-24.0, 0.0, 7.5})
            for (int k = 0; k < 5; ++k)
            {
                const double* a = designs[k];
                // Each row holds an angle in radians and an alpha. The partner is two rows on,
                // wrapping round: k = 3 pairs with row 0 and k = 4 with row 1, so each design sits
                // once in the low lane and once in the high one.
                const double* b = designs[(k + 2) % 5];
                const double A = std::pow(10.0, gainDb * 0.5 * 0.05);
                PairCoefficients pair;
                // _mm_set_pd takes the high lane first, so b is written before a for a to land in
                // the low lane.
                ASSERT_TRUE(DesignBiquadCoefficients(
                    type, YLanesSSE2::F64x2(_mm_set_pd(std::cos(b[0]), std::cos(a[0]))),
                    YLanesSSE2::F64x2(_mm_set_pd(b[1], a[1])), A, pair));
                BiquadCoefficients low, high;
                ASSERT_TRUE(DesignBiquadCoefficients(type, std::cos(a[0]), a[1], A, low));
                ASSERT_TRUE(DesignBiquadCoefficients(type, std::cos(b[0]), b[1], A, high));
                const double got[] = {pair.b0.Low(),     pair.b1.Low(),    pair.b2.Low(),  pair.negA1.Low(),
                                      pair.negA2.Low(),  pair.b0.High(),   pair.b1.High(), pair.b2.High(),
                                      pair.negA1.High(), pair.negA2.High()};
                const double want[] = {low.b0,  low.b1,  low.b2,  low.negA1,  low.negA2,
                                       high.b0, high.b1, high.b2, high.negA1, high.negA2};
                // Bytes are compared because == would take 0.0 and -0.0 for equal and a NaN for
                // different from itself.
                EXPECT_EQ(std::memcmp(got, want, sizeof got), 0)
                    << "type " << type << " gain " << gainDb << " " << k;
            }
    for (FilterType type : {LowPass6, HighPass6, AllPass6})
    {
        // Filled with 5.0 beforehand so that a write to b0 by the refused design would show.
        PairCoefficients pair{YLanesSSE2::F64x2(5.0), YLanesSSE2::F64x2(5.0), YLanesSSE2::F64x2(5.0),
                              YLanesSSE2::F64x2(5.0), YLanesSSE2::F64x2(5.0)};
        EXPECT_FALSE(
            DesignBiquadCoefficients(type, YLanesSSE2::F64x2(0.5), YLanesSSE2::F64x2(0.1), 1.0, pair));
        EXPECT_EQ(pair.b0.Low(), 5.0);
    }
}

TEST(YFilterTest, OnePoleFormsKeepTheBiquadFieldsAndExactZeros)
{
    Filter<double> s;
    s.Set(Peak, 3, 1000, 48000, 2);
    const double cosW = s.cosW, alpha = s.alpha, gainDb = s.gainDb;
    const FilterType types[] = {LowPass6, HighPass6, AllPass6};
    for (FilterType type : types)
    {
        const int before = s.changeCount;
        // Type, frequency and q are taken over from this call, but the gain is not: gainDb stays
        // at the 3 of the peak instead of turning to -20, as do the peak's cosine and alpha.
        s.Set(type, -20, 500, 44100, 0.3);
        EXPECT_EQ(before + 1, s.changeCount);
        EXPECT_EQ(cosW, s.cosW);
        EXPECT_EQ(alpha, s.alpha);
        EXPECT_EQ(gainDb, s.gainDb);
        EXPECT_EQ(0.0, s.b2);
        EXPECT_EQ(0.0, s.negA2);
        EXPECT_EQ(type, s.type);
        EXPECT_EQ(500.0, s.frequency);
        EXPECT_EQ(0.3, s.q);
    }
    s.Set(LowPass6, 0, 500, 44100, 1);
    EXPECT_EQ(0.0, s.b1);
    s.Set(AllPass6, 0, 500, 44100, 1);
    EXPECT_EQ(-0.999999999999999, s.b1);
    EXPECT_EQ(s.b0, s.negA1);
}

TEST(YFilterTest, ComputeBiquadRefusesOnePoleTypesAndKeepsTheCoefficients)
{
    Filter<double> s;
    s.Set(LowPass, 0, 1000, 48000, 0.7071);
    const Filter<double> before = s;
    const uint32_t refused[] = {LowPass6, HighPass6, AllPass6, 11, 0xffffffffu};
    for (uint32_t type : refused)
    {
        // The type is written straight into the section because Set would design the one-pole
        // types and replace the coefficients that have to survive the refusal.
        s.type = FilterType(type);
        try
        {
            s.ComputeBiquad(1.0);
            ADD_FAILURE() << "type " << type << " was accepted";
        }
        catch (const YException& error)
        {
            EXPECT_TRUE(error.message == "Invalid filter type.");
            EXPECT_EQ(YException::CodeBadEnumeration, error.code);
        }
        EXPECT_EQ(before.b0, s.b0);
        EXPECT_EQ(before.b1, s.b1);
        EXPECT_EQ(before.b2, s.b2);
        EXPECT_EQ(before.negA1, s.negA1);
        EXPECT_EQ(before.negA2, s.negA2);
    }
}
