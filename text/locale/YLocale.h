// YLocale: the language and country enumerations with their names and the lookup from a name.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Languages and countries are stored and shown by name. Each enumeration has a table of names in value
// order, starting with "Default" (value 0); a name's value is its position. Names hold no blanks
// ("UnitedKingdom"). Lookups ignore ASCII case and accents and answer 0 ("Default") for an empty or
// unknown name. Everything here is read-only after the first lookup of each table and safe on any thread
// (the first lookup builds its dictionary under the guard of a function-local static).
class YLocale
{
public:
    // A language: 0 ("Default") ... LanguageCount - 1, the position of its name.
    enum class Language : int32_t
    {
        Default = 0
    };
    // A country: 0 ("Default") ... CountryCount - 1, the position of its name.
    enum class Country : int32_t
    {
        Default = 0
    };

    static constexpr int32_t LanguageCount = 142;
    static constexpr int32_t CountryCount = 241;

    // The language of a name, matched whole with YString::CompareNoCase ("english" and "ENGLISH" give
    // 31); 0 for an empty or unknown name.
    static Language GetLanguageFromName(const YString& name);
    // The country of a name in the same way ("unitedkingdom" gives 224).
    static Country GetCountryFromName(const YString& name);

    // The name of a value (a borrowed literal); the empty string for a value outside the table.
    static YString GetLanguageName(Language language);
    static YString GetCountryName(Country country);

    // The name tables: LanguageCount / CountryCount static 7-bit C strings in value order.
    static const char* const* GetLanguageNames();
    static const char* const* GetCountryNames();
};
