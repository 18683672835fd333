// Starting programs without a shell: posix_spawn with an argument vector, optional wait.
#include "platform/posix/YPosixProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace
{
// Standard input from /dev/null, default signal handling and no blocked signals in the child, whatever
// the caller has installed. The caller destroys both records.
void PrepareSpawn(posix_spawn_file_actions_t& actions, posix_spawnattr_t& attributes)
{
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// Waits at most `milliseconds` for the child to end; true when it has (it is then ready to be reaped).
// Where the kernel cannot watch a process, the wait is as long as the child runs.
bool WaitForEndWithin(pid_t pid, int milliseconds)
{
    const int watch = int(syscall(SYS_pidfd_open, pid, 0));
    if (watch < 0)
        return true;
    pollfd entry{watch, POLLIN, 0};
    int ready;
    do
        ready = poll(&entry, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    close(watch);
    return ready != 0;
}
} // namespace

void YPosixWaitForChild(int pid, YPosixSpawnResult& result)
{
    int status = 0;
    pid_t done;
    do
        done = waitpid(pid_t(pid), &status, 0);
    while (done < 0 && errno == EINTR);
    if (done < 0)
    {
        result.Error = errno;
        return;
    }
    result.Status = status;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void YPosixReapInBackground(int pid)
{
    try
    {
        std::thread(
            [pid]
            {
                int status;
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
                {
                }
            })
            .detach();
    }
    catch (...)
    {
        // Without a waiter the child is collected at the process's end; it still ran.
    }
}

YPosixSpawnResult YPosixSpawn(const char* const* argv, const char* workingFolder, bool wait)
{
    YPosixSpawnResult result;
    if (!argv || !argv[0] || !argv[0][0])
    {
        result.Error = ENOENT;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    PrepareSpawn(actions, attributes);
    if (workingFolder && workingFolder[0])
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder);

    pid_t pid = -1;
    int error = posix_spawnp(&pid, argv[0], &actions, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        result.Error = error;
        return result;
    }
    if (!wait)
    {
        YPosixReapInBackground(pid);
        return result;
    }
    YPosixWaitForChild(pid, result);
    return result;
}

YPosixSpawnResult YPosixSpawnRelayingOutput(const char* const* argv, int outputFd, int32_t chunkSize)
{
    YPosixSpawnResult result;
    if (!argv || !argv[0] || argv[0][0] != '/')
    {
        result.Error = ENOENT;
        return result;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
    {
        result.Error = errno;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    PrepareSpawn(actions, attributes);
    // The write end becomes the child's standard output (dup2 clears close-on-exec on the copy).
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);

    pid_t pid = -1;
    int error = posix_spawn(&pid, argv[0], &actions, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (error != 0)
    {
        close(pipeFds[0]);
        result.Error = error;
        return result;
    }
    char buffer[4096];
    const size_t chunk =
        size_t(chunkSize < 1 ? 1 : (chunkSize > int32_t(sizeof buffer) ? sizeof buffer : chunkSize));
    bool relaying = true;
    for (;;)
    {
        ssize_t got = read(pipeFds[0], buffer, chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.OutputBytes += got;
        for (ssize_t done = 0; relaying && done < got;)
        {
            ssize_t written = write(outputFd, buffer + done, size_t(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                relaying = false;
            else
                done += written;
        }
    }
    close(pipeFds[0]);
    // The output has ended: the child normally ends with it. One that runs on after closing its output is
    // not waited for; a detached waiter reaps it and its status stays unknown.
    if (!WaitForEndWithin(pid, kRelayEndGraceMilliseconds))
    {
        YPosixReapInBackground(pid);
        return result;
    }
    YPosixWaitForChild(pid, result);
    return result;
}

int YPosixCurrentProcessId()
{
    return int(::getpid());
}

bool YPosixProcessExists(int pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only asks: EPERM means the process exists but belongs to someone else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
