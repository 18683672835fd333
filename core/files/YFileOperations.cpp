// YFile: moving and copying folder trees, copying with a leave-out list, links and the current folder.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"

namespace
{
// A step of clean-up that may fail: a YException is dropped, anything else goes to the trace hook.
template <typename TStep>
void CleanUp(const char* context, TStep step)
{
    YGuard(context,
           [&]
           {
               try
               {
                   step();
               }
               catch (const YException&)
               {
               }
           });
}

// Copies one file and makes sure the copy is there (the landed copy ends quietly on failure).
void CopyOneFile(const YString& from, const YString& to)
{
    YFile::CopyFile(from, to);
    if (!YFile::FileExists(to))
        YThrowFormatted(
            "File \"{0}\" could not be created. Make sure there is no write-protected file already "
            "existing.",
            YException::CodeCannotOpen, to);
}

bool IsLink(const YString& path)
{
    YCHARBuffer bytes = YFile::GetAbsolutePath(path).ToUTF8(true);
    return YPosixIsSymbolicLink(bytes.GetData());
}
} // namespace

void YFile::Move(const YString& from, const YString& to)
{
    if (IsDirectory(from) && !IsLink(from))
    {
        CreatePath(to);
        YStringList entries;
        YString base = from;
        GetFileList(true, true, base, from, false, entries);
        for (int i = 0; i < entries.GetCount(); ++i)
            Move(CombinePath(from, entries[i]), CombinePath(to, entries[i]));
        CleanUp("YFile::Move", [&] { RemoveDirectory(from); });
        return;
    }
    try
    {
        Rename(from, to);
    }
    catch (const YException&)
    {
        CopyOneFile(from, to);
        CleanUp("YFile::Move", [&] { Delete(from); });
    }
}

void YFile::Copy(const YString& from, const YString& to, const YStringList& leaveOut)
{
    if (!IsDirectory(from))
    {
        CopyOneFile(from, to);
        return;
    }
    YStringList entries;
    YString base = from;
    GetFileList(true, true, base, from, true, entries);
    YStringList kept;
    for (int i = 0; i < entries.GetCount(); ++i)
    {
        bool left = false;
        for (int j = 0; j < leaveOut.GetCount() && !left; ++j)
            left = YString::CompareNoCase(entries[i], leaveOut[j]) == 0;
        if (!left)
            kept.Add(entries[i]);
    }
    CopyList(from, to, kept);
}

void YFile::CopyList(const YString& from, const YString& to, const YStringList& entries)
{
    if (!IsDirectory(from))
    {
        CopyOneFile(from, to);
        return;
    }
    CreatePath(to);
    for (int i = 0; i < entries.GetCount(); ++i)
    {
        YString source = CombinePath(from, entries[i]);
        YString target = CombinePath(to, entries[i]);
        if (IsLink(source))
            continue; // never followed out of the tree
        if (IsDirectory(source))
            CreatePath(target);
        else
            CopyOneFile(source, target);
    }
}

void YFile::CreateLink(const YString& target, const YString& link)
{
    YCHARBuffer targetBytes = target.ToUTF8(true);
    YCHARBuffer linkBytes = GetAbsolutePath(link).ToUTF8(true);
    if (YPosixCreateSymbolicLink(targetBytes.GetData(), linkBytes.GetData()) != 0)
        YThrowFormatted("Could not create file link at \"{0}\" to \"{1}\".", YException::CodeGeneral, link,
                        target);
}

void YFile::DeleteLink(const YString& link)
{
    YString url = link + YString(".url");
    if (FileExists(url))
        Delete(url);
    else
        Delete(link);
}

void YFile::ChangeDirectory(const YString& folder)
{
    YCHARBuffer bytes = GetAbsolutePath(folder).ToUTF8(true);
    YPosixChangeDirectory(bytes.GetData());
}
