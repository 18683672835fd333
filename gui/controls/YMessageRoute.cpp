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

// IsVisibleOnScreen of `child`, a visible child (ChildAt found it) of a control whose own visibility
// through its ancestors is `shown`.
bool ShowsOnScreen(int8_t shown, const YControl* child)
{
    if (shown < 0)
        return child->IsVisibleOnScreen();
    if (shown == 0)
        return false;
    // Only a collapsed control has a size other than its own.
    const YVector2DT<int> size = child->Flags.Get(Collapsed) || child->Flags.Get(CollapseWhenSwitchedOff)
                                     ? child->GetEffectiveSize()
                                     : child->Size;
    return size.x >= 1 && size.y >= 1;
}
} // namespace

const std::type_info* YRouting::gBaseHandlingClasses[YRouting::kBaseHandlingClasses] = {&typeid(YControl),
                                                                                        &typeid(YWindow)};

bool YRouting::KeepBaseHandling(const std::type_info& type)
{
    for (const std::type_info*& known : gBaseHandlingClasses)
    {
        if (known == &type)
            return true;
        if (known == nullptr)
        {
            known = &type;
            return true;
        }
    }
    return false;
}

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
    // Whether the point lies in the control reached (its parent found it there): 1, or -1 when not known.
    int8_t inside = -1;
    for (YControl* c = control;;)
    {
        // Everything is read before the step is written, which the compiler cannot tell apart from
        // the controls.
        YControl* const child = YRouting::ChildAt(c, m_point);
        const YTrackPlan plan = YTrackPlan::Make(c, m_point, child, m_everyControl, inside);
        YControl* next = c->CapturePath;
        const bool viaCapture = next != nullptr;
        if (viaCapture)
        {
            // What is known carries over only to a real child.
            const bool known = next->Parent == c;
            enabled = !known || enabled < 0 ? -1 : int8_t(EnabledBelow(c, enabled != 0, next));
            shown = !known || shown < 0 ? -1 : int8_t(shown != 0 && next->Flags.Get(Visible));
            inside = -1;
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
                inside = 1;
            }
        }
        const bool passesMoves = !c->IsWindow() && YRouting::KeepsBaseHandling(c);
        const bool quiet = passesMoves && !plan.Changes(c) && !viaCapture && next != nullptr;
        m_steps[m_count++] = YRouteStep{c, next, plan, viaCapture, passesMoves, quiet};
        // Without a lock nothing tells when the steps go stale: such a route is read a control at a time.
        if (next == nullptr || m_lock == nullptr || m_count == kDepth || next->Window != c->Window)
            break;
        c = next;
    }
    return m_steps[0];
}
