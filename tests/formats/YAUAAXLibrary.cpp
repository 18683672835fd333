// The plug-in library as an Audio Unit or AAX host loads it.
#include "formats/YAUAAXLibrary.h"

// The function-local static opens the library on the first call.
YAUAAXLibrary& YAUAAXLibrary::Get()
{
    static YAUAAXLibrary library(YQ_LIBRARY_PATH);
    return library;
}

YAUAAXLibrary& YAUAAXLibrary::GetDemo()
{
    static YAUAAXLibrary library(YQ_DEMO_LIBRARY_PATH);
    return library;
}

YAUAAXLibrary::YAUAAXLibrary(const char* path)
{
    // RTLD_LOCAL keeps the equally named entries of the two copies apart.
    m_handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr)
    {
        // dlerror may return null, which a std::string must not be built from.
        const char* error = dlerror();
        m_error = error == nullptr ? "dlopen failed" : error;
        // Leaves the entries null, since dlsym needs a valid handle.
        return;
    }
    Find(auEntry, "YAudioPluginAUAdapterEntry");
    Find(auFactory, "YAudioPluginAUAdapterFactory");
    Find(registerPlugin, "ACFRegisterPlugin");
    Find(registerComponent, "ACFRegisterComponent");
    Find(getClassFactory, "ACFGetClassFactory");
    Find(canUnloadNow, "ACFCanUnloadNow");
    Find(startup, "ACFStartup");
    Find(shutdown, "ACFShutdown");
    Find(getSDKVersion, "ACFGetSDKVersion");
    Find(createViewFactory, "AUCocoaCreateViewFactory");
}
