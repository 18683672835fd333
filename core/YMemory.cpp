// The memory-function table that a framework program hands to the framework libraries it loads.
#include "core/YMemory.h"

#include "core/YException.h"

#include <cstdlib>

namespace
{
// Holds the default allocator functions and the process's table of them; reallocation looks up its
// allocate and release cases in that table, so entries copied into it later take effect there too.
void NoHook()
{
}

// Constant-initialized, so constructors of static objects can already allocate through it.
constinit YMemoryFunctions gMemoryFunctions{&YMemoryAllocate, &YMemoryRelease, &YMemoryReallocate, &NoHook,
                                            &NoHook};
} // namespace

YMemoryFunctions& YGetMemoryFunctions() noexcept
{
    return gMemoryFunctions;
}

void* YMemoryAllocate(size_t size)
{
    // malloc(0) may return null, which the test below would take for exhaustion.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        YThrow("Out of memory.");
    return block;
}

void YMemoryRelease(void* pointer)
{
    if (pointer == nullptr)
        YThrowUntranslated("NULL cannot be released.");
    std::free(pointer);
}

void* YMemoryReallocate(void* pointer, size_t size)
{
    const YMemoryFunctions& table = gMemoryFunctions;
    if (size == 0)
    {
        if (pointer != nullptr)
            table.Release(pointer);
        return nullptr;
    }
    if (pointer == nullptr)
        return table.Allocate(size);
    void* block = std::realloc(pointer, size);
    if (block == nullptr)
        YThrow("Out of memory.");
    return block;
}
