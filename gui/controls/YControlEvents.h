// YControlEvents: the parameter records and event types of controls (clicks, changes, shortcuts).
#pragma once

#include "core/events/YEvent.h"

#include <cstdint>

class YControl;

// A click or press: the processor that delivers it (null when called), the control that fires, and the
// mouse position in the control's window coordinates.
struct YOnClickParams
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
    YControl* control = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// A keyboard shortcut as dispatch posts it: the key code, the modifiers (Command 16, Option 32, Shift
// 64; the mouse buttons removed), the mouse position, and whether it was seen in the preview pass. Each
// handler is called with the tag of its own shortcut in `tagKind` and `tagValue` (0 when posted).
struct YOnKeyboardShortcutParams
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
    YControl* control = nullptr;
    int32_t key = 0;
    uint8_t modifiers = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t preview = 0;
    int32_t tagKind = 0;
    int64_t tagValue = 0;
};

// What a shortcut handler answers to: the key, the modifiers it requires, whether further modifiers
// may be held, whether it takes the preview pass, and a tag of the owner's choice (a kind and a value or
// an object pointer as an integer) handed to the handler with each call.
struct YKeyboardShortcut
{
    int32_t key = 0;
    uint8_t modifiers = 0;
    uint8_t allowExtraModifiers = 0;
    uint8_t preview = 0;
    int32_t tagKind = 0;
    int64_t tagValue = 0;

    // Whether a posting of `key` with `modifiers` in the given phase reaches this handler. A mask with a
    // mouse-button bit never matches (posted modifiers carry none).
    bool Matches(int32_t pressedKey, uint8_t pressedModifiers, uint8_t inPreview) const
    {
        const uint8_t mask = allowExtraModifiers != 0 ? modifiers : uint8_t(255);
        return key == pressedKey && preview == inPreview && uint8_t(pressedModifiers & mask) == modifiers;
    }
    // The event's match at delivery: on a match the record takes this shortcut's tag.
    bool Accept(YOnKeyboardShortcutParams& params) const
    {
        if (!Matches(params.key, params.modifiers, params.preview))
            return false;
        params.tagKind = tagKind;
        params.tagValue = tagValue;
        return true;
    }
};

using YOnClickEvent = YEvent<YOnClickParams, YHandlerNoAdditionals>;
using YOnNotifyEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
using YOnKeyboardShortcut = YEvent<YOnKeyboardShortcutParams, YKeyboardShortcut>;
