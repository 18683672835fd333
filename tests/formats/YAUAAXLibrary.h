// The plug-in library as an Audio Unit or AAX host loads it: dlopen of the built YQuandel.so (or of its test
// copy with the demo editor) and its entries by name.
#pragma once

#include "platform/aax/AAX_ACF.h"
#include "platform/au/AUCocoaUI.h"
#include "platform/au/ComponentManager.h"

#include <dlfcn.h>

#include <string>

// One load of the library for the test binary (the first use opens it; it stays loaded). The entries
// are null when the library or an entry is missing; Error() tells why.
class YAUAAXLibrary
{
public:
    static YAUAAXLibrary& Get();
    // The test copy of the library whose plug-in object makes the demo editor (loaded beside the other).
    static YAUAAXLibrary& GetDemo();

    bool Loaded() const { return m_handle != nullptr; }
    const std::string& Error() const { return m_error; }

    ComponentRoutine auEntry = nullptr;
    AudioComponentFactoryFunction auFactory = nullptr;
    decltype(&ACFRegisterPlugin) registerPlugin = nullptr;
    decltype(&ACFRegisterComponent) registerComponent = nullptr;
    decltype(&ACFGetClassFactory) getClassFactory = nullptr;
    decltype(&ACFCanUnloadNow) canUnloadNow = nullptr;
    decltype(&ACFStartup) startup = nullptr;
    decltype(&ACFShutdown) shutdown = nullptr;
    decltype(&ACFGetSDKVersion) getSDKVersion = nullptr;
    decltype(&AUCocoaCreateViewFactory) createViewFactory = nullptr;

private:
    explicit YAUAAXLibrary(const char* path);
    template <typename TEntry>
    void Find(TEntry& entry, const char* name)
    {
        entry = reinterpret_cast<TEntry>(dlsym(m_handle, name));
        if (entry == nullptr)
            m_error += std::string(" missing ") + name;
    }

    void* m_handle = nullptr;
    std::string m_error;
};
