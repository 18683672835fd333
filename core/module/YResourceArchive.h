// YResourceArchive: named resources (images, style packages) in one file or one block of memory.
#pragma once

#include "core/containers/YList.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YBuffer.h"
#include "text/streams/YMemoryStream.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>

class YStream;

// An archive: a 12-byte header {0, index length L, data length D} (unsigned 32-bit, little-endian), an
// XML index of L bytes (plain UTF-8 text or deflated) and a data area of D bytes holding the resources'
// bytes one after the other. The index's first "resources" element lists one element per resource
// (any name beginning with "resource") with the attributes "id", "offset" and "size" (decimal,
// relative to the data area) and an optional "compressed" (non-zero: a zlib stream).
//
// Archives come from outside: a resource whose range does not lie wholly inside the data area is left
// out of the resource list, and a header whose index or data area is longer than what the source holds
// fails as a short read. Resources refer into the data area and stay valid while the archive is open
// and unchanged. The data area is either owned (Open) or attached to memory that belongs to someone
// else (OpenInPlace: the embedded block, a caller's block), which is never copied or freed. One thread
// at a time; not for the audio thread.
class YResourceArchive
{
public:
    // One resource: its id and its bytes as a stream over the archive's data area.
    class Resource
    {
    public:
        Resource() = default;
        Resource(const Resource&) = delete;
        Resource& operator=(const Resource&) = delete;

        // The resource's bytes from their start, inflated when the resource is compressed (the stream
        // belongs to the resource; one reader at a time).
        YStream* GetStream();
        // The stored bytes as a memory stream at position 0, read in place. A compressed resource throws
        // YException "Attempt to attach compressed resource using memory-stream." (code 0, untranslated).
        YMemoryStream* GetMemoryStream();

        // The "id" attribute.
        YString Id;
        // 1 when the bytes are a zlib stream, 0 for plain bytes.
        uint8_t Compressed = 0;

    private:
        friend class YResourceArchive;

        YMemoryStream m_stream;
        YZLibStream m_inflater;
        YXmlItem* m_element = nullptr;
    };

    // An empty index, no resources, no data area.
    YResourceArchive();
    // Clear, then the index is destroyed.
    ~YResourceArchive();
    YResourceArchive(const YResourceArchive&) = delete;
    YResourceArchive& operator=(const YResourceArchive&) = delete;

    // Deletes the resources, empties the index (attributes, text, sub-items), forgets an attached data
    // area or frees an owned one.
    void Clear();
    // Reads an archive from a readable stream positioned at its start, copying the data area. A short
    // header, index or data area throws "Could not read required data from stream." (code 256); an
    // index that neither inflates nor parses throws the XML reader's errors; a resource element without
    // "id", "offset" or "size" throws "Could not find required attribute ({0}).". A failure leaves the
    // archive cleared or partly filled.
    void Open(YStream& stream);
    // Reads an archive from a memory stream at its position without copying: the index is parsed where
    // it lies and the data area stays attached to the stream's memory, which must outlive the archive's
    // use of it. The stream ends up after the index. Failures as Open.
    void OpenInPlace(YMemoryStream& stream);
    // Opens the file for reading, then Open; the file is closed again. The file stream's errors (code
    // 257 when it cannot be opened) pass through.
    void OpenFile(const YString& path);
    // Writes the archive: the index as a compact, deflated UTF-8 document, then the header {0, L, D},
    // the index and the data area as they stand (the resource list is not consulted).
    void Save(YStream& stream) const;

    // The first resource whose id equals `id` ignoring case and accents, its memory stream back at
    // position 0. None throws YException "Cannot find requested resource ({0})." (translated, with the
    // id, code 0).
    Resource* GetResource(const YString& id);
    // The entry's bytes as a stream at their start, inflating when the entry is compressed (its
    // GetStream). The stream belongs to the entry, so to the archive; one reader at a time.
    static YStream* GetDataStream(Resource& entry) { return entry.GetStream(); }
    // Whether a resource of that id exists (the same search).
    bool HasResource(const YString& id) const;

    // True while the index holds no attributes and no sub-items (nothing was opened).
    bool IsEmpty() const;
    // The resources in index order.
    int GetResourceCount() const { return m_resources.GetCount(); }
    Resource* GetResourceAt(int index) const { return m_resources.GetAt(index); }
    // The parsed index document.
    const YXmlItem& GetIndex() const { return m_index; }
    // The data area: its bytes, its size, and whether it is attached rather than owned.
    const uint8_t* GetData() const { return m_data; }
    uint32_t GetDataSize() const { return m_dataSize; }
    bool IsDataAttached() const { return m_attached; }

private:
    // Builds the resource list from the index's "resources" element (added empty when missing).
    void BuildResourceList();
    int FindResource(const YString& id) const;

    YXmlItem m_index;
    YList<Resource, YItemType::Owned> m_resources;
    const uint8_t* m_data = nullptr;
    uint32_t m_dataSize = 0;
    bool m_attached = false;
    // The storage of an owned data area.
    YBuffer m_ownedData;
};
