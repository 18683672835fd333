// YFile listings: folder entries, file lists (optionally recursive), volumes, tree copy and removal.
#include "core/files/YFileList.h"

#include "core/YException.h"
#include "core/containers/YSort.h"
#include "platform/posix/YPosixFile.h"

#include <functional>
#include <utility>
#include <vector>

namespace
{
using EntryList = std::vector<YFile::FileEntry>;

// Every entry of a folder that a finder with these settings accepts, in file-system order.
EntryList ReadFolder(const YString& path, bool acceptFolders, bool acceptFiles,
                     const YFile::FileFilterList* filters)
{
    EntryList entries;
    YFile::FileFinder finder(path, acceptFolders, acceptFiles, filters);
    YFile::FileEntry entry;
    while (finder.Next(entry))
        entries.push_back(entry);
    return entries;
}

// Sorts entries by name as YStringList::Sort sorts texts.
void SortEntries(EntryList& entries)
{
    YQuickSort(entries.data(), 0, int(entries.size()) - 1,
               [](const YFile::FileEntry& a, const YFile::FileEntry& b)
               { return YString::CompareNoCase(a.name, b.name); });
}

// Receives each entry of a walk: its name under the walk's prefix and whether it is a folder.
using WalkVisitor = std::function<void(const YString& relative, bool directory)>;

// Lists a folder and, when recursing, every folder below it, depth first: each folder's entries in
// file-system order, a sub-folder's contents right after the sub-folder. Folders are walked with a
// stack of read listings instead of recursion, and a symbolic link is never entered.
void WalkFolder(bool includeFolders, bool includeFiles, const YString& path, const YString& prefix,
                bool recurse, const YFile::FileFilterList* filters, YFile::FolderFilter* folderFilter,
                const WalkVisitor& visit)
{
    struct Level
    {
        YString path;
        YString prefix;
        EntryList entries;
        size_t next;
    };
    std::vector<Level> stack;
    auto enter = [&](const YString& folder, const YString& folderPrefix)
    {
        if (folderFilter != nullptr && !folderFilter->AcceptFolder(folder))
            return;
        EntryList entries = ReadFolder(folder, recurse || includeFolders, includeFiles, filters);
        stack.push_back(Level{folder, folderPrefix, std::move(entries), 0});
    };

    enter(path, prefix);
    while (!stack.empty())
    {
        Level& level = stack.back();
        if (level.next >= level.entries.size())
        {
            stack.pop_back();
            continue;
        }
        const YFile::FileEntry entry = level.entries[level.next++];
        const YString relative = YFile::CombinePath(level.prefix, entry.name);
        if (!entry.directory)
        {
            visit(relative, false);
            continue;
        }
        if (includeFolders)
            visit(relative, true);
        if (recurse)
            enter(YFile::CombinePath(level.path, entry.name), relative);
    }
}

// True when `inner` is `outer` or lies below it (both absolute).
bool IsWithin(const YString& inner, const YString& outer)
{
    if (inner == outer)
        return true;
    YString folder = outer;
    if (folder.GetLength() == 0 || folder[folder.GetLength() - 1] != u'/')
        folder += u'/';
    return inner.Find(folder, 0) == 0;
}
} // namespace

// --- FileFilter -------------------------------------------------------------------------------------------

YFile::FileFilter::FileFilter(const YString& extensions)
{
    YStringList pieces;
    extensions.Split(u';', pieces);
    for (const YString& piece : pieces)
        AddExtension(piece);
}

YFile::FileFilter::FileFilter(const YString& description, const YString& extensions)
    : FileFilter(extensions)
{
    m_description = description;
}

void YFile::FileFilter::AddExtension(const YString& extension)
{
    m_extensions.InsertSorted(extension);
}

bool YFile::FileFilter::Accepts(const YString& extension) const
{
    return m_extensions.IsEmpty() || m_extensions.BinarySearch(extension) >= 0;
}

// --- FileFinder -------------------------------------------------------------------------------------------

YFile::FileFinder::FileFinder(const YString& path, bool acceptFolders, bool acceptFiles,
                              const FileFilterList* filters)
    : m_path(path)
    , m_acceptFolders(acceptFolders)
    , m_acceptFiles(acceptFiles)
    , m_filters(filters)
    , m_directory(nullptr)
    , m_volumes(false)
{
    const YString normalised = YFile::GetAbsolutePath(path);
    const YCHARBuffer bytes = normalised.ToUTF8(true);
    m_directory = YPosixOpenDirectory(static_cast<const char*>(bytes.GetBytes()));
    if (m_directory == nullptr)
        YThrowFormatted("Could not access path \"{0}\" to get file list.", YException::CodeGeneral, path);
    // The volume folders all end in ".../media/<user>"; only such a path asks for the user's name.
    if (YFile::GetFileName(YFile::GetParentPath(normalised)) == YString("media"))
    {
        YStringList volumeFolders;
        YFile::GetVolumeFolders(volumeFolders);
        m_volumes = volumeFolders.FindNoCase(normalised) >= 0;
    }
}

YFile::FileFinder::~FileFinder()
{
    YPosixCloseDirectory(m_directory);
}

bool YFile::FileFinder::Next(FileEntry& entry)
{
    const char* name = nullptr;
    bool directory = false;
    while (YPosixReadDirectory(m_directory, name, directory))
    {
        entry.name = YString::FromNativeBytes(name);
        entry.directory = m_volumes || directory;
        if (Accept(entry))
            return true;
    }
    return false;
}

bool YFile::FileFinder::Accept(const FileEntry& entry) const
{
    if (entry.directory)
        return m_acceptFolders;
    return m_acceptFiles && AcceptsFileName(entry.name, m_filters);
}

bool YFile::FileFinder::AcceptsFileName(const YString& name, const FileFilterList* filters)
{
    if (filters == nullptr)
        return true;
    const YString extension = YFile::GetExtension(name);
    for (const FileFilter* filter : *filters)
        if (filter != nullptr && filter->Accepts(extension))
            return true;
    return false;
}

// --- Listings ---------------------------------------------------------------------------------------------

void YFile::GetFileListRecursed(bool includeFolders, bool includeFiles, const YString& path,
                                const YString& prefix, bool recurse, YStringList& list,
                                const FileFilterList* filters, FolderFilter* folderFilter)
{
    try
    {
        WalkFolder(includeFolders, includeFiles, path, prefix, recurse, filters, folderFilter,
                   [&list](const YString& relative, bool) { list.Add(relative); });
    }
    catch (const YException&)
    {
        throw;
    }
    catch (...)
    {
        YReportSystemException("YFile::GetFileListRecursed");
    }
}

void YFile::GetFileList(bool includeFolders, bool includeFiles, YString& base, const YString& path,
                        bool recurse, YStringList& list, const FileFilterList* filters,
                        FolderFilter* folderFilter)
{
    const YString absolute = GetAbsolutePath(path);
    if (!base.IsEmpty())
        base = GetRelativePath(absolute, GetAbsolutePath(base));
    else
        base = absolute;

    if (!IsDirectory(absolute))
    {
        if (!includeFiles || !PathExists(absolute))
            return;
        if (FileFinder::AcceptsFileName(absolute, filters))
            list.Add(base);
        return;
    }
    GetFileListRecursed(includeFolders, includeFiles, absolute, base, recurse, list, filters, folderFilter);
    if (!recurse)
        list.Sort();
}

void YFile::GetVolumes(YStringList& list)
{
    YStringList folders;
    GetVolumeFolders(folders);
    for (const YString& folder : folders)
    {
        if (!IsDirectory(folder))
            continue;
        // Full paths: the base is the folder's absolute path, so no relative names come back.
        YString base;
        YStringList entries;
        try
        {
            GetFileList(true, false, base, folder, false, entries);
        }
        catch (const YException&)
        {
            continue;
        }
        for (const YString& entry : entries)
            list.Add(entry);
    }
}

// --- Whole trees ------------------------------------------------------------------------------------------

void YFile::CopyTree(const YString& from, const YString& to)
{
    // Pending copies, the next one last; folders found inside the tree are walked, links are not.
    struct Copy
    {
        YString from;
        YString to;
        bool directory;
    };
    std::vector<Copy> pending;
    pending.push_back(Copy{from, to, IsDirectory(from)});
    if (pending.back().directory && IsWithin(GetAbsolutePath(to), GetAbsolutePath(from)))
    {
        // A folder copied into itself would never end.
        YThrowFormatted("Could not create path \"{0}\".", YException::CodeGeneral, to);
    }
    while (!pending.empty())
    {
        const Copy copy = pending.back();
        pending.pop_back();
        if (!copy.directory)
        {
            CopyFile(copy.from, copy.to);
            continue;
        }
        CreatePath(copy.to);
        EntryList entries = ReadFolder(copy.from, true, true, nullptr);
        SortEntries(entries);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            pending.push_back(Copy{CombinePath(copy.from, entry->name), CombinePath(copy.to, entry->name),
                                   entry->directory});
    }
}

void YFile::RemoveDirectoryTree(const YString& path)
{
    const YString absolute = GetAbsolutePath(path);
    const YCHARBuffer bytes = absolute.ToUTF8(true);
    if (!IsDirectory(absolute) || YPosixIsSymbolicLink(static_cast<const char*>(bytes.GetBytes())))
    {
        // A file, or a link (never its target), is deleted once.
        Delete(absolute);
        return;
    }
    // The folder, then every entry below it, each folder before its contents; removed from the end.
    std::vector<std::pair<YString, bool>> walk;
    walk.emplace_back(absolute, true);
    WalkFolder(true, true, absolute, absolute, true, nullptr, nullptr,
               [&walk](const YString& relative, bool directory) { walk.emplace_back(relative, directory); });
    for (auto entry = walk.rbegin(); entry != walk.rend(); ++entry)
    {
        if (entry->second)
            RemoveDirectory(entry->first);
        else
            Delete(entry->first);
    }
}
