// YAdapterCreation: the one creation of the host-facing plug-in object for every format.
#pragma once

#include "core/YException.h"
#include "core/module/YModuleInstance.h"

#include <cstdint>
#include <memory>

class YAudioEffectPluginToAudioPluginAdapter;
class YEditorEmbedding;
class YEffectPluginFacade;

// The plug-in object CreateAdapterPlugin wraps and the editor size it gives it. The product's kind makes a
// YVornaxisAudioEffectPlugin with an editor of 100 x 100; a copy of the library built for tests installs its
// own kind from a static initialiser, before any instance exists.
struct YAdapterPluginKind
{
    // A new plug-in object; null gives the product's.
    std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> (*make)() = nullptr;
    int32_t editorWidth = 100;
    int32_t editorHeight = 100;
};

// Replaces the kind every later CreateAdapterPlugin uses. Call only while no instance exists.
void YSetAdapterPluginKind(const YAdapterPluginKind& kind);

// A new plug-in object of the installed kind (the product's: a YVornaxisAudioEffectPlugin whose effect host
// creates the DSP object through YQuandelAudioEffectPluginInterface), initialised with the product's names
// and the kind's editor size, its version text, version number and product page set, behind the facade the
// adapters use. Null when the object could not be made. The caller (an adapter) owns it. Host main thread.
std::unique_ptr<YEffectPluginFacade> CreateAdapterPlugin();

// The plug-in object of a new instance: the instance is counted before the object exists, so that no other
// instance going away meanwhile takes the module with it; when no object comes of it (a failure is
// reported with `where`), it is uncounted again and the answer is null.
std::unique_ptr<YEffectPluginFacade> CreateCountedAdapterPlugin(const char* where);

// The editor the host views embed for the plug-in object behind `facade` (which outlives it); null when
// the plug-in offers none (no display).
std::unique_ptr<YEditorEmbedding> CreateEditorEmbedding(YEffectPluginFacade& facade);

// A new instance's adapter: `make` wraps the counted plug-in object (the adapter uncounts it when
// destroyed), then the adapter is given the plug-in's editor (CreateEditorEmbedding). Null, and the
// instance uncounted, when either could not be made.
template <typename TAdapter, typename TMake>
TAdapter* CreateCountedAdapter(const char* where, TMake&& make)
{
    std::unique_ptr<YEffectPluginFacade> plugin = CreateCountedAdapterPlugin(where);
    if (plugin == nullptr)
        return nullptr;
    YEffectPluginFacade& facade = *plugin;
    TAdapter* adapter = YGuard(where, static_cast<TAdapter*>(nullptr),
                               [&]
                               {
                                   TAdapter* made = make(std::move(plugin));
                                   if (made != nullptr)
                                       made->SetEditorEmbedding(CreateEditorEmbedding(facade));
                                   return made;
                               });
    if (adapter == nullptr)
        YRemoveLiveInstance();
    return adapter;
}
