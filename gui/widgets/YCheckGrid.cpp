// YCheckGrid: measuring, geometry, painting, the switching rules, mouse and help.
#include "gui/widgets/YCheckGrid.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YStyle.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// Changes the alpha of a copy and leaves the colour channels alone. The clamp matters because a
// bare cast to a byte would wrap 256 to 0.
YColor WithAlpha(YColor c, int32_t alpha)
{
    c.alpha = uint8_t(std::clamp(alpha, 0, 255));
    return c;
}
} // namespace

// Negative sizes count as zero. The initialisers rely on columns and rows being declared before
// the vectors. A size of 16 by 4 gives 4 rows of 16 null cells and the active range 0,0,15,3; zero
// columns give a right edge of -1, an empty range. An owner who changes columns or rows later must
// resize cells and both label vectors to match, since painting and switching index them by these
// counts.
YCheckGrid::YCheckGrid(YControl* parent, const YString& id, YVector2DT<int> size, bool withoutBackground)
    : YControlContainer(parent, id)
    , columns(std::max(0, size.x))
    , rows(std::max(0, size.y))
    , cells(size_t(rows), std::vector<bool*>(size_t(columns), nullptr))
    , activeRange{0, 0, columns - 1, rows - 1}
    , rowLabels(size_t(rows))
    , columnLabels(size_t(columns))
{
    Flags.Clear(TabStop);
    if (withoutBackground)
        ControlType = int32_t(YControlType::NoBackground);
}

// Caches the sizes that GetGroupSizes, CellArea and Paint read later, so it has to run again after
// a label or the style changes. Without a style the least cell size is 10 unscaled pixels; without
// a font, labels are still noted as present but measure zero.
void YCheckGrid::Measure()
{
    YStyle* style = GetEffectiveStyle();
    YFont* font = style != nullptr ? style->GetFont(int32_t(YStdFont::Small), this, GetState()) : nullptr;
    const int32_t ten = style != nullptr ? style->ScaleY(10) : 10;
    const int32_t tenX = style != nullptr ? style->ScaleX(10) : 10;
    auto widest = [&](const std::vector<YString>& labels, bool& any)
    {
        int32_t width = 0;
        any = false;
        for (const YString& label : labels)
            if (!label.IsEmpty())
            {
                any = true;
                if (font != nullptr)
                    width = std::max(width, font->GetTextSize(label).x);
            }
        return width;
    };
    const int32_t lineHeight = font != nullptr ? font->GetLineHeight() : 0;
    // The call also sets hasRowLabels through its reference parameter, so it must come before the
    // test below. The same holds for the column labels.
    rowLabelWidth = widest(rowLabels, hasRowLabels);
    rowHeight = ten;
    if (hasRowLabels)
    {
        // Leaves 4 pixels beside the text: a widest label of 37 gives a label width of 41.
        rowLabelWidth += 4;
        rowHeight = std::max(ten, lineHeight);
    }
    else
        rowLabelWidth = 0;
    columnWidth = std::max(tenX, widest(columnLabels, hasColumnLabels));
    columnLabelHeight = 0;
    if (hasColumnLabels)
    {
        columnWidth += 4;
        columnLabelHeight = lineHeight;
    }
    // Cells with round dots get odd sizes, which have a middle pixel for the centre: 10 becomes
    // 11, and 11 stays.
    if ((gridFlags & CheckGridSquare) == 0)
    {
        rowHeight |= 1;
        columnWidth |= 1;
    }
}

YVector2DT<int> YCheckGrid::GetGroupSizes()
{
    YVector2DT<int> sizes{rowLabelWidth, rowHeight};
    // Ends at null or back at this grid, so an open chain works too, but a ring has to lead back
    // here. The other grids are not measured; their cached sizes count. Row heights of 11 and 15
    // give 15 for both.
    for (YCheckGrid* g = nextInGroup; g != nullptr && g != this; g = g->nextInGroup)
        sizes = {std::max(sizes.x, g->rowLabelWidth), std::max(sizes.y, g->rowHeight)};
    return sizes;
}

YVector2DT<int> YCheckGrid::GetContentSize()
{
    Measure();
    const YVector2DT<int> group = GetGroupSizes();
    const int32_t gap = (gridFlags & CheckGridNoGaps) != 0 ? 0 : 4;
    // Row height and label width come from the group, column width from this grid. With 16 columns
    // of 11, gaps of 4 and a label width of 41, the width is 16 * 15 + 41 = 281.
    return {columns * (columnWidth + gap) + group.x, rows * (group.y + gap) + columnLabelHeight};
}

void YCheckGrid::Initialize()
{
    YControlContainer::Initialize();
    // Fills the cached sizes here too, because CellArea and the other grids of the ring read them
    // without measuring.
    Measure();
}

// HitTest and Paint both start from this rectangle, which keeps the cells under the mouse aligned
// with the painted ones.
YRectT<int> YCheckGrid::ContentRect()
{
    YStyle* style = GetEffectiveStyle();
    return style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
}

bool YCheckGrid::CellArea(const YRectT<int>& content, int32_t& x0, int32_t& y0, int32_t& w, int32_t& h)
{
    x0 = content.left + GetGroupSizes().x;
    y0 = content.top + columnLabelHeight;
    // The right and bottom edges belong to the content, so the extent is the distance to the
    // closing grid line. For a content from 0 to 281 with labels of 41, w is 240 and 16 columns
    // are 15 apart.
    w = content.right - x0;
    h = content.bottom - y0;
    // A cell area under one pixel either way holds no cell.
    return w >= 1 && h >= 1 && columns > 0 && rows > 0;
}

bool YCheckGrid::HitTest(YVector2DT<int> p, YVector2DT<int>& cell)
{
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    const YRectT<int> content = ContentRect();
    if (!CellArea(content, x0, y0, w, h))
        return false;
    if (p.x < x0 || p.x > content.right || p.y < y0 || p.y > content.bottom)
        return false;
    // A point on the closing line would give an index one too high: at x 281, 240 * 16 / 240 is
    // 16, limited to column 15. The product is taken in 64 bits so that it cannot overflow.
    cell = {std::min(columns - 1, int32_t(int64_t(p.x - x0) * columns / w)),
            std::min(rows - 1, int32_t(int64_t(p.y - y0) * rows / h))};
    // The cell is already written when this test fails, so callers may use it only after a true
    // result.
    return cell.x >= activeRange.left && cell.x <= activeRange.right && cell.y >= activeRange.top &&
           cell.y <= activeRange.bottom;
}

void YCheckGrid::SetValue(YVector2DT<int> cell, bool on)
{
    // Without CheckGridMayClear a request to switch off ends here, before OnChange and the
    // repaint. This applies in toggle mode too.
    if ((gridFlags & CheckGridMayClear) == 0 && !on)
        return;
    if (cell.x < 0 || cell.x >= columns || cell.y < 0 || cell.y >= rows)
        return;
    bool* target = cells[size_t(cell.y)][size_t(cell.x)];
    // In toggle mode the cell flips whatever value was asked for, and the one-per-row and
    // one-per-column rules are not applied.
    if ((gridFlags & CheckGridToggle) != 0)
    {
        if (target != nullptr)
            *target = !*target;
    }
    else
    {
        if (on)
            for (int32_t r = 0; r < rows; ++r)
                for (int32_t c = 0; c < columns; ++c)
                {
                    const bool perColumn = (gridFlags & CheckGridOnePerColumn) != 0;
                    const bool perRow = (gridFlags & CheckGridOnePerRow) != 0;
                    // One flag clears the clicked column or the clicked row; both together clear
                    // the whole grid. For cell {2, 1} in a grid of 4 columns and 3 rows, that is
                    // column 2, row 1, or all 12 cells.
                    const bool clears = (perColumn && perRow) || (perColumn && !perRow && c == cell.x) ||
                                        (perRow && !perColumn && r == cell.y);
                    if (clears && cells[size_t(r)][size_t(c)] != nullptr)
                        *cells[size_t(r)][size_t(c)] = false;
                }
        // Stored after the clearing loop, which has also reset the clicked cell.
        if (target != nullptr)
            *target = on;
    }
    // The handler runs before the repaint, so changes it makes to the booleans are included in the
    // area invalidated next.
    ExecuteOnChange();
    Actualise();
}

void YCheckGrid::Actualise()
{
    InvalidateRect(VisibleRect);
}

void YCheckGrid::Paint(YDrawer& drawer)
{
    const YRectT<int> content = ContentRect();
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    if (!CellArea(content, x0, y0, w, h))
        return;
    const YColorOp op = YColorOp::Alphablend;
    const YColor s = drawer.GetColor(int32_t(YStdColor::Shape));
    const int32_t a = s.alpha;
    YColor contrast = s;
    YGetContrastColor(contrast);
    // The tints scale with the alpha of the shape colour. At 255, faint and grid get 40, range
    // gets 120, and stripe, taken from range, gets 121 * 20 / 256 = 9.
    const YColor faint = WithAlpha(s, (a + 1) * 40 / 256);
    const YColor grid = WithAlpha(contrast, ((a + 1) * 40 / 256) & 127);
    const YColor range = WithAlpha(contrast, (a + 1) * 120 / 256);
    const YColor stripe = WithAlpha(range, (range.alpha + 1) * 20 / 256);
    // Each edge is computed from its index, not by adding up a rounded width, so neighbours share
    // edges and the remainder is spread: 100 pixels in 3 columns give offsets 0, 33, 66 and 100.
    auto X = [&](int32_t i) { return int32_t(int64_t(i) * w / columns + x0); };
    auto Y = [&](int32_t j) { return int32_t(int64_t(j) * h / rows + y0); };
    auto inRangeColumn = [&](int32_t c) { return c >= activeRange.left && c <= activeRange.right; };
    auto inRangeRow = [&](int32_t r) { return r >= activeRange.top && r <= activeRange.bottom; };

    if (YFont* font = drawer.GetFont(int32_t(YStdFont::Small)))
    {
        for (int32_t c = 0; c < columns && hasColumnLabels; ++c)
            if (!columnLabels[size_t(c)].IsEmpty())
                drawer.AlignedTextOut(font, {X(c), content.top, X(c + 1), y0}, columnLabels[size_t(c)], 25,
                                      inRangeColumn(c) ? s : faint, op);
        for (int32_t r = 0; r < rows && hasRowLabels; ++r)
            if (!rowLabels[size_t(r)].IsEmpty())
                drawer.AlignedTextOut(font, {content.left, Y(r), x0, Y(r + 1)}, rowLabels[size_t(r)], 25,
                                      inRangeRow(r) ? s : faint, op);
    }
    // Runs to columns inclusive, as the last line closes the grid. Equal left and right edges
    // paint a line one pixel wide.
    for (int32_t i = 0; i <= columns; ++i)
        drawer.FillRectangle({X(i), y0, X(i), content.bottom}, grid, op);
    for (int32_t j = 0; j <= rows; ++j)
        drawer.FillRectangle({x0, Y(j), content.right, Y(j)}, grid, op);
    // Tints columns 1, 3, 5 and so on. The row stripes are blended over them, so cells odd in both
    // directions are tinted twice.
    if (columns >= 2)
        for (int32_t c = 1; c < columns; c += 2)
            drawer.FillRectangle({X(c), y0, X(c + 1), content.bottom}, stripe, op);
    if (rows >= 2)
        for (int32_t r = 1; r < rows; r += 2)
            drawer.FillRectangle({x0, Y(r), content.right, Y(r + 1)}, stripe, op);
    if (activeRange.right >= activeRange.left && activeRange.bottom >= activeRange.top)
    {
        // The far edges lie at the index after the last active cell. Highlights are limited to
        // these bounds across the range.
        const int32_t top = Y(activeRange.top), bottom = Y(activeRange.bottom + 1);
        const int32_t left = X(activeRange.left), right = X(activeRange.right + 1);
        for (int32_t c = activeRange.left; c <= activeRange.right + 1; ++c)
            drawer.FillRectangle({X(c), top, X(c), bottom}, range, op);
        for (int32_t r = activeRange.top; r <= activeRange.bottom + 1; ++r)
            drawer.FillRectangle({left, Y(r), right, Y(r)}, range, op);
        for (int32_t r : highlightedRows)
            drawer.FillRectangle({left, Y(r), right, Y(r + 1)}, grid, op);
        for (int32_t c : highlightedColumns)
            drawer.FillRectangle({X(c), top, X(c + 1), bottom}, grid, op);
    }
    const int32_t inset = (gridFlags & CheckGridNoGaps) != 0 ? 1 : 2;
    // A negative dot radius counts as none.
    const int32_t radius = std::max(0, std::min(w / (2 * columns), h / (2 * rows)) - 4);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
        {
            const bool* value = cells[size_t(r)][size_t(c)];
            if (value == nullptr || !*value)
                continue;
            // A cell that is on but outside the active range is still painted, faint like its
            // label.
            const YColor colour = inRangeColumn(c) && inRangeRow(r) ? s : faint;
            if ((gridFlags & CheckGridSquare) != 0)
                drawer.FillRectangle({X(c) + inset, Y(r) + inset, X(c + 1) - inset, Y(r + 1) - inset}, colour,
                                     op);
            else
                drawer.FillCircle({(X(c) + X(c + 1)) / 2, (Y(r) + Y(r + 1)) / 2}, radius, colour, op);
        }
}

int32_t YCheckGrid::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    YVector2DT<int> cell;
    const YRectT<int> window = GetWindowRect();
    // Message coordinates are made relative to the control before the hit test. Points outside the
    // active cells go to the base class.
    if (!message->IsMouse() || !HitTest({message->x - window.left, message->y - window.top}, cell))
        return YControlContainer::ProcessMessage(message);
    const bool ctrl = (message->modifiers & YModifierCtrl) != 0;
    switch (message->type)
    {
    case Type::LeftDown:
    // A double click acts like a press, so the second of two quick clicks also counts, which
    // toggling depends on.
    case Type::LeftDoubleClick:
        SetValue(cell, !ctrl);
        return 1;
    case Type::RightDown:
    case Type::RightDoubleClick:
        SetValue(cell, false);
        return 1;
    case Type::MouseMove:
        // A drag must not toggle, or the cell would flip at each move. In the other modes SetValue
        // runs for each move with a button held, so OnChange handlers have to expect repeats for
        // the same cell.
        if ((gridFlags & CheckGridToggle) != 0)
            return 1;
        if ((message->modifiers & YModifierLeft) != 0)
            SetValue(cell, !ctrl);
        else if ((message->modifiers & YModifierRight) != 0)
            SetValue(cell, false);
        return 1;
    default:
        return YControlContainer::ProcessMessage(message);
    }
}

int32_t YCheckGrid::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YVector2DT<int> cell;
    // The point is passed on unchanged, so it must already be in control coordinates.
    if (HitTest(point, cell))
        return int32_t(YStdCursor::Link);
    return YControlContainer::GetCursor(point, custom);
}

void YCheckGrid::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The base class writes first, so that the grid's own name and description set below are the
    // ones that remain.
    YControlContainer::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Check grid")));
    item.SetAttribute(YString("control"),
                      YTranslate(YString("Check grid controls a grid of on/off values.")));
    auto line = [&](const char* text)
    { item.AddSubItem(YString("controlitem"))->SetText(YTranslate(YString(text))); };
    if ((gridFlags & CheckGridToggle) != 0)
        line("<control>Left mouse button</control> toggles value of an item.");
    else
    {
        line("<control>Left mouse button</control> click and drag turns the items on.");
        line("<control>Right mouse button</control> click and drag turns the items off. You can also use the "
             "<control>left mouse button while holding ctrl key</control>.");
    }
}
