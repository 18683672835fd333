// YSetupExecute: running programs, documents and addresses of the definition as the right user.
#include "installer/wizard/YSetupExecute.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/app/YAdminRelaunch.h"
#include "installer/engine/YPathMacros.h"
#include "platform/posix/YPosixProcess.h"

namespace
{
// The desktop's opener at its fixed place.
constexpr const char* kOpener = "/usr/bin/xdg-open";

void StartAsUser(uint32_t uid, const YString& program, const YString& argument, const YString& folder,
                 bool wait, const YString& shown)
{
    YCHARBuffer programBytes = program.ToUTF8(true);
    YCHARBuffer argumentBytes = argument.ToUTF8(true);
    YCHARBuffer folderBytes = folder.ToUTF8(true);
    const char* argv[3] = {programBytes.GetData(), argument.IsEmpty() ? nullptr : argumentBytes.GetData(),
                           nullptr};
    YPosixSpawnResult result =
        YPosixSpawnAsUser(argv, folder.IsEmpty() ? nullptr : folderBytes.GetData(), wait, uid);
    if (result.Error != 0)
        YThrowFormatted("Could not execute file \"{0}\".", YException::CodeGeneral, shown);
}
} // namespace

void YSetupExecute(const YString& destination, bool wait)
{
    const bool address = YIsURL(destination);
    const YString path = address ? destination : YFile::GetAbsolutePath(destination);
    const bool program = !address && YPosixIsExecutableFile(path.ToUTF8(true).GetData());
    uint32_t uid = 0;
    if (YGetInvokingUserId(uid))
    {
        if (program)
            StartAsUser(uid, path, YString(), YFile::GetParentPath(path), wait, destination);
        else
            StartAsUser(uid, YString(kOpener), path, YString(), false, destination);
        return;
    }
    if (program)
        YFile::Execute(path, nullptr, YFile::GetParentPath(path), wait);
    else
        YFile::OpenURL(path);
}
