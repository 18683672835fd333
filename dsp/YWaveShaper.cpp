// The wave shaper's seven shapes and their scales.
#include "dsp/YWaveShaper.h"

#include "dsp/vector/YDoublePair.h"

#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;

double ShapeSine(const YWaveShaper& s, double x)
{
    return s.g * std::sin(s.k * x);
}

double ShapeCubic(const YWaveShaper& s, double x)
{
    const double u = s.k * x;
    return s.g * (u - 0.15 * u * u - 0.15 * u * u * u);
}

double ShapeParabola(const YWaveShaper& s, double x)
{
    const double u = s.k * x - 1.0;
    return s.g * (1.0 - u * u);
}

double ShapeRational(const YWaveShaper& s, double x)
{
    const double u = s.k * x;
    return x / (u * u + 1.0);
}

double ShapeTanh(const YWaveShaper& s, double x)
{
    return s.g * std::tanh(s.k * x);
}

double ShapeRationalTanh(const YWaveShaper& s, double x)
{
    const double u = s.k * x;
    const double u2 = u * u;
    return s.g * (u * (u2 + 27.0) / (9.0 * u2 + 27.0));
}

// The lanes of a pair where a > b (all bits set) or not (none); for a double, the comparison itself.
bool Above(double a, double b)
{
    return a > b;
}
__m128d Above(YDoublePair a, double b)
{
    return _mm_cmpgt_pd(a.v, _mm_set1_pd(b));
}
double Choose(bool mask, double yes, double no)
{
    return mask ? yes : no;
}
YDoublePair Choose(__m128d mask, YDoublePair yes, YDoublePair no)
{
    return _mm_or_pd(_mm_and_pd(mask, yes.v), _mm_andnot_pd(mask, no.v));
}

// The arc tangent of x >= 0 for a double or a pair, each lane with the scalar form's bits: reduced to
// |t| <= tan(pi / 8) by atan x = pi / 2 + atan(-1 / x) above tan(3 pi / 8) and pi / 4 + atan((x - 1) /
// (x + 1)) above 0.66, then t + t z P(z) / Q(z) with z = t t (the rational form of degree 4 over 5 of the
// classic double-precision arc tangent), the reduction's constant carried in two parts. Within two units
// in the last place of the library's atan, with no branch, so that pairs run it without the library.
template <class T>
T ArcTangent(T x)
{
    const auto high = Above(x, 2.414213562373095);
    const auto middle = Above(x, 0.66);
    const T numerator = Choose(high, T(-1.0), Choose(middle, x - 1.0, x));
    const T denominator = Choose(high, x, Choose(middle, x + 1.0, T(1.0)));
    const T base = Choose(high, T(Pi / 2), Choose(middle, T(Pi / 4), T(0.0)));
    const T tail =
        Choose(high, T(6.123233995736765886130e-17), Choose(middle, T(3.061616997868382943065e-17), T(0.0)));
    const T t = numerator / denominator;
    const T z = t * t;
    const T p =
        (((-8.750608600031904122785e-1 * z - 1.615753718733365076637e1) * z - 7.500855792314704667340e1) * z -
         1.228866684490136173410e2) *
            z -
        6.485021904942025371773e1;
    const T q =
        ((((z + 2.485846490142306297962e1) * z + 1.650270098316988542046e2) * z + 4.328810604912902668951e2) *
             z +
         4.853903996359136964868e2) *
            z +
        1.945506571482613964425e2;
    return base + ((t * (z * p / q) + t) + tail);
}

double ShapeArcTangent(const YWaveShaper& s, double x)
{
    return s.g * ArcTangent(s.k * x);
}

double ShapeLinear(const YWaveShaper&, double x)
{
    return x;
}

struct ShapeEntry
{
    double kFactor, gFactor; // their product is 1 for all shapes but the parabola
    YWaveShaper::ShapeFunction function;
};

const ShapeEntry Shapes[] = {
    {Pi / 2, 2 / Pi, ShapeSine},
    {1.1941918983186133, 0.837386354243376, ShapeCubic},
    {1.0, 0.5, ShapeParabola},
    {1.0, 1.0, ShapeRational},
    {Pi, 1 / Pi, ShapeTanh},
    {3.0, 1.0 / 3.0, ShapeRationalTanh},
    {2 * Pi, 1 / (2 * Pi), ShapeArcTangent},
};
} // namespace

namespace
{
// YWaveShaper::Evaluate over a run with the shape F known.
template <YWaveShaper::ShapeFunction F>
void EvaluateWith(const YWaveShaper& s, double* x, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const double v = x[i];
        if (v < s.a)
            x[i] = v * s.n;
        else if (v < 1.0)
            x[i] = (F(s, v - s.a) + s.a) * s.n;
        else
            x[i] = 1.0;
    }
}

// EvaluateWith<ShapeArcTangent> with the bends two at a time: a first pass gives each value its part of
// the curve without a branch (x n below the knee, 1 from 1 on and for a NaN) and lists the values in the
// bend, whose arc tangents then run in pairs (a last odd one alone) and go back to their places. Each
// value takes the scalar form's operations, so the bits are those of EvaluateWith.
void EvaluateArcTangentPairs(const YWaveShaper& s, double* x, int n)
{
    constexpr int Stretch = 64;
    const double a = s.a, scale = s.n, k = s.k, g = s.g;
    alignas(16) double bends[Stretch];
    int places[Stretch];
    for (int at = 0; at < n; at += Stretch)
    {
        double* v = x + at;
        const int m = n - at < Stretch ? n - at : Stretch;
        int count = 0;
        int i = 0;
        const YDoublePair knee = a;
        for (; i + 2 <= m; i += 2)
        {
            const YDoublePair value = YDoublePair::Load(v + i);
            const __m128d below = _mm_cmplt_pd(value.v, knee.v);
            const __m128d under = _mm_cmplt_pd(value.v, _mm_set1_pd(1.0));
            const int bend = _mm_movemask_pd(_mm_andnot_pd(below, under));
            const YDoublePair u = k * (value - a);
            _mm_storeu_pd(v + i, Choose(below, value * scale, YDoublePair(1.0)).v);
            _mm_storel_pd(bends + count, u.v);
            places[count] = i;
            count += bend & 1;
            _mm_storeh_pd(bends + count, u.v);
            places[count] = i + 1;
            count += bend >> 1;
        }
        for (; i < m; ++i)
        {
            const double value = v[i];
            const bool below = value < a;
            bends[count] = k * (value - a);
            places[count] = i;
            count += !below && value < 1.0 ? 1 : 0;
            v[i] = below ? value * scale : 1.0;
        }
        int j = 0;
        for (; j + 2 <= count; j += 2)
        {
            const YDoublePair y = (g * ArcTangent(YDoublePair::Load(bends + j)) + a) * scale;
            v[places[j]] = y.Low();
            v[places[j + 1]] = y.High();
        }
        if (j < count)
            v[places[j]] = (g * ArcTangent(bends[j]) + a) * scale;
    }
}
} // namespace

void YWaveShaper::EvaluateEach(double* x, int n) const
{
    for (const ShapeEntry& entry : Shapes)
        if (shape == entry.function)
        {
            // The entries' functions, each with its own loop.
            if (shape == ShapeSine)
                EvaluateWith<ShapeSine>(*this, x, n);
            else if (shape == ShapeCubic)
                EvaluateWith<ShapeCubic>(*this, x, n);
            else if (shape == ShapeParabola)
                EvaluateWith<ShapeParabola>(*this, x, n);
            else if (shape == ShapeRational)
                EvaluateWith<ShapeRational>(*this, x, n);
            else if (shape == ShapeTanh)
                EvaluateWith<ShapeTanh>(*this, x, n);
            else if (shape == ShapeRationalTanh)
                EvaluateWith<ShapeRationalTanh>(*this, x, n);
            else
                EvaluateArcTangentPairs(*this, x, n);
            return;
        }
    for (int i = 0; i < n; ++i)
        x[i] = Evaluate(x[i]);
}

void YWaveShaper::Prepare(int shapeIndex, double amount)
{
    a = amount;
    if (amount == 1.0)
    {
        k = 1.0;
        g = 0.0;
    }
    else
    {
        k = 1.0 / (1.0 - amount);
        g = 1.0 - amount;
    }
    const bool known = shapeIndex >= 0 && shapeIndex < int(sizeof(Shapes) / sizeof(Shapes[0]));
    const ShapeEntry entry = known ? Shapes[shapeIndex] : ShapeEntry{1.0, 1.0, ShapeLinear};
    k *= entry.kFactor;
    g *= entry.gFactor;
    shape = entry.function;
    n = 1.0 / (Shape(1.0 - amount) + amount);
}
