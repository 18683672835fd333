// Fuzz target: inflating arbitrary bytes through the zlib stream, the hexadecimal binary data of an XML
// item and the compressed-document loader.
#include "core/YException.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YHexaStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    YMemoryStream source;
    source.Attach(data, int32_t(size));

    // The zlib stream with a small output cap, read in uneven pieces.
    try
    {
        YZLibStream inflater;
        inflater.Initialize(&source, 0, 100);
        inflater.SetOutputLimit(int64_t(8) << 20);
        uint8_t buffer[777];
        int32_t request = 1;
        while (inflater.Read(buffer, request) == request)
            request = request % 700 + 13;
    }
    catch (const YException&)
    {
    }

    // The same bytes as deflated binary data of an item, into a buffer and into a stream.
    YXmlItem item("data");
    {
        YMemoryStream hexText;
        YHexaStream hexa(&hexText);
        hexa.Write(data, int32_t(size));
        item.SetText(YString(static_cast<const char*>(hexText.GetData()), int(hexText.GetSize())));
    }
    uint8_t block[512];
    for (int mode = 0; mode < 3; ++mode)
    {
        try
        {
            item.GetBinaryData(block, int32_t(sizeof(block)), true, mode);
        }
        catch (const YException&)
        {
        }
    }
    // Into a stream the output is capped only by the zlib stream's default limit: small inputs only.
    if (size <= 4096)
    {
        try
        {
            YMemoryStream target;
            item.GetBinaryData(target, true);
        }
        catch (const YException&)
        {
        }
    }

    // The loader that tries inflating first.
    try
    {
        source.Seek(0, YStream::SeekBegin);
        YXmlItem document;
        document.LoadFromStream(source);
    }
    catch (const YException&)
    {
    }
    return 0;
}
