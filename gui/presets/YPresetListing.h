// YPresetListing: the parts of the preset screens that do not depend on the managed type: unique row
// names, folder captions, reordering and moving store elements, and the screens' fixed texts.
#pragma once

#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <string>
#include <vector>

class YXmlItem;

// The names listed so far in one fill of a preset list, compared ignoring case (YString::CompareNoCase);
// hashed ignoring ASCII case, so that a lookup compares only the names of one hash. An open-addressing
// table of hashes and places whose probes compare only names of one hash.
class YPresetNameSet
{
public:
    bool Contains(const YString& name) const;
    void Add(const YString& name);
    // Adds the name unless it is there already; true when it was added.
    bool TryAdd(const YString& name);
    // Room for `count` names without growing.
    void Reserve(size_t count);

private:
    static uint32_t Hash(const YString& name);
    // The slot holding the name, or the unused slot where it belongs.
    size_t Probe(const YString& name, uint32_t hash) const;
    void Grow();
    // A slot: the name's hash and its place in m_names plus one; 0 marks an unused slot.
    struct Slot
    {
        uint32_t hash;
        uint32_t name;
    };
    std::vector<Slot> m_slots;
    std::vector<YString> m_names;
};

// The "Directory" sub-elements of a folder element except the randomizer folders ("Randomizer" and
// "Randomizer Multi"), sorted by "Name" as CompareNoCase orders names (equal names keep their order).
// Each name is folded once; one sorter is reused over a whole tree, so a walk allocates only while its
// buffers grow.
class YFolderSorter
{
public:
    struct Entry
    {
        YXmlItem* element;
        YString name;
    };
    // Sorts the folders of `element`; they stay until the next call. Throws "Could not find required
    // attribute (Name)." for a folder without a name.
    void Sort(YXmlItem& element);
    int GetCount() const { return int(m_order.size()); }
    // The folder at a place of the sorted order.
    Entry& Get(int index) { return m_entries[m_order[size_t(index)].place]; }

private:
    // A folded name in m_folded and the folder's place in m_entries.
    struct Key
    {
        uint32_t offset;
        uint32_t length;
        uint32_t place;
    };
    std::u16string m_folded;
    std::vector<Entry> m_entries;
    std::vector<Key> m_order;
};

namespace YPresetListing
{
// The next candidate of a repeated name: "" gives "X", a last letter A..Y the following letter, anything
// else " A" appended.
YString NextUniqueName(const YString& name);
// Makes `name` unique in `names` (at most 100 derivations) and adds the result. True when it changed.
bool MakeUnique(YPresetNameSet& names, YString& name);
// Whether a preset passes a search text: its "name" or "info" contains it, ignoring ASCII case.
bool MatchesFilter(YXmlItem& preset, const YString& filter);
// The number of presets at any depth below `folder` that pass the filter (all for an empty one).
int32_t CountPresets(YXmlItem& folder, const YString& filter);
// The two captions of a folder node: "{0} (count)" and the bold one of the selected node.
YContent FolderCaption(const YString& name, int32_t count, bool selected);
// Moves the sub-element at `from` to `to` (both clamped to the range) among the element's sub-elements.
void MoveSubItem(YXmlItem& element, int32_t from, int32_t to);
// Stable sort of the sub-elements by element name ignoring ASCII case ("Directory" before "preset").
void SortSubItemsByElementName(YXmlItem& element);
// Moves `element` (which has a parent) to the end of `folder`'s sub-elements and returns it in its new
// place; nothing when `folder` is the element itself or lies below it (then the element is returned).
YXmlItem* MoveElementInto(YXmlItem* element, YXmlItem* folder);
// Whether `item` is `ancestor` or lies below it.
bool IsWithin(const YXmlItem* item, const YXmlItem* ancestor);
// The preset window's help text of a control or caption button by its key (identifier, or "folder" +
// identifier for the folder buttons, "authors", "addrandom"); empty for none. Untranslated.
YString WindowHelp(const char* key);
// The bar buttons' help texts by identifier; empty for none. Untranslated.
YString BarHelp(const char* id);
} // namespace YPresetListing
