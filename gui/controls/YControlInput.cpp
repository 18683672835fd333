// YControl: message routing, the default message handling, mouse capture, positions and cursors.
#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YMessageRoute.h"
#include "gui/styles/YStyle.h"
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

// The resize cursor of border edges (1 left, 2 right, 4 top, 8 bottom): 12 "arrowlr" for sides only,
// 11 "arrowud" for top or bottom only, 10 "size" for both, 0 "arrow" for none.
int32_t EdgeCursor(int32_t edges)
{
    const bool horizontal = (edges & 3) != 0;
    const bool vertical = (edges & 12) != 0;
    return edges == 0 ? 0 : !vertical ? 12 : horizontal ? 10 : 11;
}

// The cursor object of a cursor value: what the window's style (or the default style) keeps for it, which
// shows as its image when it has one; null when the style keeps none.
YCursor* StyleCursor(YControl* window, int32_t value)
{
    YStyle* style = window != nullptr ? window->GetEffectiveStyle() : YGetDefaultStyle();
    return style != nullptr ? style->GetCursor(value) : nullptr;
}

void RepaintPressed(YControl* control)
{
    if (control->Flags.Get(PressFeedback) && !control->Flags.Get(Transparent))
        control->InvalidateRect(control->VisibleRect);
}

// The byte of a control's flags that holds its pressed flags.
uint8_t PressedByte(const YControl* control)
{
    return control->Flags.GetByte(LeftPressed / 8);
}

// The buttons pressed in a PressedByte, or in several ORed together, as modifier bits.
uint8_t ButtonsOfPressedByte(uint8_t byte)
{
    // The three flags lie side by side in one byte, in the order of the modifier bits.
    static_assert(LeftPressed / 8 == RightPressed / 8 && MiddlePressed == LeftPressed + 1 &&
                  RightPressed == LeftPressed + 2 && YModifierLeft == 1 && YModifierMiddle == 2 &&
                  YModifierRight == 4);
    return uint8_t(byte >> (LeftPressed % 8) & 7);
}

// The buttons the control holds pressed, as modifier bits.
uint8_t PressedButtons(const YControl* control)
{
    return ButtonsOfPressedByte(PressedByte(control));
}

// The buttons the control holds pressed, ORed into the message's modifiers.
void AddPressedButtons(const YControl* control, YControlMessage* message)
{
    message->modifiers |= PressedButtons(control);
}

// YControl's own look at a move: a window goes on with a move or resize it runs, which ends the
// routing there.
int32_t PreviewMoveAsBase(YControl* control, const YControlMessage* message)
{
    return control->IsWindow() && control->TrackMove({message->x, message->y}) ? 1 : 0;
}

// The window's style when it asked to see the messages routed in the window, else null.
YStyle* MessageHook(const YControl* control)
{
    YStyle* style = control->GetEffectiveStyle();
    return style != nullptr && style->HooksMessages() ? style : nullptr;
}

// The handling of a message at its target: the pressed buttons ORed into the modifiers, then the
// bookkeeping around the control's own ProcessMessage.
[[gnu::always_inline]] inline int32_t HandleAt(YControl* control, YControlMessage* message)
{
    AddPressedButtons(control, message);
    // Moves and wheel turns need no bookkeeping before or after the handling.
    if (message->type == Type::MouseMove || message->type == Type::MouseWheel)
        return control->ProcessMessage(message);
    control->PreDispatch(message);
    return control->FireClickEvents(message, control->ProcessMessage(message));
}

// A move on its way back up at a control that passes moves (YRouteStep::passesMoves) and sent it to a
// child: what HandleRouted does there, without the calls that do nothing for such a control.
void PassMoveUp(YControl* control, YControlMessage* message)
{
    if (YControl* source = DragSource())
        control->DragOver(source,
                          {message->x - control->WindowOrigin.x, message->y - control->WindowOrigin.y});
    AddPressedButtons(control, message);
}

// A message nobody took, offered to the window's default controls in registration order until one
// takes it: the answer of that one, else 0. Apart from FinishAt, which runs for most messages and
// seldom has default controls to ask.
[[gnu::noinline]] int32_t OfferToDefaultControls(YControl* window, YControlMessage* message)
{
    // A copy: a handler may register or drop default controls.
    const std::vector<YControl*> defaults = window->DefaultControls;
    for (YControl* c : defaults)
        if (int32_t r = c->ProcessUnhandledMessage(message))
            return r;
    return 0;
}

// The help of the control under the mouse, asked for with a help key.
[[gnu::noinline]] void ShowHelpUnderMouse(YControl* window, const YControlMessage* message)
{
    YControl* over = window->FindControlAt({message->x, message->y});
    over->ShowHelp(0, over);
}

// What follows at a control when nobody on the route below took the message: the non-preview
// shortcuts, a window's default controls and its own ProcessUnhandledMessage, the help keys, and a
// press on a window moved by its caption counting as handled.
int32_t FinishAt(YControl* control, YControlMessage* message, int32_t result)
{
    const Type type = message->type;
    if (type == Type::KeyUp && ShortcutMatches(control, message, 0))
        result = 1;
    if (type == Type::KeyDown && PostShortcut(control, message, 0))
        result = 1;
    if (!control->IsWindow())
    {
        if (IsPress(type) && !control->Flags.Get(IgnoresParentContentSwitch) && control->Window != nullptr &&
            control->Window->Flags.Get(MoveByCaption))
            result = 1;
        return result;
    }
    if (result == 0)
    {
        if (!control->DefaultControls.empty())
            result = OfferToDefaultControls(control, message);
        if (result == 0)
            result = control->ProcessUnhandledMessage(message);
    }
    // The help keys: F1, or H with Ctrl, over the control under the mouse.
    if (control->Flags.Get(HelpKeys) && type == Type::KeyDown &&
        (message->key == 300 || (message->key == 72 && (message->modifiers & YModifierCtrl) != 0)))
        ShowHelpUnderMouse(control, message);
    if (IsPress(type) && !control->Flags.Get(IgnoresParentContentSwitch) && control->Flags.Get(MoveByCaption))
        result = 1;
    return result;
}

// The rest of a positional message's way at a control on its route, after the control's look at it
// and the route below it (`wentToChild`: the message went to a child that did not handle it): the
// drag, the release gate, the control's own handling, the cursor and the final phase.
int32_t HandleRouted(YControl* control, YControlMessage* message, bool wentToChild)
{
    const Type type = message->type;
    const YVector2DT<int> point{message->x - control->WindowOrigin.x, message->y - control->WindowOrigin.y};
    bool skip = false;
    if (YControl* source = DragSource())
    {
        if (type == Type::LeftUp)
        {
            control->FinishDragDrop(message);
            skip = true;
        }
        else if (type == Type::MouseMove)
            control->DragOver(source, point);
    }
    skip = skip || (type == Type::LeftUp && !control->Flags.Get(LeftPressed)) ||
           (type == Type::RightUp && !control->Flags.Get(RightPressed)) ||
           (type == Type::MiddleUp && !control->Flags.Get(MiddlePressed));
    const int32_t r = skip ? 0 : HandleAt(control, message);
    if (!wentToChild)
        control->SetCursorForPoint(point);
    if (r != 0)
        return r;
    // Below a window only a press has anything left to do.
    return control->IsWindow() || IsPress(type) ? FinishAt(control, message, 0) : 0;
}
} // namespace

// --- Routing -------------------------------------------------------------------------------------------

int32_t YControl::DispatchMessage(YControlMessage* message)
{
    const Type type = message->type;
    if (int32_t(type) <= int32_t(Type::MouseWheel))
    {
        YMessageRoute route(message);
        return RouteMessage(message, route);
    }
    if (YStyle* style = MessageHook(this))
        if (int32_t r = style->PreviewMessage(this, message))
            return r;
    if (IsKey(type))
    {
        if (int32_t r = PreviewMessage(FocusPath, message))
            return r;
        if (Window != nullptr && Window->FocusedControl != nullptr && FocusPath != nullptr)
        {
            if (int32_t r = FocusPath->DispatchMessage(message))
                return r;
            return FinishAt(this, message, 0);
        }
    }
    // CaptureGained and CaptureLost belong to the control they are sent to, like the messages routed by
    // focus: routing them by position would hand a parent's capture change to the child under the mouse.
    if (int32_t r = HandleAt(this, message))
        return r;
    return FinishAt(this, message, 0);
}

int32_t YControl::RouteMessage(YControlMessage* message, YMessageRoute& route)
{
    // The controls the message passed on its way down, with how it went on (kViaCapture: through the
    // control's CapturePath; kPassed: a move passed a run of controls at once, which this one ends,
    // their count from bit kRunShift on, told only at the last of them; kWindowPassed: besides, the
    // run's first control is a window keeping the base handling, which a move passes on its way back up
    // but for its default controls); the way back up visits them in the reverse order. A route deeper
    // than this goes on by recursion.
    constexpr int kPassedDepth = 32;
    constexpr uint8_t kViaCapture = 1;
    constexpr uint8_t kPassed = 2;
    constexpr uint8_t kWindowPassed = 4;
    constexpr int kRunShift = 3;
    static_assert(kPassedDepth << kRunShift <= 256);
    YControl* passed[kPassedDepth];
    uint8_t how[kPassedDepth];
    // A style that sees every message takes the way through every control: no control passes a move.
    YStyle* const hook = MessageHook(this);
    const bool move = message->type == Type::MouseMove && hook == nullptr;
    int depth = 0;
    YControl* c = this;
    int32_t r = 0;
    // The steps were found to hold just now, and nothing ran since: no need to look again.
    bool held = false;
    for (;;)
    {
        const YRouteStep& step = held ? route.AtHeld(c) : route.At(c);
        // The quiet controls from here down, which a move passes with nothing to do on its way down: the
        // steps were found to hold just now. Only the first of a run can be a window.
        if (move && step.quietRun > 0)
        {
            const uint8_t window = step.passesMoves ? 0 : kWindowPassed;
            const int n = route.PassQuietRun(c, passed + depth, kPassedDepth - 1 - depth);
            how[depth + n - 1] = uint8_t(kPassed | window | n << kRunShift);
            depth += n;
            held = true;
            if (depth >= kPassedDepth - 1)
            {
                r = c->RouteMessage(message, route);
                break;
            }
            continue;
        }
        YControl* const child = step.plan.child;
        const bool passes = move && step.passesMoves;
        const bool keepsBase = step.keepsBase;
        // A copy: the changes may dispatch messages, which may replace the steps read.
        const YTrackPlan plan = step.plan;
        plan.Apply(c);
        if (hook != nullptr)
            if ((r = hook->PreviewMessage(c, message)) != 0)
                break;
        // A class that keeps the base handling looks at a move as YControl does, without the call.
        if (!passes &&
            (move && keepsBase ? PreviewMoveAsBase(c, message) : c->PreviewMessage(child, message)) != 0)
        {
            r = FinishAt(c, message, 0);
            break;
        }
        // The way on as it is after the changes above, which may have altered things.
        held = route.Holds();
        const YRouteStep& now = held ? step : route.At(c);
        YControl* const next = now.next;
        if (next == nullptr)
        {
            r = HandleRouted(c, message, false);
            break;
        }
        passed[depth] = c;
        // Back up, a move finds nothing to do at a control keeping the base handling, a window but for
        // its default controls.
        const uint8_t passedUp = passes                  ? kPassed | 1 << kRunShift
                                 : move && now.keepsBase ? kPassed | kWindowPassed | 1 << kRunShift
                                                         : 0;
        how[depth] = uint8_t((now.viaCapture ? kViaCapture : 0) | passedUp);
        ++depth;
        route.Descend();
        c = next;
        if (depth >= kPassedDepth - 1)
        {
            r = c->RouteMessage(message, route);
            break;
        }
    }
    while (r == 0 && depth > 0)
    {
        --depth;
        c = passed[depth];
        if ((how[depth] & kViaCapture) != 0)
            r = FinishAt(c, message, 0);
        else if ((how[depth] & kPassed) != 0)
        {
            // Passing a move up calls nothing but DragOver while a drag runs: without one, the run
            // adds the buttons its controls hold pressed at once.
            const int first = depth + 1 - (how[depth] >> kRunShift);
            if (DragSource() != nullptr)
                for (int i = depth; i >= first; --i)
                    PassMoveUp(passed[i], message);
            else
            {
                uint8_t bytes = 0;
#pragma GCC unroll 4
                for (int i = first; i <= depth; ++i)
                    bytes |= PressedByte(passed[i]);
                message->modifiers |= ButtonsOfPressedByte(bytes);
            }
            // What the final phase of a window does with a move: YControl's ProcessUnhandledMessage
            // declines it, the default controls are asked.
            YControl* const top = passed[first];
            if ((how[depth] & kWindowPassed) != 0 && top->IsWindow() && !top->DefaultControls.empty())
                r = OfferToDefaultControls(top, message);
            depth = first;
        }
        else
            r = HandleRouted(c, message, true);
    }
    return r;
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
    return YRouting::ChildAt(this, point);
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
    YTrackPlan plan;
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        plan = YTrackPlan::Make(this, point, child != nullptr ? child : YRouting::ChildAt(this, point),
                                YRouting::CapturesEveryControl());
    }
    plan.Apply(this);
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
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        CaptureMouse();
        Flags.Set(type == Type::LeftDoubleClick    ? LeftPressed
                  : type == Type::RightDoubleClick ? RightPressed
                                                   : MiddlePressed);
        break;
    }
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
            YControlLocker locker(this, YERWLock::ModeWrite);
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
    const Type type = message->type;
    // Moves come most often and pass every control below the window untouched: they leave first.
    if (type == Type::MouseMove)
        return PreviewMoveAsBase(this, message);
    switch (type)
    {
    case Type::LeftDown:
    case Type::RightDown:
    case Type::MiddleDown:
        if (YWindowsInstance != nullptr)
            YWindowsInstance->dragSource = nullptr;
        return 0;
    case Type::LeftUp:
        return IsWindow() && EndTracking({message->x, message->y}) ? 1 : 0;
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
        if (!IsCollapsed() && !BackgroundBitmap && (Flags.Get(StretchX) || Flags.Get(StretchY)))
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
    // Only keys and activation changes have a default: the rest is declined at once, before anything
    // is set up for the handling below.
    const Type type = message->type;
    if (type != Type::KeyDown && type != Type::KeyUp && type != Type::Activation)
        return 0;
    return ProcessKeyOrActivation(message);
}

int32_t YControl::ProcessKeyOrActivation(YControlMessage* message)
{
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
    return YRouting::ContainsPoint(this, point);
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
    // HasNative, asking for the window system once.
    YWindowSystem* system =
        window != nullptr && window->Flags.Get(HasNativeWindow) ? YGetWindowSystem() : nullptr;
    if (YWindowsInstance != nullptr && YWindowsInstance->overrideCursor >= 0)
    {
        if (system != nullptr)
            system->SetCursor(window, StyleCursor(window, YWindowsInstance->overrideCursor),
                              YWindowsInstance->overrideCursor);
        return;
    }
    if (window != nullptr && !window->Flags.Get(Active) &&
        !(window->Flags.Get(ViewOnly) && !YEnablePluginKeyboardInput))
    {
        if (system != nullptr)
            system->SetCursor(window, StyleCursor(window, 0), 0);
        return;
    }
    YCursor* custom = nullptr;
    const int32_t value = GetCursor(point, custom);
    if (system != nullptr)
        system->SetCursor(window, custom != nullptr ? custom : StyleCursor(window, value), value);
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
        const int32_t value = EdgeCursor(TrackingMode);
        system->SetCursor(Window, StyleCursor(Window, value), value);
        return;
    }
    system->ResetCursor(Window);
}
