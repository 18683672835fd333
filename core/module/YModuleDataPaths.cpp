// YModule's data folders, data files and documentation texts.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "text/streams/YFileStream.h"

namespace
{
enum : int32_t
{
    kGlobalDataFolder = 0,
    kUserDataFolder = 1,
};
} // namespace

YString YModule::GetDataPath_User(const YString& sub)
{
    YString path = YFile::GetAbsolutePath(YFile::CombinePath(YFile::GetSystemFolder(kUserDataFolder), sub));
    YGuard("YModule::GetDataPath_User",
           [&]
           {
               if (!YFile::PathExists(path))
                   YFile::CreatePath(path);
           });
    return path;
}

YString YModule::GetDataPath_Global(const YString& sub)
{
    YString path = YFile::GetAbsolutePath(YFile::CombinePath(YFile::GetSystemFolder(kGlobalDataFolder), sub));
    YGuard("YModule::GetDataPath_Global", [&] { YFile::CreatePath(path); });
    return path;
}

YString YModule::GetDataPath_File_User(const YString& fileName, bool inModuleFolder)
{
    YString path = YFile::CombinePath(GetDataPath_User(inModuleFolder ? Name : YString()), fileName);
    YGuard("YModule::GetDataPath_File_User",
           [&]
           {
               if (YFile::PathExists(path))
                   return;
               // First use: the user's copy is seeded from the global folder (a file, or a folder with all it
               // holds); nothing to copy leaves the path as it is.
               YString global = GetDataPath_File_Global(fileName, inModuleFolder);
               if (YFile::PathExists(global))
                   YFile::CopyTree(global, path);
           });
    return path;
}

YString YModule::GetDataPath_File_Global(const YString& fileName, bool inModuleFolder)
{
    return YFile::CombinePath(GetDataPath_Global(inModuleFolder ? Name : YString()), fileName);
}

YString YModule::LoadDocumentation(const YString& name)
{
    return YGuard("YModule::LoadDocumentation", YString(),
                  [&]
                  {
                      YString folder = YFile::CombinePath(GetDataPath_Global("Data"), DocumentationFolder);
                      YString file = YFile::CombinePath(folder, name + ".txt");
                      if (!YFile::PathExists(file))
                          return YString();
                      YFileStream stream(file, YFileStream::ModeRead);
                      return stream.ReadAllText(true);
                  });
}
