// YLogExp: natural logarithms and exponentials of doubles by range reduction and short series.
#pragma once

#include <cstdint>

// For loops that take a logarithm or an exponential per sample and bear a difference of about 1e-11 from
// the C library's: Log is within 1e-12 (absolute) of the exact logarithm for positive, normal, finite x;
// Exp within 1e-11 (relative) of the exact exponential for finite v in -708 ... 708 (other arguments give
// unspecified results). Every form gives the same bits for a value, the one-value forms those of the block
// forms, on every processor (no operation fuses). The block forms take AVX2 where the processor has it
// (YVectorRoutines::UsesWide), else SSE2. No state, no allocation: audio-thread safe.
struct YLogExp
{
    static double Log(double x);
    static double Exp(double v);

    // d[i] = Log(double(x[i]) + add) for i < count.
    static void LogOfSum(double* d, const float* x, double add, int32_t count);
    // d[i] = float(Exp(v[i])) for the i < count with v[i] < mark; the other d[i] are kept.
    static void ExpBelow(float* d, const double* v, double mark, int32_t count);

    // LogOfSum and ExpBelow by the same series with their terms gathered in pairs (YLogExpSeries'
    // LogPaired and ExpPaired): the same bounds, a shorter chain of operations per value, bits within a
    // few units in the last place of the plain forms'. For loops that keep no bits of the plain forms.
    static void LogOfSumPaired(double* d, const float* x, double add, int32_t count);
    static void ExpBelowPaired(float* d, const double* v, double mark, int32_t count);
    // d[i] = float(exp(e)) of the exponent e = (d[i] x scale + offset) x factor in single precision (each
    // operation rounded) for i < count, by ExpBelowPaired's series (its bits for those exponents), and
    // true, where every exponent lies within -80 ... 80; else false with d untouched. For a curve that
    // becomes its exponentials in place with one pass through memory.
    static bool ExpOfScaledPaired(float* d, int32_t count, float scale, float offset, float factor);

    // Narrow forms, their series in single precision and eight values to an AVX2 operation, for loops that
    // need the levels of a float signal to about a ten-millionth: LogOfSumNarrow gives log(double(x[i]) +
    // add) within 2e-7 (absolute), the sum taken as a float, for sums that are positive, normal floats;
    // ExpBelowNarrow d[i] = float(exp(v[i])) within 3e-7 (relative) for the i < count with v[i] < mark, v[i]
    // in -87 ... 88 (other values give unspecified results), keeping the other d[i]. Every form gives the
    // same bits for a value, in every place of the block, on every processor.
    static void LogOfSumNarrow(double* d, const float* x, double add, int32_t count);
    static void ExpBelowNarrow(float* d, const double* v, double mark, int32_t count);
    // ExpBelowNarrow at i = first, first + interval, ... below count only (first 0 or more, interval 1 or
    // more), its bits; the other d[i] are kept. For a reader of a few values of a block.
    static void ExpBelowNarrowEvery(float* d, const double* v, double mark, int32_t count, int32_t first,
                                    int32_t interval);

    // The forms, public for tests and benchmarks; AVX2 only where the processor has it.
    struct SSE2
    {
        static void LogOfSum(double* d, const float* x, double add, int32_t count);
        static void ExpBelow(float* d, const double* v, double mark, int32_t count);
        static void LogOfSumPaired(double* d, const float* x, double add, int32_t count);
        static void ExpBelowPaired(float* d, const double* v, double mark, int32_t count);
        static bool ExpOfScaledPaired(float* d, int32_t count, float scale, float offset, float factor);
        static void LogOfSumNarrow(double* d, const float* x, double add, int32_t count);
        static void ExpBelowNarrow(float* d, const double* v, double mark, int32_t count);
    };
    struct AVX2
    {
        static void LogOfSum(double* d, const float* x, double add, int32_t count);
        static void ExpBelow(float* d, const double* v, double mark, int32_t count);
        static void LogOfSumPaired(double* d, const float* x, double add, int32_t count);
        static void ExpBelowPaired(float* d, const double* v, double mark, int32_t count);
        static bool ExpOfScaledPaired(float* d, int32_t count, float scale, float offset, float factor);
        static void LogOfSumNarrow(double* d, const float* x, double add, int32_t count);
        static void ExpBelowNarrow(float* d, const double* v, double mark, int32_t count);
    };
};
