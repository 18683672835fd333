// The block loop's forms of the follower's logarithmic release: the direct loop of every attack and
// release-time law, and the series form of the linear attack with the fixed release coefficient. In an
// anonymous namespace: the follower's source alone includes them, and inlines them into its block loop.
#pragma once

#include "dsp/dynamics/YDynamicsProcessorFollower.h"
#include "dsp/dynamics/detail/YDynamicsProcessorFollowerDetail.h"
#include "dsp/vector/YLogExp.h"

#include <cmath>

namespace
{
using namespace YDynamicsProcessorFollowerDetail;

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
} // namespace
