// YFileSelector: a folder tree beside the file list of its selected folder; takes dropped files.
#include "gui/files/YFileSelector.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/files/YFileListBox.h"
#include "gui/widgets/YSplitter.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Passes a relayed event on as it came: posted to the processor that delivered it, or called at once.
void Relay(YOnNotifyEvent& event, YEventProcessor* processor, void* sender)
{
    // A null processor means the source event was called directly, so the relay also finishes
    // before returning. The sender is handed through unchanged, so handlers see the tree or list
    // control that raised the event, not the selector.
    if (processor != nullptr)
        event.Post(processor, YOnNotifyParams{nullptr, sender});
    else
        event.Call(YOnNotifyParams{nullptr, sender});
}
} // namespace

// Builds the children in a fixed order: the optional splitter, then the tree, then the list, and
// last the root folder on disk. As an example of the flags, kDefaultFlags 0x76 is 64 + 32 + 16 + 4
// + 2: both button sets, both kinds of icons and the single-extension rule, but no captions, and
// with a splitter. The list is not filled here; its rows come with a Refresh.
YFileSelector::YFileSelector(YControl* parent, const YString& id, const YString& rootPath,
                             const YFile::FileFilterList* filters, uint32_t flags)
    : YPanel(parent, id, false)
    , Filters(filters)
{
    // Drops onto the selector or anything inside it come to AcceptFiles.
    Flags.Set(AcceptsFiles);
    if (Window != nullptr)
        Window->Flags.Set(AcceptsFiles);
    Flags.Set(Transparent);

    // The tree and the list share a splitter, unless the selector shows the list alone.
    YControl* halves = this;
    // Tree and list take whatever halves points to as their parent, so this choice has to be made
    // before either is created.
    if ((flags & NoSplitter) == 0)
    {
        Splitter = new YSplitter(this, YString("splitter"));
        Splitter->SetGridSize({2, 1});
        Splitter->Flags.Set(UseParentHelp);
        SetClientControl(Splitter);
        halves = Splitter;
    }
    Tree = new YDirectoryTreeControl(halves, YString("DirectoryTree"), rootPath, false,
                                     (flags & FolderIcons) != 0);
    if ((flags & Captions) != 0)
        Tree->SetCaption(YTranslate(YString("Directory tree")), 1);
    Tree->OnSelect.AddHandler(this, &YFileSelector::OnFolderChanged);
    Tree->Flags.Set(UseParentHelp);
    Tree->MinVisibleRows = 4;
    if ((flags & FolderButtons) != 0)
        Tree->CreateButtons(nullptr, false);

    // With 0x76 and filters naming just "txt", bit 32 asks for icons and bit 64 takes them away
    // again. This is settled once: SetFilters does not revisit it when the number of extensions
    // changes later.
    bool listIcons = (flags & FileIcons) != 0;
    if ((flags & NoIconsForSingleExtension) != 0 && YFileListBox::NamesSingleExtension(filters))
        listIcons = false;
    List = new YFileListBox(halves, YString("FileList"), false, listIcons);
    if ((flags & Captions) != 0)
        List->SetCaption(YTranslate(YString("Available files")), 1);
    List->Flags.Set(UseParentHelp);
    List->MinVisibleRows = 4;
    List->OnDoubleClick.AddHandler(this, &YFileSelector::OnFileDoubleClick);
    if ((flags & FileButtons) != 0)
        List->CreateButtons(nullptr, false);
    List->OnSelect.AddHandler(this, &YFileSelector::OnListSelect);
    List->OnClick.AddHandler(this, &YFileSelector::OnListClick);

    // The tree is hidden, not left out, because Refresh and SelectFolder still ask it for the
    // current folder.
    if (Splitter == nullptr)
    {
        Tree->SetVisible(false);
        SetClientControl(List);
    }
    else
    {
        Splitter->SetControl({0, 0}, Tree);
        Splitter->SetControl({1, 0}, List);
    }

    try
    {
        YFile::CreatePath(rootPath);
    }
    catch (const YException&)
    {
        // A root that cannot be made shows as an empty tree.
    }
    catch (...)
    {
        YReportSystemException(YString("YFileSelector::YFileSelector create root path ") + rootPath);
    }
}

YFileSelector::~YFileSelector() = default;

void YFileSelector::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("File selector")));
    item.SetAttribute(
        YString("control"),
        YTranslate(YString(
            "File selector contains a directory tree you use to move across the file system. In many cases "
            "the range is limited to a subtree to maintain better organisation. Next to the tree you can "
            "see list of files present in selected directory. There is a splitter between both of them you "
            "can use to change size of both of the lists.")));
}

void YFileSelector::SetMinVisibleRows(int32_t rows)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Tree->MinVisibleRows = rows;
    List->MinVisibleRows = rows;
}

void YFileSelector::SetRootPath(const YString& path, bool labelFromPath)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Tree->SetRootPath(path, false, labelFromPath);
    Refresh(YString());
}

void YFileSelector::Refresh(const YString& name)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The tree alone decides which folder is listed; the methods that change folder or filters end
    // up here, so the list cannot be pointed elsewhere by them.
    const YString path = Tree->GetSelectedPath();
    if (YFile::IsDirectory(path))
    {
        List->SetEnabled(true);
        List->SetPath(path, Filters);
        if (!name.IsEmpty())
            List->SelectFile(name, false);
        return;
    }
    // With no rows, the list's selection getters return empty, so nothing can be chosen from a
    // folder that is gone.
    List->SetEnabled(false);
    List->Items->Clear();
}

void YFileSelector::SelectFolder(const YString& relativePath, const YString& name)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Tree->SelectPath(relativePath, false);
    // Refills directly instead of waiting for the tree's select event, so the name can be looked
    // up among the new rows at once.
    Refresh(name);
}

void YFileSelector::SetFilePath(const YString& path)
{
    YString folder = path;
    YString name;
    // A path that is not an existing folder is treated as a file, even if nothing exists there.
    // With root "/data", "/data/a/b.txt" splits into folder "/data/a" and name "b.txt", and the
    // tree is given "a".
    if (!YFile::IsDirectory(path))
    {
        name = YFile::GetFileName(path);
        folder = YFile::GetParentPath(path);
    }
    SelectFolder(YFile::GetRelativePath(folder, Tree->GetRootPath()), name);
}

void YFileSelector::SelectFile(const YString& name)
{
    // Passes false for post, so a selection made by code raises no select event and no OnChange
    // through OnListSelect.
    List->SelectFile(name, false);
}

void YFileSelector::SetFilters(const YFile::FileFilterList* filters)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Filters = filters;
    // The selected name is read as the argument, before the refill replaces the rows. The selector
    // and its list keep only the pointer, so the caller's filters must outlive their use here.
    Refresh(List->GetSelectedFileName());
}

bool YFileSelector::AcceptFiles(const YStringList& names)
{
    if (names.IsEmpty() || !IsEnabledUpTheTree(this))
        return false;
    try
    {
        // Only the first path counts. The result true means that no exception occurred, not that a
        // row was selected: a file the filters exclude still opens its folder.
        SetFilePath(names[0]);
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
    catch (...)
    {
        YReportSystemException("YFileSelector::AcceptFiles");
        return false;
    }
}

void YFileSelector::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The state is loaded twice because the list's saved row can only be found once the rows of
    // the restored folder exist. The first pass leaves the list out and restores the tree, Refresh
    // fills the list, and the second pass leaves the tree out so that it is not restored again
    // over the filled list.
    List->Flags.Clear(EnableSaveState);
    YControl::LoadState(item);
    List->Flags.Set(EnableSaveState);
    Refresh(YString());
    Tree->Flags.Clear(EnableSaveState);
    YControl::LoadState(item);
    Tree->Flags.Set(EnableSaveState);
}

void YFileSelector::OnFolderChanged(YOnNotifyParams* params)
{
    Refresh(YString());
    // The relays follow the refill, so their handlers already see the new list. Relayed events carry
    // the sender of the event they pass on.
    Relay(OnFolderSelect, params->processor, params->sender);
    // Sent after OnFolderSelect, so a folder change reports twice: first as a folder selection,
    // then as a general change. A new list row reports OnChange only.
    Relay(OnChange, params->processor, params->sender);
}

void YFileSelector::OnListSelect(YOnNotifyParams* params)
{
    Relay(OnChange, params->processor, params->sender);
}

void YFileSelector::OnListClick(YOnClickParams* params)
{
    Relay(OnFileClick, params->processor, params->sender);
}

void YFileSelector::OnFileDoubleClick(YOnClickParams*)
{
    const YFileListBoxItem* row = List->GetCurrentItem();
    // A double-click can arrive while the list has no current row, for instance when it is empty.
    if (row == nullptr)
        return;
    if (row->IsFolder)
    {
        SelectFolder(YFile::CombinePath(Tree->GetRelativePath(Tree->GetSelectedItem()), row->Name),
                     YString());
        return;
    }
    // Posted, not called, so its handlers do not run inside the list's double-click handling.
    OnFileExecute.Post(YOnNotifyParams{nullptr, this});
}
