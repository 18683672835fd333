// The bodies of the file reader fuzz targets: one reader of YAudioSample or YBitmap over bytes in memory.
#pragma once

#include "core/YException.h"
#include "graphics/YAudioSample.h"
#include "graphics/YBitmap.h"
#include "text/streams/YMemoryStream.h"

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

// The first and last pixel (or index) the bitmap claims must be readable, loaded or not: the picture is
// one block, so that proves its size.
inline int YFuzzImageReader(const uint8_t* data, size_t size, void (YBitmap::*reader)(YStream&))
{
    if (size > (1u << 20))
        return 0;
    YBitmap bitmap;
    YFuzzLoad(data, size, bitmap, reader);
    const int64_t count = int64_t(bitmap.GetWidth()) * bitmap.GetHeight();
    if (count == 0)
        return 0;
    [[maybe_unused]] volatile uint32_t sink = 0;
    if (bitmap.IsPaletted())
        sink = bitmap.GetPalette()[bitmap.GetIndices()[0]].alpha +
               bitmap.GetPalette()[bitmap.GetIndices()[count - 1]].alpha;
    else
        sink = bitmap.GetPixels()[0].ToWord() + bitmap.GetPixels()[count - 1].ToWord();
    return 0;
}
