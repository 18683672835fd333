// YSplitter: the cell grid, the distribution of the tracks, placement, bars, dragging and stored sizes.
#include "gui/widgets/YSplitter.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
int32_t Metric(const YControl* control, YStdMetric metric)
{
    YStyle* style = control->GetEffectiveStyle();
    return style != nullptr ? style->GetMetric(int32_t(metric)) : 0;
}

YString TrackName(const char* prefix, size_t index)
{
    return YString(prefix) + YString::FromInteger(int64_t(index));
}
} // namespace

YSplitter::YSplitter(YControl* parent, const YString& id, bool withBackground)
    : YPanel(parent, id, withBackground)
{
    if (!withBackground)
        ControlType = int32_t(YControlType::NoBackground);
    Flags.Set(PressFeedback);
    Flags.Set(HelpGroup);
    Flags.Clear(FreeChildrenSize);
    SetStandardSize();
}

bool YSplitter::IsInside(YVector2DT<int> cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_columnCount && cell.y < m_rowCount;
}

void YSplitter::SetGridSize(YVector2DT<int> size)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int32_t columns = std::max(0, size.x);
    const int32_t rows = std::max(0, size.y);
    std::vector<Cell> cells(size_t(columns) * size_t(rows));
    for (int32_t y = 0; y < std::min(rows, m_rowCount); ++y)
        for (int32_t x = 0; x < std::min(columns, m_columnCount); ++x)
            cells[size_t(y) * size_t(columns) + x] = m_cells[size_t(y) * size_t(m_columnCount) + x];
    m_cells = std::move(cells);
    m_columnCount = columns;
    m_rowCount = rows;
    m_columns.resize(size_t(columns));
    m_rows.resize(size_t(rows));
    if (Window != nullptr && Window->Flags.Get(LayoutDone))
        RecomputeLayout();
}

void YSplitter::SetControl(YVector2DT<int> cell, YControl* control)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsInside(cell))
        return;
    CellAt(cell).control = control;
    if (control != nullptr)
    {
        m_columns[size_t(cell.x)].size = control->LayoutRatio.x;
        m_rows[size_t(cell.y)].size = control->LayoutRatio.y;
    }
}

YControl* YSplitter::GetControl(YVector2DT<int> cell) const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return IsInside(cell) ? m_cells[size_t(cell.y) * size_t(m_columnCount) + cell.x].control : nullptr;
}

bool YSplitter::SetCellOpen(YVector2DT<int> cell, bool open)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!IsInside(cell))
        return false;
    const bool changed = CellAt(cell).open != open;
    CellAt(cell).open = open;
    RecomputeStretchable();
    return changed;
}

void YSplitter::RecomputeStretchable()
{
    for (Track& row : m_rows)
        row.stretchable = false;
    for (Track& column : m_columns)
        column.stretchable = false;
    for (int32_t y = 0; y < m_rowCount; ++y)
        for (int32_t x = 0; x < m_columnCount; ++x)
            if (CellAt({x, y}).open)
                m_rows[size_t(y)].stretchable = m_columns[size_t(x)].stretchable = true;
}

void YSplitter::ApplyControlSize(YControl* control)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (control == nullptr)
        return;
    for (int32_t y = 0; y < m_rowCount; ++y)
        for (int32_t x = 0; x < m_columnCount; ++x)
            if (CellAt({x, y}).control == control)
            {
                m_columns[size_t(x)].size = 2 * control->LayoutBorder.x + control->MinimalSize.x;
                m_rows[size_t(y)].size = 2 * control->LayoutBorder.y + control->MinimalSize.y;
                return;
            }
}

void YSplitter::Distribute(std::vector<Track>& tracks, int32_t total)
{
    if (total < 1 || tracks.empty())
        return;
    int64_t fixed = 0;
    double weights = 0;
    for (Track& t : tracks)
    {
        t.size = std::max(t.size, double(t.minimum));
        if (!t.stretchable)
        {
            t.size = t.minimum;
            fixed += t.minimum > 0 ? t.minimum : 1;
        }
        else
            weights += std::max(1.0, t.size);
    }
    const double free = double(std::max<int64_t>(total - fixed, 0));
    if (weights < 1)
    {
        int32_t remaining = total;
        int32_t left = int32_t(tracks.size());
        for (Track& t : tracks)
        {
            const int32_t share = remaining / left--;
            t.size = share;
            remaining -= share;
        }
    }
    else if (weights != free)
        for (Track& t : tracks)
            if (t.stretchable)
                t.size = std::max(1.0, std::min(free, t.size * free / weights));
    // Give tracks below their minimum what the others have above theirs, when that is enough.
    int64_t deficit = 0;
    int64_t surplus = 0;
    for (const Track& t : tracks)
    {
        const int64_t d = int64_t(std::trunc(t.size - t.minimum));
        (d < 0 ? deficit : surplus) += d < 0 ? -d : d;
    }
    if (deficit < 1 || deficit > surplus)
        return;
    for (Track& t : tracks)
    {
        const int64_t d = int64_t(std::trunc(t.size - t.minimum));
        if (d < 0)
            t.size = t.minimum;
        else if (t.stretchable)
        {
            const int64_t take = std::min(deficit, d);
            t.size -= double(take);
            deficit -= take;
        }
    }
}

int32_t YSplitter::GetColumnBarThickness() const
{
    return Metric(this, YStdMetric::VSplitterSize) + 2 * m_barMargin;
}

int32_t YSplitter::GetRowBarThickness() const
{
    return Metric(this, YStdMetric::HSplitterSize) + 2 * m_barMargin;
}

void YSplitter::ComputeMinimums()
{
    for (Cell& cell : m_cells)
    {
        if (cell.control != nullptr)
        {
            cell.minWidth = 2 * cell.control->LayoutBorder.x + cell.control->MinimalSize.x;
            cell.minHeight = 2 * cell.control->LayoutBorder.y + cell.control->MinimalSize.y;
        }
        else
            cell.minWidth = cell.minHeight = 1;
    }
    for (int32_t y = 0; y < m_rowCount; ++y)
    {
        int32_t largest = 0;
        for (int32_t x = 0; x < m_columnCount; ++x)
            largest = std::max(largest, CellAt({x, y}).minHeight);
        m_rows[size_t(y)].minimum = m_columnCount > 0 ? largest + 1 : 1;
    }
    for (int32_t x = 0; x < m_columnCount; ++x)
    {
        int32_t largest = 0;
        for (int32_t y = 0; y < m_rowCount; ++y)
            largest = std::max(largest, CellAt({x, y}).minWidth);
        m_columns[size_t(x)].minimum = m_rowCount > 0 ? largest + 1 : 1;
    }
}

void YSplitter::LoadXml(YXmlItem& item)
{
    const size_t before = Children.size();
    YPanel::LoadXml(item);
    if (item.HasAttribute(YString("background")))
        ControlType = int32_t(item.GetAttribute().ToInteger() != 0 ? YControlType::Control
                                                                   : YControlType::NoBackground);
    const int32_t columns =
        item.HasAttribute(YString("columns")) ? int32_t(item.GetAttribute().ToInteger()) : 1;
    const int32_t rows = item.HasAttribute(YString("rows")) ? int32_t(item.GetAttribute().ToInteger()) : 1;
    SetGridSize({columns, rows});
    const size_t cells = size_t(m_columnCount) * size_t(m_rowCount);
    for (size_t k = 0; before + k < Children.size() && k < cells; ++k)
        SetControl({int32_t(k % size_t(m_columnCount)), int32_t(k / size_t(m_columnCount))},
                   Children[before + k]);
}

YVector2DT<int> YSplitter::GetContentSize()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    ComputeMinimums();
    int64_t width = int64_t(std::max(0, m_columnCount - 1)) * GetColumnBarThickness();
    int64_t height = int64_t(std::max(0, m_rowCount - 1)) * GetRowBarThickness();
    for (const Track& t : m_columns)
        width += t.minimum;
    for (const Track& t : m_rows)
        height += t.minimum;
    return {int32_t(std::min<int64_t>(width, 0x7fffffff)), int32_t(std::min<int64_t>(height, 0x7fffffff))};
}

int32_t YSplitter::GetStretchFlags()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    int32_t flags = 0;
    for (const Cell& cell : m_cells)
        if (cell.control != nullptr && cell.control->Flags.Get(Visible))
        {
            if (cell.control->LayoutRatio.x > 0)
                flags |= 1;
            if (cell.control->LayoutRatio.y > 0)
                flags |= 2;
        }
    return flags;
}

void YSplitter::Initialize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YPanel::Initialize();
    ComputeMinimums();
    const int32_t columnBar = GetColumnBarThickness();
    const int32_t rowBar = GetRowBarThickness();
    const YRectT<int> client = ClientRect;
    Distribute(m_columns, client.right - client.left + 1 - std::max(0, m_columnCount - 1) * columnBar);
    Distribute(m_rows, client.bottom - client.top + 1 - std::max(0, m_rowCount - 1) * rowBar);
    int32_t x0 = 0;
    for (int32_t x = 0; x < m_columnCount; ++x)
    {
        const int32_t x1 = int32_t(std::trunc(x0 + m_columns[size_t(x)].size - 1));
        int32_t y0 = 0;
        for (int32_t y = 0; y < m_rowCount; ++y)
        {
            const int32_t y1 = int32_t(std::trunc(y0 + m_rows[size_t(y)].size - 1));
            if (YControl* control = CellAt({x, y}).control)
                PlaceInRect(control, {client.left + x0, client.top + y0, client.left + x1, client.top + y1});
            y0 = y1 + rowBar + 1;
        }
        x0 = x1 + columnBar + 1;
    }
}

void YSplitter::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YStyle* style = GetEffectiveStyle();
    if (style == nullptr)
        return;
    const YRectT<int> client = ClientRect;
    const int32_t vSize = Metric(this, YStdMetric::VSplitterSize);
    const int32_t hSize = Metric(this, YStdMetric::HSplitterSize);
    int32_t x = client.left;
    for (int32_t i = 0; i + 1 < m_columnCount; ++i)
    {
        const int32_t start = x + int32_t(std::trunc(m_columns[size_t(i)].size)) + m_barMargin;
        style->PaintSplitterGrip(this, drawer, {start, client.top, start + vSize - 1, client.bottom}, 2,
                                 i == m_draggedColumn);
        x += int32_t(std::trunc(m_columns[size_t(i)].size)) + GetColumnBarThickness();
    }
    int32_t y = client.top;
    for (int32_t i = 0; i + 1 < m_rowCount; ++i)
    {
        const int32_t start = y + int32_t(std::trunc(m_rows[size_t(i)].size)) + m_barMargin;
        style->PaintSplitterGrip(this, drawer, {client.left, start, client.right, start + hSize - 1}, 1,
                                 i == m_draggedRow);
        y += int32_t(std::trunc(m_rows[size_t(i)].size)) + GetRowBarThickness();
    }
}

void YSplitter::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YPanel::GenerateHelp(item);
}

void YSplitter::HitTest(YVector2DT<int> point, int32_t& column, int32_t& row, bool remember)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    column = row = -1;
    const YRectT<int> client = ClientRect;
    if (point.x < client.left || point.x > client.right || point.y < client.top || point.y > client.bottom)
        return;
    auto search = [](const std::vector<Track>& tracks, int32_t start, int32_t thickness, int32_t p,
                     int32_t& found, int32_t& grab, bool keep)
    {
        for (size_t i = 0; i + 1 < tracks.size(); ++i)
        {
            const int32_t barStart = start + int32_t(std::trunc(tracks[i].size));
            const int32_t barEnd = barStart + thickness;
            if (barStart <= p && p < barEnd)
            {
                found = int32_t(i);
                if (keep)
                    grab = p - barStart;
                return;
            }
            start = barEnd;
        }
    };
    search(m_columns, client.left, GetColumnBarThickness(), point.x, column, m_grabX, remember);
    search(m_rows, client.top, GetRowBarThickness(), point.y, row, m_grabY, remember);
}

void YSplitter::DragBar(std::vector<Track>& tracks, int32_t index, int32_t position, int32_t thickness)
{
    if (index < 0 || size_t(index) + 1 >= tracks.size())
        return;
    int64_t start = 0;
    for (int32_t j = 0; j < index; ++j)
        start += int64_t(std::trunc(tracks[size_t(j)].size + thickness));
    const int64_t wanted = position - start;
    Track& a = tracks[size_t(index)];
    Track& b = tracks[size_t(index) + 1];
    const int64_t sum = int64_t(std::trunc(a.size + b.size));
    const int64_t chosen = std::max<int64_t>(a.minimum, std::min<int64_t>(sum - b.minimum, wanted));
    a.size = double(chosen);
    b.size = double(sum - chosen);
}

int32_t YSplitter::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    switch (message->type)
    {
    case Type::LeftDown:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const YRectT<int> window = GetWindowRect();
        int32_t column = -1;
        int32_t row = -1;
        HitTest({message->x - window.left, message->y - window.top}, column, row, true);
        if (column >= 0 || row >= 0)
        {
            m_draggedColumn = column;
            m_draggedRow = row;
            InvalidateRect(VisibleRect);
        }
        return 1;
    }
    case Type::MouseMove:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (!Flags.Get(LeftPressed) || (m_draggedColumn < 0 && m_draggedRow < 0))
            return 1;
        const YRectT<int> window = GetWindowRect();
        if (m_draggedColumn >= 0)
            DragBar(m_columns, m_draggedColumn, message->x - window.left - ClientRect.left - m_grabX,
                    GetColumnBarThickness());
        if (m_draggedRow >= 0)
            DragBar(m_rows, m_draggedRow, message->y - window.top - ClientRect.top - m_grabY,
                    GetRowBarThickness());
        RecomputeLayout();
        return 1;
    }
    case Type::LeftUp:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_draggedColumn = m_draggedRow = -1;
        InvalidateRect(VisibleRect);
        return 1;
    }
    default:
        return YPanel::ProcessMessage(message);
    }
}

int32_t YSplitter::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    int32_t column = m_draggedColumn;
    int32_t row = m_draggedRow;
    if (column < 0 && row < 0)
        HitTest(point, column, row, false);
    if (column >= 0 && row >= 0)
        return int32_t(YStdCursor::Size);
    if (column >= 0)
        return int32_t(YStdCursor::ArrowLR);
    if (row >= 0)
        return int32_t(YStdCursor::ArrowUD);
    return YPanel::GetCursor(point, custom);
}

bool YSplitter::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YPanel::SaveState(item);
    for (size_t i = 0; i < m_rows.size(); ++i)
        item.SetAttribute(TrackName("row", i), m_rows[i].size);
    for (size_t i = 0; i < m_columns.size(); ++i)
        item.SetAttribute(TrackName("columns", i), m_columns[i].size);
    return true;
}

void YSplitter::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YPanel::LoadState(item);
    // Stored files are untrusted: a size that is not a finite number of at least one pixel is ignored.
    auto read = [&item](std::vector<Track>& tracks, const char* prefix)
    {
        for (size_t i = 0; i < tracks.size(); ++i)
            if (item.HasAttribute(TrackName(prefix, i)))
            {
                const double size = item.GetAttribute().ToDouble();
                if (std::isfinite(size) && size >= 1)
                    tracks[i].size = size;
            }
    };
    read(m_rows, "row");
    read(m_columns, "columns");
}
