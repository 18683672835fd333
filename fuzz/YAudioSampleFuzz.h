// The body of the audio file fuzz targets: one reader of YAudioSample over the bytes in memory.
#pragma once

#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "text/YMemoryStream.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Runs the reader on the bytes. Every sample the sample claims, guards included, must be readable;
// after a successful load every one must also be finite (a failed load may leave data undefined).
inline int YFuzzAudioReader(const uint8_t* data, size_t size, void (YAudioSample::*reader)(YStream&))
{
    if (size > (1u << 20))
        return 0;
    YMemoryStream stream;
    stream.Attach(data, int32_t(size));
    YAudioSample sample;
    bool loaded = false;
    try
    {
        (sample.*reader)(stream);
        loaded = true;
    }
    catch (const YException&)
    {
    }
    [[maybe_unused]] volatile float sink = 0.0f;
    for (int c = 0; c < sample.GetChannelCount(); ++c)
    {
        const float* channel = sample.GetChannel(c);
        if (channel == nullptr)
            continue;
        for (int32_t i = -1; i <= sample.GetLength(); ++i)
        {
            sink = channel[i];
            if (loaded && !std::isfinite(channel[i]))
                std::abort();
        }
    }
    return 0;
}
