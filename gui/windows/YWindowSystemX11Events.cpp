// YWindowSystemX11: the view's part, turning display events into control messages for their window.
#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "gui/controls/YControl.h"
#include "gui/windows/YDroppedFiles.h"
#include "gui/windows/YPointerGesture.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "platform/x11/YKeyTranslation.h"

namespace
{
// Releases are the one kind of mouse message that DispatchMouse still delivers to a window blocked
// by a modal one, so a press made before the block can still be ended.
bool IsRelease(YControlMessageType type)
{
    return type == YControlMessageType::LeftUp || type == YControlMessageType::RightUp ||
           type == YControlMessageType::MiddleUp;
}

// The press, double click and release types of a display button.
YControlMessageType PressType(uint32_t button, bool twice)
{
    // A button that is neither right nor middle counts as left, both here and in ReleaseType, so
    // the press and the release of one button always pair up.
    if (button == YDisplayButtonRight)
        return twice ? YControlMessageType::RightDoubleClick : YControlMessageType::RightDown;
    if (button == YDisplayButtonMiddle)
        return twice ? YControlMessageType::MiddleDoubleClick : YControlMessageType::MiddleDown;
    return twice ? YControlMessageType::LeftDoubleClick : YControlMessageType::LeftDown;
}

YControlMessageType ReleaseType(uint32_t button)
{
    if (button == YDisplayButtonRight)
        return YControlMessageType::RightUp;
    if (button == YDisplayButtonMiddle)
        return YControlMessageType::MiddleUp;
    return YControlMessageType::LeftUp;
}
} // namespace

// The result says only that the window was found: it is true whether or not a control took the
// event, and the results of DispatchMouse and DispatchKey are not used.
bool YWindowSystemX11::HandleEvent(const YDisplayEvent& event)
{
    YControl* window = FindControl(event.window);
    // The program that dropped files hears whether a control took them, whatever happened on the way.
    bool taken = false;
    // Answers from its destructor, so each way out of HandleEvent is covered: a drop on an unknown
    // window is answered with false by the early return. It is declared after `taken` and so
    // destroyed before it, when `taken` has its final value.
    struct DropAnswer
    {
        YDisplaySeam& display;
        const YDisplayEvent& event;
        const bool& taken;
        ~DropAnswer()
        {
            if (event.type == YDisplayEventType::FilesDropped)
                display.FinishDrop(event.window, taken);
        }
    } answer{*m_display, event, taken};
    if (window == nullptr)
        return false;
    // No exception reaches the display's loop or a host: each event runs guarded.
    YGuardGUI(
        "YWindowSystemX11::HandleEvent", window,
        [&]
        {
            YX11WindowDescriptor* d = FindDescriptor(window);
            switch (event.type)
            {
            case YDisplayEventType::MouseMove:
            case YDisplayEventType::ButtonDown:
            case YDisplayEventType::ButtonUp:
            case YDisplayEventType::Wheel:
                DispatchMouse(window, event);
                break;
            case YDisplayEventType::KeyDown:
            case YDisplayEventType::KeyUp:
                DispatchKey(window, event);
                break;
            case YDisplayEventType::FocusGained:
            case YDisplayEventType::FocusLost:
            {
                YControlMessage message;
                message.type = YControlMessageType::Activation;
                message.active = event.type == YDisplayEventType::FocusGained ? 1 : 0;
                window->DispatchMessage(&message);
                break;
            }
            case YDisplayEventType::Damage:
                Invalidate(window, {event.rect.left, event.rect.top, event.rect.right, event.rect.bottom});
                break;
            case YDisplayEventType::Configure:
                // Position is what DispatchMouse and DispatchKey subtract from root coordinates,
                // so it has to follow the moves of a top-level window. An embedded window uses the
                // event's own x and y instead.
                if (d != nullptr && !d->embedded)
                    window->Position = {event.rect.left, event.rect.top};
                break;
            case YDisplayEventType::CloseRequest:
                window->OnCloseButton();
                break;
            case YDisplayEventType::FilesDropped:
                // Assigned only when DropFiles returns; an exception on the way leaves `taken`
                // false, and that is what the dropping program hears.
                taken = DropFiles(window, event);
                break;
            case YDisplayEventType::Empty:
                break;
            }
        });
    return true;
}

bool YWindowSystemX11::DispatchMouse(YControl* window, const YDisplayEvent& event)
{
    YControlMessageType type = YControlMessageType::MouseMove;
    // Only a count of exactly 2 is a double click: a third quick click with count 3 is sent as a
    // plain press again.
    if (event.type == YDisplayEventType::ButtonDown)
        type = PressType(event.button, event.clickCount == 2);
    else if (event.type == YDisplayEventType::ButtonUp)
        type = ReleaseType(event.button);
    else if (event.type == YDisplayEventType::Wheel)
        type = YControlMessageType::MouseWheel;

    // Wheel turns take the same path as presses here: they raise the blocking window and are not
    // delivered. Each branch returns true, so a blocked event counts as handled.
    if (YControl* blocking = window->GetBlockingModalWindow(); blocking != nullptr && !IsRelease(type))
    {
        // A blocked window takes no presses: they bring the blocking window to the front (a pop-up
        // that closes on deactivation closes first); moves are dropped.
        if (type == YControlMessageType::MouseMove)
            return true;
        if (blocking->Flags.Get(CloseOnDeactivate))
        {
            blocking->CloseWindow(2);
            // Asked again because another modal window may still block this one after the pop-up
            // is gone. If none does, the click is used up by closing the pop-up and does not reach
            // the window under it.
            blocking = window->GetBlockingModalWindow();
            if (blocking == nullptr)
                return true;
        }
        blocking->BringToFront();
        return true;
    }

    YControlMessage message;
    message.type = type;
    YX11WindowDescriptor* d = FindDescriptor(window);
    if (d != nullptr && d->embedded)
    {
        // An editor in a host's window takes the keyboard on a press when plug-ins may have it.
        if (event.type == YDisplayEventType::ButtonDown && YEnablePluginKeyboardInput)
            m_display->RaiseWindow(d->window, true);
        message.x = event.x;
        message.y = event.y;
    }
    else
    {
        // Computed from the screen position: with rootX 500 and a window at x 420, the message
        // gets x 80.
        message.x = event.rootX - window->Position.x;
        message.y = event.rootY - window->Position.y;
    }
    // The event's own button is added or removed here, so the message shows the buttons as they
    // are after the event, whichever state the display reported.
    uint32_t buttons = event.buttons;
    if (event.type == YDisplayEventType::ButtonDown)
        buttons |= event.button;
    else if (event.type == YDisplayEventType::ButtonUp)
        buttons &= ~event.button;
    // The low three bits carry the buttons and bits 4 to 6 the modifier keys; the rest is cut off.
    // Buttons 5 with modifiers 0x30 give 0x35.
    message.modifiers = uint8_t((buttons & 7u) | (event.modifiers & 0x70u));
    if (type == YControlMessageType::MouseWheel)
    {
        message.wheelDelta = event.wheelDelta;
        if (message.wheelDelta == 0)
            return false;
    }
    // What the user changes from a press to the last release is one gesture (a drag is one edit).
    if (event.type == YDisplayEventType::ButtonDown)
        YPointerGesture::Press();
    int32_t result = window->DispatchMessage(&message);
    // The second message is a copy with only the type changed, so position and modifiers are the
    // same. Its result replaces that of the double click.
    if (result == 0 && event.type == YDisplayEventType::ButtonDown && event.clickCount == 2)
    {
        // A double click nobody took is a press as well.
        YControlMessage press = message;
        press.type = PressType(event.button, false);
        result = window->DispatchMessage(&press);
    }
    // Told after the message was dispatched, so what a control changes while handling the last
    // release still belongs to the gesture.
    if (event.type != YDisplayEventType::ButtonDown && event.type != YDisplayEventType::Wheel)
        YPointerGesture::Buttons(buttons);
    if (event.type == YDisplayEventType::ButtonDown && event.button == YDisplayButtonLeft)
        YEventProcessor::GetGlobal().ProcessEvents();
    return result != 0;
}

bool YWindowSystemX11::DispatchKey(YControl* window, const YDisplayEvent& event)
{
    // Unlike a mouse press, a key for a blocked window is simply refused: the blocking window is
    // not raised.
    if (window->IsBlockedByModal() != nullptr)
        return false;
    const YKeyTranslation key = YKeyTranslation::Translate(event.keysym, event.text);
    if (key.kind == YKeyTranslation::Kind::None)
        return false;
    YControlMessage message;
    YX11WindowDescriptor* d = FindDescriptor(window);
    message.x = d != nullptr && d->embedded ? event.x : event.rootX - window->Position.x;
    message.y = d != nullptr && d->embedded ? event.y : event.rootY - window->Position.y;
    message.modifiers = uint8_t((event.buttons & 7u) | (event.modifiers & 0x70u));
    const bool down = event.type == YDisplayEventType::KeyDown;
    // The character goes out before the KeyDown, and a control that takes it keeps the KeyDown
    // from being sent. With Ctrl or Alt held no character is sent, so key combinations arrive as
    // KeyDown only. A KeyUp never produces a character.
    if (down && key.kind != YKeyTranslation::Kind::KeyOnly &&
        (message.modifiers & (YModifierCtrl | YModifierAlt)) == 0)
    {
        YControlMessage character = message;
        character.type = YControlMessageType::Character;
        character.character = key.character;
        if (window->DispatchMessage(&character) != 0)
            return true;
    }
    message.type = down ? YControlMessageType::KeyDown : YControlMessageType::KeyUp;
    message.key = key.key;
    if (window->DispatchMessage(&message) != 0)
        return true;
    // Digits count as taken, so a host never sees them as its own shortcuts.
    return key.kind == YKeyTranslation::Kind::Ordinary && key.key >= '0' && key.key <= '9';
}

bool YWindowSystemX11::DropFiles(YControl* window, const YDisplayEvent& event)
{
    if (event.text.empty())
    {
        YModule::ShowMessage(YString("Paste Error\nSorry, the drag & drop operation failed."));
        return false;
    }
    YStringList names;
    // Data without a single usable name is refused without a message; only a drop with no data at
    // all shows the error box.
    if (YDroppedFiles::Parse(event.text, names) == 0)
        return false;
    return window->DropFiles(names);
}
