// YABCDWindow: painting the morphing pad and routing the mouse to its logic.
#include "effectbase/editors/YABCDWindow.h"

#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControlMessage.h"
#include "gui/layouts/YLayoutSide.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

using ABCD = YVornaxisAudioEffectPlugin::ABCDEditor;

namespace
{
// Scales the alpha in 256ths and leaves the colour channels alone. The added 1 lets full alpha
// give exactly the scale: 255 with 80 becomes 256 * 80 / 256 = 80. Scale must stay below 256,
// since 256 would wrap full alpha to 0.
YColor ScaledAlpha(YColor colour, int32_t scale)
{
    colour.alpha = uint8_t((int32_t(colour.alpha) + 1) * scale / 256);
    return colour;
}
} // namespace

YABCDWindow::Pad::Pad(YControl* parent, ABCD& editor)
    : YControl(parent, YString("pad"))
    , m_editor(editor)
{
    MinimalClientSize = {ABCD::ClientSize, ABCD::ClientSize};
}

void YABCDWindow::Pad::SyncRect()
{
    // The origin is 0, so the logic works in pad coordinates. The lower limit of 16 keeps the
    // rectangle from being empty: a pad of size 0 x 0 gives {0, 0, 16, 16}.
    m_editor.ClientRect = {0, 0, std::max(Size.x, 16), std::max(Size.y, 16)};
}

void YABCDWindow::Pad::Paint(YDrawer& drawer)
{
    // Painting, mouse and cursor handling each sync first, so the logic sees the current size
    // after a resize.
    SyncRect();
    const ABCD::Rect r = m_editor.ClientRect;
    // The rectangle's right and bottom lie one past the last pixel: a width of 200 gives right =
    // 199 and cx = 99.
    const int32_t right = r.right - 1;
    const int32_t bottom = r.bottom - 1;
    const YColor lines = drawer.GetColor(4);
    const YLineStyle faint{ScaledAlpha(lines, 80), YColorOp::Alphablend};
    const int32_t cx = (r.left + right) / 2;
    const int32_t cy = (r.top + bottom) / 2;
    drawer.Line({r.left, r.top}, {right, bottom}, faint);
    drawer.Line({r.left, bottom}, {right, r.top}, faint);
    drawer.Line({cx, bottom}, {cx, r.top}, faint);
    drawer.Line({right, cy}, {r.left, cy}, faint);
    drawer.FillCircle({cx, cy}, 3, lines, YColorOp::Alphablend);

    YFont* font = drawer.GetFont(int32_t(YStdFont::Normal));
    const struct
    {
        const char* letter;
        int32_t x, y;
    } corners[4] = {{"A", r.left, r.top},
                    {"B", right - 15, r.top},
                    {"C", r.left, bottom - 15},
                    {"D", right - 15, bottom - 15}};
    // Each box is 15 wide and ends at the pad's last pixel: with right = 199, "B" spans 184 to
    // 199.
    for (const auto& corner : corners)
    {
        const YRectT<int> box{corner.x, corner.y, corner.x + 15, corner.y + 15};
        drawer.FillRectangle(box, lines, YColorOp::Alphablend);
        drawer.AlignedTextOut(font, box, YString(corner.letter), 25, YColor(0, 0, 0), YColorOp::Alphablend);
    }

    // The offset of 8 leads from the marker rectangle's corner to the circle's centre, matching
    // the radius of 8. Drawn last, the marker stays visible over lines and corner boxes.
    const ABCD::Rect marker = m_editor.GetMarkerRect();
    const YVector2DT<int> centre{marker.left + 8, marker.top + 8};
    const YColor colour = drawer.GetColor(1);
    drawer.FillCircle(centre, 8, ScaledAlpha(colour, 60), YColorOp::Alphablend);
    drawer.Circle(centre, 8, colour, YColorOp::Alphablend);
    drawer.FillCircle(centre, 2, colour, YColorOp::Alphablend);
}

int32_t YABCDWindow::Pad::ProcessMessage(YControlMessage* message)
{
    SyncRect();
    // Messages carry window coordinates, the logic expects pad coordinates: x = 130 with an origin
    // of 20 becomes 110.
    const int32_t x = message->x - WindowOrigin.x;
    const int32_t y = message->y - WindowOrigin.y;
    bool handled = false;
    switch (message->type)
    {
    case YControlMessageType::LeftDown:
        handled = m_editor.OnLeftButtonDown(x, y);
        // Captured only when the logic accepts the press, so that a drag goes on receiving moves
        // and the release outside the pad.
        if (handled)
            SetCapture();
        break;
    case YControlMessageType::MouseMove:
        handled = m_editor.OnMouseMove(x, y);
        break;
    case YControlMessageType::LeftUp:
        handled = m_editor.OnLeftButtonUp();
        break;
    default:
        break;
    }
    // Whatever the logic declines, and every other message type, keeps the base behaviour; only
    // handled input repaints the pad.
    if (!handled)
        return YControl::ProcessMessage(message);
    Invalidate();
    return 1;
}

int32_t YABCDWindow::Pad::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    SyncRect();
    const int32_t kind = m_editor.GetCursor(point.x, point.y);
    // CursorWindow leaves the choice to the base, which may also set the custom cursor; any other
    // kind is returned directly and custom stays untouched.
    return kind == ABCD::CursorWindow ? YControl::GetCursor(point, custom) : kind;
}

YABCDWindow::YABCDWindow(YControl* owner, ABCD& editor)
    : YWindow(owner, YString("ABCDEditor"), YTranslate(YString("ABCD morphing")), 1)
{
    Flags.Clear(SaveSubcontrolState);
    YDialogButtons::Create(Buttons, this, true);
    PadControl = new Pad(this, editor);
    SetClientControl(PadControl);
}

YABCDWindow::~YABCDWindow() = default;
