// YInProcessModule: the library's VST 3 factory in the benchmark's own process, as a test host module.
#pragma once

#include "formats/YLibraryEntries.h"
#include "tools/host/YHostVst3.h"

#include <cstdint>
#include <cstring>

// The library's VST 3 factory in this process, as a module of the test host (nothing to unload).
struct YInProcessModule : YHost::YVst3Module
{
    YInProcessModule()
    {
        factory = GetPluginFactory();
        if (factory == nullptr)
            return;
        void* object = nullptr;
        if (factory->queryInterface(Steinberg::IPluginFactory2::iid.bytes, &object) != Steinberg::kResultOk)
            return;
        auto* factory2 = static_cast<Steinberg::IPluginFactory2*>(object);
        for (int32_t k = 0; k < factory->countClasses(); ++k)
        {
            Steinberg::PClassInfo2 info{};
            if (factory2->getClassInfo2(k, &info) == Steinberg::kResultOk &&
                std::strcmp(info.category, "Audio Module Class") == 0)
                classInfo = info;
        }
        factory2->release();
    }
};
