// The axis renderers: marks of one axis (label and position 0..1), laid out along a rectangle for a
// zoom range, and the painting of a laid-out axis.
#pragma once

#include "core/sync/YLock.h"
#include "graphics/YRectT.h"
#include "text/YContent.h"

#include <vector>

class YDrawer;
class YGraphEditor;

// What the user of a renderer asks for.
struct YAxisParameters
{
    int32_t gap = 4;
    bool ticks = true;
    bool flip = false;
    int32_t tickLength = 4;
};

// One mark: its label, its position along the axis and, after a layout, where it went.
struct YAxisMark
{
    YAxisMark(const YContent& content, double position)
        : content(content)
        , position(position)
    {
    }
    YContent content;
    double coordinate = 0;
    double position = 0;
    double transformed = 0;
    int32_t extent = 0;
    YRectT<int> rect{0, 0, -1, -1};
    std::vector<double> minorPositions;
};

// A layout: the placed marks in ascending order, the minor ticks (coordinate, position) and whether the
// renderer draws minor ticks.
struct YAxisLayout
{
    std::vector<YAxisMark> placed;
    std::vector<std::pair<double, double>> ticks;
    bool minorTicks = false;
};

// The renderer family's base: lays out its marks.
class YAxisRenderer
{
public:
    // Orientation 1 horizontal (0 at the left), 2 vertical (0 at the bottom); from..to is the visible part
    // of 0..1.
    virtual void LayoutMarks(YDrawer& drawer, const YRectT<int>& rect, int32_t orientation,
                             YAxisLayout& result, const YAxisParameters& parameters, double from,
                             double to) = 0;

protected:
    ~YAxisRenderer() = default;
};

// A renderer over a list of marks in ascending position order, guarded by its own lock. Labels are
// placed greedily from the top end down, both end labels first; labels that do not fit become minor
// ticks when the renderer draws them.
class YAxisRendererList : public YAxisRenderer
{
public:
    void LayoutMarks(YDrawer& drawer, const YRectT<int>& rect, int32_t orientation, YAxisLayout& result,
                     const YAxisParameters& parameters, double from, double to) override;
    // A copy of the marks (the renderer's lock).
    std::vector<YAxisMark> GetMarks();
    // Deletes every mark (the renderer's lock).
    void RemoveAllMarks();
    // Replaces the marks by the integers first, first + step, ... up to last, spread over 0..1 by their
    // distance from first; nothing when last < first or step < 1; one mark at 0 when first = last.
    void SetIntegerMarks(int32_t first, int32_t last, int32_t step);
    // The same with the labels followed by "%".
    void SetPercentMarks(int32_t first, int32_t last, int32_t step);

protected:
    // Appends a mark with a one-line text label (the caller holds the lock or builds the renderer).
    void AddMark(const YString& label, double position);
    // The integer marks of SetIntegerMarks with `suffix` after each number.
    void SetSteppedMarks(int32_t first, int32_t last, int32_t step, const char* suffix);

    YLock m_lock;
    std::vector<YAxisMark> m_marks;
    bool m_minorTicks = false;
};

// "silence" at 0 and every 6 dB from -120 up to the maximum on a square-root amplitude scale.
class YAxisRendererVolumedB : public YAxisRendererList
{
public:
    explicit YAxisRendererVolumedB(int32_t maximumdB);
};

// Values from the rounded minimum to the rounded maximum in steps (on multiples of the step when the
// range holds 0), with a unit; the rounded maximum sits at 1. A step below 1 makes no marks.
class YAxisRendererVolumedBValues : public YAxisRendererList
{
public:
    YAxisRendererVolumedBValues(int32_t step, const YString& unit, double minimum, double maximum);
    // Appends the marks of another stepped range.
    void SetIntegerMarks(int32_t step, const YString& unit, double minimum, double maximum);
    using YAxisRendererList::SetIntegerMarks;
};

// 20 Hz .. 20 kHz in a 1-2-5 pattern on a logarithmic axis whose ends are log10 of Hz, with subdivisions.
class YAxisRendererFrequencyLog : public YAxisRendererList
{
public:
    YAxisRendererFrequencyLog(double minimum, double maximum);
};

// The level axes a meter can show.
enum class YAxisRendererLevelGeneralizedType : int32_t
{
    None = 0,
    dB = 1,
    Minus80dB = 2,
    Minus40dB = 3,
    EBU9 = 4,
    EBU18 = 5,
    EBU27 = 6,
};
// "None", "dB", "-80dB", "-40dB", "EBU +9", "EBU +18", "EBU +27" in any case; anything else None.
YAxisRendererLevelGeneralizedType YParseAxisRendererLevelGeneralizedType(const YString& name);
// The name of a type, clamped into the table.
const char* YAxisRendererLevelGeneralizedTypeName(int32_t type);

template <typename E>
struct YEnumNames;
// The names of the level axis types, for YValueEnum (the settings window's "Left axis" and "Right axis").
template <>
struct YEnumNames<YAxisRendererLevelGeneralizedType>
{
    static constexpr int kCount = 7;
    static const char* Name(int32_t index) { return YAxisRendererLevelGeneralizedTypeName(index); }
    static int32_t Parse(const YString& text)
    {
        return int32_t(YParseAxisRendererLevelGeneralizedType(text));
    }
};

// One of six fixed level renderers, chosen by `type`; "None" lays out nothing. The six renderers and
// their marks are made once per process, at the first use of any level axis (thread-safe), and shared
// by every level axis: their marks never change, and each renderer guards its list with its own lock.
class YAxisRendererLevelGeneralized : public YAxisRenderer
{
public:
    YAxisRendererLevelGeneralized();
    void LayoutMarks(YDrawer& drawer, const YRectT<int>& rect, int32_t orientation, YAxisLayout& result,
                     const YAxisParameters& parameters, double from, double to) override;
    // The shared renderer of a type, null for None. Its marks are only read (laid out or copied).
    YAxisRendererList* GetRenderer(YAxisRendererLevelGeneralizedType type);
    // Makes the editor's left (second false) or right value axis a level axis of this type: its labels
    // shown, this object its renderer (not owned: it must outlive the editor's use), its range the
    // type's (0..1, -80..0, -40..0, -18..9, -36..18, -54..27) and its label texts the type's (the gain in
    // dB of v squared, "{+0.2} dB", "%.02f LU"). None hides that axis' labels and takes this object back
    // as its renderer. The caller lays the editor out again.
    void ApplyToGraph(YGraphEditor& editor, bool second);

    YAxisRendererLevelGeneralizedType type = YAxisRendererLevelGeneralizedType::None;
};

// Lays the marks out over the whole range and paints their tick lines and labels, both in the style colour
// "shape" (the ticks at half its alpha). On a vertical axis the ticks stand at the right edge (at the left
// one with `flip`) and the labels keep clear of them, right aligned beside right-hand ticks.
void YPaintAxis(YAxisRenderer& renderer, YDrawer& drawer, const YRectT<int>& rect, int32_t orientation,
                const YAxisParameters& parameters);
