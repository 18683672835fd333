// YLibraryEntries: the library's exported VST 2 and VST 3 entries and the VST 3 module hooks of Linux
// hosts.
#include "formats/YLibraryEntries.h"

#include "formats/YProductIdentity.h"
#include "platform/vst3/PluginFactory.h"
#include "platform/vst3/Vst3Text.h"

#include <cstring>
#include <mutex>

namespace
{
using namespace Steinberg;

// The process-wide factory; cleared by the factory itself when the host releases it for the last time.
std::mutex gFactoryLock;
// Offers the library to hosts through two routes. VSTPluginMain checks the host and goes straight
// to VSTPluginCreate, while GetPluginFactory hands out one shared factory whose registered class
// creates instances through CreateVST3Instance. The pointer here is read and set under
// gFactoryLock in GetPluginFactory, and the factory holds its address.
CPluginFactory* gFactory = nullptr;

PFactoryInfo MakeFactoryInfo()
{
    PFactoryInfo info{};
    CopyString8(info.vendor, sizeof(info.vendor), YProductIdentity::kMakerName);
    CopyString8(info.url, sizeof(info.url), YProductIdentity::kMakerWebAddress);
    CopyString8(info.email, sizeof(info.email), YProductIdentity::kMakerMailAddress);
    info.flags = kUnicode;
    return info;
}

PClassInfo2 MakeClassInfo()
{
    PClassInfo2 info{};
    // The class id is raw bytes, not text, so it is copied whole and may contain zeros.
    std::memcpy(info.cid, YProductIdentity::kVST3ClassId, sizeof(TUID));
    info.cardinality = kManyInstances;
    CopyString8(info.category, sizeof(info.category), "Audio Module Class");
    CopyString8(info.name, sizeof(info.name), YProductIdentity::kProductName);
    info.classFlags = 0;
    CopyString8(info.subCategories, sizeof(info.subCategories), "Fx|Filter");
    CopyString8(info.version, sizeof(info.version), YProductIdentity::kVersionText);
    CopyString8(info.sdkVersion, sizeof(info.sdkVersion), "VST 3.5.2");
    return info;
}

FUnknown* CreateVST3Instance(void*)
{
    return VST3PluginMain();
}
} // namespace

extern "C" Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback host)
{
    // The version request is the first call made to the host; an answer of 0 refuses the load
    // before any plug-in object is made.
    if (host == nullptr ||
        host(nullptr, int32_t(Vst2::HostOpcode::audioMasterVersion), 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return VSTPluginCreate(host);
}

extern "C" IPluginFactory* GetPluginFactory()
{
    std::lock_guard<std::mutex> lock(gFactoryLock);
    if (gFactory != nullptr)
    {
        // Every caller receives a reference of its own to release, so handing out the existing
        // factory must raise its count.
        gFactory->addRef();
        return gFactory;
    }
    // These records are filled once and used again if a new factory is made after the old one was
    // released.
    static const PFactoryInfo factoryInfo = MakeFactoryInfo();
    static const PClassInfo2 classInfo = MakeClassInfo();
    // The factory gets the address of gFactory so that it can clear it on its last release; the
    // next call then makes a new one.
    gFactory = new CPluginFactory(factoryInfo, &gFactory);
    gFactory->registerClass(classInfo, &CreateVST3Instance);
    return gFactory;
}

extern "C" bool bundleEntry(void*)
{
    // The module hooks only report success, as the factory is made on demand in GetPluginFactory.
    return true;
}

extern "C" bool bundleExit()
{
    return true;
}

extern "C" bool ModuleEntry(void*)
{
    return true;
}

extern "C" bool ModuleExit()
{
    return true;
}
