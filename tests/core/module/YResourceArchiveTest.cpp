// Tests of YResourceArchive: reading plain and deflated indexes, in place and copied, resources plain and
// compressed, damaged archives, and writing.
#include "core/module/YResourceArchive.h"

#include "core/YException.h"
#include "support/YTemporaryFolder.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Returns the bytes as one complete deflated stream, for use as an index or as a compressed
// resource.
std::string Deflate(const std::string& bytes)
{
    YMemoryStream target;
    YZLibStream deflater;
    deflater.Initialize(&target, YZLibStream::ModeDeflate, 100);
    deflater.Write(bytes.data(), int32_t(bytes.size()));
    // The compressor may hold output back until it is finished, so target is complete only after
    // this call.
    deflater.Finish();
    deflater.Close();
    // The explicit length matters, since deflated bytes may contain zeros that would end a C
    // string early.
    return std::string(static_cast<const char*>(target.GetData()), size_t(target.GetSize()));
}

// Lowest byte first, whatever the machine's own byte order: 0x80000000 becomes 00 00 00 80.
std::string UInt32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

// An archive: header, the index (deflated when asked) and the data area.
std::string Archive(const std::string& elements, const std::string& data, bool deflateIndex = false,
                    const std::string& resourcesName = "resources")
{
    // Another resourcesName gives a well-formed index that lacks the resources element.
    std::string index = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><" + resourcesName + ">" +
                        elements + "</" + resourcesName + "></root>";
    // Deflating comes before the lengths are taken, so the header counts the index bytes as
    // stored, not the length of the XML text.
    if (deflateIndex)
        index = Deflate(index);
    // The header is 12 bytes: a zero, the index length and the data length. It is the same for
    // plain and deflated indexes, so the reader has to tell them apart from the index bytes.
    return UInt32(0) + UInt32(uint32_t(index.size())) + UInt32(uint32_t(data.size())) + index + data;
}

// The offset counts from the start of the data area, not of the archive. Both numbers are signed
// so that tests can write negative ones. The extra text is inserted as it is and must bring its
// own leading space.
std::string Element(const char* name, const char* id, int offset, int size, const char* extra = "")
{
    return std::string("<") + name + " id=\"" + id + "\" offset=\"" + std::to_string(offset) + "\" size=\"" +
           std::to_string(size) + "\"" + extra + "/>";
}

// Reads from the stream's current position and does not rewind, so callers can see whether a
// look-up did.
std::string ReadAll(YStream& stream)
{
    std::string bytes;
    char block[64];
    // Only the bytes actually delivered are appended, as the last block is usually shorter than
    // 64. A result of zero or less ends the loop.
    for (int32_t got; (got = stream.Read(block, sizeof block)) > 0;)
        bytes.append(block, size_t(got));
    return bytes;
}

// Joins the ids in archive order, so one comparison checks which resources were kept and also
// their sequence.
std::string Ids(const YResourceArchive& archive)
{
    std::string ids;
    for (int i = 0; i < archive.GetResourceCount(); ++i)
    {
        // The buffer is held in a variable so that it outlives the pointer taken from it on the
        // next line.
        YCHARBuffer id = archive.GetResourceAt(i)->Id.ToUTF8(false);
        ids += (i > 0 ? "," : "") + std::string(id.GetData(), size_t(id.GetSize()));
    }
    return ids;
}

// Opens the bytes with Open (copied) or OpenInPlace (attached).
void OpenBytes(YResourceArchive& archive, const std::string& bytes, bool inPlace, YMemoryStream& stream)
{
    // The stream refers to the caller's bytes. After an in-place opening the archive's data lies
    // in them too, so they must stay alive and unchanged while resources are read.
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    if (inPlace)
        archive.OpenInPlace(stream);
    else
        archive.Open(stream);
}

// The failure of a call: message and code; empty message when nothing was thrown.
struct Failure
{
    std::string message;
    // Stays -1 when nothing was thrown, which keeps that apart from the real code 0 that some
    // failures carry.
    int32_t code = -1;
};

// Catches YException only. Any other exception passes through and fails the test that made the
// call.
template <typename TBody>
Failure FailureOf(TBody&& body)
{
    try
    {
        body();
    }
    catch (const YException& e)
    {
        YCHARBuffer text = e.message.ToUTF8(false);
        return Failure{std::string(text.GetData(), size_t(text.GetSize())), e.code};
    }
    return Failure{};
}
} // namespace

TEST(YResourceArchiveTest, ElementsBeginningWithResourceAreResources)
{
    const std::string data = "aabbccddeeff";
    // The first four names match whatever their case or ending. "resourc" is one letter short and
    // "item" is unrelated, so E and F must be missing from the list. Each resource covers its own
    // letter pair: D at offset 6 reads "dd".
    const std::string elements = Element("resource", "A", 0, 2) + Element("RESOURCE", "B", 2, 2) +
                                 Element("resourceEq", "C", 4, 2) + Element("ResourceGeneral", "D", 6, 2) +
                                 Element("resourc", "E", 8, 2) + Element("item", "F", 10, 2);
    for (bool inPlace : {false, true})
    {
        YMemoryStream stream;
        YResourceArchive archive;
        const std::string bytes = Archive(elements, data);
        OpenBytes(archive, bytes, inPlace, stream);
        EXPECT_EQ(Ids(archive), "A,B,C,D") << inPlace;
        EXPECT_EQ(ReadAll(*archive.GetResource("d")->GetStream()), "dd") << inPlace;
        EXPECT_EQ(archive.IsDataAttached(), inPlace);
        if (inPlace)
        {
            // The data area is the last 12 bytes of the archive, so an attached archive must point
            // exactly that far before the end of the caller's buffer, not at a copy.
            EXPECT_EQ(archive.GetData(),
                      reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size() - data.size());
        }
    }
}

TEST(YResourceArchiveTest, PlainAndDeflatedIndexesBothOpen)
{
    for (bool deflated : {false, true})
    {
        YMemoryStream stream;
        YResourceArchive archive;
        // Offset 1 and size 3 pick "yzw" out of "xyzw", so ignoring either number would change the
        // result.
        const std::string bytes = Archive(Element("resource", "Eqpeak", 1, 3), "xyzw", deflated);
        OpenBytes(archive, bytes, false, stream);
        EXPECT_EQ(ReadAll(*archive.GetResource("Eqpeak")->GetStream()), "yzw") << deflated;
        // The stream ends after the archive.
        EXPECT_TRUE(stream.IsEnd());
    }
}

TEST(YResourceArchiveTest, LookUpIgnoresCaseAndRewindsTheResource)
{
    YMemoryStream stream;
    YResourceArchive archive;
    const std::string bytes = Archive(Element("resource", "Eqpeak", 0, 4), "peak");
    OpenBytes(archive, bytes, true, stream);
    YResourceArchive::Resource* first = archive.GetResource("Eqpeak");
    // Reading to the end leaves the position at 4. The zero expected in the loop can therefore
    // come only from the look-up.
    EXPECT_EQ(ReadAll(*first->GetMemoryStream()), "peak");
    for (const char* id : {"eqpeak", "EQPEAK", "eQpEaK"})
    {
        YResourceArchive::Resource* again = archive.GetResource(id);
        EXPECT_EQ(again, first) << id;
        EXPECT_EQ(again->GetMemoryStream()->GetPosition(), 0) << id;
        EXPECT_TRUE(archive.HasResource(id));
    }
    // A mere beginning of an id does not match.
    EXPECT_FALSE(archive.HasResource("Eqpea"));
    const Failure failure = FailureOf([&] { archive.GetResource("Nope"); });
    // The message repeats the id as the caller spelled it.
    EXPECT_EQ(failure.message, "Cannot find requested resource (Nope).");
    EXPECT_EQ(failure.code, 0);
}

TEST(YResourceArchiveTest, CompressedResourceInflatesThroughItsStreamOnly)
{
    // These 67 characters are more than one 64-byte block of ReadAll, so inflating has to continue
    // correctly across reads.
    const std::string plain = "a compressed resource, a compressed resource, a compressed resource";
    const std::string packed = Deflate(plain);
    YMemoryStream stream;
    YResourceArchive archive;
    // The size in the index is that of the packed bytes. The plain length is not recorded in the
    // element.
    const std::string bytes =
        Archive(Element("resource", "Packed", 0, int(packed.size()), " compressed=\"1\""), packed);
    OpenBytes(archive, bytes, true, stream);
    YResourceArchive::Resource* resource = archive.GetResource("packed");
    EXPECT_EQ(resource->Compressed, 1);
    EXPECT_EQ(ReadAll(*resource->GetStream()), plain);
    // A second reading starts from the beginning again.
    EXPECT_EQ(ReadAll(*resource->GetStream()), plain);
    // A memory stream would hand out the stored, still deflated bytes, so the request is refused.
    const Failure failure = FailureOf([&] { resource->GetMemoryStream(); });
    EXPECT_EQ(failure.message, "Attempt to attach compressed resource using memory-stream.");
}

TEST(YResourceArchiveTest, IndexWithoutResourcesOpensEmptyAndGainsTheElement)
{
    YMemoryStream stream;
    YResourceArchive archive;
    // The list element is called "things", so its one resource must not be found.
    const std::string bytes = Archive(Element("resource", "A", 0, 1), "a", false, "things");
    OpenBytes(archive, bytes, false, stream);
    EXPECT_EQ(archive.GetResourceCount(), 0);
    // The archive's bytes hold no such element, so opening must have added it.
    EXPECT_NE(archive.GetIndex().FindSubItem("resources"), nullptr);
    // An opened archive without resources still does not count as empty. Only Clear makes it so.
    EXPECT_FALSE(archive.IsEmpty());
    archive.Clear();
    EXPECT_TRUE(archive.IsEmpty());
    EXPECT_EQ(archive.GetDataSize(), 0u);
}

TEST(YResourceArchiveTest, ResourcesOutsideTheDataAreaAreLeftOut)
{
    // The data area has 4 bytes. Good ends at 0 + 4 = 4 and fits, and so does Edge, which is empty
    // at 4. PastEnd would end at 5, and StartsAfter begins at 5, so it is left out although its
    // size is 0. For Wraps, 4294967295 + 2 is 1 in 32 bits, which would pass a check of the sum
    // alone.
    const std::string elements =
        Element("resource", "Good", 0, 4) + Element("resource", "PastEnd", 2, 3) +
        Element("resource", "StartsAfter", 5, 0) + Element("resource", "Negative", -1, 2) +
        Element("resource", "NegativeSize", 0, -2) + Element("resource", "Edge", 4, 0) +
        "<resource id=\"Wraps\" offset=\"4294967295\" size=\"2\"/>" +
        "<resource id=\"Huge\" offset=\"1\" size=\"99999999999\"/>" + Element("resource", "Last", 3, 1);
    for (bool inPlace : {false, true})
    {
        YMemoryStream stream;
        YResourceArchive archive;
        const std::string bytes = Archive(elements, "abcd");
        OpenBytes(archive, bytes, inPlace, stream);
        // Bad entries are skipped without failing the opening, and Last shows that reading goes on
        // after them.
        EXPECT_EQ(Ids(archive), "Good,Edge,Last") << inPlace;
        EXPECT_EQ(ReadAll(*archive.GetResource("Last")->GetStream()), "d");
    }
}

TEST(YResourceArchiveTest, DamagedArchivesFailWithTheirMessages)
{
    const std::string good = Archive(Element("resource", "A", 0, 2), "ab");
    const std::string readError = "Could not read required data from stream.";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string message;
        int32_t code;
    };
    // Cutting at 10 stops inside the 12-byte header, and cutting at 40 stops inside the index.
    // 0x80000000 is negative as a signed 32-bit number, while 0x7FFFFFF0 is still positive but far
    // more than the source holds. A missing attribute fails the whole opening with code 0, unlike
    // a range outside the data area, which only drops its resource.
    const Case cases[] = {
        {"empty", "", readError, 256},
        {"short header", good.substr(0, 10), readError, 256},
        {"short index", good.substr(0, 40), readError, 256},
        {"short data area", good.substr(0, good.size() - 1), readError, 256},
        {"index length beyond 2 GiB", UInt32(0) + UInt32(0x80000000u) + UInt32(0), readError, 256},
        {"data length beyond the source", UInt32(0) + UInt32(0) + UInt32(0x7FFFFFF0u), readError, 256},
        {"resource without id", Archive("<resource offset=\"0\" size=\"1\"/>", "a"),
         "Could not find required attribute (id).", 0},
        {"resource without size", Archive("<resource id=\"A\" offset=\"0\"/>", "a"),
         "Could not find required attribute (size).", 0},
    };
    for (const Case& c : cases)
    {
        for (bool inPlace : {false, true})
        {
            // A new stream and archive for each run, so a failed opening cannot influence the next
            // case.
            YMemoryStream stream;
            YResourceArchive archive;
            const Failure failure = FailureOf([&] { OpenBytes(archive, c.bytes, inPlace, stream); });
            EXPECT_EQ(failure.message, c.message) << c.name << " " << inPlace;
            EXPECT_EQ(failure.code, c.code) << c.name << " " << inPlace;
        }
    }
}

TEST(YResourceArchiveTest, SavedArchiveOpensAgainWithADeflatedIndex)
{
    const std::string plain = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
    const std::string packed = Deflate(plain);
    const std::string data = "head" + packed;
    // Tail starts at 4, right after "head". Its compressed value is 7 and not 1, and it must still
    // inflate, also after saving.
    const std::string elements = Element("resourceA", "Head", 0, 4) +
                                 Element("resourceB", "Tail", 4, int(packed.size()), " compressed=\"7\"");
    YMemoryStream source;
    YResourceArchive original;
    const std::string bytes = Archive(elements, data);
    OpenBytes(original, bytes, false, source);

    YMemoryStream saved;
    original.Save(saved);
    const uint8_t* header = static_cast<const uint8_t*>(saved.GetData());
    // Reads just the low two of the four length bytes, which is enough while the deflated index
    // stays below 65536 bytes.
    const uint32_t indexLength = uint32_t(header[4]) | uint32_t(header[5]) << 8;
    EXPECT_EQ(header[12], 0x78) << "the index is deflated";
    // Header, index and data follow each other without padding, and the data area keeps its
    // length.
    EXPECT_EQ(saved.GetSize(), int64_t(12 + indexLength + data.size()));

    YResourceArchive copy;
    // The stream has just been written, so it goes back to the first byte before the copy reads
    // it.
    saved.Seek(0, YStream::SeekBegin);
    copy.Open(saved);
    EXPECT_EQ(Ids(copy), "Head,Tail");
    EXPECT_EQ(ReadAll(*copy.GetResource("head")->GetStream()), "head");
    EXPECT_EQ(ReadAll(*copy.GetResource("tail")->GetStream()), plain);
}

TEST(YResourceArchiveTest, OpenFileReadsTheArchiveAndReportsAMissingFile)
{
    YTemporaryFolder folder;
    YTemporaryFolder::WriteFile(folder / "styles.yrf", Archive(Element("resource", "Style", 0, 5), "style"));
    YResourceArchive archive;
    archive.OpenFile(YString::FromUTF8((folder / "styles.yrf").c_str()));
    EXPECT_EQ(ReadAll(*archive.GetResource("Style")->GetStream()), "style");
    // OpenFile leaves the archive with data of its own, not attached to memory of the caller.
    EXPECT_FALSE(archive.IsDataAttached());
    const Failure failure =
        FailureOf([&] { archive.OpenFile(YString::FromUTF8((folder / "missing.yrf").c_str())); });
    // A file that cannot be found has its own code, distinct from the 256 of an archive that is
    // too short.
    EXPECT_EQ(failure.code, 257);
}
