// YSTMLParagraph: a word-wrapped paragraph of styled text runs.
#pragma once

#include "graphics/stml/YSTMLItem.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

class YSTMLObject;

// A stretch of text in one style, or one inline object (whose run carries the text " ", so it counts as
// one character). Copying a run clones its object.
struct YSTMLRun
{
    YSTMLRun() = default;
    YSTMLRun(const YSTMLRun& other);
    YSTMLRun& operator=(const YSTMLRun&) = delete;
    ~YSTMLRun();

    std::unique_ptr<YSTMLObject> object;
    YString text;
    // A standard font and colour; -1 the paint context's default.
    int32_t font = -1;
    int32_t colour = -1;
    uint8_t alpha = 255;
    uint8_t inverted = 0;
};

// Text and inline objects broken into lines at the width it is given, aligned by its flags (bits 0-1 left,
// centre, right, justify; 16 single line). Its runs are never empty.
class YSTMLParagraph : public YSTMLItem
{
public:
    enum : uint8_t
    {
        SingleLine = 16,
    };

    YSTMLParagraph();
    YSTMLParagraph(const YSTMLParagraph& other);
    YSTMLParagraph& operator=(const YSTMLParagraph&) = delete;

    std::unique_ptr<YSTMLItem> Clone() const override;
    // The total height of the lines at `width`, or one line of the first run's font without lines.
    int32_t Layout(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    // The lines' height at `width`; `usedWidth` the widest line.
    int32_t MeasureHeight(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    // Single line: the line's width; otherwise the widest word.
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    // The tallest font among the runs.
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    // The background, then every glyph and object of the laid-out lines.
    void Paint(YSTMLPaintContext& context, YRectT<int> rect, bool inverted) override;
    bool WrapsText() const override { return (flags & SingleLine) == 0; }

    // Reads "singleline" and the background attributes.
    void ReadAttributes(const YMLParser::AttributeList& attributes);
    // The line height of a run's font asked of the drawer with the identifier unchanged; 0 without one.
    static int32_t FontLineHeight(YSTMLPaintContext& context, int32_t font);

    YList<YSTMLRun, YItemType::Owned> runs;
    uint8_t flags = 0;
};
