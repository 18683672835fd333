// YPackageWriter: writes installation packages (entries, index, trailer) and splits them into parts.
#include "tools/package/YPackageWriter.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "text/codecs/YMD5Stream.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

// Passes writes on to the output and counts them.
class YPackageWriter::CountingStream : public YStream
{
public:
    // Holds the counter by reference, so the separate streams made by AddEntry and Finish continue
    // one running total.
    CountingStream(YStream& output, int64_t& written)
        : m_output(output)
        , m_written(written)
    {
    }
    void Write(const void* bytes, int32_t count) override
    {
        // Counting comes after the write, so a write that throws leaves the total unchanged.
        m_output.Write(bytes, count);
        m_written += count;
    }

private:
    YStream& m_output;
    int64_t& m_written;
};

namespace
{
// A stream over a block of memory of any size, read from its start.
class BlockStream : public YStream
{
public:
    // Borrows the block, which must outlive the stream.
    BlockStream(const void* bytes, int64_t size)
        : m_bytes(static_cast<const char*>(bytes))
        , m_size(size)
    {
    }
    int32_t Read(void* buffer, int32_t count) override
    {
        // The minimum is taken in 64 bits, so the cast can't overflow for blocks over 2 GiB. With
        // 10 bytes, position 8 and count 4 it gives 2, then 0 at the end.
        int32_t n = int32_t(std::min<int64_t>(count, m_size - m_position));
        if (n <= 0)
            return 0;
        std::memcpy(buffer, m_bytes + m_position, size_t(n));
        m_position += n;
        return n;
    }

private:
    const char* m_bytes;
    int64_t m_size;
    int64_t m_position = 0;
};

// Pumps the source through the compressor in 64 KiB buffers, writing whatever each pass yields,
// until the library reports the end of the stream.
void CompressBZip2(YStream& source, YStream& target)
{
    bz_stream bz;
    // Zeroing selects the library's default allocator and leaves avail_in at 0, which makes the
    // first pass read input.
    std::memset(&bz, 0, sizeof bz);
    if (BZ2_bzCompressInit(&bz, 9, 0, 0) != BZ_OK)
        YThrow("Could not initialize deflating.", YException::CodeCannotOpen);
    std::unique_ptr<char[]> input(new char[1 << 16]);
    std::unique_ptr<char[]> output(new char[1 << 16]);
    bool finishing = false;
    for (;;)
    {
        // Refills only once the input is used up, since a full output buffer can leave part of it
        // unread. After the source ends, no more input may be supplied.
        if (!finishing && bz.avail_in == 0)
        {
            int32_t got = source.Read(input.get(), 1 << 16);
            bz.next_in = input.get();
            bz.avail_in = unsigned(got > 0 ? got : 0);
            finishing = got <= 0;
        }
        bz.next_out = output.get();
        bz.avail_out = 1 << 16;
        // BZ_FINISH is repeated until BZ_STREAM_END, because the remaining output may need several
        // buffers. An empty source goes straight to finishing and still gives a valid stream.
        int result = BZ2_bzCompress(&bz, finishing ? BZ_FINISH : BZ_RUN);
        if (result < 0)
        {
            BZ2_bzCompressEnd(&bz);
            YThrow("Could not compress data.", YException::CodeStreamData);
        }
        // avail_out is the space left over: 65,000 left of 65,536 means 536 bytes were produced.
        int32_t produced = int32_t((1 << 16) - bz.avail_out);
        if (produced > 0)
            target.Write(output.get(), produced);
        if (result == BZ_STREAM_END)
            break;
    }
    BZ2_bzCompressEnd(&bz);
}
} // namespace

uint32_t YPackageOptions::GetFlags() const
{
    // Bzip2 entries with a plain index give 1 | 4 = 5.
    return (EntriesCompressed ? 1u : 0u) | (IndexCompressed ? 2u : 0u) | (BZip2 ? 4u : 0u);
}

YPackageWriter::YPackageWriter(YStream& output, const YPackageOptions& options)
    : m_output(output)
    , m_options(options)
{
}

void YPackageWriter::Compress(YStream& source, YStream& target, bool bzip2)
{
    if (bzip2)
    {
        CompressBZip2(source, target);
        return;
    }
    YZLibStream deflater;
    deflater.Initialize(&target, YZLibStream::ModeDeflate, 100);
    YStream::CopyStreamLarge(source, deflater);
    deflater.Finish();
    deflater.Close();
}

// Offsets count stored bytes but sizes count plain ones: if a first entry of 1000 bytes compresses
// to 400, it gets filestart 0 and filesize 1000, and the next entry starts at 400.
void YPackageWriter::AddEntry(YXmlItem& item, YStream& source)
{
    // Must be taken before any data goes out, as the counter moves with each write.
    const int64_t start = m_written;
    CountingStream out(m_output, m_written);
    int64_t size = 0;
    YMD5Stream md5;
    if (m_options.EntriesCompressed)
    {
        // Count and digest the plain bytes while they pass into the compressor.
        class Counting : public YStream
        {
        public:
            Counting(YStream& inner, int64_t& count, YMD5Stream& md5)
                : m_inner(inner)
                , m_count(count)
                , m_md5(md5)
            {
            }
            int32_t Read(void* buffer, int32_t count) override
            {
                int32_t got = m_inner.Read(buffer, count);
                if (got > 0)
                {
                    m_count += got;
                    m_md5.Write(buffer, got);
                }
                return got;
            }

        private:
            YStream& m_inner;
            int64_t& m_count;
            YMD5Stream& m_md5;
        } counting(source, size, md5);
        // The compressor pulls through the counting reader, so size and md5 are complete only when
        // this returns.
        Compress(counting, out, m_options.BZip2);
    }
    else
    {
        std::unique_ptr<char[]> block(new char[1 << 20]);
        for (;;)
        {
            int32_t got = source.Read(block.get(), 1 << 20);
            if (got <= 0)
                break;
            out.Write(block.get(), got);
            md5.Write(block.get(), got);
            size += got;
        }
    }
    md5.Finish();
    item.SetAttributeInt64("filestart", start);
    item.SetAttributeInt64("filesize", size);
    item.SetAttribute("filemd5", YGetDigestText(md5));
}

void YPackageWriter::AddEntry(YXmlItem& item, const void* bytes, int64_t size)
{
    BlockStream source(bytes, size);
    AddEntry(item, source);
}

void YPackageWriter::AddFile(YXmlItem& item, const YString& path)
{
    YFileStream source(path, YFileStream::ModeRead);
    AddEntry(item, source);
    source.Close();
}

// Call this last: the items' attributes are serialized here, so entries added later would be
// absent from the index and land behind the trailer.
void YPackageWriter::Finish(const YXmlItem& definition)
{
    YMemoryStream text;
    definition.SaveToStream(text, true);
    YMD5Stream md5;
    // The digest covers the plain XML, even when the index is stored compressed.
    md5.Write(text.GetData(), int32_t(text.GetSize()));
    md5.Finish();
    uint8_t digest[YMD5Stream::kDigestSize];
    md5.GetDigest(digest);

    CountingStream out(m_output, m_written);
    const int64_t indexStart = m_written;
    if (m_options.IndexCompressed)
    {
        // Saving left the position behind the text, so it is rewound for the compressor to read it
        // all.
        text.Seek(0, YStream::SeekBegin);
        Compress(text, out, m_options.BZip2);
    }
    else
    {
        out.Write(text.GetData(), int32_t(text.GetSize()));
    }
    // This is the stored length, compressed or not, taken before the trailer adds to the counter.
    const uint64_t indexSize = uint64_t(m_written - indexStart);
    WriteTrailer(out, digest, indexSize, m_options.GetFlags());
}

// Layout: digest at 0 to 15, index length at 16 to 23, flags at 24 to 27. Shifting out single
// bytes keeps the order independent of the machine: a length of 0x1234 is written as 34 12 and six
// zero bytes.
void YPackageWriter::WriteTrailer(YStream& output, const uint8_t digest[16], uint64_t indexSize,
                                  uint32_t flags)
{
    uint8_t trailer[28];
    std::memcpy(trailer, digest, 16);
    for (int i = 0; i < 8; ++i)
        trailer[16 + i] = uint8_t(indexSize >> (8 * i));
    for (int i = 0; i < 4; ++i)
        trailer[24 + i] = uint8_t(flags >> (8 * i));
    output.Write(trailer, int32_t(sizeof trailer));
}

// Copies the package in order, digesting each part on the way. 2500 bytes with a part size of 1000
// give parts of 1000, 1000 and 500.
void YPackageWriter::Split(const YString& packagePath, const YString& listPath, int64_t partSize)
{
    // A size of zero would never reduce what is left, and the loop would create parts without end.
    if (partSize <= 0)
        YThrow("Invalid part size.");
    YFileStream package(packagePath, YFileStream::ModeRead);
    const YString folder = YFile::GetParentPath(YFile::GetAbsolutePath(listPath));
    const YString base = YFile::GetFileNameWithoutExtension(listPath);
    YXmlItem list("multi");
    list.SetAttributeInt64("PartSize", partSize);
    std::unique_ptr<char[]> block(new char[1 << 20]);
    int64_t left = package.GetSize();
    // The index test lets an empty package still produce one empty part.
    for (int index = 1; left > 0 || index == 1; ++index)
    {
        YString name = base + "." + YString::FromInteger(index, 10, 3, u'0');
        YFileStream part(YFile::CombinePath(folder, name), YFileStream::ModeWrite | YFileStream::ModeCreate);
        YMD5Stream md5;
        int64_t size = 0;
        while (size < partSize && left > 0)
        {
            // Limited by the block, the room in this part and the bytes left: a 1.5 MiB part is
            // filled by reads of 1 MiB and 512 KiB.
            int32_t want = int32_t(std::min<int64_t>({int64_t(1) << 20, partSize - size, left}));
            int32_t got = package.Read(block.get(), want);
            // The file ended before its reported size, so stop rather than list a short part.
            if (got <= 0)
                YStream::ThrowReadError();
            part.Write(block.get(), got);
            md5.Write(block.get(), got);
            size += got;
            left -= got;
        }
        part.Close();
        md5.Finish();
        YXmlItem* file = list.AddSubItem("File");
        file->SetAttribute("Name", name);
        file->SetAttributeInt64("Size", size);
        file->SetAttribute("MD5", YGetDigestText(md5));
        if (left == 0)
            break;
    }
    package.Close();
    // Saved after the parts are complete, so a failure while copying throws before this list is
    // written.
    list.SaveToFile(listPath, false);
}
