// YBaseStylePresets: the colour-scheme presets of a style and the merge of an item into another.
#pragma once

#include "presets/YPresetManagerBase.h"
#include "text/YString.h"

#include <cstdint>

class YXmlItem;

// Sets every attribute of `source` in `target` (replacing) and appends a deep copy of every sub-item.
void YMergeXmlItem(YXmlItem& target, const YXmlItem& source);

// The preset store of one style's colour schemes: the family "StyleSettings_" followed by the style
// name, kept in the family's presets file in the user data root. A preset holds style settings as
// attributes (and sub-items) that are merged into the style's description. Main thread.
class YBaseStylePresets : public YPresetManagerBase
{
public:
    // The family prefix of style presets.
    static constexpr const char* kFamilyPrefix = "StyleSettings_";

    // Chooses the family of the named style.
    void SetStyle(const YString& style);
    // The unpacked preset of that index in preset order (randomizer folders left out) into `preset`.
    // A negative index or one past the last throws YException "Preset hasn't been found.".
    void GetPresetItem(int32_t index, YXmlItem& preset);
};
