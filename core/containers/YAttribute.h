// YAttribute: the name/value pair of XML attributes, headers and sorted name/value lists.
#pragma once

#include "core/containers/YBlockShelf.h"
#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// A name/value pair, name first. Sorted name/value lists (YList<YAttribute> or the owning
// YList<YAttribute, YItemType::Owned>) keep ascending order of the names under YString::CompareNoCase
// (ASCII case and accents ignored): InsertSorted puts a new pair before the first name that is not less
// (so before equal names), BinarySearch finds a name.
class YAttribute
{
public:
    YAttribute() = default;
    YAttribute(const YString& nameText, const YString& valueText)
        : name(nameText)
        , value(valueText)
    {
    }
    YAttribute(YString&& nameText, YString&& valueText) noexcept
        : name(std::move(nameText))
        , value(std::move(valueText))
    {
    }

    // Pairs are made and dropped by the thousand with XML trees: their blocks are kept for reuse.
    static void* operator new(std::size_t size)
    {
        return size == sizeof(YAttribute) ? Blocks::Allocate() : ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        if (size == sizeof(YAttribute))
            Blocks::Free(block);
        else
            ::operator delete(block);
    }

    YString name;
    YString value;

private:
    using Blocks = YBlockShelf<sizeof(YString) * 2, 2048>;
};

template <>
struct YSortTraits<YAttribute>
{
    static bool IsNotLess(const YAttribute& existing, const YAttribute& added)
    {
        return YString::CompareNoCase(existing.name, added.name) >= 0;
    }
    static int64_t CompareToKey(const YAttribute& item, const YString& name)
    {
        return YString::CompareNoCase(item.name, name);
    }
};

template <>
struct YSortTraits<YAttribute*>
{
    static bool IsNotLess(const YAttribute* existing, const YAttribute* added)
    {
        return YString::CompareNoCase(existing->name, added->name) >= 0;
    }
    static int64_t CompareToKey(const YAttribute* item, const YString& name)
    {
        return YString::CompareNoCase(item->name, name);
    }
};
