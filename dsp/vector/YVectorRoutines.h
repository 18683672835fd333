// The vector routine family: reductions, element-wise and complex array arithmetic, sample conversions,
// resamplers, panning transfers, filter sample loops and polynomial segment fills, with their forms.
#pragma once

#include "core/module/YProcessorFeatures.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#define Y_VECTOR_ROUTINES_X86 1
#else
#define Y_VECTOR_ROUTINES_X86 0
#endif

// Contract of every routine:
// - Arrays are pointers to their first element, owned by the caller and aligned to their element size
//   only; destinations come first. A complex value is two floats, real part first; a complex count
//   counts values.
// - A count of 0 (or, where the count is signed, below 1) reads and writes no element of an array;
//   the sums then store 0. Routines never allocate, lock, throw or keep state: reentrant, and safe on the
//   audio thread.
// - A destination may be the very same array as a source of the same length; partial overlap is not
//   supported.
// - Each element follows its formula's operations and operand order, every operation rounded in the
//   current rounding mode, with flush-to-zero and denormals-are-zero as the caller set them; the result
//   does not depend on where the arrays lie. Maximum, minimum and clamp keep their second operand (the
//   element or the bound) when the two are equal or either is not a number.
// - All forms of a routine give the same bits, except that the sign and payload of a not-a-number
//   result are not pinned.
//
// The entries of YVectorRoutines choose the form at run time: AVX2 where YProcessorFeatures::HasAVX2
// says so (element-wise real and complex routines, conversions, panning transfers), else SSE2 on
// x86-64, and the portable plain loops on other processors. The forms are public for tests and
// benchmarks.
struct YVectorRoutines
{
    // The plain loops: the contract written out, and the only form on processors other than x86-64.
    struct Portable
    {
        // f(i) for every i below count, in order. The helpers below are shared with the x86-64 forms,
        // which hand their last few elements and their reductions' partials to them.
        template <class F>
        static void ForEach(uint32_t count, F f)
        {
            for (uint32_t i = 0; i < count; ++i)
            {
                f(i);
            }
        }

        // The processor's maximum and minimum: the running value first, the element second.
        static float MaxOf(float running, float element) { return running > element ? running : element; }
        static float MinOf(float running, float element) { return running < element ? running : element; }
        static double MaxOf(double running, double element) { return running > element ? running : element; }
        // |x| by clearing the sign bit: |-0| = +0.
        static float AbsOf(float x) { return std::fabs(x); }

        // The folds and terms of the reductions.
        struct Plus
        {
            float operator()(float a, float b) const { return a + b; }
        };
        struct Max
        {
            float operator()(float a, float b) const { return MaxOf(a, b); }
        };
        struct Min
        {
            float operator()(float a, float b) const { return MinOf(a, b); }
        };
        struct Same
        {
            float operator()(float x) const { return x; }
        };
        struct Abs
        {
            float operator()(float x) const { return AbsOf(x); }
        };

        // Reductions keep four partials, element i folded into partial i mod 4 in order, whatever the
        // address; they are combined as fold(fold(p0, p2), fold(p1, p3)).
        template <class Fold, class Term>
        static void FoldPartials(float* partials, uint32_t from, uint32_t count, Fold fold, Term term)
        {
            for (uint32_t i = from; i < count; ++i)
            {
                partials[i & 3] = fold(partials[i & 3], term(i));
            }
        }
        template <class Fold>
        static float Combine(const float* partials, Fold fold)
        {
            return fold(fold(partials[0], partials[2]), fold(partials[1], partials[3]));
        }
        // Sums start from four zeros.
        template <class Term>
        static void Sum(uint32_t count, float* result, Term term)
        {
            float partials[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            FoldPartials(partials, 0, count, Plus{}, term);
            *result = Combine(partials, Plus{});
        }
        // Seeded reductions start from the first four elements; with fewer, the missing partials start
        // from the first element, and with none nothing is written.
        template <class Fold, class Term>
        static void Seeded(const float* source, uint32_t count, float* result, Fold fold, Term term)
        {
            if (count == 0)
            {
                return;
            }
            float partials[4];
            for (uint32_t j = 0; j < 4; ++j)
            {
                partials[j] = term(source[j < count ? j : 0]);
            }
            FoldPartials(partials, 4, count, fold, [=](uint32_t i) { return term(source[i]); });
            *result = Combine(partials, fold);
        }

        static void GetMax(const float* source, uint32_t count, float* result)
        {
            Seeded(source, count, result, Max{}, Same{});
        }
        static void GetMin(const float* source, uint32_t count, float* result)
        {
            Seeded(source, count, result, Min{}, Same{});
        }
        static void GetRange(const float* source, uint32_t count, float* minimum, float* maximum)
        {
            Seeded(source, count, minimum, Min{}, Same{});
            Seeded(source, count, maximum, Max{}, Same{});
        }
        static void GetMaxAbs(const float* source, uint32_t count, float* result)
        {
            Seeded(source, count, result, Max{}, Abs{});
        }
        static void GetSum(const float* source, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return source[i]; });
        }
        static void GetSumAbs(const float* source, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return AbsOf(source[i]); });
        }
        static void GetSumSqr(const float* source, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return source[i] * source[i]; });
        }
        static void GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result)
        {
            Sum(count, result, [=](uint32_t i) { return a[i] * b[i]; });
        }

        static void Add(float* buffer, uint32_t count, float value)
        {
            ForEach(count, [=](uint32_t i) { buffer[i] = buffer[i] + value; });
        }
        static void AddDst(float* d, const float* s, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = s[i] + d[i]; });
        }
        static void Subtract(float* d, const float* s, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = d[i] - s[i]; });
        }
        static void Limit(float* buffer, uint32_t count, float low, float high)
        {
            ForEach(count, [=](uint32_t i) { buffer[i] = MinOf(MaxOf(buffer[i], low), high); });
        }
        static void MultiplySrc(float* buffer, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { buffer[i] = buffer[i] * factor; });
        }
        static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { d[i] = s[i] * factor; });
        }
        static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { d[i] = d2[i] = s[i] * factor; });
        }
        static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
        {
            ForEach(count, [=](uint32_t i) { d[i] = s[i] * factor + d[i]; });
        }
        static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
        {
            ForEach(count,
                    [=](uint32_t i)
                    {
                        const float t = s[i] * factor;
                        d[i] = t + d[i];
                        d2[i] = t + d2[i];
                    });
        }
        static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = a[i] * b[i]; });
        }
        static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                               float value)
        {
            ForEach(count, [=](uint32_t i) { d[i] = (a[i] * b[i]) * value; });
        }
        static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                uint32_t count, float value)
        {
            ForEach(count, [=](uint32_t i) { d[i] = d2[i] = (a[i] * b[i]) * value; });
        }
        static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,
                                         uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = a[i] * fa + b[i] * fb; });
        }
        static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t i) { d[i] = a[i] * b[i] + d[i]; });
        }
        static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                                  float value)
        {
            ForEach(count, [=](uint32_t i) { d[i] = (a[i] * b[i]) * value + d[i]; });
        }
        static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                   uint32_t count, float value)
        {
            ForEach(count,
                    [=](uint32_t i)
                    {
                        const float t = (a[i] * b[i]) * value;
                        d[i] = t + d[i];
                        d2[i] = t + d2[i];
                    });
        }
        static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier,
                                        float addend)
        {
            ForEach(count, [=](uint32_t i) { d[i] = MaxOf(d[i] * multiplier + addend, s[i]); });
        }

        // Complex product a·b (+ d when Accumulate), one value; reads everything before writing.
        template <bool Accumulate>
        static void ComplexProduct(float* d, const float* a, const float* b, uint32_t k)
        {
            const float ar = a[2 * k], ai = a[2 * k + 1], br = b[2 * k], bi = b[2 * k + 1];
            float re = ar * br - ai * bi;
            float im = ai * br + ar * bi;
            if constexpr (Accumulate)
            {
                re = re + d[2 * k];
                im = im + d[2 * k + 1];
            }
            d[2 * k] = re;
            d[2 * k + 1] = im;
        }
        static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t k) { ComplexProduct<false>(d, a, b, k); });
        }
        static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
        {
            ForEach(count, [=](uint32_t k) { ComplexProduct<true>(d, a, b, k); });
        }
        static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b,
                                                        uint32_t count)
        {
            MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
        }
        static void ComputeMagnitudes(float* d, const float* s, uint32_t count)
        {
            ForEach(count,
                    [=](uint32_t k)
                    {
                        const float re = s[2 * k], im = s[2 * k + 1];
                        d[k] = std::sqrt(re * re + im * im);
                    });
        }

        // Rounds in the current rounding mode as the processor's conversion does: not a number and
        // values outside the 32-bit range give the most negative integer.
        static int32_t RoundToInt32(float v)
        {
            if (!(v >= -2147483648.0f && v < 2147483648.0f))
            {
                return INT32_MIN;
            }
            return int32_t(std::nearbyint(v));
        }
        static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = float(s[i]) * scale; });
        }
        static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = float(s[i]) * scale; });
        }
        static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = int16_t(RoundToInt32(s[i] * scale)); });
        }
        static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale)
        {
            ForEach(count, [=](uint32_t i) { d[i] = RoundToInt32(s[i] * scale); });
        }
        static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high)
        {
            ForEach(count,
                    [=](uint32_t i) { d[i] = int16_t(RoundToInt32(MinOf(MaxOf(s[i], low), high) * scale)); });
        }
        static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high)
        {
            ForEach(count, [=](uint32_t i) { d[i] = RoundToInt32(MinOf(MaxOf(s[i], low), high) * scale); });
        }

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

        // Both outputs of one element, with the old destination values added when Accumulate; every
        // input is read before an output is written.
        template <bool Accumulate>
        static void Pan(float* d1, float* d2, uint32_t i, float u1, float u2, float g11, float g21, float g12,
                        float g22)
        {
            float o1 = u1 * g11 + u2 * g21;
            float o2 = u1 * g12 + u2 * g22;
            if constexpr (Accumulate)
            {
                o1 = o1 + d1[i];
                o2 = o2 + d2[i];
            }
            d1[i] = o1;
            d2[i] = o2;
        }
        static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                      float g11, float g21, float g12, float g22)
        {
            ForEach(count, [=](uint32_t i) { Pan<false>(d1, d2, i, s1[i], s2[i], g11, g21, g12, g22); });
        }
        static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                              const float* e, uint32_t count, float g11, float g21, float g12,
                                              float g22)
        {
            ForEach(count, [=](uint32_t i)
                    { Pan<false>(d1, d2, i, s1[i] * e[i], s2[i] * e[i], g11, g21, g12, g22); });
        }
        static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2,
                                         uint32_t count, float g11, float g21, float g12, float g22)
        {
            ForEach(count, [=](uint32_t i) { Pan<true>(d1, d2, i, s1[i], s2[i], g11, g21, g12, g22); });
        }
        static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                                 const float* e, uint32_t count, float g11, float g21,
                                                 float g12, float g22)
        {
            ForEach(count, [=](uint32_t i)
                    { Pan<true>(d1, d2, i, s1[i] * e[i], s2[i] * e[i], g11, g21, g12, g22); });
        }

        // Second-order section over count samples, state (x(n-2), y(n-2), x(n-1), y(n-1)) read at the
        // start and written back after the last sample; the output keeps T's precision in the state.
        template <class T, class In, class Out>
        static void FilterSamples(const T* c, T* state, const In* source, Out* destination, int32_t count)
        {
            if (count <= 0)
            {
                return;
            }
            const T tiny = T(1e-15);
            T s0 = state[0], s1 = state[1], s2 = state[2], s3 = state[3];
            for (int32_t n = 0; n < count; ++n)
            {
                const T x = T(source[n]);
                const T p = (c[1] * s0 + c[3] * s2) + (c[2] * s1 + c[4] * s3);
                const T y = (p + c[0] * x) + tiny;
                destination[n] = Out(y);
                s0 = s2;
                s1 = s3;
                s2 = x;
                s3 = y;
            }
            state[0] = s0;
            state[1] = s1;
            state[2] = s2;
            state[3] = s3;
        }
        static void AudioFilterProcessSamples(const float* c, float* state, const float* source,
                                              float* destination, int32_t count)
        {
            FilterSamples(c, state, source, destination, count);
        }
        static void AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                                    float* destination, int32_t count)
        {
            FilterSamples(c, state, source, destination, count);
        }
        static void AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state,
                                                              const double* source, double* destination,
                                                              int32_t count)
        {
            FilterSamples(c, state, source, destination, count);
        }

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

    // For the wide forms: runs block(i) for the groups of Width elements from the first, four groups per
    // step while they last, and returns where the remaining count mod Width elements start.
    template <uint32_t Width, class Block>
    static uint32_t Groups(uint32_t count, Block block)
    {
        uint32_t i = 0;
        for (; count - i >= 4 * Width; i += 4 * Width)
        {
            block(i);
            block(i + Width);
            block(i + 2 * Width);
            block(i + 3 * Width);
        }
        for (; count - i >= Width; i += Width)
        {
            block(i);
        }
        return i;
    }

#if Y_VECTOR_ROUTINES_X86
    // Four floats or two doubles per operation (dsp/vector/detail/YVectorRoutinesSSE2.cpp); every routine.
    struct SSE2
    {
        static void GetMax(const float* source, uint32_t count, float* result);
        static void GetMin(const float* source, uint32_t count, float* result);
        static void GetRange(const float* source, uint32_t count, float* minimum, float* maximum);
        static void GetMaxAbs(const float* source, uint32_t count, float* result);
        static void GetSum(const float* source, uint32_t count, float* result);
        static void GetSumAbs(const float* source, uint32_t count, float* result);
        static void GetSumSqr(const float* source, uint32_t count, float* result);
        static void GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result);

        static void Add(float* buffer, uint32_t count, float value);
        static void AddDst(float* d, const float* s, uint32_t count);
        static void Subtract(float* d, const float* s, uint32_t count);
        static void Limit(float* buffer, uint32_t count, float low, float high);
        static void MultiplySrc(float* buffer, uint32_t count, float factor);
        static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor);
        static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor);
        static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor);
        static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor);
        static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                               float value);
        static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                uint32_t count, float value);
        static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,
                                         uint32_t count);
        static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                                  float value);
        static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                   uint32_t count, float value);
        static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier,
                                        float addend);

        static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        // The duplicate-and-alternate-add form gives the same bits as the one above, so it is that one.
        static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b,
                                                        uint32_t count)
        {
            MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
        }
        static void ComputeMagnitudes(float* d, const float* s, uint32_t count);

        static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale);
        static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale);
        static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale);
        static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale);
        static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high);
        static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high);

        static void AudioInterpolate(const double* position, const double* step, uint32_t count,
                                     const float* source, float* destination, int32_t lastIndex);
        static void AudioInterpolate16(const double* position, const double* step, uint32_t count,
                                       const int16_t* source, float* destination, int32_t lastIndex);
        static void AudioInterpolate16Linear(const double* position, const double* step, uint32_t count,
                                             const int16_t* source, float* destination, int32_t lastIndex);

        static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                      float g11, float g21, float g12, float g22);
        static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                              const float* e, uint32_t count, float g11, float g21, float g12,
                                              float g22);
        static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2,
                                         uint32_t count, float g11, float g21, float g12, float g22);
        static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                                 const float* e, uint32_t count, float g11, float g21,
                                                 float g12, float g22);

        static void AudioFilterProcessSamples(const float* c, float* state, const float* source,
                                              float* destination, int32_t count);
        static void AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                                    float* destination, int32_t count);
        static void AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state,
                                                              const double* source, double* destination,
                                                              int32_t count);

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

    // Eight floats per operation (dsp/vector/detail/YVectorRoutinesAVX2.cpp); only where
    // YProcessorFeatures::HasAVX2 is set.
    struct AVX2
    {
        static void Add(float* buffer, uint32_t count, float value);
        static void AddDst(float* d, const float* s, uint32_t count);
        static void Subtract(float* d, const float* s, uint32_t count);
        static void Limit(float* buffer, uint32_t count, float low, float high);
        static void MultiplySrc(float* buffer, uint32_t count, float factor);
        static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor);
        static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor);
        static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor);
        static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor);
        static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                               float value);
        static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                uint32_t count, float value);
        static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,
                                         uint32_t count);
        static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                                  float value);
        static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                                   uint32_t count, float value);
        static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier,
                                        float addend);

        static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count);
        static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b,
                                                        uint32_t count)
        {
            MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
        }
        static void ComputeMagnitudes(float* d, const float* s, uint32_t count);

        static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale);
        static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale);
        static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale);
        static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale);
        static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high);
        static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale,
                                             float low, float high);

        static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                      float g11, float g21, float g12, float g22);
        static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                              const float* e, uint32_t count, float g11, float g21, float g12,
                                              float g22);
        static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2,
                                         uint32_t count, float g11, float g21, float g12, float g22);
        static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                                 const float* e, uint32_t count, float g11, float g21,
                                                 float g12, float g22);
    };

    // The form every processor of the family has, and the wide form for the routines that have one.
    using Base = SSE2;
    using Wide = AVX2;
    // Whether the wide form runs. The processor is probed on the first call; racing first callers store
    // the same answer, and later calls only load it.
    static bool UsesWide()
    {
        const int8_t wide = s_wide.load(std::memory_order_relaxed);
        return wide >= 0 ? wide != 0 : ProbeWide();
    }
    [[gnu::cold, gnu::noinline]] static bool ProbeWide()
    {
        const bool wide = YProcessorFeatures::Get().HasAVX2;
        s_wide.store(wide ? 1 : 0, std::memory_order_relaxed);
        return wide;
    }
    static inline std::atomic<int8_t> s_wide{-1};
#else
    using Base = Portable;
    using Wide = Portable;
    static constexpr bool UsesWide()
    {
        return false;
    }
#endif

    // Reductions (source, count, result pointers). GetMax, GetMin, GetRange and GetMaxAbs are seeded
    // from the first elements and write nothing for a count of 0; the sums store 0 then.
    // Largest element.
    static void GetMax(const float* source, uint32_t count, float* result)
    {
        Base::GetMax(source, count, result);
    }
    // Smallest element.
    static void GetMin(const float* source, uint32_t count, float* result)
    {
        Base::GetMin(source, count, result);
    }
    // Smallest element into minimum, largest into maximum.
    static void GetRange(const float* source, uint32_t count, float* minimum, float* maximum)
    {
        Base::GetRange(source, count, minimum, maximum);
    }
    // Largest absolute value.
    static void GetMaxAbs(const float* source, uint32_t count, float* result)
    {
        Base::GetMaxAbs(source, count, result);
    }
    // Sum of the elements.
    static void GetSum(const float* source, uint32_t count, float* result)
    {
        Base::GetSum(source, count, result);
    }
    // Sum of the absolute values.
    static void GetSumAbs(const float* source, uint32_t count, float* result)
    {
        Base::GetSumAbs(source, count, result);
    }
    // Sum of the squares, each square rounded first.
    static void GetSumSqr(const float* source, uint32_t count, float* result)
    {
        Base::GetSumSqr(source, count, result);
    }
    // Sum of a[i]·b[i].
    static void GetSumOfMultiplies(const float* a, const float* b, uint32_t count, float* result)
    {
        Base::GetSumOfMultiplies(a, b, count, result);
    }

    // Element-wise routines on real arrays (d, d2 destinations, s, a, b sources), for every i < count.
    // buffer[i] = buffer[i] + value.
    static void Add(float* buffer, uint32_t count, float value)
    {
        UsesWide() ? Wide::Add(buffer, count, value) : Base::Add(buffer, count, value);
    }
    // d[i] = s[i] + d[i].
    static void AddDst(float* d, const float* s, uint32_t count)
    {
        UsesWide() ? Wide::AddDst(d, s, count) : Base::AddDst(d, s, count);
    }
    // d[i] = d[i] - s[i].
    static void Subtract(float* d, const float* s, uint32_t count)
    {
        UsesWide() ? Wide::Subtract(d, s, count) : Base::Subtract(d, s, count);
    }
    // buffer[i] = min(max(buffer[i], low), high): not a number becomes low; low above high gives high.
    static void Limit(float* buffer, uint32_t count, float low, float high)
    {
        UsesWide() ? Wide::Limit(buffer, count, low, high) : Base::Limit(buffer, count, low, high);
    }
    // buffer[i] = buffer[i]·factor.
    static void MultiplySrc(float* buffer, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplySrc(buffer, count, factor) : Base::MultiplySrc(buffer, count, factor);
    }
    // d[i] = s[i]·factor.
    static void MultiplySrcDst(float* d, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplySrcDst(d, s, count, factor) : Base::MultiplySrcDst(d, s, count, factor);
    }
    // d[i] = d2[i] = s[i]·factor.
    static void MultiplySrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplySrcDst2(d, d2, s, count, factor)
                   : Base::MultiplySrcDst2(d, d2, s, count, factor);
    }
    // d[i] = s[i]·factor + d[i].
    static void MultiplyAddSrcDst(float* d, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplyAddSrcDst(d, s, count, factor)
                   : Base::MultiplyAddSrcDst(d, s, count, factor);
    }
    // t = s[i]·factor; d[i] = t + d[i]; d2[i] = t + d2[i].
    static void MultiplyAddSrcDst2(float* d, float* d2, const float* s, uint32_t count, float factor)
    {
        UsesWide() ? Wide::MultiplyAddSrcDst2(d, d2, s, count, factor)
                   : Base::MultiplyAddSrcDst2(d, d2, s, count, factor);
    }
    // d[i] = a[i]·b[i].
    static void MultiplyArraysSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        UsesWide() ? Wide::MultiplyArraysSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysSrc2Dst(d, a, b, count);
    }
    // d[i] = (a[i]·b[i])·value.
    static void MultiplyArraysSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                           float value)
    {
        UsesWide() ? Wide::MultiplyArraysSrc2DstValue(d, a, b, count, value)
                   : Base::MultiplyArraysSrc2DstValue(d, a, b, count, value);
    }
    // d[i] = d2[i] = (a[i]·b[i])·value.
    static void MultiplyArraysSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                            uint32_t count, float value)
    {
        UsesWide() ? Wide::MultiplyArraysSrc2Dst2Value(d, d2, a, b, count, value)
                   : Base::MultiplyArraysSrc2Dst2Value(d, d2, a, b, count, value);
    }
    // d[i] = a[i]·fa + b[i]·fb.
    static void MultiplyAndAddArrays(float* d, const float* a, float fa, const float* b, float fb,
                                     uint32_t count)
    {
        UsesWide() ? Wide::MultiplyAndAddArrays(d, a, fa, b, fb, count)
                   : Base::MultiplyAndAddArrays(d, a, fa, b, fb, count);
    }
    // d[i] = a[i]·b[i] + d[i].
    static void MultiplyArraysAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        UsesWide() ? Wide::MultiplyArraysAddSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysAddSrc2Dst(d, a, b, count);
    }
    // d[i] = (a[i]·b[i])·value + d[i].
    static void MultiplyArraysAddSrc2DstValue(float* d, const float* a, const float* b, uint32_t count,
                                              float value)
    {
        UsesWide() ? Wide::MultiplyArraysAddSrc2DstValue(d, a, b, count, value)
                   : Base::MultiplyArraysAddSrc2DstValue(d, a, b, count, value);
    }
    // t = (a[i]·b[i])·value; d[i] = t + d[i]; d2[i] = t + d2[i].
    static void MultiplyArraysAddSrc2Dst2Value(float* d, float* d2, const float* a, const float* b,
                                               uint32_t count, float value)
    {
        UsesWide() ? Wide::MultiplyArraysAddSrc2Dst2Value(d, d2, a, b, count, value)
                   : Base::MultiplyArraysAddSrc2Dst2Value(d, d2, a, b, count, value);
    }
    // d[i] = max(d[i]·multiplier + addend, s[i]).
    static void MultiplyAndMaximize(float* d, const float* s, uint32_t count, float multiplier, float addend)
    {
        UsesWide() ? Wide::MultiplyAndMaximize(d, s, count, multiplier, addend)
                   : Base::MultiplyAndMaximize(d, s, count, multiplier, addend);
    }

    // Complex arrays, count in complex values: a·b has real part ar·br - ai·bi and imaginary part
    // ai·br + ar·bi.
    // d[k] = a[k]·b[k].
    static void MultiplyArraysComplexSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        UsesWide() ? Wide::MultiplyArraysComplexSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysComplexSrc2Dst(d, a, b, count);
    }
    // d[k] = a[k]·b[k] + d[k], real and imaginary parts added separately.
    static void MultiplyArraysComplexAddSrc2Dst(float* d, const float* a, const float* b, uint32_t count)
    {
        UsesWide() ? Wide::MultiplyArraysComplexAddSrc2Dst(d, a, b, count)
                   : Base::MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
    }
    // The same bits as MultiplyArraysComplexAddSrc2Dst, on any processor.
    static void MultiplyArraysComplexAddSrc2DstSSE3(float* d, const float* a, const float* b, uint32_t count)
    {
        MultiplyArraysComplexAddSrc2Dst(d, a, b, count);
    }
    // d[k] (floats) = sqrt(re² + im²) of s[k] (complex), for every k < count.
    static void ComputeMagnitudes(float* d, const float* s, uint32_t count)
    {
        UsesWide() ? Wide::ComputeMagnitudes(d, s, count) : Base::ComputeMagnitudes(d, s, count);
    }

    // Sample conversions. Float to integer rounds s[i]·scale in the current rounding mode; not a number
    // and values outside the 32-bit range give -2147483648; the 16-bit forms store the low 16 bits, without
    // saturation. The Limit forms clamp s[i] to [low, high] (in source units; not a number becomes low)
    // before the scale.
    // d[i] = s[i]·scale.
    static void ConvertInt16toFloat(float* d, const int16_t* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertInt16toFloat(d, s, count, scale)
                   : Base::ConvertInt16toFloat(d, s, count, scale);
    }
    // d[i] = float(s[i])·scale; magnitudes above 2^24 round to single precision first.
    static void ConvertInt32toFloat(float* d, const int32_t* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertInt32toFloat(d, s, count, scale)
                   : Base::ConvertInt32toFloat(d, s, count, scale);
    }
    static void ConvertFloattoInt16(int16_t* d, const float* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertFloattoInt16(d, s, count, scale)
                   : Base::ConvertFloattoInt16(d, s, count, scale);
    }
    static void ConvertFloattoInt32(int32_t* d, const float* s, uint32_t count, float scale)
    {
        UsesWide() ? Wide::ConvertFloattoInt32(d, s, count, scale)
                   : Base::ConvertFloattoInt32(d, s, count, scale);
    }
    static void ConvertFloattoInt16Limit(int16_t* d, const float* s, uint32_t count, float scale, float low,
                                         float high)
    {
        UsesWide() ? Wide::ConvertFloattoInt16Limit(d, s, count, scale, low, high)
                   : Base::ConvertFloattoInt16Limit(d, s, count, scale, low, high);
    }
    static void ConvertFloattoInt32Limit(int32_t* d, const float* s, uint32_t count, float scale, float low,
                                         float high)
    {
        UsesWide() ? Wide::ConvertFloattoInt32Limit(d, s, count, scale, low, high)
                   : Base::ConvertFloattoInt32Limit(d, s, count, scale, low, high);
    }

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

    // Panning transfers: d1[i] = s1[i]·g11 + s2[i]·g21, d2[i] = s1[i]·g12 + s2[i]·g22. The Envelope forms
    // multiply each source by e[i] first; the Add forms add the old destination value last. The
    // destinations may be the sources (d1 = s1, d2 = s2).
    static void TransferBufferPan(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                  float g11, float g21, float g12, float g22)
    {
        UsesWide() ? Wide::TransferBufferPan(d1, d2, s1, s2, count, g11, g21, g12, g22)
                   : Base::TransferBufferPan(d1, d2, s1, s2, count, g11, g21, g12, g22);
    }
    static void TransferBufferPanEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                          const float* e, uint32_t count, float g11, float g21, float g12,
                                          float g22)
    {
        UsesWide() ? Wide::TransferBufferPanEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22)
                   : Base::TransferBufferPanEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    }
    static void TransferBufferPanAdd(float* d1, float* d2, const float* s1, const float* s2, uint32_t count,
                                     float g11, float g21, float g12, float g22)
    {
        UsesWide() ? Wide::TransferBufferPanAdd(d1, d2, s1, s2, count, g11, g21, g12, g22)
                   : Base::TransferBufferPanAdd(d1, d2, s1, s2, count, g11, g21, g12, g22);
    }
    static void TransferBufferPanAddEnvelope(float* d1, float* d2, const float* s1, const float* s2,
                                             const float* e, uint32_t count, float g11, float g21, float g12,
                                             float g22)
    {
        UsesWide() ? Wide::TransferBufferPanAddEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22)
                   : Base::TransferBufferPanAddEnvelope(d1, d2, s1, s2, e, count, g11, g21, g12, g22);
    }

    // Filter sample loops: coefficients c0..c4 = (b0, b2, -a2, b1, -a1) of a second-order section, state
    // (x(n-2), y(n-2), x(n-1), y(n-1)) kept by the caller between blocks. For each sample:
    // p = (c1·s0 + c3·s2) + (c2·s1 + c4·s3), y = (p + c0·x) + 1e-15, then the state moves on by (x, y).
    // The source may be the destination. Nothing happens for a count below 1.
    // Single precision.
    static void AudioFilterProcessSamples(const float* c, float* state, const float* source,
                                          float* destination, int32_t count)
    {
        Base::AudioFilterProcessSamples(c, state, source, destination, count);
    }
    // Double precision, float samples; each output rounded to float when stored (the state keeps it whole).
    static void AudioFilterProcessSamplesDouble(const double* c, double* state, const float* source,
                                                float* destination, int32_t count)
    {
        Base::AudioFilterProcessSamplesDouble(c, state, source, destination, count);
    }
    // Double precision throughout.
    static void AudioFilterProcessSamplesDoubleDoubleData(const double* c, double* state,
                                                          const double* source, double* destination,
                                                          int32_t count)
    {
        Base::AudioFilterProcessSamplesDoubleDoubleData(c, state, source, destination, count);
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
