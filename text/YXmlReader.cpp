// YXmlItem reading: parsing a document, loading files and streams, plain or deflated.
#include "core/YException.h"
#include "core/YFile.h"
#include "text/YFileStream.h"
#include "text/YTextReader.h"
#include "text/YTextTokenizer.h"
#include "text/YXMLParser.h"
#include "text/YXmlItem.h"
#include "text/YZLibStream.h"

#include <algorithm>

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

    int32_t Read(void* buffer, int32_t count) override
    {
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
};

constexpr int32_t kInflate = 0;
constexpr int32_t kBestQuality = 100;
constexpr int32_t kReadMode = 1;
} // namespace

bool YXmlItem::ParseDocument(YStream& stream, const YXmlReadLimits& limits, bool& limitReached)
{
    ClearContent();
    YXmlDocumentSource source(stream, std::min(limits.maxSize, kMaxDocumentSize));
    YLibraryInternals::YXMLParser handler(this, limits.maxNodes);
    bool result = false;
    try
    {
        YTextReader reader(&source, "utf-8", 1024);
        YTextTokenizer tokenizer(&reader);
        result = handler.Parse(tokenizer);
        // A source without any element is empty, not cut short.
        if (limits.complete && !m_name.IsEmpty() && !handler.IsComplete())
        {
            limitReached = true;
            YTextTokenizer::ThrowInvalidContents("The document ends inside an element.");
        }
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

bool YXmlItem::Parse(YStream& stream)
{
    bool limitReached = false;
    return ParseDocument(stream, DefaultReadLimits(), limitReached);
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

void YXmlItem::LoadFromStream(YStream& stream)
{
    LoadFromStream(stream, DefaultReadLimits());
}

void YXmlItem::LoadFromStream(YStream& stream, const YXmlReadLimits& limits)
{
    const int64_t position = stream.GetPosition();
    bool limitReached = false;
    try
    {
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
