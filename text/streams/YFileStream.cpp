// YFileStream: the file stream through which the framework reads and writes its files.
#include "text/streams/YFileStream.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixFile.h"

#include <cerrno>
#include <exception>

namespace
{
// Translates only the access bits: mode 6 gives write access alone, mode 3 gives both, and a mode
// without ModeWrite gives reading. ModeCreate is not translated; Open adds the create flag itself.
uint32_t PosixFlags(int32_t mode)
{
    uint32_t flags = 0;
    if (mode & YFileStream::ModeWrite)
    {
        flags |= YPosixOpenWrite;
        if (mode & YFileStream::ModeRead)
            flags |= YPosixOpenRead;
    }
    else
        flags |= YPosixOpenRead;
    return flags;
}

// Where a created file finally goes: a symbolic link is written through to the file it names, so a
// linked preset or settings file stays linked.
YString CreationTarget(const YString& name)
{
    YCHARBuffer native = name.ToUTF8(true);
    // Renaming onto a link would replace the link and leave its file unchanged, so the resolved
    // path becomes the target. A link that cannot be resolved falls back to its own name and is
    // then itself replaced.
    if (YPosixIsSymbolicLink(native.GetData()))
    {
        char resolved[4096];
        if (YPosixResolvePath(native.GetData(), resolved, int32_t(sizeof resolved)))
            return YString::FromUTF8(resolved);
    }
    return name;
}
} // namespace

void YFileStream::ThrowOpenFailure(const YString& name, int32_t mode, int error)
{
    const bool create = (mode & YFileStream::ModeCreate) != 0;
    // Errors with a clear cause throw their own message here; the rest, such as ENOENT or the
    // default 0, go on to the general messages below.
    switch (error)
    {
    case EACCES:
    case EPERM:
    case EROFS:
        if (create)
            YThrowFormatted("File \"{0}\" could not be created: its folder is read-only.",
                            YException::CodeCannotOpen, name);
        YThrowFormatted("File \"{0}\" could not be open: it may not be read.", YException::CodeCannotOpen,
                        name);
    case EISDIR:
        YThrowFormatted("File \"{0}\" could not be {1}: a folder has that name.", YException::CodeCannotOpen,
                        name, create ? "created" : "open");
    case ENOTDIR:
        YThrowFormatted("File \"{0}\" could not be {1}: a part of its path is a file, not a folder.",
                        YException::CodeCannotOpen, name, create ? "created" : "open");
    case ELOOP:
        YThrowFormatted("File \"{0}\" could not be {1}: its path loops through symbolic links.",
                        YException::CodeCannotOpen, name, create ? "created" : "open");
    case ENAMETOOLONG:
        YThrowFormatted("File \"{0}\" could not be {1}: its path is too long.", YException::CodeCannotOpen,
                        name, create ? "created" : "open");
    default:
        break;
    }
    if (create)
        YThrowFormatted(
            "File \"{0}\" could not be created. Make sure there is no write-protected file already "
            "existing.",
            YException::CodeCannotOpen, name);
    YThrowFormatted("File \"{0}\" could not be open. Make sure it exists.", YException::CodeCannotOpen, name);
}

YFileStream::YFileStream() = default;

YFileStream::YFileStream(const YString& path, int32_t mode)
{
    Open(path, mode);
}

YFileStream::~YFileStream()
{
    if (!m_open)
        return;
    // Counts are compared, not tested against zero, so a stream opened and closed normally by
    // cleanup code during an unwinding still commits: 1 at opening and 1 now keeps the file, 0 at
    // opening and 1 now discards it. Files opened in place have no temporary and are simply
    // closed.
    if (!m_temporary.IsEmpty() && std::uncaught_exceptions() > m_uncaughtAtOpen)
    {
        Discard();
        return;
    }
    // An exception leaving a destructor would end the program, so a failed commit goes unreported
    // here. A caller that must know the outcome calls Close first.
    try
    {
        CloseHandle(true);
    }
    catch (...)
    {
    }
}

void YFileStream::Open(const YString& path, int32_t mode)
{
    // Commits a file still being created by this stream; if that throws, the new path is not
    // opened. An empty path then opens the name kept from before.
    Close();
    if (!path.IsEmpty())
        m_name = YFile::GetAbsolutePath(path);
    if (m_name.IsEmpty())
        ThrowOpenFailure(m_name, mode);

    if (mode & ModeCreate)
    {
        YString target = CreationTarget(m_name);
        YCHARBuffer nativeTarget = target.ToUTF8(true);
        YPosixFileStatus status;
        // A status that cannot be read, as for a file that does not exist yet, is no refusal;
        // creating the temporary decides then.
        if (YPosixGetStatus(nativeTarget.GetData(), status) == 0)
        {
            // The old file is replaced as a whole on Close; a folder or a write-protected file under the
            // name refuses the creation now, as deleting it would.
            if (status.IsDirectory)
                ThrowOpenFailure(m_name, mode, EISDIR);
            // The rename on Close needs write access to the folder, not to the old file, so the
            // file's own protection has to be checked here. Permissions 0444 have no write bit and
            // are refused; 0644 leaves 0200 and passes. Devices and other special files are
            // refused as well.
            if (!status.IsRegular || (status.Permissions & 0222) == 0)
                ThrowOpenFailure(m_name, mode);
        }
        char temporary[4096];
        int handle = -1;
        // Tries another name only when the chosen one is already taken, at most 16 times; any
        // other error ends the loop at once. Creating only new files keeps two streams from
        // sharing a temporary.
        for (int attempt = 0; attempt < 16 && handle < 0; ++attempt)
        {
            if (!YPosixMakeSiblingTemporaryName(nativeTarget.GetData(), temporary, int32_t(sizeof temporary)))
                break;
            handle = YPosixOpenFile(temporary, PosixFlags(mode) | YPosixOpenCreateNew);
            if (handle != -EEXIST)
                break;
        }
        if (handle < 0)
            ThrowOpenFailure(m_name, mode, -handle);
        m_handle = handle;
        m_temporary = YString::FromUTF8(temporary);
        m_target = target;
        m_uncaughtAtOpen = std::uncaught_exceptions();
    }
    else
    {
        int handle = YPosixOpenFile(m_name.ToUTF8(true).GetData(), PosixFlags(mode));
        if (handle < 0)
            ThrowOpenFailure(m_name, mode, -handle);
        m_handle = handle;
    }
    // Set only once a handle is held, so every failure above leaves the stream closed.
    m_open = true;
    m_mark = 0;
    // Kept for IsEnd. A size that cannot be read counts as 0 here and does not fail the opening,
    // whereas GetSize throws for it.
    m_sizeAtOpen = YPosixGetHandleSize(m_handle);
    if (m_sizeAtOpen < 0)
        m_sizeAtOpen = 0;
}

void YFileStream::OpenForAppend(const YString& path)
{
    try
    {
        // This path writes straight into the existing file, without a temporary, so Discard cannot
        // take back what is appended.
        Open(path, ModeWrite);
        Seek(0, SeekEnd);
    }
    catch (const YException&)
    {
        Open(path, ModeWrite | ModeCreate);
    }
}

void YFileStream::CloseHandle(bool commit)
{
    // The stream is marked closed and its fields are moved to locals before anything that can
    // fail, so after an exception neither a second Close nor the destructor touches the handle
    // again.
    m_open = false;
    int handle = m_handle;
    m_handle = -1;
    YString temporary = m_temporary;
    YString target = m_target;
    m_temporary.Clear();
    m_target.Clear();
    // No temporary means the file was opened in place: there is nothing to rename or remove, and
    // commit makes no difference.
    if (temporary.IsEmpty())
    {
        YPosixCloseHandle(handle);
        return;
    }
    YCHARBuffer nativeTemporary = temporary.ToUTF8(true);
    if (!commit)
    {
        YPosixCloseHandle(handle);
        YPosixRemove(nativeTemporary.GetData());
        return;
    }
    // The data reaches the disk before the name is switched, so the new name never shows a partial file.
    bool ok = YPosixSyncHandle(handle) == 0;
    // The close stands before ok so that it runs even after a failed sync; the other way round,
    // the handle would stay open. The rename below has ok first, because it must not happen after
    // a failure.
    ok = YPosixCloseHandle(handle) == 0 && ok;
    ok = ok && YPosixRenameReplace(nativeTemporary.GetData(), target.ToUTF8(true).GetData()) == 0;
    if (!ok)
    {
        YPosixRemove(nativeTemporary.GetData());
        ThrowWriteFailure(m_name);
    }
}

void YFileStream::Close()
{
    // Does nothing on a closed stream, which lets Open call it unconditionally.
    if (m_open)
        CloseHandle(true);
}

void YFileStream::Discard() noexcept
{
    if (!m_open)
        return;
    try
    {
        CloseHandle(false);
    }
    catch (...)
    {
    }
}

void YFileStream::CheckInitialized() const
{
    if (!m_open)
        YThrow("File stream is not initialized.", YException::CodeNotInitialized);
}

void YFileStream::Write(const void* bytes, int32_t count)
{
    CheckInitialized();
    if (count <= 0)
        return;
    // The position is passed with each call, so the mark is the only one that counts. If 60 of 100
    // bytes are written, the mark moves on by 60 before the failure is thrown.
    int64_t written = YPosixWriteAt(m_handle, bytes, count, m_mark);
    if (written > 0)
        m_mark += written;
    if (written < count)
        ThrowWriteFailure(m_name);
}

int32_t YFileStream::Read(void* buffer, int32_t count)
{
    CheckInitialized();
    if (count <= 0)
        return 0;
    int64_t got = YPosixReadAt(m_handle, buffer, count, m_mark);
    if (got < 0)
        YThrowFormatted("Error reading from file \"{0}\".", YException::CodeStreamData, m_name);
    m_mark += got;
    return int32_t(got);
}

int64_t YFileStream::Seek(int64_t offset, int32_t origin)
{
    CheckInitialized();
    int64_t target;
    if (origin == SeekEnd)
        target = GetSize() + offset;
    else if (origin == SeekCurrent)
        target = m_mark + offset;
    else
        target = offset;
    // The size is asked for anew, so bytes written since opening count. In a file of 100 bytes,
    // SeekEnd with -10 gives 90, while 101 from the start is refused. A refused seek leaves the
    // mark where it was.
    if (target < 0 || target > GetSize())
        YThrow("Could not perform file seek.", YException::CodeStreamData);
    m_mark = target;
    return m_mark;
}

int64_t YFileStream::GetPosition()
{
    CheckInitialized();
    return m_mark;
}

void YFileStream::Flush()
{
    CheckInitialized();
}

bool YFileStream::IsEnd()
{
    CheckInitialized();
    // Compares with the size stored by Open, so bytes added later do not move this end: in a file
    // opened with 100 bytes, a mark of 100 is the end even after it has grown.
    return m_mark >= m_sizeAtOpen;
}

void YFileStream::Truncate()
{
    CheckInitialized();
    // The mark itself does not move: with the mark at 40, a file of 100 bytes keeps its first 40,
    // and the next write continues there.
    if (YPosixTruncateHandle(m_handle, m_mark) != 0)
        ThrowWriteFailure(m_name);
}

int64_t YFileStream::GetSize()
{
    CheckInitialized();
    int64_t size = YPosixGetHandleSize(m_handle);
    if (size < 0)
        YThrowFormatted("Error reading from file \"{0}\".", YException::CodeStreamData, m_name);
    return size;
}

void YFileStream::ThrowWriteFailure(const YString& name)
{
    YThrowFormatted("Error writing to file \"{0}\". Probably disk full.", YException::CodeStreamData, name);
}
