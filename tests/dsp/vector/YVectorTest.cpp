// Tests of the vector layer against plain loops.
#include "dsp/vector/YVector.h"

#include "dsp/vector/YVectorRoutines.h"
#include "dsp/vector/detail/YVectorAVX2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Returns n + 1 values, not n: the extra last one gives callers a slot past the block, so a write
// at index n lands in owned memory and can be detected. Values lie in [-2, 2), and the same n and
// seed repeat the same sequence, which lets a failure be reproduced from the traced seed.
std::vector<float> RandomFloats(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    std::vector<float> v(size_t(n) + 1);
    for (auto& x : v)
    {
        x = dist(gen);
    }
    return v;
}

// The counts cover empty input, a partial chunk, whole chunks and whole chunks plus a tail, below and
// above the length from which the wide forms run.
const int Counts[] = {0, 1, 7, 8, 9, 16, 37, 64, 75};

// Pairs a routine with the per-element formula it must equal. All routines are wrapped to one
// signature, so a wrapper ignores the inputs its routine lacks. In the reference, old is the
// destination's value before the call: accumulating routines use it, overwriting ones ignore it.
struct ElementwiseCase
{
    const char* name;
    std::function<void(const float*, const float*, float*, int)> routine;
    std::function<float(float a, float b, float old)> reference;
};
} // namespace

TEST(YVectorTest, ElementwiseRoutinesMatchPlainLoops)
{
    const ElementwiseCase cases[] = {
        {"Add", [](const float* a, const float* b, float* d, int n) { YVector::Add(a, b, d, n); },
         [](float a, float b, float) { return a + b; }},
        {"AddI", [](const float* a, const float*, float* d, int n) { YVector::AddI(a, d, n); },
         [](float a, float, float old) { return old + a; }},
        {"AddCI", [](const float*, const float*, float* d, int n) { YVector::AddCI(0.25f, d, n); },
         [](float, float, float old) { return old + 0.25f; }},
        {"AddC", [](const float* a, const float*, float* d, int n) { YVector::Add(a, 0.25f, d, n); },
         [](float a, float, float) { return a + 0.25f; }},
        {"AddProduct",
         [](const float* a, const float* b, float* d, int n) { YVector::AddProduct(a, b, d, n); },
         [](float a, float b, float old) { return old + a * b; }},
        {"AddProductC",
         [](const float* a, const float*, float* d, int n) { YVector::AddProductC(a, 0.5f, d, n); },
         [](float a, float, float old) { return old + a * 0.5f; }},
        {"MulC", [](const float* a, const float*, float* d, int n) { YVector::Mul(a, 0.75f, d, n); },
         [](float a, float, float) { return a * 0.75f; }},
        {"Mul", [](const float* a, const float* b, float* d, int n) { YVector::Mul(a, b, d, n); },
         [](float a, float b, float) { return a * b; }},
        {"MulI", [](const float* a, const float*, float* d, int n) { YVector::MulI(a, d, n); },
         [](float a, float, float old) { return old * a; }},
        {"MulCI", [](const float*, const float*, float* d, int n) { YVector::MulCI(-3.0f, d, n); },
         [](float, float, float old) { return old * -3.0f; }},
        {"Sqr", [](const float* a, const float*, float* d, int n) { YVector::Sqr(a, d, n); },
         [](float a, float, float) { return a * a; }},
        {"Sqrt", [](const float* a, const float*, float* d, int n) { YVector::Sqrt(a, d, n); },
         [](float a, float, float) { return std::sqrt(a); }},
        {"Abs", [](const float* a, const float*, float* d, int n) { YVector::Abs(a, d, n); },
         [](float a, float, float) { return std::fabs(a); }},
        {"Exp", [](const float* a, const float*, float* d, int n) { YVector::Exp(a, d, n); },
         [](float a, float, float) { return std::exp(a); }},
        {"Set", [](const float*, const float*, float* d, int n) { YVector::Set(1.5f, d, n); },
         [](float, float, float) { return 1.5f; }},
        {"Zero", [](const float*, const float*, float* d, int n) { YVector::Zero(d, n); },
         [](float, float, float) { return 0.0f; }},
        {"Copy", [](const float* a, const float*, float* d, int n) { YVector::Copy(a, d, n); },
         [](float a, float, float) { return a; }},
    };
    const unsigned seed = 1234;
    SCOPED_TRACE(seed);
    for (const auto& c : cases)
    {
        for (int n : Counts)
        {
            // The assertions below are fatal and end the test at the first mismatch, so this trace
            // is what tells which routine and length failed.
            SCOPED_TRACE(testing::Message() << c.name << " n=" << n);
            // Three neighbouring seeds keep the two inputs and the old destination different from
            // one another, so a routine that mixes up its arguments gives a visibly different
            // result.
            auto a = RandomFloats(n, seed);
            auto b = RandomFloats(n, seed + 1);
            auto d = RandomFloats(n, seed + 2);
            // A negative input would give NaN on both sides, and NaN never compares equal to
            // itself, so the comparison would fail even for matching results.
            if (std::string(c.name) == "Sqrt")
            {
                for (auto& x : a)
                {
                    x = std::fabs(x);
                }
            }
            // Copying the whole destination, slot n included, makes expected[n] the untouched
            // value, because the loop below rewrites only the first n entries.
            auto expected = d;
            for (int i = 0; i < n; ++i)
            {
                // Has to run before the routine: d[i] is still the old value here, which the
                // in-place and accumulating cases need.
                expected[i] = c.reference(a[i], b[i], d[i]);
            }
            c.routine(a.data(), b.data(), d.data(), n);
            for (int i = 0; i <= n; ++i)
            {
                // The element after the last one stays untouched.
                ASSERT_EQ(expected[i], d[i]) << "at " << i;
            }
        }
    }
}

TEST(YVectorTest, ReductionsFindValuesAndFirstIndex)
{
    // The maximum 5 stands at indices 1 and 3, so the expected index 1 shows that a later equal
    // value doesn't replace the first.
    const float values[] = {1, 5, -7, 5, 2};
    float max = 0;
    int index = -1;
    YVector::MaxIndex(values, 5, max, index);
    EXPECT_EQ(5.0f, max);
    EXPECT_EQ(1, index);
    float lo = 0, hi = 0;
    YVector::MinMax(values, 5, lo, hi);
    EXPECT_EQ(-7.0f, lo);
    EXPECT_EQ(5.0f, hi);
    // An empty input leaves the results alone.
    max = 42;
    // 42 is neither a value of the array nor a valid index, so any write made for the empty input
    // would show.
    index = 42;
    YVector::MaxIndex(values, 0, max, index);
    EXPECT_EQ(42.0f, max);
    EXPECT_EQ(42, index);
}

// Takes a plain comparison loop as the definition of the result, down to the sign of a zero and
// the bits of a NaN. A vector minimum or maximum that treats equal or unordered operands
// differently fails here even when the numbers look right.
TEST(YVectorTest, MinMaxGivesThePlainLoopsBitsWithNaNsZerosOfBothSignsAndInfinities)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float specials[] = {nan, 0.0f, -0.0f, inf, -inf, 1e-40f};
    std::mt19937 gen(17);
    // Lengths start at 1 because the reference loop reads v[0] and the random place is taken
    // modulo n.
    for (const int n : {1, 2, 7, 8, 16, 17, 18, 24, 25, 31, 64, 100, 8192})
        for (int trial = 0; trial < 40; ++trial)
        {
            // With trial below 40, n * 100 + trial is different for each pair of length and trial,
            // so no two arrays share a seed.
            std::vector<float> v = RandomFloats(n, unsigned(n * 100 + trial));
            // A few special values at random places, the first one among them now and then.
            for (int k = 0; k < trial % 5; ++k)
                v[gen() % unsigned(n)] = specials[gen() % 6];
            // Trials 7, 14, 21, 28 and 35 put specials 1 to 5 first, in that order: trial 7 gives
            // 0.0f, trial 14 gives -0.0f. The first element matters most because it seeds the
            // reference loop.
            if (trial % 7 == 0)
                v[0] = specials[trial % 6];
            // Leaves nothing but zeros of mixed sign. They all compare equal, so the reference
            // keeps v[0] for both results and only the sign bit can tell whether the routine did
            // the same.
            if (trial % 11 == 0)
                for (float& x : v)
                    x = x > 0.0f ? 0.0f : -0.0f;
            // Comparisons with NaN are false, so a NaN in v[0] stays as both results while a later
            // NaN is skipped. Likewise {0.0f, -0.0f} gives 0.0f for both, since -0.0f < 0.0f is
            // false.
            float lo = v[0];
            float hi = v[0];
            for (int i = 1; i < n; ++i)
            {
                lo = v[i] < lo ? v[i] : lo;
                hi = v[i] > hi ? v[i] : hi;
            }
            // 5.0f is outside the random range and not among the specials, so a result left
            // unwritten can't pass.
            float gotLo = 5.0f;
            float gotHi = 5.0f;
            YVector::MinMax(v.data(), n, gotLo, gotHi);
            // Bits are compared because == would accept a zero of the wrong sign and reject two
            // identical NaNs.
            ASSERT_EQ(std::bit_cast<uint32_t>(lo), std::bit_cast<uint32_t>(gotLo)) << n << " " << trial;
            ASSERT_EQ(std::bit_cast<uint32_t>(hi), std::bit_cast<uint32_t>(gotHi)) << n << " " << trial;
        }
}

TEST(YVectorTest, AllFiniteFindsANaNOrAnInfinityAnywhereAndCopyFiniteZeroesThem)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // Every length around the chunks of eight, the wide form's sixteens and the length from which it runs,
    // and every place, denormals and the largest float included.
    for (int n = 1; n <= 84; ++n)
    {
        // The largest float has the highest finite exponent, and two of them already add up to
        // infinity, so a finite test that is off by one exponent or that sums elements would fail
        // here. At n = 1 only the denormal set below remains.
        std::vector<float> x(size_t(n), std::numeric_limits<float>::max());
        x[0] = std::numeric_limits<float>::denorm_min();
        EXPECT_TRUE(YVector::AllFinite(x.data(), n)) << n;
        for (int at = 0; at < n; ++at)
            for (float b : bad)
            {
                std::vector<float> y = x;
                y[size_t(at)] = b;
                EXPECT_FALSE(YVector::AllFinite(y.data(), n)) << n << " " << at;
                // Starts at 1.0f so that the zero expected at the bad place must have been written
                // by CopyFinite.
                std::vector<float> copy(size_t(n), 1.0f);
                YVector::CopyFinite(y.data(), copy.data(), n);
                EXPECT_EQ(copy[size_t(at)], 0.0f);
                EXPECT_TRUE(YVector::AllFinite(copy.data(), n));
            }
    }
    // The array begins with a NaN, so true for a count of 0 also shows that its content isn't
    // taken into account.
    EXPECT_TRUE(YVector::AllFinite(bad, 0));
}

// The pair form against the single form on each array: every length around its turns of four and the
// length from which it takes the wide form, a bad value at every place of either array, with a finite
// partner and with a spoiled one, the largest float and a denormal beside them.
TEST(YVectorTest, AllFiniteOfAPairAnswersAsBothArraysAlone)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (int n = 1; n <= 84; ++n)
    {
        std::vector<float> x(size_t(n), -std::numeric_limits<float>::max());
        x[size_t(n - 1)] = -std::numeric_limits<float>::denorm_min();
        // The same array serves as both arguments, which is fine for a routine that only reads
        // them.
        EXPECT_TRUE(YVector::AllFinite(x.data(), x.data(), n)) << n;
        for (int at = 0; at < n; ++at)
            for (float b : bad)
            {
                std::vector<float> y = x;
                y[size_t(at)] = b;
                std::vector<float> z = x;
                // Puts the second array's bad value mostly at another place than the first's: with
                // n = 10 and at = 3 it goes to 21 % 10 = 1. At place 0 both coincide.
                z[size_t((at * 7) % n)] = b;
                // Holds plain pointers into x, y and z, which live until the end of this loop
                // turn. Its member b hides the loop's bad value b only inside the struct.
                struct Case
                {
                    const float* a;
                    const float* b;
                };
                // The three cases spoil the first array alone, the second alone and both. The pair
                // with neither spoiled is checked before the loop.
                for (Case c : {Case{y.data(), x.data()}, Case{x.data(), y.data()}, Case{y.data(), z.data()}})
                    EXPECT_EQ(YVector::AllFinite(c.a, c.b, n),
                              YVector::AllFinite(c.a, n) && YVector::AllFinite(c.b, n))
                        << n << " " << at;
                // A fixed answer beside the comparison above, which would also hold if the single
                // and the pair form were wrong in the same way.
                EXPECT_FALSE(YVector::AllFinite(x.data(), y.data(), n)) << n << " " << at;
            }
    }
    EXPECT_TRUE(YVector::AllFinite(bad, bad, 0));
}

// The AVX2 forms the routines take from one lane on, at every length around their lanes and their masked
// rest, up to three turns of four lanes with every smaller step after them: the sums bit for bit (a pair's
// as the single form's), nothing written after the block, and the finite test true for a block followed by
// NaNs (nothing read beyond it), false for a bad value at any place of either array.
TEST(YVectorTest, WideFormsAddAndTestFiniteAsPlainLoopsAtEveryLength)
{
    // The tests below call the AVX2 forms directly, without the choice the vector layer makes, so
    // on a processor lacking these instructions they couldn't run.
    if (!YVectorRoutines::UsesWide())
        GTEST_SKIP() << "no AVX2";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float bad[] = {nan, std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    const unsigned seed = 77;
    SCOPED_TRACE(seed);
    // A lane is eight floats, so 127 is three turns of 32 plus the longest rest of 31, that is
    // three single lanes and seven masked elements.
    for (int n = 0; n <= 127; ++n)
    {
        std::vector<float> x = RandomFloats(n + 8, seed + unsigned(n));
        std::vector<float> other = RandomFloats(n + 8, seed + 100 + unsigned(n));
        // Length 0 has no last element to set. At length 1 both writes hit x[0] and the denormal
        // stays.
        if (n > 0)
        {
            x[0] = std::numeric_limits<float>::max();
            x[size_t(n - 1)] = -std::numeric_limits<float>::denorm_min();
        }
        // At least a full lane of NaNs follows the block, so a finite test that let a whole last
        // lane count would answer false.
        std::fill(x.begin() + n, x.end(), nan);
        std::fill(other.begin() + n, other.end(), nan);
        // 7.0f can't be one of the sums, which stay below 2.25 or are the largest float, so any of
        // the eight slots after the block that changes is noticed.
        std::vector<float> sum(size_t(n) + 8, 7.0f);
        YVectorAVX2::Add(x.data(), 0.25f, sum.data(), n);
        for (int i = 0; i < n + 8; ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(i < n ? x[size_t(i)] + 0.25f : 7.0f),
                      std::bit_cast<uint32_t>(sum[size_t(i)]))
                << n << " " << i;
        // The pair form, wide and as the vector layer chooses it: each sum as the single form's.
        for (const bool wide : {true, false})
        {
            std::vector<float> first(size_t(n) + 8, 7.0f), second(size_t(n) + 8, 7.0f);
            if (wide)
                YVectorAVX2::Add(other.data(), x.data(), 0.25f, first.data(), second.data(), n);
            else
                YVector::Add(other.data(), x.data(), 0.25f, first.data(), second.data(), n);
            for (int i = 0; i < n + 8; ++i)
            {
                ASSERT_EQ(std::bit_cast<uint32_t>(i < n ? other[size_t(i)] + 0.25f : 7.0f),
                          std::bit_cast<uint32_t>(first[size_t(i)]))
                    << n << " " << i << " " << wide;
                // The second output is compared with sum, already checked against the plain loop,
                // including the 7.0f slots after the block.
                ASSERT_EQ(std::bit_cast<uint32_t>(sum[size_t(i)]), std::bit_cast<uint32_t>(second[size_t(i)]))
                    << n << " " << i << " " << wide;
            }
        }
        EXPECT_TRUE(YVectorAVX2::AllFinite(x.data(), n)) << n;
        EXPECT_TRUE(YVectorAVX2::AllFinite(x.data(), other.data(), n)) << n;
        for (int at = 0; at < n; ++at)
            for (float b : bad)
            {
                std::vector<float> y = x;
                y[size_t(at)] = b;
                EXPECT_FALSE(YVectorAVX2::AllFinite(y.data(), n)) << n << " " << at;
                // The bad value is tried in each argument in turn, so a pair test that looked at
                // one array only would fail one of these two lines.
                EXPECT_FALSE(YVectorAVX2::AllFinite(y.data(), other.data(), n)) << n << " " << at;
                EXPECT_FALSE(YVectorAVX2::AllFinite(other.data(), y.data(), n)) << n << " " << at;
            }
    }
}

// Differences that a float could not hold (far apart magnitudes) and ones that round in double, at every
// place of every count.
TEST(YVectorTest, SubToDoubleTakesEachDifferenceInDouble)
{
    for (int n : {0, 1, 3, 4, 5, 8, 11, 37})
    {
        std::vector<float> a = RandomFloats(n, 3), b = RandomFloats(n, 4);
        // Every third place gets far apart magnitudes, alternating between the two small values: i
        // = 0 takes 1e-30f, i = 3 takes -3e-39f, which is a denormal float. The other places keep
        // ordinary random values.
        for (int i = 0; i < n; i += 3)
        {
            a[size_t(i)] = 1e30f;
            b[size_t(i)] = i % 2 == 0 ? 1e-30f : -3e-39f;
        }
        // The slot after the block holds -5.0, which no difference of two values in [-2, 2) can
        // reach, and is checked at the end.
        std::vector<double> d(size_t(n) + 1, -5.0);
        YVector::SubToDouble(a.data(), b.data(), d.data(), n);
        // Exact equality is possible because float to double conversion loses nothing and the
        // subtraction then rounds once. Subtracting in float first would round earlier and differ.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(d[size_t(i)], double(a[size_t(i)]) - double(b[size_t(i)])) << n << " " << i;
        EXPECT_EQ(d[size_t(n)], -5.0);
    }
}

TEST(YVectorTest, DotProductMatchesPlainSumForEveryCount)
{
    for (int n : Counts)
    {
        auto a = RandomFloats(n, 7);
        auto b = RandomFloats(n, 8);
        double expected = 0;
        for (int i = 0; i < n; ++i)
        {
            expected += double(a[i]) * double(b[i]);
        }
        // Products of two floats are exact in double (24 + 24 bits fit in 53), so only the
        // additions round. The tolerance allows the routine to add in another order than this
        // loop.
        EXPECT_NEAR(expected, YVector::DotProduct(a.data(), b.data(), n), 1e-12) << "n=" << n;
    }
}

TEST(YVectorTest, ComplexRoutinesWorkOnPairs)
{
    // Three complex numbers as real and imaginary parts in turn: 3 + 4j, -1 + 0j and 0 - 2j.
    // Magnitude and Phase take the number of pairs, 3, not of floats.
    const float z[] = {3, 4, -1, 0, 0, -2};
    float magnitude[3], phase[3];
    YVector::Magnitude(z, magnitude, 3);
    YVector::Phase(z, phase, 3);
    EXPECT_FLOAT_EQ(5.0f, magnitude[0]);
    EXPECT_FLOAT_EQ(1.0f, magnitude[1]);
    EXPECT_FLOAT_EQ(2.0f, magnitude[2]);
    EXPECT_FLOAT_EQ(std::atan2(4.0f, 3.0f), phase[0]);
    // The imaginary part is +0, which puts the negative real axis at +pi; a -0 there would give
    // -pi.
    EXPECT_FLOAT_EQ(float(M_PI), phase[1]);
    EXPECT_FLOAT_EQ(float(-M_PI / 2), phase[2]);

    // Perm product: two reals first, then (1 + 2j)(3 - 1j) = 5 + 5j and (0 + 1j)(0 + 1j) = -1.
    float spectrum[] = {2, 3, 1, 2, 0, 1};
    const float kernel[] = {4, 5, 3, -1, 0, 1};
    // Works in place on the second argument, and here the count is in floats, 6, covering the two
    // reals and two complex pairs.
    YVector::MulPermI(kernel, spectrum, 6);
    const float expected[] = {8, 15, 5, 5, -1, 0};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(expected[i], spectrum[i]) << i;
    }
}

// The constants reach edge cases too: adding -0.0f must keep the sign of every zero, which adding
// +0.0f would not, 3e38f * 3e30f overflows to infinity, and 1e-20f * 1e-20f falls into the
// denormals.
TEST(YVectorTest, RoutinesOfTheVectorFamilyKeepTheirFormerLoopsBits)
{
    // The former loops, on special values (not-a-number, signed zeros, infinities, denormals, overflow)
    // and every start of each array within a 16-byte block.
    const ElementwiseCase cases[] = {
        {"AddI", [](const float* a, const float*, float* d, int n) { YVector::AddI(a, d, n); },
         [](float a, float, float old) { return old + a; }},
        {"AddCI", [](const float*, const float*, float* d, int n) { YVector::AddCI(-0.0f, d, n); },
         [](float, float, float old) { return old + -0.0f; }},
        {"AddC", [](const float* a, const float*, float* d, int n) { YVector::Add(a, 1e-15f, d, n); },
         [](float a, float, float) { return a + 1e-15f; }},
        {"AddProduct",
         [](const float* a, const float* b, float* d, int n) { YVector::AddProduct(a, b, d, n); },
         [](float a, float b, float old) { return old + a * b; }},
        {"AddProductC",
         [](const float* a, const float*, float* d, int n) { YVector::AddProductC(a, 1e-20f, d, n); },
         [](float a, float, float old) { return old + a * 1e-20f; }},
        {"MulC", [](const float* a, const float*, float* d, int n) { YVector::Mul(a, 0.3f, d, n); },
         [](float a, float, float) { return a * 0.3f; }},
        {"Mul", [](const float* a, const float* b, float* d, int n) { YVector::Mul(a, b, d, n); },
         [](float a, float b, float) { return a * b; }},
        {"MulCI", [](const float*, const float*, float* d, int n) { YVector::MulCI(3e30f, d, n); },
         [](float, float, float old) { return old * 3e30f; }},
    };
    const float specials[] = {std::nanf(""), 0.0f,    -0.0f, INFINITY, -INFINITY,
                              1e-40f,        -1e-40f, 3e38f, -1.5f,    1e-20f};
    const unsigned seed = 99;
    SCOPED_TRACE(seed);
    // Folds all NaNs into one pattern, since sign and payload of a NaN result can depend on
    // operand order. Everything else, zeros of both signs included, is compared bit for bit.
    const auto bits = [](float x) { return std::isnan(x) ? 0x7FC00000u : std::bit_cast<uint32_t>(x); };
    for (const auto& c : cases)
    {
        for (int n : {0, 1, 3, 8, 9, 17, 64, 1000})
        {
            std::mt19937 gen(seed + n);
            // One pool in three sections of n + 8 floats, for a, b and the destination. The eight
            // spare floats leave room for starts shifted by up to three.
            std::vector<float> pool(3 * (size_t(n) + 8));
            for (auto& x : pool)
            {
                // About half the values are specials, the rest multiples of 1/256 from -3.90625 to
                // 3.90625. The cast to int comes before the subtraction because gen() is unsigned
                // and would wrap below 1000.
                x = gen() % 2 ? specials[gen() % 10] : float(int(gen() % 2001) - 1000) / 256.0f;
            }
            // The offset packs three starts of 0 to 3 floats as base-4 digits, 4 * 4 * 4 = 64
            // combinations. Offset 27 shifts a by 27 % 4 = 3, b by 27 / 4 % 4 = 2 and the
            // destination by 27 / 16 = 1.
            for (int offset = 0; offset < 64; ++offset)
            {
                const float* a = pool.data() + offset % 4;
                const float* b = pool.data() + (n + 8) + offset / 4 % 4;
                // A fresh copy for each offset, so results of one call never become the old values
                // of the next.
                std::vector<float> d(pool.begin() + 2 * (n + 8), pool.end());
                float* dst = d.data() + offset / 16;
                std::vector<float> expected = d;
                for (int i = 0; i < n; ++i)
                {
                    // Indexed with the destination's own shift, so expected lines up with d, and
                    // computed while dst still holds the old values.
                    expected[offset / 16 + i] = c.reference(a[i], b[i], dst[i]);
                }
                c.routine(a, b, dst, n);
                // Covers the whole section, so a write before the shifted start or after the n
                // elements fails as well. With n = 0 all eight floats must be unchanged.
                for (size_t i = 0; i < d.size(); ++i)
                {
                    ASSERT_EQ(bits(expected[i]), bits(d[i]))
                        << c.name << " n=" << n << " offset " << offset << " at " << i;
                }
            }
        }
    }
}
