// The thirteen segment shapes of YEnvelopeComputer, with their coefficients in the envelope's own x.
#pragma once

#include "dsp/envelopes/YCurveSegments.h"
#include "dsp/envelopes/YEnvelopeComputer.h"

#include <cstdint>
#include <new>

// What every item class shares: the copies and the two block fills, which both run the item's one
// FillValues template (this base's per-sample GetValue loop unless the item has a faster one). The fills
// are instantiated with the items (dsp/envelopes/YEnvelopeComputerItem.cpp) for the thirteen classes.
template <class TItem>
class YEnvelopeItemBase : public YEnvelopeComputer::Item
{
public:
    using Item::Item;
    Item* Clone() const override { return new TItem(static_cast<const TItem&>(*this)); }
    Item* CloneInto(void* slot) const override
    {
        return ::new (slot) TItem(static_cast<const TItem&>(*this));
    }
    void Fill(double* out, int count, double x, double step) const override;
    void Fill(float* out, int count, double x, double step) const override;

    // count values GetValue(x), GetValue(x + step), ... with x advanced by addition.
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
};

// Segment constructors take the start point (x0, y0), the end point (x1, y1) with x1 > x0 and the start
// point's curvature c (-1..1); the item ends at x1. In the periodic shapes n = round(64 c^2) (half up), and
// n = 0 counts as 1. Every operation but Clone is free of allocation, locks and exceptions.

// A fixed value; fills write it with a vector set; slopes 0.
class YEnvelopeComputer::ItemConstant final : public YEnvelopeItemBase<ItemConstant>
{
public:
    ItemConstant(double endX, double constant)
        : YEnvelopeItemBase(endX)
        , value(constant)
    {
    }
    double GetValue(double) const override { return value; }
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
    double GetLeftSlope(double) const override { return 0; }
    double GetRightSlope(double) const override { return 0; }

    double value;
};

// slope x + intercept; the fill accumulates the value (may differ from GetValue in the last bits).
class YEnvelopeComputer::ItemLinear final : public YEnvelopeItemBase<ItemLinear>
{
public:
    // The straight line through both points.
    ItemLinear(double x0, double y0, double x1, double y1);
    double GetValue(double x) const override { return slope * x + intercept; }
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
    double GetLeftSlope(double) const override { return slope; }
    double GetRightSlope(double) const override { return slope; }

    double intercept;
    double slope;
};

// qa x^2 + qb x + qc: y0 + dy (c t^2 + (1 - c) t), t = (x - x0) / dx.
class YEnvelopeComputer::ItemQuadratic final : public YEnvelopeItemBase<ItemQuadratic>
{
public:
    ItemQuadratic(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override { return qa * x * x + qb * x + qc; }
    double GetLeftSlope(double x) const override { return 2 * qa * x + qb; }
    double GetRightSlope(double x) const override { return 2 * qa * x + qb; }

    double qa, qb, qc;
};

// The cubic through two points with given end slopes.
class YEnvelopeComputer::ItemCubic final : public YEnvelopeItemBase<ItemCubic>
{
public:
    // Slope s0 at (x0, y0), s1 at (x1, y1).
    ItemCubic(double x0, double y0, double s0, double x1, double y1, double s1);
    double GetValue(double x) const override { return cubic.Evaluate(x); }
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
    double GetLeftSlope(double x) const override;
    double GetRightSlope(double x) const override { return GetLeftSlope(x); }

    CubicPolynomial cubic;
};

// y0 + dy q(t): c > 0: q = c t^4 + (1 - c) t; c <= 0: q = c t^4 - 4c t^3 + 6c t^2 + (1 - 3c) t.
class YEnvelopeComputer::ItemFourthOrder final : public YEnvelopeItemBase<ItemFourthOrder>
{
public:
    ItemFourthOrder(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override { return quartic.Evaluate(x); }
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
    double GetLeftSlope(double x) const override;
    double GetRightSlope(double x) const override { return GetLeftSlope(x); }

    // The quartic of the shape above in x.
    static FourthOrderPolynomial MakeQuartic(double x0, double y0, double x1, double y1, double c);

    FourthOrderPolynomial quartic;
};

// An S curve: the fourth-order shape to the midpoint with curvature c, then with -c; numeric slopes.
class YEnvelopeComputer::ItemDouble final : public YEnvelopeItemBase<ItemDouble>
{
public:
    ItemDouble(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override { return x < middleX ? first.Evaluate(x) : second.Evaluate(x); }
    // A sample exactly at the middle belongs to the first half.
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;

    FourthOrderPolynomial first;
    FourthOrderPolynomial second;
    double middleX;
};

// The quadratic Bezier through a start, a control and an end point, solved for x; numeric slopes.
class YEnvelopeComputer::ItemBezier final : public YEnvelopeItemBase<ItemBezier>
{
public:
    ItemBezier(double x0, double y0, double controlX, double controlY, double x1, double y1);
    double GetValue(double x) const override { return curve.Evaluate(x); }
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;

    QuadraticCurve curve;
};

// y0 + dy (1 - max(0, 1 - t^k)^(1/k)), k = e^(3c); numeric slopes. t below 0 counts as 0.
class YEnvelopeComputer::ItemExponencial final : public YEnvelopeItemBase<ItemExponencial>
{
public:
    ItemExponencial(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override;

    double minusX0, invDx, y0, dy, k, invK;
};

// mid + h sin(w (x - x0) - pi/2): from lo at x0 to hi at x1 through 2n - 1 half waves; numeric slopes.
// (lo, hi) = (y0, y1) when c >= -1e-20, else (y1, y0).
class YEnvelopeComputer::ItemSines final : public YEnvelopeItemBase<ItemSines>
{
public:
    ItemSines(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override;

    double x0, mid, h, w;
};

// lo + height (1 - |fmod(f (x - x0), 2) - 1|): 2n - 1 half triangles ending at hi; numeric slopes.
class YEnvelopeComputer::ItemTriangles final : public YEnvelopeItemBase<ItemTriangles>
{
public:
    ItemTriangles(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override;

    double x0, lo, height, f;
};

// n teeth rising from lo to hi: u = f (x - x0), reduced by its integer part when above 1; numeric slopes.
class YEnvelopeComputer::ItemSaw final : public YEnvelopeItemBase<ItemSaw>
{
public:
    ItemSaw(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override;

    double x0, lo, height, f;
};

// Two levels alternating every half period p = dx / (2n): level0 = y1 when c > 1e-20 (else y0) first.
// Slopes 0. The fill writes runs; a sample exactly on an edge takes the earlier pulse's level there.
class YEnvelopeComputer::ItemPulses final : public YEnvelopeItemBase<ItemPulses>
{
public:
    ItemPulses(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override;
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
    double GetLeftSlope(double) const override { return 0; }
    double GetRightSlope(double) const override { return 0; }

    double x0, level0, level1, p, invP;
};

// n stairs y0 + trunc((x - x0) / p) s, p = dx / n, s = dy / n: y1 is reached only at x1. Slopes 0. Runs
// as the pulses.
class YEnvelopeComputer::ItemStairs final : public YEnvelopeItemBase<ItemStairs>
{
public:
    ItemStairs(double x0, double y0, double x1, double y1, double c);
    double GetValue(double x) const override;
    template <class T>
    void FillValues(T* out, int count, double x, double step) const;
    double GetLeftSlope(double) const override { return 0; }
    double GetRightSlope(double) const override { return 0; }

    double x0, y0, p, invP, s;
};
