// Tests of YSizeStream: a window of a fixed size over an inner stream.
#include "text/streams/YSizeStream.h"

#include "core/YException.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void Fill(YMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), int32_t(bytes.size()));
}
} // namespace

TEST(YSizeStreamTest, ReadsExactlyItsSizeFromTheInnerPositionThenNothing)
{
    YMemoryStream inner;
    Fill(inner, "0123456789");
    inner.Seek(3, YStream::SeekBegin);
    YSizeStream window(&inner, 4, false);
    char buffer[16] = {};
    EXPECT_FALSE(window.IsEnd());
    EXPECT_EQ(window.Read(buffer, 3), 3);
    EXPECT_EQ(window.Read(buffer + 3, 16), 1);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_TRUE(window.IsEnd());
    EXPECT_EQ(window.Read(buffer, 16), 0);
    EXPECT_EQ(window.GetPosition(), 4);
    EXPECT_EQ(window.GetSize(), 4);
}

TEST(YSizeStreamTest, SeeksAreClampedToTheWindowAndMoveTheInnerStream)
{
    struct Case
    {
        int64_t offset;
        int32_t origin;
        int64_t position;
    };
    const Case cases[] = {
        {-5, YStream::SeekBegin, 0},      {2, YStream::SeekBegin, 2},   {99, YStream::SeekBegin, 4},
        {-1, YStream::SeekEnd, 3},        {1, YStream::SeekCurrent, 3}, {INT64_MAX, YStream::SeekCurrent, 4},
        {INT64_MIN, YStream::SeekEnd, 0},
    };
    YMemoryStream inner;
    Fill(inner, "0123456789");
    inner.Seek(3, YStream::SeekBegin);
    YSizeStream window(&inner, 4, false);
    window.Seek(2, YStream::SeekBegin);
    for (const Case& c : cases)
    {
        window.Seek(2, YStream::SeekBegin);
        EXPECT_EQ(window.Seek(c.offset, c.origin), 3 + c.position) << c.offset;
        EXPECT_EQ(window.GetPosition(), c.position) << c.offset;
        EXPECT_EQ(inner.GetPosition(), 3 + c.position) << c.offset;
    }
    EXPECT_EQ(YCatchException([&] { window.Seek(0, 7); }).message, YString("Invalid seek origin."));
}

TEST(YSizeStreamTest, WritesWhatFitsThenThrows)
{
    YMemoryStream inner;
    YSizeStream window(&inner, 3, false);
    YException error = YCatchException([&] { window.Write("abcde", 5); });
    EXPECT_EQ(error.message, YString("The stream cannot be written, because its size is out of range."));
    EXPECT_EQ(inner.GetSize(), 3);
    EXPECT_EQ(std::string(static_cast<const char*>(inner.GetData()), 3), "abc");
}

TEST(YSizeStreamTest, AnOwnedInnerStreamGoesWithTheWindow)
{
    // The sanitizer build finds a leak or a double delete here.
    auto* inner = new YMemoryStream();
    Fill(*inner, "xy");
    inner->Seek(0, YStream::SeekBegin);
    {
        YSizeStream window(inner, -3, true);
        EXPECT_EQ(window.GetSize(), 0);
        EXPECT_EQ(window.GetSubStream(), inner);
        EXPECT_TRUE(window.IsOpen());
    }
    YSizeStream closed(nullptr, 5, false);
    EXPECT_FALSE(closed.IsOpen());
}
