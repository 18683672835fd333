// YOwnerCallback: the plain call-back through which a panel notifies its owner, with four variant slots.
#pragma once

#include "core/containers/YTagBase.h"

#include <cstdint>

// The owner's function: (context, code, the four argument slots). Slots hold a plain value (kind 1) or
// an object the slot owns (kind 2), deleted after the call.
using YOwnerCallbackFunction = void (*)(void* context, int32_t code, YTagBase* arguments);

// What an owner hands to a panel (the owner's function and context) and the panel's one-byte state
// flag, set between NotifyBegin and NotifyEnd. Main thread.
class YOwnerCallback
{
public:
    // The codes a panel sends; 5 and 6 through NotifyBegin and NotifyEnd, 4 and 7 by the panel itself.
    enum Code : int32_t
    {
        CodeChanged = 4,
        CodeBegin = 5,
        CodeEnd = 6,
        CodeFinished = 7,
    };

    YOwnerCallback() = default;
    YOwnerCallback(YOwnerCallbackFunction function, void* context)
        : function(function)
        , context(context)
    {
    }

    // Calls the owner's function with the code and `arguments` (null: four plain zeros); objects owned
    // by the slots are deleted afterwards, also when the function throws (the exception passes on).
    // Nothing is called without a function.
    void Call(int32_t code, YTagBase* arguments = nullptr) const;
    // Sets the panel's state flag, then calls with code 5 and `argument` as the first slot's value.
    static void NotifyBegin(YOwnerCallback& panel, int64_t argument);
    // Clears the flag, then calls with code 6 and `argument` as the first slot's value.
    static void NotifyEnd(YOwnerCallback& panel, int64_t argument);

    YOwnerCallbackFunction function = nullptr;
    void* context = nullptr;
    uint8_t state = 0;
};
