// Tests of the reading of the VST 2 and VST 3 hosts' transport records.
#include "formats/YHostTransportReader.h"

#include "platform/vst2/Vst2Types.h"
#include "platform/vst3/Vst3Types.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record at 90 beats per minute in 4/4 with every other field zero. `flags` tells the reader
// which fields count, so a test can leave a value in place and withdraw only its flag. The tempo
// is deliberately unlike the reader's fallback of 120, which makes it visible which of the two was
// used.
Vst2::VstTimeInfo TimeInfo(int32_t flags)
{
    Vst2::VstTimeInfo info{};
    info.sampleRate = 44100.0;
    info.tempo = 90.0;
    info.timeSigNumerator = 4;
    info.timeSigDenominator = 4;
    info.flags = flags;
    return info;
}

// The VST 3 counterpart of TimeInfo, with the same numbers, where `state` carries the validity and
// playing bits.
Steinberg::Vst::ProcessContext Context(uint32_t state)
{
    Steinberg::Vst::ProcessContext context{};
    context.sampleRate = 44100.0;
    context.tempo = 90.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    context.state = state;
    return context;
}
} // namespace

TEST(YHostTransportReaderTest, WithoutTimeInformationTheRunningPositionAdvancesAtTempo120)
{
    YHostTransportReader reader;
    // 11025 frames at 44100 Hz are a quarter of a second, which is 0.5 quarter notes at tempo 120.
    // The position belongs to the start of the block, so the first read gives 0 and the advance
    // shows only in the second.
    reader.ReadVst2(nullptr, 11025, 44100.0);
    EXPECT_EQ(0.0, reader.transport.position);
    reader.ReadVst2(nullptr, 11025, 44100.0);
    EXPECT_EQ(0.5, reader.transport.position);
    EXPECT_EQ(120.0, reader.transport.tempo);
    // -1 stands for no sample position, since 0 would be a real one.
    EXPECT_EQ(-1.0, reader.transport.samplePosition);
    EXPECT_TRUE(reader.transport.hostInfoValid);
    // After the reset the next block starts at 0 again, not at the 1.0 the two blocks had reached.
    reader.ResetRunningPosition();
    reader.ReadVst2(nullptr, 11025, 44100.0);
    EXPECT_EQ(0.0, reader.transport.position);
}

TEST(YHostTransportReaderTest, BarStartsFollowThePositionOrTheHostsRoundedBar)
{
    // The bar start is the position cut towards zero to a multiple of the numerator: 5.7 in 4
    // gives 4, and -5.7 gives -4 rather than -8. A numerator of 0 counts as 4, so nothing is
    // divided by zero.
    struct Case
    {
        double position;
        int32_t numerator;
        double expected;
    } fromPosition[] = {{5.7, 4, 4.0}, {9.7, 4, 8.0}, {-5.7, 4, -4.0}, {5.7, 0, 4.0}, {7.9, 3, 6.0}};
    for (const Case& c : fromPosition)
        EXPECT_EQ(c.expected, YHostTransportReader::BarStartFromPosition(c.position, c.numerator))
            << c.position;
    // The host's bar is rounded to steps of 4 / denominator quarter notes, but never coarser than
    // one. In eighths 3.74 doubles to 7.48, rounds to 7 and gives 3.5, while 3.3 doubles to 6.6
    // and also gives 3.5. Halves go up, so 3.5 in quarters is 4.
    struct Rounded
    {
        double bar;
        int32_t denominator;
        double expected;
    } rounded[] = {{3.74, 8, 3.5}, {3.3, 8, 3.5},  {3.2, 8, 3.0},
                   {3.5, 4, 4.0},  {3.49, 2, 3.0}, {3.1, 16, 3.0}};
    for (const Rounded& r : rounded)
        EXPECT_EQ(r.expected, YHostTransportReader::RoundBarStart(r.bar, r.denominator)) << r.bar;
    // Bit for bit the rounding of the library's floor, at the edges of its exact range and of zero.
    const auto reference = [](double bar, int32_t denominator)
    {
        // Steps per quarter note: 8 gives 2 and 16 gives 4. Denominators below 4 would divide to
        // 0, so they use 1.
        const int32_t f = denominator >= 4 ? denominator / 4 : 1;
        const double x = bar * f;
        const double whole = std::floor(x);
        // Halves go up, not away from zero as with std::round: -0.5 has the floor -1 and a
        // remainder of 0.5, which gives 0. For an infinity the remainder is NaN, the comparison
        // fails and the infinity itself is kept.
        const double value = x - whole >= 0.5 ? whole + 1.0 : whole;
        return f == 1 ? value : value / f;
    };
    // From 0x1p52 on a double has no fraction left, and 0x1p52 - 0.5 is the last value with a
    // half. The larger numbers do not fit a 64-bit integer, so a shortcut through integers has to
    // leave them alone. The values around zero check the sign of a zero result.
    const double edges[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            -0.49999999,
                            0.49999999,
                            -1.0,
                            -3.25,
                            1e15,
                            -1e15,
                            0x1p52,
                            -0x1p52,
                            0x1p52 - 0.5,
                            -(0x1p52 - 0.5),
                            0x1p53,
                            1e300,
                            -1e300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double bar : edges)
        for (const int32_t denominator : {1, 4, 8, 16})
        {
            const double got = YHostTransportReader::RoundBarStart(bar, denominator);
            const double want = reference(bar, denominator);
            // Bits are compared because == calls 0.0 and -0.0 equal and calls a NaN unequal to
            // itself; either would make the check wrong.
            EXPECT_EQ(std::bit_cast<uint64_t>(want), std::bit_cast<uint64_t>(got))
                << bar << " " << denominator;
        }
}

TEST(YHostTransportReaderTest, VST2TimeInformationFillsTheTransport)
{
    YHostTransportReader reader;
    Vst2::VstTimeInfo info =
        TimeInfo(Vst2::kVstPpqPosValid | Vst2::kVstTempoValid | Vst2::kVstTimeSigValid | Vst2::kVstBarsValid);
    // The position lies well past the bar start given by the host, so the two cannot be mistaken
    // for each other. In 6/8 the bar at 3.74 is rounded to 3.5.
    info.ppqPos = 7.25;
    info.barStartPos = 3.74;
    info.timeSigNumerator = 6;
    info.timeSigDenominator = 8;
    // No flag is set for the sample position; it is taken all the same.
    info.samplePos = 1000.0;
    info.cycleStartPos = 8.0;
    info.cycleEndPos = 16.0;
    reader.ReadVst2(&info, 512, 44100.0);
    EXPECT_EQ(7.25, reader.transport.position);
    EXPECT_EQ(90.0, reader.transport.tempo);
    EXPECT_EQ(3.5, reader.transport.barStartPosition);
    EXPECT_EQ(6, reader.transport.timeSignatureNumerator);
    EXPECT_EQ(1000.0, reader.transport.samplePosition);
    // The cycle flags are not looked at.
    EXPECT_EQ(8.0, reader.loopStart);
    EXPECT_EQ(16.0, reader.loopEnd);
    // A loop that ends where it starts is no loop: both ends become -1, and the 8 and 16 of the
    // block before must not stay.
    info.cycleEndPos = 8.0;
    reader.ReadVst2(&info, 512, 44100.0);
    EXPECT_EQ(-1.0, reader.loopStart);
    EXPECT_EQ(-1.0, reader.loopEnd);
}

TEST(YHostTransportReaderTest, VST2TempoTimeSignatureAndLoopFollowAnyChangeOfTheirFields)
{
    using Change = void (*)(Vst2::VstTimeInfo&);
    // Each case changes one thing in a record the reader has already seen. The lambdas capture
    // nothing, so they convert to the plain function pointer `Change`.
    const struct Case
    {
        const char* name;
        Change change;
    } cases[] = {
        {"tempo", [](Vst2::VstTimeInfo& i) { i.tempo = 140.0; }},
        {"tempo not finite", [](Vst2::VstTimeInfo& i) { i.tempo = kNaN; }},
        {"tempo flag", [](Vst2::VstTimeInfo& i) { i.flags &= ~Vst2::kVstTempoValid; }},
        {"numerator", [](Vst2::VstTimeInfo& i) { i.timeSigNumerator = 7; }},
        {"denominator", [](Vst2::VstTimeInfo& i) { i.timeSigDenominator = 16; }},
        {"time signature flag", [](Vst2::VstTimeInfo& i) { i.flags &= ~Vst2::kVstTimeSigValid; }},
        {"cycle start", [](Vst2::VstTimeInfo& i) { i.cycleStartPos = 4.0; }},
        {"cycle end", [](Vst2::VstTimeInfo& i) { i.cycleEndPos = 24.0; }},
        {"cycle end not finite", [](Vst2::VstTimeInfo& i) { i.cycleEndPos = kNaN; }},
        {"empty cycle", [](Vst2::VstTimeInfo& i) { i.cycleEndPos = i.cycleStartPos; }},
        {"no change", [](Vst2::VstTimeInfo&) {}},
    };
    for (const Case& c : cases)
    {
        Vst2::VstTimeInfo info = TimeInfo(Vst2::kVstPpqPosValid | Vst2::kVstTempoValid |
                                          Vst2::kVstTimeSigValid | Vst2::kVstTransportPlaying);
        // A numerator of 3 and the tempo of 90 differ from the fallbacks of 4 and 120. When a case
        // withdraws a flag, a value kept from the earlier blocks therefore differs from the
        // expected one.
        info.timeSigNumerator = 3;
        info.cycleStartPos = 8.0;
        info.cycleEndPos = 16.0;
        // Blocks of the first record, then one of the changed record: it reads as a reader's first block
        // of that record does.
        YHostTransportReader reader;
        // Only the position moves in these three blocks (0, 0.5, 1), so anything the reader keeps
        // between blocks has settled before the change.
        for (int k = 0; k < 3; ++k)
        {
            info.ppqPos = 0.5 * k;
            reader.ReadVst2(&info, 512, 44100.0);
        }
        c.change(info);
        info.ppqPos = 1.5;
        reader.ReadVst2(&info, 512, 44100.0);
        // The expected values come from a reader with no past, so no case needs its own numbers.
        // Jump and play changes are left out of the comparison, because those depend on earlier
        // blocks by design.
        YHostTransportReader fresh;
        fresh.ReadVst2(&info, 512, 44100.0);
        EXPECT_EQ(fresh.transport.tempo, reader.transport.tempo) << c.name;
        EXPECT_EQ(fresh.transport.timeSignatureNumerator, reader.transport.timeSignatureNumerator) << c.name;
        EXPECT_EQ(fresh.transport.timeSignatureDenominator, reader.transport.timeSignatureDenominator)
            << c.name;
        EXPECT_EQ(fresh.loopStart, reader.loopStart) << c.name;
        EXPECT_EQ(fresh.loopEnd, reader.loopEnd) << c.name;
        EXPECT_EQ(fresh.transport.barStartPosition, reader.transport.barStartPosition) << c.name;
    }
    // A block without a record, or a VST 3 context, in between: the record's fields are taken again.
    Vst2::VstTimeInfo info = TimeInfo(Vst2::kVstPpqPosValid | Vst2::kVstTempoValid);
    // One reader goes through the tempos 90, 120, 90, 150 and 90. The VST 2 record is the same
    // each time it returns, so a reader that compared it only with the last record, and forgot
    // what was read in between, would stay at 120 or 150.
    YHostTransportReader reader;
    reader.ReadVst2(&info, 512, 44100.0);
    reader.ReadVst2(nullptr, 512, 44100.0);
    EXPECT_EQ(120.0, reader.transport.tempo);
    reader.ReadVst2(&info, 512, 44100.0);
    EXPECT_EQ(90.0, reader.transport.tempo);
    Steinberg::Vst::ProcessContext context = Context(Steinberg::Vst::kTempoValid);
    context.tempo = 150.0;
    reader.ReadVst3(context, 512, 44100.0);
    EXPECT_EQ(150.0, reader.transport.tempo);
    reader.ReadVst2(&info, 512, 44100.0);
    EXPECT_EQ(90.0, reader.transport.tempo);
}

TEST(YHostTransportReaderTest, VST2JumpsCompareWithTheLastPlayingPosition)
{
    YHostTransportReader reader;
    // No tempo flag is set here; only the position and the playing bit matter to these checks.
    Vst2::VstTimeInfo info = TimeInfo(Vst2::kVstPpqPosValid | Vst2::kVstTransportPlaying);
    // The first block has nothing to compare with and counts as a jump. From 10 to 12.5 is a jump,
    // while half a quarter note back to 12 is not. The stopped block at 30 reports no jump and is
    // not remembered: 13 is compared with 12, the last position while playing, so only the play
    // state changes.
    struct Step
    {
        double position;
        bool playing;
        bool jumped;
        bool changed;
    } steps[] = {{10.0, true, true, true},
                 {12.5, true, true, false},
                 {12.0, true, false, false},
                 {30.0, false, false, true},
                 {13.0, true, false, true}};
    for (const Step& s : steps)
    {
        info.ppqPos = s.position;
        // The flags are built anew for each step, so the playing bit of one step does not carry
        // over to the next.
        info.flags = Vst2::kVstPpqPosValid | (s.playing ? Vst2::kVstTransportPlaying : 0);
        reader.ReadVst2(&info, 64, 44100.0);
        EXPECT_EQ(s.playing, reader.transport.playing) << s.position;
        EXPECT_EQ(s.jumped, reader.transport.positionJumped) << s.position;
        EXPECT_EQ(s.changed, reader.transport.playingChanged) << s.position;
    }
}

TEST(YHostTransportReaderTest, SkippedBlocksMoveTheComparedPositionOnWhileTheHostPlayed)
{
    namespace Vst = Steinberg::Vst;
    // From a read block playing at 10 quarter notes, `skips` skipped blocks of a second (1.5 quarter notes
    // at 90 beats per minute), then a read one.
    struct Case
    {
        int skips;
        double position;
        bool playing;
        bool jumped;
        bool changed;
    } cases[] = {{2, 13.0, true, false, false},
                 {2, 20.0, true, true, false},
                 {2, 13.0, false, false, true},
                 {0, 13.0, true, true, false}};
    for (const Case& c : cases)
        for (const bool vst3 : {false, true})
        {
            YHostTransportReader reader;
            // Feeds the same position and play state through either format, so every case has to
            // come out alike in both.
            auto read = [&](double position, bool playing)
            {
                if (vst3)
                {
                    Vst::ProcessContext context =
                        Context(Vst::kProjectTimeMusicValid | (playing ? Vst::kPlaying : 0));
                    context.projectTimeMusic = position;
                    reader.ReadVst3(context, 64, 44100.0);
                }
                else
                {
                    Vst2::VstTimeInfo info = TimeInfo(Vst2::kVstPpqPosValid | Vst2::kVstTempoValid |
                                                      (playing ? Vst2::kVstTransportPlaying : 0));
                    info.ppqPos = position;
                    reader.ReadVst2(&info, 64, 44100.0);
                }
            };
            read(10.0, true);
            // The host supplies the position, which is what allows the blocks below to be skipped
            // at all.
            EXPECT_FALSE(reader.CountsPosition());
            // A skipped block passes only its length, no record. With the VST 2 record's tempo two
            // seconds move the compared position from 10 to 13, so a block read at 13 is no jump
            // but one at 20 is. Without skips it stays at 10, and the same 13 is a jump.
            for (int k = 0; k < c.skips; ++k)
                reader.SkipBlock(44100);
            read(c.position, c.playing);
            EXPECT_EQ(c.jumped, reader.transport.positionJumped)
                << c.skips << " " << c.position << " " << vst3;
            EXPECT_EQ(c.changed, reader.transport.playingChanged)
                << c.skips << " " << c.position << " " << vst3;
        }
}

TEST(YHostTransportReaderTest, OnlyAPositionTheReaderCountsItselfNeedsEveryBlock)
{
    YHostTransportReader reader;
    // A new reader has no host position yet, so it counts for itself.
    EXPECT_TRUE(reader.CountsPosition());
    Vst2::VstTimeInfo info = TimeInfo(Vst2::kVstPpqPosValid);
    info.ppqPos = 3.0;
    reader.ReadVst2(&info, 64, 44100.0);
    EXPECT_FALSE(reader.CountsPosition());
    // Replacing the flags drops the position flag. The 3.0 is still in the record but no longer
    // counts, and the reader goes back to counting, as it also does without a record. Skipping a
    // block in that state would lose its length from the position.
    info.flags = Vst2::kVstTempoValid;
    reader.ReadVst2(&info, 64, 44100.0);
    EXPECT_TRUE(reader.CountsPosition());
    reader.ReadVst2(nullptr, 64, 44100.0);
    EXPECT_TRUE(reader.CountsPosition());
    // The answer follows the latest block, whichever format it came from.
    reader.ReadVst3(Context(Steinberg::Vst::kProjectTimeMusicValid), 64, 44100.0);
    EXPECT_FALSE(reader.CountsPosition());
}

TEST(YHostTransportReaderTest, VST3ContextFillsTheTransport)
{
    namespace Vst = Steinberg::Vst;
    YHostTransportReader reader;
    // The project time flag is missing, so the position is counted: 22050 frames are half a
    // second, one quarter note at 120.
    Vst::ProcessContext context = Context(Vst::kTempoValid);
    context.tempo = 120.0;
    reader.ReadVst3(context, 22050, 44100.0);
    EXPECT_EQ(0.0, reader.transport.position);
    reader.ReadVst3(context, 22050, 44100.0);
    EXPECT_EQ(1.0, reader.transport.position);

    // The fresh context holds a tempo of 90 again, but without kTempoValid it must not be taken,
    // so 120 is expected below.
    context =
        Context(Vst::kProjectTimeMusicValid | Vst::kTimeSigValid | Vst::kBarPositionValid | Vst::kCycleValid);
    context.projectTimeMusic = 9.7;
    // In eighths 3.3 is rounded to 3.5. The position of 9.7 would give 8 instead, so the result
    // shows that the host's bar was used.
    context.barPositionMusic = 3.3;
    context.timeSigDenominator = 8;
    context.cycleStartMusic = 8.0;
    context.cycleEndMusic = 16.0;
    reader.ReadVst3(context, 64, 44100.0);
    EXPECT_EQ(3.5, reader.transport.barStartPosition);
    EXPECT_EQ(120.0, reader.transport.tempo);
    // Without kCycleActive there is no loop.
    EXPECT_EQ(-1.0, reader.loopStart);
    context.state |= Vst::kCycleActive;
    // With the bar flag gone the bar start comes from the position: 9.7 in 4 gives 8. It equals
    // the loop start only by the choice of numbers; that one is read from the cycle fields.
    context.state &= ~Vst::kBarPositionValid;
    reader.ReadVst3(context, 64, 44100.0);
    EXPECT_EQ(8.0, reader.loopStart);
    EXPECT_EQ(8.0, reader.transport.barStartPosition);
}

TEST(YHostTransportReaderTest, VST3JumpsHoldForOneBlock)
{
    namespace Vst = Steinberg::Vst;
    YHostTransportReader reader;
    Vst::ProcessContext context = Context(Vst::kProjectTimeMusicValid | Vst::kPlaying);
    // The first block has no earlier position and the second leaps by 10, so both are jumps. The
    // small step to 20.5 has to clear the flag without any call to reset it.
    const double positions[] = {10.0, 20.0, 20.5};
    const bool jumped[] = {true, true, false};
    for (int k = 0; k < 3; ++k)
    {
        context.projectTimeMusic = positions[k];
        reader.ReadVst3(context, 64, 44100.0);
        EXPECT_EQ(jumped[k], reader.transport.positionJumped) << positions[k];
    }
}

TEST(YHostTransportReaderTest, HostileNumbersNeverDivideOrLeak)
{
    YHostTransportReader reader;
    Vst2::VstTimeInfo info = TimeInfo(Vst2::kVstTempoValid | Vst2::kVstTimeSigValid | Vst2::kVstPpqPosValid);
    info.tempo = kNaN;
    info.ppqPos = kNaN;
    info.timeSigNumerator = 0;
    info.timeSigDenominator = -3;
    // Dividing a block's length by these rates would give an infinity, a negative time, a NaN and
    // zero. One reader takes them all in turn, so a bad advance kept from one block could show in
    // the next.
    const double rates[] = {0.0, -44100.0, kNaN, std::numeric_limits<double>::infinity()};
    for (const double rate : rates)
    {
        reader.ReadVst2(&info, 4096, rate);
        EXPECT_EQ(120.0, reader.transport.tempo);
        // A position that is not finite is read as 0, so the NaN does not reach the transport. The
        // tempo likewise falls back to 120 and the time signature of 0 / -3 to 4/4.
        EXPECT_EQ(0.0, reader.transport.position) << rate;
        EXPECT_EQ(4, reader.transport.timeSignatureNumerator);
        EXPECT_EQ(4, reader.transport.timeSignatureDenominator);
    }
    namespace Vst = Steinberg::Vst;
    // The same for VST 3, with a negative numerator and a rate of 0. No bar flag is set, so the
    // bar start has to be worked out with the replaced numerator.
    Vst::ProcessContext context = Context(Vst::kTimeSigValid);
    context.timeSigNumerator = -1;
    reader.ReadVst3(context, 4096, 0.0);
    EXPECT_EQ(4, reader.transport.timeSignatureNumerator);
    EXPECT_EQ(0.0, reader.transport.barStartPosition);
}

// The reader rounds a bar start again only when it changed: block after block, whatever came before, both
// formats' bar starts are exactly what RoundBarStart gives for the block's own bar start and denominator.
TEST(YHostTransportReaderTest, EveryBlocksBarStartIsRoundedFromItsOwnBarAndDenominator)
{
    // Repeated pairs let the reader reuse its result, and neighbours change just one part. The bar
    // 3.74 gives 3.5, 4 and 3.75 for the denominators 8, 4 and 16, so reuse on the bar alone would
    // fail. Stepping between 0.0 and -0.0 catches reuse decided by ==, which takes them for the
    // same bar and would keep the wrong sign.
    struct Block
    {
        double bar;
        int32_t denominator;
    } blocks[] = {{3.74, 8},  {3.74, 8},  {3.74, 4},   {3.74, 16}, {0.0, 4}, {-0.0, 4},
                  {-0.0, 4},  {0.0, 4},   {2.5, 4},    {2.5, 4},   {2.5, 2}, {-1.25, 8},
                  {-1.25, 8}, {1e300, 4}, {0x1p52, 8}, {7.0, 4},   {7.0, 4}};
    // Both readers live through the whole loop, since a new one for each block would have nothing
    // old to reuse.
    YHostTransportReader vst2;
    YHostTransportReader vst3;
    for (const Block& block : blocks)
    {
        Vst2::VstTimeInfo info =
            TimeInfo(Vst2::kVstPpqPosValid | Vst2::kVstTimeSigValid | Vst2::kVstBarsValid);
        // A bar start worked out from position 10 in 4 would be 8, which none of the blocks round
        // to, so falling back to the position would be noticed.
        info.ppqPos = 10.0;
        info.barStartPos = block.bar;
        info.timeSigDenominator = block.denominator;
        vst2.ReadVst2(&info, 64, 44100.0);
        Steinberg::Vst::ProcessContext context =
            Context(Steinberg::Vst::kProjectTimeMusicValid | Steinberg::Vst::kTimeSigValid |
                    Steinberg::Vst::kBarPositionValid);
        context.projectTimeMusic = 10.0;
        context.barPositionMusic = block.bar;
        context.timeSigDenominator = block.denominator;
        vst3.ReadVst3(context, 64, 44100.0);
        const uint64_t want =
            std::bit_cast<uint64_t>(YHostTransportReader::RoundBarStart(block.bar, block.denominator));
        // Compared as bits so that a lost minus sign on zero counts as a failure.
        EXPECT_EQ(want, std::bit_cast<uint64_t>(vst2.transport.barStartPosition))
            << block.bar << " / " << block.denominator;
        EXPECT_EQ(want, std::bit_cast<uint64_t>(vst3.transport.barStartPosition))
            << block.bar << " / " << block.denominator;
    }
}
