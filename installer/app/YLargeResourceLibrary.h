// YLargeResourceLibrary: the installation package: its trailer, its index (the definition) and its entries.
#pragma once

#include "text/streams/YSizeStream.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>

class YStream;

// The stream over one entry of a package: a window of the entry's size over the package stream, or over
// a decompressor of it that the window owns. A decompressed entry is checked as it is read: the read that
// reaches the entry's size also reads the compressed stream to its end, so that the decompressor checks
// the stream's own checksum (zlib's Adler-32, bzip2's CRC) and finds nothing beyond the size; data that
// ends before the size, goes on after it or fails its checksum throws "Source compressed stream has
// invalid content." (code 256) from that read. An entry whose item records the MD5 of its bytes
// ("filemd5", stored and compressed entries alike) is digested as it is read from its start, and the read
// that reaches its size throws "Resource library file is corrupt." (translated, code 256) when the bytes
// differ, so a reader that copies an entry to its end never takes damaged bytes for the packed ones.
// (A reader that seeks past bytes it has not read cannot have them digested; the check is then left out.)
// The bytes of an entry that reads to its end without an error are the bytes that were packed.
class YLargeResourceLibraryStream : public YSizeStream
{
public:
    // A window of `size` bytes over `inner`, owned when `ownsInner`; `checked`: `inner` is the entry's
    // decompressor, whose end is checked as described above.
    YLargeResourceLibraryStream(YStream* inner, int64_t size, bool ownsInner, bool checked = false);
    ~YLargeResourceLibraryStream() override;

    // YSizeStream::Read, and the checks of the entry.
    int32_t Read(void* buffer, int32_t count) override;

    // Checks the entry's bytes against the 16 bytes of their MD5 digest as they are read.
    void ExpectDigest(const uint8_t digest[16]);

private:
    struct Digest;

    bool m_checked;
    bool m_endVerified = false;
    std::unique_ptr<Digest> m_digest;
};

// An opened package. Layout of the package stream (little-endian; L its length, N the index length):
// entry data, then the index (the definition as an XML document, plain or compressed) in the N bytes
// before the 28-byte trailer: the MD5 of the index text after decompression (16 bytes), N (8 bytes,
// at most 2097152) and the flags (4 bytes: bit 0 entries compressed, bit 1 index compressed, bit 2
// bzip2 instead of zlib). An entry is any item of the definition with "filestart" (offset in the
// package) and "filesize" (length after decompression). The package stream is not owned and must stay
// open while the library is used; entry streams read through it, so one entry is read at a time.
// Everything read is untrusted: lengths are checked in 64 bits before anything is allocated, and
// decompressed output is capped. One thread at a time; not for the audio thread.
class YLargeResourceLibrary
{
public:
    // The largest index (stored bytes) a package may have.
    static constexpr int64_t kMaxIndexSize = 2097152;
    // The trailer's length.
    static constexpr int64_t kTrailerSize = 28;
    // What the index may hold once inflated: 16 MiB of text and 200000 elements and attributes, closed
    // by its root's end. A product's index lists its files in a few kilobytes (YQuandel's: 10 kB, some 550
    // elements and attributes); the installation's record, which copies the index, is read back within
    // the larger limits of a data file (YXmlItem::DataFileLimits).
    static YXmlReadLimits IndexLimits() { return {int64_t(16) << 20, 200000, true}; }
    // Flag bits of the trailer.
    static constexpr uint32_t kEntriesCompressed = 1;
    static constexpr uint32_t kIndexCompressed = 2;
    static constexpr uint32_t kBZip2 = 4;

    // Empty definition, no stream, both flags false.
    YLargeResourceLibrary() = default;
    YLargeResourceLibrary(const YLargeResourceLibrary&) = delete;
    YLargeResourceLibrary& operator=(const YLargeResourceLibrary&) = delete;

    // Reads and checks the trailer and the index of `package` and parses the index into the definition
    // within IndexLimits; keeps the stream. Throws the stream's own errors (a stream shorter than its
    // trailer), the short-read error "Could not read required data from stream.", "Invalid large resource
    // library format." (an index length above 2097152 or above the data before the trailer, or an index
    // that inflates beyond the limits' size), the decompressor's error, "Resource library file is
    // corrupt." (translated: the digest differs) and the XML reader's errors (its nesting limit, and
    // "Invalid file contents. The document has too many elements." beyond the limits' elements). Whatever
    // the index holds, reading it costs at most the limits: a few tens of megabytes and milliseconds.
    void Open(YStream* package);
    // A new stream over the entry, owned by the caller (close it with CloseEntry). Moves the package
    // stream to the entry. Throws the required-attribute error for a missing "filestart" or "filesize",
    // and "Invalid large resource library format." for a negative start or size, a start beyond the
    // package, a stored entry reaching past the package, or a "filemd5" that is not 32 hexadecimal
    // digits. Entries are checked as they are read (YLargeResourceLibraryStream).
    YLargeResourceLibraryStream* OpenEntry(const YXmlItem& entry);
    // Deletes the entry stream (null allowed).
    void CloseEntry(const YXmlItem& entry, YLargeResourceLibraryStream* stream);

    // The package stream given to Open (null before).
    YStream* GetStream() const { return m_stream; }
    bool AreEntriesCompressed() const { return m_entriesCompressed; }
    bool IsBZip2() const { return m_bzip2; }

    // The installation definition: the parsed index. Its root is what the installer reads everywhere.
    YXmlItem Definition;

private:
    YStream* m_stream = nullptr;
    bool m_entriesCompressed = false;
    bool m_bzip2 = false;
    // The package's length, from the end seek of Open.
    int64_t m_packageSize = 0;
};
