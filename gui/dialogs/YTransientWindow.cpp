// YTransientWindow: showing a window over its owner's place, and ending it by its result or its owner.
#include "gui/dialogs/YTransientWindow.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"

#include <algorithm>
#include <vector>

namespace
{
// The shown transient windows, in the order they were shown (main thread).
std::vector<YTransientWindow*>& OpenWindows()
{
    static std::vector<YTransientWindow*> open;
    return open;
}

void Forget(YTransientWindow* window)
{
    auto& open = OpenWindows();
    open.erase(std::remove(open.begin(), open.end(), window), open.end());
}
} // namespace

YTransientWindow::YTransientWindow(std::unique_ptr<YControl> window, Ended ended)
    : m_window(std::move(window))
    , m_ended(std::move(ended))
{
    if (m_window != nullptr)
        m_window->OnClose.AddHandler(this, &YTransientWindow::OnWindowClosed);
}

YTransientWindow::~YTransientWindow()
{
    // Nobody is told any more: the owner of this object is going.
    m_ended = nullptr;
    Forget(this);
    m_window.reset();
}

bool YTransientWindow::Show(YControl* over)
{
    YWindowSystem* system = YGetWindowSystem();
    if (m_window == nullptr || m_shown || system == nullptr || !m_window->Flags.Get(HasNativeWindow))
        return false;
    YControl& window = *m_window;
    YControl* owner = over != nullptr ? over->Window : nullptr;
    {
        YControlLocker locker(&window, YERWLock::ModeWrite);
        window.SetOwnerWindow(owner);
        // A dialog of its owner: framed and moved by the window manager, kept above the owner's window only.
        system->MakeDialog(&window);
        // It ends by the user's answer or with its owner, never because the host beside it took the focus
        // or its held-off owner was clicked (what closes a pop-up).
        window.Flags.Clear(CloseOnDeactivate);
        // Laid out hidden first, so that its size is known where it is placed.
        window.Flags.Clear(MoveToScreenCenter);
        window.LayoutWindow();
    }
    const YVector2DT<int> size = window.GetEffectiveSize();
    YRectT<int> frame = owner != nullptr ? system->GetFrameOnScreen(owner) : system->GetScreenArea(nullptr);
    if (frame.IsEmpty())
        frame = system->GetScreenArea(nullptr);
    window.SetWindowPosition(
        {(frame.left + frame.right + 1 - size.x) / 2, (frame.top + frame.bottom + 1 - size.y) / 2});
    window.ShowModeless(owner);
    m_over = owner;
    m_shown = true;
    OpenWindows().push_back(this);
    return true;
}

void YTransientWindow::Abandon()
{
    if (m_window != nullptr)
        End(0);
}

void YTransientWindow::AbandonAllOver(YControl* over)
{
    YControl* owner = over != nullptr ? over->Window : nullptr;
    if (owner == nullptr)
        return;
    // Ending one may end or show others: each is looked for again.
    for (bool found = true; found;)
    {
        found = false;
        for (YTransientWindow* open : OpenWindows())
            if (open->m_over == owner)
            {
                found = true;
                open->Abandon();
                break;
            }
    }
}

int32_t YTransientWindow::CountOpen()
{
    return int32_t(OpenWindows().size());
}

void YTransientWindow::OnWindowClosed(YOnNotifyParams* params)
{
    // A close of another window's event, or one left from before it ended.
    if (m_window == nullptr || params->sender != m_window.get() || !m_shown)
        return;
    // The user's close (a button, Escape, the close button) leaves a result; a window hidden with its
    // owner has none and counts as abandoned.
    End(m_window->ModalResult);
}

void YTransientWindow::End(int32_t result)
{
    Forget(this);
    m_over = nullptr;
    m_shown = false;
    m_window.reset();
    Ended ended = std::move(m_ended);
    m_ended = nullptr;
    if (ended)
        ended(result);
}
