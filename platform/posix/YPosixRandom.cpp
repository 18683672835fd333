// Random bytes from the kernel's cryptographic generator.
#include "platform/posix/YPosixRandom.h"

#include <sys/random.h>

#include <cerrno>

// Loops because getrandom may hand over fewer bytes than asked: each pass moves target past the
// bytes received, and a size of 0 succeeds without a call.
bool YPosixFillRandom(void* bytes, size_t size)
{
    unsigned char* target = static_cast<unsigned char*>(bytes);
    while (size > 0)
    {
        const ssize_t got = getrandom(target, size, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        target += got;
        size -= size_t(got);
    }
    return true;
}
