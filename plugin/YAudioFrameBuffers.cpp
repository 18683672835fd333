// YAudioFrameBuffers: the preparation-time sizing of the frame's buffers.
#include "plugin/YAudioFrameBuffers.h"

#include <algorithm>

void YAudioFrameBuffers::Reserve(int buses, int channels, int count)
{
    buses = std::clamp(buses, 0, MaximumBuses);
    channels = std::clamp(channels, 0, ChannelsPerBus);
    if (count <= 0)
        return;
    for (int b = 0; b < buses; ++b)
    {
        for (int c = 0; c < channels; ++c)
        {
            InputCopy(ChannelsPerBus * b + c, count);
            Scratch(ChannelsPerBus * b + c, count);
            Bypassed(ChannelsPerBus * b + c, count);
        }
    }
    Silent(count);
    Discard(count);
    Temporary(count);
}
