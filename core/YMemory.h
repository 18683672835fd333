// The memory-function table that a framework program hands to the framework libraries it loads.
#pragma once

#include <cstddef>

// The allocator entries shared between framework modules, in this fixed order (a program hands its
// table to every framework library it loads, so the layout is part of the hand-over): Allocate,
// Release, Reallocate and two reserved hooks that do nothing.
struct YMemoryFunctions
{
    void* (*Allocate)(size_t size);
    void (*Release)(void* pointer);
    void* (*Reallocate)(void* pointer, size_t size);
    void (*Reserved1)();
    void (*Reserved2)();
};

// This library's table: YMemoryAllocate, YMemoryRelease, YMemoryReallocate and two empty hooks until a
// loading program hands over its own (YLibraryDLLInitialize copies the five entries in). Set during
// the hand-over, before the library's module exists; read from any thread afterwards.
YMemoryFunctions& YGetMemoryFunctions() noexcept;

// System allocation of `size` bytes (at least one byte is asked for, so size 0 gives a unique block).
// Throws YException "Out of memory." (code 0, translated) when the system has none.
void* YMemoryAllocate(size_t size);
// Frees a block of YMemoryAllocate. A null pointer throws YException "NULL cannot be released." (code 0,
// untranslated).
void YMemoryRelease(void* pointer);
// Resizes a block through the table: size 0 releases a non-null pointer through the table's Release and
// returns null; a null pointer is the table's Allocate of the size; otherwise the system reallocation,
// which throws "Out of memory." as YMemoryAllocate does (the old block then stays valid).
void* YMemoryReallocate(void* pointer, size_t size);
