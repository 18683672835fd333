// Coefficients, values, block fills and slopes of the thirteen envelope segment shapes.
#include "dsp/YEnvelopeComputerItem.h"

#include "dsp/YEnvelope.h"
#include "dsp/YVector.h"

#include <cmath>
#include <numbers>

using Computer = YEnvelopeComputer;

namespace
{
constexpr double kPi = std::numbers::pi;

// The raw repetition count round(64 c^2) (half up), which may be 0.
double RawRepetitions(double c)
{
    // Squaring drops the sign of c, so a shape that depends on the sign has to read it separately.
    // c = 0.5 gives 16 and c = -0.25 gives 4, while c = 0.05 gives 0.16 and so 0, which the
    // callers have to handle before dividing by the count.
    return YEnvelope::RoundHalfUp(64 * c * c);
}

// trunc(v) as a 32-bit integer; values outside the range (and NaN) are pinned so the conversion is defined.
int32_t TruncToInt(double v)
{
    // The negated comparison is also true for NaN, which v != v then separates from values that
    // are merely too low.
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT32_MIN;
    if (!(v < 2147483647.0))
        return INT32_MAX;
    return int32_t(v);
}

// Writes count values of a per-sample formula at x, x + step, ... (x advanced by addition).
template <class T, class TValue>
void FillPerSample(T* out, int count, double x, double step, const TValue& value)
{
    for (int i = 0; i < count; ++i)
    {
        out[i] = T(value(x));
        x += step;
    }
}

// Run fill of the step shapes: the run from x ends at the first edge above x; each run is one vector set.
// `runOf` gives, for an x, the level there and the x of the next edge.
template <class T, class TRun>
void FillRuns(T* out, int count, double x, double step, const TRun& runOf)
{
    while (count > 0)
    {
        double edge = 0;
        const double level = runOf(x, edge);
        // Counts the samples from x up to the edge. With x = 0, edge = 1 and step = 0.3 this is
        // trunc(3.33) + 1 = 4, for 0, 0.3, 0.6 and 0.9. A sample exactly on the edge still takes
        // this run's level.
        const double length = std::trunc((edge - x) / step) + 1;
        int run = count;
        // The comparison is made in double so that a huge or infinite length is not converted to
        // int; the run then covers the rest of the block. The lower bound of 1 keeps the loop
        // moving when rounding puts the edge at or below x.
        if (length < double(count))
            run = length >= 1 ? int(length) : 1;
        YVector::Set(T(level), out, run);
        out += run;
        count -= run;
        x += run * step;
    }
}
} // namespace

double Computer::Item::GetLeftSlope(double x) const
{
    // A backward difference over 1e-10, which serves shapes that bring no derivative of their own.
    // The cubic and fourth-order shapes replace it with the exact one.
    return (GetValue(x) - GetValue(x - 1e-10)) * 1e10;
}

double Computer::Item::GetRightSlope(double x) const
{
    return (GetValue(x + 1e-10) - GetValue(x)) * 1e10;
}

// --- Constant ----------------------------------------------------------------------------------------------

void Computer::ItemConstant::Fill(double* out, int count, double, double) const
{
    YVector::Set(value, out, count);
}

void Computer::ItemConstant::Fill(float* out, int count, double, double) const
{
    YVector::Set(float(value), out, count);
}

// --- Linear ------------------------------------------------------------------------------------------------

Computer::ItemLinear::ItemLinear(double x0, double y0, double x1, double y1)
    : YEnvelopeItemCopies(x1)
{
    // x0 and x1 have to differ, as the width is a divisor. The line is kept in slope and intercept
    // form over absolute x: from (1, 2) to (3, 6) the slope is 2 and the intercept 0.
    slope = (y1 - y0) / (x1 - x0);
    intercept = y0 - slope * x0;
}

namespace
{
template <class T>
void FillLinear(const Computer::ItemLinear& item, T* out, int count, double x, double step)
{
    // Only the first value is computed from x; the rest follow by addition. The running value
    // stays in double even for float output, so the narrowing of one sample does not carry into
    // the next.
    double v = item.slope * x + item.intercept;
    const double increment = item.slope * step;
    for (int i = 0; i < count; ++i)
    {
        out[i] = T(v);
        v += increment;
    }
}
} // namespace

void Computer::ItemLinear::Fill(double* out, int count, double x, double step) const
{
    FillLinear(*this, out, count, x, step);
}

void Computer::ItemLinear::Fill(float* out, int count, double x, double step) const
{
    FillLinear(*this, out, count, x, step);
}

// --- Quadratic ---------------------------------------------------------------------------------------------

Computer::ItemQuadratic::ItemQuadratic(double x0, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // g is the slope at x0, the chord's slope scaled by 1 - c. qa is then whatever makes the curve
    // pass through (x1, y1), and qb and qc expand the form around x0 into powers of absolute x.
    // From (0, 0) to (1, 1) with c = 0.5, g and qa are both 0.5 and the slope at the end is 1.5; c
    // = 0 gives the straight line.
    const double g = (dy / dx) * (1 - c);
    qa = (dy - g * dx) / (dx * dx);
    qb = g - 2 * qa * x0;
    qc = qa * x0 * x0 - g * x0 + y0;
}

void Computer::ItemQuadratic::Fill(double* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

void Computer::ItemQuadratic::Fill(float* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

// --- Cubic -------------------------------------------------------------------------------------------------

Computer::ItemCubic::ItemCubic(double x0, double y0, double s0, double x1, double y1, double s1)
    : YEnvelopeItemCopies(x1)
{
    cubic.SetHermite(x0, y0, s0, x1, y1, s1);
}

void Computer::ItemCubic::Fill(double* out, int count, double x, double step) const
{
    cubic.Fill(out, count, x, step);
}

void Computer::ItemCubic::Fill(float* out, int count, double x, double step) const
{
    cubic.Fill(out, count, x, step);
}

double Computer::ItemCubic::GetLeftSlope(double x) const
{
    // Derivative of a x^3 + b x^2 + c x + d, whose coefficients apply to absolute x, so no offset
    // is subtracted first.
    return 3 * cubic.a * x * x + 2 * cubic.b * x + cubic.c;
}

// --- Fourth order ------------------------------------------------------------------------------------------

FourthOrderPolynomial Computer::ItemFourthOrder::MakeQuartic(double x0, double y0, double x1, double y1,
                                                             double c)
{
    FourthOrderPolynomial q;
    // The shape is first built on the unit square, from (0, 0) to (1, 1). A positive c gives c t^4
    // + (1 - c) t, so c = 0.5 yields 0.28125 at t = 0.5. The other branch yields 0.71875 there for
    // c = -0.5, the same distance above the diagonal. In both branches the coefficients add up to
    // 1, which keeps the end point in place, and c = 0 leaves the straight line.
    q.k4 = c;
    if (c > 0)
    {
        q.k1 = 1 - c;
    }
    else
    {
        // The first form mirrored through the segment's centre.
        q.k3 = -4 * c;
        q.k2 = 6 * c;
        q.k1 = 1 - 3 * c;
    }
    // This has to come last: it turns the unit-square coefficients into ones for the real segment,
    // and GetLeftSlope relies on them applying to absolute x.
    q.MapUnitShape(x0, y0, x1, y1);
    return q;
}

Computer::ItemFourthOrder::ItemFourthOrder(double x0, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
    , quartic(MakeQuartic(x0, y0, x1, y1, c))
{
}

void Computer::ItemFourthOrder::Fill(double* out, int count, double x, double step) const
{
    quartic.Fill(out, count, x, step);
}

void Computer::ItemFourthOrder::Fill(float* out, int count, double x, double step) const
{
    quartic.Fill(out, count, x, step);
}

double Computer::ItemFourthOrder::GetLeftSlope(double x) const
{
    const FourthOrderPolynomial& q = quartic;
    // The derivative 4 k4 x^3 + 3 k3 x^2 + 2 k2 x + k1, evaluated by nested multiplication.
    return ((4 * q.k4 * x + 3 * q.k3) * x + 2 * q.k2) * x + q.k1;
}

// --- Double ------------------------------------------------------------------------------------------------

Computer::ItemDouble::ItemDouble(double x0, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    // Two quartics meet at the segment's centre, the second with the opposite curvature. This
    // makes their slopes agree there: with c = 0.5 the first runs from 0.5 to 2.5 times the
    // chord's slope and the second from 2.5 back to 0.5, giving an S shape without a kink.
    const double mx = (x0 + x1) / 2;
    const double my = (y0 + y1) / 2;
    first = ItemFourthOrder::MakeQuartic(x0, y0, mx, my, c);
    second = ItemFourthOrder::MakeQuartic(mx, my, x1, y1, -c);
    middleX = mx;
}

namespace
{
template <class T>
void FillDouble(const Computer::ItemDouble& item, T* out, int count, double x, double step)
{
    if (count <= 0)
        return;
    int head = 0;
    // When x is already at or past the middle, head stays 0 and the second half supplies the whole
    // block.
    if (item.middleX > x)
    {
        // Number of samples up to the middle: middleX = 10, x = 8.5 and step = 1 give 2, for 8.5
        // and 9.5, and the second half starts at 10.5. A sample exactly on the middle goes to the
        // first half, which is harmless because both halves pass through that point. The count is
        // compared as a double before it is converted.
        const double k = std::trunc((item.middleX - x) / step) + 1;
        head = k < double(count) ? int(k) : count;
        item.first.Fill(out, head, x, step);
    }
    item.second.Fill(out + head, count - head, x + head * step, step);
}
} // namespace

void Computer::ItemDouble::Fill(double* out, int count, double x, double step) const
{
    FillDouble(*this, out, count, x, step);
}

void Computer::ItemDouble::Fill(float* out, int count, double x, double step) const
{
    FillDouble(*this, out, count, x, step);
}

// --- Bezier ------------------------------------------------------------------------------------------------

Computer::ItemBezier::ItemBezier(double x0, double y0, double controlX, double controlY, double x1, double y1)
    : YEnvelopeItemCopies(x1)
{
    curve.Set(x0, y0, controlX, controlY, x1, y1);
}

void Computer::ItemBezier::Fill(double* out, int count, double x, double step) const
{
    curve.Fill(out, count, x, step);
}

void Computer::ItemBezier::Fill(float* out, int count, double x, double step) const
{
    curve.Fill(out, count, x, step);
}

// --- Exponential -------------------------------------------------------------------------------------------

Computer::ItemExponencial::ItemExponencial(double x0, double y0_, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    minusX0 = -x0;
    invDx = 1 / (x1 - x0);
    y0 = y0_;
    dy = y1 - y0_;
    // The exponent is always positive, so its inverse exists. c = 0 gives k = 1 and a straight
    // line; a positive c bends the curve below the chord and a negative one above it, for a rising
    // segment. With k = 2, t = 0.6 gives 1 - sqrt(1 - 0.36) = 0.2 of the way.
    k = std::exp(3 * c);
    invK = 1 / k;
}

double Computer::ItemExponencial::GetValue(double x) const
{
    // Below the segment's start t would be negative and pow undefined: the start value holds there.
    const double t = std::fmax(0.0, (x + minusX0) * invDx);
    // Past the segment's end t exceeds 1 and the inner difference turns negative. Clamping it to 0
    // keeps the outer pow defined and holds the end value y0 + dy.
    return y0 + dy * (1 - std::pow(std::fmax(0.0, 1 - std::pow(t, k)), invK));
}

void Computer::ItemExponencial::Fill(double* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

void Computer::ItemExponencial::Fill(float* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

// --- Sines, triangles, saw ---------------------------------------------------------------------------------

namespace
{
// The levels of the periodic waves: (y0, y1) when c >= -1e-20, else swapped.
void WaveLevels(double y0, double y1, double c, double& lo, double& hi)
{
    // The small tolerance lets a zero, or a negative value that is only rounding noise, keep the
    // normal order of the levels.
    if (c + 1e-20 >= 0)
    {
        lo = y0;
        hi = y1;
    }
    else
    {
        lo = y1;
        hi = y0;
    }
}
} // namespace

Computer::ItemSines::ItemSines(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    double lo = 0;
    double hi = 0;
    WaveLevels(y0, y1, c, lo, hi);
    const double n = RawRepetitions(c);
    const double dx = x1 - x0_;
    x0 = x0_;
    mid = lo + (hi - lo) * 0.5;
    h = (hi - lo) * 0.5;
    // The segment spans 2n - 1 half periods, an odd number, so the wave starts at lo and ends at
    // hi. c = 0.25 gives n = 4 and 7 half periods. A count of 0 is treated like 1: a single half
    // period.
    w = n > 0 ? (2 * kPi * n - kPi) / dx : kPi / dx;
}

double Computer::ItemSines::GetValue(double x) const
{
    // The shift by a quarter period puts the sine at -1 for x = x0, which is the level mid - h =
    // lo.
    return mid + h * std::sin(w * (x - x0) - kPi / 2);
}

void Computer::ItemSines::Fill(double* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

void Computer::ItemSines::Fill(float* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

Computer::ItemTriangles::ItemTriangles(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    double hi = 0;
    WaveLevels(y0, y1, c, lo, hi);
    const double n = RawRepetitions(c);
    x0 = x0_;
    height = hi - lo;
    // Counts half waves as the sines do, 2n - 1 of them, so the phase in GetValue grows by 1 for
    // each rise or fall.
    f = n > 0 ? (2 * n - 1) / (x1 - x0_) : 1 / (x1 - x0_);
}

double Computer::ItemTriangles::GetValue(double x) const
{
    // The phase repeats every 2 units: 0 gives lo, 1 gives hi, and 1.5 is halfway down again.
    return lo + height * (1 - std::fabs(std::fmod(f * (x - x0), 2.0) - 1));
}

void Computer::ItemTriangles::Fill(double* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

void Computer::ItemTriangles::Fill(float* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

Computer::ItemSaw::ItemSaw(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    double hi = 0;
    WaveLevels(y0, y1, c, lo, hi);
    const double n = RawRepetitions(c);
    x0 = x0_;
    height = hi - lo;
    // Counts whole ramps, not half waves, so n = 4 gives four rises across the segment; a count of
    // 0 gives one.
    f = n > 0 ? n / (x1 - x0_) : 1 / (x1 - x0_);
}

double Computer::ItemSaw::GetValue(double x) const
{
    double u = f * (x - x0);
    // The strict comparison leaves u = 1 at full height, so a single ramp reaches its upper level
    // at the segment's end. Beyond that only the fraction counts: 2.25 becomes 0.25, and 2 becomes
    // 0.
    if (u > 1)
        u -= std::trunc(u);
    return lo + height * u;
}

void Computer::ItemSaw::Fill(double* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

void Computer::ItemSaw::Fill(float* out, int count, double x, double step) const
{
    FillPerSample(out, count, x, step, [this](double v) { return GetValue(v); });
}

// --- Pulses ------------------------------------------------------------------------------------------------

Computer::ItemPulses::ItemPulses(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    // Opposite sense to the waves: a positive curvature starts with y1.
    if (c - 1e-20 > 0)
    {
        level0 = y1;
        level1 = y0;
    }
    else
    {
        level0 = y0;
        level1 = y1;
    }
    const double n = RawRepetitions(c);
    x0 = x0_;
    // p is the width of one pulse, half a period. A segment 8 wide with c = 0.25 has n = 4 and so
    // 8 pulses of width 1; a count of 0 splits the segment into two halves, just as 1 does.
    p = n > 0 ? (x1 - x0_) / (2 * n) : (x1 - x0_) / 2;
    invP = 1 / p;
}

double Computer::ItemPulses::GetValue(double x) const
{
    // The parity of the pulse number picks the level: even numbers give level0, odd ones level1.
    return (TruncToInt((x - x0) * invP) & 1) == 0 ? level0 : level1;
}

namespace
{
template <class T>
void FillPulses(const Computer::ItemPulses& item, T* out, int count, double x, double step)
{
    FillRuns(out, count, x, step,
             [&item](double at, double& edge)
             {
                 const int32_t k = TruncToInt((at - item.x0) * item.invP);
                 // The edge is worked out from the pulse number, not from the previous edge, so
                 // errors do not build up along the block. k is widened before the addition
                 // because TruncToInt may return INT32_MAX, where an integer + 1 would overflow.
                 edge = (double(k) + 1) * item.p + item.x0;
                 return (k & 1) == 0 ? item.level0 : item.level1;
             });
}
} // namespace

void Computer::ItemPulses::Fill(double* out, int count, double x, double step) const
{
    FillPulses(*this, out, count, x, step);
}

void Computer::ItemPulses::Fill(float* out, int count, double x, double step) const
{
    FillPulses(*this, out, count, x, step);
}

// --- Stairs ------------------------------------------------------------------------------------------------

Computer::ItemStairs::ItemStairs(double x0_, double y0_, double x1, double y1, double c)
    : YEnvelopeItemCopies(x1)
{
    const double raw = RawRepetitions(c);
    // At least one step is kept, since n divides both the width and the rise. The sign of c has no
    // effect on stairs.
    const double n = raw > 0 ? raw : 1;
    x0 = x0_;
    y0 = y0_;
    p = (x1 - x0_) / n;
    invP = 1 / p;
    // The first tread lies at y0 and the last one a step below y1. From 0 to 1 with n = 4 the
    // treads are 0, 0.25, 0.5 and 0.75.
    s = (y1 - y0_) / n;
}

double Computer::ItemStairs::GetValue(double x) const
{
    return y0 + double(TruncToInt((x - x0) * invP)) * s;
}

namespace
{
template <class T>
void FillStairs(const Computer::ItemStairs& item, T* out, int count, double x, double step)
{
    FillRuns(out, count, x, step,
             [&item](double at, double& edge)
             {
                 // Has to use the same step number as GetValue, so that a block fill and a single
                 // lookup agree inside a tread.
                 const int32_t k = TruncToInt((at - item.x0) * item.invP);
                 edge = (double(k) + 1) * item.p + item.x0;
                 return item.y0 + double(k) * item.s;
             });
}
} // namespace

void Computer::ItemStairs::Fill(double* out, int count, double x, double step) const
{
    FillStairs(*this, out, count, x, step);
}

void Computer::ItemStairs::Fill(float* out, int count, double x, double step) const
{
    FillStairs(*this, out, count, x, step);
}
