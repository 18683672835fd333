// Tests of YList: the capacity rule, insertion and removal, owning lists and sorted insertion.
#include "core/containers/YList.h"

#include "core/YException.h"
#include "core/containers/YAttribute.h"
#include "core/containers/YStringList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts live objects so that tests can see what an owning list deletes.
struct ListCounted
{
    static int live;
    explicit ListCounted(int v = 0)
        : value(v)
    {
        ++live;
    }
    ListCounted(const ListCounted& other)
        : value(other.value)
    {
        ++live;
    }
    ~ListCounted() { --live; }
    int value;
};
int ListCounted::live = 0;

std::vector<int> Values(const YList<int>& list)
{
    return std::vector<int>(list.begin(), list.end());
}
} // namespace

TEST(YListTest, CapacityGrowsToNextPowerOfTwo)
{
    YList<int> list;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        list.Add(i);
        capacities.push_back(list.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    // Removals shrink only when asked, and then by the same rule.
    list.RemoveAt(0);
    EXPECT_EQ(list.GetCapacity(), 16u);
    list.Truncate(5);
    EXPECT_EQ(list.GetCapacity(), 8u);
    list.Truncate(2);
    EXPECT_EQ(list.GetCapacity(), 2u);
    list.RemoveAt(0, false, true);
    EXPECT_EQ(list.GetCapacity(), 1u);
    list.Truncate(0);
    EXPECT_EQ(list.GetCapacity(), 0u);
    EXPECT_EQ(list.GetItems(), nullptr);
    // Shortening that keeps the storage: growing back within it allocates nothing.
    list.GrowTo(9);
    int* const items = list.GetItems();
    list.TruncateKeepingStorage(3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCapacity(), 16u);
    list.TruncateKeepingStorage(7);
    EXPECT_EQ(list.GetCount(), 3);
    list.GrowTo(9);
    EXPECT_EQ(list.GetItems(), items);
    EXPECT_EQ(Values(list), (std::vector<int>(9, 0)));
}

TEST(YListTest, InsertAtClampsAndRemoveAtChecksTheIndex)
{
    YList<int> list;
    EXPECT_EQ(list.InsertAt(5, 1), 0);
    EXPECT_EQ(list.InsertAt(-3, 0), 0);
    EXPECT_EQ(list.InsertAt(1, 9), 1);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 9, 1}));

    for (int bad : {-1, 3})
    {
        try
        {
            list.RemoveAt(bad);
            FAIL() << "no exception for " << bad;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.message, "Index out of range.");
            EXPECT_EQ(e.code, 0);
        }
        EXPECT_EQ(Values(list), (std::vector<int>{0, 9, 1}));
    }
    EXPECT_THROW(list.GetAt(3), YException);
    list.RemoveAt(1);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));
}

TEST(YListTest, AddingAnElementOfTheListItselfIsSafe)
{
    YStringList list;
    list.Add(YString(u"first"));
    for (int i = 0; i < 20; ++i)
        list.Add(list[0]);
    EXPECT_EQ(list.GetCount(), 21);
    EXPECT_EQ(list[20], "first");
}

TEST(YListTest, OwningListDeletesUnlessAskedToKeep)
{
    ListCounted::live = 0;
    {
        YList<ListCounted, YItemType::Owned> list;
        for (int i = 0; i < 4; ++i)
            list.Add(new ListCounted(i));
        EXPECT_EQ(ListCounted::live, 4);

        ListCounted* kept = list[0];
        list.RemoveAt(0, true);
        EXPECT_EQ(ListCounted::live, 4);
        EXPECT_EQ(kept->value, 0);
        delete kept;

        list.RemoveAt(0);
        EXPECT_EQ(ListCounted::live, 2);

        std::vector<ListCounted*> held(list.begin(), list.end());
        list.Clear(true);
        EXPECT_EQ(ListCounted::live, 2);
        EXPECT_EQ(list.GetCount(), 0);
        for (ListCounted* c : held)
            delete c;

        list.Add(new ListCounted(7));
        list.Add(new ListCounted(8));
    }
    EXPECT_EQ(ListCounted::live, 0);
}

TEST(YListTest, OwningCopiesHoldNewObjects)
{
    ListCounted::live = 0;
    {
        YOwnedList<ListCounted> source;
        source.Add(new ListCounted(1));
        source.Add(new ListCounted(2));
        YOwnedList<ListCounted> copy(source);
        EXPECT_EQ(ListCounted::live, 4);
        EXPECT_NE(copy[0], source[0]);
        copy[0]->value = 10;
        EXPECT_EQ(source[0]->value, 1);

        copy.AppendCopies(source);
        EXPECT_EQ(copy.GetCount(), 4);
        EXPECT_EQ(copy[3]->value, 2);
        EXPECT_EQ(ListCounted::live, 6);

        copy = source;
        EXPECT_EQ(ListCounted::live, 4);
        EXPECT_EQ(copy[0]->value, 1);
    }
    EXPECT_EQ(ListCounted::live, 0);
}

TEST(YListTest, MoveAppendTakesOverOrAppends)
{
    YList<int> target;
    YList<int> source;
    source.Add(1);
    source.Add(2);
    source.Add(3);
    const int* block = source.GetItems();
    target.MoveAppend(source);
    EXPECT_EQ(target.GetItems(), block);
    EXPECT_EQ(target.GetCapacity(), 4u);
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(source.GetItems(), nullptr);

    source.Add(4);
    source.Add(5);
    target.MoveAppend(source);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(target.GetCapacity(), 8u);
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(source.GetCapacity(), 0u);
}

TEST(YListTest, ValueListsDestroyStringsInPlace)
{
    const YString shared(u"shared");
    {
        YStringList list;
        list.Add(shared);
        list.Add(shared);
        EXPECT_EQ(shared.GetReferenceCount(), 3u);
        list.RemoveAt(0);
        EXPECT_EQ(shared.GetReferenceCount(), 2u);
        list.Clear(false, false);
        EXPECT_EQ(shared.GetReferenceCount(), 1u);
        list.Add(shared);
    }
    EXPECT_EQ(shared.GetReferenceCount(), 1u);
}

TEST(YListTest, InsertSortedPutsNewItemsBeforeEqualOnes)
{
    YList<YAttribute, YItemType::Owned> attributes;
    for (const char* name : {"b", "A", "c", "B"})
        attributes.InsertSorted(new YAttribute(name, name));
    ASSERT_EQ(attributes.GetCount(), 4);
    EXPECT_EQ(attributes[0]->name, "A");
    EXPECT_EQ(attributes[1]->name, "B");
    EXPECT_EQ(attributes[2]->name, "b");
    EXPECT_EQ(attributes[3]->name, "c");
    EXPECT_EQ(attributes.BinarySearch(YString("C")), 3);
    EXPECT_EQ(attributes.BinarySearch(YString("z")), -1);
    EXPECT_EQ(attributes.BinarySearch(0, 1, YString("c")), -1);

    YList<YAttribute> pairs;
    EXPECT_EQ(pairs.InsertSorted(YAttribute("m", "1")), 0);
    EXPECT_EQ(pairs.InsertSorted(YAttribute("a", "2")), 0);
    EXPECT_EQ(pairs.InsertSorted(YAttribute("z", "3")), 2);

    YList<double> numbers;
    for (double v : {2.0, 1.0, 3.0, 2.0})
        numbers.InsertSorted(v);
    EXPECT_EQ((std::vector<double>(numbers.begin(), numbers.end())),
              (std::vector<double>{1.0, 2.0, 2.0, 3.0}));

    YList<uint16_t> keys;
    for (uint16_t v : {30, 10, 20})
        keys.InsertSorted(v);
    EXPECT_EQ(keys.BinarySearch(uint16_t(20)), 1);
    EXPECT_EQ(keys.BinarySearch(uint16_t(25)), -1);
}

TEST(YListTest, GrowToValueInitialisesNewElements)
{
    YList<float> list;
    list.Add(1.5f);
    list.GrowTo(3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCapacity(), 4u);
    EXPECT_EQ(list[1], 0.0f);
    EXPECT_EQ(list[2], 0.0f);
    list.GrowTo(2);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(YListTest, MoveItemClampsBothPlacesAndShiftsTheItemsBetween)
{
    struct Case
    {
        int from;
        int to;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {5, -1, {3, 0, 1, 2}}, // the last item to the front
        {0, 2, {1, 2, 0, 3}},
        {3, 1, {0, 3, 1, 2}},
        {2, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        YList<int> list;
        for (int i = 0; i < 4; ++i)
            list.Add(i);
        list.MoveItem(c.from, c.to);
        EXPECT_EQ(c.expected, Values(list)) << c.from << " -> " << c.to;
    }
}

TEST(YListTest, ExchangeSortOrdersByTheComparisonAndKeepsEqualElementsInPlace)
{
    struct Case
    {
        std::vector<int> values;
        std::vector<int> expected;
    };
    // Keys are value / 10, so 31 and 30 compare equal and keep their order.
    const Case cases[] = {
        {{}, {}},
        {{5}, {5}},
        {{10, 20, 50, 31, 30, 40}, {10, 20, 31, 30, 40, 50}}, // one element out of place, moved back
        {{90, 10, 20, 30}, {10, 20, 30, 90}},
        {{50, 40, 30, 20, 10}, {10, 20, 30, 40, 50}},
    };
    for (const Case& c : cases)
    {
        YList<int> list;
        for (int value : c.values)
            list.Add(value);
        list.ExchangeSort([](int a, int b) { return a / 10 - b / 10; });
        EXPECT_EQ(c.expected, Values(list));
    }
}
