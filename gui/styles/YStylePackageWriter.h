// YStylePackageWriter: assembles a style package (description plus named resources) as a resource archive.
#pragma once

#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <vector>

class YAlphaMask;
class YBitmap;
class YStream;

// Collects a style description and resources (bytes under an id) and writes them as one resource
// archive through YResourceArchive::Save, so that the same inputs give the same bytes. The description
// is the index root; Write adds its "resources" element. Resources are stored in the order they were
// added, plain or deflated. Main thread; any thread for a writer of its own.
class YStylePackageWriter
{
public:
    // The description the package's index holds (root "ystyle" at first).
    YXmlItem& Description() { return m_description; }
    // Adds a resource, deflated when `compress` is set; returns its index element, where extra
    // attributes ("hotx", "hoty", "minalpha") may be set. An id already added throws YException
    // "Duplicate resource ({0}).".
    YXmlItem& AddResource(const YString& id, const void* bytes, int32_t size, bool compress = false);
    YXmlItem& AddResource(const YString& id, const std::vector<uint8_t>& bytes, bool compress = false)
    {
        return AddResource(id, bytes.data(), int32_t(bytes.size()), compress);
    }
    // Writes the archive (index deflated) to the stream.
    void Write(YStream& stream);
    // The archive's bytes.
    std::vector<uint8_t> ToBytes();

    // An uncompressed 32-bit TGA (rows top first, B, G, R, A) of a bitmap of up to 32767 x 32767.
    static std::vector<uint8_t> EncodeTGA(const YBitmap& bitmap);
    // The "MASK" form of an alpha mask: magic, width, height, two zero words, the bytes.
    static std::vector<uint8_t> EncodeMask(const YAlphaMask& mask);

private:
    struct Entry
    {
        YString id;
        uint32_t offset = 0;
        uint32_t size = 0;
        bool compressed = false;
        YXmlItem attributes;
    };

    YXmlItem m_description{"ystyle"};
    std::vector<Entry> m_entries;
    std::vector<uint8_t> m_data;
};
