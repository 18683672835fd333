// YCheckGrid: a grid of on/off cells bound to the owner's booleans, switched with the mouse.
#pragma once

#include "gui/controls/YControlContainer.h"

#include <vector>

// The grid's own flag values (the owner sets them in `gridFlags`).
enum YCheckGridFlag : int32_t
{
    CheckGridOnePerColumn = 1,
    CheckGridOnePerRow = 2,
    CheckGridMayClear = 4,
    CheckGridSquare = 8,
    CheckGridNoGaps = 16,
    CheckGridToggle = 32,
};

// Cells bound to booleans of the owner (a null cell is inert), optional row and column labels, stripes,
// an active range (only its cells answer the mouse) and highlighted rows and columns. Grids linked into
// a ring through `nextInGroup` share their row label width and row height. Main thread; the owner sets
// the members directly and repaints.
class YCheckGrid : public YControlContainer
{
public:
    YCheckGrid(YControl* parent, const YString& id, YVector2DT<int> size, bool withoutBackground);

    // Switches a cell by the grid's rules, then executes OnChange and repaints, changed or not.
    virtual void SetValue(YVector2DT<int> cell, bool on);
    // The active cell under a point (control coordinates), or false.
    bool HitTest(YVector2DT<int> point, YVector2DT<int>& cell);
    // The widest row label width and the tallest row height of the grid's group.
    YVector2DT<int> GetGroupSizes();
    // Measures labels, rows and columns with the style's small font.
    void Measure();

    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override { return 3; }
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    void Actualise() override;
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

    int32_t columns = 0;
    int32_t rows = 0;
    // cells[row][column].
    std::vector<std::vector<bool*>> cells;
    YRectT<int> activeRange{0, 0, -1, -1};
    std::vector<YString> rowLabels;
    std::vector<YString> columnLabels;
    bool hasRowLabels = false;
    bool hasColumnLabels = false;
    int32_t rowLabelWidth = 0;
    int32_t rowHeight = 10;
    int32_t columnWidth = 10;
    int32_t columnLabelHeight = 0;
    std::vector<int32_t> highlightedRows;
    std::vector<int32_t> highlightedColumns;
    YCheckGrid* nextInGroup = nullptr;
    int32_t gridFlags = CheckGridMayClear | CheckGridSquare;

private:
    // The cell area's origin and extent for the content rectangle; false when under one pixel.
    bool CellArea(const YRectT<int>& content, int32_t& x0, int32_t& y0, int32_t& w, int32_t& h);
    YRectT<int> ContentRect();
};
