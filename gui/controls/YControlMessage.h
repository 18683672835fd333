// YControlMessage: the message record every control receives, and its codes.
#pragma once

#include "gui/controls/YControlEvents.h"

#include <cstdint>

class YControl;

// What a message tells. 0 to 12 are mouse messages routed by position; 13 and above go along the focus
// path or stay where they are sent.
enum class YControlMessageType : int32_t
{
    LeftDown = 0,
    RightDown = 1,
    MiddleDown = 2,
    LeftUp = 3,
    RightUp = 4,
    MiddleUp = 5,
    LeftDoubleClick = 6,
    RightDoubleClick = 7,
    MiddleDoubleClick = 8,
    MouseMove = 9,
    MouseWheel = 10,
    CaptureGained = 11,
    CaptureLost = 12,
    KeyDown = 13,
    KeyUp = 14,
    Character = 15,
    FocusGained = 16,
    FocusLost = 17,
    Activation = 18,
    CollapseChanged = 19,
    Hidden = 20,
    PopupResult = 21,
};

// Bits of YControlMessage::modifiers.
enum : uint8_t
{
    YModifierLeft = 1,
    YModifierMiddle = 2,
    YModifierRight = 4,
    YModifierCtrl = 16,
    YModifierAlt = 32,
    YModifierShift = 64,
};

// Key codes of KeyDown and KeyUp beside the characters they type (letters upper case, 65 to 90).
enum YControlKey : int32_t
{
    YKeyHome = 1,
    YKeyEnd = 4,
    YKeyInsert = 5,
    YKeyBackspace = 8,
    YKeyTab = 9,
    YKeyPageUp = 11,
    YKeyPageDown = 12,
    YKeyReturn = 13,
    YKeyEscape = 27,
    YKeyLeft = 28,
    YKeyRight = 29,
    YKeyUp = 30,
    YKeyDown = 31,
    YKeySpace = 32,
    YKeyDelete = 127,
    YKeyHelp = 114,
    YKeyF1 = 300,
    YKeyPrint = 321,
};

// A row of choices the arrow keys step through (a selector's values, a tab set's tabs): whether `key` is
// Left or Right, and the choice it steps `index` to among `count`: one to the right or the left, staying
// at either end.
inline bool YIsLeftOrRight(int32_t key)
{
    return key == YKeyLeft || key == YKeyRight;
}
inline int32_t YStepByArrow(int32_t key, int32_t index, int32_t count)
{
    if (key == YKeyRight)
        return index < count - 1 ? index + 1 : index;
    return index > 0 && count > 0 ? index - 1 : index;
}

// One message, filled by its sender and passed by pointer; dispatch may add button bits to `modifiers`
// and ForwardMessage moves the position. Positions are window coordinates of the window the message is
// dispatched in.
struct YControlMessage
{
    YControlMessageType type = YControlMessageType::MouseMove;
    int32_t x = 0;
    int32_t y = 0;
    // YModifier bits: the buttons held (a press includes its own button) and Ctrl, Alt, Shift.
    uint8_t modifiers = 0;
    int32_t key = 0;
    // One UTF-16 unit of a Character message.
    uint16_t character = 0;
    // MouseWheel: the step times 120 (+120 away from the user).
    int32_t wheelDelta = 0;
    // Activation: 1 became active, 0 lost activation. PopupResult: the sending pop-up.
    uint8_t active = 0;
    YControl* sender = nullptr;
    // Activation: the window on the other side (null from the native side). PopupResult: the result.
    YControl* otherWindow = nullptr;
    int64_t result = 0;

    bool IsMouse() const { return int32_t(type) <= int32_t(YControlMessageType::CaptureLost); }
};
