// The process's user: effective user id, the home folder of a user, and the current folder.
#include "platform/posix/YPosixUser.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

uint32_t YPosixGetEffectiveUserId()
{
    return uint32_t(geteuid());
}

std::string YPosixGetUserHome(uint32_t uid)
{
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(hint > 0 ? hint : 16384));
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(uid_t(uid), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (size_t(1) << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir)
        return std::string();
    return std::string(found->pw_dir);
}

int YPosixChangeDirectory(const char* path)
{
    return chdir(path) == 0 ? 0 : errno;
}
