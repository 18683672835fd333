// The dynamic loader under YDynamicLibrary and the module's own path: dlopen, dlsym, dlclose, dladdr.
#include "platform/posix/YPosixDynamicLibrary.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

namespace
{
// The canonical form of a path (links and "." / ".." resolved); the path itself when it cannot be
// resolved.
std::string Canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!path.empty() && realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}
} // namespace

void* YPosixOpenLibrary(const char* path, std::string& error)
{
    error.clear();
    if (path == nullptr || path[0] == 0)
    {
        error = "empty library path";
        return nullptr;
    }
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* message = dlerror();
        error = message != nullptr ? message : "unknown loader failure";
    }
    return handle;
}

void YPosixCloseLibrary(void* handle)
{
    if (handle != nullptr)
        dlclose(handle);
}

void* YPosixFindSymbol(void* handle, const char* name)
{
    if (handle == nullptr || name == nullptr)
        return nullptr;
    // dlsym answers null both for a missing symbol and for one whose value is null; either way there is
    // nothing to call.
    return dlsym(handle, name);
}

std::string YPosixGetBinaryPath(const void* address)
{
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return std::string();
    // The program itself has an empty name in the loader's list: its path comes from the kernel.
    if (map == nullptr || map->l_name == nullptr || map->l_name[0] == 0)
    {
        char buffer[PATH_MAX];
        ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (length <= 0)
            return std::string();
        return std::string(buffer, size_t(length));
    }
    return Canonical(map->l_name);
}
