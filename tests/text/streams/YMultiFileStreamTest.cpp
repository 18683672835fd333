// Tests of YMultiFileStream: parts found beside or above the list, read and sought as one stream, checked.
#include "text/streams/YMultiFileStream.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "text/codecs/YMD5Stream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
YString MultiPath(const std::string& path)
{
    return YString::FromUTF8(path.c_str());
}

// Gives the digest in the same text form that the list's MD5 attribute uses. Finish has to come
// before the text is taken, as it completes the calculation.
std::string Digest(const std::string& bytes)
{
    YMD5Stream md5;
    md5.Write(bytes.data(), int32_t(bytes.size()));
    md5.Finish();
    return YTestText(YGetDigestText(md5));
}

struct Part
{
    std::string name;
    std::string bytes;
    // Where the file goes, relative to the folder of the list ("" beside it, "../.." two up).
    std::string folder;
    // For this field and the next, "auto" writes the true value, "none" leaves the attribute out,
    // and other text is written as it stands, so that a test can put a wrong value in the list.
    std::string sizeAttribute = "auto";
    std::string md5Attribute = "auto";
};

// Writes the parts and "<folder>/a/b/setup.multi" listing them; returns the list's path.
std::string WritePackage(const YTemporaryFolder& root, const std::vector<Part>& parts)
{
    const std::string listFolder = root / "a/b";
    std::filesystem::create_directories(listFolder);
    std::string list = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<multi PartSize=\"100\">\n";
    for (const Part& part : parts)
    {
        const std::string folder = part.folder.empty() ? listFolder : listFolder + "/" + part.folder;
        // The name itself may contain a folder, as "sub/p2" does, so the parent of the full path
        // is created and not just the chosen folder.
        std::filesystem::create_directories(std::filesystem::path(folder + "/" + part.name).parent_path());
        YTemporaryFolder::WriteFile(folder + "/" + part.name, part.bytes);
        list += "<File Name=\"" + part.name + "\"";
        if (part.sizeAttribute != "none")
            list += " Size=\"" +
                    (part.sizeAttribute == "auto" ? std::to_string(part.bytes.size()) : part.sizeAttribute) +
                    "\"";
        // The digest is taken from the bytes given in the part, so files a test changes later no
        // longer match the list.
        if (part.md5Attribute != "none")
            list += " MD5=\"" + (part.md5Attribute == "auto" ? Digest(part.bytes) : part.md5Attribute) + "\"";
        list += "/>\n";
    }
    list += "</multi>\n";
    YTemporaryFolder::WriteFile(listFolder + "/setup.multi", list);
    return listFolder + "/setup.multi";
}

std::string Read(YStream& stream, int32_t count)
{
    std::string out(size_t(count), '\0');
    // The read runs first and its count then cuts the string, so the result has just the bytes
    // delivered.
    out.resize(size_t(stream.Read(out.data(), count)));
    return out;
}
} // namespace

TEST(YMultiFileStreamTest, ReadsAcrossPartsInOneCall)
{
    YTemporaryFolder root;
    // The empty part in the middle has to be passed over without being taken for the end of the
    // data.
    const std::string list = WritePackage(root, {{"p1", "abcd", ""}, {"p2", "", ""}, {"p3", "efghij", ""}});
    YMultiFileStream stream;
    stream.Open(MultiPath(list));
    EXPECT_EQ(stream.GetPartCount(), 3);
    EXPECT_EQ(stream.GetPartSize(), 100);
    EXPECT_EQ(stream.GetSize(), 10);
    EXPECT_EQ(Read(stream, 3), "abc");
    // Takes the last byte of the first part, skips the empty one and takes four bytes of the
    // third, all in one call.
    EXPECT_EQ(Read(stream, 5), "defgh");
    EXPECT_EQ(stream.GetPosition(), 8);
    EXPECT_FALSE(stream.IsEnd());
    EXPECT_EQ(Read(stream, 50), "ij");
    EXPECT_TRUE(stream.IsEnd());
    EXPECT_EQ(Read(stream, 5), "");
}

TEST(YMultiFileStreamTest, PartsAreFoundAboveTheListAndTheNearestWins)
{
    YTemporaryFolder root;
    // The list lies in a/b, so "../.." puts the first part in the root folder, two levels above
    // it.
    const std::string list = WritePackage(root, {{"p1", "far", "../.."}, {"sub/p2", "beside", ""}});
    // The same relative name exists one level higher, but the copy beside the list has to win.
    YTemporaryFolder::WriteFile(root / "a/sub/p2", "above");
    YTemporaryFolder::WriteFile(root / "a/b/p1", "near");
    YTemporaryFolder::WriteFile(root / "a/b/../p1", "middle");
    YMultiFileStream stream;
    stream.Open(MultiPath(list));
    // The list still states the size of "far", 3 bytes, yet all four bytes of "near" come back, so
    // reading follows the file that was found.
    EXPECT_EQ(Read(stream, 100), "nearbeside");
    // Removing the nearest copy makes the next Open go one level further up. The same stream
    // object is opened again each time, so it must also drop the parts of the previous list.
    std::filesystem::remove(root / "a/b/p1");
    stream.Open(MultiPath(list));
    EXPECT_EQ(Read(stream, 100), "middlebeside");
    std::filesystem::remove(root / "a/p1");
    stream.Open(MultiPath(list));
    EXPECT_EQ(Read(stream, 100), "farbeside");
}

TEST(YMultiFileStreamTest, SeeksLandOnTheSameByteFromAnyOrigin)
{
    YTemporaryFolder root;
    const std::string list = WritePackage(root, {{"p1", "0123", ""}, {"p2", "4567", ""}, {"p3", "89", ""}});
    YMultiFileStream stream;
    stream.Open(MultiPath(list));
    // The parts hold 4, 4 and 2 bytes, so position 5 is the second byte of p2.
    stream.Seek(5, YStream::SeekBegin);
    EXPECT_EQ(Read(stream, 1), "5");
    // The mark is at 6 after the read, so going back 2 gives 4, the first byte of p2 and thus a
    // part boundary.
    stream.Seek(-2, YStream::SeekCurrent);
    EXPECT_EQ(stream.GetPosition(), 4);
    EXPECT_EQ(Read(stream, 1), "4");
    stream.Seek(-1, YStream::SeekEnd);
    EXPECT_EQ(Read(stream, 5), "9");
    // Goes back from the last part to the first. The read then crosses into p2: "3" from one file
    // and "45" from the next.
    stream.Seek(3, YStream::SeekBegin);
    EXPECT_EQ(Read(stream, 3), "345");

    // Position 10 equals the total size and is refused, so a seek has to land on an existing byte.
    EXPECT_EQ(YCatchException([&] { stream.Seek(10, YStream::SeekBegin); }).message,
              YString("Could not perform file seek."));
    EXPECT_EQ(YCatchException([&] { stream.Seek(-1, YStream::SeekBegin); }).message,
              YString("Could not perform file seek."));
    EXPECT_EQ(YCatchException([&] { stream.Seek(0, 3); }).message, YString("Invalid seek origin."));
    EXPECT_EQ(YCatchException([&] { stream.Write("x", 1); }).message,
              YString("Invalid operation (writing to a read-only multistream)."));
}

TEST(YMultiFileStreamTest, CheckPartComparesSizeAndDigestIgnoringCase)
{
    std::string lower = Digest("abc");
    // Digest texts may differ in case between lists, and the lowered one must still match.
    for (char& c : lower)
        c = char(std::tolower(c));
    YTemporaryFolder root;
    const std::string list = WritePackage(root, {
                                                    {"good", "abc", ""},
                                                    {"lower", "abc", "", "auto", lower},
                                                    {"short", "abc", "", "4"},
                                                    {"wrongdigest", "abc", "", "auto", Digest("abd")},
                                                    {"nosize", "abc", "", "none"},
                                                    {"emptynosize", "", "", "none"},
                                                    {"emptynodigest", "", "", "none", "none"},
                                                });
    YMultiFileStream stream;
    stream.Open(MultiPath(list));
    // In the order of the list. A missing Size counts as 0, which fails for the 3 bytes of
    // "nosize" but fits the empty "emptynosize". A missing digest fails even for an empty file.
    const bool expected[] = {true, true, false, false, false, true, false};
    for (int32_t i = 0; i < stream.GetPartCount(); ++i)
        EXPECT_EQ(stream.CheckPart(i), expected[i]) << i;
    // An index outside the list gives false instead of an exception.
    EXPECT_FALSE(stream.CheckPart(99));
    // Checking reads the part files too, so this makes sure that the stream can still be sought
    // and read afterwards.
    stream.Seek(0, YStream::SeekBegin);
    EXPECT_EQ(Read(stream, 6), "abcabc");
}

TEST(YMultiFileStreamTest, BadListsFailWithClearErrors)
{
    struct Case
    {
        const char* list;
        const char* message;
    };
    // The messages separate a missing attribute, a file that is not found and a name that is not
    // allowed. Absolute names and names that climb out of the folder belong to the last group,
    // even when the climb is hidden behind a leading "x/".
    const Case cases[] = {
        {"<multi><File Name=\"p\"/></multi>", "Could not find required attribute (PartSize)."},
        {"<multi PartSize=\"1\"><File/></multi>", "Could not find required attribute (Name)."},
        {"<multi PartSize=\"1\"><File Name=\"missing\"/></multi>", "Could not find file missing."},
        {"<multi PartSize=\"1\"><File Name=\"../p\"/></multi>", "Invalid part file name \"../p\"."},
        {"<multi PartSize=\"1\"><File Name=\"x/../../p\"/></multi>", "Invalid part file name \"x/../../p\"."},
        {"<multi PartSize=\"1\"><File Name=\"/etc/hostname\"/></multi>",
         "Invalid part file name \"/etc/hostname\"."},
    };
    YTemporaryFolder root;
    std::filesystem::create_directories(root / "a/b");
    // From a/b both "../p" and "x/../../p" lead to this existing file, so the refusal must come
    // from the name itself and not from a failed search.
    YTemporaryFolder::WriteFile(root / "a/p", "x");
    for (const Case& c : cases)
    {
        YTemporaryFolder::WriteFile(root / "a/b/setup.multi", c.list);
        YMultiFileStream stream;
        EXPECT_EQ(
            YTestText(YCatchException([&] { stream.Open(MultiPath(root / "a/b/setup.multi")); }).message),
            c.message)
            << c.list;
    }
    // Here the list itself is missing, which is reported as a failure to open and not as a missing
    // part.
    YMultiFileStream stream;
    EXPECT_EQ(YCatchException([&] { stream.Open(MultiPath(root / "a/b/none.multi")); }).code,
              YException::CodeCannotOpen);
}

TEST(YMultiFileStreamTest, PartsLargerThanTwoGibibytesReadRight)
{
    YTemporaryFolder root;
    const std::string list = WritePackage(root, {{"big", "", ""}, {"tail", "XYZ", ""}});
    // A sparse part of 2^31 + 5 bytes ending in "ABCDE".
    const int64_t bigSize = (int64_t(1) << 31) + 5;
    // Extends the empty file without writing data, so the test needs little disk space where the
    // file system supports holes.
    ASSERT_EQ(truncate((root / "a/b/big").c_str(), bigSize - 5), 0);
    {
        // Append mode puts the five letters after the hole, which brings the part to exactly
        // bigSize bytes.
        std::FILE* file = std::fopen((root / "a/b/big").c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fputs("ABCDE", file);
        std::fclose(file);
    }
    YMultiFileStream stream;
    stream.Open(MultiPath(list));
    // The list was written while the part was still empty and says 0 bytes, so this total has to
    // come from the files themselves.
    EXPECT_EQ(stream.GetSize(), bigSize + 3);
    EXPECT_EQ(stream.Seek(bigSize - 2, YStream::SeekBegin), bigSize - 2);
    // Two bytes remain in the big part, "DE", and the other two come from the start of the tail.
    EXPECT_EQ(Read(stream, 4), "DEXY");
    EXPECT_EQ(stream.GetPosition(), bigSize + 2);
    // From bigSize + 2 this returns to bigSize - 2, back over the part boundary into the big file.
    stream.Seek(-4, YStream::SeekCurrent);
    EXPECT_EQ(Read(stream, 2), "DE");
    // The end is at bigSize + 3, so going back 6 gives bigSize - 3, where "CDE" begins.
    stream.Seek(-6, YStream::SeekEnd);
    EXPECT_EQ(Read(stream, 3), "CDE");
}
