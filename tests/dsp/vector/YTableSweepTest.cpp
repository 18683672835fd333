// Tests of the stepped table read: the interpolation and wrap of one read, and the plain loop's bits from
// every form over phases and steps an oscillator meets and past the vector forms' index range.
#include "dsp/vector/YTableSweep.h"

#include "core/module/YProcessorFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kSize = 8192;

// One period of a sine with a few values of the subnormal range, and the wrap value.
std::vector<float> SineTable()
{
    std::vector<float> table(kSize + 1);
    for (int32_t i = 0; i < kSize; ++i)
    {
        table[size_t(i)] = i % 97 == 5 ? 3e-39f : float(std::sin(2.0 * M_PI * i / kSize));
    }
    table[kSize] = table[0];
    return table;
}

struct SweepCase
{
    double phase;
    double step;
    int32_t count;
};

// A slow and a fast LFO, a phase just under a whole period, steps that cross many binades from a tiny
// phase, a step of nearly one period, a falling phase, counts around the vector and chunk widths, runs
// whose index leaves +-2^31 within a chunk, from either side, a phase that crosses a binade in the
// second chunk, a step half way between grid points (ties alternate the rounded step), a phase from
// zero, a subnormal one, and a falling one that crosses zero; slow sweeps that read a few neighbouring
// entries at a time, up to the table's last entries and over its wrap, falling through zero, and with the
// eight reads of a vector six and seven entries apart.
const SweepCase kSweeps[] = {
    {0.49, 1e-4, 256},
    {0.5, 3.0 * 0x1p-54, 200},
    {0.25, 3.0 * 0x1p-55, 130},
    {0.0, 1.0 / 48000.0, 256},
    {-0.0, 1e-3, 70},
    {0x1p-1060, 1e-310, 70},
    {0.01, -1e-4, 256},
    {0.25, 1.0 / 48000.0, 256},
    {0.0, 0.013, 203},
    {1.0 - 0x1p-40, 3.1e-5, 67},
    {0x1p-60, 0.37, 129},
    {0.5, 0.999999, 100},
    {0.75, -2.5e-4, 250},
    {0.1, 1e-7, 1},
    {0.3, 0.01, 7},
    {0.3, 0.01, 64},
    {0x1p31 / kSize - 50.0, 0.5, 300},
    {-0x1p31 / kSize + 3.0, -0.125, 200},
    {1.0 - 9.5 / kSize, 0.1 / kSize, 256},
    {3.0 / kSize, -0.2 / kSize, 256},
    {0.2, 6.5 / 7.0 / kSize, 200},
    {0.2, 7.5 / 7.0 / kSize, 200},
};
} // namespace

TEST(YTableSweepTest, ReadInterpolatesBetweenNeighboursAndWraps)
{
    const float table[5] = {0.0f, 1.0f, 2.0f, 4.0f, 8.0f};
    const struct
    {
        double phase;
        float expected;
    } cases[] = {
        {0.0, 0.0f},    {0.125, 0.5f}, {0.25, 1.0f},   {0.6875, 3.5f},
        {0.9375, 7.0f}, {1.25, 1.0f},  {3.5625, 2.5f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(YTableSweep::ReadAt(table, 4, c.phase), c.expected) << c.phase;
    }
}

// Every element of the block entry and of each form the processor runs has the plain loop's bits.
TEST(YTableSweepTest, FormsGiveThePlainLoopsBits)
{
    const std::vector<float> table = SineTable();
    const bool wide = YProcessorFeatures::Get().HasAVX2;
    for (const SweepCase& c : kSweeps)
    {
        const size_t n = size_t(c.count);
        std::vector<float> expected(n), block(n), sse2(n), avx2(n);
        YTableSweep::Portable::Read(expected.data(), table.data(), kSize, c.phase, c.step, c.count);
        YTableSweep::Read(block.data(), table.data(), kSize, c.phase, c.step, c.count);
        EXPECT_EQ(std::memcmp(block.data(), expected.data(), n * sizeof(float)), 0)
            << c.phase << " + " << c.step << " x " << c.count;

        // The forms on their own where every index stays inside +-2^31.
        std::vector<double> phases(n);
        double q = c.phase;
        for (double& p : phases)
        {
            p = q;
            q += c.step;
        }
        if (std::fabs(phases.front() * kSize) >= 0x1p31 || std::fabs(phases.back() * kSize) >= 0x1p31)
        {
            continue;
        }
        YTableSweep::SSE2::ReadPhases(sse2.data(), table.data(), kSize, phases.data(), c.count);
        EXPECT_EQ(std::memcmp(sse2.data(), expected.data(), n * sizeof(float)), 0) << c.phase;
        if (wide)
        {
            YTableSweep::AVX2::ReadPhases(avx2.data(), table.data(), kSize, phases.data(), c.count);
            EXPECT_EQ(std::memcmp(avx2.data(), expected.data(), n * sizeof(float)), 0) << c.phase;
        }
    }
}

// The line forms take q + k r as written, whatever their roundings, on a power-of-two table (scaled up
// front) and on one of another size (scaled per read), tiny and subnormal steps among them.
TEST(YTableSweepTest, LineFormsGiveThePlainLoopsBits)
{
    const std::vector<float> table = SineTable();
    const bool wide = YProcessorFeatures::Get().HasAVX2;
    const struct
    {
        double q;
        double r;
        int32_t first;
        int32_t count;
    } cases[] = {{0.3, 1.0 / 3.0, 0, 77},
                 {0.75, -1e-5, 0, 64},
                 {1e-9, 0.1, 3, 41},
                 {0.5, 0x1p-60, 0, 9},
                 {0x1p-1040, 0x1p-1070, 0, 40},
                 {-0.2, 3.0 * 0x1p-1074, 2, 19},
                 {0.1, 1.0 / 48000.0, 0, 256},
                 {1e5, 0.37, 0, 33},
                 // Slow lines across the table's end, through zero from below, and at the edge of the
                 // reads that take their entries from one load.
                 {0.999, 4.0 / 48000.0, 0, 256},
                 {0.001, -4.0 / 48000.0, 0, 256},
                 {-0.003, 0.7 / 8192.0, 0, 200},
                 {0.2, 5.0 / 57344.0, 0, 128},
                 {0.2, 6.0 / 57344.0, 0, 128}};
    for (const int32_t size : {kSize, 6000})
    {
        for (const auto& c : cases)
        {
            const size_t n = size_t(c.count);
            std::vector<float> expected(n, 2.0f), sse2(n, 2.0f), avx2(n, 2.0f);
            YTableSweep::Portable::ReadLine(expected.data(), table.data(), size, c.q, c.r, c.first, c.count);
            YTableSweep::SSE2::ReadLine(sse2.data(), table.data(), size, c.q, c.r, c.first, c.count);
            EXPECT_EQ(std::memcmp(sse2.data(), expected.data(), n * sizeof(float)), 0)
                << size << ": " << c.q << " " << c.r;
            if (wide && c.first == 0)
            {
                YTableSweep::AVX2::ReadLine(avx2.data(), table.data(), size, c.q, c.r, c.count);
                EXPECT_EQ(std::memcmp(avx2.data(), expected.data(), n * sizeof(float)), 0)
                    << size << ": " << c.q << " " << c.r;
            }
        }
    }
}

// The sparse read gives Read's bits at every sample it writes (every interval-th from first and the last
// two) and leaves the others, whether Read takes the block as one line, in chunks or summed.
TEST(YTableSweepTest, ReadEveryGivesReadsBitsAtItsSamples)
{
    const std::vector<float> table = SineTable();
    const float untouched = -7.0f;
    for (const SweepCase& c : kSweeps)
        for (const int32_t interval : {1, 3, 8, 64})
            for (const int32_t first : {0, 5, interval - 1, c.count + 1})
                for (const bool lastTwo : {true, false})
                {
                    const size_t n = size_t(c.count);
                    std::vector<float> expected(n), every(n, untouched);
                    YTableSweep::Read(expected.data(), table.data(), kSize, c.phase, c.step, c.count);
                    YTableSweep::ReadEvery(every.data(), table.data(), kSize, c.phase, c.step, c.count, first,
                                           interval, lastTwo);
                    for (int32_t k = 0; k < c.count; ++k)
                    {
                        const bool taken =
                            (k >= first && (k - first) % interval == 0) || (lastTwo && k + 2 >= c.count);
                        const float want = taken ? expected[size_t(k)] : untouched;
                        EXPECT_EQ(std::memcmp(&every[size_t(k)], &want, sizeof(float)), 0)
                            << c.phase << " + " << c.step << " x " << c.count << " from " << first
                            << " every " << interval << (lastTwo ? " and the last two" : "") << " at " << k;
                    }
                }
}

TEST(YTableSweepTest, CountBelowOneWritesNothing)
{
    const std::vector<float> table = SineTable();
    for (const int32_t count : {0, -3})
    {
        float out[2] = {-7.0f, -7.0f};
        YTableSweep::Read(out, table.data(), kSize, 0.25, 0.01, count);
        EXPECT_EQ(out[0], -7.0f);
        EXPECT_EQ(out[1], -7.0f);
    }
}
