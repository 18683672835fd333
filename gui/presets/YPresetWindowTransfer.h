// YPresetManagerT's preset window: exporting a folder to a "ypresets" file, importing one into a folder,
// and importing every such file below a directory.
#pragma once

#include "core/files/YFileList.h"
#include "gui/files/YDirectoryDialog.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileControlHelpers.h"
#include "gui/files/YFileDialog.h"
#include "gui/files/YFileSelector.h"
#include "gui/presets/YPresetWindowCommands.h"
#include "gui/widgets/YPanel.h"

namespace YPresetWindowParts
{
// The one filter of preset files: "Preset files" (translated) with the extension "ypresets".
struct PresetFileFilters
{
    // The list is handed the address of this object's own filter, so callers keep the object as a
    // local that outlives the dialog or file search using the list.
    PresetFileFilters()
        : filter(Translated("Preset files"), YString("ypresets"))
    {
        list.Add(&filter);
    }
    YFile::FileFilter filter;
    YFile::FileFilterList list;
};

// Puts `prefix` in front of the "info" of every preset below `root` (trimmed); an empty prefix changes
// nothing.
inline void PrefixInformation(YXmlItem& root, const YString& prefix)
{
    if (prefix.IsEmpty())
        return;
    YXmlTreeIterator walk;
    walk.Start(&root);
    for (YXmlItem* item = walk.Next(); item != nullptr; item = walk.Next())
    {
        // The root is passed over even when it is itself named "preset". Names are compared
        // without regard to case, and items of other names, such as folders, stay unchanged while
        // the walk goes on below them.
        if (item == &root || YString::CompareNoCase(item->GetName(), YString("preset")) != 0)
            continue;
        // No separator is inserted: "Old " and "bass" give "Old bass", while "Old" and "bass" give
        // "Oldbass". A preset without "info" gets the prefix alone, and trimming after the join
        // drops the blank that "Old " would leave at its end.
        YString info = prefix + item->GetAttribute("info", YString());
        info.Trim();
        item->SetAttribute("info", info);
    }
}
} // namespace YPresetWindowParts

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnExportClick(YOnClickParams*)
{
    Guard([this] { ExportFolder(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnImportClick(YOnClickParams*)
{
    Guard([this] { ImportFolder(); });
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::OnImportAllClick(YOnClickParams*)
{
    Guard([this] { ImportAll(); });
}

// Saves the element of the selected folder itself as the root of the file. ImportFolder copies the
// sub-items of a loaded root, so an exported folder comes back as its contents, without the folder
// around them.
template <typename T>
void YPresetManagerT<T>::PresetWindow::ExportFolder()
{
    using namespace YPresetWindowParts;
    PresetTree* folder = GetCurrentFolder();
    if (folder == nullptr)
        return;
    PresetFileFilters filters;
    YFileDialog dialog(YString("ExportPresets"), true, Translated("Export preset directory"), &filters.list,
                       YString("/"), YFileSelector::kDefaultFlags);
    if (dialog.ShowModal(this) != 1)
        return;
    folder->Element->SaveToFile(dialog.GetFullPath(), false, "utf-8");
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::ImportFolder()
{
    using namespace YPresetWindowParts;
    PresetTree* folder = GetCurrentFolder();
    if (folder == nullptr)
        return;
    PresetFileFilters filters;
    YFileDialog dialog(YString("ExportPresets"), false, Translated("Import preset directory"), &filters.list,
                       YString("/"), YFileSelector::kDefaultFlags);
    // The edit is created under the dialog's custom area, and its text is read after both the
    // dialog and the question have closed. The dialog object therefore has to stay in scope until
    // then.
    auto* info = new YMultiLineEdit(dialog.GetCustom(), YString("Info"), YString());
    info->MinimalClientSize.y = 100;
    info->SetCaption(Translated("Add text to information"), 1);
    info->Flags.Set(Collapsable);
    dialog.GetCustom()->SetClientControl(info);
    if (dialog.ShowModal(this) != 1)
        return;

    // The file is read before anything is asked, so an unreadable one changes nothing.
    YXmlItem loaded;
    loaded.LoadFromFile(dialog.GetFullPath());
    const int32_t answer = YAskQuestionWithCancel(
        YContent(
            Translated("Do you want to replace contents of the selected folder?\n\nIf you select YES, all "
                       "presets and folders will be destroyed and the imported data will be used instead. "
                       "If you choose NO, the new presets and folders will be added, but existing presets "
                       "will remain there."),
            24),
        this, 0);
    // Cancel, or a result other than yes or no, ends the import while the folder is still
    // untouched.
    if (answer != int32_t(YModalValue::Yes) && answer != int32_t(YModalValue::No))
        return;
    // The prefix goes into the loaded tree before it is joined to the folder, so presets that were
    // already there keep their information.
    PrefixInformation(loaded, info->GetText());
    // No result is used here, so an exception is the one way this call can stop the import, and it
    // comes before the first change to the folder.
    Manager->CheckFileWritable();
    YXmlItem* element = folder->Element;
    YString report;
    if (answer == int32_t(YModalValue::Yes))
    {
        // The rows are cleared while the elements of the old presets still exist.
        PresetList->ClearItems();
        element->RemoveAllSubItems();
        element->CopySubItems(loaded, element->GetParent(), element->GetLevel());
        // The nodes and rows of the removed folders and presets go before anything paints again.
        RebuildFolderTree();
        report = Translated("Contents have been replaced with {0} new presets.");
        // The folder was emptied first, so counting its whole subtree gives just the imported
        // presets.
        report.Replace(YString("{0}"), YString::FromInteger(element->CountSubItemsRecursive("preset")));
    }
    else
    {
        // The old presets remain here, so the number comes from the merge and not from a count: 3
        // presets added to a folder of 10 report 3, not 13.
        const int32_t added =
            YPresetManagerBase::MergePresets(element, &loaded, -1, YPresetDuplicates::Add, false);
        report = Translated("{0} new presets have been added.");
        report.Replace(YString("{0}"), YString::FromInteger(added));
    }
    YShowMessage(YContent(report, 24), this);
    Save();
    // For a merge this is the first rebuild, which brings in the added presets and folders; for a
    // replacement it is the second.
    RebuildFolderTree();
}

template <typename T>
void YPresetManagerT<T>::PresetWindow::ImportAll()
{
    using namespace YPresetWindowParts;
    PresetTree* folder = GetCurrentFolder();
    if (folder == nullptr)
        return;
    YDirectoryDialog dialog(YString("ImportAllFiles"), Translated("Import all files from a directory"),
                            YString("/"), true);
    if (dialog.ShowModal(this) == 1)
    {
        PresetFileFilters filters;
        YStringList files;
        YString base;
        YFile::GetFileList(false, true, base, dialog.GetTree()->GetSelectedPath(), true, files,
                           &filters.list);
        int32_t total = 0;
        for (const YString& file : files)
        {
            // Each file has its own try block and its own loaded tree. A file that throws shows
            // its message, adds nothing to the total and lets the loop go on: files giving 4, an
            // error and 2 report 6.
            try
            {
                YXmlItem loaded;
                loaded.LoadFromFile(file);
                total += YPresetManagerBase::MergePresets(folder->Element, &loaded, -1,
                                                          YPresetDuplicates::Add, true);
            }
            catch (const YException& e)
            {
                YShowErrorMessage(e.message, this, YString());
            }
        }
        YString report = Translated("{0} new presets have been added.");
        report.Replace(YString("{0}"), YString::FromInteger(total));
        YShowMessage(YContent(report, 24), this);
    }
    Save();
    RebuildFolderTree();
}
