// YPointerGesture: whether the user holds a pointer button down in one of the process's windows.
#pragma once

#include <cstdint>

// One gesture of the pointer: from the first button that goes down in any window of the window system to
// the moment no button is held any more. The window system marks it as it dispatches the presses and
// releases; code that reports the user's changes elsewhere (a plug-in telling its host) asks whether the
// change happens inside a gesture and learns when the gesture ended, so that a drag becomes one edit,
// however many values it passes. The gesture belongs to the thread that dispatched its press: other
// threads never see it held. Press, Release and the listeners run on that thread; IsHeld may be asked on
// any thread.
class YPointerGesture
{
public:
    // Told when a gesture ended (on the thread that held it), after the release was dispatched.
    class Listener
    {
    public:
        virtual void OnPointerGestureEnded() = 0;

    protected:
        ~Listener() = default;
    };

    // A button went down: a gesture begins unless one is held already.
    static void Press();
    // The buttons still held after a release or a move (YModifierLeft, Middle, Right bits): with none
    // held the gesture ends and every listener is told once. Nothing while no gesture is held.
    static void Buttons(uint32_t held);
    // Ends a held gesture at once (the window that held it went): the listeners are told.
    static void Cancel();
    // Whether the calling thread holds a gesture now.
    static bool IsHeld();

    // Listeners are told in the order they were added; one added twice is told once. Removing one that is
    // being told waits for nothing: it is not told again.
    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);
};
