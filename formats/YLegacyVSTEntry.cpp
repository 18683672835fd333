// YLegacyVSTEntry: the VST 2 entry under its old name "main", which Linux hosts look up when
// VSTPluginMain is missing. Built into the plug-in library only (a program has its own main).
#include "formats/YLibraryEntries.h"

// A C++ function cannot be called main with this signature: the symbol is given by an assembler label.
extern "C" Y_LIBRARY_EXPORT Vst2::AEffect* YLegacyVSTPluginMain(Vst2::audioMasterCallback host) asm("main");

Vst2::AEffect* YLegacyVSTPluginMain(Vst2::audioMasterCallback host)
{
    return VSTPluginMain(host);
}
