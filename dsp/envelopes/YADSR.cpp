// YADSR: rendering the stages into an envelope, the tremolo set-up and the life of a voice.
#include "dsp/envelopes/YADSR.h"

#include "core/YRandom.h"
#include "core/sync/YSynchronizer.h"
#include "dsp/generator/YSignalGenerator.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cycles per whole note of the tempo-sync names "32", "16", ... "1/64" (the "T" names times 1.5).
const double kSyncCycles[12] = {1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1, 2, 4, 8, 16, 32, 64};

// Holds the owner's lock, if any, for a scope.
class LockScope
{
public:
    explicit LockScope(YSynchronizer* lock)
        : m_lock(lock)
    {
        if (m_lock != nullptr)
            m_lock->Lock(YTimeoutInfinite);
    }
    ~LockScope()
    {
        if (m_lock != nullptr)
            m_lock->Unlock();
    }
    // A copy would unlock the same lock a second time.
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    YSynchronizer* m_lock;
};

} // namespace

// The tremolo rate is kept as the base-10 logarithm of its value in Hz, here 6 Hz. Tremolo reads
// go to the shared default shape until an instance asks for its own. The custom curves must have
// their points before Update renders.
YADSR::YADSR()
    : tremoloRate(std::log10(6.0))
    , m_tremoloRead(&DefaultTremoloShape())
{
    using Point = YEnvelope::Point;
    const uint8_t endFlags = Point::FixedX | Point::LockSides | Point::Proportional;
    customAttack.AddPoint(customAttack.minX, 0, endFlags);
    customAttack.AddPoint(0.5, 1, Point::LockSides | Point::Proportional);
    customAttack.AddPoint(customAttack.maxX, 0.5, endFlags);
    customRelease.AddEndPoints(1, 0);
    Update();
}

YADSR::~YADSR() = default;

// One generator serves every instance that has no shape of its own; it is built on the first call.
YSignalGenerator& YADSR::DefaultTremoloShape()
{
    static YSignalGenerator shape;
    return shape;
}

YSignalGenerator& YADSR::GetTremoloShape()
{
    if (m_tremoloShape == nullptr)
    {
        // A fresh generator has the default settings and table, so the tremolo sounds the same
        // whichever it reads.
        m_tremoloShape = std::make_unique<YSignalGenerator>();
        // Publishes the finished generator: the release store pairs with the acquire loads in the
        // const getter and ReadTremolo, so a reader sees either the default shape or a fully built
        // one.
        m_tremoloRead.store(m_tremoloShape.get(), std::memory_order_release);
    }
    return *m_tremoloShape;
}

const YSignalGenerator& YADSR::GetTremoloShape() const
{
    return *m_tremoloRead.load(std::memory_order_acquire);
}

// --- Rendering -------------------------------------------------------------------------------------------

YEnvelope::Point& YADSR::SetPoint(YEnvelope& target, int index)
{
    // An index beyond the end appends exactly one point, so callers must fill indices in ascending
    // order. The returned point may hold values of an earlier rendering, and callers overwrite it
    // whole.
    if (index < target.GetCount())
        return target[index];
    YEnvelope::Point* point = nullptr;
    const int spare = m_sparePoints.GetCount();
    if (spare > 0)
    {
        point = m_sparePoints[spare - 1];
        m_sparePoints.RemoveAt(spare - 1, true);
    }
    else
    {
        point = new YEnvelope::Point;
    }
    target.points.Add(point);
    return *point;
}

void YADSR::TrimPoints(YEnvelope& target, int count)
{
    while (target.GetCount() > count)
    {
        // Surplus points move to the spare list, from which SetPoint takes them before it
        // allocates. The pointer has to be fetched before the removal, and the removal must leave
        // the point alive.
        YEnvelope::Point* point = target.points[target.GetCount() - 1];
        target.points.RemoveAt(target.GetCount() - 1, true);
        m_sparePoints.Add(point);
    }
}

// Turns the stage lengths into cumulative positions in ticks, rate being ticks per second. With
// rate 1000, no delay, attack 0.01, hold 0.02, decay 0.1 and release 0.2, A is 10, H 30, E 130, S
// 180 and R 380.
void YADSR::RenderStandard()
{
    m_D = delay * rate;
    m_A = m_D + attack * rate;
    m_H = m_A + hold * rate;
    m_E = m_H + decay * rate;
    // The flat stretch from E to S gives a sustaining voice room to land: AdvanceVoice stops
    // stepping once past E and caps the position at S, so a coarse step can't run into the release
    // curve.
    m_S = m_E + 0.05 * rate;
    m_R = m_S + release * rate;

    int count = 0;
    auto add = [&](double x, double y, double c, double smoothLeft, double smoothRight)
    {
        YEnvelope::Point& p = SetPoint(m_rendered, count++);
        p = YEnvelope::Point();
        p.x = x;
        p.y = y;
        p.c = c;
        p.flags = 0;
        p.smoothLeft = smoothLeft;
        p.smoothRight = smoothRight;
    };
    add(0, 0, -attackShape, 0, 0);
    if (m_D > 0)
        add(m_D, 0, -attackShape, smoothing, smoothing);
    add(m_A, 1, decayShape, smoothing, smoothing);
    // The peak at A is 1 and holdLevel is reached only at H, so without a hold stage this point is
    // dropped and the decay starts from 1.
    if (m_A < m_H - 1e-20)
        add(m_H, holdLevel, decayShape, smoothing, smoothing);
    if (std::fabs(sustain - 1) >= 1e-20 || std::fabs(holdLevel - 1) >= 1e-20)
        add(m_E, sustain, 0, smoothing, 0);
    add(m_S - 1e-10, sustain, releaseShape, 0, 0);
    // With a sustain near 0 the release curve would start at 0 and couldn't be scaled to a voice
    // released earlier at a higher level. Starting it at 0.5 gives AdvanceVoice something to
    // scale: a voice at 0.3 gets the factor 0.6.
    if (sustain < 1e-5)
        add(m_S, 0.5, releaseShape, 0, 0);
    add(m_R, 0, 0, 0, 0);
    TrimPoints(m_rendered, count);
    m_rendered.minX = 0;
    m_rendered.maxX = m_R;
}

// Joins the two custom curves into one envelope. Delay, hold and decay aren't used: H and E
// coincide with A, and the release follows after the same 0.05 s stretch as in RenderStandard.
void YADSR::RenderCustom()
{
    m_D = 0;
    m_A = attack * rate;
    m_H = m_A;
    m_E = m_A;
    m_S = m_A + 0.05 * rate;
    const double releaseTicks = release * rate;
    m_R = m_S + releaseTicks;

    // The attack over 0..A.
    const int attackCount = customAttack.GetCount();
    for (int i = 0; i < attackCount; ++i)
    {
        YEnvelope::Point& p = SetPoint(m_rendered, i);
        p = customAttack[i];
        p.x *= m_A;
    }
    // Cutting back to the attack points also makes the release points further down append directly
    // behind them.
    TrimPoints(m_rendered, attackCount);
    m_rendered.minY = customAttack.minY;
    m_rendered.maxY = customAttack.maxY;
    m_rendered.minX = 0;
    m_rendered.maxX = m_R;

    // The release over S..R, starting at the level where the attack ends.
    const int releaseCount = customRelease.GetCount();
    for (int i = 0; i < releaseCount; ++i)
    {
        YEnvelope::Point& p = SetPoint(m_releaseCopy, i);
        p = customRelease[i];
        p.x = p.x * releaseTicks + m_S;
    }
    TrimPoints(m_releaseCopy, releaseCount);
    m_releaseCopy.minX = customRelease.minX * releaseTicks;
    m_releaseCopy.maxX = customRelease.maxX * releaseTicks;
    m_releaseCopy.minY = customRelease.minY;
    m_releaseCopy.maxY = customRelease.maxY;
    if (attackCount > 0 && releaseCount > 0 && m_releaseCopy[0].y >= 1e-5 &&
        m_rendered[attackCount - 1].y >= 1e-5)
    {
        // An attack ending at 0.5 and a release starting at 1 give the factor 0.5, so the curves
        // meet. The scaling works on the copy, leaving customRelease as the user set it; the test
        // above avoids dividing by a start level near 0.
        const double factor = m_rendered[attackCount - 1].y / m_releaseCopy[0].y;
        m_releaseCopy.minY *= factor;
        m_releaseCopy.maxY *= factor;
        for (int i = 0; i < releaseCount; ++i)
            m_releaseCopy[i].y *= factor;
    }
    m_releaseCopy.StretchValuesToRange();
    for (int i = 0; i < releaseCount; ++i)
        SetPoint(m_rendered, attackCount + i) = m_releaseCopy[i];
    m_rendered.ValidatePoints();
}

// Must run after a setting changes for the rendered envelope to follow. Sounding voices keep the
// stage times and curve copied by StartVoice, while the tremolo's depth and phase increment are
// read from here on each step and so change at once.
void YADSR::Update()
{
    LockScope scope(m_lock);
    if (customShape)
        RenderCustom();
    else
        RenderStandard();
    m_computer.Build(m_rendered);
    m_tremoloActive = tremoloDepth > 1e-5;
    PrepareTremolo(tempo);
    const double releaseTicks = release * rate;
    // Set after PrepareTremolo, which writes 1 here when the tremolo is off. A release under one
    // tick also gives 1, avoiding a division by 0; 200 ticks give 0.005.
    m_releaseIncrement = releaseTicks < 1 ? 1 : 1 / releaseTicks;
}

void YADSR::PrepareTremolo(double beatsPerMinute)
{
    tempo = beatsPerMinute;
    if (!m_tremoloActive)
    {
        m_tremoloPhaseIncrement = 0;
        m_tremoloDepthInUse = 0;
        m_tremoloFadeInIncrement = 1;
        m_releaseIncrement = 1;
        return;
    }
    if (beatsPerMinute >= 0 && tempoSync >= 1)
    {
        const int32_t s = std::min(tempoSync, kTempoSyncCount - 1);
        // Settings come in pairs, the even one 1.5 times as fast. Setting 11 picks entry 5, one
        // cycle per whole note; at 120 beats per minute that is 120 / 240 = 0.5 cycles per second,
        // and setting 12 gives 0.75.
        const double cycles = kSyncCycles[(s - 1) / 2] * (s % 2 == 0 ? 1.5 : 1.0);
        m_tremoloPhaseIncrement = cycles * beatsPerMinute / (240 * rate);
    }
    else
    {
        m_tremoloPhaseIncrement = std::pow(10.0, tremoloRate) / rate;
    }
    m_tremoloDepthInUse = tremoloDepth;
    double fadeIn = tremoloFadeIn;
    // A random phase can start anywhere in the shape, so a fade of at least 0.02 s keeps the level
    // from jumping.
    if (tremoloRandomPhase)
        fadeIn = std::max(fadeIn, 0.02);
    const double fadeTicks = fadeIn * rate;
    m_tremoloFadeInIncrement = fadeTicks < 1 ? 1 : 1 / fadeTicks;
}

// --- Voices ----------------------------------------------------------------------------------------------

void YADSR::PrepareVoice(VoiceState& voice) const
{
    voice.computer.Reserve(m_computer.GetItemCount());
}

// Starts or restarts a voice. A negative position is a wait: AdvanceVoice returns 0 until offset
// ticks have passed. With a delay of at least one tick, or a finished voice, the envelope begins
// anew; otherwise a sounding voice carries on from its present place or level to avoid a jump.
void YADSR::StartVoice(VoiceState& voice, double offset)
{
    double start = -offset;
    if (!(m_D >= 1 || voice.finished))
    {
        if (voice.position >= voice.R || voice.position <= -1e20)
        {
            voice.finished = true;
        }
        else if (voice.position < voice.H)
        {
            start = std::max(voice.position, -offset);
        }
        else
        {
            // Restart the attack at the level the voice has now.
            const double level = AdvanceVoice(voice, 0);
            // A straight attack can be inverted directly: level 0.4 with D at 0 and A at 10 starts
            // at 4. Other shapes need the search below.
            if (!customShape && std::fabs(attackShape) < 1e-20)
            {
                start = m_D + level * (m_A - m_D);
            }
            else
            {
                double low = m_D;
                double high = m_A;
                // Twenty halvings narrow the range to about a millionth of the attack, under 0.005
                // tick for 4800 ticks. If every probe lies below the level, the start ends up just
                // before A.
                for (int i = 0; i < 20; ++i)
                {
                    const double middle = (low + high) / 2;
                    m_computer.SetPosition(middle);
                    if (m_computer.GetValue(middle) < level)
                        low = middle;
                    else
                        high = middle;
                }
                start = low;
            }
        }
    }

    // These copies replace the old run's values, so they must follow the AdvanceVoice call above,
    // which still reads the level from the old ones.
    voice.D = m_D;
    voice.A = m_A;
    voice.H = m_H;
    voice.E = m_E;
    voice.S = m_S;
    voice.R = m_R;
    voice.tremoloFadeInIncrement = m_tremoloFadeInIncrement;
    voice.releaseIncrement = m_releaseIncrement;
    voice.computer.Assign(m_computer);
    voice.inRelease = false;
    voice.releasePending = false;
    voice.finished = false;
    voice.releaseCountdown = 1e50;
    voice.releaseScale = 1;
    voice.tremoloPhase = 0;
    voice.tremoloFade = 0;
    voice.position = start;

    if (tremoloRandomPhase)
        voice.tremoloPhase = double(DrawRandom() & 0x7fff) / 32767;
    else if (voice.E < 1e-5)
        voice.tremoloPhase = 0.5;
    // An increment above 0.5 means a fade of less than two ticks, which counts as already
    // complete.
    voice.tremoloFade = voice.tremoloFadeInIncrement > 0.5 ? 1 : 0;
}

// Only schedules the release; AdvanceVoice starts it when the countdown drops below 0. Repeated
// calls change nothing. Normally the voice first reaches E: at position 30 with E at 130 and
// offset 5 it waits 105 ticks, but only 5 when released immediately.
void YADSR::Release(VoiceState& voice, bool allowImmediate, double offset) const
{
    if (voice.inRelease || voice.releasePending || voice.finished)
        return;
    if (voice.position < voice.R && voice.position > -1e20)
    {
        voice.releasePending = true;
        voice.releaseCountdown =
            allowImmediate && immediateRelease ? offset : std::max(0.0, voice.E - voice.position) + offset;
    }
    else
    {
        voice.finished = true;
    }
}

double YADSR::ReadTremolo(double phase) const
{
    const float* table = m_tremoloRead.load(std::memory_order_acquire)->GetTable();
    // Interpolates linearly between neighbouring table entries. Phase 1 gives index 8191 with
    // fraction 1, so the table needs 8193 readable entries.
    const double position = phase * 8192;
    int index = int(position);
    index = std::clamp(index, 0, 8191);
    const double fraction = position - index;
    return table[index] + (double(table[index + 1]) - table[index]) * fraction;
}

namespace
{
// Advances a phase in cycles and keeps it in 0..1.
double AdvancePhase(double phase, double increment)
{
    phase += increment;
    phase -= std::floor(phase);
    // Rounding can leave exactly 1, and a non-finite phase ends as NaN; both restart at 0.
    return phase >= 0 && phase < 1 ? phase : 0;
}
} // namespace

// Returns the level at the current position and then moves on by dt ticks, so a dt of 0 reads the
// level without moving the position.
double YADSR::AdvanceVoice(VoiceState& voice, double dt) const
{
    if (voice.finished)
        return 0;
    if (voice.position < 0)
    {
        voice.position += dt;
        return 0;
    }
    voice.computer.SetPosition(voice.position);
    double value = voice.computer.GetValue(voice.position);

    if (voice.inRelease)
    {
        value *= voice.releaseScale;
        voice.position += dt;
        if (m_tremoloActive && tremoloInReleaseStage)
        {
            value -= ReadTremolo(voice.tremoloPhase) * m_tremoloDepthInUse * voice.tremoloFade;
            voice.tremoloPhase = AdvancePhase(voice.tremoloPhase, m_tremoloPhaseIncrement * dt);
            // During the release the fade runs back down, from full to 0 over the release length.
            voice.tremoloFade = std::max(0.0, voice.tremoloFade - voice.releaseIncrement * dt);
            value = std::max(0.0, value);
        }
        if (voice.position >= voice.R)
            voice.finished = true;
        return value;
    }

    if (voice.position < voice.E)
        voice.position = std::min(voice.position + dt, voice.S);
    double dip = 0;
    const bool tremolo =
        m_tremoloActive && (voice.position >= voice.E || (tremoloInDecayStage && voice.position >= voice.H));
    if (tremolo)
    {
        dip = ReadTremolo(voice.tremoloPhase) * m_tremoloDepthInUse * voice.tremoloFade;
        value -= dip;
        voice.tremoloPhase = AdvancePhase(voice.tremoloPhase, m_tremoloPhaseIncrement * dt);
        voice.tremoloFade = std::min(1.0, voice.tremoloFade + voice.tremoloFadeInIncrement * dt);
        value = std::max(0.0, value);
    }
    if (voice.releasePending)
    {
        voice.releaseCountdown -= dt;
        if (voice.releaseCountdown < 0)
        {
            // The release curve is scaled so that it starts at the level the voice has reached.
            const double level = value + (tremoloInReleaseStage ? dip : 0);
            voice.computer.SetPosition(voice.S);
            const double atSustain = voice.computer.GetValue(voice.S);
            voice.releaseScale = atSustain <= 1e-5 ? 1 : level / atSustain;
            voice.releasePending = false;
            voice.inRelease = true;
            voice.position = voice.S;
        }
    }
    return value;
}

// --- Presets ---------------------------------------------------------------------------------------------

uint32_t YADSR::DrawRandom()
{
    return YRandomNext() >> 16;
}

// Two draws in three switch the tremolo off. Clearing the active flag as well silences it in
// sounding voices without waiting for Update.
void YADSR::OnRandomize()
{
    if (DrawRandom() % 3 != 0)
    {
        tremoloDepth = 0;
        m_tremoloActive = false;
    }
}
