// YQuandelAudioEffectPluginInterface: the exported factory and command entry of the product's DSP object.
#pragma once

#include "effectbase/YEffectPluginFacade.h"
#include "plugin/YPluginArgumentCell.h"

#include <cstdint>

// The DSP object's entry (a YPluginEntry): a null handle creates a new YQuandelAudioEffectPlugin, command
// 8 answers the object's address, every other command goes to the object's Dispatch (command 0 connects
// it and answers the object; command 1 deletes it). Catches nothing: a command's failure is the object's
// and reaches the caller. Main thread, except the processing commands (audio thread).
extern "C" __attribute__((visibility("default"))) int64_t
YQuandelAudioEffectPluginInterface(int64_t handle, int32_t command, YPluginArgumentCell* arguments);

// What the host formats create the plug-in object with: the names "YQuandel" (product, editor and preset
// family) and "Vornaxis" (maker), this factory, a default editor of 100 x 100, version "8.10" (0x00080A00).
// The product page address is left to the host formats.
YPluginIdentity YQuandelPluginIdentity();
