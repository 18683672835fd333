// YFormatText: the plug-in's texts copied into the fixed-size text fields of host records.
#pragma once

#include "text/strings/YString.h"

#include <cstddef>
#include <string>

// Copies `text` as UTF-8 into `destination` of `capacity` bytes, cut on a character boundary, with a zero.
void YCopyUTF8(char* destination, size_t capacity, const YString& text);
// The text in UTF-8.
std::string YUTF8(const YString& text);
// Copies `text` as UTF-16 into `destination` of `capacity` units (never half a pair), with a zero.
void YCopyUTF16(char16_t* destination, size_t capacity, const YString& text);
