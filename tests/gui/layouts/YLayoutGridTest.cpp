// Tests of the grid layout: cells, spans, column widths and sharing.
#include "gui/layouts/YLayoutGrid.h"

#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Fixture
{
    // The scope takes the address of the style, so the style has to be declared first. Members are
    // destroyed in reverse order, so the owner and the scope go before the style.
    YTestStyle style;
    YDefaultStyleScope scope{&style};
    YControl owner{nullptr, YString("owner")};

    // Size and ratio are set before the control enters the layout. Only the horizontal ratio can
    // be chosen; the vertical one is always 0.
    YControl* Add(YLayout& layout, YVector2DT<int> size, int ratio)
    {
        YControl* c = new YControl(&owner, YString());
        c->Size = size;
        c->LayoutRatio = {ratio, 0};
        layout.AddControl(c);
        return c;
    }
};
} // namespace

TEST(YLayoutGridTest, LabelsKeepTheirColumnAndControlsShareTheRest)
{
    Fixture f;
    f.style.gridSpace = 6;
    YLayoutGrid grid(nullptr, 2, 0);
    YControl* label1 = f.Add(grid, {36, 10}, 0);
    YControl* control1 = f.Add(grid, {10, 10}, 100);
    f.Add(grid, {52, 10}, 0);
    YControl* control2 = f.Add(grid, {10, 10}, 100);
    grid.Arrange(&f.owner, {0, 0, 199, 99});
    // The first column is as wide as its widest label, 52, and one grid space of 6 follows, so the
    // second column starts at 58. Its stretching controls get the remaining 200 - 58 = 142 pixels.
    EXPECT_EQ(control1->Position.x, 58);
    EXPECT_EQ(control1->Size.x, 142);
    EXPECT_EQ(control2->Size.x, 142);
    // Labels keep their width, centred in the 52-pixel column.
    EXPECT_EQ(label1->Size.x, 36);
    // The narrower label starts at the left edge of its column, and the 16 spare pixels lie to its
    // right.
    EXPECT_EQ(label1->Position.x, 0);
}

TEST(YLayoutGridTest, ControlsFillCellsRowByRow)
{
    Fixture f;
    YLayoutGrid grid(nullptr, 2, 0);
    YControl* c[4];
    for (auto& x : c)
        x = f.Add(grid, {10, 10}, 0);
    ASSERT_EQ(grid.GetRows().size(), 2u);
    EXPECT_EQ(grid.GetRows()[0].cells[1], c[1]);
    EXPECT_EQ(grid.GetRows()[1].cells[0], c[2]);
    // After the fourth control the cursor already stands in row 2 while only rows 0 and 1 exist. A
    // row is made when something needs it, not when the cursor wraps.
    EXPECT_EQ(grid.currentRow, 2);
    EXPECT_EQ(grid.currentColumn, 0);
}

TEST(YLayoutGridTest, CellsSkippedBeforeARowsFirstControlStayEmpty)
{
    // Before the first row exists, and at the start of a row the previous one wrapped into.
    Fixture f;
    YLayoutGrid grid(nullptr, 2, 0);
    // There is no row yet, so this call has to create row 0 before it can step over its first
    // cell. The control then lands in column 1 and the cursor wraps to row 1, where the second
    // call does the same again.
    grid.NextCell();
    YControl* first = f.Add(grid, {10, 10}, 0);
    grid.NextCell();
    YControl* second = f.Add(grid, {10, 10}, 0);
    ASSERT_EQ(grid.GetRows().size(), 2u);
    EXPECT_EQ(grid.GetRows()[0].cells[0], nullptr);
    EXPECT_EQ(grid.GetRows()[0].cells[1], first);
    EXPECT_EQ(grid.GetRows()[1].cells[0], nullptr);
    EXPECT_EQ(grid.GetRows()[1].cells[1], second);
}

TEST(YLayoutGridTest, NextCellPastTheLastRowAppendsAnEmptyRowAndMovesOnInIt)
{
    struct Case
    {
        const char* name;
        int32_t columns, rows, row, column;
        size_t rowsAfter;
        int32_t rowAfter, columnAfter;
    };
    // The columns are name, columns, rows, cursor row and column, then the expected row count and
    // cursor. A cursor in row 4 of a one-row grid gets a single new row, index 1, and is pulled
    // back into it. At the end of an existing row the cursor wraps to row 1 without appending it,
    // so the count stays 1.
    const Case cases[] = {
        {"no rows yet", 2, 0, 0, 0, 1, 0, 1},           {"one column wraps at once", 1, 0, 0, 0, 1, 1, 0},
        {"far past the last row", 3, 1, 4, 0, 2, 1, 1}, {"inside a row", 2, 1, 0, 0, 1, 0, 1},
        {"at a row's end", 2, 1, 0, 1, 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YLayoutGrid grid(nullptr, c.columns, c.rows);
        grid.currentRow = c.row;
        grid.currentColumn = c.column;
        grid.NextCell();
        EXPECT_EQ(grid.GetRows().size(), c.rowsAfter);
        EXPECT_EQ(grid.currentRow, c.rowAfter);
        EXPECT_EQ(grid.currentColumn, c.columnAfter);
    }
}

TEST(YLayoutGridTest, AHorizontalSpanSkipsTheCoveredCells)
{
    Fixture f;
    YLayoutGrid grid(nullptr, 3, 0);
    YControl* wide = f.Add(grid, {10, 10}, 0);
    // Adding the control moved the cursor to column 1. The span of 2 now covers that cell, so the
    // cursor has to move on to column 2, where the next control lands.
    grid.SetSpan(wide, 2, true);
    YControl* next = f.Add(grid, {10, 10}, 0);
    EXPECT_EQ(grid.GetRows()[0].cells[2], next);
    EXPECT_EQ(wide->GetHSpan(), 2);
}

TEST(YLayoutGridTest, RemovingTheOnlyControlOfARowRemovesTheRow)
{
    Fixture f;
    YLayoutGrid grid(nullptr, 1, 0);
    f.Add(grid, {10, 10}, 0);
    YControl* second = f.Add(grid, {10, 10}, 0);
    YControl* third = f.Add(grid, {10, 10}, 0);
    // With one column each control has a row of its own. Detaching the second empties row 1, which
    // is removed, and the third control moves up from index 2 to 1.
    grid.DetachControl(second);
    ASSERT_EQ(grid.GetRows().size(), 2u);
    EXPECT_EQ(grid.GetRows()[1].cells[0], third);
}

TEST(YLayoutGridTest, FewerColumnsOrRowsAndAnOccupiedCellLetControlsGo)
{
    // A 3 x 2 grid: fewer columns detach the controls of the dropped column, fewer rows drop the rows
    // whose controls stay in the layout without a cell, and setting an occupied cell detaches the control
    // that was in it.
    Fixture f;
    YLayoutGrid grid(nullptr, 3, 0);
    // Three columns put c[0] to c[2] in row 0 and c[3] to c[5] in row 1. The expectations below
    // rely on this numbering.
    YControl* c[6];
    for (auto& x : c)
        x = f.Add(grid, {10, 10}, 0);
    grid.SetColumns(2);
    EXPECT_EQ(grid.GetColumns(), 2);
    EXPECT_EQ(c[2]->Layout, nullptr);
    EXPECT_EQ(c[5]->Layout, nullptr);
    EXPECT_EQ(grid.GetControls(), (std::vector<YControl*>{c[0], c[1], c[3], c[4]}));
    // The cell can still be indexed after the column is dropped and must read as null, so that no
    // detached control is left behind in it.
    EXPECT_EQ(grid.GetRows()[0].cells[2], nullptr);
    ASSERT_EQ(grid.GetRows().size(), 2u);

    // This drops the row of c[3] and c[4]. Unlike the controls of a dropped column they keep their
    // layout pointer and still count among the four controls.
    grid.SetRows(1);
    ASSERT_EQ(grid.GetRows().size(), 1u);
    EXPECT_EQ(c[3]->Layout, &grid);
    EXPECT_EQ(grid.GetControls().size(), 4u);

    YControl* replacement = new YControl(&f.owner, YString());
    // The arguments are column, row and control, so this is the cell of c[1]. The new control goes
    // to the end of the control list and does not take the list position of the one it replaces.
    grid.SetCell(1, 0, replacement);
    EXPECT_EQ(grid.GetRows()[0].cells[1], replacement);
    EXPECT_EQ(c[1]->Layout, nullptr);
    EXPECT_EQ(grid.GetControls(), (std::vector<YControl*>{c[0], c[3], c[4], replacement}));
    // Emptying a cell keeps its row.
    grid.SetCell(0, 0, nullptr);
    // Both cells of the only row are now empty, yet the row stays. DetachControl on the last
    // control of a row would remove it.
    grid.SetCell(1, 0, nullptr);
    EXPECT_EQ(grid.GetRows().size(), 1u);
    EXPECT_EQ(replacement->Layout, nullptr);
}

TEST(YLayoutGridTest, ColumnCountsAreClampedToOneToThirtyTwo)
{
    YLayoutGrid wide(nullptr, 40, 0);
    YLayoutGrid none(nullptr, 0, 0);
    EXPECT_EQ(wide.GetColumns(), 32);
    EXPECT_EQ(none.GetColumns(), 1);
}

TEST(YLayoutGridTest, TheSizePassCountsTheGridAsATopBand)
{
    Fixture f;
    f.style.gridSpace = 4;
    f.style.layoutSpace = 2;
    YLayoutGrid grid(nullptr, 2, 0);
    YControl* a = f.Add(grid, {40, 10}, 0);
    a->MinimalSize = {40, 10};
    YControl* b = f.Add(grid, {60, 12}, 0);
    b->MinimalSize = {60, 12};
    YLayoutSizes sizes;
    grid.ComputeMinimalSize(&f.owner, sizes);
    // The width is 40 + 4 + 60 = 104, both columns and one grid space. The height is the taller
    // control, 12, plus the layout space of 2 towards whatever follows below, which is also
    // reported as the top gap.
    EXPECT_EQ(sizes.restX, 104);
    EXPECT_EQ(sizes.consumedY, 14);
    EXPECT_EQ(sizes.gapTop, 2);
}
