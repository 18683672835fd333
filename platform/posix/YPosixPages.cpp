// Anonymous memory pages from the kernel, zero until written.
#include "platform/posix/YPosixPages.h"

#include <sys/mman.h>

void* YPosixMapZeroPages(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

bool YPosixZeroPages(void* pages, size_t bytes)
{
    // Private anonymous pages read as zero again once dropped.
    return pages != nullptr && bytes > 0 && madvise(pages, bytes, MADV_DONTNEED) == 0;
}

void YPosixUnmapPages(void* pages, size_t bytes)
{
    if (pages != nullptr && bytes > 0)
        munmap(pages, bytes);
}
