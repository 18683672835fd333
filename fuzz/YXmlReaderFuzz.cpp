// Fuzz target: the XML reader on arbitrary bytes, plain and through the inflate-first loader; what it
// reads is copied, mixed, written and read again. Errors are fine; crashes, leaks and hangs are not.
// (A strict round trip is not expected: names such as "?x" or lone surrogates do not survive it.)
#include "core/YException.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    YMemoryStream source;
    source.Attach(data, int32_t(size));

    YXmlItem item;
    bool parsed = false;
    try
    {
        parsed = item.Parse(source);
    }
    catch (const YException&)
    {
    }

    YXmlItem loaded;
    try
    {
        source.Seek(0, YStream::SeekBegin);
        loaded.LoadFromStream(source);
    }
    catch (const YException&)
    {
    }

    if (parsed && !item.GetName().IsEmpty())
    {
        for (bool compact : {true, false})
        {
            try
            {
                YMemoryStream written;
                item.SaveToStream(written, compact);
                written.Seek(0, YStream::SeekBegin);
                YXmlItem again;
                again.Parse(written);
            }
            catch (const YException&)
            {
            }
        }
        YXmlItem copy(item);
        copy.MixRandomly(loaded, true);
    }
    return 0;
}
