// Tests of the check grid: the switching rules, dragging with either button, the active range, cells
// painted square or as dots, grids too small to hold a cell, groups and help.
#include "gui/widgets/YCheckGrid.h"

#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A 3 x 2 grid of 31 x 21 pixels: cells 10 x 10 from (0, 0), every cell bound.
struct CheckGridFixture
{
    YPaletteStyle style;
    // Declared after the style and before the window: the default style is in place while the
    // controls are built, and since members are destroyed in reverse order it is withdrawn only
    // after the window is gone.
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YCheckGrid* grid = new YCheckGrid(&window, YString("g"), {3, 2}, true);
    // The grid is given the addresses of these flags, so a copied fixture would still switch the
    // flags of the one it was copied from.
    bool values[2][3] = {};

    CheckGridFixture()
    {
        // The cell table is indexed row first, while SetValue and HitTest take a cell as (column,
        // row).
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                grid->cells[size_t(r)][size_t(c)] = &values[r][c];
        // No layout runs here, so the rectangles are written by hand: 30 pixels over three columns
        // and 20 over two rows give 10 x 10 cells.
        grid->Size = {31, 21};
        grid->InnerRect = grid->ClientRect = {0, 0, 30, 20};
    }
    // Reads row by row, so the character at row * 3 + column is that cell: "000010" is on at
    // column 1 of row 1.
    std::string Cells() const
    {
        std::string text;
        for (const auto& row : values)
            for (bool v : row)
                text += v ? '1' : '0';
        return text;
    }
    // Hands the message straight to the grid, so x and y are the grid's own pixels. A move must
    // carry the held button in its modifiers, as no state is kept between calls here.
    void Mouse(YControlMessageType type, int32_t x, int32_t y, uint8_t modifiers)
    {
        YControlMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        message.modifiers = modifiers;
        grid->ProcessMessage(&message);
    }
};
} // namespace

TEST(YCheckGridTest, SwitchingACellFollowsTheGridsFlags)
{
    struct Case
    {
        const char* name;
        // Written as numbers. As the rows show, 1 leaves one cell on per column, 2 one per row,
        // both together one in the whole grid, and 32 flips the cell whatever was asked. Without 4
        // a request to switch off is refused.
        int32_t flags;
        const char* before;
        YVector2DT<int> cell;
        bool on;
        // Traced for "one per column": "010010" has column 1 on in both rows; switching (1, 0) on
        // clears the cell below it, which leaves "010000".
        const char* after;
    };
    const Case cases[] = {
        {"plain on", 4, "000000", {1, 1}, true, "000010"},
        {"one per column", 4 | 1, "010010", {1, 0}, true, "010000"},
        {"one per row", 4 | 2, "111000", {2, 0}, true, "001000"},
        {"one in the grid", 4 | 1 | 2, "100011", {0, 1}, true, "000100"},
        {"off refused", 0, "100000", {0, 0}, false, "100000"},
        {"toggle", 4 | 32, "100000", {0, 0}, true, "000000"},
        {"toggle by off", 4 | 32, "000000", {0, 0}, false, "100000"},
        {"outside the grid", 4, "000000", {3, 0}, true, "000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CheckGridFixture f;
        f.grid->gridFlags = c.flags;
        for (int i = 0; i < 6; ++i)
            f.values[i / 3][i % 3] = c.before[i] == '1';
        // Column 3 in the last row of the table is one past the end, so that call has to leave the
        // six flags alone.
        f.grid->SetValue(c.cell, c.on);
        EXPECT_EQ(f.Cells(), c.after);
    }
}

TEST(YCheckGridTest, DraggingSwitchesEveryActiveCellItCrossesAndSkipsTheRest)
{
    CheckGridFixture f;
    // The far corner belongs to the range: column 1 and row 1 still answer.
    f.grid->activeRange = {0, 0, 1, 1}; // the third column does not answer
    f.Mouse(YControlMessageType::LeftDown, 5, 5, YModifierLeft);
    f.Mouse(YControlMessageType::MouseMove, 15, 5, YModifierLeft);
    f.Mouse(YControlMessageType::MouseMove, 25, 5, YModifierLeft);
    f.Mouse(YControlMessageType::MouseMove, 15, 15, YModifierLeft);
    EXPECT_EQ(f.Cells(), "110010");
    // With Ctrl held the left button switches off, as the right button does without it: cells (0,
    // 0) and (1, 1) go, (1, 0) stays.
    f.Mouse(YControlMessageType::MouseMove, 5, 5, YModifierLeft | YModifierCtrl);
    f.Mouse(YControlMessageType::RightDown, 15, 15, YModifierRight);
    EXPECT_EQ(f.Cells(), "010000");
    YCursor* custom = nullptr;
    EXPECT_EQ(f.grid->GetCursor({5, 5}, custom), int32_t(YStdCursor::Link));
    EXPECT_NE(f.grid->GetCursor({25, 5}, custom), int32_t(YStdCursor::Link));

    // In toggle mode a move over a cell changes nothing, so (0, 1) stays off; only the flag
    // differs from the earlier moves that did switch cells.
    f.grid->gridFlags |= CheckGridToggle;
    f.Mouse(YControlMessageType::MouseMove, 5, 15, YModifierLeft);
    EXPECT_EQ(f.Cells(), "010000");
}

TEST(YCheckGridTest, OnCellsPaintInsetSquaresOrDotsAndATinyGridPaintsNoCell)
{
    CheckGridFixture f;
    f.values[0][0] = true;
    f.values[1][2] = true;
    const std::map<char, YColor> key{{'S', YColor(100, 100, 100)}};
    const std::vector<std::string> square =
        YPictureGrid(YPaintControl(*f.grid, f.style, {31, 21}, "checkgrid"), key);
    // A question mark is a colour missing from the key. The square covers x 2 to 8 of the cell's 0
    // to 9, leaving two pixels free on the left and one on the right.
    EXPECT_EQ(square[5].substr(0, 10), "??SSSSSSS?");
    // Cell (2, 1) starts at (20, 10), so its middle row is pixel row 15.
    EXPECT_EQ(square[15].substr(20, 10), "??SSSSSSS?");
    EXPECT_EQ(square[15].substr(0, 10).find('S'), std::string::npos);

    f.grid->gridFlags &= ~CheckGridSquare; // dots of radius min(5, 5) - 4 = 1
    const YBitmap dots = YPaintControl(*f.grid, f.style, {31, 21}, "checkgrid-dots");
    // Pixels are stored row after row, 31 to a row. The dot's centre at x 5 is compared with x 2,
    // which the square did cover, and the margin of 40 rules out a mere soft edge.
    EXPECT_GT(dots.GetPixels()[5 * 31 + 5].red, dots.GetPixels()[5 * 31 + 2].red + 40);
    // First and last match being equal means at most one pixel of full colour in the row; no match
    // at all would pass too.
    EXPECT_EQ(YPictureGrid(dots, key)[5].find('S'), YPictureGrid(dots, key)[5].rfind('S')); // a small dot

    CheckGridFixture tiny;
    tiny.values[0][0] = true;
    // No width and no height leave nothing to share among the cells, so hit testing must answer
    // false even at the origin and painting must cope with cells of size 0.
    tiny.grid->InnerRect = tiny.grid->ClientRect = {0, 0, 0, 0};
    YVector2DT<int> cell;
    EXPECT_FALSE(tiny.grid->HitTest({0, 0}, cell));
    const std::vector<std::string> none =
        YPictureGrid(YPaintControl(*tiny.grid, tiny.style, {1, 1}, "checkgrid-tiny"), key);
    EXPECT_EQ(none[0], "?");
}

TEST(YCheckGridTest, GroupedGridsShareTheirRowSizesAndTheHelpFollowsTheMode)
{
    CheckGridFixture a;
    YCheckGrid* b = new YCheckGrid(&a.window, YString("b"), {2, 2}, true);
    // The two grids form a closed ring, so a walk begun at either one reaches the other.
    a.grid->nextInGroup = b;
    b->nextInGroup = a.grid;
    a.grid->rowLabelWidth = 30;
    b->rowHeight = 17;
    // The largest of the group counts for both values: the label width 30 comes from the first
    // grid, the row height 17 from the second.
    EXPECT_EQ(b->GetGroupSizes(), (YVector2DT<int>{30, 17}));
    // Measured again without labels: rows as tall as the group's tallest (17) plus the gaps.
    EXPECT_EQ(a.grid->GetContentSize(), (YVector2DT<int>{3 * 14, 2 * 21}));

    YXmlItem help("help");
    a.grid->GenerateHelp(help);
    EXPECT_EQ(help.GetSubItemCount(), 2);
    a.grid->gridFlags |= CheckGridToggle;
    YXmlItem toggle("help");
    a.grid->GenerateHelp(toggle);
    // The help has two entries while on and off are separate actions and a single one once cells
    // toggle.
    EXPECT_EQ(toggle.GetSubItemCount(), 1);
}
