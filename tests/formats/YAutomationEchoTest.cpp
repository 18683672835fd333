// Tests of the echo marks that keep automation an adapter sends from coming back.
#include "formats/YAutomationEcho.h"

#include <gtest/gtest.h>

TEST(YAutomationEchoTest, ASentParameterDropsOnlyItsOwnEcho)
{
    YAutomationEcho echo;
    echo.Resize(4);
    {
        YAutomationEcho::ParameterScope sending(echo, 2);
        EXPECT_TRUE(echo.IsEcho(2));
        EXPECT_FALSE(echo.IsEcho(1));
        // Resize(4) makes marks for indices 0 to 3, so 99 has none and must read as no echo.
        EXPECT_FALSE(echo.IsEcho(99));
    }
    EXPECT_FALSE(echo.IsEcho(2));
}

TEST(YAutomationEchoTest, TheWholeHoldDropsEveryChangeAndNeverGoesNegative)
{
    YAutomationEcho echo;
    echo.Resize(2);
    {
        YAutomationEcho::HoldScope hold(echo);
        EXPECT_TRUE(echo.IsEcho(0));
        // No mark can sit at -1, yet a hold covers it: holding applies whatever the index.
        EXPECT_TRUE(echo.IsEcho(-1));
    }
    EXPECT_FALSE(echo.IsEcho(0));
    std::atomic<int32_t> counter{1};
    EXPECT_EQ(0, YDecrementNotBelowZero(counter));
    // The counter went from 1 to 0 above; a second decrement must stay at 0, not reach -1.
    EXPECT_EQ(0, YDecrementNotBelowZero(counter));
    EXPECT_EQ(0, counter.load());
}

TEST(YAutomationEchoTest, AScopeOutsideTheMarksChangesNothing)
{
    YAutomationEcho echo;
    {
        // Without Resize, index 0 has no mark, so the scope must cope on entry and exit.
        YAutomationEcho::ParameterScope sending(echo, 0);
        EXPECT_FALSE(echo.IsEcho(0));
    }
}
