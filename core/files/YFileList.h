// YFile listing types: folder entries, extension filters, folder filters and the folder reader.
#pragma once

#include "core/YObject.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "text/strings/YString.h"

struct YPosixDirectory;

// One entry of a folder: its name within the folder and whether it is a folder itself. A symbolic
// link is never a folder here, whatever it points to.
struct YFile::FileEntry
{
    YString name;
    bool directory = false;
};

// Accepts files by extension. The extensions (without the dot) are kept sorted for a binary search that
// ignores ASCII case and accents; a filter without extensions accepts every file. The caller owns its
// filters and passes a list of pointers to them.
class YFile::FileFilter
{
public:
    FileFilter() = default;
    // The extensions of a text such as "ypresets;xml" (split at ';', empty pieces skipped).
    explicit FileFilter(const YString& extensions);
    // A filter that file dialogs show under a description ("Presets"), with its extensions as above.
    FileFilter(const YString& description, const YString& extensions);

    // The text a file dialog shows for the filter; empty unless given.
    const YString& GetDescription() const { return m_description; }
    void SetDescription(const YString& description) { m_description = description; }

    // Adds one extension (without the dot) at its sorted place.
    void AddExtension(const YString& extension);
    // True when the filter has no extensions or holds this one.
    bool Accepts(const YString& extension) const;
    const YStringList& GetExtensions() const { return m_extensions; }

private:
    YString m_description;
    YStringList m_extensions;
};

// Decides, for a caller, whether a folder is listed at all (its entries, and below it when recursing).
class YFile::FolderFilter : public YObject
{
public:
    // True when the folder at this absolute path is to be listed.
    virtual bool AcceptFolder(const YString& path) = 0;
};

// Reads the entries of one folder, in the order the file system gives them, keeping those it accepts.
// Owns the open folder until destroyed. One thread.
class YFile::FileFinder
{
public:
    // Opens the folder; throws "Could not access path \"{0}\" to get file list." (translated, the path
    // as given) when it cannot be read. Folders are accepted when acceptFolders is set; files when
    // acceptFiles is set and one of the filters accepts their extension (every file without filters).
    // Inside the folders of the user's volumes (YFile::GetVolumeFolders) every entry counts as a folder. The
    // filters are not owned.
    FileFinder(const YString& path, bool acceptFolders, bool acceptFiles, const FileFilterList* filters);
    ~FileFinder();

    FileFinder(const FileFinder&) = delete;
    FileFinder& operator=(const FileFinder&) = delete;

    // The next accepted entry; false after the last.
    bool Next(FileEntry& entry);
    // Whether an entry passes the finder's flags and filters.
    bool Accept(const FileEntry& entry) const;
    // Whether one of the filters accepts a file of this name (true without filters).
    static bool AcceptsFileName(const YString& name, const FileFilterList* filters);

private:
    YString m_path;
    bool m_acceptFolders;
    bool m_acceptFiles;
    const FileFilterList* m_filters;
    YPosixDirectory* m_directory;
    bool m_volumes;
};
