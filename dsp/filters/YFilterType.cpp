// Tables of the filter section types: stored and display names, slopes and per-type flags.
#include "dsp/filters/YFilterType.h"

#include "text/strings/YStringFormatter.h"

namespace YAudioFilters
{
namespace
{
// Answers questions about a filter section type from one constant table whose row number is the
// type's value, so a lookup is a bounds check and an index. The getters that depend on the type go
// through Find and give an empty string, false or 0 when it finds no row. Parsing runs the other
// way: it scans names in order and falls back to index 0. The low-pass and high-pass slope names
// sit in two arrays that share one count and one search.
struct TypeInfo
{
    const char* storedName;
    const char* displayName;
    // Slope of a single stage; 0 also tells the display text to leave the slope out.
    int decibelsPerOctave;
    bool hasGain, hasOrder, hasQ, startsSelectorRow;
};

// Rows must stay in the order of the FilterType values, because Find indexes by value and
// ParseFilterTypeName turns a row number back into a type.
const TypeInfo Types[] = {
    {"Peak", "Peak", 0, true, false, true, true},
    {"LowShelf", "Low-shelf", 0, true, false, true, true},
    {"HighShelf", "High-shelf", 0, true, false, true, false},
    {"LowPass", "Low-pass", 12, false, true, true, true},
    {"HighPass", "High-pass", 12, false, true, true, false},
    {"LowPass6", "Low-pass", 6, false, true, false, true},
    {"HighPass6", "High-pass", 6, false, true, false, false},
    {"BandPass", "Band-pass", 0, false, false, true, true},
    {"Notch", "Notch", 0, false, false, true, false},
    {"AllPass", "All-pass", 12, false, true, true, true},
    {"AllPass", "All-pass", 6, false, true, false, false},
};
constexpr uint32_t TypeCount = sizeof(Types) / sizeof(Types[0]);
// Parsing knows the names of the first nine types only.
constexpr uint32_t ParsedTypeCount = 9;

const char* const LowPassSlopes[] = {"LP 6",  "LP 12", "LP 24", "LP 36",  "LP 48", "LP 60",
                                     "LP 72", "LP 84", "LP 96", "LP 108", "LP 120"};
const char* const HighPassSlopes[] = {"HP 6",  "HP 12", "HP 24", "HP 36",  "HP 48", "HP 60",
                                      "HP 72", "HP 84", "HP 96", "HP 108", "HP 120"};
// Stated by hand, so it must match the length of both arrays: the search and the range checks rely
// on it.
constexpr int SlopeCount = 11;

const TypeInfo* Find(FilterType type)
{
    return uint32_t(type) < TypeCount ? &Types[type] : nullptr;
}

// A result of 0 means either a match with the first name or no match, and the caller cannot tell
// which.
int ParseSlope(const char* const* names, const YString& text)
{
    for (int i = 0; i < SlopeCount; ++i)
    {
        if (text.EqualsNoCase(YString::Borrow(names[i])))
        {
            return i;
        }
    }
    return 0;
}
} // namespace

YString GetFilterTypeName(FilterType type)
{
    const TypeInfo* info = Find(type);
    return info != nullptr ? YString::Borrow(info->storedName) : YString();
}

FilterType ParseFilterTypeName(const YString& text)
{
    for (uint32_t i = 0; i < ParsedTypeCount; ++i)
    {
        // The whole name is compared, so "lowpass6" passes over row 3 and returns 5, LowPass6.
        if (text.EqualsNoCase(YString::Borrow(Types[i].storedName)))
        {
            return FilterType(i);
        }
    }
    return Peak;
}

bool FilterTypeHasGain(FilterType type)
{
    const TypeInfo* info = Find(type);
    return info != nullptr && info->hasGain;
}

bool FilterTypeHasOrder(FilterType type)
{
    const TypeInfo* info = Find(type);
    return info != nullptr && info->hasOrder;
}

bool FilterTypeHasQ(FilterType type)
{
    const TypeInfo* info = Find(type);
    return info != nullptr && info->hasQ;
}

bool FilterTypeQInPercent(FilterType)
{
    return false;
}

bool FilterTypeStartsSelectorRow(FilterType type)
{
    const TypeInfo* info = Find(type);
    return info != nullptr && info->startsSelectorRow;
}

int FilterTypeDecibelsPerOctave(FilterType type)
{
    const TypeInfo* info = Find(type);
    return info != nullptr ? info->decibelsPerOctave : 0;
}

YString GetFilterTypeDisplayText(FilterType type, int stages, const YString& separator)
{
    const TypeInfo* info = Find(type);
    if (info == nullptr)
    {
        return YString();
    }
    const YString name = YString::Borrow(info->displayName);
    if (info->decibelsPerOctave == 0)
    {
        return name;
    }
    // Arguments fill the placeholders by order of appending, not by place in the text. LowPass
    // with 4 stages and a space gives 4 * 12 = 48, "Low-pass (48 dB/oct)". Widening to 64 bits
    // first keeps the product from overflowing.
    return YStringFormatter("{0}{2}({1} dB/oct)")
        .AppendString(name)
        .AppendInteger(int64_t(stages) * info->decibelsPerOctave)
        .AppendString(separator)
        .GetResult();
}

YString GetLowPassSlopeName(int index)
{
    // The index is signed, so both ends are checked before the array is read.
    return index >= 0 && index < SlopeCount ? YString::Borrow(LowPassSlopes[index]) : YString();
}

YString GetHighPassSlopeName(int index)
{
    return index >= 0 && index < SlopeCount ? YString::Borrow(HighPassSlopes[index]) : YString();
}

int ParseLowPassSlopeName(const YString& text)
{
    return ParseSlope(LowPassSlopes, text);
}

int ParseHighPassSlopeName(const YString& text)
{
    return ParseSlope(HighPassSlopes, text);
}
} // namespace YAudioFilters
