// The wave shaper's seven shapes and their scales.
#include "dsp/YWaveShaper.h"

#include "core/simd/YLanesSSE2.h"
#include "dsp/vector/YArcTangent.h"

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

double ShapeArcTangent(const YWaveShaper& s, double x)
{
    return s.g * YArcTangent::Of(s.k * x);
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

// EvaluateWith<ShapeArcTangent> with the arc tangents of the bend run together: a first pass gives each
// value its part of the curve without a branch, two at a time (x n below the knee, 1 from 1 on and for a
// NaN), and lists the values in the bend, whose arc tangents then run as a block (YArcTangent::OfEach)
// and go back to their places. Each value takes the scalar form's operations, so the bits are those of
// EvaluateWith.
void EvaluateArcTangentRun(const YWaveShaper& s, double* x, int n)
{
    constexpr int Stretch = 64;
    const double a = s.a, scale = s.n, k = s.k, g = s.g;
    const __m128d knee = _mm_set1_pd(a), one = _mm_set1_pd(1.0);
    alignas(16) double bends[Stretch];
    int places[Stretch];
    for (int at = 0; at < n; at += Stretch)
    {
        double* v = x + at;
        const int m = n - at < Stretch ? n - at : Stretch;
        int count = 0;
        int i = 0;
        for (; i + 2 <= m; i += 2)
        {
            const YLanesSSE2::F64x2 value = YLanesSSE2::F64x2::Load(v + i);
            const __m128d below = _mm_cmplt_pd(value.v, knee);
            const __m128d under = _mm_cmplt_pd(value.v, one);
            const int bend = _mm_movemask_pd(_mm_andnot_pd(below, under));
            const YLanesSSE2::F64x2 u = k * (value - a);
            const YLanesSSE2::F64x2 linear = value * scale;
            _mm_storeu_pd(v + i, _mm_or_pd(_mm_and_pd(below, linear.v), _mm_andnot_pd(below, one)));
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
        // Padded to whole quads, so that no value takes the narrower forms of the run's end.
        int padded = count;
        for (; (padded & 3) != 0; ++padded)
            bends[padded] = 0.0;
        YArcTangent::OfEach(bends, padded);
        for (int j = 0; j < count; ++j)
            v[places[j]] = (g * bends[j] + a) * scale;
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
                EvaluateArcTangentRun(*this, x, n);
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
