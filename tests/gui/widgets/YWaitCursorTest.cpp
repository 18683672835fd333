// Tests of the wait cursor and its pause over the override cursor.
#include "gui/widgets/YWaitCursor.h"

#include "gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

TEST(YWaitCursorTest, APauseInsideAWaitCursorRemovesItWhileItLivesAndRestoresItAfterwards)
{
    YHeadlessWindows gui;
    EXPECT_EQ(YGetOverrideCursor(), -1);
    {
        YWaitCursor wait;
        EXPECT_EQ(YGetOverrideCursor(), int32_t(YStdCursor::Wait));
        {
            YWaitCursorPause pause;
            EXPECT_EQ(YGetOverrideCursor(), -1);
        }
        EXPECT_EQ(YGetOverrideCursor(), int32_t(YStdCursor::Wait));
    }
    EXPECT_EQ(YGetOverrideCursor(), -1);
}
