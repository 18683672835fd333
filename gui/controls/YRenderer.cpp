// YRenderer: merging repaint rectangles, the cached-bitmap renderer and the direct renderer.
#include "gui/controls/YRenderer.h"

#include "core/sync/YMutex.h"
#include "graphics/YBitmap.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YDrawerUsingStyle.h"

#include <algorithm>
#include <mutex>

namespace
{
// The process paint lock: the pending rectangles of every window.
std::mutex g_paintLock;

YRectT<int> Cut(const YRectT<int>& a, const YRectT<int>& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The nearest ancestor with a cache of its own, and the control's offset from it.
YControl* CachedAncestor(YControl* control, int32_t& dx, int32_t& dy)
{
    dx = dy = 0;
    // Sums positions while climbing, so a control at x 5 in an "empty" container at x 20 gets dx
    // 25. Null means no parent on the way up has a cache; the offsets then reach to the root.
    for (YControl* c = control; c->Parent != nullptr; c = c->Parent)
    {
        dx += c->GetXInParent();
        dy += c->GetYInParent();
        if (c->Parent->ControlType != int32_t(YControlType::Empty))
            return c->Parent;
    }
    return nullptr;
}
} // namespace

int32_t YPaintWidth(const YControl* c)
{
    // Each axis falls back on its own: collapsed size {0, 20} with size {200, 100} paints 200 x
    // 20.
    return c->IsCollapsed() && c->CollapsedSize.x != 0 ? c->CollapsedSize.x : c->Size.x;
}

int32_t YPaintHeight(const YControl* c)
{
    return c->IsCollapsed() && c->CollapsedSize.y != 0 ? c->CollapsedSize.y : c->Size.y;
}

std::mutex& YRenderer::GetPaintLock()
{
    return g_paintLock;
}

void YRenderer::DestroyDrawer(YControl*, YDrawer* drawer)
{
    delete drawer;
}

bool YRenderer::MergeInvalidRect(YControl* control, const YRectT<int>& r)
{
    // Held for this one merge only. The InvalidateRect methods merge twice in a row, and the mutex
    // is not re-entrant, so it must be free again on return.
    std::lock_guard<std::mutex> lock(g_paintLock);
    YRectT<int>& p = control->PaintingInfo.InvalidRect;
    if (p.left <= r.left && p.top <= r.top && r.right <= p.right && r.bottom <= p.bottom)
        return false;
    // An empty pending rectangle is replaced, not united: {0, 0, -1, -1} united with {50, 50, 60,
    // 60} would grow to {0, 0, 60, 60}.
    if (p.IsEmpty())
        p = r;
    else if (!r.IsEmpty())
        p = {std::min(p.left, r.left), std::min(p.top, r.top), std::max(p.right, r.right),
             std::max(p.bottom, r.bottom)};
    control->PaintingInfo.HasInvalidRect = 1;
    return true;
}

// --- Bitmap renderer -----------------------------------------------------------------------------------

bool YRenderer_YBitmap::InvalidateRect(YControl* control, const YRectT<int>& r)
{
    if (!MergeInvalidRect(control, r))
        return false;
    // A control with its own cache repaints itself. An "empty" one paints nothing, so its area has
    // to be repainted by the ancestor whose pixels show there.
    if (control->ControlType != int32_t(YControlType::Empty) || control->Parent == nullptr)
        return true;
    int32_t dx = 0, dy = 0;
    YControl* ancestor = CachedAncestor(control, dx, dy);
    if (ancestor == nullptr)
        return true;
    // For an offset of (20, 10), {0, 0, 9, 9} becomes {20, 10, 29, 19} in the ancestor's
    // coordinates, then is cut to its visible part.
    MergeInvalidRect(ancestor,
                     Cut({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, ancestor->VisibleRect));
    return true;
}

YBitmap* YRenderer_YBitmap::GetCacheBitmap(YControl* control)
{
    const YVector2DT<int> size{YPaintWidth(control), YPaintHeight(control)};
    if (YObject* found = control->Tags.FindObject(kCacheTag))
    {
        // The cast is unchecked, so nothing but a YBitmap may be stored under kCacheTag. Setting
        // the size on every call lets the cache follow resizing and collapsing.
        auto* bitmap = static_cast<YBitmap*>(found);
        bitmap->SetSize(size);
        return bitmap;
    }
    auto bitmap = std::make_unique<YBitmap>();
    // On failure the unique_ptr still owns the bitmap and deletes it. On success the tag set owns
    // it, hence the release below; keeping both owners would delete it twice.
    if (!control->Tags.SetObject(kCacheTag, bitmap.get(), YTagBase::KindOwned))
        return nullptr;
    YBitmap* cache = bitmap.release();
    cache->SetSize(size);
    cache->Fill(YColor(0, 0, 0, 255));
    return cache;
}

YBitmap& YRenderer_YBitmap::GetCacheBitmap(YControl* control, YBitmap& temporary)
{
    // The result may refer to `temporary`, so the caller must keep that alive as long as it uses
    // the reference.
    if (YBitmap* cache = GetCacheBitmap(control))
        return *cache;
    // All tags taken: paint through a bitmap that lives for this paint only.
    temporary.SetSize({YPaintWidth(control), YPaintHeight(control)});
    temporary.Fill(YColor(0, 0, 0, 255));
    return temporary;
}

void YRenderer_YBitmap::Paint(YControl* control, const YRectT<int>& r)
{
    if (control->ControlType == int32_t(YControlType::Empty))
        return;
    YBitmap temporary;
    YBitmap& cache = GetCacheBitmap(control, temporary);
    cache.SetClipRect(r);
    if (control->Parent != nullptr)
    {
        int32_t dx = 0, dy = 0;
        YControl* ancestor = CachedAncestor(control, dx, dy);
        // The ancestor has to be painted first, since its cache supplies the background. With
        // offset (30, 40) and r starting at (5, 0), copying starts at (35, 40). Without an
        // ancestor cache nothing is copied.
        if (ancestor != nullptr)
            if (YObject* found = ancestor->Tags.FindObject(kCacheTag))
                YBitmap::CopyPlain(cache, r, *static_cast<YBitmap*>(found), {dx + r.left, dy + r.top});
    }
    else if (control->ControlType != int32_t(YControlType::Window) && clearRoot)
        YBitmap::FillPlain(cache, r, YColor(0, 0, 0, 255));
    {
        // The scope destroys the drawer before the cache's clip is reset and its pixels are read.
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control->GetEffectiveStyle());
        drawer.target = &cache;
        drawer.SetClipRect(r);
        YControl::PaintControl(control, drawer);
    }
    // The cache outlives this paint, so the clip must not stay behind. This comes before the early
    // return below, which still leaves the cache painted for descendants to copy from.
    cache.ResetClipRect();
    YDrawer* window = YGetControlSeams().GetWindowDrawer(control->Window);
    if (window == nullptr)
        return;
    const YVector2DT<int> origin = control->WindowOrigin;
    window->BitBlt(YRectT<int>{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y},
                   cache, YVector2DT<int>{r.left, r.top}, 255, YColorOp::Copy);
}

YDrawer* YRenderer_YBitmap::CreateDrawer(YControl* control)
{
    return new YDrawerUsingStyle<YDrawerToYBitmap>(control, control->GetEffectiveStyle());
}

void YRenderer_YBitmap::ReleaseCache(YControl* control)
{
    // The next GetCacheBitmap call creates a new black bitmap.
    control->Tags.Clear(kCacheTag);
}

// --- Direct renderer -----------------------------------------------------------------------------------

bool YRenderer_ToWindow::InvalidateRect(YControl* control, const YRectT<int>& r)
{
    if (!MergeInvalidRect(control, r))
        return false;
    // The window itself is skipped because its own rectangle was merged just above.
    if (reportToWindow && control->Window != nullptr && control->Window != control)
    {
        const YVector2DT<int> o = control->WindowOrigin;
        MergeInvalidRect(control->Window, Cut({r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y},
                                              control->Window->VisibleRect));
    }
    return true;
}

void YRenderer_ToWindow::Paint(YControl* control, const YRectT<int>& r)
{
    // As in CPU mode, an "empty" control (container, spacer) paints nothing of its own.
    if (control->ControlType == int32_t(YControlType::Empty))
        return;
    YDrawer* window = YGetControlSeams().GetWindowDrawer(control->Window);
    if (window == nullptr)
        return;
    // No background is copied here: the control paints over whatever the window's drawer already
    // holds, so parents must be painted before children.
    YDrawerUsingStyle<YDrawer> drawer(control, control->GetEffectiveStyle());
    drawer.parent = window;
    drawer.offset = control->WindowOrigin;
    drawer.size = {YPaintWidth(control), YPaintHeight(control)};
    drawer.SetClipRect(r);
    YControl::PaintControl(control, drawer);
}

YDrawer* YRenderer_ToWindow::CreateDrawer(YControl* control)
{
    return new YDrawerUsingStyle<YDrawer>(control, control->GetEffectiveStyle());
}
