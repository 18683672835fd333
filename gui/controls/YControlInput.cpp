// YControl: message routing, the default message handling, mouse capture, positions and cursors.
#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"

#include <atomic>

namespace
{
std::atomic<bool> g_tabletMode{false};

using Type = YControlMessageType;

bool IsPress(Type type)
{
    return type == Type::LeftDown || type == Type::RightDown || type == Type::MiddleDown;
}

bool IsDoubleClick(Type type)
{
    return type == Type::LeftDoubleClick || type == Type::RightDoubleClick || type == Type::MiddleDoubleClick;
}

bool IsKey(Type type)
{
    return type == Type::KeyDown || type == Type::KeyUp || type == Type::Character;
}

YControl* DragSource()
{
    return YWindowsInstance == nullptr ? nullptr : YWindowsInstance->dragSource;
}

bool HasNative(const YControl* control)
{
    return control != nullptr && control->Window != nullptr && control->Window->Flags.Get(HasNativeWindow) &&
           YGetWindowSystem() != nullptr;
}

// Whether the message point, in the control's coordinates, lies in its inner rectangle.
bool InsideInner(const YControl* control, const YControlMessage* message)
{
    const int32_t x = message->x - control->WindowOrigin.x;
    const int32_t y = message->y - control->WindowOrigin.y;
    const YRectT<int>& r = control->InnerRect;
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

bool PostShortcut(YControl* control, const YControlMessage* message, uint8_t preview)
{
    YOnKeyboardShortcutParams params;
    params.sender = control;
    params.control = control;
    params.key = message->key;
    params.modifiers = uint8_t(message->modifiers & ~(YModifierLeft | YModifierMiddle | YModifierRight));
    params.x = message->x;
    params.y = message->y;
    params.preview = preview;
    return control->OnKeyboardShortcut.PostToEveryMatching(&YEventProcessor::GetGlobal(), params);
}

// Whether a shortcut handler of the phase answers the key with the whole modifier byte (key releases).
bool ShortcutMatches(YControl* control, const YControlMessage* message, uint8_t preview)
{
    return control->OnKeyboardShortcut.AnyHandlerMatches(
        [&](const YKeyboardShortcut& shortcut)
        { return shortcut.Matches(message->key, message->modifiers, preview); });
}

void PostClick(YControl* control, YOnClickEvent& event, const YControlMessage* message)
{
    YOnClickParams params;
    params.sender = control;
    params.control = control;
    params.x = message->x;
    params.y = message->y;
    event.Post(params);
}

// The queries of routing, made under one hold of the window's lock by the caller: dispatch takes the lock
// once a level instead of once a question, which keeps a move down a deep tree cheap.
bool ContainsPointUnlocked(const YControl* control, YVector2DT<int> point)
{
    const int32_t x = point.x - control->WindowOrigin.x;
    const int32_t y = point.y - control->WindowOrigin.y;
    const YRectT<int>& r = control->VisibleRect;
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

YControl* ChildAtUnlocked(const YControl* control, YVector2DT<int> point)
{
    for (YControl* child : control->Children)
        if (child->Flags.Get(Visible) && ContainsPointUnlocked(child, point))
            return child;
    return nullptr;
}

bool HoldsCaptureUnlocked(const YControl* control)
{
    return control->Parent != nullptr && control->Parent->CapturePath == control &&
           control->CapturePath == nullptr;
}

// What TrackMouseOver changes: the capture child, and whether the control takes or gives up the capture.
struct TrackPlan
{
    bool track = false;
    YControl* child = nullptr;
    bool take = false;
    bool release = false;
};

uint32_t WindowSystemCapabilities()
{
    YWindowSystem* system = YGetWindowSystem();
    return system != nullptr ? system->GetCapabilities() : 0;
}

// Fills `plan`, which comes in empty (no change).
void PlanTrack(const YControl* control, YVector2DT<int> point, YControl* child, uint32_t capabilities,
               TrackPlan& plan)
{
    if (control->CapturePath != nullptr || control->Flags.Get(Tracking) || HoldsCaptureUnlocked(control))
        return;
    plan.track = true;
    plan.child = child != nullptr ? child : ChildAtUnlocked(control, point);
    const bool capturing = control->Flags.Get(Capturing);
    if ((capabilities & YWindowSystem::kCaptureEveryControl) != 0)
        plan.take = !capturing;
    else
    {
        const bool inside = ContainsPointUnlocked(control, point);
        plan.take = inside && !capturing;
        plan.release = !inside && capturing;
    }
}

void ApplyTrack(YControl* control, const TrackPlan& plan)
{
    if (!plan.track || (plan.child == control->CaptureChild && !plan.take && !plan.release))
        return;
    if (plan.child != control->CaptureChild)
        control->SetCaptureChild(plan.child);
    if (plan.take)
        control->SetCapture();
    else if (plan.release)
        control->ReleaseCapture();
}

// The resize cursor of border edges (1 left, 2 right, 4 top, 8 bottom): 12 "arrowlr" for sides only,
// 11 "arrowud" for top or bottom only, 10 "size" for both, 0 "arrow" for none.
int32_t EdgeCursor(int32_t edges)
{
    const bool horizontal = (edges & 3) != 0;
    const bool vertical = (edges & 12) != 0;
    return edges == 0 ? 0 : !vertical ? 12 : horizontal ? 10 : 11;
}

void RepaintPressed(YControl* control)
{
    if (control->Flags.Get(PressFeedback) && !control->Flags.Get(Transparent))
        control->InvalidateRect(control->VisibleRect);
}

// IsEnabledUpTheTree of a child, given the answer for its parent.
bool EnabledBelow(const YControl* parent, bool parentEnabled, const YControl* child)
{
    return parentEnabled && child->Flags.Get(Enabled) &&
           (child->Flags.Get(IgnoresParentContentSwitch) || parent->Flags.Get(ContentEnabled));
}
} // namespace

// What a route down the tree knows of the control it has reached, so that no level walks back up to
// the window: whether the control takes input through all its ancestors (IsEnabledUpTheTree) and
// whether it and all its ancestors have Visible, each 1 or 0, or -1 until a level asks; and the window
// system's capabilities, read once a message.
struct YMessageRoute
{
    int8_t enabled = -1;
    int8_t shown = -1;
    uint32_t capabilities = 0;

    // The same knowledge for `child` of `parent`, the control this route has reached.
    YMessageRoute Below(const YControl* parent, const YControl* child) const
    {
        YMessageRoute below = *this;
        const bool known = child->Parent == parent;
        below.enabled = !known || enabled < 0 ? -1 : int8_t(EnabledBelow(parent, enabled != 0, child));
        below.shown = !known || shown < 0 ? -1 : int8_t(shown != 0 && child->Flags.Get(Visible));
        return below;
    }

    // IsVisibleOnScreen of `child` of the control this route has reached.
    bool ShowsOnScreen(const YControl* child) const
    {
        if (shown < 0)
            return child->IsVisibleOnScreen();
        if (shown == 0 || !child->Flags.Get(Visible))
            return false;
        const YVector2DT<int> size = child->GetEffectiveSize();
        return size.x >= 1 && size.y >= 1;
    }
};

// --- Routing -------------------------------------------------------------------------------------------

int32_t YControl::DispatchMessage(YControlMessage* message)
{
    YMessageRoute route;
    if (message->IsMouse() && int32_t(message->type) <= int32_t(Type::MouseWheel))
        route.capabilities = WindowSystemCapabilities();
    return RouteMessage(message, route);
}

int32_t YControl::RouteMessage(YControlMessage* message, YMessageRoute& route)
{
    const Type type = message->type;
    // The handling of a message at its target, and what follows when nobody took it.
    auto handle = [&]() -> int32_t
    {
        if (Flags.Get(LeftPressed))
            message->modifiers |= YModifierLeft;
        if (Flags.Get(RightPressed))
            message->modifiers |= YModifierRight;
        if (Flags.Get(MiddlePressed))
            message->modifiers |= YModifierMiddle;
        // Moves and wheel turns need no bookkeeping before or after the handling.
        if (type == Type::MouseMove || type == Type::MouseWheel)
            return ProcessMessage(message);
        PreDispatch(message);
        return FireClickEvents(message, ProcessMessage(message));
    };
    auto finish = [&](int32_t result) -> int32_t
    {
        if (type == Type::KeyUp && ShortcutMatches(this, message, 0))
            result = 1;
        if (type == Type::KeyDown && PostShortcut(this, message, 0))
            result = 1;
        if (IsWindow() && result == 0)
        {
            if (!DefaultControls.empty())
            {
                const std::vector<YControl*> defaults = DefaultControls;
                for (YControl* control : defaults)
                    if ((result = control->ProcessUnhandledMessage(message)) != 0)
                        break;
            }
            if (result == 0)
                result = ProcessUnhandledMessage(message);
        }
        // The help keys: F1, or H with Ctrl, over the control under the mouse.
        if (IsWindow() && Flags.Get(HelpKeys) && type == Type::KeyDown &&
            (message->key == 300 || (message->key == 72 && (message->modifiers & YModifierCtrl) != 0)))
        {
            YControl* over = FindControlAt({message->x, message->y});
            over->ShowHelp(0, over);
        }
        if (IsPress(type) && !Flags.Get(IgnoresParentContentSwitch) && Window != nullptr &&
            Window->Flags.Get(MoveByCaption))
            result = 1;
        return result;
    };

    if (!message->IsMouse())
    {
        if (IsKey(type))
        {
            if (int32_t r = PreviewMessage(FocusPath, message))
                return r;
            if (Window != nullptr && Window->FocusedControl != nullptr && FocusPath != nullptr)
            {
                if (int32_t r = FocusPath->DispatchMessage(message))
                    return r;
                return finish(0);
            }
        }
        if (int32_t r = handle())
            return r;
        return finish(0);
    }

    // CaptureGained and CaptureLost belong to the control they are sent to: routing them by position
    // would hand a parent's capture change to the child under the mouse.
    if (type == Type::CaptureGained || type == Type::CaptureLost)
    {
        if (int32_t r = handle())
            return r;
        return finish(0);
    }
    const YVector2DT<int> point{message->x, message->y};
    YControl* child = nullptr;
    bool candidate = false;
    bool holdsCapture = false;
    TrackPlan plan;
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        child = ChildAtUnlocked(this, point);
        if (child != nullptr && child->Flags.Get(TakesMouse))
        {
            if (route.enabled < 0)
                route.enabled = IsEnabledUpTheTree(this) ? 1 : 0;
            candidate = EnabledBelow(this, route.enabled != 0, child);
        }
        holdsCapture = HoldsCaptureUnlocked(this);
        if (int32_t(type) <= int32_t(Type::MouseWheel))
            PlanTrack(this, point, child, route.capabilities, plan);
    }
    ApplyTrack(this, plan);
    if (PreviewMessage(child, message) != 0)
        return finish(0);
    if (YControl* captured = CapturePath)
    {
        YMessageRoute below = route.Below(this, captured);
        if (int32_t r = captured->RouteMessage(message, below))
            return r;
        return finish(0);
    }
    bool wentToChild = false;
    if (candidate && route.ShowsOnScreen(child) && child->Flags.Get(TakesMouse) && !holdsCapture)
    {
        // The child passed both tests, so it takes input and shows through all its ancestors.
        YMessageRoute below = route;
        below.enabled = 1;
        below.shown = 1;
        if (int32_t r = child->RouteMessage(message, below))
            return r;
        wentToChild = true;
    }
    bool skip = false;
    if (type == Type::LeftUp && DragSource() != nullptr)
    {
        FinishDragDrop(message);
        skip = true;
    }
    else
    {
        if (type == Type::MouseMove && DragSource() != nullptr)
            DragOver(DragSource(), {point.x - WindowOrigin.x, point.y - WindowOrigin.y});
        skip = (type == Type::LeftUp && !Flags.Get(LeftPressed)) ||
               (type == Type::RightUp && !Flags.Get(RightPressed)) ||
               (type == Type::MiddleUp && !Flags.Get(MiddlePressed));
    }
    const int32_t r = skip ? 0 : handle();
    if (!wentToChild)
        SetCursorForPoint({point.x - WindowOrigin.x, point.y - WindowOrigin.y});
    if (r != 0)
        return r;
    return finish(0);
}

int32_t YControl::ForwardMessage(YControl* target, YControlMessage* message)
{
    if (message->IsMouse())
    {
        const YControl* from = Window != nullptr ? Window : this;
        const YControl* to = target->Window != nullptr ? target->Window : target;
        message->x += WindowOrigin.x + from->Position.x - target->WindowOrigin.x - to->Position.x;
        message->y += WindowOrigin.y + from->Position.y - target->WindowOrigin.y - to->Position.y;
    }
    return target->DispatchMessage(message);
}

YControl* YControl::FindChildAt(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return ChildAtUnlocked(this, point);
}

bool YControl::IsEnabledUpTheTree(const YControl* control)
{
    for (const YControl* c = control; c != nullptr; c = c->Parent)
    {
        if (!c->Flags.Get(Enabled))
            return false;
        if (c->Parent != nullptr && !c->Flags.Get(IgnoresParentContentSwitch) &&
            !c->Parent->Flags.Get(ContentEnabled))
            return false;
    }
    return true;
}

YControl* YControl::FindControlAt(YVector2DT<int> point)
{
    YControl* found = this;
    while (YControl* child = found->FindChildAt(point))
        found = child;
    return found;
}

void YControl::TrackMouseOver(YVector2DT<int> point, YControl* child)
{
    TrackPlan plan;
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        PlanTrack(this, point, child, WindowSystemCapabilities(), plan);
    }
    ApplyTrack(this, plan);
}

void YControl::PreDispatch(YControlMessage* message)
{
    const Type type = message->type;
    switch (type)
    {
    case Type::LeftDown:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetFocus();
        if (Flags.Get(PostsMouseDown) && InsideInner(this, message))
            PostClick(this, OnMouseDown, message);
        if (!Flags.Get(NoAutoCapture))
            CaptureMouse();
        Flags.Set(LeftPressed);
        break;
    }
    case Type::RightDown:
    case Type::MiddleDown:
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        SetFocus();
        CaptureMouse();
        Flags.Set(type == Type::RightDown ? RightPressed : MiddlePressed);
        break;
    }
    case Type::LeftDoubleClick:
    case Type::RightDoubleClick:
    case Type::MiddleDoubleClick:
        CaptureMouse();
        Flags.Set(type == Type::LeftDoubleClick    ? LeftPressed
                  : type == Type::RightDoubleClick ? RightPressed
                                                   : MiddlePressed);
        break;
    case Type::FocusGained:
    case Type::FocusLost:
        if (!Flags.Get(Transparent))
            InvalidateRect(VisibleRect);
        break;
    case Type::Activation:
        if (message->active != 0)
        {
            YControlLocker locker(this, YERWLock::ModeWrite);
            Flags.Set(Active);
            UpdateCursor();
        }
        else
        {
            if (FocusedControl != nullptr)
            {
                YControlMessage lost;
                lost.type = Type::FocusLost;
                FocusedControl->ProcessMessage(&lost);
            }
            Flags.Clear(Active);
        }
        break;
    default:
        break;
    }
    if (IsPress(type) || IsDoubleClick(type) || type == Type::CaptureGained)
        RepaintPressed(this);
}

int32_t YControl::FireClickEvents(YControlMessage* message, int32_t result)
{
    const Type type = message->type;
    if (!(type == Type::LeftUp || type == Type::RightUp || type == Type::MiddleUp || IsDoubleClick(type) ||
          type == Type::CaptureLost))
        return result;
    YControlLocker locker(this, YERWLock::ModeWrite);
    switch (type)
    {
    case Type::LeftUp:
    case Type::RightUp:
    case Type::MiddleUp:
    {
        Flags.Clear(type == Type::LeftUp    ? LeftPressed
                    : type == Type::RightUp ? RightPressed
                                            : MiddlePressed);
        ReleaseMouse();
        RepaintPressed(this);
        if (InsideInner(this, message))
            PostClick(this,
                      type == Type::LeftUp    ? OnClick
                      : type == Type::RightUp ? OnRightClick
                                              : OnMiddleClick,
                      message);
        break;
    }
    case Type::LeftDoubleClick:
        if (InsideInner(this, message))
            PostClick(this, OnDoubleClick, message);
        break;
    case Type::RightDoubleClick:
        if (InsideInner(this, message))
            PostClick(this, OnRightDoubleClick, message);
        break;
    case Type::MiddleDoubleClick:
        if (InsideInner(this, message))
            PostClick(this, OnMiddleDoubleClick, message);
        break;
    case Type::CaptureLost:
        Flags.Clear(LeftPressed);
        Flags.Clear(MiddlePressed);
        Flags.Clear(RightPressed);
        RepaintPressed(this);
        break;
    default:
        break;
    }
    return result;
}

void YControl::RegisterDefaultControl()
{
    if (Window == nullptr)
        return;
    YControlLocker locker(Window, YERWLock::ModeWrite);
    Window->DefaultControls.push_back(this);
}

void YControl::FlushMessagesOfThisWindow()
{
    YWindows* windows = YWindowsInstance;
    if (windows == nullptr)
        return;
    YControl* saved = windows->flushingWindow;
    windows->flushingWindow = this;
    YGuard("YControl::FlushMessagesOfThisWindow",
           [&]
           {
               YControlLocker locker(this, YERWLock::ModeRead);
               if (HasNative(this))
                   YGetWindowSystem()->ProcessEvents();
           });
    windows->flushingWindow = saved;
}

// --- Default message handling ------------------------------------------------------------------------------

int32_t YControl::PreviewMessage(YControl*, YControlMessage* message)
{
    switch (message->type)
    {
    case Type::LeftDown:
    case Type::RightDown:
    case Type::MiddleDown:
        if (YWindowsInstance != nullptr)
            YWindowsInstance->dragSource = nullptr;
        return 0;
    case Type::LeftUp:
        return IsWindow() && EndTracking({message->x, message->y}) ? 1 : 0;
    case Type::MouseMove:
        return IsWindow() && TrackMove({message->x, message->y}) ? 1 : 0;
    case Type::KeyDown:
        UpdateCursor();
        return PostShortcut(this, message, 1) ? 1 : 0;
    case Type::KeyUp:
        UpdateCursor();
        return ShortcutMatches(this, message, 1) ? 1 : 0;
    default:
        return 0;
    }
}

int32_t YControl::ProcessUnhandledMessage(YControlMessage* message)
{
    // A press on a window's free space starts a resize on its border, else a move.
    if (message->type != Type::LeftDown || !IsWindow())
        return 0;
    const YVector2DT<int> point{message->x, message->y};
    int32_t edges = 0;
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        if (!IsCollapsed() && (Flags.Get(StretchX) || Flags.Get(StretchY)))
            edges = HitTestResizeBorder(point);
    }
    if (edges != 0)
    {
        ClearCapturePath();
        StartResizing(point, edges);
        return 1;
    }
    if (CanMoveByDragging() && (!Flags.Get(MoveByCaption) || IsInCaptionBar(point)))
    {
        ClearCapturePath();
        StartMoving(point);
        return 1;
    }
    return 0;
}

int32_t YControl::ProcessMessage(YControlMessage* message)
{
    // Only keys and activation changes have a default: the rest is declined without taking the lock.
    if (message->type != Type::KeyDown && message->type != Type::KeyUp && message->type != Type::Activation)
        return 0;
    YControlLocker locker(this, YERWLock::ModeRead);
    const int32_t key = message->key;
    if (message->type == Type::KeyDown)
    {
        if (key == YKeyTab)
        {
            if ((message->modifiers & YModifierShift) != 0)
                FocusPrevious();
            else
                FocusNext();
            return 1;
        }
        if (key == YKeyLeft || key == YKeyUp)
        {
            FocusPrevious();
            return 1;
        }
        if (key == YKeyRight || key == YKeyDown)
        {
            FocusNext();
            return 1;
        }
        if (key == YKeyEscape)
        {
            if (DragSource() != nullptr)
            {
                YWindowsInstance->dragSource = nullptr;
                DragDropFinished(this, {0, 0}, false);
                return 1;
            }
            if (Window == nullptr || !Window->Flags.Get(CloseOnEscape))
                return 0;
            if (Window->CanClose())
                Window->Close();
            return 1;
        }
        return 0;
    }
    if (message->type == Type::KeyUp)
    {
        if (key == YKeyTab || key == YKeyLeft || key == YKeyRight || key == YKeyUp || key == YKeyDown)
            return 1;
        return key == YKeyEscape && Window != nullptr && Window->Flags.Get(CloseOnEscape) ? 1 : 0;
    }
    if (message->type == Type::Activation && message->active == 0 && IsWindow() &&
        Flags.Get(CloseOnDeactivate) && Flags.Get(InDialogRun) && IsBlockedByModal() == nullptr)
        CloseWindow(2);
    return 0;
}

// --- Positions -------------------------------------------------------------------------------------------

YVector2DT<int> YControl::GetMousePositionInWindow()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YVector2DT<int> out{0, 0};
    if (HasNative(this))
        YGetWindowSystem()->GetMousePosition(Window, out);
    return out;
}

YVector2DT<int> YControl::GetMousePosition()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!HasNative(this))
        return {0, 0};
    const YVector2DT<int> p = GetMousePositionInWindow();
    return {p.x - WindowOrigin.x, p.y - WindowOrigin.y};
}

YVector2DT<int> YControl::SetMousePosition(YVector2DT<int> point)
{
    if (!g_tabletMode.load() && HasNative(this))
        YGetWindowSystem()->SetMousePosition(Window, point.x + WindowOrigin.x, point.y + WindowOrigin.y);
    return GetMousePosition();
}

YVector2DT<int> YControl::GetScreenMousePosition()
{
    YVector2DT<int> out{0, 0};
    if (YWindowSystem* system = YGetWindowSystem())
        system->GetScreenMousePosition(out);
    return out;
}

YVector2DT<int> YControl::GetScreenPosition()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YVector2DT<int> screen = GetScreenMousePosition();
    const YVector2DT<int> inWindow = GetMousePositionInWindow();
    return {screen.x - inWindow.x + WindowOrigin.x, screen.y - inWindow.y + WindowOrigin.y};
}

bool YControl::ContainsPoint(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return ContainsPointUnlocked(this, point);
}

void YControl::SetTabletMode(bool on)
{
    g_tabletMode.store(on);
}

// --- Mouse capture ----------------------------------------------------------------------------------------

void YControl::SetCapture()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Flags.Set(Capturing);
    if (Parent != nullptr)
        Parent->CaptureChild = this;
    YControlMessage message;
    message.type = Type::CaptureGained;
    const YVector2DT<int> p = GetMousePositionInWindow();
    message.x = p.x;
    message.y = p.y;
    message.modifiers = HasNative(this) ? uint8_t(YGetWindowSystem()->GetModifierKeys()) : 0;
    DispatchMessage(&message);
    if (IsWindow() && HasNative(this))
        YGetWindowSystem()->SetCapture(this, true);
}

void YControl::ReleaseCapture()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (IsWindow() && HasNative(this))
        YGetWindowSystem()->SetCapture(this, false);
    SetCaptureChild(nullptr);
    Flags.Clear(Capturing);
    CapturePath = nullptr;
    if (Parent != nullptr && Parent->CaptureChild == this)
        Parent->CaptureChild = nullptr;
    YControlMessage message;
    message.type = Type::CaptureLost;
    const YVector2DT<int> p = GetMousePositionInWindow();
    message.x = p.x;
    message.y = p.y;
    message.modifiers = HasNative(this) ? uint8_t(YGetWindowSystem()->GetModifierKeys()) : 0;
    DispatchMessage(&message);
}

void YControl::SetCaptureChild(YControl* child)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (child == CaptureChild)
        return;
    if (YControl* old = CaptureChild)
        old->ReleaseCapture();
    CaptureChild = child;
}

void YControl::LoseCapture()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (CapturePath != nullptr)
        CapturePath->LoseCapture();
    Flags.Clear(Capturing);
    CapturePath = nullptr;
    for (YControl* c = this; c != nullptr;)
    {
        YControl* next = c->CaptureChild;
        c->CaptureChild = nullptr;
        c->Flags.Clear(Capturing);
        c = next;
    }
    YControlMessage message;
    message.type = Type::CaptureLost;
    const YVector2DT<int> p = GetMousePositionInWindow();
    message.x = p.x;
    message.y = p.y;
    DispatchMessage(&message);
    TrackMouseOver(GetMousePositionInWindow(), nullptr);
}

void YControl::CaptureMouse()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    CapturePath = nullptr;
    if (Parent != nullptr)
        Parent->SetCapturePath(this);
    else if (IsWindow() && HasNative(this))
        YGetWindowSystem()->SetDragging(this, true);
}

void YControl::SetCapturePath(YControl* child)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    CapturePath = child;
    if (CaptureChild != child)
        SetCaptureChild(child);
    if (Parent != nullptr)
        Parent->SetCapturePath(this);
    else if (HasNative(this))
        YGetWindowSystem()->SetDragging(this, true);
}

void YControl::ReleaseMouse()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Parent != nullptr)
        Parent->ClearCapturePath();
    else if (IsWindow() && HasNative(this))
        YGetWindowSystem()->SetDragging(this, false);
}

void YControl::ClearCapturePath()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    CapturePath = nullptr;
    if (Parent != nullptr)
        Parent->ClearCapturePath();
    else if (HasNative(this))
        YGetWindowSystem()->SetDragging(this, false);
}

// --- Cursors -------------------------------------------------------------------------------------------

int32_t YControl::GetCursor(YVector2DT<int> point, YCursor*& custom)
{
    if (DragSource() != nullptr)
        return 9;
    if (IsWindow())
        return EdgeCursor(HitTestResizeBorder(point));
    if (Flags.Get(PostsMouseDown))
        return 4;
    if (Flags.Get(Transparent) && Parent != nullptr)
        return Parent->GetCursor({point.x + WindowOrigin.x - Parent->WindowOrigin.x,
                                  point.y + WindowOrigin.y - Parent->WindowOrigin.y},
                                 custom);
    return 0;
}

void YControl::SetCursorForPoint(YVector2DT<int> point)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl* window = Window;
    YWindowSystem* system = HasNative(this) ? YGetWindowSystem() : nullptr;
    if (YWindowsInstance != nullptr && YWindowsInstance->overrideCursor >= 0)
    {
        if (system != nullptr)
            system->SetCursor(window, nullptr, YWindowsInstance->overrideCursor);
        return;
    }
    if (window != nullptr && !window->Flags.Get(Active) &&
        !(window->Flags.Get(ViewOnly) && !YEnablePluginKeyboardInput))
    {
        if (system != nullptr)
            system->SetCursor(window, nullptr, 0);
        return;
    }
    YCursor* custom = nullptr;
    const int32_t value = GetCursor(point, custom);
    if (system != nullptr)
        system->SetCursor(window, custom, value);
}

void YControl::UpdateCursor()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const YVector2DT<int> p = GetMousePositionInWindow();
    if (ContainsPoint(p))
    {
        YControl* under = FindControlAt(p);
        under->SetCursorForPoint({p.x - under->WindowOrigin.x, p.y - under->WindowOrigin.y});
        return;
    }
    YWindowSystem* system = HasNative(this) ? YGetWindowSystem() : nullptr;
    if (system == nullptr)
        return;
    if (TrackingMode != 0)
    {
        system->SetCursor(Window, nullptr, EdgeCursor(TrackingMode));
        return;
    }
    system->ResetCursor(Window);
}
