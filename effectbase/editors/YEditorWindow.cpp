// YEditorWindow: the plug-in's editor window, made on the first request and kept while the host opens and
// closes its own window.
#include "effectbase/editors/YEditorWindow.h"

#include "core/YException.h"
#include "core/module/YStartup.h"
#include "core/sync/YLocker.h"
#include "core/threads/YRunLoop.h"
#include "core/threads/YTimer.h"
#include "gui/YWindowsModule.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YLayoutPause.h"
#include "gui/dialogs/YTransientWindow.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/windows/YWindowSystem.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "platform/x11/YX11Display.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginConfiguration.h"

#include <functional>

namespace
{
// The editor's window: tells its owner when its frame was set. It draws no caption of its own: the host's
// window frames it, and the plug-in's root control carries the editor's title and caption buttons. Its
// native title names the plug-in and its version, for a window manager that shows it.
class EditorFrame : public YWindow
{
public:
    EditorFrame(const YString& title, std::function<void(YVector2DT<int>)> resized)
        : YWindow(nullptr, YString("Editor"), title, 1)
        , m_resized(std::move(resized))
    {
        CaptionType = 0;
    }

    void WindowResized(YVector2DT<int> size, YVector2DT<int> size2) override
    {
        YWindow::WindowResized(size, size2);
        m_resized(size);
    }

private:
    std::function<void(YVector2DT<int>)> m_resized;
};
} // namespace

// The first-start check's ticks.
class YEditorWindow::FirstStartTicker final : public YTimer
{
public:
    explicit FirstStartTicker(YEditorWindow& editor)
        : m_editor(editor)
    {
    }
    void OnTimer() override
    {
        YGuard("YEditorWindow::ShowPendingFirstStart", [&] { m_editor.ShowPendingFirstStart(); });
    }

private:
    YEditorWindow& m_editor;
};

YEditorWindow::YEditorWindow(YAudioPlugin& plugin)
    : m_plugin(plugin)
    , m_firstStart(std::make_unique<FirstStartTicker>(*this))
{
}

YEditorWindow::~YEditorWindow()
{
    Destroy();
}

bool YEditorWindow::CanShowEditors()
{
    return YWindowsInstance != nullptr || YX11Display::CanConnect();
}

bool YEditorWindow::Create(int32_t width, int32_t height)
{
    if (m_window != nullptr)
        return true;
    YLocker editorLock(m_plugin.editorLock);
    if (!m_plugin.InitializeYWindows())
        return false;
    // The process-wide editor mode the content is built in ("TabletMode").
    YAudioPluginConfiguration::GetEditorMode();
    YString title = m_plugin.productName.IsEmpty() ? m_plugin.editorName : m_plugin.productName;
    if (!m_plugin.versionText.IsEmpty())
        title += YString(" (") + m_plugin.versionText + ")";
    std::unique_ptr<YWindow> window =
        std::make_unique<EditorFrame>(title, [this](YVector2DT<int> size) { WindowResized(size); });
    m_hostSize = {width, height};
    window->Flags.Clear(MoveToScreenCenter);
    window->Flags.Clear(AutoSize);
    // The host's window holds the editor and closes it: Escape belongs to the control with the focus (a
    // drag it restores) and otherwise goes back unused, never closing the editor under the host.
    window->Flags.Clear(CloseOnEscape);
    window->Size = {width, height};
    // The plug-in's root control fills the window; a plug-in without one builds into the window.
    YControl* root = m_plugin.CreateEditorControl(window.get(), width, height);
    m_plugin.editorControl = root != nullptr ? root : window.get();
    m_plugin.editorExists = true;
    try
    {
        // The content is laid out and painted once, when it is complete.
        YLayoutPause pause(window.get());
        m_plugin.CreateEditor(m_plugin.editorControl);
        if (root == nullptr)
            m_plugin.OnEditorInitialized();
    }
    catch (...)
    {
        m_plugin.editorControl = nullptr;
        m_plugin.editorExists = false;
        window.reset();
        m_plugin.OnEditorReleased();
        throw;
    }
    m_window = std::move(window);
    m_plugin.Start(EditorTimerInterval);
    m_plugin.ApplyEditorSize();
    // The native window is made at the size the content asked for.
    m_window->MakeNativeWindow(1, true);
    m_hostSize = m_window->Size;
    return true;
}

bool YEditorWindow::Attach(uint64_t parent)
{
    if (m_window == nullptr || parent == 0)
        return false;
    m_window->AttachToNativeView(parent);
    m_window->LayoutWindow();
    m_plugin.SetEditorOpen(true);
    m_window->ShowWindow();
    m_firstStart->Start(FirstStartInterval);
    return true;
}

uint64_t YEditorWindow::OpenAsView()
{
    YWindowSystem* system = YGetWindowSystem();
    if (m_window == nullptr || system == nullptr)
        return 0;
    m_window->LayoutWindow();
    const uint64_t view = system->GetNativeView(m_window.get());
    if (view == 0)
        return 0;
    m_plugin.SetEditorOpen(true);
    m_window->ShowWindow();
    m_firstStart->Start(FirstStartInterval);
    return view;
}

void YEditorWindow::Detach()
{
    m_firstStart->Stop();
    // A wizard or question over the editor ends as abandoned: nothing it would store is stored.
    if (m_window != nullptr)
        YTransientWindow::AbandonAllOver(m_window.get());
    m_plugin.SetEditorOpen(false);
    if (m_window != nullptr)
    {
        // The windows the editor owns (the MIDI settings, the arpeggiator, a menu) close with it as the
        // user would close them, so that nothing of the plug-in stays on screen without its editor.
        YControlLocker locker(m_window.get(), YERWLock::ModeWrite);
        for (size_t i = 0; i < m_window->OwnedWindows.size(); ++i)
            m_window->OwnedWindows[i]->Close();
    }
    if (m_window != nullptr)
        m_window->AttachToNativeView(0);
    if (m_driving)
    {
        YRunLoop::GetMain().EndHostDriving();
        m_driving = false;
    }
}

void YEditorWindow::ResizeFromHost(int32_t width, int32_t height)
{
    if (m_window == nullptr || width <= 0 || height <= 0)
        return;
    m_hostSize = {width, height};
    m_window->Resize({width, height});
    m_window->Invalidate();
}

void YEditorWindow::WindowResized(YVector2DT<int> size)
{
    if (!m_plugin.editorOpen || size == m_hostSize || size.x <= 0 || size.y <= 0)
        return;
    // Asked once per size: a host that answers by giving the size back finds it known.
    m_hostSize = size;
    m_plugin.ChangeEditorSize(size.x, size.y);
}

int YEditorWindow::GetDisplayDescriptor()
{
    auto* system = dynamic_cast<YWindowSystemX11*>(YGetWindowSystem());
    return system != nullptr ? system->GetDisplay().GetDescriptor() : -1;
}

void YEditorWindow::Pump()
{
    YGuard("YEditorWindow::Pump",
           [&]
           {
               if (m_window == nullptr || !m_plugin.editorOpen)
                   return;
               if (!m_driving)
               {
                   YRunLoop::GetMain().BeginHostDriving();
                   m_driving = true;
               }
               if (YWindowSystem* system = YGetWindowSystem())
                   system->ProcessEvents();
               YRunLoop::GetMain().Pump();
           });
}

void YEditorWindow::ShowPendingFirstStart()
{
    if (m_window == nullptr || !m_plugin.editorOpen || YWindowsInstance == nullptr ||
        !YWindowsInstance->IsFirstStartPending() || YWindowsInstance->GetFirstStartWizard() != nullptr ||
        !m_window->IsVisibleOnScreen())
        return;
    // A host may show its window, and take the editor into it, after the call that attached the editor (an
    // X host whose window is made on a connection of its own): the wizard waits for the editor on the
    // screen, so that the window manager finds the window it belongs to and keeps it above that one.
    YWindowSystem* system = YGetWindowSystem();
    if (system == nullptr || !system->IsViewable(m_window.get()))
        return;
    const int32_t mode = YEditorMode;
    YWindowsInstance->ShowFirstStartWizard(m_window.get(),
                                           [this, mode](bool confirmed)
                                           {
                                               // The editor is built in the editor mode chosen.
                                               if (confirmed && YEditorMode != mode && m_window != nullptr)
                                                   m_plugin.RecreateEditor(false);
                                           });
}

void YEditorWindow::Destroy()
{
    m_firstStart->Stop();
    if (m_window == nullptr)
        return;
    if (m_plugin.editorOpen || m_driving)
        Detach();
    YTransientWindow::AbandonAllOver(m_window.get());
    m_plugin.Stop();
    YLocker editorLock(m_plugin.editorLock);
    m_plugin.OnEditorDestroying();
    m_plugin.editorControl = nullptr;
    m_plugin.editorExists = false;
    m_window.reset();
    m_plugin.OnEditorReleased();
}
