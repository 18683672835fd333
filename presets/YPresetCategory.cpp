// YPresetCategory: the keyword table.
#include "presets/YPresetCategory.h"

namespace
{
struct Category
{
    const char* keyword;
    const char* name;
};

// The order matters: "Basses & Leads" is a bass folder because "bass" is tested before "lead".
constexpr Category kCategories[] = {
    {"drum", "Drums"},      {"arp", "Arp"},     {"bass", "Bass"},      {"fx", "FX"},       {"effect", "FX"},
    {"pad", "Pad"},         {"lead", "Lead"},   {"key", "Keyboards"},  {"organ", "Organ"}, {"bell", "Bells"},
    {"perc", "Percussive"}, {"pluck", "Pluck"}, {"syn", "Synth"},      {"brass", "Brass"}, {"gato", "Gator"},
    {"seq", "Sequences"},   {"dron", "Drones"}, {"string", "Strings"},
};
} // namespace

YString YPresetCategory::Categorize(const YString& folderName)
{
    for (const Category& category : kCategories)
        if (folderName.FindNoCase(YString::Borrow(category.keyword)) >= 0)
            return YString::Borrow(category.name);
    return folderName;
}
