// YFile: the framework's static file-system services: path text, tests, times, files and folders.
#pragma once

#include "core/containers/YList.h"
#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <cstdint>

class YBitmap;
class YDateTime;

// Static services on paths and files. Paths are YStrings with '/' as separator; every operation that
// touches the file system first makes its path absolute with GetAbsolutePath ('\' becomes '/', "~" the
// home folder, a relative path is taken from the current folder). Failures are YExceptions with
// translated messages filled with the paths. Usable from any thread (the operations keep no state),
// never from the audio thread.
//
// On Linux the system folders follow the XDG layout: the maker's user data lives in
// "$XDG_DATA_HOME/Vornaxis" (default "~/.local/share/Vornaxis") and the global data in
// "/usr/local/share/Vornaxis". The environment variables YQ_USER_DATA_HOME and YQ_GLOBAL_DATA_HOME,
// when set to an absolute path, replace "$XDG_DATA_HOME" and "/usr/local/share", so tests and
// sandboxes never touch the real folders.
class YFile
{
public:
    YFile() = delete;

    // --- Path text (no file-system access; '\' and '/' both separate, a '\' anywhere taking precedence) ---

    // The text before the last separator; "/" when there is none or it is the first character.
    static YString GetParentPath(const YString& path);
    // The text after the last separator; the whole path when there is none.
    static YString GetFileName(const YString& path);
    // The file name up to its last '.'; the whole file name when it has none.
    static YString GetFileNameWithoutExtension(const YString& path);
    // The text after the last '.' of the file name; empty when it has none.
    static YString GetExtension(const YString& path);
    // Replaces the file name's extension (everything after its last '.'), or appends "." and the
    // extension when it has none; a dot in a folder name is not an extension.
    static YString ChangeExtension(const YString& path, const YString& extension);
    // The path cut before the '.' of its file name's extension when the extension is not empty; else the
    // path unchanged ("archive.tar.gz" gives "archive.tar", "folder.d/readme" stays).
    static YString RemoveExtension(const YString& path);
    // Joins a folder and a relative path with one '/', resolving leading ".." parts of the relative
    // path against the folder ("/a/b" + "../c" = "/a/c"; resolution stops once the folder is "/" or
    // ends with a ".." part). An empty side gives the other.
    static YString CombinePath(const YString& folder, const YString& relative);
    // The path relative to base ("/a/b/c" against "/a/d" gives "../b/c"); equal paths (ignoring case
    // and accents) give the empty text; paths with no common first part give the path unchanged.
    static YString GetRelativePath(const YString& path, const YString& base);

    // --- Absolute paths, folders of the system (no exceptions except where said) -------------------------

    // The normalised absolute form: "" gives "/"; '\' becomes '/'; a trailing '/' is dropped (not from
    // "/"); an absolute path stays; "~" at the start becomes $HOME; any other path is the current
    // folder, '/', and the path. No "." or ".." parts are resolved.
    static YString GetAbsolutePath(const YString& path);
    // The process's current folder (absolute); the empty text when it cannot be read.
    static YString GetCurrentDirectory();
    // The absolute path of system folder `index` (0-20, below), made when missing; a failure to make it
    // is ignored except for index 20, whose failure is thrown. Other indices give the empty text.
    //   0 global data, 1 user data, 2 home, 3 shared documents, 4 documents, 5 applications,
    //   6 system library, 7 and 9 global menu, 8 and 10 user menu, 11 and 12 desktop, 13 system,
    //   14 fonts, 15 downloads, 16 music, 17 movies, 18 pictures, 19 global temporary,
    //   20 user temporary (user data joined with "!temp"). Folders 5, 6, 13 and 14 lie beneath
    //   $YQ_SYSTEM_ROOT when that is an absolute path.
    static YString GetSystemFolder(int32_t index);
    // The absolute path of system folder `index` as GetSystemFolder gives it, without making it: a
    // folder that does not exist stays missing. Indices outside 0-20 give the empty text.
    static YString GetSystemFolderPath(int32_t index);
    // Makes every missing folder along the path; throws "Could not create path \"{0}\"." when the path
    // is not a folder afterwards.
    static void CreatePath(const YString& path);

    // --- Tests and properties -----------------------------------------------------------------------

    // True when the path names something that exists (symbolic links followed).
    static bool PathExists(const YString& path);
    // True when the path names a folder (symbolic links followed).
    static bool IsDirectory(const YString& path);
    // True when the path names something that exists and is not a folder (symbolic links followed).
    static bool FileExists(const YString& path);
    // True when the path names a folder, not a symbolic link to one, that holds no entries.
    static bool IsEmptyDirectory(const YString& path);
    // Size in bytes of a file, -1 when it cannot be opened (missing, a folder, unreadable).
    static int64_t GetFileSize(const YString& path);
    // Fills the requested times (null pointers are skipped), as UTC. The creation time is the file's
    // birth time, or its last status change where the file system keeps no birth time. Throws "Cannot
    // retrieve file time of  \"{0}\"." when the path cannot be read.
    static void GetFileTime(const YString& path, YDateTime* created, YDateTime* modified,
                            YDateTime* accessed);
    // Sets the permission bits (for example 0755). A path that does not exist is ignored; another
    // failure throws "Cannot change file attributes for \"{0}\".".
    static void SetAttributes(const YString& path, uint16_t mode);

    // --- Creating, renaming, copying, deleting -------------------------------------------------------------

    // Makes one folder (nothing for an existing folder) with the permissions 0777 less the umask;
    // throws "Could not create path \"{0}\"." when it cannot be made.
    static void CreateDir(const YString& path);
    // Deletes a file, a symbolic link or an empty folder; throws "Could not delete file \"{0}\".".
    static void Delete(const YString& path);
    // Removes an empty folder (or a single file); throws "Could not remove directory \"{0}\".".
    static void RemoveDirectory(const YString& path);
    // Renames or moves a file or folder; identical texts do nothing. A change of letter case or accents
    // alone is carried out. An existing target is never replaced. Failure throws "Could not rename file
    // \"{0}\" to \"{1}\" (code {2})." with the error number.
    static void Rename(const YString& from, const YString& to);
    // Copies a file (the target is written through a temporary name and replaced at once). The copy
    // takes 0666 less the umask, or 0777 less the umask when the source is executable. A failure (for
    // example a missing source) ends the copy quietly and leaves an existing target untouched.
    static void CopyFile(const YString& from, const YString& to);

    // --- Moving and copying trees, links, the current folder (core/YFileOperations.cpp) ---------------

    // Moves a file, or a folder tree entry by entry (renaming each file, or copying it and deleting the
    // source where renaming fails). Only the clean-up steps (removing an emptied source folder,
    // deleting a copied source file) may fail quietly; other failures propagate.
    static void Move(const YString& from, const YString& to);
    // Copies a file, or a folder tree without the entries whose relative paths equal one of `leaveOut`
    // (ignoring case and accents). Links inside the tree are not followed. The first failure propagates.
    static void Copy(const YString& from, const YString& to, const YStringList& leaveOut);
    // Copies the listed entries (paths relative to `from`, folders before their contents) into `to`,
    // made with its parents; a file as `from` is copied to `to` alone. The first failure propagates.
    static void CopyList(const YString& from, const YString& to, const YStringList& entries);
    // Makes a symbolic link at `link` whose content is `target` (which need not exist); throws "Could not
    // create file link at \"{0}\" to \"{1}\"." when the system refuses.
    static void CreateLink(const YString& target, const YString& link);
    // Deletes link + ".url" when such a file exists, else the link itself (never what it points to).
    static void DeleteLink(const YString& link);
    // Makes the folder the process's current folder; a failure is ignored.
    static void ChangeDirectory(const YString& folder);

    // --- Programs, documents, addresses
    // ------------------------------------------------------------------------

    // Starts a program (path as given, searched along PATH when it holds no '/') with the arguments
    // (may be null), each passed as it is, never through a shell; workingFolder (when not empty) is
    // its current folder. A folder is opened with the desktop's opener ("xdg-open") instead. Without
    // wait returns 0 at once; with wait returns the status word the wait reported. A program that
    // cannot be started, or that ends with the exit code 120 (the low byte of 'vrnx'), throws "Could
    // not execute file \"{0}\".".
    static int32_t Execute(const YString& path, const YStringList* arguments, const YString& workingFolder,
                           bool wait);
    // Opens an address with the desktop's opener ("xdg-open"), the address as one argument; a path
    // beginning with '/' gets "file://" in front. An empty address, or one beginning with '-', does
    // nothing. Never throws; answers whether the opener was started (false also for an address that
    // does nothing), for callers that tell the user when no browser starts.
    static bool OpenURL(const YString& address);
    // Opens a new mail to the address with the subject in the desktop's mail program ("xdg-email"
    // with the subject and the address as separate arguments). Never throws; answers whether the mail
    // program was started (false for an empty address, or one beginning with '-').
    static bool ExecuteMail(const YString& address, const YString& subject);

    // --- Images (graphics/YImageFiles.cpp: defined in the graphics library, which callers then link) ---

    // Loads the PNG file into the bitmap (YBitmap::LoadPNG); the file stream's and the reader's
    // exceptions pass on.
    static void LoadImageFile(YBitmap& bitmap, const YString& path);
    // Loads the first ".directoryicon" PNG found in the folder or, going up, in a folder above it
    // (the root excluded). A folder that does not exist, or no icon that loads, leaves the bitmap
    // untouched; never throws a YException.
    static void LoadDirectoryIcon(const YString& folder, YBitmap& bitmap);

    // --- Listings and whole trees (core/YFileList.h, core/YFileList.cpp)
    // ------------------------------------

    struct FileEntry;
    class FileFilter;
    class FolderFilter;
    class FileFinder;
    typedef YList<FileFilter*> FileFilterList;

    static void GetFileList(bool includeFolders, bool includeFiles, YString& base, const YString& path,
                            bool recurse, YStringList& list, const FileFilterList* filters = nullptr,
                            FolderFilter* folderFilter = nullptr);
    static void GetFileListRecursed(bool includeFolders, bool includeFiles, const YString& path,
                                    const YString& prefix, bool recurse, YStringList& list,
                                    const FileFilterList* filters = nullptr,
                                    FolderFilter* folderFilter = nullptr);
    // The full paths of the user's mounted volumes: the entries of the folders of GetVolumeFolders,
    // each counted as a folder; sorted per folder. Folders that cannot be read add nothing.
    static void GetVolumes(YStringList& list);
    // The folders where the desktop mounts the user's volumes: "/media/<user>" and "/run/media/<user>"
    // (beneath YQ_SYSTEM_ROOT when that is an absolute path). The finder counts every entry of them as
    // a folder, since a mount point may show as anything until it is entered.
    static void GetVolumeFolders(YStringList& list);
    static void CopyTree(const YString& from, const YString& to);
    static void RemoveDirectoryTree(const YString& path);
};
