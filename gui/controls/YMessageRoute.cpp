// YMessageRoute: reading a positional message's way down the tree in one hold of the window's lock;
// the mouse-over plans of TrackMouseOver and routing's unlocked queries.
#include "gui/controls/YMessageRoute.h"

#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"

namespace
{
// IsEnabledUpTheTree of a child, given the answer for its parent.
bool EnabledBelow(const YControl* parent, bool parentEnabled, const YControl* child)
{
    return parentEnabled && child->Flags.Get(Enabled) &&
           (child->Flags.Get(IgnoresParentContentSwitch) || parent->Flags.Get(ContentEnabled));
}

// IsVisibleOnScreen of `child` of a control whose own visibility through its ancestors is `shown`.
bool ShowsOnScreen(int8_t shown, const YControl* child)
{
    if (shown < 0)
        return child->IsVisibleOnScreen();
    if (shown == 0 || !child->Flags.Get(Visible))
        return false;
    // Only a collapsed control has a size other than its own.
    const YVector2DT<int> size = child->Flags.Get(Collapsed) || child->Flags.Get(CollapseWhenSwitchedOff)
                                     ? child->GetEffectiveSize()
                                     : child->Size;
    return size.x >= 1 && size.y >= 1;
}
} // namespace

bool YRouting::CapturesEveryControl()
{
    YWindowSystem* system = YGetWindowSystem();
    return system != nullptr && (system->GetCapabilities() & YWindowSystem::kCaptureEveryControl) != 0;
}

void YTrackPlan::ApplyChanges(YControl* control) const
{
    if (child != control->CaptureChild)
        control->SetCaptureChild(child);
    if ((bits & kTake) != 0)
        control->SetCapture();
    else if ((bits & kRelease) != 0)
        control->ReleaseCapture();
}

YMessageRoute::YMessageRoute(const YControlMessage* message)
    : m_point{message->x, message->y}
    , m_everyControl(YRouting::CapturesEveryControl())
{
}

const YRouteStep& YMessageRoute::Read(YControl* control)
{
    YControlLocker locker(control, YERWLock::ModeRead);
    m_lock = control->GetLock();
    m_epoch = m_lock != nullptr ? m_lock->GetWriteEpoch() : 0;
    m_count = 0;
    m_index = 0;
    // Whether the control reached takes input through all its ancestors (IsEnabledUpTheTree) and
    // whether it and all its ancestors have Visible: 1, 0, or -1 while not known. Where reading starts
    // both are asked afresh when needed; a child that passed both tests has both.
    int8_t enabled = -1;
    int8_t shown = -1;
    // Whether the point lies in the control reached: its parent found it there.
    std::optional<bool> inside;
    for (YControl* c = control;;)
    {
        YRouteStep& step = m_steps[m_count++];
        YControl* const child = YRouting::ChildAt(c, m_point);
        step.control = c;
        step.plan = YTrackPlan::Make(c, m_point, child, m_everyControl, inside);
        YControl* next = c->CapturePath;
        step.viaCapture = next != nullptr;
        if (next != nullptr)
        {
            // What is known carries over only to a real child.
            const bool known = next->Parent == c;
            enabled = !known || enabled < 0 ? -1 : int8_t(EnabledBelow(c, enabled != 0, next));
            shown = !known || shown < 0 ? -1 : int8_t(shown != 0 && next->Flags.Get(Visible));
            inside.reset();
        }
        else if (child != nullptr && child->Flags.Get(TakesMouse) && !YRouting::HoldsCapture(c))
        {
            if (enabled < 0)
                enabled = YControl::IsEnabledUpTheTree(c) ? 1 : 0;
            if (EnabledBelow(c, enabled != 0, child) && ShowsOnScreen(shown, child))
            {
                next = child;
                enabled = 1;
                shown = 1;
                inside = true;
            }
        }
        step.next = next;
        // Without a lock nothing tells when the steps go stale: such a route is read a control at a time.
        if (next == nullptr || m_lock == nullptr || m_count == kDepth || next->Window != c->Window)
            break;
        c = next;
    }
    return m_steps[0];
}
