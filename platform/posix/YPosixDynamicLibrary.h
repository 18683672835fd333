// The dynamic loader under YDynamicLibrary and the module's own path: dlopen, dlsym, dlclose, dladdr.
#pragma once

#include <string>

// Paths and symbol names are zero-terminated UTF-8 byte strings. None of these functions throws; the
// caller picks the framework's message. Any thread.

// Loads the shared library at `path` with every symbol resolved at once and kept out of the global
// symbol space (RTLD_NOW | RTLD_LOCAL). Returns the loader's handle, or null with the loader's own
// explanation in `error`.
void* YPosixOpenLibrary(const char* path, std::string& error);

// Gives back a handle of YPosixOpenLibrary; null does nothing.
void YPosixCloseLibrary(void* handle);

// The address of the symbol `name` exported by the library of `handle`, null when it has none.
void* YPosixFindSymbol(void* handle, const char* name);

// The absolute path of the binary that holds `address` (a shared library, or the program itself for
// code linked into it); the empty text when the loader does not know the address.
std::string YPosixGetBinaryPath(const void* address);

// True when no loaded binary other than the one holding `ownAddress` lists a library whose file name
// starts with `libraryPrefix` (as "libfftw3f") among the libraries it needs; binaries of that family
// themselves do not count. A library that some other code loaded by name at run time (dlopen) is not seen
// by this probe. False when the loader cannot tell which binary holds `ownAddress`.
bool YPosixIsLibraryNeededOnlyBy(const char* libraryPrefix, const void* ownAddress);
