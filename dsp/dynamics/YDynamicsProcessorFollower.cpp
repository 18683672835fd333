// YDynamicsProcessorFollower: the processor and its curves, the step and release-time laws, preparation,
// the channel state and the block processing. Settings storage and the mode names have a source of their
// own (YDynamicsProcessorFollowerStore.cpp), the block loop's logarithmic release forms a detail header.
#include "dsp/dynamics/YDynamicsProcessorFollower.h"

#include "core/YException.h"
#include "dsp/dynamics/YFollowerPasses.h"
#include "dsp/dynamics/detail/YDynamicsProcessorFollowerDetail.h"
#include "dsp/dynamics/detail/YFollowerLogarithmicRelease.h"
#include "dsp/vector/YLogExp.h"
#include "dsp/vector/YVectorRoutines.h"

#include <algorithm>
#include <cmath>

using namespace YDynamicsProcessorFollowerDetail;

namespace
{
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

// --- Preparation, state and processing ------------------------------------------------------------------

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
    // The exponential and the scaling give a value the same bits wherever it stands.
    YLogExp::ExpBelowNarrowEvery(buffer, exponents, SeriesRelease::LinearMark, n, first, interval);
    if (factor != nullptr)
        YFollowerPasses::ScaledLevelsEvery(buffer, *factor, n, first, interval);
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
