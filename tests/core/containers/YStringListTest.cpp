// Tests of YStringList and the shared quicksort.
#include "core/containers/YStringList.h"

#include "core/containers/YSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Exercises YStringList and the shared YQuickSort through their visible results: joined text,
// element order and search indices. The list tests fill small lists by Add or InsertSorted and
// compare what comes out, while the last two call YQuickSort directly on int and struct arrays.
// Range bounds are inclusive at both ends, and the comparators subtract in int64_t so that the
// difference cannot overflow.
TEST(YStringListTest, JoinsWithTheSeparator)
{
    YStringList list;
    EXPECT_EQ(list.Join(", "), "");
    list.Add("a");
    EXPECT_EQ(list.Join(", "), "a");
    list.Add("b");
    list.Add("");
    EXPECT_EQ(list.Join(", "), "a, b, ");
}

TEST(YStringListTest, SortsIgnoringCaseAndAccents)
{
    YStringList list;
    for (const char* s : {"b", "A", "a", "C"})
        list.Add(s);
    list.Sort();
    ASSERT_EQ(list.GetCount(), 4);
    // "A" and "a" compare as equal, so either may come first; the check ignores case for that
    // reason.
    EXPECT_TRUE(list[0].EqualsNoCase("a"));
    EXPECT_TRUE(list[1].EqualsNoCase("a"));
    EXPECT_EQ(list[2], "b");
    EXPECT_EQ(list[3], "C");

    YStringList accents;
    accents.Add(YString(u"\u00E9b"));
    accents.Add("ea");
    accents.Add("Ec");
    // The end index 99 lies far beyond the last index 2, so the range has to be cut to the list.
    // With accents and case ignored the keys are ea, eb and ec.
    accents.Sort(0, 99);
    EXPECT_EQ(accents[0], "ea");
    EXPECT_EQ(accents[1], YString(u"\u00E9b"));
    EXPECT_EQ(accents[2], "Ec");
}

TEST(YStringListTest, SortsOnlyTheGivenRange)
{
    YStringList list;
    for (const char* s : {"z", "d", "c", "b", "a"})
        list.Add(s);
    // Indices 1 to 3 hold d, c, b and become b, c, d; z and a lie outside the range and stay.
    list.Sort(1, 3);
    EXPECT_EQ(list.Join(""), "zbcda");
}

TEST(YStringListTest, SortedInsertAndSearch)
{
    YStringList list;
    for (const char* s : {"delta", "Alpha", "charlie", "Bravo"})
        list.InsertSorted(s);
    EXPECT_EQ(list.Join(","), "Alpha,Bravo,charlie,delta");
    EXPECT_EQ(list.BinarySearch(YString("CHARLIE")), 2);
    EXPECT_EQ(list.BinarySearch(YString("echo")), -1);
    EXPECT_EQ(list.FindNoCase("BRAVO"), 1);
}

// Sizes around the selection-sort limit (7), the recursion limit (1024) and beyond, with few distinct
// values so that the partition meets many elements equal to the pivot.
TEST(YStringListTest, QuicksortOrdersRandomDataOfEverySize)
{
    // The seed differs from run to run, so it goes into the trace to let a failure be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    for (int size : {0, 1, 2, 7, 8, 9, 31, 1024, 1025, 5000, 40000})
    {
        for (int distinct : {2, 10, 1000000})
        {
            std::vector<int> values(static_cast<size_t>(size));
            for (int& v : values)
                v = int(random() % unsigned(distinct));
            std::vector<int> expected = values;
            std::sort(expected.begin(), expected.end());
            // Size 0 passes -1 as the last index, so an empty range has to be accepted.
            YQuickSort(values.data(), 0, size - 1, [](int a, int b) { return int64_t(a) - int64_t(b); });
            ASSERT_EQ(values, expected) << "size " << size << " distinct " << distinct;
        }
    }
    std::vector<int> sorted(3000);
    for (int i = 0; i < 3000; ++i)
        sorted[size_t(i)] = i;
    std::vector<int> reversed(sorted.rbegin(), sorted.rend());
    YQuickSort(reversed.data(), 0, 2999, [](int a, int b) { return int64_t(a) - int64_t(b); });
    EXPECT_EQ(reversed, sorted);
}

TEST(YStringListTest, SelectionSortKeepsTheFirstOfEqualLargestInFront)
{
    // Small ranges move the first of the largest elements to the end, so equal keys change order.
    struct Item
    {
        int key;
        int tag;
    };
    // The first key 2 (tag 1) swaps with the last item, then tag 2 is already in place, then keys
    // 1 and 0 swap: the tags end as 3, 0, 2, 1.
    Item items[] = {{1, 0}, {2, 1}, {2, 2}, {0, 3}};
    YQuickSort(items, 0, 3, [](const Item& a, const Item& b) { return int64_t(a.key) - int64_t(b.key); });
    EXPECT_EQ(items[0].tag, 3);
    EXPECT_EQ(items[1].tag, 0);
    EXPECT_EQ(items[2].tag, 2);
    EXPECT_EQ(items[3].tag, 1);
}
