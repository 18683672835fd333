// YLayoutPause: a window's layout and repaint held off for a scope.
#pragma once

#include "gui/controls/YControl.h"

// Clears a window's LayoutDone flag for its life and gives the flag back its former state at the end.
// While the flag is clear the window's controls neither lay out nor mark anything for repainting, so a
// tree built or rebuilt in between is laid out and painted once, afterwards. A null window holds nothing.
// Main thread.
class YLayoutPause
{
public:
    explicit YLayoutPause(YControl* window)
        : m_window(window)
        , m_laidOut(window != nullptr && window->Flags.Get(LayoutDone))
    {
        if (m_window != nullptr)
            m_window->Flags.Clear(LayoutDone);
    }
    ~YLayoutPause()
    {
        if (m_window != nullptr)
            m_window->Flags.Set(LayoutDone, m_laidOut);
    }
    YLayoutPause(const YLayoutPause&) = delete;
    YLayoutPause& operator=(const YLayoutPause&) = delete;

private:
    YControl* m_window;
    bool m_laidOut;
};
