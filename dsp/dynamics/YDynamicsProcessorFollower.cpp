// YDynamicsProcessorFollower: preparation, block processing, the step laws and settings storage.
#include "dsp/dynamics/YDynamicsProcessorFollower.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "dsp/dynamics/YFollowerPasses.h"
#include "dsp/vector/YLogExp.h"
#include "dsp/vector/YVectorRoutines.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
using Processor = YDynamicsProcessorFollower::YAttackReleaseProcessor;
using State = YDynamicsProcessorFollower::ChannelState;

// The single-precision 1e-15 widened to double.
constexpr double Eps = double(1e-15f);

const char* const ModeNames[Processor::ModeCount] = {"Slowest", "Slow",    "Medium", "Fast",
                                                     "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
const char* const ReleaseTimeModeNames[YDynamicsProcessorFollower::ReleaseTimeModeCount] = {
    "Manual", "Automatic", "Automatic fast", "Linear 1", "Linear 2", "Opto"};

// exp(-1 / samples), 0 when |samples| < 1e-20.
double OnePole(double samples)
{
    return std::fabs(samples) < 1e-20 ? 0.0 : std::exp(-1.0 / samples);
}

void LogInterpolate(State& s, double x, double k)
{
    s.Level = std::exp(std::log(x + Eps) * k + (1.0 - k) * std::log(Eps + s.Level));
}

// The curve's value at the level difference d: the cursor moves back when d went down since the last
// value, then forward to d.
double ShapeValue(YEnvelopeComputer& computer, double d)
{
    computer.SetPosition(d);
    return computer.GetValue(d);
}

// Segment items a computer holds for a curve without allocating (two end points need three; a few
// edited points and their rounded corners fit too).
constexpr int ShapeItemReserve = 32;

// Builds the computer from the curve; an unknown point type stops the build where it stands.
void BuildShape(YEnvelopeComputer& computer, const YEnvelope& shape)
{
    try
    {
        computer.Build(shape);
    }
    catch (const YException&)
    {
        // The items built so far still evaluate safely; the owner validates its curves.
    }
}

double CustomWeight(double e, double c)
{
    return std::min(1.0, (e * e + 1e-10) * (1.0 - c));
}

int ParseName(const YString& text, const char* const* names, int count, int fallback)
{
    for (int i = 0; i < count; ++i)
    {
        if (!text.IsEmpty() && text.EqualsNoCase(YString(names[i])))
        {
            return i;
        }
    }
    return fallback;
}

// The level from which the logarithmic release carries its logarithm from step to step (see below): the
// correction eps / level is then at most 1e-10.
constexpr double CarriedFloor = 1e-5;

// Stretches of the series release (SeriesRelease): a usual host block in one, so that the block passes
// (logarithms, exponentials) run once over it and the recursion's groups of steps break only at its end.
constexpr int LogStretch = 256;

// The attack and release loop of Process when releases follow the logarithmic law
// L' = exp(log(eps + L) c + log(x + eps) (1 - c)); the attacks and the release-time law as usual. Through a
// run of releases the loop carries u = log(eps + L) instead of taking the logarithm of each new level:
// for L = exp(v), u = v + log1p(eps / L), and the correction is taken as eps over the level before, which
// lies at most a factor exp(|v - v_before|) from it and is at most 1e-10 above CarriedFloor. The logarithm
// of the level thus leaves the chain of dependent operations; the levels stay within 1e-6 (relative) of
// the direct form's. Below the floor, and after an attack step, the logarithm is taken as before. The
// block's largest level is left to the caller.
template <bool LinearAttack, bool ManualReleaseTime>
void AttackReleaseLogarithmic(const Processor& P, State& s, float* buffer, int n, bool floor)
{
    double carried = 0.0;
    bool carrying = false;
    // With the linear attack and the fixed release coefficient nothing outside this loop reads or moves
    // the level, so it stays in a register; otherwise the step functions work on the state.
    double level = s.Level;
    const double releaseCoefficient = s.ReleaseCoefficient;
    for (int i = 0; i < n; ++i)
    {
        const double x = buffer[i];
        const double before = level;
        if (x > before)
        {
            if constexpr (LinearAttack)
            {
                level = (before - x) * P.AttackCoefficient + x; // SmoothLinear
            }
            else
            {
                s.Level = before;
                P.AttackStep(s, x, P.AttackCoefficient);
                level = s.Level;
            }
            carrying = false;
        }
        else
        {
            const double c = ManualReleaseTime ? releaseCoefficient : s.ReleaseCoefficient;
            const double u = carrying ? carried : std::log(Eps + before);
            const double v = u * c + std::log(x + Eps) * (1.0 - c);
            level = std::exp(v);
            carrying = before >= CarriedFloor;
            carried = v + Eps / before;
        }
        if constexpr (!ManualReleaseTime)
        {
            s.Level = level;
            P.ReleaseTimeStep(P.ReleaseTimeParameters, s);
            level = s.Level;
        }
        if (floor && level < P.MinimumLevel)
        {
            level = P.MinimumLevel;
            carrying = false;
        }
        buffer[i] = float(level);
    }
    s.Level = level;
}

// The logarithmic release with the linear attack and the fixed release coefficient, without a floor, over a
// block of finite amplitudes, in three passes so that no logarithm or exponential lies on the chain from
// sample to sample: the targets' logarithms eight at a time (YLogExp's narrow form, within 2e-7 of the
// exact values: an error that the recursion averages and never grows), the recursion, then the levels of the
// releases from their exponents, eight at a time (within 3e-7, each output on its own). The recursion
// runs a release in the exponent u = log(eps + L): v = u c + log(x + eps) (1 - c), L = exp(v) and the next
// u = v + eps / L', with L' a level of the last 32 samples, taken at every 16th step and carried from the
// next such step on, so that its exponential waits on nothing (during a release the level only falls, so
// eps / L' lies between its value at L and that of at most 32 steps' fall before, and the error this
// carries into the levels stays below 1e-7 relative while L >= CarriedFloor; below it u is taken from L
// itself). The attack test x > L is log(x + eps) > u. An attack step needs the level, so the first one
// after a release takes the exponential of the last exponent, and the first release after an attack the
// logarithm of the level, as the direct form does. The levels stay within 1e-6 (relative) of the direct
// form's.
class SeriesRelease
{
public:
    explicit SeriesRelease(double level)
        : m_level(level)
    {
    }

    // The levels of a stretch of at most LogStretch amplitudes, in place; with `waiting`, the releases'
    // levels are left there as their exponents (an attack's at or above LinearMark, its level in the buffer)
    // for CompleteLevels.
    void Run(double attackCoefficient, double c, float* buffer, int m, double* waiting = nullptr)
    {
        double logs[LogStretch];
        double own[LogStretch];
        double* exponents = waiting != nullptr ? waiting : own;
        const double oneMinusC = 1.0 - c;
        // The linear attack (L - x) a + x as L a + x (1 - a), within a rounding: one multiplication and
        // one addition on the chain.
        const double oneMinusA = 1.0 - attackCoefficient;
        const double c2 = c * c;
        const double c3 = c2 * c;
        const double c4 = c2 * c2;
        const double a2 = attackCoefficient * attackCoefficient;
        YLogExp::LogOfSumNarrow(logs, buffer, Eps, m);
        for (int i = 0; i < m; ++i)
        {
            const double x = buffer[i];
            if (m_linear)
            {
                const double before = m_level;
                // Two attacks at once: L'' = L a^2 + (x (1 - a) a + x' (1 - a)), one multiplication and one
                // addition on the chain for both, within a rounding of L' a + x' (1 - a). The first one's
                // level and both tests are the single steps'.
                if (i + 1 < m)
                {
                    const double next = buffer[i + 1];
                    const double first = before * attackCoefficient + x * oneMinusA;
                    if (x > before && next > first)
                    {
                        m_level = before * a2 + (x * oneMinusA * attackCoefficient + next * oneMinusA);
                        exponents[i] = LinearMark;
                        exponents[i + 1] = LinearMark;
                        buffer[i] = float(first);
                        buffer[i + 1] = float(m_level);
                        ++i;
                        continue;
                    }
                }
                if (x > before)
                {
                    m_level = before * attackCoefficient + x * oneMinusA;
                    exponents[i] = LinearMark;
                    buffer[i] = float(m_level);
                    continue;
                }
                m_v = std::log(Eps + before) * c + logs[i] * oneMinusC;
                m_correction = Eps / before;
                m_nextCorrection = m_correction;
                m_sinceRefresh = 0;
                m_linear = false;
            }
            else
            {
                // Four releases at once where no refresh falls between: the k-th is u c^k plus the
                // targets' terms carried by c from the first, one multiplication and one addition on the
                // chain for all four, each within roundings of the single steps'. The first one's exponent
                // and test are the single step's.
                if (i + 3 < m && m_sinceRefresh + 4 < Refresh)
                {
                    const double t0 = logs[i] * oneMinusC + m_correction;
                    const double t1 = t0 * c + (logs[i + 1] * oneMinusC + m_correction);
                    const double t2 = t1 * c + (logs[i + 2] * oneMinusC + m_correction);
                    const double t3 = t2 * c + (logs[i + 3] * oneMinusC + m_correction);
                    const double u1 = m_u * c + t0;
                    const double u2 = m_u * c2 + t1;
                    const double u3 = m_u * c3 + t2;
                    const double u4 = m_u * c4 + t3;
                    const double v4 = u4 - m_correction;
                    if (!(logs[i] > m_u) && !(logs[i + 1] > u1) && !(logs[i + 2] > u2) &&
                        !(logs[i + 3] > u3) && v4 >= LogCarriedFloor)
                    {
                        // The levels only fall through releases, so the last exponent is the smallest.
                        exponents[i] = u1 - m_correction;
                        exponents[i + 1] = u2 - m_correction;
                        exponents[i + 2] = u3 - m_correction;
                        exponents[i + 3] = v4;
                        m_u = u4;
                        m_v = v4;
                        m_sinceRefresh += 4;
                        i += 3;
                        continue;
                    }
                }
                // Two releases at once where no refresh falls between: u'' = u c^2 + (t c + t'), one
                // multiplication and one addition on the chain for both, within a rounding of u' c + t'.
                // The first one's exponent and both tests are the single steps'.
                if (i + 1 < m && m_sinceRefresh + 2 < Refresh)
                {
                    const double t0 = logs[i] * oneMinusC + m_correction;
                    const double t1 = logs[i + 1] * oneMinusC + m_correction;
                    const double u1 = m_u * c + t0;
                    const double u2 = m_u * c2 + (t0 * c + t1);
                    const double v1 = u1 - m_correction;
                    const double v2 = u2 - m_correction;
                    if (!(logs[i] > m_u) && !(logs[i + 1] > u1) && v1 >= LogCarriedFloor &&
                        v2 >= LogCarriedFloor)
                    {
                        exponents[i] = v1;
                        exponents[i + 1] = v2;
                        m_u = u2;
                        m_v = v2;
                        m_sinceRefresh += 2;
                        ++i;
                        continue;
                    }
                }
                if (logs[i] > m_u)
                {
                    const double before = std::exp(m_v);
                    m_level = before * attackCoefficient + x * oneMinusA;
                    m_linear = true;
                    exponents[i] = LinearMark;
                    buffer[i] = float(m_level);
                    continue;
                }
                // u c + the target's term + the correction, the last two added off the chain; v is u less
                // the correction.
                m_u = m_u * c + (logs[i] * oneMinusC + m_correction);
                m_v = m_u - m_correction;
                if (++m_sinceRefresh == Refresh)
                {
                    // The correction of the level at the last refresh takes effect; this level's waits for
                    // the next one, so that its exponential lies off the chain.
                    m_correction = m_nextCorrection;
                    m_nextCorrection = m_v > LogNeglectFloor ? 0.0 : Eps / std::exp(m_v);
                    m_u = m_v + m_correction;
                    m_sinceRefresh = 0;
                }
                exponents[i] = m_v;
                if (m_v < LogCarriedFloor)
                {
                    m_u = std::log(Eps + std::exp(m_v));
                }
                continue;
            }
            exponents[i] = m_v;
            m_u = m_v >= LogCarriedFloor ? m_v + m_correction : std::log(Eps + std::exp(m_v));
        }
        if (waiting == nullptr)
            YLogExp::ExpBelowNarrow(buffer, exponents, LinearMark, m);
    }

    // The level after the last sample.
    double Level() const { return m_linear ? m_level : std::exp(m_v); }

    // Marks a sample whose level the recursion knows as such (an attack); the exponents lie far below it.
    static constexpr double LinearMark = 1e300;

private:
    static constexpr int Refresh = 16;
    // log(CarriedFloor), a little above, so that every carried level is at or above the floor.
    static constexpr double LogCarriedFloor = -11.5129;
    // Above this exponent (a level above 0.01) the correction eps / L lies below 1e-13 and is taken as 0:
    // no exponential at the refresh, and the levels it moves stay within 1e-13 / (1 - c) (relative) of
    // the corrected ones, below 1e-7 for releases of up to 20 s at 48 kHz.
    static constexpr double LogNeglectFloor = -4.6;

    double m_level;                // the level, while m_linear
    double m_v = 0.0;              // the exponent of the level, while not m_linear
    double m_u = 0.0;              // log(eps + level), while not m_linear
    double m_correction = 0.0;     // eps over a level of the last 2 Refresh samples
    double m_nextCorrection = 0.0; // eps over the level at the last refresh, the correction of the next one
    int m_sinceRefresh = 0;
    bool m_linear = true;
};

// Shared by every release-time law but "Manual": true on every 16th call.
bool Due(State& s)
{
    if (++s.UpdateCounter < 16)
    {
        return false;
    }
    s.UpdateCounter = 0;
    return true;
}
} // namespace

// --- Processor and its curves ----------------------------------------------------------------------------

Processor::YAttackReleaseProcessor()
{
    for (YEnvelope* shape : {&CustomAttackShape, &CustomReleaseShape})
    {
        shape->minX = 0.0;
        shape->maxX = 1.0;
        shape->minY = 0.0;
        shape->maxY = 1.0;
    }
    AttackShapeComputer.Reserve(ShapeItemReserve);
    ReleaseShapeComputer.Reserve(ShapeItemReserve);
    ResetShapes();
}

void Processor::ResetShapes()
{
    for (YEnvelope* shape : {&CustomAttackShape, &CustomReleaseShape})
    {
        shape->points.Clear();
        shape->minY = 0.0;
        shape->maxY = 4.0;
        shape->AddEndPoints(1.0, 1.0);
    }
}

void Processor::StoreShapes(YStoreContext& context)
{
    struct Shape
    {
        const char* name;
        YEnvelope* shape;
    };
    for (const Shape& entry :
         {Shape{"CustomAttackShape", &CustomAttackShape}, Shape{"CustomReleaseShape", &CustomReleaseShape}})
    {
        YXmlItem* sub = nullptr;
        if (context.IsStoring())
        {
            sub = context.item->GetOrAddSubItem(entry.name);
            sub->RemoveAllSubItems(); // the points of an earlier store would be loaded too
        }
        else
        {
            sub = context.item->FindSubItem(entry.name);
        }
        if (sub != nullptr)
        {
            YStoreContext shapeContext{context.direction, sub};
            entry.shape->Store(shapeContext);
        }
    }
}

// --- Step laws ------------------------------------------------------------------------------------------

void Processor::SmoothLogarithmic(State& s, double x, double c)
{
    s.Level = std::exp(std::log(Eps + s.Level) * c + std::log(x + Eps) * (1.0 - c));
}

void Processor::SmoothSquareRoot(State& s, double x, double c)
{
    const double r = (std::sqrt(s.Level) - std::sqrt(x)) * c + std::sqrt(x);
    s.Level = r * r;
}

void Processor::SmoothLinear(State& s, double x, double c)
{
    s.Level = (s.Level - x) * c + x;
}

void Processor::SmoothSquared(State& s, double x, double c)
{
    s.Level = std::sqrt((s.Level * s.Level - x * x) * c + x * x);
}

void Processor::AttackMedium(State& s, double x, double c)
{
    LogInterpolate(s, x, std::min(1.0, (x - s.Level + 0.9) * (1.0 - c)));
}

void Processor::AttackExtreme(State& s, double x, double c)
{
    LogInterpolate(s, x, std::min(1.0, ((x - s.Level) * 4.0 + 0.9) * (1.0 - c)));
}

void Processor::ReleaseFastest(State& s, double x, double c)
{
    LogInterpolate(s, x, std::min(1.0, (s.Level - x + 0.9) * (1.0 - c)));
}

void Processor::ReleaseExtreme(State& s, double x, double c)
{
    const double w = std::max(0.9, (s.Level - x) * 2.1 + 0.7);
    LogInterpolate(s, x, std::min(1.0, w * w * (1.0 - c)));
}

void Processor::AttackCustom(State& s, double x, double c)
{
    const double d = x - s.Level;
    s.Level += CustomWeight(ShapeValue(s.Processor->AttackShapeComputer, d), c) * d;
}

void Processor::AttackCustomLogarithmic(State& s, double x, double c)
{
    const double d = x - s.Level;
    LogInterpolate(s, x, CustomWeight(ShapeValue(s.Processor->AttackShapeComputer, d), c));
}

void Processor::ReleaseCustom(State& s, double x, double c)
{
    const double d = s.Level - x;
    s.Level -= CustomWeight(ShapeValue(s.Processor->ReleaseShapeComputer, d), c) * d;
}

void Processor::ReleaseCustomLogarithmic(State& s, double x, double c)
{
    const double d = s.Level - x;
    LogInterpolate(s, x, CustomWeight(ShapeValue(s.Processor->ReleaseShapeComputer, d), c));
}

const Processor::StepFunction Processor::AttackTable[ModeCount] = {
    SmoothLogarithmic, SmoothSquareRoot, AttackMedium, SmoothLinear,
    SmoothSquared,     AttackExtreme,    AttackCustom, AttackCustomLogarithmic};
const Processor::StepFunction Processor::ReleaseTable[ModeCount] = {
    SmoothSquared,  SmoothLinear,   SmoothSquareRoot, SmoothLogarithmic,
    ReleaseFastest, ReleaseExtreme, ReleaseCustom,    ReleaseCustomLogarithmic};

// --- Release-time laws ----------------------------------------------------------------------------------

void Processor::ReleaseTimeManual(const double*, State&)
{
}

void Processor::ReleaseTimeAutomatic(const double* p, State& s)
{
    if (!Due(s))
    {
        return;
    }
    const double L = s.Level;
    s.ReleaseTime = L > p[4] ? std::min(p[3], (L - p[4]) * p[1] + s.ReleaseTime)
                             : std::max(p[2], (L - p[4]) * p[1] + s.ReleaseTime);
    s.ReleaseCoefficient = OnePole(s.ReleaseTime);
}

void Processor::ReleaseTimeAutomaticFast(const double* p, State& s)
{
    if (!Due(s))
    {
        return;
    }
    s.ReleaseTime =
        s.Level > p[4] ? std::min(p[3], s.ReleaseTime + p[1]) : std::max(p[2], s.ReleaseTime + p[0]);
    s.ReleaseCoefficient = OnePole(s.ReleaseTime);
}

void Processor::ReleaseTimeLinear1(const double* p, State& s)
{
    if (!Due(s))
    {
        return;
    }
    const double L = s.Level;
    const double v = L > p[4] ? std::sqrt((L - p[4]) * p[0]) * p[1] : 0.0;
    // With a release shorter than the attack v is negative; far above the threshold the time would
    // turn negative and the coefficient above 1, so it is floored like the other level laws.
    s.ReleaseCoefficient = OnePole(std::max(v + p[2], 0.0001) * p[5]);
}

void Processor::ReleaseTimeByLevel(const double* p, State& s)
{
    if (!Due(s))
    {
        return;
    }
    const double L = s.Level;
    const double v = L > p[4] ? std::min(L - p[4], 1.0) * p[0] : 0.0;
    s.ReleaseCoefficient = OnePole(std::max(v + p[2], 0.0001) * p[5]);
}

void Processor::ReleaseTimeByLevelNoThreshold(const double* p, State& s)
{
    if (!Due(s))
    {
        return;
    }
    s.ReleaseCoefficient = OnePole((std::min(s.Level, 1.0) * p[0] + p[2]) * p[5]);
}

Processor::Mode Processor::ParseMode(const YString& text)
{
    return Mode(ParseName(text, ModeNames, ModeCount, Fast));
}

YString Processor::GetModeName(int32_t mode)
{
    return mode >= 0 && mode < ModeCount ? YString(ModeNames[mode]) : YString();
}

int32_t YDynamicsProcessorFollower::ParseMode(const YString& text)
{
    return Processor::ParseMode(text);
}

int32_t YDynamicsProcessorFollower::ParseReleaseTimeMode(const YString& text)
{
    return ParseName(text, ReleaseTimeModeNames, ReleaseTimeModeCount, Manual);
}

YString YDynamicsProcessorFollower::GetReleaseTimeModeName(int32_t mode)
{
    return mode >= 0 && mode < ReleaseTimeModeCount ? YString(ReleaseTimeModeNames[mode]) : YString();
}

// --- Preparation and processing -------------------------------------------------------------------------

void YDynamicsProcessorFollower::Prepare(Processor& P, const YDynamicsProcessorFollower& settings)
{
    const double rate = settings.SampleRate;
    P.SampleRate = rate;
    P.AttackCoefficient = OnePole(settings.Attack * rate);
    const double A = std::max(settings.Attack, 0.001);
    const double R = settings.Release;
    const double T0 = settings.Threshold;
    double* p = P.ReleaseTimeParameters;
    p[2] = A;
    p[3] = R;
    p[4] = T0;
    p[5] = rate;

    P.RMSSamples = settings.RMSLength * rate;
    P.RMSOff = std::fabs(P.RMSSamples) < 1e-20;
    P.TrueRMS = settings.TrueRMS;
    if (!P.TrueRMS && !P.RMSOff)
    {
        P.RMSFeedback = std::exp(-1.0 / P.RMSSamples);
        P.RMSInputWeight = 1.0 - P.RMSFeedback;
    }

    const double h = settings.PeakHold * rate;
    P.HoldDecay = OnePole(h);
    const double whole = std::floor(h);
    const double length = whole + (h - whole >= 0.5 ? 1.0 : 0.0);
    P.HoldLength = std::isfinite(length) ? int32_t(std::clamp(length, 0.0, 2147483647.0)) : 0;
    P.TrueHold = settings.TrueHold && P.HoldLength > 1;

    const int32_t attackMode = settings.AttackMode >= 0 && settings.AttackMode < Processor::ModeCount
                                   ? settings.AttackMode
                                   : int32_t(Processor::Fast);
    const int32_t releaseMode = settings.ReleaseMode >= 0 && settings.ReleaseMode < Processor::ModeCount
                                    ? settings.ReleaseMode
                                    : int32_t(Processor::Fast);
    if (attackMode >= Processor::Custom)
    {
        BuildShape(P.AttackShapeComputer, P.CustomAttackShape);
    }
    if (releaseMode >= Processor::Custom)
    {
        BuildShape(P.ReleaseShapeComputer, P.CustomReleaseShape);
    }
    P.AttackStep = Processor::AttackTable[attackMode];
    P.ReleaseStep = Processor::ReleaseTable[releaseMode];

    const int32_t mode = settings.ReleaseTimeMode >= 0 && settings.ReleaseTimeMode < ReleaseTimeModeCount
                             ? settings.ReleaseTimeMode
                             : int32_t(Manual);
    P.ReleaseTimeMode = mode;
    // The level laws span the threshold to full level; a threshold at or above 1 would leave no span
    // (a division by zero or a negative root), so the span never falls below 0.001.
    const double span = 1.0 - T0 > 0.001 ? 1.0 - T0 : 0.001;
    const bool noThreshold = std::fabs(T0) < 1e-20;
    switch (mode)
    {
    case Manual:
        P.ManualReleaseCoefficient = OnePole(R * rate);
        P.ReleaseTimeStep = Processor::ReleaseTimeManual;
        break;
    case Automatic:
    case AutomaticFast:
        p[0] = -16.0 * settings.AutoReleaseSpeed;
        p[1] = 16.0 * settings.AutoReleaseSpeed;
        p[2] = A * rate;
        p[3] = R * rate;
        P.ReleaseTimeStep =
            mode == Automatic ? Processor::ReleaseTimeAutomatic : Processor::ReleaseTimeAutomaticFast;
        break;
    case Linear1:
        p[0] = 1.0 / span;
        p[1] = R - A;
        P.ReleaseTimeStep = Processor::ReleaseTimeLinear1;
        break;
    case Linear2:
        p[0] = (R - A) / span;
        P.ReleaseTimeStep =
            noThreshold ? Processor::ReleaseTimeByLevelNoThreshold : Processor::ReleaseTimeByLevel;
        break;
    default: // Opto
        p[0] = (A - R) / span;
        p[2] = R;
        P.ReleaseTimeStep =
            noThreshold ? Processor::ReleaseTimeByLevelNoThreshold : Processor::ReleaseTimeByLevel;
        break;
    }
}

void YDynamicsProcessorFollower::ResetState(ChannelState& state)
{
    state.HoldLevel = 0.0;
    state.Level = 0.0;
    state.BlockMaximum = 0.0;
    state.ReleaseCoefficient = 0.0;
    state.ReleaseTime = 0.0;
    state.UpdateCounter = 0;
}

void YDynamicsProcessorFollower::PrepareState(const Processor& P, ChannelState& state)
{
    state.UpdateCounter = 0;
    state.Processor = &P;
    if (P.TrueRMS && !P.RMSOff)
    {
        state.Average.SetLength(P.RMSSamples);
    }
    if (P.TrueHold)
    {
        state.Maximum.SetLength(double(P.HoldLength));
    }
    if (P.ReleaseTimeMode == Manual)
    {
        state.ReleaseCoefficient = P.ManualReleaseCoefficient;
    }
}

void YDynamicsProcessorFollower::Process(const Processor& P, ChannelState& s, float* buffer, int n)
{
    Run(P, s, buffer, n, nullptr);
}

bool YDynamicsProcessorFollower::ProcessWaiting(const Processor& P, ChannelState& s, float* buffer,
                                                double* exponents, int n)
{
    return Run(P, s, buffer, n, exponents);
}

void YDynamicsProcessorFollower::CompleteLevels(float* buffer, const double* exponents, int n, int first,
                                                int interval)
{
    if (first < 0)
    {
        YLogExp::ExpBelowNarrow(buffer, exponents, SeriesRelease::LinearMark, n);
        return;
    }
    CompleteEvery(buffer, exponents, n, first, interval, nullptr);
}

void YDynamicsProcessorFollower::CompleteScaledLevels(float* buffer, const double* exponents, int n,
                                                      int first, int interval, float factor)
{
    CompleteEvery(buffer, exponents, n, first, interval, &factor);
}

void YDynamicsProcessorFollower::CompleteEvery(float* buffer, const double* exponents, int n, int first,
                                               int interval, const float* factor)
{
    // The samples asked for side by side: the exponential and the scaling give a value the same bits
    // wherever it stands.
    constexpr int kChunk = 64;
    alignas(32) float levels[kChunk];
    alignas(32) double taken[kChunk];
    for (int i = first; i < n;)
    {
        const int m = std::min(kChunk, (n - i + interval - 1) / interval);
        for (int j = 0, k = i; j < m; ++j, k += interval)
        {
            levels[j] = buffer[k];
            taken[j] = exponents[k];
        }
        YLogExp::ExpBelowNarrow(levels, taken, SeriesRelease::LinearMark, m);
        if (factor != nullptr)
            YFollowerPasses::ScaledLevels(levels, *factor, m);
        for (int j = 0; j < m; ++j, i += interval)
            buffer[i] = levels[j];
    }
}

bool YDynamicsProcessorFollower::Run(const Processor& P, ChannelState& s, float* buffer, int n,
                                     double* waiting)
{
    if (n < 1)
    {
        s.BlockMaximum = 0.0;
        return false;
    }
    bool waits = false;
    // RMS and hold in the power domain.
    const bool exponentialHold = P.HoldLength >= 1 && !P.TrueHold;
    double level = s.HoldLevel;
    // Set where the RMS pass leaves the amplitudes already (and their finiteness in `finite`).
    bool amplitudes = false;
    bool finite = true;
    if (P.RMSOff)
    {
        if (exponentialHold)
        {
            for (int i = 0; i < n; ++i)
            {
                level = std::max(double(buffer[i]), level * P.HoldDecay);
                buffer[i] = float(level);
            }
        }
        else
        {
            level = buffer[n - 1];
        }
    }
    else
    {
        if (P.TrueRMS && s.Processor == &P)
        {
            // The hold's choice is made once for the block, outside the loop; the window's sum moves by one
            // difference per sample (one addition on its chain).
            if (exponentialHold)
            {
                s.Average.PushEachByDifference(buffer, n,
                                               [&](int i, double mean)
                                               {
                                                   level = std::max(std::max(0.0, mean), level * P.HoldDecay);
                                                   buffer[i] = float(level);
                                               });
            }
            else
            {
                // The means of a stretch at once (the sum carried four samples at a time), then
                // max(0, mean) as floats and their amplitudes in one pass. A usual host block is one
                // stretch: the window takes its last samples once.
                constexpr int Stretch = 256;
                alignas(32) double means[Stretch];
                for (int at = 0; at < n; at += Stretch)
                {
                    const int m = std::min(Stretch, n - at);
                    s.Average.MeansInFours(buffer + at, m, means);
                    finite = YFollowerPasses::MeanAmplitudes(buffer + at, means, m) && finite;
                    level = std::max(0.0, means[m - 1]);
                }
                amplitudes = true;
            }
        }
        else
        {
            for (int i = 0; i < n; ++i)
            {
                const double r = P.RMSFeedback * level + P.RMSInputWeight * double(buffer[i]);
                level = exponentialHold ? std::max(r, level * P.HoldDecay) : r;
                buffer[i] = float(level);
            }
        }
        level = std::max(0.0, level);
    }
    s.HoldLevel = level;

    // Amplitude domain: sqrt(max(x, 0)) + 1e-15. The block is finite when no amplitude is a NaN or beyond
    // the largest float (the hold below only repeats amplitudes).
    if (!amplitudes)
    {
        finite = YFollowerPasses::Amplitudes(buffer, n);
    }
    if (P.TrueHold && s.Processor == &P)
    {
        for (int i = 0; i < n; ++i)
        {
            buffer[i] = s.Maximum.Push(buffer[i]);
        }
    }

    // Attack and release.
    s.Level += Eps;
    const bool floor = P.MinimumLevel >= 1e-5;
    double maximum = 0.0;
    if (P.ReleaseStep == Processor::SmoothLogarithmic)
    {
        const bool linear = P.AttackStep == Processor::SmoothLinear;
        const bool manual = P.ReleaseTimeStep == Processor::ReleaseTimeManual;
        if (linear && manual && !floor && finite)
        {
            SeriesRelease release(s.Level);
            for (int at = 0; at < n; at += LogStretch)
            {
                release.Run(P.AttackCoefficient, s.ReleaseCoefficient, buffer + at,
                            std::min(LogStretch, n - at), waiting != nullptr ? waiting + at : nullptr);
            }
            s.Level = release.Level();
            waits = waiting != nullptr;
        }
        else if (linear && manual)
        {
            AttackReleaseLogarithmic<true, true>(P, s, buffer, n, floor);
        }
        else if (manual)
        {
            AttackReleaseLogarithmic<false, true>(P, s, buffer, n, floor);
        }
        else if (linear)
        {
            AttackReleaseLogarithmic<true, false>(P, s, buffer, n, floor);
        }
        else
        {
            AttackReleaseLogarithmic<false, false>(P, s, buffer, n, floor);
        }
        // Rounding to float keeps the order of the levels, so the largest output is the float of the
        // largest level; a NaN among them leaves the level NaN, and the state is reset below. Waiting
        // levels are not known yet.
        if (waits)
            maximum = -1.0;
        else
        {
            float largest = 0.0f;
            YVectorRoutines::GetMax(buffer, uint32_t(n), &largest);
            maximum = std::max(0.0, double(largest));
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            const double x = buffer[i];
            if (x > s.Level)
            {
                P.AttackStep(s, x, P.AttackCoefficient);
            }
            else
            {
                P.ReleaseStep(s, x, s.ReleaseCoefficient);
            }
            P.ReleaseTimeStep(P.ReleaseTimeParameters, s);
            if (floor && s.Level < P.MinimumLevel)
            {
                s.Level = P.MinimumLevel;
            }
            buffer[i] = float(s.Level);
            maximum = std::max(maximum, s.Level);
        }
    }
    s.BlockMaximum = float(maximum);

    // A NaN or an infinity among the power values stays in the level, the RMS state and the running sum
    // for good: the block that met it is lost, the state starts again from silence.
    if (!(std::isfinite(s.Level) && std::isfinite(s.HoldLevel) && std::isfinite(s.Average.Sum)))
    {
        ResetState(s);
        s.Average.Clear();
        s.Maximum.Clear();
        if (P.ReleaseTimeMode == Manual)
        {
            s.ReleaseCoefficient = P.ManualReleaseCoefficient;
        }
    }
    return waits;
}

// --- Storage --------------------------------------------------------------------------------------------

void YDynamicsProcessorFollower::Store(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    struct Number
    {
        const char* name;
        double* field;
    };
    const Number numbers[] = {
        {"Attack", &Attack},       {"Release", &Release},     {"AutoReleaseSpeed", &AutoReleaseSpeed},
        {"Threshold", &Threshold}, {"RMSLength", &RMSLength}, {"PeakHold", &PeakHold}};
    if (context.IsStoring())
    {
        for (const Number& number : numbers)
        {
            item.SetAttribute(number.name, *number.field);
        }
        item.SetAttributeInt("TrueRMS", TrueRMS ? 1 : 0);
        if (TrueHold)
        {
            item.SetAttributeInt("TrueHold", 1);
        }
        else
        {
            item.RemoveAttribute("TrueHold");
        }
        item.SetAttribute("ReleaseTimeMode", GetReleaseTimeModeName(ReleaseTimeMode));
        item.SetAttribute("AttackMode", Processor::GetModeName(AttackMode));
        item.SetAttribute("ReleaseMode", Processor::GetModeName(ReleaseMode));
        return;
    }
    for (const Number& number : numbers)
    {
        if (item.HasAttribute(number.name))
        {
            const double value = item.GetAttribute().ToDouble();
            if (std::isfinite(value) && value >= 0.0)
            {
                *number.field = value;
            }
        }
    }
    if (item.HasAttribute("TrueRMS"))
    {
        TrueRMS = item.GetAttribute().ToInteger() != 0;
    }
    TrueHold = item.GetAttribute("TrueHold", "0").ToInteger() != 0;
    if (item.HasAttribute("ReleaseTimeMode"))
    {
        ReleaseTimeMode = ParseReleaseTimeMode(item.GetAttribute());
    }
    if (item.HasAttribute("AttackMode"))
    {
        AttackMode = ParseMode(item.GetAttribute());
    }
    if (item.HasAttribute("ReleaseMode"))
    {
        ReleaseMode = ParseMode(item.GetAttribute());
    }
}
