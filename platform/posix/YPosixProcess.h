// Starting programs without a shell: posix_spawn with an argument vector, optional wait.
#pragma once

#include <cstdint>

// Outcome of YPosixSpawn.
struct YPosixSpawnResult
{
    // 0 when the program was started; otherwise the errno value of the failed start (for example
    // ENOENT when no such program is found, or the working folder cannot be entered).
    int Error = 0;
    // When waited for: the status word the wait reported (exit code in bits 8-15 after a normal end).
    int Status = 0;
    // When waited for and the program ended normally: its exit code; -1 otherwise.
    int ExitCode = -1;
    // YPosixSpawnRelayingOutput: the bytes of the child's output passed on.
    int64_t OutputBytes = 0;
};

// Waits for the child and fills Status and ExitCode, or Error when the wait fails.
void YPosixWaitForChild(int pid, YPosixSpawnResult& result);
// Reaps the child on a detached waiter, so it never stays a zombie.
void YPosixReapInBackground(int pid);

// Starts argv[0] with the argument vector argv (null-terminated; every entry passed to the program as
// it is, never through a shell). A name without '/' is searched along PATH. workingFolder, when not
// null or empty, becomes the child's current folder. With wait the call returns when the child has
// ended; without it the child runs on and is reaped by a detached waiter so it never stays a zombie.
// Standard input of the child is /dev/null. Never throws.
YPosixSpawnResult YPosixSpawn(const char* const* argv, const char* workingFolder, bool wait);

// How long YPosixSpawnRelayingOutput waits, once the output has ended, for the child to end too.
inline constexpr int kRelayEndGraceMilliseconds = 2000;

// Starts argv[0], which must be an absolute path (it is never searched along PATH), with the argument
// vector argv and no shell, its standard output on a pipe. What the child writes is passed on to
// outputFd in reads of at most chunkSize bytes (at least 1), in order, until the child closes its output
// (normally at its exit), which ends the call: a child that has ended by then, or within
// kRelayEndGraceMilliseconds, is reaped and its status returned; one that runs on is left to a detached
// waiter and its ExitCode stays -1. A write to outputFd that fails drops the rest of the output but still
// reads it. Standard input of the child is /dev/null, its standard error the caller's. Never throws.
YPosixSpawnResult YPosixSpawnRelayingOutput(const char* const* argv, int outputFd, int32_t chunkSize);

// Starts argv[0], which must be an absolute path (never searched along PATH), with the argument vector
// argv and no shell, as the user `uid`: the user's group and supplementary groups and home folder come
// from the user and group databases before the start; the child then sets the groups (setgroups), the
// group (setgid) and the user (setuid), each checked, so that any failure ends the child before the
// program runs; it enters workingFolder (when not null or empty) and runs the program (execve) with the
// caller's environment in which HOME is the user's home. Standard input is /dev/null. Error is the errno
// value of the first failed step (ENOENT for an unknown user or a relative path). With wait the call
// returns when the child has ended; without it the child is reaped by a detached waiter. Never throws.
YPosixSpawnResult YPosixSpawnAsUser(const char* const* argv, const char* workingFolder, bool wait,
                                    uint32_t uid);

// Whether the path (zero-terminated UTF-8) is a regular file with an execute permission bit set.
bool YPosixIsExecutableFile(const char* path);

// The id of the calling process.
int YPosixCurrentProcessId();
// True while a process with the id exists (also one of another user); false for ids of 0 and below.
bool YPosixProcessExists(int pid);
