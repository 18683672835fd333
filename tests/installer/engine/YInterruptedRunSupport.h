// Test support of runs that end early: a run in a child process killed at a chosen step of its progress,
// a small full file system for a child, and what a folder holds afterwards.
#pragma once

#include "installer/engine/YInstallProgress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

// Counts the run's progress calls (every one of which comes between two steps of the run's writing) and,
// from a chosen call on, kills its process with SIGKILL: no handler, no unwinding, as a user's kill or a
// crash ends it.
class YKillingProgress : public YInstallProgress
{
public:
    // Kills at the call numbered `killAt` (from 1); 0 never kills.
    explicit YKillingProgress(int killAt)
        : m_killAt(killAt)
    {
    }
    void SetPhase(const YString&) override { Step(); }
    void SetItem(const YString&) override { Step(); }
    void SetFileProgress(uint64_t, uint64_t) override { Step(); }
    void SetTotalProgress(uint64_t, uint64_t) override { Step(); }
    void PumpEvents() override { Step(); }
    int Calls() const { return m_calls; }

private:
    void Step()
    {
        if (++m_calls == m_killAt)
            kill(getpid(), SIGKILL);
    }
    int m_killAt;
    int m_calls = 0;
};

// How a run in a child process ended.
enum class YChildEnd
{
    Finished,
    Failed,
    Killed,
};

// Runs `body` in a child process (forked: the test's memory, folders and environment as they are) and
// waits for it. The body returns normally (Finished) or throws (Failed); the child never returns into the
// test.
inline YChildEnd YRunInChild(const std::function<void()>& body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        int status = 0;
        try
        {
            body();
        }
        catch (...)
        {
            status = 1;
        }
        _exit(status);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return YChildEnd::Killed;
    EXPECT_TRUE(WIFEXITED(status)) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? YChildEnd::Finished : YChildEnd::Failed;
}

// In a child process: mounts a tmpfs of `bytes` over `folder` in a mount namespace of the child's own (a
// user namespace first when the child is no administrator), so that the folder fills up after that
// many bytes. False when the system allows no such namespace.
inline bool YMountSmallFileSystem(const std::string& folder, int64_t bytes)
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (geteuid() == 0 ? unshare(CLONE_NEWNS) != 0 : unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    if (geteuid() != 0 || uid != 0)
    {
        auto write = [](const char* path, const std::string& text)
        {
            const int fd = open(path, O_WRONLY);
            const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0)
                close(fd);
            return ok;
        };
        write("/proc/self/setgroups", "deny");
        if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(bytes);
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// In a child process: makes every write of a file beyond `bytes` fail as on a full disk (EFBIG, with
// SIGXFSZ ignored), where no small file system can be mounted.
inline void YLimitFileSize(int64_t bytes)
{
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The files below a folder (links not followed) by their relative paths, with their bytes.
inline std::map<std::string, std::string> YFilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        std::FILE* file = std::fopen(entry.path().c_str(), "rb");
        std::string bytes;
        char block[65536];
        for (size_t got; file && (got = std::fread(block, 1, sizeof block, file)) > 0;)
            bytes.append(block, got);
        if (file)
            std::fclose(file);
        files[std::filesystem::relative(entry.path(), folder).string()] = bytes;
    }
    return files;
}

// Whether the relative path names a temporary of the framework's writers (".yq-" ... ".tmp"), which no
// run reads.
inline bool YIsWriterTemporary(const std::string& relative)
{
    const std::string name = std::filesystem::path(relative).filename().string();
    return name.rfind(".yq-", 0) == 0 && name.size() == 20 && name.substr(16) == ".tmp";
}

// A program of `size` bytes: an ELF header, then bytes made from the seed.
inline std::string YProgramBytes(size_t size, uint32_t seed)
{
    std::string bytes("\x7F"
                      "ELF\x02\x01\x01",
                      7);
    bytes.reserve(size);
    for (uint32_t x = seed * 2654435761u + 1; bytes.size() < size;)
    {
        x = x * 214013 + 2531011;
        bytes += char(x >> 16);
    }
    return bytes;
}
