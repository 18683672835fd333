// Fuzz target: arbitrary bytes inflated through the bzip2 stream, read in uneven pieces under a small cap.
#include "core/YException.h"
#include "text/codecs/YBZIPStream.h"
#include "text/streams/YMemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    YMemoryStream source;
    source.Attach(data, int32_t(size));
    try
    {
        YBZIPStream inflater;
        inflater.Init(&source, false, 100);
        inflater.SetOutputLimit(int64_t(16) << 20);
        static uint8_t buffer[70000];
        int32_t request = 1;
        while (inflater.Read(buffer, request) == request)
            request = request % 65000 + 4093;
        if (!inflater.IsEnd())
            __builtin_trap();
    }
    catch (const YException&)
    {
    }
    return 0;
}
