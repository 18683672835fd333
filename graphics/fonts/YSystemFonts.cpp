// YFont: the system font list, its scan of the font folders and the lookup through "SystemFonts.cache".
#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/files/YFileList.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/detail/YFontLibraryState.h"
#include "platform/fontconfig/YFontConfigFolders.h"
#include "text/xml/YXmlItem.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using DescriptorList = YList<YFontDescriptor, YItemType::Owned>;

// Opens face 0 of a file; null when FreeType cannot (or the library is stopped).
FT_Face OpenFileFace(const YString& path)
{
    FT_Library library = reinterpret_cast<FT_Library>(YFontLibraryDetail::GetLibrary());
    if (library == nullptr)
        return nullptr;
    // The buffer is a named local so that its bytes outlive the FT_New_Face call, which reads them
    // through a raw pointer.
    const YCHARBuffer utf8 = path.ToUTF8(true);
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(utf8.GetData()), 0, &face) != 0)
        return nullptr;
    // The caller owns the face and must pass it to FT_Done_Face, as FaceOpens and
    // ReScanSystemFonts do.
    return face;
}

// Tests a file by opening its face and closing it again, so a path that still exists but no longer
// holds a readable font fails as well.
bool FaceOpens(const YString& path)
{
    FT_Face face = OpenFileFace(path);
    if (face == nullptr)
        return false;
    FT_Done_Face(face);
    return true;
}

// The cache file, or the empty text when there is no module to own a data folder.
YString CachePath()
{
    YModule* module = YGetModuleInstance();
    return module == nullptr ? YString() : module->GetDataPath_File_User("SystemFonts.cache", true);
}

// Loads the cache into `cache`. A missing file leaves it empty; a file that does not parse is kept as
// "SystemFonts.cache.damaged" (replacing an older one) and counts as empty, so the next save writes a
// fresh cache instead of overwriting what could not be read.
void LoadCache(YXmlItem& cache, const YString& path)
{
    // An empty path comes from CachePath when there is no module; LoadCache and SaveCache then
    // both do nothing and the lookup works from the font list alone.
    if (path.IsEmpty() || !YFile::PathExists(path))
        return;
    try
    {
        cache.LoadFromFile(path, YXmlItem::DataFileLimits());
        return;
    }
    catch (const YException&)
    {
    }
    // A load that failed halfway may have filled part of the item, so the lookup starts from a
    // fresh, empty root.
    cache = YXmlItem("YSystemFontCache");
    // Setting the file aside is best effort: the guard keeps a failed delete or rename from ending
    // the font lookup.
    YGuard("YFont::GetSystemFontDescriptor",
           [&]
           {
               const YString damaged = path + ".damaged";
               if (YFile::PathExists(damaged))
                   YFile::Delete(damaged);
               YFile::Rename(path, damaged);
           });
}

void SaveCache(const YXmlItem& cache, const YString& path)
{
    if (path.IsEmpty())
        return;
    // A cache that cannot be written must not spoil the lookup: the guard holds the failure back,
    // so the caller still returns its descriptor or throws its own font error.
    YGuard("GetSystemFontDescriptor save cache", [&] { cache.SaveToFile(path, false, "utf-8"); });
}

// The folders scanned, in order: the font configuration's first folder, the global data folder's
// "Fonts", then the configuration's further folders.
YStringList FontFolders()
{
    // The order has an effect beyond the scan: the stable sort in ReScanSystemFonts keeps it among
    // equal faces, so the file from the earlier folder is found first.
    std::vector<std::string> configured;
    YFontConfigGetFontFolders(configured);
    YStringList folders;
    for (const std::string& folder : configured)
        folders.Add(YString::FromUTF8(folder.c_str(), int(folder.size())));
    if (YModule* module = YGetModuleInstance())
        folders.InsertAt(1, module->GetDataPath_Global("Fonts"));
    return folders;
}
} // namespace

const YList<YFontDescriptor, YItemType::Owned>& YFont::GetSystemFontList()
{
    return YFontLibraryDetail::SystemFontList();
}

// Builds the attribute name used in the cache: the ASCII letters and digits of the family, then
// one place for bold and one for italic. "DejaVu Sans" in bold gives "DejaVuSansB0", the plain
// face "DejaVuSans00".
YString YFont::GetFaceKey(const YString& familyName, bool bold, bool italic)
{
    YString key;
    const int length = familyName.GetLength();
    for (int i = 0; i < length; ++i)
    {
        const char16_t c = familyName.GetAt(i);
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            key += c;
    }
    key += bold ? u'B' : u'0';
    key += italic ? u'I' : u'0';
    return key;
}

// Adds face 0 of each ttf or otf file that opens to the shared list, then sorts the list as a
// whole. Entries already in the list stay, since it is not emptied first.
void YFont::ReScanSystemFonts()
{
    DescriptorList& list = YFontLibraryDetail::SystemFontList();
    YFile::FileFilter extensions("ttf;otf");
    YFile::FileFilterList filters;
    filters.Add(&extensions);
    const YStringList folders = FontFolders();
    for (const YString& folder : folders)
    {
        YStringList files;
        try
        {
            YString base;
            YFile::GetFileList(false, true, base, folder, true, files, &filters);
        }
        catch (const YException&)
        {
            // An unreadable folder adds what was listed before it failed.
        }
        for (const YString& path : files)
        {
            FT_Face face = OpenFileFace(path);
            if (face == nullptr)
                continue;
            // The unique pointer frees the descriptor when SetDescription throws; once filled, it
            // is released to the list, which owns its items.
            auto descriptor = std::make_unique<YFontDescriptor>();
            descriptor->file = path;
            try
            {
                descriptor->SetDescription(face);
                list.Add(descriptor.release());
            }
            catch (const YException&)
            {
            }
            // Reached both after a successful add and after a caught YException, so a file with an
            // unusable description does not keep its face open.
            FT_Done_Face(face);
        }
    }
    // The binary search in GetSystemFontDescriptor depends on this order and on the same
    // case-blind comparison. Within a family the lowest style count comes first, which makes it
    // the fallback when any style will do.
    std::stable_sort(list.begin(), list.end(),
                     [](const YFontDescriptor* a, const YFontDescriptor* b)
                     {
                         const int64_t byName = YString::CompareNoCase(a->name, b->name);
                         return byName != 0 ? byName < 0 : a->GetStyleCount() < b->GetStyleCount();
                     });
}

// Answers from the cache when the remembered file still opens; otherwise searches the sorted font
// list, scanning the folders on the first need, and remembers the file found. Throws when the
// family is unknown, or when the style is missing and `anyStyle` is false.
void YFont::GetSystemFontDescriptor(const YString& familyName, bool bold, bool italic, bool anyStyle,
                                    YFontDescriptor& descriptor)
{
    const YString key = GetFaceKey(familyName, bold, italic);
    const YString path = CachePath();
    YXmlItem cache("YSystemFontCache");
    LoadCache(cache, path);
    bool changed = false;
    if (cache.HasAttribute(key))
    {
        const YString cached = cache.GetAttribute(key, YString());
        if (FaceOpens(cached))
        {
            descriptor.name = familyName;
            descriptor.styleFlags = uint8_t((italic ? StyleItalic : 0) | (bold ? StyleBold : 0));
            descriptor.file = cached;
            return;
        }
        // The file went away or changed: forget it and look the face up again.
        cache.RemoveAttribute(key);
        // Remembered so that the two failing exits below also write the cache, without the stale
        // entry.
        changed = true;
    }
    bool& scanned = YFontLibraryDetail::SystemFontsScanned();
    if (!scanned)
    {
        // Set before the scan, so a scan that throws is not repeated by the next lookup.
        scanned = true;
        ReScanSystemFonts();
    }
    const DescriptorList& list = YFontLibraryDetail::SystemFontList();
    // Binary search for any entry of the family. With Arial, Arial, Arial, Courier, Times, a
    // search for "arial" hits index 2 at once, and the loop after it walks back to index 0.
    int low = 0;
    int high = list.GetCount() - 1;
    int found = -1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int64_t result = YString::CompareNoCase(list[middle]->name, familyName);
        if (result == 0)
        {
            found = middle;
            break;
        }
        if (result < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    if (found < 0)
    {
        if (changed)
            SaveCache(cache, path);
        YThrowFormatted("Font {0} was not found in the system.", YException::CodeGeneral, familyName);
    }
    // The search may land anywhere within a family's run of entries; stepping back to the first
    // lets the style loop see them all.
    while (found > 0 && YString::CompareNoCase(list[found - 1]->name, familyName) == 0)
        --found;
    const YFontDescriptor* taken = nullptr;
    for (int i = found; i < list.GetCount() && YString::CompareNoCase(list[i]->name, familyName) == 0; ++i)
    {
        const uint8_t flags = list[i]->styleFlags;
        if (((flags & StyleBold) != 0) == bold && ((flags & StyleItalic) != 0) == italic)
        {
            taken = list[i];
            break;
        }
    }
    if (taken == nullptr)
    {
        if (!anyStyle)
        {
            if (changed)
                SaveCache(cache, path);
            YThrowFormatted("Font {0} was not found in the system with correct styles.",
                            YException::CodeGeneral, familyName);
        }
        // No face has the wanted style, so the first of the family is taken, the one with the
        // lowest style count.
        taken = list[found];
    }
    // The result is copied out before the cache is saved, so it stands even when the write fails.
    descriptor.file = taken->file;
    descriptor.name = taken->name;
    descriptor.styleFlags = taken->styleFlags;
    cache.SetAttribute(key, descriptor.file);
    SaveCache(cache, path);
}
