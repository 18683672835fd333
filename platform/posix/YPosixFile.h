// POSIX file-system calls under YFile and the file streams: status, folders, renaming, file handles.
#pragma once

#include <cstdint>

// All paths are zero-terminated UTF-8 byte strings as the kernel takes them. Functions that report a
// failure return an errno value (0 on success) so callers can pick the framework's own message; none
// of them throws. Safe to call from any thread.

// What a status query tells about a path (symbolic links followed).
struct YPosixFileStatus
{
    bool IsDirectory = false;
    bool IsRegular = false;
    // Size in bytes of a regular file.
    int64_t Size = 0;
    // Permission bits (07777).
    uint32_t Permissions = 0;
    // Times in whole seconds since 1 January 1970 UTC. The birth time is the last change time when the
    // file system does not record one.
    int64_t BirthTime = 0;
    int64_t ModifyTime = 0;
    int64_t AccessTime = 0;
    // Device and inode, to tell whether two names are one file.
    uint64_t Device = 0;
    uint64_t Inode = 0;
};

// Fills the status of a path, following symbolic links; returns 0 or the errno value.
int YPosixGetStatus(const char* path, YPosixFileStatus& status);

// True when the path itself (not what it points to) is a symbolic link.
bool YPosixIsSymbolicLink(const char* path);

// Makes a symbolic link at `path` whose content is `target`; returns 0 or the errno value.
int YPosixCreateSymbolicLink(const char* target, const char* path);

// The process's file-creation mask, read without changing it where the system allows.
uint32_t YPosixGetUmask();

// Makes one folder with the permissions 0777 less the umask; returns 0 or the errno value (EEXIST
// when the name is taken).
int YPosixMakeDirectory(const char* path);

// Sets the permission bits; returns 0 or the errno value.
int YPosixSetPermissions(const char* path, uint32_t mode);

// Removes a file, a symbolic link or an empty folder; returns 0 or the errno value.
int YPosixRemove(const char* path);

// Renames without replacing an existing target (EEXIST then). Names that are one file under a
// case-insensitive file system are renamed through an intermediate name, so the new spelling is
// kept. Returns 0 or the errno value.
int YPosixRenameNoReplace(const char* from, const char* to);

// Renames over an existing target (atomic replacement in one file system); returns 0 or errno.
int YPosixRenameReplace(const char* from, const char* to);

// Cuts or extends a named file to a length; returns 0 or errno.
int YPosixTruncatePath(const char* path, int64_t length);

// The resolved absolute form of a path (symbolic links followed) into a buffer; false when the path
// cannot be resolved or does not fit.
bool YPosixResolvePath(const char* path, char* buffer, int32_t size);

// The current working folder into a buffer; false when it does not fit.
bool YPosixGetCurrentDirectory(char* buffer, int32_t size);

// Open flags of YPosixOpenFile.
enum YPosixOpenFlags : uint32_t
{
    YPosixOpenRead = 1,
    YPosixOpenWrite = 2,
    // Create a new file; fails with EEXIST when the name is taken.
    YPosixOpenCreateNew = 4,
};

// Opens a regular file (a folder is refused with EISDIR); permissions of a new file are 0666 less
// the umask. Returns the descriptor (>= 0) or minus the errno value.
int YPosixOpenFile(const char* path, uint32_t flags);

// Reads up to count bytes at an offset; returns the count read (0 at the end) or minus the errno.
int64_t YPosixReadAt(int fd, void* buffer, int64_t count, int64_t offset);

// Writes all bytes at an offset; returns the count written (short only on failure) or minus errno.
int64_t YPosixWriteAt(int fd, const void* bytes, int64_t count, int64_t offset);

// The current size of an open file, or minus the errno value.
int64_t YPosixGetHandleSize(int fd);

// Cuts an open file at a length; returns 0 or errno.
int YPosixTruncateHandle(int fd, int64_t length);

// Writes the file's data to the device; returns 0 or errno.
int YPosixSyncHandle(int fd);

// Sets the permission bits of an open file; returns 0 or errno.
int YPosixSetHandlePermissions(int fd, uint32_t mode);

// Gives an open file to a user and group; returns 0 or errno.
int YPosixSetHandleOwner(int fd, uint32_t uid, uint32_t gid);

// Gives the entry at the path (a link itself, never its target) to a user and group when the
// administrator (user 0) owns it now; entries of anybody else are left alone. Returns 0 or errno.
int YPosixGiveRootEntryToUser(const char* path, uint32_t uid, uint32_t gid);

// Whether the entry at the path (a link itself, not its target) is a regular file owned by the user and
// writable by nobody else (no group or other write bit); false when it cannot be read.
bool YPosixIsPrivateRegularFile(const char* path, uint32_t uid);

// Closes a descriptor; returns 0 or errno.
int YPosixCloseHandle(int fd);

// Opens (creating it when missing, permissions 0666 less the umask) the file at `path` and waits for
// an exclusive advisory lock on it (flock), which every other descriptor of the file, in this process or
// another, is refused until YPosixCloseHandle releases it. Returns the descriptor (>= 0) or minus errno.
int YPosixLockFile(const char* path);

// A name for a temporary file beside the target in the same folder: the folder part of target, then
// ".yq-", 12 random letters or digits and ".tmp". The buffer receives at most size bytes.
bool YPosixMakeSiblingTemporaryName(const char* target, char* buffer, int32_t size);

// A folder being listed; the entries "." and ".." are skipped.
struct YPosixDirectory;

// Opens a folder for listing; null with errno set when it cannot be opened.
YPosixDirectory* YPosixOpenDirectory(const char* path);

// The next entry: its name (valid until the next call) and whether it is a folder. Symbolic links are
// not followed: a link to a folder is reported as a non-folder, so tree walks never enter its target.
// False at the end of the listing.
bool YPosixReadDirectory(YPosixDirectory* directory, const char*& name, bool& isDirectory);

// Ends a listing; a null directory is ignored.
void YPosixCloseDirectory(YPosixDirectory* directory);
