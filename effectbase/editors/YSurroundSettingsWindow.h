// YVornaxisAudioEffectPlugin::SurroundSettingsWindow: the eight surround channel switches.
#pragma once

#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "gui/controls/YControl.h"

#include <cstdint>

class YCheckBox;

// A window of eight check boxes, one per surround channel, each labelled with its number and its
// speaker in the 5.1, 6.1 and 7.1 layouts. A switch applies at once (processing is re-initialised).
// Main thread.
class YVornaxisAudioEffectPlugin::SurroundSettingsWindow : public YWindow
{
public:
    // The speaker of channel 1 ... 8 in the layouts 5.1, 6.1 and 7.1 (null: none).
    static const char* const SpeakerNames[8][3];

    // Builds the window over `plugin` (not owned; it outlives the window).
    explicit SurroundSettingsWindow(YVornaxisAudioEffectPlugin& plugin);
    ~SurroundSettingsWindow() override;

    void OnSurroundChannelToggled(YOnNotifyParams* params);

    YVornaxisAudioEffectPlugin* Plugin;
    YCheckBox* Boxes[8] = {};

private:
    // The boxes' own states, mirrored into the plug-in's switches.
    char m_states[8] = {};
};
