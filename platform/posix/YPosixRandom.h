// Random bytes from the kernel's cryptographic generator.
#pragma once

#include <cstddef>

// Fills `size` bytes with unpredictable bytes from the kernel (getrandom, waiting for the generator to
// be seeded); answers false when the kernel cannot give them. Any thread.
bool YPosixFillRandom(void* bytes, size_t size);
