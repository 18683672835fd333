// YTexturedStyleConfiguration: the textured style's configuration window (style, size, colours).
#pragma once

#include "core/containers/YStringList.h"
#include "gui/styles/YBaseStyleConfiguration.h"

#include <cstdint>
#include <memory>

class YSelector;
class YTexturedStyle;
class YValue;

// The style configuration window of a textured style: the "Styles" selector, the "size" panel (the
// "resizex" and "resizey" choices, linked by the "Link" button), the "colors" panel (the style presets'
// bar, four main colour buttons, "InvertColors" and "EnableUpperCase"), then OK and Cancel. Every change
// is applied to the style at once. Main thread.
class YTexturedStyleConfiguration : public YBaseStyleConfiguration
{
public:
    // The resize choices' thresholds in percent.
    static constexpr int32_t kThresholds[9] = {80, 90, 100, 120, 140, 160, 180, 200, 250};

    // `parent` only serves as the modal parent of the caller.
    YTexturedStyleConfiguration(YControl* parent, YTexturedStyle* style);
    ~YTexturedStyleConfiguration() override;

    // The choice of a resize factor: the first threshold at least factor x 100 (rounded half up), or 2
    // ("100%") above the last.
    static int32_t ChoiceOfFactor(double factor);
    // The style name of the selected choice; empty without styles.
    YString GetCurrentStyleName();
    void SelectStylePresets();
    // Stores the style's settings with the chosen style and size (and "SetDefaultColors" when asked) and
    // applies them to the style.
    void ApplySettings(bool setDefaultColors);
    void OnStyleChange(YOnNotifyParams* params);
    void OnResizeChange(YOnNotifyParams* params);

    YSelector* stylesSelector = nullptr;
    YStringList styleNames;
    int32_t resizeXIndex = 2;
    int32_t resizeYIndex = 2;
    std::unique_ptr<YValue> resizeX;
    std::unique_ptr<YValue> resizeY;
    bool link = true;

private:
    YTexturedStyle* m_textured;
};
