// Tests of YTextLayout: line breaking, vertical placement, alignment and justification of plain text.
#include "graphics/text/YTextLayout.h"

#include "../fonts/YTestFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One laid-out line as the drawers see it.
struct Line
{
    int32_t x;
    int32_t y;
    std::string text;

    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << "(" << line.x << ", " << line.y << ", \"" << line.text << "\")";
}

// The lines of a text laid out in `rect`, each with its position and the characters it draws.
std::vector<Line> Lines(YTestFont& font, const char* text, YRectT<int> rect, uint32_t flags)
{
    YTextLayout layout;
    layout.Start(rect, YTextSource{YString::FromUTF8(text), &font, 0}, flags);
    std::vector<Line> lines;
    for (int32_t i = 0; i < layout.lineCount; ++i)
    {
        Line line{layout.x, layout.y, ""};
        for (int32_t k = 0; k < layout.drawCount; ++k)
            line.text += char(layout.source.text[layout.source.index + k]);
        lines.push_back(line);
        layout.NextLine();
    }
    return lines;
}

// A rectangle at (0, 0) wide enough for `characters` characters of the 7-pixel test font (plus `extra`).
YRectT<int> Room(int characters, int extra = 0, int height = 1000)
{
    return YRectT<int>{0, 0, characters * 7 + extra - 1, height - 1};
}
} // namespace

TEST(YTextLayoutTest, BreaksAfterTheLastBlankThatFits)
{
    YTestFont font;
    YTextLayout layout;
    // Room for five characters, not six.
    layout.Start(Room(5, 6), YTextSource{"abc de", &font, 0}, 0);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_EQ(layout.drawCount, 3);
    EXPECT_EQ(layout.consumed, 4);
    EXPECT_EQ(layout.width, 21);
    EXPECT_EQ(layout.totalHeight, 24);
    EXPECT_EQ(layout.widest, 21);
    layout.NextLine();
    EXPECT_EQ(layout.source.index, 4);
    EXPECT_EQ(layout.drawCount, 2);
    EXPECT_EQ(layout.y, 12);
}

TEST(YTextLayoutTest, LaysOutTheEdgeCasesOfBreakingAndPlacement)
{
    struct Case
    {
        const char* text;
        YRectT<int> rect;
        uint32_t flags;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        // ab cd in a width between its first four and all five characters.
        {"ab cd", Room(4, 6), 0, {{0, 0, "ab"}, {0, 12, "cd"}}},
        // A word wider than the rectangle is cut between characters.
        {"abcdefg", Room(3), 0, {{0, 0, "abc"}, {0, 12, "def"}, {0, 24, "g"}}},
        // A rectangle narrower than the first character shows nothing.
        {"abc", Room(0, 6), 0, {}},
        // Line feeds end lines and are never drawn; an empty line between them.
        {"a\n\nb", Room(9), 0, {{0, 0, "a"}, {0, 12, ""}, {0, 24, "b"}}},
        // Two 12-pixel lines at the bottom of a rectangle 40 high.
        {"ab\ncd", YRectT<int>{0, 0, 99, 39}, 4, {{0, 16, "ab"}, {0, 28, "cd"}}},
        // Vertical centre wins over bottom; more text than fits starts at the top.
        {"ab\ncd", YRectT<int>{0, 0, 99, 39}, 12, {{0, 8, "ab"}, {0, 20, "cd"}}},
        {"a\nb\nc\nd",
         YRectT<int>{0, 10, 99, 39},
         8,
         {{0, 10, "a"}, {0, 22, "b"}, {0, 34, "c"}, {0, 46, "d"}}},
        // Centre of a line one pixel narrower than the rectangle, and of one wider than it (single line).
        {"abc", Room(3, 1), 1, {{1, 0, "abc"}}},
        {"abcde", YRectT<int>{10, 0, 30, 11}, 17, {{3, 0, "abcde"}}},
        {"abc", YRectT<int>{10, 0, 59, 11}, 2, {{39, 0, "abc"}}},
        // Single line: the text up to its first line feed; a last blank is not drawn.
        {"AB\nCD", Room(1), 16, {{0, 0, "AB"}}},
        {"AB ", Room(9), 16, {{0, 0, "AB"}}},
        {"", Room(9), 16, {{0, 0, ""}}},
        {"", Room(9), 0, {}},
    };
    for (const Case& c : cases)
    {
        YTestFont font;
        EXPECT_EQ(Lines(font, c.text, c.rect, c.flags), c.lines) << c.text << " flags " << c.flags;
    }
}

TEST(YTextLayoutTest, SingleLineWidthKeepsATrailingBlankAndEmptyTextsHaveNoHeight)
{
    YTestFont font;
    YTextLayout layout;
    layout.Start(Room(9), YTextSource{"AB ", &font, 0}, 16);
    EXPECT_EQ(layout.width, 21);
    EXPECT_EQ(layout.lineCount, 1);
    layout.Start(Room(9), YTextSource{"", &font, 0}, 16);
    EXPECT_EQ(layout.totalHeight, 0);
    EXPECT_EQ(layout.drawCount, 0);
    layout.Start(Room(9), YTextSource{"", &font, 0}, 0);
    EXPECT_EQ(layout.totalHeight, 0);
    EXPECT_EQ(layout.lineCount, 0);
}

TEST(YTextLayoutTest, JustifiedLinesShareTheSpareWidthExceptTheLastAndThoseEndedByALineFeed)
{
    YTestFont font;
    YTextLayout layout;
    // "ab cd ef": the first line "ab cd" (35 wide) breaks in a rectangle 49 wide; 14 spare pixels over
    // the 6 characters it consumes give 2 after each of the 5 gaps between them and 4 for the blanks.
    layout.Start(YRectT<int>{0, 0, 48, 99}, YTextSource{"ab cd ef\ngh ij", &font, 0}, 3);
    EXPECT_EQ(layout.consumed, 6);
    EXPECT_EQ(layout.letterSpacing, 2);
    EXPECT_EQ(layout.sparePixels, 4);
    EXPECT_EQ(layout.blanks, 1);
    layout.NextLine();
    EXPECT_TRUE(layout.endedByLineFeed);
    EXPECT_EQ(layout.letterSpacing, 0);
    EXPECT_EQ(layout.sparePixels, 0);
    layout.NextLine();
    EXPECT_TRUE(layout.endOfText);
    EXPECT_EQ(layout.letterSpacing, 0);
}

TEST(YTextLayoutTest, TheWidestWordIsTheLargestRunOfPrintingCharacters)
{
    YTestFont font;
    font.advances['w'] = 20;
    YTextSource source{"ab\twwc d  ", &font, 0};
    EXPECT_EQ(YTextLayout::GetWidestWordWidth(source), 47);
    EXPECT_EQ(source.index, 10);
    YTextSource empty{"", &font, 0};
    EXPECT_EQ(YTextLayout::GetWidestWordWidth(empty), 0);
}
