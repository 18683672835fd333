// Coefficients, values, block fills and slopes of the thirteen envelope segment shapes.
#include "dsp/envelopes/YEnvelopeComputerItem.h"

#include "dsp/envelopes/YEnvelope.h"
#include "dsp/vector/YVector.h"

#include <cmath>
#include <numbers>

using Computer = YEnvelopeComputer;

namespace
{
constexpr double kPi = std::numbers::pi;

// The raw repetition count round(64 c^2) (half up), which may be 0.
double RawRepetitions(double c)
{
    // The square makes the count independent of the sign of c: 0.25 and -0.25 both give 64 *
    // 0.0625 = 4, and 1 gives 64. A small c such as 0.05 gives 0.16, rounded to 0, which each
    // caller must handle before it divides by the count.
    return YEnvelope::RoundHalfUp(64 * c * c);
}

// trunc(v) as a 32-bit integer; values outside the range (and NaN) are pinned so the conversion is defined.
int32_t TruncToInt(double v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, enters this
    // branch as well and becomes 0.
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT32_MIN;
    if (!(v < 2147483647.0))
        return INT32_MAX;
    return int32_t(v);
}

// Run fill of the step shapes: the run from x ends at the first edge above x; each run is one vector set.
// `runOf` gives, for an x, the level there and the x of the next edge.
template <class T, class TRun>
void FillRuns(T* out, int count, double x, double step, const TRun& runOf)
{
    // Each pass asks runOf for one level and writes it up to and including the edge. With x = 0,
    // step = 0.25 and an edge at 1, length is 4 + 1 = 5, so the sample at 1 still gets this level
    // and the next run starts at 1.25.
    while (count > 0)
    {
        double edge = 0;
        const double level = runOf(x, edge);
        const double length = std::trunc((edge - x) / step) + 1;
        int run = count;
        // The comparison is made in double before the conversion, because a distant edge or a tiny
        // step can give a length that does not fit an int. Rounding can also put the edge slightly
        // below x; the minimum run of 1 then keeps the loop advancing.
        if (length < double(count))
            run = length >= 1 ? int(length) : 1;
        YVector::Set(T(level), out, run);
        out += run;
        count -= run;
        x += run * step;
    }
}
} // namespace

// GetValue is virtual, so this works for each shape that has no closed derivative of its own. Both
// samples lie at or before x, which keeps a kink at x out of the result.
double Computer::Item::GetLeftSlope(double x) const
{
    return (GetValue(x) - GetValue(x - 1e-10)) * 1e10;
}

double Computer::Item::GetRightSlope(double x) const
{
    return (GetValue(x + 1e-10) - GetValue(x)) * 1e10;
}

// --- Shared fills ------------------------------------------------------------------------------------------

template <class TItem>
void YEnvelopeItemBase<TItem>::Fill(double* out, int count, double x, double step) const
{
    // The cast makes name lookup start in the item class: an item that declares its own FillValues
    // hides the base template, and one that does not falls back to the loop below. A template
    // cannot be virtual, hence this route from the two virtual fills.
    static_cast<const TItem&>(*this).FillValues(out, count, x, step);
}

template <class TItem>
void YEnvelopeItemBase<TItem>::Fill(float* out, int count, double x, double step) const
{
    static_cast<const TItem&>(*this).FillValues(out, count, x, step);
}

template <class TItem>
template <class T>
void YEnvelopeItemBase<TItem>::FillValues(T* out, int count, double x, double step) const
{
    const TItem& item = static_cast<const TItem&>(*this);
    for (int i = 0; i < count; ++i)
    {
        // The item classes are final, so this call through the concrete type can be bound directly
        // instead of through the virtual table for every sample.
        out[i] = T(item.GetValue(x));
        x += step;
    }
}

// --- Constant ----------------------------------------------------------------------------------------------

template <class T>
void Computer::ItemConstant::FillValues(T* out, int count, double, double) const
{
    YVector::Set(T(value), out, count);
}

// --- Linear ------------------------------------------------------------------------------------------------

Computer::ItemLinear::ItemLinear(double x0, double y0, double x1, double y1)
    : YEnvelopeItemBase(x1)
{
    // Needs x1 > x0, since the width is the divisor. For (1, 2) to (3, 6) the slope is 4 / 2 = 2
    // and the intercept 2 - 2 * 1 = 0.
    slope = (y1 - y0) / (x1 - x0);
    intercept = y0 - slope * x0;
}

template <class T>
void Computer::ItemLinear::FillValues(T* out, int count, double x, double step) const
{
    // One multiplication sets the start value and each later sample costs one addition. The sum
    // stays in double even for float output, so rounding to float does not accumulate.
    double v = slope * x + intercept;
    const double increment = slope * step;
    for (int i = 0; i < count; ++i)
    {
        out[i] = T(v);
        v += increment;
    }
}

// --- Quadratic ---------------------------------------------------------------------------------------------

Computer::ItemQuadratic::ItemQuadratic(double x0, double y0, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // g is the slope at x0. The curve is y0 + g (x - x0) + qa (x - x0)^2, and qb and qc come from
    // multiplying that out. For (1, 0) to (3, 4) with c = 0.5: g = 1, qa = (4 - 2) / 4 = 0.5, qb =
    // 0, qc = -0.5, which gives 0 at x = 1 and 4 at x = 3.
    const double g = (dy / dx) * (1 - c);
    qa = (dy - g * dx) / (dx * dx);
    qb = g - 2 * qa * x0;
    qc = qa * x0 * x0 - g * x0 + y0;
}

// --- Cubic -------------------------------------------------------------------------------------------------

Computer::ItemCubic::ItemCubic(double x0, double y0, double s0, double x1, double y1, double s1)
    : YEnvelopeItemBase(x1)
{
    cubic.SetHermite(x0, y0, s0, x1, y1, s1);
}

template <class T>
void Computer::ItemCubic::FillValues(T* out, int count, double x, double step) const
{
    cubic.Fill(out, count, x, step);
}

// The derivative of the cubic. It is continuous, so the right slope returns this same value.
double Computer::ItemCubic::GetLeftSlope(double x) const
{
    return 3 * cubic.a * x * x + 2 * cubic.b * x + cubic.c;
}

// --- Fourth order ------------------------------------------------------------------------------------------

FourthOrderPolynomial Computer::ItemFourthOrder::MakeQuartic(double x0, double y0, double x1, double y1,
                                                             double c)
{
    FourthOrderPolynomial q;
    // The coefficients are first set for t in 0..1. In both branches they add up to 1, so the
    // shape ends exactly at the end point: c = -0.5 gives -0.5 + 2 - 3 + 2.5 = 1. A c of 0 takes
    // the second branch and leaves the straight line q = t.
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
    // Turns the polynomial in t into one in the envelope's x and y; it must come after all
    // coefficients are set.
    q.MapUnitShape(x0, y0, x1, y1);
    return q;
}

Computer::ItemFourthOrder::ItemFourthOrder(double x0, double y0, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
    , quartic(MakeQuartic(x0, y0, x1, y1, c))
{
}

template <class T>
void Computer::ItemFourthOrder::FillValues(T* out, int count, double x, double step) const
{
    quartic.Fill(out, count, x, step);
}

// The derivative of the quartic in nested form; the right slope uses it too.
double Computer::ItemFourthOrder::GetLeftSlope(double x) const
{
    const FourthOrderPolynomial& q = quartic;
    return ((4 * q.k4 * x + 3 * q.k3) * x + 2 * q.k2) * x + q.k1;
}

// --- Double ------------------------------------------------------------------------------------------------

Computer::ItemDouble::ItemDouble(double x0, double y0, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
{
    const double mx = (x0 + x1) / 2;
    const double my = (y0 + y1) / 2;
    // The opposite curvatures make the halves meet without a kink. With c = 0.5 the first half
    // ends with unit slope 4 * 0.5 + 0.5 = 2.5 and the second starts with 1 + 3 * 0.5 = 2.5, and
    // both halves have the same width and height.
    first = ItemFourthOrder::MakeQuartic(x0, y0, mx, my, c);
    second = ItemFourthOrder::MakeQuartic(mx, my, x1, y1, -c);
    middleX = mx;
}

template <class T>
void Computer::ItemDouble::FillValues(T* out, int count, double x, double step) const
{
    // A negative count would otherwise become a negative head and move the output pointer
    // backwards.
    if (count <= 0)
        return;
    int head = 0;
    if (middleX > x)
    {
        // With middleX = 1, x = 0.5 and step = 0.25 this is 2 + 1 = 3 samples: 0.5, 0.75 and 1. It
        // stays in double until it is known to be below count, so a large quotient is not
        // converted to int.
        const double k = std::trunc((middleX - x) / step) + 1;
        head = k < double(count) ? int(k) : count;
        first.Fill(out, head, x, step);
    }
    second.Fill(out + head, count - head, x + head * step, step);
}

// --- Bezier ------------------------------------------------------------------------------------------------

Computer::ItemBezier::ItemBezier(double x0, double y0, double controlX, double controlY, double x1, double y1)
    : YEnvelopeItemBase(x1)
{
    curve.Set(x0, y0, controlX, controlY, x1, y1);
}

template <class T>
void Computer::ItemBezier::FillValues(T* out, int count, double x, double step) const
{
    curve.Fill(out, count, x, step);
}

// --- Exponential -------------------------------------------------------------------------------------------

Computer::ItemExponencial::ItemExponencial(double x0, double y0_, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
{
    minusX0 = -x0;
    invDx = 1 / (x1 - x0);
    y0 = y0_;
    dy = y1 - y0_;
    // c = 0 gives k = 1, a straight line; a positive c gives k > 1, a curve that starts flat and
    // rises late; a negative c gives the reverse.
    k = std::exp(3 * c);
    invK = 1 / k;
}

double Computer::ItemExponencial::GetValue(double x) const
{
    // Below the segment's start t would be negative and pow undefined: the start value holds there.
    const double t = std::fmax(0.0, (x + minusX0) * invDx);
    // Past the end t^k exceeds 1, and a negative base with a fractional exponent would give NaN;
    // the inner maximum holds the end value there instead. With k = 2 and t = 0.6 the factor is 1
    // - sqrt(1 - 0.36) = 0.2.
    return y0 + dy * (1 - std::pow(std::fmax(0.0, 1 - std::pow(t, k)), invK));
}

// --- Sines, triangles, saw ---------------------------------------------------------------------------------

namespace
{
// The levels of the periodic waves: (y0, y1) when c >= -1e-20, else swapped.
void WaveLevels(double y0, double y1, double c, double& lo, double& hi)
{
    // The small tolerance keeps a c that is negative only through rounding on the unswapped side.
    // When swapped, the wave starts from y1 and runs towards y0.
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
    : YEnvelopeItemBase(x1)
{
    double lo = 0;
    double hi = 0;
    WaveLevels(y0, y1, c, lo, hi);
    const double n = RawRepetitions(c);
    const double dx = x1 - x0_;
    x0 = x0_;
    mid = lo + (hi - lo) * 0.5;
    h = (hi - lo) * 0.5;
    // An odd number of half waves, 2n - 1, is what brings the sine from lo at x0 to hi at x1. With
    // c = 0.25, n is 4 and w = 7 pi / dx.
    w = n > 0 ? (2 * kPi * n - kPi) / dx : kPi / dx;
}

double Computer::ItemSines::GetValue(double x) const
{
    return mid + h * std::sin(w * (x - x0) - kPi / 2);
}

Computer::ItemTriangles::ItemTriangles(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
{
    double hi = 0;
    WaveLevels(y0, y1, c, lo, hi);
    const double n = RawRepetitions(c);
    x0 = x0_;
    height = hi - lo;
    // A count of 0 needs its own case: (2 * 0 - 1) would make f negative and the wave would run
    // below lo.
    f = n > 0 ? (2 * n - 1) / (x1 - x0_) : 1 / (x1 - x0_);
}

double Computer::ItemTriangles::GetValue(double x) const
{
    // The remainder 0 gives lo, 1 gives hi and 1.5 gives half height on the way down. At x1 the
    // product is the odd number 2n - 1, so its remainder is 1 and the wave ends at hi.
    return lo + height * (1 - std::fabs(std::fmod(f * (x - x0), 2.0) - 1));
}

Computer::ItemSaw::ItemSaw(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
{
    double hi = 0;
    WaveLevels(y0, y1, c, lo, hi);
    const double n = RawRepetitions(c);
    x0 = x0_;
    height = hi - lo;
    // Without this case a count of 0 would make f 0 and the whole segment flat at lo.
    f = n > 0 ? n / (x1 - x0_) : 1 / (x1 - x0_);
}

double Computer::ItemSaw::GetValue(double x) const
{
    double u = f * (x - x0);
    // A u of exactly 1 is kept, so the first tooth reaches hi; 2.25 becomes 0.25, and 2 drops to
    // lo.
    if (u > 1)
        u -= std::trunc(u);
    return lo + height * u;
}

// --- Pulses ------------------------------------------------------------------------------------------------

Computer::ItemPulses::ItemPulses(double x0_, double y0, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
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
    // Each period holds two pulses, so the segment has 2n of them and its last one is level1. With
    // dx = 8 and n = 4, p is 1, and x - x0 = 2.5 falls in pulse 2, which is even and takes level0.
    p = n > 0 ? (x1 - x0_) / (2 * n) : (x1 - x0_) / 2;
    invP = 1 / p;
}

double Computer::ItemPulses::GetValue(double x) const
{
    return (TruncToInt((x - x0) * invP) & 1) == 0 ? level0 : level1;
}

template <class T>
void Computer::ItemPulses::FillValues(T* out, int count, double x, double step) const
{
    FillRuns(out, count, x, step,
             [this](double at, double& edge)
             {
                 const int32_t k = TruncToInt((at - x0) * invP);
                 // The addition is done in double because k may be pinned at INT32_MAX, where an
                 // integer increment would overflow. Computing each edge from its index also keeps
                 // rounding from building up over the runs.
                 edge = (double(k) + 1) * p + x0;
                 return (k & 1) == 0 ? level0 : level1;
             });
}

// --- Stairs ------------------------------------------------------------------------------------------------

Computer::ItemStairs::ItemStairs(double x0_, double y0_, double x1, double y1, double c)
    : YEnvelopeItemBase(x1)
{
    const double raw = RawRepetitions(c);
    // With one stair the level stays at y0 over the whole segment. For (0, 0) to (4, 8) and n = 4,
    // p is 1 and s is 2, so the levels are 0, 2, 4 and 6.
    const double n = raw > 0 ? raw : 1;
    x0 = x0_;
    y0 = y0_;
    p = (x1 - x0_) / n;
    invP = 1 / p;
    s = (y1 - y0_) / n;
}

double Computer::ItemStairs::GetValue(double x) const
{
    return y0 + double(TruncToInt((x - x0) * invP)) * s;
}

template <class T>
void Computer::ItemStairs::FillValues(T* out, int count, double x, double step) const
{
    FillRuns(out, count, x, step,
             [this](double at, double& edge)
             {
                 const int32_t k = TruncToInt((at - x0) * invP);
                 edge = (double(k) + 1) * p + x0;
                 // The same formula as GetValue, so a run differs from single evaluation just at
                 // samples that fall on an edge, which keep the lower step index here.
                 return y0 + double(k) * s;
             });
}

// --- Instantiations of the shared parts --------------------------------------------------------------------

template class YEnvelopeItemBase<Computer::ItemConstant>;
// The fills are defined in this source file, so other units can link to them only through these
// explicit instantiations. A new item class needs its own line here.
template class YEnvelopeItemBase<Computer::ItemLinear>;
template class YEnvelopeItemBase<Computer::ItemQuadratic>;
template class YEnvelopeItemBase<Computer::ItemCubic>;
template class YEnvelopeItemBase<Computer::ItemFourthOrder>;
template class YEnvelopeItemBase<Computer::ItemDouble>;
template class YEnvelopeItemBase<Computer::ItemBezier>;
template class YEnvelopeItemBase<Computer::ItemExponencial>;
template class YEnvelopeItemBase<Computer::ItemSines>;
template class YEnvelopeItemBase<Computer::ItemTriangles>;
template class YEnvelopeItemBase<Computer::ItemSaw>;
template class YEnvelopeItemBase<Computer::ItemPulses>;
template class YEnvelopeItemBase<Computer::ItemStairs>;
