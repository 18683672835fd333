// YPresetListing: unique names, folder captions, element moves and the screens' texts.
#include "gui/presets/YPresetListing.h"

#include "presets/YPresetManagerBase.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "text/xml/YXmlTreeIterator.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace
{
bool LessNoCase(const YString& a, const YString& b)
{
    return YString::CompareNoCase(a, b) < 0;
}

bool IsPreset(const YXmlItem& item)
{
    return YString::CompareNoCase(item.GetName(), YString("preset")) == 0;
}

struct HelpText
{
    const char* key;
    const char* text;
};

const HelpText kWindowHelp[] = {
    {"window", "<name>Preset management window</name> provides management for your presets."},
    {"tree", "<name>Folders tree</name> lets you organize your presets into any number of folders. Use the "
             "buttons in the bottom to create, rename or delete subfolders. Note that these are not actual "
             "files & folders, but records in the preset database."},
    {"AutoOpen",
     "<name>Auto-open switch</name> makes the tree automatically open selected items, so that all "
     "subfolders are visible, whenever you select one. This makes it easier to browse through "
     "structures containing many folders. The switch also makes the browser show all presets "
     "available in selected folder including all subfolders (except when you select the root "
     "folder)."},
    {"OpenAll",
     "<name>Open all button</name> expands the whole tree, so you can see all of the folders. This "
     "may be handy when editing large preset structures."},
    {"folderadd", "<name><img icon=add> Add button</name> creates a new folder in the tree"},
    {"folderrename", "<name><img icon=rename> Rename button</name> lets you rename selected folder."},
    {"folderdelete", "<name><img icon=delete> Delete button</name> deletes the folder including all presets "
                     "and subfolders in it."},
    {"export",
     "<name><img icon=export> Export button</name> lets you export the selected folder including all "
     "presets and subfolder into a file, which you can then transfer to any computer."},
    {"import", "<name><img icon=import> Import button</name> lets you import a file containing presets and "
               "folders and add it to selected folder. The importer will ask you to either destroy the "
               "original contents, so that the new presets replace previous ones, or keep both."},
    {"importall", "<name><img icon=import> Import all button</name> lets you import all files from specified "
                  "directory and add them to selected folder."},
    {"authors", "<name><img icon=analyse> Authors</name> displays report of authors creating the presets."},
    {"listbox",
     "<name>Presets list</name> contains all presets available in selected folder. "
     "<control>Double-click</control> or a preset or use <control>Load</control> button to load a "
     "preset. Use buttons in the bottom of the list to perform additional changes. Note that these "
     "are not actual files & folders, but records in the preset database."},
    {"Favourite", "<name><img icon=heartfull> Favourite button</name> toggles the 'favourite' indicator for "
                  "selected preset."},
    {"ShowFavourite", "<name><img icon=heartfull> Show favourite button</name> shows only the favourite "
                      "presets and hides those not marked."},
    {"RandomPreset", "<name><img icon=randomize> Random button</name> selects a random preset from current "
                     "folder and loads. This way you can quickly browse the presets in the folder in "
                     "completely random order."},
    {"Prev", "<name><img icon=lefttriangle> Previous button</name> selects and loads previous preset from "
             "current folder."},
    {"Next", "<name><img icon=righttriangle> Next button</name> selects and loads next preset from current "
             "folder."},
    {"load", "<name><img icon=load> Load button</name> loads specified preset. Note that you can do the same "
             "thing by double-clicking the preset item or pressing enter key."},
    {"add", "<name><img icon=add> Add button</name> creates a new preset using current settings."},
    {"addrandom", "<name><img icon=add> Add button</name> saves a new preset with random name."},
    {"randomrename",
     "<name><img icon=pencil> Random rename button</name> changes the name of the preset to a "
     "random name."},
    {"rename", "<name><img icon=pencil> Rename button</name> lets you rename the selected preset."},
    {"replace", "<name><img icon=replace> Replace button</name> replaces the selected preset by current "
                "settings."},
    {"delete", "<name><img icon=delete> Delete button</name> deletes the specified preset."},
    {"sort", "<name><img icon=rotate> Sort button</name> sorts the presets by name. Note that this change is "
             "permanent."},
    {"info",
     "<name>Preset information</name> field contains optional information about the preset, which you "
     "can edit when creating or renaming the preset."},
};

const HelpText kBarHelp[] = {
    {"PresetsButton", "<name><img icon=presets /> Presets button</name> displays a window where you can load "
                      "and manage available presets. Hold <control>Ctrl</control> to load a random preset "
                      "instead."},
    {"PresetPrevious", "<name><img icon=lefttriangle> Left arrow button</name> loads previous preset."},
    {"PresetNext", "<name><img icon=righttriangle> Right arrow button</name> loads next preset."},
    {"PresetRandom", "<name><img icon=randomize> Randomize button</name> loads a random preset."},
    {"PresetSave", "<name><img icon=save> button</name> replaces the current preset."},
    {"Copy", "<name><img icon=clipboardcopy> button</name> copies the settings into the system clipboard."},
    {"Paste", "<name><img icon=clipboardpaste> button</name> loads the settings from the system clipboard."},
    {"Random", "<name><img icon=randomize> Random button</name> generates random settings using existing "
               "presets."},
};

template <size_t N>
YString Lookup(const HelpText (&table)[N], const char* key)
{
    for (const HelpText& entry : table)
        if (std::strcmp(entry.key, key) == 0)
            return YString(entry.text, int(std::strlen(entry.text)));
    return YString();
}
} // namespace

uint32_t YPresetNameSet::Hash(const YString& name)
{
    // FNV-1a over the characters with ASCII letters in lower case: names that differ only in ASCII case
    // meet in one bucket, and names that differ anywhere else rarely do.
    uint32_t hash = 2166136261u;
    const auto add = [&hash](char16_t c)
    {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        hash = (hash ^ uint32_t(c)) * 16777619u;
    };
    const int32_t length = name.GetLength();
    if (const char16_t* units = name.GetUnits())
        for (int32_t i = 0; i < length; ++i)
            add(units[i]);
    else
        for (int32_t i = 0; i < length; ++i)
            add(name.GetAt(i));
    return hash;
}

size_t YPresetNameSet::Probe(const YString& name, uint32_t hash) const
{
    // At most half the slots are used, so every probe ends at an unused slot.
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    for (; m_slots[i].name != 0; i = (i + 1) & mask)
        if (m_slots[i].hash == hash && YString::CompareNoCase(m_names[m_slots[i].name - 1], name) == 0)
            break;
    return i;
}

void YPresetNameSet::Grow()
{
    std::vector<Slot> slots = std::move(m_slots);
    const size_t size = slots.empty() ? 256 : slots.size() * 2;
    m_slots.assign(size, Slot{0, 0});
    const size_t mask = size - 1;
    for (const Slot& slot : slots)
        if (slot.name != 0)
        {
            size_t i = slot.hash & mask;
            while (m_slots[i].name != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
}

void YPresetNameSet::Reserve(size_t count)
{
    m_names.reserve(count);
    while ((count + 1) * 2 > m_slots.size())
        Grow();
}

bool YPresetNameSet::Contains(const YString& name) const
{
    if (m_slots.empty())
        return false;
    return m_slots[Probe(name, Hash(name))].name != 0;
}

void YPresetNameSet::Add(const YString& name)
{
    TryAdd(name);
}

bool YPresetNameSet::TryAdd(const YString& name)
{
    if ((m_names.size() + 1) * 2 > m_slots.size())
        Grow();
    const uint32_t hash = Hash(name);
    const size_t i = Probe(name, hash);
    if (m_slots[i].name != 0)
        return false;
    m_names.push_back(name);
    m_slots[i] = Slot{hash, uint32_t(m_names.size())};
    return true;
}

namespace
{
// A name folded as CompareNoCase folds it, up to its first zero unit (where the comparison ends).
void AppendFolded(std::u16string& folded, const YString& text)
{
    const int32_t length = text.GetLength();
    const char16_t* units = text.GetUnits();
    const size_t offset = folded.size();
    folded.resize(offset + size_t(length));
    char16_t* out = folded.data() + offset;
    int32_t i = 0;
    for (; i < length; ++i)
    {
        char16_t c = units != nullptr ? units[i] : text[i];
        // Accents start above 191; below, only ASCII capitals fold.
        c = c > 191 ? YString::FoldNoCase(c) : (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        if (c == 0)
            break;
        out[i] = c;
    }
    folded.resize(offset + size_t(i));
}

std::u16string Folded(const char* name)
{
    std::u16string folded;
    AppendFolded(folded, YString(name, int(std::strlen(name))));
    return folded;
}
} // namespace

void YFolderSorter::Sort(YXmlItem& element)
{
    static const YString directory("Directory");
    static const YString name("Name");
    static const std::u16string randomizer = Folded(YPresetManagerBase::kRandomizerFolder);
    static const std::u16string randomizerMulti = Folded(YPresetManagerBase::kRandomizerMultiFolder);
    m_folded.clear();
    m_entries.clear();
    m_order.clear();
    for (YXmlItem* folder : element.GetSubItems())
    {
        if (!folder->GetName().EqualsNoCase(directory))
            continue;
        YString text = folder->GetRequiredAttribute(name);
        const size_t offset = m_folded.size();
        AppendFolded(m_folded, text);
        const std::u16string_view key = std::u16string_view(m_folded).substr(offset);
        if (key == randomizer || key == randomizerMulti)
        {
            m_folded.resize(offset);
            continue;
        }
        m_order.push_back({uint32_t(offset), uint32_t(key.size()), uint32_t(m_entries.size())});
        m_entries.push_back({folder, std::move(text)});
    }
    if (m_order.size() < 2)
        return;
    // Equal names keep their order through the places: a stable order without a stable sort's buffer.
    const std::u16string_view all(m_folded);
    std::sort(m_order.begin(), m_order.end(),
              [all](const Key& a, const Key& b)
              {
                  const int order = all.substr(a.offset, a.length).compare(all.substr(b.offset, b.length));
                  return order != 0 ? order < 0 : a.place < b.place;
              });
}

YString YPresetListing::NextUniqueName(const YString& name)
{
    if (name.IsEmpty())
        return YString("X");
    const char16_t last = name[name.GetLength() - 1];
    if (last >= u'A' && last <= u'Y')
    {
        YString next = name.Left(name.GetLength() - 1);
        next += YString(char16_t(last + 1));
        return next;
    }
    YString next = name;
    next += YString(" A");
    return next;
}

bool YPresetListing::MakeUnique(YPresetNameSet& names, YString& name)
{
    bool changed = false;
    for (int round = 0; round < 100 && !names.TryAdd(name); ++round)
    {
        name = NextUniqueName(name);
        changed = true;
    }
    if (changed)
        names.Add(name);
    return changed;
}

bool YPresetListing::MatchesFilter(YXmlItem& preset, const YString& filter)
{
    return preset.GetAttribute("name", YString()).FindNoCase(filter) >= 0 ||
           preset.GetAttribute("info", YString()).FindNoCase(filter) >= 0;
}

int32_t YPresetListing::CountPresets(YXmlItem& folder, const YString& filter)
{
    int32_t count = 0;
    YXmlTreeIterator walk;
    walk.Start(&folder);
    for (YXmlItem* item = walk.Next(); item != nullptr; item = walk.Next())
        if (item != &folder && IsPreset(*item) && (filter.IsEmpty() || MatchesFilter(*item, filter)))
            ++count;
    return count;
}

YContent YPresetListing::FolderCaption(const YString& name, int32_t count, bool selected)
{
    YString markup(selected ? "<b>{0}</b> <alpha value=120><i>({1})" : "{0} <alpha value=120><i>({1})");
    markup.Replace(YString("{1}"), YString::FromInteger(count));
    markup.Replace(YString("{0}"), YString::EscapeMarkup(name));
    YContent content;
    content.SetTextFlags(uint8_t(content.GetTextFlags() | 16));
    content.Edit().SetSTML(markup);
    content.SetAlignment(1);
    return content;
}

void YPresetListing::MoveSubItem(YXmlItem& element, int32_t from, int32_t to)
{
    const int32_t count = element.GetSubItemCount();
    if (count < 2)
        return;
    from = std::clamp(from, 0, count - 1);
    to = std::clamp(to, 0, count - 1);
    if (from == to)
        return;
    std::vector<std::unique_ptr<YXmlItem>> copies;
    for (int32_t i = 0; i < count; ++i)
        copies.push_back(std::make_unique<YXmlItem>(*element.GetSubItemAt(i)));
    std::unique_ptr<YXmlItem> moved = std::move(copies[size_t(from)]);
    copies.erase(copies.begin() + from);
    copies.insert(copies.begin() + to, std::move(moved));
    element.RemoveAllSubItems();
    for (const auto& copy : copies)
        *element.AddSubItem(copy->GetName()) = *copy;
}

void YPresetListing::SortSubItemsByElementName(YXmlItem& element)
{
    const int32_t count = element.GetSubItemCount();
    std::vector<std::unique_ptr<YXmlItem>> copies;
    for (int32_t i = 0; i < count; ++i)
        copies.push_back(std::make_unique<YXmlItem>(*element.GetSubItemAt(i)));
    const bool sorted =
        std::is_sorted(copies.begin(), copies.end(),
                       [](const auto& a, const auto& b) { return LessNoCase(a->GetName(), b->GetName()); });
    if (sorted)
        return;
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return LessNoCase(a->GetName(), b->GetName()); });
    element.RemoveAllSubItems();
    for (const auto& copy : copies)
        *element.AddSubItem(copy->GetName()) = *copy;
}

bool YPresetListing::IsWithin(const YXmlItem* item, const YXmlItem* ancestor)
{
    for (const YXmlItem* at = item; at != nullptr; at = at->GetParent())
        if (at == ancestor)
            return true;
    return false;
}

YXmlItem* YPresetListing::MoveElementInto(YXmlItem* element, YXmlItem* folder)
{
    if (element->GetParent() == nullptr || IsWithin(folder, element))
        return element;
    const YXmlItem copy(*element);
    YXmlItem::Delete(element);
    YXmlItem* moved = folder->AddSubItem(copy.GetName());
    *moved = copy;
    return moved;
}

YString YPresetListing::WindowHelp(const char* key)
{
    return Lookup(kWindowHelp, key);
}

YString YPresetListing::BarHelp(const char* id)
{
    return Lookup(kBarHelp, id);
}
