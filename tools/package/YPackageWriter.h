// YPackageWriter: writes installation packages (entries, index, trailer) and splits them into parts.
#pragma once

#include "text/streams/YStream.h"
#include "text/strings/YString.h"

#include <cstdint>

class YXmlItem;

// How a package is coded: entries stored or compressed one by one, the index plain or compressed, and
// bzip2 in place of zlib for whatever is compressed (the trailer's flag bits 0, 1 and 2).
struct YPackageOptions
{
    bool EntriesCompressed = false;
    bool IndexCompressed = false;
    bool BZip2 = false;

    // The trailer's flag word.
    uint32_t GetFlags() const;
};

// Writes a package into an output stream from its start: AddEntry for each entry (its data goes out at
// once, and "filestart" and "filesize" are written into the entry's item), then Finish with the
// definition that holds those items. Used by the package tool and by the tests and fuzz seeds.
class YPackageWriter
{
public:
    // The writer does not own `output`, which must be empty and at position 0.
    YPackageWriter(YStream& output, const YPackageOptions& options);

    // Appends `size` bytes as an entry (compressed as the options say) and sets the item's "filestart",
    // "filesize" and "filemd5" (the MD5 of the entry's bytes as 32 upper-case hexadecimal digits, which
    // the reader checks the bytes against).
    void AddEntry(YXmlItem& item, const void* bytes, int64_t size);
    // The same with the rest of a stream (read in 1 MiB blocks).
    void AddEntry(YXmlItem& item, YStream& source);
    // The same with a whole file.
    void AddFile(YXmlItem& item, const YString& path);
    // Writes the definition as the index (compact UTF-8 XML, compressed when asked) and the trailer.
    void Finish(const YXmlItem& definition);

    // Bytes written so far.
    int64_t GetSize() const { return m_written; }

    // Writes the 28-byte trailer: the digest, the index length and the flags, little-endian.
    static void WriteTrailer(YStream& output, const uint8_t digest[16], uint64_t indexSize, uint32_t flags);
    // Compresses all of `source` into `target` as one zlib or bzip2 stream.
    static void Compress(YStream& source, YStream& target, bool bzip2);

    // Splits the package file into parts of at most partSize bytes written beside the list file, named
    // after the list ("setup.multi" gives "setup.001", "setup.002", ...), and writes the list with
    // "PartSize" and one "File" item per part ("Name", "Size", "MD5").
    static void Split(const YString& packagePath, const YString& listPath, int64_t partSize);

private:
    // Writes counted bytes to the output.
    class CountingStream;

    YStream& m_output;
    YPackageOptions m_options;
    int64_t m_written = 0;
};
