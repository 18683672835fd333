// YLocale: the language and country enumerations with their names and the lookup from a name.
#include "text/locale/YLocale.h"

#include "core/containers/YEnumNameDictionary.h"
#include "text/locale/detail/YLocaleNames.h"

static_assert(YLocale::LanguageCount == YLocaleLanguageNameCount);
static_assert(YLocale::CountryCount == YLocaleCountryNameCount);

namespace
{
// The value of a name in a table, 0 for an empty or unknown name.
int32_t FindName(const YEnumNameDictionary& dictionary, const YString& name)
{
    const int value = dictionary.Find(name);
    return value < 0 ? 0 : value;
}

YString NameAt(const char* const* names, int32_t count, int32_t value)
{
    return (value >= 0 && value < count) ? YString::Borrow(names[value]) : YString();
}
} // namespace

YLocale::Language YLocale::GetLanguageFromName(const YString& name)
{
    if (name.IsEmpty())
    {
        return Language::Default;
    }
    // Built on the first lookup; the static's guard keeps a concurrent first lookup from seeing it
    // half built.
    static const YEnumNameDictionary dictionary(YLocaleLanguageNames, YLocaleLanguageNameCount);
    return Language(FindName(dictionary, name));
}

YLocale::Country YLocale::GetCountryFromName(const YString& name)
{
    if (name.IsEmpty())
    {
        return Country::Default;
    }
    static const YEnumNameDictionary dictionary(YLocaleCountryNames, YLocaleCountryNameCount);
    return Country(FindName(dictionary, name));
}

YString YLocale::GetLanguageName(Language language)
{
    return NameAt(YLocaleLanguageNames, LanguageCount, int32_t(language));
}

YString YLocale::GetCountryName(Country country)
{
    return NameAt(YLocaleCountryNames, CountryCount, int32_t(country));
}

const char* const* YLocale::GetLanguageNames()
{
    return YLocaleLanguageNames;
}

const char* const* YLocale::GetCountryNames()
{
    return YLocaleCountryNames;
}
