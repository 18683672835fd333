// YFileListBox: the files (and optionally the sub-folders) of one folder as rows of a list box.
#include "gui/files/YFileListBox.h"

#include "core/YException.h"
#include "core/containers/YSort.h"
#include "core/files/YFileList.h"
#include "core/sync/YERWLock.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/files/YFileControlHelpers.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YCharacterFilter.h"

#include <iterator>

// Lists one folder as list-box rows and renames or deletes the file behind the current row.
// SetPath reads the rows from disk: it stores folder and filters, rebuilds the rows and puts them
// in order, and the lookups and selection getters then answer from those rows. A row has a Name,
// used for lookups and paths, and a Text, used for display and sorting; the two differ when the
// filters name a single extension. The button handlers take the path first, prompt without the
// lock, change the disk, and only then adjust the rows under the write lock.
template class YListBoxT<YFileListBoxItem>;

namespace
{
// The standard icon of a folder row without an icon of its own.
constexpr int32_t kDirectoryIcon = 47;

} // namespace

YFileListBoxItem::YFileListBoxItem(const YString& folder, bool showIcons, const YString& name,
                                   const YString& text, bool isFolder)
    : Name(name)
    , Text(text)
    , IsFolder(isFolder)
{
    // A file row without showIcons skips the icon lookup, so its Icon stays empty and GetContent
    // gives plain text.
    if (isFolder || showIcons)
        YFile::LoadDirectoryIcon(YFile::CombinePath(folder, name), Icon);
}

YContent YFileListBoxItem::GetContent() const
{
    YContent content(Text, 24);
    if (Icon.GetWidth() > 0 && Icon.GetSize().y > 0)
    {
        content.Edit().SetBitmap(&Icon);
        content.SetAlignment(1);
    }
    else if (IsFolder)
    {
        content.Edit().SetIcon(kDirectoryIcon);
    }
    return content;
}

int YFileListBoxItem::Compare(const YFileListBoxItem* a, const YFileListBoxItem* b)
{
    // The flags count as 0 and 1, so a file against a folder gives 0 - 1 = -1 and the file comes
    // first, whatever the texts are.
    if (a->IsFolder != b->IsFolder)
        return int(a->IsFolder) - int(b->IsFolder);
    return YString::CompareNoCase(a->Text, b->Text);
}

YFileListBox::YFileListBox(YControl* parent, const YString& id, bool showFolders, bool showIcons)
    : YListBoxT<YFileListBoxItem>(parent, id)
    , ShowFolders(showFolders)
    , ShowIcons(showIcons)
{
    // SetPath and the handlers use Items without a null check, so the list has to exist from here
    // on. The rows are made with plain new and never deleted in this class; OwnsItems leaves that
    // to the list.
    EnsureItemList();
    Flags.Set(OwnsItems);
    if (showIcons)
        SetItemHeight(ItemHeight > 18 ? ItemHeight : 18);
}

YFileListBox::~YFileListBox() = default;

bool YFileListBox::NamesSingleExtension(const YFile::FileFilterList* filters)
{
    if (filters == nullptr)
        return false;
    // Counts over all filters together, and a repeated extension counts again: one filter with
    // "txt" gives 1 and true, while "jpg" and "jpeg", in one filter or in two, give 2 and false.
    // No extension at all gives 0 and false.
    int count = 0;
    for (const YFile::FileFilter* filter : *filters)
        if (filter != nullptr)
            count += filter->GetExtensions().GetCount();
    return count == 1;
}

bool YFileListBox::HasSingleExtension() const
{
    return NamesSingleExtension(Filters);
}

YString YFileListBox::GetDisplayText(const YFileListBoxItem* item) const
{
    if (item->IsFolder || !HasSingleExtension())
        return item->Name;
    return YFile::GetFileNameWithoutExtension(item->Name);
}

void YFileListBox::SetPath(const YString& path, const YFile::FileFilterList* filters)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Path = path;
    Filters = filters;
    Items->Clear();
    // Reads the Filters field, so it must follow the assignment above. Asking once gives all file
    // rows of this fill the same rule.
    const bool single = HasSingleExtension();
    YStringList names;
    auto list = [&](bool folders)
    {
        // Both listings share this buffer; without the clearing, folder names would come back as
        // file rows. The filters go only to the file listing, as folders are not chosen by
        // extension.
        names.Clear();
        try
        {
            YString base = path;
            YFile::GetFileList(folders, !folders, base, path, false, names, folders ? nullptr : filters);
        }
        catch (const YException&)
        {
            // What was found before the failure stays listed.
        }
    };
    if (ShowFolders)
    {
        list(true);
        // Names starting with a dot are left out for folders only; the emptiness test must come
        // first because name[0] needs a character.
        for (const YString& name : names)
            if (!name.IsEmpty() && name[0] != u'.')
                Items->Add(new YFileListBoxItem(path, ShowIcons, name, name, true));
    }
    list(false);
    for (const YString& name : names)
        Items->Add(new YFileListBoxItem(path, ShowIcons, name,
                                        single ? YFile::GetFileNameWithoutExtension(name) : name, false));
    // The listings come sorted by name, which is mostly the order of the texts already: one pass tells.
    bool sorted = true;
    for (int32_t i = 0; sorted && i + 1 < Items->GetCount(); ++i)
        sorted = YFileListBoxItem::Compare((*Items)[i], (*Items)[i + 1]) <= 0;
    // With both kinds listed, the folders were added first but belong last: folder "a" before file
    // "b" compares as 1 - 0 = 1, so the pass stops there and the sort runs. With fewer than two
    // rows the loop never starts and nothing is sorted.
    if (!sorted)
        YQuickSort(Items->GetItems(), 0, Items->GetCount() - 1, &YFileListBoxItem::Compare);
    Actualise();
}

YFileListBoxItem* YFileListBox::GetCurrentItem()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return IsValidIndex(CurrentItem) ? GetItem(CurrentItem) : nullptr;
}

YString YFileListBox::GetSelectedFileName()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YFileListBoxItem* item = GetCurrentItem();
    return item == nullptr || item->IsFolder ? YString() : item->Name;
}

YString YFileListBox::GetSelectedFilePath()
{
    const YString name = GetSelectedFileName();
    return name.IsEmpty() ? YString() : YFile::CombinePath(Path, name);
}

YString YFileListBox::GetSelectedText()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YFileListBoxItem* item = GetCurrentItem();
    return item == nullptr ? YString() : item->Text;
}

int32_t YFileListBox::FindItem(const YString& name)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // Compares Name, not the text shown: a row displayed as "report" is found by "report.txt", not
    // by "report".
    for (int32_t i = 0; i < GetItemCount(); ++i)
        if (YString::CompareNoCase(GetItem(i)->Name, name) == 0)
            return i;
    return -1;
}

void YFileListBox::SelectFile(const YString& name, bool post)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // FindItem takes the read lock while the write lock is held here, so the lock has to nest
    // within one thread.
    const int32_t index = FindItem(name);
    if (index >= 0)
        SelectItem(index, post);
}

void YFileListBox::CreateButtons(YLayout* layout, bool flat)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (layout == nullptr)
        layout = new YLayoutBottom(this);
    const struct
    {
        const char* id;
        const char* caption;
        void (YFileListBox::*handler)(YOnClickParams*);
    } buttons[] = {{"rename", "Rename", &YFileListBox::OnRename},
                   {"delete", "Delete", &YFileListBox::OnDelete}};
    for (const auto& b : buttons)
        YAddFileButton(this, layout, YString(b.id), YContent(YTranslate(YString(b.caption)), 24), flat)
            ->OnClick.AddHandler(this, b.handler);
}

void YFileListBox::ShowError(const YException& error)
{
    YShowErrorMessage(YContent(error.message, 24), this);
}

void YFileListBox::OnRename(YOnClickParams*)
{
    // A folder row has no file path: renaming it would act on the list's own folder.
    const YString oldPath = GetSelectedFilePath();
    if (oldPath.IsEmpty())
        return;
    const char* format =
        YFile::IsDirectory(oldPath) ? "Rename directory \"{0}\" to" : "Rename file \"{0}\" to";
    // The variable is both the prompt's starting text and its answer. Under a single extension it
    // starts as "report" for "report.txt", which is why the extension is put back below.
    YString name = GetSelectedText();
    if (!YAskText(YContent(YFormatTranslated(format, name), 24), name, true, this, YString(),
                  &YCharFilter::gAll))
        return;
    name.TrimLeft();
    name.TrimRight();
    if (HasSingleExtension())
    {
        for (const YFile::FileFilter* filter : *Filters)
            if (filter != nullptr && !filter->GetExtensions().IsEmpty())
            {
                name += YString(".") + filter->GetExtensions()[0];
                break;
            }
    }
    try
    {
        // The disk goes first: if this throws, the row keeps its old name and only the error box
        // appears.
        YFile::Rename(oldPath, YFile::CombinePath(YFile::GetParentPath(oldPath), name));
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (YFileListBoxItem* item = GetCurrentItem())
        {
            // Name must be set before Text, because GetDisplayText derives the text from it.
            item->Name = name;
            item->Text = GetDisplayText(item);
        }
        // The new text may belong elsewhere in the order, so the row can move; it is then made
        // current again by name, as its old index may now hold another file.
        Items->ExchangeSort(&YFileListBoxItem::Compare);
        SelectFile(name, false);
        Actualise();
    }
    catch (const YException& error)
    {
        ShowError(error);
    }
}

void YFileListBox::OnDelete(YOnClickParams*)
{
    const YString path = GetSelectedFilePath();
    if (path.IsEmpty())
        return;
    const char* format = YFile::IsDirectory(path)
                             ? "Are you sure you want to delete directory \"{0}\" and all subdirectories?"
                             : "Are you sure you want to delete file \"{0}\"?";
    if (!YAskQuestion(YContent(YFormatTranslated(format, GetSelectedText()), 24), this))
        return;
    try
    {
        // A failed deletion jumps past the removal, so the row stays as long as its file could not
        // be deleted.
        YFile::Delete(path);
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (IsValidIndex(CurrentItem))
            Items->RemoveAt(CurrentItem);
    }
    catch (const YException& error)
    {
        ShowError(error);
    }
    Actualise();
}
