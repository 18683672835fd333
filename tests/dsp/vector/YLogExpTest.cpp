// Tests of the series logarithm and exponential: accuracy against the C library's, and the same bits from
// every form.
#include "dsp/vector/YLogExp.h"

#include "core/module/YProcessorFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// The edges of the range reductions (the mantissa's switch at sqrt(2), the powers of two, the halfway
// points of the exponential's rounding to multiples of log 2) with their neighbours, then `sweep` at 20001
// even steps from `from` to `to`.
template <class TSweep>
std::vector<double> WithNeighbours(std::vector<double> values, double from, double to, TSweep sweep)
{
    const size_t count = values.size();
    for (size_t i = 0; i < count; ++i)
    {
        values.push_back(std::nextafter(values[i], -INFINITY));
        values.push_back(std::nextafter(values[i], INFINITY));
    }
    for (int i = 0; i <= 20000; ++i)
    {
        values.push_back(sweep(from + i * ((to - from) / 20000.0)));
    }
    return values;
}
} // namespace

TEST(YLogExpTest, LogIsWithin1e12OfTheLibrary)
{
    const double smallest = std::numeric_limits<double>::min();
    // The sweep runs over the exponents of the whole normal range.
    const std::vector<double> values =
        WithNeighbours({smallest, 1e-300, double(1e-15f), 2.0 * double(1e-15f), 1e-5, 0.5, std::sqrt(0.5),
                        1.0, std::sqrt(2.0), 2.0, 3.0, 1.8e19, 1e300, std::numeric_limits<double>::max()},
                       -708.0, 709.0, [](double v) { return std::exp(v); });
    for (const double x : values)
    {
        if (x >= smallest && std::isfinite(x))
        {
            EXPECT_NEAR(YLogExp::Log(x), std::log(x), 1e-12) << x;
        }
    }
}

TEST(YLogExpTest, ExpIsWithin1e11RelativeOfTheLibrary)
{
    const double ln2 = std::log(2.0);
    const std::vector<double> values = WithNeighbours({-708.0, -700.0, -34.6, -0.5 * ln2, -1e-300, 0.0,
                                                       1e-300, 0.5 * ln2, 1.5 * ln2, 1.0, 44.0, 700.0, 708.0},
                                                      -708.0, 708.0, [](double v) { return v; });
    for (const double v : values)
    {
        EXPECT_NEAR(YLogExp::Exp(v) / std::exp(v), 1.0, 1e-11) << v;
    }
}

// The block forms give each element the one-value bits, whatever its place in the block (lanes and the
// last few elements), in the form the processor runs and in both forms where it has AVX2.
TEST(YLogExpTest, BlockFormsGiveTheOneValueBits)
{
    std::vector<float> amplitudes;
    std::vector<double> exponents;
    for (int i = 0; i < 203; ++i)
    {
        amplitudes.push_back(float(std::exp(-0.17 * i)) * (i % 3 == 0 ? 3.0f : 1.0f));
        exponents.push_back(i % 5 == 4 ? 1e300 : -35.0 + 0.37 * i);
    }
    const int count = int(amplitudes.size());
    using LogForm = void (*)(double*, const float*, double, int32_t);
    using ExpForm = void (*)(float*, const double*, double, int32_t);
    struct Form
    {
        const char* name;
        LogForm log;
        ExpForm exp;
        bool runs;
    };
    const Form forms[] = {
        {"chosen", &YLogExp::LogOfSum, &YLogExp::ExpBelow, true},
        {"SSE2", &YLogExp::SSE2::LogOfSum, &YLogExp::SSE2::ExpBelow, true},
        {"AVX2", &YLogExp::AVX2::LogOfSum, &YLogExp::AVX2::ExpBelow, YProcessorFeatures::Get().HasAVX2},
    };
    for (const Form& form : forms)
    {
        if (!form.runs)
        {
            continue;
        }
        for (const int offset : {0, 1, 3})
        {
            SCOPED_TRACE(std::string(form.name) + " from " + std::to_string(offset));
            const int n = count - offset;
            std::vector<double> logs(size_t(n), -1.0);
            form.log(logs.data(), amplitudes.data() + offset, 1e-15, n);
            std::vector<float> levels(size_t(n), 7.0f);
            form.exp(levels.data(), exponents.data() + offset, 1e299, n);
            for (int i = 0; i < n; ++i)
            {
                EXPECT_TRUE(
                    SameBits(logs[size_t(i)], YLogExp::Log(double(amplitudes[size_t(i + offset)]) + 1e-15)))
                    << i;
                const double v = exponents[size_t(i + offset)];
                EXPECT_EQ(levels[size_t(i)], v < 1e299 ? float(YLogExp::Exp(v)) : 7.0f) << i;
            }
        }
    }
}

// The paired forms give every element the same bits in every form and place of the block, the library's
// values within the plain forms' bounds, and the plain forms' within a few units in the last place; kept
// values stay, alone or in runs.
TEST(YLogExpTest, PairedBlockFormsAgreeAcrossFormsAndWithThePlainForms)
{
    std::vector<float> amplitudes;
    std::vector<double> exponents;
    for (int i = 0; i < 2003; ++i)
    {
        amplitudes.push_back(float(std::exp(-0.019 * i)) * (i % 3 == 0 ? 3.0f : 1.0f));
        // Single marks and runs of them (whole vectors of kept values).
        exponents.push_back(i % 5 == 4 || (i / 16) % 3 == 1 ? 1e300 : -35.0 + 0.0371 * i);
    }
    const int count = int(amplitudes.size());
    std::vector<double> plainLogs(static_cast<size_t>(count));
    YLogExp::SSE2::LogOfSum(plainLogs.data(), amplitudes.data(), 1e-15, count);
    using LogForm = void (*)(double*, const float*, double, int32_t);
    using ExpForm = void (*)(float*, const double*, double, int32_t);
    struct Form
    {
        const char* name;
        LogForm log;
        ExpForm exp;
        bool runs;
    };
    const Form forms[] = {
        {"chosen", &YLogExp::LogOfSumPaired, &YLogExp::ExpBelowPaired, true},
        {"SSE2", &YLogExp::SSE2::LogOfSumPaired, &YLogExp::SSE2::ExpBelowPaired, true},
        {"AVX2", &YLogExp::AVX2::LogOfSumPaired, &YLogExp::AVX2::ExpBelowPaired,
         YProcessorFeatures::Get().HasAVX2},
    };
    std::vector<double> firstLogs;
    std::vector<float> firstLevels;
    for (const Form& form : forms)
    {
        if (!form.runs)
        {
            continue;
        }
        for (const int offset : {0, 1, 3})
        {
            SCOPED_TRACE(std::string(form.name) + " from " + std::to_string(offset));
            const int n = count - offset;
            std::vector<double> logs(size_t(n), -1.0);
            form.log(logs.data(), amplitudes.data() + offset, 1e-15, n);
            std::vector<float> levels(size_t(n), 7.0f);
            form.exp(levels.data(), exponents.data() + offset, 1e299, n);
            if (firstLogs.empty())
            {
                firstLogs = logs;
                firstLevels = levels;
            }
            for (int i = 0; i < n; ++i)
            {
                const size_t j = size_t(i + offset);
                const double sum = double(amplitudes[j]) + 1e-15;
                EXPECT_NEAR(logs[size_t(i)], std::log(sum), 1e-12) << i;
                EXPECT_NEAR(logs[size_t(i)], plainLogs[j], 1e-15 * std::max(1.0, std::fabs(plainLogs[j])))
                    << i;
                const double v = exponents[j];
                if (v < 1e299)
                {
                    EXPECT_NEAR(levels[size_t(i)] / std::exp(v), 1.0, 1e-7) << i;
                }
                else
                {
                    EXPECT_EQ(levels[size_t(i)], 7.0f) << i;
                }
                // The same bits as the first form's run from the start.
                EXPECT_TRUE(SameBits(logs[size_t(i)], firstLogs[j])) << i;
                EXPECT_EQ(levels[size_t(i)], firstLevels[j]) << i;
            }
        }
    }
}

// The narrow forms keep their bounds from the smallest amplitude the follower takes to far beyond full
// scale and over the exponents of its levels, across the mantissa's switch at sqrt(2) and the exponential's
// halfway points; every form and place in the block (lanes, the last few) gives a value the same bits, and
// kept values stay, alone or in runs; the strided exponential gives the values it is asked for those bits.
TEST(YLogExpTest, NarrowFormsKeepTheirBoundsAndAgreeAcrossForms)
{
    std::vector<float> amplitudes;
    for (const double x : WithNeighbours({1e-15, 2e-15, std::sqrt(0.5), 1.0, std::sqrt(2.0), 2.0, 1.8e19},
                                         -34.5, 44.0, [](double v) { return std::exp(v); }))
        amplitudes.push_back(float(x));
    const double ln2 = std::log(2.0);
    std::vector<double> exponents = WithNeighbours(
        {-87.0, -34.6, -0.5 * ln2, 0.0, 0.5 * ln2, 1.5 * ln2, 88.0}, -87.0, 88.0, [](double v) { return v; });
    exponents.resize(amplitudes.size(), -1.0);
    for (size_t i = 0; i < exponents.size(); ++i)
        if (i % 5 == 4 || (i / 16) % 3 == 1)
            exponents[i] = 1e300;
    const int count = int(amplitudes.size());
    using LogForm = void (*)(double*, const float*, double, int32_t);
    using ExpForm = void (*)(float*, const double*, double, int32_t);
    const struct
    {
        const char* name;
        LogForm log;
        ExpForm exp;
        bool runs;
    } forms[] = {
        {"chosen", &YLogExp::LogOfSumNarrow, &YLogExp::ExpBelowNarrow, true},
        {"SSE2", &YLogExp::SSE2::LogOfSumNarrow, &YLogExp::SSE2::ExpBelowNarrow, true},
        {"AVX2", &YLogExp::AVX2::LogOfSumNarrow, &YLogExp::AVX2::ExpBelowNarrow,
         YProcessorFeatures::Get().HasAVX2},
    };
    const double add = double(1e-15f);
    std::vector<double> firstLogs;
    std::vector<float> firstLevels;
    double worstLog = 0.0, worstExp = 0.0;
    for (const auto& form : forms)
    {
        if (!form.runs)
            continue;
        for (const int offset : {0, 1, 3, 7})
        {
            SCOPED_TRACE(std::string(form.name) + " from " + std::to_string(offset));
            const int n = count - offset;
            std::vector<double> logs(size_t(n), -1.0);
            form.log(logs.data(), amplitudes.data() + offset, add, n);
            std::vector<float> levels(size_t(n), 7.0f);
            form.exp(levels.data(), exponents.data() + offset, 1e299, n);
            if (firstLogs.empty())
            {
                firstLogs = logs;
                firstLevels = levels;
            }
            for (int i = 0; i < n; ++i)
            {
                const size_t j = size_t(i + offset);
                worstLog =
                    std::max(worstLog, std::fabs(logs[size_t(i)] - std::log(double(amplitudes[j]) + add)));
                const double v = exponents[j];
                if (v < 1e299)
                    worstExp = std::max(worstExp, std::fabs(levels[size_t(i)] / std::exp(v) - 1.0));
                else
                    EXPECT_EQ(levels[size_t(i)], 7.0f) << i;
                EXPECT_TRUE(SameBits(logs[size_t(i)], firstLogs[j])) << i;
                EXPECT_EQ(levels[size_t(i)], firstLevels[j]) << i;
            }
        }
    }
    EXPECT_LT(worstLog, 2e-7);
    EXPECT_LT(worstExp, 3e-7);
    // The strided exponential: the values asked for (fours and the last few) have the block form's bits,
    // every other value stays.
    const std::pair<int, int> strides[] = {{0, 1}, {3, 1}, {2, 5}, {7, 8}, {count - 2, 3}, {count, 1}};
    for (const auto& [first, interval] : strides)
    {
        SCOPED_TRACE("every " + std::to_string(interval) + " from " + std::to_string(first));
        std::vector<float> levels(size_t(count), 7.0f);
        YLogExp::ExpBelowNarrowEvery(levels.data(), exponents.data(), 1e299, count, first, interval);
        for (int i = 0; i < count; ++i)
        {
            const bool asked = i >= first && (i - first) % interval == 0;
            EXPECT_EQ(levels[size_t(i)], asked ? firstLevels[size_t(i)] : 7.0f) << i;
        }
    }
}

// The scaled form gives every value of a curve the bits of the paired exponential of its exponent, in every
// form and from any place (lanes, the last few); one exponent outside -80 ... 80 (or a NaN), wherever it
// lies, leaves the whole block as it was.
TEST(YLogExpTest, ScaledPairedFormMatchesThePairedFormOrLeavesTheBlock)
{
    // A frequency curve's shape (0 ... 1) to log10 Hz and then to Hz, as the generalized filter takes it.
    const float scale = 3.3f, offset = 1.1f, factor = 2.3025851f;
    std::vector<float> curve;
    for (int i = 0; i < 203; ++i)
        curve.push_back(float(0.5 + 0.5 * std::sin(0.057 * i)));
    using Form = bool (*)(float*, int32_t, float, float, float);
    const struct
    {
        const char* name;
        Form form;
        bool runs;
    } forms[] = {
        {"chosen", &YLogExp::ExpOfScaledPaired, true},
        {"SSE2", &YLogExp::SSE2::ExpOfScaledPaired, true},
        {"AVX2", &YLogExp::AVX2::ExpOfScaledPaired, YProcessorFeatures::Get().HasAVX2},
    };
    const int count = int(curve.size());
    for (const auto& form : forms)
    {
        if (!form.runs)
            continue;
        for (const int offsetInto : {0, 1, 3, 197})
        {
            SCOPED_TRACE(std::string(form.name) + " from " + std::to_string(offsetInto));
            const int n = count - offsetInto;
            std::vector<float> levels(curve.begin() + offsetInto, curve.end());
            std::vector<double> exponents;
            for (const float x : levels)
                exponents.push_back(double((x * scale + offset) * factor));
            std::vector<float> expected(size_t(n), 0.0f);
            YLogExp::SSE2::ExpBelowPaired(expected.data(), exponents.data(), 1e300, n);
            ASSERT_TRUE(form.form(levels.data(), n, scale, offset, factor));
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(levels[size_t(i)], expected[size_t(i)]) << i;
            // A refused block: the exponent 80.5 or a NaN in the first lane, a middle one, the last.
            for (const float bad : {80.5f / factor, std::numeric_limits<float>::quiet_NaN()})
                for (const int at : {0, n / 2, n - 1})
                {
                    std::vector<float> block(curve.begin() + offsetInto, curve.end());
                    block[size_t(at)] = (bad - offset) / scale;
                    const std::vector<float> before = block;
                    EXPECT_FALSE(form.form(block.data(), n, scale, offset, factor)) << at;
                    EXPECT_EQ(std::memcmp(block.data(), before.data(), sizeof(float) * size_t(n)), 0) << at;
                }
        }
    }
}
