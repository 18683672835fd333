// YSTMLTableRow and YSTMLTableCell: cell widths, row heights and painting of styled-text tables.
#include "graphics/stml/YSTMLTable.h"

#include "graphics/YPlacementNames.h"
#include "graphics/drawing/YDrawer.h"

#include <algorithm>

// --- YSTMLTableCell --------------------------------------------------------------------------------------

std::unique_ptr<YSTMLItem> YSTMLTableCell::Clone() const
{
    return std::make_unique<YSTMLTableCell>(*this);
}

// The inset comes off both sides here and goes back onto the height, so the container works with
// the content box only. With border 1 and padding 2 the insets are 6: a cell 100 wide gives its
// children 94, and 20 of content makes a height of 26. Paint subtracts the same insets from the
// stored height, so Layout has to run before Paint and with the same border and padding.
int32_t YSTMLTableCell::Layout(YSTMLPaintContext& context, int32_t cellWidth, int32_t available)
{
    const int64_t insets = 2 * int64_t(GetInset());
    YSTMLContainer::Layout(context, YSTMLSaturate(cellWidth - insets), YSTMLSaturate(available - insets));
    height = YSTMLSaturate(height + insets);
    return height;
}

// Unlike Layout, this leaves the cell's own height field alone and reports through the result and
// usedWidth, both with the insets added.
int32_t YSTMLTableCell::MeasureHeight(YSTMLPaintContext& context, int32_t cellWidth, int32_t& usedWidth)
{
    const int64_t insets = 2 * int64_t(GetInset());
    const int32_t measured =
        YSTMLContainer::MeasureHeight(context, YSTMLSaturate(cellWidth - insets), usedWidth);
    usedWidth = YSTMLSaturate(usedWidth + insets);
    return YSTMLSaturate(measured + insets);
}

int32_t YSTMLTableCell::GetMinimalWidth(YSTMLPaintContext& context)
{
    int32_t minimal = YSTMLContainer::GetMinimalWidth(context);
    // A percentage depends on the row's width, which is not known here, so it sets no lower bound.
    // A given width is a content width, which is why the insets are added after the comparison.
    if (widthSpec.kind != YSTMLSize::Percent)
        minimal = std::max(minimal, widthSpec.Resolve(context, false));
    return YSTMLSaturate(minimal + 2 * int64_t(GetInset()));
}

int32_t YSTMLTableCell::GetMinimalHeight(YSTMLPaintContext& context)
{
    return YSTMLSaturate(YSTMLContainer::GetMinimalHeight(context) + 2 * int64_t(GetInset()));
}

void YSTMLTableCell::Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    const bool contentInverted = PaintBackground(context, rect, inverted, border, borderAlpha);
    // Rectangle edges are inclusive: 0 to 49 is 50 pixels, and an inset of 2 leaves 2 to 47.
    const int64_t inset = GetInset();
    YRectT<int> inner{YSTMLSaturate(rect.left + inset), YSTMLSaturate(rect.top + inset),
                      YSTMLSaturate(rect.right - inset), YSTMLSaturate(rect.bottom - inset)};
    // The height of the content alone, as the last Layout left it; the vertical alignment below
    // depends on it.
    const int64_t block = int64_t(height) - 2 * inset;
    if (verticalAlignment == int32_t(YVerticalObjectLayout::Bottom))
    {
        // With inner edges 2 to 47 and a block of 20 the top becomes 28, so the block fills 28 to
        // 47. Content taller than the cell keeps the inner top and runs over at the bottom instead
        // of the top.
        inner.top = YSTMLSaturate(std::max<int64_t>(inner.top, inner.bottom + 1 - block));
    }
    else if (verticalAlignment == int32_t(YVerticalObjectLayout::Center))
    {
        // In a cell from 0 to 49 a block of 20 gives (0 + 49 + 2 - 20) / 2 = 15 and so covers 15
        // to 34. The inset cancels out because it is equal on both sides.
        const int64_t top = (int64_t(rect.top) + rect.bottom + 2 - block) / 2;
        // When the block does not fit with room to spare, the inner rectangle stays whole and the
        // content starts at its top.
        if (top > inner.top)
        {
            inner.top = YSTMLSaturate(top);
            inner.bottom = YSTMLSaturate(top + block - 1);
        }
    }
    PaintChildren(context, inner, contentInverted);
}

void YSTMLTableCell::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& value)
                          {
                              // Names are compared without regard to case, and an attribute that
                              // is absent leaves its field as it was. The border alpha is read as
                              // hexadecimal, so "80" means 128, while the other numbers are
                              // decimal.
                              if (name.EqualsNoCase("width"))
                                  widthSpec = YSTMLSize::FromText(value);
                              else if (name.EqualsNoCase("valign"))
                                  verticalAlignment = int32_t(YEnumFromName<YVerticalObjectLayout>(value));
                              else if (name.EqualsNoCase("padding"))
                                  padding = int16_t(value.ToInteger());
                              else if (name.EqualsNoCase("border"))
                                  border = int16_t(value.ToInteger());
                              else if (name.EqualsNoCase("autosize"))
                                  autosize = uint8_t(value.ToInteger()) != 0;
                              else if (name.EqualsNoCase("borderalpha"))
                                  borderAlpha = uint8_t(value.ToInteger(16));
                          });
    ReadBackgroundAttributes(attributes);
}

// --- YSTMLTableRow ---------------------------------------------------------------------------------------

YSTMLTableRow::YSTMLTableRow(const YSTMLTableRow& other)
    : YSTMLItem(other)
    , cells(other.cells)
    , heightSpec(other.heightSpec)
    , padding(other.padding)
    , borderAlpha(other.borderAlpha)
    , border(other.border)
    , cellSpaces(other.cellSpaces)
{
}

std::unique_ptr<YSTMLItem> YSTMLTableRow::Clone() const
{
    return std::make_unique<YSTMLTableRow>(*this);
}

int64_t YSTMLTableRow::GetFrameWidth() const
{
    // The spaces lie between cells only, so three cells with a spacing of 4 take 8 pixels. The
    // check for an empty row keeps the count less one from turning into a negative width.
    const int64_t spaces = cells.IsEmpty() ? 0 : int64_t(cellSpaces) * (cells.GetCount() - 1);
    return 2 * int64_t(GetInset()) + spaces;
}

// Has lasting effects on the cells: besides the widths it replaces a percentage of 0 by the
// computed share. On a later call such a cell counts as one with a given percentage, so the
// division is not made anew.
int64_t YSTMLTableRow::ComputeFixedWidths(YSTMLPaintContext& context)
{
    int64_t sum = 0;
    int64_t percentTotal = 0;
    int sharing = 0;
    for (YSTMLTableCell* cell : cells)
    {
        const int64_t insets = 2 * int64_t(cell->GetInset());
        if (cell->autosize)
        {
            int32_t used = 0;
            // Measured with practically unlimited width, so that the content reports what it needs
            // without being wrapped to the row.
            cell->MeasureHeight(context, 2147483647, used);
            // The used width holds the insets once already; they count twice.
            cell->width = YSTMLSaturate(used + insets);
            sum += cell->width;
        }
        else if (cell->widthSpec.kind == YSTMLSize::Percent)
        {
            // A percentage of 0 stands for "no width given" and is counted here, to be filled in
            // once the sum of the given percentages is known.
            if (cell->widthSpec.value != 0)
                percentTotal += cell->widthSpec.value;
            else
                ++sharing;
        }
        else
        {
            // The given width describes the content: 50 with an inset of 2 makes a cell of 54.
            cell->width = YSTMLSaturate(cell->widthSpec.Resolve(context, false) + insets);
            sum += cell->width;
        }
    }
    // The cells without a width share what the percentages leave; the share is written into them.
    int64_t left = 100 - percentTotal;
    int cellsLeft = sharing;
    for (YSTMLTableCell* cell : cells)
        if (!cell->autosize && cell->widthSpec.kind == YSTMLSize::Percent && cell->widthSpec.value == 0 &&
            cellsLeft > 0)
        {
            // Dividing by the cells still waiting passes the rounding rest on to the later ones:
            // 100 percent over three cells gives 33, 33 and 34, with nothing lost.
            const int64_t share = left / cellsLeft;
            cell->widthSpec.value = YSTMLSaturate(share);
            left -= share;
            --cellsLeft;
        }
    return sum;
}

void YSTMLTableRow::ComputeCellWidths(YSTMLPaintContext& context, int64_t available)
{
    // Has to come first: it yields the pixels to subtract and also fills in the percentages that
    // the loop below resolves.
    const int64_t fixed = ComputeFixedWidths(context);
    const int32_t space = YSTMLSaturate(available - fixed);
    for (YSTMLTableCell* cell : cells)
        if (cell->IsSharing())
            cell->width = cell->widthSpec.ResolveWithin(context, space, false);
}

// Cell widths are settled before the cells are laid out, since a cell's height depends on its
// width. The tallest cell then decides the row's natural height.
int32_t YSTMLTableRow::Layout(YSTMLPaintContext& context, int32_t rowWidth, int32_t available)
{
    const int64_t inset = GetInset();
    ComputeCellWidths(context, int64_t(rowWidth) - GetFrameWidth());
    int32_t tallest = 0;
    for (YSTMLTableCell* cell : cells)
        tallest = std::max(tallest, cell->Layout(context, cell->width, YSTMLSaturate(available - 2 * inset)));
    int32_t rowHeight = YSTMLSaturate(tallest + 2 * inset);
    // The height setting is applied last because it is given the natural height to work from.
    if (heightSpec.IsGiven())
        rowHeight = heightSpec.Fit(context, rowHeight, available, true);
    height = rowHeight;
    return height;
}

int32_t YSTMLTableRow::MeasureHeight(YSTMLPaintContext& context, int32_t rowWidth, int32_t& usedWidth)
{
    // A fixed height answers at once without measuring the cells, and the used width is then the
    // minimal one. Zero pixels counts as no height, and a percentage is also left to the measuring
    // below.
    if (heightSpec.kind == YSTMLSize::Metric ||
        (heightSpec.kind == YSTMLSize::Pixels && heightSpec.value != 0))
    {
        usedWidth = GetMinimalWidth(context);
        return heightSpec.Resolve(context, true);
    }
    const int64_t frame = GetFrameWidth();
    int64_t used = frame;
    ComputeCellWidths(context, int64_t(rowWidth) - frame);
    int32_t tallest = 0;
    int64_t largestNeed = 0;
    for (YSTMLTableCell* cell : cells)
    {
        int32_t cellUsed = 0;
        tallest = std::max(tallest, cell->MeasureHeight(context, cell->width, cellUsed));
        if (!cell->IsSharing())
        {
            used += cell->width;
        }
        else if (cell->widthSpec.value > 0)
        {
            // The row width at which this cell gets what it used.
            const int64_t p = cell->widthSpec.value;
            // Rounds up, so the percentage of the result covers the need: 50 pixels at 30 percent
            // give (30 + 5000 - 1) / 30 = 167, while 166 would yield only 49.8. The largest need
            // is kept instead of a sum because all percentages refer to the same space.
            largestNeed = std::max(largestNeed, (p + int64_t(cellUsed) * 100 - 1) / p);
        }
    }
    // Frame and fixed cells are already in the sum; the space for the percentage cells comes on
    // top.
    usedWidth = YSTMLSaturate(used + largestNeed);
    return YSTMLSaturate(tallest + 2 * int64_t(GetInset()));
}

// Follows the arithmetic of MeasureHeight, with the minimal widths of the sharing cells in place
// of their used widths. Fixed and autosized cells enter with their full computed width.
int32_t YSTMLTableRow::GetMinimalWidth(YSTMLPaintContext& context)
{
    const int64_t fixed = ComputeFixedWidths(context);
    int64_t largestNeed = 0;
    for (YSTMLTableCell* cell : cells)
        if (cell->IsSharing() && cell->widthSpec.value > 0)
        {
            // The condition above keeps 0 out of this division; a share can be 0 when the given
            // percentages already reach 100.
            const int64_t p = cell->widthSpec.value;
            largestNeed = std::max(largestNeed, (p + int64_t(cell->GetMinimalWidth(context)) * 100 - 1) / p);
        }
    return YSTMLSaturate(fixed + largestNeed + GetFrameWidth());
}

// A fixed height takes precedence over the cells here too, even if their content needs more.
int32_t YSTMLTableRow::GetMinimalHeight(YSTMLPaintContext& context)
{
    if (heightSpec.kind == YSTMLSize::Metric)
        return context.drawer->GetMetric(heightSpec.metric);
    if (heightSpec.kind == YSTMLSize::Pixels && heightSpec.value != 0)
        return context.drawer->ScaleY(heightSpec.value);
    int32_t tallest = 0;
    for (YSTMLTableCell* cell : cells)
        tallest = std::max(tallest, cell->GetMinimalHeight(context));
    return YSTMLSaturate(tallest + 2 * int64_t(GetInset()));
}

void YSTMLTableRow::Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted)
{
    const bool contentInverted = PaintBackground(context, rect, inverted, border, borderAlpha);
    const int64_t inset = GetInset();
    // The widths are worked out again from the rectangle actually painted, since measuring with
    // another row width overwrites them. The 1 is added because the right edge is inclusive.
    ComputeCellWidths(context, int64_t(rect.right) - rect.left + 1 - GetFrameWidth());
    int64_t x = rect.left + inset;
    for (YSTMLTableCell* cell : cells)
    {
        // Each cell gets the full inner height of the row, whatever its own height, which gives
        // its vertical alignment room to work and lets backgrounds line up.
        cell->Paint(context,
                    YRectT<int>{YSTMLSaturate(x), YSTMLSaturate(rect.top + inset),
                                YSTMLSaturate(x + cell->width - 1), YSTMLSaturate(rect.bottom - inset)},
                    contentInverted);
        // Spacing follows each cell, but the one after the last has no effect on painting.
        x += int64_t(cell->width) + cellSpaces;
    }
}

// One wrapping cell is enough to make the row count as wrapping.
bool YSTMLTableRow::WrapsText() const
{
    for (const YSTMLTableCell* cell : cells)
        if (cell->WrapsText())
            return true;
    return false;
}

void YSTMLTableRow::ReadAttributes(const YMLParser::AttributeList& attributes)
{
    YForEachSTMLAttribute(attributes,
                          [&](const YString& name, const YString& value)
                          {
                              if (name.EqualsNoCase("height"))
                                  heightSpec = YSTMLSize::FromText(value);
                              else if (name.EqualsNoCase("padding"))
                                  padding = int16_t(value.ToInteger());
                              else if (name.EqualsNoCase("border"))
                                  border = int16_t(value.ToInteger());
                              else if (name.EqualsNoCase("cellspaces"))
                                  cellSpaces = int16_t(value.ToInteger());
                              else if (name.EqualsNoCase("borderalpha"))
                                  borderAlpha = uint8_t(value.ToInteger(16));
                          });
    ReadBackgroundAttributes(attributes);
}
