// Tests of YBuffer: owned and attached records, sharing and copy-on-write.
#include "text/streams/YBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(YBufferTest, NewBufferIsEmptyAndOwned)
{
    const YBuffer buffer;
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetBytes(), nullptr);
    EXPECT_FALSE(buffer.IsAttached());
    EXPECT_EQ(buffer.GetReferenceCount(), 1);
}

// Covers the whole life of a shared block: a copy raises the count to 2 with both buffers on the
// same address, and the first write through one of them splits the pair.
TEST(YBufferTest, CopiesShareAndWritingMakesAPrivateCopy)
{
    YBuffer a("abc", 3);
    YBuffer b = a;
    EXPECT_EQ(a.GetReferenceCount(), 2);
    EXPECT_EQ(a.GetBytes(), b.GetBytes());
    // Asking for writable bytes is what separates b from a. The private copy is made before the
    // pointer is returned, so the 'X' lands in b's block alone and both counts end at 1.
    static_cast<char*>(b.GetWritableBytes())[0] = 'X';
    EXPECT_EQ(std::memcmp(a.GetBytes(), "abc", 3), 0);
    EXPECT_EQ(std::memcmp(b.GetBytes(), "Xbc", 3), 0);
    EXPECT_EQ(a.GetReferenceCount(), 1);
    EXPECT_EQ(b.GetReferenceCount(), 1);
}

TEST(YBufferTest, AttachedBytesAreNeverWrittenOrFreed)
{
    static const char literal[] = "literal";
    {
        YCHARBuffer buffer;
        // The length 7 leaves out the literal's terminating zero, so the view covers just the
        // seven letters.
        buffer.Attach(literal, 7);
        EXPECT_TRUE(buffer.IsAttached());
        EXPECT_EQ(buffer.GetData(), literal);
        // Writing copies the bytes out first; the outside memory stays as it was.
        buffer.GetWritableData()[0] = 'L';
        EXPECT_FALSE(buffer.IsAttached());
        EXPECT_NE(buffer.GetData(), literal);
        EXPECT_EQ(std::memcmp(buffer.GetData(), "Literal", 7), 0);
    }
    // Checked after the inner scope has ended, so the buffer's destructor has run as well as the
    // write.
    EXPECT_STREQ(literal, "literal");
}

TEST(YBufferTest, RecordAttachFreesAnOwnedBlockFirst)
{
    char outside[4] = "xyz";
    YBufferData record;
    // Sizing first gives the record a block of its own, which Attach then has to let go before it
    // points at outside.
    record.SetSize(16);
    ASSERT_NE(record.bytes, nullptr);
    record.Attach(outside, 3);
    EXPECT_TRUE(record.IsAttached());
    EXPECT_EQ(record.bytes, outside);
    EXPECT_EQ(record.size, 3);
}

TEST(YBufferTest, CopyingAnEmptyRecordGivesAnOwnedEmptyRecord)
{
    // Attaching a null pointer with size 0 gives an attached source with nothing to copy. The copy
    // must still come out as owned, with its own count of 1.
    YBufferData empty;
    empty.Attach(nullptr, 0);
    const YBufferData copy(empty);
    EXPECT_EQ(copy.size, 0);
    EXPECT_EQ(copy.bytes, nullptr);
    EXPECT_FALSE(copy.IsAttached());
    EXPECT_EQ(copy.refCount, 1);
}

TEST(YBufferTest, SetSizeKeepsContentAndZeroesNewBytes)
{
    YBuffer buffer("ab", 2);
    buffer.SetSize(4);
    const auto* bytes = static_cast<const char*>(buffer.GetBytes());
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[1], 'b');
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    buffer.SetSize(0);
    EXPECT_EQ(buffer.GetBytes(), nullptr);
}

TEST(YBufferTest, TypedViewsCountElements)
{
    // The constructor takes bytes while GetCount gives elements: 6 bytes make 3 two-byte units.
    YWCHARBuffer units(6);
    EXPECT_EQ(units.GetCount(), 3);
    // Going through YBuffer lets a view of one element type share the block of another. The braces
    // keep the line from being parsed as a function declaration.
    const YCHARBuffer shared{YBuffer(units)};
    EXPECT_TRUE(shared.SharesWith(units));
}
