// Coefficient maths of the cubic Hermite, quadratic Bezier and quartic curve segments, and their fills.
#pragma once

#include <cstdint>

// y(x) = a x^3 + b x^2 + c x + d in the envelope's own x.
struct CubicPolynomial
{
    double a = 0, b = 0, c = 0, d = 0;

    // The cubic through (x0, y0) and (x1, y1) with slopes s0 and s1 there (CubicSegmentFromSlopes).
    void SetHermite(double x0, double y0, double s0, double x1, double y1, double s1);
    // y(x), evaluated as c x + (b x^2 + a x x^2) + d.
    double Evaluate(double x) const;
    // Writes count values at x, x + step, ... (x advanced by addition); returns the next x.
    double Fill(double* out, int count, double x, double step) const;
    double Fill(float* out, int count, double x, double step) const;
};

// y(x) = k4 x^4 + k3 x^3 + k2 x^2 + k1 x + k0.
struct FourthOrderPolynomial
{
    double k4 = 0, k3 = 0, k2 = 0, k1 = 0, k0 = 0;

    // Takes the coefficients as a unit shape q(t) on 0..1 and replaces them by those of
    // y0 + (y1 - y0) q((x - x0) / (x1 - x0)) (QuarticSegmentToGlobal).
    void MapUnitShape(double x0, double y0, double x1, double y1);
    // y(x), evaluated as k1 x + (k2 x^2 + (k3 x x^2 + k4 x^2 x^2)) + k0.
    double Evaluate(double x) const;
    double Fill(double* out, int count, double x, double step) const;
    double Fill(float* out, int count, double x, double step) const;
};

// A quadratic Bezier segment y(u) = ba u^2 + bb u + bc, u in 0..1, solved for x. When x is linear in u
// (linear != 0) ba, bb, bc are coefficients in x; otherwise u = D + sqrt(max(0, A x + E)) x invA.
struct QuadraticCurve
{
    double ba = 0, bb = 0, bc = 0;
    int32_t linear = 0;
    double D = 0, E = 0, A = 0, invA = 0;

    // The segment from (x0, y0) to (x2, y2) with control point (x1, y1) (BezierSegmentFromPoints).
    void Set(double x0, double y0, double x1, double y1, double x2, double y2);
    double Evaluate(double x) const;
    double Fill(double* out, int count, double x, double step) const;
    double Fill(float* out, int count, double x, double step) const;
};

// The curve maths under the names the envelope and generator code uses. A segment of zero width
// divides by zero (callers never make one); nothing throws; fills allocate nothing and return x + n dx
// (x itself when n < 1).
void CubicSegmentFromSlopes(CubicPolynomial& coefficients, double x0, double y0, double s0, double x1,
                            double y1, double s1);
void BezierSegmentFromPoints(QuadraticCurve& record, double x0, double y0, double x1, double y1, double x2,
                             double y2);
void QuarticSegmentToGlobal(FourthOrderPolynomial& coefficients, double x0, double y0, double x1, double y1);
double FillCubicSegment(const CubicPolynomial& coefficients, double* out, int n, double x, double dx);
double FillCubicSegment(const CubicPolynomial& coefficients, float* out, int n, double x, double dx);
double FillBezierSegment(const QuadraticCurve& record, double* out, int n, double x, double dx);
double FillBezierSegment(const QuadraticCurve& record, float* out, int n, double x, double dx);
double FillQuarticSegment(const FourthOrderPolynomial& coefficients, double* out, int n, double x, double dx);
double FillQuarticSegment(const FourthOrderPolynomial& coefficients, float* out, int n, double x, double dx);
