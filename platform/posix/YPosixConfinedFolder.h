// YPosixConfinedFolder: changes made only beneath one folder, resolved from the folder's descriptor.
#pragma once

#include <cstdint>

// A folder that every name given to it stays beneath. The folder itself is opened once (its own path is
// trusted); names below it are relative UTF-8 paths with '/' separators, resolved from its descriptor:
// with openat2 (RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS) where the kernel allows it, else by a walk of
// openat calls that refuses every symbolic link. The last part of a name is never followed: a link there
// is changed or removed itself, never what it points to, and creating a file over one fails.
//
// Every operation returns 0 (or a descriptor) on success and an errno value otherwise; EXDEV means the
// name leaves the folder: it is empty, absolute, holds a ".." part, or passes through a link that leads
// out (through any link in the fallback walk). Nothing throws. One thread at a time.
class YPosixConfinedFolder
{
public:
    YPosixConfinedFolder() = default;
    ~YPosixConfinedFolder();
    YPosixConfinedFolder(const YPosixConfinedFolder&) = delete;
    YPosixConfinedFolder& operator=(const YPosixConfinedFolder&) = delete;

    // Opens the folder (which must exist); returns 0 or errno.
    int Open(const char* folder);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // True when the name is one the folder accepts at all: not empty, not absolute, no "." or ".." part.
    static bool IsConfinedName(const char* name);

    // Makes every missing folder along the name, each with exactly `mode`; returns 0 or errno. An
    // existing folder is kept as it is.
    int MakeDirectories(const char* name, uint32_t mode);
    // Creates a new file for writing (O_EXCL: an existing name, a link included, gives EEXIST) with the
    // mode 0600; returns the descriptor (>= 0) or minus errno. The caller sets the final mode with fchmod.
    int CreateFile(const char* name);
    // Removes a file, a link or an empty folder; returns 0 or errno (ENOENT when nothing is there).
    int Remove(const char* name);
    // Removes the folder with everything below it, never following a link (a link is removed itself);
    // a file that is not a folder is removed alone. Returns 0 or the first errno met (the walk goes on).
    int RemoveTree(const char* name);
    // Renames within the folder, never replacing an existing target; returns 0 or errno.
    int Rename(const char* from, const char* to);
    // Renames within the folder over whatever file or link is at the target, in one step (the target
    // shows the old entry or the new one, never neither); a folder at the target gives EISDIR or
    // ENOTEMPTY. Returns 0 or errno.
    int Replace(const char* from, const char* to);
    // Swaps the entries at the two names (files, folders or links) in one step; returns 0 or errno
    // (EINVAL where the file system cannot swap).
    int Exchange(const char* first, const char* second);
    // Makes a symbolic link at the name whose content is the target text; returns 0 or errno.
    int CreateLink(const char* target, const char* name);
    // Sets the permission bits of a file or folder (a link at the name is refused with ELOOP).
    int SetMode(const char* name, uint32_t mode);
    // Gives the entry (a link itself, not its target) to a user and group; returns 0 or errno.
    int SetOwner(const char* name, uint32_t uid, uint32_t gid);
    // Sets the modification and access times to now, without creating anything; returns 0 or errno.
    int Touch(const char* name);
    // Whether something is at the name (a link not followed) and whether it is a folder; 0 or errno.
    int GetKind(const char* name, bool& exists, bool& isDirectory);

    // Makes every instance skip openat2 and use the fallback walk (tests of the fallback only).
    static void SetForceFallbackWalk(bool force);

private:
    int m_fd = -1;
};
