// YAdapterCreation: the plug-in object of every format, and the VST 2 and VST 3 instances around it.
#include "formats/YAdapterCreation.h"

#include "core/YException.h"
#include "core/module/YModuleInstance.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "formats/YFacadeEditorEmbedding.h"
#include "formats/YLibraryEntries.h"
#include "formats/YProductIdentity.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "product/YQuandelAudioEffectPluginInterface.h"

namespace
{
// Makes the plug-in object and puts a VST 2 or VST 3 adapter around it. Both host entries go
// through CreateCountedAdapter, which gets its object from CreateCountedAdapterPlugin, and that
// calls CreateAdapterPlugin under a guard. The kind returned here is the state they share: each
// creation reads it afresh, so it has to be installed before the first one.
YAdapterPluginKind& InstalledKind()
{
    // Built on first use, so a static initialiser in another source file can install a kind
    // whatever order the files are initialised in.
    static YAdapterPluginKind kind;
    return kind;
}
} // namespace

void YSetAdapterPluginKind(const YAdapterPluginKind& kind)
{
    InstalledKind() = kind;
}

std::unique_ptr<YEffectPluginFacade> CreateAdapterPlugin()
{
    const YAdapterPluginKind& kind = InstalledKind();
    YPluginIdentity identity;
    identity.name = YProductIdentity::kProductName;
    identity.productName = YProductIdentity::kProductName;
    identity.presetFamilyName = YProductIdentity::kProductName;
    identity.makerName = YProductIdentity::kMakerName;
    identity.factory = &YQuandelAudioEffectPluginInterface;
    identity.editorWidth = kind.editorWidth;
    identity.editorHeight = kind.editorHeight;
    identity.versionText = YProductIdentity::kVersionText;
    identity.versionNumber = YProductIdentity::kVersionNumber;
    identity.productPageAddress = YProductIdentity::kProductPageAddress;
    // A kind without a maker gets the default object; the editor size above comes from the kind in
    // both cases.
    std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> plugin =
        kind.make != nullptr ? kind.make() : std::make_unique<YVornaxisAudioEffectPlugin>();
    return YEffectPluginFacade::Create(std::move(plugin), identity);
}

std::unique_ptr<YEditorEmbedding> CreateEditorEmbedding(YEffectPluginFacade& facade)
{
    if (!facade.HasEditor())
        return nullptr;
    return std::make_unique<YFacadeEditorEmbedding>(facade);
}

std::unique_ptr<YEffectPluginFacade> CreateCountedAdapterPlugin(const char* where)
{
    YAddLiveInstance();
    std::unique_ptr<YEffectPluginFacade> plugin =
        YGuard(where, std::unique_ptr<YEffectPluginFacade>(), [] { return CreateAdapterPlugin(); });
    // An empty pointer means the guarded creation failed, so the count taken above is given back;
    // otherwise it stays with the new instance.
    if (plugin == nullptr)
        YRemoveLiveInstance();
    return plugin;
}

Vst2::AEffect* VSTPluginCreate(Vst2::audioMasterCallback host)
{
    Vst2::YAudioPluginVSTAdapter* adapter = CreateCountedAdapter<Vst2::YAudioPluginVSTAdapter>(
        "VST Plugin main", [&](std::unique_ptr<YEffectPluginFacade> plugin)
        { return new Vst2::YAudioPluginVSTAdapter(host, std::move(plugin), true); });
    return adapter == nullptr ? nullptr : adapter->getAeffect();
}

Steinberg::FUnknown* VST3PluginMain()
{
    YAudioPluginVST3Adapter* adapter = CreateCountedAdapter<YAudioPluginVST3Adapter>(
        "VST3 Plugin main", [](std::unique_ptr<YEffectPluginFacade> plugin)
        { return new YAudioPluginVST3Adapter(std::move(plugin), true); });
    // The cast picks the FUnknown base reached through IAudioProcessor, so the host receives that
    // interface's address, which may differ from the adapter's own.
    return adapter == nullptr ? nullptr : static_cast<Steinberg::Vst::IAudioProcessor*>(adapter);
}
