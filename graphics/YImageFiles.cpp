// YFile::LoadImageFile and LoadDirectoryIcon: the file services that need the image readers.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "graphics/YBitmap.h"
#include "text/streams/YFileStream.h"

void YFile::LoadImageFile(YBitmap& bitmap, const YString& path)
{
    YFileStream file(path, YFileStream::ModeRead);
    bitmap.LoadPNG(file);
}

void YFile::LoadDirectoryIcon(const YString& folder, YBitmap& bitmap)
{
    if (!IsDirectory(folder))
        return;
    for (YString path = GetAbsolutePath(folder); !(path == YString("/")); path = GetParentPath(path))
    {
        const YString icon = CombinePath(path, ".directoryicon");
        if (!PathExists(icon))
            continue;
        // A damaged icon must not leave a half-read picture behind: read aside, take it on success.
        YBitmap loaded;
        try
        {
            LoadImageFile(loaded, icon);
        }
        catch (const YException&)
        {
            continue;
        }
        bitmap.Free();
        bitmap.TakeOver(loaded);
        return;
    }
}
