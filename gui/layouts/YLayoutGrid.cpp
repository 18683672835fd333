// YLayoutGrid: cells, spans, the size pass and the arrange pass of the grid.
#include "gui/layouts/YLayoutGrid.h"

#include "gui/controls/YControl.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
int32_t Span(int16_t span)
{
    return std::max<int32_t>(1, span);
}
int32_t RatioX(const YControl* c)
{
    return std::max(0, c->LayoutRatio.x);
}
} // namespace

YLayoutGrid::YLayoutGrid(YControl* owner, int32_t columns, int32_t rows)
    : YLayout(owner)
{
    SetColumns(columns);
    SetRows(rows);
}

void YLayoutGrid::SetColumns(int32_t columns)
{
    columns = std::clamp(columns, 1, kMaxColumns);
    // The controls of the dropped columns leave the layout. Detaching may remove a row that empties, so
    // the rows are walked by value of what each cell held.
    for (int32_t c = columns; c < m_columns; ++c)
        for (size_t r = 0; r < m_rows.size(); ++r)
            if (YControl* control = m_rows[r].cells[c])
            {
                m_rows[r].cells[c] = nullptr;
                YLayout::DetachControl(control);
            }
    m_columns = columns;
}

void YLayoutGrid::SetRows(int32_t rows)
{
    rows = std::max(rows, 0);
    while (int32_t(m_rows.size()) < rows)
        m_rows.emplace_back();
    // Removed rows take their cells along; their controls stay in the layout without a cell.
    if (int32_t(m_rows.size()) > rows)
        m_rows.resize(size_t(rows));
}

void YLayoutGrid::SetCell(int32_t column, int32_t row, YControl* control)
{
    if (column < 0 || column >= m_columns || row < 0)
        return;
    SetRows(std::max(row + 1, int32_t(m_rows.size())));
    if (YControl* previous = m_rows[size_t(row)].cells[column])
    {
        // The previous occupant leaves the layout; its row stays even when it empties.
        m_rows[size_t(row)].cells[column] = nullptr;
        YLayout::DetachControl(previous);
    }
    if (control == nullptr)
        return;
    m_rows[size_t(row)].cells[column] = control;
    AppendControl(control);
    control->SetSpans(1, 1);
}

void YLayoutGrid::NextCell()
{
    // Past the last row the skip starts a row of its own: its first cell is the one skipped.
    if (currentRow >= int32_t(m_rows.size()))
    {
        m_rows.emplace_back();
        currentRow = int32_t(m_rows.size()) - 1;
        currentColumn = 1;
    }
    else
        ++currentColumn;
    if (currentColumn >= m_columns)
    {
        currentColumn = 0;
        ++currentRow;
    }
}

void YLayoutGrid::AddRow()
{
    m_rows.emplace_back();
    currentRow = int32_t(m_rows.size()) - 1;
    currentColumn = 0;
}

int YLayoutGrid::AddControl(YControl* control)
{
    // The row is made when its first control comes; cells skipped before it (NextCell) stay empty.
    if (currentRow >= int32_t(m_rows.size()))
        SetRows(currentRow + 1);
    SetCell(currentColumn, currentRow, control);
    NextCell();
    return int(m_controls.size()) - 1;
}

void YLayoutGrid::DetachControl(YControl* control)
{
    YLayout::DetachControl(control);
    for (size_t r = 0; r < m_rows.size(); ++r)
    {
        Row& row = m_rows[r];
        for (int c = 0; c < m_columns; ++c)
            if (row.cells[c] == control)
            {
                row.cells[c] = nullptr;
                if (std::all_of(row.cells, row.cells + m_columns, [](YControl* x) { return x == nullptr; }))
                {
                    m_rows.erase(m_rows.begin() + std::ptrdiff_t(r));
                    --currentRow;
                }
                return;
            }
    }
}

void YLayoutGrid::SetSpan(YControl* control, int span, bool advance)
{
    span = std::max(1, span);
    control->SetSpans(int16_t(span), control->GetVSpan());
    if (advance)
        for (int i = 1; i < span; ++i)
            NextCell();
}

void YLayoutGrid::LoadXml(YXmlItem& item)
{
    YLayout::LoadXml(item);
    if (item.HasAttribute(YString("columns")))
        SetColumns(int32_t(item.GetAttribute().ToInteger()));
    if (item.HasAttribute(YString("rows")))
        SetRows(int32_t(item.GetAttribute().ToInteger()));
    if (item.HasAttribute(YString("verticalfill")))
        verticalFill = item.GetAttribute().ToInteger() != 0;
    if (item.HasAttribute(YString("columnspancount")))
        columnGroup = int32_t(item.GetAttribute().ToInteger());
}

void YLayoutGrid::LoadControlXml(YControl* control, YXmlItem& item)
{
    if (item.HasAttribute(YString("hspan")))
        SetSpan(control, int(item.GetAttribute().ToInteger()), true);
    if (item.HasAttribute(YString("vspan")))
        control->SetSpans(control->GetHSpan(),
                          int16_t(std::max<int64_t>(1, item.GetAttribute().ToInteger())));
}

void YLayoutGrid::SizePlasticRows(const int32_t* widths)
{
    for (Row& row : m_rows)
        if (row.plasticOnly)
        {
            row.height = 0;
            for (int c = 0; c < m_columns; ++c)
                if (YControl* x = row.cells[c]; x != nullptr && x->Flags.Get(Visible) &&
                                                x->Flags.Get(Plastic) && Span(x->GetVSpan()) <= 1)
                    row.height = std::max(row.height, YControl::GetPlasticSize(x, 0, widths[c]));
        }
}

void YLayoutGrid::GroupColumns(int32_t* widths, int32_t* ratios) const
{
    const int32_t k = columnGroup;
    if (k <= 0 || k >= m_columns)
        return;
    for (int32_t j = 0; j < k; ++j)
    {
        bool withRatio = false, withoutRatio = false;
        int32_t widest = 0;
        for (int32_t c = j; c < m_columns; c += k)
        {
            (ratios[c] > 0 ? withRatio : withoutRatio) = true;
            widest = std::max(widest, widths[c]);
        }
        if (withRatio && withoutRatio)
            for (int32_t c = j; c < m_columns; c += k)
                if (ratios[c] > 0)
                    ratios[c] = 0, widths[c] = widest;
    }
}

YRectT<int> YLayoutGrid::Arrange(YControl*, YRectT<int> r)
{
    const int32_t s = GetSpace();
    const int32_t gs = GetGridSpace();
    for (Row& row : m_rows)
    {
        row.plasticOnly = true;
        row.height = 0;
        row.ratio = 0;
        for (int c = 0; c < m_columns; ++c)
        {
            YControl* x = row.cells[c];
            if (x == nullptr || !x->Flags.Get(Visible) || Span(x->GetVSpan()) > 1)
                continue;
            row.height = std::max(row.height, x->GetEffectiveSize().y + 2 * x->LayoutBorder.y);
            row.ratio = std::max(row.ratio, std::max(0, x->LayoutRatio.y));
            if (!x->Flags.Get(Plastic))
                row.plasticOnly = false;
        }
    }
    if (verticalFill && !m_rows.empty())
    {
        int64_t a = r.bottom - r.top + 1, ratioSum = 0;
        int32_t n = 0;
        for (const Row& row : m_rows)
            if (row.ratio != 0)
                ratioSum += row.ratio, ++n;
            else if (row.height > 0)
                a -= row.height, ++n;
        a -= int64_t(n - 1) * s;
        for (Row& row : m_rows)
            if (row.ratio != 0 && ratioSum > 0)
            {
                row.height = int32_t(int64_t(row.ratio) * a / ratioSum);
                a -= row.height;
                ratioSum -= row.ratio;
            }
    }
    int32_t widths[kMaxColumns] = {};
    int32_t ratios[kMaxColumns] = {};
    for (int c = 0; c < m_columns; ++c)
    {
        bool spanning = false;
        for (const Row& row : m_rows)
        {
            YControl* x = row.cells[c];
            if (row.plasticOnly || x == nullptr)
                continue;
            if (std::min(Span(x->GetHSpan()), m_columns - c) > 1)
                spanning = true;
            else if (x->Flags.Get(Plastic))
                widths[c] = std::max(widths[c], YControl::GetPlasticSize(x, 1, row.height));
            else if (RatioX(x) != 0)
                ratios[c] = std::max(ratios[c], RatioX(x));
            else
                widths[c] = std::max(widths[c], x->GetEffectiveSize().x + 2 * x->LayoutBorder.x);
        }
        if (widths[c] == 0 && ratios[c] == 0 && (spanning || (c > 0 && widths[c - 1] > 0)))
            ratios[c] = 100;
    }
    for (int c = 0; c < m_columns; ++c)
        for (const Row& row : m_rows)
        {
            YControl* x = row.cells[c];
            if (x == nullptr || RatioX(x) != 0)
                continue;
            const int32_t k = std::min(Span(x->GetHSpan()), m_columns - c);
            if (k < 2)
                continue;
            const int32_t need = x->Flags.Get(Plastic) ? YControl::GetPlasticSize(x, 1, row.height)
                                                       : x->GetEffectiveSize().x + 2 * x->LayoutBorder.x;
            int32_t sum = 0, withRatio = -1;
            for (int32_t i = c; i < c + k; ++i)
            {
                sum += widths[i];
                if (ratios[i] != 0)
                {
                    withRatio = i;
                    break;
                }
            }
            if (withRatio < 0)
            {
                const int32_t excess = need - sum;
                if (excess > 0)
                {
                    for (int32_t i = c + 1; i < c + k; ++i)
                        widths[i] += excess / k;
                    widths[c] += excess - (k - 1) * (excess / k);
                }
            }
            else if (need > sum)
            {
                int32_t fixedWidth = 0, ratioSum = 0;
                for (int32_t i = c; i < c + k; ++i)
                    (ratios[i] == 0 ? fixedWidth : ratioSum) += ratios[i] == 0 ? widths[i] : ratios[i];
                const int32_t rest = need - fixedWidth;
                for (int32_t i = c; i < c + k; ++i)
                    if (ratios[i] != 0 && ratioSum > 0)
                        widths[i] = std::max(widths[i], int32_t(int64_t(ratios[i]) * rest / ratioSum));
            }
        }
    GroupColumns(widths, ratios);
    int64_t available = int64_t(r.right - r.left + 1) - int64_t(m_columns - 1) * gs;
    int64_t ratioSum = 0;
    for (int c = 0; c < m_columns; ++c)
        if (ratios[c] == 0)
            available -= widths[c];
        else
            ratioSum += ratios[c];
    for (int c = 0; c < m_columns; ++c)
        if (ratios[c] > 0 && ratioSum > 0)
        {
            widths[c] = std::max(widths[c], int32_t(int64_t(ratios[c]) * available / ratioSum));
            available -= widths[c];
            ratioSum -= ratios[c];
        }
    SizePlasticRows(widths);
    int32_t y = r.top;
    const int32_t rows = int32_t(m_rows.size());
    for (int32_t ri = 0; ri < rows; ++ri)
    {
        const Row& row = m_rows[size_t(ri)];
        if (row.height <= 0)
            continue;
        int32_t x = r.left;
        for (int c = 0; c < m_columns; ++c)
        {
            if (YControl* control = row.cells[c])
            {
                const int32_t hs = std::min(Span(control->GetHSpan()), m_columns - c);
                const int32_t vs = std::min(Span(control->GetVSpan()), rows - ri);
                int32_t w = (hs - 1) * gs, h = (vs - 1) * s;
                for (int32_t i = c; i < c + hs; ++i)
                    w += widths[i];
                for (int32_t i = ri; i < ri + vs; ++i)
                    h += m_rows[size_t(i)].height;
                YControl::PlaceInRect(control, {x, y, x + w - 1, y + h - 1});
            }
            x += widths[c] + gs;
        }
        y += row.height + s;
    }
    return {r.left, y, r.right, r.bottom};
}

void YLayoutGrid::ComputeSize(YControl*, YLayoutSizes& z, const SizeComputer& computer)
{
    const int32_t s = GetSpace();
    const int32_t gs = GetGridSpace();
    for (Row& row : m_rows)
    {
        row.plasticOnly = true;
        row.height = 0;
        for (int c = 0; c < m_columns; ++c)
        {
            YControl* x = row.cells[c];
            if (x == nullptr || !x->Flags.Get(Visible) || Span(x->GetVSpan()) > 1)
                continue;
            row.height = std::max(row.height, computer.GetHeight(x));
            if (!x->Flags.Get(Plastic))
                row.plasticOnly = false;
        }
    }
    int32_t widths[kMaxColumns] = {};
    int32_t ratios[kMaxColumns] = {};
    bool counted = false;
    for (int c = 0; c < m_columns; ++c)
        for (const Row& row : m_rows)
        {
            YControl* x = row.cells[c];
            if (row.plasticOnly || x == nullptr || !x->Flags.Get(Visible))
                continue;
            counted = true;
            if (std::min(Span(x->GetHSpan()), m_columns - c) > 1)
                continue;
            if (x->Flags.Get(Plastic))
                widths[c] = std::max(widths[c], YControl::GetPlasticSize(x, 1, row.height));
            else
            {
                widths[c] = std::max(widths[c], computer.GetWidth(x));
                ratios[c] = std::max(ratios[c], RatioX(x));
            }
        }
    if (!counted)
        return;
    for (int c = 0; c < m_columns; ++c)
        for (const Row& row : m_rows)
        {
            YControl* x = row.cells[c];
            if (row.plasticOnly || x == nullptr || !x->Flags.Get(Visible))
                continue;
            const int32_t k = std::min(Span(x->GetHSpan()), m_columns - c);
            if (k < 2)
                continue;
            const int32_t need = computer.GetWidth(x);
            int32_t sum = 0;
            bool withRatio = false;
            for (int32_t i = c; i < c + k && !withRatio; ++i)
                sum += widths[i], withRatio = ratios[i] > 0;
            if (!withRatio)
            {
                int64_t excess = need - sum;
                if (excess <= 0)
                    continue;
                if (sum == 0)
                {
                    widths[c] = int32_t(excess);
                    ratios[c] = std::max(ratios[c], RatioX(x));
                    continue;
                }
                int64_t remaining = sum;
                for (int32_t i = c; i < c + k && remaining > 0; ++i)
                {
                    const int64_t add = int64_t(widths[i]) * excess / remaining;
                    remaining -= widths[i];
                    widths[i] += int32_t(add);
                    excess -= add;
                }
            }
            else if (need > sum)
            {
                int32_t fixedWidth = 0, ratioSum = 0;
                for (int32_t i = c; i < c + k; ++i)
                    if (ratios[i] == 0)
                        fixedWidth += widths[i];
                    else
                        ratioSum += ratios[i];
                for (int32_t i = c; i < c + k; ++i)
                    if (ratios[i] != 0 && ratioSum > 0)
                        widths[i] =
                            std::max(widths[i], int32_t(int64_t(ratios[i]) * (need - fixedWidth) / ratioSum));
            }
        }
    int64_t ratioSum = 0, q = 0;
    for (int c = 0; c < m_columns; ++c)
        ratioSum += ratios[c];
    for (int c = 0; c < m_columns; ++c)
        if (ratios[c] > 0)
            q = std::max(q, int64_t(widths[c]) * ratioSum / ratios[c]);
    for (int c = 0; c < m_columns; ++c)
        if (ratios[c] > 0 && ratioSum > 0)
            widths[c] = int32_t(int64_t(ratios[c]) * q / ratioSum);
    SizePlasticRows(widths);
    GroupColumns(widths, ratios);
    int32_t w = (m_columns - 1) * gs, h = 0;
    for (int c = 0; c < m_columns; ++c)
        w += widths[c];
    for (const Row& row : m_rows)
        if (row.height > 0)
            h += row.height + s;
    h = std::max(0, h - s) + s;
    z.consumedY += h;
    z.restY -= h;
    z.gapLeft = z.gapRight = 0;
    z.gapTop = std::min(std::max(-z.restY, 0), s);
    z.restY = std::max(z.restY, 0);
    z.restX = std::max(z.restX, w);
}

uint8_t YLayoutGrid::GetStretchFlags()
{
    uint8_t flags = 0;
    for (const Row& row : m_rows)
        for (int c = 0; c < m_columns; ++c)
            if (YControl* x = row.cells[c]; x != nullptr && x->Flags.Get(Visible))
            {
                const int32_t own = x->GetStretchFlags();
                if (x->LayoutRatio.x > 0)
                    flags |= uint8_t(own & 1);
                if (verticalFill && x->LayoutRatio.y > 0)
                    flags |= uint8_t(own & 2);
            }
    return flags;
}
