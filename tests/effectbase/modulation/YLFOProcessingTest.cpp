// Tests of YLFO's per-block update: shape reading, the five sources, automation, host sync and its notes.
#include "effectbase/modulation/YLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YLFO = Adapter::YLFO;
using Mode = Adapter::YLFOMode;
using Action = Adapter::YLFOEnvelopeAction;

constexpr double kRate = 44100.0;

// A modulator prepared for 44.1 kHz, without owner (it drives no targets).
struct Modulator
{
    Modulator() { m.PrepareProcessing(kRate, 1024, nullptr); }

    // One block of `n` samples of a constant value on two main channels (no side chain).
    double Run(int32_t n, float left, float right, const YHostTransport& transport = Unknown())
    {
        // The first two of the eight input pointers are set and the others are null, which matches
        // the channel count of 2 passed below.
        std::vector<float> a(size_t(n), left), b(size_t(n), right);
        float* inputs[8] = {a.data(), b.data()};
        return m.ProcessBlock(transport, inputs, nullptr, n, 2);
    }
    double Run(int32_t n, float value = 0.0f) { return Run(n, value, value); }
    // Expected values are read from the modulator's own table, so the tests follow its shape
    // instead of fixed numbers.
    double Table(double p) { return YLFO::ReadTable(m.Signal.GetTable(), p); }
    static YHostTransport Unknown()
    {
        YHostTransport t;
        // Negative tempo and position stand for a host that reports neither; the random clock then
        // runs by itself.
        t.tempo = -1.0;
        t.position = -1.0;
        return t;
    }

    YLFO m;
};

// A note on channel 0 through the modulator's own note bookkeeping.
void Note(YLFO& m, int note, bool on)
{
    YMIDINoteEvent event;
    event.note = uint8_t(note);
    event.kind = on ? YMIDINoteEvent::KindNoteOn : YMIDINoteEvent::KindNoteOff;
    event.value = 1.0;
    m.ProcessNoteEvent(event, true);
}

bool Sounding(const YLFO& m)
{
    // A release counts from the moment it is requested, whether it is still pending or already
    // running, so the checks do not depend on the voice having been advanced after a note off.
    return !m.EnvelopeVoice.finished && !m.EnvelopeVoice.releasePending && !m.EnvelopeVoice.inRelease;
}

bool Releasing(const YLFO& m)
{
    return m.EnvelopeVoice.releasePending || m.EnvelopeVoice.inRelease;
}
} // namespace

TEST(YLFOProcessingTest, TheTableReadsTheFractionOfAnyPhaseAndEntryZeroWhenThePhaseIsNotFinite)
{
    // A ramp: entry i holds i, the guard entries repeat the start.
    std::vector<float> table(YSignalGenerator::kTableLength);
    // With this ramp the value read is the table position itself, the phase's fraction times 8192.
    for (int i = 0; i < YSignalGenerator::kTableSize; ++i)
        table[size_t(i)] = float(i);
    table[8192] = 0.0f;
    table[8193] = 1.0f;
    struct Case
    {
        double phase;
        double expected;
    };
    // For example, -0.75 has the fraction 0.25 and reads 2048, and half an entry past 4096 gives
    // 4096.5 by interpolation. The fraction of -1e-300, taken as p - floor(p), rounds to exactly
    // 1.0; position 8192 is then the guard entry, which holds 0.
    const Case cases[] = {
        {0.0, 0.0},
        {0.5, 4096.0},
        {1.0, 0.0},
        {1.25, 2048.0},
        {-0.75, 2048.0},
        {1e-300 * -1.0, 0.0},
        {1000.125, 1024.0},
        {0.5 + 0.5 / 8192.0, 4096.5},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), 0.0},
        {-std::numeric_limits<double>::infinity(), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, YLFO::ReadTable(table.data(), c.phase)) << c.phase;
}

TEST(YLFOProcessingTest, NormalModeReadsTheShapeAtThePhaseAndAdvancesItByTheRate)
{
    struct Case
    {
        double frequency;
        bool hiSpeed;
        double startPhase;
        double advance;
    };
    // The phase moves by frequency / 44100 for each sample. HiSpeed multiplies the rate by ten, so
    // 0.5 advances like 5. The phase is not wrapped: starting at 1.25 it stays above 1.
    const Case cases[] = {
        {1.0, false, 0.0, 32.0 / 44100.0},
        {1.0, false, 1.25, 32.0 / 44100.0}, // reads the table at 0.25
        {0.5, true, 0.1, 5.0 * 32.0 / 44100.0},
    };
    for (const Case& c : cases)
    {
        Modulator lfo;
        lfo.m.Frequency.number.value = c.frequency;
        lfo.m.HiSpeed = c.hiSpeed;
        lfo.m.Phase = c.startPhase;
        const double expected = lfo.Table(c.startPhase - std::floor(c.startPhase));
        // The block returns the shape at its starting phase and moves the phase afterwards, so the
        // two values can be compared exactly.
        EXPECT_EQ(expected, lfo.Run(32)) << c.frequency;
        EXPECT_NEAR(c.startPhase + c.advance, lfo.m.Phase, 1e-15) << c.frequency;
    }
}

TEST(YLFOProcessingTest, AutomationReadPlaysTheAutomatedValueBackAndAutomationWriteRecordsTheOutput)
{
    Modulator lfo;
    lfo.m.AutomationR = true;
    lfo.m.AutomatedValue.number.value = 0.8;
    lfo.m.Phase = 0.3;
    // The automated value lies in 0 to 1 and the output in -1 to 1: 2 x 0.8 - 1 = 0.6. The shape
    // does not run meanwhile, so the phase stays.
    EXPECT_NEAR(0.6, lfo.Run(64), 1e-15);
    EXPECT_EQ(0.3, lfo.m.Phase);

    // Writing wins over reading: the shape runs and its output is recorded.
    lfo.m.AutomationW = true;
    // The playback block left the phase at 0.3, so the shape is read there. Recording uses the
    // reverse mapping, (out + 1) / 2.
    const double out = lfo.Run(64);
    EXPECT_EQ(lfo.Table(0.3), out);
    EXPECT_EQ((out + 1.0) / 2.0, lfo.m.AutomatedValue.number.value);
}

TEST(YLFOProcessingTest, HostSyncSetsRateAndPhaseUnlessMIDIResetsOwnThePhase)
{
    YHostTransport transport;
    transport.tempo = 120.0;
    transport.position = 2.0;
    for (const bool resets : {false, true})
    {
        Modulator lfo;
        lfo.m.HostSync.enabled = true;
        lfo.m.settings.enabled = resets;
        lfo.m.PublishSettings();
        lfo.m.Phase = 0.1;
        lfo.Run(100, 0.0f, 0.0f, transport);
        // Length "1 / 4" by default: four cycles per whole note; the sync phase is 0.25 + 2 x 4 / 4.
        const double rate = 120.0 / (kRate * 240.0) * 4.0;
        // With resets enabled the modulator keeps its own phase of 0.1 and takes just the rate
        // from the host; otherwise the host's position replaces the phase before the block
        // advances it.
        const double start = resets ? 0.1 : 2.25;
        EXPECT_NEAR(start + 100 * rate, lfo.m.Phase, 1e-12) << resets;
    }
}

TEST(YLFOProcessingTest, RandomStepsWithSmoothnessFivePercentTakeFiveLevels)
{
    YLFO m;
    m.RandomMode = Adapter::YLFORandomMode::Steps;
    m.RandomizerSmoothness.number.value = 0.05;
    std::set<double> levels;
    // The times advance by less than one unit, up to about 147.6, so no whole-number step on the
    // way is skipped.
    for (int i = 0; i < 400; ++i)
        levels.insert(m.RandomValueAt(i * 0.37, 0.0));
    for (double level : levels)
        EXPECT_TRUE(level == 0.0 || level == 0.25 || level == 0.5 || level == 0.75 || level == 1.0) << level;
    // The levels come from a hash, so four different ones are enough here; the loop above rejects
    // a value off the five-level grid.
    EXPECT_GE(levels.size(), 4u);
}

TEST(YLFOProcessingTest, RandomSmoothBlendsTheLineAndTheCurveThroughTheHashSequence)
{
    YLFO m;
    m.RandomMode = Adapter::YLFORandomMode::Smooth;
    // Smoothness 1 selects the curve alone and 0 the straight line alone. At time 7 the curve
    // meets hash 8; at 7.5 the line is halfway between hash 8 and hash 9.
    m.RandomizerSmoothness.number.value = 1.0;
    // The curve passes through its second value at whole times.
    EXPECT_DOUBLE_EQ(YLFO::RandomHash(8), m.RandomValueAt(7.0, 0.0));
    m.RandomizerSmoothness.number.value = 0.0;
    EXPECT_DOUBLE_EQ((YLFO::RandomHash(8) + YLFO::RandomHash(9)) / 2.0, m.RandomValueAt(7.5, 0.0));
    // Times below 0 or not finite read the start of the sequence.
    EXPECT_EQ(m.RandomValueAt(0.0, 0.0), m.RandomValueAt(-3.0, 0.0));
    EXPECT_EQ(m.RandomValueAt(0.0, 0.0), m.RandomValueAt(std::numeric_limits<double>::quiet_NaN(), 0.0));
}

TEST(YLFOProcessingTest, RandomTimesBecomeIndexesWithoutOverflow)
{
    constexpr uint64_t kTwo63 = uint64_t(1) << 63;
    struct Case
    {
        double t;
        uint64_t index;
    };
    // Converting a negative, NaN or too large double to an unsigned integer is undefined in C++,
    // so these inputs need fixed results. 2^63 + 4096 is exact as a double and already beyond the
    // signed range; 1e20 exceeds 2^64 and gives the largest index.
    const Case cases[] = {
        {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {3.7, 3},
        {9223372036854775808.0 + 4096.0, kTwo63 + 4096},
        {1e20, std::numeric_limits<uint64_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, YLFO::RandomTimeIndex(c.t)) << c.t;
}

TEST(YLFOProcessingTest, TheRandomClockRunsTwoUnitsASecondOnlyWithoutHostPosition)
{
    Modulator lfo;
    lfo.m.Mode = Mode::Random;
    // 441 samples are 0.01 seconds, at two units a second 0.02. The second block has a host
    // position and must leave the clock where it is.
    lfo.Run(441);
    EXPECT_NEAR(0.02, lfo.m.RandomClock, 1e-15);
    YHostTransport playing;
    playing.tempo = 120.0;
    playing.position = 3.0;
    lfo.Run(441, 0.0f, 0.0f, playing);
    EXPECT_NEAR(0.02, lfo.m.RandomClock, 1e-15);
}

TEST(YLFOProcessingTest, TheFollowerMapsTheLevelByItsModeOneBlockLate)
{
    struct Case
    {
        Adapter::YLFOFollowerMode mode;
        float left;
        float right;
        double levelMin;
        double levelMax;
        double expected;
    };
    // Decibel limits become linear gains: -50 dB is about 0.00316.
    const double g50 = std::pow(10.0, -50.0 / 20.0);
    const double g10 = std::pow(10.0, -10.0 / 20.0);
    const double g9 = std::pow(10.0, -9.0 / 20.0);
    // At level 0.5, or -6.02 dB, the logarithmic row gives 43.98 / 50 = 0.88, the linear one about
    // 0.498 and the squared one its root, 0.706. Direct takes the middle of 0.5 and -0.1, which is
    // 0.2, and maps it from -g50 to 1, giving about 0.2025.
    const Case cases[] = {
        {Adapter::YLFOFollowerMode::Logarithmic, 0.5f, 0.5f, -50.0, 0.0,
         (20.0 * std::log10(0.5) + 50.0) / 50.0},
        {Adapter::YLFOFollowerMode::Linear, 0.5f, 0.5f, -50.0, 0.0, (0.5 - g50) / (1.0 - g50)},
        {Adapter::YLFOFollowerMode::Squared, 0.5f, 0.5f, -50.0, 0.0, std::sqrt((0.5 - g50) / (1.0 - g50))},
        // A maximum below minimum + 1 dB is used as minimum + 1 dB.
        {Adapter::YLFOFollowerMode::Linear, 0.33f, 0.33f, -10.0, -40.0, (0.33 - g10) / (g9 - g10)},
        // "Direct": the middle of the block's lowest and highest sample.
        {Adapter::YLFOFollowerMode::Direct, 0.5f, -0.1f, -50.0, 0.0, (0.2 + g50) / (1.0 + g50)},
    };
    for (const Case& c : cases)
    {
        Modulator lfo;
        YLFO& m = lfo.m;
        m.Mode = Mode::Envelope;
        m.FollowerMode = c.mode;
        // With no attack, release or averaging time the follower reaches the level within a single
        // block.
        m.FollowerAttack.number.value = 0.0;
        m.FollowerRelease.number.value = 0.0;
        m.FollowerRMSLength.number.value = 0.0;
        m.FollowerLevelMin.number.value = c.levelMin;
        m.FollowerLevelMax.number.value = c.levelMax;
        // Blocks work with the snapshotted settings, so the values set above have no effect before
        // this call.
        m.SnapshotFollower();
        // The follower still holds 0 when this block's output is formed, hence 2 x 0 - 1 = -1. The
        // value measured here is heard in the next block, whose tolerance is doubled because the
        // mapping doubles the error.
        EXPECT_EQ(-1.0, lfo.Run(64, c.left, c.right)) << int(c.mode);
        EXPECT_NEAR(c.expected, m.FollowerValue, 1e-6) << int(c.mode);
        EXPECT_NEAR(2.0 * c.expected - 1.0, lfo.Run(64, c.left, c.right), 2e-6) << int(c.mode);
    }
}

TEST(YLFOProcessingTest, TheFollowersBandFilterStartsFromSilenceAfterEachPreparation)
{
    // A band from 100 Hz: a step of the input rings through the filter for many blocks.
    const auto follower = [](Modulator& lfo)
    {
        lfo.m.Mode = Mode::Envelope;
        lfo.m.FollowerMode = Adapter::YLFOFollowerMode::Linear;
        // The band limit is a base-ten logarithm: 2.0 means 100 Hz.
        lfo.m.FollowerBandpassMin.number.value = 2.0;
        lfo.m.FollowerSideChain.enabled = true;
        lfo.m.SnapshotFollower();
    };
    Modulator fresh;
    follower(fresh);
    fresh.Run(64, 0.5f, -0.25f);
    fresh.Run(64, 0.5f, -0.25f);
    // A positive reference keeps the final comparison from passing on two zeros.
    ASSERT_GT(fresh.m.FollowerValue, 0.0);

    Modulator used;
    follower(used);
    // This extra block of opposite sign leaves the filter in a different state, which the next two
    // identical blocks still show.
    used.Run(64, -0.9f, 0.9f);
    used.Run(64, 0.5f, -0.25f);
    used.Run(64, 0.5f, -0.25f);
    EXPECT_NE(fresh.m.FollowerValue, used.m.FollowerValue);
    // Preparing again clears the filter's history while the follower's settings stay, so the same
    // two blocks now give exactly the fresh modulator's value.
    used.m.PrepareProcessing(kRate, 1024, nullptr);
    used.Run(64, 0.5f, -0.25f);
    used.Run(64, 0.5f, -0.25f);
    EXPECT_EQ(fresh.m.FollowerValue, used.m.FollowerValue);
}

TEST(YLFOProcessingTest, AProjectedValueReadsTheShapeAtValueTimesIntervalPlusPhaseMixedWithTheShape)
{
    Modulator lfo;
    YLFO& m = lfo.m;
    m.Mode = Mode::Envelope;
    m.FollowerProject = true;
    m.FollowerValue = 0.5;
    m.FollowerLFOModulation.number.value = 0.25;
    m.Phase = 0.125;
    // The projected phase is 0.5 x 0.5 + 0.75 = 1.0, which reads the start of the table. The
    // modulation of 0.25 mixes in a quarter of the shape at the modulator's own phase. The block
    // uses the follower value set above, because its own measurement counts from the next block.
    const double expected = 0.75 * lfo.Table(0.5 * 0.5 + 0.75) + 0.25 * lfo.Table(0.125);
    EXPECT_NEAR(expected, lfo.Run(32), 1e-12);
}

TEST(YLFOProcessingTest, TheFollowerTakesChangedSettingsOnlyWhenTheyAreSnapshotted)
{
    Modulator lfo;
    lfo.m.Mode = Mode::Envelope;
    lfo.Run(32);
    EXPECT_FALSE(lfo.m.FollowerSnapshotPending.load());
    lfo.m.FollowerAttack.number.value = 0.5;
    lfo.Run(32);
    // Processing notices the changed attack and raises the flag, but does not take the setting
    // over. SnapshotFollower does that and clears the flag.
    EXPECT_TRUE(lfo.m.FollowerSnapshotPending.load());
    lfo.m.SnapshotFollower();
    EXPECT_FALSE(lfo.m.FollowerSnapshotPending.load());
    EXPECT_EQ(0.5, lfo.m.FollowerSettings.Attack);
}

TEST(YLFOProcessingTest, EachSideChainChangeAndItsUndoingReachTheFilterAtTheNextSnapshot)
{
    using Change = void (*)(YFollowerSideChain&);
    // Each row changes one setting. The -0.0 row compares equal to 0.0 with ==, so just its sign
    // bit tells it from the default.
    const Change changes[] = {
        [](YFollowerSideChain& s) { s.enabled = true; },
        [](YFollowerSideChain& s) { s.equalizerEnabled = true; },
        [](YFollowerSideChain& s) { s.equalizer.bands[2].y = 6.0; },
        [](YFollowerSideChain& s) { s.equalizer.bands[3].y = -0.0; },
        [](YFollowerSideChain& s) { s.equalizer.bands[4].q = 0.3; },
        [](YFollowerSideChain& s) { s.equalizer.bands[1].enabled = true; },
        [](YFollowerSideChain& s) { s.equalizer.bands[5].harmonicOn[7] = false; },
        [](YFollowerSideChain& s) { s.equalizer.autoListenEnabled = true; },
    };
    // The filter takes Q through its six-digit text form.
    auto same = [](const YFollowerSideChain& a, const YFollowerSideChain& b)
    {
        // The comparison covers the fields that the table changes, of the harmonics number 7
        // alone. A new row that changes another field needs it added here.
        bool equal = a.enabled == b.enabled && a.equalizerEnabled == b.equalizerEnabled &&
                     a.equalizer.autoListenEnabled == b.equalizer.autoListenEnabled;
        for (int i = 0; i < YEqualizerBase::BandCount; ++i)
        {
            const YEqualizerBandPoint& x = a.equalizer.bands[i];
            const YEqualizerBandPoint& y = b.equalizer.bands[i];
            equal = equal && x.enabled == y.enabled && std::signbit(x.y) == std::signbit(y.y) && x.y == y.y &&
                    std::fabs(x.q - y.q) < 1e-6 && x.harmonicOn[7] == y.harmonicOn[7];
        }
        return equal;
    };
    const Modulator untouched;
    for (size_t c = 0; c < std::size(changes); ++c)
    {
        Modulator lfo;
        YFollowerSideChain& stored = lfo.m.FollowerSideChain;
        changes[c](stored);
        lfo.m.SnapshotFollower();
        EXPECT_FALSE(same(untouched.m.FollowerFilter, lfo.m.FollowerFilter)) << c;
        EXPECT_TRUE(same(stored, lfo.m.FollowerFilter)) << c;
        // A second snapshot without a change must keep the filter as it is.
        lfo.m.SnapshotFollower();
        EXPECT_TRUE(same(stored, lfo.m.FollowerFilter)) << c;

        // These three calls together undo every row; the snapshot after them has to carry the
        // return to defaults into the filter too.
        stored.ResetSettings();
        stored.equalizer.ResetBands(true);
        stored.equalizer.autoListenEnabled = false;
        lfo.m.SnapshotFollower();
        EXPECT_TRUE(same(untouched.m.FollowerFilter, lfo.m.FollowerFilter)) << c;
    }
}

TEST(YLFOProcessingTest, TheAudioTriggerStartsAboveOnKeepsBetweenAndReleasesBelowOff)
{
    Modulator lfo;
    YLFO& m = lfo.m;
    m.Mode = Mode::MIDIEnvelope;
    m.EnvelopeRMSLength.number.value = 0.0;
    m.ActionOnTrigger = Action::Start;
    m.ActionOnRelease = Action::Stop;
    struct Step
    {
        float level;
        bool open;
        bool sounding;
        bool releasing;
    };
    // Two channels: the power is twice the square (on 0.178, off 0.056).
    const Step steps[] = {
        {0.0f, false, false, false}, {0.6f, true, true, false},
        {0.2f, true, true, false}, // between the thresholds the gate stays
        {0.1f, false, false, true},  {0.15f, false, false, true},
    };
    for (const Step& s : steps)
    {
        lfo.Run(64, s.level, s.level);
        EXPECT_EQ(s.open, m.EnvelopeGate) << s.level;
        EXPECT_EQ(s.sounding, Sounding(m)) << s.level;
        EXPECT_EQ(s.releasing, Releasing(m)) << s.level;
    }
}

TEST(YLFOProcessingTest, NotesDoNothingUntilTheTriggerIsMIDI)
{
    YLFO m;
    m.PrepareProcessing(kRate, 64, nullptr);
    // A modulator that is off ignores notes, so it is enabled first; otherwise the checks before
    // the trigger change would prove nothing about the trigger.
    m.Enabled.boolean.value = true;
    m.Mode = Mode::MIDIEnvelope;
    Note(m, 60, true);
    EXPECT_FALSE(Sounding(m));
    Note(m, 60, false);
    m.EnvelopeTrigger = Adapter::YLFOEnvelopeMode::MIDI;
    Note(m, 62, true);
    EXPECT_TRUE(Sounding(m));
}

TEST(YLFOProcessingTest, SingleActionsStartAChordOnceAndReleaseItWithItsLastNote)
{
    YLFO m;
    m.PrepareProcessing(kRate, 64, nullptr);
    m.Enabled.boolean.value = true;
    m.Mode = Mode::MIDIEnvelope;
    m.EnvelopeTrigger = Adapter::YLFOEnvelopeMode::MIDI;
    Note(m, 60, true);
    // Moving the voice away from its start makes a restart by the second note visible as a changed
    // position.
    m.Envelope.AdvanceVoice(m.EnvelopeVoice, 50.0);
    const double position = m.EnvelopeVoice.position;
    Note(m, 64, true);
    EXPECT_EQ(position, m.EnvelopeVoice.position); // not started again
    // With two notes held the count is 1, not 2. The first note off therefore must not release the
    // envelope, and the second one does.
    EXPECT_EQ(1, m.SingleTriggerCount);
    Note(m, 60, false);
    EXPECT_FALSE(Releasing(m));
    Note(m, 64, false);
    EXPECT_TRUE(Releasing(m));
    EXPECT_EQ(0, m.SingleTriggerCount);
}

TEST(YLFOProcessingTest, ANoteOffWithNothingHeldReleasesAtOnceAndTheCountStaysAtZero)
{
    YLFO m;
    m.PrepareProcessing(kRate, 64, nullptr);
    m.Enabled.boolean.value = true;
    m.Mode = Mode::MIDIEnvelope;
    m.EnvelopeTrigger = Adapter::YLFOEnvelopeMode::MIDI;
    // The envelope is started directly, without a note, so the count is 0 when the note off
    // arrives. It must release the voice without taking the count below zero.
    m.ApplyEnvelopeAction(Action::Start, 0.0);
    Note(m, 70, false);
    EXPECT_TRUE(Releasing(m));
    EXPECT_EQ(0, m.SingleTriggerCount);
}

TEST(YLFOProcessingTest, StartForcedRestartsASoundingEnvelopeAndStartContinuesIt)
{
    struct Case
    {
        Action action;
        bool restarts;
    };
    for (const Case& c : {Case{Action::StartForced, true}, Case{Action::Start, false}})
    {
        YLFO m;
        m.Envelope.hold = 1.0; // the voice stays before its hold end
        m.PrepareProcessing(kRate, 64, nullptr);
        m.ApplyEnvelopeAction(Action::Start, 0.0);
        // At position 100 the two actions differ: a restart returns the voice to 0, a continued
        // one stays at 100.
        m.Envelope.AdvanceVoice(m.EnvelopeVoice, 100.0);
        m.ApplyEnvelopeAction(c.action, 0.0);
        EXPECT_EQ(c.restarts ? 0.0 : 100.0, m.EnvelopeVoice.position) << int(c.action);
    }
}

TEST(YLFOProcessingTest, ADisabledModulatorIgnoresNotesAndItsResets)
{
    YLFO m;
    m.PrepareProcessing(kRate, 64, nullptr);
    m.settings.enabled = true;
    m.settings.phase = 0.5;
    m.PublishSettings();
    m.Phase = 0.1;
    // The modulator is still off, so the phase keeps its 0.1. Once it is enabled, the next note
    // sets the phase to the 0.5 published above.
    Note(m, 60, true);
    EXPECT_EQ(0.1, m.Phase);
    m.Enabled.boolean.value = true;
    Note(m, 62, true);
    EXPECT_EQ(0.5, m.Phase);
}

TEST(YLFOProcessingTest, PitchModeMapsADetectedToneAndHoldsItInSilence)
{
    struct Case
    {
        double minimum;
        double maximum;
        int32_t octaves;
        double frequency;
    };
    // The limits are base-ten logarithms: 1.30103 is 20 Hz and 4.30103 is 20 kHz. The tone is 440
    // Hz in each row; the frequency column is the one after the octave shift. Equal limits would
    // otherwise leave a span of zero to divide by.
    const Case cases[] = {
        {1.30103, 4.30103, 0, 440.0},
        {2.0, 2.0, 0, 440.0}, // a maximum not above the minimum maps over 20 Hz ... 20 kHz
        {1.30103, 4.30103, 1, 880.0},
    };
    for (const Case& c : cases)
    {
        Modulator lfo;
        YLFO& m = lfo.m;
        m.Mode = Mode::Pitch;
        m.PitchMinFrequency.number.value = c.minimum;
        m.PitchMaxFrequency.number.value = c.maximum;
        m.PitchShiftOctaves.integer.value = c.octaves;
        EXPECT_EQ(0.0, m.PitchValue);
        const int32_t n = 256;
        std::vector<float> tone(static_cast<size_t>(n));
        float* inputs[8] = {tone.data(), tone.data()};
        // The phase runs on across blocks. A block holds about 2.55 cycles, so starting again at 0
        // would put a jump into the tone at each block.
        double phase = 0.0;
        for (int block = 0; block < 200; ++block)
        {
            for (float& sample : tone)
            {
                sample = float(0.5 * std::sin(2.0 * M_PI * phase));
                phase += 440.0 / kRate;
            }
            m.ProcessBlock(Modulator::Unknown(), inputs, nullptr, n, 2);
        }
        // The logarithm's place between 20 Hz and 20 kHz, three decades, is mapped to -1 to 1: 440
        // Hz gives about -0.105 and 880 Hz about 0.096.
        const double expected = 2.0 * (std::log10(c.frequency) - std::log10(20.0)) / 3.0 - 1.0;
        EXPECT_NEAR(expected, m.PitchValue, 0.01) << c.frequency;
        // Once the detector's frames hold only silence, nothing is detected and the output stays.
        for (int block = 0; block < 40; ++block)
            lfo.Run(n);
        const double held = m.PitchValue;
        EXPECT_NEAR(expected, held, 0.01) << c.frequency;
        // The first silent blocks let the rest of the tone leave the detector. From here on the
        // value must stay exactly the same, and the output with it.
        for (int block = 0; block < 40; ++block)
            lfo.Run(n);
        EXPECT_EQ(held, m.PitchValue);
        EXPECT_EQ(held, lfo.Run(n));
    }
}

TEST(YLFOProcessingTest, APreparationRestartsThePitchDetectorAtTheNewRate)
{
    Modulator lfo;
    YLFO& m = lfo.m;
    m.Mode = Mode::Pitch;
    const int32_t n = 256;
    std::vector<float> tone(static_cast<size_t>(n));
    float* inputs[8] = {tone.data(), tone.data()};
    // The tone is generated for the rate passed in, which has to match the prepared rate for it to
    // be 440 Hz.
    const auto play = [&](double rate, int blocks)
    {
        double phase = 0.0;
        for (int block = 0; block < blocks; ++block)
        {
            for (float& sample : tone)
            {
                sample = float(0.5 * std::sin(2.0 * M_PI * phase));
                phase += 440.0 / rate;
            }
            m.ProcessBlock(Modulator::Unknown(), inputs, nullptr, n, 2);
        }
    };
    play(kRate, 100);
    // A pitch must have been found first, or the zero expected after the new preparation would
    // show no reset.
    ASSERT_NEAR(440.0, m.PitchDetector.Pitch, 4.0);
    m.PrepareProcessing(96000.0, 1024, nullptr);
    EXPECT_EQ(96000.0, m.PitchDetector.SampleRate);
    EXPECT_EQ(0.0, m.PitchDetector.Pitch);
    play(96000.0, 200);
    // A detector still working at 44100 Hz would report about 202 Hz for this tone, far outside
    // the tolerance.
    EXPECT_NEAR(440.0, m.PitchDetector.Pitch, 4.0);
}
