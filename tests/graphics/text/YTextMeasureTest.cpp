// Tests of the plain-text measurements of control contents.
#include "graphics/text/YTextMeasure.h"

#include "../fonts/YTestFont.h"

#include <gtest/gtest.h>

TEST(YTextMeasureTest, MinimumWidthIsTheWidestWordOrTheSingleLine)
{
    YTestFont font;
    EXPECT_EQ(YGetTextMinimumWidth(font, "a bcd e", 0), 21);
    EXPECT_EQ(YGetTextMinimumWidth(font, "a bcd e", 16), 49);
    EXPECT_EQ(YGetTextMinimumWidth(font, "", 0), 0);
}

TEST(YTextMeasureTest, HeightForWidthWrapsAndReportsTheLaidOutWidth)
{
    YTestFont font;
    int32_t width = 0;
    EXPECT_EQ(YGetTextHeightForWidth(font, "aa bb cc", 40, &width, 0), 24);
    EXPECT_EQ(width, 35);
    EXPECT_EQ(YGetTextHeightForWidth(font, "aa bb cc", 1000, nullptr, 0), 12);
}

TEST(YTextMeasureTest, WidthForHeightIsTheNarrowestWidthThatKeepsTheHeight)
{
    YTestFont font;
    // Fits one line at full width.
    EXPECT_EQ(YGetTextWidthForHeight(font, "aa bb cc", 12, 0), 56);
    // Two lines: "aa bb" and "cc".
    EXPECT_EQ(YGetTextWidthForHeight(font, "aa bb cc", 24, 0), 35);
    // Never narrower than its longest word.
    EXPECT_EQ(YGetTextWidthForHeight(font, "abcdefgh i", 12 * 10, 0), 56);
    EXPECT_EQ(YGetTextWidthForHeight(font, "aa\nbbb", 5, 16), 14);
}
