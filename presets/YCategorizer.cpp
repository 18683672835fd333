// YCategorizer: category state and item information in XML, saved files in their layers, the cache,
// filtering.
#include "presets/YCategorizer.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/files/YFile.h"
#include "text/codecs/YBlowfishStream.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YFileStream.h"
#include "text/xml/YXmlItem.h"

#include <memory>

namespace
{
// The cache's file name in the folder.
const char kCacheName[] = "cache.dat";

// Reduces a comparison result to -1, 0 or 1, so that callers depend on its sign and not on its
// size.
int Sign(int64_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Turns a category name into an XML element name, which may not hold blanks: "Sound Type" becomes
// "SoundType". Saving and loading both use it, so the element written is the one looked up later.
YString WithoutBlanks(const YString& text)
{
    YString result = text;
    result.RemoveBlanks();
    return result;
}

// Whether the stream's first byte after a UTF-8 byte-order mark and blanks opens a tag: a document
// written without a key does, enciphered or damaged bytes almost never.
bool StartsLikeMarkup(YStream& stream)
{
    // Only the first 64 bytes are looked at. The stream is left wherever the read ended, so a
    // caller that goes on reading has to seek first.
    uint8_t bytes[64];
    stream.Seek(0, YStream::SeekBegin);
    const int32_t count = stream.Read(bytes, int32_t(sizeof bytes));
    int32_t i = count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (i < count && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // An empty stream, or one with nothing but blanks in these bytes, ends with i == count and
    // answers false.
    return i < count && bytes[i] == '<';
}
} // namespace

// --- Item information ------------------------------------------------------------------------------------

void YCategorizerItemInfo::Store(YStoreContext& context)
{
    // One routine serves both directions, so the attribute names cannot drift apart between saving
    // and loading. When loading, a missing attribute leaves the text as it was instead of emptying
    // it.
    YXmlItem& item = *context.item;
    YString* const texts[] = {&author, &www, &email, &info};
    static const char* const names[] = {"Author", "WWW", "EMail", "Info"};
    // GetAttribute takes no name and relies on the HasAttribute call just before it, so no other
    // look-up on the item may come between the two.
    for (int i = 0; i < 4; ++i)
    {
        const YString name = YString::Borrow(names[i]);
        if (context.IsStoring())
            item.SetAttribute(name, *texts[i]);
        else if (item.HasAttribute(name))
            *texts[i] = item.GetAttribute();
    }
}

// Orders by author, then www, email and info, ignoring case; the first text that differs decides.
// 0 therefore means equal apart from case.
int YCategorizerItemInfo::Compare(const YCategorizerItemInfo& other) const
{
    const YString* const mine[] = {&author, &www, &email, &info};
    const YString* const theirs[] = {&other.author, &other.www, &other.email, &other.info};
    for (int i = 0; i < 4; ++i)
    {
        const int result = Sign(YString::CompareNoCase(*mine[i], *theirs[i]));
        if (result != 0)
            return result;
    }
    return 0;
}

// --- Categorizer -----------------------------------------------------------------------------------------

YCategorizer::YCategorizer() = default;

YCategorizer::~YCategorizer()
{
    // The list holds plain pointers that AddFileFilter released to it, so they are deleted here.
    for (YFile::FileFilter* filter : m_fileFilters)
        delete filter;
}

void YCategorizer::AddFileFilter(const YString& description, const YString& extensions)
{
    // The unique_ptr keeps the filter until the list has taken it; should Add throw, the filter is
    // still deleted.
    auto filter = std::make_unique<YFile::FileFilter>(description, extensions);
    m_fileFilters.Add(filter.get());
    filter.release();
}

// The order of the calls gives each category its index, which selects the entry of the item sets,
// of the filter selection and of the cache attributes ("C0", "C1" ...). An item's place in
// itemNames likewise gives its bit. Both limits are checked before anything is allocated; exactly
// kMaxItems names are still accepted.
YCategorizer::Category* YCategorizer::AddCategory(const YString& name, const YStringList& itemNames,
                                                  uint32_t selectionMode)
{
    if (m_categories.GetCount() >= kMaxCategories)
        YThrow("Too many categories.", YException::CodeBadEnumeration);
    if (itemNames.GetCount() > kMaxItems)
        YThrow("Too many category items.", YException::CodeBadEnumeration);
    Category* category = new Category();
    category->name = name;
    category->itemNames = itemNames;
    category->selectionMode = selectionMode;
    m_categories.Add(category);
    return category;
}

int YCategorizer::CategoryCount() const
{
    return m_categories.GetCount() < kMaxCategories ? m_categories.GetCount() : kMaxCategories;
}

// The binary search needs m_files sorted by name, which SaveFile keeps up by inserting in order.
// SaveFile takes a negative answer as "no record yet".
int YCategorizer::FindFile(const YString& name) const
{
    return m_files.BinarySearch(name);
}

bool YCategorizer::IsNameInFolder(const YString& name)
{
    // The cache shares the folder: a saved file of its name would be overwritten by the next cache.
    if (name.GetLowerCase() == YString(kCacheName))
        return false;
    // Every piece between the '/' is a plain name: none is empty, "." or "..", so that no name reaches
    // above the folder or starts from the root.
    int start = 0;
    // Runs one step past the last character so that the final piece is checked too. "a/b" passes,
    // while "", "/a", "a/" and "a//b" each yield an empty piece and fail.
    for (int i = 0; i <= name.GetLength(); ++i)
    {
        if (i < name.GetLength())
        {
            const char16_t unit = name[i];
            if (unit == u'\\' || unit < 32 || unit == 127)
                return false;
            if (unit != u'/')
                continue;
        }
        const YString piece = name.Mid(start, i - start);
        if (piece.IsEmpty() || piece == YString(".") || piece == YString(".."))
            return false;
        start = i + 1;
    }
    return true;
}

// Loading and saving both get their path here, so a rejected name throws before any file is
// opened.
YString YCategorizer::GetFilePath(const YString& name) const
{
    if (!IsNameInFolder(name))
        YThrowFormatted("Invalid file name \"{0}\".", YException::CodeCannotOpen, name);
    return YFile::CombinePath(m_folder, name);
}

YString YCategorizer::GetCachePath() const
{
    return YFile::CombinePath(m_folder, kCacheName);
}

void YCategorizer::SaveCategoryState(const uint64_t* itemSets, YXmlItem& item) const
{
    YXmlItem* state = item.GetOrAddSubItem("CategoryState");
    // A set item is marked by its attribute being there, so old attributes must go first or
    // deselected items would come back on loading.
    state->Clear();
    for (int c = 0; c < CategoryCount(); ++c)
    {
        const Category* category = m_categories[c];
        YXmlItem* sub = state->AddSubItem(WithoutBlanks(category->name));
        for (int k = 0; k < category->itemNames.GetCount(); ++k)
        {
            // Bit k stands for item k: the set 5 (binary 101) writes the items 0 and 2.
            if ((itemSets[c] >> (k % 64)) & 1)
                sub->SetAttribute(category->itemNames[k], "1");
        }
    }
}

// Items are found by name, and only the attribute's presence counts, not its value. Every
// category's set is overwritten, with 0 when nothing is marked. Elements that are missing get
// added to `item`, so loading can change it.
void YCategorizer::LoadCategoryState(uint64_t* itemSets, YXmlItem& item) const
{
    YXmlItem* state = item.GetOrAddSubItem("CategoryState");
    for (int c = 0; c < CategoryCount(); ++c)
    {
        const Category* category = m_categories[c];
        YXmlItem* sub = state->GetOrAddSubItem(WithoutBlanks(category->name));
        uint64_t set = 0;
        for (int k = 0; k < category->itemNames.GetCount(); ++k)
        {
            if (sub->HasAttribute(category->itemNames[k]))
                set |= uint64_t(1) << (k % 64);
        }
        itemSets[c] = set;
    }
}

void YCategorizer::SaveItemInfo(YCategorizerItemInfo& info, YXmlItem& item) const
{
    // The leading 1 makes Store write the texts; LoadItemInfo passes 0 to read them.
    YStoreContext context{1, item.GetOrAddSubItem("CategoryItemInfo")};
    info.Store(context);
}

void YCategorizer::LoadItemInfo(YCategorizerItemInfo& info, YXmlItem& item) const
{
    YStoreContext context{0, item.GetOrAddSubItem("CategoryItemInfo")};
    info.Store(context);
}

void YCategorizer::StoreCategoryState(YStoreContext& context, uint64_t* itemSets) const
{
    if (context.IsStoring())
        SaveCategoryState(itemSets, *context.item);
    else
        LoadCategoryState(itemSets, *context.item);
}

void YCategorizer::StoreItemInfo(YStoreContext& context, YCategorizerItemInfo& info) const
{
    if (context.IsStoring())
        SaveItemInfo(info, *context.item);
    else
        LoadItemInfo(info, *context.item);
}

// Tries the enciphered, compressed form first and then plain markup, so files saved with or
// without a key both load. A failure of the first attempt is not reported by itself.
void YCategorizer::LoadFile(const YString& name, YXmlItem& item) const
{
    YFileStream file(GetFilePath(name), YFileStream::ModeRead);
    bool read = false;
    try
    {
        YBlowfishStream cipher(&file, 0);
        cipher.SetKeyText(m_keyText);
        YZLibStream zlib;
        zlib.Initialize(&cipher, YZLibStream::ModeInflate, 100);
        // A source that deciphers to data without a single tag is no document either.
        read = item.Parse(zlib, YXmlItem::DataFileLimits());
        zlib.Close();
    }
    catch (const YException&)
    {
        read = false;
    }
    if (!read)
    {
        // The first attempt has already consumed part of the file, so the second must start again
        // from the beginning.
        file.Seek(0, YStream::SeekBegin);
        try
        {
            item.LoadFromStream(file, YXmlItem::DataFileLimits());
        }
        catch (const YException&)
        {
            // What the reader found in bytes that are no markup ("Text outside of any element.") would
            // only mislead: they were enciphered with another key, or damaged.
            if (!StartsLikeMarkup(file))
                YThrowFormatted("The file \"{0}\" is damaged or was saved with another key.",
                                YException::CodeStreamData, name);
            throw;
        }
    }
    file.Close();
}

void YCategorizer::SaveFile(const YString& name, const YCategorizerState& state, YCategorizerItemInfo& info,
                            YXmlItem& item)
{
    // Comes first so that an invalid name throws before the item is changed.
    const YString path = GetFilePath(name);
    SaveCategoryState(state.itemSets, item);
    SaveItemInfo(info, item);

    // The file stream writes a temporary and renames it over the old file on Close, so a failure leaves
    // the old file as it was.
    YFileStream file(path, YFileStream::ModeWrite | YFileStream::ModeCreate);
    if (m_keyText.IsEmpty())
        item.SaveToStream(file, false, "utf-8");
    else
    {
        YBlowfishStream cipher(&file, 1);
        cipher.SetKeyText(m_keyText);
        item.SaveCompressedToStream(cipher, "utf-8");
        // Blowfish works on 8-byte blocks; the incomplete last one has to be written out before
        // the file is closed.
        cipher.FlushBlock();
    }
    file.Close();

    // The record changes only once its file is saved, so a failed save leaves the cache's tags true.
    const int index = FindFile(name);
    FileRecord* record = index >= 0 ? m_files[index] : nullptr;
    std::unique_ptr<FileRecord> created;
    if (record == nullptr)
    {
        created.reset(new FileRecord());
        // The name must be set before InsertSorted, which places the record by it.
        created->name = name;
        record = created.get();
    }
    // Copies all kMaxCategories sets, not just those of the categories in use.
    for (int c = 0; c < kMaxCategories; ++c)
        record->itemSets[c] = state.itemSets[c];
    record->number = state.number;
    if (created)
        m_files.InsertSorted(created.release());
    SaveCache();
}

void YCategorizer::SaveCache() const
{
    YXmlItem root("Cache");
    root.SetAttribute("Version", m_versionText);
    for (int i = 0; i < m_files.GetCount(); ++i)
    {
        const FileRecord* record = m_files[i];
        YXmlItem* entry = root.AddSubItem("Item");
        entry->SetAttribute("Name", record->name);
        entry->SetAttribute("Time", record->time.ToText());
        for (int c = 0; c < CategoryCount(); ++c)
        {
            YString attribute("C");
            attribute += YString::FromInteger(c);
            // The cast keeps all 64 bits: a set with bit 63 is written as a negative number and
            // gives the same set when cast back.
            entry->SetAttributeInt64(attribute, int64_t(record->itemSets[c]));
        }
    }
    root.SaveCompressedToFile(GetCachePath(), "utf-8");
}

// A file stays visible only if it passes every category; the inner loop stops at the first that
// hides it. `selected` needs one set per category.
void YCategorizer::Filter(const uint64_t* selected)
{
    for (int i = 0; i < m_files.GetCount(); ++i)
    {
        FileRecord* record = m_files[i];
        record->visible = true;
        for (int c = 0; c < CategoryCount() && record->visible; ++c)
        {
            const uint64_t s = selected[c];
            const uint64_t w = record->itemSets[c];
            switch (m_categories[c]->selectionMode)
            {
            case Category::SelectExact:
                // With nothing selected, this mode shows only files that have no item of the
                // category, whereas the next two modes then show all.
                record->visible = w == s;
                break;
            case Category::SelectExactWhenSome:
                record->visible = s == 0 || w == s;
                break;
            case Category::SelectAll:
                // The file needs every selected item and may have more: with s = 5, w = 7 passes
                // (7 & 5 = 5) and w = 4 does not (4 & 5 = 4).
                record->visible = s == 0 || (w & s) == s;
                break;
            default:
                break;
            }
        }
    }
}
