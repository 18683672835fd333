// AUCocoaUIBase of the Audio Unit kit: the registry of the library's view factory classes.
#include "platform/au/AUCocoaUI.h"

#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct ViewClasses
{
    std::mutex lock;
    std::vector<std::pair<std::string, AUCocoaViewClass>> classes;
};

// The registry is built on first call, so a class registering from another file's static
// initialiser finds it ready whatever the order of initialisation.
ViewClasses& Classes()
{
    static ViewClasses classes;
    return classes;
}
} // namespace

bool AUCocoaRegisterViewClass(const char* name, AUCocoaViewClass make)
{
    if (name == nullptr || *name == '\0' || make == nullptr)
        return false;
    ViewClasses& registry = Classes();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The search and the insertion share one hold of the lock, so two threads registering the same
    // name cannot both succeed.
    for (const auto& entry : registry.classes)
        if (entry.first == name)
            return false;
    registry.classes.emplace_back(name, make);
    return true;
}

extern "C" AUCocoaUIBase* AUCocoaCreateViewFactory(const char* name)
{
    if (name == nullptr)
        return nullptr;
    AUCocoaViewClass make = nullptr;
    {
        // The lock covers the search only. `make` runs after its release, so a constructor may use
        // the registry without deadlocking.
        ViewClasses& registry = Classes();
        std::lock_guard<std::mutex> guard(registry.lock);
        for (const auto& entry : registry.classes)
            if (entry.first == name)
                make = entry.second;
    }
    // No exception crosses the C boundary; a constructor that throws gives null, like an unknown
    // name.
    try
    {
        return make != nullptr ? make() : nullptr;
    }
    catch (...)
    {
        return nullptr;
    }
}
