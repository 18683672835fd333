// The dynamic loader under YDynamicLibrary and the module's own path: dlopen, dlsym, dlclose, dladdr.
#include "platform/posix/YPosixDynamicLibrary.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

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

namespace
{
struct NeededProbe
{
    const char* prefix;
    size_t prefixLength;
    ElfW(Addr) own;
    bool otherUser;
};

bool StartsWith(const char* text, const char* prefix, size_t length)
{
    return text != nullptr && std::strncmp(text, prefix, length) == 0;
}

// The file name part of a loader path.
const char* BaseName(const char* path)
{
    const char* slash = path != nullptr ? std::strrchr(path, '/') : nullptr;
    return slash != nullptr ? slash + 1 : path;
}

int ProbeBinary(dl_phdr_info* info, size_t, void* data)
{
    auto* probe = static_cast<NeededProbe*>(data);
    if (info->dlpi_addr == probe->own && probe->own != 0)
        return 0;
    if (StartsWith(BaseName(info->dlpi_name), probe->prefix, probe->prefixLength))
        return 0;
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    if (dynamic == nullptr)
        return 0;
    ElfW(Addr) strings = 0;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry)
        if (entry->d_tag == DT_STRTAB)
            strings = entry->d_un.d_ptr;
    if (strings == 0)
        return 0;
    // The loader relocates the string table's address in most binaries' dynamic sections, not in all
    // (the kernel's vDSO keeps the link-time value).
    if (strings < info->dlpi_addr)
        strings += info->dlpi_addr;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry)
    {
        if (entry->d_tag != DT_NEEDED)
            continue;
        const char* name = reinterpret_cast<const char*>(strings + entry->d_un.d_val);
        if (StartsWith(name, probe->prefix, probe->prefixLength))
        {
            probe->otherUser = true;
            return 1;
        }
    }
    return 0;
}
} // namespace

bool YPosixIsLibraryNeededOnlyBy(const char* libraryPrefix, const void* ownAddress)
{
    if (libraryPrefix == nullptr || libraryPrefix[0] == 0)
        return false;
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(ownAddress, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr)
        return false;
    NeededProbe probe{libraryPrefix, std::strlen(libraryPrefix), map->l_addr, false};
    // The program itself loads at address 0 when it is not position-independent: it is never "own" then.
    if (probe.own == 0 && (map->l_name == nullptr || map->l_name[0] == 0))
        return false;
    dl_iterate_phdr(&ProbeBinary, &probe);
    return !probe.otherUser;
}
