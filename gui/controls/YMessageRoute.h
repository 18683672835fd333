// YMessageRoute: the way of one positional mouse message down a window's tree, read under one hold of
// the window's lock.
#pragma once

#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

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
inline bool CapturesEveryControl()
{
    YWindowSystem* system = YGetWindowSystem();
    return system != nullptr && (system->GetCapabilities() & YWindowSystem::kCaptureEveryControl) != 0;
}

// The classes whose PreviewMessage, ProcessMessage and ProcessUnhandledMessage are YControl's own:
// routing runs those bodies for them without the virtual calls, and skips them where they do nothing
// (a move passing a control that is not a window, a move on its way back up). Up to
// kBaseHandlingClasses, YControl and YWindow among them; more are told with KeepBaseHandling.
constexpr int kBaseHandlingClasses = 16;
extern const std::type_info* gBaseHandlingClasses[kBaseHandlingClasses];

// Whether the control's class keeps YControl's PreviewMessage, ProcessMessage and
// ProcessUnhandledMessage (a class told to routing; any other answers false, which costs only the
// virtual calls).
inline bool KeepsBaseHandling(const YControl* control)
{
    const std::type_info* type = &typeid(*control);
    for (const std::type_info* known : gBaseHandlingClasses)
    {
        if (known == type)
            return true;
        if (known == nullptr)
            return false;
    }
    return false;
}

// Tells routing that `T` keeps YControl's PreviewMessage, ProcessMessage and ProcessUnhandledMessage;
// a class that overrides any of them, itself or through a base, does not compile here. Call before
// messages are dispatched (at start-up); false when the table is full.
bool KeepBaseHandling(const std::type_info& type);
template <typename T>
bool KeepBaseHandling()
{
    using Preview = int32_t (YControl::*)(YControl*, YControlMessage*);
    using Process = int32_t (YControl::*)(YControlMessage*);
    static_assert(std::is_same_v<decltype(&T::PreviewMessage), Preview> &&
                      std::is_same_v<decltype(&T::ProcessMessage), Process> &&
                      std::is_same_v<decltype(&T::ProcessUnhandledMessage), Process>,
                  "the class handles messages itself");
    return KeepBaseHandling(typeid(T));
}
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
    // whether the point lies in the control (ContainsPoint): 1 or 0 when the caller knows already, -1
    // when not.
    static YTrackPlan Make(const YControl* control, YVector2DT<int> point, YControl* child, bool everyControl,
                           int8_t inside = -1)
    {
        const bool still = control->CapturePath != nullptr || control->Flags.Get(Tracking) ||
                           YRouting::HoldsCapture(control);
        return Decide(child, still, control->Flags.Get(Capturing), everyControl,
                      inside >= 0 ? inside != 0 : YRouting::ContainsPoint(control, point));
    }
    // The plan from what it depends on: `still`, the control changes nothing (it has a CapturePath, is
    // being moved or resized, or holds the press capture); `capturing`, it has Capturing; `inside`, the
    // point lies in it.
    static YTrackPlan Decide(YControl* child, bool still, bool capturing, bool everyControl, bool inside)
    {
        if (still)
            return {child, 0};
        if (everyControl)
            return {child, uint8_t(kTrack | (capturing ? 0 : kTake))};
        return {child,
                uint8_t(kTrack | (inside && !capturing ? kTake : 0) | (!inside && capturing ? kRelease : 0))};
    }
    // Whether carrying the plan out on `control` changes anything (the caller holds the window's lock).
    bool Changes(const YControl* control) const
    {
        return (bits & kTrack) != 0 && (child != control->CaptureChild || (bits & (kTake | kRelease)) != 0);
    }
    // Carries the plan out on `control`; every change takes the write lock.
    void Apply(YControl* control) const
    {
        if (Changes(control))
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
    // The control is no window and keeps YControl's message handling: a move passes it without any.
    bool passesMoves;
    // The control keeps YControl's message handling (a window too): routing runs its look at a move
    // without the virtual call, and a move passes it on its way back up.
    bool keepsBase;
    // The control keeps YControl's message handling and is no window, or a window that no move or
    // resize runs in; besides, the plan changes nothing and the message goes on to a child under the
    // point: on its way down a move has nothing to do here.
    bool quiet;
    // The point lies in the control's visible rectangle.
    bool inside;
    // How many quiet steps follow one another from this one on (itself included; 0 when it is not
    // quiet): a move passes them all at once.
    uint8_t quietRun;
};

// The longest route read at once; a deeper one is read again from where the reading stopped.
constexpr int kRouteDepth = 16;

// A window's last route, read from the window down, kept for the next positional message: when nobody
// has written to the window since and the new point lies in `area`, the route is the same and is not
// read again.
struct YRouteMemory
{
    const YERWLock* lock = nullptr;
    uint64_t epoch = 0;
    bool everyControl = false;
    // Window coordinates around the point the route was read at, where every step meets the same child
    // and the point lies in the same controls; empty when a child on the way belongs to another window
    // (whose changes the window's write epoch does not count).
    YRectT<int> area{0, 0, -1, -1};
    // Bumped each time another route is kept: a route that uses these steps sees that they changed.
    uint64_t generation = 0;
    int count = 0;
    YRouteStep steps[kRouteDepth];

    // Whether the route holds for `point` while `readLock`'s write epoch is `readEpoch` (read without the
    // lock: a writer after that read changes the epoch, and the route stops holding).
    bool Holds(const YERWLock* readLock, uint64_t readEpoch, bool readEveryControl,
               YVector2DT<int> point) const
    {
        return lock == readLock && epoch == readEpoch && everyControl == readEveryControl &&
               area.left <= point.x && point.x <= area.right && area.top <= point.y && point.y <= area.bottom;
    }
};

// The route of a positional mouse message (LeftDown .. MouseWheel). Routing asks at each control for
// its step: the whole way down is read under one hold of the window's read lock (or is the window's
// last route, taken while nobody has written since it was read), and a step read
// earlier is used only while the window's write epoch is unchanged, that is while nobody has written
// to the window since (everything that routing reads changes under the write lock). Otherwise the
// route is read again from that control down, so each control still decides on the state of the
// moment, as if it had taken the lock itself; no lock is held while controls handle the message.
class YMessageRoute
{
public:
    explicit YMessageRoute(const YControlMessage* message)
        : m_point{message->x, message->y}
        , m_everyControl(YRouting::CapturesEveryControl())
    {
    }

    // The step of `control`, where the message has arrived, as things are now: the one read earlier
    // while nobody has written since, else read again from `control` down. Asked again after handlers
    // ran at the control, it tells whether their changes alter the way on.
    const YRouteStep& At(YControl* control)
    {
        if (m_index < m_count && m_steps[m_index].control == control && Holds())
            return m_steps[m_index];
        return Read(control);
    }
    // At, when the caller has just found that the steps hold and nothing ran since.
    const YRouteStep& AtHeld(YControl* control)
    {
        if (m_index < m_count && m_steps[m_index].control == control)
            return m_steps[m_index];
        return Read(control);
    }
    // Moves on to the step of the control's `next`.
    void Descend() { ++m_index; }
    // Passes the run of quiet steps from `control` down, just after At or AtHeld answered its step
    // (whose quietRun is not 0): each control passed goes into `passed` (at most `room`, at least 1),
    // `control` becomes the first one not passed, and the result is how many were passed. Nothing runs
    // between quiet steps, so the look at the write epoch that At made serves the whole run, as if the
    // run were passed at the moment of that look.
    int PassQuietRun(YControl*& control, YControl** passed, int room)
    {
        // The steps of a run were read one below the other: each one's control is the one before's next.
        const YRouteStep* const run = m_steps + m_index;
        const int n = run->quietRun < room ? run->quietRun : room;
#pragma GCC unroll 4
        for (int i = 0; i < n; ++i)
            passed[i] = run[i].control;
        control = run[n - 1].next;
        m_index += n;
        return n;
    }

    // The read steps still hold: they were read under a lock nobody has written under since (and the
    // window's last route they are, when they are, was not replaced by a message dispatched meanwhile).
    bool Holds() const
    {
        return m_lock != nullptr && m_lock->GetWriteEpoch() == m_epoch &&
               (m_memory == nullptr || m_memory->generation == m_generation);
    }

private:
    // Reads the steps from `control` down, under one hold of its window's read lock; from a window, its
    // last route serves, without the lock, when it still holds at the point.
    const YRouteStep& Read(YControl* control);
    // Read past the window's last route: the reading proper, under the lock, kept as the window's
    // last route in `memory` (made when null) when `control` is a window with a lock.
    [[gnu::noinline]] const YRouteStep& ReadUnderLock(YControl* control, YRouteMemory* memory);

    YVector2DT<int> m_point;
    bool m_everyControl;
    const YERWLock* m_lock = nullptr;
    uint64_t m_epoch = 0;
    int m_count = 0;
    int m_index = 0;
    // The steps: m_read, or the window's last route while it holds (m_memory, at m_generation).
    const YRouteStep* m_steps = m_read;
    const YRouteMemory* m_memory = nullptr;
    uint64_t m_generation = 0;
    // Filled by Read before use; left uninitialised, a route is made for every mouse message.
    YRouteStep m_read[kRouteDepth];
};
