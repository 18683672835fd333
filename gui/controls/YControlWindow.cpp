// YControl: top-level windows with native windows, owners, showing, layout, modal runs and closing.
#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/YAlphaMask.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YStyle.h"
#include "gui/windows/YRenderer.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

// Turns a control into a top-level window and carries it through creation, ownership, showing,
// layout, dialog runs, hiding and destruction. The state lives in Flags: HasNativeWindow gates
// most calls to the window system, Visible and Shown follow showing, and InDialogRun with
// ModelessRun decides how closing works. A dialog run starts in BeginDialogRun and ends in
// HandleWindowHidden, which saves state and closes the native window. Owner and OwnedWindows form
// the tree that showing, hiding and the search for a blocking dialog walk. Methods call each other
// while holding the control's lock, so it must allow nested locking.
YControl* const YControl::kKeepOwner = reinterpret_cast<YControl*>(~uintptr_t(0));

namespace
{
// Asks about the window the control belongs to, not the control itself, so child controls may pass
// themselves. A true result means both Window and the window system can be used without a further
// null check.
bool Native(const YControl* control)
{
    return control != nullptr && control->Window != nullptr && control->Window->Flags.Get(HasNativeWindow) &&
           YGetWindowSystem() != nullptr;
}

int32_t Scaled(YStyle* style, int axis, int32_t length)
{
    const int32_t scaled = style == nullptr ? length
                           : axis == 0      ? style->ScaleX(length)
                                            : style->ScaleY(length);
    // A length never scales to nothing: 0 or a negative value becomes 1, so a window always starts
    // with a positive size.
    return scaled <= 0 ? 1 : scaled;
}

void MakeWindowFlags(YControl* window)
{
    window->Flags.Set(TopLevel);
    window->Flags.Clear(TabStop);
    window->Flags.Clear(InDialogRun);
    window->Flags.Set(StretchX);
    window->Flags.Set(StretchY);
    // Empty and Menu keep their type here. LayoutWindow later turns an Empty one into a Window and
    // gives it the standard size, which it could not recognise if the type were overwritten now.
    if (window->ControlType != int32_t(YControlType::Empty) &&
        window->ControlType != int32_t(YControlType::Menu))
        window->ControlType = int32_t(YControlType::Window);
}

// Calls `action` on each owned window, reading the list again after each step (actions may change it).
template <typename TAction>
void ForOwned(YControl* window, TAction&& action)
{
    for (size_t i = 0; i < window->OwnedWindows.size(); ++i)
        action(window->OwnedWindows[i]);
}
} // namespace

void YControl::ForgetInWindowSystem()
{
    // The control is forgotten even when it is no window; the native window goes only if this
    // control is itself a window that has one.
    if (YWindowsInstance != nullptr)
        YWindowsInstance->ForgetControl(this);
    if (IsWindow() && Flags.Get(HasNativeWindow))
        DestroyNativeWindow();
}

void YControl::InitWindow(YControl* owner, const YString& title, int8_t style, YVector2DT<int> position,
                          YVector2DT<int> size, bool viewOnly)
{
    // The lock has to exist before the first locker on this control is constructed further down.
    if (!Lock)
        Lock = std::make_unique<YERWLock>();
    YControl* ownerWindow = nullptr;
    if (owner != nullptr && owner->Window != nullptr && owner->Window->Flags.Get(HasNativeWindow))
    {
        // The owner's style is taken before the size is scaled, because the scale factors come
        // from the effective style. An owner without a native window is passed on as null.
        ownerWindow = owner->Window;
        if (ownerWindow->Style != nullptr)
            SetStyle(ownerWindow->Style);
    }
    MakeWindow();
    MakeWindowFlags(this);
    if (CaptionType == 0)
        CaptionType = 3;
    Position = position;
    YStyle* look = GetEffectiveStyle();
    Size = {Scaled(look, 0, size.x), Scaled(look, 1, size.y)};
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (YGetWindowSystem() == nullptr)
    {
        // Without a window system the window stays headless; it still knows its owner.
        Caption = title;
        Owner = owner != nullptr ? owner->Window : nullptr;
        if (Owner != nullptr)
            Owner->OwnedWindows.push_back(this);
        return;
    }
    CreateNativeWindow(title, style, Position, Size, ownerWindow, viewOnly);
}

void YControl::CreateNativeWindow(const YString& title, int8_t style, YVector2DT<int> position,
                                  YVector2DT<int> size, YControl* ownerWindow, bool viewOnly)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Caption = title;
    YWindowSystem* system = YGetWindowSystem();
    if (system == nullptr)
        YThrowUntranslated("There is no window system.");
    // Only the native window gets the 16 pixel minimum: a request for 10 x 300 creates one of 16 x
    // 300, while the Size member is not changed by this line.
    system->CreateWindow(this, title, style, position, {std::max(size.x, 16), std::max(size.y, 16)},
                         viewOnly);
    Flags.Set(ViewOnly, viewOnly);
    if (!Renderer)
        Renderer = std::make_unique<YRenderer_YBitmap>();
    // Owner is cleared first so that SetOwnerWindow does not take its early return for an
    // unchanged owner. HasNativeWindow is still off at that point, so SetOwnerWindow only links
    // the two windows and leaves the window system alone.
    Owner = nullptr;
    SetOwnerWindow(ownerWindow);
    Flags.Set(HasNativeWindow);
    Flags.Clear(Visible);
    YWindowsInstance->AddWindow(this);
    // The native window exists only now: it learns its owner here (transient for it on X11).
    if (Owner != nullptr)
        system->SetOwner(this, Owner, false);
}

// Gives an already set up control its native window, using the Caption, Position and Size it
// holds. Unlike CreateNativeWindow it writes the 16 pixel minimum back into Size and does not
// touch the owner. A second call does nothing.
void YControl::MakeNativeWindow(int8_t style, bool viewOnly)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(HasNativeWindow))
        return;
    YWindowSystem* system = YGetWindowSystem();
    if (system == nullptr)
        YThrowUntranslated("There is no window system.");
    MakeWindowFlags(this);
    Size = {std::max(Size.x, 16), std::max(Size.y, 16)};
    system->CreateWindow(this, Caption, style, Position, Size, viewOnly);
    Flags.Set(ViewOnly, viewOnly);
    if (!Renderer)
        Renderer = std::make_unique<YRenderer_YBitmap>();
    Flags.Set(HasNativeWindow);
    Flags.Clear(Visible);
    YWindowsInstance->AddWindow(this);
}

void YControl::AttachToNativeView(uint64_t view)
{
    if (Flags.Get(HasNativeWindow) && YGetWindowSystem() != nullptr)
        YGetWindowSystem()->EmbedWindow(this, view);
    // The flag is set even when there is no native window to embed, and a view of 0 clears it.
    // ShowModal reads it to refuse a modal run.
    Flags.Set(HostEmbedded, view != 0);
}

void YControl::SetOwnerWindow(YControl* owner)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Any control may be given as owner; the link is made to the window that contains it.
    YControl* newOwner = owner != nullptr ? owner->Window : nullptr;
    if (newOwner == Owner)
        return;
    if (Owner != nullptr)
    {
        auto& owned = Owner->OwnedWindows;
        owned.erase(std::remove(owned.begin(), owned.end(), this), owned.end());
    }
    Owner = newOwner;
    // Only an owner registered with YWindowsInstance lists this window, whereas Owner is set in
    // either case. Walks down through OwnedWindows therefore reach this window only if the owner
    // was registered at this moment.
    if (newOwner != nullptr && YWindowsInstance != nullptr && YWindowsInstance->HasWindow(newOwner))
        newOwner->OwnedWindows.push_back(this);
    if (newOwner != nullptr)
        AdoptStyle(newOwner);
    if (Flags.Get(HasNativeWindow) && YGetWindowSystem() != nullptr)
        YGetWindowSystem()->SetOwner(this, newOwner, false);
}

void YControl::DestroyNativeWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Flags.Get(HasNativeWindow))
        return;
    // Cleared before anything is torn down, so a nested call returns at once and methods that test
    // the flag no longer reach for the native window.
    Flags.Clear(HasNativeWindow);
    if (YWindowsInstance != nullptr)
        YWindowsInstance->RemoveWindow(this);
    if (Owner != nullptr)
    {
        auto& owned = Owner->OwnedWindows;
        owned.erase(std::remove(owned.begin(), owned.end(), this), owned.end());
    }
    if (YWindowSystem* system = YGetWindowSystem())
        system->DestroyWindow(this);
}

void YControl::SetWindowPosition(YVector2DT<int> position)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YWindowSystem* system = YGetWindowSystem();
    const YRectT<int> area =
        system != nullptr ? system->GetScreenArea(&position) : YGetControlSeams().GetScreenArea(this);
    const YVector2DT<int> size = GetEffectiveSize();
    int32_t x = position.x;
    int32_t y = position.y;
    // Right and bottom edges are inclusive. With an area of 0 to 1919 and a width of 400, x = 1700
    // would end at 2099, so x becomes 1520 and the window ends exactly at 1919. A window wider
    // than the area gets an x left of it, and the following max then puts it back on the left
    // edge.
    if (x + size.x - 1 > area.right)
        x = area.right - size.x + 1;
    x = std::max(x, area.left);
    if (y + size.y - 1 > area.bottom)
        y = area.bottom - size.y + 1;
    y = std::max(y, area.top);
    if (Flags.Get(HasNativeWindow) && system != nullptr)
        system->SetPosition(this, {x, y});
    else
        Position = {x, y};
}

YRectT<int> YControl::GetScreenArea(YControl* control)
{
    YWindowSystem* system = YGetWindowSystem();
    // Inclusive edges again: this stands for an area of 1920 x 1080 when there is no window system
    // to ask.
    if (system == nullptr)
        return {0, 0, 1919, 1079};
    if (control == nullptr)
        return system->GetScreenArea(nullptr);
    const YRectT<int> r = control->GetRectInParent();
    // The centre of the control picks the screen, so a window that straddles two screens belongs
    // to the one holding its middle.
    const YVector2DT<int> centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return system->GetScreenArea(&centre);
}

void YControl::ShowWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Flags.Get(HasNativeWindow) || YGetWindowSystem() == nullptr)
        return;
    Flags.Set(Shown);
    Flags.Set(Visible);
    // Where the native window stands now (it may have been moved while hidden), read without laying the
    // window out for it.
    const bool laidOut = Flags.Get(LayoutDone);
    Flags.Clear(LayoutDone);
    SyncWithNativeWindow(false);
    Flags.Set(LayoutDone, laidOut);
    // A window laid out earlier only has its layout recomputed; the first showing takes the full
    // path, which also reads the state file and detects the sizes.
    if (Flags.Get(LayoutDone))
        RecomputeLayout();
    else
        LayoutWindow();
    if (FocusedControl == nullptr && PreviousInFocusChain != nullptr)
        PreviousInFocusChain->FocusNext();
    YGetWindowSystem()->Show(this);
    ForOwned(this,
             [](YControl* owned)
             {
                 // Shown outlives Visible on owned windows that were hidden by HandleWindowHidden
                 // along with their owner, so those come back here. HideWindow clears Shown on a
                 // visible window, so one hidden that way stays hidden.
                 if (owned->Flags.Get(Shown))
                     owned->ShowWindow();
             });
}

void YControl::LayoutWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Flags.Clear(LayoutDone);
    if (ControlType != int32_t(YControlType::Window) && ControlType != int32_t(YControlType::Menu))
    {
        SetControlType(int32_t(YControlType::Window));
        SetStandardSize();
    }
    // The state file is read once per window object, before the sizes are found, so that the states it
    // restores (a collapsed group, say) count in them.
    bool stateRead = false;
    if (Flags.Get(AutoSaveState) && !Flags.Get(StateLoaded) && Flags.Get(HasNativeWindow))
    {
        // Set before loading, so that a layout started while the state is being applied does not
        // read the file a second time.
        Flags.Set(StateLoaded);
        LoadWindowState();
        stateRead = true;
    }
    YStyle* style = GetEffectiveStyle();
    if (IsCollapsed() && style != nullptr)
        CollapsedSize = style->GetCollapsedSize(this);
    InitFocusChain();
    if (!Flags.Get(FirstLayoutDone))
    {
        ComputeAdaptSizes();
        Flags.Set(FirstLayoutDone);
    }
    // Detection runs once; SizesDetected also tells LoadWindowGeometry whether it must compute the
    // minimal sizes itself.
    if (Flags.Get(AutoDetectMinimalSize) && !Flags.Get(SizesDetected))
    {
        ResetStandardSizes();
        ComputeMinimalSizes();
        Flags.Set(SizesDetected);
        // Bit 1 allows stretching in x and bit 2 in y, so a value of 2 leaves only StretchY set.
        // With neither flag, MaximizeWindow and RestoreWindow do nothing.
        const int32_t stretch = GetStretchFlags();
        Flags.Set(StretchX, (stretch & 1) != 0);
        Flags.Set(StretchY, (stretch & 2) != 0);
    }
    Flags.Set(LayoutDone);
    if (style != nullptr && !BackgroundBitmap)
    {
        // A style may give the window a shape of its own; the native window shows only that part.
        YAlphaMask shape;
        style->GetWindowShape(this, shape);
        YWindowSystem* system = Flags.Get(HasNativeWindow) ? YGetWindowSystem() : nullptr;
        if (system != nullptr && shape.GetWidth() > 0 && shape.GetHeight() > 0)
            system->SetWindowShape(this, shape);
    }
    LayoutSubtree();
    if (Flags.Get(MoveToScreenCenter))
    {
        // A geometry the state file just restored is not centred.
        if (!(stateRead && Flags.Get(GeometryRestored)))
            CenterOnScreen(this);
        Flags.Clear(MoveToScreenCenter);
    }
    YWindowSystem* system = Flags.Get(HasNativeWindow) ? YGetWindowSystem() : nullptr;
    if (system != nullptr)
        system->NotifyLayout(this);
    InvalidateRect(VisibleRect);
    // The native frame takes the window's rectangle, kept on the screen.
    if (system != nullptr)
        FitToScreen(this);
    UpdateCursor();
}

void YControl::UpdateNow()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl* window = Window;
    // A window that has not been laid out yet is skipped. The pending invalidation is flushed
    // first so that the update covers it.
    if (window == nullptr || !window->Flags.Get(LayoutDone) || !Native(this))
        return;
    window->FlushInvalidation();
    YGetWindowSystem()->Update(window);
}

void YControl::BringToFront()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!Native(this))
        return;
    // Raising a blocked window raises the dialog that blocks it instead, which keeps the dialog
    // from ending up behind its owner.
    YControl* blocking = Window->GetBlockingModalWindow();
    YGetWindowSystem()->BringToFront(blocking == nullptr ? Window : blocking);
}

namespace
{
// The start of a dialog run, modal or modeless: the owner (null none, kKeepOwner the current one, else
// that control's window), the run flags, the result 0, then the window shown and in front. Showing may
// change the activation, so CloseOnDeactivate is off meanwhile and put back after.
void BeginDialogRun(YControl* window, YControl* owner, bool modeless)
{
    const bool closeOnDeactivate = window->Flags.Get(CloseOnDeactivate);
    {
        YControlLocker locker(window, YERWLock::ModeWrite);
        // The marker kKeepOwner has to be tested before owner is used, since it is an address that
        // must never be dereferenced.
        YControl* resolved = owner == YControl::kKeepOwner ? window->Owner
                             : owner != nullptr            ? owner->Window
                                                           : nullptr;
        if (resolved != window->Owner)
            window->SetOwnerWindow(resolved);
        window->Flags.Set(InDialogRun);
        window->Flags.Set(ModelessRun, modeless);
        window->Flags.Clear(CloseOnDeactivate);
        window->ModalResult = 0;
    }
    YControlLocker locker(window, YERWLock::ModeRead);
    window->ShowWindow();
    window->BringToFront();
    window->Flags.Set(CloseOnDeactivate, closeOnDeactivate);
}
} // namespace

void YControl::ShowAndActivate()
{
    ShowModeless(kKeepOwner);
    BringToFront();
    UpdateNow();
}

// Returns the result of the run, or 2 when no run can start. Close uses the same 2, so callers see
// a refused run as a cancelled one.
int32_t YControl::ShowModal(YControl* owner)
{
    YWindowSystem* system = YGetWindowSystem();
    // A modal run needs a top-level native window: the embedded editor answers "cancel" at once.
    if (!Flags.Get(HasNativeWindow) || system == nullptr || Flags.Get(HostEmbedded) ||
        system->GetNativeWindow(this) == 0)
        return 2;
    BeginDialogRun(this, owner, false);
    {
        // A modal run opened while a window flushes its input (a question of the progress window) is a
        // loop of its own: the flush blocks nothing inside it, and holds again afterwards.
        YControl* const flushing = YWindowsInstance != nullptr ? YWindowsInstance->flushingWindow : nullptr;
        struct Restore
        {
            YControl* flushing;
            // A destructor puts the value back, so it also happens when RunModal throws.
            // YWindowsInstance is tested again because it may have changed during the loop.
            ~Restore()
            {
                if (YWindowsInstance != nullptr && flushing != nullptr)
                    YWindowsInstance->flushingWindow = flushing;
            }
        } restore{flushing};
        if (flushing != nullptr)
            YWindowsInstance->flushingWindow = nullptr;
        system->RunModal(this);
    }
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        Flags.Clear(InDialogRun);
        Flags.Clear(Shown);
    }
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        // Called directly instead of through HideWindow, so this path does not post OnClose. Owned
        // windows are hidden too but keep Shown, and return when this window is next shown.
        HandleWindowHidden();
        if (Owner != nullptr)
        {
            Owner->ModalResult = 0;
            Owner->BringToFront();
        }
    }
    return ModalResult;
}

void YControl::ShowModeless(YControl* owner)
{
    BeginDialogRun(this, owner, true);
}

void YControl::CloseWindow(int32_t result)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Flags.Get(HasNativeWindow) || YGetWindowSystem() == nullptr)
        return;
    // A modeless run has no loop to leave, so the result is stored and the window hidden here. A
    // modal run is only told to end; ShowModal does the hiding once RunModal returns. Outside a
    // run the result is not used.
    if (Flags.Get(InDialogRun) && Flags.Get(ModelessRun))
    {
        // Stored before hiding, because HandleWindowHidden reads ModalResult to decide whether the
        // state is saved.
        ModalResult = result;
        HideWindow();
    }
    else if (Flags.Get(InDialogRun))
        YGetWindowSystem()->EndModal(this, result);
    else
        HideWindow();
}

void YControl::Close()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Owned windows close first, each by its own route: one in a dialog run ends with result 2,
    // the others are just hidden.
    ForOwned(this, [](YControl* owned) { owned->Close(); });
    if (Flags.Get(InDialogRun))
        CloseWindow(2);
    else
        HideWindow();
}

void YControl::HideWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    ForOwned(this, [](YControl* owned) { owned->HideWindow(); });
    // A window that is already hidden stops here, after its owned windows were handled, so
    // repeated calls do not post OnClose again.
    if (!Flags.Get(Visible))
        return;
    // This also clears InDialogRun, so the owner raised below is no longer blocked by this window
    // in GetBlockingModalWindow.
    HandleWindowHidden();
    Flags.Clear(Shown);
    if (Owner != nullptr)
        Owner->BringToFront();
    PostOnClose();
}

void YControl::HandleWindowHidden()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Flags.Get(HasNativeWindow) || YGetWindowSystem() == nullptr)
        return;
    // With SaveStateOnAccept a result of 2 or more discards the state, while 0 and 1 save it.
    // Without that flag every result saves. Saving comes before the native window is closed
    // because the geometry includes whether it is maximized, which is asked of that window.
    if (Flags.Get(AutoSaveState) && !(Flags.Get(SaveStateOnAccept) && ModalResult > 1))
        SaveWindowState();
    Flags.Clear(InDialogRun);
    ForOwned(this, [](YControl* owned) { owned->HandleWindowHidden(); });
    ReleaseMouse();
    YGetWindowSystem()->Close(this);
    // The test makes DispatchHidden run once per showing, even though both ShowModal and a hiding
    // owner can lead here.
    if (Flags.Get(Visible))
    {
        Flags.Clear(Visible);
        YGetControlSeams().DispatchHidden(this);
    }
}

void YControl::PostOnClose()
{
    YOnNotifyParams params;
    params.sender = this;
    OnClose.Post(params);
}

namespace
{
std::atomic<YCloseQuestion> g_closeQuestion{nullptr};
} // namespace

// Returns the question that was installed before, so a caller can put it back. Null removes the
// question, and CanClose then allows closing without asking.
YCloseQuestion YSetCloseQuestion(YCloseQuestion question)
{
    return g_closeQuestion.exchange(question);
}

bool YControl::CanClose()
{
    if (!Flags.Get(ConfirmApplicationClose))
        return true;
    const YCloseQuestion question = g_closeQuestion.load();
    return question == nullptr ||
           question(this, YTranslate("Are you sure you want to close the application?"));
}

// Searches the owned windows depth first and returns the first visible one in a dialog run, or
// null. The window itself is not considered, and a dialog owned by an ordinary owned window is
// found as well.
YControl* YControl::IsBlockedByModal()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    for (YControl* owned : OwnedWindows)
    {
        if (owned->Flags.Get(InDialogRun) && owned->IsVisibleOnScreen())
            return owned;
        if (YControl* inner = owned->IsBlockedByModal())
            return inner;
    }
    return nullptr;
}

YControl* YControl::FindTopmostModalWindow()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl* result = nullptr;
    // Follows dialogs opened from dialogs: if this window owns running dialog 1 and that owns
    // running dialog 2, the result is dialog 2.
    for (YControl* w = IsBlockedByModal(); w != nullptr; w = w->IsBlockedByModal())
        result = w;
    return result;
}

YControl* YControl::GetBlockingModalWindow()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // While a window flushes its own input, every other window is blocked by it; it is not.
    if (YWindowsInstance != nullptr && YWindowsInstance->flushingWindow != nullptr)
        return YWindowsInstance->flushingWindow == Window ? nullptr : YWindowsInstance->flushingWindow;
    YControl* w = this;
    // Climbs to the nearest window in a dialog run, or to the topmost owner, and searches down
    // from there. A tool window beside a running dialog climbs to their common owner and finds the
    // dialog. The dialog itself stops at once and, with no dialog below it, is not blocked.
    while (!w->Flags.Get(InDialogRun) && w->Owner != nullptr)
        w = w->Owner;
    return w->FindTopmostModalWindow();
}

void YControl::PumpEvents()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Native(this))
        YGetWindowSystem()->ProcessEvents();
}

bool YControl::IsNativeWindowVisible()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return Native(this) && YGetWindowSystem()->IsVisible(Window);
}

bool YControl::IsMaximized()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return Native(this) && YGetWindowSystem()->IsMaximized(Window);
}

void YControl::MaximizeWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // One stretchable direction is enough. Any drag is ended before the size changes, and the
    // tracking state is reset so that no move carries on afterwards.
    if (!Native(this) || !(Flags.Get(StretchX) || Flags.Get(StretchY)))
        return;
    YGetWindowSystem()->SetDragging(Window, false);
    YGetWindowSystem()->Maximize(Window);
    TrackingMode = 0;
    Flags.Clear(MoveInProgress);
}

void YControl::RestoreWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Native(this) || !(Flags.Get(StretchX) || Flags.Get(StretchY)))
        return;
    YGetWindowSystem()->SetDragging(Window, false);
    YGetWindowSystem()->Restore(Window);
    TrackingMode = 0;
    Flags.Clear(MoveInProgress);
}

void YControl::ToggleMaximized()
{
    if (IsMaximized())
        RestoreWindow();
    else
        MaximizeWindow();
}

void YControl::MinimizeWindow()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (!Native(this))
        return;
    // A window in a chain of dialog runs that reaches the embedded editor cannot be minimized.
    if (!CanMinimize())
        return;
    // Minimizes the window and, as long as each is in a dialog run, its owner too. For a dialog
    // owned by a main window both go down, and the walk stops there because the main window is not
    // in a run.
    for (YControl* w = Window; w != nullptr; w = w->Flags.Get(InDialogRun) ? w->Owner : nullptr)
    {
        YGetWindowSystem()->SetDragging(w, false);
        YGetWindowSystem()->Minimize(w);
    }
    TrackingMode = 0;
    Flags.Clear(MoveInProgress);
}

void YControl::OnCloseButton()
{
    // The question is asked only for the close button; code that calls Close directly bypasses it.
    if (CanClose())
        Close();
}
