// YAudioFrameBuffers: the preparation-time sizing of the frame's buffers, and its constant buffer.
#include "plugin/YAudioFrameBuffers.h"

#include "dsp/vector/YVector.h"

#include <algorithm>

void YAudioFrameBuffers::Reserve(int buses, int channels, int count, int processingCount)
{
    buses = std::clamp(buses, 0, MaximumBuses);
    channels = std::clamp(channels, 0, ChannelsPerBus);
    if (count <= 0)
        return;
    // Room only: the samples are written (zeros first) by the blocks that use them, so a buffer sized for
    // a larger block than the host ever sends keeps the pages it never reaches untouched.
    for (int b = 0; b < buses; ++b)
    {
        for (int c = 0; c < channels; ++c)
        {
            m_inputCopies[ChannelsPerBus * b + c].ReserveCapacity(count);
            m_scratch[ChannelsPerBus * b + c].ReserveCapacity(count);
            m_bypassed[ChannelsPerBus * b + c].ReserveCapacity(count);
        }
    }
    // The stand-ins and the work buffer serve the processing rate too (the oversampled sub-blocks).
    processingCount = std::max(count, processingCount);
    m_silent.ReserveCapacity(processingCount);
    m_constant.ReserveCapacity(count);
    m_discard.ReserveCapacity(count);
    m_temporary.ReserveCapacity(processingCount);
}

const float* YAudioFrameBuffers::GrowConstant(int count, float value)
{
    // Only the samples a block asks for the first time are set.
    const int set = m_constant.GetCount();
    float* samples = Grow(m_constant, count);
    if (count > set)
        YVector::Set(value, samples + set, count - set);
    return samples;
}
