// YKnob and YRotator: label, measures, painting, text area and help.
#include "gui/widgets/values/YKnob.h"

#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YStyle.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

namespace
{
// The font the label is shown in: "bold" where the control's font is "normal".
int32_t LabelFont(int32_t font)
{
    // Only the normal font is replaced; another one, such as the Large2 that YRotator sets, is
    // used for the label as it is.
    return font == int32_t(YStdFont::Normal) ? int32_t(YStdFont::Bold) : font;
}

// Sets the control's font for a scope and puts the previous one back.
class FontScope
{
public:
    // The old font is read in the initialiser list, before the body replaces it.
    FontScope(YControl& control, int32_t font)
        : m_control(control)
        , m_kept(control.GetFont())
    {
        control.SetFont(font);
    }
    // Runs on every way out of the scope, so a caller cannot leave the label font behind.
    ~FontScope() { m_control.SetFont(m_kept); }
    // A copy would put the font back a second time, possibly over a newer one.
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    // Held by reference: the control must outlive the scope.
    YControl& m_control;
    int32_t m_kept;
};
} // namespace

YKnob::YKnob(YControl* parent, const YString& id, YValue* value, uint32_t flags)
    : YControlValueVerticalDragging(parent, id, value, flags)
{
    SetControlType(int32_t(YControlType::Knob));
    Flags.Set(PressFeedback);
    LayoutRatio = {100, 0};
    SetStandardSize();
}

void YKnob::SetLabel(const YContent& label)
{
    {
        // The control lock is taken before the content lock, as in Paint; keep this order, since
        // the reverse could deadlock. The block releases both before the repaint is requested.
        YControlLocker locker(this, YERWLock::ModeWrite);
        YLocker contentLock(m_contentLock);
        m_label = label;
        OnContentChanged(m_label);
        m_label.SetTextFlags(25);
    }
    // The rectangle names its last pixel, hence the minus one: a size of 100 by 40 gives 0, 0, 99,
    // 39.
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

YContent YKnob::GetLabel()
{
    // The result is built before the lock is released, so the label cannot be replaced halfway
    // through.
    YLocker contentLock(m_contentLock);
    return m_label;
}

void YKnob::LoadXml(YXmlItem& item)
{
    YControlValueVerticalDragging::LoadXml(item);
    // GetAttribute takes no name and relies on the HasAttribute call just before it, so keep the
    // two together. Without the attribute the present label stays.
    if (item.HasAttribute(YString("label")))
        SetLabel(YContent::FromText(item.GetAttribute()));
}

YVector2DT<int> YKnob::GetContentSize()
{
    // Brings the value text up to date before it is measured, and before the content lock is
    // taken.
    Actualise();
    const YVector2DT<int> text = YControlValueVerticalDragging::GetContentSize();
    YVector2DT<int> label{0, 0};
    YLocker contentLock(m_contentLock);
    RunWithMeasuringDrawer(
        [&](YDrawer& drawer)
        {
            // The label is measured in the same font that Paint uses, otherwise its width would
            // not match what is drawn. The value text was measured above in the control's own
            // font.
            FontScope font(*this, LabelFont(GetFont()));
            label = YContentGetSize(m_label, drawer);
        });
    // Each axis is taken by itself: a text of 60 by 14 and a label of 40 by 16 give 60 by 16.
    return {std::max(text.x, label.x), std::max(text.y, label.y)};
}

void YKnob::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YStyle* style = GetEffectiveStyle();
    const YRectT<int> r = style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
    const int32_t mid = (r.top + r.bottom) / 2;
    YLocker contentLock(m_contentLock);
    {
        // The inner block ends the font scope before the value text is painted, which therefore
        // uses the control's own font.
        FontScope font(*this, LabelFont(GetFont()));
        YPaintContent(m_label, drawer, {r.left, r.top, r.right, mid});
    }
    YPaintContent(m_content, drawer, {r.left, mid, r.right, r.bottom});
}

bool YKnob::IsPointInTextArea(YVector2DT<int> point)
{
    const YVector2DT<int> size = GetEffectiveSize();
    // For a control of 120 by 40, x from 41 to 119 and y from 0 to 39 belong to the text. A
    // control no wider than it is high has no text area.
    return point.x > size.y && point.x < size.x && point.y >= 0 && point.y < size.y;
}

void YKnob::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The base method takes the read lock again while this one holds it, so the lock has to allow
    // nested reading on one thread.
    YControlValueVerticalDragging::GenerateHelp(item);
    item.SetAttribute(
        YString("control"),
        YTranslate(YString("Knob is an alternative to trackers, which simulates physical knobs.")));
    item.SetAttribute(YString("controlname"), YTranslate(YString("Knob")));
}

YRotator::YRotator(YControl* parent, const YString& id, YValue* value, uint32_t flags)
    : YKnob(parent, id, value, flags)
{
    SetControlType(int32_t(YControlType::Rotator));
    SetFont(int32_t(YStdFont::Large2));
    // Repeated because the YKnob constructor already called it with the knob type and the earlier
    // font.
    SetStandardSize();
}
