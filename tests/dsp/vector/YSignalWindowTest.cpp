// Tests of the window generator: formulas per type, sums, Kaiser and the failure state.
#include "dsp/vector/YSignalWindow.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Checks each type against hand-worked values, and the stored sums against sums taken over the
// values themselves.
TEST(YSignalWindowTest, EachTypeGivesItsFormula)
{
    struct Case
    {
        uint32_t type;
        int length;
        std::vector<double> expected;
    };
    // 17.77526 is 0.1102 * (170 - 8.7), the Kaiser beta at the default attenuation. BesselI0 takes
    // half the argument of I0, hence the division.
    const double i0 = YSignalWindow::BesselI0(17.77526 / 2);
    // Most shapes span length - 1 steps and are symmetric: Bartlett at length 4 is 1 - |i - 1.5| /
    // 1.5, so 0, 2/3, 2/3, 0. Kaiser is centred on length / 2 instead, so its 1 is at index 4 of
    // 8. Hann at length 2 is all ones, where the plain formula would give two zeros.
    const Case cases[] = {
        {YSignalWindow::Rectangular, 3, {1, 1, 1}},
        {YSignalWindow::Hamming, 5, {0.07672, 0.53836, 1.0, 0.53836, 0.07672}},
        {YSignalWindow::Hann, 5, {0, 0.5, 1, 0.5, 0}},
        {YSignalWindow::Hann, 2, {1, 1}},
        {YSignalWindow::Blackman, 5, {0, 0.34, 1, 0.34, 0}},
        {YSignalWindow::Blackman, 1, {1}},
        {YSignalWindow::Sine, 3, {0, 1, 0}},
        {YSignalWindow::Sinc, 3, {std::sin(1.0), 1.0, std::sin(1.0)}},
        {YSignalWindow::Bartlett, 5, {0, 0.5, 1, 0.5, 0}},
        {YSignalWindow::Bartlett, 4, {0, 2.0 / 3, 2.0 / 3, 0}},
        {YSignalWindow::Gaussian, 11, {std::exp(-3.125), 0, 0, 0, 0, 1, 0, 0, 0, 0, std::exp(-3.125)}},
        {YSignalWindow::Kaiser, 8, {1 / i0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " length " << c.length);
        YSignalWindow window;
        window.Generate(c.length, c.type);
        // Stops the test on a wrong size, since the loop below indexes Values up to the length.
        ASSERT_EQ(size_t(c.length), window.Values.size());
        EXPECT_EQ(c.type, window.Type);
        EXPECT_EQ(c.length, window.Length);
        double sum = 0, squares = 0;
        for (int i = 0; i < c.length; ++i)
        {
            const double v = window.Values[size_t(i)];
            sum += v;
            squares += v * v;
            // Zeros in the table of the Gaussian and Kaiser rows mark values not pinned here.
            const bool pinned = c.expected[size_t(i)] != 0.0 ||
                                (c.type != YSignalWindow::Gaussian && c.type != YSignalWindow::Kaiser);
            if (pinned)
            {
                // The absolute part of the tolerance gives room to expected zeros, such as the
                // ends of Hann, where the relative part vanishes.
                EXPECT_NEAR(c.expected[size_t(i)], v, 2e-7 * std::fabs(c.expected[size_t(i)]) + 1e-7) << i;
            }
        }
        EXPECT_NEAR(sum, window.Sum, 1e-6);
        EXPECT_NEAR(squares, window.SumOfSquares, 1e-6);
    }
}

TEST(YSignalWindowTest, KaiserFollowsItsAttenuation)
{
    YSignalWindow window;
    EXPECT_EQ(170.0, window.Attenuation);
    window.Generate(513, YSignalWindow::Kaiser);
    // Independent I0 in long double (the series to convergence) at the first value and the centre.
    auto i0 = [](long double y)
    {
        // term holds (y/2)^k / k!, built up from the previous one, and I0 is the sum of its
        // squares.
        long double sum = 1, term = 1;
        for (int k = 1; k < 200; ++k)
        {
            term *= (y / 2) / k;
            sum += term * term;
        }
        return sum;
    };
    const long double beta = 0.1102L * (170 - 8.7L);
    EXPECT_NEAR(double(1 / i0(beta)), window.Values[0], 1e-12);
    // The centre of 513 values lies at 256.5, between two indices, so index 256 is half a step
    // off: r is 1 - 1 / 513^2 and the value falls just short of 1.
    const long double r = 1 - 4 * (256 - 256.5L) * (256 - 256.5L) / (513.0L * 513.0L);
    EXPECT_NEAR(double(i0(beta * std::sqrt(r)) / i0(beta)), window.Values[256], 2e-7);

    // Below an attenuation of 21 the Kaiser beta is 0, so each value is I0(0) / I0(0) = 1 and the
    // window is rectangular.
    window.Attenuation = 19.9;
    window.Generate(16, YSignalWindow::Kaiser);
    for (float v : window.Values)
    {
        EXPECT_EQ(1.0f, v);
    }
}

TEST(YSignalWindowTest, EmptyLengthsAndUnknownTypes)
{
    YSignalWindow window;
    // A negative length counts as empty: no exception, no values and zero sums.
    window.Generate(-3, YSignalWindow::Hann);
    EXPECT_TRUE(window.Values.empty());
    EXPECT_EQ(0.0f, window.Sum);
    EXPECT_EQ(0.0f, window.SumOfSquares);

    // Leaves a sum of 4 in the object, so that the zero sum after the failed call below proves it
    // was cleared.
    window.Generate(4, YSignalWindow::Rectangular);
    EXPECT_EQ(4.0f, window.Sum);
    try
    {
        window.Generate(6, 9);
        ADD_FAILURE() << "type 9 was accepted";
    }
    catch (const YException& error)
    {
        EXPECT_TRUE(error.message == "Unknown signal window type.");
        EXPECT_EQ(YException::CodeGeneral, error.code);
    }
    // After the exception the object describes the refused request, with its type, length and
    // number of values, not the previous window of four.
    EXPECT_EQ(9u, window.Type);
    EXPECT_EQ(6, window.Length);
    EXPECT_EQ(6u, window.Values.size());
    EXPECT_EQ(0.0f, window.Sum);
}

TEST(YSignalWindowTest, AWindowMadeAgainEqualsTheFirstOfItsLengthAndType)
{
    // More lengths and types than the process keeps, so that later ones are made anew and earlier
    // ones come back after being dropped.
    const uint32_t types[] = {YSignalWindow::Hann, YSignalWindow::Hamming, YSignalWindow::Blackman,
                              YSignalWindow::Gaussian, YSignalWindow::Sine};
    std::vector<YSignalWindow> first;
    for (int round = 0; round < 2; ++round)
    {
        // Both rounds walk lengths and types in the same order, so k pairs each window of the
        // second round with its counterpart among the 15 stored in the first.
        size_t k = 0;
        for (const int32_t length : {37, 38, 4096})
            for (const uint32_t type : types)
            {
                YSignalWindow window;
                window.Generate(length, type);
                if (round == 0)
                {
                    first.push_back(window);
                    continue;
                }
                const YSignalWindow& expected = first[k++];
                EXPECT_EQ(expected.Values, window.Values) << length << " " << type;
                EXPECT_EQ(expected.Sum, window.Sum) << length << " " << type;
                EXPECT_EQ(expected.SumOfSquares, window.SumOfSquares) << length << " " << type;
                EXPECT_EQ(length, window.Length);
                EXPECT_EQ(type, window.Type);
            }
    }
    // Distinct lengths and types never share values.
    EXPECT_NE(first[0].Values, first[1].Values);
    // With five types per length, index 5 is Hann at length 38 and index 0 is Hann at 37. A Hann
    // sum is (length - 1) / 2, so 18.5 against 18.
    EXPECT_NE(first[0].Sum, first[5].Sum);
}

TEST(YSignalWindowTest, ASharedWindowIsTheOneGenerateMakesKeptOncePerLengthAndType)
{
    // Addresses are kept, not copies, because the test is about identity: asking again for a
    // length and type must return the same object, and a different pair must return another.
    std::vector<const YSignalWindow*> seen;
    for (const int32_t length : {37, 4096})
        for (const uint32_t type : {YSignalWindow::Hann, YSignalWindow::Sine, YSignalWindow::Kaiser})
        {
            YSignalWindow made;
            made.Generate(length, type);
            const YSignalWindow& shared = YSignalWindow::Shared(length, type);
            EXPECT_EQ(made.Values, shared.Values) << length << " " << type;
            EXPECT_EQ(made.Sum, shared.Sum) << length << " " << type;
            EXPECT_EQ(made.SumOfSquares, shared.SumOfSquares) << length << " " << type;
            EXPECT_EQ(&shared, &YSignalWindow::Shared(length, type)) << length << " " << type;
            for (const YSignalWindow* other : seen)
                EXPECT_NE(other, &shared) << length << " " << type;
            seen.push_back(&shared);
        }
    // An unknown type keeps nothing; the kept windows stay where they are.
    EXPECT_THROW(YSignalWindow::Shared(37, 99), YException);
    // The first window handed out must still be at its address after five more were kept and one
    // request failed, so references from Shared stay valid across later calls.
    EXPECT_EQ(seen[0], &YSignalWindow::Shared(37, YSignalWindow::Hann));
}
