// YWindowSystemX11: windows, painting, cursors, pointer and modal runs over a display seam.
#include "gui/windows/YWindowSystemX11.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "core/threads/YRunLoop.h"
#include "core/threads/YTimer.h"
#include "graphics/YAlphaMask.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YCursor.h"
#include "gui/windows/YDisplayClipboard.h"
#include "gui/windows/YRenderer.h"
#include "gui/windows/YWindows.h"
#include "platform/x11/YNativeMessageBox.h"
#include "platform/x11/YXlibDisplay.h"

#include <algorithm>

namespace
{
// Gives the smallest inclusive rectangle around both. An empty one has to be passed over: {0, 0,
// -1, -1} joined with {10, 10, 19, 19} would otherwise grow to {0, 0, 19, 19} and mark pixels
// nobody asked for.
YRectT<int> Union(const YRectT<int>& a, const YRectT<int>& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Gives the common part of two inclusive rectangles. Where they don't meet the result is inverted:
// columns 0 to 9 against 20 to 29 give left 20 and right 9, which counts as empty like {0, 0, -1,
// -1}.
YRectT<int> Cut(const YRectT<int>& a, const YRectT<int>& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

std::string Utf8(const YString& text)
{
    // The buffer has to stay alive while the string copies from it; the count is passed along, so
    // the copy doesn't depend on a terminator.
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData(), size_t(bytes.GetCount()));
}

// The module tick inside a modal loop: the module's own timer tick (posted events, invalidators,
// flushes), or the same steps without a window-system module.
class ModalTicker : public YTimer
{
public:
    explicit ModalTicker(YWindows* owner)
        : m_owner(owner)
    {
    }
    void OnTimer() override
    {
        YGuard("YWindowSystemX11::RunModal",
               [&]
               {
                   // Looked up anew on each tick. An owner whose module isn't a YTimer gives null
                   // here and takes the steps below, like a missing owner.
                   YTimer* module =
                       m_owner == nullptr ? nullptr : dynamic_cast<YTimer*>(m_owner->GetModule());
                   if (module != nullptr)
                   {
                       module->OnTimer();
                       return;
                   }
                   // Posted events run before the owner's own tick, so the tick already sees what
                   // they changed.
                   YEventProcessor::GetGlobal().ProcessEvents();
                   if (m_owner != nullptr)
                       m_owner->OnTimer();
               });
    }

private:
    YWindows* m_owner;
};

// The open modal runs, innermost last.
struct ModalRun
{
    YControl* window;
    bool ended;
};
// Nested runs push and erase entries while outer loops still stand on the stack. A push may move
// the storage, so RunModal keeps an index, never a pointer or reference, and an inner run erases
// its entry before the outer loop looks at its own again.
std::vector<ModalRun> g_modalRuns;
} // namespace

// Without a display passed in, Xlib is used. The display isn't opened here; OpenDisplay does that
// on first need.
YWindowSystemX11::YWindowSystemX11(std::unique_ptr<YDisplaySeam> display)
    : m_display(display ? std::move(display) : std::make_unique<YXlibDisplay>())
{
}

// The hooks go back first, while the clipboard object they may still point to exists, and the
// cursors are freed while m_display is alive.
YWindowSystemX11::~YWindowSystemX11()
{
    if (m_clipboard)
        YClipboard::SetBackend(m_previousClipboard);
    if (m_messageBoxInstalled)
        YModule::SetMessageBoxHook(m_previousMessageBox);
    for (uint64_t cursor : m_cursors)
        if (cursor != 0)
            m_display->FreeCursor(cursor);
    // Cached image cursors outlive this window system in their style's cursors: they let go of it.
    for (YX11Cursor* cached : m_imageCursors)
    {
        if (cached->cursor != 0)
            m_display->FreeCursor(cached->cursor);
        // With the owner gone, the later destructor of this cursor returns at once and touches
        // neither the display nor the list. The list itself isn't changed in this loop, so walking
        // it stays valid.
        cached->cursor = 0;
        cached->owner = nullptr;
    }
}

// Runs when the style's cursor drops its tags. It frees the native cursor and leaves the owner's
// list, since the owner's destructor walks that list and would otherwise meet a dangling pointer.
YX11Cursor::~YX11Cursor()
{
    if (owner == nullptr)
        return;
    if (cursor != 0)
        owner->m_display->FreeCursor(cursor);
    std::erase(owner->m_imageCursors, this);
}

YX11WindowDescriptor* YWindowSystemX11::FindDescriptor(YControl* window)
{
    if (window == nullptr)
        return nullptr;
    // The static cast relies on a rule: under this tag only YX11WindowDescriptor objects may be
    // stored. A window that has none gives null, which callers take as "no native side".
    return static_cast<YX11WindowDescriptor*>(window->Tags.FindObject(YX11WindowDescriptor::kTag));
}

YControl* YWindowSystemX11::FindControl(uint64_t nativeWindow)
{
    // 0 is refused because a descriptor whose window isn't made yet, or was taken out of its host,
    // also holds 0 and would match.
    if (m_owner == nullptr || nativeWindow == 0)
        return nullptr;
    for (YControl* window : m_owner->GetWindows())
        if (YX11WindowDescriptor* d = FindDescriptor(window))
            if (d->window == nativeWindow)
                return window;
    return nullptr;
}

YWindowSystemName YWindowSystemX11::GetName()
{
    YWindowSystemName name;
    name.id = 0;
    name.name = "X11 window-system";
    name.notice = "Xlib and GLX windows, or a headless display";
    return name;
}

void YWindowSystemX11::Initialize(YWindows* owner)
{
    // Only stores the owner; no display is contacted, so an unreachable server shows up later, as
    // an exception from OpenDisplay. Methods that walk the owner's windows accept a null owner.
    m_owner = owner;
    m_options[0] = m_options[1] = true;
}

// Opens the display once and installs what depends on it. CreateWindow and RunModal call it before
// they use the display.
void YWindowSystemX11::OpenDisplay()
{
    if (m_open)
        return;
    if (m_display->Open() != YDisplaySeam::Ok)
        YThrowUntranslated(YString::FromUTF8(m_display->GetErrorText().c_str()));
    // Set only after success, so a failed opening throws and the next call tries again.
    m_open = true;
    // While the display is open its CLIPBOARD is the framework's clipboard.
    m_clipboard = std::make_unique<YDisplayClipboard>(*m_display);
    // The earlier backend is kept, for the destructor to put back.
    m_previousClipboard = YClipboard::SetBackend(m_clipboard.get());
    // On a server, the module's messages show in a plain X box.
    if (dynamic_cast<YXlibDisplay*>(m_display.get()) != nullptr)
    {
        m_previousMessageBox = YModule::SetMessageBoxHook(&ShowNativeMessageBox);
        m_messageBoxInstalled = true;
    }
}

// Shows the text in a native box; when that can't be done the text goes to the trace instead of
// being lost.
void YWindowSystemX11::ShowNativeMessageBox(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    if (!YNativeMessageBox(std::string(bytes.GetData(), size_t(bytes.GetCount()))))
        YTraceMessage(text);
}

YRectT<int> YWindowSystemX11::GetScreenArea(const YVector2DT<int>*)
{
    // The fallback is 1920 by 1080 pixels as an inclusive rectangle; it stands when the display
    // can't be opened. The point argument isn't used, so the answer is the same for every point.
    YDisplayRect area{0, 0, 1919, 1079};
    // Opens the display directly rather than through OpenDisplay: a failure doesn't throw, and
    // m_open stays false, so the clipboard and message box hooks are still left to OpenDisplay.
    if (m_open || m_display->Open() == YDisplaySeam::Ok)
        m_display->GetWorkArea(area);
    return {area.left, area.top, area.right, area.bottom};
}

void YWindowSystemX11::SetOptions(bool first, bool second)
{
    m_options[0] = first;
    m_options[1] = second;
}

// Makes the descriptor, for a top-level window also its native window, and ties both to the
// control through its tags. An embedded window gets only the descriptor; its native window comes
// with EmbedWindow.
void YWindowSystemX11::CreateWindow(YControl* window, const YString& title, int32_t style,
                                    const YVector2DT<int>& position, const YVector2DT<int>& size,
                                    bool embedded)
{
    OpenDisplay();
    auto descriptor = std::make_unique<YX11WindowDescriptor>();
    // Set before CreateView, which reaches the control through the descriptor to give it its
    // renderer.
    descriptor->control = window;
    descriptor->embedded = embedded;
    if (!embedded)
    {
        YDisplayWindowRequest request;
        request.x = position.x;
        request.y = position.y;
        // X refuses a window of zero width or height, so a control without a size yet still asks
        // for one pixel.
        request.width = std::max(size.x, 1);
        request.height = std::max(size.y, 1);
        request.title = Utf8(title);
        request.type = style == 0 ? YDisplayWindowType::PopupMenu : YDisplayWindowType::Normal;
        CreateView(*descriptor, request);
    }
    const uint64_t native = descriptor->window;
    // Until the tag set has taken the descriptor, the unique_ptr owns it. On failure it is freed
    // by the throw, but the native window isn't tied to it and has to be destroyed by hand.
    if (!window->Tags.SetObject(YX11WindowDescriptor::kTag, descriptor.get(), 2))
    {
        if (native != 0)
            m_display->DestroyWindow(native);
        YThrowUntranslated("The window's tag set is full.");
    }
    // The tag set holds the descriptor from here on; keeping it in the unique_ptr as well would
    // free it twice.
    descriptor.release();
    window->Flags.Set(Active);
}

const char* const YWindowSystemX11::kGPUFallbackMessage =
    "Sorry, your system is out of GPU resources. The software will switch to CPU emulated mode. Please "
    "consider buying a modern graphics card. Check software settings or documentation about disabling this "
    "message by permanently switching to CPU emulated mode.\n\nInformation: ";

// Makes the native window, with OpenGL if YGPUMode asks for it, and falls back to the CPU in
// steps: no OpenGL window, no current context, or a renderer that throws. Only a window that can't
// be made at all throws out of here. The request is taken by value because the fallback changes
// it.
void YWindowSystemX11::CreateView(YX11WindowDescriptor& d, YDisplayWindowRequest request)
{
    // Modes 1 and 2 both ask for OpenGL; only 0 doesn't.
    request.openGL = YGPUMode != 0;
    YDisplaySeam::Result result = m_display->CreateWindow(request, d.window);
    if (result == YDisplaySeam::NoOpenGL)
    {
        // No OpenGL for this window (no configuration, no context): it paints on the CPU.
        request.openGL = false;
        result = m_display->CreateWindow(request, d.window);
    }
    if (result != YDisplaySeam::Ok)
        YThrowUntranslated(YString::FromUTF8(m_display->GetErrorText().c_str()));
    if (!request.openGL)
        return;
    // The renderer's OpenGL objects need a current context. Without one the window stays, d.openGL
    // remains false and PaintWindow uses the bitmap.
    if (m_display->MakeCurrent(d.window) != YDisplaySeam::Ok)
        return;
    try
    {
        d.control->UseOpenGLRenderer(&d.openGLDrawer, &d.fullRepaint);
        // Set last, after the renderer was made without an exception: PaintWindow and GetDrawer
        // choose their path by this flag.
        d.openGL = true;
    }
    catch (const YException& e)
    {
        // The window goes on without OpenGL, and so do the windows made after it.
        YGPUMode = 0;
        // Undoes what the failed setup may have left: the renderer that refers to the drawer, the
        // whole-window flag, and the OpenGL objects, which are released while their context is
        // still current.
        d.control->Renderer.reset();
        d.control->Flags.Clear(WholeWindowRepaint);
        d.openGLDrawer.ReleaseContextObjects();
        YModule::ShowMessage(YString(kGPUFallbackMessage) + e.message);
    }
    // Reached after success and after the fallback alike, so no context stays current between
    // paints.
    m_display->ReleaseCurrent(d.window);
}

void YWindowSystemX11::DestroyWindow(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr)
        return;
    // The drawer forgets its OpenGL names: they end with the window's context.
    d->openGLDrawer.ReleaseContextObjects();
    if (d->window != 0)
        m_display->DestroyWindow(d->window);
    // The descriptor is not to be used after the tag is cleared, so its fields are reset before.
    d->window = 0;
    window->Tags.Clear(YX11WindowDescriptor::kTag);
}

void YWindowSystemX11::PrepareChangeStyle(YControl* window)
{
    // An image cursor belongs to the style's cursor object and is freed with it. Resetting now
    // keeps the window from showing a freed cursor, and keeps d->cursor from matching a later
    // cursor that happens to get the same number.
    ResetCursor(window);
}

void YWindowSystemX11::SetOwner(YControl* window, YControl* owner, bool)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->window == 0 || d->embedded)
        return;
    // The owner of an editor embedded in a host's window is the host's top-level window (the display
    // goes up from the embedded window).
    YX11WindowDescriptor* o = FindDescriptor(owner);
    // An owner without a descriptor, or none at all, passes 0.
    m_display->SetTransientFor(d->window, o == nullptr ? 0 : o->window);
}

// Puts the window into a host, moves it to another, or takes it out with 0. An existing native
// window is destroyed in each case, so a change of host is one call.
void YWindowSystemX11::EmbedWindow(YControl* window, uint64_t hostView)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr)
        return;
    // X has no view to move between hosts: the child window is made in the host and destroyed when
    // taken out; the window bitmap stays, so the next embedding shows the picture again. An OpenGL
    // context ends with its window (and with it every texture made for it): an embedded window paints on
    // the CPU.
    if (d->window != 0)
    {
        if (d->openGL)
        {
            d->openGLDrawer.ReleaseContextObjects();
            d->openGL = false;
            window->Renderer = std::make_unique<YRenderer_YBitmap>();
            window->Flags.Clear(WholeWindowRepaint);
        }
        m_display->DestroyWindow(d->window);
        d->window = 0;
        // The next native window starts without a cursor set. A remembered value would make
        // SetCursor think the shape is already shown and skip it.
        d->cursor = 0;
    }
    if (hostView == 0)
        return;
    const YVector2DT<int> size = window->GetEffectiveSize();
    YDisplayWindowRequest request;
    request.parent = hostView;
    // A host may embed the editor before it was laid out; it then gets at least 16 by 16 pixels.
    request.width = std::max(size.x, 16);
    request.height = std::max(size.y, 16);
    request.title = Utf8(window->GetCaption());
    if (m_display->CreateWindow(request, d->window) != YDisplaySeam::Ok)
        YThrowUntranslated(YString::FromUTF8(m_display->GetErrorText().c_str()));
    // Set only once the child window exists. From here on position, title, raising and closing
    // leave the native window alone, since its place belongs to the host.
    d->embedded = true;
    m_display->ShowWindow(d->window, true);
}

uint64_t YWindowSystemX11::GetNativeWindow(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    return d == nullptr || d->embedded ? 0 : d->window;
}

uint64_t YWindowSystemX11::GetNativeView(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    return d == nullptr ? 0 : d->window;
}

// Asks only whether the window itself is shown. An editor inside a host window that is still
// hidden can answer true here and false in IsViewable.
bool YWindowSystemX11::IsVisible(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    return d != nullptr && d->window != 0 && m_display->IsWindowShown(d->window);
}

bool YWindowSystemX11::IsViewable(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    return d != nullptr && d->window != 0 && m_display->IsWindowViewable(d->window);
}

void YWindowSystemX11::SetTitle(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d != nullptr && d->window != 0 && !d->embedded)
        m_display->SetTitle(d->window, Utf8(window->GetCaption()));
}

void YWindowSystemX11::SetPosition(YControl* window, const YVector2DT<int>& position)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d != nullptr && d->window != 0 && !d->embedded)
        m_display->MoveWindow(d->window, position.x, position.y);
    // Stored even when nothing native moved; GetMousePosition takes it as the screen origin of a
    // top-level window.
    window->Position = position;
}

void YWindowSystemX11::SetSize(YControl* window, const YRectT<int>& rect)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->window == 0)
        return;
    if (!d->embedded)
        m_display->MoveWindow(d->window, rect.left, rect.top);
    // The rectangle is inclusive, hence the 1 added: {100, 100, 299, 199} becomes 200 by 100
    // pixels. The empty {0, 0, -1, -1} would give 0 and is raised to 1. An embedded window is
    // resized but not moved.
    m_display->ResizeWindow(d->window, std::max(rect.right - rect.left + 1, 1),
                            std::max(rect.bottom - rect.top + 1, 1));
}

void YWindowSystemX11::SetWindowShape(YControl* window, const YAlphaMask& shape)
{
    // The style's shape stands in for a clear panel: pixels outside it do not belong to the window.
    YX11WindowDescriptor* d = FindDescriptor(window);
    // A mask without pixels leaves the present shape as it is.
    if (d == nullptr || d->window == 0 || shape.GetBytes() == nullptr)
        return;
    m_display->SetShape(d->window, shape.GetBytes(), shape.GetWidth(), shape.GetHeight());
}

YRectT<int> YWindowSystemX11::GetRect(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    YDisplayRect rect;
    if (d != nullptr && d->window != 0 && !d->embedded &&
        m_display->GetWindowRect(d->window, rect) == YDisplaySeam::Ok)
        return {rect.left, rect.top, rect.right, rect.bottom};
    // For an embedded window, or one without a native window, the answer is the control's size at
    // the origin: 300 by 200 gives {0, 0, 299, 199}. Use GetFrameOnScreen where the real place of
    // an embedded window matters.
    const YVector2DT<int> size = window->GetEffectiveSize();
    return {0, 0, size.x - 1, size.y - 1};
}

YRectT<int> YWindowSystemX11::GetFrameOnScreen(YControl* window)
{
    // The display gives every window's place from the root, also one made inside a host's window.
    YX11WindowDescriptor* d = FindDescriptor(window);
    YDisplayRect rect;
    if (d != nullptr && d->window != 0 && m_display->GetWindowRect(d->window, rect) == YDisplaySeam::Ok)
        return {rect.left, rect.top, rect.right, rect.bottom};
    return GetRect(window);
}

void YWindowSystemX11::MakeDialog(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->window == 0 || d->embedded)
        return;
    // The window manager's title bar moves it, also where the window shows a caption of its own.
    m_display->SetWindowType(d->window, YDisplayWindowType::Dialog, true);
}

void YWindowSystemX11::Maximize(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    // A second call has to stop here: it would save the maximized frame over the one that Restore
    // needs.
    if (d == nullptr || d->embedded || d->maximized)
        return;
    d->maximized = true;
    // Read before the window moves, as GetRect reports the place it has now.
    d->savedFrame = GetRect(window);
    const YRectT<int> area = YControl::GetScreenArea(window);
    SetPosition(window, {area.left, area.top});
    // Resize changes the control and SetSize the native window; both are needed to keep them at
    // the same size. Inclusive edges 0 and 1919 give a width of 1920.
    window->Resize({area.right - area.left + 1, area.bottom - area.top + 1});
    SetSize(window, area);
}

void YWindowSystemX11::Restore(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->embedded)
        return;
    if (d->minimized)
    {
        d->minimized = false;
        d->maximized = false;
        m_display->ShowWindow(d->window, true);
        return;
    }
    if (!d->maximized)
        return;
    d->maximized = false;
    const YRectT<int> frame = d->savedFrame;
    // Nothing usable was saved, so the window keeps its present frame; only the flag is cleared.
    if (frame.IsEmpty())
        return;
    SetPosition(window, {frame.left, frame.top});
    window->Resize({frame.right - frame.left + 1, frame.bottom - frame.top + 1});
    SetSize(window, frame);
}

void YWindowSystemX11::Minimize(YControl* window)
{
    // Without a window manager protocol for it in the seam, a minimized window is unmapped until
    // restored.
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->embedded || d->window == 0)
        return;
    d->minimized = true;
    m_display->ShowWindow(d->window, false);
}

bool YWindowSystemX11::IsMaximized(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    return d != nullptr && d->maximized;
}

bool YWindowSystemX11::IsMinimized(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    return d != nullptr && !d->embedded && d->minimized;
}

void YWindowSystemX11::Show(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->window == 0)
        return;
    // Showing maps the window, which is what ends a minimized state here; a flag left set would
    // make IsMinimized wrong.
    d->minimized = false;
    // A window whose controls take files is a drop target for other programs.
    if (window->Flags.Get(AcceptsFiles))
        m_display->SetDropTarget(d->window, true);
    m_display->ShowWindow(d->window, true);
    if (!d->embedded)
        m_display->RaiseWindow(d->window, false);
}

// Only hides the window. The native window and the descriptor stay until DestroyWindow, so Show
// can bring it back.
void YWindowSystemX11::Close(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d != nullptr && d->window != 0 && !d->embedded)
        m_display->ShowWindow(d->window, false);
}

void YWindowSystemX11::BringToFront(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d != nullptr && d->window != 0 && !d->embedded)
        m_display->RaiseWindow(d->window, m_display->IsWindowShown(d->window));
    // Sent even when nothing was raised, so an embedded editor is told of its activation too.
    YControlMessage message;
    message.type = YControlMessageType::Activation;
    message.active = 1;
    window->DispatchMessage(&message);
}

YControl* YWindowSystemX11::GetControlUnderMouse()
{
    if (m_owner == nullptr || !m_open)
        return nullptr;
    YVector2DT<int> root;
    GetScreenMousePosition(root);
    // The newest shown window under the pointer, and the deepest control there.
    for (auto window = m_owner->GetWindows().rbegin(); window != m_owner->GetWindows().rend(); ++window)
    {
        YControl* control = *window;
        if (!IsVisible(control))
            continue;
        YVector2DT<int> point;
        GetMousePosition(control, point);
        const YVector2DT<int> size = control->GetEffectiveSize();
        // The far edge is outside: with a width of 300 the last x that counts is 299.
        if (point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y)
            return control->FindControlAt(point);
    }
    return nullptr;
}

// Drains the event queue, then paints what the events marked. The result counts events only; a
// closed display gives 0 and paints nothing.
int32_t YWindowSystemX11::ProcessEvents()
{
    if (!m_open)
        return 0;
    int32_t count = 0;
    YDisplayEvent event;
    while (m_display->NextEvent(event))
    {
        HandleEvent(event);
        ++count;
    }
    // Painting follows the input: the queue is drained first, so one pass covers every change.
    PaintPending();
    return count;
}

// Runs until the window's entry in g_modalRuns is marked ended. Each round handles events, runs
// the due ticks and then waits for the next event or tick. Runs nest: a handler may open another
// window's run, and this loop goes on once that returns.
void YWindowSystemX11::RunModal(YControl* window)
{
    // Has to come before GetDescriptor, whose answer decides how the loop below is driven.
    OpenDisplay();
    ModalTicker ticker(m_owner);
    ticker.Start(25);
    g_modalRuns.push_back({window, false});
    const size_t index = g_modalRuns.size() - 1;
    int32_t idleRounds = 0;
    // A display with a clock of its own (headless) has no descriptor and never waits: the tick runs
    // every round, on the display's time.
    const bool ownClock = m_display->GetDescriptor() < 0;
    // On a real display this loop pumps the main run loop itself: another driver (the library's message
    // thread) waits meanwhile, so every tick, painting this window among them, runs on this thread.
    struct Driving
    {
        // Tied to the scope, so EndHostDriving follows each BeginHostDriving, also when an
        // exception leaves the loop.
        explicit Driving(bool on)
            : on(on)
        {
            if (on)
                YRunLoop::GetMain().BeginHostDriving();
        }
        ~Driving()
        {
            if (on)
                YRunLoop::GetMain().EndHostDriving();
        }
        bool on;
    } driving(!ownClock);
    while (!g_modalRuns[index].ended)
    {
        ProcessEvents();
        YRunLoop& loop = YRunLoop::GetMain();
        if (ownClock)
            ticker.OnTimer();
        else
            loop.Pump();
        // The events or the tick may just have ended the run; leaving now avoids one more wait of
        // up to 25 ms.
        if (g_modalRuns[index].ended)
            break;
        const int64_t next = loop.GetTimeToNextTick();
        // Waits no longer than the next tick allows, and at most 25 ms: a tick due in 7 ms waits
        // 7, one due in 400 waits 25, and a negative answer, no tick pending, also waits 25.
        const int32_t wait = int32_t(next < 0 ? 25 : std::min<int64_t>(next, 25));
        if (m_display->Wait(wait))
            idleRounds = 0;
        else if (m_modalIdleLimit > 0 && ++idleRounds >= m_modalIdleLimit)
        {
            ++m_modalTimeouts;
            EndModal(window, 2);
            // EndModal returns early when a result is already stored and would leave the run open,
            // so the flag is set here as well.
            g_modalRuns[index].ended = true;
        }
    }
    g_modalRuns.erase(g_modalRuns.begin() + std::ptrdiff_t(index));
    ticker.Stop();
}

void YWindowSystemX11::EndModal(YControl* window, int32_t result)
{
    // The first result wins. It also means ModalResult has to be 0 while a run is open: with a
    // value already there, this returns before marking the run ended.
    if (window->ModalResult != 0)
        return;
    window->ModalResult = result;
    // Marks the innermost open run of this window. That only sets a flag; the loop sees it at its
    // next check, and an outer run returns only after the runs inside it have.
    for (auto run = g_modalRuns.rbegin(); run != g_modalRuns.rend(); ++run)
        if (run->window == window && !run->ended)
        {
            run->ended = true;
            break;
        }
}

void YWindowSystemX11::Invalidate(YControl* window, YRectT<int> rect)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr)
        return;
    const YVector2DT<int> size = window->GetEffectiveSize();
    const YRectT<int> whole{0, 0, size.x - 1, size.y - 1};
    // The marks are kept as one bounding rectangle: {0, 0, 9, 9} and {90, 90, 99, 99} become {0,
    // 0, 99, 99}. A part wholly outside the window is empty after the cut and adds nothing.
    // Nothing is painted here; PaintPending or Update does that.
    d->dirty = Union(d->dirty, window->Flags.Get(WholeWindowRepaint) ? whole : Cut(rect, whole));
}

void YWindowSystemX11::Update(YControl* window)
{
    PaintWindow(window);
}

// Fits the bitmap to the control and answers whether it was made anew. True means that the old
// picture is gone and opaque black stands in its place, so the caller has to paint everything.
bool YWindowSystemX11::SizeBitmap(YX11WindowDescriptor& d)
{
    const YVector2DT<int> size = d.control->GetEffectiveSize();
    d.bitmapDrawer.target = &d.bitmap;
    if (d.bitmap.GetWidth() == size.x && d.bitmap.GetHeight() == size.y)
        return false;
    d.bitmap.Free();
    d.bitmap.SetSize(size);
    d.bitmap.Fill(YColor(0, 0, 0, 255));
    return true;
}

// Paints one frame in the window's context and shows it. If the context can't be made current the
// marks are left in place, so PaintPending tries again on its next pass.
void YWindowSystemX11::PaintWithOpenGL(YX11WindowDescriptor& d, YBitmap* screenShot)
{
    YControl* window = d.control;
    if (d.window == 0 || m_display->MakeCurrent(d.window) != YDisplaySeam::Ok)
        return;
    const YVector2DT<int> size = window->GetEffectiveSize();
    if (!d.dirty.IsEmpty() && !window->Flags.Get(WholeWindowRepaint))
        window->RenderRect(d.dirty);
    if (screenShot != nullptr)
        window->RenderAll();
    // Cleared before the dispatch, so that whatever gets marked during painting stays for the next
    // pass.
    d.dirty = {0, 0, -1, -1};
    d.openGLDrawer.SetupFrame(size);
    // Invalidate reads this flag too: while it is set, any mark covers the whole window.
    window->Flags.Set(WholeWindowRepaint, d.fullRepaint);
    window->PerformPaintDispatch();
    d.openGLDrawer.PresentFrame();
    // Taken before the swap, because the contents of the back buffer are undefined after it.
    if (screenShot != nullptr)
        d.openGLDrawer.GetScreenShot(*screenShot);
    m_display->SwapBuffers(d.window);
    m_display->ReleaseCurrent(d.window);
}

// Paints through OpenGL or into the bitmap, whichever the descriptor says. Only the OpenGL path
// uses screenShot; on the CPU the caller copies the bitmap itself.
void YWindowSystemX11::PaintWindow(YControl* window, YBitmap* screenShot)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr)
        return;
    YGuardGUI("YWindowSystemX11::PaintWindow", window,
              [&]
              {
                  if (d->openGL)
                  {
                      PaintWithOpenGL(*d, screenShot);
                      return;
                  }
                  if (SizeBitmap(*d))
                  {
                      // A new size: everything is painted and shown again, whatever was marked.
                      window->RenderAll();
                      const YVector2DT<int> size = window->GetEffectiveSize();
                      d->dirty = {0, 0, size.x - 1, size.y - 1};
                  }
                  window->PerformPaintDispatch();
                  // Copied after the dispatch, unlike in PaintWithOpenGL: parts marked while
                  // painting are in the bitmap already and go out with this upload.
                  const YRectT<int> dirty = d->dirty;
                  d->dirty = {0, 0, -1, -1};
                  // A window that isn't embedded yet is still painted into its bitmap, and its
                  // marks are dropped; only the upload is skipped.
                  if (d->window == 0 || dirty.IsEmpty() || d->bitmap.GetPixels() == nullptr)
                      return;
                  const int32_t width = d->bitmap.GetWidth();
                  // The whole bitmap is passed with its row length, 4 bytes a pixel, so 1200 for a
                  // width of 300; the last argument limits the upload to the marked part.
                  m_display->UploadPixels(d->window, reinterpret_cast<const uint8_t*>(d->bitmap.GetPixels()),
                                          width, d->bitmap.GetHeight(), width * 4,
                                          {dirty.left, dirty.top, dirty.right, dirty.bottom});
              });
}

void YWindowSystemX11::PaintPending()
{
    if (m_owner == nullptr)
        return;
    // Painting may close windows: walk a copy.
    const std::vector<YControl*> windows = m_owner->GetWindows();
    for (YControl* window : windows)
    {
        // An earlier paint in this loop may have removed the window. This is asked before the
        // pointer is used, as it may no longer be valid.
        if (!m_owner->HasWindow(window))
            continue;
        YX11WindowDescriptor* d = FindDescriptor(window);
        if (d != nullptr && !d->dirty.IsEmpty())
            PaintWindow(window);
    }
}

YDrawer* YWindowSystemX11::GetDrawer(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr)
        return nullptr;
    if (d->openGL)
    {
        // The drawer is shared with painting and may still carry a narrower clip, so it is widened
        // to the full frame on each request.
        d->openGLDrawer.SetClipRect({0, 0, d->openGLDrawer.GetWidth() - 1, d->openGLDrawer.GetHeight() - 1});
        return &d->openGLDrawer;
    }
    SizeBitmap(*d);
    d->bitmapDrawer.SetClipRect({0, 0, d->bitmapDrawer.GetWidth() - 1, d->bitmapDrawer.GetHeight() - 1});
    return &d->bitmapDrawer;
}

bool YWindowSystemX11::GetScreenShot(YControl* window, YBitmap& out)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr)
        return false;
    for (int i = 0; i < 2; ++i)
    {
        window->Invalidate();
        window->UpdateNow();
    }
    // Whatever the caller's bitmap held is dropped first; both paths below fill it from empty.
    out.Free();
    if (d->openGL)
    {
        PaintWindow(window, &out);
        return true;
    }
    out.CopyFrom(d->bitmap);
    // Makes the copy opaque throughout; the window's own bitmap keeps its alpha.
    out.SetAlpha(255);
    return true;
}

// Gives the native cursor made from the style cursor's image, building it on first use. 0 tells
// SetCursor to use a standard shape.
uint64_t YWindowSystemX11::FindImageCursor(const YCursor* cursor)
{
    if (cursor == nullptr)
        return 0;
    // The cache lives in the cursor object, which the style owns; only the tags change.
    YCursor* target = const_cast<YCursor*>(cursor);
    auto* cached = dynamic_cast<YX11Cursor*>(target->Tags.FindObject(YX11Cursor::kTag));
    // An entry whose window system is gone has a null owner, and one made by another belongs to
    // that one's display; neither may be used here.
    if (cached != nullptr && cached->owner == this)
        return cached->cursor;
    auto made = std::make_unique<YX11Cursor>();
    const YBitmap* image = cursor->GetImage();
    if (image != nullptr && image->GetPixels() != nullptr)
        m_display->CreateImageCursor(reinterpret_cast<const uint8_t*>(image->GetPixels()), image->GetWidth(),
                                     image->GetHeight(), cursor->HotX, cursor->HotY, made->cursor);
    // Owner and list entry are set before the tag set is tried, so that on failure the destructor
    // of `made` can free the cursor and leave the list by itself. The entry is kept even when no
    // image cursor came out, which spares another attempt each time.
    made->owner = this;
    m_imageCursors.push_back(made.get());
    YX11Cursor* kept = made.get();
    if (!target->Tags.SetObject(YX11Cursor::kTag, made.get(), YTagBase::KindOwned))
        return 0; // every tag taken: `made` frees the cursor again
    made.release();
    return kept->cursor;
}

void YWindowSystemX11::SetCursor(YControl* window, const YCursor* cursor, int32_t standard)
{
    // A style cursor with an image shows as that image; otherwise the standard cursor of the value.
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->window == 0)
        return;
    uint64_t shown = cursor != nullptr ? FindImageCursor(cursor) : 0;
    if (shown == 0)
    {
        // The value indexes m_cursors, so only 0 to 13 may pass; anything else leaves the present
        // cursor.
        if (standard < 0 || standard > 13)
            return;
        // Standard cursors are made on first use, shared by all windows of this system and freed
        // in its destructor.
        if (m_cursors[standard] == 0 &&
            m_display->CreateStandardCursor(standard, m_cursors[standard]) != YDisplaySeam::Ok)
            return;
        shown = m_cursors[standard];
    }
    if (d->cursor == shown)
        return;
    // Remembered only on success, so a failed change is tried again on the next call.
    if (m_display->SetCursor(d->window, shown) == YDisplaySeam::Ok)
        d->cursor = shown;
}

void YWindowSystemX11::ResetCursor(YControl* window)
{
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d == nullptr || d->window == 0 || d->cursor == 0)
        return;
    if (m_display->SetCursor(d->window, 0) == YDisplaySeam::Ok)
        d->cursor = 0;
}

void YWindowSystemX11::GetScreenMousePosition(YVector2DT<int>& out)
{
    // Stays (0, 0) when the display is closed or can't tell.
    out = {0, 0};
    int32_t x = 0, y = 0;
    uint32_t buttons = 0, modifiers = 0;
    if (m_open && m_display->QueryPointer(x, y, buttons, modifiers) == YDisplaySeam::Ok)
        out = {x, y};
}

void YWindowSystemX11::GetMousePosition(YControl* window, YVector2DT<int>& out)
{
    YVector2DT<int> root;
    GetScreenMousePosition(root);
    YVector2DT<int> origin = window->Position;
    YX11WindowDescriptor* d = FindDescriptor(window);
    YDisplayRect frame;
    // The Position of an embedded window is not its place on the screen, so the display is asked
    // for that. With the pointer at (500, 400) and the window at (120, 100) the result is (380,
    // 300).
    if (d != nullptr && d->embedded && d->window != 0 &&
        m_display->GetWindowRect(d->window, frame) == YDisplaySeam::Ok)
        origin = {frame.left, frame.top};
    out = {root.x - origin.x, root.y - origin.y};
    // An x more than 10000 pixels away on either side resets both coordinates to 0.
    if (out.x < -10000 || out.x > 10000)
        out = {0, 0};
}

bool YWindowSystemX11::SetMousePosition(YControl* window, int32_t x, int32_t y)
{
    if (!m_open)
        return false;
    YVector2DT<int> now;
    GetMousePosition(window, now);
    YVector2DT<int> root;
    GetScreenMousePosition(root);
    // Screen pointer minus window pointer is the window's origin, whether embedded or not: 500 -
    // 380 = 120, so x = 50 in the window goes to 170 on the screen.
    return m_display->WarpPointer(root.x - now.x + x, root.y - now.y + y) == YDisplaySeam::Ok;
}

uint32_t YWindowSystemX11::GetModifierKeys()
{
    int32_t x = 0, y = 0;
    uint32_t buttons = 0, modifiers = 0;
    if (!m_open || m_display->QueryPointer(x, y, buttons, modifiers) != YDisplaySeam::Ok)
        return 0;
    // Buttons and keys share one word, each as bits of its own. 0 means nothing held, but also a
    // display that is closed or gave no answer.
    return buttons | modifiers;
}
