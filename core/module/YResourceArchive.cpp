// YResourceArchive: named resources (images, style packages) in one file or one block of memory.
#include "core/module/YResourceArchive.h"

#include "core/YException.h"
#include "text/streams/YFileStream.h"

#include <cstring>

namespace
{
// Reads an archive into an index tree, a data area and a list of resources that view ranges of
// that area, and writes the index and data back out. Open and OpenInPlace follow the same order:
// clear, header, index, data pointer and size, then BuildResourceList, which depends on all of
// these. They differ in whether the data area is a copy held in m_ownedData or the source stream's
// own memory. Lookups scan the list and hand out streams that belong to the resources, so callers
// asking for the same resource share one read position.
constexpr int32_t kHeaderSize = 12;

uint32_t ReadUInt32(const uint8_t* bytes)
{
    // Shifting makes the result independent of the host's byte order: 34 12 00 00 gives 0x1234.
    // Each byte is widened to unsigned first, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void WriteUInt32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

struct Header
{
    uint32_t indexLength = 0;
    uint32_t dataLength = 0;
};

// The three header fields, one read of 4 bytes each; a short read throws the stream's read error.
Header ReadHeader(YStream& stream)
{
    uint8_t bytes[4];
    Header header;
    // Field 0 is read only to move the stream on; its value is not checked.
    for (int field = 0; field < 3; ++field)
    {
        if (stream.Read(bytes, 4) < 4)
            YStream::ThrowReadError();
        if (field == 1)
            header.indexLength = ReadUInt32(bytes);
        else if (field == 2)
            header.dataLength = ReadUInt32(bytes);
    }
    // Memory streams hold at most 2 GiB; a longer part cannot be real.
    if (header.indexLength > 0x7FFFFFFFu || header.dataLength > 0x7FFFFFFFu)
        YStream::ThrowReadError();
    return header;
}

// Reads exactly `count` bytes into a buffer. The storage grows with the bytes that actually arrive, so
// a damaged header that announces gigabytes costs nothing before the short read is found.
YBuffer ReadExactly(YStream& stream, uint32_t count)
{
    YMemoryStream target;
    uint8_t chunk[16384];
    uint32_t remaining = count;
    while (remaining > 0)
    {
        // At most one chunk per pass, so a count of 40000 is read as 16384, 16384 and 7232 bytes.
        const int32_t wanted = int32_t(remaining < sizeof(chunk) ? remaining : sizeof(chunk));
        const int32_t got = stream.Read(chunk, wanted);
        if (got > 0)
            target.Write(chunk, got);
        // Any count below the request is taken as the end of the source. A negative count also
        // stops here, before the subtraction below could wrap.
        if (got < wanted)
            YStream::ThrowReadError();
        remaining -= uint32_t(got);
    }
    return target.GetBuffer();
}

// True when a name begins with "resource" (case and accents ignored).
bool IsResourceElement(const YString& name)
{
    return name.GetLength() >= 8 && YString::CompareNoCase(name, 0, "resource", 0, 8) == 0;
}
} // namespace

YStream* YResourceArchive::Resource::GetStream()
{
    m_stream.Seek(0, YStream::SeekBegin);
    if (Compressed == 0)
        return &m_stream;
    // The inflater is set up anew on each call, so a stream obtained earlier from this resource
    // starts over as well.
    m_inflater.Initialize(&m_stream, YZLibStream::ModeInflate, 100);
    return &m_inflater;
}

YMemoryStream* YResourceArchive::Resource::GetMemoryStream()
{
    if (Compressed != 0)
        YThrowUntranslated("Attempt to attach compressed resource using memory-stream.");
    m_stream.Seek(0, YStream::SeekBegin);
    return &m_stream;
}

YResourceArchive::YResourceArchive() = default;

YResourceArchive::~YResourceArchive()
{
    // Members are destroyed in reverse order of declaration, which would free m_ownedData before
    // the resources that point into it; clearing here removes the resources first.
    Clear();
}

void YResourceArchive::Clear()
{
    // The resources go first, since they hold pointers into both the index and the data area.
    m_resources.Clear();
    m_index.Clear();
    m_data = nullptr;
    m_dataSize = 0;
    m_attached = false;
    m_ownedData = YBuffer();
}

void YResourceArchive::Open(YStream& stream)
{
    Clear();
    const Header header = ReadHeader(stream);
    {
        // The index is read in full into its own stream, so the parser cannot run on into the data
        // area, and that stream is gone before the data is read.
        YMemoryStream index;
        index.SetBuffer(ReadExactly(stream, header.indexLength));
        m_index.LoadFromStream(index);
    }
    m_ownedData = ReadExactly(stream, header.dataLength);
    m_data = static_cast<const uint8_t*>(m_ownedData.GetBytes());
    m_dataSize = header.dataLength;
    BuildResourceList();
}

void YResourceArchive::OpenInPlace(YMemoryStream& stream)
{
    Clear();
    const Header header = ReadHeader(stream);
    const uint8_t* base = static_cast<const uint8_t*>(stream.GetData());
    // Taken after the header, so a stream opened at 0 has position 12 here. Attaching reads
    // nothing, so the lengths must be checked now: of 100 bytes 88 are available, and an index of
    // 30 leaves room for 58 bytes of data, while 59 throws.
    const int64_t position = stream.GetPosition();
    const int64_t available = stream.GetSize() - position;
    if (int64_t(header.indexLength) > available ||
        int64_t(header.dataLength) > available - int64_t(header.indexLength))
        YStream::ThrowReadError();
    {
        YMemoryStream index;
        index.Attach(base + position, int32_t(header.indexLength));
        m_index.LoadFromStream(index);
    }
    // The index was parsed through a separate stream over the same memory, so this stream has not
    // moved past it yet.
    stream.Seek(int64_t(header.indexLength), YStream::SeekCurrent);
    m_data = base + position + header.indexLength;
    m_dataSize = header.dataLength;
    m_attached = true;
    BuildResourceList();
}

void YResourceArchive::OpenFile(const YString& path)
{
    YFileStream file(path, YFileStream::ModeRead);
    Open(file);
    file.Close();
}

void YResourceArchive::Save(YStream& stream) const
{
    // The index is compressed before anything is written, because the header needs its final
    // length.
    YMemoryStream index;
    m_index.SaveCompressedToStream(index, "utf-8");
    uint8_t header[kHeaderSize];
    WriteUInt32(header, 0);
    WriteUInt32(header + 4, uint32_t(index.GetSize()));
    WriteUInt32(header + 8, m_dataSize);
    stream.Write(header, kHeaderSize);
    stream.Write(index.GetData(), int32_t(index.GetSize()));
    // A cleared archive has a null data pointer and size 0; nothing is written for it.
    if (m_dataSize > 0)
        stream.Write(m_data, int32_t(m_dataSize));
}

void YResourceArchive::BuildResourceList()
{
    YXmlItem* list = m_index.FindSubItem("resources");
    if (list == nullptr)
        list = m_index.AddSubItem("resources");
    for (int i = 0; i < list->GetSubItemCount(); ++i)
    {
        YXmlItem* element = list->GetSubItemAt(i);
        if (!IsResourceElement(element->GetName()))
            continue;
        YString id = element->GetRequiredAttribute("id");
        const int64_t offset = element->GetRequiredAttribute("offset").ToInteger(10);
        const int64_t size = element->GetRequiredAttribute("size").ToInteger(10);
        const int64_t compressed = element->GetAttribute("compressed", "0").ToInteger(10);
        // The index is outside data: a range that leaves the data area is not a resource.
        if (offset < 0 || size < 0 || offset > int64_t(m_dataSize) || size > int64_t(m_dataSize) - offset)
            continue;
        // Created only after the attributes are read, so a missing one throws before there is an
        // object to leak.
        Resource* resource = new Resource();
        resource->Id = id;
        resource->Compressed = compressed != 0 ? 1 : 0;
        resource->m_element = element;
        // The range test keeps size within m_dataSize, at most 0x7FFFFFFF, so the cast loses
        // nothing. With 100 data bytes, offset 90 and size 10 arrive here, size 11 is skipped, and
        // offset 100 with size 0 gives an empty resource.
        resource->m_stream.Attach(m_data + offset, int32_t(size));
        m_resources.Add(resource);
    }
}

int YResourceArchive::FindResource(const YString& id) const
{
    // With duplicate ids the earliest entry wins; later ones can be reached only by index.
    for (int i = 0; i < m_resources.GetCount(); ++i)
    {
        if (YString::CompareNoCase(id, m_resources.GetAt(i)->Id) == 0)
            return i;
    }
    return -1;
}

YResourceArchive::Resource* YResourceArchive::GetResource(const YString& id)
{
    const int index = FindResource(id);
    if (index < 0)
        YThrowFormatted("Cannot find requested resource ({0}).", YException::CodeGeneral, id);
    Resource* resource = m_resources.GetAt(index);
    // This also moves the position for anyone still reading the same resource.
    resource->m_stream.Seek(0, YStream::SeekBegin);
    return resource;
}

bool YResourceArchive::HasResource(const YString& id) const
{
    return FindResource(id) >= 0;
}

bool YResourceArchive::IsEmpty() const
{
    // False after a successful open even if the file listed nothing, because BuildResourceList
    // adds the "resources" element when it is absent.
    return m_index.GetAttributeCount() == 0 && m_index.GetSubItemCount() == 0;
}
