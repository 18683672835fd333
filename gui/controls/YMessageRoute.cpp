// YMessageRoute: reading a positional message's way down the tree in one hold of the window's lock;
// the mouse-over plans of TrackMouseOver and routing's unlocked queries.
#include "gui/controls/YMessageRoute.h"

#include <algorithm>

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

void YTrackPlan::ApplyChanges(YControl* control) const
{
    if (child != control->CaptureChild)
        control->SetCaptureChild(child);
    if ((bits & kTake) != 0)
        control->SetCapture();
    else if ((bits & kRelease) != 0)
        control->ReleaseCapture();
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

// Copies what routing reads of `c` into `data` (the caller holds the window's lock).
void Pack(const YControl* c, YRouteData& data)
{
    struct Bit
    {
        int flag;
        uint32_t bit;
    };
    static constexpr Bit kCopied[] = {{Visible, YRouteData::kVisible},
                                      {TakesMouse, YRouteData::kTakesMouse},
                                      {Enabled, YRouteData::kEnabled},
                                      {IgnoresParentContentSwitch, YRouteData::kIgnoresParentContentSwitch},
                                      {ContentEnabled, YRouteData::kContentEnabled},
                                      {Tracking, YRouteData::kTracking},
                                      {Capturing, YRouteData::kCapturing}};
    uint32_t bits = 0;
    for (const Bit& b : kCopied)
        bits |= c->Flags.Get(b.flag) ? b.bit : 0;
    bits |= HasSizeOnScreen(c) ? YRouteData::kSizeOnScreen : 0;
    bits |= !c->IsWindow() && YRouting::KeepsBaseHandling(c) ? YRouteData::kPassesMoves : 0;
    bits |= c->Flags.Get(MoveInProgress) || c->TrackingMode != 0 ? YRouteData::kTracksMoves : 0;
    data.bits = bits;
    const YRectT<int>& r = c->VisibleRect;
    const YVector2DT<int> o = c->WindowOrigin;
    data.hit = {r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

// The packed data of a control of the window whose lock the caller holds: what was packed under that
// lock while nobody has written since, else packed afresh. Without a lock nothing tells when it goes
// stale: it is packed at each call.
inline const YRouteData& Packed(const YControl* c, const YERWLock* lock, uint64_t epoch)
{
    YRouteData& data = c->RouteData;
    if (data.lock != lock || data.epoch != epoch || lock == nullptr)
    {
        Pack(c, data);
        data.lock = lock;
        data.epoch = epoch;
    }
    return data;
}

// IsEnabledUpTheTree of a child from the packed bits of it and its parent, given the answer for the
// parent.
inline bool EnabledBelow(uint32_t parentBits, bool parentEnabled, uint32_t childBits)
{
    return parentEnabled && (childBits & YRouteData::kEnabled) != 0 &&
           ((childBits & YRouteData::kIgnoresParentContentSwitch) |
            (parentBits & YRouteData::kContentEnabled)) != 0;
}

// What reading a route is done with: the point, the window system's capability, and the lock it holds
// with its write epoch.
struct Reading
{
    YVector2DT<int> point;
    bool everyControl;
    const YERWLock* lock;
    uint64_t epoch;
};

// The packed bits of a child that is a window of its own, which changes under its own lock: packed
// afresh, with whether the point lies in it.
[[gnu::noinline]] uint32_t PackElsewhere(const YControl* child, YVector2DT<int> point, bool& contains)
{
    YRouteData own;
    Pack(child, own);
    contains = own.Contains(point.x, point.y);
    return own.bits;
}

// The first visible child of `c` whose visible rectangle holds the point, with its packed bits; null.
inline YControl* ChildUnder(const YControl* c, const Reading& at, uint32_t& childBits)
{
    for (YControl* candidate : c->Children)
    {
        uint32_t bits;
        bool contains;
        if (candidate->Window == c->Window) [[likely]]
        {
            const YRouteData& d = Packed(candidate, at.lock, at.epoch);
            bits = d.bits;
            contains = d.Contains(at.point.x, at.point.y);
        }
        else
            bits = PackElsewhere(candidate, at.point, contains);
        if ((bits & YRouteData::kVisible) != 0 && contains)
        {
            childBits = bits;
            return candidate;
        }
    }
    return nullptr;
}

// Reads the step of `c` into `step`. `kReached`: `c` is a child the route went on to (all of `known`
// is 1), which spares the tests of the general case.
template <bool kReached>
void ReadStep(YControl* c, const Reading& at, Known& known, YRouteStep& step)
{
    // Everything is read before the step is written, which the compiler cannot tell apart from the
    // controls.
    const YRouteData& data = Packed(c, at.lock, at.epoch);
    uint32_t childBits = 0;
    YControl* const child = ChildUnder(c, at, childBits);
    const bool inside = kReached            ? true
                        : known.inside >= 0 ? known.inside != 0
                                            : data.Contains(at.point.x, at.point.y);
    YControl* next = c->CapturePath;
    const bool viaCapture = next != nullptr;
    const bool holdsCapture = YRouting::HoldsCapture(c);
    const YTrackPlan plan =
        YTrackPlan::Decide(child, viaCapture || (data.bits & YRouteData::kTracking) != 0 || holdsCapture,
                           (data.bits & YRouteData::kCapturing) != 0, at.everyControl, inside);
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
    else if (child != nullptr && (childBits & YRouteData::kTakesMouse) != 0 && !holdsCapture)
    {
        if (!kReached && known.enabled < 0)
            known.enabled = YControl::IsEnabledUpTheTree(c) ? 1 : 0;
        if (!kReached && known.shown < 0)
            known.shown = VisibleUpTheTree(c) ? 1 : 0;
        if (EnabledBelow(data.bits, kReached || known.enabled != 0, childBits) &&
            (kReached || known.shown != 0) && (childBits & YRouteData::kSizeOnScreen) != 0)
            next = child;
    }
    const bool passesMoves = (data.bits & YRouteData::kPassesMoves) != 0;
    step.control = c;
    step.next = next;
    step.plan = plan;
    step.viaCapture = viaCapture;
    step.passesMoves = passesMoves;
    step.keepsBase = passesMoves || (c->IsWindow() && YRouting::KeepsBaseHandling(c));
    // A window keeping the base handling looks at a move only to go on with a move or resize.
    const bool movePasses = passesMoves || (step.keepsBase && (data.bits & YRouteData::kTracksMoves) == 0);
    step.quiet = movePasses && !plan.Changes(c) && !viaCapture && next != nullptr;
    step.inside = inside;
}

// Narrows `area` to points that lie in `r` as the point does (`in`), or outside it as the point does;
// outside, `area` keeps the side of `r` beyond the point that leaves the most of it.
void Narrow(YRectT<int>& area, const YRectT<int>& r, YVector2DT<int> point, bool in)
{
    if (in)
    {
        area = {std::max(area.left, r.left), std::max(area.top, r.top), std::min(area.right, r.right),
                std::min(area.bottom, r.bottom)};
        return;
    }
    if (r.IsEmpty() || r.right < area.left || area.right < r.left || r.bottom < area.top ||
        area.bottom < r.top)
        return;
    YRectT<int> sides[4] = {area, area, area, area};
    int count = 0;
    if (point.x < r.left)
        sides[count++].right = r.left - 1;
    if (point.x > r.right)
        sides[count++].left = r.right + 1;
    if (point.y < r.top)
        sides[count++].bottom = r.top - 1;
    if (point.y > r.bottom)
        sides[count++].top = r.bottom + 1;
    auto size = [](const YRectT<int>& a)
    { return (double(a.right) - a.left + 1) * (double(a.bottom) - a.top + 1); };
    area = *std::max_element(sides, sides + count,
                             [&](const YRectT<int>& a, const YRectT<int>& b) { return size(a) < size(b); });
}

// The area of a route just read at the point (YRouteMemory::area), from the packed data of the reading.
YRectT<int> AreaOfTheWay(const YRouteStep* steps, int count, const Reading& at)
{
    constexpr int kFar = 1 << 30;
    YRectT<int> area{-kFar, -kFar, kFar, kFar};
    for (int i = 0; i < count; ++i)
    {
        const YRouteStep& step = steps[i];
        const YControl* c = step.control;
        // A control the route went on to from its parent holds the point, as its parent found; any other
        // holds it or not as the step tells.
        if (i == 0 || steps[i - 1].viaCapture)
            Narrow(area, Packed(c, at.lock, at.epoch).hit, at.point, step.inside);
        // The child under the point is the first visible one that holds it: the ones before it do not.
        for (const YControl* candidate : c->Children)
        {
            if (candidate->Window != c->Window)
                return {0, 0, -1, -1};
            const YRouteData& d = Packed(candidate, at.lock, at.epoch);
            if ((d.bits & YRouteData::kVisible) == 0)
                continue;
            const bool under = candidate == step.plan.child;
            Narrow(area, d.hit, at.point, under);
            if (under)
                break;
        }
    }
    return area;
}
} // namespace

const YRouteStep& YMessageRoute::Read(YControl* control)
{
    m_lock = control->GetLock();
    m_index = 0;
    // Without a lock nothing tells when the steps go stale: such a route is read a control at a time.
    YRouteMemory* memory = m_lock != nullptr && control->IsWindow() ? control->RouteMemory.get() : nullptr;
    if (memory != nullptr)
    {
        // The window's last route is taken without the lock while nobody has written since it was kept
        // and the point lies in its area: taking it reads nothing of the tree, and a writer that comes
        // after the epoch was read makes the steps stop holding, as after a hold of the lock. The steps
        // are used in place; a route kept meanwhile bumps the generation, after which they no longer
        // hold either.
        m_epoch = m_lock->GetWriteEpoch();
        if (memory->Holds(m_lock, m_epoch, m_everyControl, m_point))
        {
            m_count = memory->count;
            m_steps = memory->steps;
            m_memory = memory;
            m_generation = memory->generation;
            return m_steps[0];
        }
    }
    return ReadUnderLock(control, memory);
}

const YRouteStep& YMessageRoute::ReadUnderLock(YControl* control, YRouteMemory* memory)
{
    YControlLocker locker(control, YERWLock::ModeRead);
    m_epoch = m_lock != nullptr ? m_lock->GetWriteEpoch() : 0;
    m_count = 0;
    m_steps = m_read;
    m_memory = nullptr;
    const Reading at{m_point, m_everyControl, m_lock, m_epoch};
    Known known;
    bool reached = false;
    for (YControl* c = control;;)
    {
        YRouteStep& step = m_read[m_count++];
        if (reached)
            ReadStep<true>(c, at, known, step);
        else
            ReadStep<false>(c, at, known, step);
        YControl* const next = step.next;
        if (next == nullptr || m_lock == nullptr || m_count == kRouteDepth || next->Window != c->Window)
            break;
        reached = !step.viaCapture;
        c = next;
    }
    // The runs of quiet steps, counted from the bottom up.
    for (int i = m_count - 1, run = 0; i >= 0; --i)
    {
        run = m_read[i].quiet ? run + 1 : 0;
        m_read[i].quietRun = uint8_t(run);
    }
    if (m_lock != nullptr && control->IsWindow())
    {
        if (memory == nullptr)
            memory = (control->RouteMemory = std::make_unique<YRouteMemory>()).get();
        memory->lock = m_lock;
        memory->epoch = m_epoch;
        memory->everyControl = m_everyControl;
        ++memory->generation;
        memory->area = AreaOfTheWay(m_read, m_count, at);
        memory->count = m_count;
        std::copy_n(m_read, m_count, memory->steps);
    }
    return m_steps[0];
}
