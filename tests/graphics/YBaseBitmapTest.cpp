// Tests of YBaseBitmap: the clip rectangle, blit clipping and the tag slots.
#include "graphics/YBaseBitmap.h"

#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Adds one to the test's counter when it is destroyed, which lets a test see when a tag slot
// deletes the object it holds. The counter must outlive the object.
struct BitmapCounted : YObject
{
    explicit BitmapCounted(int* deletions)
        : deletions(deletions)
    {
    }
    ~BitmapCounted() override { ++*deletions; }
    int* deletions;
};
} // namespace

TEST(YBaseBitmapTest, ClipBlitCutsToTheClipAndToWhatTheSourceHolds)
{
    struct Case
    {
        YRectT<int> clip;
        YRectT<int> rect;
        YVector2DT<int> point;
        // The expected return value: true when no pixel is left to copy.
        bool nothing;
        YRectT<int> clipped;
        YVector2DT<int> moved;
    };
    const int kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // Row 1: source x starts at -3, so the left edge moves to 3 and the point to 0; the five
    // source rows end the rectangle at row 4. Row 2: the clip moves the left edge from 10 to 12
    // and the point to 2, leaving 8 - 2 = 6 columns, 12 to 17. The last three rows use the ends of
    // the int range, where plain 32-bit sums would overflow.
    const Case cases[] = {
        {{0, 0, 19, 19}, {0, 0, 9, 9}, {-3, 0}, false, {3, 0, 9, 4}, {0, 0}},
        {{12, 0, 19, 19}, {10, 0, 19, 0}, {0, 0}, false, {12, 0, 17, 0}, {2, 0}},
        {{0, 0, 19, 19}, {0, 0, 9, 0}, {3, 0}, false, {0, 0, 4, 0}, {3, 0}},
        {{0, 0, 19, 19}, {0, 0, 9, 0}, {8, 0}, true, {}, {}},
        {{0, 0, 19, 19}, {0, 0, 9, 0}, {0, 5}, true, {}, {}},
        {{0, 0, 19, 19}, {5, 0, 4, 0}, {0, 0}, true, {}, {}},
        {{0, 2, 19, 19}, {1, 0, 3, 6}, {1, 1}, false, {1, 2, 3, 3}, {1, 3}},
        {{0, 0, 19, 19}, {kMin, kMin, kMax, kMax}, {0, 0}, true, {}, {}},
        {{0, 0, 19, 19}, {0, 0, 9, 9}, {kMin, kMin}, true, {}, {}},
        {{0, 0, 19, 19}, {kMax, 0, kMax, 0}, {kMax, 0}, true, {}, {}},
    };
    YBitmap target(YVector2DT<int>{20, 20});
    YBitmap source(YVector2DT<int>{8, 5});
    for (const Case& c : cases)
    {
        target.SetClipRect(c.clip);
        // ClipBlit changes both arguments in place, so it gets copies and the table row stays as
        // it was.
        YRectT<int> rect = c.rect;
        YVector2DT<int> point = c.point;
        ASSERT_EQ(YBaseBitmap::ClipBlit(target, rect, source, point), c.nothing)
            << c.rect.left << " " << c.point.x;
        if (!c.nothing)
        {
            EXPECT_EQ(rect, c.clipped) << c.rect.left << " " << c.point.x;
            EXPECT_EQ(point, c.moved) << c.rect.left << " " << c.point.x;
        }
    }
}

TEST(YBaseBitmapTest, TheClipRectangleStaysInsideThePicture)
{
    YBitmap bitmap(YVector2DT<int>{10, 6});
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{0, 0, 9, 5}));
    bitmap.SetClipRect({-5, 2, 40, 3});
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{0, 2, 9, 3}));
    YRectT<int> rect{-3, 1, 4, 9};
    EXPECT_FALSE(YBaseBitmap::ClipRectangle(bitmap, rect));
    EXPECT_EQ(rect, (YRectT<int>{0, 2, 4, 3}));
    // Rows 4 and 5 lie below the clip's last row 3, and true means that nothing remains.
    rect = {0, 4, 9, 5};
    EXPECT_TRUE(YBaseBitmap::ClipRectangle(bitmap, rect));
    bitmap.ResetClipRect();
    EXPECT_EQ(bitmap.GetClipRect(), (YRectT<int>{0, 0, 9, 5}));
    YBitmap empty;
    empty.SetClipRect({0, 0, 5, 5});
    EXPECT_TRUE(empty.GetClipRect().IsEmpty());
}

TEST(YBaseBitmapTest, TagSlotsHoldEightTagsAndDeleteOwnedObjects)
{
    // Declared outside the block because the bitmap's destructor still counts into it.
    int deletions = 0;
    {
        YBitmap bitmap;
        for (int tag = 0; tag < 8; ++tag)
            EXPECT_TRUE(bitmap.SetTag(tag, tag * 10));
        EXPECT_FALSE(bitmap.SetTag(8, 1));
        EXPECT_FALSE(bitmap.SetTag(-1, 1));
        EXPECT_EQ(bitmap.FindTag(3)->GetValue(), 30);
        // Tag 3 already has a slot, so it can be set again although all eight are taken.
        EXPECT_TRUE(bitmap.SetTagObject(3, new BitmapCounted(&deletions), YTagBase::KindOwned));
        bitmap.ClearTag(5);
        EXPECT_EQ(bitmap.FindTag(5), nullptr);
        // Clearing tag 5 freed the slot that tag 9 now takes.
        EXPECT_TRUE(bitmap.SetTagObject(9, new BitmapCounted(&deletions), YTagBase::KindOwned));
        bitmap.ClearTag(3);
        EXPECT_EQ(deletions, 1);
    }
    // The object of tag 9 was deleted together with the bitmap.
    EXPECT_EQ(deletions, 2);
}
