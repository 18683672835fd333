// YEditorWindow: the plug-in's editor window, made on the first request and kept while the host opens and
// closes its own window.
#pragma once

#include "effectbase/YEffectEditorWindow.h"
#include "graphics/YVector2DT.h"

#include <cstdint>
#include <memory>

class YAudioPlugin;
class YWindow;

// The editor's top-level window of a plug-in object: a view-only window that a host's native window
// embeds. Create makes it once (the plug-in's InitializeYWindows makes the window system when missing)
// and lets the plug-in build its content; Attach puts it into a host window, lays it out, marks the editor
// open and shows it; Detach marks it closed and takes it out of the host window, keeping the tree for the
// next Attach. A host whose idle calls or run loop timer call Pump drives the main run loop from then until
// Detach; without them the library's message thread keeps driving it. While the editor is open, a size the
// window takes of its own (a resize by the user, a new layout) is asked of the host through the plug-in's
// ChangeEditorSize; a size the host gives (ResizeFromHost) is not asked back. The plug-in object's
// editorControl points at the window while it exists. While the editor is open and shown, a pending first
// start of the window system shows its style wizard over it (a transient window: no host call waits for
// it; confirmed with another editor mode, the plug-in rebuilds its editor); transient windows over the
// editor (that wizard, a question of the plug-in) end as abandoned when the editor closes or goes, so
// that nothing they would store is stored and they come again next time. Main thread.
class YEditorWindow : public YEffectEditorWindow
{
public:
    // The editor timer's interval (the plug-in's OnEditorTimer), in milliseconds.
    static constexpr int32_t EditorTimerInterval = 100;

    explicit YEditorWindow(YAudioPlugin& plugin);
    // Destroys the window (Destroy).
    ~YEditorWindow() override;
    YEditorWindow(const YEditorWindow&) = delete;
    YEditorWindow& operator=(const YEditorWindow&) = delete;

    // Whether editors can be shown: a window system exists or the X display can be opened.
    static bool CanShowEditors();

    // Makes the window of `width` x `height` pixels when there is none; false when the plug-in's
    // InitializeYWindows gives no window system or style. Under the plug-in's editor lock: reads the editor
    // mode, puts the plug-in's root control (CreateEditorControl) into the window, lets the plug-in build its
    // content, starts the editor timer and applies the stored default size (ApplyEditorSize). A YException of
    // the plug-in's content passes on (the window is destroyed again).
    bool Create(int32_t width, int32_t height) override;
    // Embeds the window into the host's native window `parent`; false without a window or parent.
    bool Attach(uint64_t parent) override;
    // Ends the transient windows shown over the editor as abandoned, marks the editor closed, closes the
    // windows it owns and takes the window out of the host's window.
    void Detach() override;
    // For a host that takes the editor's view and puts it into a window of its own (the Audio Unit view
    // factory): lays the window out, marks the editor open, shows it and answers its native window (an X
    // window id); 0 without a window or native window.
    uint64_t OpenAsView() override;
    // The host's idle or timer call while the editor is open: the calling thread becomes the main run
    // loop's driver until Detach, dispatches the waiting display events, then ticks what is due on the
    // main run loop (the module timer paints and runs the GUI's timers). No exception leaves it.
    void Pump() override;
    // The host gave the editor this size: the window takes it and repaints (not asked back of the host).
    void ResizeFromHost(int32_t width, int32_t height) override;
    // The display connection's descriptor (readable when events wait); -1 without one.
    static int GetDisplayDescriptor();
    // Stops the editor timer, tells the plug-in its editor goes (under its editor lock), destroys the
    // window, then tells the plug-in it is gone (OnEditorReleased).
    void Destroy() override;

    YWindow* GetWindow() const override { return m_window.get(); }

    // The first-start check of an open editor (every FirstStartInterval ms while it is open): shows the
    // window system's pending style wizard over the editor when none is shown.
    void ShowPendingFirstStart();
    static constexpr int32_t FirstStartInterval = 100;

private:
    // The window's frame was set: a size other than the host's is asked of the host.
    void WindowResized(YVector2DT<int> size);

    YAudioPlugin& m_plugin;
    // The size the host knows the editor at.
    YVector2DT<int> m_hostSize{0, 0};
    std::unique_ptr<YWindow> m_window;
    // Ticks ShowPendingFirstStart while the editor is open.
    class FirstStartTicker;
    std::unique_ptr<FirstStartTicker> m_firstStart;
    // Whether this editor made the calling thread the run loop's driver.
    bool m_driving = false;
};
