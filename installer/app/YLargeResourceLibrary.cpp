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
} // namespace

YLargeResourceLibraryStream::YLargeResourceLibraryStream(YStream* inner, int64_t size, bool ownsInner,
                                                         bool checked)
    : YSizeStream(inner, size, ownsInner)
    , m_checked(checked)
{
}

int32_t YLargeResourceLibraryStream::Read(void* buffer, int32_t count)
{
    const int64_t wanted = std::min<int64_t>(std::max(count, 0), GetSize() - GetPosition());
    const int32_t got = YSizeStream::Read(buffer, count);
    if (!m_checked || m_endVerified)
        return got;
    // The decompressor hands out less only at the end of its data: the entry is shorter than its size.
    if (wanted > 0 && got < wanted)
        YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
    if (GetPosition() >= GetSize())
    {
        // Its output is capped at the size: one byte more is refused, and reading on to the end lets the
        // decompressor compare the checksum that ends the data.
        uint8_t probe = 0;
        if (GetSubStream() == nullptr || GetSubStream()->Read(&probe, 1) != 0)
            YThrow("Source compressed stream has invalid content.", YException::CodeStreamData);
        m_endVerified = true;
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

    YMemoryStream inflated;
    YMemoryStream* text = &stored;
    if (flags & kIndexCompressed)
    {
        // The index is read whole by the XML reader afterwards: its own size cap bounds the output.
        if (m_bzip2)
        {
            YBZIPStream decompressor;
            decompressor.Init(&stored, false, 100);
            decompressor.SetOutputLimit(YXmlItem::kMaxDocumentSize);
            YStream::CopyStream(decompressor, inflated);
            decompressor.Close();
        }
        else
        {
            YZLibStream decompressor;
            decompressor.Initialize(&stored, YZLibStream::ModeInflate, 100);
            decompressor.SetOutputLimit(YXmlItem::kMaxDocumentSize);
            YStream::CopyStream(decompressor, inflated);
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
    if (!Definition.Parse(*text))
        YThrow("The XML does not contain any elements.");
}

YLargeResourceLibraryStream* YLargeResourceLibrary::OpenEntry(const YXmlItem& entry)
{
    const int64_t start = entry.GetRequiredAttribute("filestart").ToInteger(10);
    const int64_t size = entry.GetRequiredAttribute("filesize").ToInteger(10);
    if (!m_stream || start < 0 || size < 0 || start > m_packageSize)
        ThrowInvalidFormat();
    if (!m_entriesCompressed && size > m_packageSize - start)
        ThrowInvalidFormat();
    m_stream->Seek(start, YStream::SeekBegin);
    if (!m_entriesCompressed)
        return new YLargeResourceLibraryStream(m_stream, size, false);
    // The window owns the decompressor, which stops after the entry's size at the latest.
    if (m_bzip2)
    {
        auto decompressor = std::make_unique<YBZIPStream>();
        decompressor->Init(m_stream, false, 100);
        decompressor->SetOutputLimit(size);
        auto* stream = new YLargeResourceLibraryStream(decompressor.get(), size, true, true);
        decompressor.release();
        return stream;
    }
    auto decompressor = std::make_unique<YZLibStream>();
    decompressor->Initialize(m_stream, YZLibStream::ModeInflate, 100);
    decompressor->SetOutputLimit(size);
    auto* stream = new YLargeResourceLibraryStream(decompressor.get(), size, true, true);
    decompressor.release();
    return stream;
}

void YLargeResourceLibrary::CloseEntry(const YXmlItem&, YLargeResourceLibraryStream* stream)
{
    delete stream;
}
