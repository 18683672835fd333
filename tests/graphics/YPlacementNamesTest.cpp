// Tests of the placement names and the bitmap fill parser.
#include "graphics/YPlacementNames.h"

#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

TEST(YPlacementNamesTest, LayoutNamesAreFoundInAnyCaseAndOthersGiveTheFirst)
{
    struct Case
    {
        const char* text;
        int horizontal;
        int vertical;
    };
    // Each name is looked up in both enums, so a name of one axis falls back to 0 in the other:
    // "right" gives 2 horizontally but 0 vertically. A result of 0 cannot tell a found first name
    // from an unknown one such as "middle".
    const Case cases[] = {{"", 0, 0},       {"Left", 0, 0},   {"CENTER", 1, 1}, {"right", 2, 0},
                          {"Bottom", 0, 2}, {"middle", 0, 0}, {"top", 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(int(YEnumFromName<YHorizontalObjectLayout>(YString(c.text))), c.horizontal) << c.text;
        EXPECT_EQ(int(YEnumFromName<YVerticalObjectLayout>(YString(c.text))), c.vertical) << c.text;
    }
}

TEST(YPlacementNamesTest, BitmapFillParsesNamesAndRejectsOthers)
{
    EXPECT_EQ(YBitmapFill::Parse(""), YBitmapFill::Stretch);
    EXPECT_EQ(YBitmapFill::Parse("hpattern"), YBitmapFill::HPattern);
    EXPECT_EQ(YBitmapFill::Parse("VPattern"), YBitmapFill::VPattern);
    EXPECT_EQ(YBitmapFill::Parse("DISABLED"), YBitmapFill::Disabled);
    // The result of Parse is dropped, as only the throw matters; the message must repeat the
    // rejected text in its own case.
    const YException e = YCatchException([] { YBitmapFill::Parse("Tile"); });
    EXPECT_EQ(YTestText(e.message), "Invalid YBitmapFill identifier to parse (Tile).");
}
