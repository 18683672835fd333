// Tests of menu rows: the row that shows an image object of its own.
#include "gui/menus/YMenuItem.h"

#include "graphics/YBitmap.h"
#include "gui/controls/YContentSTML.h"

#include <gtest/gtest.h>

TEST(YMenuItemTest, AnImageRowShowsItsImageAsObjectZeroAndKeepsTheUserPointerInItsId)
{
    YBitmap image({30, 12});
    int user = 0;
    YMenuItem row(YString("<b>Shape</b>"), &image, &user);
    EXPECT_EQ(row.Id, uint64_t(reinterpret_cast<uintptr_t>(&user)));
    EXPECT_EQ(row.Flags, YItemEnabled | YItemHasCheckBox);
    YSTML* document = YContentSTMLOf(row.Content.GetData());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->FindImage(0), &image);

    // Copies of the content share the image, which the row does not own.
    const YContent copy = row.GetContent();
    EXPECT_EQ(YContentSTMLOf(copy.GetData())->FindImage(0), &image);
}
