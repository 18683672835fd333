// Tests of the scream and harmonics filters and the two peak-series builders.
#include "dsp/filters/YFilterScream.h"

#include "support/YFilterTestParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using Parameters = YGeneralizedFilter::Parameters;
using Multi = YGeneralizedFilter::Filter_Multi;

// The tolerance is relative, 1e-6 Hz at 1000 Hz. A count mismatch leaves this helper before any
// section is indexed, but ASSERT_EQ returns from the helper alone, so the calling test goes on.
void ExpectFrequencies(const Multi& f, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(f.SectionCount, static_cast<int32_t>(expected.size())) << what;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(f.Sections[i].frequency, expected[i], 1e-9 * expected[i]) << what << " section " << i;
    }
}

} // namespace

TEST(YFilterScreamTest, PeakSeriesStopAtTheLimitWithFlatPeaks)
{
    // The next octave after 16000 is 32000 and the next multiple after 21000 is 24000, both above
    // this limit. The remaining slots stay in the cascade as peaks at the limit with 0 dB, so the
    // section count is still 10.
    const double L = 0.499 * 44100.0; // 22005.9 Hz
    YGeneralizedFilter::Filter_Harmonics octave(57);
    octave.SetParameters(YTestFilterParameters(1000.0, 44100.0, 1.0, 6.0, 1.0));
    ExpectFrequencies(octave, {1000, 2000, 4000, 8000, 16000, L, L, L, L, L}, "octaves");
    YGeneralizedFilter::Filter_HarmonicsLinear linear(59);
    linear.SetParameters(YTestFilterParameters(3000.0, 44100.0, 1.0, 6.0, 1.0));
    ExpectFrequencies(linear, {3000, 6000, 9000, 12000, 15000, 18000, 21000, L, L, L}, "multiples");
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(octave.Sections[i].type, YAudioFilters::Peak);
        // Comparing two booleans checks both directions: peaks below the limit must have a gain,
        // and those parked at the limit must have none.
        EXPECT_EQ(octave.Sections[i].gainDb == 0.0, i >= 5) << i;
        EXPECT_EQ(linear.Sections[i].gainDb == 0.0, i >= 7) << i;
    }
}

TEST(YFilterScreamTest, FlatTailSectionsEqualFreshlyDesignedOnes)
{
    YGeneralizedFilter::Filter_Harmonics octave(57);
    octave.SetParameters(YTestFilterParameters(1000.0, 44100.0, 3.0, 6.0, 0.5));
    // Only the character changes here. The first peak keeps its 6 dB and the tail its 0 dB, yet
    // the counter of each section is still expected to move.
    octave.SetParameters(YTestFilterParameters(1000.0, 44100.0, 3.0, 6.0, 1.0));
    octave.SetParameters(
        YTestFilterParameters(1000.0, 44100.0, 3.0, 6.0, 1.0)); // unchanged: the design is kept
    for (int i = 0; i < 10; ++i)
    {
        YAudioFilters::Filter<double> fresh;
        // The reference is designed from the section's own stored fields. This proves that the
        // coefficients match those fields, not that the fields themselves are right.
        fresh.Set(YAudioFilters::Peak, octave.Sections[i].gainDb, octave.Sections[i].frequency, 44100.0,
                  octave.Sections[i].q);
        const YAudioFilters::Filter<double>& s = octave.Sections[i];
        EXPECT_EQ(s.changeCount, 2) << i; // moved once per update, copied or computed
        // A byte comparison also tells 0.0 from -0.0, which EXPECT_EQ on doubles treats as equal.
        EXPECT_EQ(std::memcmp(&s.b0, &fresh.b0, sizeof(double)), 0) << i;
        EXPECT_EQ(s.b1, fresh.b1);
        EXPECT_EQ(s.b2, fresh.b2);
        EXPECT_EQ(s.negA1, fresh.negA1);
        EXPECT_EQ(s.negA2, fresh.negA2);
        EXPECT_EQ(s.cosW, fresh.cosW);
        EXPECT_EQ(s.alpha, fresh.alpha);
    }
}

// A series redesigned through changes of every control (gains that stay, gains that change, peaks that
// reach the limit and leave it) gives each peak the bits of a fresh design of its own.
TEST(YFilterScreamTest, RedesignedPeaksEqualFreshDesignsThroughEveryChange)
{
    // The steps move the frequency, the gain and the character one at a time, then several
    // controls together. At 6000 Hz the octave series keeps two peaks below the limit and the
    // multiples three; at 300 Hz they keep seven and all ten, so parked peaks must come back to
    // life.
    const Parameters steps[] = {
        YTestFilterParameters(1000.0, 44100.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(1100.0, 44100.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(1100.0, 44100.0, 3.0, -9.0, 0.5),
        YTestFilterParameters(1100.0, 44100.0, 3.0, -9.0, 0.8),
        YTestFilterParameters(6000.0, 44100.0, 1.5, -9.0, 0.8),
        YTestFilterParameters(300.0, 44100.0, 1.5, -9.0, 0.8),
        YTestFilterParameters(300.0, 48000.0, 1.5, 0.0, 0.8),
        YTestFilterParameters(300.0, 48000.0, 1.5, 24.0, 0.0),
    };
    YGeneralizedFilter::Filter_Harmonics octave(57);
    YGeneralizedFilter::Filter_HarmonicsLinear linear(60);
    // Both objects live through the whole list, so each design starts from what the previous step
    // left behind. Creating them inside the loop would lose that coverage.
    for (const Parameters& p : steps)
        for (Multi* f : {static_cast<Multi*>(&octave), static_cast<Multi*>(&linear)})
        {
            f->SetParameters(p);
            for (int32_t i = 0; i < f->SectionCount; ++i)
            {
                const YAudioFilters::Filter<double>& s = f->Sections[i];
                YAudioFilters::Filter<double> fresh;
                fresh.Set(YAudioFilters::Peak, s.gainDb, s.frequency, p.SampleRate, s.q);
                // Copying the values into arrays of doubles allows one bitwise comparison without
                // struct padding or fields such as the change counter.
                const double got[] = {s.b0, s.b1, s.b2, s.negA1, s.negA2, s.cosW, s.alpha};
                const double want[] = {fresh.b0,    fresh.b1,   fresh.b2,   fresh.negA1,
                                       fresh.negA2, fresh.cosW, fresh.alpha};
                EXPECT_EQ(std::memcmp(got, want, sizeof got), 0)
                    << "frequency " << p.Frequency << " gain " << p.Gain << " section " << i;
            }
        }
}

TEST(YFilterScreamTest, GainsFallGeometricallyAndSwapAlternatesTheirSigns)
{
    const struct
    {
        int32_t variant;
        double character;
        double sign;
    } cases[] = {{57, 0.25, 1.0}, {58, 0.25, -1.0}, {57, -0.25, 1.0}, {59, 0.25, 1.0}, {60, 0.25, -1.0}};
    for (const auto& c : cases)
    {
        // At 20 Hz the tenth octave is 20 * 512 = 10240 Hz and the tenth multiple 200 Hz. No peak
        // reaches the limit, so none has its gain forced to 0.
        const Parameters p = YTestFilterParameters(20.0, 44100.0, 1.0, 12.0, c.character);
        YGeneralizedFilter::Filter_Harmonics octave(c.variant);
        YGeneralizedFilter::Filter_HarmonicsLinear linear(c.variant);
        // Variants 57 and 58 are tested as octaves, 59 and 60 as multiples. Both objects are built
        // for each case, but just the selected one is configured.
        Multi& f = c.variant <= 58 ? static_cast<Multi&>(octave) : static_cast<Multi&>(linear);
        f.SetParameters(p);
        double expected = 12.0;
        for (int i = 0; i < 10; ++i)
        {
            EXPECT_EQ(f.Sections[i].gainDb, expected) << "variant " << c.variant << " section " << i;
            // Characters 0.25 and -0.25 both give a ratio of 0.5. Variant 57 runs 12, 6, 3, 1.5
            // and variant 58 runs 12, -6, 3, -1.5. Halving is exact in binary, so the gains can be
            // compared without a tolerance.
            expected *= 0.5 * c.sign;
        }
    }
}

TEST(YFilterScreamTest, PeakQualityRisesTowardTwentyOrAtLeastTwo)
{
    // The first peak keeps the resonance itself. In the series of multiples each later Q moves a
    // tenth of the way to 20: 0.5 + 0.1 * 19.5 = 2.45, then 2.45 + 0.1 * 17.55 = 4.205. In the
    // octave series later peaks take the larger of the resonance and 2, so 0.5 becomes 2 while 5
    // stays 5.
    const struct
    {
        bool linear;
        double resonance;
        std::vector<double> q;
    } cases[] = {
        {true, 0.5, {0.5, 2.45, 4.205, 5.7845}},
        {false, 0.5, {0.5, 2.0, 2.0, 2.0}},
        {false, 5.0, {5.0, 5.0, 5.0, 5.0}},
    };
    for (const auto& c : cases)
    {
        YGeneralizedFilter::Filter_Harmonics octave(57);
        YGeneralizedFilter::Filter_HarmonicsLinear linear(59);
        Multi& f = c.linear ? static_cast<Multi&>(linear) : static_cast<Multi&>(octave);
        f.SetParameters(YTestFilterParameters(100.0, 44100.0, c.resonance, 6.0, 0.5));
        for (size_t i = 0; i < c.q.size(); ++i)
        {
            EXPECT_NEAR(f.Sections[i].q, c.q[i], 1e-12) << c.linear << " " << c.resonance << " " << i;
        }
    }
}

TEST(YFilterScreamTest, ScreamCascadesComeBeforeTheirPeaks)
{
    const double F = 1000.0;
    const double L = 0.499 * 44100.0;
    // "Sub-X 24 linear" (order 2), character 0: two low-pass sections, then multiples of F / 2.
    YGeneralizedFilter::Filter_ScreamLinear subLinear(YAudioFilters::LowPass, 2);
    subLinear.SetParameters(YTestFilterParameters(F, 44100.0, 1.0, 6.0, 0.0));
    // The peaks start at section 2 with 500 Hz. From section 3 on, the multiplier is the section
    // index plus one, so the next peak is 4 * 500 = 2000 Hz and 1000 and 1500 Hz do not occur.
    ExpectFrequencies(subLinear, {F, F, 500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}, "sub-x linear");
    // "Over-X 12", character 1: one high-pass, then octaves from F / 4 with gains falling by 0.7.
    YGeneralizedFilter::Filter_Scream over(YAudioFilters::HighPass, 1);
    over.SetParameters(YTestFilterParameters(F, 44100.0, 1.0, 10.0, 1.0));
    // One high-pass leaves nine slots for peaks. Seven octaves fit, from 250 to 16000 Hz, and the
    // last two are parked at the limit.
    ExpectFrequencies(over, {F, 250, 500, 1000, 2000, 4000, 8000, 16000, L, L}, "over-x");
    EXPECT_EQ(over.Sections[0].type, YAudioFilters::HighPass);
    EXPECT_EQ(over.Sections[1].gainDb, 10.0);
    EXPECT_NEAR(over.Sections[2].gainDb, 7.0, 1e-12);
    // "Band-X 12", character 0: low-pass at F, high-pass at F / 2 with the plain resonance, octaves.
    YGeneralizedFilter::Filter_BandScream band(1);
    band.SetParameters(YTestFilterParameters(F, 44100.0, 3.0, 6.0, 0.0));
    // The 500 Hz value appears twice because the high-pass and the first peak share F / 2. The
    // types checked below tell them apart.
    ExpectFrequencies(band, {F, 500, 500, 1000, 2000, 4000, 8000, 16000, L, L}, "band-x");
    EXPECT_EQ(band.Sections[0].type, YAudioFilters::LowPass);
    EXPECT_EQ(band.Sections[1].type, YAudioFilters::HighPass);
    EXPECT_EQ(band.Sections[1].q, 3.0);
    EXPECT_EQ(band.Sections[2].type, YAudioFilters::Peak);
    // The cascades design their sections at 0 dB whatever the gain.
    EXPECT_EQ(band.Sections[0].gainDb, 0.0);
}

TEST(YFilterScreamTest, SeriesStartingPastTheLastSectionOnlySetTheCount)
{
    YGeneralizedFilter::Filter_Harmonics f(57);
    // A start index beyond the ten sections is stored as the count, even though it exceeds ten.
    // The next call, starting at 10, brings the count back to 10.
    f.AddOctavePeaks(11, 100.0, 44100.0, 1.0, 6.0, 0.5);
    EXPECT_EQ(f.SectionCount, 11);
    f.AddHarmonicPeaks(10, 100.0, 44100.0, 1.0, 6.0, 0.5);
    EXPECT_EQ(f.SectionCount, 10);
    // A series from section 3: the first peak at f0, the next at (3 + 2) x f0.
    f.AddHarmonicPeaks(3, 100.0, 44100.0, 1.0, 6.0, 0.5);
    EXPECT_EQ(f.Sections[3].frequency, 100.0);
    // The multiplier follows the position in the cascade, not the position in the series: section
    // 4 gets 5 * 100 Hz.
    EXPECT_EQ(f.Sections[4].frequency, 500.0);
    EXPECT_EQ(f.SectionCount, 10);
}

// While the frequency follows its curve, a series of multiples whose Qs and gains stand still redesigns
// only its frequencies: through every change (the frequency alone, past the limit and back, the Q, the
// gain, the character, the rate) each section holds the bits a fresh object designs for the same
// parameters, for series from the first section and after a cascade of one to four sections.
TEST(YFilterScreamTest, MovingSeriesOfMultiplesEqualFreshDesignsThroughEveryChange)
{
    // The frequency moves in each step, including those that change Q, gain, character or rate, so
    // a frequency-only update must notice the other change as well. At 48000 Hz the limit is 23952
    // Hz: 2500 Hz loses its tenth multiple at 25000, and 23990 Hz is already past the limit. The
    // closing move from 30 to 31 Hz changes the frequency alone again.
    const Parameters steps[] = {
        YTestFilterParameters(1000.0, 48000.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(1010.0, 48000.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(2500.0, 48000.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(2510.0, 48000.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(23990.0, 48000.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(5000.0, 48000.0, 3.0, 6.0, 0.5),
        YTestFilterParameters(5001.0, 48000.0, 20.0, 6.0, 0.5),
        YTestFilterParameters(5002.0, 48000.0, 20.0, -9.0, 0.5),
        YTestFilterParameters(5003.0, 48000.0, 20.0, -9.0, 0.9),
        YTestFilterParameters(5004.0, 44100.0, 20.0, -9.0, 0.9),
        YTestFilterParameters(30.0, 44100.0, 20.0, -9.0, 0.9),
        YTestFilterParameters(31.0, 44100.0, 20.0, -9.0, 0.9),
    };
    for (int32_t type : {59, 60, 65, 68})
    {
        YGeneralizedFilter::FilterHolder moving;
        ASSERT_TRUE(YGeneralizedFilter::CreateFilter(moving, type));
        // The cast relies on these types being created as multi-section filters. The reference
        // points into the holder, which must outlive it.
        auto& f = static_cast<Multi&>(*moving.Filter);
        // The flag is set on both objects before their first design. Bitwise equality is a fair
        // demand only when both calculate their trigonometry in the same way.
        f.QuickTrigonometry = true;
        for (const Parameters& p : steps)
        {
            f.SetParameters(p);
            // A new object for each step has no earlier design to reuse, so it serves as the
            // reference for the one that keeps moving.
            YGeneralizedFilter::FilterHolder fresh;
            ASSERT_TRUE(YGeneralizedFilter::CreateFilter(fresh, type));
            auto& r = static_cast<Multi&>(*fresh.Filter);
            r.QuickTrigonometry = true;
            r.SetParameters(p);
            ASSERT_EQ(f.SectionCount, r.SectionCount);
            for (int32_t i = 0; i < f.SectionCount; ++i)
            {
                const YAudioFilters::Filter<double>& s = f.Sections[i];
                const YAudioFilters::Filter<double>& w = r.Sections[i];
                // The stored controls are compared along with the coefficients, so a shortcut that
                // updates one but not the other fails. The change counter is left out, since the
                // moving object has been through more updates than the fresh one.
                const double got[] = {s.b0,    s.b1,        s.b2, s.negA1,  s.negA2,     s.cosW,
                                      s.alpha, s.frequency, s.q,  s.gainDb, s.sampleRate};
                const double want[] = {w.b0,    w.b1,        w.b2, w.negA1,  w.negA2,     w.cosW,
                                       w.alpha, w.frequency, w.q,  w.gainDb, w.sampleRate};
                EXPECT_EQ(std::memcmp(got, want, sizeof got), 0)
                    << "type " << type << " frequency " << p.Frequency << " section " << i;
                EXPECT_EQ(s.type, w.type);
            }
        }
    }
}
