// Tests of the interval search over sorted doubles and of YQuickSort on them.
#include "core/containers/YSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(YSortTest, FindSortedIntervalGivesTheIntervalHoldingTheValueClampedToTheRange)
{
    struct Case
    {
        std::vector<double> items;
        double x;
        int expected;
    };
    const Case cases[] = {
        {{0, 0.25, 0.5, 1}, -1.0, 0},
        {{0, 0.25, 0.5, 1}, 0.3, 1},
        {{0, 0.25, 0.5, 1}, 0.25, 1},
        {{0, 0.25, 0.5, 1}, 1.5, 2},
        {{0, 0.25, 0.5, 1}, 1.0, 2},
        {{0, 0.25, 0.5, 1}, 0.0, 0},
        {{0.5}, 0.5, -1},
        {{0, 1}, 7.0, 0},
        {{0, 1}, -7.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YFindSortedInterval(0, int(c.items.size()) - 1, c.items.data(), c.x), c.expected)
            << c.x << " over " << c.items.size() << " items";
}

TEST(YSortTest, QuickSortWithTheToleranceOrdersAscendingDescendingAndEqualRuns)
{
    for (int n : {5, 100, 3000})
    {
        std::vector<double> descending(n);
        for (int i = 0; i < n; ++i)
            descending[i] = double((i * 7919) % n) * (i % 3 == 0 ? 1.0 : 0.5);
        std::vector<double> expected = descending;
        std::sort(expected.begin(), expected.end());
        YQuickSort(descending.data(), 0, n - 1,
                   [](double a, double b) { return YCompareSortedValues(a, b); });
        EXPECT_EQ(descending, expected) << n;
        // Each value then lies in the interval the search finds.
        for (double x : {expected.front(), expected[n / 2] + 1e-9, expected.back()})
        {
            const int i = YFindSortedInterval(0, n - 1, expected.data(), x);
            EXPECT_LE(expected[i], x);
            EXPECT_LE(x, expected[i + 1]);
        }
    }
}
