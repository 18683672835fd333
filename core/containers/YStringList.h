// YStringList: a list of YStrings with joining and the case-insensitive sort.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

// Plain strings kept sorted under YString::CompareNoCase (YStringList::InsertSorted, BinarySearch).
template <>
struct YSortTraits<YString>
{
    static bool IsNotLess(const YString& existing, const YString& added)
    {
        return YString::CompareNoCase(existing, added) >= 0;
    }
    static int64_t CompareToKey(const YString& item, const YString& key)
    {
        return YString::CompareNoCase(item, key);
    }
};

// A YList of YStrings. Add appends a shared copy; a list is emptied with Clear.
class YStringList : public YList<YString>
{
public:
    YStringList() = default;

    // The strings in order with `separator` between neighbours; an empty list gives the empty text.
    YString Join(const YString& separator) const;

    // Sorts the index range first ... last (inclusive, clamped to the list) ascending by
    // YString::CompareNoCase with the framework's quicksort (not stable).
    void Sort(int first, int last);
    // Sorts the whole list.
    void Sort() { Sort(0, GetCount() - 1); }

    // Index of the first string equal under CompareNoCase, -1 when there is none (linear scan).
    int FindNoCase(const YString& text) const;

    // Defined with the text tools (text/YStringWords.cpp):
    // Cleans a list of words in place: blanks and every character but letters (of any script, accented
    // ones included) and digits removed (YCharFilter::WordFilter), empty words dropped, a word of digits
    // only (not the first) joined to the previous one after a blank.
    static void NormalizeWords(YStringList& list);
    // The strings joined without separator.
    YString Concatenate() const;
};
