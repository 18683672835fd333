// Anonymous memory pages from the kernel, zero until written.
#pragma once

#include <cstddef>

// A private anonymous mapping of at least `bytes` bytes (whole pages), every byte zero: the kernel gives a
// page memory of its own only when it is first written, so the pages never written cost nothing. Null
// when the kernel refuses or `bytes` is 0. Any thread; a system call (never on the audio thread).
void* YPosixMapZeroPages(size_t bytes);
// Makes every byte of a mapping made by YPosixMapZeroPages (with the same `bytes`) zero again, giving the
// memory of its written pages back to the kernel; false when the kernel refuses (the bytes then stay).
bool YPosixZeroPages(void* pages, size_t bytes);
// Gives back a mapping made by YPosixMapZeroPages with the same `bytes`; nothing for null.
void YPosixUnmapPages(void* pages, size_t bytes);
