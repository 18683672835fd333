// YControl: invalidation, the window's pending rectangle, and the paint pass.
#include "core/YERWLock.h"
#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YStyle.h"
#include "gui/windows/YRenderer.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"

#include <algorithm>
#include <mutex>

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
        window->PaintingInfo.hasWindowRect = 1;
        return true;
    }
    const YRectT<int> r = Cut(rect, VisibleRect);
    const bool recorded = RenderRect(r);
    const YRectT<int> w{r.left + WindowOrigin.x, r.top + WindowOrigin.y, r.right + WindowOrigin.x + 1,
                        r.bottom + WindowOrigin.y + 1};
    std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
    YPaintingInfo& info = window->PaintingInfo;
    if (info.hasWindowRect == 0 || info.windowRect.IsEmpty())
        info.windowRect = w;
    else if (!w.IsEmpty())
        info.windowRect = Union(info.windowRect, w);
    info.hasWindowRect = 1;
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
        if (PaintingInfo.hasWindowRect == 0)
            return;
        PaintingInfo.hasWindowRect = 0;
        if (Flags.Get(WholeWindowRepaint))
        {
            const YVector2DT<int> size = GetEffectiveSize();
            rect = {0, 0, size.x - 1, size.y - 1};
        }
        else
        {
            rect = PaintingInfo.windowRect;
            PaintingInfo.windowRect = {0, 0, -1, -1};
        }
    }
    // The window system is called after the paint lock is released: it may paint at once.
    if (system != nullptr)
        system->Invalidate(this, rect);
}

void YControl::CollectInvalidRegion(const YRectT<int>* extra)
{
    if (Window != nullptr && Window->Flags.Get(WholeWindowRepaint))
        return;
    YControlLocker locker(this, YERWLock::ModeRead);
    YRectT<int> paint;
    {
        std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
        YPaintingInfo& info = PaintingInfo;
        info.hasPaintRect = info.hasInvalidRect;
        info.paintRect = info.invalidRect;
        if (extra != nullptr)
        {
            info.hasPaintRect = 1;
            if (info.paintRect.IsEmpty())
                info.paintRect = *extra;
            else if (!extra->IsEmpty())
                info.paintRect = Union(info.paintRect, *extra);
        }
        info.hasInvalidRect = 0;
        info.invalidRect = {0, 0, -1, -1};
        paint = info.paintRect;
    }
    for (YControl* child : Children)
    {
        if (!child->IsVisibleOnScreen())
        {
            std::lock_guard<std::mutex> lock(YRenderer::GetPaintLock());
            child->PaintingInfo.hasPaintRect = 0;
            child->PaintingInfo.hasInvalidRect = 0;
            child->PaintingInfo.invalidRect = {0, 0, -1, -1};
            continue;
        }
        const YRectT<int> c = Cut(paint, child->GetRectInParent());
        if (c.IsEmpty())
            child->CollectInvalidRegion(nullptr);
        else
        {
            const int32_t dx = child->GetXInParent();
            const int32_t dy = child->GetYInParent();
            const YRectT<int> moved{c.left - dx, c.top - dy, c.right - dx, c.bottom - dy};
            child->CollectInvalidRegion(&moved);
        }
    }
}

void YControl::PaintInvalidRegion()
{
    if (!IsVisibleOnScreen())
        return;
    if (YStyle* style = GetEffectiveStyle())
        style->PreparePaint(this);
    Flags.Set(kPaintSaveBit, Flags.Get(kPaintSavedBit));
    YRenderer* renderer = Window != nullptr ? Window->Renderer.get() : nullptr;
    if (renderer != nullptr)
    {
        if (Window->Flags.Get(WholeWindowRepaint))
        {
            if (!VisibleRect.IsEmpty())
                renderer->Paint(this, VisibleRect);
        }
        else if (PaintingInfo.hasPaintRect != 0)
        {
            const YRectT<int> p = Cut(PaintingInfo.paintRect, VisibleRect);
            if (!p.IsEmpty())
                renderer->Paint(this, p);
        }
    }
    Flags.Set(kPaintSavedBit, Flags.Get(kPaintSaveBit));
    for (YControl* child : Children)
        child->PaintInvalidRegion();
}

void YControl::PerformPaintDispatch()
{
    YGuard("YControl::PerformPaintDispatch",
           [&]
           {
               if (!Flags.Get(WholeWindowRepaint))
                   CollectInvalidRegion(nullptr);
               PaintInvalidRegion();
           });
}

void YControl::UseOpenGLRenderer(YDrawerOpenGL*)
{
    // Without a frame-buffer texture every pass paints the whole window straight into the context.
    auto renderer = std::make_unique<YRenderer_ToWindow>();
    Renderer = std::move(renderer);
    Flags.Set(WholeWindowRepaint);
}

YVector2DT<int> YControl::GetOffsetInParent() const
{
    return {GetXInParent(), GetYInParent()};
}
