// YControl: moving and resizing windows under the mouse (border hit test, steps, end, size limits).
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YStyle.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"

#include <algorithm>

namespace
{
YWindowSystem* NativeSystem(const YControl* window)
{
    return window->Flags.Get(HasNativeWindow) ? YGetWindowSystem() : nullptr;
}

bool ResizesLive()
{
    YWindowSystem* system = YGetWindowSystem();
    return system != nullptr && (system->GetCapabilities() & YWindowSystem::kLiveResize) != 0;
}

// One axis of a resize: the new start and length of a window at `start` with `length`, dragged by its
// low or high side to `point` (window coordinates), within the limits of the axis.
void ResizeAxis(bool low, bool high, bool stretch, int32_t point, int32_t start, int32_t length,
                int32_t minimal, int32_t maximal, int32_t& newStart, int32_t& newLength)
{
    int32_t wanted = length;
    if (low)
        wanted = length - point;
    else if (high)
        wanted = point;
    // A fixed axis takes its minimal length in any resize.
    wanted = std::min(wanted, stretch ? maximal : minimal);
    wanted = std::max(wanted, minimal);
    newLength = wanted;
    // Dragging the low side keeps the high side still, also where a limit stopped the length.
    newStart = low ? int32_t(int64_t(start) + length - wanted) : start;
}
// Computes the resize to `point` and applies it: a window in a host's view only changes its size.
void ApplyResizeRect(YControl* window, YVector2DT<int> point)
{
    window->ComputeResizeRect(point);
    const YVector2DT<int> at = window->TrackingPosition;
    const YVector2DT<int> size = window->TrackingSize;
    if (window->Flags.Get(HostEmbedded))
        window->Resize(size);
    else
        window->SetWindowRect({at.x, at.y, at.x + size.x - 1, at.y + size.y - 1});
}
} // namespace

int32_t YControl::HitTestResizeBorder(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const bool stretchX = Flags.Get(StretchX);
    const bool stretchY = Flags.Get(StretchY);
    if (IsCollapsed() || BackgroundBitmap || (!stretchX && !stretchY) || IsMaximized())
        return 0;
    const int64_t w = Size.x;
    const int64_t h = Size.y;
    const int64_t b = ResizeBorder;
    const int64_t corner = 4 * b;
    const bool nearVertical = std::min<int64_t>(point.x, w - point.x) <= corner;
    const bool nearHorizontal = std::min<int64_t>(point.y, h - point.y) <= corner;
    const int64_t g = nearVertical && nearHorizontal ? corner : b;
    const bool embedded = Flags.Get(HostEmbedded);
    int32_t edges = 0;
    if (stretchX)
    {
        if (point.x > w - g)
            edges |= 2;
        else if (point.x < g && !embedded)
            edges |= 1;
    }
    if (stretchY)
    {
        if (point.y > h - g)
            edges |= 8;
        else if (point.y < g && !embedded)
            edges |= 4;
    }
    // Children cover the border.
    if (edges != 0 && FindChildAt(point) != nullptr)
        return 0;
    return edges;
}

void YControl::StartResizing(YVector2DT<int> point, int32_t edges)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (IsMaximized())
        return;
    SyncWithNativeWindow(false);
    TrackingMode = uint8_t(edges & 15);
    ComputeResizeRect(point);
    if (!ResizesLive())
        ShowResizeFrame();
    Flags.Set(Tracking);
    CaptureMouse();
}

void YControl::StartMoving(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (IsMaximized())
        return;
    SyncWithNativeWindow(false);
    TrackingPosition = point;
    Flags.Set(MoveInProgress);
    Flags.Set(Tracking);
    CaptureMouse();
}

void YControl::ComputeResizeRect(YVector2DT<int> point)
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    ResizeAxis((TrackingMode & 1) != 0, (TrackingMode & 2) != 0, Flags.Get(StretchX), point.x, Position.x,
               Size.x, MinimalSize.x, MaximalSize.x, x, w);
    ResizeAxis((TrackingMode & 4) != 0, (TrackingMode & 8) != 0, Flags.Get(StretchY), point.y, Position.y,
               Size.y, MinimalSize.y, MaximalSize.y, y, h);
    TrackingPosition = {x, y};
    TrackingSize = {w, h};
}

bool YControl::TrackMove(YVector2DT<int> point)
{
    if (Flags.Get(MoveInProgress))
    {
        // The window system records the new Position; the next point arrives relative to the moved
        // window, so the grab point stays under the mouse.
        MoveNativeWindow({int32_t(int64_t(Position.x) + point.x - TrackingPosition.x),
                          int32_t(int64_t(Position.y) + point.y - TrackingPosition.y)});
        return true;
    }
    if (TrackingMode == 0)
        return false;
    if (ResizesLive())
    {
        ApplyResizeRect(this, point);
    }
    else
    {
        HideResizeFrame();
        ComputeResizeRect(point);
        ShowResizeFrame();
    }
    return true;
}

bool YControl::EndTracking(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Flags.Get(MoveInProgress) && TrackingMode == 0)
        return false;
    // The release is consumed here: the press that started the tracking is over for the window too.
    Flags.Clear(LeftPressed);
    if (Flags.Get(MoveInProgress))
    {
        Flags.Clear(MoveInProgress);
        Flags.Clear(Tracking);
        ReleaseMouse();
        return true;
    }
    if (!ResizesLive())
        HideResizeFrame();
    ApplyResizeRect(this, point);
    InvalidateRect(VisibleRect);
    UpdateNow();
    TrackingMode = 0;
    Flags.Clear(Tracking);
    ReleaseMouse();
    return true;
}

void YControl::SyncWithNativeWindow(bool withSize)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YWindowSystem* system = NativeSystem(this);
    if (system == nullptr)
        return;
    const YRectT<int> r = system->GetRect(this);
    Position = {r.left, r.top};
    if (!withSize)
        return;
    const YVector2DT<int> size{r.right + 1 - r.left, r.bottom + 1 - r.top};
    if (IsCollapsed())
    {
        if (CollapsedSize != size)
        {
            CollapsedSize = size;
            RecomputeLayout();
        }
        return;
    }
    Resize({std::max(MinimalSize.x, size.x), std::max(MinimalSize.y, size.y)});
    RecomputeLayout();
}

void YControl::MoveNativeWindow(YVector2DT<int> position)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (YWindowSystem* system = NativeSystem(this))
        system->SetPosition(this, position);
}

void YControl::SetWindowRect(const YRectT<int>& rect)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    Position = {rect.left, rect.top};
    SetSize({rect.right + 1 - rect.left, rect.bottom + 1 - rect.top});
    // The native frame takes the rectangle, kept on the screen.
    if (NativeSystem(this) != nullptr)
        FitToScreen(this);
}

void YControl::ShowResizeFrame()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (YWindowSystem* system = NativeSystem(this))
        system->ShowMovePreview(this, TrackingPosition.x, TrackingPosition.y, TrackingSize.x, TrackingSize.y,
                                true);
}

void YControl::HideResizeFrame()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (YWindowSystem* system = NativeSystem(this))
        system->ShowMovePreview(this, TrackingPosition.x, TrackingPosition.y, TrackingSize.x, TrackingSize.y,
                                false);
}

bool YControl::CanMoveByDragging()
{
    return Flags.Get(TopLevel) && !Flags.Get(HostEmbedded);
}

bool YControl::IsInCaptionBar(YVector2DT<int> point)
{
    YStyle* style = GetEffectiveStyle();
    return style != nullptr && style->IsInCaption(this, point);
}

bool YControl::CanMinimize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    for (YControl* w = Window; w != nullptr; w = w->Flags.Get(InDialogRun) ? w->Owner : nullptr)
        if (w->Flags.Get(HostEmbedded))
            return false;
    return true;
}
