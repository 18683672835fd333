// YLibraryEntries: the library's exported VST 2 and VST 3 entries, and the creation functions behind them.
#pragma once

#include "platform/vst2/Vst2Types.h"
#include "platform/vst3/Vst3Interfaces.h"

#define Y_LIBRARY_EXPORT __attribute__((visibility("default")))

// VST 2: asks the host's version (a host answering 0 gets null), then makes one instance; its effect
// record, or null. Host main thread.
extern "C" Y_LIBRARY_EXPORT Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback host);

// VST 3: the process-wide class factory with its one class, one reference for the caller. The first call
// makes it; later calls add a reference to the same factory until the host released it for the last time.
extern "C" Y_LIBRARY_EXPORT Steinberg::IPluginFactory* GetPluginFactory();

// The bundle hooks of macOS hosts and the module hooks of Linux hosts: nothing to do, answer true.
extern "C" Y_LIBRARY_EXPORT bool bundleEntry(void* bundle);
extern "C" Y_LIBRARY_EXPORT bool bundleExit();
extern "C" Y_LIBRARY_EXPORT bool ModuleEntry(void* libraryHandle);
extern "C" Y_LIBRARY_EXPORT bool ModuleExit();

// One VST 2 instance around a new plug-in object; its effect record, or null when creation failed (the
// live-instance count then stays as it was).
Vst2::AEffect* VSTPluginCreate(Vst2::audioMasterCallback host);

// One VST 3 instance around a new plug-in object, as its IAudioProcessor with one reference; null when
// creation failed.
Steinberg::FUnknown* VST3PluginMain();
