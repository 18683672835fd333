// YBaseStyleConfiguration: the base of the style configuration windows (backup, presets, colour changes).
#pragma once

#include "gui/controls/YControl.h"
#include "gui/styles/YBaseStylePresetManager.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>

class YBaseStyle;

// A top-level window "YBaseStyleConfiguration" (small caption "Style configuration") over `owner` that
// configures a style in place: every change is applied to the style at once and sets `changed`;
// OnCancel puts back the settings the style had when the window opened. Main thread.
class YBaseStyleConfiguration : public YControl
{
public:
    YBaseStyleConfiguration(YControl* owner, YBaseStyle* style);
    ~YBaseStyleConfiguration() override;

    // Writes the user main colours and the two flags into the style description, initialises the style
    // again and repaints; throws "Style resources have not been loaded." without a description.
    void OnColorsChange(YOnNotifyParams* params);
    void OnColorsClick(YOnClickParams* params);
    void OnColorsItem(YOnItemParams<YCaptionButton*>* params);
    // Restores the backup into the style and closes the window with 2.
    void OnCancel(YOnClickParams* params);

    YBaseStyle* style;
    uint8_t changed = 0;
    YBaseStylePresetManager stylePresets;
    YXmlItem backup;
};
