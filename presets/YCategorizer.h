// YCategorizer: categories of saved settings files, their tags and author texts, the files and "cache.dat".
#pragma once

#include "core/containers/YList.h"
#include "core/containers/YStringList.h"
#include "core/files/YFileList.h"
#include "text/locale/YDateTime.h"
#include "text/strings/YString.h"

#include <cstdint>

class YXmlItem;
struct YStoreContext;

// What the owner keeps per saved file and hands to YCategorizer::SaveFile: one 64-bit item set per
// category (bit k = item k) and a number that travels with them (never written to a file).
struct YCategorizerState
{
    uint64_t itemSets[16] = {};
    double number = 0.5;
};

// The author texts of a saved file, kept in its "CategoryItemInfo" sub-item as the attributes "Author",
// "WWW", "EMail" and "Info".
class YCategorizerItemInfo
{
public:
    YString author;
    YString www;
    YString email;
    YString info;

    // Loading replaces each text whose attribute is present in the context's item, the others stay;
    // storing writes all four attributes (empty ones too).
    void Store(YStoreContext& context);
    // Compares author, web address, e-mail and info in this order, ignoring case and accents: the first
    // difference (-1 or 1), 0 when all four are equal.
    int Compare(const YCategorizerItemInfo& other) const;
};

// A folder of saved settings files described by tags: categories with up to 64 named items each, at most
// 16 categories. Each saved file carries its tags in a "CategoryState" sub-item (one sub-item per
// category, named by the category name without blanks, with an attribute "1" per item the file has) and
// its author texts in "CategoryItemInfo". Files are written as indented XML when the key text is empty,
// else deflated and enciphered with Blowfish (the key text's bytes, at most 56); reading accepts both.
// After every save the compressed cache "cache.dat" lists every known file with its time and tags.
//
// File names are relative to the folder: plain names, or plain names of sub-folders and the file joined by
// '/' ("Bass/Deep.xml"). A name with an empty piece (an absolute path, "a//b", a trailing '/'), a piece "."
// or "..", a '\' or a control character is refused, and so is the cache's "cache.dat" (in any letter
// case) directly in the folder. The categorizer has no lock: one thread at a time, never the audio thread
// (file access, allocation, YException).
class YCategorizer
{
public:
    static constexpr int kMaxCategories = 16;
    static constexpr int kMaxItems = 64;

    // A category: its name, its item names (item k is bit k) and how Filter tests it.
    class Category
    {
    public:
        enum : uint32_t
        {
            SelectExact = 0,         // the file's set equals the selection (also an empty one)
            SelectExactWhenSome = 1, // the same, tested only when something is selected
            SelectAll = 2,           // the file has every selected item, tested only when something is
        };

        YString name;
        YStringList itemNames;
        uint32_t selectionMode = SelectExact;
        // Several items may be chosen at once; otherwise choosing one item clears the others.
        bool multiChoice = false;
    };

    // One known file.
    struct FileRecord
    {
        YString name;
        uint64_t itemSets[16] = {};
        double number = 0.5;
        // 1980-01-01 00:00:00 for a new record; saving does not change it.
        YDateTime time;
        // Set by Filter.
        bool visible = false;
    };

    using CategoryList = YList<Category, YItemType::Owned>;
    // Sorted by name, ignoring case and accents.
    using FileList = YList<FileRecord, YItemType::Owned>;

    YCategorizer();
    ~YCategorizer();
    YCategorizer(const YCategorizer&) = delete;
    YCategorizer& operator=(const YCategorizer&) = delete;

    // Appends a category. More than kMaxCategories categories or kMaxItems items throw "Too many
    // categories." / "Too many category items." (code 2).
    Category* AddCategory(const YString& name, const YStringList& itemNames,
                          uint32_t selectionMode = Category::SelectExact);
    const CategoryList& GetCategories() const { return m_categories; }
    // The file filters a file dialog offers for the categorized files; owned by the categorizer.
    void AddFileFilter(const YString& description, const YString& extensions);
    const YFile::FileFilterList& GetFileFilters() const { return m_fileFilters; }
    const FileList& GetFiles() const { return m_files; }
    // Index of the record of that name in GetFiles(), -1 when there is none.
    int FindFile(const YString& name) const;

    void SetFolder(const YString& folder) { m_folder = folder; }
    const YString& GetFolder() const { return m_folder; }
    // Empty: files are written as plain XML. Otherwise the Blowfish key of the written files.
    void SetKeyText(const YString& keyText) { m_keyText = keyText; }
    const YString& GetKeyText() const { return m_keyText; }
    void SetVersionText(const YString& version) { m_versionText = version; }
    const YString& GetVersionText() const { return m_versionText; }

    // True for a name of a file in the folder or in one of its sub-folders (see the class comment).
    static bool IsNameInFolder(const YString& name);
    // The folder combined with the file name. A name that IsNameInFolder refuses throws "Invalid file name
    // \"{0}\"." (code 257).
    YString GetFilePath(const YString& name) const;
    // The folder combined with "cache.dat".
    YString GetCachePath() const;
    YString GetCacheFilePath() const { return GetCachePath(); }

    // Empties the item's "CategoryState" sub-item (made when absent) and writes one sub-item per category
    // with an attribute "1" for each item whose bit (modulo 64) is set in the category's set.
    void SaveCategoryState(const uint64_t* itemSets, YXmlItem& item) const;
    // Reads the sets of all categories back (sub-items made empty when absent): bit k is set when an
    // attribute named like item k is present, whatever its value. Sets beyond the categories stay.
    void LoadCategoryState(uint64_t* itemSets, YXmlItem& item) const;
    // The item information in the "CategoryItemInfo" sub-item (made when absent), stored or loaded.
    void SaveItemInfo(YCategorizerItemInfo& info, YXmlItem& item) const;
    void LoadItemInfo(YCategorizerItemInfo& info, YXmlItem& item) const;
    // SaveCategoryState or LoadCategoryState, SaveItemInfo or LoadItemInfo of the context's item, by the
    // context's direction.
    void StoreCategoryState(YStoreContext& context, uint64_t* itemSets) const;
    void StoreItemInfo(YStoreContext& context, YCategorizerItemInfo& info) const;

    // Reads a saved file into the item: deciphered with the key text and inflated first; when that fails,
    // again from the start as deflated or plain XML. File errors and the reader's failure of the second
    // attempt on a file that starts like markup reach the caller; when the file does not start like
    // markup either (another key, damaged data) the failure is "The file \"{0}\" is damaged or was
    // saved with another key." (code 256) with the name.
    void LoadFile(const YString& name, YXmlItem& item) const;
    // Writes the state and the information into the item, writes the item to the file (replacing it
    // safely), then records the state in the file's record (a new record is added) and rewrites the
    // cache. A failure to write the file leaves the records and the cache as they were.
    void SaveFile(const YString& name, const YCategorizerState& state, YCategorizerItemInfo& info,
                  YXmlItem& item);
    // Writes "cache.dat": root "Cache" with "Version", one "Item" per record in list order with "Name",
    // "Time" and "C0", "C1" ... (the item sets as signed 64-bit decimals).
    void SaveCache() const;
    // Marks every record visible, then hides those whose sets fail a category's test against the
    // selection (one set per category, kMaxCategories entries).
    void Filter(const uint64_t* selected);

private:
    int CategoryCount() const;

    CategoryList m_categories;
    FileList m_files;
    YString m_folder;
    YString m_keyText;
    YString m_versionText;
    YFile::FileFilterList m_fileFilters;
};

// File records sort by name under YString::CompareNoCase.
template <>
struct YSortTraits<YCategorizer::FileRecord*>
{
    static bool IsNotLess(const YCategorizer::FileRecord* existing, const YCategorizer::FileRecord* added)
    {
        return YString::CompareNoCase(existing->name, added->name) >= 0;
    }
    static int64_t CompareToKey(const YCategorizer::FileRecord* item, const YString& name)
    {
        return YString::CompareNoCase(item->name, name);
    }
};
