// Test support: a YString as a std::string for comparisons in tests.
#pragma once

#include "text/strings/YString.h"

#include <string>

// The text unit by unit, each kept to its low byte: exact for ASCII text, which is what the tests compare.
inline std::string YTestText(const YString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += char(text[i]);
    return out;
}
