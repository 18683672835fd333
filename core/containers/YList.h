// YList: the framework's growable array, for values or owned objects.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// How a list treats its elements.
namespace YItemType
{
enum Enum
{
    // Elements are values kept in place (numbers, records, YStrings, pointers the list does not own);
    // values with a destructor are destroyed in place when they are removed.
    Value = 0,
    // YList<T, Owned> holds T* and owns the objects: removing or clearing deletes them unless the
    // caller asks to keep them.
    Owned = 2,
};
} // namespace YItemType

// Throws YException "Index out of range." (code 0, untranslated). Out of line so that this header
// needs nothing of YString.
[[noreturn]] void YThrowIndexOutOfRange();

// Ordering used by YList::InsertSorted and YList::BinarySearch. A specialisation for an element type
// provides:
//   static bool IsNotLess(const Item& existing, const Item& added);   // InsertSorted's test
//   static int64_t CompareToKey(const Item& item, const Key& key);   // BinarySearch's test (<0, 0, >0)
// Specialisations exist for uint16_t and double (below), YString (core/YStringList.h), YAttribute and
// YAttribute* (core/YAttribute.h).
template <typename TItem>
struct YSortTraits;

template <>
struct YSortTraits<uint16_t>
{
    static bool IsNotLess(uint16_t existing, uint16_t added) { return existing >= added; }
    static int64_t CompareToKey(uint16_t item, uint16_t key) { return int64_t(item) - int64_t(key); }
};

template <>
struct YSortTraits<double>
{
    // An element counts as not less than the new value when it lies above the value minus 1e-20.
    static bool IsNotLess(double existing, double added) { return existing > added - 1e-20; }
};

// The framework's growable array. Capacity follows the count: 1, 2, 4, 8, 16 ... (a list of 3 holds 4,
// a list of 2 holds exactly 2); storage comes from realloc/free and only grows unless a call asks to
// shrink. Elements are moved with raw memory moves, never with copy constructors, so every element type
// must survive being moved bytewise (YString, handles, pointers and plain records do; std::string does
// not). The list does not lock: its owner serialises access. Not for the audio thread while it grows.
//
// YList<T> keeps values of type T; YList<T, YItemType::Owned> keeps T* and deletes the objects it
// holds (see YItemType).
template <typename T, YItemType::Enum TKind = YItemType::Value>
class YList
{
public:
    using Item = std::conditional_t<TKind == YItemType::Owned, T*, T>;
    static constexpr bool kOwning = TKind == YItemType::Owned;

    YList() noexcept = default;

    // Value lists copy each element; owning lists hold a new copy (new T(*source)) of each object.
    YList(const YList& other) { CopyFrom(other); }

    YList(YList&& other) noexcept
        : m_capacity(other.m_capacity)
        , m_items(other.m_items)
        , m_count(other.m_count)
    {
        other.m_capacity = 0;
        other.m_items = nullptr;
        other.m_count = 0;
    }

    // Clears this list (deleting owned objects, freeing the storage), then copies as the copy
    // constructor does.
    YList& operator=(const YList& other)
    {
        if (this != &other)
        {
            Clear(false, true);
            CopyFrom(other);
        }
        return *this;
    }

    YList& operator=(YList&& other) noexcept
    {
        if (this != &other)
        {
            Clear(false, true);
            std::swap(m_capacity, other.m_capacity);
            std::swap(m_items, other.m_items);
            std::swap(m_count, other.m_count);
        }
        return *this;
    }

    ~YList() { Clear(false, true); }

    // Number of elements in use.
    int GetCount() const { return m_count; }
    // Number of elements the storage holds.
    uint32_t GetCapacity() const { return m_capacity; }
    // Makes the storage hold at least `count` elements by the growth rule without changing the count or
    // writing anything, so that later growth up to `count` does not reallocate.
    void ReserveCapacity(int count) { Reserve(count); }
    bool IsEmpty() const { return m_count == 0; }

    // The storage; null while the capacity is 0. Valid until the next change of the list.
    Item* GetItems() { return m_items; }
    const Item* GetItems() const { return m_items; }

    // Unchecked access (asserted in debug builds).
    Item& operator[](int index)
    {
        assert(index >= 0 && index < m_count);
        return m_items[index];
    }
    const Item& operator[](int index) const
    {
        assert(index >= 0 && index < m_count);
        return m_items[index];
    }

    // Checked access: throws "Index out of range." (code 0) outside 0 ... count - 1.
    Item& GetAt(int index)
    {
        CheckIndex(index);
        return m_items[index];
    }
    const Item& GetAt(int index) const
    {
        CheckIndex(index);
        return m_items[index];
    }

    Item* begin() { return m_items; }
    Item* end() { return m_items + m_count; }
    const Item* begin() const { return m_items; }
    const Item* end() const { return m_items + m_count; }

    // Appends one element (count + 1, growth by the capacity rule). An owning list takes over the
    // object. `value` may be an element of this list.
    void Add(const Item& value)
    {
        Item copy(value);
        Add(std::move(copy));
    }
    void Add(Item&& value)
    {
        Item moved(std::move(value));
        Reserve(m_count + 1);
        ++m_count;
        ::new (static_cast<void*>(m_items + m_count - 1)) Item(std::move(moved));
    }

    // Inserts before `index`, clamped to 0 ... count; returns the clamped index.
    int InsertAt(int index, const Item& value)
    {
        Item copy(value);
        if (index < 0)
            index = 0;
        if (index > m_count)
            index = m_count;
        Reserve(m_count + 1);
        ++m_count;
        MoveElements(index + 1, index, m_count - 1 - index);
        ::new (static_cast<void*>(m_items + index)) Item(std::move(copy));
        return index;
    }

    // Removes the element at `index`; outside 0 ... count - 1 throws "Index out of range." (code 0,
    // untranslated) and leaves the list unchanged. An owning list deletes the object unless `keep` is
    // set (the caller then still holds it); a value is destroyed in place. With `shrink` the storage
    // is fitted to the new count afterwards.
    void RemoveAt(int index, bool keep = false, bool shrink = false)
    {
        CheckIndex(index);
        DestroyAt(index, keep);
        --m_count;
        MoveElements(index, index + 1, m_count - index);
        ClearSlots(m_count, 1);
        if (shrink)
            FitCapacity();
    }

    // Shortens the list to `count` elements (a negative count counts as 0): the elements from that
    // index on are deleted or destroyed unless `keep` is set, then the storage is fitted. A count above
    // the current one changes nothing.
    void Truncate(int count, bool keep = false)
    {
        if (count < 0)
            count = 0;
        if (count > m_count)
            return;
        for (int i = count; i < m_count; ++i)
            DestroyAt(i, keep);
        ClearSlots(count, m_count - count);
        m_count = count;
        FitCapacity();
    }

    // Truncate without fitting the storage: a later growth up to the capacity allocates nothing.
    void TruncateKeepingStorage(int count, bool keep = false)
    {
        if (count < 0)
            count = 0;
        if (count > m_count)
            return;
        for (int i = count; i < m_count; ++i)
            DestroyAt(i, keep);
        ClearSlots(count, m_count - count);
        m_count = count;
    }

    // Empties the list: each element is deleted (owning lists) or destroyed (values) unless `keep` is
    // set; with `freeStorage` the storage is freed and the capacity becomes 0.
    void Clear(bool keep = false, bool freeStorage = true)
    {
        if (m_items == nullptr)
        {
            m_count = 0;
            return;
        }
        for (int i = 0; i < m_count; ++i)
            DestroyAt(i, keep);
        ClearSlots(0, m_count);
        m_count = 0;
        if (freeStorage)
        {
            std::free(static_cast<void*>(m_items));
            m_items = nullptr;
            m_capacity = 0;
        }
    }

    // Reallocates the storage to the capacity rule's target for the current count, growing or
    // shrinking; a count of 0 releases the block.
    void FitCapacity()
    {
        const uint32_t target = TargetCapacity(m_count);
        if (target != m_capacity)
            Reallocate(target);
    }

    // Grows the list to `count` elements, value-initialised (0 for numbers, null for pointers),
    // by the growth rule; a count not above the current one changes nothing.
    void GrowTo(int count)
    {
        if (count <= m_count)
            return;
        const int old = m_count;
        Reserve(count);
        m_count = count;
        for (int i = old; i < count; ++i)
            ::new (static_cast<void*>(m_items + i)) Item();
    }

    // Owning lists: appends, in order, a new copy (new T(*element)) of each element of `source`.
    void AppendCopies(const YList& source)
    {
        static_assert(kOwning, "AppendCopies is for owning lists");
        const int sourceCount = source.m_count;
        const int first = m_count;
        Reserve(m_count + sourceCount);
        m_count += sourceCount;
        for (int i = 0; i < sourceCount; ++i)
            m_items[first + i] = source.m_items[i] ? new T(*source.m_items[i]) : nullptr;
    }

    // Moves every element of `source` to the end of this list; `source` ends empty. An empty list takes
    // over the source's storage; otherwise the elements are appended by the growth rule and the
    // source's storage is freed (owned objects change owner, nothing is deleted).
    void MoveAppend(YList& source)
    {
        if (&source == this)
            return;
        if (m_count == 0)
        {
            std::free(static_cast<void*>(m_items));
            m_items = source.m_items;
            m_capacity = source.m_capacity;
            m_count = source.m_count;
            source.m_items = nullptr;
            source.m_capacity = 0;
            source.m_count = 0;
            return;
        }
        const int first = m_count;
        Reserve(m_count + source.m_count);
        m_count += source.m_count;
        if (source.m_count > 0)
            std::memcpy(static_cast<void*>(m_items + first), static_cast<const void*>(source.m_items),
                        sizeof(Item) * size_t(source.m_count));
        std::free(static_cast<void*>(source.m_items));
        source.m_items = nullptr;
        source.m_capacity = 0;
        source.m_count = 0;
    }

    // Index of the first element equal (operator==) to `value`, -1 when there is none.
    int IndexOf(const Item& value) const
    {
        for (int i = 0; i < m_count; ++i)
            if (m_items[i] == value)
                return i;
        return -1;
    }

    // Inserts `value` before the first element that is not less than it (a linear scan by
    // YSortTraits<Item>::IsNotLess), or at the end; equal elements stay behind the new one. Returns the
    // index.
    int InsertSorted(const Item& value)
    {
        int index = 0;
        while (index < m_count && !YSortTraits<Item>::IsNotLess(m_items[index], value))
            ++index;
        return InsertAt(index, value);
    }

    // Binary search in the sorted index range first ... last (inclusive) for an element that compares
    // equal to `key` by YSortTraits<Item>::CompareToKey; its index, or -1 when there is none.
    template <typename TKey>
    int BinarySearch(int first, int last, const TKey& key) const
    {
        if (first < 0)
            first = 0;
        if (last >= m_count)
            last = m_count - 1;
        while (first <= last)
        {
            const int middle = first + (last - first) / 2;
            const int64_t result = YSortTraits<Item>::CompareToKey(m_items[middle], key);
            if (result == 0)
                return middle;
            if (result > 0)
                last = middle - 1;
            else
                first = middle + 1;
        }
        return -1;
    }

    // Binary search over the whole list.
    template <typename TKey>
    int BinarySearch(const TKey& key) const
    {
        return BinarySearch(0, m_count - 1, key);
    }

    // Exchanges two elements as whole records (bytewise).
    void Swap(int a, int b)
    {
        assert(a >= 0 && a < m_count && b >= 0 && b < m_count);
        alignas(Item) unsigned char temp[sizeof(Item)];
        std::memcpy(temp, static_cast<const void*>(m_items + a), sizeof(Item));
        std::memcpy(static_cast<void*>(m_items + a), static_cast<const void*>(m_items + b), sizeof(Item));
        std::memcpy(static_cast<void*>(m_items + b), temp, sizeof(Item));
    }

    // Sorts by exchanging neighbours: a forward pass exchanges every adjacent pair whose comparison
    // compare(a, b) is above 0; when it exchanged anything a backward pass does the same from the end;
    // the passes repeat until one exchanges nothing. Cheap for a list with few elements out of place
    // (one renamed row); equal elements keep their order.
    template <typename TCompare>
    void ExchangeSort(TCompare compare)
    {
        bool exchanged = m_count > 1;
        bool forward = true;
        while (exchanged)
        {
            exchanged = false;
            if (forward)
            {
                for (int i = 0; i + 1 < m_count; ++i)
                    if (compare(m_items[i], m_items[i + 1]) > 0)
                    {
                        Swap(i, i + 1);
                        exchanged = true;
                    }
            }
            else
            {
                for (int i = m_count - 2; i >= 0; --i)
                    if (compare(m_items[i], m_items[i + 1]) > 0)
                    {
                        Swap(i, i + 1);
                        exchanged = true;
                    }
            }
            forward = !forward;
        }
    }

    // Moves the element at `from` to `to` (each clamped to 0 ... count - 1); the elements between shift
    // one place towards `from`. An empty list or from = to changes nothing.
    void MoveItem(int from, int to)
    {
        if (m_count == 0)
            return;
        from = from < 0 ? 0 : (from >= m_count ? m_count - 1 : from);
        to = to < 0 ? 0 : (to >= m_count ? m_count - 1 : to);
        if (from == to)
            return;
        alignas(Item) unsigned char temp[sizeof(Item)];
        std::memcpy(temp, static_cast<const void*>(m_items + from), sizeof(Item));
        if (from < to)
            MoveElements(from, from + 1, to - from);
        else
            MoveElements(to + 1, to, from - to);
        std::memcpy(static_cast<void*>(m_items + to), temp, sizeof(Item));
    }

    // The capacity rule: count below 3 is exact, else the smallest power of two not below count.
    static uint32_t TargetCapacity(int count)
    {
        if (count < 3)
            return count < 0 ? 0u : uint32_t(count);
        uint32_t target = 4;
        while (target < uint32_t(count))
            target <<= 1;
        return target;
    }

private:
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= m_count)
            YThrowIndexOutOfRange();
    }

    // Growth step for a count about to be raised to `count`: never shrinks. The count is raised only
    // after the storage is there, so a failed allocation leaves the list as it was.
    void Reserve(int count)
    {
        const uint32_t target = TargetCapacity(count);
        if (target > m_capacity)
            Reallocate(target);
    }

    void Reallocate(uint32_t capacity)
    {
        if (capacity == 0)
        {
            std::free(static_cast<void*>(m_items));
            m_items = nullptr;
            m_capacity = 0;
            return;
        }
        void* block = std::realloc(static_cast<void*>(m_items), sizeof(Item) * size_t(capacity));
        if (block == nullptr)
            throw std::bad_alloc();
        m_items = static_cast<Item*>(block);
        m_capacity = capacity;
    }

    void MoveElements(int to, int from, int count)
    {
        if (count > 0)
            std::memmove(static_cast<void*>(m_items + to), static_cast<const void*>(m_items + from),
                         sizeof(Item) * size_t(count));
    }

    void ClearSlots(int first, int count)
    {
        if (count > 0)
            std::memset(static_cast<void*>(m_items + first), 0, sizeof(Item) * size_t(count));
    }

    void DestroyAt(int index, bool keep)
    {
        if (keep)
            return;
        if constexpr (kOwning)
            delete m_items[index];
        else if constexpr (!std::is_trivially_destructible_v<Item>)
            m_items[index].~Item();
    }

    void CopyFrom(const YList& other)
    {
        m_count = other.m_count;
        FitCapacity();
        for (int i = 0; i < m_count; ++i)
        {
            if constexpr (kOwning)
                m_items[i] = other.m_items[i] ? new T(*other.m_items[i]) : nullptr;
            else
                ::new (static_cast<void*>(m_items + i)) Item(other.m_items[i]);
        }
    }

    uint32_t m_capacity = 0;
    Item* m_items = nullptr;
    int32_t m_count = 0;
};

// A list that owns its objects: YOwnedList<T> holds T* and deletes them.
template <typename T>
using YOwnedList = YList<T, YItemType::Owned>;
