// YStringList: joining, sorting and searching lists of strings.
#include "core/containers/YStringList.h"

#include "core/containers/YSort.h"

YString YStringList::Join(const YString& separator) const
{
    YString result;
    for (int i = 0; i < GetCount(); ++i)
    {
        // Items a and b with a comma give "a,b": no separator leads or trails.
        if (i > 0)
            result += separator;
        result += (*this)[i];
    }
    return result;
}

void YStringList::Sort(int first, int last)
{
    if (first < 0)
        first = 0;
    // On an empty list last becomes -1 while first is at least 0; YQuickSort returns at once for
    // such a reversed range.
    if (last > GetCount() - 1)
        last = GetCount() - 1;
    YQuickSort(GetItems(), first, last,
               [](const YString& a, const YString& b) { return YString::CompareNoCase(a, b); });
}

int YStringList::FindNoCase(const YString& text) const
{
    // Works in any item order, so the list need not be sorted first.
    for (int i = 0; i < GetCount(); ++i)
        if (YString::CompareNoCase((*this)[i], text) == 0)
            return i;
    return -1;
}
