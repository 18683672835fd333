// YQuandelAudioEffectPlugin: the processing chain of one sub-block.
#include "core/simd/YLanesSSE2.h"
#include "core/sync/YLocker.h"
#include "dsp/vector/YVector.h"
#include "dsp/vector/YVectorRoutines.h"
#include "plugin/detail/YAudioPluginFrame.h"
#include "product/YQuandelAudioEffectPlugin.h"

#include <bit>
#include <cassert>
#include <cmath>

namespace
{
constexpr double kMinimumFrequency = 1.3010299956639813; // log10(20)
constexpr double kMaximumFrequency = 4.301029995663981;  // log10(20000)

// 0 ... 1; a value that is not a number gives 0, so none reaches the filter engine.
inline float Clamp01(float x)
{
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

inline double Clamp(double x, double low, double high)
{
    return x < low ? low : (x > high ? high : x);
}

// -1 ... 1 in place; a value that is not a number gives 0. Four at a time: (1 < v ? 1 : v), then (-1 > that ?
// -1 : that), a NaN then cleared, give v > -1 ? (v < 1 ? v : 1) : (v <= -1 ? -1 : 0) for every float.
void ClampUnit(float* x, int32_t n)
{
    int32_t i = 0;
    using YLanesSSE2::F32x4;
    const F32x4 high(1.0f), low(-1.0f);
    for (; i + 4 <= n; i += 4)
    {
        const F32x4 v = F32x4::Load(x + i);
        (Max(low, Min(high, v)) & NumberMask(v)).Store(x + i);
    }
    for (; i < n; ++i)
    {
        const float v = x[i];
        x[i] = v > -1.0f ? (v < 1.0f ? v : 1.0f) : (v <= -1.0f ? -1.0f : 0.0f);
    }
}

// Clamp01 of each value of `from` into `to`, by the vector layer's limit to 0 ... 1 (which gives 0 for a
// value that is not a number as well): one pass where a copy and the limit would take two.
void CopyClamped01(const float* from, float* to, int32_t n)
{
    using YLanesSSE2::F32x4;
    const F32x4 low(0.0f), high(1.0f);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4)
        Min(Max(F32x4::Load(from + i), low), high).Store(to + i);
    for (; i < n; ++i)
    {
        to[i] = from[i];
        YVectorRoutines::Portable::Limit(to + i, 1, 0.0f, 1.0f);
    }
}

// A number read for the block: it starts at the previous value and changes by `change` over the block
// when it moved by 1e-20 or more (the previous value then follows), else it stays at the value.
struct Ramp
{
    double start;
    double change;
    bool moves;
};

Ramp ReadRamp(YPluginParameterDescriptor& d, double v, double p)
{
    if (std::fabs(v - p) >= 1e-20)
    {
        d.number.previous = v;
        return {p, v - p, true};
    }
    return {v, 0.0, false};
}

Ramp ReadRamp(YPluginParameterDescriptor& d)
{
    return ReadRamp(d, d.number.value, d.number.previous);
}

// One control of the engine from a centre and a range parameter, of which `read` holds the value and
// the previous value of each as the caller read them: the ends centre -/+ factor x range, each kept within
// low ... high, moving over the block when either parameter moved. Answers whether the control moves.
// Inline: a stage asks it for up to four controls.
[[gnu::always_inline]] inline bool Modulate(YPluginParameterDescriptor& centre,
                                            YPluginParameterDescriptor& range, const double (&read)[4],
                                            double factor, double low, double high, int32_t n,
                                            YGeneralizedFilter::ParameterRange& out)
{
    const Ramp c = ReadRamp(centre, read[0], read[1]);
    const Ramp r = ReadRamp(range, read[2], read[3]);
    out.Start = Clamp(c.start - factor * r.start, low, high);
    out.End = Clamp(c.start + factor * r.start, low, high);
    if (!c.moves && !r.moves)
    {
        out.StartStep = 0.0;
        out.EndStep = 0.0;
        return false;
    }
    const double centreEnd = c.start + c.change;
    const double rangeEnd = r.start + r.change;
    out.StartStep = (Clamp(centreEnd - factor * rangeEnd, low, high) - out.Start) / double(n);
    out.EndStep = (Clamp(centreEnd + factor * rangeEnd, low, high) - out.End) / double(n);
    return true;
}

using Q = YQuandelAudioEffectPlugin;

// A control of the engine from a stage's parameters: its centre and range parameter (filter 1 indexes)
// and Modulate's factor and limits; frequency, resonance, gain and character in the order of the
// stage's control bits.
struct ControlSource
{
    int32_t parameters[2];
    double factor;
    double low;
    double high;
};
constexpr ControlSource kControls[Q::ControlCount] = {
    {{Q::Frequency, Q::FrequencyRange}, 1.5, kMinimumFrequency, kMaximumFrequency},
    {{Q::Resonance, Q::ResonanceRange}, 0.5, 0.0, 1.0},
    {{Q::FilterGain, Q::GainRange}, 48.0, -48.0, 48.0},
    {{Q::Character, Q::CharacterRange}, 0.5, 0.0, 1.0},
};
} // namespace

void YQuandelAudioEffectPlugin::Shape::Set(double mix, double evenHarmonics)
{
    w = mix;
    oneMinusW = 1.0 - mix;
    a = evenHarmonics;
}

void YQuandelAudioEffectPlugin::Shape::Magnitudes(const float* x, int32_t m, double* shaped)
{
    using YLanesSSE2::F64x2;
    int32_t i = 0;
    for (; i + 2 <= m; i += 2)
        Abs(F64x2::Load(x + i)).Store(shaped + i);
    for (; i < m; ++i)
        shaped[i] = std::fabs(double(x[i]));
}

void YQuandelAudioEffectPlugin::Shape::Mix(float* x, int32_t m, const double* shaped) const
{
    // Each lane does the sample loop's operations, in its order: y = copysign(curve(|x|), x), d = y - x,
    // x (1 - w) + w (y + a d d).
    using YLanesSSE2::F32x4;
    using YLanesSSE2::F64x2;
    const double keep = oneMinusW, mix = w, even = a;
    const auto pair = [&](int32_t i) __attribute__((always_inline))
    {
        const F64x2 v = F64x2::Load(x + i);
        const F64x2 y = CopySign(Abs(F64x2::Load(shaped + i)), v);
        const F64x2 d = y - v;
        return v * keep + mix * (y + even * (d * d));
    };
    int32_t i = 0;
    // Four samples to a store, as the stages after this one read them.
    for (; i + 4 <= m; i += 4)
        F32x4::Narrowed(pair(i), pair(i + 2)).Store(x + i);
    for (; i + 2 <= m; i += 2)
        pair(i).StoreAsFloats(x + i);
    for (; i < m; ++i)
    {
        const double v = x[i];
        const double y = std::copysign(shaped[i], v);
        const double d = y - v;
        x[i] = float(v * oneMinusW + w * (y + a * (d * d)));
    }
}

void YQuandelAudioEffectPlugin::Shape::Apply(float* samples, int32_t n) const
{
    // In stretches: the magnitudes, the curve over them (its shape taken once), then the mix, the first and
    // the last two samples at a time.
    alignas(16) double shaped[Stretch];
    for (int32_t at = 0; at < n; at += Stretch)
    {
        float* x = samples + at;
        const int32_t m = n - at < Stretch ? n - at : Stretch;
        Magnitudes(x, m, shaped);
        curve.EvaluateEach(shaped, m);
        Mix(x, m, shaped);
    }
}

void YQuandelAudioEffectPlugin::Shape::Apply(float* const* channels, int32_t count, int32_t n) const
{
    if (count * n > Stretch)
    {
        for (int32_t c = 0; c < count; ++c)
            Apply(channels[c], n);
        return;
    }
    // The channels end to end in one stretch: the curve's run (and its set-up) once for all of them. Each
    // value is shaped on its own, so the bits are those of a channel at a time.
    alignas(16) double shaped[Stretch];
    for (int32_t c = 0; c < count; ++c)
        Magnitudes(channels[c], n, shaped + c * n);
    curve.EvaluateEach(shaped, count * n);
    for (int32_t c = 0; c < count; ++c)
        Mix(channels[c], n, shaped + c * n);
}

void YQuandelAudioEffectPlugin::UpdateSlots(int32_t filter, int32_t type, int32_t interval, bool audible)
{
    EngineSlot& playing = m_slots[filter][m_playingSlot[filter]];
    playing.interval = interval;
    if (m_slotFading[filter])
    {
        m_slots[filter][1 - m_playingSlot[filter]].interval = interval;
        return;
    }
    if (type == playing.type)
        return;
    if (playing.type < 0 || !audible)
    {
        playing.type = type;
        return;
    }
    EngineSlot& next = m_slots[filter][1 - m_playingSlot[filter]];
    next.type = type;
    next.interval = interval;
    for (int32_t c = 0; c < next.channels; ++c)
        next.states[c].ClearMemory();
    m_slotFade[filter].Restart();
    m_slotFading[filter] = true;
}

bool YQuandelAudioEffectPlugin::MakeStageControls(int32_t filter, int32_t type, int32_t nextType, int32_t n,
                                                  YGeneralizedFilter::BlockContext& block)
{
    YPluginParameterDescriptor* p = m_parameters + FilterStride * filter;
    YGeneralizedFilter::ParameterRange* const ends[ControlCount] = {
        &block.FrequencyRange, &block.ResonanceRange, &block.GainRange, &block.CharacterRange};
    bool* const moving[ControlCount] = {&block.FrequencyMoving, &block.ResonanceMoving, &block.GainMoving,
                                        &block.CharacterMoving};
    const uint32_t used = UsedControls(type) | UsedControls(nextType);
    bool moves = false;
    // The controls are made from the parameters as read once here, and kept with those bits.
    uint64_t bits[ControlCount][4] = {};
    for (int32_t k = 0; k < ControlCount; ++k)
    {
        const ControlSource& c = kControls[k];
        if ((used & (1u << k)) != 0)
        {
            YPluginParameterDescriptor& centre = p[c.parameters[0]];
            YPluginParameterDescriptor& range = p[c.parameters[1]];
            const double read[4] = {centre.number.value, centre.number.previous, range.number.value,
                                    range.number.previous};
            for (int32_t j = 0; j < 4; ++j)
                bits[k][j] = std::bit_cast<uint64_t>(read[j]);
            *moving[k] = Modulate(centre, range, read, c.factor, c.low, c.high, n, *ends[k]);
            moves = moves || *moving[k];
        }
        else
            // A control no type uses stays as a new record has it (the caller's try may have written it).
            *ends[k] = YGeneralizedFilter::ParameterRange();
    }
    block.FilterType = type;
    bool reads = YGeneralizedFilter::ReadsCurves(block);
    if (!reads && nextType != type)
    {
        block.FilterType = nextType;
        reads = YGeneralizedFilter::ReadsCurves(block);
    }

    // A block that moved a control wrote its previous values and made steps for its length: the next
    // block makes its own.
    StageControls& kept = m_stageControls[filter];
    kept.steady = !moves;
    if (moves)
        return reads;
    kept.type = type;
    kept.nextType = nextType;
    kept.used = used;
    kept.readsCurves = reads;
    for (int32_t k = 0; k < ControlCount; ++k)
    {
        for (int32_t j = 0; j < 4; ++j)
            kept.bits[k][j] = bits[k][j];
        kept.ranges[k] = *ends[k];
    }
    return reads;
}

// Inline: the one caller runs it for every stage in every block, and a steady stage takes only the part
// before the call.
[[gnu::always_inline]] inline bool
YQuandelAudioEffectPlugin::SetStageControls(int32_t filter, int32_t type, int32_t nextType, int32_t n,
                                            YGeneralizedFilter::BlockContext& block, bool planned)
{
    const StageControls& kept = m_stageControls[filter];
    if (!kept.steady || kept.type != type || kept.nextType != nextType)
        return MakeStageControls(filter, type, nextType, n, block);
    YGeneralizedFilter::ParameterRange* const ends[ControlCount] = {
        &block.FrequencyRange, &block.ResonanceRange, &block.GainRange, &block.CharacterRange};
    if (planned)
    {
        // No parameter was written since the block that made the plan, which compared them or made the
        // kept controls: they stand as kept, and as the last block gave them to the engine. The kept
        // ranges of the controls neither type uses are those of a new record.
#pragma GCC unroll 4
        for (int32_t k = 0; k < ControlCount; ++k)
            *ends[k] = kept.ranges[k];
        block.ControlsAsLastCall = true;
        return kept.readsCurves;
    }
    const YPluginParameterDescriptor* p = m_parameters + FilterStride * filter;
    // The kept ranges go in as the parameters are compared; where one differs the controls are made anew.
    uint64_t differ = 0;
#pragma GCC unroll 4
    for (int32_t k = 0; k < ControlCount; ++k)
        if ((kept.used & (1u << k)) != 0)
        {
            const uint64_t* bits = kept.bits[k];
            const YPluginParameterDescriptor& centre = p[kControls[k].parameters[0]];
            const YPluginParameterDescriptor& range = p[kControls[k].parameters[1]];
            differ |= (std::bit_cast<uint64_t>(centre.number.value) ^ bits[0]) |
                      (std::bit_cast<uint64_t>(centre.number.previous) ^ bits[1]) |
                      (std::bit_cast<uint64_t>(range.number.value) ^ bits[2]) |
                      (std::bit_cast<uint64_t>(range.number.previous) ^ bits[3]);
            *ends[k] = kept.ranges[k];
        }
    if (differ != 0)
        return MakeStageControls(filter, type, nextType, n, block);
    return kept.readsCurves;
}

void YQuandelAudioEffectPlugin::Saturate(Shape& shaper, double amount, float* const* out, int32_t n)
{
    RunWaitingHighPass(out, n);
    shaper.Set(amount, amount + 0.2);
    shaper.Apply(out, channelCount, n);
}

void YQuandelAudioEffectPlugin::RunHighPass(YAudioFilters::IIRState (*highPassStates)[2], float* const* out,
                                            int32_t n)
{
    RunWaitingHighPass(out, n);
    m_highPassLanes.ReleaseIfHolds(highPassStates[0], 2 * MaxChannels);
    m_highPass.ProcessChannels(highPassStates[0], 2, out, channelCount, n, true);
    // A NaN or an infinity that reached the high-pass spoils this block only.
    for (int32_t c = 0; c < channelCount; ++c)
        YAudioFilters::IIRState::ClearNonFiniteHistories(highPassStates[c], 2);
}

// Inline: both stage ends run it in every block, where it mostly only finds nothing to do.
[[gnu::always_inline]] inline void
YQuandelAudioEffectPlugin::ApplyGainAndClip(YPluginParameterDescriptor& gain, bool leaves, bool clips,
                                            float* const* out, int32_t n)
{
    // In place, a steady unity gain leaves every sample as it is and has no ramp to move on.
    if (!leaves)
        ApplyGain(gain, out, out, n, 1.0, false);
    if (clips)
        for (int32_t c = 0; c < channelCount; ++c)
            ClampUnit(out[c], n);
}

// Inline: its one caller runs it for every stage in every block, and a settled stage with its gain at unity
// only leaves its high-pass waiting.
[[gnu::always_inline]] inline void YQuandelAudioEffectPlugin::FinishFilterStage(int32_t filter,
                                                                                float* const* out, int32_t n)
{
    const BlockPlan::Stage& plan = m_plan.stages[filter];
    if (plan.saturates)
        Saturate(m_filterSaturation, plan.saturation, out, n);
    if (m_highPassMayWait && !plan.clips && plan.leaves)
    {
        // Nothing after the high-pass changes a sample here, and nothing reads the samples before the
        // output stage or the next stage runs it (RunWaitingHighPass): it waits to run with the output's.
        // The steady unity gain has nothing to apply.
        m_waitingHighPass = m_filterHighPassStates[filter];
        return;
    }
    RunHighPass(m_filterHighPassStates[filter], out, n);
    ApplyGainAndClip(m_parameters[FilterStride * filter + OutputGain], plan.leaves, plan.clips, out, n);
}

// Inline: ProcessPiece is its one caller, and every block runs it.
[[gnu::always_inline]] inline void YQuandelAudioEffectPlugin::FinishOutputStage(float* const* out, int32_t n)
{
    if (m_plan.saturates)
        Saturate(m_outputSaturation, m_plan.saturation, out, n);
    if (m_waitingHighPass == nullptr)
        RunHighPass(m_outputHighPassStates, out, n);
    else
    {
        // The last filter stage's high-pass and this one together: the same bits as one after the
        // other, since nothing changed a sample between them.
        // The histories of both passes that a NaN or an infinity reached are cleared with the run.
        const int32_t channels = channelCount;
        if (m_deferredPair.States != nullptr)
        {
            // The stage's section as well, in the same loop: its chain of operations and the high-pass's
            // overlap.
            YGeneralizedFilter::DeferredPair& pair = m_deferredPair;
            assert(pair.Data[0] == out[0] && pair.Data[1] == out[1] && pair.SampleCount == n);
            const int nanChannels =
                pair.SetCount > 0
                    ? m_highPassLanes.RunTwiceAfterMovingClampedPair(
                          pair.Sets, pair.SetCount, pair.Phase, pair.Shift, pair.Z1, pair.Z2, m_highPass,
                          m_waitingHighPass[0], m_outputHighPassStates[0], 2, out, channels, n)
                    : m_highPassLanes.RunTwiceAfterClampedPair(
                          pair.Coefficients, pair.Z1, pair.Z2, m_highPass, m_waitingHighPass[0],
                          m_outputHighPassStates[0], 2, out, channels, n);
            YGeneralizedFilter::CompleteDeferred(pair, nanChannels);
        }
        else
            m_highPassLanes.RunTwice(m_highPass, m_waitingHighPass[0], m_outputHighPassStates[0], 2, out,
                                     channels, n);
        m_waitingHighPass = nullptr;
    }
    ApplyGainAndClip(m_parameters[Gain], m_plan.leaves, m_plan.clips, out, n);
}

// Inline: ProcessPiece is its one caller.
[[gnu::always_inline]] inline void YQuandelAudioEffectPlugin::ProcessFilter(int32_t filter, float* const* out,
                                                                            BlockControl& control, int32_t n,
                                                                            bool audible)
{
    YPluginParameterDescriptor* p = m_parameters + FilterStride * filter;
    const BlockPlan::Stage& plan = m_plan.stages[filter];
    const int32_t channels = channelCount;

    if (plan.drives)
    {
        const double drive = plan.drive;
        m_drive.Set(drive * 3.0 < 1.0 ? drive * 3.0 : 1.0,
                    (2.0 - 3.0 * EffectiveValue(p[DriveMode])) * drive + 1.0);
        for (int32_t c = 0; c < channels; ++c)
            YVector::MulCI(plan.driveGain, out[c], n);
        m_drive.Apply(out, channels, n);
        for (int32_t c = 0; c < channels; ++c)
            ClampUnit(out[c], n);
    }

    // The slots change only when the type or the quality differs from what the playing slot runs, or
    // while a type change fades.
    const int32_t requested = plan.type;
    const int32_t interval = plan.interval;
    EngineSlot& playing = m_slots[filter][m_playingSlot[filter]];
    if (m_slotFading[filter] || requested != playing.type || interval != playing.interval)
        UpdateSlots(filter, requested, interval, audible);
    EngineSlot* next = m_slotFading[filter] ? &m_slots[filter][1 - m_playingSlot[filter]] : nullptr;
    // While two types play, each control is computed when either of them uses it.
    const int32_t type = playing.type;
    const int32_t nextType = next != nullptr ? next->type : type;

    const int32_t lfoChannels = control.channels;
    // One call over both channels of a stage whose high-pass comes next (no saturation between them) and
    // would run on its own: before a later stage, or not settled (the last settled stage's waits for the
    // output stage's instead).
    const bool offersHighPass =
        channels == 2 && lfoChannels == 1 && next == nullptr && !plan.saturates &&
        (!m_highPassMayWait || (filter + 1 < FilterCount && m_filterEnabled[filter + 1]));
    // A settled stage of one LFO channel on this plan whose kept controls stand and read no curve, its
    // section waiting to run with the output stage's high-pass: the engine call would take those controls and
    // leave the pair it left in the last block again, which it does here where it can without the call's
    // record.
    const StageControls& kept = m_stageControls[filter];
    if (m_highPassMayWait && next == nullptr && channels == 2 && lfoChannels == 1 && !offersHighPass &&
        m_plan.reused && plan.looked && kept.steady && kept.type == type && kept.nextType == nextType &&
        !kept.readsCurves &&
        YGeneralizedFilter::LeavePairAgain(playing.holders[0], type, &playing.states[0], out, n,
                                           playing.interval, m_deferredPair))
    {
        FinishFilterStage(filter, out, n);
        return;
    }

    YGeneralizedFilter::BlockContext block;
    block.SampleRate = sampleRate;
    block.QMin = 0.05;
    block.QMax = 100.0;
    block.SampleCount = n;
    // Controls that stand still leave the engine's curves unread: the control is made only when read.
    // The kept controls stand without a look at the parameters only where a block on this plan looked.
    const bool readsControl =
        SetStageControls(filter, type, nextType, n, block, m_plan.reused && plan.looked);
    m_plan.stages[filter].looked = true;
    if (readsControl && !control.ready)
    {
        // Where this stage's engine call is the only reader and reads the update samples only, the LFO is
        // read at those alone.
        const int32_t first = next == nullptr ? ControlSamplesRead(filter, playing, control, block) : -1;
        ComputeControl(control, n, first, playing.interval);
    }

    // Read only where the control is: the plan's trim then.
    const float trimStart = plan.trimStart;
    const float trimScale = plan.trimScale;
    // One LFO channel's engine calls; inline, so that the one channel of the usual block is a constant.
    const auto channel = [&](int32_t c) __attribute__((always_inline))
    {
        const float* lfo = m_lfo[c];
        float* k = m_scratch;
        if (readsControl)
        {
            if (!plan.trims && control.first >= 0)
                // Only the samples the engine reads were made: only those are limited.
                for (int32_t i = control.first; i < n; i += control.interval)
                {
                    k[i] = lfo[i];
                    YVectorRoutines::Portable::Limit(k + i, 1, 0.0f, 1.0f);
                }
            else if (!plan.trims)
                CopyClamped01(lfo, k, n);
            else if (!std::isfinite(trimScale))
                // Trim at the top: only the LFO's peak opens the control.
                for (int32_t i = 0; i < n; ++i)
                    k[i] = lfo[i] >= 1.0f ? 1.0f : 0.0f;
            else
                for (int32_t i = 0; i < n; ++i)
                    k[i] = Clamp01((lfo[i] - trimStart) * trimScale);
        }

        const int32_t callChannels = lfoChannels == 1 ? channels : 1;
        if (next != nullptr)
        {
            // The engine rewrites the control in place: the fading-in slot gets its own copy.
            YVector::Copy(k, m_slotControl, n);
            for (int32_t ch = c; ch < c + callChannels; ++ch)
                YVector::Copy(out[ch], m_slotOutput[ch], n);
        }

        // One engine call of a slot on `data` with control `curve`. The engine writes what it finds into
        // the record it runs: the last call of the block runs the block's record, an earlier one (another
        // LFO channel, or the playing slot before the fading-in one) a copy of it.
        const auto run = [&](bool last, EngineSlot& slot, float* const* data, float* curve,
                             YGeneralizedFilter::DeferredPair* deferred)
        {
            const auto process = [&](YGeneralizedFilter::BlockContext& call)
            {
                call.FilterType = slot.type;
                call.UpdateInterval = slot.interval;
                call.Inputs = data;
                call.Outputs = data;
                call.ChannelCount = callChannels;
                call.ChannelStates = &slot.states[c];
                call.Holder = &slot.holders[c];
                call.FrequencyCurve = curve;
                call.Deferred = deferred;
                m_engine.Process(call);
            };
            if (last)
                process(block);
            else
            {
                YGeneralizedFilter::BlockContext call = block;
                process(call);
            }
        };
        const bool lastChannel = c + 1 == lfoChannels;
        if (next == nullptr)
        {
            if (offersHighPass)
            {
                // The stage's high-pass follows the section at once: the engine may run it in the
                // section's loop.
                YAudioFilters::IIRState* states = m_filterHighPassStates[filter][0];
                m_highPassLanes.ReleaseIfHolds(states, 2 * MaxChannels);
                block.FollowingPass = &m_highPass;
                block.FollowingStates = states;
                block.FollowingStride = 2;
            }
            // A settled stage's section may wait, as its high-pass does, to run with the output stage's.
            run(lastChannel, playing, out + c, k,
                m_highPassMayWait && callChannels == 2 ? &m_deferredPair : nullptr);
        }
        else
        {
            run(false, playing, out + c, k, nullptr);
            run(lastChannel, *next, m_slotOutput + c, m_slotControl, nullptr);
        }
    };
    if (lfoChannels == 1)
        channel(0);
    else
        for (int32_t c = 0; c < lfoChannels; ++c)
            channel(c);
    if (next != nullptr)
    {
        YSwitchFade& fade = m_slotFade[filter];
        fade.Mix(out, m_slotOutput, out, channels, n);
        if (fade.IsSettled())
        {
            m_playingSlot[filter] = 1 - m_playingSlot[filter];
            m_slotFading[filter] = false;
        }
    }

    if (block.FollowingPassRan)
    {
        // The high-pass ran in the section's loop (which never leaves its section waiting): what follows it
        // in the stage remains.
        assert(m_deferredPair.States == nullptr);
        for (int32_t c = 0; c < channels; ++c)
            YAudioFilters::IIRState::ClearNonFiniteHistories(m_filterHighPassStates[filter][c], 2);
        ApplyGainAndClip(p[OutputGain], plan.leaves, plan.clips, out, n);
        return;
    }
    FinishFilterStage(filter, out, n);
}

void YQuandelAudioEffectPlugin::RunWaitingPasses(float* const* out, int32_t n)
{
    YGeneralizedFilter::RunDeferred(m_deferredPair);
    if (m_waitingHighPass == nullptr)
        return;
    m_highPassLanes.ReleaseIfHolds(m_waitingHighPass[0], 2 * MaxChannels);
    m_highPass.ProcessChannels(m_waitingHighPass[0], 2, out, channelCount, n, true);
    for (int32_t c = 0; c < channelCount; ++c)
        YAudioFilters::IIRState::ClearNonFiniteHistories(m_waitingHighPass[c], 2);
    m_waitingHighPass = nullptr;
}

// Inline: Process is its one caller.
[[gnu::always_inline]] inline void YQuandelAudioEffectPlugin::ProcessPiece(const YHostTransport& transport,
                                                                           float* const* in,
                                                                           float* const* side,
                                                                           float* const* out, int32_t n)
{
    const int32_t channels = channelCount;
    // The dry signal: the inputs (silence for a missing one). A missing output ends the block before
    // anything moves.
    float* dry[MaxChannels];
    // Whether any output is not its channel's input (or silence): in place (the usual host) nothing is
    // copied to the outputs. A channel in place whose dry signal the mix keeps apart holds it already.
    bool copies = false;
    const auto look = [&](int32_t c) __attribute__((always_inline))
    {
        float* const source = in[c] != nullptr ? in[c] : m_silence;
        dry[c] = source;
        copies |= source != out[c];
        return out[c] != nullptr;
    };
    // The stereo block's two channels as constants.
    if (channels == 2)
    {
        if (!look(0) || !look(1))
            return;
    }
    else
        for (int32_t c = 0; c < channels; ++c)
            if (!look(c))
                return;
    PlanBlock(n);
    UpdateOverride(transport, n);
    // The shape table stays whole for the block; a pending edit waits for the next UpdateOverride.
    const float* const table = HoldBlockTable();

    // Where the host processes in place and the mix will need the dry signal, it is copied first.
    const bool mixesAtEnd = m_plan.mixesAtEnd;
    if (mixesAtEnd)
        for (int32_t c = 0; c < channels; ++c)
            if (in[c] == out[c])
            {
                YVector::Copy(in[c], m_dry[c], n);
                dry[c] = m_dry[c];
            }

    BlockControl control;
    control.table = table;
    if (m_followerEnabled)
    {
        const Ramp depth = ReadRamp(m_parameters[FollowerDepth]);
        control.depthStart = depth.start;
        control.depthMoves = depth.moves;
        control.depthSlope = float(depth.change / double(n));
        control.followerOnly = std::fabs(control.depthStart - 1.0) < 1e-20 && !control.depthMoves;
    }
    const bool samePhase = m_plan.samePhase;
    control.channels = samePhase || control.followerOnly || channels < 1 ? 1 : channels;

    // The follower's state moves with every block, read or not.
    if (m_followerEnabled)
        ComputeFollower(m_followerSideChain.load(std::memory_order_relaxed) ? side : in,
                        control.followerOnly ? m_lfo[0] : m_followerBuffer, n, !control.followerOnly);
    control.ready = control.followerOnly;

    if (copies)
        CopyBuffers(dry, out, n);
#pragma GCC unroll 2
    // Unrolled, so that each stage's fields are found at fixed places rather than by pointers the loop
    // steps (kept on the stack for want of registers).
    for (int32_t filter = 0; filter < FilterCount; ++filter)
    {
        // A switched stage fades between its input and its output.
        YSwitchFade& fade = m_stageFade[filter];
        fade.SetTarget(m_filterEnabled[filter]);
        if (fade.IsOff() || channels <= 0)
            continue;
        // The samples a stage reads include an earlier stage's high-pass.
        RunWaitingHighPass(out, n);
        const bool settled = fade.IsSettled();
        if (!settled)
            for (int32_t c = 0; c < channels; ++c)
                YVector::Copy(out[c], m_stageInput[c], n);
        // Nothing reads the samples between a settled stage and the next stage or the output stage.
        m_highPassMayWait = settled;
        ProcessFilter(filter, out, control, n, settled || fade.GetLevel() > 0.0f);
        m_highPassMayWait = false;
        if (!settled)
            fade.Mix(m_stageInput, out, out, channels, n);
    }

    // The one LFO channel of the usual block as a constant, so that its records are found at fixed places.
    if (!control.ready && control.channels == 1)
        AdvanceLFO(control.table, m_phase + m_phaseOffsets[0], 0, &m_increment, n, nullptr);
    else if (!control.ready)
        for (int32_t c = 0; c < control.channels; ++c)
            AdvanceLFO(control.table, m_phase + m_phaseOffsets[c], c, &m_increment, n, nullptr);

    FinishOutputStage(out, n);
    assert(m_deferredPair.States == nullptr);
    // A dry/wet steady at 100 % leaves the output as it is.
    if (mixesAtEnd)
        MixDryWet(m_parameters[DryWet], dry, out, n, false);
    AdvancePhaseAfterBlock(n);
    EndBlockTable();
}

// Inline: ProcessPiece is its one caller, and a steady block takes only the comparisons.
[[gnu::always_inline]] inline void YQuandelAudioEffectPlugin::PlanBlock(int32_t n)
{
    // Only a context the host-facing object shares moves its mark when a value is written; the DSP
    // object's own context never does, so its plans serve one block.
    const YPluginHostContext* context = info.contextInUse;
    const bool shared = context != &info.ownContext;
    // The mark is read before the values, so that a write marked after the read moves it for the next
    // block.
    const uint32_t mark = shared ? context->valueChanges.load(std::memory_order_acquire) : 0;
    const uint32_t frames = m_plan.frames + uint32_t(n);
    if (m_plan.kept && mark == m_plan.mark && frames < YAudioPluginFrame::BytesLookFrames)
    {
        m_plan.frames = frames;
        m_plan.reused = true;
        return;
    }
    MakeBlockPlan(mark, shared);
}

bool YQuandelAudioEffectPlugin::ReadsSideChain()
{
    return m_followerSideChain.load(std::memory_order_relaxed) ||
           m_parameters[FollowerSideChain].boolean.value;
}

void YQuandelAudioEffectPlugin::Process(const YHostTransport& transport, float** inputs,
                                        float** sideChainInputs, float** outputs, int32_t samples)
{
    if (samples <= 0 || outputs == nullptr || m_bufferCapacity <= 0)
        return;
    YTryLocker lock(synchronizer);
    if (samples <= m_bufferCapacity)
    {
        // One piece, the usual case: the host's tables serve as they are, a missing one as no channels.
        // The piece looks for a missing output itself.
        static float* const kNoChannels[MaxChannels] = {};
        ProcessPiece(transport, inputs != nullptr ? inputs : kNoChannels,
                     sideChainInputs != nullptr ? sideChainInputs : kNoChannels, outputs, samples);
        return;
    }
    const int32_t channels = channelCount;
    for (int32_t c = 0; c < channels; ++c)
        if (outputs[c] == nullptr)
            return;
    // Longer blocks run in pieces, each through this entry as a block of its own (the lock is recursive),
    // so that the piece's processing has one caller.
    float* in[MaxChannels] = {};
    float* side[MaxChannels] = {};
    float* out[MaxChannels] = {};
    for (int32_t done = 0; done < samples; done += m_bufferCapacity)
    {
        const int32_t n = samples - done < m_bufferCapacity ? samples - done : m_bufferCapacity;
        for (int32_t c = 0; c < channels; ++c)
        {
            in[c] = inputs != nullptr && inputs[c] != nullptr ? inputs[c] + done : nullptr;
            side[c] = sideChainInputs != nullptr && sideChainInputs[c] != nullptr ? sideChainInputs[c] + done
                                                                                  : nullptr;
            out[c] = outputs[c] + done;
        }
        YQuandelAudioEffectPlugin::Process(transport, in, side, out, n);
    }
}
