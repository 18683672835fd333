// Tests of the arpeggiator's processing: its grid, generators, matrices, shuffle, restart and random fills.
#include "core/YRandom.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "plugin/YAudioPluginAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YArp = Adapter::YArp;

// Half of one 1000-sample step, so two blocks cover a step. Offsets within a block become absolute
// times through it.
constexpr int32_t kBlock = 500;

// What the plug-in sends to the host: every note message with its time in samples.
class NoteHost : public YAudioPluginAdapter
{
public:
    // One recorded message. A note-on with velocity 0 still counts as on here, because only the
    // status byte decides. The case with an emptied velocity matrix relies on that.
    struct Note
    {
        int64_t time;
        int note;
        bool on;
        int velocity;
    };
    void SendAutomation(int32_t, double) override {}
    void SendAllAutomation() override {}
    // The offset counts from the start of the current block, so the block number turns it into an
    // absolute time: offset 20 in block 3 becomes 3 * 500 + 20 = 1520. The mask drops the channel,
    // and messages other than note-on and note-off are ignored.
    void GenerateMIDIEvent(int32_t offset, const uint8_t* message) override
    {
        const int status = message[0] & 0xF0;
        if (status == 0x90 || status == 0x80)
            notes.push_back({block * kBlock + offset, message[1], status == 0x90, message[2]});
    }
    void ReportLatency() override {}
    // The note-ons, in the order sent.
    std::vector<int> On() const
    {
        std::vector<int> on;
        for (const Note& n : notes)
            if (n.on)
                on.push_back(n.note);
        return on;
    }
    std::vector<Note> notes;
    // Advanced by Run after each processed block and left alone when a test clears the notes, so
    // times keep rising through a whole test. Compare differences of times, not absolute ones,
    // once several cases have run.
    int64_t block = 0;
};

// A plug-in with an arpeggiator at 48 kHz and 120 beats per minute on its own clock: one beat is 24000
// samples; rate 9 gives 24 steps per beat, 1000 samples per step.
class YArpProcessingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        facade->SetAdapter(&host);
        YTestEffectPlugin& plugin = YPluginOf(*facade);
        plugin.Arp = std::make_unique<YArp>();
        plugin.Arp->Owner = &plugin;
        YConfigure(*facade, 48000.0, kBlock);
        Arp().Enabled.boolean.value = true;
        Arp().Rate.integer.value = 9;
        Arp().Steps.integer.value = 32;
    }
    YArp& Arp() { return *YPluginOf(*facade).Arp; }
    void Hold(int note, bool on = true)
    {
        // Releases go out with velocity 100 as well; the held state hangs on the status byte
        // alone.
        const uint8_t message[4] = {uint8_t(on ? 0x90 : 0x80), uint8_t(note), 100, 3};
        facade->ScheduleMIDIEvent(0, message);
    }
    // Each block is 500 samples, so Run(12) covers 6000 samples or six steps. The block number
    // goes up only after ProcessBlock returns, so messages sent during a block are timed from that
    // block's own start.
    void Run(int blocks)
    {
        YHostBuffers in(facade->GetInputBusCount(), 2, kBlock), out(1, 2, kBlock);
        for (int i = 0; i < blocks; ++i, ++host.block)
            facade->ProcessBlock(in.Table(), out.Table(), kBlock, true);
    }
    // Only row `row` of the note matrix, in every step.
    void OnlyRow(int row)
    {
        // The default matrix already has a row set in its columns; without this clearing that row
        // would play along.
        std::fill(std::begin(Arp().NoteMatrix), std::end(Arp().NoteMatrix), uint8_t(0));
        // Matrices are flat, row after row: the cell of a row and column is at row * Columns +
        // column.
        for (int c = 0; c < YArp::Columns; ++c)
            Arp().NoteMatrix[row * YArp::Columns + c] = 1;
    }

    YEffectBaseConfiguration configuration;
    // Declared before the facade, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the host outlives the facade.
    NoteHost host;
    std::unique_ptr<YEffectPluginFacade> facade;
};
} // namespace

TEST_F(YArpProcessingTest, UpClimbsTheOctavesOfOneNoteAndTheSequenceLengthCutsIt)
{
    struct Case
    {
        int32_t sequenceLength;
        std::vector<int> expected;
    };
    // Three octaves of note 60 give 60, 72 and 84. A sequence length of 32 lets that run go round
    // twice in six steps, while a length of 2 starts it again after 72.
    for (const Case& c : {Case{32, {60, 72, 84, 60, 72, 84}}, Case{2, {60, 72, 60, 72, 60, 72}}})
    {
        host.notes.clear();
        Arp().Octaves.integer.value = 3;
        Arp().SequenceLength.integer.value = c.sequenceLength;
        Hold(60);
        Run(12);
        // Releasing the note and running one more block leaves nothing held, so the next case
        // starts its pattern from the first octave again.
        Hold(60, false);
        Run(1);
        std::vector<int> on = host.On();
        // Shortens the list but never pads it: surplus notes are ignored, while too few still fail
        // the comparison.
        on.resize(std::min(on.size(), c.expected.size()));
        EXPECT_EQ(c.expected, on) << c.sequenceLength;
    }
}

TEST_F(YArpProcessingTest, TheSequenceGeneratorsWalkTheirPositions)
{
    struct Case
    {
        int row;
        int32_t total;
        std::vector<int32_t> positions;
    };
    // The first turns without repeating its ends, so four positions take six calls to come round;
    // the second plays both ends twice and takes eight. "Up by 2" adds 2 modulo the total: with 5,
    // 4 is followed by 6 - 5 = 1.
    const Case cases[] = {
        {22, 4, {0, 1, 2, 3, 2, 1, 0, 1}},       // "Up/down"
        {23, 4, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}}, // "Up/down 2"
        {19, 5, {0, 2, 4, 1, 3, 0, 2}},          // "Up by 2"
        {18, 3, {0, 1, 2, 0, 1}},                // "Up"
    };
    for (const Case& c : cases)
    {
        // Each call to GeneratorPosition moves the generator on, so every case needs a new object
        // to begin at position 0.
        YArp arp;
        std::vector<int32_t> positions;
        for (size_t i = 0; i < c.positions.size(); ++i)
            positions.push_back(arp.GeneratorPosition(c.row, c.total));
        EXPECT_EQ(c.positions, positions) << c.row;
    }
}

TEST_F(YArpProcessingTest, AllPlaysEveryHeldNoteAtEveryStep)
{
    OnlyRow(24);
    // Held out of order on purpose: the expected notes rise from 60 to 67 within each step,
    // whatever order the keys went down in.
    for (int note : {64, 60, 67})
        Hold(note);
    // 1500 samples, enough for two steps of three notes.
    Run(3);
    const std::vector<int> on = host.On();
    ASSERT_GE(on.size(), 6u);
    EXPECT_EQ((std::vector<int>{60, 64, 67, 60, 64, 67}), std::vector<int>(on.begin(), on.begin() + 6));
}

TEST_F(YArpProcessingTest, EmptyColumnsShiftDownThreeOctavesSilenceAndShortenToOneSample)
{
    struct Case
    {
        // Points into the live arpeggiator, so filling through it changes what the next block
        // plays.
        uint8_t* matrix;
        int rows;
        int heldNote;
        int playedNote; // -1: skipped
        int velocity;
        int64_t length;
    };
    YArp& arp = Arp();
    // With no octave row set the shift is 36 semitones down: 60 becomes 24, and 20 would become
    // -16, so it is skipped. Velocity is 127 although the key was played with 100, because a new
    // arpeggiator ignores the played velocity. An untouched length matrix lets a note sound for
    // 998 of the step's 1000 samples.
    const Case cases[] = {
        {arp.OctaveMatrix, YArp::OctaveRows, 60, 24, 127, 998},
        {arp.OctaveMatrix, YArp::OctaveRows, 20, -1, 0, 0}, // pushed below note 0
        {arp.VelocityMatrix, YArp::FactorRows, 60, 60, 0, 998},
        {arp.LengthMatrix, YArp::FactorRows, 60, 60, 127, 1},
    };
    for (const Case& c : cases)
    {
        // Restores what the previous case emptied, so only the matrix under test lacks its rows.
        arp.ResetMatrices();
        std::fill(c.matrix, c.matrix + c.rows * YArp::Columns, uint8_t(0));
        host.notes.clear();
        Hold(c.heldNote);
        Run(2);
        Hold(c.heldNote, false);
        Run(1);
        if (c.playedNote < 0)
        {
            EXPECT_TRUE(host.On().empty());
            continue;
        }
        ASSERT_GE(host.notes.size(), 2u) << c.playedNote;
        EXPECT_EQ(c.playedNote, host.notes[0].note);
        EXPECT_EQ(c.velocity, host.notes[0].velocity);
        EXPECT_FALSE(host.notes[1].on);
        EXPECT_NEAR(double(c.length), double(host.notes[1].time - host.notes[0].time), 1.0) << c.playedNote;
    }
}

TEST_F(YArpProcessingTest, ShuffleDelaysEveryOddStep)
{
    struct Case
    {
        double shuffle;
        int64_t delay; // samples of a 1000-sample step
    };
    // The delay is a third of a step at shuffle 1 and half a step at 2. Only the odd step moves,
    // so the gaps are 1333 and 667 samples at shuffle 1, and a pair of steps still lasts 2000.
    for (const Case& c : {Case{0.0, 0}, Case{1.0, 333}, Case{2.0, 500}})
    {
        host.notes.clear();
        // From a fresh pattern: with shuffle a restart waits for an even step.
        Arp().ResetProcessing();
        Arp().Shuffle.number.value = c.shuffle;
        Hold(60);
        Run(10);
        Hold(60, false);
        std::vector<int64_t> starts;
        for (const NoteHost::Note& n : host.notes)
            if (n.on)
                starts.push_back(n.time);
        ASSERT_GE(starts.size(), 4u);
        EXPECT_NEAR(double(1000 + c.delay), double(starts[1] - starts[0]), 1.0) << c.shuffle;
        EXPECT_NEAR(double(1000 - c.delay), double(starts[2] - starts[1]), 1.0) << c.shuffle;
    }
}

TEST_F(YArpProcessingTest, RatesGiveTheirStepsPerBeat)
{
    // Indexed by the rate. Every odd rate has one and a half times the steps of the rate before
    // it, such as 4 and then 6.
    const double steps[10] = {1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24};
    for (int rate = 0; rate < 10; ++rate)
        EXPECT_EQ(steps[rate], YArp::StepsPerBeat(rate)) << rate;
}

TEST_F(YArpProcessingTest, ANoteJustAfterAGridPointRestartsThePatternOnIt)
{
    Run(1); // the clock stands 0.5 steps before a grid point after its first block's restart
    // Pushes the scheduled step far out of reach, so a note in the next block can only come from
    // the restart.
    Arp().NextStepTime = 1e9;
    // The position lies 0.05 steps after a grid point.
    Arp().Position = 10.0 + 0.05 / 24.0;
    Hold(60);
    Run(1);
    ASSERT_FALSE(host.notes.empty());
    // One block has run, so the second starts at sample 500. The note sits on its very first
    // sample although the grid point lies 50 samples back.
    EXPECT_EQ(kBlock * 1, host.notes[0].time);
}

TEST_F(YArpProcessingTest, AnUnknownTempoSkipsTheBlock)
{
    YHostTransport transport;
    transport.playing = true;
    transport.tempo = -1.0;
    transport.position = 4.0;
    facade->SetTransport(transport);
    Hold(60);
    // Read after the note is held, so the final comparison covers the four blocks alone.
    const double position = Arp().Position;
    Run(4);
    EXPECT_TRUE(host.On().empty());
    EXPECT_EQ(position, Arp().Position);
}

TEST_F(YArpProcessingTest, AStepFarBeyondTheBlockWaitsForItsTime)
{
    Hold(60);
    Run(1);
    // Drops what the first block sent, so the list shows only notes played after the step time is
    // moved.
    host.notes.clear();
    // More samples ahead than an integer holds: compared before it becomes an offset, it does not play now.
    Arp().NextStepTime = 1e12;
    Run(2);
    EXPECT_TRUE(host.On().empty());
    // Compared exactly: the waiting step is neither used up nor reduced by the 1000 samples that
    // passed.
    EXPECT_EQ(1e12, Arp().NextStepTime);
}

TEST(YArpRandomTest, RandomFillsSetTheRowsTheirRulesAllow)
{
    const uint32_t seed = 20240611u;
    SCOPED_TRACE(seed);
    // Seeded once, before all rounds, so the whole sequence repeats. The trace prints the seed
    // with any failure.
    YSetRandomState(seed);
    for (int round = 0; round < 20; ++round)
    {
        YArp arp;
        arp.Monophonic = round % 2 == 0;
        arp.RandomizeAll();
        for (int c = 0; c < YArp::Columns; ++c)
        {
            int notes = 0;
            for (int r = 0; r < YArp::NoteRows; ++r)
                if (arp.NoteMatrix[r * YArp::Columns + c] != 0)
                {
                    EXPECT_GE(r, 12);
                    EXPECT_LE(r, 23);
                    ++notes;
                }
            EXPECT_GE(notes, 1);
            EXPECT_LE(notes, arp.Monophonic ? 1 : 4);
            for (const auto& [matrix, rows] :
                 {std::pair<const uint8_t*, int>{arp.OctaveMatrix, YArp::OctaveRows},
                  {arp.VelocityMatrix, YArp::FactorRows},
                  {arp.LengthMatrix, YArp::FactorRows},
                  {arp.ProbabilityMatrix, YArp::FactorRows}})
            {
                // Adding the cells instead of counting them checks two things at once: one row is
                // set in the column, and its cell holds exactly 1.
                int set = 0;
                for (int r = 0; r < rows; ++r)
                    set += matrix[r * YArp::Columns + c];
                EXPECT_EQ(1, set);
            }
        }
    }
}

TEST(YArpRandomTest, TheOctaveFillLeavesNoShiftFiveTimesInNine)
{
    const uint32_t seed = 77u;
    SCOPED_TRACE(seed);
    YSetRandomState(seed);
    int counts[YArp::OctaveRows] = {};
    YArp arp;
    for (int round = 0; round < 300; ++round)
    {
        arp.RandomizeOctaveMatrix();
        for (int c = 0; c < YArp::Columns; ++c)
            for (int r = 0; r < YArp::OctaveRows; ++r)
                counts[r] += arp.OctaveMatrix[r * YArp::Columns + c];
    }
    // Each fill sets one row per column, so this is also the number of choices made. Row 2, the
    // row without a shift, should take about 0.556 of them and each other row about 0.111.
    const double total = 300.0 * YArp::Columns;
    EXPECT_NEAR(5.0 / 9.0, counts[2] / total, 0.02);
    for (int r : {0, 1, 3, 4})
        EXPECT_NEAR(1.0 / 9.0, counts[r] / total, 0.02) << r;
}

TEST_F(YArpProcessingTest, WithTheArpeggiatorOnNotesReachThePluginAndTheArpeggiatorButNotTheSubProcessors)
{
    YTestEffectPlugin& plugin = YPluginOf(*facade);
    plugin.NoteControllersEnabled = true;
    YNoteControllerAssignment& controller = *plugin.NoteControllers[0];
    controller.Enabled.boolean.value = true;
    controller.ParameterIndex = YFindParameter(*facade, "Mix - Mix");
    // Without generated notes, the modulator's held count can only come from the key itself.
    std::fill(std::begin(Arp().NoteMatrix), std::end(Arp().NoteMatrix), uint8_t(0)); // plays nothing
    Adapter::YLFO& modulator = *plugin.LFOs[0];
    struct Case
    {
        bool arpOn;
        int32_t subProcessorHeld;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 1}})
    {
        Arp().Enabled.boolean.value = c.arpOn;
        // Back to 0 before each key, so the value checked below must come from this case's note.
        // 0.4726 is where note 60 lies on a logarithmic scale from 20 Hz to 20 kHz.
        facade->SetParameter(controller.ParameterIndex, 0.0);
        Hold(60);
        EXPECT_NEAR(0.4726, facade->GetParameter(controller.ParameterIndex), 5e-5) << c.arpOn;
        EXPECT_EQ(c.arpOn ? 1 : 0, Arp().GetHeldCount(0, 60)) << c.arpOn;
        EXPECT_EQ(c.subProcessorHeld, modulator.GetHeldCount(0, 60)) << c.arpOn;
        Hold(60, false);
    }
}
