// YStateTransfer: the plug-in's state bytes as every host format hands them over.
#pragma once

#include <cstddef>
#include <cstdint>

class YEffectPluginFacade;

namespace YStateTransfer
{
// Loads state bytes (the deflated or plain "settings" document) into the plug-in. The whole document is
// parsed before anything changes: unreadable, truncated or oversized bytes and a document whose root is
// not "settings" change nothing and answer false. A load that fails midway (only a plug-in object whose
// loading lets failures out can) restores the state saved just before and answers false. Host main
// thread; never throws.
bool Load(YEffectPluginFacade& plugin, const uint8_t* bytes, size_t size);
} // namespace YStateTransfer
