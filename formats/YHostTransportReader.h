// YHostTransportReader: turns the transport a VST 2 or VST 3 host reports into the plug-in's transport,
// counting the position itself when the host gives none.
#pragma once

#include "plugin/midi/YMIDIProcessor.h"

#include <cstdint>

namespace Vst2
{
struct VstTimeInfo;
}
namespace Steinberg::Vst
{
struct ProcessContext;
}

// The transport of one plug-in instance as its format adapter last delivered it, with the adapter's own
// running position (quarter notes, advanced by the tempo when the host gives no position) and the
// position of the previous block. Audio thread; no allocation, never throws. Host numbers are not
// trusted: a rate that is not finite or not above 0 advances nothing, a tempo that is not finite or not
// above 0 reads as 120, a time signature with a part below 1 reads as 4/4, positions that are not finite
// count as missing.
class YHostTransportReader
{
public:
    // The transport to hand the plug-in, and the loop (quarter notes, -1 without one).
    YHostTransport transport;
    double loopStart = -1.0;
    double loopEnd = -1.0;

    // The host (re)started processing: the running position starts again at 0.
    void ResetRunningPosition() { runningPosition = 0.0; }
    double GetRunningPosition() const { return runningPosition; }

    // A VST 2 block of `samples` at host rate `hostRate` with the host's time record (null: none).
    void ReadVst2(const Vst2::VstTimeInfo* info, int32_t samples, double hostRate);
    // A VST 3 block with the host's process context.
    void ReadVst3(const Steinberg::Vst::ProcessContext& context, int32_t samples, double hostRate);

    // Whether the last block read counted the position itself (the host gave none): each block must then be
    // read, the count follows the host's tempo of every block.
    bool CountsPosition() const { return countedPosition; }
    // A block of `samples` whose transport nobody reads, not read from the host. The next read compares its
    // position with the last one read moved on by the samples skipped since, at that read's tempo, when the
    // host played then: it sees a jump only where the host's position left that line, and a playing edge
    // whenever the state differs from the last block read. Inline: it only counts.
    void SkipBlock(int32_t samples) { skippedSamples += samples; }

    // Start of the bar holding `position` for a numerator: the whole quarter notes of the position less
    // their remainder on division by the numerator (the remainder takes the position's sign).
    static double BarStartFromPosition(double position, int32_t numerator);
    // A host's bar start rounded half up to the nearest 1/f quarter note, f = denominator / 4 for
    // denominators of 4 and more, else 1.
    static double RoundBarStart(double barStart, int32_t denominator);

private:
    // The running position for this block; advances it for the next one.
    double TakeRunningPosition(int32_t samples, double tempo, double hostRate);
    void SetTimeSignature(bool valid, int32_t numerator, int32_t denominator);
    // RoundBarStart of a host's bar start, taken again only when the bar start (its bits) or the
    // denominator changed since the last block: bars change far more rarely than blocks come.
    double RoundedBarStart(double barStart, int32_t denominator);
    // The tempo, the time signature and the loop of a VST 2 record, taken only when the record's fields
    // they come from differ from the last block's (a host changes them far more rarely than it moves the
    // position): the fields are then kept for the next block.
    void TakeSteadyFields(const Vst2::VstTimeInfo& info);
    bool SameSteadyFields(const Vst2::VstTimeInfo& info) const;

    double runningPosition = 0.0;
    bool countedPosition = true;
    // The samples of the blocks skipped since the last read (SkipBlock), and their catching up at the read.
    int64_t skippedSamples = 0;
    void CatchUpSkipped(double hostRate);
    // VST 2: the host position of the last block played; VST 3: the position of the previous block.
    double lastPlayingPosition = 0.0;
    double previousPosition = 0.0;
    // The last bar start RoundedBarStart rounded (its bits; no denominator before the first) and the result.
    uint64_t roundedBarBits = 0;
    int32_t roundedBarDenominator = 0;
    double roundedBar = 0.0;
    // The VST 2 fields the tempo, time signature and loop were last taken from: the flags (with a bit past
    // their 32 set while nothing was taken: until a record was read, and after a block that took them
    // from anything else, no record or a VST 3 context), the bits of the tempo and of the cycle's ends,
    // and the time signature's parts.
    struct SteadyFields
    {
        static constexpr uint64_t kNone = uint64_t(1) << 32;
        uint64_t flags = kNone;
        uint64_t tempo = 0;
        uint64_t cycleStart = 0;
        uint64_t cycleEnd = 0;
        uint64_t timeSignature = 0;
    };
    SteadyFields steady;
};
