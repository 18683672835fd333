// YHostTransportReader: the hosts' transport records read into the plug-in's transport.
#include "formats/YHostTransportReader.h"

#include "platform/vst2/Vst2Types.h"
#include "platform/vst3/Vst3Types.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
// Turns each host time record into the transport the plug-in reads, replacing missing or unusable
// values with defaults. A read first catches up on skipped blocks, then settles tempo and time
// signature, then the position, then the bar start, because each step uses the ones before it.
// Both formats write the same transport, loop and running position, but they detect jumps against
// separate remembered positions. The VST 2 path also keeps the bits of its rarely changing fields
// to avoid taking them again.
double SafeTempo(bool valid, double tempo)
{
    return valid && std::isfinite(tempo) && tempo > 0.0 ? tempo : 120.0;
}

// std::floor's value without its library call where the truncation is exact (magnitudes below 2^52):
// one step down mends a negative fraction, and the sign of a zero is kept. Elsewhere std::floor.
double Floor(double x)
{
    // Written as a negated comparison so that NaN also goes to std::floor and never reaches the
    // integer cast below.
    if (!(std::fabs(x) < 4503599627370496.0))
        return std::floor(x);
    const double t = double(int64_t(x));
    // For -1.25 the cast gives -1, which lies above x, so the result is -2; for 1.25 it gives 1,
    // which stands.
    return t > x ? t - 1.0 : std::copysign(t, x);
}

// Whole quarter notes toward zero, kept inside the 64-bit integer range.
int64_t WholeQuarterNotes(double position)
{
    // NaN fails the comparison too and gives 0. The limit lies just below 2^63, beyond which the
    // cast would be undefined.
    if (!(std::fabs(position) < 9.0e18))
        return 0;
    return int64_t(position);
}

// The time signature's two parts as one word.
uint64_t TimeSignatureBits(const Vst2::VstTimeInfo& info)
{
    static_assert(offsetof(Vst2::VstTimeInfo, timeSigDenominator) ==
                      offsetof(Vst2::VstTimeInfo, timeSigNumerator) + sizeof(int32_t),
                  "the time signature's parts lie side by side");
    uint64_t bits;
    // Copied with memcpy because reading two 32-bit fields through a 64-bit pointer would break
    // the aliasing and alignment rules.
    std::memcpy(&bits, reinterpret_cast<const char*>(&info) + offsetof(Vst2::VstTimeInfo, timeSigNumerator),
                sizeof(bits));
    return bits;
}
} // namespace

// For position 9.7 and numerator 4, p is 9 and the remainder 1, so the bar starts at 8. For -1.5,
// p is -1 and the remainder -1, which gives 0. A numerator below 1 counts as 4, which also rules
// out a division by zero.
double YHostTransportReader::BarStartFromPosition(double position, int32_t numerator)
{
    const int64_t p = WholeQuarterNotes(position);
    const int64_t n = numerator >= 1 ? numerator : 4;
    return double(p - p % n);
}

// For 3.3 in x/8, f is 2 and x is 6.6, which rounds to 7 and gives 3.5. The division is an integer
// one, so a denominator of 6 still gives f = 1.
double YHostTransportReader::RoundBarStart(double barStart, int32_t denominator)
{
    const int32_t f = denominator >= 4 ? denominator / 4 : 1;
    const double x = barStart * f;
    const double whole = Floor(x);
    const double rounded = x - whole >= 0.5 ? whole + 1.0 : whole;
    // Quarter notes (the usual case) need no division: one by 1 gives the same value.
    return f == 1 ? rounded : rounded / f;
}

double YHostTransportReader::RoundedBarStart(double barStart, int32_t denominator)
{
    const uint64_t bits = std::bit_cast<uint64_t>(barStart);
    // The stored denominator starts at 0, a value SetTimeSignature never lets through, so the
    // first call always computes. Comparing bits costs one integer test and treats 0.0 and -0.0 as
    // different.
    if (bits != roundedBarBits || denominator != roundedBarDenominator)
    {
        roundedBarBits = bits;
        roundedBarDenominator = denominator;
        roundedBar = RoundBarStart(barStart, denominator);
    }
    return roundedBar;
}

double YHostTransportReader::TakeRunningPosition(int32_t samples, double tempo, double hostRate)
{
    // The position is taken before the advance, so the block gets the position of its first
    // sample. At tempo 120 and 48000 Hz, 480 samples move the next block on by 480 * 120 / (48000
    // * 60) = 0.02 quarter notes.
    const double position = runningPosition;
    if (std::isfinite(hostRate) && hostRate > 0.0 && samples > 0)
        runningPosition += double(samples) * tempo / (hostRate * 60.0);
    return position;
}

void YHostTransportReader::CatchUpSkipped(double hostRate)
{
    // A stopped host keeps its position, as the reads would have kept the last one.
    if (transport.playing && std::isfinite(hostRate) && hostRate > 0.0)
    {
        // Uses the tempo of the last read: 24000 skipped samples at 120 and 48000 Hz make 1.0
        // quarter note. Both remembered positions move, since either format's read may come next.
        const double moved = double(skippedSamples) * transport.tempo / (hostRate * 60.0);
        lastPlayingPosition += moved;
        previousPosition += moved;
    }
    // Cleared even when nothing was moved, so samples skipped while the host stood still are not
    // added at a later read.
    skippedSamples = 0;
}

void YHostTransportReader::SetTimeSignature(bool valid, int32_t numerator, int32_t denominator)
{
    // The two parts are accepted or replaced together, so a valid numerator is never paired with a
    // default denominator.
    if (valid && numerator >= 1 && denominator >= 1)
    {
        transport.timeSignatureNumerator = numerator;
        transport.timeSignatureDenominator = denominator;
    }
    else
    {
        transport.timeSignatureNumerator = 4;
        transport.timeSignatureDenominator = 4;
    }
}

inline bool YHostTransportReader::SameSteadyFields(const Vst2::VstTimeInfo& info) const
{
    // One test for all of them: the usual block finds every one the same.
    return ((uint64_t(uint32_t(info.flags)) ^ steady.flags) |
            (std::bit_cast<uint64_t>(info.tempo) ^ steady.tempo) |
            (std::bit_cast<uint64_t>(info.cycleStartPos) ^ steady.cycleStart) |
            (std::bit_cast<uint64_t>(info.cycleEndPos) ^ steady.cycleEnd) |
            (TimeSignatureBits(info) ^ steady.timeSignature)) == 0;
}

// Derives tempo, time signature and loop from the record, then stores the raw fields they came
// from. The raw values are kept, not the mended ones: a record with an unusable tempo would
// otherwise look changed at every block.
void YHostTransportReader::TakeSteadyFields(const Vst2::VstTimeInfo& info)
{
    const int32_t flags = info.flags;
    transport.tempo = SafeTempo((flags & Vst2::kVstTempoValid) != 0, info.tempo);
    SetTimeSignature((flags & Vst2::kVstTimeSigValid) != 0, info.timeSigNumerator, info.timeSigDenominator);
    // The cycle flags are not looked at: a cycle of positive length is the loop.
    if (std::isfinite(info.cycleStartPos) && std::isfinite(info.cycleEndPos) &&
        info.cycleEndPos - 1e-20 > info.cycleStartPos)
    {
        loopStart = info.cycleStartPos;
        loopEnd = info.cycleEndPos;
    }
    else
    {
        // A loop start and end of -1 mean no loop; both are reset so that an earlier cycle does
        // not linger.
        loopStart = loopEnd = -1.0;
    }
    // Going through uint32_t keeps a negative flags value from spreading its sign into the upper
    // half, where kNone has its bit.
    steady.flags = uint32_t(flags);
    steady.tempo = std::bit_cast<uint64_t>(info.tempo);
    steady.cycleStart = std::bit_cast<uint64_t>(info.cycleStartPos);
    steady.cycleEnd = std::bit_cast<uint64_t>(info.cycleEndPos);
    steady.timeSignature = TimeSignatureBits(info);
}

void YHostTransportReader::ReadVst2(const Vst2::VstTimeInfo* info, int32_t samples, double hostRate)
{
    // Has to come before anything is overwritten, because it needs the tempo and playing state of
    // the previous read.
    if (skippedSamples != 0)
        CatchUpSkipped(hostRate);
    transport.hostInfoValid = true;
    transport.hostTimeValid = true;
    if (info == nullptr)
    {
        // The defaults below replace what the kept fields stood for, so the next record must be
        // taken in full even if it equals the last one.
        steady.flags = SteadyFields::kNone;
        transport.samplePosition = -1.0;
        transport.tempo = 120.0;
        transport.position = TakeRunningPosition(samples, transport.tempo, hostRate);
        countedPosition = true;
        SetTimeSignature(false, 4, 4);
        transport.barStartPosition = BarStartFromPosition(transport.position, 4);
        loopStart = loopEnd = -1.0;
        transport.positionJumped = false;
        transport.playing = false;
        transport.playingChanged = false;
        return;
    }
    const int32_t flags = info->flags;
    transport.samplePosition = std::isfinite(info->samplePos) ? info->samplePos : -1.0;
    // Done before the position and the bar start, which use the tempo and the time signature set
    // here.
    if (!SameSteadyFields(*info))
        TakeSteadyFields(*info);
    const bool positionValid = (flags & Vst2::kVstPpqPosValid) != 0 && std::isfinite(info->ppqPos);
    transport.position =
        positionValid ? info->ppqPos : TakeRunningPosition(samples, transport.tempo, hostRate);
    // Tells CountsPosition that the running position was used, so later blocks must be read for
    // the count to go on.
    countedPosition = !positionValid;
    if ((flags & Vst2::kVstBarsValid) != 0 && std::isfinite(info->barStartPos))
        transport.barStartPosition = RoundedBarStart(info->barStartPos, transport.timeSignatureDenominator);
    else
        transport.barStartPosition =
            BarStartFromPosition(transport.position, transport.timeSignatureNumerator);
    const bool wasPlaying = transport.playing;
    transport.positionJumped = false;
    if ((flags & Vst2::kVstTransportPlaying) != 0)
    {
        transport.playing = true;
        // A move of more than 2 quarter notes is a jump: from 8.0 to 8.02 is not, from 8.0 to 16.0
        // is. lastPlayingPosition is left alone while stopped, so a restart is compared with where
        // playing last was.
        transport.positionJumped = std::fabs(lastPlayingPosition - transport.position) > 2.0;
        lastPlayingPosition = transport.position;
    }
    else
    {
        transport.playing = false;
    }
    transport.playingChanged = transport.playing != wasPlaying;
}

void YHostTransportReader::ReadVst3(const Steinberg::Vst::ProcessContext& context, int32_t samples,
                                    double hostRate)
{
    namespace Vst = Steinberg::Vst;
    if (skippedSamples != 0)
        CatchUpSkipped(hostRate);
    // This read overwrites the tempo, time signature and loop, so a later VST 2 read must not take
    // its kept fields as still applied.
    steady.flags = SteadyFields::kNone;
    transport.hostInfoValid = true;
    transport.hostTimeValid = true;
    const uint32_t state = context.state;
    transport.positionJumped = false;
    const bool wasPlaying = transport.playing;
    transport.samplePosition = double(context.projectTimeSamples);
    transport.tempo = SafeTempo((state & Vst::kTempoValid) != 0, context.tempo);
    const bool positionValid =
        (state & Vst::kProjectTimeMusicValid) != 0 && std::isfinite(context.projectTimeMusic);
    transport.position =
        positionValid ? context.projectTimeMusic : TakeRunningPosition(samples, transport.tempo, hostRate);
    countedPosition = !positionValid;
    SetTimeSignature((state & Vst::kTimeSigValid) != 0, context.timeSigNumerator, context.timeSigDenominator);
    if ((state & Vst::kBarPositionValid) != 0 && std::isfinite(context.barPositionMusic))
        transport.barStartPosition =
            RoundedBarStart(context.barPositionMusic, transport.timeSignatureDenominator);
    else
        transport.barStartPosition =
            BarStartFromPosition(transport.position, transport.timeSignatureNumerator);
    // Here the cycle must be flagged active as well as have a positive length, unlike in the VST 2
    // read.
    if ((state & Vst::kCycleActive) != 0 && std::isfinite(context.cycleStartMusic) &&
        std::isfinite(context.cycleEndMusic) && context.cycleEndMusic - 1e-20 > context.cycleStartMusic)
    {
        loopStart = context.cycleStartMusic;
        loopEnd = context.cycleEndMusic;
    }
    else
    {
        loopStart = loopEnd = -1.0;
    }
    transport.playing = (state & Vst::kPlaying) != 0;
    if (transport.playing)
        transport.positionJumped = std::fabs(previousPosition - transport.position) > 2.0;
    // Updated while stopped too, so moving the position during a stop is not reported as a jump if
    // playing starts from there in a later block.
    previousPosition = transport.position;
    transport.playingChanged = transport.playing != wasPlaying;
}
