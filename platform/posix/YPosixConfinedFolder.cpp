// YPosixConfinedFolder: changes made only beneath one folder, resolved from the folder's descriptor.
#include "platform/posix/YPosixConfinedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Creates, renames, alters and removes entries beneath one root folder, held open as a descriptor.
// SplitName refuses absolute names and "." or ".." parts, OpenBeneath resolves the leading parts
// to a parent descriptor, and the operation then acts on the last part relative to that parent.
// Open has to succeed first, otherwise these operations fail with EBADF. The two flags here are
// process-wide, so they steer the lookup of every folder object.
std::atomic<bool> g_forceFallback{false};
// Set once the kernel has refused openat2 (ENOSYS, or EPERM under a seccomp filter).
std::atomic<bool> g_openat2Refused{false};

// The parts of a name between '/' separators (empty parts dropped); false for a name the folder refuses.
bool SplitName(const char* name, std::vector<std::string>& parts)
{
    if (!name || name[0] == 0 || name[0] == '/')
        return false;
    std::string part;
    for (const char* p = name;; ++p)
    {
        if (*p == '/' || *p == 0)
        {
            // Whole parts are compared, so "..a" passes while "a/../b" is refused. Parts found
            // earlier may already be in the vector, so it is of use only when the answer is true.
            if (part == "." || part == "..")
                return false;
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == 0)
                break;
        }
        else
            part += *p;
    }
    // "a//b/" gives a and b.
    return !parts.empty();
}

// The walk used where openat2 is refused: one openat per part, refusing every link (O_NOFOLLOW on an
// O_PATH open gives the link itself, which fstat then shows).
int WalkBeneath(int root, const std::vector<std::string>& parts, size_t count)
{
    // A duplicate, so that the loop can close each folder as it moves on without closing the
    // caller's root. One descriptor is open between steps, and the last is handed to the caller.
    int fd = fcntl(root, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return -errno;
    for (size_t i = 0; i < count; ++i)
    {
        int next = openat(fd, parts[i].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // Saved before close, which may set errno itself.
        int error = errno;
        close(fd);
        if (next < 0)
            return -error;
        struct stat status;
        if (fstat(next, &status) != 0)
        {
            error = errno;
            close(next);
            return -error;
        }
        if (S_ISLNK(status.st_mode))
        {
            close(next);
            // The same code that openat2 gives for a path leaving the root, so callers see one
            // error for both ways.
            return -EXDEV;
        }
        if (!S_ISDIR(status.st_mode))
        {
            close(next);
            return -ENOTDIR;
        }
        fd = next;
    }
    return fd;
}

// Opens the folder made of the first `count` parts beneath the root (O_PATH); descriptor or -errno.
int OpenBeneath(int root, const std::vector<std::string>& parts, size_t count)
{
    if (count == 0)
    {
        // Even the root comes back as a new descriptor, so callers can close the result in every
        // case.
        int fd = fcntl(root, F_DUPFD_CLOEXEC, 0);
        return fd < 0 ? -errno : fd;
    }
    if (!g_forceFallback.load() && !g_openat2Refused.load())
    {
        std::string path;
        for (size_t i = 0; i < count; ++i)
        {
            if (i)
                path += '/';
            path += parts[i];
        }
        struct open_how how;
        std::memset(&how, 0, sizeof how);
        how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        // Links are followed here as long as they stay beneath the root, whereas WalkBeneath
        // refuses them all; a path through an inner link can therefore work on one kernel and give
        // EXDEV on another.
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        long fd = syscall(SYS_openat2, root, path.c_str(), &how, sizeof how);
        if (fd >= 0)
            return int(fd);
        int error = errno;
        // Other errors, such as ENOENT, are real answers about the path and must not lead to a
        // second try by the walk.
        if (error != ENOSYS && error != EPERM)
            return -error;
        g_openat2Refused.store(true);
    }
    return WalkBeneath(root, parts, count);
}

// The folder holding the name's last part, and that part; descriptor or -errno.
int OpenParent(int root, const char* name, std::string& last)
{
    if (root < 0)
        return -EBADF;
    std::vector<std::string> parts;
    if (!SplitName(name, parts))
        return -EXDEV;
    // For "a/b/c" this is "c", and the folder opened is "a/b"; for a single part it is the root.
    last = parts.back();
    return OpenBeneath(root, parts, parts.size() - 1);
}

// Deletes depth first and carries on after a failure, so as much as possible goes; the answer is
// the first error met, or 0. A link is removed itself and its target left alone.
int RemoveTreeAt(int parent, const char* name)
{
    struct stat status;
    if (fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(status.st_mode))
        return unlinkat(parent, name, 0) == 0 ? 0 : errno;
    // If the folder was replaced by a link after the check above, O_NOFOLLOW makes this fail
    // instead of emptying the link's target.
    int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // From here the listing owns fd, and closedir closes it; only a failed fdopendir leaves that
    // to this code.
    DIR* listing = fdopendir(fd);
    if (!listing)
    {
        int error = errno;
        close(fd);
        return error;
    }
    // Names are collected before anything is deleted, since removing entries during readdir may
    // disturb the listing.
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(listing))
    {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    }
    int first = 0;
    for (const std::string& entry : names)
    {
        int error = RemoveTreeAt(fd, entry.c_str());
        if (error != 0 && first == 0)
            first = error;
    }
    closedir(listing);
    // After a failed child this usually fails as well, but the child's error, the real cause, is
    // kept.
    if (unlinkat(parent, name, AT_REMOVEDIR) != 0 && first == 0)
        first = errno;
    return first;
}
} // namespace

YPosixConfinedFolder::~YPosixConfinedFolder()
{
    Close();
}

int YPosixConfinedFolder::Open(const char* folder)
{
    // Reopening drops the former root first, so a failed Open leaves the object closed rather than
    // on the old folder.
    Close();
    m_fd = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    return m_fd < 0 ? errno : 0;
}

void YPosixConfinedFolder::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    // Makes a second Close, or the destructor after it, do nothing.
    m_fd = -1;
}

bool YPosixConfinedFolder::IsConfinedName(const char* name)
{
    std::vector<std::string> parts;
    return SplitName(name, parts);
}

void YPosixConfinedFolder::SetForceFallbackWalk(bool force)
{
    g_forceFallback.store(force);
}

int YPosixConfinedFolder::MakeDirectories(const char* name, uint32_t mode)
{
    if (m_fd < 0)
        return EBADF;
    std::vector<std::string> parts;
    if (!SplitName(name, parts))
        return EXDEV;
    // For "a/b/c" the parents are the root, "a" and "a/b", each resolved afresh from the root
    // after the step before has made it.
    for (size_t i = 0; i < parts.size(); ++i)
    {
        int parent = OpenBeneath(m_fd, parts, i);
        if (parent < 0)
            return -parent;
        int error = 0;
        // Created with 0700 so that others have no access until the mode is set below. A folder
        // that already exists keeps its mode.
        if (mkdirat(parent, parts[i].c_str(), 0700) == 0)
        {
            // Made here: exactly the asked mode, whatever the umask.
            int made = openat(parent, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (made < 0 || fchmod(made, mode) != 0)
                error = errno;
            if (made >= 0)
                close(made);
        }
        else if (errno != EEXIST)
            error = errno;
        close(parent);
        if (error != 0)
            return error;
    }
    // The whole path must now resolve as a folder beneath the root (a link planted on the way fails).
    int check = OpenBeneath(m_fd, parts, parts.size());
    // EEXIST above is also given for a plain file, and for the last part this is where that shows.
    if (check < 0)
        return -check;
    close(check);
    return 0;
}

// Answers a write descriptor that the caller must close, or a negative errno, unlike the other
// methods, which answer a positive errno. An existing name, even a link, gives EEXIST.
int YPosixConfinedFolder::CreateFile(const char* name)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return parent;
    int fd = openat(parent, last.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int error = errno;
    close(parent);
    return fd < 0 ? -error : fd;
}

int YPosixConfinedFolder::Remove(const char* name)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return -parent;
    struct stat status;
    int error = 0;
    if (fstatat(parent, last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    else if (unlinkat(parent, last.c_str(), S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0)
        error = errno;
    close(parent);
    return error;
}

int YPosixConfinedFolder::RemoveTree(const char* name)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return -parent;
    int error = RemoveTreeAt(parent, last.c_str());
    close(parent);
    return error;
}

namespace
{
// renameat2 between two names beneath the root with the given flags; 0 or errno.
int RenameBeneath(int root, const char* from, const char* to, unsigned flags)
{
    std::string fromLast;
    std::string toLast;
    int fromParent = OpenParent(root, from, fromLast);
    if (fromParent < 0)
        return -fromParent;
    int toParent = OpenParent(root, to, toLast);
    if (toParent < 0)
    {
        // The first parent is already open and would leak without this.
        close(fromParent);
        return -toParent;
    }
    int error = 0;
    if (syscall(SYS_renameat2, fromParent, fromLast.c_str(), toParent, toLast.c_str(), flags) != 0)
        error = errno;
    close(fromParent);
    close(toParent);
    return error;
}
} // namespace

int YPosixConfinedFolder::Rename(const char* from, const char* to)
{
    // An existing target gives EEXIST and both names stay as they were.
    return RenameBeneath(m_fd, from, to, RENAME_NOREPLACE);
}

int YPosixConfinedFolder::Replace(const char* from, const char* to)
{
    // Without flags an existing target is replaced in one step, so a reader finds either the old
    // or the new entry.
    return RenameBeneath(m_fd, from, to, 0);
}

int YPosixConfinedFolder::Exchange(const char* first, const char* second)
{
    // Both names must exist; they swap in one step.
    return RenameBeneath(m_fd, first, second, RENAME_EXCHANGE);
}

int YPosixConfinedFolder::CreateLink(const char* target, const char* name)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return -parent;
    // Only the link's own name is resolved beneath the root; the target is stored as the text
    // given and need not exist.
    int error = symlinkat(target, parent, last.c_str()) == 0 ? 0 : errno;
    close(parent);
    return error;
}

int YPosixConfinedFolder::SetMode(const char* name, uint32_t mode)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return -parent;
    // Opened without following: a link at the name gives ELOOP and nothing changes.
    int fd = openat(parent, last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    close(parent);
    if (fd < 0)
        return error;
    // fchmod needs a real descriptor, as one opened with O_PATH is refused; O_NONBLOCK above keeps
    // the open from waiting on a FIFO.
    error = fchmod(fd, mode) == 0 ? 0 : errno;
    close(fd);
    return error;
}

int YPosixConfinedFolder::SetOwner(const char* name, uint32_t uid, uint32_t gid)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return -parent;
    // Acts on a link itself, not on its target. An id of uint32_t(-1) leaves that owner or group
    // unchanged.
    int error = fchownat(parent, last.c_str(), uid, gid, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    close(parent);
    return error;
}

int YPosixConfinedFolder::Touch(const char* name)
{
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    if (parent < 0)
        return -parent;
    // A null time array sets both access and modification time to now; a missing name is an error
    // and is not created.
    int error = utimensat(parent, last.c_str(), nullptr, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    close(parent);
    return error;
}

int YPosixConfinedFolder::GetKind(const char* name, bool& exists, bool& isDirectory)
{
    exists = false;
    isDirectory = false;
    std::string last;
    int parent = OpenParent(m_fd, name, last);
    // A missing folder on the way means the name does not exist, which is an answer and not an
    // error.
    if (parent < 0)
        return parent == -ENOENT ? 0 : -parent;
    struct stat status;
    int error = 0;
    if (fstatat(parent, last.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
    {
        exists = true;
        // A link to a folder reports exists but not isDirectory, because the link itself is
        // examined.
        isDirectory = S_ISDIR(status.st_mode);
    }
    else if (errno != ENOENT)
        error = errno;
    close(parent);
    return error;
}
