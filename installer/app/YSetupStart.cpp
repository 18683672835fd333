// The start of `setup`: the executable and bundle paths, the arguments, the module and its main flow.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModuleInstance.h"
#include "core/module/YProcessorFeatures.h"
#include "core/module/YStartup.h"
#include "installer/app/YAdminRelaunch.h"
#include "installer/app/YSetupApplication.h"
#include "platform/posix/YPosixFile.h"

#include <limits.h>

#include <cstdlib>

void YCreateModuleInstance()
{
    YCreateModuleInstanceOf<YSetupApplication>();
}

YString YFindSetupExecutable(const YString& argv0, const YString& selfPath)
{
    YString path = selfPath;
    if (path.IsEmpty())
    {
        path = argv0;
        if (!argv0.IsEmpty() && argv0[0] != u'/' && argv0.Find(u'/') < 0)
        {
            YStringList folders;
            YString::FromUTF8(std::getenv("PATH") ? std::getenv("PATH") : "").Split(u':', folders);
            for (int i = 0; i < folders.GetCount(); ++i)
            {
                YString candidate = YFile::CombinePath(folders[i], argv0);
                if (YFile::PathExists(candidate))
                {
                    path = candidate;
                    break;
                }
            }
        }
    }
    if (path.IsEmpty())
        return YString();
    // Every link resolved, a relative target against its link's folder; nothing when it does not exist.
    char resolved[PATH_MAX];
    YCHARBuffer bytes = YFile::GetAbsolutePath(path).ToUTF8(true);
    if (!YPosixResolvePath(bytes.GetData(), resolved, int32_t(sizeof resolved)))
        return YString();
    return YString::FromUTF8(resolved);
}

YString YGetSetupBundlePath(const YString& executable)
{
    int at = executable.FindNoCase("/Contents/MacOS");
    return at < 0 ? executable : executable.Left(at);
}

int32_t YRunSetupModule(YSetupApplication& application, int argc, const char* const* argv)
{
    // The kernel names the running program: the privileged copy must be the program the user started,
    // whatever argv[0] claims.
    char self[PATH_MAX];
    YString selfPath;
    if (YPosixResolvePath("/proc/self/exe", self, int32_t(sizeof self)))
        selfPath = YString::FromUTF8(self);
    application.ExecutablePath =
        YFindSetupExecutable(argc > 0 && argv[0] ? YString::FromUTF8(argv[0]) : YString(), selfPath);
    if (!application.ExecutablePath.IsEmpty())
        application.Path = YGetSetupBundlePath(application.ExecutablePath);
    for (int i = 1; i < argc; ++i)
        application.Arguments.Add(YString::FromUTF8(argv[i] ? argv[i] : ""));
    // The privileged copy takes its display from the arguments of the relaunch.
    YTakeRelaunchDisplay(application.Arguments);
    try
    {
        application.Initialize();
    }
    catch (const YException& e)
    {
        YModule::ShowMessage(e.message);
        return -1;
    }
    return application.PerformMain_();
}

int YSetupMain(int argc, const char* const* argv)
{
    YDetectProcessorFeatures();
    YCreateModuleInstance();
    auto* application = dynamic_cast<YSetupApplication*>(YGetModuleInstance());
    if (!application)
        return -1;
    int32_t result = YRunSetupModule(*application, argc, argv);
    YDestroyModuleInstance();
    return result;
}
