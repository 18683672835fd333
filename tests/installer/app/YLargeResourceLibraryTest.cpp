// Tests of YLargeResourceLibrary: packages of every coding opened and read, and every bound on bad input.
#include "installer/app/YLargeResourceLibrary.h"

#include "YPackageTestSupport.h"
#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YHostileDocument.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/codecs/YMD5Stream.h"
#include "text/streams/YMemoryStream.h"
#include "text/streams/YMultiFileStream.h"
#include "text/xml/YXmlItemIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives the same bytes for the same size and seed, so a test can build its expected content again
// instead of storing it. Blocks of 64 bytes alternate: bytes 0 to 63 repeat the letters a to g,
// bytes 64 to 127 are noise, and so on.
std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    // The arithmetic is unsigned, so it wraps around at 32 bits by definition; a signed type would
    // overflow here.
    uint32_t x = uint32_t(seed) * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        x = x * 214013 + 2531011;
        // Half-compressible: runs and noise.
        bytes[i] = (i / 64) % 2 ? char(x >> 16) : char('a' + i % 7);
    }
    return bytes;
}

// Reads an entry to its end in requests of the given size. The unique_ptr releases the stream also
// when opening or reading throws, and then the bytes read so far are lost, so a caller sees either
// the whole content or the exception.
std::string ReadEntry(YLargeResourceLibrary& library, const YXmlItem& item, int32_t piece)
{
    std::unique_ptr<YLargeResourceLibraryStream> stream(library.OpenEntry(item));
    std::string out;
    std::vector<char> buffer(static_cast<size_t>(piece));
    for (;;)
    {
        int32_t got = stream->Read(buffer.data(), piece);
        if (got <= 0)
            break;
        // A read may return less than was asked for, at the latest in the last piece, so only the
        // bytes it reported are taken from the buffer.
        out.append(buffer.data(), size_t(got));
    }
    EXPECT_TRUE(stream->IsEnd());
    return out;
}

// The pointers refer to items inside library.Definition, so they are valid only as long as the
// library and its index are. The tests match them by position with the entries they wrote.
std::vector<YXmlItem*> Files(YLargeResourceLibrary& library)
{
    std::vector<YXmlItem*> items;
    YXmlItemIterator it(library.Definition.FindSubItem("files"), "file");
    while (YXmlItem* item = it.Next())
        items.push_back(item);
    return items;
}

// A package around an index text, with a trailer the test chooses.
std::string RawPackage(const std::string& data, const std::string& index, uint64_t n, uint32_t flags,
                       const std::string& digestOf)
{
    // The digest is computed over digestOf and not over index, and n is written as given. A test
    // can thus make the trailer disagree with the data in one point and keep the rest consistent.
    YMD5Stream md5;
    md5.Write(digestOf.data(), int32_t(digestOf.size()));
    md5.Finish();
    uint8_t digest[16];
    md5.GetDigest(digest);
    YMemoryStream out;
    out.Write(data.data(), int32_t(data.size()));
    out.Write(index.data(), int32_t(index.size()));
    YPackageWriter::WriteTrailer(out, digest, n, flags);
    return std::string(static_cast<const char*>(out.GetData()), size_t(out.GetSize()));
}

// The message of the YException the call throws; empty when it throws none.
template <typename TCall>
std::string Refusal(TCall call)
{
    try
    {
        call();
    }
    catch (const YException& e)
    {
        return YTestText(e.message);
    }
    return std::string();
}

// The stream is attached to the caller's bytes, so the package must live through the call. The
// library is declared after the stream and is therefore destroyed before it.
YException OpenFails(const std::string& package)
{
    YMemoryStream stream;
    stream.Attach(package.data(), int32_t(package.size()));
    YLargeResourceLibrary library;
    return YCatchException([&] { library.Open(&stream); });
}
} // namespace

TEST(YLargeResourceLibraryTest, EveryCodingReadsEveryEntryToItsEnd)
{
    // The sizes lie around the two read sizes used below: 4097 is one byte more than a piece of
    // 4096, and 300000 bytes take several pieces even at 65537. The empty entry must reach its end
    // without giving a byte.
    const std::vector<YTestEntry> entries = {
        {"empty", ""}, {"small", "hello"}, {"large", Pattern(300000, 1)}, {"odd", Pattern(4097, 2)}};
    // The three bits run through all eight combinations. For example, 5 is binary 101: compressed
    // entries, a plain index and bzip2. Flags 4 asks for bzip2 with nothing compressed, and the
    // choice must still be reported by IsBZip2.
    for (int flags = 0; flags < 8; ++flags)
    {
        YPackageOptions options;
        options.EntriesCompressed = flags & 1;
        options.IndexCompressed = flags & 2;
        options.BZip2 = flags & 4;
        const std::string package = YWriteTestPackage(entries, options);
        YMemoryStream stream;
        stream.Attach(package.data(), int32_t(package.size()));
        YLargeResourceLibrary library;
        library.Open(&stream);
        EXPECT_EQ(library.AreEntriesCompressed(), options.EntriesCompressed) << flags;
        EXPECT_EQ(library.IsBZip2(), options.BZip2) << flags;
        EXPECT_EQ(YTestText(library.Definition.GetAttribute("name", YString())), "Test");
        std::vector<YXmlItem*> items = Files(library);
        ASSERT_EQ(items.size(), entries.size());
        // Every read opens the entry again over the same package stream, so an entry must start at
        // its own first byte wherever the previous reading left that stream.
        for (size_t i = 0; i < entries.size(); ++i)
            for (int32_t piece : {4096, 65537})
                EXPECT_EQ(ReadEntry(library, *items[i], piece), entries[i].bytes) << flags << " " << i;
    }
}

TEST(YLargeResourceLibraryTest, AStoredEntrySeeksWithinItsWindow)
{
    const std::string package = YWriteTestPackage({{"a", "0123456789"}, {"b", "abcdef"}}, YPackageOptions());
    YMemoryStream stream;
    stream.Attach(package.data(), int32_t(package.size()));
    YLargeResourceLibrary library;
    library.Open(&stream);
    // The second entry is used because its data does not start at the beginning of the package:
    // position 0 of its stream must give "ab" and not the digits of the first entry.
    YXmlItem* b = Files(library)[1];
    YLargeResourceLibraryStream* entry = library.OpenEntry(*b);
    char buffer[16];
    // Seeking outside the entry does not fail but stops at its edge: -5 becomes 0, and 99 below
    // becomes 6, the length of "abcdef". A read at that edge gives 0 bytes instead of running on
    // into the index.
    entry->Seek(-5, YStream::SeekBegin);
    EXPECT_EQ(entry->GetPosition(), 0);
    EXPECT_EQ(entry->Read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    entry->Seek(99, YStream::SeekBegin);
    EXPECT_EQ(entry->GetPosition(), 6);
    EXPECT_TRUE(entry->IsEnd());
    EXPECT_EQ(entry->Read(buffer, 16), 0);
    // The stream goes back through CloseEntry here, where ReadEntry deletes it by itself. A null
    // stream must be accepted as well.
    library.CloseEntry(*b, entry);
    library.CloseEntry(*b, nullptr);
}

TEST(YLargeResourceLibraryTest, TheIndexLengthIsBoundedBeforeAnythingIsRead)
{
    // An index of exactly 2 MiB: a document padded with blanks.
    std::string index = "<installation name=\"Big\"/>";
    // White space after the root element is allowed in XML, so the padding brings the index to the
    // exact limit without changing what it says.
    index.resize(size_t(YLargeResourceLibrary::kMaxIndexSize), ' ');
    {
        YMemoryStream stream;
        const std::string package = RawPackage("", index, index.size(), 0, index);
        stream.Attach(package.data(), int32_t(package.size()));
        YLargeResourceLibrary library;
        library.Open(&stream);
        EXPECT_EQ(YTestText(library.Definition.GetAttribute("name", YString())), "Big");
    }
    // One blank more makes 2097153 bytes. The first case below computes its digest and length from
    // this longer text, so the size is the only reason left to refuse it.
    index += ' ';
    struct Case
    {
        const char* name;
        std::string package;
        const char* message;
    };
    // Each case breaks one thing. With the upper bits set the length is 2^32 + 4, which cut to 32
    // bits would be 4, the true length of "<a/>", and would pass. Flag 2 declares a plain index
    // compressed although its digest matches, so the decoder refuses it. The empty index has a
    // matching digest too and gets as far as the XML reader.
    const Case cases[] = {
        {"2097153", RawPackage("", index, index.size(), 0, index), "Invalid large resource library format."},
        {"upper bits", RawPackage("", "<a/>", (uint64_t(1) << 32) + 4, 0, "<a/>"),
         "Invalid large resource library format."},
        {"beyond the data", RawPackage("", "<a/>", 5, 0, "<a/>"), "Invalid large resource library format."},
        {"damaged index", RawPackage("", "<a/>", 4, 0, "<b/>"), "Resource library file is corrupt."},
        {"wrong compression flag", RawPackage("", "<a/>", 4, 2, "<a/>"),
         "Source compressed stream has invalid content."},
        {"empty index", RawPackage("", "", 0, 0, ""), "The XML does not contain any elements."},
        {"shorter than a trailer", std::string(20, 'x'), "Could not read required data from stream."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YTestText(OpenFails(c.package).message), c.message) << c.name;
}

TEST(YLargeResourceLibraryTest, EntryBoundsAreCheckedWhenTheEntryIsOpened)
{
    struct Case
    {
        const char* start;
        const char* size;
        bool compressed;
        const char* message;
    };
    // The start 99999999999999999999 does not fit 64 bits and must not wrap into a valid offset. A
    // null leaves the attribute out, which has its own message. The last case lies within the
    // bounds but starts one byte into the compressed data, so it is the decoder that refuses it.
    const Case cases[] = {
        {"-1", "3", false, "Invalid large resource library format."},
        {"0", "-3", false, "Invalid large resource library format."},
        {"0", "-3", true, "Invalid large resource library format."},
        {"2", "999", false, "Invalid large resource library format."},
        {"9999", "1", true, "Invalid large resource library format."},
        {"99999999999999999999", "1", false, "Invalid large resource library format."},
        {nullptr, "1", false, "Could not find required attribute (filestart)."},
        {"0", nullptr, false, "Could not find required attribute (filesize)."},
        {"1", "100", true, "Source compressed stream has invalid content."},
    };
    for (const Case& c : cases)
    {
        YPackageOptions options;
        options.EntriesCompressed = c.compressed;
        const std::string package = YWriteTestPackage({{"a", Pattern(500, 3)}}, options);
        YMemoryStream stream;
        stream.Attach(package.data(), int32_t(package.size()));
        YLargeResourceLibrary library;
        library.Open(&stream);
        // The item is made by hand and not taken from the index. The package itself stays intact
        // and opens, so the refusal can only come from the values set here.
        YXmlItem item("file");
        if (c.start)
            item.SetAttribute("filestart", c.start);
        if (c.size)
            item.SetAttribute("filesize", c.size);
        // ReadEntry covers both opening and reading, because bad bounds are known at once while
        // bad compressed data shows only when it is decoded.
        YException error = YCatchException([&] { ReadEntry(library, item, 4096); });
        EXPECT_EQ(YTestText(error.message), c.message) << c.start << " " << c.size;
    }
}

TEST(YLargeResourceLibraryTest, APackageInPartsOpensThroughTheMultiFileStream)
{
    YTemporaryFolder folder;
    YPackageOptions options;
    options.EntriesCompressed = true;
    options.IndexCompressed = true;
    options.BZip2 = true;
    const std::vector<YTestEntry> entries = {{"a", Pattern(70000, 4)}, {"b", Pattern(1000, 5)}};
    YTemporaryFolder::WriteFile(folder / "setup.dat", YWriteTestPackage(entries, options));
    // About half of the 71000 bytes are noise that bzip2 cannot shrink. Some 35500 bytes in parts
    // of 9000 need at least four parts, which the check for more than 3 below relies on; a smaller
    // pattern or larger parts could break it.
    YPackageWriter::Split(YString::FromUTF8((folder / "setup.dat").c_str()),
                          YString::FromUTF8((folder / "setup.multi").c_str()), 9000);
    YMultiFileStream parts;
    parts.Open(YString::FromUTF8((folder / "setup.multi").c_str()));
    EXPECT_GT(parts.GetPartCount(), 3);
    for (int32_t i = 0; i < parts.GetPartCount(); ++i)
        EXPECT_TRUE(parts.CheckPart(i)) << i;
    YLargeResourceLibrary library;
    // Catching the exception here puts its message into the test's failure, and FAIL leaves the
    // test before the entries of an unopened library are used.
    try
    {
        library.Open(&parts);
    }
    catch (const YException& e)
    {
        FAIL() << YTestText(e.message);
    }
    std::vector<YXmlItem*> items = Files(library);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(ReadEntry(library, *items[0], 4096), entries[0].bytes);
    EXPECT_EQ(ReadEntry(library, *items[1], 333), entries[1].bytes);
}

TEST(YLargeResourceLibraryTest, EveryFlippedBitOfACompressedEntryIsRefusedOrReadsTheIntactBytes)
{
    const std::vector<YTestEntry> entries = {{"a", Pattern(3000, 4)}, {"b", Pattern(700, 5)}};
    for (const bool bzip2 : {false, true})
    {
        SCOPED_TRACE(bzip2 ? "bzip2" : "zlib");
        YPackageOptions options;
        options.EntriesCompressed = true;
        options.BZip2 = bzip2;
        const std::string intact = YWriteTestPackage(entries, options);
        // The entries' data is everything before the index; the index and the trailer have their digest.
        int64_t dataEnd = 0;
        {
            // The intact package is opened once in its own scope, which also shows that a refusal
            // further down comes from the flipped bit.
            YMemoryStream stream;
            stream.Attach(intact.data(), int32_t(intact.size()));
            YLargeResourceLibrary library;
            library.Open(&stream);
            for (const YXmlItem* item : Files(library))
                dataEnd = std::max(dataEnd, item->GetRequiredAttribute("filestart").ToInteger());
        }
        // dataEnd is the largest start of an entry, so a positive value shows that the entries lie
        // at different places. The loop below is bounded by the trailer instead, so it flips bits
        // of the index as well.
        ASSERT_GT(dataEnd, 0);
        int refused = 0;
        int flips = 0;
        // zlib: every bit of every byte; bzip2 (slower to start) every bit of every third byte.
        for (size_t at = 0; at < intact.size() - YLargeResourceLibrary::kTrailerSize; at += bzip2 ? 3 : 1)
        {
            for (int bit = 0; bit < 8; ++bit)
            {
                // Each round starts from a fresh copy, so the package differs from the intact one
                // in exactly one bit.
                std::string package = intact;
                package[at] = char(package[at] ^ (1 << bit));
                ++flips;
                YMemoryStream stream;
                stream.Attach(package.data(), int32_t(package.size()));
                YLargeResourceLibrary library;
                // A flip in the index is refused here, since the trailer holds its digest. It
                // counts once, and there are no entries to read then.
                if (!Refusal([&] { library.Open(&stream); }).empty())
                {
                    ++refused;
                    continue;
                }
                const std::vector<YXmlItem*> items = Files(library);
                ASSERT_EQ(items.size(), entries.size()) << at << " " << bit;
                // Both entries are read after every flip: the one that was not hit must still give
                // its bytes, and the one that was hit must either be refused or decode to the same
                // content, as when the bit has no meaning for the decoder.
                for (size_t i = 0; i < entries.size(); ++i)
                {
                    std::string read;
                    const std::string error = Refusal([&] { read = ReadEntry(library, *items[i], 4096); });
                    if (!error.empty())
                    {
                        EXPECT_EQ(error, "Source compressed stream has invalid content.");
                        ++refused;
                    }
                    else
                    {
                        // Comparing inside EXPECT_TRUE keeps thousands of unprintable bytes out of
                        // a failure message, which names the byte, bit and entry instead.
                        EXPECT_TRUE(read == entries[i].bytes)
                            << "byte " << at << " bit " << bit << " entry " << i;
                    }
                }
            }
        }
        // Nearly every flip changes something that is checked.
        EXPECT_GT(refused, flips * 9 / 10);
    }
}

TEST(YLargeResourceLibraryTest, ACompressedEntryThatEndsBeforeOrAfterItsSizeIsRefused)
{
    for (const bool bzip2 : {false, true})
    {
        YPackageOptions options;
        options.EntriesCompressed = true;
        options.BZip2 = bzip2;
        const std::string package = YWriteTestPackage({{"a", Pattern(5000, 6)}}, options);
        // The entry really decodes to 5000 bytes, while the index claims 4999, 5001, 1 and 105000
        // in turn. Too small a size must not simply cut the content short, and too large a one
        // must not end quietly.
        for (const int64_t change : {-1, 1, -4999, 100000})
        {
            YMemoryStream stream;
            stream.Attach(package.data(), int32_t(package.size()));
            YLargeResourceLibrary library;
            library.Open(&stream);
            // The item is copied, so the wrong size goes to OpenEntry without changing the
            // library's own index.
            YXmlItem item = *Files(library)[0];
            item.SetAttributeInt64("filesize", 5000 + change);
            // The result must not depend on how the reads are cut. With a claimed size of 1 and a
            // piece of 1, the first read already covers the whole claim, and the surplus must
            // still be noticed before ReadEntry sees a normal end.
            for (int32_t piece : {1, 4096, 65536})
            {
                const YException error = YCatchException([&] { ReadEntry(library, item, piece); });
                EXPECT_EQ(YTestText(error.message), "Source compressed stream has invalid content.")
                    << bzip2 << " " << change << " " << piece;
            }
        }
    }
}

TEST(YLargeResourceLibraryTest, AnIndexBeyondItsLimitsIsRefusedWithinThem)
{
    const YXmlReadLimits limits = YLargeResourceLibrary::IndexLimits();
    // At the limits an index is read: 16 MiB of text with few elements.
    {
        std::string text = "<installation name=\"Large\">";
        // The closing tag has 15 characters, so blanks fill the text up to 15 below the limit and
        // the whole comes to exactly maxSize. This limit applies to the inflated text, whereas
        // kMaxIndexSize bounds the length stored in the package.
        text.resize(size_t(limits.maxSize) - 15, ' ');
        text += "</installation>";
        ASSERT_EQ(int64_t(text.size()), limits.maxSize);
        const std::string package = YPackageAroundIndex(text, false);
        YMemoryStream stream;
        stream.Attach(package.data(), int32_t(package.size()));
        YLargeResourceLibrary library;
        library.Open(&stream);
        EXPECT_EQ(YTestText(library.Definition.GetAttribute("name", YString())), "Large");
    }
    // None of the 300 elements is closed. The message about nesting therefore also shows that the
    // depth is refused on the way down, before the reader finds that the document ends too early.
    std::string deep = "<installation name=\"Deep\">";
    for (int i = 0; i < 300; ++i)
        deep += "<d>";
    struct Case
    {
        const char* name;
        std::string package;
        const char* message;
    };
    const Case cases[] = {
        // 64 kB that inflate to 63 MB of empty elements.
        {"63 MB of elements", YPackageAroundIndex(YManyEmptyElements(63 << 20), false),
         "Invalid large resource library format."},
        // Within the size, beyond the elements: a million of them.
        {"a million elements", YPackageAroundIndex(YManyEmptyElements(4 << 20), false),
         "Invalid file contents. The document has too many elements."},
        {"nested 300 deep, in bzip2", YPackageAroundIndex(deep, true),
         "Invalid file contents. Elements are nested too deeply."},
        {"left open", YPackageAroundIndex("<installation name=\"Open\"><files>", false),
         "Invalid file contents. The document ends inside an element."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Under 1 MiB each package stays below kMaxIndexSize, so none of them is turned away for
        // its stored length and the limits on the inflated text and its elements have to act.
        EXPECT_LT(c.package.size(), size_t(1) << 20);
        YMemoryStream stream;
        stream.Attach(c.package.data(), int32_t(c.package.size()));
        YLargeResourceLibrary library;
        // The probe starts after the package, the stream and the library exist, so that the growth
        // it reports is that of opening alone.
        const YCostProbe cost;
        const YException error = YCatchException([&] { library.Open(&stream); });
        EXPECT_EQ(YTestText(error.message), c.message);
        // No more than the limits were inflated and read: the text and its tree stay within tens of MB.
        EXPECT_LT(cost.PeakGrowth(), int64_t(64) << 20);
        // A refused index leaves nothing half read behind: the document left open had already
        // begun its "files" element, yet the definition must have no sub-items.
        EXPECT_EQ(library.Definition.GetSubItemCount(), 0);
    }
}

TEST(YLargeResourceLibraryTest, EveryFlippedBitOfAStoredEntryIsRefused)
{
    // The empty entry has no bytes that a flip could hit. It must stay readable in every round,
    // which the count of exactly one refused entry below depends on.
    const std::vector<YTestEntry> entries = {{"a", "hello world!"}, {"b", Pattern(700, 7)}, {"empty", ""}};
    const std::string intact = YWriteTestPackage(entries, YPackageOptions{});
    // Each entry carries the digest of its bytes, which reading it whole compares.
    {
        YMemoryStream stream;
        stream.Attach(intact.data(), int32_t(intact.size()));
        YLargeResourceLibrary library;
        library.Open(&stream);
        const std::vector<YXmlItem*> items = Files(library);
        ASSERT_EQ(items.size(), entries.size());
        EXPECT_EQ(YTestText(items[0]->GetAttribute("filemd5", YString())),
                  "FC3FF98E8C6A0D3087D515C0473F8677");
        // Pieces of 5 bytes split "hello world!" into 5, 5 and 2, so the digest has to be carried
        // along over several reads and compared at the end of the entry.
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(ReadEntry(library, *items[i], 5), entries[i].bytes);
    }
    int refused = 0;
    int flips = 0;
    for (size_t at = 0; at < intact.size() - YLargeResourceLibrary::kTrailerSize; ++at)
    {
        for (int bit = 0; bit < 8; ++bit)
        {
            std::string package = intact;
            package[at] = char(package[at] ^ (1 << bit));
            ++flips;
            YMemoryStream stream;
            stream.Attach(package.data(), int32_t(package.size()));
            YLargeResourceLibrary library;
            // A flip in the index is refused on opening by the digest in the trailer and counts as
            // one refusal, just as a flip in an entry does below.
            if (!Refusal([&] { library.Open(&stream); }).empty())
            {
                ++refused;
                continue;
            }
            // The index is intact: the flip lies in an entry's bytes, which no reading takes for good.
            int refusedEntries = 0;
            for (const YXmlItem* item : Files(library))
            {
                const std::string error = Refusal([&] { ReadEntry(library, *item, 4096); });
                if (!error.empty())
                {
                    EXPECT_EQ(error, "Resource library file is corrupt.");
                    ++refusedEntries;
                }
            }
            // Exactly one refusal means that the damaged entry is found and that the damage does
            // not spread to its neighbours, which must still read to their end.
            EXPECT_EQ(refusedEntries, 1) << "byte " << at << " bit " << bit;
            refused += refusedEntries;
        }
    }
    // Stored bytes have no bits without meaning, so the counts must be equal here, whereas the
    // compressed entries only need to exceed nine tenths. Every byte before the trailer belongs to
    // an entry or to the index.
    EXPECT_EQ(refused, flips);
}

TEST(YLargeResourceLibraryTest, APackageWithoutEntryDigestsStillReadsAndAMalformedDigestIsRefused)
{
    struct Case
    {
        const char* name;
        const char* digest; // null: the attribute is removed
        const char* message;
    };
    // An empty message means that the entry must read. A missing digest switches the comparison
    // off, but one that is present must have 32 hexadecimal digits in either case; a malformed one
    // is refused instead of being treated as missing.
    const Case cases[] = {
        {"written before entries had digests", nullptr, ""},
        {"lower-case digits", "fc3ff98e8c6a0d3087d515c0473f8677", ""},
        {"too short", "FC3FF98E", "Invalid large resource library format."},
        {"not hexadecimal", "XC3FF98E8C6A0D3087D515C0473F8677", "Invalid large resource library format."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YXmlItem definition("installation");
        definition.SetAttribute("name", "Test");
        YXmlItem* file = definition.AddSubItem("files")->AddSubItem("file");
        YMemoryStream out;
        YPackageWriter writer(out, YPackageOptions{});
        writer.AddEntry(*file, "hello world!", 12);
        // The digest is changed after AddEntry, which describes the entry in this item, and before
        // Finish, which writes the definition as the index. The index's own digest therefore
        // covers the change, and only the entry is affected.
        if (c.digest)
            file->SetAttribute("filemd5", c.digest);
        else
            file->RemoveAttribute("filemd5");
        writer.Finish(definition);
        YMemoryStream stream;
        stream.Attach(out.GetData(), int32_t(out.GetSize()));
        YLargeResourceLibrary library;
        // Opening is not wrapped in Refusal, because it must succeed in all four cases: a
        // malformed entry digest is reported when that entry is used, not when the package is
        // opened.
        library.Open(&stream);
        std::string read;
        EXPECT_EQ(Refusal([&] { read = ReadEntry(library, *Files(library)[0], 4096); }), c.message);
        // Where a refusal is expected the assignment to read never took place, so the bytes are
        // compared only in the cases without a message.
        if (c.message[0] == 0)
        {
            EXPECT_EQ(read, "hello world!");
        }
    }
}
