// YDynamicLibrary: a framework or other shared library loaded at run time, its symbols and its services.
#pragma once

#include "text/strings/YString.h"

class YModule;

// The handle of one loaded shared library: the loader's handle, symbol look-up and, for a framework
// library bound by YModule::DLLLoaded, the library's own module through which its named services are
// reached. Not copyable; one owner thread (the main thread).
class YDynamicLibrary
{
public:
    // Nothing loaded, empty path, no module.
    YDynamicLibrary() = default;
    // Unloads a loaded library (its module is the library's own business: its exit handler deletes it).
    ~YDynamicLibrary();
    YDynamicLibrary(const YDynamicLibrary&) = delete;
    YDynamicLibrary& operator=(const YDynamicLibrary&) = delete;

    // Unloads what was loaded, then loads the shared library at `path` (kept in Path) with every symbol
    // resolved at once and kept out of the process's global symbol space. The owner then binds a
    // framework library with its module's DLLLoaded. Failure throws YException "Could not load dynamic
    // link library \"{0}\". {1}" (translated, with the path and the loader's explanation, code 257).
    void Load(const YString& path);
    // Unloads the library; nothing when none is loaded. The module pointer is forgotten.
    void Unload();
    // True while a library is loaded.
    bool IsLoaded() const { return m_handle != nullptr; }

    // Throws YException "Dynamic link library has not been loaded." (translated, code 0) when no library
    // is loaded.
    void CheckLoaded() const;
    // The address of an exported symbol (its name as 8-bit text), null when the library does not export
    // it. CheckLoaded first.
    void* GetProcAddress(const YString& name) const;
    // CheckLoaded, then the library module's AccessService (the special "YRegisterAllPlugins", then its
    // service table, -1 for an unknown name). A library without a module throws "The library does not
    // support Vornaxis service access." (translated, code 0).
    int AccessService(const char* name, void* data);

    // The loaded library's module (null: not a framework library, or the hand-over failed).
    YModule* GetLibraryModule() const { return m_libraryModule; }
    // Set by YModule::DLLLoaded with the module returned by the library's YLibraryDLLInitialize.
    void SetLibraryModule(YModule* module) { m_libraryModule = module; }

    // The library's path.
    YString Path;

private:
    void* m_handle = nullptr;
    YModule* m_libraryModule = nullptr;
};
