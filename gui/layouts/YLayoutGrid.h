// YLayoutGrid: controls in rows and columns, cells spanning columns and rows.
#pragma once

#include "gui/controls/YLayout.h"

#include <vector>

// A grid of 1 to 32 columns. Controls fill the current cell and move on, wrapping at the column count.
// Column widths come from the widest fixed control of the column; columns holding controls with a
// horizontal ratio share the spare width; with vertical fill, rows with a ratio share the spare height.
// The grid takes the top of the remaining rectangle and passes the rest below it on.
class YLayoutGrid : public YLayout
{
public:
    static constexpr int kMaxColumns = 32;

    // Columns are clamped to 1 .. 32.
    YLayoutGrid(YControl* owner, int32_t columns, int32_t rows);

    struct Row
    {
        YControl* cells[kMaxColumns] = {};
        int32_t height = 0;
        int32_t ratio = 0;
        bool plasticOnly = false;
    };

    // The column count (clamped to 1 .. 32); fewer columns detach the controls of the dropped ones.
    void SetColumns(int32_t columns);
    // Appends empty rows, or removes rows from the end, until there are `rows`; the controls of removed
    // rows stay in the layout without a cell.
    void SetRows(int32_t rows);
    // Puts the control (null: none) into a cell (rows are added as needed), appended with spans 1; a
    // control already in the cell is detached first (its row stays).
    void SetCell(int32_t column, int32_t row, YControl* control);
    // Moves the current cell on by one, wrapping at the column count; past the last row an empty row is
    // appended and made current, its second cell the next.
    void NextCell();
    // Appends an empty row and makes its first cell current.
    void AddRow();

    void LoadXml(YXmlItem& item) override;
    void LoadControlXml(YControl* control, YXmlItem& item) override;
    int AddControl(YControl* control) override;
    void DetachControl(YControl* control) override;
    void SetSpan(YControl* control, int span, bool advance) override;
    YRectT<int> Arrange(YControl* owner, YRectT<int> rect) override;
    void ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer& computer) override;
    uint8_t GetStretchFlags() override;

    int32_t GetColumns() const { return m_columns; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    int32_t currentRow = 0;
    int32_t currentColumn = 0;
    int32_t columnGroup = 0;
    bool verticalFill = false;

private:
    // Columns of a group that mix ratio and fixed columns become fixed at the group's widest.
    void GroupColumns(int32_t* widths, int32_t* ratios) const;
    // Rows of plastic controls only take the height their controls need at the column widths.
    void SizePlasticRows(const int32_t* widths);

    int32_t m_columns = 1;
    std::vector<Row> m_rows;
};
