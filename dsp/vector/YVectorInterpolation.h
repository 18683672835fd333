// The resamplers (Hermite and linear reads at stepped positions) and the polynomial and Bezier segment
// fills, with their forms.
#pragma once

#include "dsp/vector/YVectorForms.h"

#include <cmath>
#include <cstdint>

// The resamplers and segment fills of YVectorRoutines (the contract is YVectorForms'): SSE2 on x86-64,
// else the plain loops.
struct YVectorInterpolation : YVectorForms
{
    // The plain loops: the contract written out, and the only form on processors other than x86-64.
    struct Portable : PortableHelpers
    {
        // Whether every read position of a resampler call truncates into the 32-bit range. The
        // positions, formed by repeated addition of the step, run monotonically, so the first and the
        // last decide; not-a-number fails. Each addition errs by at most 2^-21 below 2^31, so fewer than
        // 2^32 of them stray less than 2^11 from position + k·step: well inside the range, that bound
        // decides at once, and only calls near its ends form the last position step by step.
        static bool PositionsInRange(double position, double step, uint32_t count)
        {
            if (count == 0)
            {
                return true;
            }
            const double reach = std::fabs(position) + double(count) * std::fabs(step);
            if (reach < 2147483648.0 - 4096.0)
            {
                return true;
            }
            double last = position;
            for (uint32_t k = 1; k < count; ++k)
            {
                last = last + step;
            }
            const auto inRange = [](double p) { return p > -2147483649.0 && p < 2147483648.0; };
            return inRange(position) && inRange(last);
        }
        // The read index: the position truncated toward zero, held at the last index.
        static int32_t ReadIndex(double position, int32_t lastIndex)
        {
            const int32_t i = int32_t(position);
            return i > lastIndex ? lastIndex : i;
        }
        // Third-order Hermite value between y0 and y1 at fraction f.
        static double Hermite(double ym, double y0, double y1, double y2, double f)
        {
            const double c = 0.5 * (y1 - ym);
            const double v = y0 - y1;
            const double w = c + v;
            const double a = (0.5 * (y2 - y0) + w) + v;
            const double b = w + a;
            return (((a * f) - b) * f + c) * f + y0;
        }
        // Runs value(i, f) for each output; the 16-bit forms scale by 1/32768.
        template <class Value>
        static void Resample(const double* position, const double* step, uint32_t count, float* destination,
                             int32_t lastIndex, Value value)
        {
            if (count == 0 || !PositionsInRange(*position, *step, count))
            {
                return;
            }
            double x = *position;
            for (uint32_t k = 0; k < count; ++k)
            {
                const int32_t i = ReadIndex(x, lastIndex);
                destination[k] = float(value(i, x - double(i)));
                x = x + *step;
            }
        }
        static void AudioInterpolate(const double* position, const double* step, uint32_t count,
                                     const float* source, float* destination, int32_t lastIndex)
        {
            Resample(position, step, count, destination, lastIndex,
                     [=](int32_t i, double f)
                     { return Hermite(source[i - 1], source[i], source[i + 1], source[i + 2], f); });
        }
        static void AudioInterpolate16(const double* position, const double* step, uint32_t count,
                                       const int16_t* source, float* destination, int32_t lastIndex)
        {
            Resample(
                position, step, count, destination, lastIndex,
                [=](int32_t i, double f)
                { return Hermite(source[i - 1], source[i], source[i + 1], source[i + 2], f) * kInt16Unit; });
        }
        static void AudioInterpolate16Linear(const double* position, const double* step, uint32_t count,
                                             const int16_t* source, float* destination, int32_t lastIndex)
        {
            Resample(position, step, count, destination, lastIndex,
                     [=](int32_t i, double f)
                     { return ((1.0 - f) * source[i] + f * source[i + 1]) * kInt16Unit; });
        }
        static constexpr double kInt16Unit = 1.0 / 32768.0;

        // Segment fills: value(x) stored (rounded to Out), then x = x + dx; x starts at *x0.
        template <class Out, class Value>
        static void Fill(Out* destination, const double* x0, const double* dx, int32_t count, Value value)
        {
            if (count <= 0)
            {
                return;
            }
            double x = *x0;
            for (int32_t k = 0; k < count; ++k)
            {
                destination[k] = Out(value(x));
                x = x + *dx;
            }
        }
        static double Quadratic(const double* c, double x)
        {
            const double x2 = x * x;
            return (x * c[1] + c[2]) + x2 * c[0];
        }
        static double Cubic(const double* c, double x)
        {
            const double x2 = x * x;
            const double x3 = x2 * x;
            return ((x * c[2] + c[3]) + x3 * c[0]) + x2 * c[1];
        }
        static double FourthOrder(const double* c, double x)
        {
            const double x2 = x * x;
            const double x3 = x2 * x;
            const double x4 = x3 * x;
            return (((x * c[3] + c[4]) + x2 * c[2]) + x4 * c[0]) + x3 * c[1];
        }
        // The curve parameter t = r0 + r3·sqrt(r2·x + r1), a negative or not-a-number radicand taken
        // as 0, then the quadratic of t.
        static double BezierQuadratic(const double* c, const double* r, double x)
        {
            double t = std::sqrt(MaxOf(x * r[2] + r[1], 0.0));
            t = t * r[3] + r[0];
            return (t * c[1] + c[2]) + (t * t) * c[0];
        }
        static void InterpolationQuadratic(const double* c, double* d, const double* x0, const double* dx,
                                           int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return Quadratic(c, x); });
        }
        static void InterpolationQuadraticFloat(const double* c, float* d, const double* x0, const double* dx,
                                                int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return Quadratic(c, x); });
        }
        static void InterpolationCubic(const double* c, double* d, const double* x0, const double* dx,
                                       int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return Cubic(c, x); });
        }
        static void InterpolationCubicFloat(const double* c, float* d, const double* x0, const double* dx,
                                            int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return Cubic(c, x); });
        }
        static void InterpolationFourthOrder(const double* c, double* d, const double* x0, const double* dx,
                                             int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return FourthOrder(c, x); });
        }
        static void InterpolationFourthOrderFloat(const double* c, float* d, const double* x0,
                                                  const double* dx, int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return FourthOrder(c, x); });
        }
        static void InterpolationBezierQuadratic(const double* c, const double* r, double* d,
                                                 const double* x0, const double* dx, int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return BezierQuadratic(c, r, x); });
        }
        static void InterpolationBezierQuadraticFloat(const double* c, const double* r, float* d,
                                                      const double* x0, const double* dx, int32_t count)
        {
            Fill(d, x0, dx, count, [=](double x) { return BezierQuadratic(c, r, x); });
        }
    };

#if Y_VECTOR_ROUTINES_X86
    // Two doubles per operation (dsp/vector/detail/YVectorInterpolationSSE2.cpp).
    struct SSE2
    {
        static void AudioInterpolate(const double* position, const double* step, uint32_t count,
                                     const float* source, float* destination, int32_t lastIndex);
        static void AudioInterpolate16(const double* position, const double* step, uint32_t count,
                                       const int16_t* source, float* destination, int32_t lastIndex);
        static void AudioInterpolate16Linear(const double* position, const double* step, uint32_t count,
                                             const int16_t* source, float* destination, int32_t lastIndex);

        static void InterpolationQuadratic(const double* c, double* d, const double* x0, const double* dx,
                                           int32_t count);
        static void InterpolationQuadraticFloat(const double* c, float* d, const double* x0, const double* dx,
                                                int32_t count);
        static void InterpolationCubic(const double* c, double* d, const double* x0, const double* dx,
                                       int32_t count);
        static void InterpolationCubicFloat(const double* c, float* d, const double* x0, const double* dx,
                                            int32_t count);
        static void InterpolationFourthOrder(const double* c, double* d, const double* x0, const double* dx,
                                             int32_t count);
        static void InterpolationFourthOrderFloat(const double* c, float* d, const double* x0,
                                                  const double* dx, int32_t count);
        static void InterpolationBezierQuadratic(const double* c, const double* r, double* d,
                                                 const double* x0, const double* dx, int32_t count);
        static void InterpolationBezierQuadraticFloat(const double* c, const double* r, float* d,
                                                      const double* x0, const double* dx, int32_t count);
    };

    // The form every processor of the family has.
    using Base = SSE2;
#else
    using Base = Portable;
#endif

    // Resamplers: output k reads the source at the position *position + k·(*step) (formed by repeated
    // addition, in double), truncated toward zero to the index i and held at lastIndex (no lower bound),
    // with the fraction f = position - i (above 1 where held). The source must be readable from i - 1 to
    // i + 2 (i to i + 1 for the linear form). *position is not advanced. A call whose positions are not
    // finite or truncate outside the 32-bit range writes nothing.
    // Four-point third-order Hermite value, rounded to float.
    static void AudioInterpolate(const double* position, const double* step, uint32_t count,
                                 const float* source, float* destination, int32_t lastIndex)
    {
        Base::AudioInterpolate(position, step, count, source, destination, lastIndex);
    }
    // The Hermite value of 16-bit samples times 1/32768.
    static void AudioInterpolate16(const double* position, const double* step, uint32_t count,
                                   const int16_t* source, float* destination, int32_t lastIndex)
    {
        Base::AudioInterpolate16(position, step, count, source, destination, lastIndex);
    }
    // ((1 - f)·s[i] + f·s[i + 1])·(1/32768).
    static void AudioInterpolate16Linear(const double* position, const double* step, uint32_t count,
                                         const int16_t* source, float* destination, int32_t lastIndex)
    {
        Base::AudioInterpolate16Linear(position, step, count, source, destination, lastIndex);
    }

    // Polynomial segment fills: d[k] = value at x, x from *x0 advanced by repeated addition of *dx;
    // coefficients highest power first; the Float forms compute in double and round each value when
    // storing. A count below 1 writes nothing.
    // (x·c1 + c2) + x²·c0.
    static void InterpolationQuadratic(const double* c, double* d, const double* x0, const double* dx,
                                       int32_t count)
    {
        Base::InterpolationQuadratic(c, d, x0, dx, count);
    }
    static void InterpolationQuadraticFloat(const double* c, float* d, const double* x0, const double* dx,
                                            int32_t count)
    {
        Base::InterpolationQuadraticFloat(c, d, x0, dx, count);
    }
    // ((x·c2 + c3) + x³·c0) + x²·c1.
    static void InterpolationCubic(const double* c, double* d, const double* x0, const double* dx,
                                   int32_t count)
    {
        Base::InterpolationCubic(c, d, x0, dx, count);
    }
    static void InterpolationCubicFloat(const double* c, float* d, const double* x0, const double* dx,
                                        int32_t count)
    {
        Base::InterpolationCubicFloat(c, d, x0, dx, count);
    }
    // (((x·c3 + c4) + x²·c2) + x⁴·c0) + x³·c1.
    static void InterpolationFourthOrder(const double* c, double* d, const double* x0, const double* dx,
                                         int32_t count)
    {
        Base::InterpolationFourthOrder(c, d, x0, dx, count);
    }
    static void InterpolationFourthOrderFloat(const double* c, float* d, const double* x0, const double* dx,
                                              int32_t count)
    {
        Base::InterpolationFourthOrderFloat(c, d, x0, dx, count);
    }
    // Quadratic Bezier: t = sqrt(max(x·r2 + r1, 0))·r3 + r0 (a not-a-number radicand counts as 0), value
    // (t·c1 + c2) + t²·c0; c the curve coefficients (3), r the inverse ones (4).
    static void InterpolationBezierQuadratic(const double* c, const double* r, double* d, const double* x0,
                                             const double* dx, int32_t count)
    {
        Base::InterpolationBezierQuadratic(c, r, d, x0, dx, count);
    }
    static void InterpolationBezierQuadraticFloat(const double* c, const double* r, float* d,
                                                  const double* x0, const double* dx, int32_t count)
    {
        Base::InterpolationBezierQuadraticFloat(c, r, d, x0, dx, count);
    }
};
