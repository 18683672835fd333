// YXmlItem: fields, attributes, sub-items and deep copies of the XML item tree.
#include "text/xml/YXmlItem.h"

#include "core/YException.h"
#include "core/containers/YBlockShelf.h"
#include "core/containers/YSort.h"
#include "text/strings/detail/YNoCaseAscii.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Source and target of one item still to be filled by a deep copy.
struct CopyStep
{
    const YXmlItem* source;
    YXmlItem* target;
};

// The index of the attribute named `name` in the sorted list, as YList::BinarySearch finds it (the same
// probes), or -1; on a miss `lowerEnd` (when given) is the index of the first name that is not less.
inline int FindAttributeIndex(const YXmlItem::AttributeList& attributes, const YString& name,
                              int* lowerEnd = nullptr)
{
    int first = 0;
    int last = attributes.GetCount() - 1;
    while (first <= last)
    {
        const int middle = first + (last - first) / 2;
        const int64_t result = YCompareNoCaseInline(attributes[middle]->name, name);
        if (result == 0)
            return middle;
        if (result > 0)
            last = middle - 1;
        else
            first = middle + 1;
    }
    if (lowerEnd != nullptr)
        *lowerEnd = first;
    return -1;
}

// Whether two names are equal under YString::CompareNoCase. That comparison ends at the first zero unit
// and folds no other unit to zero, so names of different lengths are equal only where the longer holds a
// zero unit at the shorter one's end: the other differing lengths need no comparison.
bool SameName(const YString& a, const YString& b)
{
    const int la = a.GetLength();
    const int lb = b.GetLength();
    if (la != lb && (la < lb ? b[la] : a[lb]) != 0)
        return false;
    return YCompareNoCaseInline(a, b) == 0;
}
} // namespace

YXmlItem::YXmlItem()
    : m_parent(nullptr)
    , m_next(nullptr)
    , m_previous(nullptr)
    , m_level(0)
    , m_attributeHint(0)
    , m_attributeCache(nullptr)
    , m_subItemCache(nullptr)
    , m_attachedKind(0)
    , m_changed(true)
    , m_attachedObject(nullptr)
{
}

YXmlItem::YXmlItem(const YString& name)
    : YXmlItem()
{
    m_name = name;
}

YXmlItem::YXmlItem(const YXmlItem& other)
    : YXmlItem()
{
    *this = other;
}

namespace
{
using ItemBlocks = YBlockShelf<sizeof(YXmlItem), 512>;
} // namespace

void* YXmlItem::operator new(std::size_t size)
{
    return size == sizeof(YXmlItem) ? ItemBlocks::Allocate() : ::operator new(size);
}

void YXmlItem::operator delete(void* block, std::size_t size) noexcept
{
    if (size == sizeof(YXmlItem))
        ItemBlocks::Free(block);
    else
        ::operator delete(block);
}

YXmlItem::~YXmlItem()
{
    ReleaseAttachedObject();
    m_attributes.Clear(false, true);
    m_text.Clear();
    m_name.Clear();
    // The subtree is taken apart level by level, so no destructor below recurses.
    if (m_subItems.IsEmpty())
        return;
    std::vector<YXmlItem*> pending(m_subItems.begin(), m_subItems.end());
    m_subItems.Clear(true, true);
    while (!pending.empty())
    {
        YXmlItem* item = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), item->m_subItems.begin(), item->m_subItems.end());
        item->m_subItems.Clear(true, true);
        delete item;
    }
}

void YXmlItem::ReleaseAttachedObject()
{
    if (m_attachedKind == kAttachedOwned && m_attachedObject != nullptr)
    {
        YObject* object = m_attachedObject;
        m_attachedObject = nullptr;
        m_attachedKind = 0;
        m_changed = true;
        delete object;
    }
}

void YXmlItem::SetAttachedObject(YObject* object, uint32_t kind)
{
    if (object != m_attachedObject)
        ReleaseAttachedObject();
    m_attachedObject = object;
    m_attachedKind = object != nullptr ? kind : 0;
    m_changed = true;
}

bool YXmlItem::Contains(const YXmlItem* item) const
{
    for (; item != nullptr; item = item->m_parent)
        if (item == this)
            return true;
    return false;
}

YXmlItem& YXmlItem::operator=(const YXmlItem& other)
{
    if (&other == this)
        return *this;
    // A source inside this tree, or a tree that holds this item, is copied through a separate tree
    // first: clearing this item would delete the one, and filling it would grow the other.
    if (Contains(&other) || other.Contains(this))
    {
        const YXmlItem copy(other);
        return *this = copy;
    }
    ClearContent();
    m_changed = true;
    m_name = other.m_name;
    m_text = other.m_text;
    m_attributes = other.m_attributes;
    CopySubItems(other, m_parent, m_level);
    return *this;
}

void YXmlItem::CopySubItems(const YXmlItem& source, YXmlItem* parent, int level)
{
    m_parent = parent;
    m_level = level;
    if (&source == this || Contains(&source) || source.Contains(this))
    {
        const YXmlItem copy(source);
        CopySubItems(copy, parent, level);
        return;
    }
    std::vector<CopyStep> pending;
    pending.push_back({&source, this});
    while (!pending.empty())
    {
        const CopyStep step = pending.back();
        pending.pop_back();
        for (const YXmlItem* child : step.source->m_subItems)
        {
            YXmlItem* copy = step.target->AppendSubItem(new YXmlItem(child->m_name));
            copy->m_text = child->m_text;
            copy->m_attributes = child->m_attributes;
            if (!child->m_subItems.IsEmpty())
                pending.push_back({child, copy});
        }
    }
}

void YXmlItem::Clear()
{
    ClearContent();
}

void YXmlItem::ClearContent()
{
    m_attributes.Clear(false, true);
    m_attributeCache = nullptr;
    RemoveAllSubItems();
    m_text.Clear();
    m_changed = true;
}

// --- Attributes ---------------------------------------------------------------------------------------

int YXmlItem::SearchAttribute(const YString& name, int& insertAt) const
{
    // A writer that sets its names in sorted order inserts each right after the one before: strictly
    // between its neighbours, the one place a search of the sorted list can give.
    const int count = m_attributes.GetCount();
    const int hint = m_attributeHint;
    if (hint > 0 && hint < count && YCompareNoCaseInline(m_attributes[hint - 1]->name, name) < 0 &&
        YCompareNoCaseInline(m_attributes[hint]->name, name) > 0)
    {
        insertAt = hint;
        return -1;
    }
    // Elements are mostly written in the order of their names: a name after the last one goes last,
    // which is where the search below would put it.
    if (count > 0 && YCompareNoCaseInline(m_attributes[count - 1]->name, name) < 0)
    {
        insertAt = count;
        return -1;
    }
    return FindAttributeIndex(m_attributes, name, &insertAt);
}

bool YXmlItem::HasAttribute(const YString& name)
{
    const int index = FindAttributeIndex(m_attributes, name);
    m_attributeCache = index >= 0 ? m_attributes[index] : nullptr;
    return m_attributeCache != nullptr;
}

YString YXmlItem::GetAttribute() const
{
    if (m_attributeCache == nullptr)
        YThrowUntranslated(
            "There is no attribute in the cache. Previous call to HasAttribute probably did not "
            "succeed.");
    return m_attributeCache->value;
}

YString YXmlItem::GetAttribute(const YString& name, const YString& defaultText) const
{
    const int index = FindAttributeIndex(m_attributes, name);
    return index >= 0 ? m_attributes[index]->value : defaultText;
}

YString YXmlItem::GetRequiredAttribute(const YString& name) const
{
    const int index = FindAttributeIndex(m_attributes, name);
    if (index < 0)
        YThrowFormatted("Could not find required attribute ({0}).", YException::CodeGeneral, name);
    return m_attributes[index]->value;
}

void YXmlItem::SetAttribute(const YString& name, const YString& value)
{
    m_changed = true;
    int insertAt = 0;
    const int index = SearchAttribute(name, insertAt);
    if (index >= 0)
    {
        m_attributes[index]->value = value;
        m_attributeHint = index + 1;
        return;
    }
    // The first name that is not less: the place a linear scan from the front would find.
    // Room for a few at once: an element mostly gets several, and each growth of the list reallocates.
    if (m_attributes.GetCapacity() == 0)
        m_attributes.ReserveCapacity(4);
    m_attributes.InsertAt(insertAt, new YAttribute(name, value));
    m_attributeHint = insertAt + 1;
}

namespace
{
// The decimal texts of 0 ... 999, zero-terminated, made once at compile time.
constexpr int kSmallWholes = 1000;
struct SmallWholeTexts
{
    char texts[kSmallWholes][4];
};
constexpr SmallWholeTexts MakeSmallWholeTexts()
{
    SmallWholeTexts table{};
    for (int value = 0; value < kSmallWholes; ++value)
    {
        char* text = table.texts[value];
        int length = 0;
        if (value >= 100)
            text[length++] = char('0' + value / 100);
        if (value >= 10)
            text[length++] = char('0' + value / 10 % 10);
        text[length++] = char('0' + value % 10);
        text[length] = 0;
    }
    return table;
}
constexpr SmallWholeTexts kSmallWholeTexts = MakeSmallWholeTexts();

// The text of a whole number: flags, indices and counts (most values of a document) borrow a kept text
// instead of taking a block each.
YString WholeText(int64_t value)
{
    if (value >= 0 && value < kSmallWholes)
        return YString::Borrow(kSmallWholeTexts.texts[value]);
    return YString::FromInteger(value);
}
} // namespace

void YXmlItem::SetAttributeInt(const YString& name, int32_t value)
{
    SetAttribute(name, WholeText(value));
}

void YXmlItem::SetAttributeInt64(const YString& name, int64_t value)
{
    SetAttribute(name, WholeText(value));
}

void YXmlItem::SetAttribute(const YString& name, double value)
{
    // A whole number from 0 to 999 (not -0) has its decimal text in every form.
    if (value >= 0.0 && value < double(kSmallWholes) && value == std::floor(value) && !std::signbit(value))
        SetAttribute(name, WholeText(int64_t(value)));
    else
        SetAttribute(name, YString::FromDoubleExact(value, 12));
}

namespace
{
// printf's "%.06f" of a float that is a whole number of millionths (halves, quarters, sixty-fourths,
// whole numbers: the usual settings) below 2^40 of them: a float times 10^6 is exact in a double, so
// such a value has that text without rounding. False for any other value.
bool SixDecimalsText(float value, char (&text)[32], int& length)
{
    const double millionths = double(value) * 1e6;
    if (!(std::fabs(millionths) < 1099511627776.0) || millionths != std::nearbyint(millionths))
        return false;
    uint64_t whole = uint64_t(std::fabs(millionths));
    char reversed[24];
    int count = 0;
    for (int i = 0; i < 6; ++i, whole /= 10)
        reversed[count++] = char('0' + whole % 10);
    reversed[count++] = '.';
    do
    {
        reversed[count++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    length = 0;
    if (std::signbit(value))
        text[length++] = '-';
    while (count > 0)
        text[length++] = reversed[--count];
    return true;
}
} // namespace

void YXmlItem::SetAttributeFloat(const YString& name, float value)
{
    char text[32];
    int length = 0;
    if (SixDecimalsText(value, text, length))
        SetAttribute(name, YString(text, length));
    else
        SetAttribute(name, YString::FromPrintf("%.06f", double(value)));
}

void YXmlItem::RemoveAttribute(const YString& name)
{
    int insertAt = 0;
    const int index = SearchAttribute(name, insertAt);
    if (index < 0)
        return;
    if (m_attributes[index] == m_attributeCache)
        m_attributeCache = nullptr;
    m_attributes.RemoveAt(index);
    m_changed = true;
}

// --- Sub-items ----------------------------------------------------------------------------------------

YXmlItem* YXmlItem::AppendSubItem(YXmlItem* item)
{
    // The new item follows the last one in the order of adding (after a sort that is not the last
    // element of the list).
    YXmlItem* last = m_subItems.IsEmpty() ? nullptr : m_subItems[m_subItems.GetCount() - 1];
    while (last != nullptr && last->m_next != nullptr)
        last = last->m_next;
    item->m_parent = this;
    item->m_level = m_level + 1;
    item->m_previous = last;
    item->m_next = nullptr;
    if (last != nullptr)
        last->m_next = item;
    if (m_subItems.GetCapacity() == 0)
        m_subItems.ReserveCapacity(4);
    m_subItems.Add(item);
    m_changed = true;
    return item;
}

void YXmlItem::UnlinkSubItem(YXmlItem* item)
{
    if (item->m_previous != nullptr)
        item->m_previous->m_next = item->m_next;
    if (item->m_next != nullptr)
        item->m_next->m_previous = item->m_previous;
    item->m_previous = nullptr;
    item->m_next = nullptr;
    m_changed = true;
    // No cache of this item or of an item above it may keep pointing into the removed subtree.
    for (YXmlItem* holder = this; holder != nullptr; holder = holder->m_parent)
    {
        YXmlItem* cached = holder->m_subItemCache;
        if (cached == nullptr)
            continue;
        for (; cached != nullptr && cached != holder; cached = cached->m_parent)
        {
            if (cached == item)
            {
                holder->m_subItemCache = nullptr;
                break;
            }
        }
    }
}

YXmlItem* YXmlItem::AddSubItem(const YString& name)
{
    return AppendSubItem(new YXmlItem(name));
}

YXmlItem* YXmlItem::FindSubItemIndexed(const YString& name, int* index) const
{
    const int count = m_subItems.GetCount();
    for (int i = 0; i < count; ++i)
    {
        if (SameName(m_subItems[i]->m_name, name))
        {
            if (index != nullptr)
                *index = i;
            return m_subItems[i];
        }
    }
    return nullptr;
}

bool YXmlItem::HasSubItem(const YString& name)
{
    m_subItemCache = FindSubItemIndexed(name, nullptr);
    return m_subItemCache != nullptr;
}

bool YXmlItem::HasSubItemRecursive(const YString& name)
{
    // A pre-order walk with an explicit stack of {item, next child index}. Each item searched keeps
    // its own result: the item found below it, or null when its subtree holds none.
    struct Frame
    {
        YXmlItem* item;
        int index;
    };
    std::vector<Frame> stack;
    stack.push_back({this, 0});
    YXmlItem* found = nullptr;
    while (!stack.empty() && found == nullptr)
    {
        Frame& frame = stack.back();
        if (frame.index >= frame.item->m_subItems.GetCount())
        {
            frame.item->m_subItemCache = nullptr;
            stack.pop_back();
            continue;
        }
        YXmlItem* child = frame.item->m_subItems[frame.index++];
        if (SameName(child->m_name, name))
            found = child;
        else
            stack.push_back({child, 0});
    }
    for (const Frame& frame : stack)
        frame.item->m_subItemCache = found;
    return found != nullptr;
}

YXmlItem* YXmlItem::GetSubItem() const
{
    if (m_subItemCache == nullptr)
        YThrowUntranslated("There is no subitem in the cache. Previous call to HasSubItem probably did not "
                           "succeed.");
    return m_subItemCache;
}

YXmlItem* YXmlItem::FindSubItem(const YString& name) const
{
    return FindSubItemIndexed(name, nullptr);
}

YXmlItem* YXmlItem::GetRequiredSubItem(const YString& name) const
{
    YXmlItem* item = FindSubItemIndexed(name, nullptr);
    if (item == nullptr)
        YThrowFormatted("Could not find required subitem ({0}).", YException::CodeGeneral, name);
    return item;
}

YXmlItem* YXmlItem::GetOrAddSubItem(const YString& name)
{
    YXmlItem* item = FindSubItemIndexed(name, nullptr);
    return item != nullptr ? item : AddSubItem(name);
}

YXmlItem* YXmlItem::FindSubItemByAttribute(const YString& name, const YString& attributeName,
                                           const YString& value)
{
    for (YXmlItem* item : m_subItems)
    {
        if (!SameName(item->m_name, name) || !item->HasAttribute(attributeName))
            continue;
        if (YString::CompareNoCase(item->m_attributeCache->value, value) == 0)
            return item;
    }
    return nullptr;
}

YXmlItem* YXmlItem::GetOrAddSubItemByAttribute(const YString& name, const YString& attributeName,
                                               const YString& value)
{
    YXmlItem* item = FindSubItemByAttribute(name, attributeName, value);
    if (item == nullptr)
    {
        item = AddSubItem(name);
        item->SetAttribute(attributeName, value);
    }
    return item;
}

void YXmlItem::RemoveAllSubItems()
{
    for (YXmlItem* item : m_subItems)
        UnlinkSubItem(item);
    m_subItemCache = nullptr;
    m_subItems.Clear(false, true);
}

void YXmlItem::RemoveSubItems(const YString& name)
{
    for (int i = m_subItems.GetCount() - 1; i >= 0; --i)
    {
        if (SameName(m_subItems[i]->m_name, name))
            RemoveSubItemAt(i);
    }
}

void YXmlItem::RemoveSubItemAt(int index, bool keep, bool shrink)
{
    YXmlItem* item = m_subItems.GetAt(index);
    UnlinkSubItem(item);
    m_subItems.RemoveAt(index, keep, shrink);
    if (keep)
    {
        item->m_parent = nullptr;
        item->m_level = 0;
    }
}

void YXmlItem::Delete(YXmlItem* item)
{
    if (item == nullptr)
        return;
    YXmlItem* parent = item->m_parent;
    if (parent == nullptr)
    {
        delete item;
        return;
    }
    const int index = parent->m_subItems.IndexOf(item);
    if (index >= 0)
        parent->RemoveSubItemAt(index);
}

int YXmlItem::CountSubItemsRecursive(const YString& name) const
{
    int count = 0;
    std::vector<const YXmlItem*> pending(1, this);
    while (!pending.empty())
    {
        const YXmlItem* item = pending.back();
        pending.pop_back();
        for (const YXmlItem* child : item->m_subItems)
        {
            if (SameName(child->m_name, name))
                ++count;
            if (!child->m_subItems.IsEmpty())
                pending.push_back(child);
        }
    }
    return count;
}

int YXmlItem::CountMatchingSubItemsRecursive(const YString& name, const YString& attributeA,
                                             const YString& textA, const YString& attributeB,
                                             const YString& textB) const
{
    int count = 0;
    std::vector<const YXmlItem*> pending(1, this);
    while (!pending.empty())
    {
        const YXmlItem* item = pending.back();
        pending.pop_back();
        for (const YXmlItem* child : item->m_subItems)
        {
            if (SameName(child->m_name, name))
            {
                if (child->GetAttribute(attributeA, YString()).FindNoCase(textA, 0) >= 0 ||
                    child->GetAttribute(attributeB, YString()).FindNoCase(textB, 0) >= 0)
                    ++count;
            }
            if (!child->m_subItems.IsEmpty())
                pending.push_back(child);
        }
    }
    return count;
}

void YXmlItem::SortSubItems(const YString& attributeName)
{
    m_changed = true;
    YQuickSort(m_subItems.GetItems(), 0, m_subItems.GetCount() - 1,
               [&attributeName](const YXmlItem* a, const YXmlItem* b)
               {
                   return YString::CompareNoCase(a->GetAttribute(attributeName, YString()),
                                                 b->GetAttribute(attributeName, YString()));
               });
}

// --- Change marks -------------------------------------------------------------------------------------

void YXmlItem::ClearChangeMarks()
{
    std::vector<YXmlItem*> pending{this};
    while (!pending.empty())
    {
        YXmlItem* item = pending.back();
        pending.pop_back();
        item->m_changed = false;
        pending.insert(pending.end(), item->m_subItems.begin(), item->m_subItems.end());
    }
}

bool YXmlItem::HasChangeMarks() const
{
    std::vector<const YXmlItem*> pending{this};
    while (!pending.empty())
    {
        const YXmlItem* item = pending.back();
        pending.pop_back();
        if (item->m_changed)
            return true;
        pending.insert(pending.end(), item->m_subItems.begin(), item->m_subItems.end());
    }
    return false;
}

bool YXmlItem::HasSameContent(const YXmlItem& other) const
{
    std::vector<std::pair<const YXmlItem*, const YXmlItem*>> pending{{this, &other}};
    while (!pending.empty())
    {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const int attributes = a->m_attributes.GetCount();
        const int subItems = a->m_subItems.GetCount();
        if (attributes != b->m_attributes.GetCount() || subItems != b->m_subItems.GetCount() ||
            a->m_name != b->m_name || a->m_text != b->m_text)
            return false;
        for (int i = 0; i < attributes; ++i)
        {
            const YAttribute& x = *a->m_attributes[i];
            const YAttribute& y = *b->m_attributes[i];
            if (x.name != y.name || x.value != y.value)
                return false;
        }
        for (int i = 0; i < subItems; ++i)
            pending.emplace_back(a->m_subItems[i], b->m_subItems[i]);
    }
    return true;
}
