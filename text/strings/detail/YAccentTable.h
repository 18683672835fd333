// The accent-folding table of YString::RemoveAccent (generated data in YAccentTable.cpp).
#pragma once

#include <cstdint>

// An accented character and the first character of its full canonical decomposition.
struct YAccentPair
{
    uint16_t accented;
    uint16_t base;
};

inline constexpr int kYAccentTableSize = 988;

// Sorted ascending by `accented`.
extern const YAccentPair gYAccentTable[kYAccentTableSize];
