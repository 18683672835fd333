// Starting a program as another user: fork, the user's groups and ids, then execve; failures are reported
// back through a pipe.
#include "platform/posix/YPosixProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// What the child needs, gathered before the fork (nothing in the child allocates).
struct UserStart
{
    gid_t group = 0;
    std::vector<gid_t> groups;
    std::string homeVariable;
    std::vector<char*> environment;
};

// Fills the user's group, groups, home and the environment; an errno value, or 0.
int GatherUser(uint32_t uid, UserStart& start)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = getpwuid_r(uid_t(uid), &entry, buffer.data(), buffer.size(), &found);
    if (error != 0 || !found)
        return error != 0 ? error : ENOENT;
    start.group = entry.pw_gid;
    int count = 32;
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        start.groups.resize(size_t(count));
        int wanted = count;
        if (getgrouplist(entry.pw_name, entry.pw_gid, start.groups.data(), &wanted) >= 0)
        {
            start.groups.resize(size_t(wanted));
            break;
        }
        count = wanted > count ? wanted : count * 2;
    }
    start.homeVariable = std::string("HOME=") + (entry.pw_dir ? entry.pw_dir : "/");
    for (char** variable = environ; variable && *variable; ++variable)
        if (std::strncmp(*variable, "HOME=", 5) != 0)
            start.environment.push_back(*variable);
    start.environment.push_back(start.homeVariable.data());
    start.environment.push_back(nullptr);
    return 0;
}

// The child's part: only async-signal-safe calls. Writes the errno value of a failed step to the pipe.
[[noreturn]] void RunChild(const char* const* argv, const char* workingFolder, const UserStart& start,
                           uid_t uid, int report)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int input = open("/dev/null", O_RDONLY);
    if (input >= 0 && input != 0)
    {
        dup2(input, 0);
        close(input);
    }
    // Groups first, then the group, then the user: after setuid the others could no longer be changed.
    int error = 0;
    if (setgroups(start.groups.size(), start.groups.data()) != 0 || setgid(start.group) != 0 ||
        setuid(uid) != 0)
        error = errno;
    if (error == 0 && workingFolder && workingFolder[0] && chdir(workingFolder) != 0)
        error = errno;
    if (error == 0)
    {
        execve(argv[0], const_cast<char* const*>(argv), start.environment.data());
        error = errno;
    }
    ssize_t written = write(report, &error, sizeof(error));
    (void)written;
    _exit(127);
}
} // namespace

YPosixSpawnResult YPosixSpawnAsUser(const char* const* argv, const char* workingFolder, bool wait,
                                    uint32_t uid)
{
    YPosixSpawnResult result;
    if (!argv || !argv[0] || argv[0][0] != '/')
    {
        result.Error = ENOENT;
        return result;
    }
    UserStart start;
    result.Error = GatherUser(uid, start);
    if (result.Error != 0)
        return result;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
    {
        result.Error = errno;
        return result;
    }
    pid_t pid = fork();
    if (pid < 0)
    {
        result.Error = errno;
        close(report[0]);
        close(report[1]);
        return result;
    }
    if (pid == 0)
    {
        close(report[0]);
        RunChild(argv, workingFolder, start, uid_t(uid), report[1]);
    }
    close(report[1]);
    int childError = 0;
    ssize_t got;
    do
        got = read(report[0], &childError, sizeof(childError));
    while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == ssize_t(sizeof(childError)))
        result.Error = childError;
    if (result.Error != 0)
    {
        YPosixSpawnResult ended;
        YPosixWaitForChild(pid, ended);
        return result;
    }
    if (!wait)
        YPosixReapInBackground(pid);
    else
        YPosixWaitForChild(pid, result);
    return result;
}

bool YPosixIsExecutableFile(const char* path)
{
    struct stat status
    {
    };
    if (!path || stat(path, &status) != 0)
        return false;
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}
