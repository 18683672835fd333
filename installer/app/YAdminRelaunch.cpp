// The administrator relaunch of the installer: pkexec, the relayed output and the invoking user.
#include "installer/app/YAdminRelaunch.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixProcess.h"
#include "platform/posix/YPosixUser.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The options by which the relaunch hands the display to the privileged copy.
constexpr const char* kDisplayOption = "--display";
constexpr const char* kAuthorityOption = "--xauthority";
} // namespace

YStringList YBuildAdminRelaunchArguments(const YString& program, const YString& argument, const char* display,
                                         const char* xauthority)
{
    YStringList arguments;
    arguments.Add(YString(kPkexecPath));
    arguments.Add(program);
    arguments.Add(argument);
    if (display && display[0])
    {
        arguments.Add(YString(kDisplayOption));
        arguments.Add(YString::FromUTF8(display));
    }
    if (xauthority && xauthority[0])
    {
        arguments.Add(YString(kAuthorityOption));
        arguments.Add(YString::FromUTF8(xauthority));
    }
    return arguments;
}

void YTakeRelaunchDisplay(YStringList& arguments)
{
    // The word "root" matches in either case, but the option names below must match exactly.
    if (arguments.GetCount() == 0 || YString::CompareNoCase(arguments[0], YString("root")) != 0)
        return;
    // The loop has no step of its own: removing entries moves the next one into place i. From
    // "root --display :0 --xauthority /a", the first pass leaves "root --xauthority /a" with i
    // still 1.
    for (int i = 1; i < arguments.GetCount();)
    {
        const bool display = arguments[i] == YString(kDisplayOption);
        if (!display && arguments[i] != YString(kAuthorityOption))
        {
            ++i;
            continue;
        }
        if (i + 1 < arguments.GetCount())
        {
            YCHARBuffer value = arguments[i + 1].ToUTF8(true);
            setenv(display ? "DISPLAY" : "XAUTHORITY", value.GetData(), 1);
            // The value goes before its option, while i + 1 still points at it.
            arguments.RemoveAt(i + 1);
        }
        arguments.RemoveAt(i);
    }
}

void YRelayPrivileged(const YStringList& arguments, int outputFd)
{
    const int count = arguments.GetCount();
    // These strings own the bytes that argv points into, so they must stay alive and unmoved until
    // the spawn returns. The pointers are taken only once the vector is full.
    std::vector<std::string> texts;
    texts.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        YCHARBuffer bytes = arguments[i].ToUTF8(true);
        texts.emplace_back(bytes.GetData());
    }
    std::vector<const char*> argv;
    for (const std::string& text : texts)
        argv.push_back(text.c_str());
    argv.push_back(nullptr);
    const YString program = count >= 2 ? arguments[1] : (count ? arguments[0] : YString());

    YPosixSpawnResult result = YPosixSpawnRelayingOutput(argv.data(), outputFd, 128);
    if (result.Error != 0)
        YThrowUntranslated(YString("Cannot run ") + program);
    // Relayed output shows that something ran, so a 126 or 127 after it counts as the program's
    // own status. Other exit codes return normally and are not reported to the caller.
    if ((result.ExitCode == 126 || result.ExitCode == 127) && result.OutputBytes == 0)
        YThrowUntranslated("Cannot get admin rights.");
}

void YExecuteWithAdminRights(const YString& program, const char* argument)
{
    // Checked first so that a missing launcher is reported as missing rights, not as "Cannot run".
    if (!YFile::FileExists(kPkexecPath))
        YThrowUntranslated("Cannot get admin rights.");
    YRelayPrivileged(YBuildAdminRelaunchArguments(program, YString::FromUTF8(argument),
                                                  std::getenv("DISPLAY"), std::getenv("XAUTHORITY")),
                     STDOUT_FILENO);
}

bool YHasAdminRights()
{
    return YPosixGetEffectiveUserId() == 0;
}

bool YGetInvokingUserId(uint32_t& uid)
{
    if (!YHasAdminRights())
        return false;
    const char* value = std::getenv("PKEXEC_UID");
    // Only an unset or empty PKEXEC_UID falls through to SUDO_UID; a malformed one makes the call
    // fail.
    if (!value || !value[0])
        value = std::getenv("SUDO_UID");
    if (!value || !value[0])
        return false;
    char* end = nullptr;
    // strtoul signals overflow through errno but never clears it, so an older error would reject a
    // good number.
    errno = 0;
    unsigned long number = std::strtoul(value, &end, 10);
    // The first-character test refuses the blanks and signs strtoul accepts: "-1" would otherwise
    // wrap to a huge number. "1000x" fails at the "x", and 4294967295 is excluded because it is
    // uid_t's -1, "no user". On failure uid keeps its old value.
    if (errno != 0 || !end || *end != 0 || value[0] < '0' || value[0] > '9' || number > 0xFFFFFFFEul)
        return false;
    uid = uint32_t(number);
    return true;
}

YString YGetInvokingUserHome()
{
    uint32_t uid = 0;
    if (!YGetInvokingUserId(uid))
        return YString();
    return YString::FromUTF8(YPosixGetUserHome(uid).c_str());
}

void YAdoptInvokingUser()
{
    YString home = YGetInvokingUserHome();
    if (home.IsEmpty())
        return;
    YCHARBuffer bytes = home.ToUTF8(true);
    setenv("HOME", bytes.GetData(), 1);
}
