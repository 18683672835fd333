// YPresetManagerBase: folders of the store, export and import of preset folders, the authors report.
#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/files/YFileList.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetNameTable.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

// Edits, exports and imports folders of a preset tree, and reports how many presets each author
// has. The methods that change the store call CheckFileWritable before they touch its tree and
// SavePresetsFile after. An import starts in LoadImportFile, which fills a separate source tree;
// its contents then either replace those of the target folder or go through MergePresets.
// ImportAllFiles repeats load and merge for the files that CollectExportFiles finds and saves once
// at the end. Folder pointers handed back point into the tree they were added to.
YXmlItem* YPresetManagerBase::AppendFolder(YXmlItem* folder, const YString& name)
{
    YXmlItem* added = folder->AddSubItem("Directory");
    added->SetAttribute("Name", name);
    return added;
}

YXmlItem* YPresetManagerBase::AddFolder(YXmlItem* folder, const YString& name)
{
    CheckFileWritable();
    YXmlItem* added = AppendFolder(folder, name);
    SavePresetsFile();
    return added;
}

// Merging matches folders by this attribute, so after a rename an import that still uses the old
// name no longer lands in this folder.
void YPresetManagerBase::RenameFolder(YXmlItem* folder, const YString& name)
{
    CheckFileWritable();
    folder->SetAttribute("Name", name);
    SavePresetsFile();
}

bool YPresetManagerBase::DeleteFolder(YXmlItem* folder)
{
    // Null and the root, which has no parent, are turned down before anything is checked or saved.
    // After a successful delete the caller's pointer must not be used again.
    if (folder == nullptr || folder->GetParent() == nullptr)
        return false;
    CheckFileWritable();
    YXmlItem::Delete(folder);
    SavePresetsFile();
    return true;
}

// The folder element itself becomes the root of the file. ImportIntoFolder later takes only the
// sub-elements of that root, so the exported folder's own name does not come back.
void YPresetManagerBase::ExportFolder(const YXmlItem& folder, const YString& path)
{
    folder.SaveToFile(path, false, "utf-8");
}

void YPresetManagerBase::LoadImportFile(const YString& path, YXmlItem& source)
{
    // Loading into a local keeps `source` unchanged when the file fails to load or its root has no
    // name.
    YXmlItem loaded;
    loaded.LoadFromFile(path, YXmlItem::DataFileLimits());
    if (loaded.GetName().IsEmpty())
        YThrow("The XML does not contain any elements.");
    source = loaded;
}

// Changes `source` in place, at every depth, so running it twice on one tree prefixes twice. No
// separator is inserted: "Bank " and "Warm pad" give "Bank Warm pad", and a preset without info
// ends up with just "Bank" after trimming.
void YPresetManagerBase::PrefixPresetInfo(YXmlItem& source, const YString& infoText)
{
    if (infoText.IsEmpty())
        return;
    YWalkElements(source,
                  [&](YXmlItem* item)
                  {
                      if (YIsPresetElement(item))
                      {
                          YString info = infoText + item->GetAttribute("info", YString());
                          info.Trim();
                          item->SetAttribute("info", info);
                      }
                      return YPresetWalk::Next;
                  });
}

int32_t YPresetManagerBase::ImportIntoFolder(YXmlItem* folder, YXmlItem& source, bool replace,
                                             const YString& infoText)
{
    CheckFileWritable();
    PrefixPresetInfo(source, infoText);
    int32_t count = 0;
    if (replace)
    {
        folder->RemoveAllSubItems();
        folder->CopySubItems(source, folder->GetParent(), folder->GetLevel());
        count = folder->CountSubItemsRecursive("preset");
    }
    else
    {
        // Merged into a copy, so that a file failing half-way leaves the folder as it was.
        YXmlItem merged(*folder);
        // The -1 turns stamping off, so an imported preset keeps the ExchangeIndex it has in the
        // file, if any. With Add, a preset whose name is already present is added beside the
        // existing one.
        count = MergePresets(&merged, &source, -1, YPresetDuplicates::Add, false);
        *folder = merged;
    }
    SavePresetsFile();
    return count;
}

int32_t YPresetManagerBase::ImportAllFiles(
    YXmlItem* folder, const YString& directory,
    const std::function<void(const YString& path, const YException& error)>& onError)
{
    CheckFileWritable();
    YStringList paths;
    CollectExportFiles(directory, paths);
    int32_t total = 0;
    for (const YString& path : paths)
    {
        // One try per file: a file that fails is reported to `onError`, if given, and the loop
        // goes on. The merge works on a copy and `total` grows last, so a failed file adds neither
        // presets nor count.
        try
        {
            YXmlItem source;
            LoadImportFile(path, source);
            YXmlItem merged(*folder);
            const int32_t count = MergePresets(&merged, &source, -1, YPresetDuplicates::Add, true);
            *folder = merged;
            total += count;
        }
        catch (const YException& error)
        {
            if (onError)
                onError(path, error);
        }
    }
    SavePresetsFile();
    return total;
}

YString YPresetManagerBase::ImportResultText(bool replaced, int32_t count)
{
    YStringFormatter text(YTranslate(replaced ? YString("Contents have been replaced with {0} new presets.")
                                              : YString("{0} new presets have been added.")));
    text.AppendInteger(count);
    return text.GetResult();
}

void YPresetManagerBase::CollectExportFiles(const YString& directory, YStringList& paths)
{
    YFile::FileFilter filter{YString(kExportExtension)};
    YFile::FileFilterList filters;
    // The list takes the address of a local, so `filter` has to outlive the GetFileList call.
    filters.Add(&filter);
    YString base;
    YGuard("YPresetManagerBase::CollectExportFiles",
           [&] { YFile::GetFileList(false, true, base, directory, true, paths, &filters); });
}

YString YPresetManagerBase::BuildAuthorsReport(YXmlItem& folder)
{
    static const YString kMarker("Author: ");
    int32_t total = 0;
    int32_t undefined = 0;
    YPresetNameTable<int32_t, 32> authors;
    YWalkElements(folder,
                  [&](YXmlItem* item)
                  {
                      if (!YIsPresetElement(item))
                          return YPresetWalk::Next;
                      ++total;
                      const YString info = item->GetAttribute("info", YString());
                      const int marker = info.FindNoCase(kMarker);
                      // Undefined means that the marker is missing; a marker with nothing after it
                      // is counted under an empty author name instead.
                      if (marker < 0)
                      {
                          ++undefined;
                          return YPresetWalk::Next;
                      }
                      // The author is the text from the marker to the end of its line, or to the
                      // end of the info when no newline follows. For "Author: Lab\nBass" the
                      // marker is at 0, start is 8 and end is 11, so Mid takes 3 characters,
                      // "Lab".
                      const int start = marker + kMarker.GetLength();
                      const int end = info.Find(u'\n', start);
                      const YString author = info.Mid(start, end < 0 ? 0x7fffffff : end - start);
                      if (YPresetNameTable<int32_t, 32>::Entry* entry = authors.Find(author))
                          ++entry->value;
                      else
                          authors.Insert(author, 1);
                      return YPresetWalk::Next;
                  });

    YStringFormatter head("Total: {0}\nUndefined: {1}\n");
    head.AppendInteger(total).AppendInteger(undefined);
    YStringList lines;
    authors.ForEach([&](const YPresetNameTable<int32_t, 32>::Entry& entry)
                    { lines.Add(entry.name + ": " + YString::FromInteger(entry.value)); });
    lines.Sort();
    YString report = head.GetResult();
    report.AppendNewLine();
    report += lines.Join("\n");
    return report;
}
