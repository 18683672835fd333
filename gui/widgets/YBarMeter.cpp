// YBarMeter: segments, ranges and the text button.
#include "gui/widgets/YBarMeter.h"

#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YStyle.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"

#include <algorithm>
#include <cmath>

// The brightest channel steers the change and the others scale with it, which keeps the hue: (100,
// 50, 0) has peak 100 and target 132, so it becomes (132, 66, 0), while a peak of 200 goes down to
// 168.
YColor YBarMeterSegmentEnd(YColor c)
{
    const int32_t peak = std::max({c.red, c.green, c.blue});
    const int32_t target = peak < 128 ? std::min(peak + 32, 255) : peak - 32;
    // Black has no proportions to scale, and the division below needs a peak above zero.
    if (peak == 0)
        return YColor(uint8_t(target), uint8_t(target), uint8_t(target), c.alpha);
    return YColor(uint8_t(c.red * target / peak), uint8_t(c.green * target / peak),
                  uint8_t(c.blue * target / peak), c.alpha);
}

// Alpha 0 is the mark for "not set", so a fully transparent explicit colour cannot be asked for.
YColor YBarMeterColor(YDrawer& drawer, YColor explicitColour, int32_t colourId)
{
    return explicitColour.alpha != 0 ? explicitColour : drawer.GetColor(colourId);
}

// The two ends are loaded one after the other and may come from different moments. PaintRange
// drops a stretch whose ends arrive crossed.
void YBarMeter::RangeBase::Update()
{
    if (StartSource != nullptr)
        Start = StartSource->Load();
    if (EndSource != nullptr)
        End = EndSource->Load();
}

bool YBarMeter::RangeBase::IsFinite() const
{
    return std::isfinite(Start) && std::isfinite(End);
}

void YBarMeter::Range2Colors::Paint(YBarMeter& bar, YDrawer& drawer)
{
    if (!IsFinite())
        return;
    // With Start 0.2, End 0.8 and Threshold 0.5 this paints 0.2..0.5 and the next call 0.5..0.8.
    // When Start already lies above Threshold, from exceeds to and PaintRange paints nothing.
    bar.PaintRange(drawer, YBarMeterColor(drawer, Colors[0], ColorIds[0]), Start, std::min(Threshold, End));
    if (End > Threshold)
        bar.PaintRange(drawer, YBarMeterColor(drawer, Colors[1], ColorIds[1]), std::max(Start, Threshold),
                       End);
}

void YBarMeter::Range3Colors::Paint(YBarMeter& bar, YDrawer& drawer)
{
    if (!IsFinite())
        return;
    bar.PaintRange(drawer, YBarMeterColor(drawer, Colors[0], ColorIds[0]), Start, std::min(Threshold1, End));
    if (End <= Threshold1)
        return;
    bar.PaintRange(drawer, YBarMeterColor(drawer, Colors[1], ColorIds[1]), std::max(Start, Threshold1),
                   std::min(End, Threshold2));
    if (End > Threshold2)
        bar.PaintRange(drawer, YBarMeterColor(drawer, Colors[2], ColorIds[2]), std::max(Start, Threshold2),
                       End);
}

YBarMeter::YBarMeter(YControl* parent, const YString& id, bool withText, bool textAtRight, int32_t textFont,
                     int32_t textWidth, int32_t textHeight)
    : YControl(parent, id)
{
    Flags.Clear(TabStop);
    ControlType = int32_t(YControlType::NoBackground);
    if (!withText)
        return;
    TextButton = new YButton(this, YString("text"), YContent());
    TextButton->SetBackground(false);
    TextButton->SetFont(textFont);
    TextButton->LayoutRatio = {0, 0};
    TextButton->LayoutBorder = {0, 0};
    YLayout* side = nullptr;
    if (textAtRight)
    {
        TextButton->MinimalClientSize.x = textWidth;
        side = new YLayoutRight(this);
    }
    else
    {
        // Only the dimension that the side layout needs is fixed: the height here, the width for
        // text at the right.
        TextButton->MinimalClientSize.y = textHeight;
        side = new YLayoutBottom(this);
    }
    side->AddControl(TextButton);
    TextButton->OnClick.AddHandler(this, &YBarMeter::TextClicked);
}

void YBarMeter::TextClicked(YOnClickParams* params)
{
    // Relayed as the click came: posted to the processor that delivered it, or called at once.
    if (params->processor != nullptr)
        OnTextClick.Post(params->processor, YOnNotifyParams{nullptr, params->sender});
    else
        OnTextClick.Call(YOnNotifyParams{nullptr, params->sender});
}

void YBarMeter::PaintRange(YDrawer& drawer, YColor c, double from, double to)
{
    const double span = Maximum - Minimum;
    // Written as !(span > 0) so that a NaN span is refused too.
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(from) || !std::isfinite(to) || from > to)
        return;
    double f0 = (from - Minimum) / span;
    double f1 = (to - Minimum) / span;
    // Stretches wholly outside the scale must go before the clamp: on a 0..1 bar, 1.5..2 would
    // otherwise become 1..1 and light the last segment.
    if (f0 - 1e-20 > 1.0 || f1 <= 1e-20)
        return;
    f0 = std::clamp(f0, 0.0, 1.0);
    f1 = std::clamp(f1, 0.0, 1.0);
    YStyle* style = GetEffectiveStyle();
    const YRectT<int> r = style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
    const int32_t w = r.right - r.left + 1;
    const int32_t h = r.bottom - r.top + 1;
    const int32_t s = SegmentSize;
    // The size is a divisor and the loop step below, so zero must not get past here.
    if (s < 2 || w < 1 || h < 1)
        return;
    const YColor c2 = YBarMeterSegmentEnd(c);
    const YColorOp op = YColorOp::Alphablend;
    if (h < w)
    {
        // Both ends snap to whole segments: with w 30 and s 3, n is 9, and f1 0.4 gives 3.6,
        // rounded to 4, so the last segment starts 12 pixels from the left.
        const int32_t n = (w - 1) / s;
        const int32_t x0 = r.left + YRoundHalfUp(f0 * n) * s;
        const int32_t x1 = r.left + YRoundHalfUp(f1 * n) * s;
        if (x1 - x0 > 9999)
            return;
        for (int32_t x = x0; x <= x1; x += s)
        {
            // A segment fills s - 1 pixels and leaves one as the gap. At size 2 that is a single
            // column, with no room for a gradient.
            if (s == 2)
                drawer.FillRectangle({x, std::min(r.top, r.bottom), x, std::max(r.top, r.bottom)}, c, op);
            else
                drawer.FillRectangleGradient({x, r.top, x + s - 2, r.bottom}, c, c2, 1, op);
        }
        return;
    }
    // Screen y grows downwards, so values are measured up from the bottom: y1 is the upper end, y0
    // the lower, and y names the bottom row of a segment.
    const int32_t n = (h - 1) / s;
    const int32_t y0 = r.bottom - YRoundHalfUp(f0 * n) * s;
    const int32_t y1 = r.bottom - YRoundHalfUp(f1 * n) * s;
    if (y0 - y1 > 9999)
        return;
    const int32_t xa = std::min(r.left, r.right);
    const int32_t xb = std::max(r.left, r.right);
    for (int32_t y = y1; y <= y0; y += s)
    {
        if (s == 4)
        {
            drawer.FillRectangle({xa, y - 2, xb, y - 2}, c2, op);
            drawer.FillRectangle({xa, y - 1, xb, y - 1}, c, op);
            drawer.FillRectangle({xa, y, xb, y}, c2, op);
        }
        else if (s == 2)
            drawer.FillRectangle({xa, y, xb, y}, c, op);
        else
            drawer.FillRectangleGradient({r.left, y + 2 - s, r.right, y}, c, c2, 2, op);
    }
}

void YBarMeter::Paint(YDrawer& drawer)
{
    YColor c = drawer.GetColor(int32_t(YStdColor::Shape));
    // The unlit bar gets about an eighth of the style's opacity: alpha 255 becomes 32.
    c.alpha = uint8_t(((c.alpha + 1) * 32) >> 8);
    PaintRange(drawer, c, Minimum, Maximum);
    // The readings are all taken before the first range is drawn, so drawing time does not
    // separate them. A range not derived from RangeBase has no Active switch and always takes
    // part.
    for (Range* range : Ranges)
        if (auto* base = dynamic_cast<RangeBase*>(range); base == nullptr || base->Active)
            range->Update();
    for (Range* range : Ranges)
        if (auto* base = dynamic_cast<RangeBase*>(range); base == nullptr || base->Active)
            range->Paint(*this, drawer);
}
