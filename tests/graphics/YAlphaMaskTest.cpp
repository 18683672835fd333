// Tests of YAlphaMask: runs, the coloured bitmap, rotation and the "MASK" stream reader.
#include "graphics/YAlphaMask.h"

#include "YRasterTestSupport.h"
#include "graphics/YBitmap.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::vector<std::tuple<int, int, int>> Runs(const YAlphaMask& mask)
{
    // The last pixel belongs to the run, so a run of one pixel has first equal to last.
    std::vector<std::tuple<int, int, int>> runs;
    for (const YAlphaMaskRun& run : mask.GetRuns())
        runs.emplace_back(run.row, run.first, run.last);
    return runs;
}

// The vector must hold exactly width * height values: more would be written past the mask's
// storage, fewer would leave pixels unset.
void SetBytes(YAlphaMask& mask, int width, int height, const std::vector<uint8_t>& bytes)
{
    mask.SetSize({width, height});
    std::memcpy(mask.GetBytes(), bytes.data(), bytes.size());
}

// Builds a stream of 4 magic characters, four 32-bit words and then the pixel bytes 0, 3, 6 and so
// on. The byte count is separate from the size, so a test can promise more pixels than it
// delivers.
std::string Stream(int32_t width, int32_t height, size_t bytes, const char* magic = "MASK")
{
    std::string data(magic, 4);
    // The words are written lowest byte first whatever the machine's byte order; the cast to
    // unsigned lets a negative size such as -1 go out as its bit pattern.
    for (const int32_t word : {width, height, int32_t(7), int32_t(8)})
        for (int i = 0; i < 4; ++i)
            data += char(uint32_t(word) >> (8 * i));
    for (size_t i = 0; i < bytes; ++i)
        data += char(i * 3);
    return data;
}

// A stream that cannot tell its size, as a decompressing stream cannot.
class YSizelessStream : public YStream
{
public:
    explicit YSizelessStream(const std::string& data)
        : m_data(data)
    {
    }
    int32_t Read(void* buffer, int32_t count) override
    {
        // Returns fewer bytes than asked at the end, then 0. Since m_at grows by what was
        // returned, it never passes the size and the subtraction cannot wrap.
        const int32_t n = std::min<int32_t>(count, int32_t(m_data.size() - m_at));
        std::memcpy(buffer, m_data.data() + m_at, size_t(n));
        m_at += size_t(n);
        return n;
    }

private:
    std::string m_data;
    size_t m_at = 0;
};
} // namespace

TEST(YAlphaMaskTest, RunsCoverMaximalStretchesOfCoverage)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        std::vector<std::tuple<int, int, int>> runs;
    };
    const Case cases[] = {
        {{0, 200, 0}, {{0, 1, 1}}},
        {{10, 0, 10}, {{0, 0, 0}, {0, 2, 2}}},
        {{0, 0, 0}, {}},
        {{5, 5, 5}, {{0, 0, 2}}},
    };
    for (const Case& c : cases)
    {
        YAlphaMask mask;
        SetBytes(mask, 3, 1, c.bytes);
        // New bytes come without runs; BuildRuns makes them, and Fill drops them again because the
        // coverage they describe has changed.
        EXPECT_FALSE(mask.HasRuns());
        mask.BuildRuns();
        EXPECT_TRUE(mask.HasRuns());
        EXPECT_EQ(Runs(mask), c.runs);
    }
    YAlphaMask twoRows;
    // The two covered pixels lie side by side in memory, at offsets 1 and 2, but in different
    // rows, so they must not merge into one run.
    SetBytes(twoRows, 2, 2, {0, 1, 1, 0});
    twoRows.BuildRuns();
    EXPECT_EQ(Runs(twoRows), (std::vector<std::tuple<int, int, int>>{{0, 1, 1}, {1, 0, 0}}));
    twoRows.Fill(3);
    EXPECT_FALSE(twoRows.HasRuns());
}

TEST(YAlphaMaskTest, TheColouredBitmapIsCachedPerColour)
{
    YAlphaMask mask;
    SetBytes(mask, 3, 1, {0, 128, 255});
    const YBitmap& opaque = mask.GetColoredBitmap(YColor(10, 20, 30, 255));
    EXPECT_EQ(opaque.GetPixels()[0], YColor(10, 20, 30, 0));
    EXPECT_EQ(opaque.GetPixels()[1], YColor(10, 20, 30, 128));
    EXPECT_EQ(opaque.GetPixels()[2], YColor(10, 20, 30, 255));
    EXPECT_EQ(&mask.GetColoredBitmap(YColor(10, 20, 30, 255)), &opaque);
    const YBitmap& clear = mask.GetColoredBitmap(YColor(10, 20, 30, 0));
    EXPECT_EQ(clear.GetPixels()[2], YColor(10, 20, 30, 0));
    // White is also the "nothing cached" mark, yet gets its own bitmap.
    YAlphaMask fresh;
    SetBytes(fresh, 1, 1, {255});
    EXPECT_EQ(fresh.GetColoredBitmap(YColor(255, 255, 255, 255)).GetPixels()[0], YColor(255, 255, 255, 255));
}

TEST(YAlphaMaskTest, RotateClockwiseTurnsTheBytes)
{
    YAlphaMask mask, turned;
    // The rows 1 2 3 and 4 5 6 become 4 1, 5 2 and 6 3: the left column, read from the bottom up,
    // is the new top row.
    SetBytes(mask, 3, 2, {1, 2, 3, 4, 5, 6});
    mask.RotateClockwise(turned);
    EXPECT_EQ(turned.GetSize(), (YVector2DT<int>{2, 3}));
    EXPECT_EQ(std::vector<int>(turned.GetBytes(), turned.GetBytes() + 6),
              (std::vector<int>{4, 1, 5, 2, 6, 3}));
    // Source and target are the same mask here, so the source bytes have to outlive the resizing
    // of the target.
    mask.RotateClockwise(mask);
    EXPECT_EQ(std::vector<int>(mask.GetBytes(), mask.GetBytes() + 6), (std::vector<int>{4, 1, 5, 2, 6, 3}));
}

TEST(YAlphaMaskTest, LoadReadsTheHeaderAndTheBytes)
{
    const std::string data = Stream(3, 2, 6);
    YAlphaMask mask;
    mask.LoadFromMemory(data.data(), int32_t(data.size()));
    EXPECT_EQ(mask.GetSize(), (YVector2DT<int>{3, 2}));
    EXPECT_EQ(mask.GetClipRect(), (YRectT<int>{0, 0, 2, 1}));
    EXPECT_EQ(std::vector<int>(mask.GetBytes(), mask.GetBytes() + 6), (std::vector<int>{0, 3, 6, 9, 12, 15}));
    const std::string empty = Stream(0, 5, 0);
    mask.LoadFromMemory(empty.data(), int32_t(empty.size()));
    EXPECT_EQ(mask.GetBytes(), nullptr);
}

TEST(YAlphaMaskTest, BadStreamsFailAndLeaveTheMaskAsItWas)
{
    struct Case
    {
        std::string data;
        const char* message;
        bool sizeless;
    };
    const char* kInvalid = "Alphamask stream content is invalid.";
    const char* kShort = "Could not read required data from stream.";
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and could pass for an empty mask; 8193 *
    // 8192 is just one row of 8193 by 8192 beyond a square of 8192. With five of six pixel bytes
    // the outcome depends on the stream: one that knows its size is refused as invalid, a sizeless
    // one fails when the bytes run out.
    const Case cases[] = {
        {Stream(2, 2, 4, "KSAM"), kInvalid, false},
        {Stream(2, 2, 4).substr(0, 10), kShort, false},
        {"MAS", kShort, false},
        {Stream(-1, 2, 4), kInvalid, false},
        {Stream(2, -2, 4), kInvalid, false},
        {Stream(3, 2, 5), kInvalid, false},
        {Stream(65536, 65536, 16), kInvalid, false},
        {Stream(8193, 8192, 16), kInvalid, true},
        {Stream(-2147483647 - 1, -2147483647 - 1, 16), kInvalid, true},
        {Stream(3, 2, 5), kShort, true},
    };
    for (const Case& c : cases)
    {
        YAlphaMask mask;
        // Known bytes and built runs, so that a load which resized or cleared the mask before it
        // failed would show below.
        SetBytes(mask, 2, 1, {42, 43});
        mask.BuildRuns();
        YException e =
            c.sizeless ? YCatchException(
                             [&]
                             {
                                 YSizelessStream stream(c.data);
                                 mask.Load(stream);
                             })
                       : YCatchException([&] { mask.LoadFromMemory(c.data.data(), int32_t(c.data.size())); });
        EXPECT_EQ(YTestText(e.message), c.message) << c.data.size();
        EXPECT_EQ(mask.GetSize(), (YVector2DT<int>{2, 1}));
        EXPECT_EQ(mask.GetBytes()[1], 43);
        EXPECT_TRUE(mask.HasRuns());
    }
}

TEST(YAlphaMaskTest, SizesBeyondThePixelCapAreRefused)
{
    YAlphaMask mask;
    SetBytes(mask, 1, 1, {7});
    EXPECT_EQ(YTestText(YCatchException([&] { mask.SetSize({65536, 65536}); }).message), "Out of memory.");
    EXPECT_EQ(mask.GetBytes()[0], 7);
    // A negative size is no error: the mask becomes empty, and the clip's last column and row are
    // -1, before the first.
    mask.SetSize({-3, 4});
    EXPECT_EQ(mask.GetBytes(), nullptr);
    EXPECT_EQ(mask.GetClipRect(), (YRectT<int>{0, 0, -1, -1}));
}

TEST(YAlphaMaskTest, LinesGiveTheSameBytesInBothDirectionsAndStayInsideTheClip)
{
    struct Case
    {
        YVector2DT<double> a;
        YVector2DT<double> b;
    };
    const Case cases[] = {
        {{2.0, 5.5}, {17.0, 5.5}},
        {{1.3, 1.7}, {18.2, 14.9}},
        {{6.5, 1.0}, {6.5, 18.0}},
        {{-10.0, -4.0}, {30.0, 25.0}},
    };
    for (const Case& c : cases)
    {
        YAlphaMask forward;
        forward.SetSize({20, 20});
        forward.Fill(0);
        YAlphaMask backward;
        backward.SetSize({20, 20});
        backward.Fill(0);
        forward.DrawLine(255, c.a, c.b);
        backward.DrawLine(255, c.b, c.a);
        EXPECT_EQ(0, std::memcmp(forward.GetBytes(), backward.GetBytes(), 400)) << c.a.x << "," << c.a.y;
        int covered = 0;
        for (int i = 0; i < 400; ++i)
            covered += forward.GetBytes()[i] != 0 ? 1 : 0;
        // Two masks without a covered pixel would compare equal as well, so the line must have
        // covered more than ten.
        EXPECT_GT(covered, 10) << c.a.x << "," << c.a.y;
    }
}

TEST(YAlphaMaskTest, LineToMovesThePenAndDiscsFillTheirInterior)
{
    YAlphaMask mask;
    mask.SetSize({16, 16});
    mask.Fill(0);
    mask.Pen = {3.0, 3.0};
    mask.LineTo({3.0, 3.0}, 255);
    EXPECT_EQ(mask.GetBytes()[3 * 16 + 3], 0);
    mask.LineTo({12.0, 3.0}, 255);
    EXPECT_EQ(mask.Pen.x, 12.0);
    EXPECT_GT(mask.GetBytes()[3 * 16 + 7], 200);

    mask.Fill(0);
    mask.DrawDisc({8, 8}, 3, 255);
    EXPECT_EQ(mask.GetBytes()[8 * 16 + 8], 255);
    EXPECT_EQ(mask.GetBytes()[8 * 16 + 10], 255);
    EXPECT_EQ(mask.GetBytes()[1 * 16 + 1], 0);
    // A disc wholly outside the 16 by 16 mask must do no harm; the next one, centred on the
    // corner, is cut to the quarter that lies inside.
    mask.DrawDisc({40, 40}, 3, 255);
    mask.DrawDisc({0, 0}, 5, 128);
    EXPECT_GT(mask.GetBytes()[0], 100);
}
