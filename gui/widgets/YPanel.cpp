// YPanel, YContainer and the gradient panels.
#include "gui/widgets/YPanel.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"

#include <algorithm>

namespace
{
// A colour's red, green and blue times `factor`, each truncated and at most 255; alpha kept.
YColor Brighten(YColor c, float factor)
{
    // The limit is applied before narrowing, as a larger float does not fit the byte: 200 * 1.5 =
    // 300 becomes 255, while 101 * 0.5 = 50.5 becomes 50. Only the upper end is limited, so
    // factors must not be negative.
    auto channel = [factor](uint8_t v) { return uint8_t(std::min(255.0f, float(v) * factor)); };
    return YColor(channel(c.red), channel(c.green), channel(c.blue), c.alpha);
}

// The content with its colour made explicit (white when `white`), and inner borders.
YContent PresetContent(YContent content, bool white, int32_t border)
{
    // `content` is the function's own parameter object, edited and then returned. Without `white`
    // the colour it already holds stays, and only the style identifier is dropped.
    YContentData& data = content.Edit();
    data.colorId = -1;
    if (white)
        data.color = 0xFFFFFFFFu;
    if (border > 0)
        data.SetBorder(border, border);
    return content;
}
} // namespace

YPanel::YPanel(YControl* parent, const YString& id, bool framed)
    : YControl(parent, id)
{
    Flags.Clear(TabStop);
    Flags.Set(Transparent);
    ControlType = int32_t(framed ? YControlType::Panel : YControlType::Empty);
    SetStandardSize();
    if (!framed)
        Flags.Set(UseParentHelp);
}

YContainer::YContainer(YControl* parent, const YString& id)
    : YPanel(parent, id, false)
{
}

void YContainer::OnCollapsedChanged()
{
    PostOnChange();
}

YPanelGradient::YPanelGradient(YControl* parent, const YString& id, const YContent& content)
    : YStatic(parent, id, content, false)
{
    ControlType = int32_t(YControlType::NoBackground);
    LayoutRatio = {100, 100};
}

// The Transparent flag is the only state kept for this: GetCursor tests it to choose the link
// cursor.
void YPanelGradient::SetClickable()
{
    Flags.Clear(Transparent);
}

// Edges are drawn in the order left, top, right, bottom, and each one drawn shrinks `r`, so no
// pixel is painted twice. With all four on a 0..9 square, left takes x 0, top y 0 from x 1, right
// x 9 from y 1, bottom y 9 for x 1..8, and the gradient gets 1..8 both ways.
void YPanelGradient::Paint(YDrawer& drawer)
{
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        YRectT<int> r = InnerRect;
        auto edge = [&](int32_t id, float factor, YVector2DT<int> from, YVector2DT<int> to)
        {
            // The result tells the caller whether to shrink `r`; a missing edge leaves its pixels
            // to the gradient.
            if (id == -1)
                return false;
            drawer.FillRectangle({from.x, from.y, to.x, to.y}, Brighten(drawer.GetColor(id), factor),
                                 YColorOp::Copy);
            return true;
        };
        if (edge(leftEdgeId, leftEdgeFactor, {r.left, r.top}, {r.left, r.bottom}))
            ++r.left;
        if (edge(topEdgeId, topEdgeFactor, {r.left, r.top}, {r.right, r.top}))
            ++r.top;
        if (edge(rightEdgeId, rightEdgeFactor, {r.right, r.top}, {r.right, r.bottom}))
            --r.right;
        if (edge(bottomEdgeId, bottomEdgeFactor, {r.left, r.bottom}, {r.right, r.bottom}))
            --r.bottom;
        // A non-zero alpha selects the explicit colour, which is used without the brightness
        // factor. Alpha serves only for this choice, since both ends are made opaque before
        // drawing.
        YColor top = topColor.alpha != 0 ? topColor : Brighten(drawer.GetColor(topColorId), topFactor);
        YColor bottom =
            bottomColor.alpha != 0 ? bottomColor : Brighten(drawer.GetColor(bottomColorId), bottomFactor);
        top.alpha = bottom.alpha = 255;
        // Edges can use up a tiny rectangle: one pixel wide with a left edge leaves left one
        // greater than right, and no gradient is drawn.
        if (r.right >= r.left && r.bottom >= r.top)
            drawer.FillRectangleGradient(r, top, bottom, 0, YColorOp::Copy);
    }
    YStatic::Paint(drawer);
}

int32_t YPanelGradient::ProcessMessage(YControlMessage* message)
{
    if (message->type == YControlMessageType::LeftDown)
    {
        // Goes through the virtual method, so a derived panel can replace the reaction; YStatic
        // does not see the press.
        OnLeftButtonDown(message);
        return 0;
    }
    return YStatic::ProcessMessage(message);
}

void YPanelGradient::OnLeftButtonDown(YControlMessage*)
{
    PostOnChange();
}

int32_t YPanelGradient::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    if (!Flags.Get(Transparent))
        return int32_t(YStdCursor::Link);
    return YStatic::GetCursor(point, custom);
}

YPanelGradientBlack::YPanelGradientBlack(YControl* parent, const YString& id, const YContent& content,
                                         bool bordered)
    : YPanelGradient(parent, id, PresetContent(content, false, bordered ? 8 : 0))
{
    // Alpha 255 makes both colours explicit, so Paint ignores the style identifiers and factors of
    // the gradient.
    topColor = YColor(64, 64, 64, 255);
    bottomColor = YColor(0, 0, 0, 255);
}

YPanelGradientRed::YPanelGradientRed(YControl* parent, const YString& id, const YContent& content)
    : YPanelGradient(parent, id, PresetContent(content, true, 5))
{
    topColor = YColor(128, 32, 32, 255);
    bottomColor = YColor(64, 0, 0, 255);
}
