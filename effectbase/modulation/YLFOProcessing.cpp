// YLFO: the per-block update of a modulator (its five sources and its targets), its notes and its set-up.
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YLFO.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using YLFO = Adapter::YLFO;

constexpr int32_t kTableSize = YSignalGenerator::kTableSize;
// Added to the audio trigger's smoothed power every sample.
constexpr double kTriggerFloor = 1.0000000036274937e-15;

// v limited to lo ... hi; a NaN gives lo.
double Limit(double v, double lo, double hi)
{
    return v > lo ? (v < hi ? v : hi) : lo;
}

// The non-null channels of a pointer array (at most MaxAnalysedChannels of the first `channels`).
int32_t GatherChannels(float* const* source, int32_t channels, const float** out)
{
    // The result is packed: with source = {null, R} and channels = 2, out[0] is R and 1 is
    // returned. An index into out is therefore not a channel number of the source.
    int32_t k = 0;
    if (source == nullptr)
        return 0;
    const int32_t limit = std::min(channels, YLFO::MaxAnalysedChannels);
    for (int32_t c = 0; c < limit; ++c)
        if (source[c] != nullptr)
            out[k++] = source[c];
    return k;
}

// Whether a and b are the same double bit for bit (a NaN equals itself, 0 differs from -0).
bool SameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Whether a side chain's settings are all plain fields: no frequency areas, no attached cut frequencies.
bool PlainSideChain(const YFollowerSideChain& source)
{
    const YEqualizerBase& equalizer = source.equalizer;
    // TakenSideChain keeps plain values only. A side chain with areas or attached cut frequencies
    // holds settings it cannot compare, so such a source must never count as unchanged.
    return equalizer.GetAreasItem() == nullptr && equalizer.highPassFrequency == nullptr &&
           equalizer.lowPassFrequency == nullptr;
}

// A voice as it is before its first start: everything cleared, its computer's storage kept.
void ClearVoice(YADSR::VoiceState& voice)
{
    voice.inRelease = false;
    voice.releasePending = false;
    voice.finished = true;
    voice.position = -1e21;
    voice.releaseCountdown = 1e50;
    voice.releaseScale = 1.0;
    voice.tremoloPhase = 0.0;
    voice.tremoloFade = 0.0;
}

// The negated comparison makes a NaN on either side count as different, so a cached value is
// recomputed rather than kept. At ordinary magnitudes the 1e-20 tolerance amounts to a test for
// inequality.
bool Differs(double a, double b)
{
    return !(std::fabs(a - b) < 1e-20);
}
} // namespace

// --- Helpers of the sources ---------------------------------------------------------------------------

double YLFO::ReadTable(const float* table, double p)
{
    // An infinite or NaN phase would turn into a NaN position, and converting that to an integer
    // is undefined.
    if (!std::isfinite(p))
        return table[0];
    // Wraps any phase into one period, so callers may pass sums outside 0 ... 1: p = -0.25 and p =
    // 3.75 both read three quarters of the way through the table.
    const double x = (p - std::floor(p)) * kTableSize;
    int32_t i = int32_t(x);
    const float f = float(x - i);
    // A fraction that rounds up to 1 reads the start of the period again.
    i &= kTableSize - 1;
    // At i = kTableSize - 1 this reads table[kTableSize], so the table needs one more entry after
    // its period.
    return (1.0f - f) * table[i] + f * table[i + 1];
}

// Keeps no state: the same index gives the same value, which lets RandomValueAt look ahead and
// return to earlier times. The product wraps modulo 2^64, and its low 16 bits after folding are
// scaled by 1/65535, so the result runs from 0 to 1 inclusive.
double YLFO::RandomHash(uint64_t a)
{
    const uint64_t u = a * 0x7f902c850237d73dull;
    return double(((u >> 37) ^ (u >> 19) ^ u) & 0xFFFFu) * 1.5259021896696422e-05;
}

// Saturates instead of converting directly, because a double outside the integer's range has no
// defined conversion. NaN, zero and negative times give 0; times from 2^64 upwards give the
// largest index.
uint64_t YLFO::RandomTimeIndex(double t)
{
    constexpr double kTwo63 = 9223372036854775808.0;
    if (!(t > 0.0))
        return 0;
    if (t >= 2.0 * kTwo63)
        return std::numeric_limits<uint64_t>::max();
    if (t >= kTwo63)
        return uint64_t(t - kTwo63) + (uint64_t(1) << 63);
    return uint64_t(t);
}

// The value depends on t and the settings alone, so a transport that jumps back repeats the same
// values. The whole part of t picks the random numbers and the fraction the place between them. In
// a mode other than Steps and Smooth, shape is returned as it came.
double YLFO::RandomValueAt(double t, double shape) const
{
    if (!std::isfinite(t) || t < 0.0)
        t = 0.0;
    const uint64_t j = RandomTimeIndex(t);
    // Once the index has saturated, t - j can be far above 1; the limit keeps f usable as a
    // weight.
    const double f = Limit(t - double(j), 0.0, 1.0);
    const double smoothness = RandomizerSmoothness.number.value;
    if (RandomMode == YLFORandomMode::Steps)
    {
        double r = RandomHash(j);
        // A smoothness of 1 leaves the random number unrounded; any other value rounds it to
        // evenly spaced levels.
        if (std::fabs(smoothness - 1.0) >= 1e-20)
        {
            // Smoothness 0.05 gives 5 levels and q = 4, so r = 0.6 becomes floor(2.9) / 4 = 0.5.
            // Below two levels q stays 1, which leaves just 0 and 1 and avoids a division by zero.
            const double levels = std::floor(100.0 * smoothness + 0.5);
            const double q = levels < 2.0 ? 1.0 : levels - 1.0;
            r = std::floor(r * q + 0.5) / q;
        }
        return r;
    }
    if (RandomMode == YLFORandomMode::Smooth)
    {
        // The curve starts at r1 for f = 0 and ends at r2 for f = 1. When j moves on by one, r2
        // becomes the next r1, so the output has no step there.
        const double r0 = RandomHash(j);
        const double r1 = RandomHash(j + 1);
        const double r2 = RandomHash(j + 2);
        const double r3 = RandomHash(j + 3);
        const double linear = (1.0 - f) * r1 + f * r2;
        // The Catmull-Rom curve through r0 ... r3 between r1 and r2.
        const double cubic = r1 + f * ((r2 - r0) / 2.0 + f * ((2.0 * r2 + r0) - (5.0 * r1 + r3) / 2.0 +
                                                              f * (3.0 * (r1 - r2) - r0 + r3) / 2.0));
        const double r = (1.0 - smoothness) * linear + smoothness * cubic;
        // The cubic part can overshoot at both ends. Here only the lower side is cut; ProcessBlock
        // caps the upper one when it does not project the value.
        return r > 0.0 ? r : 0.0;
    }
    return shape;
}

double YLFO::MapModeValue(const float* table, double v, bool project, const YPluginParameterDescriptor& phase,
                          const YPluginParameterDescriptor& interval) const
{
    // Projecting uses v as a position in the LFO's shape: with phase 0.75 and interval 0.5, v = 0
    // reads at 0.75 and v = 1 at 1.25, which wraps to 0.25. Otherwise v is stretched from 0 ... 1
    // to -1 ... 1.
    if (project)
        return ReadTable(table, v * interval.number.value + phase.number.value);
    return Limit(2.0 * v - 1.0, -1.0, 1.0);
}

// Only StartForced clears the voice first; the other starts go on from the state the voice is in.
// The Single actions equal their plain forms here because the counting of held notes is done in
// ProcessNotePerform. The audio trigger does no counting, so for it the two forms are the same.
void YLFO::ApplyEnvelopeAction(YLFOEnvelopeAction action, double offset)
{
    switch (action)
    {
    case YLFOEnvelopeAction::StartForced:
        ClearVoice(EnvelopeVoice);
        Envelope.StartVoice(EnvelopeVoice, offset);
        break;
    case YLFOEnvelopeAction::StartSingle:
    case YLFOEnvelopeAction::Start:
        Envelope.StartVoice(EnvelopeVoice, offset);
        break;
    case YLFOEnvelopeAction::StopSingle:
    case YLFOEnvelopeAction::Stop:
        Envelope.Release(EnvelopeVoice, true, offset);
        break;
    case YLFOEnvelopeAction::Ignore:
        break;
    }
}

YLock& YLFO::GetTargetLock() const
{
    // A modulator without an owner locks an object of its own, so callers need not treat that case
    // apart.
    return Owner != nullptr ? Owner->ModulatorTargetLock() : DetachedTargetLock;
}

// --- Notes --------------------------------------------------------------------------------------------

void YLFO::ProcessNotePerform(YMIDINoteEvent& event)
{
    if (!IsEnabled())
        return;
    // Comes before the mode test, so the base class gets the notes in all modes of an enabled
    // modulator, not just for the envelope.
    YMIDIResetProcessor::ProcessNotePerform(event);
    if (Mode != YLFOMode::MIDIEnvelope || EnvelopeTrigger != YLFOEnvelopeMode::MIDI)
        return;
    const bool on = event.kind == YMIDINoteEvent::KindNoteOn;
    if (!on && event.kind != YMIDINoteEvent::KindNoteOff)
        return;
    const YLFOEnvelopeAction action = on ? ActionOnTrigger : ActionOnRelease;
    if (action == YLFOEnvelopeAction::StartSingle || action == YLFOEnvelopeAction::StopSingle)
    {
        // A chord starts the envelope with its first note and releases it with its last.
        if (on)
        {
            // The order inside the condition matters: a note-on with channelCount above 1 returns
            // before it is counted. For the rest, the first of two held notes finds the count at 0
            // and starts the envelope; the second finds 1 and returns.
            if (event.channelCount > 1 || SingleTriggerCount++ != 0)
                return;
        }
        else
        {
            if (event.channelCount > 0)
                return;
            // A note-off can arrive for a note that was not counted, for example one that began
            // while the modulator was disabled. The test keeps the count from going below zero,
            // which would stop the next note from starting the envelope.
            if (SingleTriggerCount > 0)
                --SingleTriggerCount;
            if (SingleTriggerCount > 0)
                return;
        }
    }
    else
        SingleTriggerCount = 0;
    ApplyEnvelopeAction(action, event.offset);
}

// --- The block ----------------------------------------------------------------------------------------

double YLFO::ProcessBlock(const YHostTransport& transport, float* const* inputs, float* const* sideChain,
                          int32_t n, int32_t channels)
{
    // Guards the divisions by SampleRate below; the negated test rejects a NaN rate too. Nothing
    // advances in this case and the targets are not written.
    if (!(SampleRate > 0.0) || n <= 0)
        return 0.0;
    {
        // A list the main thread holds is synchronised by a later block (never waited for here).
        YTryLocker lock(GetTargetLock(), 0);
        if (lock.IsLocked())
            SyncExtraTargets();
    }
    double out = 0.0;
    if (AutomationR && !AutomationW)
    {
        // While automation is only read, the stored 0 ... 1 value is mapped to -1 ... 1 and
        // replaces all five sources. Phase, the follower and the envelope stand still meanwhile.
        // With both flags set, the sources run and the result is written.
        out = 2.0 * AutomatedValue.number.value - 1.0;
        WriteTargets(out);
        return out;
    }

    // The rate is in periods per sample: 2 Hz at 48000 Hz is 1/24000, so a block of 480 samples
    // moves Phase by 0.02 at the end of this method.
    double rate = Frequency.number.value / SampleRate;
    if (HiSpeed)
        rate *= 10.0;
    // Groups are numbered from 1 and 0 means none, while the slots count from 0.
    if (PhaseSyncGroup > 0 && Owner != nullptr)
        Owner->ModulationContext.phaseSyncGroups.Join(PhaseSyncGroup - 1, Phase, rate, n);
    HostSync.UpdateFactor();
    const YSyncTransport sync{transport.tempo, transport.position};
    if (GetActiveSettings().enabled)
    {
        // The MIDI resets own the phase: only the rate follows the host.
        double phase = Phase;
        HostSync.ComputeSync(sync, phase, rate, SampleRate);
    }
    else
        HostSync.ComputeSync(sync, Phase, rate, SampleRate);

    // The shape follows its edits once per host block (the owner counts them; a modulator on its own takes
    // each call as a block).
    Signal.UpdateInBlock(Owner != nullptr ? Owner->ModulationContext.hostBlocks : ++m_ownHostBlocks);
    // The table pointer belongs to this reader, so the reader has to stay in scope for as long as
    // the mode branches below read the table.
    const YSignalGenerator::TableReader reader(Signal);
    const float* table = reader.Get();
    // Taken at the phase where the block starts. The modulator yields one value per call, however
    // long the block is.
    const double w = ReadTable(table, Phase);

    const bool detects =
        Mode == YLFOMode::Envelope || Mode == YLFOMode::MIDIEnvelope || Mode == YLFOMode::Pitch;
    // Normal and Random do not analyse audio, so the side chain is chosen for the three detecting
    // modes alone. Without side-chain buffers they fall back to the main inputs.
    float* const* source = detects && SideChain.boolean.value && sideChain != nullptr ? sideChain : inputs;
    const float* analysed[MaxAnalysedChannels] = {};
    const int32_t k = GatherChannels(source, channels, analysed);

    switch (Mode)
    {
    case YLFOMode::Normal:
        out = w;
        break;
    case YLFOMode::Envelope:
    {
        // The follower acts one block late: this block's level is used by the next one.
        const double e =
            MapModeValue(table, FollowerValue, FollowerProject, FollowerPhase, FollowerIntervalSize);
        // The share blends the detector with the plain LFO: e = 0.5, w = -1 and share 0.25 give
        // 0.75 * 0.5 - 0.25 = 0.125. The envelope, random and pitch modes blend in the same way.
        const double share = FollowerLFOModulation.number.value;
        out = (1.0 - share) * e + share * w;
        FollowerValue = FollowerLevel(analysed, k, n);
        break;
    }
    case YLFOMode::MIDIEnvelope:
    {
        // Has to run before AdvanceVoice below, so that a gate opening in this block is already
        // heard in this block's envelope value.
        if (EnvelopeTrigger == YLFOEnvelopeMode::Audio)
            RunAudioTrigger(analysed, k, n);
        // PrepareProcessing sets the remembered tempo to -2, so the first block afterwards hands
        // the host's tempo to the envelope.
        if (transport.tempo != m_envelopeTempo)
        {
            m_envelopeTempo = transport.tempo;
            Envelope.SetTempo(transport.tempo);
        }
        EnvelopeValue = Limit(Envelope.AdvanceVoice(EnvelopeVoice, n), 0.0, 1.0);
        const double e =
            MapModeValue(table, EnvelopeValue, EnvelopeProject, EnvelopePhase, EnvelopeIntervalSize);
        const double share = EnvelopeLFOModulation.number.value;
        out = share * w + (1.0 - share) * e;
        break;
    }
    case YLFOMode::Random:
    {
        const double speed = RandomizerSpeed.number.value;
        double t = 0.0;
        // At speed 0 this makes two random steps per LFO period, and each further unit of speed
        // doubles them.
        if (SyncToLFO)
            t = Phase * std::exp2(speed + 1.0);
        else
        {
            // With a valid host position the sequence is tied to the song, and a position that
            // stands still holds the value. A negative or NaN position switches to RandomClock,
            // which advances by 2 per second: 48000 samples at 48000 Hz add 48000 / 24000.
            double t0 = transport.position;
            if (!(t0 >= 0.0))
            {
                t0 = std::max(RandomClock, 0.0);
                RandomClock += n / (0.5 * SampleRate);
            }
            t = t0 * std::exp2(speed);
        }
        const double r = RandomValueAt(t, w);
        // The smooth curve may exceed 1, hence the cap on the direct path. The projected path
        // needs none because ReadTable wraps its position.
        const double e =
            RandomProject
                ? ReadTable(table, r * RandomizerIntervalSize.number.value + RandomizerPhase.number.value)
                : std::min(2.0 * r - 1.0, 1.0);
        const double share = RandomizerLFOModulation.number.value;
        out = share * w + (1.0 - share) * e;
        break;
    }
    case YLFOMode::Pitch:
    {
        // Only the first gathered channel is analysed. With no channel at all the last pitch value
        // stays in force.
        if (k > 0)
            PitchValue = PitchOutput(analysed[0], n);
        const double share = PitchLFOModulation.number.value;
        out = share * w + (1.0 - share) * PitchValue;
        break;
    }
    }

    // Phase is not wrapped here: ReadTable wraps it on reading, and the random source synchronised
    // to the LFO needs the whole periods, or it would repeat its first steps each time.
    Phase += n * rate;
    if (AutomationW)
    {
        AutomatedValue.number.value = (out + 1.0) / 2.0;
        if (AutomatedValueParameter != nullptr)
            AutomatedValueParameter->SendAllAutomation();
    }
    WriteTargets(out);
    return out;
}

void YLFO::WriteTargets(double out)
{
    // Without an owner there is nothing to drive, but ProcessBlock still returns the value to its
    // caller.
    if (Owner == nullptr)
        return;
    // The main thread may hold the list for long (a preset, random settings): the targets then keep last
    // block's values rather than this block waiting.
    YTryLocker lock(GetTargetLock(), 0);
    if (lock.IsLocked())
        DriveTargets(out);
}

YFollowerSideChain::ChannelState& YLFO::FollowerFilterState(int32_t c)
{
    return m_filterStates.Get(c, [](YFollowerSideChain::ChannelState& state)
                              { YFollowerSideChain::ResetChannel(state); });
}

double YLFO::FollowerLevel(const float* const* channels, int32_t k, int32_t n)
{
    // Raises a flag only. SnapshotFollower rebuilds the shapes, may pass the side chain through an
    // XML item, and then clears the flag; until it has run, the detector works on with its
    // previous shapes.
    if (FollowerSettingsChanged())
        FollowerSnapshotPending.store(true, std::memory_order_relaxed);

    // The detector band follows its three settings (converted only when they moved).
    const double bandMin = FollowerBandpassMin.number.value;
    const double bandMax = FollowerBandpassMax.number.value;
    // The limits are stored as base-10 logarithms of the frequency: 2 stands for 100 Hz, 3 for
    // 1000 Hz.
    if (Differs(bandMin, m_bandMin) || Differs(bandMax, m_bandMax))
    {
        m_bandMin = bandMin;
        m_bandMax = bandMax;
        m_bandLow = std::pow(10.0, bandMin);
        m_bandHigh = std::pow(10.0, bandMax);
    }
    const double q = FollowerBandpassQ.number.value;
    bool changed = false;
    // Compares with the filter's own fields, so an edit of Q is noticed as well as a moved limit,
    // and the filters are prepared once however many fields changed.
    for (auto [field, value] : {std::pair<double*, double>{&FollowerFilter.lowCutFrequency, m_bandLow},
                                {&FollowerFilter.highCutFrequency, m_bandHigh},
                                {&FollowerFilter.highCutQ, q},
                                {&FollowerFilter.lowCutQ, q}})
    {
        if (Differs(*field, value))
        {
            *field = value;
            changed = true;
        }
    }
    if (changed)
        FollowerFilter.PrepareFilters(SampleRate);

    // The work buffers hold LevelScratchLength samples, as set in PrepareProcessing. Samples of a
    // longer block beyond that do not enter the level.
    n = std::min<int32_t>(n, LevelScratchLength);
    const float* sources[MaxAnalysedChannels];
    for (int32_t c = 0; c < k; ++c)
        sources[c] = channels[c];
    // Filtered audio goes into the work buffers, never back into the caller's channels. With an
    // inactive filter the analysis reads the channels directly.
    if (FollowerFilter.IsActive())
    {
        for (int32_t c = 0; c < k; ++c)
        {
            float* filtered = LevelScratch[c].get();
            FollowerFilter.ProcessChannel(FollowerFilterState(c), sources[c], filtered, n, true);
            sources[c] = filtered;
        }
    }

    double level = 0.0;
    if (FollowerMode == YLFOFollowerMode::Direct)
    {
        // The midpoint between the extremes of all channels, with its sign: -0.2 and 0.6 give 0.2,
        // while a waveform symmetrical about zero gives 0.
        if (k > 0 && n > 0)
        {
            float lowest = sources[0][0];
            float highest = lowest;
            for (int32_t c = 0; c < k; ++c)
            {
                const float* x = sources[c];
                for (int32_t i = 0; i < n; ++i)
                {
                    lowest = std::min(lowest, x[i]);
                    highest = std::max(highest, x[i]);
                }
            }
            level = (double(lowest) + double(highest)) / 2.0;
        }
    }
    else
    {
        // The power of the block: the channels' squares summed into the first work buffer (which may
        // hold the first filtered channel), then averaged.
        float* power = LevelScratch[0].get();
        // With no channels the follower is still fed silence, so its level can fall instead of
        // freezing.
        if (k == 0)
            std::fill_n(power, n, 0.0f);
        else
        {
            const float* first = sources[0];
            // Squaring in place works because each sample is read before its own slot is written,
            // and the other filtered channels lie in buffers of their own.
            for (int32_t i = 0; i < n; ++i)
                power[i] = first[i] * first[i];
        }
        for (int32_t c = 1; c < k; ++c)
        {
            const float* x = sources[c];
            for (int32_t i = 0; i < n; ++i)
                power[i] += x[i] * x[i];
        }
        if (FollowerMaximize)
        {
            // The threshold is compared with the sum over the channels, before the division below:
            // powers of 0.02 and 0.01 pass a threshold of 0.025 together.
            const float threshold = float(FollowerThreshold.number.value);
            for (int32_t i = 0; i < n; ++i)
                power[i] = power[i] >= threshold ? 1.0f : 0.0f;
        }
        if (k > 1)
        {
            const float count = float(k);
            for (int32_t i = 0; i < n; ++i)
                power[i] /= count;
        }
        YDynamicsProcessorFollower::Process(FollowerShapes, FollowerState, power, n);
        level = FollowerState.Level;
    }

    const double lo = FollowerLevelMin.number.value;
    // Keeps the top at least 1 dB above the bottom, so the divisions below cannot be by zero: a
    // minimum of -10 with a maximum of -30 is treated as -10 ... -9.
    const double hi = std::max(FollowerLevelMax.number.value, lo + 1.0);
    if (Differs(lo, m_levelMin) || Differs(hi, m_levelMax))
    {
        m_levelMin = lo;
        m_levelMax = hi;
        m_gainLow = std::pow(10.0, lo / 20.0);
        m_gainHigh = std::pow(10.0, hi / 20.0);
    }
    const double gainLow = m_gainLow;
    const double gainHigh = m_gainHigh;
    double y = 0.0;
    switch (FollowerMode)
    {
    case YLFOFollowerMode::Linear:
        y = (level - gainLow) / (gainHigh - gainLow);
        break;
    case YLFOFollowerMode::Squared:
        // Limited before the root, since a level under the minimum would otherwise give the root
        // of a negative number.
        y = std::sqrt(Limit((level - gainLow) / (gainHigh - gainLow), 0.0, 1.0));
        break;
    case YLFOFollowerMode::Logarithmic:
        // With limits of -50 and 0 dB, a level of 0.1 is -20 dB and gives 30 / 50 = 0.6. A level
        // of 0 yields minus infinity, which the final limit turns into 0.
        y = (20.0 * std::log10(level) - lo) / (hi - lo);
        break;
    case YLFOFollowerMode::Direct:
        // The level has a sign in this mode, so the range runs from -gainLow, which gives 0, up to
        // gainHigh, which gives 1.
        y = (level + gainLow) / (gainHigh + gainLow);
        break;
    }
    return Limit(y, 0.0, 1.0);
}

void YLFO::RunAudioTrigger(const float* const* channels, int32_t k, int32_t n)
{
    const double ticks = EnvelopeRMSLength.number.value * SampleRate;
    // The coefficient of a one-pole average: 0.01 s at 48000 Hz is 480 samples, so c =
    // exp(-1/480), about 0.9979. A length of zero would divide by zero; c = 0 then makes the
    // energy follow each sample's power.
    const double c = std::fabs(ticks) < 1e-20 ? 0.0 : std::exp(-1.0 / ticks);
    const double on = EnvelopeThresholdOn.number.value;
    const double off = EnvelopeThresholdOff.number.value;
    const bool wasOpen = EnvelopeGate;
    bool open = wasOpen;
    double energy = EnvelopeEnergy;
    for (int32_t i = 0; i < n; ++i)
    {
        double s = 0.0;
        for (int32_t ch = 0; ch < k; ++ch)
            s += double(channels[ch][i]) * channels[ch][i];
        // The squares are summed over the channels, not averaged. The added constant keeps the
        // energy above zero in silence, so it does not decay into subnormal numbers, which can be
        // slow to compute.
        energy = c * energy + (1.0 - c) * s + kTriggerFloor;
        // Two thresholds give hysteresis: with the off level below the on level, an energy between
        // them leaves the gate as it is, so it does not flutter around a single level.
        if (!open && energy > on)
            open = true;
        else if (open && energy < off)
            open = false;
    }
    // A NaN or an infinity in the input is forgotten after its block.
    EnvelopeEnergy = std::isfinite(energy) ? energy : 0.0;
    EnvelopeGate = open;
    // A gate that opens and closes again within the block changes nothing.
    if (open != wasOpen)
        ApplyEnvelopeAction(open ? ActionOnTrigger : ActionOnRelease, 0.0);
}

void YLFO::ConfigurePitchDetector()
{
    YPitchDetectorFFT& d = PitchDetector;
    const double threshold = PitchThreshold.number.value;
    d.LevelGate = threshold * threshold;
    // The local value is the setting's complement: a setting of 1 gives an overlap of 0.995, 0.8
    // gives 0.995 - 0.295 * 0.04 = 0.9832, and 0 gives 0.7.
    const double accuracy = 1.0 - PitchDetectionAccuracy.number.value;
    const double overlap = 0.995 - 0.295 * accuracy * accuracy;
    // Set when the detector has been updated as a whole; the three narrower updates below then run
    // again even if their own settings did not move. That update must therefore stay first.
    bool range = false;
    if (Differs(overlap, m_pitchAccuracy))
    {
        // More overlap: more estimates per second. The reader's update also restarts the detector.
        m_pitchAccuracy = overlap;
        d.OverlapRatio = overlap;
        d.UpdateSettings();
        range = true;
    }
    const double lowest = std::pow(10.0, PitchMinRecognizedFrequency.number.value);
    const double highest = std::pow(10.0, PitchMaxRecognizedFrequency.number.value);
    if (Differs(d.MinimumFrequency, lowest) || Differs(d.MaximumFrequency, highest) || range)
    {
        d.MinimumFrequency = lowest;
        d.MaximumFrequency = highest;
        d.SetFrequencyRange();
    }
    if (Differs(d.StabilityTime, PitchStabilization.number.value) || range)
    {
        d.StabilityTime = PitchStabilization.number.value;
        d.UpdateStabilityCount();
    }
    if (Differs(d.Smoothness, PitchSpeed.number.value) || range)
    {
        d.Smoothness = PitchSpeed.number.value;
        d.UpdateSmoothing();
    }
}

double YLFO::PitchOutput(const float* channel, int32_t n)
{
    ConfigurePitchDetector();
    PitchDetector.Process(channel, n);
    double f = PitchDetector.Pitch;
    // No usable pitch, NaN included: the last output is held, so the targets do not jump in
    // pauses.
    if (!(f >= 20.0))
        return PitchValue;
    if (AutoTuneEnable)
    {
        const double speed = PitchAutoTuneSpeed.number.value;
        const double depth = PitchAutoTuneDepth.number.value;
        if (Differs(speed, m_autoTuneSpeed) || Differs(depth, m_autoTuneDepth))
        {
            m_autoTuneSpeed = speed;
            m_autoTuneDepth = depth;
            AutoTune.speed = speed;
            AutoTune.depth = depth;
            AutoTune.UpdateCoefficients();
        }
        // Auto-tune works on note numbers: Note60Frequency becomes 60 and its double 72. The
        // result is converted back to a frequency below.
        const double note = 12.0 * std::log2(f / Note60Frequency) + 60.0;
        const double tuned = AutoTune.Process(n, note);
        f = Note60Frequency * std::exp2((tuned - 60.0) / 12.0);
    }
    double low = PitchMinFrequency.number.value;
    double high = PitchMaxFrequency.number.value;
    // An empty or reversed range would make the division below meaningless, so the whole range is
    // used instead.
    if (!(high > low + 1e-20))
    {
        low = Log20Hz;
        high = Log20kHz;
    }
    // All three shifts are brought to octaves: 1 octave and 6 semitones give 1.5.
    const double shift = PitchShiftOctaves.integer.value + PitchShiftSemitones.integer.value / 12.0 +
                         PitchShiftCents.number.value / 1200.0;
    // The position is logarithmic: with limits of 2 and 4 (100 Hz and 10000 Hz), 1000 Hz lands at
    // 0.5 and the method returns 0.
    const double y = std::min((std::log10(f * std::exp2(shift)) - low) / (high - low), 1.0);
    // Pitches below the range and NaN both end at the bottom.
    if (!(y >= 0.0))
        return -1.0;
    return 2.0 * y - 1.0;
}

// --- Set-up -------------------------------------------------------------------------------------------

bool YLFO::FollowerSettingsChanged() const
{
    // Compares the settings of the last snapshot with the present ones. SnapshotFollower writes
    // just these five fields from the modulator, after which the answer is false until one of them
    // moves.
    return Differs(FollowerSettings.SampleRate, SampleRate) ||
           Differs(FollowerSettings.Attack, FollowerAttack.number.value) ||
           Differs(FollowerSettings.Release, FollowerRelease.number.value) ||
           Differs(FollowerSettings.RMSLength, FollowerRMSLength.number.value) ||
           Differs(FollowerSettings.PeakHold, FollowerHold.number.value);
}

bool YLFO::TakenSideChain::Matches(const YFollowerSideChain& source) const
{
    // Lets SnapshotFollower skip the trip through the storage. A wrong "true" would leave the
    // filter with old settings, so a new side-chain setting has to be added both here and in Take.
    if (!valid)
        return false;
    const bool sourceFlags[] = {source.enabled, source.psychoAcousticPrefiltering, source.spectralSmoothing,
                                source.equalizerEnabled};
    const double sourceBand[] = {source.lowCutFrequency, source.highCutFrequency, source.highCutQ,
                                 source.lowCutQ};
    if (!std::equal(std::begin(flags), std::end(flags), std::begin(sourceFlags)) ||
        !std::equal(std::begin(band), std::end(band), std::begin(sourceBand), SameBits) ||
        autoListen != source.equalizer.autoListenEnabled || !PlainSideChain(source))
        return false;
    for (int i = 0; i < YEqualizerBase::BandCount; ++i)
    {
        const YEqualizerBandPoint& a = bands[i];
        const YEqualizerBandPoint& b = source.equalizer.bands[i];
        const double numbers[] = {a.x, a.y, a.q, a.harmonicsDepth, a.harmonicsSemitones};
        const double others[] = {b.x, b.y, b.q, b.harmonicsDepth, b.harmonicsSemitones};
        if (!std::equal(std::begin(numbers), std::end(numbers), std::begin(others), SameBits) ||
            a.enabled != b.enabled || a.type != b.type || a.order != b.order || a.left != b.left ||
            a.right != b.right || a.harmonicsMaxCount != b.harmonicsMaxCount ||
            a.harmonicsLinear != b.harmonicsLinear ||
            !std::equal(std::begin(a.harmonicOn), std::end(a.harmonicOn), std::begin(b.harmonicOn)))
            return false;
    }
    return true;
}

void YLFO::TakenSideChain::Take(const YFollowerSideChain& source)
{
    // The order of the flags and band values has to be that of the arrays in Matches, which
    // compares them by position.
    flags[0] = source.enabled;
    flags[1] = source.psychoAcousticPrefiltering;
    flags[2] = source.spectralSmoothing;
    flags[3] = source.equalizerEnabled;
    band[0] = source.lowCutFrequency;
    band[1] = source.highCutFrequency;
    band[2] = source.highCutQ;
    band[3] = source.lowCutQ;
    std::copy(std::begin(source.equalizer.bands), std::end(source.equalizer.bands), std::begin(bands));
    autoListen = source.equalizer.autoListenEnabled;
    // A source with areas or attached frequencies is recorded as not valid, so the next snapshot
    // transfers it again.
    valid = PlainSideChain(source);
}

void YLFO::SnapshotFollower()
{
    // The detector's stored settings come first, then the modulator's own parameters replace the
    // times and the rate.
    FollowerSettings = FollowerDetector;
    FollowerSettings.SampleRate = SampleRate;
    FollowerSettings.Attack = FollowerAttack.number.value;
    FollowerSettings.Release = FollowerRelease.number.value;
    FollowerSettings.RMSLength = FollowerRMSLength.number.value;
    FollowerSettings.PeakHold = FollowerHold.number.value;
    YDynamicsProcessorFollower::Prepare(FollowerShapes, FollowerSettings);
    YDynamicsProcessorFollower::PrepareState(FollowerShapes, FollowerState);

    // The filter takes every stored setting through the storage itself (the equalizer cannot be copied).
    if (!m_takenSideChain.Matches(FollowerSideChain))
    {
        // Dropped before the transfer and set again by Take after it, so a transfer that breaks
        // off is not mistaken for a match.
        m_takenSideChain.valid = false;
        YXmlItem settings("Advanced");
        YStoreContext store{1, &settings};
        FollowerSideChain.Store(store, true);
        YStoreContext load{0, &settings};
        FollowerFilter.Store(load, true);
        m_takenSideChain.Take(FollowerSideChain);
    }
    FollowerFilter.SetSampleRate(SampleRate);
    // Has to follow the transfer above, which brings in the side chain's own cut frequencies; the
    // modulator's band settings replace them. The cached values are refreshed too, so
    // FollowerLevel does not convert them again.
    m_bandMin = FollowerBandpassMin.number.value;
    m_bandMax = FollowerBandpassMax.number.value;
    m_bandLow = std::pow(10.0, m_bandMin);
    m_bandHigh = std::pow(10.0, m_bandMax);
    FollowerFilter.lowCutFrequency = m_bandLow;
    FollowerFilter.highCutFrequency = m_bandHigh;
    FollowerFilter.highCutQ = FollowerBandpassQ.number.value;
    FollowerFilter.lowCutQ = FollowerBandpassQ.number.value;
    FollowerFilter.PrepareFilters(SampleRate);
    FollowerSnapshotPending.store(false, std::memory_order_relaxed);
}

void YLFO::PrepareProcessing(double rate, int32_t maxBlock, YSynchronizer* lock)
{
    // The shape renders on the audio thread (an edit of its host parameters): its buffers are made here.
    Signal.PrepareRendering();
    // Set before SnapshotFollower below, which reads it for the detector and the filters.
    SampleRate = rate;
    WasEnabled = 0;
    const int32_t scratchLength = std::max(1, maxBlock);
    // The buffers are replaced only when the length changes, and they start uninitialised:
    // FollowerLevel writes them before it reads them. The minimum of 1 avoids empty buffers.
    if (scratchLength != LevelScratchLength)
    {
        for (std::unique_ptr<float[]>& scratch : LevelScratch)
            scratch = std::make_unique_for_overwrite<float[]>(size_t(scratchLength));
        LevelScratchLength = scratchLength;
    }

    YDynamicsProcessorFollower::ResetState(FollowerState);
    FollowerState.Average.Clear();
    FollowerState.Maximum.Clear();
    // The filter states are only marked here; FollowerFilterState supplies the reset when a
    // channel's state is next asked for.
    m_filterStates.MarkAllStale();
    SnapshotFollower();

    Envelope.SetLock(lock);
    if (rate > 0.0)
        Envelope.rate = rate;
    Envelope.Update();
    Envelope.PrepareVoice(EnvelopeVoice);
    ClearVoice(EnvelopeVoice);
    SingleTriggerCount = 0;
    EnvelopeGate = false;
    EnvelopeEnergy = 0.0;
    m_envelopeTempo = -2.0;

    // The detector restarts once, in its settings update (forced here), at the new rate.
    if (rate > 0.0)
        PitchDetector.SampleRate = rate;
    // The overlap computed from the accuracy is positive, so -1 is sure to differ and makes
    // ConfigurePitchDetector run all its updates.
    m_pitchAccuracy = -1.0;
    ConfigurePitchDetector();
    AutoTune = YPitchAutoTune();
    AutoTune.sampleRate = rate;
    // Marks the fresh auto-tune as not yet configured, so that PitchOutput passes it speed and
    // depth and computes its coefficients on first use.
    m_autoTuneSpeed = -1.0;
    m_autoTuneDepth = -1.0;

    // The follower's zero is what the first block uses, as its level arrives a block late. Phase
    // and RandomClock are not touched here, so the modulator goes on from where it was.
    FollowerValue = 0.0;
    EnvelopeValue = 0.0;
    PitchValue = 0.0;
}
