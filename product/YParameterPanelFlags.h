// YParameterPanelFlags: the description flags the generic parameter panel reads beyond the named ones.
#pragma once

#include <cstdint>

// Bits of YPluginParameterDescriptor::flags that only the generic parameter panel and the effect base
// read (the description record names the others).
enum YParameterPanelFlag : uint32_t
{
    YFlagDisplayBit1 = 1u << 1, // display flag bit 1 of the first byte
    YFlagHidden = 1u << 2,      // not shown by the generic parameter panel
    YFlagEnabled = 1u << 10,    // the control is enabled (the parameter is in use)
};
