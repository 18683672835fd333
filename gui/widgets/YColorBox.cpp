// YColorBox: its colour arithmetic and painting.
#include "gui/widgets/YColorBox.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentMeasure.h"

// Draws a filled rectangle behind an optional content. The setters go through Change, which stores
// a new value and asks for a repaint; Paint then reads the same fields, takes its colour from
// GetFillColor and lets the base class draw the content over the fill. Setters and painting share
// these fields, so Change writes them under the write lock and Paint reads them under the read
// lock.
YColorBox::YColorBox(YControl* parent, const YString& id)
    : YControlContent(parent, id, YContent(YString(), 24))
{
    Init();
}

YColorBox::YColorBox(YControl* parent, const YString& id, const YContent& content, bool stretch)
    : YControlContent(parent, id, content)
{
    if (!stretch)
        LayoutRatio.x = 0;
    Init();
}

void YColorBox::Init()
{
    Flags.Clear(TabStop);
    Flags.Set(Transparent);
    ControlType = int32_t(YControlType::NoBackground);
    SetStandardSize();
}

template <typename T>
void YColorBox::Change(T& field, T value)
{
    {
        // Comparing and storing share one lock; its scope ends before Actualise, and an equal
        // value returns without a repaint.
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (field == value)
            return;
        field = value;
    }
    Actualise();
}

void YColorBox::SetColorId(int32_t id)
{
    Change(colorId, id);
}

void YColorBox::SetOpacity(int32_t value)
{
    Change(opacity, value);
}

void YColorBox::SetColor(YColor colour)
{
    Change(color, colour);
}

void YColorBox::SetCornerRadius(int32_t radius)
{
    Change(cornerRadius, radius);
}

void YColorBox::SetBorderWidth(int32_t width)
{
    Change(borderWidth, width);
}

YColor YColorBox::GetFillColor(YDrawer& drawer) const
{
    YColor c = color.alpha != 0 ? color : drawer.GetColor(colorId);
    const int32_t g = drawer.GetColor(int32_t(YStdColor::Shape)).alpha;
    // The +1 lets full alpha pass unchanged: opacity 128, colour alpha 255 and g 255 give 128 *
    // 256 / 256 = 128, then 129 * 255 / 256 = 128. Only the low eight bits of the opacity count.
    const int32_t scaled = (int32_t(uint8_t(opacity)) * (c.alpha + 1)) / 256;
    c.alpha = uint8_t(((scaled + 1) * g) / 256);
    return c;
}

YVector2DT<int> YColorBox::GetContentSize()
{
    if (GetContent().IsEmpty())
        return {1, 1};
    return YControlContent::GetContentSize();
}

void YColorBox::Paint(YDrawer& drawer)
{
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        const YRectT<int> r{ClientRect.left + borderWidth, ClientRect.top + borderWidth,
                            ClientRect.right - borderWidth, ClientRect.bottom - borderWidth};
        const YColor c = GetFillColor(drawer);
        if (cornerRadius > 0)
            drawer.FillRoundRectangle(r, cornerRadius, c, YColorOp::Alphablend);
        else
            drawer.FillRectangle(r, c, YColorOp::Alphablend);
    }
    if (!GetContent().IsEmpty())
        YControlContent::Paint(drawer);
}
