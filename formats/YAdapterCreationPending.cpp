// YAdapterCreationPending: the creation functions of the entries while no format adapter is wired to a
// plug-in object: every creation answers null, so hosts see a library that offers nothing yet.
#include "formats/YLibraryEntries.h"

Vst2::AEffect* VSTPluginCreate(Vst2::audioMasterCallback)
{
    return nullptr;
}

Steinberg::FUnknown* VST3PluginMain()
{
    return nullptr;
}
