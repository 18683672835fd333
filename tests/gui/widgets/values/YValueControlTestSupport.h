// Test support for the value controls: messages sent into a window, and values with stated item counts.
#pragma once

#include "core/containers/YStringList.h"
#include "core/events/YEventProcessor.h"
#include "gui/controls/YControl.h"
#include "values/YValueList.h"
#include "values/YValueNumber.h"

#include <memory>
#include <string>
#include <vector>

// Sends one message to a window; a press carries its own button bit.
inline int32_t YSendValueMessage(YControl& window, YControlMessageType type, int32_t x = 0, int32_t y = 0,
                                 uint8_t modifiers = 0, int32_t key = 0, int32_t wheel = 0)
{
    using Type = YControlMessageType;
    YControlMessage message;
    message.type = type;
    message.x = x;
    message.y = y;
    message.key = key;
    message.wheelDelta = wheel;
    message.modifiers = modifiers;
    if (type == Type::LeftDown || type == Type::LeftDoubleClick)
        message.modifiers |= YModifierLeft;
    if (type == Type::RightDown || type == Type::RightDoubleClick)
        message.modifiers |= YModifierRight;
    if (type == Type::MiddleDown)
        message.modifiers |= YModifierMiddle;
    return window.DispatchMessage(&message);
}

inline void YDrainEvents()
{
    YEventProcessor::GetGlobal().ProcessEvents();
}

// A list value over its own names (the entries outlive the value).
struct YNamedItems
{
    explicit YNamedItems(const std::vector<std::string>& texts, int32_t first = 0)
        : index(first)
    {
        for (const std::string& text : texts)
            names.Add(YString(text.c_str()));
        value = std::make_unique<YValueStringList>(names, &index, names.GetCount());
    }
    // `count` entries "Item0", "Item1", ... (no two share a first word)
    static std::vector<std::string> Numbered(int count)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back("Item" + std::to_string(i));
        return texts;
    }

    YStringList names;
    int32_t index;
    std::unique_ptr<YValueStringList> value;
};
