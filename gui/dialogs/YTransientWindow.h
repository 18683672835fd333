// YTransientWindow: a window shown over another window without a modal loop, ended by the user or by its
// owner going away.
#pragma once

#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"

#include <cstdint>
#include <functional>
#include <memory>

class YControl;

// Holds a top-level window (a question, a wizard) that is shown over another window, a host's editor
// window most often, as a modeless dialog: the window manager keeps it above its owner, the owner's input
// is held off while it is shown, and its events are handled as every window's, by the caller's pumping or
// the library's message thread. No call waits for the answer, so a host's idle and close calls return at
// once whatever is open. The window ends exactly once: by the user (its modal result: OK, Yes, No,
// cancel...), or abandoned, when the window it is shown over goes away (AbandonAllOver) or this object is
// destroyed first; `ended` then learns the result, 0 for abandoned, after the window is destroyed. Main
// thread.
class YTransientWindow : public YEventTarget
{
public:
    // How the window ended: its modal result, or 0 when it was abandoned. It may destroy this object.
    using Ended = std::function<void(int32_t result)>;

    // Takes `window` (a top-level window control, hidden); nothing is shown yet.
    YTransientWindow(std::unique_ptr<YControl> window, Ended ended);
    // Abandons the window when it is still open.
    ~YTransientWindow() override;
    YTransientWindow(const YTransientWindow&) = delete;
    YTransientWindow& operator=(const YTransientWindow&) = delete;

    // Lays the window out and shows it as a modeless dialog of the window of `over` (null: none; the
    // window system's MakeDialog: a dialog the window manager frames, lets the user move and keeps above
    // that window only), centred on that window's place on the screen (on the screen without `over`), kept
    // inside the screen. False, and nothing shown, without a native window or once the window ended.
    bool Show(YControl* over);
    // Destroys the window as abandoned: `ended` with 0. Nothing once the window ended.
    void Abandon();
    // Whether the window was shown and has not ended.
    bool IsOpen() const { return m_window != nullptr && m_shown; }
    // The window while it has not ended; null afterwards.
    YControl* GetWindow() const { return m_window.get(); }
    // The window it is shown over; null without one or once it ended.
    YControl* GetOwnerWindow() const { return m_over; }

    // Abandons every open transient window shown over the window of `over` (its owner window goes: a host
    // closes its editor or the plug-in).
    static void AbandonAllOver(YControl* over);
    // How many transient windows are open (in the process).
    static int32_t CountOpen();

private:
    void OnWindowClosed(YOnNotifyParams* params);
    // Destroys the window and reports `result` (the last thing it does: `ended` may destroy this).
    void End(int32_t result);

    std::unique_ptr<YControl> m_window;
    Ended m_ended;
    YControl* m_over = nullptr;
    bool m_shown = false;
};
