// YColorEditorField: rendering of the area and the bar, painting with markers, and the mouse drags.
#include "gui/widgets/colors/YColorEditorField.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"

#include <algorithm>

namespace
{
// Keeps one colour as hue, saturation and value bytes and shows it through two cached pictures, an
// area over two components and a bar over the third. SetColor and the mouse drags write the
// components, render the pictures that depend on them and repaint; Paint copies the pictures and
// draws markers at the current components. Whoever changes a component or Mode must therefore
// render again before the next paint. Drags post a change event, SetColor posts none.
YColor HSV(uint8_t h, uint8_t s, uint8_t v)
{
    YColor c(0, 0, 0, 255);
    c.FromHSV(h, s, v);
    return c;
}
} // namespace

YColorEditorField::YColorEditorField(YControl* parent, const YString& id)
    : YControl(parent, id)
{
    ControlType = int32_t(YControlType::NoBackground);
    Flags.Clear(TabStop);
    // The sizes must be set before rendering, because both render methods write 256 rows at a
    // fixed stride of 256 and 24 pixels.
    AreaBitmap.SetSize({256, 256});
    BarBitmap.SetSize({24, 256});
    RenderBar();
    RenderArea();
}

YColor YColorEditorField::GetColor()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return HSV(Hue, Saturation, Value);
}

void YColorEditorField::SetColor(YColor colour)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        uint8_t h = 0;
        uint8_t s = 0;
        uint8_t v = 0;
        colour.ToHSV(h, s, v);
        Value = v;
        // Black leaves hue and saturation as they were and a grey leaves the hue, so the markers
        // do not jump when a colour passes through black or grey.
        if (v != 0)
        {
            Saturation = s;
            if (s != 0)
                Hue = h;
        }
        RenderBar();
        RenderArea();
    }
    Actualise();
}

void YColorEditorField::RenderBar()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YColor* pixels = BarBitmap.GetPixels();
    for (int i = 0; i < 256; ++i)
    {
        const uint8_t c = uint8_t(i);
        // In mode 0 the bar shows pure hues at full saturation and value, so it stays readable
        // whatever the other two components are.
        const YColor colour = Mode == 0   ? HSV(c, 255, 255)
                              : Mode == 1 ? HSV(Hue, c, Value)
                                          : HSV(Hue, Saturation, c);
        // Rows run top down while components grow upwards: 255 lands in row 0, 0 in row 255.
        YColor* row = pixels + (255 - i) * 24;
        std::fill(row, row + 24, colour);
    }
    BarBitmap.SetChanged(true);
}

void YColorEditorField::RenderArea()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YColor* pixels = AreaBitmap.GetPixels();
    const int32_t mode = Mode;
    const uint8_t hue = Hue;
    const uint8_t saturation = Saturation;
    const uint8_t value = Value;
    for (int y = 0; y < 256; ++y)
    {
        YColor* row = pixels + (255 - y) * 256;
        for (int x = 0; x < 256; ++x)
        {
            YColor& p = row[x];
            p.alpha = 255;
            if (mode == 0)
                p.FromHSV(hue, uint8_t(x), uint8_t(y));
            else if (mode == 1)
                p.FromHSV(uint8_t(x), saturation, uint8_t(y));
            else
                p.FromHSV(uint8_t(x), uint8_t(y), value);
        }
    }
    AreaBitmap.SetChanged(true);
}

void YColorEditorField::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    drawer.BitBlt(YRectT<int>{0, 0, 255, 255}, AreaBitmap, {0, 0}, 255, YColorOp::Copy);
    const int32_t mx = Mode == 0 ? Saturation : Hue;
    const int32_t my = Mode == 2 ? Saturation : Value;
    // Samples the picture under the marker to choose a contrasting ring; with hue 0 and saturation
    // 128 in mode 2 this is pixel 127 * 256 + 0.
    const YColor under = AreaBitmap.GetPixels()[(255 - my) * 256 + mx];
    drawer.Circle({mx, 255 - my}, 4, YGetTextColorForBackground(under), YColorOp::Alphablend);
    drawer.BitBlt(YRectT<int>{kBarLeft, 0, kBarLeft + 23, 255}, BarBitmap, {0, 0}, 255, YColorOp::Copy);
    const int32_t b = Mode == 0 ? Hue : Mode == 1 ? Saturation : Value;
    const YLineStyle pen{drawer.GetColor(1), YColorOp::Alphablend, 1};
    drawer.Line({kBarDragFrom, 255 - b}, {kBarLeft - 1, 255 - b}, pen);
    drawer.Line({kBarLeft + 24, 255 - b}, {kBarLeft + 32, 255 - b}, pen);
}

int32_t YColorEditorField::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    if ((message->type != Type::LeftDown && message->type != Type::MouseMove) || !Flags.Get(LeftPressed))
        return YControl::ProcessMessage(message);
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const YRectT<int> window = GetWindowRect();
        const int32_t x = message->x - window.left;
        const int32_t y = message->y - window.top;
        // The side is chosen anew for each message, so a drag that crosses x 264 goes on in the
        // other part. In the gap before it, x is clamped to 255.
        if (x >= kBarDragFrom)
        {
            const uint8_t c = uint8_t(255 - std::clamp(y, 0, 255));
            (Mode == 0 ? Hue : Mode == 1 ? Saturation : Value) = c;
            // The area depends on the bar's component but the bar does not, so one picture is
            // enough here; an area drag is the reverse case.
            RenderArea();
        }
        else
        {
            const uint8_t cx = uint8_t(std::clamp(x, 0, 255));
            const uint8_t cy = uint8_t(255 - std::clamp(y, 0, 255));
            if (Mode == 2)
            {
                Hue = cx;
                Saturation = cy;
            }
            else if (Mode == 1)
            {
                Hue = cx;
                Value = cy;
            }
            else
            {
                Saturation = cx;
                Value = cy;
            }
            RenderBar();
        }
    }
    Actualise();
    PostOnChange();
    return 1;
}
