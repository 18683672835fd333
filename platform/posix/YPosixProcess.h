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
};

// Starts argv[0] with the argument vector argv (null-terminated; every entry passed to the program as
// it is, never through a shell). A name without '/' is searched along PATH. workingFolder, when not
// null or empty, becomes the child's current folder. With wait the call returns when the child has
// ended; without it the child runs on and is reaped by a detached waiter so it never stays a zombie.
// Standard input of the child is /dev/null. Never throws.
YPosixSpawnResult YPosixSpawn(const char* const* argv, const char* workingFolder, bool wait);
