// YEffectEditorWindow: the editor window of a plug-in object, as the facade keeps it.
#pragma once

#include <cstdint>

class YWindow;

// The editor window of one plug-in object as the facade keeps it: made once, embedded into the host's
// window or opened as a view of its own, detached and attached again, destroyed with the facade. Main
// thread (Pump: the thread that drives the main run loop).
class YEffectEditorWindow
{
public:
    virtual ~YEffectEditorWindow() = default;

    // Makes the window of `width` x `height` pixels with the plug-in's content when there is none; false
    // without a window system or style. A YException of the content passes on.
    virtual bool Create(int32_t width, int32_t height) = 0;
    // Embeds the window into the host's native window `parent` (an X11 window id), lays it out, marks the
    // editor open and shows it; false without a window or parent.
    virtual bool Attach(uint64_t parent) = 0;
    // Marks the editor closed and takes the window out of the host's window, keeping its tree.
    virtual void Detach() = 0;
    // Lays the window out, marks the editor open, shows it and answers its native window; 0 without one.
    virtual uint64_t OpenAsView() = 0;
    // The host's idle or timer call: display events, then the main run loop's due ticks.
    virtual void Pump() = 0;
    // The host gave the window this size: it takes it and repaints (not asked back of the host).
    virtual void ResizeFromHost(int32_t width, int32_t height) = 0;
    // Stops the editor, destroys the window and tells the plug-in it is gone.
    virtual void Destroy() = 0;
    // The window; null before Create and after Destroy.
    virtual YWindow* GetWindow() const = 0;
};
