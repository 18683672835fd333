// YAdapterCreation: the one creation of the host-facing plug-in object for every format.
#pragma once

#include <memory>

class YEffectPluginFacade;

// A new plug-in object of the product (a YVornaxisAudioEffectPlugin whose effect host creates the DSP object
// through YQuandelAudioEffectPluginInterface), initialised with the product's names and editor size 100 x
// 100, its version text, version number and product page set, behind the facade the adapters use. Null
// when the object could not be made. The caller (an adapter) owns it. Host main thread.
std::unique_ptr<YEffectPluginFacade> CreateAdapterPlugin();
