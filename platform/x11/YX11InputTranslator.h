// YX11InputTranslator: turns X mouse, key and focus events into the display seam's neutral records.
#pragma once

#include "platform/x11/YClickCounter.h"
#include "platform/x11/YDisplaySeam.h"

#include <bitset>

union _XEvent;
struct _XIC;

// Fills the record's type, points, buttons, modifiers, keysym and text from a MotionNotify,
// ButtonPress/Release, KeyPress/Release, FocusIn or FocusOut; counts double clicks on the server's time
// and marks a press of a key that is down already as a repeat (with detectable auto-repeat the server
// sends no release in between). Wheel buttons 4 and 5 give one Wheel record of +120 or -120 on the
// press. Part of YXlibDisplay; main thread.
class YX11InputTranslator
{
public:
    // False for events that give no record (wheel releases, buttons above 5, focus moving inside a
    // window or following the pointer, grabs, other event types).
    // `context`, the window's input context or null, types the text of key presses in UTF-8; without
    // one the text is what XLookupString gives (Latin-1, made UTF-8).
    bool Translate(_XEvent& event, YDisplayEvent& out, _XIC* context);
    // The seam's modifier bits (Ctrl 16, Alt 32, Shift 64) and button bits of an X state mask.
    static uint32_t Modifiers(unsigned state);
    static uint32_t Buttons(unsigned state);

private:
    YClickCounter m_clicks;
    std::bitset<256> m_keysDown;
};
