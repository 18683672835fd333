// Fuzz target: the XML reader on arbitrary bytes, plain and through the inflate-first loader; what it
// reads is copied, mixed, written and read again. Errors are fine; crashes, leaks and hangs are not, nor
// a memory stream read in place giving another tree or error than a stream of another kind.
// (A strict round trip is not expected: names such as "?x" or lone surrogates do not survive it.)
#include "core/YException.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Passes a memory stream's bytes on without being one, so the reader reads them line by line.
class ForwardingStream : public YStream
{
public:
    explicit ForwardingStream(YMemoryStream& inner)
        : m_inner(inner)
    {
    }
    int32_t Read(void* buffer, int32_t count) override { return m_inner.Read(buffer, count); }

private:
    YMemoryStream& m_inner;
};

// The answer and the tree as written, or the error.
std::string Outcome(YStream& stream)
{
    YXmlItem item("old");
    try
    {
        const bool answer = item.Parse(stream);
        YMemoryStream written;
        item.SaveToStream(written, true);
        return (answer ? "1" : "0") +
               std::string(static_cast<const char*>(written.GetData()), size_t(written.GetSize()));
    }
    catch (const YException& e)
    {
        const YCHARBuffer message = e.message.ToUTF8(false);
        return "error " + std::to_string(e.code) + " " +
               std::string(static_cast<const char*>(message.GetBytes()), size_t(message.GetSize()));
    }
}
} // namespace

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

    source.Seek(0, YStream::SeekBegin);
    const std::string inPlace = Outcome(source);
    source.Seek(0, YStream::SeekBegin);
    ForwardingStream forwarding(source);
    if (inPlace != Outcome(forwarding))
        std::abort();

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
