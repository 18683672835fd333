// The library's two Audio Unit entries.
#include "formats/YLibraryEntries.h"
#include "formats/au/YAudioPluginAUAdapter.h"

// The Component Manager entry: the call goes unchanged to the kit's dispatch made for the adapter.
extern "C" Y_LIBRARY_EXPORT ComponentResult YAudioPluginAUAdapterEntry(ComponentParameters* params,
                                                                       void* storage)
{
    return AUComponentEntryDispatch(params, storage);
}

// The AudioComponent factory: a new record with room for one adapter (the description is not used).
extern "C" Y_LIBRARY_EXPORT AudioComponentPlugInInterface*
YAudioPluginAUAdapterFactory(const AudioComponentDescription* description)
{
    return AUFactoryT<YAudioPluginAUAdapter>::Factory(description);
}
