// Name tables of the language and country enumerations, for the locale lookups only.
#pragma once

#include <cstdint>

// Number of names in each table, "Default" (value 0) included.
inline constexpr int32_t YLocaleLanguageNameCount = 142;
inline constexpr int32_t YLocaleCountryNameCount = 241;

// The names in value order (the counts above), 7-bit ASCII literals without blanks, static for the
// whole process.
extern const char* const YLocaleLanguageNames[];
extern const char* const YLocaleCountryNames[];
