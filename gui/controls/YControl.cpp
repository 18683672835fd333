// YControl: construction, destruction, the tree, properties, initialisation and the window lock.
#include "gui/controls/YControl.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "graphics/YBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YMessageRoute.h"
#include "gui/layouts/YLayout.h"
#include "gui/styles/YStyle.h"
#include "gui/windows/YRenderer.h"

#include <algorithm>
#include <atomic>

namespace
{
// Atomic, so that two controls constructed at the same time on different threads cannot draw the
// same number.
std::atomic<int32_t> g_idCounter{0};
// Each constructor reads this once, so a change affects later controls and leaves existing ones as
// they are.
std::atomic<bool> g_closeOnDeactivate{false};

YControlSeams g_headlessSeams;
YControlSeams* g_seams = &g_headlessSeams;

YRectT<int> Intersect(const YRectT<int>& a, const YRectT<int>& b)
{
    // Edges are inclusive and an empty result is not normalised: 0..9 and 20..29 give left 20 and
    // right 9. Callers recognise an empty rectangle by right < left or bottom < top.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

YRectT<int> Move(const YRectT<int>& r, int32_t dx, int32_t dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
} // namespace

// --- Seams ---------------------------------------------------------------------------------------------

void YControlSeams::DispatchHidden(YControl*)
{
}
void YControlSeams::DispatchCollapseChanged(YControl*)
{
}
void YControlSeams::FocusNext(YControl*)
{
}
void YControlSeams::LayoutWindow(YControl* window)
{
    // Headless: the order of the window's layout pass without native window.
    if (window->Flags.Get(AutoDetectMinimalSize) && !window->Flags.Get(SizesDetected))
    {
        // The standard sizes come first because minimal sizes are computed from the current sizes.
        // SizesDetected then keeps later passes from measuring again until someone clears it, as
        // SetCollapsed and MoveChildrenTo do.
        window->ResetStandardSizes();
        window->ComputeMinimalSizes();
        window->Flags.Set(SizesDetected);
        // Bit 0 stands for horizontal and bit 1 for vertical, so a result of 2 clears StretchX and
        // sets StretchY.
        const int32_t stretch = window->GetStretchFlags();
        window->Flags.Set(StretchX, (stretch & 1) != 0);
        window->Flags.Set(StretchY, (stretch & 2) != 0);
    }
    // From here on RecomputeLayout does real work for the whole window; before this flag is set it
    // returns at once.
    window->Flags.Set(LayoutDone);
    window->LayoutSubtree();
}
void YControlSeams::HideWindow(YControl*)
{
}
void YControlSeams::SetTitle(YControl*, const YString&)
{
}
YRectT<int> YControlSeams::GetScreenArea(YControl*)
{
    return {0, 0, 1919, 1079};
}
int32_t YControlSeams::ShowModalAtMouse(YControl* window)
{
    // Nothing is run here; the caller gets whatever result the window already holds.
    return window->ModalResult;
}
YVector2DT<int> YControlSeams::GetMousePosition()
{
    return {0, 0};
}
void YControlSeams::ShowHelpWindow(YControl*, int32_t, YControl*)
{
}
YDrawer* YControlSeams::GetWindowDrawer(YControl*)
{
    return nullptr;
}

YControlSeams& YGetControlSeams()
{
    return *g_seams;
}

void YSetControlSeams(YControlSeams* seams)
{
    g_seams = seams == nullptr ? &g_headlessSeams : seams;
}

// --- Construction and destruction --------------------------------------------------------------------

YControl::YControl(YControl* parent, const YString& id)
{
    // CloseOnDeactivate is not in this list because its starting value comes from the process-wide
    // default below.
    static constexpr int kDefaults[] = {Visible,          HelpKeys,
                                        Enabled,          TabStop,
                                        CloseOnEscape,    StretchX,
                                        StretchY,         TopLevel,
                                        MoveByCaption,    AutoDetectMinimalSize,
                                        AutoSize,         AdaptSize,
                                        FirstLayoutDone,  MoveToScreenCenter,
                                        AutoSaveState,    SaveWindowPos,
                                        EnableSaveState,  SaveSubcontrolState,
                                        FreeChildrenSize, ShowsButtonDown,
                                        SubcontrolHelp,   LayoutsSize,
                                        ContentEnabled,   TakesMouse,
                                        Documented,       TextShadow,
                                        SaveWindowSize,   DocContents,
                                        UpperCaseText};
    for (int bit : kDefaults)
        Flags.Set(bit);
    Flags.Set(CloseOnDeactivate, g_closeOnDeactivate.load());
    // The counter advances only for an empty id, so named controls leave no gaps in the numbering.
    Id = id.IsEmpty() ? YString::FromInteger(g_idCounter.fetch_add(1)) : id;
    Parent = parent;
    if (parent != nullptr)
    {
        // The window is copied from the parent as it is now. If the top of the tree becomes a
        // window later, SetWindowInSubtree brings the descendants up to date.
        Window = parent->Window;
        parent->Children.push_back(this);
    }
    else
        Window = this;
}

YControl::~YControl()
{
    {
        // The inner block releases the lock before the destructor body ends. That matters for a
        // window, whose Lock is its own member and is destroyed after the body. Children deleted
        // below take the same write lock again, so this code relies on the lock allowing nested
        // holds by one thread.
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (IsWindow())
        {
            // An owned window does not outlive its owner on the screen: each is closed (the count read
            // again after every close) before the list is forgotten.
            for (size_t i = 0; i < OwnedWindows.size(); ++i)
                if (YControl* owned = OwnedWindows[i])
                {
                    // Cleared before Close, so the owned window no longer points to the dying
                    // owner, and its own destructor later skips the owner's list.
                    owned->Owner = nullptr;
                    owned->Close();
                }
            OwnedWindows.clear();
        }
        CaptionContent.reset();
        if (IsWindow() && Flags.Get(HasNativeWindow) && Flags.Get(Shown))
            YGetControlSeams().HideWindow(this);
        ForgetInWindowSystem();
        // This layout belongs to another control's list and has to drop its reference while this
        // object still exists.
        if (Layout != nullptr)
            Layout->RemoveControl(this);
        Layouts.clear();
        Flags.Clear(Initialized);
        ReleaseRenderData();
        CaptionButtons.clear();
        // Each child's destructor erases the child from this vector, which is what ends the loop.
        // The front is read afresh each time because an iterator would not survive the erase.
        while (!Children.empty())
            delete Children.front();
        if (Parent != nullptr)
        {
            auto found = std::find(Parent->Children.begin(), Parent->Children.end(), this);
            if (found != Parent->Children.end())
                Parent->Children.erase(found);
            ForgetInWindowAndAncestors();
        }
        UnlinkFromFocusChain();
        if (Owner != nullptr)
        {
            // This is the path of an owned window that dies before its owner. If the owner went
            // first, Owner is already null here.
            auto& owned = Owner->OwnedWindows;
            owned.erase(std::remove(owned.begin(), owned.end(), this), owned.end());
        }
    }
    Tags.ClearAll();
}

void YControl::ForgetInWindowAndAncestors()
{
    // A dying child must not stay reachable through what its window and ancestors keep of it.
    for (YControl* up = Parent; up != nullptr; up = up->Parent)
    {
        if (up->FocusPath == this)
            up->FocusPath = nullptr;
        if (up->CapturePath == this)
            up->CapturePath = nullptr;
        if (up->CaptureChild == this)
            up->CaptureChild = nullptr;
        if (up->ClientControl == this)
            up->ClientControl = nullptr;
        if (up->FocusedControl == this)
            up->FocusedControl = nullptr;
        // The walk goes up to the root because the focused control is kept at the window while
        // paths are kept at each level. Removing by value also takes out repeated registrations.
        auto& defaults = up->DefaultControls;
        defaults.erase(std::remove(defaults.begin(), defaults.end(), this), defaults.end());
    }
}

void YControl::ReleaseRenderData()
{
    // The renderer belongs to the window, so a child reaches it through Window. A control outside
    // such a window still has its style data released.
    if (Window != nullptr && Window->Renderer)
        Window->Renderer->ReleaseControl(this);
    if (YStyle* style = GetEffectiveStyle())
        style->DeinitializeControl(this);
}

int32_t YControl::PeekIdCounter()
{
    return g_idCounter.load();
}

void YControl::SetCloseOnDeactivateDefault(bool on)
{
    g_closeOnDeactivate.store(on);
}

void YControl::MakeWindow()
{
    Window = this;
    RouteData.lock = nullptr;
    // A second call keeps the existing lock, so a locker that already holds a pointer to it stays
    // valid.
    if (!Lock)
        Lock = std::make_unique<YERWLock>();
    Flags.Set(TopLevel);
    Flags.Clear(TabStop);
    SetWindowInSubtree(this);
}

// Only descendants are changed. The caller sets Window on the control itself, as MakeWindow and
// MoveChildrenTo do.
void YControl::SetWindowInSubtree(YControl* window)
{
    for (YControl* child : Children)
    {
        child->Window = window;
        // What routing read belongs to the former window's lock.
        child->RouteData.lock = nullptr;
        child->SetWindowInSubtree(window);
    }
}

YStyle* YControl::GetEffectiveStyle() const
{
    // Only the window's Style counts; a Style pointer on a child control is not looked at here.
    if (Window != nullptr && Window->Style != nullptr)
        return Window->Style;
    return YGetDefaultStyle();
}

// --- Tree operations ---------------------------------------------------------------------------------

namespace
{
// Whether the window's focused control is `control` or lies below it.
bool HoldsFocusInSubtree(const YControl* control)
{
    if (control->Window == nullptr)
        return false;
    // Climbing from the focused control costs the depth of the tree, not the size of the subtree.
    // The control itself counts as inside.
    for (const YControl* c = control->Window->FocusedControl; c != nullptr; c = c->Parent)
        if (c == control)
            return true;
    return false;
}
} // namespace

bool YControl::DeleteChildren(int from)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The client control and the layouts go even when some children stay. With from = 2, children
    // 0 and 1 survive but are no longer arranged by a layout of this control.
    SetClientControl(nullptr);
    RemoveLayouts();
    // Gathered before each delete, because the test climbs Parent links through the child, which
    // are gone afterwards.
    bool focusInside = false;
    if (from <= 0)
    {
        // Only a full deletion takes the control back to its uninitialised state; a partial one
        // keeps its style and renderer data.
        Flags.Clear(Initialized);
        ReleaseRenderData();
        from = 0;
    }
    // The index moves on only past a kept decoration. After a delete the next child slides into
    // the same place, since the destructor erases the child from the vector. With from = 1 and
    // children A, B (decoration), C, index 1 skips B, index 2 deletes C, and the loop ends at size
    // 2.
    size_t index = size_t(from);
    while (index < Children.size())
    {
        YControl* child = Children[index];
        if (from > 0 && child->Flags.Get(StyleDecoration))
        {
            ++index;
            continue;
        }
        // The child is deleted whole, its own children still in place while its destructor runs (as
        // when it is deleted directly): a control may reach its children there.
        if (HoldsFocusInSubtree(child))
            focusInside = true;
        // A capture held by the child or below it ends before the child goes, so that no ancestor
        // goes on acting as the capture holder and the window system stops dragging.
        if (CapturePath == child)
            child->ReleaseMouse();
        delete child;
    }
    if (focusInside && Window != nullptr)
        Window->FocusedControl = nullptr;
    ResetBookkeeping();
    return focusInside;
}

void YControl::ResetBookkeeping()
{
    // Besides clearing what it remembers of its children, the control leaves the focus ring
    // itself, so the ring has to be built again before it can be reached that way.
    ScrollOffset = {0, 0};
    UnlinkFromFocusChain();
    FocusPath = nullptr;
    FocusedControl = nullptr;
    CapturePath = nullptr;
    CaptureChild = nullptr;
    DefaultControls.clear();
}

bool YControl::SubtreeAcceptsFiles() const
{
    // The control's own flag is not tested, only those below it; the search stops at the first
    // hit.
    for (const YControl* child : Children)
        if (child->Flags.Get(AcceptsFiles) || child->SubtreeAcceptsFiles())
            return true;
    return false;
}

void YControl::MoveChildrenTo(YControl* target, bool keepSizes)
{
    if (target == nullptr || target == this)
        return;
    // Whatever the target held before is deleted, not merged with the arriving children.
    target->DeleteChildren(0);
    for (YControl* child : Children)
    {
        // This has to come before Window changes: GetEffectiveStyle goes through Window, so
        // afterwards it would find the target's style instead of the one that prepared the child.
        if (YStyle* style = child->GetEffectiveStyle())
            style->DeinitializeControl(child);
        child->Parent = target;
        child->Window = target->Window;
        child->RouteData.lock = nullptr;
        child->SetWindowInSubtree(target->Window);
        target->Children.push_back(child);
    }
    // The vector holds plain pointers, so clearing it deletes nothing; the target's list owns the
    // children from now on.
    Children.clear();
    // Handed over directly, since SetClientControl(nullptr) would clear InLayout on the control
    // being moved.
    target->ClientControl = ClientControl;
    ClientControl = nullptr;
    for (auto& layout : Layouts)
        target->Layouts.push_back(std::move(layout));
    Layouts.clear();
    ResetBookkeeping();
    target->ResetBookkeeping();
    // Both ends need a new layout. If the two controls share a window, the loop body simply runs
    // twice on it.
    YControl* windows[2] = {Window, target->Window};
    for (YControl* window : windows)
    {
        if (window == nullptr)
            continue;
        window->FocusedControl = nullptr;
        if (keepSizes)
            window->RecomputeSize();
        else
        {
            // Clearing SizesDetected makes the next window layout pass measure minimal sizes
            // again.
            window->Flags.Clear(SizesDetected);
            window->RecomputeLayout();
        }
        if (window->SubtreeAcceptsFiles())
            window->Flags.Set(AcceptsFiles);
    }
}

void YControl::RemoveLayouts()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Layouts.clear();
}

YString YControl::GetIdPath(int maxLength) const
{
    YString result;
    for (const YControl* c = this; c != nullptr; c = c->Parent)
    {
        if (c->Id.IsEmpty())
            continue;
        // The id is cut before the separator is added, so the "_" does not count towards the
        // limit. Ids "main", "panel" and "ok" with a limit of 3 grow from "ok" to "pan_ok" to
        // "mai_pan_ok".
        YString part = c->Id.Left(maxLength);
        if (!result.IsEmpty())
            part += YString("_");
        result = part + result;
    }
    return result;
}

bool YControl::IsCollapsed() const
{
    // There are two independent causes, so clearing the Collapsed flag does not expand a control
    // whose content is switched off under CollapseWhenSwitchedOff.
    return Flags.Get(Collapsed) || (Flags.Get(CollapseWhenSwitchedOff) && !Flags.Get(ContentEnabled));
}

bool YControl::IsEffectivelyEnabled() const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return IsEnabledUpTheTree(this);
}

bool YControl::IsVisibleOnScreen() const
{
    for (const YControl* c = this; c != nullptr; c = c->Parent)
        if (!c->Flags.Get(Visible))
            return false;
    // A control with an extent of 0 counts as off screen even with all Visible flags set. Clipping
    // by ancestors is not considered.
    const YVector2DT<int> size = GetEffectiveSize();
    return size.x >= 1 && size.y >= 1;
}

bool YControl::HasFocus() const
{
    return Window != nullptr && Window->FocusedControl == this;
}

bool YControl::ContainsFocus() const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (Window == nullptr || Window->FocusedControl == nullptr)
        return false;
    // Every link up to the window must agree. A FocusPath left over on a lower level is not enough
    // when a higher ancestor's path leads elsewhere. For the window itself the loop does not run,
    // and any focused control gives true.
    for (const YControl* c = this; c->Parent != nullptr; c = c->Parent)
        if (c->Parent->FocusPath != c)
            return false;
    return true;
}

bool YControl::HoldsCapture() const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The holder is the end of the capture chain: the parent's path leads here and goes no
    // further. A control without a parent therefore never reports the capture.
    return Parent != nullptr && Parent->CapturePath == this && CapturePath == nullptr;
}

YVector2DT<int> YControl::GetEffectiveSize() const
{
    if (!IsCollapsed())
        return Size;
    // Each axis falls back on its own: Size (200, 100) with CollapsedSize (0, 20) gives (200, 20).
    return {CollapsedSize.x != 0 ? CollapsedSize.x : Size.x, CollapsedSize.y != 0 ? CollapsedSize.y : Size.y};
}

int32_t YControl::GetXInParent() const
{
    // An overlay ignores scrolling and the client area, a control in a layout already has parent
    // coordinates, and others count from the parent's client rectangle. With Position.x 10,
    // ScrollOffset.x -4 and client left 6 the results are 10, 6 (10 when FixedInScroll) and 12.
    if (Flags.Get(OverlayControl))
        return Position.x;
    if (Flags.Get(InLayout))
        return Flags.Get(FixedInScroll) ? Position.x : Position.x + ScrollOffset.x;
    const int32_t clientLeft = Parent != nullptr ? Parent->ClientRect.left : 0;
    return Position.x + ScrollOffset.x + clientLeft;
}

int32_t YControl::GetYInParent() const
{
    if (Flags.Get(OverlayControl))
        return Position.y;
    if (Flags.Get(InLayout))
        return Flags.Get(FixedInScroll) ? Position.y : Position.y + ScrollOffset.y;
    const int32_t clientTop = Parent != nullptr ? Parent->ClientRect.top : 0;
    return Position.y + ScrollOffset.y + clientTop;
}

YRectT<int> YControl::GetRectInParent() const
{
    const int32_t x = GetXInParent();
    const int32_t y = GetYInParent();
    const YVector2DT<int> size = GetEffectiveSize();
    // Right and bottom are inclusive: x 5 and width 10 give 5..14, while width 0 gives a right
    // edge one less than the left.
    return {x, y, x + size.x - 1, y + size.y - 1};
}

// --- Virtual operations with base bodies -------------------------------------------------------------

void YControl::Deinitialize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // Returning here also skips the children, so initialised controls below an uninitialised one
    // are not reached.
    if (!Flags.Get(Initialized))
        return;
    Flags.Clear(Initialized);
    ReleaseRenderData();
    for (YControl* child : Children)
        child->Deinitialize();
}

int32_t YControl::ComputePlasticControlSize(int, int32_t)
{
    YThrowNotImplemented(YString("compute plastic control size"));
}

uint8_t YControl::GetState()
{
    uint8_t state = 0;
    if (IsEffectivelyEnabled())
        state |= 1;
    if (HasFocus())
        state |= 2;
    if (Flags.Get(Capturing) && Flags.Get(PressFeedback))
        state |= 4;
    if (Flags.Get(ShowsButtonDown) && Flags.Get(LeftPressed))
        state |= 8;
    return state;
}

bool YControl::PaintBackground(YDrawer& drawer)
{
    if (IsWindow() && BackgroundBitmap)
    {
        const YBitmap& bitmap = *BackgroundBitmap;
        // The bitmap replaces the style's background, and the true result still lets the control's
        // Paint run on top.
        drawer.BitBlt({0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1}, bitmap, {0, 0}, 255,
                      YColorOp::Copy);
        return true;
    }
    YStyle* style = GetEffectiveStyle();
    return style == nullptr ? true : style->PaintBackground(this, drawer);
}

void YControl::Actualise()
{
    InvalidateRect(VisibleRect);
}

void YControl::Initialize()
{
    // The help button (bit value 8) stays only if something can supply help; otherwise flags 15
    // become 7. The control itself, its caption buttons and its visible direct children are asked,
    // but not deeper descendants.
    if (CaptionType != 0 && (CaptionButtonFlags & 8) != 0 && !Flags.Get(UseParentHelp))
    {
        bool keep = !Help.IsEmpty() || AcceptsFocus() || HasOwnHelp();
        if (!Flags.Get(HelpGroup))
            for (const auto& button : CaptionButtons)
                if (!button->help.IsEmpty())
                    keep = true;
        for (const YControl* child : Children)
            if (child->Flags.Get(Visible) && (child->Flags.Get(HelpGroup) || !child->Help.IsEmpty()))
                keep = true;
        if (!keep)
            CaptionButtonFlags = uint8_t(CaptionButtonFlags & ~8u);
    }
    PrepareLayout();
    if (YStyle* style = GetEffectiveStyle())
        style->InitializeControl(this);
    if (Window != nullptr && Window->Renderer)
        Window->Renderer->PrepareControl(this);
    Flags.Set(Initialized);
    // Both steps need the style data prepared above. ComputeVisibleRect also reads the parent's
    // rectangles, so a parent has to be arranged before its children are initialised.
    ArrangeInside();
    ComputeVisibleRect();
}

void YControl::ArrangeInside()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YStyle* style = GetEffectiveStyle();
    if (style != nullptr)
        style->ComputeControlRects(this, InnerRect, ClientRect);
    else
    {
        const YVector2DT<int> size = GetEffectiveSize();
        InnerRect = ClientRect = {0, 0, size.x - 1, size.y - 1};
    }
    AdjustClientRect(InnerRect, ClientRect);
    // Taken after AdjustClientRect and before the layouts use up space. Controls in a layout may
    // lie outside the final ClientRect, so ComputeVisibleRect clips them against this larger
    // rectangle.
    LayoutRect = ClientRect;
    ComputeWindowOrigin();
    // Refreshed before the layouts run, since the effective size of a collapsed child depends on
    // CollapsedSize.
    if (style != nullptr)
        for (YControl* child : Children)
            if (child->IsCollapsed())
                child->CollapsedSize = style->GetCollapsedSize(child);
    YRectT<int> rest = ClientRect;
    // Each layout gets what the one before it left, so the order in Layouts decides who takes
    // space first. If the first returns 20..99 of a height 0..99, the second works within 20..99.
    for (auto& layout : Layouts)
        rest = layout->Arrange(this, rest);
    ClientRect = rest;
    InnerRect = Intersect(InnerRect, rest);
    // The client control comes last because it fills the space that remains after all layouts.
    if (ClientControl != nullptr)
        PlaceClientControl(ClientControl, ClientRect);
}

void YControl::ComputeVisibleRect()
{
    const YVector2DT<int> size = GetEffectiveSize();
    if (Parent == nullptr)
    {
        VisibleRect = {0, 0, size.x - 1, size.y - 1};
        return;
    }
    // Clipping happens in parent coordinates and the result is moved into the control's own. A
    // control at x 5..24 in a parent visible over 0..14 is cut to 5..14 and stored as 0..9. An
    // overlay may extend beyond the client area but not beyond what is visible of the parent.
    YRectT<int> r = Intersect(GetRectInParent(), Parent->VisibleRect);
    if (!Flags.Get(OverlayControl))
        r = Intersect(r, Flags.Get(InLayout) ? Parent->LayoutRect : Parent->ClientRect);
    VisibleRect = Move(r, -GetXInParent(), -GetYInParent());
}

// --- Properties --------------------------------------------------------------------------------------

void YControl::SetCaption(const YString& caption, int32_t captionType)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // A rich caption goes whatever follows.
    CaptionContent.reset();
    if (CaptionType == captionType && YString::CompareNoCase(Caption, caption) == 0)
        return;
    Caption = caption;
    CaptionType = captionType;
    if (IsWindow() && Flags.Get(HasNativeWindow))
        YGetControlSeams().SetTitle(this, caption);
    RecomputeLayout();
}

void YControl::SetHelp(const YString& help)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Help = help;
}

void YControl::SetControlType(int32_t type)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (ControlType == type)
        return;
    ControlType = type;
    RecomputeSize();
}

void YControl::SetCaptionType(int32_t type)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (CaptionType == type)
        return;
    CaptionType = type;
    RecomputeSize();
}

void YControl::SetCaptionButtons(uint8_t flags)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (CaptionButtonFlags == flags)
        return;
    CaptionButtonFlags = flags;
    // Without a caption the buttons have no effect on the size, so nothing is measured again.
    if (CaptionType != 0)
        RecomputeSize();
}

void YControl::SetVisible(bool visible)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(Visible) == visible)
        return;
    Flags.Set(Visible, visible);
    if (Label != nullptr)
        Label->SetVisible(visible);
    if (!visible)
    {
        if (Window != nullptr && Window->Renderer)
            Window->Renderer->ReleaseCache(this);
        // The Visible flag is already off at this point, so the search for the next focus holder
        // sees this control as hidden.
        if (ContainsFocus() || HasFocus())
            YGetControlSeams().FocusNext(this);
        YGetControlSeams().DispatchHidden(this);
    }
    // The parent is laid out rather than this control, because its siblings may take over or give
    // up the space.
    if (Parent != nullptr)
        Parent->RecomputeLayout();
}

void YControl::SetStateFlag(int bit, bool on)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    Flags.Set(bit, on);
}

void YControl::SetEnabled(bool enabled)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(Enabled) == enabled)
        return;
    Flags.Set(Enabled, enabled);
    if (Label != nullptr)
        Label->SetEnabled(enabled);
    if (!enabled && (HasFocus() || ContainsFocus()))
        YGetControlSeams().FocusNext(this);
    // Enabling changes the look but not the size, so a repaint is enough and no layout pass runs.
    InvalidateRect(VisibleRect);
}

void YControl::SetCollapsed(bool collapsed)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(Collapsed) == collapsed)
        return;
    Flags.Set(Collapsed, collapsed);
    if (collapsed)
        if (YStyle* style = GetEffectiveStyle())
            CollapsedSize = style->GetCollapsedSize(this);
    OnCollapsedChanged();
    // The controls of the ring (or chain) through the collapse links take the same state; the walk ends at
    // a null link or back here, and a malformed chain that loops elsewhere after a bounded number of steps.
    YStyle* style = collapsed ? GetEffectiveStyle() : nullptr;
    int steps = 0;
    for (YControl* other = CollapseLink; other != nullptr && other != this && steps < 4096;
         other = other->CollapseLink, ++steps)
    {
        // Linked controls get the flag and the size directly. OnCollapsedChanged and the
        // dispatched message are raised only for the control the call was made on.
        other->Flags.Set(Collapsed, collapsed);
        if (style != nullptr)
            other->CollapsedSize = style->GetCollapsedSize(other);
    }
    // Before the first layout the changed flags and sizes are enough; the coming pass picks them
    // up.
    if (Window == nullptr || !Window->Flags.Get(LayoutDone))
        return;
    YGetControlSeams().DispatchCollapseChanged(this);
    if (Parent == nullptr)
    {
        // The window's own layout fits it to the screen and sets its native frame.
        Flags.Clear(SizesDetected);
        RecomputeLayout();
        return;
    }
    YControl* window = Window;
    // Read before anything is laid out, both to work out the size after a collapse and to tell
    // whether an expansion made the window grow.
    const YVector2DT<int> before = window->GetEffectiveSize();
    if (collapsed)
    {
        if (Flags.Get(ShrinkWindowOnCollapse))
        {
            if (YStyle* style = GetEffectiveStyle())
                style->ResetControlHeight(window);
            window->Flags.Clear(SaveWindowSize);
        }
        if (Flags.Get(GrewWindowOnExpand))
        {
            // The window gives back what the control gave up; a collapsed component of 0 keeps the
            // control's own, so that side gives back nothing.
            const YVector2DT<int> folded = GetEffectiveSize();
            // A window of 400 x 300 with a control of 200 x 100 folding to 200 x 20 becomes 400 x
            // 220. The max with 0 keeps a folded size larger than the normal one from enlarging
            // the window.
            window->Size = {before.x - std::max(0, Size.x - folded.x),
                            before.y - std::max(0, Size.y - folded.y)};
        }
    }
    window->Flags.Clear(SizesDetected);
    window->RecomputeLayout();
    if (!collapsed)
    {
        const YVector2DT<int> after = window->GetEffectiveSize();
        // Also cleared when the window did not grow, so that the next collapse takes nothing away
        // from a window that already had room.
        Flags.Set(GrewWindowOnExpand, after.x > before.x || after.y > before.y);
    }
}

void YControl::SetClientControl(YControl* client)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // InLayout decides how GetXInParent and GetYInParent read Position, so the former client must
    // lose it. Setting the same client again leaves its flag alone.
    if (ClientControl != nullptr && ClientControl != client)
        ClientControl->Flags.Clear(InLayout);
    ClientControl = client;
    if (client != nullptr)
        client->Flags.Set(InLayout);
}

void YControl::RecomputeLayout()
{
    if (Window == nullptr || !Window->Flags.Get(LayoutDone))
        return;
    if (IsWindow())
        YGetControlSeams().LayoutWindow(this);
    else
    {
        // A child rearranges only its own inside; callers that change how much space it needs go
        // through the parent or the window.
        LayoutSubtree();
        InvalidateRect(VisibleRect);
    }
}

void YControl::SetStandardSize()
{
    if (YStyle* style = GetEffectiveStyle())
    {
        Size = style->GetStandardSize(this);
        LayoutBorder = style->GetStandardLayoutBorder(this);
    }
    // This happens even without a style, when Size and LayoutBorder keep their values.
    MinimalSize = {0, 0};
}

// --- Painting ----------------------------------------------------------------------------------------

void YControl::PaintControl(YControl* control, YDrawer& drawer)
{
    if (YStyle* style = control->GetEffectiveStyle())
        style->PreparePaint(control);
    // A collapsed control still gets its background, and a background that returns false
    // suppresses Paint altogether.
    if (control->PaintBackground(drawer) && !control->IsCollapsed())
        control->Paint(drawer);
}

// --- Window --------------------------------------------------------------------------------------------

YWindow::YWindow(YControl* owner, const YString& id, const YString& title, int32_t style)
    : YControl(nullptr, id)
{
    // The base is constructed without a parent, so this control is already its own window here.
    // The owner is passed separately and does not hold it among its children: a dying owner closes
    // the window but does not delete it.
    InitWindow(owner, title, int8_t(style), {0, 0}, {1, 1}, false);
}
