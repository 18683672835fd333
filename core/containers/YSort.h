// YQuickSort: the quicksort the framework's sorts share (string lists, reply headers, XML items).
#pragma once

#include "core/containers/YList.h"

#include <cstdint>
#include <cstring>

// The steps of YQuickSort.
struct YSortDetail
{
    template <typename T>
    static void SwapRecords(T* items, int a, int b)
    {
        if (a == b)
            return;
        alignas(T) unsigned char temp[sizeof(T)];
        std::memcpy(temp, static_cast<const void*>(items + a), sizeof(T));
        std::memcpy(static_cast<void*>(items + a), static_cast<const void*>(items + b), sizeof(T));
        std::memcpy(static_cast<void*>(items + b), temp, sizeof(T));
    }

    // Small ranges: repeatedly move the largest element (the first of equal ones) to the end.
    template <typename T, typename TCompare>
    static void SelectionSort(T* items, int first, int last, TCompare& compare)
    {
        for (int end = last; end > first; --end)
        {
            int largest = first;
            for (int i = first + 1; i <= end; ++i)
                if (compare(items[i], items[largest]) > 0)
                    largest = i;
            SwapRecords(items, largest, end);
        }
    }

    // Splits first ... last around a median-of-three pivot into [first, leftEnd] and [rightStart, last];
    // the elements between them equal the pivot and are in place.
    template <typename T, typename TCompare>
    static void Partition(T* items, int first, int last, TCompare& compare, int& leftEnd, int& rightStart)
    {
        auto greater = [&](int a, int b) { return compare(items[a], items[b]) > 0; };
        auto equal = [&](int a, int b) { return compare(items[a], items[b]) == 0; };

        if (greater(first, last))
            SwapRecords(items, first, last);
        const int middle = (first + last) / 2;
        if (greater(first, middle))
            SwapRecords(items, first, middle);
        if (greater(middle, last))
            SwapRecords(items, middle, last);

        int p = middle;
        int i = first;
        int j = last;
        for (;;)
        {
            // Scan up: stop at an element greater than the pivot, passing over the pivot itself.
            if (i < p)
            {
                do
                    ++i;
                while (i != p && !greater(i, p));
            }
            if (i >= p)
            {
                do
                    ++i;
                while (i <= last && !greater(i, p));
            }
            // Scan down: stop at an element not greater than the pivot, or at the pivot.
            --j;
            while (j > p && greater(j, p))
                --j;

            if (j < i)
                break;
            SwapRecords(items, i, j);
            if (p == j)
                p = i;
        }

        rightStart = i;
        int e = j;
        if (p <= j)
        {
            while (e > p && equal(e, p))
                --e;
            if (e == p)
            {
                e = p - 1;
                while (e > first && equal(e, p))
                    --e;
            }
        }
        else
        {
            while (e > first && equal(e, p))
                --e;
        }
        leftEnd = e;
    }

    template <typename T, typename TCompare>
    static void SortRecursive(T* items, int first, int last, TCompare& compare)
    {
        if (last - first + 1 <= 7)
        {
            SelectionSort(items, first, last, compare);
            return;
        }
        int leftEnd = 0;
        int rightStart = 0;
        Partition(items, first, last, compare, leftEnd, rightStart);
        if (first < leftEnd)
            SortRecursive(items, first, leftEnd, compare);
        if (rightStart < last)
            SortRecursive(items, rightStart, last, compare);
    }
};

// Sorts items[first] ... items[last] (inclusive) ascending. `compare(a, b)` answers a signed number:
// positive when a sorts after b, 0 when they are equal. Elements are swapped as whole records
// (bytewise). The sort is not stable; equal elements end in the order the partition steps give, the
// same on every run. Ranges of at most 7 elements are sorted by selection; ranges of more than 1024
// elements are split with an explicit stack instead of recursion. An empty or reversed range does
// nothing.
template <typename T, typename TCompare>
void YQuickSort(T* items, int first, int last, TCompare compare)
{
    if (items == nullptr || last <= first)
        return;
    if (last - first <= 1023)
    {
        YSortDetail::SortRecursive(items, first, last, compare);
        return;
    }
    // Pending (first, last) pairs; the most recently pushed pair is treated next.
    YList<int32_t> stack;
    int top = 0;
    auto push = [&](int rangeFirst, int rangeLast)
    {
        if (top + 2 > stack.GetCount())
            stack.GrowTo(top + 2);
        stack[top] = rangeFirst;
        stack[top + 1] = rangeLast;
        top += 2;
    };
    push(first, last);
    while (top > 0)
    {
        top -= 2;
        const int rangeFirst = stack[top];
        const int rangeLast = stack[top + 1];
        if (rangeLast - rangeFirst + 1 <= 7)
        {
            YSortDetail::SelectionSort(items, rangeFirst, rangeLast, compare);
            continue;
        }
        if (rangeLast - rangeFirst <= 1023)
        {
            YSortDetail::SortRecursive(items, rangeFirst, rangeLast, compare);
            continue;
        }
        int leftEnd = 0;
        int rightStart = 0;
        YSortDetail::Partition(items, rangeFirst, rangeLast, compare, leftEnd, rightStart);
        if (rangeFirst < leftEnd)
            push(rangeFirst, leftEnd);
        if (rightStart < rangeLast)
            push(rightStart, rangeLast);
    }
}

// Compares two sorted values with the tolerance of the grid searches: positive when a exceeds b by more
// than 1e-20, negative when it falls short by more, 0 otherwise.
inline int YCompareSortedValues(double a, double b)
{
    const double d = a - b;
    return d > 1e-20 ? 1 : (d < -1e-20 ? -1 : 0);
}

// The binary search behind YFindSortedInterval over the ascending items[lo] ... items[hi]: -1 for a
// reversed range, 0 for one item; lo when items[lo] is not below x, hi when items[hi] is not above it;
// otherwise the index of an item equal to x, or of the interval's lower end (upper: its upper end).
inline int YBinarySearchInterval(int lo, int hi, const double* items, double x, bool upper)
{
    if (hi < lo)
        return -1;
    if (hi == lo)
        return 0;
    if (YCompareSortedValues(items[lo], x) >= 0)
        return lo;
    if (YCompareSortedValues(items[hi], x) <= 0)
        return hi;
    for (;;)
    {
        if (lo == hi - 1)
            return upper ? hi : lo;
        const int mid = lo + (hi - lo) / 2;
        const int c = YCompareSortedValues(items[mid], x);
        if (c == 0)
            return mid;
        if (c > 0)
            hi = mid;
        else
            lo = mid;
    }
}

// The interval i (items[i] ... items[i + 1]) of the ascending items[lo] ... items[hi] that holds x: -1
// with fewer than two items, 0 with two; lo below the range, hi - 1 above it; an exact hit gives the
// hit's index, never more than hi - 1.
inline int YFindSortedInterval(int lo, int hi, const double* items, double x)
{
    const int count = hi - lo + 1;
    if (count < 2)
        return -1;
    if (count == 2)
        return 0;
    if (YCompareSortedValues(items[lo], x) > 0)
        return lo;
    if (YCompareSortedValues(items[hi], x) < 0)
        return hi - 1;
    const int found = YBinarySearchInterval(lo, hi, items, x, false);
    return found < hi - 1 ? found : hi - 1;
}
