// YDirectoryTreeDynamic: one folder (or file) of the folder tree, its children read from disk when needed.
#include "gui/files/YDirectoryTreeDynamic.h"

#include "core/YException.h"
#include "core/files/YFileList.h"
#include "gui/lists/YListBoxItem.h"
#include "gui/lists/YTreeLinks.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"

namespace
{
// A ".dirsettings" file is a few attributes: anything larger is no settings file.
constexpr YXmlReadLimits kSettingsLimits{64 * 1024, 1000, true};

// The standard font a folder's ".dirsettings" names, -1 without one or when it does not read.
int32_t ReadFolderFont(const YString& folder)
{
    const YString settings = YFile::CombinePath(folder, ".dirsettings");
    if (!YFile::FileExists(settings))
        return -1;
    int32_t font = -1;
    YGuard("Load directory settings",
           [&]
           {
               YXmlItem root("root");
               root.LoadFromFile(settings, kSettingsLimits);
               // A standard font name; a name the styles do not know is the normal font.
               if (root.HasAttribute(YString("font")))
                   font = YParseStdFont(root.GetAttribute());
           });
    return font;
}
} // namespace

YDirectoryTreeDynamic::YDirectoryTreeDynamic(const YString& path, bool showFiles, bool showIcons)
    : Flags(0x24 | YItemOpen)
    , Name(path)
    , ShowFiles(showFiles)
    , ShowIcons(showIcons)
{
}

YDirectoryTreeDynamic::YDirectoryTreeDynamic(const YString& parentPath, const YString& name, bool isFile,
                                             bool showFiles, bool showIcons)
    : Name(name)
    , IsFile(isFile)
    , ShowFiles(showFiles)
    , ShowIcons(showIcons)
{
    if (!showIcons)
        return;
    const YString path = YFile::CombinePath(parentPath, name);
    YFile::LoadDirectoryIcon(path, Icon);
    if (!isFile && YFile::IsDirectory(path))
        Font = ReadFolderFont(path);
}

YContent YDirectoryTreeDynamic::GetContent() const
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

void YDirectoryTreeDynamic::AppendEntries(bool files)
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
        AppendChild(new YDirectoryTreeDynamic(path, name, files, ShowFiles, ShowIcons));
}

void YDirectoryTreeDynamic::ReadChildren()
{
    if ((m_state & ChildrenRead) != 0 || IsFile)
        return;
    m_state = uint8_t(m_state | ChildrenRead);
    AppendEntries(false);
    if (ShowFiles)
        AppendEntries(true);
}

bool YDirectoryTreeDynamic::IsEmpty()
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
    m_state = uint8_t(m_state | EmptyKnown | (empty ? EmptyAnswer : 0));
    return empty;
}

bool YDirectoryTreeDynamic::IsOpen() const
{
    return (Flags & YItemOpen) != 0;
}

void YDirectoryTreeDynamic::SetOpen(bool open)
{
    if (open)
    {
        Flags = uint8_t(Flags | YItemOpen);
        return;
    }
    Flags = uint8_t(Flags & ~YItemOpen);
    // The children go and are listed afresh at the next opening; the answer of the sub-folder probe, if
    // one was made, stays: files and later changes do not count until the folder is read again.
    Children.Clear();
    m_state = uint8_t(m_state & ~ChildrenRead);
}

void YDirectoryTreeDynamic::ResetChildren()
{
    Children.Clear();
    m_state = 0;
}

YDirectoryTreeDynamic* YDirectoryTreeDynamic::AppendChild(YDirectoryTreeDynamic* child)
{
    return YTreeAppendChild(this, child);
}

void YDirectoryTreeDynamic::RemoveChild(YDirectoryTreeDynamic* child)
{
    YTreeRemoveChild(this, child);
}

YString YDirectoryTreeDynamic::GetPath() const
{
    if (Parent == nullptr)
        return Name;
    return YFile::CombinePath(Parent->GetPath(), Name);
}

YString YDirectoryTreeDynamic::GetRelativePath() const
{
    if (Parent == nullptr)
        return YString();
    const YString above = Parent->GetRelativePath();
    return above.IsEmpty() ? Name : YFile::CombinePath(above, Name);
}
