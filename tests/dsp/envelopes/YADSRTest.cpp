// Tests of the ADSR: rendered stages, custom shapes, tremolo set-up and the life of a voice.
#include "dsp/envelopes/YADSR.h"

#include "dsp/generator/YSignalGenerator.h"
#include "support/YAllocationCounter.h"
#include "support/YStoreDirections.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Exercises an ADSR that renders its settings into an envelope of points and plays that envelope
// for separate voices. Settings are plain fields that take effect through Update or loading; times
// are in seconds, positions in ticks at 30000 per second, so 0.01 s is 300 ticks. A voice keeps
// its progress in a VoiceState owned by the caller: StartVoice begins or retriggers it,
// AdvanceVoice returns its level and moves it on, and Release sends it into the release stage.
// Further tests cover the tremolo, XML storage and allocations.
struct XY
{
    double x;
    double y;
};

// Copies the rendered points into plain pairs, so the tests can allow a tolerance in time yet
// compare most levels exactly.
std::vector<XY> Points(const YADSR& adsr)
{
    std::vector<XY> points;
    const YEnvelope& e = adsr.GetRenderedEnvelope();
    for (int i = 0; i < e.GetCount(); ++i)
        points.push_back({e[i].x, e[i].y});
    return points;
}

// Advances a voice tick by tick until it reaches the tick `until` (or at most 100000 ticks), answering
// the last value.
double RunTo(const YADSR& adsr, YADSR::VoiceState& voice, double until)
{
    // The result stays 0 when the voice is already at or past `until`, so callers that need the
    // level read it afterwards with an advance of 0 ticks.
    double value = 0;
    for (int i = 0; i < 100000 && voice.position < until && !voice.finished && !voice.inRelease; ++i)
        value = adsr.AdvanceVoice(voice, 1);
    return value;
}
} // namespace

TEST(YADSRTest, DefaultsRenderTheFivePoints)
{
    // Nothing calls Update here: a new object must come with its envelope already rendered.
    YADSR adsr;
    EXPECT_EQ(0, adsr.GetDelayEnd());
    EXPECT_DOUBLE_EQ(300, adsr.GetAttackEnd());
    EXPECT_DOUBLE_EQ(300, adsr.GetHoldEnd());
    EXPECT_DOUBLE_EQ(600, adsr.GetDecayEnd());
    // The sustain stretch takes 1500 ticks after the decay end at 600, and the release another
    // 1500. A voice holds at 600 and jumps to 2100 on release, so the stretch is not played as
    // time.
    EXPECT_DOUBLE_EQ(2100, adsr.GetSustainPoint());
    EXPECT_DOUBLE_EQ(3600, adsr.GetReleaseEnd());
    // With no delay and no hold, those stages add no points of their own. The tolerance of 1e-9 is
    // wider than the 1e-10 by which the fourth point precedes the sustain point.
    const std::vector<XY> expected = {{0, 0}, {300, 1}, {600, 0.5}, {2100 - 1e-10, 0.5}, {3600, 0}};
    const std::vector<XY> points = Points(adsr);
    ASSERT_EQ(expected.size(), points.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(expected[i].x, points[i].x, 1e-9) << i;
        EXPECT_EQ(expected[i].y, points[i].y) << i;
    }
    EXPECT_DOUBLE_EQ(3600, adsr.GetRenderedEnvelope().maxX);
    EXPECT_FALSE(adsr.IsTremoloActive());
}

TEST(YADSRTest, StagesAddTheirPoints)
{
    struct Case
    {
        const char* name;
        double delay, hold, holdLevel, sustain, smoothing;
        std::vector<XY> expected;
    };
    // Delay and hold of 0.01 s each push later points back by 300 ticks. Full sustain drops the
    // decay, as there is nothing to fall to. Silent sustain places two points at 2100, because a
    // release curve starting at 0 would stay 0 however it is scaled; it starts at 0.5 instead.
    const Case cases[] = {
        {"delay", 0.01, 0, 1, 0.5, 0, {{0, 0}, {300, 0}, {600, 1}, {900, 0.5}, {2400, 0.5}, {3900, 0}}},
        {"hold", 0, 0.01, 0.8, 0.5, 0, {{0, 0}, {300, 1}, {600, 0.8}, {900, 0.5}, {2400, 0.5}, {3900, 0}}},
        {"full sustain", 0, 0, 1, 1, 0, {{0, 0}, {300, 1}, {2100, 1}, {3600, 0}}},
        {"silent sustain", 0, 0, 1, 0, 0, {{0, 0}, {300, 1}, {600, 0}, {2100, 0}, {2100, 0.5}, {3600, 0}}},
    };
    for (const Case& c : cases)
    {
        YADSR adsr;
        adsr.delay = c.delay;
        adsr.hold = c.hold;
        adsr.holdLevel = c.holdLevel;
        adsr.sustain = c.sustain;
        adsr.Update();
        const std::vector<XY> points = Points(adsr);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(c.expected.size(), points.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_NEAR(c.expected[i].x, points[i].x, 1e-9) << c.name << " " << i;
            EXPECT_EQ(c.expected[i].y, points[i].y) << c.name << " " << i;
        }
    }
}

TEST(YADSRTest, ShapesAndSmoothingGoToThePoints)
{
    YADSR adsr;
    adsr.attackShape = 0.4;
    adsr.decayShape = -0.3;
    adsr.releaseShape = 0.2;
    adsr.smoothing = 0.25;
    adsr.Update();
    const YEnvelope& e = adsr.GetRenderedEnvelope();
    ASSERT_EQ(5, e.GetCount());
    // The attack shape reaches its point with the sign flipped, while the decay and release shapes
    // keep theirs.
    EXPECT_EQ(-0.4, e[0].c);
    EXPECT_EQ(-0.3, e[1].c);
    EXPECT_EQ(0.25, e[1].smoothLeft);
    // Smoothing rounds the peak on both sides but the decay end only on the left, so the flat
    // sustain after it remains untouched.
    EXPECT_EQ(0.25, e[1].smoothRight);
    EXPECT_EQ(0, e[2].c);
    EXPECT_EQ(0.25, e[2].smoothLeft);
    EXPECT_EQ(0, e[2].smoothRight);
    EXPECT_EQ(0.2, e[3].c);
    for (int i = 0; i < e.GetCount(); ++i)
    {
        EXPECT_EQ(YEnvelope::FourthOrder, e[i].type);
        EXPECT_EQ(0, e[i].flags);
    }
}

TEST(YADSRTest, CustomShapeScalesAttackAndReleaseIntoTicks)
{
    YADSR adsr;
    adsr.customShape = true;
    adsr.Update();
    EXPECT_EQ(0, adsr.GetDelayEnd());
    // The custom attack spans 0 to 1 and is stretched over the 300 ticks of the attack time, so
    // its middle point lands at 150. No separate decay follows, and the sustain point comes 1500
    // ticks later, at 1800.
    EXPECT_DOUBLE_EQ(300, adsr.GetDecayEnd());
    EXPECT_DOUBLE_EQ(1800, adsr.GetSustainPoint());
    EXPECT_DOUBLE_EQ(3300, adsr.GetReleaseEnd());
    // The release starts at the attack's last level (0.5).
    const std::vector<XY> expected = {{0, 0}, {150, 1}, {300, 0.5}, {1800, 0.5}, {3300, 0}};
    const std::vector<XY> points = Points(adsr);
    ASSERT_EQ(expected.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(expected[i].x, points[i].x, 1e-9) << i;
        EXPECT_NEAR(expected[i].y, points[i].y, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(3300, adsr.GetRenderedEnvelope().maxX);
    // The settings' own envelopes stay in 0..1.
    EXPECT_EQ(1, adsr.customAttack[2].x);
    EXPECT_EQ(1, adsr.customRelease[0].y);
}

TEST(YADSRTest, AVoiceRunsThroughAllStages)
{
    YADSR adsr;
    YADSR::VoiceState voice;
    adsr.PrepareVoice(voice);
    // The second argument delays the start by that many ticks, here ten, during which the voice
    // returns 0.
    adsr.StartVoice(voice, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(0, adsr.AdvanceVoice(voice, 1)); // the start is pending
    // The comma expression first moves the voice to tick 150, then reads the level without moving
    // it: 150 of 300 attack ticks give 0.5. The next line does the same halfway through the decay,
    // between 1 and 0.5.
    EXPECT_NEAR(0.5, (RunTo(adsr, voice, 150), adsr.AdvanceVoice(voice, 0)), 1e-12);
    EXPECT_NEAR(0.75, (RunTo(adsr, voice, 450), adsr.AdvanceVoice(voice, 0)), 1e-9);
    // Position 5000 is out of reach while the voice sustains, so this call ends through the loop
    // limit in RunTo.
    RunTo(adsr, voice, 5000);
    EXPECT_EQ(600, voice.position); // the sustain holds the position
    EXPECT_EQ(0.5, adsr.AdvanceVoice(voice, 1));

    adsr.Release(voice, true, 0);
    EXPECT_TRUE(voice.releasePending);
    // The release is only noted until the next advance. That tick still returns the sustain level
    // and moves the position to the sustain point at 2100.
    EXPECT_EQ(0.5, adsr.AdvanceVoice(voice, 1));
    EXPECT_TRUE(voice.inRelease);
    EXPECT_EQ(2100, voice.position);
    double value = 0;
    for (int i = 0; i < 750; ++i)
        value = adsr.AdvanceVoice(voice, 1);
    // AdvanceVoice returns the level before it moves on, so the 750th value belongs to 749 elapsed
    // ticks: 0.5 - 0.5 * 749 / 1500, one step above 0.25.
    EXPECT_NEAR(0.25 + 0.5 / 1500, value, 1e-6);
    while (!voice.finished)
        adsr.AdvanceVoice(voice, 1);
    EXPECT_EQ(0, adsr.AdvanceVoice(voice, 1));
    adsr.Release(voice, true, 0); // ignored
    EXPECT_FALSE(voice.releasePending);
}

TEST(YADSRTest, ReleaseWithoutImmediateReleaseWaitsForTheDecayEnd)
{
    YADSR adsr;
    adsr.immediateRelease = false;
    adsr.Update();
    YADSR::VoiceState voice;
    adsr.StartVoice(voice, 0);
    RunTo(adsr, voice, 100);
    adsr.Release(voice, true, 0);
    // The voice stands at tick 100 and the decay ends at 600, which leaves 500 ticks to wait.
    EXPECT_EQ(500, voice.releaseCountdown);
    int ticks = 0;
    while (!voice.inRelease)
    {
        adsr.AdvanceVoice(voice, 1);
        ++ticks;
    }
    // 500 ticks of waiting plus the one that enters the release.
    EXPECT_EQ(501, ticks);
    // The scale fits the release curve to the level reached. The decay has ended at 0.5, where the
    // curve starts, so nothing needs scaling.
    EXPECT_NEAR(1, voice.releaseScale, 1e-9);
}

TEST(YADSRTest, ASilentSustainReleasesFromTheLevelReached)
{
    YADSR adsr;
    adsr.sustain = 0;
    adsr.Update();
    YADSR::VoiceState voice;
    adsr.StartVoice(voice, 0);
    RunTo(adsr, voice, 150);
    const double level = adsr.AdvanceVoice(voice, 0);
    EXPECT_NEAR(0.5, level, 1e-12);
    adsr.Release(voice, true, 0);
    // This tick enters the release; the one after it returns the first level of the release curve,
    // which must join on without a jump.
    adsr.AdvanceVoice(voice, 1);
    ASSERT_TRUE(voice.inRelease);
    EXPECT_NEAR(level, adsr.AdvanceVoice(voice, 1), 1e-12);
}

TEST(YADSRTest, RetriggeringRestartsTheAttackAtTheCurrentLevel)
{
    // 0 gives a straight attack, whose position can be calculated exactly, and 0.6 a curved one,
    // which is held only to a tolerance of 1e-4 in level.
    for (double shape : {0.0, 0.6})
    {
        YADSR adsr;
        adsr.attackShape = shape;
        adsr.Update();
        YADSR::VoiceState voice;
        adsr.StartVoice(voice, 0);
        RunTo(adsr, voice, 450); // in the decay
        const double level = adsr.AdvanceVoice(voice, 0);
        // Past the hold end, a new start looks for the place in the attack that has the current
        // level, so the sound does not jump. At tick 450 the level is 0.75, which a straight
        // attack reaches at tick 225.
        adsr.StartVoice(voice, 0);
        EXPECT_LT(voice.position, 300) << shape;
        EXPECT_NEAR(level, adsr.AdvanceVoice(voice, 0), 1e-4) << shape;
        if (shape == 0)
        {
            EXPECT_NEAR(level * 300, voice.position, 1e-9);
        }

        // Before the hold end a voice keeps its place.
        YADSR::VoiceState early;
        adsr.StartVoice(early, 0);
        RunTo(adsr, early, 100);
        adsr.StartVoice(early, 20);
        EXPECT_EQ(100, early.position) << shape;
    }
}

TEST(YADSRTest, TremoloRatesFollowTempoSyncOrTheFreeRate)
{
    struct Case
    {
        int32_t sync;
        double tempo;
        double expected;
    };
    // A whole note lasts 240 / tempo seconds, so the increment is cycles per whole note * tempo /
    // (240 * 30000). Sync 15 at 90 BPM gives 4 * 90 / 7200000 = 0.00005, or 1.5 Hz; triplet
    // entries are 1.5 times faster. Sync 0 and a negative tempo both fall back to the free rate of
    // 6 Hz.
    const Case cases[] = {
        {2, 120, 1.0 / 32 * 1.5 * 120 / (240 * 30000.0)},
        {1, 120, 1.0 / 32 * 120 / (240 * 30000.0)},
        {15, 90, 4 * 90 / (240 * 30000.0)}, // "1/4": four cycles per whole note
        {24, 120, 64 * 1.5 * 120 / (240 * 30000.0)},
        {0, 120, 6 / 30000.0},
        {5, -1, 6 / 30000.0},
    };
    for (const Case& c : cases)
    {
        YADSR adsr;
        adsr.tremoloDepth = 0.5;
        adsr.tempoSync = c.sync;
        adsr.tempo = c.tempo;
        adsr.Update();
        EXPECT_TRUE(adsr.IsTremoloActive());
        // The tolerance is relative, because the increments are tiny and lie orders of magnitude
        // apart.
        EXPECT_NEAR(c.expected, adsr.GetTremoloPhaseIncrement(), c.expected * 1e-12) << c.sync;
    }
    // With the tremolo depth left at its default, the phase must not move even though a sync value
    // is set.
    YADSR quiet;
    quiet.tempoSync = 3;
    quiet.Update();
    EXPECT_EQ(0, quiet.GetTremoloPhaseIncrement());
    EXPECT_EQ(1, quiet.GetTremoloFadeInIncrement());
}

TEST(YADSRTest, FadeInIncrementsFollowTheFadeTime)
{
    YADSR adsr;
    adsr.tremoloDepth = 0.2;
    adsr.Update();
    EXPECT_EQ(1, adsr.GetTremoloFadeInIncrement());
    adsr.tremoloFadeIn = 0.1;
    adsr.Update();
    // 0.1 s are 3000 ticks, and the fade grows by an equal part on each of them.
    EXPECT_DOUBLE_EQ(1 / 3000.0, adsr.GetTremoloFadeInIncrement());
    adsr.tremoloFadeIn = 0;
    adsr.tremoloRandomPhase = true;
    adsr.Update();
    // A random phase could start the tremolo in the middle of a dip, so a minimum fade-in of 600
    // ticks applies even when the setting is 0.
    EXPECT_DOUBLE_EQ(1 / 600.0, adsr.GetTremoloFadeInIncrement());
    EXPECT_DOUBLE_EQ(1 / 1500.0, adsr.GetReleaseIncrement());
}

TEST(YADSRTest, TremoloDipsTheSustainByTheShape)
{
    YADSR adsr;
    adsr.tremoloDepth = 0.4;
    adsr.Update();
    YADSR::VoiceState voice;
    adsr.StartVoice(voice, 0);
    // Without a fade-in the tremolo has its full depth from the first tick.
    EXPECT_EQ(1, voice.tremoloFade);
    RunTo(adsr, voice, 600);
    // 6 Hz at 30000 ticks per second: a cycle takes 5000 ticks; the default shape is a sine of peak 1.
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i)
        values.push_back(adsr.AdvanceVoice(voice, 1));
    // The tick that reached the decay end already moved the phase by one tick.
    for (int i = 0; i < 5000; ++i)
    {
        // The shape is subtracted, so its positive half lowers the level and its negative half
        // raises it: with a depth of 0.4 the sustain of 0.5 swings between 0.1 and 0.9.
        const double dip = 0.4 * std::sin(2 * M_PI * (i + 1) / 5000);
        ASSERT_NEAR(0.5 - dip, values[i], 1e-6) << i;
    }

    // In the release the tremolo stops unless it is asked to stay.
    adsr.Release(voice, true, 0);
    adsr.AdvanceVoice(voice, 1);
    // The tolerance is wide because the scale follows the level at the moment of release, which
    // the tremolo can put anywhere between 0.1 and 0.9, a scale of 0.2 to 1.8.
    EXPECT_NEAR(1, voice.releaseScale, 1e-3 + 0.4 * 2);
    // Taken in a statement of its own, since two advances among the arguments of one call would
    // run in an unspecified order.
    const double first = adsr.AdvanceVoice(voice, 1);
    // With the tremolo stopped, the level falls by the same amount each tick, 0.5 / 1500 times the
    // scale. A tremolo still running would bend that line.
    EXPECT_NEAR(adsr.AdvanceVoice(voice, 1), first - 0.5 * voice.releaseScale / 1500, 1e-9);
}

TEST(YADSRTest, TremoloInReleaseFadesOut)
{
    YADSR adsr;
    adsr.tremoloDepth = 0.3;
    adsr.tremoloInReleaseStage = true;
    adsr.Update();
    YADSR::VoiceState voice;
    adsr.StartVoice(voice, 0);
    RunTo(adsr, voice, 600);
    for (int i = 0; i < 1250; ++i)
        adsr.AdvanceVoice(voice, 1); // a quarter cycle into the sustain: the deepest dip
    adsr.Release(voice, true, 0);
    // The dip of 0.3 brings the sustain of 0.5 down to about 0.2 here, so adding it back gives 0.5
    // and a scale of about 1.
    const double level = adsr.AdvanceVoice(voice, 1);
    ASSERT_TRUE(voice.inRelease);
    // The scale counts the level without the dip, as the dip goes on in the release.
    EXPECT_NEAR((level + 0.3) / 0.5, voice.releaseScale, 1e-3);
    EXPECT_NEAR(level, adsr.AdvanceVoice(voice, 1), 2e-3);
    // 1600 ticks are enough for the 1500 of the release. The continuing dip must not push the
    // falling level below 0.
    for (int i = 0; i < 1600 && !voice.finished; ++i)
        EXPECT_GE(adsr.AdvanceVoice(voice, 1), 0);
    EXPECT_TRUE(voice.finished);
    EXPECT_EQ(0, voice.tremoloFade);
}

TEST(YADSRTest, TremoloPhaseStartsAsTheSettingsSay)
{
    YADSR adsr;
    adsr.tremoloDepth = 0.3;
    adsr.attack = 0;
    adsr.decay = 0;
    adsr.Update();
    YADSR::VoiceState voice;
    adsr.StartVoice(voice, 0);
    EXPECT_EQ(0.5, voice.tremoloPhase); // no attack and decay: the dip starts at the middle of the shape

    adsr.tremoloRandomPhase = true;
    adsr.Update();
    bool differs = false;
    // -1 lies outside the phase range and marks that there is no earlier voice to compare with.
    // One differing pair among the eight voices is enough.
    double previous = -1;
    for (int i = 0; i < 8; ++i)
    {
        YADSR::VoiceState v;
        adsr.StartVoice(v, 0);
        EXPECT_GE(v.tremoloPhase, 0);
        EXPECT_LE(v.tremoloPhase, 1);
        differs |= previous >= 0 && v.tremoloPhase != previous;
        previous = v.tremoloPhase;
        EXPECT_EQ(0, v.tremoloFade); // the fade-in takes at least 0.02 s
    }
    EXPECT_TRUE(differs);
}

TEST(YADSRTest, RandomizingSwitchesTheTremoloOffTwoTimesInThree)
{
    int off = 0;
    for (int i = 0; i < 300; ++i)
    {
        YADSR adsr;
        adsr.tremoloDepth = 0.5;
        adsr.Update();
        adsr.OnRandomize();
        // No Update follows OnRandomize, so it has to bring the active flag in line with the new
        // depth by itself.
        EXPECT_EQ(adsr.tremoloDepth == 0, !adsr.IsTremoloActive());
        off += adsr.tremoloDepth == 0;
    }
    // Two thirds of 300 are 200. The limits lie 50 away on either side, about six standard
    // deviations, so chance alone practically never fails the test.
    EXPECT_GT(off, 150);
    EXPECT_LT(off, 250);
}

TEST(YADSRTest, TempoSyncNamesParseIgnoringCase)
{
    struct Case
    {
        YString text;
        int32_t expected;
    };
    // The position in the list is the stored meaning: a number without "1/" is a different entry
    // from the fraction, and text that matches no name, such as "1/3", gives 0.
    const Case cases[] = {{"1/8 T", 18}, {"off", 0}, {"32", 1}, {"32 t", 2}, {"1/64 T", 24},
                          {"", 0},       {"1/3", 0}, {"4", 7},  {"1", 11}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, YADSR::ParseTempoSync(c.text)) << c.expected;
    // Each entry's name must parse back to its own index, so a duplicate or misspelt name in the
    // list would be caught here.
    for (int32_t i = 0; i < YADSR::kTempoSyncCount; ++i)
        EXPECT_EQ(i, YADSR::ParseTempoSync(YADSR::GetTempoSyncName(i)));
    // An index outside the list answers with the name for off instead of reading past the end.
    EXPECT_TRUE(YADSR::GetTempoSyncName(99) == YString("Off"));
}

TEST(YADSRTest, VoicesAndSteadyUpdatesAllocateNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YADSR adsr;
    adsr.tremoloDepth = 0.3;
    adsr.smoothing = 0.3;
    // The first render happens before counting starts, so its memory is not counted. The updates
    // in the loop use sustain levels 0.3, 0.4 and 0.5, none of them 0 or 1, which would change the
    // number of points.
    adsr.Update();
    YADSR::VoiceState voices[4];
    for (YADSR::VoiceState& voice : voices)
        adsr.PrepareVoice(voice);
    const long before = YTestAllocationCount();
    for (int round = 0; round < 3; ++round)
    {
        adsr.sustain = 0.3 + 0.1 * round;
        adsr.Update();
        for (YADSR::VoiceState& voice : voices)
        {
            adsr.StartVoice(voice, 5);
            // 700 ticks minus the start delay of 5 take the voice past the decay end at 600, so
            // the next start is a real retrigger from the sustain.
            for (int i = 0; i < 700; ++i)
                adsr.AdvanceVoice(voice, 1);
            adsr.StartVoice(voice, 0);
            adsr.Release(voice, true, 3);
            for (int i = 0; i < 200; ++i)
                adsr.AdvanceVoice(voice, 1);
        }
    }
    EXPECT_EQ(before, YTestAllocationCount());
}

namespace
{
// Narrows each character to a char, which is right only for plain ASCII text such as the keys and
// numbers used here.
std::string AdsrText(const YString& value)
{
    std::string out;
    for (int i = 0; i < value.GetLength(); ++i)
        out += char(value[i]);
    return out;
}

std::string Attribute(YXmlItem& item, const char* name)
{
    if (!item.HasAttribute(name))
        return "<none>";
    return AdsrText(item.GetAttribute());
}
} // namespace

TEST(YADSRTest, DefaultsStoreOnlyTheirPlainKeys)
{
    YADSR adsr;
    YXmlItem item("ADSR");
    YStoreInto(adsr, item);
    EXPECT_EQ("0.01", Attribute(item, "Attack"));
    EXPECT_EQ("0.05", Attribute(item, "Release"));
    EXPECT_EQ("0.5", Attribute(item, "Sustain"));
    EXPECT_EQ("0", Attribute(item, "Delay"));
    // The sync is written as its name and not as its index.
    EXPECT_EQ("Off", Attribute(item, "TempoSync"));
    // Settings that are at their defaults leave these keys out, so a loader must read a missing
    // key as the default.
    for (const char* absent : {"CustomShape", "ImmediateRelease", "HoldLevel", "Tremolo", "TremoloFadeIn",
                               "TremoloRate", "TremoloInDecayStage", "TremoloRandomPhase"})
        EXPECT_EQ("<none>", Attribute(item, absent)) << absent;
    EXPECT_EQ(nullptr, item.FindSubItem("EnvelopeAttack"));
    // The tremolo shape is stored even while the tremolo is off.
    EXPECT_NE(nullptr, item.FindSubItem("TremoloShape"));
}

TEST(YADSRTest, SettingsRoundTripAndMissingKeysTakeTheirDefaults)
{
    YADSR source;
    source.delay = 0.002;
    source.attack = 0.3;
    source.hold = 0.1;
    source.holdLevel = 0.7;
    source.decay = 0.2;
    source.sustain = 0.25;
    source.release = 1.5;
    source.attackShape = -0.5;
    source.decayShape = 0.25;
    source.releaseShape = 0.75;
    source.smoothing = 0.125;
    source.tremoloDepth = 0.4;
    source.tremoloFadeIn = 0.5;
    // The rate is kept as the base-10 logarithm of the frequency, so 1 means 10 Hz and the default
    // of 6 Hz is log10(6).
    source.tremoloRate = 1;
    source.tempoSync = 18;
    source.immediateRelease = false;
    source.tremoloInDecayStage = true;
    source.tremoloRandomPhase = true;
    source.Update();
    YXmlItem item("ADSR");
    YStoreInto(source, item);
    EXPECT_EQ("0", Attribute(item, "ImmediateRelease"));
    EXPECT_EQ("1/8 T", Attribute(item, "TempoSync"));

    YADSR loaded;
    YLoadFrom(loaded, item);
    EXPECT_EQ(source.delay, loaded.delay);
    EXPECT_EQ(source.attack, loaded.attack);
    EXPECT_EQ(source.hold, loaded.hold);
    EXPECT_EQ(source.holdLevel, loaded.holdLevel);
    EXPECT_EQ(source.decay, loaded.decay);
    EXPECT_EQ(source.sustain, loaded.sustain);
    EXPECT_EQ(source.release, loaded.release);
    EXPECT_EQ(source.attackShape, loaded.attackShape);
    EXPECT_EQ(source.decayShape, loaded.decayShape);
    EXPECT_EQ(source.releaseShape, loaded.releaseShape);
    EXPECT_EQ(source.smoothing, loaded.smoothing);
    EXPECT_EQ(source.tremoloDepth, loaded.tremoloDepth);
    EXPECT_EQ(source.tremoloFadeIn, loaded.tremoloFadeIn);
    EXPECT_EQ(source.tremoloRate, loaded.tremoloRate);
    EXPECT_EQ(18, loaded.tempoSync);
    EXPECT_FALSE(loaded.immediateRelease);
    EXPECT_TRUE(loaded.tremoloInDecayStage);
    EXPECT_FALSE(loaded.tremoloInReleaseStage);
    EXPECT_TRUE(loaded.tremoloRandomPhase);
    // Loading renders.
    EXPECT_DOUBLE_EQ(source.GetReleaseEnd(), loaded.GetReleaseEnd());
    EXPECT_TRUE(loaded.IsTremoloActive());

    // Without "HoldLevel", "ImmediateRelease", "Tremolo" and "TempoSync" the defaults come back.
    for (const char* name : {"HoldLevel", "ImmediateRelease", "Tremolo", "TempoSync", "TremoloRate"})
        item.RemoveAttribute(name);
    item.SetAttribute("Sustain", YString("7"));  // clamped
    item.SetAttribute("Attack", YString("nan")); // ignored
    YLoadFrom(loaded, item);
    EXPECT_EQ(1, loaded.holdLevel);
    EXPECT_TRUE(loaded.immediateRelease);
    EXPECT_EQ(0, loaded.tremoloDepth);
    EXPECT_FALSE(loaded.IsTremoloActive());
    EXPECT_EQ(0, loaded.tempoSync);
    EXPECT_EQ(std::log10(6.0), loaded.tremoloRate);
    EXPECT_EQ(1, loaded.sustain);
    // Text that is no usable number leaves the field as it was: 0.3 from the first load, not the
    // default of 0.01.
    EXPECT_EQ(0.3, loaded.attack);
}

TEST(YADSRTest, TheCurrentPresetTravelsWithTheSettings)
{
    YADSR source;
    source.currentPreset = {YString("Soft"), YString("Pads~Soft")};
    YXmlItem item("ADSR");
    YStoreInto(source, item);
    EXPECT_EQ("Pads~Soft", Attribute(item, "CurrentPresetID"));

    YADSR loaded;
    YLoadFrom(loaded, item);
    EXPECT_EQ("Pads~Soft", AdsrText(loaded.currentPreset.ID));
    // The test item carries the preset's ID, and after loading the name must be back along with
    // it.
    EXPECT_EQ("Soft", AdsrText(loaded.currentPreset.Name));

    // Without a current preset nothing is written, and loading such settings clears the shown one.
    YADSR plain;
    YXmlItem plainItem("ADSR");
    YStoreInto(plain, plainItem);
    EXPECT_EQ("<none>", Attribute(plainItem, "CurrentPresetID"));
    YLoadFrom(loaded, plainItem);
    EXPECT_TRUE(loaded.currentPreset.ID.IsEmpty());
    EXPECT_TRUE(loaded.currentPreset.Name.IsEmpty());
}

TEST(YADSRTest, CustomShapesStoreTheirEnvelopesInsteadOfTheStages)
{
    YADSR source;
    source.customShape = true;
    source.customAttack[1].y = 0.8;
    source.customRelease.AddPoint(0.5, 0.2, 0);
    // Sorting puts the new point at x = 0.5 between the two end points, so it has index 1 when it
    // is checked after loading.
    YEnvelope::SortPoints(source.customRelease.points);
    source.hold = 0.5; // not stored with a custom shape
    YXmlItem item("ADSR");
    YStoreInto(source, item);
    YStoreInto(source, item); // storing again replaces the envelopes
    EXPECT_EQ("1", Attribute(item, "CustomShape"));
    EXPECT_EQ("<none>", Attribute(item, "Hold"));
    ASSERT_NE(nullptr, item.FindSubItem("EnvelopeAttack"));
    // Three points and not six: the second store must not append to the envelope written by the
    // first.
    EXPECT_EQ(3, item.FindSubItem("EnvelopeAttack")->GetSubItemCount());
    EXPECT_EQ(3, item.FindSubItem("EnvelopeRelease")->GetSubItemCount());

    YADSR loaded;
    YLoadFrom(loaded, item);
    EXPECT_TRUE(loaded.customShape);
    EXPECT_EQ(0, loaded.hold);
    ASSERT_EQ(3, loaded.customRelease.GetCount());
    EXPECT_EQ(0.2, loaded.customRelease[1].y);
    EXPECT_EQ(0.8, loaded.customAttack[1].y);
    EXPECT_DOUBLE_EQ(3300, loaded.GetReleaseEnd());
}

// The tremolo shape is made only when it is edited or loaded; before, the envelope reads and stores the
// default shape, so the sound and the stored bytes are the same whether it was made or not.
TEST(YADSRTest, TheTremoloShapeMadeOnFirstUseSoundsAndStoresAsTheDefault)
{
    const auto run = [](YADSR& adsr)
    {
        YADSR::VoiceState voice;
        adsr.StartVoice(voice, 0);
        std::vector<double> values;
        // 6000 ticks cover the 600 up to the sustain and more than one tremolo cycle of 5000, so
        // each part of the shape is heard.
        for (int i = 0; i < 6000; ++i)
            values.push_back(adsr.AdvanceVoice(voice, 1));
        return values;
    };
    const auto stored = [](YADSR& adsr)
    {
        YXmlItem item("ADSR");
        YStoreInto(adsr, item);
        YMemoryStream stream;
        // Whole files are compared as bytes, which also catches a changed order or number format
        // that reading single attributes would miss.
        item.SaveToStream(stream, true);
        return std::string(static_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    };
    YADSR lazy;
    YADSR made;
    for (YADSR* adsr : {&lazy, &made})
    {
        adsr->tremoloDepth = 0.4;
        adsr->Update();
    }
    // std::as_const selects the const accessor, which only looks at the shape. The non-const one
    // makes a shape of the object's own, so a plain call here would spoil what is being tested.
    const YSignalGenerator* defaultShape = &std::as_const(lazy).GetTremoloShape();
    EXPECT_EQ(defaultShape, &std::as_const(made).GetTremoloShape()); // one shared default, none made
    // From this call on, the const accessor must return the object's own shape as well.
    YSignalGenerator& own = made.GetTremoloShape();
    EXPECT_NE(defaultShape, &own);
    EXPECT_EQ(&own, &std::as_const(made).GetTremoloShape());
    EXPECT_EQ(run(lazy), run(made));
    const std::string bytes = stored(lazy);
    EXPECT_EQ(bytes, stored(made));
    EXPECT_EQ(defaultShape, &std::as_const(lazy).GetTremoloShape()); // storing makes none

    // An edited shape sounds and stores on its own; loading it makes the other envelope's shape.
    own.shapePosition = 2;
    // An edited shape must be rendered again before voices play it.
    own.Render();
    EXPECT_NE(run(lazy), run(made));
    YXmlItem item("ADSR");
    YStoreInto(made, item);
    YLoadFrom(lazy, item);
    // Loading must give the object its own shape. Writing into the shared default would change the
    // sound of each ADSR that still reads it.
    EXPECT_NE(defaultShape, &std::as_const(lazy).GetTremoloShape());
    EXPECT_EQ(run(lazy), run(made));
    EXPECT_EQ(stored(lazy), stored(made));
    EXPECT_NE(bytes, stored(lazy));
    EXPECT_EQ(2, std::as_const(lazy).GetTremoloShape().shapePosition);
}
