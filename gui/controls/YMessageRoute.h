// YMessageRoute: the way of one positional mouse message down a window's tree, read under one hold of
// the window's lock.
#pragma once

#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"

#include <cstdint>
#include <optional>

// Routing's queries, for callers that hold the window's lock.
namespace YRouting
{
// Whether `point` (window coordinates) lies in the control's visible rectangle, bounds included.
inline bool ContainsPoint(const YControl* control, YVector2DT<int> point)
{
    const int32_t x = point.x - control->WindowOrigin.x;
    const int32_t y = point.y - control->WindowOrigin.y;
    const YRectT<int>& r = control->VisibleRect;
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// The first visible child whose visible rectangle holds `point`, or null.
inline YControl* ChildAt(const YControl* control, YVector2DT<int> point)
{
    for (YControl* child : control->Children)
        if (child->Flags.Get(Visible) && ContainsPoint(child, point))
            return child;
    return nullptr;
}

// Whether the control holds the press capture itself (its parent's CapturePath, none of its own).
inline bool HoldsCapture(const YControl* control)
{
    return control->Parent != nullptr && control->Parent->CapturePath == control &&
           control->CapturePath == nullptr;
}

// Whether the window system gives the mouse capture to every control on the way (its capability
// kCaptureEveryControl); false without one.
bool CapturesEveryControl();
} // namespace YRouting

// What TrackMouseOver changes at one control: the capture child, and whether the control takes or
// gives up the mouse capture. A plan without kTrack changes nothing.
struct YTrackPlan
{
    static constexpr uint8_t kTrack = 1;
    static constexpr uint8_t kTake = 2;
    static constexpr uint8_t kRelease = 4;

    // The child under the point (the capture child to be), or null.
    YControl* child;
    uint8_t bits;

    // The plan for `control` at `point` (the caller holds the window's lock); `child` is the visible
    // child under the point; `everyControl` tells YRouting::CapturesEveryControl. `inside` tells
    // whether the point lies in the control (ContainsPoint), when the caller knows already.
    static YTrackPlan Make(const YControl* control, YVector2DT<int> point, YControl* child, bool everyControl,
                           std::optional<bool> inside = std::nullopt)
    {
        if (control->CapturePath != nullptr || control->Flags.Get(Tracking) ||
            YRouting::HoldsCapture(control))
            return {child, 0};
        const bool capturing = control->Flags.Get(Capturing);
        if (everyControl)
            return {child, uint8_t(kTrack | (capturing ? 0 : kTake))};
        const bool in = inside.has_value() ? *inside : YRouting::ContainsPoint(control, point);
        return {child, uint8_t(kTrack | (in && !capturing ? kTake : 0) | (!in && capturing ? kRelease : 0))};
    }
    // Carries the plan out on `control`; every change takes the write lock.
    void Apply(YControl* control) const
    {
        if ((bits & kTrack) != 0 && (child != control->CaptureChild || (bits & (kTake | kRelease)) != 0))
            ApplyChanges(control);
    }

private:
    void ApplyChanges(YControl* control) const;
};

// One control on the route and what routing decided there.
struct YRouteStep
{
    YControl* control;
    // Where the message goes below this control: its CapturePath, the child under the point, or null.
    YControl* next;
    // The mouse-over change, whose child is also what PreviewMessage is told.
    YTrackPlan plan;
    // `next` is the CapturePath: the control does not handle the message itself.
    bool viaCapture;
};

// The route of a positional mouse message (LeftDown .. MouseWheel). Routing asks at each control for
// its step: the whole way down is read under one hold of the window's read lock, and a step read
// earlier is used only while the window's write epoch is unchanged, that is while nobody has written
// to the window since (everything that routing reads changes under the write lock). Otherwise the
// route is read again from that control down, so each control still decides on the state of the
// moment, as if it had taken the lock itself; no lock is held while controls handle the message.
class YMessageRoute
{
public:
    explicit YMessageRoute(const YControlMessage* message);

    // The step of `control`, where the message has arrived, as things are now: the one read earlier
    // while nobody has written since, else read again from `control` down. Asked again after handlers
    // ran at the control, it tells whether their changes alter the way on.
    const YRouteStep& At(YControl* control)
    {
        if (m_index < m_count && m_steps[m_index].control == control && Holds())
            return m_steps[m_index];
        return Read(control);
    }
    // Moves on to the step of the control's `next`.
    void Descend() { ++m_index; }

    // The read steps still hold: they were read under a lock nobody has written under since.
    bool Holds() const { return m_lock != nullptr && m_lock->GetWriteEpoch() == m_epoch; }

private:
    static constexpr int kDepth = 16;

    // Reads the steps from `control` down, under one hold of its window's read lock.
    const YRouteStep& Read(YControl* control);

    YVector2DT<int> m_point;
    bool m_everyControl;
    const YERWLock* m_lock = nullptr;
    uint64_t m_epoch = 0;
    int m_count = 0;
    int m_index = 0;
    // Filled by Read before use; left uninitialised, a route is made for every mouse message.
    YRouteStep m_steps[kDepth];
};
