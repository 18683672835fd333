// The bodies of the file reader fuzz targets: one reader of YAudioSample or YBitmap over bytes in memory.
#pragma once

#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "graphics/YBitmap.h"
#include "text/YMemoryStream.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Runs the reader on the bytes (at most 1 MiB); true when it loaded without an exception.
template <typename TObject>
bool YFuzzLoad(const uint8_t* data, size_t size, TObject& object, void (TObject::*reader)(YStream&))
{
    YMemoryStream stream;
    stream.Attach(data, int32_t(size));
    try
    {
        (object.*reader)(stream);
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
}

// Every sample the sample claims, guards included, must be readable; after a successful load every one
// must also be finite (a failed load may leave data undefined).
inline int YFuzzAudioReader(const uint8_t* data, size_t size, void (YAudioSample::*reader)(YStream&))
{
    if (size > (1u << 20))
        return 0;
    YAudioSample sample;
    const bool loaded = YFuzzLoad(data, size, sample, reader);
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

// Every pixel (or index) the bitmap claims must be readable, loaded or not.
inline int YFuzzImageReader(const uint8_t* data, size_t size, void (YBitmap::*reader)(YStream&))
{
    if (size > (1u << 20))
        return 0;
    YBitmap bitmap;
    YFuzzLoad(data, size, bitmap, reader);
    const int64_t count = int64_t(bitmap.GetWidth()) * bitmap.GetHeight();
    uint32_t sum = 0;
    if (bitmap.IsPaletted())
        for (int64_t i = 0; i < count; ++i)
            sum += bitmap.GetPalette()[bitmap.GetIndices()[i]].alpha;
    else if (count > 0)
        for (int64_t i = 0; i < count; ++i)
            sum += bitmap.GetPixels()[i].ToWord();
    [[maybe_unused]] volatile uint32_t sink = sum;
    return 0;
}
