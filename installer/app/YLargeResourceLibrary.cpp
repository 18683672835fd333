// YLargeResourceLibrary: the installation package: its trailer, its index (the definition) and its entries.
#include "installer/app/YLargeResourceLibrary.h"

#include "core/YException.h"
#include "text/codecs/YBZIPStream.h"
#include "text/codecs/YMD5Stream.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
[[noreturn]] void ThrowInvalidFormat()
{
    YThrowUntranslated("Invalid large resource library format.");
}

void ReadExactly(YStream& stream, void* buffer, int32_t count)
{
    if (stream.Read(buffer, count) != count)
        YStream::ThrowReadError();
}

uint64_t LittleEndian(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// Copies the decompressor's output into `target`, at most `limit` bytes; an index that has more is
// refused as no index of a package (the decompressor is capped one byte above the limit, so it never
// hands out more than is asked here).
void InflateWithin(YStream& decompressor, YMemoryStream& target, int64_t limit)
{
    uint8_t block[65536];
    int64_t total = 0;
    for (;;)
    {
        const int32_t want = int32_t(std::min<int64_t>(int64_t(sizeof block), limit + 1 - total));
        const int32_t got = decompressor.Read(block, want);
        if (got <= 0)
            return;
        total += got;
        if (total > limit)
            ThrowInvalidFormat();
        target.Write(block, got);
    }
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The 16 bytes of a digest written as 32 hexadecimal digits (either case); false for any other text.
bool ReadDigest(const YString& text, uint8_t digest[YMD5Stream::kDigestSize])
{
    if (text.GetLength() != 2 * YMD5Stream::kDigestSize)
        return false;
    for (int i = 0; i < YMD5Stream::kDigestSize; ++i)
    {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        digest[i] = uint8_t(high * 16 + low);
    }
    return true;
}
} // namespace

// The running digest of an entry read from its start, and the digest its item records.
struct YLargeResourceLibraryStream::Digest
{
    YMD5Stream md5;
    uint8_t expected[YMD5Stream::kDigestSize] = {};
    // Bytes digested, all of them from the entry's start on.
    int64_t digested = 0;
    // A seek left bytes undigested: the entry cannot be checked.
    bool broken = false;
    bool checked = false;
};

YLargeResourceLibraryStream::YLargeResourceLibraryStream(YStream* inner, int64_t size, bool ownsInner,
                                                         bool checked)
    : YSizeStream(inner, size, ownsInner)
    , m_checked(checked)
{
}

YLargeResourceLibraryStream::~YLargeResourceLibraryStream() = default;

void YLargeResourceLibraryStream::ExpectDigest(const uint8_t digest[16])
{
    m_digest = std::make_unique<Digest>();
    std::memcpy(m_digest->expected, digest, sizeof m_digest->expected);
}

int32_t YLargeResourceLibraryStream::Read(void* buffer, int32_t count)
{
    const int64_t at = GetPosition();
    const int64_t wanted = std::min<int64_t>(std::max(count, 0), GetSize() - at);
    const int32_t got = YSizeStream::Read(buffer, count);
    if (m_checked && !m_endVerified)
    {
        // The decompressor hands out less only at the end of its data: the entry is shorter than its size.
        if (wanted > 0 && got < wanted)
            YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
        if (GetPosition() >= GetSize())
        {
            // Its output is capped at the size: one byte more is refused, and reading on to the end lets
            // the decompressor compare the checksum that ends the data.
            uint8_t probe = 0;
            if (GetSubStream() == nullptr || GetSubStream()->Read(&probe, 1) != 0)
                YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
            m_endVerified = true;
        }
    }
    if (m_digest && !m_digest->broken && !m_digest->checked)
    {
        Digest& digest = *m_digest;
        if (at > digest.digested)
            digest.broken = true;
        else if (got > 0 && at + got > digest.digested)
        {
            // Bytes read again after a seek back were digested before.
            const int64_t skip = digest.digested - at;
            digest.md5.Write(static_cast<const uint8_t*>(buffer) + skip, int32_t(got - skip));
            digest.digested = at + got;
        }
        if (!digest.broken && digest.digested >= GetSize())
        {
            digest.checked = true;
            digest.md5.Finish();
            uint8_t actual[YMD5Stream::kDigestSize];
            digest.md5.GetDigest(actual);
            if (std::memcmp(actual, digest.expected, sizeof actual) != 0)
                YThrow("Resource library file is corrupt.", YException::CodeStreamData);
        }
    }
    return got;
}

void YLargeResourceLibrary::Open(YStream* package)
{
    m_stream = package;
    package->Seek(-kTrailerSize, YStream::SeekEnd);
    // A multi-part stream's seek answers the position in its part: the position is asked separately.
    const int64_t trailerAt = package->GetPosition();
    uint8_t expected[YMD5Stream::kDigestSize];
    uint8_t length[8];
    uint8_t flagBytes[4];
    ReadExactly(*package, expected, int32_t(sizeof expected));
    ReadExactly(*package, length, int32_t(sizeof length));
    ReadExactly(*package, flagBytes, int32_t(sizeof flagBytes));
    const uint64_t n = LittleEndian(length, 8);
    const uint32_t flags = uint32_t(LittleEndian(flagBytes, 4));
    if ((n >> 32) != 0 || n > uint64_t(kMaxIndexSize) || int64_t(n) > trailerAt)
        ThrowInvalidFormat();
    m_packageSize = trailerAt + kTrailerSize;
    m_entriesCompressed = (flags & kEntriesCompressed) != 0;
    m_bzip2 = (flags & kBZip2) != 0;

    package->Seek(-int64_t(n) - kTrailerSize, YStream::SeekEnd);
    YMemoryStream stored;
    stored.SetSize(int32_t(n));
    ReadExactly(*package, stored.GetCurrentData(), int32_t(n));
    stored.Seek(0, YStream::SeekBegin);

    const YXmlReadLimits limits = IndexLimits();
    YMemoryStream inflated;
    YMemoryStream* text = &stored;
    if (flags & kIndexCompressed)
    {
        // The text is inflated no further than the limits allow: an index that goes on is refused
        // before it costs more.
        if (m_bzip2)
        {
            YBZIPStream decompressor;
            decompressor.Init(&stored, false, 100);
            decompressor.SetOutputLimit(limits.maxSize + 1);
            InflateWithin(decompressor, inflated, limits.maxSize);
            decompressor.Close();
        }
        else
        {
            YZLibStream decompressor;
            decompressor.Initialize(&stored, YZLibStream::ModeInflate, 100);
            decompressor.SetOutputLimit(limits.maxSize + 1);
            InflateWithin(decompressor, inflated, limits.maxSize);
            decompressor.Close();
        }
        inflated.Seek(0, YStream::SeekBegin);
        text = &inflated;
    }

    YMD5Stream md5;
    if (text->GetSize() > 0)
        md5.Write(text->GetData(), int32_t(text->GetSize()));
    md5.Finish();
    uint8_t digest[YMD5Stream::kDigestSize];
    md5.GetDigest(digest);
    if (std::memcmp(digest, expected, sizeof digest) != 0)
        YThrow("Resource library file is corrupt.");

    text->Seek(0, YStream::SeekBegin);
    try
    {
        if (!Definition.Parse(*text, limits))
            YThrow("The XML does not contain any elements.");
    }
    catch (...)
    {
        // What was read before a limit stopped the reader is no definition.
        Definition.Clear();
        throw;
    }
}

YLargeResourceLibraryStream* YLargeResourceLibrary::OpenEntry(const YXmlItem& entry)
{
    const int64_t start = entry.GetRequiredAttribute("filestart").ToInteger(10);
    const int64_t size = entry.GetRequiredAttribute("filesize").ToInteger(10);
    if (!m_stream || start < 0 || size < 0 || start > m_packageSize)
        ThrowInvalidFormat();
    if (!m_entriesCompressed && size > m_packageSize - start)
        ThrowInvalidFormat();
    uint8_t digest[YMD5Stream::kDigestSize];
    const YString digestText = entry.GetAttribute(YString("filemd5"), YString());
    const bool hasDigest = !digestText.IsEmpty();
    if (hasDigest && !ReadDigest(digestText, digest))
        ThrowInvalidFormat();
    m_stream->Seek(start, YStream::SeekBegin);
    std::unique_ptr<YLargeResourceLibraryStream> stream;
    if (!m_entriesCompressed)
        stream = std::make_unique<YLargeResourceLibraryStream>(m_stream, size, false);
    else if (m_bzip2)
    {
        // The window owns the decompressor, which stops after the entry's size at the latest.
        auto decompressor = std::make_unique<YBZIPStream>();
        decompressor->Init(m_stream, false, 100);
        decompressor->SetOutputLimit(size);
        stream = std::make_unique<YLargeResourceLibraryStream>(decompressor.get(), size, true, true);
        decompressor.release();
    }
    else
    {
        auto decompressor = std::make_unique<YZLibStream>();
        decompressor->Initialize(m_stream, YZLibStream::ModeInflate, 100);
        decompressor->SetOutputLimit(size);
        stream = std::make_unique<YLargeResourceLibraryStream>(decompressor.get(), size, true, true);
        decompressor.release();
    }
    if (hasDigest)
        stream->ExpectDigest(digest);
    return stream.release();
}

void YLargeResourceLibrary::CloseEntry(const YXmlItem&, YLargeResourceLibraryStream* stream)
{
    delete stream;
}
