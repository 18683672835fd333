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

namespace
{
// The password entry of a user: home folder and primary group; false when the user is unknown.
bool ReadUser(uint32_t uid, std::string& home, uint32_t& gid, std::string* name = nullptr)
{
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(hint > 0 ? hint : 16384));
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(uid_t(uid), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (size_t(1) << 20))
        buffer.resize(buffer.size() * 2);
    if (!found)
        return false;
    home = found->pw_dir ? found->pw_dir : "";
    gid = uint32_t(found->pw_gid);
    if (name != nullptr)
        *name = found->pw_name ? found->pw_name : "";
    return true;
}
} // namespace

std::string YPosixGetUserName(uint32_t uid)
{
    std::string home;
    std::string name;
    uint32_t gid = 0;
    return ReadUser(uid, home, gid, &name) ? name : std::string();
}

std::string YPosixGetUserHome(uint32_t uid)
{
    std::string home;
    uint32_t gid = 0;
    return ReadUser(uid, home, gid) ? home : std::string();
}

bool YPosixGetUserGroup(uint32_t uid, uint32_t& gid)
{
    std::string home;
    return ReadUser(uid, home, gid);
}

int YPosixChangeDirectory(const char* path)
{
    return chdir(path) == 0 ? 0 : errno;
}
