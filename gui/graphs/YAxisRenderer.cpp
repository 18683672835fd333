// The axis renderers: mark generation, layout and painting.
#include "gui/graphs/YAxisRenderer.h"

#include "core/sync/YLocker.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YScrollBar.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Builds labelled marks at fractions 0..1 of an axis, chooses the labels that fit and paints them.
// Constructors and the mark setters fill a list through AddMark; LayoutMarks turns it into placed
// labels and ticks for a given rectangle and view, and YPaintAxis draws the placed labels. Marks
// must be added in ascending position, because the layout looks for the end marks at the front and
// back of the list. The level renderer has no marks of its own and forwards to one of six shared
// lists chosen by its type.
void YAxisRendererList::AddMark(const YString& label, double position)
{
    m_marks.emplace_back(YContent(label, 24), position);
}

std::vector<YAxisMark> YAxisRendererList::GetMarks()
{
    // The copy is made while the lock is held, so the caller can walk it while the list changes.
    YLocker locker(m_lock);
    return m_marks;
}

void YAxisRendererList::RemoveAllMarks()
{
    YLocker locker(m_lock);
    m_marks.clear();
    m_marks.shrink_to_fit();
}

void YAxisRendererList::SetSteppedMarks(int32_t first, int32_t last, int32_t step, const char* suffix)
{
    RemoveAllMarks();
    // A step below 1 would never reach the end; equal ends would divide by zero.
    if (last < first || step < 1)
        return;
    const double factor = last == first ? 0.0 : 1.0 / (double(last) - double(first));
    // The 64-bit counter cannot overflow near the int32 limits. The end gets a mark only if a step
    // lands on it: 0..10 by 4 gives 0, 4, 8 at 0, 0.4 and 0.8.
    for (int64_t k = 0; int64_t(first) + k <= last; k += step)
    {
        YString label = YString::FromInteger(int64_t(first) + k);
        label += suffix;
        AddMark(label, double(k) * factor);
    }
}

void YAxisRendererList::SetIntegerMarks(int32_t first, int32_t last, int32_t step)
{
    SetSteppedMarks(first, last, step, "");
}

void YAxisRendererList::SetPercentMarks(int32_t first, int32_t last, int32_t step)
{
    SetSteppedMarks(first, last, step, "%");
}

YAxisRendererVolumedB::YAxisRendererVolumedB(int32_t maximumdB)
{
    m_minorTicks = true;
    // Silence has no finite decibel value, so it is placed at 0 by hand, below the first computed
    // mark.
    AddMark(YTranslate(YString("silence")), 0);
    for (int32_t d = -120; d <= maximumdB; d += 6)
    {
        YString label = YString::FromInteger(d);
        label += " dB";
        // The position is the square root of the amplitude relative to the maximum, which gives
        // quiet levels more room than a linear scale. With a maximum of 0 dB, -6 dB lies at about
        // 0.71, -40 dB at 0.1 and -120 dB at 0.001.
        AddMark(label, std::sqrt(std::pow(10.0, d / 20.0) / std::pow(10.0, maximumdB / 20.0)));
    }
}

YAxisRendererVolumedBValues::YAxisRendererVolumedBValues(int32_t step, const YString& unit, double minimum,
                                                         double maximum)
{
    SetIntegerMarks(step, unit, minimum, maximum);
}

void YAxisRendererVolumedBValues::SetIntegerMarks(int32_t step, const YString& unit, double a, double b)
{
    YLocker locker(m_lock);
    // A step below 1 would never reach the end.
    if (step < 1 || !(b - 1e-20 > a) || !std::isfinite(a) || !std::isfinite(b))
        return;
    int64_t lo = YRoundHalfUp(a);
    const int64_t hi = YRoundHalfUp(b);
    // A range that crosses zero starts at a multiple of the step, so that 0 gets a mark: -20..10
    // by 8 moves the start up by 20 % 8 = 4 and marks -16, -8, 0 and 8.
    if (lo < 0 && hi >= 0)
        lo += (-lo) % step;
    YString suffix;
    if (!unit.IsEmpty())
    {
        suffix = YString(" ");
        suffix += unit;
    }
    for (int64_t v = lo; v <= hi; v += step)
    {
        YString label = YString::FromInteger(v);
        label += suffix;
        // The last whole number is pinned to exactly 1, even when b is not whole, because
        // LayoutMarks recognises the end mark by that position.
        AddMark(label, v == hi ? 1.0 : (double(v) - a) / (b - a));
    }
}

// Both bounds are base-10 logarithms of the frequency, about 1.301 to 4.301 for 20 to 20000 Hz. On
// that axis 1000 Hz lies at (3 - 1.301) / 3, about 0.57. Steps outside the bounds are left out
// together with their minor positions.
YAxisRendererFrequencyLog::YAxisRendererFrequencyLog(double low, double high)
{
    m_minorTicks = true;
    struct Step
    {
        double frequency;
        const char* label;
        // The number of equal slices up to the next frequency: 3 slices from 20 to 50 give minor
        // positions at 30 and 40, while 0 or 1 gives none.
        int parts;
    };
    static const Step kSteps[] = {{20, "20", 3},     {50, "50", 5},    {100, "100", 1}, {200, "200", 3},
                                  {500, "500", 5},   {1000, "1k", 1},  {2000, "2k", 3}, {5000, "5k", 5},
                                  {10000, "10k", 1}, {20000, "20k", 0}};
    if (!(high > low))
        return;
    for (size_t i = 0; i < std::size(kSteps); ++i)
    {
        const double f = kSteps[i].frequency;
        const double l = std::log10(f);
        if (l < low - 1e-20 || l > high + 1e-20)
            continue;
        AddMark(YString(kSteps[i].label), (l - low) / (high - low));
        const int n = kSteps[i].parts;
        if (n >= 2 && i + 1 < std::size(kSteps))
        {
            const double g = kSteps[i + 1].frequency;
            for (int k = 1; k < n; ++k)
            {
                // The slices are equal in hertz and only then put on the logarithmic axis, so the
                // minor positions crowd towards the next step.
                const double t = double(k) / n;
                m_marks.back().minorPositions.push_back((std::log10(t * g + (1 - t) * f) - low) /
                                                        (high - low));
            }
        }
    }
}

// Measures and maps all marks, reserves room for the two end labels, then fills the space between
// them from the high end down. The lock is held throughout because the measurements are written
// into the shared marks.
void YAxisRendererList::LayoutMarks(YDrawer& drawer, const YRectT<int>& r, int32_t orientation,
                                    YAxisLayout& result, const YAxisParameters& parameters, double from,
                                    double to)
{
    YLocker locker(m_lock);
    result = YAxisLayout();
    result.minorTicks = m_minorTicks;
    if (m_marks.empty())
        return;
    const bool horizontal = orientation == 1;
    const bool zoomed = !(std::fabs(from) < 1e-20 && std::fabs(to - 1) < 1e-20);
    const double offset = zoomed ? -from : 0;
    // A view of 0.25..0.75 gives offset -0.25 and scale 2, so position 0.5 stays at 0.5 and
    // position 1 moves to 1.5, outside the axis.
    const double scale = zoomed && to != from ? 1 / (to - from) : 1;
    auto transform = [&](double p) { return (p + offset) * scale; };
    // Vertical coordinates are distances up from the bottom edge until flip turns them into rows,
    // so the placement below works the same way for both orientations.
    auto coordinate = [&](double t)
    { return horizontal ? (r.right - r.left) * t + r.left : (r.bottom - r.top) * t; };
    for (YAxisMark& mark : m_marks)
    {
        const YVector2DT<int> size = YContentGetSize(mark.content, drawer);
        mark.extent = horizontal ? size.x : size.y;
        mark.transformed = transform(mark.position);
        mark.coordinate = coordinate(mark.transformed);
    }
    struct Placed
    {
        size_t index;
        int32_t start;
    };
    std::vector<Placed> placed;
    std::vector<double> skipped;
    // The limits are 64-bit so that subtracting extents and gaps cannot overflow.
    int64_t upper = INT_MAX;
    int64_t lower = INT_MIN;
    size_t first = 0;
    size_t last = m_marks.size();
    // A mark at 1 is placed first and ends at its coordinate instead of being centred on it. With
    // coordinate 200, extent 30 and gap 4 it covers 171..200, and the next label must end at 166
    // or lower.
    if (std::fabs(m_marks.back().position - 1) < 1e-20)
    {
        const YAxisMark& mark = m_marks.back();
        const int32_t c = int32_t(coordinate(transform(1)));
        placed.push_back({m_marks.size() - 1, c - mark.extent + 1});
        upper = int64_t(c) - mark.extent - parameters.gap;
        --last;
    }
    std::vector<Placed> front;
    // A mark at 0 starts at its coordinate and raises the lower limit past itself and the gap. A
    // lone mark at 0 is left to the loop below, which centres it.
    if (m_marks.size() >= 2 && std::fabs(m_marks.front().position) < 1e-20 && last > 0)
    {
        const int32_t c = int32_t(coordinate(transform(0)));
        front.push_back({0, c});
        lower = int64_t(c) + m_marks.front().extent + parameters.gap;
        first = 1;
    }
    // Going downwards, each placed label lowers the upper limit, so in a crowded axis labels
    // nearer the high end win. With an upper limit of 166 and gap 4, a label of extent 20 at
    // coordinate 150 covers 140..159 and leaves 135 as the new limit.
    for (size_t i = last; i-- > first;)
    {
        const YAxisMark& mark = m_marks[i];
        const int32_t c = int32_t(mark.coordinate);
        const int64_t start = int64_t(c) - mark.extent / 2;
        const int64_t end = start + mark.extent - 1;
        if (start < lower || end > upper)
        {
            // A label without room can still get a tick; in a zoomed view only if its mark lies
            // inside the view.
            if (m_minorTicks && (!zoomed || (mark.transformed >= 0 && mark.transformed < 1)))
                skipped.push_back(mark.position);
            continue;
        }
        placed.push_back({i, int32_t(start)});
        upper = start - 1 - parameters.gap;
    }
    placed.insert(placed.end(), front.begin(), front.end());
    // Labels were collected from the high end down with the front one last; sorting restores the
    // order of the list.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& x, const Placed& y) { return x.index < y.index; });
    auto flip = [&](double c) { return horizontal ? c : r.bottom - c; };
    for (const Placed& p : placed)
    {
        // Working on a copy keeps the flipped coordinate and the cleared minor positions out of
        // m_marks, whose minor positions are still read for the ticks below.
        YAxisMark mark = m_marks[p.index];
        mark.minorPositions.clear();
        if (horizontal)
            mark.rect = {p.start, r.top, p.start + mark.extent - 1, r.bottom};
        else
        {
            mark.coordinate = flip(mark.coordinate);
            // Counting from the bottom swaps the two ends: with bottom 300, start 10 and extent 12
            // the label covers rows 279..290.
            mark.rect = {r.left, r.bottom - (p.start + mark.extent - 1), r.right, r.bottom - p.start};
        }
        result.placed.push_back(mark);
    }
    if (!m_minorTicks)
        return;
    auto addTick = [&](double position)
    { result.ticks.emplace_back(flip(coordinate(transform(position))), position); };
    // Ticks for dropped labels replace the minor positions, which appear only when no dropped
    // label left a tick. The reverse walk puts the ticks in ascending order.
    if (!skipped.empty())
        for (auto it = skipped.rbegin(); it != skipped.rend(); ++it)
            addTick(*it);
    else
        for (const Placed& p : placed)
            for (double position : m_marks[p.index].minorPositions)
                addTick(position);
}

namespace
{
// The index is the numeric value of the level type and also the index into kLevelAxes, so the enum
// and both tables must change together.
const char* const kLevelTypeNames[] = {"None", "dB", "-80dB", "-40dB", "EBU +9", "EBU +18", "EBU +27"};
constexpr int32_t kLevelTypeCount = int32_t(std::size(kLevelTypeNames));
} // namespace

YAxisRendererLevelGeneralizedType YParseAxisRendererLevelGeneralizedType(const YString& name)
{
    for (int32_t i = 0; i < kLevelTypeCount; ++i)
        if (YString::CompareNoCase(name, YString(kLevelTypeNames[i])) == 0)
            return YAxisRendererLevelGeneralizedType(i);
    // A name that matches no entry, ignoring case, selects no level axis.
    return YAxisRendererLevelGeneralizedType::None;
}

const char* YAxisRendererLevelGeneralizedTypeName(int32_t type)
{
    // Numbers out of range take the nearest entry, so -1 gives "None" and 99 gives "EBU +27".
    return kLevelTypeNames[std::clamp(type, 0, kLevelTypeCount - 1)];
}

YAxisRendererLevelGeneralized::YAxisRendererLevelGeneralized() = default;

namespace
{
// The six level renderers every level axis shows, made at the first use in the process.
struct YSharedLevelRenderers
{
    YAxisRendererVolumedB dB{0};
    YAxisRendererVolumedBValues minus80{10, YString("dB"), -80, 0};
    YAxisRendererVolumedBValues minus40{10, YString("dB"), -40, 0};
    YAxisRendererVolumedBValues ebu9{3, YString("LU"), -18, 9};
    YAxisRendererVolumedBValues ebu18{6, YString("LU"), -36, 18};
    YAxisRendererVolumedBValues ebu27{9, YString("LU"), -54, 27};
};

YSharedLevelRenderers& SharedLevelRenderers()
{
    // The static local is built once, at the first call, which is also when the "silence" text is
    // translated. Every level axis then shares these lists and their locks.
    static YSharedLevelRenderers renderers;
    return renderers;
}
} // namespace

YAxisRendererList* YAxisRendererLevelGeneralized::GetRenderer(YAxisRendererLevelGeneralizedType which)
{
    switch (which)
    {
    case YAxisRendererLevelGeneralizedType::dB:
        return &SharedLevelRenderers().dB;
    case YAxisRendererLevelGeneralizedType::Minus80dB:
        return &SharedLevelRenderers().minus80;
    case YAxisRendererLevelGeneralizedType::Minus40dB:
        return &SharedLevelRenderers().minus40;
    case YAxisRendererLevelGeneralizedType::EBU9:
        return &SharedLevelRenderers().ebu9;
    case YAxisRendererLevelGeneralizedType::EBU18:
        return &SharedLevelRenderers().ebu18;
    case YAxisRendererLevelGeneralizedType::EBU27:
        return &SharedLevelRenderers().ebu27;
    default:
        return nullptr;
    }
}

namespace
{
YString GainLabel(YGraphEditor*, double v)
{
    // Squaring undoes the square root in the positions of the dB axis: 0.5 on the axis is an
    // amplitude of 0.25.
    return YGetGainText(v * v);
}

YString DecibelLabel(YGraphEditor*, double v)
{
    return YStringFormatter(YString("{+0.2} dB")).AppendDouble(v).GetResult();
}

YString LoudnessLabel(YGraphEditor*, double v)
{
    return YString::FromPrintf("%.02f", v) + YString(" LU");
}

// The value range and label text of every level axis type, None first.
const struct
{
    YGraphEditor::TextFunction text;
    double minimum;
    double maximum;
} kLevelAxes[] = {{nullptr, 0, 1},          {&GainLabel, 0, 1},       {&DecibelLabel, -80, 0},
                  {&DecibelLabel, -40, 0},  {&LoudnessLabel, -18, 9}, {&LoudnessLabel, -36, 18},
                  {&LoudnessLabel, -54, 27}};
} // namespace

void YAxisRendererLevelGeneralized::ApplyToGraph(YGraphEditor& editor, bool second)
{
    const int option = second ? YGraphEditor::ShowLabelsYRight : YGraphEditor::ShowLabelsY;
    YAxisRenderer*& renderer = second ? editor.AxisRendererYRight : editor.AxisRendererY;
    const int index = int(type);
    if (index < 1 || index >= kLevelTypeCount)
    {
        editor.Options.Clear(option);
        // The editor paints with any renderer it holds, whatever the labels switch says: without a level
        // axis its own labels and grid come back.
        if (renderer == this)
            renderer = nullptr;
        return;
    }
    editor.Options.Set(option);
    // The editor holds a plain pointer, so this object must outlive that use or be detached first
    // by applying type None.
    renderer = this;
    YGraphEditor::Range& range = second ? editor.RangeYRight : editor.RangeY;
    // The range must match the bounds of the shared renderer for this type, or the value texts
    // would disagree with the marks.
    range = {kLevelAxes[index].minimum, kLevelAxes[index].maximum};
    (second ? editor.TextYRight : editor.TextY) = kLevelAxes[index].text;
}

void YAxisRendererLevelGeneralized::LayoutMarks(YDrawer& drawer, const YRectT<int>& rect, int32_t orientation,
                                                YAxisLayout& result, const YAxisParameters& parameters,
                                                double from, double to)
{
    // Clearing first means that type None yields an empty layout and not the caller's previous
    // one.
    result = YAxisLayout();
    if (YAxisRendererList* renderer = GetRenderer(type))
        renderer->LayoutMarks(drawer, rect, orientation, result, parameters, from, to);
}

void YPaintAxis(YAxisRenderer& renderer, YDrawer& drawer, const YRectT<int>& r, int32_t orientation,
                const YAxisParameters& parameters)
{
    YAxisLayout layout;
    renderer.LayoutMarks(drawer, r, orientation, layout, parameters, 0, 1);
    // Labels in the style colour "shape", ticks in the same at half its alpha.
    YColor tick = drawer.GetColor(int32_t(YStdColor::Shape));
    tick.alpha = uint8_t((tick.alpha + 1) / 2);
    const bool horizontal = orientation == 1;
    const int32_t length = parameters.tickLength;
    for (YAxisMark& mark : layout.placed)
    {
        const int32_t c = int32_t(mark.coordinate);
        if (parameters.ticks && length > 0)
        {
            YRectT<int> line;
            // Rectangle edges are inclusive, hence the 1: a length of 5 with bottom 50 covers rows
            // 46..50. Flipping moves the tick to the top or left edge.
            if (horizontal)
                line = parameters.flip ? YRectT<int>{c, r.top, c, r.top + length - 1}
                                       : YRectT<int>{c, r.bottom - length + 1, c, r.bottom};
            else
                line = parameters.flip ? YRectT<int>{r.left, c, r.left + length - 1, c}
                                       : YRectT<int>{r.right - length + 1, c, r.right, c};
            drawer.FillRectangle(line, tick, YColorOp::Alphablend);
        }
        mark.content.Edit().colorId = int32_t(YStdColor::Shape);
        YRectT<int> text = mark.rect;
        if (!horizontal && parameters.ticks && length > 0)
        {
            // The label keeps two pixels from the tick, so that the tick never reads as a sign.
            if (parameters.flip)
                text.left = std::min(text.right, text.left + length + 2);
            else
            {
                text.right = std::max(text.left, text.right - length - 2);
                mark.content.SetAlignment(uint8_t(YAlignment::RightCenter));
            }
        }
        YPaintContent(mark.content, drawer, text);
    }
}
