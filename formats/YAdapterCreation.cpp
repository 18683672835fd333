// YAdapterCreation: the plug-in object of every format, and the VST 2 and VST 3 instances around it.
#include "formats/YAdapterCreation.h"

#include "core/YException.h"
#include "core/YModuleInstance.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "formats/YLibraryEntries.h"
#include "formats/YProductIdentity.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "product/YQuandelAudioEffectPluginInterface.h"

std::unique_ptr<YEffectPluginFacade> CreateAdapterPlugin()
{
    YPluginIdentity identity;
    identity.name = YProductIdentity::kProductName;
    identity.productName = YProductIdentity::kProductName;
    identity.presetFamilyName = YProductIdentity::kProductName;
    identity.makerName = YProductIdentity::kMakerName;
    identity.factory = &YQuandelAudioEffectPluginInterface;
    identity.editorWidth = 100;
    identity.editorHeight = 100;
    identity.versionText = YProductIdentity::kVersionText;
    identity.versionNumber = YProductIdentity::kVersionNumber;
    identity.productPageAddress = YProductIdentity::kProductPageAddress;
    return YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(), identity);
}

Vst2::AEffect* VSTPluginCreate(Vst2::audioMasterCallback host)
{
    // The instance is counted before its plug-in object exists, so that no other instance going away
    // meanwhile takes the module with it; a creation that fails uncounts it again.
    YAddLiveInstance();
    Vst2::YAudioPluginVSTAdapter* adapter =
        YGuard("VST Plugin main", static_cast<Vst2::YAudioPluginVSTAdapter*>(nullptr),
               [&]() -> Vst2::YAudioPluginVSTAdapter*
               {
                   std::unique_ptr<YEffectPluginFacade> plugin = CreateAdapterPlugin();
                   return plugin != nullptr ? new Vst2::YAudioPluginVSTAdapter(host, std::move(plugin), true)
                                            : nullptr;
               });
    if (adapter == nullptr)
    {
        YRemoveLiveInstance();
        return nullptr;
    }
    return adapter->getAeffect();
}

Steinberg::FUnknown* VST3PluginMain()
{
    YAddLiveInstance();
    YAudioPluginVST3Adapter* adapter =
        YGuard("VST3 Plugin main", static_cast<YAudioPluginVST3Adapter*>(nullptr),
               [&]() -> YAudioPluginVST3Adapter*
               {
                   std::unique_ptr<YEffectPluginFacade> plugin = CreateAdapterPlugin();
                   return plugin != nullptr ? new YAudioPluginVST3Adapter(std::move(plugin), true) : nullptr;
               });
    if (adapter == nullptr)
    {
        YRemoveLiveInstance();
        return nullptr;
    }
    return static_cast<Steinberg::Vst::IAudioProcessor*>(adapter);
}
