// YFile: path text, absolute paths, the system folders and the creation of folder paths.
#include "core/files/YFile.h"

#include "core/YException.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"

#include <cstdlib>

namespace
{
// Index of the last separator: the last '\' when the path holds one, else the last '/'; -1 for none.
int LastSeparator(const YString& path)
{
    // A later '/' does not count once there is a '\': "a\b/c" gives 1, not 3, so its file name is
    // "b/c".
    int backslash = path.ReverseFind(u'\\');
    return backslash >= 0 ? backslash : path.ReverseFind(u'/');
}

// The value of an environment variable with its bytes kept (YString::FromNativeBytes); the empty text
// when it is not set.
YString Environment(const char* name)
{
    return YString::FromNativeBytes(std::getenv(name));
}

// An environment override of a data root: used only when it is an absolute path.
bool AbsoluteOverride(const char* name, YString& value)
{
    // `value` is overwritten even when the answer is false, so callers must not use it then.
    value = Environment(name);
    return !value.IsEmpty() && value[0] == u'/';
}

YString GlobalDataRoot()
{
    YString root;
    if (AbsoluteOverride("YQ_GLOBAL_DATA_HOME", root))
        return root;
    return "/usr/local/share";
}

YString UserDataRoot()
{
    YString root;
    // The framework's own variable wins. An unset or relative value falls through to
    // XDG_DATA_HOME, and a relative value there falls through to the default.
    if (AbsoluteOverride("YQ_USER_DATA_HOME", root) || AbsoluteOverride("XDG_DATA_HOME", root))
        return root;
    // The "~" stays unexpanded here; GetSystemFolderPath passes each entry through
    // GetAbsolutePath, which puts in the home folder.
    return "~/.local/share";
}

// A folder of the system (programs, libraries, fonts): beneath YQ_SYSTEM_ROOT when that is an absolute
// path, so that sandboxes and tests install nothing into the real system.
YString SystemPath(const char* path)
{
    YString root;
    if (AbsoluteOverride("YQ_SYSTEM_ROOT", root))
        return YFile::CombinePath(root, path);
    return path;
}

// The unnormalised table entry of a system folder (indices 0-19).
YString SystemFolderEntry(int32_t index)
{
    YString global = YFile::CombinePath(GlobalDataRoot(), "Vornaxis");
    YString user = YFile::CombinePath(UserDataRoot(), "Vornaxis");
    switch (index)
    {
    case 0:
        return global;
    case 1:
        return user;
    case 2:
        return "~";
    case 3:
        return YFile::CombinePath(GlobalDataRoot(), "Documents");
    case 4:
        return "~/Documents";
    case 5:
        return SystemPath("/opt");
    case 6:
        return SystemPath("/usr/lib");
    case 7:
    case 9:
        return YFile::CombinePath(global, "Menu");
    case 8:
    case 10:
        return YFile::CombinePath(user, "Menu");
    case 11:
    case 12:
        return "~/Desktop";
    case 13:
        return SystemPath("/usr");
    case 14:
        return SystemPath("/usr/share/fonts");
    case 15:
        return "~/Downloads";
    case 16:
        return "~/Music";
    case 17:
        return "~/Videos";
    case 18:
        return "~/Pictures";
    case 19:
        return YFile::CombinePath(global, "tmp");
    default:
        return YString();
    }
}
} // namespace

YString YFile::GetParentPath(const YString& path)
{
    int separator = LastSeparator(path);
    if (separator <= 0)
        return "/";
    // A trailing separator counts as the last one: "/a/b/" gives "/a/b", not "/a".
    return path.Left(separator);
}

YString YFile::GetFileName(const YString& path)
{
    int separator = LastSeparator(path);
    if (separator < 0)
        return path;
    return path.Mid(separator + 1);
}

YString YFile::GetFileNameWithoutExtension(const YString& path)
{
    YString name = GetFileName(path);
    int dot = name.ReverseFind(u'.');
    // A leading dot counts too: ".profile" has an empty name here and the extension "profile" in
    // GetExtension.
    return dot < 0 ? name : name.Left(dot);
}

YString YFile::GetExtension(const YString& path)
{
    YString name = GetFileName(path);
    int dot = name.ReverseFind(u'.');
    return dot < 0 ? YString() : name.Mid(dot + 1);
}

YString YFile::ChangeExtension(const YString& path, const YString& extension)
{
    // Without a separator this is -1 + 1 = 0, the start of the text. In "folder.d/readme" the name
    // starts at 9 and the last dot is at 6, so the dot belongs to the folder and the extension is
    // appended.
    int nameStart = LastSeparator(path) + 1;
    int dot = path.ReverseFind(u'.');
    YString result;
    if (dot >= nameStart)
        result = path.Left(dot + 1);
    else
    {
        result = path;
        result += u'.';
    }
    result += extension;
    return result;
}

YString YFile::RemoveExtension(const YString& path)
{
    const YString extension = GetExtension(path);
    // A name that ends in a dot also has an empty extension, so "name." keeps its dot.
    if (extension.IsEmpty())
        return path;
    // The extra 1 is the dot: "archive.tar.gz" keeps 14 - 2 - 1 = 11 characters, "archive.tar".
    return path.Left(path.GetLength() - extension.GetLength() - 1);
}

YString YFile::CombinePath(const YString& folderText, const YString& relativeText)
{
    if (folderText.IsEmpty())
        return relativeText;
    if (relativeText.IsEmpty())
        return folderText;
    YString folder = folderText;
    YString relative = relativeText;
    if (folder[folder.GetLength() - 1] != u'/')
        folder += u'/';
    if (relative[0] == u'/')
        relative.Delete(0, 1);
    auto startsWithParent = [](const YString& text)
    {
        int n = text.GetLength();
        // The third character must be '/' or absent, so that a name such as "..x" is not taken for
        // a parent step.
        return n >= 2 && text[0] == u'.' && text[1] == u'.' && (n == 2 || text[2] == u'/');
    };
    // Each round trades one leading ".." for the folder's last part. For "/a/b/" and "../c", the
    // relative text becomes "c" and the folder "/a/", giving "/a/c".
    while (folder.GetLength() > 1 && startsWithParent(relative))
    {
        int n = folder.GetLength();
        // A folder that itself ends in a ".." part has no name to cancel, so "../" and "../c" must
        // stay "../../c". The test for n == 3 or a '/' before the dots keeps a folder named "a.."
        // from matching.
        if (n >= 3 && folder[n - 1] == u'/' && folder[n - 2] == u'.' && folder[n - 3] == u'.' &&
            (n == 3 || folder[n - 4] == u'/'))
            break;
        relative.Delete(0, 3);
        // The search starts before the trailing '/', at n - 2. A relative folder with one part,
        // such as "a/", has no earlier slash and becomes empty, which also ends the loop.
        int slash = folder.ReverseFind(u'/', n - 2);
        if (slash < 0)
            folder.Clear();
        else
            folder.Delete(slash + 1, n);
    }
    return folder + relative;
}

YString YFile::GetRelativePath(const YString& path, const YString& base)
{
    if (YString::CompareNoCase(path, base) == 0)
        return YString();
    YStringList pathPieces;
    YStringList basePieces;
    path.Split(u'/', pathPieces);
    base.Split(u'/', basePieces);
    int shorter =
        pathPieces.GetCount() < basePieces.GetCount() ? pathPieces.GetCount() : basePieces.GetCount();
    int common = 0;
    while (common < shorter && YString::CompareNoCase(pathPieces[common], basePieces[common]) == 0)
        ++common;
    if (common == 0)
        return path;
    YString result;
    // The steps up must come before the names, or CombinePath would cancel the names against them.
    // "a/b/c" against "a/d" shares one part, so one ".." is followed by "b" and "c": "../b/c".
    // Several steps up add up because CombinePath keeps a folder that ends in "..".
    for (int i = common; i < basePieces.GetCount(); ++i)
        result = CombinePath(result, "..");
    for (int i = common; i < pathPieces.GetCount(); ++i)
        result = CombinePath(result, pathPieces[i]);
    return result;
}

YString YFile::GetAbsolutePath(const YString& pathText)
{
    if (pathText.IsEmpty())
        return "/";
    YString path = pathText;
    if (path.Find(u'\\') >= 0)
        path.Replace(u'\\', YString("/"));
    int n = path.GetLength();
    // The length test keeps "/" itself from becoming empty, which the reads of path[0] below
    // depend on.
    if (n > 1 && path[n - 1] == u'/')
        path.Delete(n - 1, 1);
    if (path[0] == u'/')
        return path;
    if (path[0] == u'~')
    {
        // Linux names are UTF-8 bytes, so the home folder is decoded as UTF-8.
        YString result = Environment("HOME");
        result += path.Mid(1);
        return result;
    }
    YString result = GetCurrentDirectory();
    result += u'/';
    result += path;
    return result;
}

YString YFile::GetCurrentDirectory()
{
    char buffer[4096];
    if (!YPosixGetCurrentDirectory(buffer, int32_t(sizeof buffer)))
        return YString();
    // A path that starts with '/' returns from GetAbsolutePath before the branch that calls this
    // method, so the two do not recurse.
    return GetAbsolutePath(YString::FromNativeBytes(buffer));
}

YString YFile::GetSystemFolderPath(int32_t index)
{
    // Index 20 has no table entry of its own; it is built from entry 1, so it follows the same
    // overrides as the user data.
    if (index == 20)
        return GetAbsolutePath(CombinePath(SystemFolderEntry(1), "!temp"));
    if (index < 0 || index > 19)
        return YString();
    return GetAbsolutePath(SystemFolderEntry(index));
}

void YFile::GetVolumeFolders(YStringList& list)
{
    const YString user = YString::FromNativeBytes(YPosixGetUserName(YPosixGetEffectiveUserId()).c_str());
    // With an empty name CombinePath would return the base alone, and "/media" itself would be
    // listed as the user's folder.
    if (user.IsEmpty())
        return;
    for (const char* base : {"/media", "/run/media"})
        list.Add(GetAbsolutePath(CombinePath(SystemPath(base), user)));
}

YString YFile::GetSystemFolder(int32_t index)
{
    YString path = GetSystemFolderPath(index);
    if (index == 20)
    {
        // No catch here, unlike below: the caller gets the exception. CreatePath returns at once
        // when the folder exists.
        CreatePath(path);
        return path;
    }
    if (path.IsEmpty())
        return path;
    // Tests for existence, not for a folder, so a plain file in this place is left alone and its
    // path is still returned.
    if (!PathExists(path))
    {
        try
        {
            CreatePath(path);
        }
        catch (const YException&)
        {
        }
    }
    return path;
}

void YFile::CreatePath(const YString& pathText)
{
    if (pathText.IsEmpty())
        return;
    YString path = GetAbsolutePath(pathText);
    if (IsDirectory(path))
        return;
    // Mostly only the last folder is missing.
    if (YPosixMakeDirectory(path.ToUTF8(true).GetData()) == 0)
        return;
    // One folder after the other, from the top; a loop, so any depth costs no stack.
    for (int slash = path.Find(u'/', 1); slash >= 0; slash = path.Find(u'/', slash + 1))
        CreateDir(path.Left(slash));
    // The loop makes only the prefixes that end before a slash: for "/a/b/c" these are "/a" and
    // "/a/b", its search starting at 1 to skip the root. The full path is left for this call.
    CreateDir(path);
    if (!IsDirectory(path))
        YThrowFormatted("Could not create path \"{0}\".", YException::CodeGeneral, pathText);
}
