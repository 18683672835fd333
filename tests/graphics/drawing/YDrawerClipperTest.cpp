// Tests of YDrawerClipper: narrowing a bitmap drawer's clip and giving it back on return and on throw.
#include "graphics/drawing/YDrawerClipper.h"

#include "YRecordingDrawer.h"
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

TEST(YDrawerClipperTest, ThePaintersClipComesBackWhenThePainterThrows)
{
    YBitmap bitmap(YVector2DT<int>{64, 64});
    YDrawerToYBitmap drawer(&bitmap);
    drawer.SetClipRect({0, 0, 63, 63});
    // Declared outside the painter because the clipper is gone once the exception leaves. It keeps
    // the clip seen while painting: {50, 50, 80, 80} cut to {0, 0, 63, 63} leaves {50, 50, 63,
    // 63}.
    YRectT<int> whilePainting{};
    auto painter = [&]
    {
        YDrawerClipper clipper(drawer);
        clipper.SetClip({50, 50, 80, 80}, true);
        whilePainting = drawer.GetClipRect();
        EXPECT_FALSE(clipper.IsEmpty());
        YThrowUntranslated("painter failed");
    };
    EXPECT_THROW(painter(), YException);
    EXPECT_EQ(whilePainting, (YRectT<int>{50, 50, 63, 63}));
    EXPECT_EQ(drawer.GetClipRect(), (YRectT<int>{0, 0, 63, 63}));
}

TEST(YDrawerClipperTest, EmptyRectanglesChangeNothingAndEachIntersectionStartsFromTheSavedClip)
{
    YRecordingDrawer drawer;
    drawer.clip = {10, 10, 40, 40};
    {
        // The inner block ends the clipper's life before the calls are compared, so that the
        // restoring SetClipRect (10, 10, 40, 40) is in the list.
        YDrawerClipper clipper(drawer);
        // One pixel wide is visible; right = left - 1 is empty.
        clipper.SetClip({5, 5, 4, 20}, false);
        EXPECT_TRUE(clipper.IsEmpty());
        EXPECT_FALSE(clipper.IsSet());
        // Cut with the saved {10, 10, 40, 40} this gives left 50 and right 40, which is empty, so
        // the drawer gets no call.
        clipper.SetClip({50, 50, 60, 60}, true);
        EXPECT_TRUE(clipper.IsEmpty());
        EXPECT_TRUE(drawer.calls.empty());
        clipper.SetClip({5, 5, 5, 20}, false);
        EXPECT_FALSE(clipper.IsEmpty());
        clipper.SetClip({20, 20, 25, 25}, true);
        // Starting from the saved clip gives {10, 10, 30, 30}; starting from the clip just set
        // would leave {20, 20, 25, 25}.
        clipper.SetClip({0, 0, 30, 30}, true);
        EXPECT_EQ(drawer.clip, (YRectT<int>{10, 10, 30, 30}));
    }
    const std::vector<std::string> expected = {"SetClipRect (5, 5, 5, 20)", "SetClipRect (20, 20, 25, 25)",
                                               "SetClipRect (10, 10, 30, 30)",
                                               "SetClipRect (10, 10, 40, 40)"};
    EXPECT_EQ(drawer.calls, expected);
}
