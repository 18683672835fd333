// Helpers shared by the image and audio file readers.
#include "graphics/detail/YReaderDetail.h"

#include "core/YException.h"
#include "text/streams/YStream.h"
#include "text/streams/YTextTokenizer.h"

#include <cstdint>

// Gives readers an exact read, a count of the bytes remaining and one common way to reject bad
// contents, which is the text tokenizer's own error.
bool YReaderDetail::ReadExactly(YStream& stream, void* buffer, int32_t count)
{
    return stream.Read(buffer, count) == count;
}

int64_t YReaderDetail::BytesLeft(YStream& stream)
{
    try
    {
        const int64_t left = stream.GetSize() - stream.GetPosition();
        // A position past the end counts as 0, not as a negative length.
        return left > 0 ? left : 0;
    }
    catch (const YException&)
    {
        return INT64_MAX;
    }
}

void YReaderDetail::ThrowInvalid(const char* reason)
{
    YTextTokenizer::ThrowInvalidContents(reason);
}
