// The one place where the DSP building blocks raise their (rare) errors.
#pragma once

#include <stdexcept>

// Throws the framework's exception with an empty context, the message and the code.
// Until the framework's exception type is linked in, a std::invalid_argument carries the message.
[[noreturn]] inline void YThrowDspError(const char* message, int code)
{
    (void)code;
    throw std::invalid_argument(message);
}
