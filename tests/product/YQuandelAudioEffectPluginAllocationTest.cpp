// Proves that the effect's audio path allocates nothing once prepared, whatever changes between blocks.
#include "YQuandelTestSupport.h"
#include "product/YQuandelAudioEffectPlugin.h"
#include "support/YAllocationCounter.h"
#include "support/YTestSignals.h"

#include <gtest/gtest.h>

using Q = YQuandelAudioEffectPlugin;

namespace
{
// What changes before each block of a run.
enum class Change
{
    Nothing,
    TypeAndQuality,
    MIDIFollow,
    Override,
    ShapeEdit,
    FollowerTimes,
    Ranges,
    Switches,
};

// One run of the test. The change is applied before every block; the other settings are fixed
// while the effect is set up.
struct AllocationCase
{
    const char* what;
    Change change;
    int channels;
    bool follower;
    bool sideChain;
    double phaseDifference;
};

// Called inside the counted stretch too, so anything allocated here would count against the
// effect. Parity of the block number alternates most settings, so that neighbouring blocks differ.
void ApplyChange(YPreparedQuandel& q, Change change, int block)
{
    const bool odd = block % 2 != 0;
    switch (change)
    {
    case Change::Nothing:
        break;
    case Change::TypeAndQuality:
        // Even blocks walk through the types (block 4 gives 61, block 22 gives 79) and odd blocks
        // return to 90, so the type changes before every block.
        q.SetEnum(Q::Type, odd ? 90 : 57 + block % 60);
        q.SetEnum(Q::FilterParameter(1, Q::Type), 100 + block % 18);
        q.SetEnum(Q::Quality, block % 5);
        break;
    case Change::MIDIFollow:
    {
        YMIDINoteEvent note;
        note.kind = odd ? YMIDINoteEvent::KindNoteOff : YMIDINoteEvent::KindNoteOn;
        note.note = uint8_t(40 + block % 40);
        note.value = 0.7;
        q->GetMIDIProcessor().ProcessNoteEvent(note, true);
        break;
    }
    case Change::Override:
        q.Parameter(Q::LFOOverride).number.value = odd ? -1.1 : 0.1 * (block % 10);
        break;
    case Change::ShapeEdit:
        q->GetShape().shapePosition = double(block % 15);
        // The position is written straight into the shape, so the request to render it is raised
        // by hand.
        q->GetShape().renderNeeded = true;
        break;
    case Change::FollowerTimes:
        // The window jumps between 0.1 and a short value, 0.002 at block 4, while the attack grows
        // steadily.
        q.Parameter(Q::FollowerRMS).number.value = odd ? 0.1 : 0.0005 * block;
        q.Parameter(Q::FollowerAttack).number.value = 0.001 * block;
        q->SetUpdatePending();
        break;
    case Change::Ranges:
        for (int32_t index :
             {Q::Frequency, Q::FrequencyRange, Q::Resonance, Q::ResonanceRange, Q::FilterGain, Q::GainRange,
              Q::Character, Q::CharacterRange, Q::FollowerDepth, Q::DryWet, Q::Gain})
        {
            YPluginParameterDescriptor& d = q.Parameter(index);
            // A point inside the parameter's own limits: for limits of -10 and 10, odd blocks give
            // -4 and even blocks 6.
            d.number.value = d.number.minimum + (d.number.maximum - d.number.minimum) * (odd ? 0.3 : 0.8);
        }
        q.Parameter(Q::LFOPhaseDifference).number.value = odd ? 0.25 : 0.0;
        q->SetUpdatePending();
        break;
    case Change::Switches:
        // Stage fades and type fades, some starting while another is under way.
        q->FilterEnabledFlag(0) = block % 3 != 0;
        // Together with the first flag this passes through all four on/off pairs: at block 6 both
        // are off, at 7 both on, at 8 only the first is on, at 9 only the second.
        q->FilterEnabledFlag(1) = odd;
        q.SetEnum(Q::FilterParameter(1, Q::Type), odd ? 114 + block % 4 : 95);
        q.SetEnum(Q::Type, block % 4 == 0 ? 22 : 2);
        break;
    }
}

// Sets up an effect for the case, runs four blocks uncounted, then returns the allocations counted
// over the next twenty.
long CountAllocations(const AllocationCase& c)
{
    YPreparedQuandel q(c.channels, 48000.0, 512);
    q->FollowerEnabledFlag() = c.follower;
    q->FollowerEqEnabledFlag() = c.follower;
    q->FilterEnabledFlag(1) = true;
    q.Parameter(Q::FollowerSideChain).boolean.value = c.sideChain;
    q.Parameter(Q::LFOPhaseDifference).number.value = c.phaseDifference;
    q.SetSteady(Q::Drive, 0.3);
    q.SetSteady(Q::FilterSaturation, 0.4);
    q.SetSteady(Q::Saturation, 0.2);
    q.Parameter(Q::Clip).boolean.value = true;
    q.Parameter(Q::Clipping).boolean.value = true;
    q->GetFollowProcessor(0).enabled = true;
    q->GetHostSync().enabled = true;
    q->Update();
    q.transport.tempo = 128.0;
    const std::vector<float> noise = YTestNoise(512, 9);
    YChannelBuffers in(c.channels, 512), out(c.channels, 512);
    for (auto& channel : in.data)
        channel = noise;
    // Only the first entry is set, so with two or more channels the side-chain arrives with the
    // others null.
    float* partialSideChain[8] = {in.Table()[0]};
    float** sideChain = c.sideChain ? partialSideChain : nullptr;
    // Full-size blocks, with the change already active, let first-use work happen before counting
    // starts.
    for (int block = 0; block < 4; ++block)
    {
        ApplyChange(q, c.change, block);
        q.Run(in.Table(), sideChain, out.Table(), 512);
    }
    // Must come after the setup, the buffers and the warm-up, whose allocations are allowed.
    YAllocationProbe probe;
    for (int block = 4; block < 24; ++block)
    {
        ApplyChange(q, c.change, block);
        q.transport.position = 0.5 * block;
        // Lengths cycle through 512, 475 and 438, never above the 512 samples prepared for.
        q.Run(in.Table(), sideChain, out.Table(), 512 - 37 * (block % 3));
    }
    return probe.Count();
}
} // namespace

TEST(YQuandelAudioEffectPluginAllocationTest, BlocksAllocateNothingWhateverChangesBetweenThem)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    const AllocationCase cases[] = {
        {"plain blocks", Change::Nothing, 2, false, false, 0.0},
        {"follower with equalizer and side-chain", Change::Nothing, 2, true, true, 0.0},
        {"type and quality changes", Change::TypeAndQuality, 3, true, false, 0.3},
        {"MIDI follow", Change::MIDIFollow, 2, false, false, 0.0},
        {"override", Change::Override, 2, true, false, 0.5},
        {"shape edits", Change::ShapeEdit, 8, false, false, 0.1},
        {"follower times", Change::FollowerTimes, 2, true, true, 0.0},
        {"moving ranges", Change::Ranges, 4, true, false, 0.0},
        {"filters switched and types changed", Change::Switches, 2, false, false, 0.4},
    };
    // Each case builds its own effect, and a failing one is reported by name without stopping the
    // rest.
    for (const auto& c : cases)
        EXPECT_EQ(CountAllocations(c), 0) << c.what;
}
