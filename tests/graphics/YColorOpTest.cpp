// Tests of YColorOp: names, the parser and the value-to-instance table.
#include "graphics/YColorOp.h"

#include "graphics/YColorOpInstances.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

// Checks that names, numeric values and compile-time instances of the colour operations agree. An
// empty text gives 1, while the word "none" gives 0, so the two are not interchangeable.
TEST(YColorOpTest, ParseFindsNamesInAnyCaseAndDefaultsToAlphablend)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 1}, {"Copy", 3}, {"cOPy", 3}, {"AddAndOverflow", 16}, {"none", 0}, {"darkenbycontrast", 15}};
    for (const Case& c : cases)
        EXPECT_EQ(int(YColorOp::Parse(YString(c.text))), c.expected) << c.text;
    // Includes 0, which has a name although it has no instance.
    for (int value = 0; value <= 16; ++value)
        EXPECT_EQ(int(YColorOp::Parse(YColorOp(value).GetName())), value);
}

TEST(YColorOpTest, ParseOfAnUnknownWordThrowsWithTheWord)
{
    const YException e = YCatchException([] { YColorOp::Parse("Blend"); });
    EXPECT_EQ(YTestText(e.message), "Invalid YColorOp identifier to parse (Blend).");
    EXPECT_EQ(e.code, 0);
}

TEST(YColorOpTest, OnlyOperationsOneToSixteenHaveAnInstance)
{
    // Runs one step past both ends of the valid range, and over 0.
    for (int value = -1; value <= 17; ++value)
    {
        // Lies outside the tested values, so an uncalled function cannot pass for a call.
        int called = -100;
        const bool found =
            YWithColorOpInstance(YColorOp(value), [&](auto o) { called = int(decltype(o)::value); });
        EXPECT_EQ(found, value >= 1 && value <= 16) << value;
        EXPECT_EQ(called, found ? value : -100) << value;
    }
}
