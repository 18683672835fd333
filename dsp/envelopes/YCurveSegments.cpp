// Cubic Hermite, quadratic Bezier and quartic segments: set-up in global x, evaluation and block fills.
#include "dsp/envelopes/YCurveSegments.h"

#include <cmath>

namespace
{
// Writes n values of a curve at x, x + dx, ... with x advanced by addition; returns the next x.
template <class TOut, class TCurve>
inline double FillWith(const TCurve& curve, TOut* out, int n, double x, double dx)
{
    // Evaluation stays in double even for float output, and rounding happens at the store. With x
    // = 10, dx = 0.5 and n = 4 it writes at 10, 10.5, 11 and 11.5 and returns 12, so passing the
    // result to the next call continues with the same values as one long fill.
    for (int i = 0; i < n; ++i)
    {
        out[i] = TOut(curve.Evaluate(x));
        x += dx;
    }
    return x;
}
} // namespace

void CubicSegmentFromSlopes(CubicPolynomial& r, double x0, double y0, double s0, double x1, double y1,
                            double s1)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double dx2 = dx * dx;
    // In local t = x - x0 the segment is a t^3 + b t^2 + s0 t + y0.
    const double b = (3.0 * dy - (2.0 * s0 + s1) * dx) / dx2;
    // Chosen so that the cubic reaches y1 at t = dx. From (1, 0) to (3, 4) with zero slopes, b = 3
    // and a = -1.
    const double a = (dy - b * dx2 - s0 * dx) / (dx2 * dx);
    const double x0Squared = x0 * x0;
    // Expands the powers of (x - x0) so that evaluation needs no start point. The example becomes
    // -x^3 + 6x^2 - 9x + 4, which gives 0 at x = 1 and 4 at x = 3.
    r.a = a;
    r.b = b - 3.0 * a * x0;
    r.c = 3.0 * a * x0Squared + s0 - 2.0 * b * x0;
    r.d = b * x0Squared + y0 - s0 * x0 - a * x0Squared * x0;
}

void BezierSegmentFromPoints(QuadraticCurve& r, double x0, double y0, double x1, double y1, double x2,
                             double y2)
{
    const double ay = y0 - 2.0 * y1 + y2;
    const double by = 2.0 * (y1 - y0);
    const double cy = y0;
    // x(u) = ax u^2 + 2 (x1 - x0) u + x0, so ax is zero when the control point lies midway between
    // the ends in x.
    const double ax = x0 - 2.0 * x1 + x2;
    if (std::fabs(ax) < 1e-10)
    {
        // x is linear in the curve parameter: rewrite y as a polynomial in x.
        r.linear = 1;
        const double s = 1.0 / (x2 - x0);
        const double a = ay * (s * s);
        const double b = by * s;
        // D, E, A and invA keep their old values here; Evaluate does not read them while linear is
        // set.
        r.ba = a;
        r.bb = b - 2.0 * a * x0;
        r.bc = a * (x0 * x0) - b * x0 + cy;
        return;
    }
    r.linear = 0;
    r.ba = ay;
    r.bb = by;
    r.bc = cy;
    // Solves x(u) = x with the root on which x rises with u, so x0 <= x1 <= x2 must hold for u to
    // run from 0 to 1. For x = 0, 1, 4: A = 2, D = -0.5, E = 1, and x = 4 gives 3 * 0.5 - 0.5 = 1.
    r.D = (x0 - x1) / ax;
    r.E = x1 * x1 - x0 * x2;
    r.A = ax;
    r.invA = 1.0 / ax;
}

void QuarticSegmentToGlobal(FourthOrderPolynomial& k, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0;
    const double r = 1.0 / dx;
    const double dy = y1 - y0;
    const double r2 = r * r;
    // The unit coefficients are read into locals before k is overwritten, as k is both input and
    // output. A second call would map the already mapped curve again.
    const double A4 = k.k4 * dy * (r2 * r2);
    const double A3 = k.k3 * dy * (r2 * r);
    const double A2 = k.k2 * dy * r2;
    const double A1 = k.k1 * dy * r;
    const double x0Squared = x0 * x0;
    const double x0Cubed = x0Squared * x0;
    const double q0 = k.k0;
    k.k4 = A4;
    k.k3 = A3 - 4.0 * x0 * A4;
    k.k2 = A2 - 3.0 * x0 * A3 + 6.0 * x0Squared * A4;
    k.k1 = A1 - 2.0 * x0 * A2 + 3.0 * x0Squared * A3 - 4.0 * x0Cubed * A4;
    // The ends meet y0 and y1 when q(0) = 0 and q(1) = 1. For q = t^2 from (2, 1) to (4, 5) the
    // result is x^2 - 4x + 5.
    k.k0 = y0 + q0 * dy - x0 * A1 + x0Squared * A2 - x0Cubed * A3 + x0Squared * x0Squared * A4;
}

void CubicPolynomial::SetHermite(double x0, double y0, double s0, double x1, double y1, double s1)
{
    CubicSegmentFromSlopes(*this, x0, y0, s0, x1, y1, s1);
}

double CubicPolynomial::Evaluate(double x) const
{
    // x is not limited to the segment; beyond its ends the same cubic simply continues.
    const double x2 = x * x;
    return c * x + (b * x2 + a * x * x2) + d;
}

double CubicPolynomial::Fill(double* out, int count, double x, double step) const
{
    return FillWith(*this, out, count, x, step);
}

double CubicPolynomial::Fill(float* out, int count, double x, double step) const
{
    return FillWith(*this, out, count, x, step);
}

void FourthOrderPolynomial::MapUnitShape(double x0, double y0, double x1, double y1)
{
    QuarticSegmentToGlobal(*this, x0, y0, x1, y1);
}

double FourthOrderPolynomial::Evaluate(double x) const
{
    const double x2 = x * x;
    return k1 * x + (k2 * x2 + (k3 * x * x2 + k4 * x2 * x2)) + k0;
}

double FourthOrderPolynomial::Fill(double* out, int count, double x, double step) const
{
    return FillWith(*this, out, count, x, step);
}

double FourthOrderPolynomial::Fill(float* out, int count, double x, double step) const
{
    return FillWith(*this, out, count, x, step);
}

void QuadraticCurve::Set(double x0, double y0, double x1, double y1, double x2, double y2)
{
    BezierSegmentFromPoints(*this, x0, y0, x1, y1, x2, y2);
}

double QuadraticCurve::Evaluate(double x) const
{
    // A radicand made slightly negative by rounding is clamped to 0.
    const double u = linear != 0 ? x : std::sqrt(std::fmax(0.0, A * x + E)) * invA + D;
    // In the linear case u holds x itself, and the coefficients were rewritten to match, so one
    // formula serves both cases.
    return ba * (u * u) + bb * u + bc;
}

double QuadraticCurve::Fill(double* out, int count, double x, double step) const
{
    return FillWith(*this, out, count, x, step);
}

double QuadraticCurve::Fill(float* out, int count, double x, double step) const
{
    return FillWith(*this, out, count, x, step);
}

double FillCubicSegment(const CubicPolynomial& coefficients, double* out, int n, double x, double dx)
{
    return coefficients.Fill(out, n, x, dx);
}

double FillCubicSegment(const CubicPolynomial& coefficients, float* out, int n, double x, double dx)
{
    return coefficients.Fill(out, n, x, dx);
}

double FillBezierSegment(const QuadraticCurve& record, double* out, int n, double x, double dx)
{
    return record.Fill(out, n, x, dx);
}

double FillBezierSegment(const QuadraticCurve& record, float* out, int n, double x, double dx)
{
    return record.Fill(out, n, x, dx);
}

// x is in envelope units, so the coefficients must already have been through
// QuarticSegmentToGlobal.
double FillQuarticSegment(const FourthOrderPolynomial& coefficients, double* out, int n, double x, double dx)
{
    return coefficients.Fill(out, n, x, dx);
}

double FillQuarticSegment(const FourthOrderPolynomial& coefficients, float* out, int n, double x, double dx)
{
    return coefficients.Fill(out, n, x, dx);
}
