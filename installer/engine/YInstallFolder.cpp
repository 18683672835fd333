// YInstallFolder: one destination folder of an installation; every change stays beneath it.
#include "installer/engine/YInstallFolder.h"

#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "installer/app/YAdminRelaunch.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YFileStream.h"
#include "text/strings/YStringFormatter.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace
{
// Callers keep the returned buffer in a local variable, because the pointer from GetData is used
// by the platform call that follows.
YCHARBuffer Native(const YString& text)
{
    return text.ToUTF8(true);
}

bool IsWithinFolder(const YString& path, const YString& folder)
{
    // A folder of one character or less, such as "/", contains nothing here, so a home of "/"
    // never makes the invoking user the owner. The character after the prefix must be a slash: for
    // the folder "/home/u1" (n = 8), "/home/u12/x" has '2' at index 8 and is refused, while
    // "/home/u1/x" and "/home/u1" itself pass.
    int n = folder.GetLength();
    return n > 1 && path.GetLength() >= n && path.Left(n) == folder &&
           (path.GetLength() == n || path[n] == u'/');
}

// How installed files are made, for the file stream's messages.
constexpr int32_t kCreateMode = YFileStream::ModeWrite | YFileStream::ModeCreate;

// The production policy, and the one folders take when they are made.
YInstallOwnership g_productionOwnership;
// Never null: SetOwnership puts the production policy in place of a null argument, so the
// constructor can call through it unchecked.
YInstallOwnership* g_ownership = &g_productionOwnership;
} // namespace

bool YInstallOwnership::GetInvokingUser(uint32_t& uid, uint32_t& gid, YString& home)
{
    if (!YGetInvokingUserId(uid) || !YPosixGetUserGroup(uid, gid))
        return false;
    // Without a home there is nothing to compare the folder with, so an empty one counts as no
    // invoking user. The ids may already be written by then; they mean something only when the
    // result is true.
    home = YString::FromUTF8(YPosixGetUserHome(uid).c_str());
    return !home.IsEmpty();
}

int YInstallOwnership::GiveEntry(const YString& path, uint32_t uid, uint32_t gid)
{
    YCHARBuffer bytes = path.ToUTF8(true);
    return YPosixGiveRootEntryToUser(bytes.GetData(), uid, gid);
}

// The production form needs just the descriptor; the path is there for policies that override this
// method.
int YInstallOwnership::GiveCreatedFile(int fd, const YString&, uint32_t uid, uint32_t gid)
{
    return YPosixSetHandleOwner(fd, uid, gid);
}

YInstallOwnership* YInstallFolder::SetOwnership(YInstallOwnership* ownership)
{
    YInstallOwnership* previous = g_ownership;
    g_ownership = ownership ? ownership : &g_productionOwnership;
    // The production policy is reported as null, so passing the returned value back to
    // SetOwnership restores the earlier state in either case.
    return previous == &g_productionOwnership ? nullptr : previous;
}

// The policy pointer is copied and the owner is decided once, here. A later SetOwnership does not
// reach this object, and the policy must outlive it.
YInstallFolder::YInstallFolder(const YString& folder)
    : m_path(YFile::GetAbsolutePath(folder))
    , m_ownership(g_ownership)
{
    uint32_t uid = 0;
    uint32_t gid = 0;
    YString home;
    // The home goes through GetAbsolutePath as m_path did, because the test compares plain text.
    // If it fails, m_hasOwner stays false and the methods below skip every change of owner.
    if (m_ownership->GetInvokingUser(uid, gid, home) && IsWithinFolder(m_path, YFile::GetAbsolutePath(home)))
    {
        m_hasOwner = true;
        m_uid = uid;
        m_gid = gid;
    }
}

YString YInstallFolder::GetFullPath(const YString& name) const
{
    YString path = m_path;
    // For the root folder the slash is already there: "/" and "a" give "/a", "/opt" and "a" give
    // "/opt/a".
    if (path.GetLength() > 1)
        path += u'/';
    path += name;
    return path;
}

bool YInstallFolder::IsConfinedName(const YString& name)
{
    YString text = name;
    text.Replace(u'\\', YString("/"));
    YCHARBuffer bytes = Native(text);
    return YPosixConfinedFolder::IsConfinedName(bytes.GetData());
}

void YInstallFolder::ThrowLeaves(const YString& fullPath)
{
    YString message = YStringFormatter(YTranslate("The path \"{0}\" leaves its installation folder."))
                          .AppendString(fullPath)
                          .GetResult();
    throw YPathLeavesFolderException(YString(), message, YException::CodeGeneral);
}

// Returns the name with '/' as its separator, and callers must go on with this form: the platform
// calls and the split in GiveToOwner both rely on it. The message shows the name as it was given.
YString YInstallFolder::CheckedName(const YString& name) const
{
    YString text = name;
    text.Replace(u'\\', YString("/"));
    YCHARBuffer bytes = Native(text);
    if (!YPosixConfinedFolder::IsConfinedName(bytes.GetData()))
        ThrowLeaves(GetFullPath(name));
    return text;
}

bool YInstallFolder::OpenFolder()
{
    // A failed attempt is not remembered, so a folder that is missing at first can be made by
    // CreateSelf and opened by the next call.
    if (m_folder.IsOpen())
        return true;
    YCHARBuffer bytes = Native(m_path);
    return m_folder.Open(bytes.GetData()) == 0;
}

void YInstallFolder::GiveToOwner(const YString& name)
{
    if (!m_hasOwner)
        return;
    // Every part of the name that the administrator owns now was made by this run.
    YStringList parts;
    name.Split(u'/', parts);
    YString prefix;
    for (int i = 0; i < parts.GetCount(); ++i)
    {
        // "a/b/c" is handled as "a", "a/b" and "a/b/c", so parents made on the way to the entry
        // change hands too. The result of GiveEntry is not checked: a failed change of owner does
        // not stop the installation.
        prefix = i == 0 ? parts[i] : prefix + YString("/") + parts[i];
        m_ownership->GiveEntry(GetFullPath(prefix), m_uid, m_gid);
    }
}

void YInstallFolder::CreateSelf()
{
    // The missing folders along the path, found before they are made.
    YStringList missing;
    // This must run before CreatePath, after which nothing would be missing. It collects the
    // deepest folder first: with "/srv" present, "/srv/a/b" gives "/srv/a/b", then "/srv/a". The
    // loop below walks backwards to treat parents first, and folders that existed before keep
    // their mode and owner.
    for (YString path = m_path; path.GetLength() > 1 && !YFile::PathExists(path);
         path = YFile::GetParentPath(path))
        missing.Add(path);
    YFile::CreatePath(m_path);
    for (int i = missing.GetCount() - 1; i >= 0; --i)
    {
        YCHARBuffer bytes = Native(missing[i]);
        YPosixSetPermissions(bytes.GetData(), kFolderMode);
        if (m_hasOwner)
            m_ownership->GiveEntry(missing[i], m_uid, m_gid);
    }
}

void YInstallFolder::MakeDirectories(const YString& name)
{
    YString checked = CheckedName(name);
    // The destination folder itself is not made here, so CreateSelf has to come first when it may
    // be missing.
    if (!OpenFolder())
        YThrowFormatted("Could not create path \"{0}\".", YException::CodeGeneral, GetFullPath(name));
    YCHARBuffer bytes = Native(checked);
    int error = m_folder.MakeDirectories(bytes.GetData(), kFolderMode);
    if (error == EXDEV)
        ThrowLeaves(GetFullPath(name));
    if (error != 0)
        YThrowFormatted("Could not create path \"{0}\".", YException::CodeGeneral, GetFullPath(name));
    GiveToOwner(checked);
}

bool YInstallFolder::Exists(const YString& name, bool* isDirectory)
{
    YString checked = CheckedName(name);
    bool exists = false;
    bool directory = false;
    // A destination folder that does not exist holds nothing: both answers stay false and no
    // exception is thrown.
    if (OpenFolder())
    {
        YCHARBuffer bytes = Native(checked);
        if (m_folder.GetKind(bytes.GetData(), exists, directory) == EXDEV)
            ThrowLeaves(GetFullPath(name));
    }
    if (isDirectory)
        *isDirectory = directory;
    return exists;
}

int YInstallFolder::CreateFile(const YString& name)
{
    YString checked = CheckedName(name);
    // Stands as the result when the folder cannot be opened. The platform call returns a
    // descriptor or a negated errno value, hence the minus signs in the tests below.
    int fd = -ENOENT;
    if (OpenFolder())
    {
        YCHARBuffer bytes = Native(checked);
        fd = m_folder.CreateFile(bytes.GetData());
    }
    if (fd == -EXDEV)
        ThrowLeaves(GetFullPath(name));
    if (fd == -EEXIST)
    {
        // Something at the name already: a folder says so, anything else is the general refusal.
        bool isDirectory = false;
        Exists(checked, &isDirectory);
        YFileStream::ThrowOpenFailure(GetFullPath(name), kCreateMode, isDirectory ? EISDIR : 0);
    }
    if (fd < 0)
        YFileStream::ThrowOpenFailure(GetFullPath(name), kCreateMode, -fd);
    if (m_hasOwner)
        m_ownership->GiveCreatedFile(fd, GetFullPath(checked), m_uid, m_gid);
    return fd;
}

void YInstallFolder::CloseFile(int fd)
{
    if (fd >= 0)
        YPosixCloseHandle(fd);
}

void YInstallFolder::WriteWholeFile(const YString& name, const void* bytes, int64_t count)
{
    YInstallFileWriter file(*this, name);
    // If Write or Commit throws, the writer's destructor clears up the temporary. With no bytes
    // written the result is an empty file with mode 0644.
    file.Write(bytes, count);
    file.Commit();
}

// Works in three steps: build the copy under a temporary name, swap it with what the name holds,
// then remove the old content. Until the swap the name is untouched, so a failure while copying
// costs only the temporary tree.
void YInstallFolder::CopyTreeOver(const YString& source, const YString& name, const YStringList& leaveOut)
{
    const YString checked = CheckedName(name);
    bool isDirectory = false;
    const YString target = GetFullPath(checked);
    YCHARBuffer nativeTarget = Native(target);
    // A file in the way is not taken for the tree (a link is replaced itself, never followed).
    if (Exists(checked, &isDirectory) && !isDirectory && !YPosixIsSymbolicLink(nativeTarget.GetData()))
        YThrowFormatted("Could not create path \"{0}\".", YException::CodeGeneral, target);
    // The new tree is made whole under a temporary name beside the old one.
    YString temporary;
    {
        YCHARBuffer bytes = Native(checked);
        char buffer[4096];
        if (!YPosixMakeSiblingTemporaryName(bytes.GetData(), buffer, int32_t(sizeof buffer)))
            YFileStream::ThrowOpenFailure(GetFullPath(name), kCreateMode, ENAMETOOLONG);
        temporary = YString::FromUTF8(buffer);
    }
    try
    {
        // Also makes missing parents of the name and throws if the destination folder cannot be
        // opened, so the direct m_folder calls further down work on an open folder.
        MakeDirectories(temporary);
        YString base = source;
        YStringList entries;
        YFile::GetFileList(true, true, base, source, true, entries);
        // One block of 1 MiB serves all files, so memory use does not grow with file size.
        std::vector<uint8_t> block(1 << 20);
        for (int i = 0; i < entries.GetCount(); ++i)
        {
            const YString& relative = entries[i];
            bool left = false;
            // The whole relative path has to match, not a prefix: an entry "docs" in leaveOut does
            // not match "docs/a.txt".
            for (int j = 0; j < leaveOut.GetCount() && !left; ++j)
                left = YString::CompareNoCase(relative, leaveOut[j]) == 0;
            if (left)
                continue;
            const YString from = YFile::CombinePath(source, relative);
            const YString to = temporary + YString("/") + relative;
            if (YFile::IsDirectory(from))
            {
                MakeDirectories(to);
                continue;
            }
            YFileStream in(from, YFileStream::ModeRead);
            YInstallFileWriter out(*this, to);
            YCHARBuffer native = from.ToUTF8(true);
            YPosixFileStatus status;
            // One execute bit for anybody is enough: 0750 & 0111 is 0110, so the copy gets 0755,
            // while 0640 gives 0644. A source whose status cannot be read gets 0644. Setting the
            // mode here overrides the choice by first bytes.
            out.SetMode(YPosixGetStatus(native.GetData(), status) == 0 && (status.Permissions & 0111) != 0
                            ? 0755
                            : 0644);
            for (int32_t got; (got = in.Read(block.data(), int32_t(block.size()))) > 0;)
                out.Write(block.data(), got);
            in.Close();
            // Each file needs its own Commit, since the writer's destructor would otherwise remove
            // it at the end of this pass.
            out.Commit();
        }
        // One step swaps the trees; where the file system cannot swap, the old tree goes first.
        YCHARBuffer from = Native(temporary);
        YCHARBuffer to = Native(checked);
        bool exists = false;
        // Asked again because copying takes time and the answer from the start may be out of date.
        // It chooses between exchanging two entries and a plain rename.
        m_folder.GetKind(to.GetData(), exists, isDirectory);
        int error = exists ? m_folder.Exchange(from.GetData(), to.GetData())
                           : m_folder.Rename(from.GetData(), to.GetData());
        if (exists && error == 0)
        {
            // After the exchange the temporary name holds the old content. The new tree is already
            // in place, so a failure to remove the old one is not reported.
            m_folder.RemoveTree(from.GetData());
            return;
        }
        // Only EINVAL leads to the two-step replacement. Any other exchange error goes on to the
        // throws below with the old content still at the name.
        if (exists && error == EINVAL)
        {
            m_folder.RemoveTree(to.GetData());
            error = m_folder.Rename(from.GetData(), to.GetData());
        }
        if (error == EXDEV)
            ThrowLeaves(GetFullPath(name));
        if (error != 0)
            YThrowFormatted("Could not rename file \"{0}\" to \"{1}\" (code {2}).", YException::CodeGeneral,
                            GetFullPath(temporary), GetFullPath(name), int32_t(error));
    }
    catch (...)
    {
        // Reached from every failure since the temporary tree was begun. The result of the removal
        // is ignored so that the caller gets the original exception.
        YCHARBuffer bytes = Native(temporary);
        m_folder.RemoveTree(bytes.GetData());
        throw;
    }
}

// Shared path of the operations on one name: check, open, convert, run. Callers see EXDEV only as
// an exception, so a nonzero result is an ordinary failure that they word themselves.
template <typename TOperation>
int YInstallFolder::Apply(const YString& name, TOperation operation)
{
    YString checked = CheckedName(name);
    int error = ENOENT;
    if (OpenFolder())
    {
        YCHARBuffer bytes = Native(checked);
        error = operation(bytes.GetData());
    }
    if (error == EXDEV)
        ThrowLeaves(GetFullPath(name));
    return error;
}

void YInstallFolder::DeleteFile(const YString& name)
{
    if (Apply(name, [this](const char* native) { return m_folder.Remove(native); }) != 0)
        YThrowFormatted("Could not delete file \"{0}\".", YException::CodeGeneral, GetFullPath(name));
}

void YInstallFolder::RemoveDirectory(const YString& name)
{
    // The same platform call as in DeleteFile; only the message differs.
    if (Apply(name, [this](const char* native) { return m_folder.Remove(native); }) != 0)
        YThrowFormatted("Could not remove directory \"{0}\".", YException::CodeGeneral, GetFullPath(name));
}

// Takes an absolute path and works without an opened folder, so CheckedName plays no part here.
bool YInstallFolder::RemoveFolderIfEmpty(const YString& path)
{
    YCHARBuffer bytes = Native(path);
    // A plain file of that name is no folder of the installation: it stays.
    if (!YPosixIsSymbolicLink(bytes.GetData()) && YFile::PathExists(path) && !YFile::IsDirectory(path))
        return false;
    const int error = YPosixRemove(bytes.GetData());
    if (error == 0)
        return true;
    // POSIX lets a system report a folder that still has entries as either ENOTEMPTY or EEXIST, so
    // both mean the same here.
    if (error == ENOENT || error == ENOTEMPTY || error == EEXIST)
        return false;
    YThrowFormatted("Could not remove directory \"{0}\".", YException::CodeGeneral, path);
}

void YInstallFolder::RemoveTree(const YString& name)
{
    if (Apply(name, [this](const char* native) { return m_folder.RemoveTree(native); }) != 0)
        YThrowFormatted("Could not delete file \"{0}\".", YException::CodeGeneral, GetFullPath(name));
}

void YInstallFolder::Rename(const YString& from, const YString& to)
{
    // Both names are checked before the folder is touched, so a refused second name leaves the
    // first entry where it was.
    YString checkedFrom = CheckedName(from);
    YString checkedTo = CheckedName(to);
    int error = ENOENT;
    if (OpenFolder())
    {
        YCHARBuffer fromBytes = Native(checkedFrom);
        YCHARBuffer toBytes = Native(checkedTo);
        error = m_folder.Rename(fromBytes.GetData(), toBytes.GetData());
    }
    if (error == EXDEV)
        ThrowLeaves(GetFullPath(to));
    if (error != 0)
        YThrowFormatted("Could not rename file \"{0}\" to \"{1}\" (code {2}).", YException::CodeGeneral,
                        GetFullPath(from), GetFullPath(to), int32_t(error));
}

void YInstallFolder::CreateLink(const YString& target, const YString& name)
{
    // The target is only converted, not checked or given other slashes: it is the link's content
    // and may point outside the folder. Only the link's own name is confined.
    YCHARBuffer targetBytes = Native(target);
    if (Apply(name, [&](const char* native) { return m_folder.CreateLink(targetBytes.GetData(), native); }) !=
        0)
        YThrowFormatted("Could not create file link at \"{0}\" to \"{1}\".", YException::CodeGeneral,
                        GetFullPath(name), target);
    GiveToOwner(CheckedName(name));
}

bool YInstallFolder::Touch(const YString& name)
{
    // Only ordinary failures, a missing folder among them, become false; a name that leaves the
    // folder still throws.
    return Apply(name, [this](const char* native) { return m_folder.Touch(native); }) == 0;
}

uint32_t YInstallFolder::FileModeFor(const uint8_t* firstBytes, int64_t count)
{
    // The literal is split because 'E' is a hexadecimal digit and would otherwise be read as part
    // of the \x7F escape. The count is tested first so that bytes beyond a short file's content
    // are not compared.
    if (count >= 4 && std::memcmp(firstBytes,
                                  "\x7F"
                                  "ELF",
                                  4) == 0)
        return 0755;
    if (count >= 2 && firstBytes[0] == '#' && firstBytes[1] == '!')
        return 0755;
    return 0644;
}

YInstallFileWriter::YInstallFileWriter(YInstallFolder& folder, const YString& name)
    : m_folder(folder)
    , m_name(folder.CheckedName(name))
{
    YCHARBuffer native = Native(m_name);
    // Looking now reports a refusal before the caller has produced any data. If the folder cannot
    // be opened, the loop below ends with ENOENT.
    if (m_folder.OpenFolder())
    {
        // What is at the name now: a folder refuses, and so does a name the system cannot take.
        bool exists = false;
        bool isDirectory = false;
        const int error = m_folder.m_folder.GetKind(native.GetData(), exists, isDirectory);
        if (error == EXDEV)
            YInstallFolder::ThrowLeaves(m_folder.GetFullPath(m_name));
        if (error != 0)
            YFileStream::ThrowOpenFailure(m_folder.GetFullPath(m_name), kCreateMode, error);
        if (exists && isDirectory)
            YFileStream::ThrowOpenFailure(m_folder.GetFullPath(m_name), kCreateMode, EISDIR);
    }
    int fd = -ENOENT;
    char temporary[4096];
    // Only a clash with an existing temporary name is worth another try with a new one; success or
    // any other error ends the loop at once.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        if (!YPosixMakeSiblingTemporaryName(native.GetData(), temporary, int32_t(sizeof temporary)))
        {
            fd = -ENAMETOOLONG;
            break;
        }
        fd = m_folder.OpenFolder() ? m_folder.m_folder.CreateFile(temporary) : -ENOENT;
        if (fd != -EEXIST)
            break;
    }
    if (fd == -EXDEV)
        YInstallFolder::ThrowLeaves(m_folder.GetFullPath(m_name));
    if (fd < 0)
        YFileStream::ThrowOpenFailure(m_folder.GetFullPath(m_name), kCreateMode, -fd);
    // Set only after all refusals: a constructor that throws runs no destructor, and up to here
    // there is no file to remove.
    m_fd = fd;
    m_temporary = YString::FromUTF8(temporary);
    // The owner is set through the descriptor and stays with the file through the later rename.
    // The path handed over is the final name, not the temporary one.
    if (m_folder.m_hasOwner)
        m_folder.m_ownership->GiveCreatedFile(fd, m_folder.GetFullPath(m_name), m_folder.m_uid,
                                              m_folder.m_gid);
}

YInstallFileWriter::~YInstallFileWriter()
{
    Discard();
}

void YInstallFileWriter::Write(const void* bytes, int64_t count)
{
    // After a commit, a discard or an earlier failure the descriptor is -1, so further writes
    // throw instead of going anywhere.
    if (m_fd < 0 || count < 0)
        Fail(EBADF, true);
    if (count == 0)
        return;
    // A short write counts as a failure. The offset comes from m_written: after 100 bytes, the
    // next block goes to offset 100.
    if (YPosixWriteAt(m_fd, bytes, count, m_written) != count)
        Fail(ENOSPC, true);
    // The first four bytes are gathered across calls, so small writes do not spoil the mode
    // choice: "#" followed by "!/bin/sh" leaves "#!/b" in m_first and gives 0755.
    for (int64_t i = 0; i < count && m_firstCount < 4; ++i)
        m_first[m_firstCount++] = static_cast<const uint8_t*>(bytes)[i];
    m_written += count;
}

void YInstallFileWriter::Commit()
{
    if (m_fd < 0)
        Fail(EBADF, true);
    // -1 means that SetMode was not called.
    const uint32_t mode = m_mode >= 0 ? uint32_t(m_mode) : YInstallFolder::FileModeFor(m_first, m_firstCount);
    // The file is whole, has its mode and is on the disk before the name shows it.
    if (YPosixSetHandlePermissions(m_fd, mode) != 0 || YPosixSyncHandle(m_fd) != 0)
        Fail(EIO, true);
    const int fd = m_fd;
    // Cleared before closing, because Fail calls Discard, which would otherwise close the same
    // descriptor number a second time.
    m_fd = -1;
    if (YPosixCloseHandle(fd) != 0)
        Fail(EIO, true);
    YCHARBuffer from = Native(m_temporary);
    YCHARBuffer to = Native(m_name);
    const int error = m_folder.m_folder.Replace(from.GetData(), to.GetData());
    if (error != 0)
        Fail(error, false);
    // Set only once the rename has succeeded; until then Discard must still remove the temporary.
    m_committed = true;
}

void YInstallFileWriter::Discard() noexcept
{
    if (m_fd >= 0)
    {
        YPosixCloseHandle(m_fd);
        m_fd = -1;
    }
    // Clearing the name at the end makes a second call harmless, as when the destructor runs after
    // Fail has already discarded.
    if (!m_committed && !m_temporary.IsEmpty())
    {
        YCHARBuffer bytes = Native(m_temporary);
        m_folder.m_folder.Remove(bytes.GetData());
    }
    m_temporary.Clear();
}

void YInstallFileWriter::Fail(int error, bool writing)
{
    // Cleaning up comes first because every path below throws. With writing true the error value
    // is not used, as the message is the same for all such failures.
    Discard();
    const YString path = m_folder.GetFullPath(m_name);
    if (writing)
        YThrowFormatted("Error writing to file \"{0}\". Probably disk full.", YException::CodeStreamData,
                        path);
    if (error == EXDEV)
        YInstallFolder::ThrowLeaves(path);
    // A folder took the name meanwhile.
    YFileStream::ThrowOpenFailure(path, kCreateMode, error == ENOTEMPTY || error == EEXIST ? EISDIR : error);
}
