// YFile: tests, sizes, times, permissions, creating, renaming, copying and deleting files and folders.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixFile.h"
#include "text/locale/YDateTime.h"
#include "text/streams/YFileStream.h"

#include <cerrno>

namespace
{
// The absolute path as the kernel takes it: UTF-8 with a terminating zero.
YCHARBuffer NativePath(const YString& path)
{
    return YFile::GetAbsolutePath(path).ToUTF8(true);
}

// Seconds from 1 January 1904 to 1 January 1970, both UTC.
constexpr int64_t kSeconds1904To1970 = 2082844800;

void FillTime(YDateTime& time, int64_t unixSeconds)
{
    int64_t seconds = unixSeconds + kSeconds1904To1970;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    time.hour = int8_t(rest / 3600);
    time.minute = int8_t((rest / 60) % 60);
    time.second = int8_t(rest % 60);
    time.fraction = 0;
    time.SetDateFromDays(days, 1904);
}
} // namespace

bool YFile::PathExists(const YString& path)
{
    YPosixFileStatus status;
    return YPosixGetStatus(NativePath(path).GetData(), status) == 0;
}

bool YFile::IsDirectory(const YString& path)
{
    YPosixFileStatus status;
    return YPosixGetStatus(NativePath(path).GetData(), status) == 0 && status.IsDirectory;
}

bool YFile::IsEmptyDirectory(const YString& path)
{
    const YCHARBuffer native = NativePath(path);
    if (YPosixIsSymbolicLink(native.GetData()))
        return false;
    YPosixDirectory* directory = YPosixOpenDirectory(native.GetData());
    if (directory == nullptr)
        return false;
    const char* name = nullptr;
    bool isDirectory = false;
    const bool empty = !YPosixReadDirectory(directory, name, isDirectory);
    YPosixCloseDirectory(directory);
    return empty;
}

bool YFile::FileExists(const YString& path)
{
    YPosixFileStatus status;
    return YPosixGetStatus(NativePath(path).GetData(), status) == 0 && !status.IsDirectory;
}

int64_t YFile::GetFileSize(const YString& path)
{
    try
    {
        YFileStream stream(path, YFileStream::ModeRead);
        int64_t size = stream.GetSize();
        stream.Close();
        return size;
    }
    catch (const YException&)
    {
        return -1;
    }
}

void YFile::GetFileTime(const YString& path, YDateTime* created, YDateTime* modified, YDateTime* accessed)
{
    YPosixFileStatus status;
    if (YPosixGetStatus(NativePath(path).GetData(), status) != 0)
        YThrowFormatted("Cannot retrieve file time of  \"{0}\".", YException::CodeGeneral, path);
    if (created)
        FillTime(*created, status.BirthTime);
    if (modified)
        FillTime(*modified, status.ModifyTime);
    if (accessed)
        FillTime(*accessed, status.AccessTime);
}

void YFile::SetAttributes(const YString& path, uint16_t mode)
{
    YCHARBuffer native = NativePath(path);
    YPosixFileStatus status;
    if (YPosixGetStatus(native.GetData(), status) != 0)
        return;
    if (YPosixSetPermissions(native.GetData(), mode) != 0)
        YThrowFormatted("Cannot change file attributes for \"{0}\".", YException::CodeGeneral, path);
}

void YFile::CreateDir(const YString& path)
{
    if (IsDirectory(path))
        return;
    // The new folder keeps the umask's permissions: no world-writable data folders.
    int error = YPosixMakeDirectory(NativePath(path).GetData());
    if (error != 0 && !(error == EEXIST && IsDirectory(path)))
        YThrowFormatted("Could not create path \"{0}\".", YException::CodeGeneral, path);
}

void YFile::Delete(const YString& path)
{
    if (YPosixRemove(NativePath(path).GetData()) != 0)
        YThrowFormatted("Could not delete file \"{0}\".", YException::CodeGeneral, path);
}

void YFile::RemoveDirectory(const YString& path)
{
    if (YPosixRemove(NativePath(path).GetData()) != 0)
        YThrowFormatted("Could not remove directory \"{0}\".", YException::CodeGeneral, path);
}

void YFile::Rename(const YString& from, const YString& to)
{
    if (from == to)
        return;
    // Linux names are case-sensitive: every difference, letter case and accents included, is a real
    // rename, and an existing target is never silently replaced.
    int error = YPosixRenameNoReplace(NativePath(from).GetData(), NativePath(to).GetData());
    if (error != 0)
        YThrowFormatted("Could not rename file \"{0}\" to \"{1}\" (code {2}).", YException::CodeGeneral, from,
                        to, int32_t(error));
}

void YFile::CopyFile(const YString& from, const YString& to)
{
    YGuard("CopyFile",
           [&]
           {
               try
               {
                   YFileStream source(from, YFileStream::ModeRead);
                   YFileStream target(to, YFileStream::ModeWrite | YFileStream::ModeCreate);
                   YStream::CopyStream(source, target);
                   target.Close();
                   source.Close();
                   YPosixFileStatus status;
                   if (YPosixGetStatus(NativePath(from).GetData(), status) == 0 &&
                       (status.Permissions & 0111) != 0)
                       YPosixSetPermissions(NativePath(to).GetData(), 0777 & ~YPosixGetUmask());
               }
               catch (const YException&)
               {
                   // A failed copy ends quietly; the temporary of the target is already gone.
               }
           });
}
