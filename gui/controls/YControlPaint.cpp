// YControl: invalidation, the window's pending rectangle, and the paint pass.
#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YRenderer.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
YRectT<int> Cut(const YRectT<int>& a, const YRectT<int>& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

YRectT<int> Union(const YRectT<int>& a, const YRectT<int>& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Bit 8 of the flags is kept aside while a control is painted (bit 79 holds it meanwhile).
constexpr int kPaintSavedBit = 8;
constexpr int kPaintSaveBit = 79;
} // namespace

bool YControl::InvalidateRect(const YRectT<int>& rect)
{
    YControl* window = Window;
    if (window == nullptr || !window->Flags.Get(HasNativeWindow) || !window->Flags.Get(LayoutDone) ||
        !IsVisibleOnScreen())
        return false;
    if (window->Flags.Get(WholeWindowRepaint))
    {
        std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
        window->PaintingInfo.HasWindowRect = 1;
        return true;
    }
    const YRectT<int> r = Cut(rect, VisibleRect);
    const bool recorded = RenderRect(r);
    const YRectT<int> w{r.left + WindowOrigin.x, r.top + WindowOrigin.y, r.right + WindowOrigin.x + 1,
                        r.bottom + WindowOrigin.y + 1};
    std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
    YPaintingInfo& info = window->PaintingInfo;
    if (info.HasWindowRect == 0 || info.WindowRect.IsEmpty())
        info.WindowRect = w;
    else if (!w.IsEmpty())
        info.WindowRect = Union(info.WindowRect, w);
    info.HasWindowRect = 1;
    return recorded;
}

void YControl::Invalidate()
{
    InvalidateRect(VisibleRect);
}

bool YControl::RenderRect(const YRectT<int>& rect)
{
    if (rect.IsEmpty() || Window == nullptr || Window->Flags.Get(WholeWindowRepaint) || !Window->Renderer)
        return false;
    // The renderer takes the paint lock itself for each rectangle it merges.
    return Window->Renderer->InvalidateRect(this, rect);
}

void YControl::RenderAll()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YVector2DT<int> size = GetEffectiveSize();
    RenderRect({0, 0, size.x - 1, size.y - 1});
}

void YControl::FlushInvalidation()
{
    YWindowSystem* system = YGetWindowSystem();
    YRectT<int> rect{0, 0, -1, -1};
    {
        std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
        if (PaintingInfo.HasWindowRect == 0)
            return;
        PaintingInfo.HasWindowRect = 0;
        if (Flags.Get(WholeWindowRepaint))
        {
            const YVector2DT<int> size = GetEffectiveSize();
            rect = {0, 0, size.x - 1, size.y - 1};
        }
        else
        {
            rect = PaintingInfo.WindowRect;
            PaintingInfo.WindowRect = {0, 0, -1, -1};
        }
    }
    // The window system is called after the paint lock is released: it may paint at once.
    if (system != nullptr)
        system->Invalidate(this, rect);
}

namespace
{
bool HasPaintSize(const YControl* control)
{
    const YVector2DT<int> size = control->GetEffectiveSize();
    return size.x >= 1 && size.y >= 1;
}

// The collect pass below a control that is visible on screen, under the window's lock and the paint lock
// (taken once for the whole pass). With `painted`, each control left with a paint rectangle is appended
// in the order the paint pass would visit it.
void CollectUnlocked(YControl* control, const YRectT<int>* extra, std::vector<YControl*>* painted)
{
    YPaintingInfo& info = control->PaintingInfo;
    info.HasPaintRect = info.HasInvalidRect;
    info.PaintRect = info.InvalidRect;
    if (extra != nullptr)
    {
        info.HasPaintRect = 1;
        if (info.PaintRect.IsEmpty())
            info.PaintRect = *extra;
        else if (!extra->IsEmpty())
            info.PaintRect = Union(info.PaintRect, *extra);
    }
    info.HasInvalidRect = 0;
    info.InvalidRect = {0, 0, -1, -1};
    if (painted != nullptr && info.HasPaintRect != 0)
        painted->push_back(control);
    const YRectT<int> paint = info.PaintRect;
    for (YControl* child : control->Children)
    {
        YPaintingInfo& childInfo = child->PaintingInfo;
        // A leaf with nothing pending and nothing coming from above ends the pass as it is, visible or
        // not: nothing to paint, nothing pending.
        if (paint.IsEmpty() && childInfo.HasInvalidRect == 0 && child->Children.empty())
        {
            if (childInfo.HasPaintRect != 0)
                childInfo.HasPaintRect = 0;
            continue;
        }
        if (!child->Flags.Get(Visible) || !HasPaintSize(child))
        {
            childInfo.HasPaintRect = 0;
            childInfo.HasInvalidRect = 0;
            childInfo.InvalidRect = {0, 0, -1, -1};
            continue;
        }
        const YRectT<int> c = paint.IsEmpty() ? paint : Cut(paint, child->GetRectInParent());
        if (c.IsEmpty())
        {
            // A leaf with nothing pending: the whole collect step in place.
            if (childInfo.HasInvalidRect == 0 && child->Children.empty())
            {
                childInfo.HasPaintRect = 0;
                childInfo.PaintRect = childInfo.InvalidRect = {0, 0, -1, -1};
                continue;
            }
            CollectUnlocked(child, nullptr, painted);
        }
        else
        {
            const int32_t dx = child->GetXInParent();
            const int32_t dy = child->GetYInParent();
            const YRectT<int> moved{c.left - dx, c.top - dy, c.right - dx, c.bottom - dy};
            CollectUnlocked(child, &moved, painted);
        }
    }
}

void PaintOne(YControl* control, YRenderer* renderer, const YRectT<int>& p)
{
    if (YStyle* style = control->GetEffectiveStyle())
        style->PreparePaint(control);
    control->Flags.Set(kPaintSaveBit, control->Flags.Get(kPaintSavedBit));
    renderer->Paint(control, p);
    control->Flags.Set(kPaintSavedBit, control->Flags.Get(kPaintSaveBit));
}

// The paint pass below a control that is visible on screen.
void PaintUnlocked(YControl* control, YRenderer* renderer, bool whole)
{
    const YPaintingInfo& info = control->PaintingInfo;
    YRectT<int> p{0, 0, -1, -1};
    if (whole)
        p = control->VisibleRect;
    else if (info.HasPaintRect != 0)
        p = Cut(info.PaintRect, control->VisibleRect);
    // Only a control that paints is prepared: the style's preparation is for painting.
    if (!p.IsEmpty() && renderer != nullptr)
        PaintOne(control, renderer, p);
    for (YControl* child : control->Children)
        if (child->Flags.Get(Visible) && HasPaintSize(child))
            PaintUnlocked(child, renderer, whole);
}
} // namespace

void YControl::CollectInvalidRegion(const YRectT<int>* extra)
{
    if (Window != nullptr && Window->Flags.Get(WholeWindowRepaint))
        return;
    YControlLocker locker(this, YERWLock::ModeRead);
    const bool visible = IsVisibleOnScreen();
    std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
    if (visible)
    {
        CollectUnlocked(this, extra, nullptr);
        return;
    }
    PaintingInfo.HasPaintRect = 0;
    PaintingInfo.HasInvalidRect = 0;
    PaintingInfo.InvalidRect = {0, 0, -1, -1};
}

void YControl::PaintInvalidRegion()
{
    if (!IsVisibleOnScreen())
        return;
    YRenderer* renderer = Window != nullptr ? Window->Renderer.get() : nullptr;
    PaintUnlocked(this, renderer, Window != nullptr && Window->Flags.Get(WholeWindowRepaint));
}

void YControl::PerformPaintDispatch()
{
    YGuard("YControl::PerformPaintDispatch",
           [&]
           {
               if (Flags.Get(WholeWindowRepaint) ||
                   (Window != nullptr && Window->Flags.Get(WholeWindowRepaint)))
               {
                   PaintInvalidRegion();
                   return;
               }
               // The collect pass lists the controls with something to paint, in the paint pass's order,
               // so the paint pass does not walk the tree a second time. The list's storage is reused.
               thread_local std::vector<YControl*> spare;
               std::vector<YControl*> painted;
               painted.swap(spare);
               painted.clear();
               {
                   YControlLocker locker(this, YERWLock::ModeRead);
                   if (!IsVisibleOnScreen())
                   {
                       CollectInvalidRegion(nullptr);
                       painted.swap(spare);
                       return;
                   }
                   std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
                   CollectUnlocked(this, nullptr, &painted);
               }
               YRenderer* renderer = Window != nullptr ? Window->Renderer.get() : nullptr;
               if (renderer != nullptr)
                   for (YControl* control : painted)
                   {
                       const YRectT<int> p = Cut(control->PaintingInfo.PaintRect, control->VisibleRect);
                       if (!p.IsEmpty())
                           PaintOne(control, renderer, p);
                   }
               painted.clear();
               painted.swap(spare);
           });
}

void YControl::UseOpenGLRenderer(YDrawerOpenGL* drawer, bool* fullRepaint)
{
    Renderer = std::make_unique<YRenderer_ToWindow>();
    // The drawer reads the context's limits, starts GLEW and makes the frame texture when it can; without
    // one every pass paints the whole window.
    *fullRepaint = true;
    Flags.Set(WholeWindowRepaint);
    drawer->Attach(fullRepaint);
    Flags.Set(WholeWindowRepaint, *fullRepaint);
}

YVector2DT<int> YControl::GetOffsetInParent() const
{
    return {GetXInParent(), GetYInParent()};
}
