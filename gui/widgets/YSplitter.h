// YSplitter: a panel that shares its client area between a grid of cells separated by draggable bars.
#pragma once

#include "gui/widgets/YPanel.h"

#include <vector>

// Columns and rows are tracks whose sizes act as weights: a layout shares the client width between the
// columns and the height between the rows in proportion to their sizes, never below each track's
// minimum, and replaces the sizes by the pixels given. A left drag on a bar moves space between the
// two tracks beside it. The cells show child controls the splitter does not own (they are ordinary
// children). Track sizes are stored as "row{0}" and "columns{0}". Main thread; operations take the
// window lock.
class YSplitter : public YPanel
{
public:
    struct Cell
    {
        // Recomputed before every layout.
        int32_t minWidth = 1;
        int32_t minHeight = 1;
        bool open = true;
        // Shown in the cell; not owned.
        YControl* control = nullptr;
    };

    struct Track
    {
        // The weight; each layout replaces it by the track's size in pixels.
        double size = 100.0;
        // Recomputed before every layout.
        int32_t minimum = 1;
        bool stretchable = true;
    };

    // Without background the control type is "nobackground".
    YSplitter(YControl* parent, const YString& id, bool withBackground = false);

    // (columns, rows); negative counts act as 0. Removed cells are dropped, new cells are open and empty,
    // new tracks weigh 100 (write lock). Lays the splitter out again once the window was laid out.
    void SetGridSize(YVector2DT<int> size);
    YVector2DT<int> GetGridSize() const { return {m_columnCount, m_rowCount}; }
    // Puts a control into the cell (column, row); a control's stretch weights become its column's and
    // row's sizes. A cell outside the grid is ignored (write lock).
    void SetControl(YVector2DT<int> cell, YControl* control);
    YControl* GetControl(YVector2DT<int> cell) const;
    // Opens or closes a cell; a track stays stretchable while one of its cells is open. True when the
    // flag changed; false also for a cell outside the grid (write lock).
    bool SetCellOpen(YVector2DT<int> cell, bool open);
    // The first cell holding `control` takes its minimal size plus twice its layout border as its
    // column's and row's sizes; nothing when no cell holds it (read lock).
    void ApplyControlSize(YControl* control);

    // Shares `total` pixels between the tracks by their weights, keeping minimums where the rest allows
    // it; nothing when total < 1.
    static void Distribute(std::vector<Track>& tracks, int32_t total);
    // The bar under a point (control coordinates): column and row bar indexes, -1 for none. With
    // `remember` the grab offsets are kept for a drag (read lock).
    void HitTest(YVector2DT<int> point, int32_t& column, int32_t& row, bool remember);
    // Bar thicknesses: the style's splitter size plus twice the bar margin.
    int32_t GetColumnBarThickness() const;
    int32_t GetRowBarThickness() const;

    void LoadXml(YXmlItem& item) override;
    YVector2DT<int> GetContentSize() override;
    int32_t GetStretchFlags() override;
    // The splitter keeps its help caption button even when no child has help.
    bool HasOwnHelp() override { return true; }
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    void GenerateHelp(YXmlItem& item) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    const std::vector<Track>& GetColumns() const { return m_columns; }
    const std::vector<Track>& GetRows() const { return m_rows; }
    int32_t GetDraggedColumn() const { return m_draggedColumn; }
    int32_t GetDraggedRow() const { return m_draggedRow; }

private:
    bool IsInside(YVector2DT<int> cell) const;
    Cell& CellAt(YVector2DT<int> cell) { return m_cells[size_t(cell.y) * size_t(m_columnCount) + cell.x]; }
    void ComputeMinimums();
    void RecomputeStretchable();
    // Moves bar `index` of a direction to `position` (client coordinates of the bar's start).
    static void DragBar(std::vector<Track>& tracks, int32_t index, int32_t position, int32_t thickness);

    // Row by row, m_columnCount cells each.
    std::vector<Cell> m_cells;
    int32_t m_columnCount = 0;
    int32_t m_rowCount = 0;
    std::vector<Track> m_rows;
    std::vector<Track> m_columns;
    int32_t m_draggedColumn = -1;
    int32_t m_draggedRow = -1;
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
    int32_t m_barMargin = 2;
};
