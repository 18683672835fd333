// YControl: the minimal-size passes, plastic sizing, placement, resizing and the window on its screen.
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/layouts/YLayout.h"
#include "gui/styles/YStyle.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"

#include <algorithm>
#include <cmath>

namespace
{
// Axis 0 is the width and any other value the height. Without a style the length is returned
// unscaled, so callers need not test for null.
int32_t ScaleAxis(YStyle* style, int axis, int32_t length)
{
    if (style == nullptr)
        return length;
    return axis == 0 ? style->ScaleX(length) : style->ScaleY(length);
}
} // namespace

// Bit 1 means the width can stretch and bit 2 the height; ComputeMinimalSizes uses them to decide
// which sides of a window may stay larger than needed. The flags of a visible client control and
// of all layouts are combined.
int32_t YControl::GetStretchFlags()
{
    PrepareLayout();
    int32_t flags = 0;
    if (ClientControl != nullptr && ClientControl->Flags.Get(Visible))
    {
        // With both bits set the layouts can add nothing, so they are not asked.
        flags = ClientControl->GetStretchFlags();
        if (flags == 3)
            return 3;
    }
    for (auto& layout : Layouts)
        flags |= layout->GetStretchFlags();
    return flags;
}

// `axis` names the side whose outer length is given; the result is the outer length of the other
// side. The border therefore comes off along `axis` but goes on along `1 - axis`. Without a style
// both lengths are taken as they are.
int32_t YControl::PlasticOtherLength(int axis, int32_t outerLength)
{
    YStyle* style = GetEffectiveStyle();
    const int32_t inner = style != nullptr ? style->RemoveBorder(this, axis, outerLength) : outerLength;
    const int32_t other = ComputePlasticControlSize(axis, inner);
    return style != nullptr ? style->AddBorder(this, 1 - axis, other) : other;
}

int32_t YControl::GetPlasticSize(YControl* control, int axis, int32_t extent)
{
    return control->PlasticOtherLength(axis, extent);
}

// The common body of both minimal-size computations; `pass` is the subtree pass.
static YVector2DT<int> MeasureInside(YControl* c, bool pass, bool& emptyInside, YVector2DT<int>& bound)
{
    // The size is built from two parts: what the layouts consume at the edges, and the rest in the
    // middle, which w and h hold and the steps below only raise. The two are added together near
    // the end.
    YLayoutSizes sizes;
    if (pass ? c->Flags.Get(LayoutsSize) : true)
        for (auto& layout : c->Layouts)
        {
            if (pass)
                layout->ComputeMinimalSize(c, sizes);
            else
                layout->ComputeCurrentSize(c, sizes);
        }
    YStyle* style = c->GetEffectiveStyle();
    int32_t w = sizes.restX;
    int32_t h = sizes.restY;
    // Zero means that no minimum is set on that axis. The stored value is unscaled, while w and h
    // are already in scaled units.
    if (c->MinimalClientSize.x != 0)
        w = std::max(w, ScaleAxis(style, 0, c->MinimalClientSize.x));
    if (c->MinimalClientSize.y != 0)
        h = std::max(h, ScaleAxis(style, 1, c->MinimalClientSize.y));
    emptyInside = true;
    YControl* k = c->ClientControl;
    if (k != nullptr && k->Flags.Get(Visible) && (!pass || c->Flags.Get(LayoutsSize)))
    {
        // A plastic client trades width for height, so two shapes are tried: A starts from its
        // minimal height, B from its minimal width. The one adding less in total wins, and B wins
        // a tie. With 100 x 50 so far, if A gives 150 x 60 it grows by 60, and if B gives 100 x 90
        // it grows by 40, so B is taken.
        if (k->Flags.Get(Plastic))
        {
            const int32_t hA = std::max(h, k->MinimalSize.y);
            const int32_t wA = std::max(w, k->PlasticOtherLength(1, hA));
            const int32_t wB = std::max(w, k->MinimalSize.x);
            const int32_t hB = std::max(h, k->PlasticOtherLength(0, wB));
            const int64_t growA = std::max(0, wA - w) + int64_t(std::max(0, hA - h));
            const int64_t growB = std::max(0, wB - w) + int64_t(std::max(0, hB - h));
            if (growA < growB)
                w = wA, h = hA;
            else
                w = wB, h = hB;
        }
        else if (pass && k->IsCollapsed())
        {
            // The subtree pass has already measured the client, so its CollapsedSize is current
            // when it has a style.
            w = std::max(w, k->CollapsedSize.x);
            h = std::max(h, k->CollapsedSize.y);
        }
        else
        {
            // The subtree pass asks how small the client may become, the single-control
            // computation how large it is now.
            const YVector2DT<int> size = pass ? k->MinimalSize : k->GetEffectiveSize();
            w = std::max(w, size.x);
            h = std::max(h, size.y);
        }
        // The layout border lies on both sides of the client, hence twice.
        w += 2 * k->LayoutBorder.x;
        h += 2 * k->LayoutBorder.y;
        emptyInside = false;
    }
    if (c->Flags.Get(FreeChildrenSize))
        for (YControl* child : c->Children)
        {
            if (!child->Flags.Get(Visible))
                continue;
            // Such a child does not enter w and h. Its minimal size goes out through `bound`,
            // which ComputeMinimalSizes applies to the finished outer size, after the style's
            // border. If there are several, the last one counts.
            if (pass && child->Flags.Get(IgnoresParentContentSwitch))
            {
                bound = child->MinimalSize;
                continue;
            }
            // Children in a layout were counted by that layout, and overlay controls claim no
            // room.
            if (child->Flags.Get(InLayout) || child->Flags.Get(OverlayControl))
                continue;
            const YVector2DT<int> size = child->GetEffectiveSize();
            // A free child needs room up to its far edge: one at x 30 that is 50 wide asks for a
            // width of 80.
            w = std::max(w, child->Position.x + size.x);
            h = std::max(h, child->Position.y + size.y);
            emptyInside = false;
        }
    bool skipMargins = false;
    if (c->Flags.Get(PlasticAdaptSize))
    {
        int32_t pw = w, ph = h;
        c->ComputePlasticAdaptSize(pw, ph);
        w = std::max(w, pw);
        h = std::max(h, ph);
    }
    else
    {
        YVector2DT<int> content = pass ? c->GetContentSize() : c->GetPreferredContentSize();
        if (pass && c->Flags.Get(IgnoreContentWidth))
            content.x = 0;
        w = std::max(w, content.x);
        h = std::max(h, content.y);
        // Content with both a width and a height counts as something inside, so the gaps around it
        // are kept in the subtree pass.
        skipMargins = pass && content.x != 0 && content.y != 0;
    }
    int32_t extentX = sizes.consumedX;
    int32_t extentY = sizes.consumedY;
    // Gaps separate the edge layouts from what is in the middle. With nothing there they are taken
    // back out of the consumed lengths: 20 consumed with gaps of 4 and 4 leaves 12.
    if (emptyInside && !skipMargins)
    {
        extentX -= sizes.gapLeft + sizes.gapRight;
        extentY -= sizes.gapTop + sizes.gapBottom;
    }
    YVector2DT<int> inner{extentX + w, extentY + h};
    if (style != nullptr)
    {
        // The style's least size applies to the inside, so it must be compared before the inner
        // size is turned into the control's size.
        const YVector2DT<int> least = style->GetMinimalContentSize(c);
        inner = {std::max(inner.x, least.x), std::max(inner.y, least.y)};
        return style->GetControlSizeForContent(c, inner);
    }
    return inner;
}

// Measures this control alone, from the current sizes of what it holds. Size only grows here, and
// MinimalSize takes the measured value without the maximal size or the fixed-minimum flag being
// consulted.
void YControl::ComputeMinimalSize()
{
    PrepareLayout();
    bool emptyInside = true;
    YVector2DT<int> bound{0, 0};
    const YVector2DT<int> m = MeasureInside(this, false, emptyInside, bound);
    Resize({std::max(m.x, Size.x), std::max(m.y, Size.y)});
    MinimalSize = m;
}

void YControl::ComputeMinimalSizes()
{
    PrepareLayout();
    YStyle* style = GetEffectiveStyle();
    if (style != nullptr)
        style->InitializeControl(this);
    // Children come first, hidden ones included, because measuring the parent reads their
    // MinimalSize and CollapsedSize.
    for (YControl* child : Children)
        child->ComputeMinimalSizes();
    bool emptyInside = true;
    YVector2DT<int> bound{0, 0};
    YVector2DT<int> m = MeasureInside(this, true, emptyInside, bound);
    if (IsCollapsed() && style != nullptr)
    {
        CollapsedSize = style->GetCollapsedSize(this);
        m = {std::max(m.x, CollapsedSize.x), std::max(m.y, CollapsedSize.y)};
    }
    m = {std::max(m.x, bound.x), std::max(m.y, bound.y)};
    // 0x7fffffff stands for no maximum and must not be scaled. The limit is applied last, so a
    // maximum smaller than the measured minimum wins.
    if (MaximalSize.x != 0x7fffffff)
        m.x = std::min(m.x, ScaleAxis(style, 0, MaximalSize.x));
    if (MaximalSize.y != 0x7fffffff)
        m.y = std::min(m.y, ScaleAxis(style, 1, MaximalSize.y));
    if (Flags.Get(AutoDetectMinimalSize))
    {
        // A fixed minimum replaces the measured one in `m` too, so the automatic size below
        // follows it. Without AutoDetectMinimalSize, MinimalSize stays as it is and only `m`
        // carries the measurement.
        if (Flags.Get(FixedMinimalSize))
            m = MinimalSize;
        else
            MinimalSize = m;
    }
    if (Flags.Get(RatioFromMinimalSize))
        LayoutRatio = MinimalSize;
    if (Flags.Get(AutoSize))
    {
        // A side with its Fit flag takes the measured length exactly, so it can shrink; otherwise
        // it only grows.
        YVector2DT<int> size{Flags.Get(FitWidth) ? m.x : std::max(m.x, Size.x),
                             Flags.Get(FitHeight) ? m.y : std::max(m.y, Size.y)};
        if (IsWindow() && !Flags.Get(FreeWindowSize))
        {
            // A window side that nothing inside can stretch is cut to the measured length, since
            // extra room there would stay unused. With flags 1, a wider window keeps its width but
            // its height becomes m.y.
            const int32_t stretch = GetStretchFlags();
            if ((stretch & 1) == 0)
                size.x = m.x;
            if ((stretch & 2) == 0)
                size.y = m.y;
        }
        Resize(size);
    }
}

void YControl::ComputePlasticAdaptSize(int32_t& width, int32_t& height)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Flags.Set(Plastic);
    // Clears Plastic again however the search ends (a control's plastic computation may throw).
    struct PlasticScope
    {
        YControl* control;
        ~PlasticScope() { control->Flags.Clear(Plastic); }
    } scope{this};

    // The search keeps two candidate shapes: L starts at the content's own width, H at the screen
    // width less the border. Each height is computed from its width.
    const YVector2DT<int> content = GetContentSize();
    int32_t wL = content.x;
    int32_t hL = ComputePlasticControlSize(0, wL);
    const YRectT<int> area = YGetControlSeams().GetScreenArea(Window);
    const int32_t sw = area.right - area.left + 1;
    const int32_t sh = std::max(1, area.bottom - area.top + 1);
    // The wanted width divided by height: a PlasticRatio of 1 on a 1920 x 1080 area gives about
    // 1.78.
    const double target = double(PlasticRatio) * double(sw) / double(sh);
    YStyle* style = GetEffectiveStyle();
    const int32_t t = style != nullptr ? style->RemoveBorder(this, 0, sw) : sw;
    int32_t hH = ComputePlasticControlSize(0, t);
    int32_t wH = ComputePlasticControlSize(1, hH);
    // How far an end's aspect is from the target: 1 is a match, larger is worse either way.
    auto mismatch = [target](int32_t w, int32_t h)
    {
        // With target 1.5 and height 100, width 300 gives 0.5, turned into 2, and width 75 gives 2
        // directly, so too wide and too narrow compare equally. Widths below 2 count as 1, which
        // avoids dividing by zero.
        const double e = (double(h) * target) / double(w < 2 ? 1 : w);
        return e < 1.0 && e > 0.0 ? 1.0 / e : e;
    };
    for (int iteration = 0; iteration < 4; ++iteration)
    {
        // The next width is the one that has the wanted aspect at the mean of both heights.
        // Heights 300 and 100 with target 1.5 give r = 600 and a width of 300.
        const double r = std::floor((double(hL) + double(hH)) * target + 0.5);
        int32_t mid = int32_t(int64_t(r) / 2);
        int32_t h = ComputePlasticControlSize(0, mid);
        int32_t w = ComputePlasticControlSize(1, h);
        // Landing on a width already held would bring no progress, so the middle of the two widths
        // is tried instead.
        if (w == wL || w == wH)
        {
            mid = int32_t((int64_t(wL) + wH) / 2);
            h = ComputePlasticControlSize(0, mid);
            w = ComputePlasticControlSize(1, h);
        }
        // The new shape replaces whichever end is further from the target.
        if (mismatch(wL, hL) > mismatch(wH, hH))
            wL = w, hL = h;
        else
            wH = w, hH = h;
    }
    width = std::max(width, wH);
    height = std::max(height, hH);
}

void YControl::ComputeAdaptSizes()
{
    // Children first: the parent is measured from their current sizes, which this call may have
    // just enlarged.
    for (YControl* child : Children)
        child->ComputeAdaptSizes();
    if (Flags.Get(AdaptSize))
        ComputeMinimalSize();
}

void YControl::Resize(YVector2DT<int> size)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // An unchanged size ends here, which spares a new layout and repaint.
    if (size == Size)
        return;
    Size = size;
    if (!IsWindow())
    {
        if (Window == nullptr || !Window->Flags.Get(LayoutDone))
            return;
        if (Flags.Get(InLayout) && Parent != nullptr)
        {
            // The parent arranged this control, so a new size can move its siblings too: the
            // parent is laid out again and repainted whole.
            Parent->LayoutSubtree();
            Parent->InvalidateRect(Parent->VisibleRect);
        }
        else
            InvalidateRect(VisibleRect);
        return;
    }
    if (Flags.Get(LayoutDone))
        RecomputeLayout();
    if (Flags.Get(HasNativeWindow))
    {
        // Screen rectangles include their last pixel, so 0 to 1919 is 1920 wide.
        const YRectT<int> area = YGetControlSeams().GetScreenArea(this);
        Size.x = std::min(Size.x, area.right - area.left + 1);
        Size.y = std::min(Size.y, area.bottom - area.top + 1);
        if (Flags.Get(LayoutDone))
            FitToScreen(this);
    }
}

void YControl::SetSize(YVector2DT<int> size)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const bool laidOut = Window != nullptr && Window->Flags.Get(LayoutDone);
    // A zero or negative side asks for the minimal size on both axes.
    if (size.x <= 0 || size.y <= 0)
    {
        Size = MinimalSize;
        if (laidOut)
            RecomputeLayout();
        return;
    }
    if (size == Size)
        return;
    // Unlike Resize, this keeps the size at or above MinimalSize. A collapsed control keeps the
    // size it will expand to.
    if (!IsCollapsed())
        Size = {std::max(size.x, MinimalSize.x), std::max(size.y, MinimalSize.y)};
    if (laidOut)
        RecomputeLayout();
}

void YControl::ResetStandardSizes()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Only the size: a layout border or minimal size given in code or by a description stays.
    if (Flags.Get(InLayout) && Flags.Get(AutoSize))
        if (YStyle* style = GetEffectiveStyle())
            Size = style->GetStandardSize(this);
    for (YControl* child : Children)
        child->ResetStandardSizes();
}

void YControl::RecomputeSize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Automatic sizing otherwise takes the larger of the old and the measured size, so the old one
    // is cleared to let the control shrink.
    if (Flags.Get(AutoSize))
        Size = {0, 0};
    if (Window != nullptr && Window->Flags.Get(LayoutDone))
    {
        Flags.Clear(SizesDetected);
        if (Window != this)
            Window->Flags.Clear(SizesDetected);
        ResetStandardSizes();
        RecomputeLayout();
    }
    else
    {
        ResetStandardSizes();
        ComputeMinimalSizes();
    }
}

// Does nothing until the window has its first layout. The control is initialized before its
// visible children, and Arranged is set once they are done.
void YControl::LayoutSubtree()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Window == nullptr || !Window->Flags.Get(LayoutDone))
        return;
    Initialize();
    for (YControl* child : Children)
        if (child->Flags.Get(Visible))
            child->LayoutSubtree();
    Flags.Set(Arranged);
}

void YControl::SetStyle(YStyle* style)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The comparison uses the style in effect, so passing one the control already inherits leaves
    // its own Style untouched.
    if (GetEffectiveStyle() == style)
        return;
    // Runs while the old style is still in place; the new one is stored only afterwards.
    Deinitialize();
    Style = style;
    if (GetEffectiveStyle() != nullptr)
        RecomputeSize();
}

void YControl::AdoptStyle(YControl* other)
{
    if (other == nullptr || other->Window == nullptr || Window == nullptr)
        return;
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Both the comparison and the style taken concern the windows, not a style set on `other`
    // itself.
    if (Window->Style == other->Window->Style)
        return;
    Deinitialize();
    Style = other->Window->Style;
    if (GetEffectiveStyle() != nullptr)
        RecomputeSize();
}

// `length` enters as the control's length and changes only when the control is stretched. For 10
// to 109 with border 5, a stretched control starts at 15 with length 90. With length 30, one
// placed at the end starts at 75, and a centred one at 45, its border not counted.
int32_t YControl::PlaceAlongAxis(const YControl* control, int32_t ratio, int32_t border, int32_t start,
                                 int32_t end, bool atStart, bool atEnd, int32_t& length)
{
    if (ratio > 0 || control->Flags.Get(Plastic))
    {
        length = end + 1 - start - 2 * border;
        return start + border;
    }
    if (atStart)
        return start + border;
    if (atEnd)
        return end + 1 - border - length;
    return start + (end + 1 - start - length) / 2;
}

void YControl::PlaceInRect(YControl* child, const YRectT<int>& rect)
{
    // Placement 16 fills the rectangle less the border, whatever the ratio. Otherwise bits 1 and 2
    // place at left and right, 4 and 8 at top and bottom, and an axis with no bit is centred.
    if (child->LayoutPlacement == 16)
    {
        child->Position = {rect.left + child->LayoutBorder.x, rect.top + child->LayoutBorder.y};
        child->Size = {rect.right - rect.left + 1 - 2 * child->LayoutBorder.x,
                       rect.bottom - rect.top + 1 - 2 * child->LayoutBorder.y};
        child->ComputeWindowOrigin();
        return;
    }
    const YVector2DT<int> effective = child->GetEffectiveSize();
    int32_t w = effective.x;
    int32_t h = effective.y;
    const uint8_t p = child->LayoutPlacement;
    child->Position.x = PlaceAlongAxis(child, child->LayoutRatio.x, child->LayoutBorder.x, rect.left,
                                       rect.right, (p & 1) != 0, (p & 2) != 0, w);
    child->Position.y = PlaceAlongAxis(child, child->LayoutRatio.y, child->LayoutBorder.y, rect.top,
                                       rect.bottom, (p & 4) != 0, (p & 8) != 0, h);
    child->Size.x = w;
    // A collapsed control is placed by its effective height, but its stored height must survive
    // for when it expands.
    if (!child->IsCollapsed())
        child->Size.y = h;
    child->ComputeWindowOrigin();
}

void YControl::PlaceClientControl(YControl* client, const YRectT<int>& rect)
{
    PlaceInRect(client, rect);
}

// Builds on the parent's stored origin, so the parent must be updated first. Children are not
// updated here.
void YControl::ComputeWindowOrigin()
{
    if (Parent == nullptr)
        WindowOrigin = {0, 0};
    else
        WindowOrigin = {Parent->WindowOrigin.x + GetXInParent(), Parent->WindowOrigin.y + GetYInParent()};
}

void YControl::FitToScreen(YControl* window)
{
    if (window->Flags.Get(HasNativeWindow))
    {
        const YVector2DT<int> size = window->GetEffectiveSize();
        YRectT<int> r{window->Position.x, window->Position.y, window->Position.x + size.x - 1,
                      window->Position.y + size.y - 1};
        const YRectT<int> area = YGetControlSeams().GetScreenArea(window);
        // Only a window larger than the area on some axis is moved and cut; the test compares
        // extents, not positions.
        if (r.right - r.left > area.right - area.left || r.bottom - r.top > area.bottom - area.top)
        {
            auto shift = [](int32_t& a, int32_t& b, int32_t lo, int32_t hi)
            {
                if (b > hi)
                    a -= b - hi, b = hi;
                if (a < lo)
                    b += lo - a, a = lo;
            };
            // In an area of 0 to 99, a window from 90 to 209 first moves to -20 to 99, then to 0
            // to 119, and the cut below leaves 0 to 99.
            shift(r.left, r.right, area.left, area.right);
            shift(r.top, r.bottom, area.top, area.bottom);
            r.right = std::min(r.right, area.right);
            r.bottom = std::min(r.bottom, area.bottom);
            // A collapsed window keeps the size it expands to.
            if (!window->IsCollapsed())
                window->Size = {r.right - r.left + 1, r.bottom - r.top + 1};
        }
        // The native frame takes the rectangle, moved into the screen area when it did not fit; the
        // native window is never smaller than 16 x 16. A moved window records where it now stands, so
        // that the next fit does not put it back beyond the screen's edge.
        if (YWindowSystem* system = YGetWindowSystem())
        {
            if (r.left != window->Position.x || r.top != window->Position.y)
                system->SetPosition(window, {r.left, r.top});
            system->SetSize(window, {r.left, r.top, r.left + std::max(r.right - r.left + 1, 16) - 1,
                                     r.top + std::max(r.bottom - r.top + 1, 16) - 1});
        }
    }
    // Reached without a native window as well, so the window is notified in either case.
    window->WindowResized(window->Size, window->Size);
}

// Centres in the screen area of the owner, using the effective size, and changes only Position;
// neither coordinate goes below 0. In an area 0 to 1919 wide, a window of width 400 lands at 959 -
// 200 = 759.
void YControl::CenterOnScreen(YControl* window)
{
    YControlLocker locker(window, YERWLock::ModeRead);
    const YRectT<int> area = YGetControlSeams().GetScreenArea(window->Owner);
    const int32_t cx = (area.left + area.right) / 2;
    const int32_t cy = (area.top + area.bottom) / 2;
    const YVector2DT<int> size = window->GetEffectiveSize();
    window->Position = {std::max(0, cx - size.x / 2), std::max(0, cy - size.y / 2)};
}
