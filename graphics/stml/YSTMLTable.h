// YSTMLTableRow and YSTMLTableCell: rows of cells laid out side by side in styled text.
#pragma once

#include "graphics/stml/YSTMLItem.h"

#include <cstdint>

// A cell: a container with a width (computed by its row from its width setting), padding and border.
class YSTMLTableCell : public YSTMLContainer
{
public:
    std::unique_ptr<YSTMLItem> Clone() const override;
    // The container at the size less twice the inset (border + padding), plus twice the inset.
    int32_t Layout(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    // The widest child or the explicit width (not a percentage), plus twice the inset.
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    // The background and frame, then the children aligned vertically in the inner rectangle.
    void Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;

    // Reads "width", "valign", "padding", "border", "autosize", "borderalpha" and the background.
    void ReadAttributes(const YMLParser::AttributeList& attributes);
    int32_t GetInset() const { return int32_t(border) + padding; }
    // A percentage cell that is not autosized shares the row's width.
    bool IsSharing() const { return !autosize && widthSpec.kind == YSTMLSize::Percent; }

    int32_t width = 0;
    YSTMLSize widthSpec = YSTMLSize::FromPercent(0);
    int16_t padding = 2;
    uint8_t borderAlpha = 255;
    int16_t border = 0;
    // YVerticalObjectLayout.
    int32_t verticalAlignment = 0;
    uint8_t autosize = 0;
};

// A row of cells with the row's cell spaces between them: fixed and autosized cells take their widths,
// percentage cells share what is left (cells without a width share the percentage left over).
class YSTMLTableRow : public YSTMLItem
{
public:
    YSTMLTableRow() = default;
    // Copies the row's fields and clones every cell.
    YSTMLTableRow(const YSTMLTableRow& other);
    YSTMLTableRow& operator=(const YSTMLTableRow&) = delete;

    std::unique_ptr<YSTMLItem> Clone() const override;
    int32_t Layout(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    void Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    bool WrapsText() const override;

    // Reads "height", "padding", "border", "cellspaces", "borderalpha" and the background.
    void ReadAttributes(const YMLParser::AttributeList& attributes);
    // The widths of autosized and fixed cells (written into them) and their sum; sharing cells without a
    // value get their share of the percentage left.
    int64_t ComputeFixedWidths(YSTMLPaintContext& context);
    // Every cell's width for `available` pixels of cells.
    void ComputeCellWidths(YSTMLPaintContext& context, int64_t available);
    int32_t GetInset() const { return int32_t(border) + padding; }

    YList<YSTMLTableCell, YItemType::Owned> cells;
    YSTMLSize heightSpec;
    int16_t padding = 0;
    uint8_t borderAlpha = 255;
    int16_t border = 0;
    int16_t cellSpaces = 0;

private:
    // The pixels of the row that are not cells: twice the inset and the spaces between cells.
    int64_t GetFrameWidth() const;
};
