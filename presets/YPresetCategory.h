// YPresetCategory: the category names that imported preset folders are gathered under.
#pragma once

#include "text/strings/YString.h"

// The fixed table of 18 keywords and their categories ("drum" -> "Drums", "arp" -> "Arp", "bass" ->
// "Bass", ..., "string" -> "Strings"), searched in that order.
class YPresetCategory
{
public:
    YPresetCategory() = delete;

    // The category of a folder name: the category of the first keyword found anywhere in the name
    // (ASCII case ignored), or the name itself when it holds none. Any thread.
    static YString Categorize(const YString& folderName);
};
