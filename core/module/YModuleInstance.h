// Creation of the module: YEnsureModuleInstance, the live-instance counter of the format adapters and
// the hand-over entry YLibraryDLLInitialize.
#pragma once

#include "core/YException.h"
#include "core/module/YStartup.h"

#include <cstdint>

class YModule;
struct YDLLInitializeParams;

// Allocates the concrete module class of this library or program, constructs it and stores it with
// YSetModuleInstance; a failed construction leaves the module pointer null. Defined once by each binary
// (the plug-in library, the installer, a test program), usually as YCreateModuleInstanceOf<TheirModule>().
// Called under the module lock by YEnsureModuleInstance and YLibraryDLLInitialize.
void YCreateModuleInstance();

// The body of every YCreateModuleInstance: constructs a TModule and stores it. A YException from the
// constructor ends it quietly; any other exception is reported under "YCreateModuleInstance".
template <typename TModule>
void YCreateModuleInstanceOf() noexcept
{
    YGuard("YCreateModuleInstance", [] { YSetModuleInstance(new TModule()); });
}

// Creates and initialises the module once: under the module lock (waiting without limit), when there is
// no module yet, YCreateModuleInstance, YLoadGlobalResources and the module's Initialize. Further calls
// find the module and return. Nothing once the process exits. No exception leaves it.
void YEnsureModuleInstance() noexcept;

// A format adapter creates a plug-in instance: under the module lock, ensures the module and counts
// the instance, so that no concurrent YRemoveLiveInstance can delete the module in between; the first
// instance starts the message thread when it is enabled (YMessageThread). Called before the plug-in object
// is made; a creation that fails afterwards calls YRemoveLiveInstance.
void YAddLiveInstance() noexcept;
// A plug-in instance is destroyed: under the module lock, lowers the counter; when it drops to 0 or below,
// joins the message thread, deletes the module (YDestroyModuleInstance) and lets the main run loop close
// its descriptors.
void YRemoveLiveInstance() noexcept;
// Plug-in instances alive in any host format.
int32_t YGetLiveInstanceCount() noexcept;

// The hand-over entry exported by name from a framework library: takes the loading program's memory
// table (its five entries are copied in) and global lock pointer; when the library has no module yet,
// creates it under the module lock with the record's Path and initialises it. Returns the library's
// module (an existing one unchanged), or null on failure or for a null record. No exception leaves it
// (others than YException are reported under "YLibraryDLLInitialize").
extern "C" __attribute__((visibility("default"))) YModule*
YLibraryDLLInitialize(YDLLInitializeParams* params);
