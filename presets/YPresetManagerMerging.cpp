// YPresetManagerBase: merging preset trees and stamping exchange indexes.
#include "presets/YPresetCategory.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetNameTable.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/xml/YXmlItem.h"

namespace
{
// The direct sub-elements of `node` with that name, by their required name attribute.
void IndexByName(YXmlItem* node, const char* element, const char* attribute, YItemNameIndex& index)
{
    // An element without the attribute throws here. The index holds pointers into the tree, so an
    // entry is good only while its element exists.
    for (YXmlItem* item : node->GetSubItems())
        if (item->GetName().EqualsNoCase(element))
            index.Insert(item->GetRequiredAttribute(attribute), item);
}
// The direct presets (by "name") or folders (by "Name") of `node`; names missing count as empty.
void IndexNamed(const YXmlItem* node, bool folders, YItemNameIndex& index)
{
    // A null node leaves the index empty, which is how a folder unknown to the base is handled.
    if (node == nullptr)
        return;
    for (YXmlItem* item : node->GetSubItems())
        if (folders ? YIsFolderElement(item) : YIsPresetElement(item))
            index.Insert(item->GetAttribute(folders ? "Name" : "name", YString()), item);
}

YXmlItem* FindNamed(YItemNameIndex& index, const YString& name)
{
    // Null stands both for a name never indexed and for an entry whose pointer was cleared after a
    // delete.
    YItemNameIndex::Entry* entry = index.Find(name);
    return entry != nullptr ? entry->value : nullptr;
}
} // namespace

// Three-way merge into `ours`: what `theirs` added since `base` is copied in, and what it removed
// is deleted, even if `ours` changed it meanwhile. With base {A, B}, ours {A, B, C} and theirs {A,
// D}, D is added, B goes, and C stays because the base never had it. A preset present on both
// sides keeps our contents.
void YPresetManagerBase::MergeConcurrentChanges(YXmlItem* ours, const YXmlItem* base, const YXmlItem* theirs)
{
    // Presets and folders get separate passes and indexes, so a preset and a folder of the same
    // name are not mistaken for each other.
    for (const bool folders : {false, true})
    {
        const char* key = folders ? "Name" : "name";
        YItemNameIndex mine;
        YItemNameIndex before;
        YItemNameIndex now;
        IndexNamed(ours, folders, mine);
        IndexNamed(base, folders, before);
        IndexNamed(theirs, folders, now);
        for (YXmlItem* item : theirs->GetSubItems())
        {
            if (!(folders ? YIsFolderElement(item) : YIsPresetElement(item)))
                continue;
            const YString name = item->GetAttribute(key, YString());
            YXmlItem* own = FindNamed(mine, name);
            YXmlItem* old = FindNamed(before, name);
            // Missing from ours but present in the base means that we deleted it, so it is not
            // brought back.
            if (own == nullptr && old == nullptr)
            {
                *ours->AddSubItem(item->GetName()) = *item;
                mine.Insert(name, nullptr);
            }
            else if (folders && own != nullptr)
            {
                // `old` is null when both sides created the folder independently; the nested call
                // then only adds and deletes nothing.
                MergeConcurrentChanges(own, old, item);
            }
        }
        if (base == nullptr)
            continue;
        for (YXmlItem* item : base->GetSubItems())
        {
            if (!(folders ? YIsFolderElement(item) : YIsPresetElement(item)))
                continue;
            const YString name = item->GetAttribute(key, YString());
            if (FindNamed(now, name) != nullptr)
                continue;
            if (YXmlItem* own = FindNamed(mine, name))
            {
                YXmlItem::Delete(own);
                // The element is gone, so the entry is cleared; a second base item of the same
                // name would otherwise delete it again through a stale pointer.
                mine.Find(name)->value = nullptr;
            }
        }
    }
}

// Returns the number of presets taken over, replaced ones included. A negative `exchangeIndex`
// leaves indexes as they are in the source. A missing name can throw after part of the destination
// has changed, so a caller that needs all or nothing has to merge into a copy.
int32_t YPresetManagerBase::MergePresets(YXmlItem* destination, YXmlItem* source, int32_t exchangeIndex,
                                         YPresetDuplicates duplicates, bool categorize)
{
    int32_t count = 0;
    YItemNameIndex presets;
    IndexByName(destination, "preset", "name", presets);
    // Appending to the destination never touches the source: they are different trees.
    for (YXmlItem* item : source->GetSubItems())
    {
        if (!YIsPresetElement(item))
            continue;
        const YString name = item->GetRequiredAttribute("name");
        YItemNameIndex::Entry* existing = presets.Find(name);
        if (existing && duplicates == YPresetDuplicates::Keep)
            continue;
        YXmlItem* added = existing && duplicates == YPresetDuplicates::Replace
                              ? existing->value
                              : destination->AddSubItem("preset");
        *added = *item;
        // Has to follow the assignment, which brings along the attributes of the source preset,
        // including an older index.
        if (exchangeIndex >= 0)
            added->SetAttributeInt("ExchangeIndex", exchangeIndex);
        ++count;
    }

    YItemNameIndex folders;
    IndexByName(destination, "Directory", "Name", folders);
    for (YXmlItem* item : source->GetSubItems())
    {
        if (!YIsFolderElement(item))
            continue;
        YString name = item->GetRequiredAttribute("Name");
        if (categorize)
        {
            name = YPresetCategory::Categorize(name);
            // The category is written back to the source element because the copy made further
            // down takes its name from there; the caller's source tree is therefore altered.
            item->SetAttribute("Name", name);
        }
        if (YItemNameIndex::Entry* match = folders.Find(name))
        {
            count += MergePresets(match->value, item, exchangeIndex, duplicates, categorize);
            continue;
        }
        YXmlItem* added = destination->AddSubItem("Directory");
        *added = *item;
        // A folder without a match is copied whole, so its presets are counted afterwards.
        // Stamping overwrites here, since the copied presets may carry indexes of their own.
        count += exchangeIndex < 0 ? added->CountSubItemsRecursive("preset")
                                   : StampExchangeIndex(added, true, YString::FromInteger(exchangeIndex));
    }
    return count;
}

// Returns how many presets were stamped, nested folders included. Without `overwrite`, presets
// that already have an index are skipped and not counted; the online exchange uses this to give
// "0" to the user's own presets only.
int32_t YPresetManagerBase::StampExchangeIndex(YXmlItem* node, bool overwrite, const YString& indexText)
{
    int32_t count = 0;
    for (YXmlItem* item : node->GetSubItems())
    {
        if (!YIsPresetElement(item))
            continue;
        if (!overwrite && item->HasAttribute("ExchangeIndex"))
            continue;
        item->SetAttribute("ExchangeIndex", indexText);
        ++count;
    }
    for (YXmlItem* item : node->GetSubItems())
        if (YIsFolderElement(item))
            count += StampExchangeIndex(item, overwrite, indexText);
    return count;
}
