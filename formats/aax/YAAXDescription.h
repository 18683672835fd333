// The AAX effect description: the effect, its create procedures and one component per configuration.
#pragma once

#include "platform/aax/AAX_Description.h"

#include <cstdint>

// What a description reads of a freshly created plug-in object.
struct YAAXPluginShape
{
    int32_t inputChannels = 0;
    int32_t outputChannels = 0;
    int32_t channelsPerBus = 1;
    bool receivesMIDI = false;
    bool sendsMIDI = false;
};

// Names, category, create procedures and every component of the effect (the shape of a temporary
// plug-in object). Throws what the plug-in object's creation throws.
void DescribeAAXEffect(AAX_IEffectDescriptor& effect);
// One component for `inputs` in and `outputs` out channels at configuration index `index`: its context
// fields, auxiliary output stems, property map and process procedure. Nothing when the effect gives no
// component descriptor.
void DescribeAAXComponent(AAX_IEffectDescriptor& effect, const YAAXPluginShape& shape, int32_t inputs,
                          int32_t outputs, int32_t index);
