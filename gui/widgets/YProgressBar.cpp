// YProgressBar: its value, repaint rules, percentage text and help.
#include "gui/widgets/YProgressBar.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YContentPaint.h"
#include "gui/widgets/YScrollBar.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

// Turns a value within a range into a fraction, a percentage text and the smallest repaint that
// shows a change. Normalize is the base of it all: GetValue applies it to the current value,
// GetPercent rounds that, and SetValue compares the results before and after. SetProgress changes
// the range first and then hands the value to SetValue. Methods call each other while holding the
// window lock, so it must allow nested locking by one thread, also a read inside a write.
YProgressBar::YProgressBar(YControl* parent, const YString& id, double minimum_, double maximum_)
    : YControl(parent, id)
    , minimum(minimum_)
    , maximum(maximum_)
    , value(minimum_)
{
    ControlType = int32_t(YControlType::ProgressBar);
    LayoutRatio.y = 0;
    Flags.Clear(TabStop);
    Flags.Set(Transparent);
    SetStandardSize();
}

double YProgressBar::Normalize(double v) const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // An empty range would divide by zero, so it counts as complete. A reversed range works: from
    // 100 down to 0, the value 25 gives -75 / -100 = 0.75.
    if (maximum == minimum)
        return 1.0;
    return (v - minimum) / (maximum - minimum);
}

double YProgressBar::GetValue() const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return Normalize(value);
}

int32_t YProgressBar::GetPercent() const
{
    return YRoundHalfUp(GetValue() * 100);
}

void YProgressBar::SetValue(double v)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (v == value)
        return;
    // Both fractions use the same range, and the old one must be taken before `value` is
    // overwritten.
    const double p0 = Normalize(value);
    const double p1 = Normalize(v);
    value = v;
    const YVector2DT<int> size = GetEffectiveSize();
    if (YRoundHalfUp(p0 * 100) != YRoundHalfUp(p1 * 100))
    {
        InvalidateRect({0, 0, size.x - 1, size.y - 1});
        return;
    }
    // The text is unchanged here, so only the strip the fill edge crossed needs painting. In a
    // range 0..1000 on 501 pixels, 500 to 503 stays at 50% and repaints x 250..251. Min and max
    // cover a falling value.
    const int32_t x0 = int32_t(p0 * (size.x - 1));
    const int32_t x1 = int32_t(p1 * (size.x - 1));
    InvalidateRect({std::min(x0, x1), 0, std::max(x0, x1), size.y - 1});
}

void YProgressBar::SetProgress(double minimum_, double maximum_, double v)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (minimum_ != minimum || maximum_ != maximum)
    {
        // Taken before the range changes, because GetPercent reads the fields: value 50 drops from
        // 50% to 25% when 0..100 becomes 0..200.
        const int32_t before = GetPercent();
        minimum = minimum_;
        maximum = maximum_;
        if (GetPercent() != before)
            Invalidate();
    }
    SetValue(v);
}

void YProgressBar::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    // HasAttribute also selects what GetAttribute returns, so the two calls must stay paired. A
    // missing attribute keeps the current value.
    if (item.HasAttribute(YString("min")))
        minimum = item.GetAttribute().ToDouble();
    if (item.HasAttribute(YString("max")))
        maximum = item.GetAttribute().ToDouble();
    if (item.HasAttribute(YString("value")))
        value = item.GetAttribute().ToDouble();
}

void YProgressBar::Paint(YDrawer& drawer)
{
    // The fraction is not clamped, so a value beyond the maximum shows more than 100%.
    YString text = YString::FromInteger(GetPercent());
    text += "%";
    YPaintContent(YContent(text, 25), drawer, ClientRect);
}

void YProgressBar::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Progress-bar")));
    item.SetAttribute(YString("control"),
                      YTranslate(YString("Progressbar shows state during a time consuming operation. The "
                                         "operation shall finish when the percentage reaches 100%.")));
}
