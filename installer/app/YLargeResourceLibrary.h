// YLargeResourceLibrary: the installation package: its trailer, its index (the definition) and its entries.
#pragma once

#include "text/streams/YSizeStream.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>

class YStream;

// The stream over one entry of a package: a window of the entry's size over the package stream, or over
// a decompressor of it that the window owns. A decompressed entry is checked as it is read: the read that
// reaches the entry's size also reads the compressed stream to its end, so that the decompressor checks
// the stream's own checksum (zlib's Adler-32, bzip2's CRC) and finds nothing beyond the size; data that
// ends before the size, goes on after it or fails its checksum throws "Source compressed stream has
// invalid content." (code 256) from that read. The bytes of an entry that reads to its end without an
// error are the bytes that were packed.
class YLargeResourceLibraryStream : public YSizeStream
{
public:
    // A window of `size` bytes over `inner`, owned when `ownsInner`; `checked`: `inner` is the entry's
    // decompressor, whose end is checked as described above.
    YLargeResourceLibraryStream(YStream* inner, int64_t size, bool ownsInner, bool checked = false);

    // YSizeStream::Read, and the checks of a decompressed entry.
    int32_t Read(void* buffer, int32_t count) override;

private:
    bool m_checked;
    bool m_endVerified = false;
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
    // Flag bits of the trailer.
    static constexpr uint32_t kEntriesCompressed = 1;
    static constexpr uint32_t kIndexCompressed = 2;
    static constexpr uint32_t kBZip2 = 4;

    // Empty definition, no stream, both flags false.
    YLargeResourceLibrary() = default;
    YLargeResourceLibrary(const YLargeResourceLibrary&) = delete;
    YLargeResourceLibrary& operator=(const YLargeResourceLibrary&) = delete;

    // Reads and checks the trailer and the index of `package` and parses the index into the definition;
    // keeps the stream. Throws the stream's own errors (a stream shorter than its trailer), the short-read
    // error "Could not read required data from stream.", "Invalid large resource library format." (an
    // index length above 2097152 or above the data before the trailer), the decompressor's error,
    // "Resource library file is corrupt." (translated: the digest differs) and the XML reader's errors.
    void Open(YStream* package);
    // A new stream over the entry, owned by the caller (close it with CloseEntry). Moves the package
    // stream to the entry. Throws the required-attribute error for a missing "filestart" or "filesize",
    // and "Invalid large resource library format." for a negative start or size, a start beyond the
    // package, or a stored entry reaching past the package. Compressed entries are checked to their end
    // as they are read (YLargeResourceLibraryStream).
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
