// YInstallFolder: one destination folder of an installation; every change stays beneath it.
#include "installer/engine/YInstallFolder.h"

#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "installer/app/YAdminRelaunch.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <cerrno>
#include <cstring>

namespace
{
YCHARBuffer Native(const YString& text)
{
    return text.ToUTF8(true);
}

bool IsWithinFolder(const YString& path, const YString& folder)
{
    int n = folder.GetLength();
    return n > 1 && path.GetLength() >= n && path.Left(n) == folder &&
           (path.GetLength() == n || path[n] == u'/');
}

// The production policy, and the one folders take when they are made.
YInstallOwnership g_productionOwnership;
YInstallOwnership* g_ownership = &g_productionOwnership;
} // namespace

bool YInstallOwnership::GetInvokingUser(uint32_t& uid, uint32_t& gid, YString& home)
{
    if (!YGetInvokingUserId(uid) || !YPosixGetUserGroup(uid, gid))
        return false;
    home = YString::FromUTF8(YPosixGetUserHome(uid).c_str());
    return !home.IsEmpty();
}

int YInstallOwnership::GiveEntry(const YString& path, uint32_t uid, uint32_t gid)
{
    YCHARBuffer bytes = path.ToUTF8(true);
    return YPosixGiveRootEntryToUser(bytes.GetData(), uid, gid);
}

int YInstallOwnership::GiveCreatedFile(int fd, const YString&, uint32_t uid, uint32_t gid)
{
    return YPosixSetHandleOwner(fd, uid, gid);
}

YInstallOwnership* YInstallFolder::SetOwnership(YInstallOwnership* ownership)
{
    YInstallOwnership* previous = g_ownership;
    g_ownership = ownership ? ownership : &g_productionOwnership;
    return previous == &g_productionOwnership ? nullptr : previous;
}

YInstallFolder::YInstallFolder(const YString& folder)
    : m_path(YFile::GetAbsolutePath(folder))
    , m_ownership(g_ownership)
{
    uint32_t uid = 0;
    uint32_t gid = 0;
    YString home;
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
        prefix = i == 0 ? parts[i] : prefix + YString("/") + parts[i];
        m_ownership->GiveEntry(GetFullPath(prefix), m_uid, m_gid);
    }
}

void YInstallFolder::CreateSelf()
{
    // The missing folders along the path, found before they are made.
    YStringList missing;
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
    int fd = -ENOENT;
    if (OpenFolder())
    {
        YCHARBuffer bytes = Native(checked);
        fd = m_folder.CreateFile(bytes.GetData());
    }
    if (fd == -EXDEV)
        ThrowLeaves(GetFullPath(name));
    if (fd < 0)
        YThrowFormatted(
            "File \"{0}\" could not be created. Make sure there is no write-protected file already "
            "existing.",
            YException::CodeCannotOpen, GetFullPath(name));
    if (m_hasOwner)
        m_ownership->GiveCreatedFile(fd, GetFullPath(checked), m_uid, m_gid);
    return fd;
}

void YInstallFolder::Write(int fd, const YString& name, const void* bytes, int64_t count, int64_t offset)
{
    if (YPosixWriteAt(fd, bytes, count, offset) != count)
        YThrowFormatted("Error writing to file \"{0}\". Probably disk full.", YException::CodeStreamData,
                        GetFullPath(name));
}

void YInstallFolder::FinishFile(int fd, const uint8_t* firstBytes, int64_t firstCount)
{
    YPosixSetHandlePermissions(fd, FileModeFor(firstBytes, firstCount));
    YPosixCloseHandle(fd);
}

void YInstallFolder::CloseFile(int fd)
{
    if (fd >= 0)
        YPosixCloseHandle(fd);
}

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
    if (Apply(name, [this](const char* native) { return m_folder.Remove(native); }) != 0)
        YThrowFormatted("Could not remove directory \"{0}\".", YException::CodeGeneral, GetFullPath(name));
}

bool YInstallFolder::RemoveFolderIfEmpty(const YString& path)
{
    YCHARBuffer bytes = Native(path);
    // A plain file of that name is no folder of the installation: it stays.
    if (!YPosixIsSymbolicLink(bytes.GetData()) && YFile::PathExists(path) && !YFile::IsDirectory(path))
        return false;
    const int error = YPosixRemove(bytes.GetData());
    if (error == 0)
        return true;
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
    YCHARBuffer targetBytes = Native(target);
    if (Apply(name, [&](const char* native) { return m_folder.CreateLink(targetBytes.GetData(), native); }) !=
        0)
        YThrowFormatted("Could not create file link at \"{0}\" to \"{1}\".", YException::CodeGeneral,
                        GetFullPath(name), target);
    GiveToOwner(CheckedName(name));
}

bool YInstallFolder::Touch(const YString& name)
{
    return Apply(name, [this](const char* native) { return m_folder.Touch(native); }) == 0;
}

uint32_t YInstallFolder::FileModeFor(const uint8_t* firstBytes, int64_t count)
{
    if (count >= 4 && std::memcmp(firstBytes,
                                  "\x7F"
                                  "ELF",
                                  4) == 0)
        return 0755;
    if (count >= 2 && firstBytes[0] == '#' && firstBytes[1] == '!')
        return 0755;
    return 0644;
}
