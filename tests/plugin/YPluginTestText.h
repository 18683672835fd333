// Test helper: a YString as a std::string (UTF-8) for readable expectations.
#pragma once

#include "text/strings/YString.h"

#include <string>

inline std::string YText(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData(), size_t(bytes.GetCount()));
}
