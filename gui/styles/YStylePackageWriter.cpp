// YStylePackageWriter: the index and data area of a style package, written by the archive's own writer.
#include "gui/styles/YStylePackageWriter.h"

#include "core/YException.h"
#include "core/module/YResourceArchive.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"

#include <cstring>

// Gathers resources one after another in a single data area, with an entry recording where each
// lies, and turns them into an archive on request. AddResource appends the bytes, deflated or as
// given, and hands back the entry's attributes for the caller to extend. Write builds the index
// from a copy of the description and the entries, lays out a plain archive in memory, and lets
// YResourceArchive open and save it. The two encoders stand apart from this and only produce bytes
// suitable for AddResource.
YXmlItem& YStylePackageWriter::AddResource(const YString& id, const void* bytes, int32_t size, bool compress)
{
    for (const Entry& entry : m_entries)
        if (entry.id.EqualsNoCase(id))
            YThrowFormatted("Duplicate resource ({0}).", YException::CodeGeneral, id);
    Entry entry;
    entry.id = id;
    // Offsets count from the start of the data area, so this is read before the append: after a
    // first resource of 100 stored bytes, the second gets offset 100.
    entry.offset = uint32_t(m_data.size());
    entry.compressed = compress;
    YMemoryStream deflated;
    if (compress)
    {
        YZLibStream deflater;
        deflater.Initialize(&deflated, YZLibStream::ModeDeflate, 100);
        deflater.Write(bytes, size);
        deflater.Finish();
        deflater.Close();
        // From here the bytes belong to the local stream, which has to live until the insert below
        // has copied them.
        bytes = deflated.GetData();
        size = int32_t(deflated.GetSize());
    }
    entry.size = uint32_t(size);
    const auto* first = static_cast<const uint8_t*>(bytes);
    m_data.insert(m_data.end(), first, first + size);
    m_entries.push_back(std::move(entry));
    // The reference points into a vector: a later AddResource may move the entries, so set extra
    // attributes before adding the next resource.
    return m_entries.back().attributes;
}

void YStylePackageWriter::Write(YStream& stream)
{
    YXmlItem index(m_description);
    // Works on the copy, so the description stays as it was and Write can be called again.
    index.RemoveSubItems("resources");
    YXmlItem* resources = index.AddSubItem("resources");
    for (const Entry& entry : m_entries)
    {
        YXmlItem* item = resources->AddSubItem("resource");
        item->SetAttribute("id", entry.id);
        item->SetAttributeInt64("offset", entry.offset);
        item->SetAttributeInt64("size", entry.size);
        if (entry.compressed)
            item->SetAttributeInt("compressed", 1);
        for (int i = 0; i < entry.attributes.GetAttributeCount(); ++i)
        {
            const YAttribute& attribute = *entry.attributes.GetAttributes().GetAt(i);
            item->SetAttribute(attribute.name, attribute.value);
        }
    }

    // A plain archive in memory, opened and written again by the archive's writer.
    YMemoryStream text;
    index.SaveToStream(text, true);
    const uint32_t header[3] = {0, uint32_t(text.GetSize()), uint32_t(m_data.size())};
    YMemoryStream plain;
    plain.Write(header, sizeof(header));
    plain.Write(text.GetData(), int32_t(text.GetSize()));
    if (!m_data.empty())
        plain.Write(m_data.data(), int32_t(m_data.size()));
    // Writing left the position at the end; the archive has to read from the header.
    plain.Seek(0, YStream::SeekBegin);
    YResourceArchive archive;
    archive.Open(plain);
    archive.Save(stream);
}

std::vector<uint8_t> YStylePackageWriter::ToBytes()
{
    YMemoryStream stream;
    Write(stream);
    const auto* bytes = static_cast<const uint8_t*>(stream.GetData());
    return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

namespace
{
void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    // Lowest byte first: 300 in two bytes gives 0x2C, 0x01.
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}
} // namespace

std::vector<uint8_t> YStylePackageWriter::EncodeTGA(const YBitmap& bitmap)
{
    const int32_t w = bitmap.GetWidth();
    const int32_t h = bitmap.GetHeight();
    std::vector<uint8_t> out(12, 0);
    out[2] = 2; // true colour, uncompressed
    PutLittle(out, uint32_t(w), 2);
    PutLittle(out, uint32_t(h), 2);
    out.push_back(32);
    out.push_back(0x28); // rows top first, 8 alpha bits
    const YColor* pixels = bitmap.GetPixels();
    // A bitmap without pixels yields the 18-byte header alone.
    for (int64_t i = 0; pixels != nullptr && i < int64_t(w) * h; ++i)
    {
        const YColor c = pixels[i];
        out.insert(out.end(), {c.blue, c.green, c.red, c.alpha});
    }
    return out;
}

std::vector<uint8_t> YStylePackageWriter::EncodeMask(const YAlphaMask& mask)
{
    std::vector<uint8_t> out{'M', 'A', 'S', 'K'};
    const int32_t w = mask.GetWidth();
    const int32_t h = mask.GetHeight();
    PutLittle(out, uint32_t(w), 4);
    PutLittle(out, uint32_t(h), 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    // Without mask bytes the result is just the 20-byte header.
    if (mask.GetBytes() != nullptr)
        out.insert(out.end(), mask.GetBytes(), mask.GetBytes() + int64_t(w) * h);
    return out;
}
