// YXmlItem reading: parsing a document, loading files and streams, plain or deflated.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/streams/YTextReader.h"
#include "text/streams/YTextTokenizer.h"
#include "text/xml/YXMLParser.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <typeinfo>

namespace
{
// Passes the bytes of a document on and refuses more than `limit` of them.
class YXmlDocumentSource : public YStream
{
public:
    YXmlDocumentSource(YStream& inner, int64_t limit)
        : m_inner(inner)
        , m_limit(limit)
    {
    }

    // Reads the first bytes ahead (at most 2); Read hands them out again.
    int32_t Peek(uint8_t (&bytes)[2])
    {
        m_peeked = Read(m_ahead, 2);
        m_aheadAt = 0;
        bytes[0] = m_ahead[0];
        bytes[1] = m_ahead[1];
        return m_peeked;
    }

    int32_t Read(void* buffer, int32_t count) override
    {
        if (m_aheadAt < m_peeked && count > 0)
        {
            auto* out = static_cast<uint8_t*>(buffer);
            int32_t given = 0;
            while (m_aheadAt < m_peeked && given < count)
                out[given++] = m_ahead[m_aheadAt++];
            return given;
        }
        if (m_exceeded)
            ThrowTooLarge();
        const int32_t got = m_inner.Read(buffer, count);
        m_total += got > 0 ? got : 0;
        if (m_total > m_limit)
        {
            m_exceeded = true;
            ThrowTooLarge();
        }
        return got;
    }

    bool IsExceeded() const { return m_exceeded; }

    [[noreturn]] static void ThrowTooLarge()
    {
        YTextTokenizer::ThrowInvalidContents("The document is too large.");
    }

private:
    YStream& m_inner;
    int64_t m_limit;
    int64_t m_total = 0;
    bool m_exceeded = false;
    uint8_t m_ahead[2] = {};
    int32_t m_peeked = 0;
    int32_t m_aheadAt = 0;
};

constexpr int32_t kInflate = 0;
constexpr int32_t kBestQuality = 100;
constexpr int32_t kReadMode = 1;
} // namespace

bool YXmlItem::ParseDocument(YStream& stream, const YXmlReadLimits& limits, bool& limitReached)
{
    ClearContent();
    const int64_t limit = std::min(limits.maxSize, kMaxDocumentSize);
    bool result = false;
    if (ParseInPlace(stream, limits, limit, limitReached, result))
        return result;
    YXmlDocumentSource source(stream, limit);
    YLibraryInternals::YXMLParser handler(this, limits.maxNodes);
    try
    {
        // A document the writer saved in UTF-16 announces itself by its byte-order mark; any other
        // encoding it offers is ASCII-compatible up to the declaration that names it.
        uint8_t start[2] = {};
        const bool utf16 = source.Peek(start) == 2 && start[0] == 0xFF && start[1] == 0xFE;
        YTextReader reader(&source, utf16 ? "utf-16" : "utf-8", 1024);
        YTextTokenizer tokenizer(&reader);
        result = handler.Parse(tokenizer);
        FinishDocument(limits, handler.IsComplete(), limitReached);
    }
    catch (...)
    {
        limitReached = limitReached || source.IsExceeded() || handler.IsLimitReached();
        throw;
    }
    if (result && m_name.IsEmpty())
        YThrow("The XML does not contain any elements.");
    return result;
}

bool YXmlItem::ParseInPlace(YStream& stream, const YXmlReadLimits& limits, int64_t limit, bool& limitReached,
                            bool& result)
{
    // Only a plain memory stream holds the whole document as bytes that reading them would give.
    if (typeid(stream) != typeid(YMemoryStream))
        return false;
    auto& memory = static_cast<YMemoryStream&>(stream);
    const int64_t position = memory.GetPosition();
    const int64_t size = memory.GetSize() - position;
    if (size <= 0 || size > limit || memory.GetData() == nullptr)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(memory.GetData()) + position;
    YLibraryInternals::YXMLParser handler(this, limits.maxNodes);
    int32_t used = 0;
    try
    {
        if (!handler.ParsePlain(bytes, int32_t(size), used, result))
        {
            // Not plain: whatever the handler was told is read again by the general reader.
            ClearContent();
            return false;
        }
        FinishDocument(limits, handler.IsComplete(), limitReached);
    }
    catch (...)
    {
        limitReached = limitReached || handler.IsLimitReached();
        throw;
    }
    memory.Seek(position + used, YStream::SeekBegin);
    if (result && m_name.IsEmpty())
        YThrow("The XML does not contain any elements.");
    return true;
}

void YXmlItem::FinishDocument(const YXmlReadLimits& limits, bool complete, bool& limitReached) const
{
    // A source without any element is empty, not cut short.
    if (limits.complete && !m_name.IsEmpty() && !complete)
    {
        limitReached = true;
        YTextTokenizer::ThrowInvalidContents("The document ends inside an element.");
    }
}

bool YXmlItem::Parse(YStream& stream)
{
    return Parse(stream, DefaultReadLimits());
}

bool YXmlItem::Parse(YStream& stream, const YXmlReadLimits& limits)
{
    bool limitReached = false;
    return ParseDocument(stream, limits, limitReached);
}

void YXmlItem::LoadFromFile(const YString& path)
{
    LoadFromFile(path, DefaultReadLimits());
}

void YXmlItem::LoadFromFile(const YString& path, const YXmlReadLimits& limits)
{
    // A file over the limit is refused before a byte of it is read.
    if (YFile::GetFileSize(path) > limits.maxSize)
        YThrowFormatted("The file \"{0}\" is too large.", YException::CodeStreamData, path);
    YFileStream file(path, kReadMode);
    bool limitReached = false;
    ParseDocument(file, limits, limitReached);
    file.Close();
}

bool YXmlItem::LoadFromFileOrSetAside(const YString& path, const YXmlReadLimits& limits)
{
    if (!YFile::PathExists(path))
    {
        Clear();
        return false;
    }
    try
    {
        LoadFromFile(path, limits);
        return true;
    }
    catch (const YException&)
    {
    }
    Clear();
    const YString damaged = path + YString(".damaged");
    if (YFile::PathExists(damaged))
        YFile::Delete(damaged);
    YFile::Rename(path, damaged);
    return false;
}

void YXmlItem::LoadCompressedFromFile(const YString& path)
{
    YFileStream file(path, kReadMode);
    LoadFromStream(file);
    file.Close();
}

void YXmlItem::LoadFromStream(YStream& stream)
{
    LoadFromStream(stream, DefaultReadLimits());
}

namespace
{
// The whole inflated text of compressed data held by a memory stream, when it inflates to its end
// within `limit` bytes; false (the stream back at `position`) for anything else, which the streaming
// reader then reads as before, with its own answers for damaged, oversized or plain data.
bool InflateWhole(YStream& stream, int64_t position, int64_t limit, YMemoryStream& text)
{
    if (typeid(stream) != typeid(YMemoryStream))
        return false;
    try
    {
        YZLibStream inflater;
        inflater.Initialize(&stream, kInflate, kBestQuality);
        inflater.SetOutputLimit(limit);
        // The compressed bytes mostly inflate to three or four times their number.
        const int64_t start =
            std::min<int64_t>(std::max<int64_t>(4 * (stream.GetSize() - position), 4096), limit);
        text.SetSize(int32_t(start));
        int32_t size = 0;
        for (;;)
        {
            if (size == text.GetSize())
                text.SetSize(int32_t(std::min<int64_t>(2 * int64_t(size), limit)));
            text.Seek(size, YStream::SeekBegin);
            const int32_t room = int32_t(text.GetSize()) - size;
            const int32_t got = room > 0 ? inflater.Read(text.GetCurrentData(), room) : 0;
            size += got;
            if (got < room)
                break;
            if (size >= limit)
            {
                stream.Seek(position, YStream::SeekBegin);
                return false;
            }
        }
        inflater.Close();
        text.SetSize(size);
        text.Seek(0, YStream::SeekBegin);
        return size > 0;
    }
    catch (const YException&)
    {
    }
    stream.Seek(position, YStream::SeekBegin);
    return false;
}
} // namespace

void YXmlItem::LoadFromStream(YStream& stream, const YXmlReadLimits& limits)
{
    const int64_t position = stream.GetPosition();
    bool limitReached = false;
    try
    {
        // Compressed bytes in memory inflate into one block that the plain reader reads in place.
        YMemoryStream text;
        if (InflateWhole(stream, position, std::min(limits.maxSize, kMaxDocumentSize), text))
        {
            if (!ParseDocument(text, limits, limitReached))
                throw YException(YString(), YString(), YException::CodeGeneral);
            return;
        }
        YZLibStream inflater;
        inflater.Initialize(&stream, kInflate, kBestQuality);
        if (!ParseDocument(inflater, limits, limitReached))
            throw YException(YString(), YString(), YException::CodeGeneral);
        inflater.Close();
        return;
    }
    catch (const YException&)
    {
        // A document that was read far enough to hit a limit was valid compressed data: reading the
        // compressed bytes as text would only hide the reason.
        if (limitReached)
            throw;
    }
    stream.Seek(position, YStream::SeekBegin);
    ParseDocument(stream, limits, limitReached);
}
