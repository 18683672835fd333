// YStream: default operations and the helpers every stream offers.
#include "text/streams/YStream.h"

#include "core/YException.h"
#include "text/strings/YEncoding.h"

#include <cstring>
#include <memory>

namespace
{
// Builds line, text, hexadecimal, seek and copy helpers on top of virtual calls, mainly Read and
// Write, so a derived class that overrides those two can already use the line and copy helpers.
// The basic operations without a fallback throw instead. The helpers keep no state between calls:
// they work through local buffers, and progress lives in the stream's own position. When a Read or
// Write throws halfway, the pieces already handled stay done. Seek also needs GetPosition for
// SeekBegin, and GetPosition and GetSize for SeekEnd.
const char kHexDigits[] = "0123456789ABCDEF";
}

YStream::~YStream() = default;

YStream* YStream::GetSubStream()
{
    YThrowNotImplemented("return substream");
}

void YStream::Write(const void*, int32_t)
{
    YThrowNotImplemented("write to stream");
}

void YStream::WritePadding(int32_t count)
{
    char zeros[1024];
    std::memset(zeros, 0, sizeof zeros);
    // For count 2500 the pieces are 1024, 1024 and 452 bytes.
    while (count > 0)
    {
        int32_t piece = count < int32_t(sizeof zeros) ? count : int32_t(sizeof zeros);
        Write(zeros, piece);
        count -= piece;
    }
}

int32_t YStream::Read(void*, int32_t)
{
    YThrowNotImplemented("read from stream");
}

// Taking one byte per Read means nothing beyond the line's end is consumed, so other reads can
// follow directly. With size 4, the bytes "abcd\n" give "abc" with LineBufferFull, then "d" with
// LineComplete.
int32_t YStream::ReadLine(char* buffer, int32_t size)
{
    // One stored byte and the terminator need size 2. Below that nothing is taken from the stream,
    // so repeating the call with the same size makes no progress.
    if (size < 2)
    {
        if (size > 0)
            buffer[0] = 0;
        return LineBufferFull;
    }
    int32_t stored = 0;
    for (;;)
    {
        char byte;
        if (Read(&byte, 1) < 1)
        {
            buffer[stored] = 0;
            return stored == 0 ? LineEndOfStream : LineComplete;
        }
        if (byte == '\r')
            continue;
        if (byte == 0 || byte == '\n')
        {
            buffer[stored] = 0;
            return LineComplete;
        }
        buffer[stored++] = byte;
        // Tested right after storing, so index size - 1 stays free for the terminator. A line of
        // exactly size - 1 bytes reports LineBufferFull, and its line feed then gives an empty
        // LineComplete on the next call.
        if (stored == size - 1)
        {
            buffer[stored] = 0;
            return LineBufferFull;
        }
    }
}

void YStream::WriteString(const YString& text)
{
    YCHARBuffer bytes = YEncoding::GetUTF8Codec().Encode(text, false);
    if (bytes.GetSize() > 0)
        Write(bytes.GetData(), bytes.GetSize());
}

void YStream::WriteLine(const YString& text)
{
    WriteString(text);
    const char lineFeed = '\n';
    Write(&lineFeed, 1);
}

int64_t YStream::Seek(int64_t offset, int32_t origin)
{
    int64_t distance;
    // -1 marks an unknown start. SeekCurrent leaves it so, which lets it work on streams without
    // GetPosition.
    int64_t start = -1;
    switch (origin)
    {
    case SeekBegin:
        start = GetPosition();
        // From position 100, offset 3000 gives distance 2900, read as 1024, 1024 and 852 bytes;
        // the result is 3000.
        distance = offset - start;
        break;
    case SeekCurrent:
        distance = offset;
        break;
    case SeekEnd:
        start = GetPosition();
        distance = GetSize() + offset - start;
        break;
    default:
        YThrowUntranslated("Invalid seek origin.", YException::CodeBadEnumeration);
    }
    // Checked before the first Read, so a refused seek discards no data.
    if (distance < 0)
        YThrowNotImplemented("backward seek in a stream");
    char scratch[1024];
    int64_t moved = 0;
    while (moved < distance)
    {
        int64_t left = distance - moved;
        int32_t piece = left < int64_t(sizeof scratch) ? int32_t(left) : int32_t(sizeof scratch);
        int32_t got = Read(scratch, piece);
        moved += got > 0 ? got : 0;
        // A short read is the end of the data; moved then stays below distance, and the result
        // tells how far the seek got.
        if (got < piece)
            break;
    }
    return start >= 0 ? start + moved : -1;
}

int64_t YStream::GetPosition()
{
    YThrowNotImplemented("get stream position");
}

void YStream::Flush()
{
    YThrowNotImplemented("flush stream");
}

bool YStream::IsEnd()
{
    YThrowNotImplemented("end of stream test");
}

void YStream::Truncate()
{
    YThrowNotImplemented("truncate stream");
}

int64_t YStream::GetSize()
{
    YThrowNotImplemented("stream size detection");
}

bool YStream::IsOpen()
{
    return true;
}

void YStream::CopyStream(YStream& source, YStream& destination)
{
    char block[4096];
    for (;;)
    {
        int32_t got = source.Read(block, int32_t(sizeof block));
        if (got <= 0)
            return;
        destination.Write(block, got);
        // A short block saves a further Read: 10000 bytes take blocks of 4096, 4096 and 1808. A
        // length that is a multiple of 4096 ends with a Read of 0 instead.
        if (got < int32_t(sizeof block))
            return;
    }
}

int64_t YStream::GetSeekTarget(int64_t offset, int32_t origin, int64_t position, int64_t size)
{
    int64_t from;
    switch (origin)
    {
    case SeekBegin:
        from = 0;
        break;
    case SeekCurrent:
        from = position;
        break;
    case SeekEnd:
        from = size;
        break;
    default:
        YThrowUntranslated("Invalid seek origin.", YException::CodeBadEnumeration);
    }
    // Offsets may come from outside: a sum beyond 64 bits saturates.
    int64_t target;
    // A sum overflows only when both operands have the same sign, so the sign of offset tells
    // which limit was passed.
    if (__builtin_add_overflow(from, offset, &target))
        target = offset > 0 ? INT64_MAX : INT64_MIN;
    return target;
}

void YStream::CopyStreamLarge(YStream& source, YStream& destination)
{
    constexpr int32_t kBlock = int32_t(1) << 20;
    // The unique_ptr frees the block also when Read or Write throws.
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;)
    {
        int32_t got = source.Read(block.get(), kBlock);
        if (got <= 0)
            return;
        destination.Write(block.get(), got);
        if (got < kBlock)
            return;
    }
}

void YStream::ThrowReadError()
{
    YThrow("Could not read required data from stream.", YException::CodeStreamData);
}

bool YStream::ReadLine(YString& line)
{
    line.Clear();
    char buffer[256];
    int32_t answer;
    do
    {
        answer = ReadLine(buffer, int32_t(sizeof buffer));
        line.Append(buffer, int(std::strlen(buffer)));
    } while (answer == LineBufferFull);
    // LineEndOfStream can follow real text: a last line of 255 bytes without line feed fills the
    // buffer, and the next call finds no data. Testing the line as well keeps that text from being
    // reported as the end.
    return !(answer == LineEndOfStream && line.IsEmpty());
}

YString YStream::LoadLine()
{
    YString line;
    if (!ReadLine(line))
        YThrow("Could not load a line from stream.", YException::CodeStreamData);
    return line;
}

YString YStream::GetHexText(bool fromStart)
{
    // With the base Seek this works only while the stream is still at position 0; from further on
    // it is a backward seek and throws.
    if (fromStart)
        Seek(0, SeekBegin);
    YString text;
    uint8_t block[128];
    char16_t units[256];
    for (;;)
    {
        int32_t got = Read(block, int32_t(sizeof block));
        if (got <= 0)
            break;
        for (int32_t i = 0; i < got; ++i)
        {
            // High half first: byte 0x3F becomes '3', then 'F'. A full block of 128 bytes fills
            // the 256 units exactly, so the two array sizes must change together.
            units[2 * i] = char16_t(kHexDigits[block[i] >> 4]);
            units[2 * i + 1] = char16_t(kHexDigits[block[i] & 15]);
        }
        text.Append(units, 2 * got);
    }
    return text;
}

void YStream::WriteHexText(const YString& text)
{
    int length = text.GetLength();
    for (int i = 0; i + 1 < length; i += 2)
    {
        // Both digits are converted before the Write, so a bad second digit writes nothing for its
        // pair.
        int high = YString::HexDigitValue(text[i]);
        int low = YString::HexDigitValue(text[i + 1]);
        uint8_t byte = uint8_t(high * 16 + low);
        Write(&byte, 1);
    }
}

YString YStream::ReadAllText(bool fromStart)
{
    if (fromStart)
        Seek(0, SeekBegin);
    YString text;
    char block[256];
    for (;;)
    {
        int32_t got = Read(block, int32_t(sizeof block));
        if (got <= 0)
            break;
        for (int32_t i = 0; i < got; ++i)
        {
            // Must come before the control characters are removed: line feeds survive that step,
            // so texts separated by zero bytes stay on separate lines.
            if (block[i] == 0)
                block[i] = '\n';
        }
        text.Append(block, got);
    }
    text.RemoveControlCharacters();
    return text;
}
