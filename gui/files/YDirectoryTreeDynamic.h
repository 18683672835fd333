// YDirectoryTreeDynamic: one folder (or file) of the folder tree, its children read from disk when needed.
#pragma once

#include "core/containers/YList.h"
#include "graphics/YBitmap.h"
#include "text/YContent.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

// An item of the folder tree: the root stands for a path, every other item for one entry of its
// parent's folder. Children are listed only when the tree asks for them (ReadChildren); whether a folder
// has any sub-folder is probed once, stopping at the first entry, and kept until the children are read.
// Closing an item frees its children, so memory follows what is open. Icons (".directoryicon") and fonts
// (".dirsettings") are read once, when the item is made. Main thread; the tree's lock guards it.
class YDirectoryTreeDynamic
{
public:
    using ChildList = YList<YDirectoryTreeDynamic, YItemType::Owned>;

    // The root item of a tree over `path`; open, with an empty content until the tree gives it one.
    YDirectoryTreeDynamic(const YString& path, bool showFiles, bool showIcons);
    // An entry `name` of the folder `parentPath` (enabled, with a check box, closed).
    YDirectoryTreeDynamic(const YString& parentPath, const YString& name, bool isFile, bool showFiles,
                          bool showIcons);
    YDirectoryTreeDynamic(const YDirectoryTreeDynamic&) = delete;
    YDirectoryTreeDynamic& operator=(const YDirectoryTreeDynamic&) = delete;
    ~YDirectoryTreeDynamic() = default;

    // The root's content, or the name (plain text, never markup) with the icon and font of the item.
    YContent GetContent() const;
    YString GetIdentifier() const { return Name; }
    // Lists the sub-folders (then the files when shown), sorted, as children; once until reset. A folder
    // that cannot be listed yields no children. Nothing for a file item.
    void ReadChildren();
    // Whether the children were listed since the item was made, closed or reset.
    bool HasReadChildren() const { return (m_state & ChildrenRead) != 0; }
    // True when the item has no children: read children decide, else the one probe for a sub-folder.
    bool IsEmpty();
    bool IsOpen() const;
    // Closing frees the children; they are read afresh when the item opens again.
    void SetOpen(bool open);
    // Forgets the children, the read mark and the probe's answer, so the folder is read again.
    void ResetChildren();
    YDirectoryTreeDynamic* AppendChild(YDirectoryTreeDynamic* child);
    void RemoveChild(YDirectoryTreeDynamic* child);

    // The item's full path: the root's path, or the parent's path joined with the name.
    YString GetPath() const;
    // The path below the root ("" for the root).
    YString GetRelativePath() const;

    YDirectoryTreeDynamic* Parent = nullptr;
    YDirectoryTreeDynamic* Next = nullptr;
    YDirectoryTreeDynamic* Previous = nullptr;
    int32_t Level = 0;
    ChildList Children;
    uint8_t Flags = 0x24;
    // The entry's name, or the root's path.
    YString Name;
    bool IsFile = false;
    bool ShowFiles = false;
    bool ShowIcons = false;
    // The ".dirsettings" font number, -1 for the control's font.
    int32_t Font = -1;
    YBitmap Icon;
    // What the root shows (the tree sets it; only the root has one).
    std::unique_ptr<YContent> RootContent;

private:
    enum : uint8_t
    {
        ChildrenRead = 1,
        EmptyKnown = 2,
        EmptyAnswer = 4,
    };
    void AppendEntries(bool files);
    uint8_t m_state = 0;
};
