// YX11InputTranslator: turns X mouse, key and focus events into the display seam's neutral records.
#include "platform/x11/YX11InputTranslator.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace
{
// The UTF-8 form of Latin-1 bytes (what XLookupString types).
std::string Utf8OfLatin1(const char* text, int length)
{
    std::string out;
    for (int i = 0; i < length; ++i)
    {
        // The byte goes through unsigned char because a plain char may be signed: 0xE9 would then
        // be negative and pass the test below as ASCII.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            out += char(c);
        else
        {
            // The lead byte takes the top two bits and the second byte the low six: 0xE9 gives
            // 0xC3 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
} // namespace

// Mask bits with no counterpart in the seam, such as Caps Lock, drop out: ControlMask | ShiftMask
// | LockMask gives 16 + 64 = 80.
uint32_t YX11InputTranslator::Modifiers(unsigned state)
{
    return ((state & ControlMask) != 0 ? YDisplayModifierCtrl : 0u) |
           ((state & Mod1Mask) != 0 ? YDisplayModifierAlt : 0u) |
           ((state & ShiftMask) != 0 ? YDisplayModifierShift : 0u);
}

uint32_t YX11InputTranslator::Buttons(unsigned state)
{
    return ((state & Button1Mask) != 0 ? YDisplayButtonLeft : 0u) |
           ((state & Button2Mask) != 0 ? YDisplayButtonMiddle : 0u) |
           ((state & Button3Mask) != 0 ? YDisplayButtonRight : 0u);
}

// The record's window and time are left to the caller. On false, `out` may be partly filled (a
// wheel release has its points set by then), so the caller must drop it.
bool YX11InputTranslator::Translate(_XEvent& xe, YDisplayEvent& out, _XIC* context)
{
    switch (xe.type)
    {
    case MotionNotify:
        out.type = YDisplayEventType::MouseMove;
        out.x = xe.xmotion.x;
        out.y = xe.xmotion.y;
        out.rootX = xe.xmotion.x_root;
        out.rootY = xe.xmotion.y_root;
        out.modifiers = Modifiers(xe.xmotion.state);
        out.buttons = Buttons(xe.xmotion.state);
        return true;
    case ButtonPress:
    case ButtonRelease:
    {
        const XButtonEvent& b = xe.xbutton;
        out.x = b.x;
        out.y = b.y;
        out.rootX = b.x_root;
        out.rootY = b.y_root;
        out.modifiers = Modifiers(b.state);
        // X reports the state from just before the event: a left press does not have the left bit
        // here, while its release still does. `button` below names the button that changed.
        out.buttons = Buttons(b.state);
        const bool press = xe.type == ButtonPress;
        if (b.button == Button4 || b.button == Button5)
        {
            // A wheel step comes as a press and a release of its button; the press is the step.
            if (!press)
                return false;
            out.type = YDisplayEventType::Wheel;
            out.wheelDelta = b.button == Button4 ? 120 : -120;
            return true;
        }
        if (b.button < Button1 || b.button > Button3)
            return false;
        out.button = b.button == Button1   ? YDisplayButtonLeft
                     : b.button == Button2 ? YDisplayButtonMiddle
                                           : YDisplayButtonRight;
        out.type = press ? YDisplayEventType::ButtonDown : YDisplayEventType::ButtonUp;
        // Presses are counted on the server's clock, so a slow reader of the queue does not
        // stretch the gap between two clicks.
        if (press)
            out.clickCount = m_clicks.Press(out.button, b.x_root, b.y_root, uint64_t(b.time));
        return true;
    }
    case KeyPress:
    case KeyRelease:
    {
        XKeyEvent& k = xe.xkey;
        char text[32] = {};
        KeySym keysym = 0;
        // This runs even with a context, because the record's keysym comes from here; the
        // context's own keysym is ignored below.
        int length = XLookupString(&k, text, int(sizeof(text)), &keysym, nullptr);
        std::string typed = Utf8OfLatin1(text, std::max(length, 0));
        // The input context types UTF-8 for every keysym (Cyrillic, Greek, ...); presses only.
        if (xe.type == KeyPress && context != nullptr)
        {
            Status status = 0;
            KeySym ignored = 0;
            length = Xutf8LookupString(context, &k, text, int(sizeof(text)), &ignored, &status);
            // Text counts only with these two statuses. With XLookupNone or XLookupKeySym the
            // context typed nothing, so the Latin-1 text has to go too.
            if (status == XLookupChars || status == XLookupBoth)
                typed.assign(text, size_t(std::max(length, 0)));
            else if (status == XLookupNone || status == XLookupKeySym)
                typed.clear();
        }
        out.x = k.x;
        out.y = k.y;
        out.rootX = k.x_root;
        out.rootY = k.y_root;
        out.modifiers = Modifiers(k.state);
        out.buttons = Buttons(k.state);
        out.keysym = uint32_t(keysym);
        out.text = std::move(typed);
        // The mask keeps the index inside the 256 bits of m_keysDown.
        const size_t code = k.keycode & 0xFF;
        if (xe.type == KeyPress)
        {
            out.type = YDisplayEventType::KeyDown;
            // The test must come before the set, or the first press would already count as a
            // repeat.
            out.repeat = m_keysDown.test(code);
            m_keysDown.set(code);
        }
        else
        {
            out.type = YDisplayEventType::KeyUp;
            m_keysDown.reset(code);
        }
        return true;
    }
    case FocusIn:
    case FocusOut:
        // Focus moving inside the window, or only following the pointer, or a grab: no change.
        if (xe.xfocus.detail == NotifyInferior || xe.xfocus.detail == NotifyPointer ||
            xe.xfocus.mode == NotifyGrab || xe.xfocus.mode == NotifyUngrab)
            return false;
        out.type = xe.type == FocusIn ? YDisplayEventType::FocusGained : YDisplayEventType::FocusLost;
        // Releases after this go to another window. A key still marked as down would make its next
        // press here look like a repeat.
        if (xe.type == FocusOut)
            m_keysDown.reset();
        return true;
    default:
        return false;
    }
}
