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

// Whether the control and all its ancestors have Visible.
bool VisibleUpTheTree(const YControl* control)
{
    for (const YControl* c = control; c != nullptr; c = c->Parent)
        if (!c->Flags.Get(Visible))
            return false;
    return true;
}

// Whether a control with Visible, whose ancestors all have it, shows on screen: its effective size is
// at least 1 x 1 (only a collapsed control has a size other than its own).
inline bool HasSizeOnScreen(const YControl* control)
{
    const YVector2DT<int> size = control->Flags.Get(Collapsed) || control->Flags.Get(CollapseWhenSwitchedOff)
                                     ? control->GetEffectiveSize()
                                     : control->Size;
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

namespace
{
// What reading a route knows of the control reached: whether it takes input through all its ancestors
// (IsEnabledUpTheTree), whether it and all its ancestors have Visible, and whether the point lies in
// it (its parent found it there): 1, 0, or -1 while not known. Where reading starts all are asked
// afresh when needed; a child that the route goes on to has all three.
struct Known
{
    int8_t enabled = -1;
    int8_t shown = -1;
    int8_t inside = -1;
};

// Reads the step of `c` at `point` into `step`. `kReached`: `c` is a child the route went on to (all
// of `known` is 1), which spares the tests of the general case.
template <bool kReached>
void ReadStep(YControl* c, YVector2DT<int> point, bool everyControl, Known& known, YRouteStep& step)
{
    // Everything is read before the step is written, which the compiler cannot tell apart from the
    // controls.
    YControl* const child = YRouting::ChildAt(c, point);
    const YTrackPlan plan = YTrackPlan::Make(c, point, child, everyControl, kReached ? 1 : known.inside);
    YControl* next = c->CapturePath;
    const bool viaCapture = next != nullptr;
    if (viaCapture)
    {
        // What is known carries over only to a real child.
        const bool real = next->Parent == c;
        const int8_t enabled = kReached ? 1 : known.enabled;
        const int8_t shown = kReached ? 1 : known.shown;
        known.enabled = !real || enabled < 0 ? -1 : int8_t(EnabledBelow(c, enabled != 0, next));
        known.shown = !real || shown < 0 ? -1 : int8_t(shown != 0 && next->Flags.Get(Visible));
        known.inside = -1;
    }
    // A child from ChildAt has Visible.
    else if (child != nullptr && child->Flags.Get(TakesMouse) && !YRouting::HoldsCapture(c))
    {
        if (!kReached && known.enabled < 0)
            known.enabled = YControl::IsEnabledUpTheTree(c) ? 1 : 0;
        if (!kReached && known.shown < 0)
            known.shown = VisibleUpTheTree(c) ? 1 : 0;
        if (EnabledBelow(c, kReached || known.enabled != 0, child) && (kReached || known.shown != 0) &&
            HasSizeOnScreen(child))
            next = child;
    }
    const bool passesMoves = !c->IsWindow() && YRouting::KeepsBaseHandling(c);
    step.control = c;
    step.next = next;
    step.plan = plan;
    step.viaCapture = viaCapture;
    step.passesMoves = passesMoves;
    step.quiet = passesMoves && !plan.Changes(c) && !viaCapture && next != nullptr;
}
} // namespace

const YRouteStep& YMessageRoute::Read(YControl* control)
{
    YControlLocker locker(control, YERWLock::ModeRead);
    m_lock = control->GetLock();
    m_epoch = m_lock != nullptr ? m_lock->GetWriteEpoch() : 0;
    m_count = 0;
    m_index = 0;
    Known known;
    bool reached = false;
    for (YControl* c = control;;)
    {
        YRouteStep& step = m_steps[m_count++];
        if (reached)
            ReadStep<true>(c, m_point, m_everyControl, known, step);
        else
            ReadStep<false>(c, m_point, m_everyControl, known, step);
        YControl* const next = step.next;
        // Without a lock nothing tells when the steps go stale: such a route is read a control at a time.
        if (next == nullptr || m_lock == nullptr || m_count == kDepth || next->Window != c->Window)
            break;
        reached = !step.viaCapture;
        c = next;
    }
    return m_steps[0];
}
