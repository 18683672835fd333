// YBaseStylePresetManager: a style's colour schemes as presets, and the merge of an item into another.
#pragma once

#include "presets/YPresetManagerT.h"
#include "text/strings/YString.h"

#include <cstdint>

class YBaseStyle;
class YBitmap;
class YContent;
class YControl;
class YXmlItem;

// Sets every attribute of `source` in `target` (replacing) and appends a deep copy of every sub-item.
void YMergeXmlItem(YXmlItem& target, const YXmlItem& source);

// The object a style preset stores: the style's four user main colours and its invert-colours and
// upper-case flags ("MainColor0".."MainColor3", "InvertColors", "EnableUpperCase"). Main thread.
class YBaseStylePresetManagerBase
{
public:
    // The style stored and loaded; not owned; null until the owner sets it.
    YBaseStyle* Style = nullptr;
    // The size of one swatch of a preview in unscaled style units.
    int32_t PreviewWidth = 24;
    int32_t PreviewHeight = 24;

    // Writes the six attributes from the style (asks no name: the caller names the preset); true.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent);
    // Reads the six attributes into the style's user and effective main colours and flags (absent flags
    // read as off and on); true. The style applies them when it is initialised again.
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // Four swatches of PreviewWidth x PreviewHeight (scaled by the style) side by side in the preset's
    // colours, alpha included; black for a missing colour.
    void MakePresetImage(YXmlItem& preset, YBitmap& image);
    // The preview as the content's image; the content owns the bitmap. True.
    bool MakePresetImage(YXmlItem& preset, YContent& content);

    // Preset lists and menus show a preset's preview beside its name (a packed preset is unpacked first).
    static constexpr bool kPresetRowsPreview = true;
    // The row of a preset: its preview and its name ("Unnamed preset" when empty). False without a name.
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl* control);
};

// The preset store of one style's colour schemes: the family "StyleSettings_" followed by the style
// name (plain "StyleSettings" before one is chosen), kept in "<family>presets.xml" of the user data
// root. Its managed object is its own YBaseStylePresetManagerBase part. Main thread.
class YBaseStylePresetManager : public YPresetManagerT<YBaseStylePresetManagerBase>,
                                public YBaseStylePresetManagerBase
{
public:
    YBaseStylePresetManager();

    // Chooses the family of the named style (names differing only in case are the same family).
    void SetStyle(const YString& style);
    // The preset of that number among the "preset" elements directly under the store's root, in
    // document order, expanded when packed. A negative number or one past the last throws YException
    // "Preset hasn't been found.".
    void GetPresetItem(int32_t index, YXmlItem& preset);
};
