// YXmlItem binary data: bytes kept as hexadecimal text, optionally deflated.
#include "core/YException.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YHexaStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstring>

namespace
{
// Setters turn bytes into hexadecimal digits in m_text, sending them through a deflating stream
// first when asked, and mark the item changed. Getters run the same chain backwards, from digits
// through optional inflation to a buffer or stream. Nothing stored here records whether the data
// was deflated, so a reader must pass the same flag as the writer.
constexpr int32_t kDeflate = 1;
constexpr int32_t kInflate = 0;
constexpr int32_t kBestQuality = 100;

// The memory stream's bytes as the item's text (each byte one character).
YString MemoryText(const YMemoryStream& memory)
{
    const int32_t size = int32_t(const_cast<YMemoryStream&>(memory).GetSize());
    return size > 0 ? YString(static_cast<const char*>(memory.GetData()), size) : YString();
}
} // namespace

void YXmlItem::SetBinaryData(const void* bytes, int32_t size, bool compress)
{
    YMemoryStream memory;
    YHexaStream hexa(&memory);
    if (size < 0)
        size = 0;
    if (compress)
    {
        YZLibStream deflater;
        deflater.Initialize(&hexa, kDeflate, kBestQuality);
        deflater.Write(bytes, size);
        // A deflater can hold back output until it is finished, so this must precede MemoryText,
        // or the text could end early.
        deflater.Finish();
        deflater.Close();
    }
    else
    {
        hexa.Write(bytes, size);
    }
    m_text = MemoryText(memory);
    m_changed = true;
}

void YXmlItem::SetBinaryData(YStream& source, bool compress)
{
    if (!compress)
    {
        m_text = source.GetHexText(true);
        m_changed = true;
        return;
    }
    YMemoryStream memory;
    YHexaStream hexa(&memory);
    YZLibStream deflater;
    deflater.Initialize(&hexa, kDeflate, kBestQuality);
    // Rewinding makes the whole source go in, wherever its position stood.
    source.Seek(0, YStream::SeekBegin);
    YStream::CopyStream(source, deflater);
    deflater.Finish();
    deflater.Close();
    m_text = MemoryText(memory);
    m_changed = true;
}

// With shortMode 0 errors reach the caller; otherwise a YException while decoding zeroes the whole
// buffer and returns 0. If 5 bytes inflate into a buffer of 8, mode 0 throws, mode 2 zeroes the
// last 3 and returns 5, and other modes return 5 with those 3 untouched.
int32_t YXmlItem::GetBinaryData(void* buffer, int32_t size, bool compressed, int shortMode) const
{
    if (size <= 0)
        return 0;
    int32_t count = 0;
    try
    {
        if (compressed)
        {
            // Declared before the streams that read it, so it is destroyed after them.
            const YCHARBuffer characters = m_text.ToCHARBuffer(true);
            YMemoryStream memory;
            memory.Attach(characters.GetBytes(), characters.GetSize());
            YHexaStream hexa(&memory);
            YZLibStream inflater;
            inflater.Initialize(&hexa, kInflate, kBestQuality);
            count = inflater.Read(buffer, size);
        }
        else
        {
            // Text shorter than the buffer fills its start; the rest of the buffer keeps its bytes.
            YMemoryStream memory;
            // Two digits make one byte, so size 3 uses at most 6 digits and longer text is cut.
            // The 64-bit product keeps large sizes from overflowing.
            const int64_t digits = int64_t(size) * 2;
            try
            {
                memory.WriteHexText(m_text.GetLength() > digits ? m_text.Left(int(digits)) : m_text);
            }
            catch (const YException&)
            {
                // Bytes decoded before the error still reach the buffer; they remain there only if
                // shortMode is 0.
                if (memory.GetSize() > 0)
                    std::memcpy(buffer, memory.GetData(), size_t(memory.GetSize()));
                throw;
            }
            if (memory.GetSize() > 0)
                std::memcpy(buffer, memory.GetData(), size_t(memory.GetSize()));
            count = size;
        }
    }
    catch (const YException&)
    {
        if (shortMode == 0)
            throw;
        std::memset(buffer, 0, size_t(size));
        return 0;
    }

    if (count == size)
        return size;
    if (shortMode == 0)
        YThrowUntranslated("Value doesn't have correct format.");
    if (shortMode == 2)
        std::memset(static_cast<char*>(buffer) + count, 0, size_t(size - count));
    return count;
}

void YXmlItem::GetBinaryData(YStream& target, bool compressed) const
{
    const int64_t position = target.GetPosition();
    if (compressed)
    {
        const YCHARBuffer characters = m_text.ToCHARBuffer(true);
        YMemoryStream memory;
        memory.Attach(characters.GetBytes(), characters.GetSize());
        YHexaStream hexa(&memory);
        YZLibStream inflater;
        inflater.Initialize(&hexa, kInflate, kBestQuality);
        YStream::CopyStream(inflater, target);
    }
    else
    {
        target.WriteHexText(m_text);
    }
    // Leaves the target where writing began, so the caller can read the data straight away.
    target.Seek(position, YStream::SeekBegin);
}
