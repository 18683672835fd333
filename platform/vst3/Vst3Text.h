// Vst3Text: bounded copies into the fixed-size texts of VST 3 records (UTF-8 and UTF-16).
#pragma once

#include "platform/vst3/Vst3Types.h"

#include <cstddef>

namespace Steinberg
{
// Copies the zero-terminated UTF-16 text `source` (null reads as empty) into `destination` of `capacity`
// units: at most capacity - 1 units, never half a surrogate pair, then a zero. Answers the units written.
size_t CopyString16(char16* destination, size_t capacity, const char16* source);

// Converts the zero-terminated UTF-8 text `source` into UTF-16 in `destination` of `capacity` units, with
// the same bounds as CopyString16. Malformed bytes become U+FFFD.
size_t CopyUtf8ToString16(char16* destination, size_t capacity, const char* source);

// Converts the zero-terminated UTF-16 text `source` into UTF-8 in `destination` of `capacity` bytes: whole
// characters only, then a zero. Answers the bytes written.
size_t CopyString16ToUtf8(char* destination, size_t capacity, const char16* source);

// Copies the zero-terminated 8-bit text `source` into `destination` of `capacity` bytes, cut on a UTF-8
// character boundary, then a zero.
size_t CopyString8(char* destination, size_t capacity, const char* source);

// Length in units of a UTF-16 text, reading at most `capacity` units.
size_t String16Length(const char16* text, size_t capacity);
} // namespace Steinberg
