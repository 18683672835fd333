// YVector2DEditor: binding and normalising the pair, pointing, painting, help and state.
#include "gui/widgets/pickers/YVector2DEditor.h"

#include "core/sync/YERWLock.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YStyle.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringScanner.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

// Keeps a direction as a pair of doubles and lets the mouse turn it. Input takes two ways: LoadXml
// and LoadState parse text and pass a plain pair to SetVector, while ProcessMessage sends mouse
// points to SetFromPoint. Both ways scale the pair to length 1 in place, through Vector.variable,
// so a bound outside pair is changed directly. Only the mouse way posts OnChange. Paint scales the
// pair by the circle's radius to find the end of the line.
YVector2DEditor::YVector2DEditor(YControl* parent, const YString& id,
                                 const YValueRef<YVector2DT<double>>& vector)
    : YControl(parent, id)
{
    Vector.Bind(vector);
    Flags.Set(TabStop);
    ControlType = int32_t(YControlType::Control);
    LayoutRatio = {0, 0};
    SetStandardSize();
}

// Only the view and the mouse mapping flip; the stored pair is left alone, so the line jumps to
// its mirror image.
void YVector2DEditor::SetYUp(bool up)
{
    if (m_yUp == up)
        return;
    m_yUp = up;
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
}

void YVector2DEditor::Normalise(YVector2DT<double>& v)
{
    const double q = v.x * v.x + v.y * v.y;
    // (0, 0) has no direction and stays as it is; dividing by its length would give NaN. Otherwise
    // (3, 4) has q = 25 and f = 0.2 and becomes (0.6, 0.8).
    if (q != 0)
    {
        const double f = 1 / std::sqrt(q);
        v.x *= f;
        v.y *= f;
    }
}

void YVector2DEditor::SetVector(const YValueRef<YVector2DT<double>>& record)
{
    {
        // The inner block ends the lock before the repaint is requested. LoadState calls in with
        // the lock already held, so there it is nested.
        YControlLocker locker(this, YERWLock::ModeWrite);
        // A plain pair within 1e-20 of the current one in both coordinates changes nothing.
        auto same = [](const YVector2DT<double>& a, const YVector2DT<double>& b)
        { return std::fabs(b.x - a.x) < 1e-20 && std::fabs(b.y - a.y) < 1e-20; };
        if (!Vector.Assign(record, same))
            return;
        Normalise(*Vector.variable);
    }
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
}

void YVector2DEditor::SetFromPoint(int32_t x, int32_t y)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const YRectT<int> window = GetWindowRect();
        const YRectT<int>& r = ClientRect;
        // The point is in window coordinates and ClientRect in control coordinates, so the
        // control's origin is subtracted as well as the centre.
        const int32_t dx = x - (r.left + r.right) / 2 - window.left;
        const int32_t d = y - window.top;
        // Screen y grows downwards. With the centre at 32, a point at 12 gives dy = 20 when y
        // points up and -20 otherwise. Paint applies the same sign, so the line follows the mouse.
        const int32_t dy = m_yUp ? (r.top + r.bottom) / 2 - d : d - (r.top + r.bottom) / 2;
        YVector2DT<double> v{double(dx), double(dy)};
        // A point exactly on the centre gives (0, 0), which is stored and drawn without a
        // direction.
        Normalise(v);
        *Vector.variable = v;
        Vector.assigned = 1;
    }
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
    // Posted after the lock is released, and for every point of a drag, even when the direction
    // stays the same.
    PostOnChange();
}

int32_t YVector2DEditor::ProcessMessage(YControlMessage* message)
{
    using Type = YControlMessageType;
    if (message->type != Type::LeftDown && message->type != Type::MouseMove)
        return YControl::ProcessMessage(message);
    InvalidateRect({0, 0, Size.x - 1, Size.y - 1});
    // LeftPressed must already be set when LeftDown arrives, or the press itself would not turn
    // the vector. Moves without the button change nothing but are consumed too.
    if (Flags.Get(LeftPressed))
        SetFromPoint(message->x, message->y);
    return 1;
}

YVector2DT<int> YVector2DEditor::GetContentSize()
{
    YStyle* style = GetEffectiveStyle();
    // Without a style there is no scale, so the plain 64 pixels are used.
    if (style == nullptr)
        return {64, 64};
    return {style->ScaleX(64), style->ScaleY(64)};
}

void YVector2DEditor::Paint(YDrawer& drawer)
{
    const YRectT<int>& r = ClientRect;
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t cy = (r.top + r.bottom) / 2;
    // Half the shorter side, so the circle fits a control that is not square. The right and bottom
    // edges are inclusive, hence the + 1.
    const int32_t radius = std::min(r.right + 1 - r.left, r.bottom + 1 - r.top) / 2;
    const YColor c = drawer.GetColor(int32_t(YStdColor::Shape));
    const YColor faint(c.red, c.green, c.blue, uint8_t(((c.alpha + 1) * 120) >> 8));
    drawer.FillCircle({cx, cy}, 3, faint, YColorOp::Alphablend);
    drawer.Circle({cx, cy}, radius, faint, YColorOp::Alphablend);
    const YVector2DT<double> v = *Vector.variable;
    // For a 64 x 64 area from 0 the centre is 31 and the radius 32, so (0.6, 0.8) ends at (50,
    // 56), or at (50, 5) with y up.
    const int32_t ex = int32_t(std::trunc(cx + v.x * radius));
    const int32_t ey = int32_t(std::trunc(m_yUp ? cy - v.y * radius : cy + v.y * radius));
    drawer.Line({cx, cy}, {ex, ey}, YLineStyle{c, YColorOp::Alphablend, 1});
}

void YVector2DEditor::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    if (!item.HasAttribute(YString("value")))
        return;
    const YString text = item.GetAttribute(YString("value"), YString());
    YStringScanner scanner(YString("{0},{1}"), text);
    // The comma form is tried first; the semicolon form only when that did not find both numbers.
    if (scanner.GetFound() < 2)
        scanner = YStringScanner(YString("{0};{1}"), text);
    YVector2DT<double> v{0, 0};
    scanner.ReadDouble(v.x).ReadDouble(v.y);
    // Outside text never brings an infinite or undefined direction.
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        v = {0, 0};
    // An infinite coordinate must not get here: Normalise would multiply infinity by 0 and leave
    // NaN in the pair.
    SetVector(YValueRef<YVector2DT<double>>(v));
}

void YVector2DEditor::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl::GenerateHelp(item);
    item.SetAttribute(YString("controlname"), YTranslate(YString("Vector editor")));
    item.SetAttribute(YString("control"),
                      YTranslate(YString("Vector editor is a simple control used to specify a 2D vector.")));
    item.AddSubItem(YString("controlitem"))
        ->SetText(YTranslate(
            YString("<control>Click/drag using left mouse button</control> to set the vector direction.")));
}

bool YVector2DEditor::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::SaveState(item);
    // Saves the pair in use, so the numbers of a bound outside pair are written too.
    item.SetAttribute(YString("x"), Vector.variable->x);
    item.SetAttribute(YString("y"), Vector.variable->y);
    return true;
}

void YVector2DEditor::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::LoadState(item);
    // Works on a copy, so SetVector can compare the result with the current pair. A missing
    // coordinate keeps its value: with (0.6, 0.8) in use and only x = 0 stored, (0, 0.8) is passed
    // on and normalised to (0, 1).
    YVector2DT<double> v = *Vector.variable;
    auto read = [&item](const char* name, double& target)
    {
        if (!item.HasAttribute(YString(name)))
            return;
        // A stored number that is not finite is ignored: the coordinate keeps its value.
        const double stored = item.GetAttribute(YString(name), YString()).ToDouble();
        if (std::isfinite(stored))
            target = stored;
    };
    read("x", v.x);
    read("y", v.y);
    SetVector(YValueRef<YVector2DT<double>>(v));
}
