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
