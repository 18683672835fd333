// Vst2Text: bounded copies of UTF-8 texts into the buffers VST 2 hosts hand over.
#pragma once

#include <cstddef>

namespace Vst2
{
// Copies the zero-terminated UTF-8 text `source` (null reads as empty) into `destination`, which holds
// `capacity` bytes: whole characters only, at most `maxCharacters` of them and at most capacity - 1
// bytes, then a zero byte. A character cut short in the source ends the copy. Nothing is written when
// `destination` is null or `capacity` is 0. Answers the bytes written before the zero. Never throws,
// allocates nothing.
size_t CopyText(char* destination, size_t capacity, const char* source, size_t maxCharacters = size_t(-1));

// Length of the zero-terminated text in `buffer`, reading at most `capacity` bytes (the host's texts are
// not trusted to end).
size_t BoundedLength(const char* buffer, size_t capacity);
} // namespace Vst2
