// YControl: the focus ring, the focus path, moving the focus and the default control.
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"

namespace
{
// The flag bit of a window's default button.
constexpr int kDefaultButtonBit = 91;
} // namespace

void YControl::SetFocus()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (IsWindow())
        BringToFront();
    if (HasFocus() || !CanTakeFocus() || Window == nullptr)
        return;
    YControl* old = Window->FocusedControl;
    Window->FocusedControl = this;
    FocusPath = nullptr;
    for (YControl* c = this; c->Parent != nullptr; c = c->Parent)
        c->Parent->FocusPath = c;
    if (old != nullptr)
    {
        YControlMessage lost;
        lost.type = YControlMessageType::FocusLost;
        old->DispatchMessage(&lost);
    }
    YControlMessage gained;
    gained.type = YControlMessageType::FocusGained;
    DispatchMessage(&gained);
}

bool YControl::CanTakeFocus()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (!Flags.Get(TabStop) || !IsEffectivelyEnabled() || !Flags.Get(TakesMouse))
        return false;
    if (IsVisibleOnScreen())
        return true;
    // Controls of a window that is not shown yet may take the focus whatever their visibility.
    YWindowSystem* system = YGetWindowSystem();
    const bool windowShown = Window != nullptr && Window->Flags.Get(HasNativeWindow) && system != nullptr &&
                             system->IsVisible(Window);
    return !windowShown;
}

void YControl::FocusNext()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (YControl* next = FindNextFocusable())
        next->SetFocus();
}

void YControl::FocusPrevious()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (YControl* previous = FindPreviousFocusable())
        previous->SetFocus();
}

YControl* YControl::FindNextFocusable()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl* x = NextInFocusChain;
    while (x != nullptr && x != this && !x->CanTakeFocus())
        x = x->NextInFocusChain;
    return x;
}

YControl* YControl::FindPreviousFocusable()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YControl* x = PreviousInFocusChain;
    while (x != nullptr && x != this && !x->CanTakeFocus())
        x = x->PreviousInFocusChain;
    return x;
}

void YControl::UnlinkFromFocusChain()
{
    // Neighbours always point back at each other, so splicing a control out leaves no link to it.
    if (NextInFocusChain != nullptr && NextInFocusChain->PreviousInFocusChain == this)
        NextInFocusChain->PreviousInFocusChain = PreviousInFocusChain;
    if (PreviousInFocusChain != nullptr && PreviousInFocusChain->NextInFocusChain == this)
        PreviousInFocusChain->NextInFocusChain = NextInFocusChain;
    NextInFocusChain = PreviousInFocusChain = nullptr;
}

void YControl::UnlinkSubtreeFromFocusChain()
{
    UnlinkFromFocusChain();
    for (YControl* child : Children)
        child->UnlinkSubtreeFromFocusChain();
}

void YControl::InitFocusChain()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The subtree may still sit in an older ring (its window's, or one built over it before controls
    // moved): take it out first, so no control outside keeps a link into the new ring.
    UnlinkSubtreeFromFocusChain();
    YControl* last = LinkFocusChain(this);
    PreviousInFocusChain = last;
    last->NextInFocusChain = this;
}

YControl* YControl::LinkFocusChain(YControl* previous)
{
    PreviousInFocusChain = previous;
    previous->NextInFocusChain = this;
    YControl* last = this;
    for (YControl* child : Children)
    {
        last->NextInFocusChain = child;
        child->PreviousInFocusChain = last;
        last = child->LinkFocusChain(last);
    }
    return last;
}

void YControl::SetAsDefault()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Flags.Set(kDefaultButtonBit);
    Font = 1;
    RegisterDefaultControl();
}
