// SSE2 forms of the resamplers and segment fills: two doubles per operation, the rest by the plain loops.
#include "dsp/vector/YVectorRoutines.h"

#if Y_VECTOR_ROUTINES_X86

#include "dsp/vector/detail/YVectorRoutinesSSE2.h"

#include <emmintrin.h>

using Forms = YVectorInterpolation::SSE2;
using Portable = YVectorInterpolation::Portable;

namespace
{
// The samples s[i - 1], s[i], s[i + 1], s[i + 2] of two read indices: lane 0 from i0, lane 1 from i1.
struct Window
{
    // Each member holds one tap for both outputs, so Hermite can run the same arithmetic on two
    // read positions at once.
    __m128d ym, y0, y1, y2;
};
void Around(const float* s, int32_t i, __m128d& low, __m128d& high)
{
    // Four floats are read starting one before i: for i = 5 they are s[4] to s[7], giving low =
    // s[4], s[5] and high = s[6], s[7]. The samples from i - 1 to i + 2 must therefore be
    // readable.
    const __m128 v = Ld(s + i - 1);
    low = _mm_cvtps_pd(v);
    // The widening conversion takes the two lower floats, so the upper pair is moved down first.
    high = _mm_cvtps_pd(_mm_movehl_ps(v, v));
}
void Around(const int16_t* s, int32_t i, __m128d& low, __m128d& high)
{
    // This load takes eight bytes, exactly the four samples needed, and so does not read past s[i
    // + 2].
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i - 1));
    const __m128i wide = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    low = _mm_cvtepi32_pd(wide);
    // The shuffle swaps the two halves, bringing the third and fourth sample to where the
    // conversion to double reads them.
    high = _mm_cvtepi32_pd(_mm_shuffle_epi32(wide, _MM_SHUFFLE(1, 0, 3, 2)));
}
template <class T>
Window Gather(const T* s, int32_t i0, int32_t i1)
{
    __m128d low0, high0, low1, high1;
    Around(s, i0, low0, high0);
    Around(s, i1, low1, high1);
    // This turns two rows of taps into columns: low0 holds ym and y0 of the first index and low1
    // those of the second, so the lower unpack gives ym of both and the upper unpack y0 of both.
    return {_mm_unpacklo_pd(low0, low1), _mm_unpackhi_pd(low0, low1), _mm_unpacklo_pd(high0, high1),
            _mm_unpackhi_pd(high0, high1)};
}

__m128d Hermite(const Window& w, __m128d f)
{
    // A cubic through y0 at f = 0 and y1 at f = 1, with the slopes there taken as half the
    // difference of the neighbours. For taps 0, 0, 1, 1: c = 0.5, v = -1, sum = -0.5, a = -1, b =
    // -1.5, and f = 0.5 gives 0.5.
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d c = _mm_mul_pd(half, _mm_sub_pd(w.y1, w.ym));
    const __m128d v = _mm_sub_pd(w.y0, w.y1);
    const __m128d sum = _mm_add_pd(c, v);
    const __m128d a = _mm_add_pd(_mm_add_pd(_mm_mul_pd(half, _mm_sub_pd(w.y2, w.y0)), sum), v);
    const __m128d b = _mm_add_pd(sum, a);
    const __m128d t = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_mul_pd(a, f), b), f), c);
    return _mm_add_pd(_mm_mul_pd(t, f), w.y0);
}

// Two outputs per step, one per lane, each with the plain loop's operations; the positions are formed
// one by one, as there. value(i0, i1, f) gives both lanes' values from their read indices and fractions.
template <class Value>
void Resample(const double* position, const double* step, uint32_t count, float* destination,
              int32_t lastIndex, Value value)
{
    // The count is tested first, so position and step are not read when it is 0. If the range test
    // fails, the destination is left as it was.
    if (count == 0 || !Portable::PositionsInRange(*position, *step, count))
    {
        return;
    }
    const double dx = *step;
    double x = *position;
    uint32_t k = 0;
    for (; count - k >= 2; k += 2)
    {
        // Positions come from repeated addition. Forming them as start plus k times dx would round
        // differently and drift from the plain loop's results.
        const double x1 = x + dx;
        const int32_t i0 = Portable::ReadIndex(x, lastIndex), i1 = Portable::ReadIndex(x1, lastIndex);
        // The set intrinsic takes the upper lane first, so x and i0 land in lane 0. A position of
        // 5.25 with read index 5 gives the fraction 0.25.
        const __m128d f = _mm_sub_pd(_mm_set_pd(x1, x), _mm_set_pd(double(i1), double(i0)));
        // The narrowed pair sits in the lower half, and this store writes those two floats and
        // nothing beyond them.
        _mm_storel_pi(reinterpret_cast<__m64*>(destination + k), _mm_cvtpd_ps(value(i0, i1, f)));
        x = x1 + dx;
    }
    if (k < count)
    {
        const int32_t i = Portable::ReadIndex(x, lastIndex);
        // With an odd count one output remains. Both lanes get the same index and fraction, and
        // just lane 0 is stored; a count of 5 takes two steps and then this.
        _mm_store_ss(destination + k, _mm_cvtpd_ps(value(i, i, _mm_set1_pd(x - double(i)))));
    }
}
} // namespace

void Forms::AudioInterpolate(const double* position, const double* step, uint32_t count, const float* source,
                             float* destination, int32_t lastIndex)
{
    Resample(position, step, count, destination, lastIndex,
             [=](int32_t i0, int32_t i1, __m128d f) { return Hermite(Gather(source, i0, i1), f); });
}

void Forms::AudioInterpolate16(const double* position, const double* step, uint32_t count,
                               const int16_t* source, float* destination, int32_t lastIndex)
{
    // The scale to float is applied to the interpolated value, once per output, not to the four
    // taps.
    const __m128d unit = _mm_set1_pd(Portable::kInt16Unit);
    Resample(position, step, count, destination, lastIndex,
             [=](int32_t i0, int32_t i1, __m128d f)
             { return _mm_mul_pd(Hermite(Gather(source, i0, i1), f), unit); });
}

void Forms::AudioInterpolate16Linear(const double* position, const double* step, uint32_t count,
                                     const int16_t* source, float* destination, int32_t lastIndex)
{
    const __m128d unit = _mm_set1_pd(Portable::kInt16Unit), one = _mm_set1_pd(1.0);
    Resample(position, step, count, destination, lastIndex,
             [=](int32_t i0, int32_t i1, __m128d f)
             {
                 // Only s[i] and s[i + 1] may be read here.
                 const __m128d y0 = _mm_set_pd(source[i1], source[i0]);
                 // Gather is avoided because its load would also touch s[i - 1] and s[i + 2].
                 // Again the second position goes first, into the upper lane.
                 const __m128d y1 = _mm_set_pd(source[i1 + 1], source[i0 + 1]);
                 // With f = 0.25, y0 = 100 and y1 = 200 the mix is 75 + 50 = 125.
                 const __m128d mix = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(one, f), y0), _mm_mul_pd(f, y1));
                 return _mm_mul_pd(mix, unit);
             });
}

namespace
{
void StoreValues(float* d, __m128d v)
{
    // The overloads let Fill serve both output types: the arithmetic stays in double, and a float
    // result is rounded once, here.
    _mm_storel_pi(reinterpret_cast<__m64*>(d), _mm_cvtpd_ps(v));
}
void StoreValues(double* d, __m128d v)
{
    _mm_storeu_pd(d, v);
}
void StoreValue(float* d, __m128d v)
{
    _mm_store_ss(d, _mm_cvtpd_ps(v));
}
void StoreValue(double* d, __m128d v)
{
    _mm_store_sd(d, v);
}

// Two values per step, one per lane; x is advanced one step at a time, as in the plain loop.
template <class Out, class Value>
void Fill(Out* d, const double* x0, const double* dx, int32_t count, Value value)
{
    // Step and start are copied before the first store, so writes to d cannot change them later in
    // the loop.
    const double step = *dx;
    double x = *x0;
    int32_t k = 0;
    for (; count - k >= 2; k += 2)
    {
        const double x1 = x + step;
        StoreValues(d + k, value(_mm_set_pd(x1, x)));
        x = x1 + step;
    }
    if (k < count)
    {
        // The last value of an odd count is computed in both lanes and stored from lane 0.
        StoreValue(d + k, value(_mm_set1_pd(x)));
    }
}

__m128d Mul(__m128d a, __m128d b)
{
    return _mm_mul_pd(a, b);
}
__m128d Sum(__m128d a, __m128d b)
{
    return _mm_add_pd(a, b);
}

// A polynomial's coefficients, each in both lanes.
struct Coefficients
{
    // Only the first n entries are set, and n may be at most 5. An evaluator must not use more
    // coefficients than the N its caller passes.
    __m128d c[5];
    Coefficients(const double* values, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            c[i] = _mm_set1_pd(values[i]);
        }
    }
};

__m128d Quadratic(const Coefficients& k, __m128d x)
{
    const __m128d x2 = Mul(x, x);
    // Coefficients run from the highest power down: 2, 3, 4 at x = 2 give 6 + 4 + 8 = 18. The
    // order of the additions affects rounding, so it should not be rearranged.
    return Sum(Sum(Mul(x, k.c[1]), k.c[2]), Mul(x2, k.c[0]));
}
__m128d Cubic(const Coefficients& k, __m128d x)
{
    const __m128d x2 = Mul(x, x), x3 = Mul(x2, x);
    // The cubic term is added before the square one; the same sum in another order may differ in
    // its last bits.
    return Sum(Sum(Sum(Mul(x, k.c[2]), k.c[3]), Mul(x3, k.c[0])), Mul(x2, k.c[1]));
}
__m128d FourthOrder(const Coefficients& k, __m128d x)
{
    const __m128d x2 = Mul(x, x), x3 = Mul(x2, x), x4 = Mul(x3, x);
    return Sum(Sum(Sum(Sum(Mul(x, k.c[3]), k.c[4]), Mul(x2, k.c[2])), Mul(x4, k.c[0])), Mul(x3, k.c[1]));
}
__m128d BezierQuadratic(const Coefficients& curve, const Coefficients& inverse, __m128d x)
{
    const __m128d radicand = Sum(Mul(x, inverse.c[2]), inverse.c[1]);
    // The clamp keeps a radicand that falls slightly below zero from giving NaN: -1e-17 becomes 0,
    // and t is then inverse.c[0].
    __m128d t = _mm_sqrt_pd(_mm_max_pd(radicand, _mm_setzero_pd()));
    t = Sum(Mul(t, inverse.c[3]), inverse.c[0]);
    // x has been turned into the curve parameter t, and the curve is evaluated at t, not at x.
    return Quadratic(curve, t);
}

// A fill whose value eval(k, x) takes the N coefficients k; nothing is read for a count below 1.
template <int N, class Out, class Eval>
void FillPolynomial(const double* c, Out* d, const double* x0, const double* dx, int32_t count, Eval eval)
{
    if (count <= 0)
    {
        return;
    }
    const Coefficients k(c, N);
    // Capturing k by reference works because Fill finishes with the lambda before this function
    // returns.
    Fill(d, x0, dx, count, [&](__m128d x) { return eval(k, x); });
}

template <class Out>
void FillBezierQuadratic(const double* c, const double* r, Out* d, const double* x0, const double* dx,
                         int32_t count)
{
    if (count <= 0)
    {
        return;
    }
    // The curve has three coefficients and the inverse four, so c and r must hold at least that
    // many.
    const Coefficients curve(c, 3), inverse(r, 4);
    Fill(d, x0, dx, count, [&](__m128d x) { return BezierQuadratic(curve, inverse, x); });
}
} // namespace

void Forms::InterpolationQuadratic(const double* c, double* d, const double* x0, const double* dx,
                                   int32_t count)
{
    FillPolynomial<3>(c, d, x0, dx, count, Quadratic);
}

void Forms::InterpolationQuadraticFloat(const double* c, float* d, const double* x0, const double* dx,
                                        int32_t count)
{
    FillPolynomial<3>(c, d, x0, dx, count, Quadratic);
}

void Forms::InterpolationCubic(const double* c, double* d, const double* x0, const double* dx, int32_t count)
{
    FillPolynomial<4>(c, d, x0, dx, count, Cubic);
}

void Forms::InterpolationCubicFloat(const double* c, float* d, const double* x0, const double* dx,
                                    int32_t count)
{
    FillPolynomial<4>(c, d, x0, dx, count, Cubic);
}

void Forms::InterpolationFourthOrder(const double* c, double* d, const double* x0, const double* dx,
                                     int32_t count)
{
    FillPolynomial<5>(c, d, x0, dx, count, FourthOrder);
}

void Forms::InterpolationFourthOrderFloat(const double* c, float* d, const double* x0, const double* dx,
                                          int32_t count)
{
    FillPolynomial<5>(c, d, x0, dx, count, FourthOrder);
}

void Forms::InterpolationBezierQuadratic(const double* c, const double* r, double* d, const double* x0,
                                         const double* dx, int32_t count)
{
    FillBezierQuadratic(c, r, d, x0, dx, count);
}

void Forms::InterpolationBezierQuadraticFloat(const double* c, const double* r, float* d, const double* x0,
                                              const double* dx, int32_t count)
{
    FillBezierQuadratic(c, r, d, x0, dx, count);
}

#endif
