// YFileLock: an exclusive advisory lock on a lock file, held while the object lives.
#pragma once

#include "text/strings/YString.h"

// Serialises the writers of a shared file across instances and processes: every YFileLock on the same
// lock file (created when missing, never removed) waits until the one holding it is destroyed. The lock
// is advisory: it binds only code that takes it. Blocks the calling thread; never on the audio thread.
class YFileLock
{
public:
    // Waits for the lock. Throws "The file \"{0}\" could not be locked." (code 257) with the path when the
    // lock file cannot be opened or locked (a read-only folder, a folder in its place).
    explicit YFileLock(const YString& path);
    // Releases the lock.
    ~YFileLock();
    YFileLock(const YFileLock&) = delete;
    YFileLock& operator=(const YFileLock&) = delete;

private:
    int m_descriptor;
};
