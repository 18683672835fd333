// YTableSweep: a period table read by linear interpolation along a phase that steps by a fixed increment.
#pragma once

#include <cstdint>

// The reading of an oscillator's table over a block: the phase steps by one double addition a sample, as a
// sample loop would; where a run of those sums stays in one binade they all add one rounded step, and the
// run's phases are taken as start + k step on whole vectors without the chain of additions (elsewhere the
// additions run one after another). The rest (scaling, index and weight, interpolation) runs on whole
// vectors too. Every form gives the bits of the plain loop (Portable::Read); no operation fuses. The block
// entry takes AVX2 where the processor has it (YVectorRoutines::UsesWide), else SSE2. No state, no
// allocation: audio-thread safe.
struct YTableSweep
{
    // The table of `size` values (a power of two) and one more, read at phase q (in periods): x = q size
    // falls between neighbours j and j + 1, j its whole part wrapped into the table, weighted by its
    // fraction rounded to a float. |q size| must stay below 2^63.
    static float ReadAt(const float* table, int32_t size, double q)
    {
        const double x = q * double(size);
        const int64_t whole = int64_t(x);
        const float f = float(x - double(whole));
        const int32_t j = int32_t(whole & (size - 1));
        return f * table[j + 1] + (1.0f - f) * table[j];
    }

    // out[i] = ReadAt(table, size, q_i) for i < count, where q_0 = q and q_(i+1) = q_i + step in double
    // precision; a count below 1 writes nothing. Every |q_i size| must stay below 2^63 and step be finite.
    static void Read(float* out, const float* table, int32_t size, double q, double step, int32_t count);

    // Read's values at some of its samples only, for a reader of every interval-th one: out[k] as Read
    // writes it for k = first, first + interval, ... below count and, with lastTwo, for the last two k; the
    // others stay. first must be 0 or more and interval 1 or more.
    static void ReadEvery(float* out, const float* table, int32_t size, double q, double step, int32_t count,
                          int32_t first, int32_t interval, bool lastTwo);

    // The forms, public for tests and benchmarks. Portable::Read is the plain loop. ReadPhases reads at
    // given phases (out[i] = ReadAt(table, size, phases[i])); ReadLine at the phases q + k r, each product
    // and sum rounded as written (out[k] = ReadAt(table, size, q + double(k) r) for first <= k < count).
    // The vector forms need |phase size| below 2^31 at every phase. AVX2 only where the processor has it.
    struct Portable
    {
        static void Read(float* out, const float* table, int32_t size, double q, double step, int32_t count);
        static void ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                               int32_t count);
        static void ReadLine(float* out, const float* table, int32_t size, double q, double r, int32_t first,
                             int32_t count);
    };
    struct SSE2
    {
        static void ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                               int32_t count);
        static void ReadLine(float* out, const float* table, int32_t size, double q, double r, int32_t first,
                             int32_t count);
    };
    struct AVX2
    {
        static void ReadPhases(float* out, const float* table, int32_t size, const double* phases,
                               int32_t count);
        static void ReadLine(float* out, const float* table, int32_t size, double q, double r, int32_t count);
    };
};
