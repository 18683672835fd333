// The plug-in object's processing buffers: the input delay queues of the input meters and the
// modulation's sample lists.
#pragma once

#include "core/containers/YArrayQueue.h"
#include "core/containers/YZeroedArray.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"

#include <cstdint>

// The input delayed by the latency for the input meters: `delay` samples, one queue per main and
// side-chain channel. Sized by InitProcessing; the audio thread only moves samples through it.
struct YAudioEffectPluginToAudioPluginAdapter::DelayQueueSet
{
    int32_t delay = 0;
    YArrayQueue<float> main[128];
    YArrayQueue<float> sideChain[128];
};

// The modulation's per-channel sample lists and the pointers the sub-blocks see into them, sized by
// InitProcessing to the longest sub-block (zeroed blocks from calloc: pages never written cost nothing).
struct YAudioEffectPluginToAudioPluginAdapter::ModulationBufferSet
{
    YZeroedArray<float> lists[128];
    float* pointers[128] = {};
};
