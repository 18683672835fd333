// YDirectoryTreeItem: one folder (or file) of the folder tree, its children read from disk when needed.
#include "gui/files/YDirectoryTreeItem.h"

#include "core/YException.h"
#include "core/files/YFileList.h"
#include "gui/lists/YListBoxItem.h"
#include "gui/lists/YTreeLinks.h"
#include "text/xml/YXmlItem.h"

namespace
{
// A ".dirsettings" file is a few attributes: anything larger is no settings file.
constexpr YXmlReadLimits kSettingsLimits{64 * 1024, 1000, true};

// The font number of a folder's ".dirsettings", -1 without one or when it does not read.
int32_t ReadFolderFont(const YString& folder)
{
    // The file is optional, so a folder without one returns -1 before any XML is parsed.
    const YString settings = YFile::CombinePath(folder, ".dirsettings");
    if (!YFile::FileExists(settings))
        return -1;
    // Declared outside the guarded call, so a load that fails halfway still returns -1.
    int32_t font = -1;
    YGuard("Load directory settings",
           [&]
           {
               YXmlItem root("root");
               root.LoadFromFile(settings, kSettingsLimits);
               const YString text = root.GetAttribute("font", YString());
               if (!text.IsEmpty())
               {
                   int used = 0;
                   const int64_t value = text.ToInteger(10, &used);
                   // Only a number from 0 to 65535 is taken: "12" gives 12, while "-3", "70000"
                   // and text where no digit was consumed keep -1.
                   if (used > 0 && value >= 0 && value < 0x10000)
                       font = int32_t(value);
               }
           });
    return font;
}
} // namespace

// The root has no parent, so Name holds the whole path and GetPath ends its walk here. It starts
// open, and no icon or font is read for it, whatever showIcons says.
YDirectoryTreeItem::YDirectoryTreeItem(const YString& path, bool showFiles, bool showIcons)
    : Flags(0x24 | YItemOpen)
    , Name(path)
    , ShowFiles(showFiles)
    , ShowIcons(showIcons)
{
}

YDirectoryTreeItem::YDirectoryTreeItem(const YString& parentPath, const YString& name, bool isFile,
                                       bool showFiles, bool showIcons)
    : Name(name)
    , IsFile(isFile)
    , ShowFiles(showFiles)
    , ShowIcons(showIcons)
{
    if (!showIcons)
        return;
    // Parent is not linked until AppendChild runs, so the path is built from parentPath; GetPath
    // would return the bare name here.
    const YString path = YFile::CombinePath(parentPath, name);
    YFile::LoadDirectoryIcon(path, Icon);
    if (!isFile && YFile::IsDirectory(path))
        Font = ReadFolderFont(path);
}

YContent YDirectoryTreeItem::GetContent() const
{
    if (Parent == nullptr)
        return RootContent != nullptr ? *RootContent : YContent();
    YContent content(Name, 24);
    if (Icon.GetWidth() > 0 && Icon.GetSize().y > 0)
        content.Edit().SetBitmap(&Icon);
    if (Font != -1)
        content.SetFont(uint32_t(Font));
    return content;
}

// One call lists one kind, folders or files, which lets ReadChildren put all folders before the
// files.
void YDirectoryTreeItem::AppendEntries(bool files)
{
    const YString path = GetPath();
    YStringList names;
    try
    {
        // A base equal to the folder gives bare names.
        YString base = path;
        YFile::GetFileList(!files, files, base, path, false, names);
    }
    catch (const YException&)
    {
        // An unreadable folder lists nothing.
    }
    // The listing comes sorted (YStringList::Sort).
    for (const YString& name : names)
        AppendChild(new YDirectoryTreeItem(path, name, files, ShowFiles, ShowIcons));
}

void YDirectoryTreeItem::ReadChildren()
{
    if ((m_state & ChildrenRead) != 0 || IsFile)
        return;
    // Marked before listing, so a folder that fails to list also counts as read and is not tried
    // again on every call.
    m_state = uint8_t(m_state | ChildrenRead);
    AppendEntries(false);
    if (ShowFiles)
        AppendEntries(true);
}

// The cheapest answer wins: children already read, then the remembered answer, and only then a
// look at the disk, which stops at the first entry found.
bool YDirectoryTreeItem::IsEmpty()
{
    if ((m_state & ChildrenRead) != 0)
        return Children.IsEmpty();
    if ((m_state & EmptyKnown) != 0)
        return (m_state & EmptyAnswer) != 0;
    if (IsFile)
        return true;
    bool empty = true;
    try
    {
        YFile::FileFinder finder(GetPath(), true, false, nullptr);
        YFile::FileEntry entry;
        empty = !finder.Next(entry);
    }
    catch (const YException&)
    {
        // Unreadable: the expand mark shows, and opening finds nothing.
        empty = false;
    }
    // Remembered so that repeated calls do not touch the disk; ResetChildren drops the answer.
    m_state = uint8_t(m_state | EmptyKnown | (empty ? EmptyAnswer : 0));
    return empty;
}

bool YDirectoryTreeItem::IsOpen() const
{
    return (Flags & YItemOpen) != 0;
}

void YDirectoryTreeItem::SetOpen(bool open)
{
    if (open)
    {
        Flags = uint8_t(Flags | YItemOpen);
        return;
    }
    Flags = uint8_t(Flags & ~YItemOpen);
    // The root stays read: it is the whole tree.
    if (Parent != nullptr && (m_state & ChildrenRead) != 0)
    {
        // Taken before Clear, which would make every folder look empty.
        const bool empty = Children.IsEmpty();
        Children.Clear();
        // Assigning the whole state drops ChildrenRead, so the next ReadChildren lists the folder
        // afresh, while IsEmpty answers from what was just seen without a new probe.
        m_state = uint8_t(EmptyKnown | (empty ? EmptyAnswer : 0));
    }
}

// Unlike closing, this also works on the root and forgets the remembered answer; the open flag
// stays as it is.
void YDirectoryTreeItem::ResetChildren()
{
    Children.Clear();
    m_state = 0;
}

YDirectoryTreeItem* YDirectoryTreeItem::AppendChild(YDirectoryTreeItem* child)
{
    return YTreeAppendChild(this, child);
}

void YDirectoryTreeItem::RemoveChild(YDirectoryTreeItem* child)
{
    YTreeRemoveChild(this, child);
}

// Climbs to the root and joins on the way back: root "/srv", then "data", then "old" gives
// "/srv/data/old".
YString YDirectoryTreeItem::GetPath() const
{
    if (Parent == nullptr)
        return Name;
    return YFile::CombinePath(Parent->GetPath(), Name);
}

YString YDirectoryTreeItem::GetRelativePath() const
{
    if (Parent == nullptr)
        return YString();
    const YString above = Parent->GetRelativePath();
    // An item directly below the root has nothing above it and returns its bare name, so the
    // result is "data/old" with no leading part from the root.
    return above.IsEmpty() ? Name : YFile::CombinePath(above, Name);
}
