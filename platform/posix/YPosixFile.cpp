// POSIX file-system calls under YFile and the file streams.
#include "platform/posix/YPosixFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace
{
// Wraps Linux file-system calls so that failures come back as values: a plain status is 0 or an
// errno value, while a call whose success value is a descriptor or a count gives minus errno
// instead. Descriptors from the open and lock functions serve the positioned read and write, size,
// truncate and sync calls and end in YPosixCloseHandle. The no-replace rename borrows a sibling
// temporary name when both of its names reach one entry. The only state the functions share is the
// atomic counter behind those temporary names.
int ErrnoOr(int fallback)
{
    // The fallback keeps a failure from being returned as 0, which callers read as success.
    return errno != 0 ? errno : fallback;
}

// Random letters and digits for temporary names; a process-wide counter keeps two names made in the
// same instant apart even when the random source repeats.
void FillRandomName(char* out, int count)
{
    // The 26 letters and 10 digits make up the 36 of the modulus below; the two must change
    // together.
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint64_t> counter{0};
    std::random_device device;
    uint64_t seed = (uint64_t(device()) << 32) ^ device();
    seed ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // The step is odd, so the counter passes through all 2^64 values before one repeats; the
    // process id separates processes whose other inputs agree.
    seed ^= counter.fetch_add(0x9E3779B97F4A7C15ull) + uint64_t(getpid());
    std::mt19937_64 generator(seed);
    // Writes exactly count characters and no terminator; the caller places whatever follows.
    for (int i = 0; i < count; ++i)
        out[i] = digits[generator() % 36];
}
} // namespace

int YPosixGetStatus(const char* path, YPosixFileStatus& status)
{
    struct statx sx;
    if (statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return ErrnoOr(ENOENT);
    status.IsDirectory = S_ISDIR(sx.stx_mode);
    status.IsRegular = S_ISREG(sx.stx_mode);
    status.Size = int64_t(sx.stx_size);
    // The mask drops the file-type bits: a mode of 0100644 leaves 0644.
    status.Permissions = sx.stx_mode & 07777;
    status.ModifyTime = sx.stx_mtime.tv_sec;
    status.AccessTime = sx.stx_atime.tv_sec;
    // Asking for the birth time does not guarantee it; the returned mask tells whether the field
    // was filled in.
    status.BirthTime =
        (sx.stx_mask & STATX_BTIME) ? int64_t(sx.stx_btime.tv_sec) : int64_t(sx.stx_ctime.tv_sec);
    // Major number in the upper half, minor in the lower: device 8:1 becomes 0x800000001.
    status.Device = (uint64_t(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    status.Inode = sx.stx_ino;
    return 0;
}

bool YPosixIsSymbolicLink(const char* path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

int YPosixCreateSymbolicLink(const char* target, const char* path)
{
    return symlink(target, path) == 0 ? 0 : errno;
}

int YPosixSetHandlePermissions(int fd, uint32_t mode)
{
    return fchmod(fd, mode_t(mode)) == 0 ? 0 : errno;
}

int YPosixSetHandleOwner(int fd, uint32_t uid, uint32_t gid)
{
    return fchown(fd, uid_t(uid), gid_t(gid)) == 0 ? 0 : errno;
}

int YPosixGiveRootEntryToUser(const char* path, uint32_t uid, uint32_t gid)
{
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno;
    // Somebody else's entry counts as success, so a repeated call after a change to a nonzero user
    // does nothing.
    if (st.st_uid != 0)
        return 0;
    return lchown(path, uid_t(uid), gid_t(gid)) == 0 ? 0 : errno;
}

bool YPosixIsPrivateRegularFile(const char* path, uint32_t uid)
{
    struct stat st;
    // 022 covers the group and other write bits: 0644 passes, 0664 leaves 020 and fails.
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == uid_t(uid) && (st.st_mode & 022) == 0;
}

uint32_t YPosixGetUmask()
{
    // Linux reports the mask in the process status; reading it there leaves the mask alone, which
    // matters because another thread may be creating files at the same time.
    if (FILE* f = std::fopen("/proc/self/status", "re"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, f))
        {
            if (std::strncmp(line, "Umask:", 6) == 0)
            {
                std::fclose(f);
                // The value is octal text after white space, which strtoul skips: "0022" gives
                // 022, which is 18.
                return uint32_t(std::strtoul(line + 6, nullptr, 8)) & 0777;
            }
        }
        std::fclose(f);
    }
    // Reached when the status file cannot be opened or has no such line. umask reports the old
    // mask only by setting a new one, so the second call puts it back.
    mode_t old = umask(022);
    umask(old);
    return old & 0777;
}

int YPosixMakeDirectory(const char* path)
{
    return mkdir(path, 0777) == 0 ? 0 : ErrnoOr(EIO);
}

int YPosixSetPermissions(const char* path, uint32_t mode)
{
    return chmod(path, mode & 07777) == 0 ? 0 : ErrnoOr(EIO);
}

int YPosixRemove(const char* path)
{
    return std::remove(path) == 0 ? 0 : ErrnoOr(EIO);
}

int YPosixRenameReplace(const char* from, const char* to)
{
    return std::rename(from, to) == 0 ? 0 : ErrnoOr(EIO);
}

int YPosixRenameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    int error = ErrnoOr(EIO);
    if (error == EINVAL)
    {
        // The file system cannot rename without replacing; check first (a small window remains).
        struct stat st;
        if (lstat(to, &st) == 0)
            return EEXIST;
        return YPosixRenameReplace(from, to);
    }
    if (error != EEXIST)
        return error;
    struct stat a, b;
    // EEXIST stands unless both names have the same device and inode; only then can the target be
    // the source itself.
    if (lstat(from, &a) != 0 || lstat(to, &b) != 0 || a.st_dev != b.st_dev || a.st_ino != b.st_ino)
        return EEXIST;
    // Both names reach one entry: either a case-insensitive file system (a change of spelling) or two
    // hard links. Move the entry aside; if the target name is then free, it was the same entry.
    char side[4096];
    if (!YPosixMakeSiblingTemporaryName(from, side, sizeof side))
        return ENAMETOOLONG;
    // Without replacing here too, so a clash of the temporary name cannot destroy another file.
    if (renameat2(AT_FDCWD, from, AT_FDCWD, side, RENAME_NOREPLACE) != 0)
        return ErrnoOr(EIO);
    // Renaming "a.txt" to "A.txt" where case is ignored: once the entry is aside, "A.txt" is gone
    // too and the rename can finish. With two hard links the target is still there, so the source
    // gets its name back.
    if (lstat(to, &b) == 0)
    {
        std::rename(side, from);
        return EEXIST;
    }
    if (std::rename(side, to) != 0)
    {
        // Saved before the rollback, whose own rename may overwrite errno.
        error = ErrnoOr(EIO);
        std::rename(side, from);
        return error;
    }
    return 0;
}

int YPosixTruncatePath(const char* path, int64_t length)
{
    return truncate(path, off_t(length)) == 0 ? 0 : ErrnoOr(EIO);
}

bool YPosixResolvePath(const char* path, char* buffer, int32_t size)
{
    // With a null buffer realpath allocates the result, which must be freed whether or not it
    // fits.
    char* resolved = realpath(path, nullptr);
    if (!resolved)
        return false;
    size_t n = std::strlen(resolved);
    // Strictly less leaves room for the terminator: 10 bytes of path need a size of 11.
    bool fits = int64_t(n) < size;
    if (fits)
        std::memcpy(buffer, resolved, n + 1);
    std::free(resolved);
    return fits;
}

bool YPosixGetCurrentDirectory(char* buffer, int32_t size)
{
    return getcwd(buffer, size_t(size)) != nullptr;
}

int YPosixOpenFile(const char* path, uint32_t flags)
{
    // Reading is the default: without the write flag the file is opened read-only, even when it is
    // being created.
    int access = O_RDONLY;
    if (flags & YPosixOpenWrite)
        access = (flags & YPosixOpenRead) ? O_RDWR : O_WRONLY;
    // Non-blocking open keeps a FIFO or device name from hanging the caller; they are refused below.
    int oflags = access | O_CLOEXEC | O_NONBLOCK;
    if (flags & YPosixOpenCreateNew)
        oflags |= O_CREAT | O_EXCL;
    int fd;
    do
        fd = open(path, oflags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -ErrnoOr(EIO);
    // The check asks the descriptor, not the path, so it describes the very file that was opened.
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0)
        error = ErrnoOr(EIO);
    else if (!S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (error != 0)
    {
        close(fd);
        return -error;
    }
    // Non-blocking mode served only the open; the other status flags are kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int64_t YPosixReadAt(int fd, void* buffer, int64_t count, int64_t offset)
{
    int64_t done = 0;
    while (done < count)
    {
        // pread takes its own offset and leaves the descriptor's position alone. It may return
        // less than asked, so the loop continues from what is done.
        ssize_t n = pread(fd, static_cast<char*>(buffer) + done, size_t(count - done), off_t(offset + done));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // An error discards the count of bytes already read, whereas YPosixWriteAt reports a
            // partial count.
            return -ErrnoOr(EIO);
        }
        // End of file: asking for 100 bytes at offset 950 of a 1000-byte file returns 50.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t YPosixWriteAt(int fd, const void* bytes, int64_t count, int64_t offset)
{
    int64_t done = 0;
    while (done < count)
    {
        ssize_t n =
            pwrite(fd, static_cast<const char*>(bytes) + done, size_t(count - done), off_t(offset + done));
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return done > 0 ? done : -ErrnoOr(EIO);
        }
        // Stops when no progress is made, which would otherwise loop forever.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t YPosixGetHandleSize(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return -ErrnoOr(EIO);
    return int64_t(st.st_size);
}

int YPosixTruncateHandle(int fd, int64_t length)
{
    return ftruncate(fd, off_t(length)) == 0 ? 0 : ErrnoOr(EIO);
}

int YPosixSyncHandle(int fd)
{
    return fsync(fd) == 0 ? 0 : ErrnoOr(EIO);
}

int YPosixCloseHandle(int fd)
{
    // Not repeated on EINTR: Linux has already released the descriptor, and its number may belong
    // to a newly opened file.
    return close(fd) == 0 ? 0 : ErrnoOr(EIO);
}

bool YPosixMakeSiblingTemporaryName(const char* target, char* buffer, int32_t size)
{
    const char* slash = std::strrchr(target, '/');
    // The slash is included: "/data/a.bin" gives 6, and a bare name gives 0, meaning the current
    // folder.
    size_t folder = slash ? size_t(slash - target + 1) : 0;
    const size_t tail = 4 + 12 + 4; // ".yq-" + random + ".tmp"
    // One more byte for the terminator: "/data/a.bin" needs 6 + 20 + 1 = 27.
    if (folder + tail + 1 > size_t(size))
        return false;
    std::memcpy(buffer, target, folder);
    char* p = buffer + folder;
    std::memcpy(p, ".yq-", 4);
    FillRandomName(p + 4, 12);
    // Five bytes, so the terminator is copied along.
    std::memcpy(p + 16, ".tmp", 5);
    return true;
}

// Owns the DIR stream. The descriptor belongs to that stream and closedir closes it, so it must
// not be closed separately.
struct YPosixDirectory
{
    DIR* Handle;
    int Descriptor;
};

YPosixDirectory* YPosixOpenDirectory(const char* path)
{
    DIR* handle = opendir(path);
    if (!handle)
        return nullptr;
    return new YPosixDirectory{handle, dirfd(handle)};
}

bool YPosixReadDirectory(YPosixDirectory* directory, const char*& name, bool& isDirectory)
{
    if (!directory)
        return false;
    for (;;)
    {
        // readdir returns null both at the end and on failure, and sets errno only on failure;
        // clearing it first keeps the two distinguishable.
        errno = 0;
        dirent* entry = readdir(directory->Handle);
        if (!entry)
            return false;
        const char* n = entry->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        name = n;
        if (entry->d_type == DT_DIR)
            isDirectory = true;
        else if (entry->d_type == DT_REG)
            isDirectory = false;
        else if (entry->d_type != DT_UNKNOWN)
            isDirectory = false;
        else
        {
            // File systems without a type in the listing need a status query (of the entry itself).
            struct stat st;
            // Looked up relative to the open folder, so no full path is needed; an entry that
            // cannot be queried counts as a non-folder.
            isDirectory =
                fstatat(directory->Descriptor, n, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        return true;
    }
}

void YPosixCloseDirectory(YPosixDirectory* directory)
{
    if (!directory)
        return;
    closedir(directory->Handle);
    delete directory;
}

int YPosixLockFile(const char* path)
{
    int fd;
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    do
        fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -ErrnoOr(EIO);
    int result;
    // A signal can interrupt the wait for the lock, which is then taken up again.
    do
        result = flock(fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        const int error = ErrnoOr(EIO);
        close(fd);
        return -error;
    }
    return fd;
}
